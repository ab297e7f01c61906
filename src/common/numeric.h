// Small numeric helpers shared across the model.
#pragma once

#include <cmath>

namespace ws {

// Coefficients x5, x6 of the S-curve y = x / (x + exp(x5 - x6 * x))
// through the points (x3, x1) and (x4, x2).  Returns false, leaving x5 and
// x6 unchanged, when the points admit no such curve (equal abscissas, an
// ordinate outside (0, 1)); the caller warns and keeps a finite value.
bool ascrv(float x1, float x2, float x3, float x4, float& x5, float& x6);

// exp(xx) with the argument held to -20 .. 20, so that the runoff and rain
// formulas built on it never overflow or underflow.
inline float expo(float xx) {
  if (xx < -20.0f) xx = -20.0f;
  if (xx > 20.0f) xx = 20.0f;
  return std::exp(xx);
}

// Temperature correction of a rate given at 20 deg C: r20 x thk^(tmp - 20),
// thk the adjustment factor of the process (about 1.02 to 1.1).
inline float theta(float r20, float thk, float tmp) { return r20 * std::pow(thk, tmp - 20.0f); }

}  // namespace ws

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

// The factor thk^(tmp - 20) of the temperature correction of a rate given
// at 20 deg C, thk the adjustment factor of the process (about 1.02 to
// 1.1): rates that share thk and the temperature take it once, and
// r20 x theta_factor(thk, tmp) is the very value theta(r20, thk, tmp) gives.
inline float theta_factor(float thk, float tmp) { return std::pow(thk, tmp - 20.0f); }

// Temperature correction of a rate given at 20 deg C: r20 x thk^(tmp - 20).
inline float theta(float r20, float thk, float tmp) { return r20 * theta_factor(thk, tmp); }

// Temperature of stream water (deg C) from the air temperature over it:
// 5 + 0.75 x air, never below freezing (flowing water cools to 0 deg C and
// freezes; it does not go colder).
inline float water_temperature_of_air(float air) {
  const float t = 5 + 0.75f * air;
  return t < 0 ? 0.0f : t;
}

// v, or 0 where v is below 0: a store or flow that cannot go negative.  A
// value that is not a number stays one, so that a fault upstream reaches
// the run's checks instead of passing as an empty store (std::max(0, v)
// and std::fmax(0, v) give 0 for it).
inline float at_least_zero(float v) { return v <= 0 ? 0.0f : v; }

// Manning's equation: flow area x1 (m2), hydraulic radius x2 (m),
// roughness x3 and slope x4 (m/m) give the flow rate (m3/s); with x1 = 1
// the flow velocity (m/s).  Used by the channels and the grassed waterways.
float qman(float x1, float x2, float x3, float x4);

}  // namespace ws

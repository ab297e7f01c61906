/*
 * Stateless single-precision formulas, among them an S-curve fit that solves for its two
 * coefficients in closed form.
 */
#include "common/numeric.h"

#include <cmath>

namespace ws {

bool ascrv(float x1, float x2, float x3, float x4, float& x5, float& x6) {
  // Each point gives log(x / y - x) = x5 - x6 * x; subtracting the two equations cancels x5.
  const float xx = std::log(x3 / x1 - x3);
  const float b = (xx - std::log(x4 / x2 - x4)) / (x4 - x3);
  const float a = xx + x3 * b;
  // Equal abscissas, or a logarithm of zero or less, show up here as an infinity or NaN, before
  // the outputs are touched.
  if (!std::isfinite(a) || !std::isfinite(b)) return false;
  x5 = a;
  x6 = b;
  return true;
}

float expo(float xx) {
  if (xx < -20.0f) xx = -20.0f;
  if (xx > 20.0f) xx = 20.0f;
  return std::exp(xx);
}

float theta_factor(float thk, float tmp) { return std::pow(thk, tmp - 20.0f); }

float theta(float r20, float thk, float tmp) { return r20 * theta_factor(thk, tmp); }

float qman(float x1, float x2, float x3, float x4) {
  // The exponent of the hydraulic radius is 0.6666, a little under 2/3.
  return x1 * std::pow(x2, 0.6666f) * std::sqrt(x4) / x3;
}

}  // namespace ws

// Sediment transport capacities of a reach's flow: the concentration of
// sediment (t/m3) that the day's or the step's flow can carry, by the
// relations of Kodatie, Molinas and Wu, Yang, and Brownlie.
#include <algorithm>
#include <cmath>

#include "routing/routing_steps.h"

namespace ws {

namespace {

constexpr real kKinematicViscosity = 1.16e-6f;  // m2/s, water of the daily Yang relation
constexpr real kSubmergedGravity = 16.186502f;  // (2.65 - 1) x 9.81 in single precision, m/s2

// Settling velocity (m/s) of a particle of diameter d50 micrometres.
real median_settling_velocity(real d50) {
  const real d = d50 / 1000;
  return 411 * (d * d) / 3600;
}

// Critical velocity ratio of Yang's sand relation for the shear Reynolds
// number re, with the constant the published form adds in the smooth
// to rough transition (the daily relation leaves it out).
real critical_velocity_ratio(real re, real smooth, real added) {
  if (re < 1.2f) return smooth;
  if (re < 70) return 2.5f / (std::log10(re) - 0.06f) + added;
  return 2.05f;
}

// Yang's unit stream power relation: concentration (ppm by weight) for
// the logarithms of the shear velocity to fall velocity ratio l1, of the
// fall velocity Reynolds number l2 and of the excess unit stream power
// l3; the gravel form for beds coarser than 2 mm.
real yang_log_concentration(bool gravel, real l1, real l2, real l3) {
  if (!gravel) return 5.435f - 0.286f * l2 - 0.457f * l1 + (1.799f - 0.409f * l2 - 0.314f * l1) * l3;
  return 6.681f - 0.633f * l2 - 4.816f * l1 + (2.784f - 0.305f * l2 - 0.282f * l1) * l3;
}

}  // namespace

// A concentration by weight above 1 (more sediment than water) would turn
// the conversion negative: a flow carries at most solid sediment.
real weight_to_capacity(real cw) {
  cw = std::min(cw, real{1});
  return 2.65f * cw / (cw + 2.65f * (1 - cw));
}

real kodatie_capacity(real d50, real vc, real depth, real slope, real topw, real bottom, real qdin) {
  const real d = d50 / 1000;
  real a = 281.4f, b = 2.622f, c = 0.182f, e = 0;
  if (d > 0.05f && d <= 0.25f) {
    a = 2829.6f, b = 3.646f, c = 0.406f, e = 0.412f;
  } else if (d > 0.25f && d <= 2) {
    a = 2123.4f, b = 3.3f, c = 0.468f, e = 0.613f;
  } else if (d > 2) {
    a = 431884.8f, b = 1, c = 1, e = 2;
  }
  return a * std::pow(vc, b) * std::pow(depth, c) * std::pow(slope, e) * (topw + bottom) / 2 / qdin;
}

real molinas_wu_capacity(real d50, real vc, real depth) {
  const real w50 = median_settling_velocity(d50);
  const real lg = std::log10(depth / (d50 * 1.e-6f));
  // A flow only as deep as its bed grains has no stream power parameter
  // (the relation's roughness logarithm vanishes): it carries nothing.
  if (!(lg * lg > 1.e-6f)) return 0;
  const real psi = vc * vc * vc / (lg * lg * w50 * depth * kSubmergedGravity);
  const real cw = std::pow(psi, real{1.5f}) * (std::sqrt(psi) + 0.86f) * 1430 / (psi + 0.016f) / 1.e6f;
  return weight_to_capacity(cw);
}

real yang_sand_capacity(real d50, real vc, real depth, real slope, real area, real bottom, real side) {
  const real w50 = median_settling_velocity(d50);
  const real radius = area / (bottom + 2 * depth * side);
  const real ustar = std::sqrt(9.81f * radius * slope);
  const real re = ustar * d50 * 1.e-6f / kKinematicViscosity;
  // 130.33553 = 2.5 / (log10 1.2 - 0.06) in single precision, the ratio at
  // the lower end of the transition (re = 1.2)
  const real ratio = critical_velocity_ratio(re, 130.33553f, 0);
  real excess = vc * slope / w50 - ratio * slope;
  if (!(excess > 0)) excess = 1.e-6f;
  const real l1 = std::log10(ustar / w50);
  const real l2 = std::log10(w50 * d50 * 1.e-6f / kKinematicViscosity);
  const real l3 = std::log10(excess);
  const real logc = yang_log_concentration(d50 / 1000 > 2, l1, l2, l3);
  return weight_to_capacity(std::pow(real{10}, logc) / 1.e6f);
}

real water_viscosity(real tmpw) {
  return (1.7517f - 0.0469f * tmpw + 0.0006f * tmpw * tmpw - 3.e-6f * tmpw * tmpw * tmpw) * 1.e-6f;
}

real brownlie_capacity(real d, real vc, real slope, real radius, real sig_g, real visco) {
  const real rg = std::sqrt(9.81f * d * d * d) / visco;
  // 1.2845232 = sqrt(2.65 - 1), the root of the sediment's submerged specific gravity
  const real y = std::pow(1.2845232f * rg, real{-0.6f});
  const real tc = 0.22f * y + 0.06f * std::pow(real{10}, -7.7f * y);
  const real fr_gc = 4.596f * std::pow(tc, real{0.5293f}) * std::pow(slope, real{-0.1405f}) *
                     std::pow(sig_g, real{-0.1606f});
  const real fr_g = vc / std::sqrt(kSubmergedGravity * d);
  if (!(fr_g > fr_gc)) return 0;
  return 9021.82f * std::pow(fr_g - fr_gc, real{1.978f}) * std::pow(slope, real{0.6601f}) *
         std::pow(radius / d, real{-0.3301f}) * 1.e-6f;
}

real yang_step_capacity(real d, real vc, real slope, real radius, real visco, bool& undefined) {
  const real vfall = 9.81f * 1.65f * d * d / (18 * visco);
  const real vshear = std::sqrt(9.81f * radius * slope);
  const real re = d * vshear / visco;
  undefined = std::isnan(re);
  // A shear Reynolds number that is not a number takes the fully rough
  // ratio; the capacity that follows is then not a number either and
  // counts as none.
  // 130.99553 = 2.5 / (log10 1.2 - 0.06) + 0.66 in single precision, the
  // ratio at the lower end of the transition (re = 1.2)
  const real ratio = undefined ? 2.05f : critical_velocity_ratio(re, 130.99553f, 0.66f);
  real excess = vc * slope / vfall - slope * ratio;
  if (!(excess > 0)) excess = 1.e-6f;
  const real l1 = std::log10(vshear / vfall);
  const real l2 = std::log10(vfall * d / visco);
  const real l3 = std::log10(excess);
  const real sedcon = std::pow(real{10}, yang_log_concentration(d > 0.002f, l1, l2, l3)) * 1.e-6f;
  return std::isfinite(sedcon) ? sedcon : 0;
}

}  // namespace ws

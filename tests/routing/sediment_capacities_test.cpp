// Transport capacities of the physically based sediment methods against
// hand calculations, in double precision, from the relations' published
// forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "routing/routing_steps.h"

namespace ws {
namespace {

constexpr double kG = 9.81;
constexpr double kSubmerged = 1.65;  // specific gravity of quartz less that of water

// Capacity (t/m3) of a concentration by weight cw; a flow cannot carry
// more than its own weight of sediment.
double to_capacity(double cw) {
  cw = std::min(cw, 1.0);
  return 2.65 * cw / (cw + 2.65 * (1 - cw));
}

// Fall velocity of a quartz grain of d micrometres (m/s): 411 d^2 with d in mm, per hour.
double fall_velocity(double d50) { return 411 * (d50 / 1000) * (d50 / 1000) / 3600; }

// Yang's unit stream power relation (ppm by weight), with the constant
// `added` in the critical velocity ratio of the transition range
// (published 0.66).
double yang_ppm(double d, double w, double ustar, double nu, double v, double s, double added) {
  const double re = ustar * d / nu;
  double ratio = 2.05;
  if (re < 1.2) ratio = 2.5 / (std::log10(1.2) - 0.06) + added;
  else if (re < 70) ratio = 2.5 / (std::log10(re) - 0.06) + added;
  double excess = v * s / w - ratio * s;
  if (excess <= 0) excess = 1e-6;
  const double l1 = std::log10(ustar / w), l2 = std::log10(w * d / nu), l3 = std::log10(excess);
  const double logc = d <= 0.002 ? 5.435 - 0.286 * l2 - 0.457 * l1 + (1.799 - 0.409 * l2 - 0.314 * l1) * l3
                                  : 6.681 - 0.633 * l2 - 4.816 * l1 + (2.784 - 0.305 * l2 - 0.282 * l1) * l3;
  return std::pow(10, logc);
}

TEST(TransportCapacity, KodatieByBedSizeClass) {
  struct Case {
    float d50;  // um
    double a, b, c, d;
  };
  // Row boundaries belong to the finer row; up to 0.05 mm the slope has no part.
  const Case cases[] = {{30, 281.4, 2.622, 0.182, 0},    {50, 281.4, 2.622, 0.182, 0},
                        {120, 2829.6, 3.646, 0.406, 0.412}, {250, 2829.6, 3.646, 0.406, 0.412},
                        {800, 2123.4, 3.3, 0.468, 0.613}, {2000, 2123.4, 3.3, 0.468, 0.613},
                        {6000, 431884.8, 1, 1, 2}};
  const double vc = 1.3, y = 0.8, s = 0.002, topw = 12, b = 7, q = 2.e5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d50);
    const double hand = c.a * std::pow(vc, c.b) * std::pow(y, c.c) * std::pow(s, c.d) * (topw + b) / 2 / q;
    EXPECT_NEAR(kodatie_capacity(c.d50, vc, y, s, topw, b, q), hand, 2e-5 * hand);
  }
  EXPECT_FLOAT_EQ(kodatie_capacity(40, vc, y, 0.01f, topw, b, q), kodatie_capacity(40, vc, y, 0.0001f, topw, b, q));
}

TEST(TransportCapacity, MolinasWuStreamPower) {
  for (double d50 : {60.0, 400.0, 3000.0}) {
    for (double vc : {0.01, 0.7, 2.5, 5.0}) {
      const double y = 1.2;
      const double w = fall_velocity(d50);
      const double lg = std::log10(y / (d50 * 1e-6));
      const double psi = vc * vc * vc / (kSubmerged * kG * y * w * lg * lg);
      const double cw = 1430 * (0.86 + std::sqrt(psi)) * std::pow(psi, 1.5) / (0.016 + psi) * 1e-6;
      const double hand = to_capacity(cw);
      EXPECT_NEAR(molinas_wu_capacity(d50, vc, y), hand, 1e-4 * hand + 1e-12) << d50 << " " << vc;
    }
  }
}

// A flow only as deep as its bed grains would divide by a vanishing
// logarithm: it carries nothing instead.
TEST(TransportCapacity, MolinasWuFlowAsDeepAsTheGrains) {
  for (float d50 : {400.f, 2000.f}) {
    const float y = d50 * 1.e-6f;
    EXPECT_EQ(molinas_wu_capacity(d50, 1, y), 0);
    EXPECT_EQ(molinas_wu_capacity(d50, 1, y * 1.0001f), 0);
    EXPECT_GT(molinas_wu_capacity(d50, 1, y * 2), 0);
  }
}

// A flow whose relation asks for more sediment than water by weight
// carries solid sediment at most, never a negative amount.
TEST(TransportCapacity, ConcentrationByWeightAtMostWhole) {
  EXPECT_FLOAT_EQ(weight_to_capacity(0), 0);
  EXPECT_NEAR(weight_to_capacity(0.01f), 0.0265 / (0.01 + 2.65 * 0.99), 1e-8);
  EXPECT_FLOAT_EQ(weight_to_capacity(1), 2.65f);
  for (float cw : {1.2f, 1.7f, 50.f}) EXPECT_FLOAT_EQ(weight_to_capacity(cw), 2.65f) << cw;
  EXPECT_FLOAT_EQ(molinas_wu_capacity(400, 3, 0.0008f), 2.65f);
}

// The daily relation's critical velocity ratio leaves out the 0.66 of the
// published transition form; the hand calculation follows it, and the
// published form gives another value.
TEST(TransportCapacity, YangDailyRatioWithoutTheAddedConstant) {
  struct Case {
    double d50, vc, y, s;
  };
  // Transition-range Reynolds numbers (fine sand), the smooth range (silt),
  // the rough range (gravel), and a flow too slow to exceed the critical power.
  const Case cases[] = {{200, 1.1, 0.9, 0.001}, {300, 2.0, 1.5, 0.003}, {20, 0.01, 0.5, 0.0005},
                        {5000, 3.0, 1.2, 0.004}, {400, 0.02, 0.3, 0.001}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d50);
    const double z = 2, b = 6, area = b * c.y + z * c.y * c.y, side = std::sqrt(z * z + 1);
    const double r = area / (b + 2 * c.y * side);
    const double ustar = std::sqrt(kG * r * c.s), w = fall_velocity(c.d50), d = c.d50 * 1e-6, nu = 1.16e-6;
    const double hand = to_capacity(yang_ppm(d, w, ustar, nu, c.vc, c.s, 0) / 1e6);
    const float got = yang_sand_capacity(c.d50, c.vc, c.y, c.s, area, b, side);
    EXPECT_NEAR(got, hand, 2e-4 * hand);
    const double re = ustar * d / nu;
    if (re >= 1.2 && re < 70 && c.vc * c.s / w > 2.5 / (std::log10(re) - 0.06) * c.s + 0.66 * c.s) {
      const double published = to_capacity(yang_ppm(d, w, ustar, nu, c.vc, c.s, 0.66) / 1e6);
      EXPECT_GT(std::abs(got - published), 1e-3 * hand);
    }
  }
  // Below the critical stream power the excess 1e-6 still carries a little.
  EXPECT_GT(yang_sand_capacity(400, 0.02f, 0.3f, 0.001f, 1.98f, 6, std::sqrt(5.f)), 0);
}

TEST(TransportCapacity, StepCapacitiesAtTheWaterTemperature) {
  // Viscosity of water: about 1.0e-6 m2/s at 20 deg C, 1.75e-6 at 0 deg C.
  EXPECT_NEAR(water_viscosity(20), 1.0297e-6, 1e-10);
  EXPECT_NEAR(water_viscosity(0), 1.7517e-6, 1e-10);

  struct Case {
    double d, vc, s, r, sig, t;
  };
  const Case cases[] = {{0.0003, 1.4, 0.002, 0.8, 1.5, 15}, {0.001, 2.5, 0.004, 1.2, 2.0, 5},
                        {0.004, 4.0, 0.01, 1.0, 1.8, 22}, {0.00005, 0.9, 0.0008, 0.6, 1.3, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    const double nu = (1.7517 - 0.0469 * c.t + 0.0006 * c.t * c.t - 3e-6 * c.t * c.t * c.t) * 1e-6;
    // Brownlie: field coefficient 1.268 x 7115 = 9021.82.
    const double rg = std::sqrt(kG * c.d * c.d * c.d) / nu;
    const double yb = std::pow(std::sqrt(kSubmerged) * rg, -0.6);
    const double tau0 = 0.22 * yb + 0.06 * std::pow(10, -7.7 * yb);
    const double fgc = 4.596 * std::pow(tau0, 0.5293) * std::pow(c.s, -0.1405) * std::pow(c.sig, -0.1606);
    const double fg = c.vc / std::sqrt(kSubmerged * kG * c.d);
    const double brownlie =
        fg > fgc ? 1.268 * 7115 * std::pow(fg - fgc, 1.978) * std::pow(c.s, 0.6601) * std::pow(c.r / c.d, -0.3301) * 1e-6
                 : 0;
    const float nu_f = water_viscosity(static_cast<float>(c.t));
    EXPECT_NEAR(brownlie_capacity(c.d, c.vc, c.s, c.r, c.sig, nu_f), brownlie, 2e-4 * brownlie);
    // Yang with the published 0.66 and the Stokes fall velocity.
    const double w = kG * kSubmerged * c.d * c.d / (18 * nu), ustar = std::sqrt(kG * c.r * c.s);
    const double yang = yang_ppm(c.d, w, ustar, nu, c.vc, c.s, 0.66) * 1e-6;
    bool undefined = true;
    EXPECT_NEAR(yang_step_capacity(c.d, c.vc, c.s, c.r, nu_f, undefined), yang, 3e-4 * yang);
    EXPECT_FALSE(undefined);
  }
  // A grain Froude number at or below its critical value moves nothing.
  EXPECT_EQ(brownlie_capacity(0.002f, 0.1f, 0.001f, 0.5f, 1.5f, water_viscosity(15)), 0);
  // A negative hydraulic radius has no shear velocity: flagged, and no capacity.
  bool undefined = false;
  EXPECT_EQ(yang_step_capacity(0.0005f, 1, 0.001f, -1, water_viscosity(15), undefined), 0);
  EXPECT_TRUE(undefined);
}

}  // namespace
}  // namespace ws

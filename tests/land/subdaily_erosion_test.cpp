// Splash and rill erosion of the sub-daily steps.
#include <gtest/gtest.h>

#include <cmath>

#include "land_fixture.h"

namespace ws {
namespace {

TEST(SplashDetachability, TextureClasses) {
  struct Case {
    float clay, silt, expected;
  } cases[] = {
      {45, 25, 2.0f},  // clay, sand 30
      {30, 40, 1.7f},  // clay loam, sand 30
      {20, 40, 2.0f},  // loam: rule of clay >= 7, sand <= 52, silt >= 28
      {5, 5, 1.9f},    // sand
      {5, 15, 3.0f},   // loamy sand
      {5, 85, 1.2f},   // silt
      {15, 60, 1.5f},  // silt loam
      {40, 45, 1.6f},  // silty clay
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(splash_detachability(c.clay, c.silt), c.expected) << c.clay << " " << c.silt;
}

// Hourly steps on a bare loam of 1 km2 at 5 % slope.
std::unique_ptr<Model> bare_loam() {
  auto m = land_model(1, 24);
  m->sol_clay(1, 1) = 20;
  m->sol_silt(1, 1) = 40;
  m->hru_slp(1) = 0.05f;
  m->usle_k(1) = 0.3f;
  m->dratio(1) = 1;
  m->eros_spl = 1.5f;
  m->rill_mult = 0.7f;
  m->eros_expo = 1.2f;
  m->c_factor = 0.03f;
  return m;
}

TEST(OverlandErosion, SplashAndRillOfAStep) {
  auto m = bare_loam();
  m->rainsub(1, 3) = 10;  // 10 mm/h
  m->hhqday(3) = 0.5f;
  m->rainsub(1, 4) = 0;  // no rain, runoff left from the storm
  m->hhqday(4) = 0.2f;
  ovr_sed(*m);
  // Splash: 2.0 g/J x 0.001 x (10 / 3600 mm) x (8.95 + 8.44) x film damping x 1 km2.
  const double ke = 0.001 * (10.0 / 3600) * (8.95 + 8.44);
  const double splash = 2.0 * ke * std::exp(-1.5 * 0.5 / 1000);
  const double c = std::exp(-0.2231);
  auto rill = [&](double q) { return 11.02 * 0.7 * 0.3 * 0.03 * c * std::pow(9807 * q / 1000 * 0.05, 1.2) * 16.667 * 60; };
  EXPECT_NEAR(m->hhsedy(1, 3), splash + rill(0.5), 1e-4 * (splash + rill(0.5)));
  // A step without rain has rill detachment only.
  EXPECT_NEAR(m->hhsedy(1, 4), rill(0.2), 1e-4 * rill(0.2));
  EXPECT_EQ(m->hhsedy(1, 5), 0);
}

TEST(OverlandErosion, DeepRunoffAndFullCanopyStopSplash) {
  auto m = bare_loam();
  m->rill_mult = 0;  // splash only
  m->rainsub(1, 2) = 10;
  m->hhqday(2) = 3 * 0.188f * std::pow(10.0f, 0.182f);  // three median drop sizes deep
  ovr_sed(*m);
  EXPECT_EQ(m->hhsedy(1, 2), 0);
  // Under a closed canopy lower than 0.276 m the leaf drip has no energy.
  m->hhqday(2) = 0.5f;
  m->laiday(1) = 2;
  m->cht(1) = 0.27f;
  ovr_sed(*m);
  EXPECT_EQ(m->hhsedy(1, 2), 0);
  m->cht(1) = 2;
  ovr_sed(*m);
  EXPECT_GT(m->hhsedy(1, 2), 0);
}

}  // namespace
}  // namespace ws

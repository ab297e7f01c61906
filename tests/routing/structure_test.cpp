// The aeration structure and the sub-daily hydrograph report "hourq.out".
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "e2e/run_helpers.h"
#include "routing/routing.h"
#include "routing/routing_fixture.h"
#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"

namespace ws {
namespace {

// Hydrograph 2 with w m3 at t deg C holding oxygen at c mg/L, aerated by
// ratio a into hydrograph 6.
float aerate(Model& m, float w, float t, float c, float a) {
  m.varoute(slot::kTemperature, 2) = t;
  m.varoute(slot::kWater, 2) = w;
  m.varoute(slot::kDissolvedOxygen, 2) = c * w / 1000;
  m.varoute(slot::kNitrate, 2) = 3;
  m.inum1 = 2;
  m.ihout = 6;
  m.rnum1 = a;
  structure(m);
  EXPECT_EQ(m.varoute(slot::kNitrate, 6), 3);
  EXPECT_EQ(m.varoute(slot::kWater, 6), w);
  return w > 0 ? m.varoute(slot::kDissolvedOxygen, 6) * 1000 / w : m.varoute(slot::kDissolvedOxygen, 6);
}

TEST(AerationStructure, DividesTheOxygenDeficitByTheRatio) {
  auto m = routing_model();
  // Saturation at 20 deg C by the Benson and Krause equation.
  aerate(*m, 1.e4f, 20, 5, 2);
  EXPECT_NEAR(m->soxy, 9.09, 0.01);
  struct Case {
    const char* what;
    float t, c, a;
    double expected;  // mg/L, with the saturation s at t
  };
  for (const float t : {2.f, 12.f, 20.f, 28.f}) {
    const double tk = t + 273.15;
    const double s = std::exp(157570.1 / tk - 139.3441 - 66423080. / (tk * tk) + 1.2438e10 / (tk * tk * tk) -
                              8.621949e11 / (tk * tk * tk * tk));
    const Case cases[] = {
        {"ratio 2 halves the deficit", t, 4, 2, s - (s - 4) / 2},
        {"ratio 1 changes nothing", t, 4, 1, 4},
        {"ratio below 1 counts as 1", t, 4, 0.3f, 4},
        {"a large ratio saturates", t, 0, 1.e6f, s},
        {"supersaturation is lowered too", t, 20, 4, s + (20 - s) / 4},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(t));
      EXPECT_NEAR(aerate(*m, 2.e4f, c.t, c.c, c.a), c.expected, 1.e-3 * c.expected + 1.e-4);
      EXPECT_NEAR(m->soxy, s, 5.e-4 * s);  // single precision
    }
  }
}

TEST(AerationStructure, NoWaterCarriesNoOxygen) {
  auto m = routing_model();
  EXPECT_EQ(aerate(*m, 0.001f, 20, 8, 3), 0);
  EXPECT_EQ(m->soxy, 0);
}

TEST(AerationStructure, StepsAreAeratedEachAtItsTemperature) {
  auto m = routing_model();
  hourly(*m);
  for (int k = 1; k <= 24; ++k) {
    m->hhvaroute(slot::kTemperature, 2, k) = 10 + k * 0.5f;
    m->hhvaroute(slot::kWater, 2, k) = k == 24 ? 5.e-5f : 1000;
    m->hhvaroute(slot::kDissolvedOxygen, 2, k) = k == 24 ? 1.e-7f : 5;  // 5 mg/L
    m->hhvaroute(slot::kNitrate, 2, k) = 0.1f;
  }
  aerate(*m, 24000, 16, 5, 3);
  for (int k = 1; k < 24; ++k) {
    const float s = oxygen_saturation(10 + k * 0.5f);
    EXPECT_NEAR(m->hhvaroute(slot::kDissolvedOxygen, 6, k), s - (s - 5) / 3, 1.e-4) << k;  // kg in 1000 m3
    EXPECT_EQ(m->hhvaroute(slot::kNitrate, 6, k), 0.1f);
  }
  // A step with hardly any water keeps its oxygen; the saturation left
  // is the last step's, 0 here.
  EXPECT_EQ(m->hhvaroute(slot::kDissolvedOxygen, 6, 24), 1.e-7f);
  EXPECT_EQ(m->soxy, 0);
}

TEST(HourlyHydrographReport, OneLinePerStepOfThePrintedYears) {
  ScratchDir dir{"hourq"};
  auto m = routing_model();
  hourly(*m);
  m->nstep = 3;
  m->iphr = 1;
  m->io.hourq_out.open((dir.path / "hourq.out").string());
  for (int k = 1; k <= 3; ++k) m->hhvaroute(slot::kWater, 3, k) = 1200 * k;
  m->ihout = 3;
  m->iida = 45;
  print_hyd(*m);
  m->nyskip = 1;  // a year without output
  print_hyd(*m);
  m->nyskip = 0;
  m->iphr = 0;
  print_hyd(*m);
  m->io.hourq_out.close();
  EXPECT_EQ(slurp(dir.path / "hourq.out"),
            "  2001    45     1     3 .12000E+04\n"
            "  2001    45     2     3 .24000E+04\n"
            "  2001    45     3     3 .36000E+04\n");
}

}  // namespace
}  // namespace ws

// A wet pond that the model sizes is sized once, on its first day: on every
// later day it routes the storms exactly as a pond sized again that day.
#include <gtest/gtest.h>

#include <random>

#include "land/land.h"
#include "land/land_fixture.h"
#include "state/hydrograph_slots.h"

namespace ws {
namespace {

constexpr int kSteps = 24;

std::unique_ptr<Model> designed_pond() {
  auto m = land_model(1, kSteps);
  m->ch_s(2, 1) = 0.01f;
  m->ch_k(2, 1) = 0;
  m->pet_day = 3;
  m->wtp_onoff(1) = 1;
  m->wtp_iyr(1) = 2000;
  m->wtp_imo(1) = 1;
  m->wtp_dim(1) = 0;
  m->wtp_hydeff(1) = 1;
  m->wtp_dp(1) = 0.3f;
  m->wtp_sede(1) = 5;
  m->wtp_k(1) = 2;
  m->wtp_evrsv(1) = 0.6f;
  m->wtp_qi(1) = 0;
  m->wtp_sedi(1) = 0;
  m->subdr_km(m->ihout) = 2.5f;
  m->subdr_ickm(m->ihout) = 0.6f;
  m->sub_cn2(1) = 82;
  m->sub_pet(1) = 3;
  m->sub_hhwtmp.fill(15);
  return m;
}

TEST(WetPondDesign, APondSizedOnceRoutesEveryDayAsOneSizedAgain) {
  auto once = designed_pond();
  auto again = designed_pond();
  std::mt19937 gen(30);
  std::uniform_real_distribution<float> flow(0, 3000), conc(0, 2e-3f), wet(0, 1);
  for (int day = 1; day <= 60; ++day) {
    const bool storm = wet(gen) < 0.4f;
    for (int k = 1; k <= kSteps; ++k) {
      const float q = storm ? flow(gen) : 0.0f;
      const float s = q * conc(gen);
      for (Model* m : {once.get(), again.get()}) {
        m->hhvaroute(slot::kWater, m->ihout, k) = q;
        m->hhvaroute(slot::kSediment, m->ihout, k) = s;
        m->sub_subp_dt(1, k) = storm ? 2 : 0;
      }
    }
    again->wtp_dim(1) = 0;  // sized from its drainage area again today
    wet_pond(*once);
    wet_pond(*again);
    ASSERT_EQ(once->wtp_pvol(1), again->wtp_pvol(1)) << day;
    ASSERT_EQ(once->wtp_extdepth(1), again->wtp_extdepth(1)) << day;
    for (int k = 1; k <= kSteps; ++k) {
      ASSERT_EQ(once->hhvaroute(slot::kWater, once->ihout, k), again->hhvaroute(slot::kWater, again->ihout, k))
          << day << " " << k;
      ASSERT_EQ(once->hhvaroute(slot::kSediment, once->ihout, k), again->hhvaroute(slot::kSediment, again->ihout, k))
          << day << " " << k;
    }
    ASSERT_EQ(once->wtp_qi(1), again->wtp_qi(1)) << day;
    ASSERT_EQ(once->wtp_sedi(1), again->wtp_sedi(1)) << day;
  }
  // The pond was sized from its drainage area, not left at nothing.
  EXPECT_GE(once->wtp_pvol(1), 3000);
  EXPECT_GT(once->wtp_extdepth(1), 0);
}

}  // namespace
}  // namespace ws

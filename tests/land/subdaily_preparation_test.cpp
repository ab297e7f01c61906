// Dry-spell clock, impervious abstraction and retention-irrigation
// pumping of a subbasin's sub-daily steps.
#include <gtest/gtest.h>

#include "land_fixture.h"

namespace ws {
namespace {

std::unique_ptr<Model> hourly_subbasin() {
  auto m = land_model(1, 24);
  m->iabstr = 2;
  m->sub_abstinit(1) = 2;
  return m;
}

TEST(DrySpellClock, WetStepsResetItAndItCarriesOver) {
  auto m = hourly_subbasin();
  m->hrnopcp(1, 24) = 5;  // yesterday ended 5 h after the last rain
  m->rainsub(1, 3) = 1.1f;  // wet: more than 0.017 mm per minute
  m->rainsub(1, 4) = 1.0f;  // dry
  sub_subbasin(*m);
  EXPECT_FLOAT_EQ(m->hrnopcp(1, 0), 5);
  EXPECT_FLOAT_EQ(m->hrnopcp(1, 2), 7);
  EXPECT_FLOAT_EQ(m->hrnopcp(1, 3), 0);
  EXPECT_FLOAT_EQ(m->hrnopcp(1, 4), 1);
  EXPECT_FLOAT_EQ(m->hrnopcp(1, 24), 21);
}

TEST(ImperviousAbstraction, KeptPerSubbasinWithinItsBounds) {
  auto m = hourly_subbasin();
  m->sub_pet_last(1) = 48;  // 2 mm an hour dries the surfaces
  m->rainsub(1, 1) = 5;
  sub_subbasin(*m);
  EXPECT_FLOAT_EQ(m->abstinit, 2);  // emptied by the rain, refilled, never above iabstr
  m->sub_pet_last(1) = 0.24f;
  m->rainsub(1, 1) = 0;
  for (int k = 20; k <= 24; ++k) m->rainsub(1, k) = 1.5f;
  sub_subbasin(*m);
  EXPECT_FLOAT_EQ(m->abstinit, 0);  // never below 0
  EXPECT_FLOAT_EQ(m->sub_abstinit(1), 0);
  // Another subbasin's value is not this one's.
  m->sub_abstinit(1) = 1.5f;
  m->abstinit = 0.1f;
  for (int k = 20; k <= 24; ++k) m->rainsub(1, k) = 0;
  sub_subbasin(*m);
  EXPECT_NEAR(m->abstinit, 1.5f + 24 * 0.01f, 1e-5);
}

TEST(RetentionIrrigationPumping, BasinsPumpAfterTwelveDryHours) {
  auto m = hourly_subbasin();
  m->ri_fr(1, 1) = 0.2f;
  m->ri_fr(1, 2) = 0.1f;
  m->num_ri(1) = 2;
  m->ri_qi(1, 1) = 250;
  m->ri_pumpv(1, 1) = 100;
  m->ri_qi(1, 2) = 30;  // less than it can pump in a step
  m->ri_pumpv(1, 2) = 50;
  m->ri_qloss(1, 1) = 1;
  m->ri_qloss(1, 2) = 4;
  m->hrnopcp(1, 24) = 20;  // dry since yesterday
  m->rainsub(1, 2) = 3;    // a wet second step
  sub_subbasin(*m);
  EXPECT_FLOAT_EQ(m->ri_pmpvol(1, 1), 100);
  EXPECT_FLOAT_EQ(m->ri_pmpvol(2, 1), 30);
  EXPECT_FLOAT_EQ(m->ri_totpvol(1), 130);
  for (int k = 2; k <= 14; ++k) EXPECT_EQ(m->ri_totpvol(k), 0) << k;
  // Step 15 is the first more than 12 h after the rain: basin 1 has
  // 250 - 100 - 5 - 13 x 5 = 80 m3 left, basin 2 nothing.
  EXPECT_FLOAT_EQ(m->ri_pmpvol(1, 15), 80);
  EXPECT_FLOAT_EQ(m->ri_pmpvol(2, 15), 0);
  EXPECT_EQ(m->ri_totpvol(16), 0);
  EXPECT_FLOAT_EQ(m->ri_qi(1, 1), 250);  // the basin routing takes the water
}

}  // namespace
}  // namespace ws

// Surface processes: canopy interception (daily and by step), the
// retention-irrigation watering, the surface-runoff lag and the cracks.
#include <gtest/gtest.h>

#include <cmath>

#include "land_fixture.h"

namespace ws {
namespace {

// HRU 1 carries plant 2 at full leaf area with a canopy of 4 mm.
void set_canopy(Model& m, float stored) {
  m.ihru = 1;
  m.idplt(1) = 2;
  m.blai(2) = 5;
  m.laiday(1) = 5;
  m.canmx(1) = 4;
  m.canstor(1) = stored;
}

TEST(CanopyInterception, DailyPrecipitation) {
  auto m = land_model();
  set_canopy(*m, 0);
  m->precipday = 10;
  canopyint(*m);
  EXPECT_FLOAT_EQ(m->precipday, 6);
  EXPECT_FLOAT_EQ(m->canstor(1), 4);
  // A full canopy takes nothing.
  m->precipday = 10;
  canopyint(*m);
  EXPECT_FLOAT_EQ(m->precipday, 10);
  // Rain below the free capacity is all held.
  m->canstor(1) = 1;
  m->precipday = 2;
  canopyint(*m);
  EXPECT_FLOAT_EQ(m->precipday, 0);
  EXPECT_FLOAT_EQ(m->canstor(1), 3);
  // Leaves fell: the canopy lets its excess down, even on a dry day.
  m->canstor(1) = 4;
  m->laiday(1) = 2.5f;
  m->precipday = 0;
  canopyint(*m);
  EXPECT_FLOAT_EQ(m->precipday, 2);
  EXPECT_FLOAT_EQ(m->canstor(1), 2);
}

TEST(CanopyInterception, StepsAndTheDayLoseTheSameWater) {
  auto m = land_model(1, 24);
  // Rain only in the last step is intercepted too.
  set_canopy(*m, 0);
  set_rain(*m, 1, 3, 24);
  varinit(*m);
  canopyint(*m);
  EXPECT_FLOAT_EQ(m->canstor(1), 3);
  EXPECT_FLOAT_EQ(m->precipdt(25), 0);
  EXPECT_FLOAT_EQ(m->precipday, 0);

  // Two showers: the canopy fills from the first.
  set_canopy(*m, 0);
  m->rainsub(1, 3) = 5;
  m->rainsub(1, 10) = 5;
  m->rainsub(1, 24) = 0;
  m->subp(1) = 10;
  varinit(*m);
  canopyint(*m);
  EXPECT_FLOAT_EQ(m->precipdt(4), 1);
  EXPECT_FLOAT_EQ(m->precipdt(11), 5);
  EXPECT_FLOAT_EQ(m->precipday, 6);
  float steps = 0;
  for (int e = 1; e <= 25; ++e) steps += m->precipdt(e);
  EXPECT_FLOAT_EQ(steps + m->canstor(1), 10);
}

// HRU 1 is half impervious; its pervious half is all the irrigated area of
// the subbasin, and two layers of 3 mm free room take the water.
struct RetentionIrrigation : ::testing::Test {
  std::unique_ptr<Model> m = land_model(1, 24);
  void SetUp() override {
    m->ihru = 1;
    m->ri_luflg(1) = 1;
    m->urblu(1) = 1;
    m->fimp(1) = 0.5f;
    m->ri_subkm(1) = 0.5f;
    set_soil(*m, 1, 100, 200, 194, 75);
    set_rain(*m, 1, 0);
    m->ri_totpvol(1) = 10000;  // 20 mm over the pervious 0.5 km2, 10 mm over the HRU
    varinit(*m);
  }
};

TEST_F(RetentionIrrigation, WaterAboveSaturationRunsOff) {
  const float irrigation_runoff = surface(*m);
  EXPECT_FLOAT_EQ(m->irmmdt(1), 20);
  EXPECT_FLOAT_EQ(m->sol_st(1, 1), 100);
  EXPECT_FLOAT_EQ(m->sol_st(2, 1), 100);
  EXPECT_FLOAT_EQ(m->sol_sw(1), 200);
  EXPECT_NEAR(m->surfq(1), 4, 1e-5f);
  EXPECT_NEAR(irrigation_runoff, 4, 1e-5f);
  EXPECT_NEAR(m->qday, 4, 1e-5f);  // the lag releases all of it (brt 1)
}

TEST_F(RetentionIrrigation, NoPerviousAreaNoWaterAndNoNan) {
  m->fimp(1) = 1;
  const float irrigation_runoff = surface(*m);
  EXPECT_EQ(irrigation_runoff, 0);
  EXPECT_EQ(m->irmmdt(1), 0);
  EXPECT_FLOAT_EQ(m->sol_sw(1), 194);
  EXPECT_FALSE(std::isnan(m->sol_st(1, 1)));
  EXPECT_FALSE(std::isnan(m->surfq(1)));
}

TEST(SurfaceLag, DailyStorageReleasesItsShare) {
  auto m = land_model();
  m->ihru = 1;
  m->brt(1) = 0.3f;
  m->surf_bs(1, 1) = 2;
  m->surfq(1) = 10;
  surfst_h2o(*m);
  EXPECT_FLOAT_EQ(m->bsprev, 2);
  EXPECT_FLOAT_EQ(m->qday, 3.6f);
  EXPECT_FLOAT_EQ(m->surf_bs(1, 1), 8.4f);
}

TEST(SurfaceLag, SubDailyStepsCarryYesterdaysStorage) {
  auto m = land_model(1, 4);
  m->ihru = 1;
  m->brt(1) = 0.5f;
  m->hhsurf_bs(1, 1, 4) = 2;
  m->hhqday(2) = 4;
  m->ubnrunoff(3) = 1;
  surfst_h2o(*m);
  // 2 -> 1 released; 1 + 4 -> 2.5; 1.25; 0.625; 0.625 left.
  EXPECT_FLOAT_EQ(m->hhqday(1), 1);
  EXPECT_FLOAT_EQ(m->hhqday(2), 2.5f);
  EXPECT_FLOAT_EQ(m->hhsurf_bs(1, 1, 4), 0.625f);
  EXPECT_FLOAT_EQ(m->qday, 1 + 2.5f + 1.25f + 0.625f + 1);
}

TEST(SurfaceLag, SubDailyIrrigationRunoffReachesTheSteps) {
  auto m = land_model(1, 24);
  m->ihru = 1;
  set_soil(*m, 1, 100, 200, 50, 75);
  set_rain(*m, 1, 0);
  varinit(*m);
  m->qird(1) = 2.4f;
  const float irrigation_runoff = surface(*m);
  EXPECT_FLOAT_EQ(irrigation_runoff, 2.4f);
  EXPECT_FLOAT_EQ(m->qird(1), 0);
  EXPECT_NEAR(m->surfq(1), 2.4f, 1e-6f);
  EXPECT_NEAR(m->qday, 2.4f, 1e-5f);
}

TEST(Cracks, OpenSlowlyCloseAtOnceAndTakeTheEarliestRunoff) {
  auto m = land_model(1, 4);
  m->ihru = 1;
  set_soil(*m, 1, 100, 200, 50, 75);
  m->crdep(1, 1) = 10;
  m->crdep(2, 1) = 10;
  crackvol(*m);  // dry soil, cracks opening from none
  EXPECT_NEAR(m->volcr(1, 1), (1.0f - 0.99f) * 5, 1e-7f);
  EXPECT_NEAR(m->voltot, 2 * (1.0f - 0.99f) * 5, 1e-6f);
  // Wet soil: the cracks take their new volume at once.
  m->sol_sw(1) = 95;
  m->volcr(1, 1) = m->volcr(2, 1) = 8;
  crackvol(*m);
  EXPECT_FLOAT_EQ(m->volcr(1, 1), 5);
  EXPECT_FLOAT_EQ(m->voltot, 10);

  m->surfq(1) = 12;
  m->hhqday(1) = 4;
  m->hhqday(2) = 3;
  m->hhqday(3) = 5;
  crackflow(*m);
  EXPECT_FLOAT_EQ(m->surfq(1), 2);
  EXPECT_FLOAT_EQ(m->hhqday(1), 0);
  EXPECT_FLOAT_EQ(m->hhqday(2), 0);
  EXPECT_FLOAT_EQ(m->hhqday(3), 2);
}

}  // namespace
}  // namespace ws

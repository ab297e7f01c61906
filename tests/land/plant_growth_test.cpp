// Daily plant growth: heat units, the temperature stress curve, biomass
// from intercepted radiation on hand-worked days, the leaf-area and
// harvest-index curves at their anchor points, the leaf decline, biomass
// targets, young tree stands and the stress days.
#include <gtest/gtest.h>

#include <cmath>

#include "land/hru_chain.h"
#include "plants_fixture.h"

namespace ws {
namespace {

// A corn crop at 0.4 of its heat units holding more nitrogen and
// phosphorus than it needs, so that only the day's weather and the
// stresses set here limit it.
struct CornDay : ::testing::Test {
  std::unique_ptr<Model> m = plant_model();
  void SetUp() override {
    grow_crop(*m, 1, kCorn, 0.4f, 5000, 3);
    m->plantn(1) = m->plantp(1) = 1000;
    m->tmpav(1) = 25;  // the optimal temperature
    m->hru_ra(1) = 22;
    m->strsw(1) = 1;
  }
};

TEST_F(CornDay, HeatUnitsAccumulateAboveTheBaseTemperature) {
  const real temperatures[] = {5, 8, 12.5f, 20, 31, -3, 26};
  double expected = 0.4;
  for (const real t : temperatures) {
    m->tmpav(1) = t;
    grow(*m);
    expected += std::max(0.0, (t - 8.0) / 1500.0);
    EXPECT_NEAR(m->phuacc(1), expected, 1e-6) << t;
  }
  // None while dormant, none without heat units to maturity.
  m->tmpav(1) = 20;
  m->idorm(1) = 1;
  grow(*m);
  EXPECT_NEAR(m->phuacc(1), expected, 1e-6);
  m->idorm(1) = 0;
  m->phu_plt(1) = 0.05f;
  grow(*m);
  EXPECT_NEAR(m->phuacc(1), expected, 1e-6);
}

TEST_F(CornDay, TemperatureStressCurve) {
  struct Case {
    real tmpav, tmn, strstmp;
  } cases[] = {
      {8, 5, 0},          // at the base temperature
      {16.5f, 12, 0.9f},  // midway between base and optimum
      {25, 12, 1},        // at the optimum
      {33.5f, 12, 0.9f},  // as far above the optimum as midway is below
      {42, 20, 0},        // twice the optimum less the base
      {25, -6, 0},        // a night 15 degrees below the year's mean of 9
  };
  for (const Case& c : cases) {
    m->tmpav(1) = c.tmpav;
    m->tmn(1) = c.tmn;
    tstr(*m);
    EXPECT_NEAR(m->strstmp(1), c.strstmp, 1e-4) << c.tmpav << " " << c.tmn;
  }
}

TEST_F(CornDay, BiomassFromInterceptedRadiation) {
  // par = 0.5 x 22 MJ/m2 x (1 - exp(-0.65 x (3 + 0.05))) = 9.48503 MJ/m2,
  // and the radiation-use efficiency of the day turns it into biomass.
  m->wavp(kCorn) = 8;
  struct Case {
    real co2, vpd, strsw, growth;
  } cases[] = {
      {330, 0.8f, 1, 369.916f},     // 39 (kg/ha)/(MJ/m2)
      {330, 2.5f, 1, 256.096f},     // 8 less per kPa of deficit above 1
      {330, 6, 1, 99.877f},         // but not below 0.27 of the efficiency
      {660, 0, 1, 443.899f},        // the doubled CO2 of the efficiency curve: 46.8
      {330, 0.8f, 0.5f, 184.958f},  // half the water it could use
  };
  for (const Case& c : cases) {
    SetUp();
    m->co2(1) = c.co2;
    m->vpd = c.vpd;
    m->strsw(1) = c.strsw;
    grow(*m);
    EXPECT_NEAR(m->bio_ms(1) - 5000, c.growth, 0.01) << c.co2 << " " << c.vpd << " " << c.strsw;
    EXPECT_EQ(m->strsn(1), 1);
    EXPECT_EQ(m->strsp(1), 1);
  }
}

TEST_F(CornDay, BiomassTargetIgnoresStressesAndSlowsGrowth) {
  m->bio_targ(1) = 10000;
  m->bio_ms(1) = 6000;
  m->strsw(1) = 0.2f;
  grow(*m);
  EXPECT_NEAR(m->bio_ms(1) - 6000, 0.4 * 369.916, 0.01);
  // Above the target the crop loses biomass.
  m->bio_ms(1) = 12000;
  grow(*m);
  EXPECT_LT(m->bio_ms(1), 12000);
}

TEST_F(CornDay, LeafAreaAndHarvestIndexCurvesAtTheirAnchorPoints) {
  m->tmpav(1) = 8;  // no heat units: the day stays at the stage set
  struct Case {
    real phu, laimxfr, hvstiadj;
  } cases[] = {
      {0.15f, 0.05f, 0.5f * 15 / (15 + std::exp(9.6f))},  // first point of the leaf-area curve
      {0.5f, 0.95f, 0.5f * 0.1008354f},                   // second point
      {1, -1, 0.5f * 0.9708345f},                         // maturity: 0.97083 of the potential index
  };
  for (const Case& c : cases) {
    m->phuacc(1) = c.phu;
    m->laiday(1) = 3;
    grow(*m);
    if (c.laimxfr >= 0) {
      EXPECT_NEAR(m->laimxfr(1), c.laimxfr, 1e-4) << c.phu;
    }
    EXPECT_NEAR(m->hvstiadj(1), c.hvstiadj, 1e-5) << c.phu;
  }
  m->phuacc(1) = 0.5f;
  grow(*m);
  EXPECT_NEAR(m->cht(1), std::sqrt(0.95f) * 2.5f, 1e-3);
  EXPECT_NEAR(m->rwt(1), 0.4f - 0.2f * 0.5f, 1e-6);
}

TEST_F(CornDay, LeavesDeclineAfterTheDeclinePointAndStopAtMaturity) {
  m->tmpav(1) = 8;
  m->phuacc(1) = 0.85f;
  m->olai(1) = 5;
  grow(*m);
  EXPECT_NEAR(m->laiday(1), 5 * 0.15f / 0.3f, 1e-4);
  // Past maturity a crop that declines before maturity keeps what it has.
  m->phuacc(1) = 1.05f;
  m->laiday(1) = 1.2f;
  m->tmpav(1) = 25;
  grow(*m);
  EXPECT_EQ(m->laiday(1), 1.2f);
  EXPECT_EQ(m->bio_ms(1), 5000);
}

TEST_F(CornDay, ColdDayTakesNoNutrientsAndDoesNotGrow) {
  m->tmpav(1) = 7;
  m->plantn(1) = 0;
  m->strsn(1) = 0.3f;
  const real no3 = m->sol_no3(1, 1) + m->sol_no3(2, 1) + m->sol_no3(3, 1);
  grow(*m);
  EXPECT_EQ(m->bio_ms(1), 5000);
  EXPECT_EQ(m->strsn(1), 1);
  EXPECT_EQ(m->sol_no3(1, 1) + m->sol_no3(2, 1) + m->sol_no3(3, 1), no3);
  EXPECT_EQ(m->plantn(1), 0);
}

TEST_F(CornDay, StressDaysAddUpOverTheSeasonAndTheWatershed) {
  m->curyr = 2;
  m->nyskip = 1;
  m->strsw(1) = 0.75f;
  m->tmpav(1) = 16.5f;
  grow(*m);
  grow(*m);
  EXPECT_NEAR(m->strsw_sum(1), 0.5f, 1e-5);
  EXPECT_NEAR(m->strstmp_sum(1), 2 * (1 - m->strstmp(1)), 1e-5);
  EXPECT_NEAR(m->wshd_wstrs, 0.5f, 1e-5);
  m->curyr = 1;
  grow(*m);
  EXPECT_NEAR(m->strsw_sum(1), 0.75f, 1e-5);
  EXPECT_NEAR(m->wshd_wstrs, 0.5f, 1e-5) << "skipped years are not summed for the watershed";
}

TEST(TreeStand, YoungStandIsHeldToTheBiomassLeafAreaAndHeightOfItsAge) {
  auto m = plant_model();
  grow_crop(*m, 1, kOak, 0.3f, 300000, 4);
  m->plantn(1) = m->plantp(1) = 5000;
  m->curyr_mat(1) = 15;  // half of the 30 years to maturity
  m->tmpav(1) = 20;
  grow(*m);
  EXPECT_EQ(m->bio_ms(1), 0.5f * 500000);
  EXPECT_NEAR(m->laiday(1), 0.5f * 5, 1e-5);
  EXPECT_NEAR(m->cht(1), 0.5f * 6, 1e-5);
  // Planted without an age, the stand has no such limit.
  m->igrotree(1) = 1;
  m->bio_ms(1) = 300000;
  grow(*m);
  EXPECT_GT(m->bio_ms(1), 300000);
}

TEST(PlantCover, GroundCoverEveryDayAndGrowthOnlyWithAPlant) {
  auto m = plant_model();
  m->bio_ms(1) = 500;
  m->sol_rsd(1, 1) = 1200;
  m->tmpav(1) = 25;
  plantmod(*m);
  EXPECT_FLOAT_EQ(m->sol_cov(1), 0.8f * 500 + 1200);
  EXPECT_EQ(m->bio_ms(1), 500);
  grow_crop(*m, 1, kCorn, 0.2f, 500, 1);
  m->plantn(1) = m->plantp(1) = 100;
  plantmod(*m);
  EXPECT_GT(m->bio_ms(1), 500);
  EXPECT_EQ(m->stsol_rd(1), 2.5f * 0.2f * 1000);
}

}  // namespace
}  // namespace ws

// Dormancy on short days: perennials drop part of their biomass, trees
// their leaves, cold-season annuals rest only early in their season, and
// the management log records each start and end.
#include <gtest/gtest.h>

#include <string>

#include "e2e/run_helpers.h"
#include "land/hru_chain.h"
#include "plants_fixture.h"

namespace ws {
namespace {

// The subbasin's shortest day is 9 h and the HRU's threshold 1 h: a day
// shorter than 10 h is a dormant day.
constexpr real kShortDay = 9.5f;
constexpr real kLongDay = 10.5f;

struct Dormancy : ::testing::Test {
  ScratchDir dir{"dormancy"};
  std::unique_ptr<Model> m = plant_model();
  void SetUp() override {
    m->imgt = 1;
    m->io.output_mgt.open((dir.path / "output.mgt").string());
  }
  void on(real dayl) {
    m->dayl(1) = dayl;
    dormant(*m);
  }
  std::string log() {
    m->io.output_mgt.flush();
    return slurp(dir.path / "output.mgt");
  }
};

TEST_F(Dormancy, PerennialDropsItsDieOffShareAndWakesOnALongDay) {
  grow_crop(*m, 1, kGrass, 0.7f, 5000, 3);
  m->plantn(1) = 100;
  m->plantp(1) = 10;
  m->sol_rsd(1, 1) = 200;
  on(kShortDay);
  EXPECT_EQ(m->idorm(1), 1);
  EXPECT_NEAR(m->sol_rsd(1, 1), 200 + 500, 1e-3);
  EXPECT_NEAR(m->sol_fon(1, 1), 10, 1e-5);
  EXPECT_NEAR(m->sol_fop(1, 1), 1, 1e-6);
  EXPECT_NEAR(m->bio_ms(1), 4500, 1e-3);
  EXPECT_NEAR(m->plantn(1), 90, 1e-4);
  EXPECT_NEAR(m->plantp(1), 9, 1e-5);
  EXPECT_NEAR(m->bio_hv(1, 1), 500, 1e-3);
  EXPECT_NEAR(m->bio_yrms(1), 0.5f, 1e-6);
  EXPECT_EQ(m->phuacc(1), 0);
  EXPECT_EQ(m->laiday(1), 0.75f);
  on(kShortDay);  // already dormant: nothing more falls
  EXPECT_NEAR(m->bio_ms(1), 4500, 1e-3);
  on(kLongDay);
  EXPECT_EQ(m->idorm(1), 0);
  EXPECT_EQ(log(),
            "00001 0001  2001     5   130 .10000E+01            PAST     START-DORM      0.00      0.00    100.00   "
            "4500.00    700.00      0.00      0.00\n"
            "00001 0001  2001     5   130 .10000E+01            PAST       END-DORM      0.00      0.00    100.00   "
            "4500.00    700.00      0.00      0.00\n");
}

TEST_F(Dormancy, TreeDropsItsLeavesAndCountsItsWholeBiomass) {
  grow_crop(*m, 1, kOak, 0.9f, 10000, 4);
  m->pltfr_n(1) = 0.01f;
  m->pltfr_p(1) = 0.001f;
  m->plantn(1) = 100;
  m->plantp(1) = 10;
  m->laimxfr(1) = 0.9f;
  on(kShortDay);
  EXPECT_NEAR(m->sol_rsd(1, 1), 3000, 1e-3);
  EXPECT_NEAR(m->sol_fon(1, 1), 30, 1e-4);
  EXPECT_NEAR(m->bio_ms(1), 7000, 1e-3);
  EXPECT_NEAR(m->plantn(1), 70, 1e-4);
  EXPECT_NEAR(m->plantp(1), 7, 1e-5);
  EXPECT_NEAR(m->bio_hv(1, 1), 10000, 1e-3);
  EXPECT_NEAR(m->bio_yrms(1), 10, 1e-5);
  EXPECT_EQ(m->ncrops(1, 1), 1);
  EXPECT_EQ(m->laimxfr(1), 0);
  EXPECT_EQ(m->laiday(1), 0.75f);
}

TEST_F(Dormancy, ColdSeasonAnnualRestsOnlyEarlyInItsSeason) {
  grow_crop(*m, 1, kPotato, 0.8f, 2000, 2);
  on(kShortDay);
  on(kShortDay);
  EXPECT_EQ(m->idorm(1), 0);
  EXPECT_EQ(m->bio_ms(1), 2000);
  // Every short day is logged all the same.
  const std::string text = log();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
  EXPECT_NE(text.find("POTA     START-DORM"), std::string::npos);
  m->phuacc(1) = 0.5f;
  on(kShortDay);
  EXPECT_EQ(m->idorm(1), 1);
  EXPECT_EQ(m->bio_ms(1), 2000);
  on(kLongDay);
  EXPECT_EQ(m->idorm(1), 0);
  EXPECT_EQ(m->phuacc(1), 0) << "it starts its heat units again";
}

TEST_F(Dormancy, WarmSeasonAnnualsAndLongDaysNeverRest) {
  for (const int plant : {kCorn, kBean}) {
    grow_crop(*m, 1, plant, 0.3f, 2000, 2);
    on(kShortDay);
    EXPECT_EQ(m->idorm(1), 0) << plant;
  }
  grow_crop(*m, 1, kGrass, 0.3f, 2000, 2);
  on(kLongDay);
  EXPECT_EQ(m->idorm(1), 0);
  EXPECT_EQ(log(), "");
}

}  // namespace
}  // namespace ws

// Plant water uptake: root depth, the demand distributed over the root
// zone with its compensation, the water balance of the layers, and the
// aeration stress of a wet profile.
#include <gtest/gtest.h>

#include <random>

#include "plants_fixture.h"

namespace ws {
namespace {

real profile_water(const Model& m) { return m.sol_st(1, 1) + m.sol_st(2, 1) + m.sol_st(3, 1); }

// Grass rooted through the whole metre of soil, with water to spare in
// every layer.
struct GrassUptake : ::testing::Test {
  std::unique_ptr<Model> m = plant_model();
  void SetUp() override {
    grow_crop(*m, 1, kGrass, 0.5f, 3000, 3);
    m->sol_st(1, 1) = 2;
    m->sol_st(2, 1) = 60;
    m->sol_st(3, 1) = 120;
    m->sol_sw(1) = 182;
    m->sol_sumfc(1) = 200;
    m->sol_sumul(1) = 300;
    m->ep_max = 5;
  }
};

TEST_F(GrassUptake, DemandFallsOffWithDepthAndIsMetInFull) {
  swu(*m);
  // Cumulative demand to each layer bottom: 5 (1 - exp(-10 z / 1000)) / (1 - exp(-10)).
  EXPECT_NEAR(2 - m->sol_st(1, 1), 0.475835, 1e-5);
  EXPECT_NEAR(60 - m->sol_st(2, 1), 4.751280 - 0.475835, 1e-4);
  EXPECT_NEAR(120 - m->sol_st(3, 1), 5 - 4.751280, 1e-4);
  EXPECT_NEAR(m->ep_day, 5, 1e-5);
  EXPECT_NEAR(m->sol_sw(1), 182 - m->ep_day, 1e-4);
  EXPECT_NEAR(m->strsw(1), 1, 1e-6);
  EXPECT_EQ(m->sol_rd, 1000);
  EXPECT_EQ(m->stsol_rd(1), 1000);
}

TEST_F(GrassUptake, LayersBelowMakeUpForADryLayerByTheCompensationFactor) {
  // Each layer below makes up the share epco of what is still missing.
  const real shortfall = 0.475835f - 0.1f;
  struct Case {
    real epco, ep_day;
  } cases[] = {{1, 5}, {0.5f, 5 - 0.25f * shortfall}, {0, 5 - shortfall}};
  for (const Case& c : cases) {
    SetUp();
    m->sol_st(1, 1) = 0.1f;
    m->epco(1) = c.epco;
    const real before = profile_water(*m);
    swu(*m);
    EXPECT_NEAR(m->ep_day, c.ep_day, 1e-4) << c.epco;
    EXPECT_NEAR(before - profile_water(*m), m->ep_day, 1e-4) << c.epco;
    EXPECT_NEAR(m->strsw(1), c.ep_day / 5, 1e-5) << c.epco;
    EXPECT_EQ(m->sol_st(1, 1), 1e-6f) << "a dry layer keeps a trace of water";
  }
}

TEST_F(GrassUptake, NoDemandLeavesTheSoilAsItIs) {
  m->ep_max = 0.01f;
  m->strsw(1) = 0.4f;
  swu(*m);
  EXPECT_EQ(m->strsw(1), 1);
  EXPECT_EQ(m->sol_st(1, 1), 2);
  EXPECT_EQ(m->sol_st(2, 1), 60);
  EXPECT_EQ(m->sol_st(3, 1), 120);
  EXPECT_EQ(m->ep_day, 0);
}

TEST_F(GrassUptake, AerationStressOfAProfileWetterThanFieldCapacity) {
  struct Case {
    real sw, strsa;
  } cases[] = {
      {200, 0.3f},       // at field capacity the day's value stays
      {285, 1},          // 85 % of the way to saturation: no stress yet
      {295, 0.020354f},  // 95 % of the way
  };
  for (const Case& c : cases) {
    SetUp();
    m->sol_sw(1) = c.sw;
    m->strsa(1) = 0.3f;
    swu(*m);
    EXPECT_NEAR(m->strsa(1), c.strsa, 1e-5) << c.sw;
  }
}

TEST(AnnualRoots, RootsDeepenWithTheSeasonFromTenMillimetres) {
  auto m = plant_model();
  m->ep_max = 2;
  struct Case {
    real phu, rd;
  } cases[] = {{0, 10}, {0.002f, 10}, {0.2f, 500}, {0.4f, 1000}, {0.9f, 1000}};
  for (const Case& c : cases) {
    grow_crop(*m, 1, kCorn, c.phu, 100, 0.1f);
    m->sol_st(2, 1) = 29;
    m->sol_st(3, 1) = 70;
    swu(*m);
    EXPECT_NEAR(m->sol_rd, c.rd, 1e-3) << c.phu;
    EXPECT_EQ(m->stsol_rd(1), m->sol_rd);
    // Roots in the top layer take from it alone.
    if (c.rd <= 10) {
      EXPECT_EQ(m->sol_st(2, 1), 29);
      EXPECT_EQ(m->sol_st(3, 1), 70);
    }
  }
}

// The demand shares kept from an earlier day of the same root depth give
// the very uptake that shares computed afresh give, over days of growing,
// steady and again shallower roots.
TEST(AnnualRoots, KeptDemandSharesGiveTheUptakeOfFreshOnes) {
  auto kept = plant_model();
  auto fresh = plant_model();
  std::mt19937 gen(30);
  std::uniform_real_distribution<float> u(0, 1);
  real phu = 0;
  for (int day = 0; day < 400; ++day) {
    // Mostly days on which the roots keep their depth.
    const float r = u(gen);
    if (r < 0.2f) phu = 0.5f * u(gen);
    else if (r < 0.3f) phu = 1;
    const real st[3] = {30 * u(gen), 80 * u(gen), 150 * u(gen)};
    const real ep_max = 8 * u(gen), epco = u(gen);
    for (Model* m : {kept.get(), fresh.get()}) {
      grow_crop(*m, 1, kCorn, phu, 100, 0.1f);
      for (int k = 1; k <= 3; ++k) m->sol_st(k, 1) = st[k - 1];
      m->ep_max = ep_max;
      m->epco(1) = epco;
    }
    fresh->rd_kept(1) = -1;
    swu(*kept);
    swu(*fresh);
    ASSERT_EQ(kept->sol_rd, fresh->sol_rd) << day;
    EXPECT_EQ(kept->ep_day, fresh->ep_day) << day << " root depth " << kept->sol_rd;
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(kept->sol_st(k, 1), fresh->sol_st(k, 1)) << day << " layer " << k;
  }
}

}  // namespace
}  // namespace ws

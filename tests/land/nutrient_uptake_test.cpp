// Plant nitrogen and phosphorus uptake: nutrients move from the rooted
// layers into the plant without loss, the demand limits, fixation by a
// legume and the stress factor curve.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "land/land.h"
#include "plants_fixture.h"

namespace ws {
namespace {

real soil_total(const Array<real, 2>& pool) { return pool(1, 1) + pool(2, 1) + pool(3, 1); }

// A crop at 0.3 of its heat units with 3000 kg/ha of biomass and no
// nutrients yet, growing 200 kg/ha today with roots down to 300 mm.
struct Uptake : ::testing::Test {
  std::unique_ptr<Model> m = plant_model();
  void start(int plant) {
    grow_crop(*m, 1, plant, 0.3f, 3000, 2);
    m->plantn(1) = m->plantp(1) = 0;
    m->nplnt(1) = m->pplnt(1) = 0;  // the day's uptake so far, as each day starts
    for (int l = 1; l <= 3; ++l) m->sol_no3(l, 1) = 10;
    m->bioday = 200;
    m->sol_rd = 300;
  }
  void SetUp() override { start(kCorn); }
};

TEST_F(Uptake, NitrateMovesFromTheRootedLayersIntoThePlantWithoutLoss) {
  struct Case {
    real no3_per_layer, taken, strsn;
  } cases[] = {
      // The day's demand is 4 x 0.0138 x 200 = 11.04 kg/ha: the top layer
      // supplies 1 - exp(-20 x 10 / 300) of it, the second the rest.
      {10, 11.04f, 1},
      // Short of nitrate: the plant is stressed by what it got of its demand.
      {1, 2, 2 / 11.04f},
  };
  for (const Case& c : cases) {
    SetUp();
    for (int l = 1; l <= 3; ++l) m->sol_no3(l, 1) = c.no3_per_layer;
    const real soil = soil_total(m->sol_no3);
    nup(*m);
    EXPECT_NEAR(m->uno3d, 11.04f, 1e-4);
    EXPECT_NEAR(m->nplnt(1), c.taken, 1e-4) << c.no3_per_layer;
    EXPECT_NEAR(soil - soil_total(m->sol_no3), m->plantn(1), 1e-5) << c.no3_per_layer;
    EXPECT_EQ(m->plantn(1), m->nplnt(1));
    EXPECT_EQ(m->sol_no3(3, 1), c.no3_per_layer) << "below the roots";
    EXPECT_NEAR(m->strsn(1), c.strsn, 1e-4) << c.no3_per_layer;
  }
  SetUp();
  nup(*m);
  EXPECT_NEAR(10 - m->sol_no3(1, 1), 11.04f * (1 - std::exp(-20.0f / 30)) / m->uobn, 1e-4);
}

TEST_F(Uptake, PlantAtItsOptimalContentTakesNothing) {
  m->plantn(1) = 500;
  m->plantp(1) = 500;
  nup(*m);
  npup(*m);
  EXPECT_EQ(m->nplnt(1), 0);
  EXPECT_EQ(m->pplnt(1), 0);
  EXPECT_EQ(m->strsn(1), 1);
  EXPECT_EQ(m->strsp(1), 1);
  EXPECT_EQ(soil_total(m->sol_no3), 30);
  EXPECT_EQ(soil_total(m->sol_solp), 15);
}

TEST_F(Uptake, PhosphorusMovesWithoutLossAndIsNotLimitedByGrowth) {
  m->bioday = 0;
  const real soil = soil_total(m->sol_solp);
  npup(*m);
  EXPECT_GT(m->pplnt(1), 0);
  EXPECT_NEAR(soil - soil_total(m->sol_solp), m->plantp(1), 1e-5);
  EXPECT_EQ(m->plantp(1), m->pplnt(1));
  EXPECT_EQ(m->sol_solp(3, 1), 5);
  // The demand is one and a half times the deficit of the optimal content.
  const real optimal = m->pltfr_p(1) * 3000;
  EXPECT_LT(m->pplnt(1), 1.5f * optimal + 1e-5f);
  real uu = 0;
  nuts(m->plantp(1), optimal, uu);
  EXPECT_EQ(m->strsp(1), uu);
}

TEST_F(Uptake, LegumeFixesWhatTheSoilDoesNotGive) {
  // The soybean's demand is 4 x 0.0227 x 200 = 18.16 kg/ha; the soil
  // water factor 100 / (0.85 x 120) = 0.980.
  struct Case {
    real phu, no3_below_roots, nfixmx, fixn;
  } cases[] = {
      {0.4f, 0, 20, 0.5f * 6 + 0.5f * 18.16f},  // fixco 0.5 of at most 6, the rest of the deficit
      {0.4f, 350, 20, 0.5f * 18.16f},           // much soil nitrate: only the (1 - fixco) share
      {0.1f, 0, 20, 0.5f * 18.16f},             // too early in the season likewise
      {0.4f, 0, 5, 5},                          // the basin's daily limit
  };
  for (const Case& c : cases) {
    start(kBean);
    for (int l = 1; l <= 2; ++l) m->sol_no3(l, 1) = 0;
    m->sol_no3(3, 1) = c.no3_below_roots;
    m->phuacc(1) = c.phu;
    m->nfixmx = c.nfixmx;
    m->fixn = 0;
    m->nplnt(1) = 0;
    nup(*m);
    EXPECT_NEAR(m->uno3d, 18.16f, 1e-4);
    EXPECT_NEAR(m->fixn, c.fixn, 1e-4) << c.phu << " " << c.no3_below_roots;
    EXPECT_NEAR(m->plantn(1), m->fixn, 1e-6);
    EXPECT_EQ(m->strsn(1), 1) << "a legume is never short of nitrogen";
  }
}

TEST_F(Uptake, DistributionParameterTooSmallForSinglePrecisionSpreadsTheSupplyEvenly) {
  // 1 - exp(-1e-8) is 0 in single precision: the supply follows its limit,
  // even over the root depth, instead of dividing by zero.
  for (real u : {1e-8f, 1e-30f}) {
    SetUp();
    m->n_updis = m->p_updis = u;
    m->uobn = 1 - std::exp(-u);
    m->uobp = 1 - std::exp(-u);
    ASSERT_EQ(m->uobn, 0);
    for (int l = 1; l <= 3; ++l) m->sol_no3(l, 1) = 20;
    nup(*m);
    npup(*m);
    EXPECT_NEAR(m->nplnt(1), 11.04f, 1e-4) << u;
    EXPECT_NEAR(20 - m->sol_no3(1, 1), 11.04f * 10 / 300, 1e-4) << "the top layer's share of the root depth";
    EXPECT_TRUE(std::isfinite(m->strsn(1)) && std::isfinite(m->strsp(1)));
    EXPECT_GT(m->pplnt(1), 0);
  }
}

TEST_F(Uptake, PlantGrowingAtTheStartHoldsTheNutrientsOfItsBiomass) {
  // A 50 t/ha stand at 0.3 of its heat units starts at its optimal content.
  grow_crop(*m, 1, kCorn, 0.3f, 50000, 2);
  initial_plant_nutrients(*m, 1);
  const real fn = (m->pltnfr(1, kCorn) - m->pltnfr(3, kCorn)) *
                      (1 - 0.3f / (0.3f + std::exp(m->bio_n1(kCorn) - m->bio_n2(kCorn) * 0.3f))) +
                  m->pltnfr(3, kCorn);
  EXPECT_NEAR(m->plantn(1), fn * 50000, 1e-2);
  EXPECT_GT(m->plantp(1), 0);
  // It is not short of nutrients on its first day.
  for (int l = 1; l <= 3; ++l) m->sol_no3(l, 1) = m->sol_solp(l, 1) = 0;
  nup(*m);
  npup(*m);
  EXPECT_NEAR(m->strsn(1), 1, 1e-3);
  EXPECT_NEAR(m->strsp(1), 1, 1e-3);
  // No plant, or no biomass: nothing is given.
  for (auto change : {+[](Model& r) { r.igro(1) = 0; }, +[](Model& r) { r.bio_ms(1) = 0; }}) {
    grow_crop(*m, 1, kCorn, 0.3f, 50000, 2);
    m->plantn(1) = m->plantp(1) = 0;
    change(*m);
    initial_plant_nutrients(*m, 1);
    EXPECT_EQ(m->plantn(1), 0);
    EXPECT_EQ(m->plantp(1), 0);
  }
}

TEST(NutrientStress, CurveOfTheShareOfTheOptimalContent) {
  struct Case {
    real share, factor, tolerance;
  } cases[] = {{0, 0, 0},          {0.5f, 0, 0}, {0.6f, 0.495f, 0.005f}, {0.75f, 0.842f, 0.005f},
               {0.996f, 1, 1e-6f}, {1.2f, 1, 0}};
  for (const Case& c : cases) {
    real uu = -1;
    nuts(c.share * 40, 40, uu);
    EXPECT_NEAR(uu, c.factor, c.tolerance) << c.share;
  }
  real uu = -1;
  nuts(3, 0, uu);
  EXPECT_EQ(uu, 1) << "no optimal content, no stress";
}

// The supply shares kept from an earlier day of the same root depth give
// the very uptake that shares computed afresh give, for nitrate and
// phosphorus, over days of growing, steady and shallower roots.
TEST(RootZoneShares, KeptSharesGiveTheUptakeOfFreshOnes) {
  auto kept = plant_model();
  auto fresh = plant_model();
  std::mt19937 gen(30);
  std::uniform_real_distribution<float> u(0, 1);
  real rd = 300;
  for (int day = 0; day < 400; ++day) {
    if (u(gen) < 0.3f) rd = 1000 * u(gen);
    const real no3[3] = {20 * u(gen), 20 * u(gen), 20 * u(gen)};
    const real solp[3] = {2 * u(gen), 2 * u(gen), 2 * u(gen)};
    const real phu = u(gen);
    for (Model* m : {kept.get(), fresh.get()}) {
      grow_crop(*m, 1, kCorn, phu, 3000, 2);
      m->plantn(1) = m->plantp(1) = 0;
      m->nplnt(1) = m->pplnt(1) = 0;
      for (int l = 1; l <= 3; ++l) {
        m->sol_no3(l, 1) = no3[l - 1];
        m->sol_solp(l, 1) = solp[l - 1];
      }
      m->bioday = 200;
      m->sol_rd = rd;
    }
    fresh->rdn_kept(1) = fresh->rdp_kept(1) = -1;
    for (Model* m : {kept.get(), fresh.get()}) {
      nup(*m);
      npup(*m);
    }
    EXPECT_EQ(kept->nplnt(1), fresh->nplnt(1)) << day << " root depth " << rd;
    EXPECT_EQ(kept->pplnt(1), fresh->pplnt(1)) << day << " root depth " << rd;
    for (int l = 1; l <= 3; ++l) {
      EXPECT_EQ(kept->sol_no3(l, 1), fresh->sol_no3(l, 1)) << day << " layer " << l;
      EXPECT_EQ(kept->sol_solp(l, 1), fresh->sol_solp(l, 1)) << day << " layer " << l;
    }
  }
}

}  // namespace
}  // namespace ws

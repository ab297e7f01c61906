// Harvests and kills: biomass, nitrogen and phosphorus of the plant end
// up in the yield, the residue and the roots returned to the soil; a
// harvest takes no more than there is; roots spread over the layers.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>

#include "plants_fixture.h"

namespace ws {
namespace {

real profile_sum(const Array<real, 2>& pool) { return pool(1, 1) + pool(2, 1) + pool(3, 1); }

// A mature crop of 10 t/ha with a fifth of it in the roots, 120 kg/ha of
// nitrogen and 20 kg/ha of phosphorus, rooted down to 600 mm, on a field
// without residue.
struct MatureCrop : ::testing::Test {
  std::unique_ptr<Model> m = plant_model();
  real top_share = 0;
  void start(int plant, real hvstiadj) {
    grow_crop(*m, 1, plant, 1, 10000, 4);
    m->rwt(1) = 0.2f;
    m->plantn(1) = 120;
    m->plantp(1) = 20;
    m->pltfr_n(1) = 0.012f;
    m->pltfr_p(1) = 0.002f;
    m->hvstiadj(1) = hvstiadj;
    m->stsol_rd(1) = 600;
    rootfr(*m);
    top_share = m->rtfr(1);  // the share of the roots in the top layer
    m->rtfr.fill(0);
    for (int l = 1; l <= 3; ++l) m->sol_rsd(l, 1) = m->sol_fon(l, 1) = m->sol_fop(l, 1) = 0;
    m->hi_ovr = m->frac_harvk = m->cnop = 0;
    m->harveff = 1;
    m->hi_bms = m->hi_rsd = 0;
  }
  void SetUp() override { start(kCorn, 0.485f); }
};

TEST_F(MatureCrop, HarvestAndKillConservesBiomassNitrogenAndPhosphorus) {
  // Without water stress the index is (index of growth - least index) x 0.9993284 + least index.
  const real hi = (0.485f - 0.3f) * 0.9993284f + 0.3f;
  const real tuber = (1.2f - 0.95f) * 0.9993284f + 0.95f;
  struct Case {
    const char* what;
    int plant;
    real hvstiadj, hi_ovr, yield, roots;
  } cases[] = {
      {"grain", kCorn, 0.485f, 0, 8000 * hi, 2000},
      {"override of 0.4", kCorn, 0.485f, 0.4f, 4000, 0},
      {"tree", kOak, 0.7f, 0, 7000, 0},
      {"tuber", kPotato, 1.2f, 0, 10000 * (1 - 1 / (1 + tuber)), 0},
  };
  for (const Case& c : cases) {
    start(c.plant, c.hvstiadj);
    m->hi_ovr = c.hi_ovr;
    harvkillop(*m);
    const real residue = profile_sum(m->sol_rsd);
    EXPECT_NEAR(m->yield, c.yield, 0.05) << c.what;
    EXPECT_NEAR(m->yield + residue, 10000, 0.05) << c.what;
    EXPECT_NEAR(residue - m->sol_rsd(1, 1), c.roots * (1 - top_share), 0.05) << c.what;
    EXPECT_NEAR(m->yieldn + profile_sum(m->sol_fon), 120, 1e-3) << c.what;
    EXPECT_NEAR(m->yieldp + profile_sum(m->sol_fop), 20, 1e-4) << c.what;
    EXPECT_LE(m->yieldn, 0.8f * 120) << c.what;
    EXPECT_EQ(m->igro(1), 0);
    EXPECT_EQ(m->bio_ms(1), 0);
    EXPECT_EQ(m->plantn(1), 0);
    EXPECT_EQ(m->plantp(1), 0);
    EXPECT_EQ(m->laiday(1), 0);
    EXPECT_EQ(m->strsw(1), 1);
    EXPECT_NEAR(m->yldanu(1), m->yield / 1000, 1e-4) << c.what;
    m->yldanu(1) = 0;
  }
  EXPECT_EQ(m->ncrops(1, 1), 4);
  EXPECT_FLOAT_EQ(m->bio_hv(1, 1), 40000);
}

TEST_F(MatureCrop, HarvestAndKillRemovesTheStoverShareGiven) {
  m->frac_harvk = 0.5f;
  const real hi = (0.485f - 0.3f) * 0.9993284f + 0.3f;
  harvkillop(*m);
  EXPECT_NEAR(m->sol_rsd(1, 1) - 2000 * top_share, 0.8f * (1 - hi) * 10000 * 0.5f, 0.05);
  EXPECT_NEAR(m->yieldn + profile_sum(m->sol_fon), 120, 1e-3) << "the stover leaves its nitrogen behind";
}

TEST_F(MatureCrop, HarvestIndexFallsWithTheSeasonsWaterShortage) {
  m->plt_pet(1) = 400;
  m->plt_et(1) = 200;  // half the water it could use: factor 50 / (50 + exp(6.13 - 4.415))
  harvkillop(*m);
  const real factor = 50 / (50 + std::exp(6.13f - 0.0883f * 50));
  EXPECT_NEAR(m->yield, 8000 * ((0.485f - 0.3f) * factor + 0.3f), 0.05);
  // A planting's target index overrides it.
  start(kCorn, 0.485f);
  m->hi_targ(1) = 0.45f;
  harvkillop(*m);
  EXPECT_NEAR(m->yield, 8000 * 0.45f, 0.05);
}

TEST_F(MatureCrop, PlantWithoutRootsOrStoverPutsAllItsNutrientsOnTheSurface) {
  m->rwt(1) = 0;
  m->hi_targ(1) = 1;
  harvkillop(*m);
  EXPECT_NEAR(m->yield, 10000, 0.01);
  EXPECT_NEAR(m->sol_fon(1, 1), 120 - m->yieldn, 1e-4);
  EXPECT_EQ(m->sol_fon(2, 1), 0);
  EXPECT_FALSE(std::isnan(m->sol_fop(1, 1)));
}

TEST_F(MatureCrop, HarvestOnlyTakesTheGrainAndLeavesClippingsByEfficiency) {
  const real hi = (0.485f - 0.3f) * 0.9993284f + 0.3f;
  for (const real eff : {1.0f, 0.5f}) {
    SetUp();
    m->plantn(1) = 40;
    m->harveff = eff;
    harvestop(*m);
    const real gross = hi * 8000;
    EXPECT_NEAR(m->yieldgrn, eff * gross, 0.05) << eff;
    EXPECT_NEAR(m->sol_rsd(1, 1), (1 - eff) * gross, 0.05) << eff;
    EXPECT_NEAR(m->bio_ms(1), 10000 - gross, 0.05) << eff;
    // At most 80 % of the plant's nitrogen goes with the yield.
    EXPECT_NEAR(m->yieldn, std::min(0.014f * eff * gross, 0.8f * 40), 1e-4) << eff;
    EXPECT_NEAR(m->yieldn + m->sol_fon(1, 1) + m->plantn(1), 40, 1e-4) << eff;
    EXPECT_NEAR(m->yieldp + m->sol_fop(1, 1) + m->plantp(1), 20, 1e-4) << eff;
    EXPECT_EQ(m->igro(1), 1);
    EXPECT_NEAR(m->laiday(1), 4 * (1 - (m->yield + m->sol_rsd(1, 1)) / 8000), 1e-4) << eff;
  }
  EXPECT_EQ(m->ncut(1), 3);
}

TEST_F(MatureCrop, HarvestOnlyOfBiomassAndResidueKeepsTheLeastLeafArea) {
  start(kGrass, 0.8f);
  m->sol_rsd(1, 1) = 1000;
  m->sol_fon(1, 1) = 10;
  m->hi_bms = 0.9f;
  m->hi_rsd = 0.5f;
  harvestop(*m);
  EXPECT_NEAR(m->yieldbms, 0.9f * 8000, 0.05);
  EXPECT_NEAR(m->yieldrsd, 500, 1e-3);
  EXPECT_NEAR(m->sol_rsd(1, 1), 500, 1e-3);
  EXPECT_NEAR(m->yield, 7200 + 500, 0.05);
  EXPECT_EQ(m->laiday(1), 0.75f) << "the grass keeps its least leaf area";
  EXPECT_NEAR(m->yieldn, std::min(0.0234f * 7200, 0.8f * 120) + 5, 1e-3);
}

TEST_F(MatureCrop, HarvestOnlyOfATuberNeverTakesMoreThanThePlant) {
  start(kPotato, 1.2f);  // an index above 1: the organ weighs more than the rest
  harvestop(*m);
  const real tuber = (1.2f - 0.95f) * 0.9993284f + 0.95f;
  EXPECT_NEAR(m->yieldtbr, 10000 * (1 - 1 / (1 + tuber)), 0.05);
  EXPECT_GE(m->bio_ms(1), 0);
  EXPECT_LE(m->yield, 10000 + 1e-2f);
  EXPECT_GE(m->plantn(1), 0);
}

TEST_F(MatureCrop, HarvestOfAFieldWithoutBiomass) {
  for (const auto op : {harvestop, harvkillop}) {
    start(kCorn, 0.485f);
    m->bio_ms(1) = 0;
    m->plantn(1) = m->plantp(1) = 0;
    op(*m);
    EXPECT_EQ(m->yield, 0);
    EXPECT_EQ(profile_sum(m->sol_rsd), 0);
    EXPECT_EQ(m->bio_ms(1), 0);
    EXPECT_EQ(m->laiday(1), 0);
    EXPECT_FALSE(std::isnan(m->phuacc(1)));
  }
  EXPECT_EQ(m->phuacc(1), 1) << "the scheduler resets the heat units after a harvest and kill";
  start(kCorn, 0.485f);
  m->bio_ms(1) = 0;
  harvestop(*m);
  EXPECT_EQ(m->phuacc(1), 0);
}

TEST_F(MatureCrop, KillReturnsThePlantAndItsPesticideToTheSoil) {
  m->hrupest(1) = 1;
  m->plt_pst(1, 1) = 2;
  m->sol_pst(1, 1, 1) = 1;
  m->curyr = 1;
  m->nyskip = 3;  // the run's statistics skip this year, but not the killed biomass
  killop(*m);
  EXPECT_NEAR(profile_sum(m->sol_rsd), 10000, 0.05);
  EXPECT_NEAR(m->sol_rsd(1, 1), 8000 + 2000 * top_share, 0.05);
  EXPECT_NEAR(profile_sum(m->sol_fon), 120, 1e-4);
  EXPECT_NEAR(profile_sum(m->sol_fop), 20, 1e-4);
  EXPECT_EQ(m->plantn(1), 0);
  EXPECT_EQ(m->plantp(1), 0);
  EXPECT_EQ(m->phuacc(1), 0);
  EXPECT_EQ(m->igro(1), 0);
  EXPECT_EQ(m->plt_pst(1, 1), 0);
  EXPECT_EQ(m->sol_pst(1, 1, 1), 3);
  EXPECT_EQ(m->bio_hv(1, 1), 10000);
  EXPECT_EQ(m->yldanu(1), 0);
}

// Under carbon model 2 the residue and roots an operation leaves enter the
// litter with their nitrogen: the plant's nitrogen is the yield's and the
// growth of the profile's litter and mineral nitrogen (the split also
// takes part of the mineral nitrogen into the litter).
TEST_F(MatureCrop, LitterOfCarbonModel2HoldsTheNitrogenOfWhatIsLeft) {
  struct Case {
    const char* what;
    void (*op)(Model&);
    real hi_rsd;
  } cases[] = {{"kill", killop, 0},
               {"harvest and kill", harvkillop, 0},
               {"harvest only", harvestop, 0},
               {"harvest only taking 0.6 of the residue", harvestop, 0.6f}};
  for (const Case& c : cases) {
    start(kCorn, 0.485f);
    m->czenk = 2;
    m->harveff = 0.8f;  // the harvest only leaves clippings
    m->hi_rsd = c.hi_rsd;
    // Surface litter of 2 t/ha with 20 kg/ha of nitrogen before.
    m->sol_lm(1, 1) = m->sol_ls(1, 1) = 1000;
    m->sol_lmc(1, 1) = m->sol_lsc(1, 1) = 420;
    m->sol_lmn(1, 1) = m->sol_lsn(1, 1) = 10;
    m->sol_rsd(1, 1) = 2000;
    m->sol_fon(1, 1) = 20;
    auto held = [&] {
      double n = 0, mass = 0;
      for (int l = 1; l <= 3; ++l) {
        n += double{m->sol_lmn(l, 1)} + m->sol_lsn(l, 1) + m->sol_no3(l, 1) + m->sol_nh3(l, 1);
        mass += double{m->sol_lm(l, 1)} + m->sol_ls(l, 1);
      }
      return std::pair{n, mass};
    };
    const auto [n0, mass0] = held();
    const double rsd0 = profile_sum(m->sol_rsd);
    const double plant_n0 = m->plantn(1);
    c.op(*m);
    const auto [n1, mass1] = held();
    EXPECT_NEAR(n1 - n0 + m->yieldn, plant_n0 - m->plantn(1), 1e-3) << c.what;
    EXPECT_NEAR(mass1 - mass0, profile_sum(m->sol_rsd) - rsd0, 0.05) << c.what;
  }
}

TEST(RootDistribution, RootsSpreadOverTheLayersTheyReach) {
  auto m = plant_model();
  struct Case {
    real rd;
    int layers;
  } cases[] = {{0, 1}, {5, 1}, {300, 2}, {1000, 3}};
  for (const Case& c : cases) {
    m->stsol_rd(1) = c.rd;
    m->rtfr.fill(0);
    rootfr(*m);
    EXPECT_NEAR(m->rtfr(1) + m->rtfr(2) + m->rtfr(3), 1, 1e-5) << c.rd;
    for (int l = c.layers + 1; l <= 3; ++l) EXPECT_EQ(m->rtfr(l), 0) << c.rd;
    if (c.layers == 3) {
      // The shallow layers hold more roots per millimetre.
      EXPECT_GT(m->rtfr(1) / 10, m->rtfr(2) / 290);
      EXPECT_GT(m->rtfr(2) / 290, m->rtfr(3) / 700);
    }
  }
}

}  // namespace
}  // namespace ws

// Mineral phosphorus of the soil layers: sorption between the solution,
// active and stable pools by both models keeps the layer's mineral P, an
// equilibrium moves nothing, a layer without active P starts from the
// ratio's upper limit, and soluble P leaves the profile only with runoff,
// tile flow and leaching below the bottom layer, within its daily limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "land/hru_chain.h"
#include "land_fixture.h"

namespace ws {
namespace {

// Mineral P of one layer at the start of a day (kg P/ha) and its soil.
struct PLayer {
  real solp, actp, stap, clay, cal;
};

// One HRU of 100 ha, four layers of 300 mm at bulk density 1.4, the soil
// at field capacity, the HRU alone in the watershed and the day past the
// skipped years.
struct SoilP : ::testing::Test {
  std::unique_ptr<Model> m = land_model(1, 0, 4);
  void SetUp() override {
    m->sol_nly(1) = 4;
    m->hru_dafr(1) = 1;
    m->nyskip = 0;
    m->curyr = 1;
    m->psp(1) = 0.4f;
    m->phoskd(1) = 175;
    for (int l = 1; l <= 4; ++l) {
      m->sol_z(l, 1) = 300.0f * static_cast<float>(l);
      m->sol_bd(l, 1) = 1.4f;
      m->conv_wt(l, 1) = 1e6f * 300 * 1.4f / 100;
      m->sol_fc(l, 1) = 40;
      m->sol_st(l, 1) = 40;
      m->sol_cbn(l, 1) = 1;
      m->pperco_sub(l, 1) = 10;
    }
  }
  // A new model, for a case that must not inherit running values.
  void fresh() {
    m = land_model(1, 0, 4);
    SetUp();
  }
  void set_layers(std::initializer_list<PLayer> layers) {
    int l = 0;
    for (const PLayer& y : layers) {
      ++l;
      m->sol_solp(l, 1) = y.solp;
      m->sol_actp(l, 1) = y.actp;
      m->sol_stap(l, 1) = y.stap;
      m->sol_clay(l, 1) = y.clay;
      m->sol_cal(l, 1) = y.cal;
    }
    m->sol_nly(1) = l;
  }
  double mineral(int l) const {
    return static_cast<double>(m->sol_solp(l, 1)) + m->sol_actp(l, 1) + m->sol_stap(l, 1);
  }
  double pool_sum(const Array<real, 2>& pool) const {
    double s = 0;
    for (int l = 1; l <= m->sol_nly(1); ++l) s += pool(l, 1);
    return s;
  }
};

// A normal layer, a layer without active P, a layer saturated with mineral
// P (above 10000 ppm) and a calcareous layer whose active P both flows
// draw on at once.
constexpr PLayer kProfile[] = {
    {20, 40, 160, 20, 0},
    {5, 0, 30, 30, 0},
    {9000, 30000, 50000, 20, 0},
    {0, 10, 0, 0, 20},
};

TEST_F(SoilP, SorptionKeepsEachLayersMineralPhosphorusOverManyDays) {
  for (const int model : {1, 0}) {
    for (const real psp : {0.2f, 0.4f, 0.7f}) {
      fresh();
      set_layers({kProfile[0], kProfile[1], kProfile[2], kProfile[3]});
      m->psp(1) = psp;
      for (int day = 1; day <= 20; ++day) {
        double before[5];
        for (int l = 1; l <= 4; ++l) before[l] = mineral(l);
        const double solution = pool_sum(m->sol_solp), stable = pool_sum(m->sol_stap);
        const real saturated[] = {m->sol_solp(3, 1), m->sol_actp(3, 1), m->sol_stap(3, 1)};
        m->rmp1tl = m->roctl = 0;
        if (model == 1) {
          pminrl(*m);
        } else {
          pminrl2(*m);
        }
        for (int l = 1; l <= 4; ++l) {
          // The non-equilibrium model raises an empty pool to 1e-6 kg/ha.
          EXPECT_NEAR(mineral(l), before[l], 3e-6 + 2e-7 * before[l]) << model << " " << psp << " " << day << " " << l;
          EXPECT_GE(m->sol_solp(l, 1), 0);
          EXPECT_GE(m->sol_actp(l, 1), 0) << model << " " << psp << " " << day << " " << l;
          EXPECT_GE(m->sol_stap(l, 1), 0);
        }
        if (model == 0) {
          EXPECT_EQ(m->sol_solp(3, 1), saturated[0]);
          EXPECT_EQ(m->sol_actp(3, 1), saturated[1]);
          EXPECT_EQ(m->sol_stap(3, 1), saturated[2]);
        }
        // The day's sums hold just the flows that moved phosphorus.
        const double size = solution + stable;
        EXPECT_NEAR(solution - pool_sum(m->sol_solp), m->rmp1tl, 1e-6 * size + 1e-5) << model << " " << day;
        EXPECT_NEAR(pool_sum(m->sol_stap) - stable, m->roctl, 1e-6 * size + 1e-5) << model << " " << day;
      }
    }
  }
}

TEST_F(SoilP, SaturatedLayerMovesNothingAndAddsNothingToTheSums) {
  set_layers({kProfile[2]});
  m->wshd_pal = m->wshd_pas = 0;
  pminrl2(*m);
  EXPECT_EQ(m->sol_solp(1, 1), 9000);
  EXPECT_EQ(m->sol_actp(1, 1), 30000);
  EXPECT_EQ(m->sol_stap(1, 1), 50000);
  EXPECT_EQ(m->rmp1tl, 0);
  EXPECT_EQ(m->roctl, 0);
  EXPECT_EQ(m->wshd_pal, 0);
  EXPECT_EQ(m->wshd_pas, 0);
  // Its running index and ratio still follow the layer.
  EXPECT_GT(m->psp_store(1, 1), 0);
  EXPECT_GT(m->ssp_store(1, 1), 0);
}

TEST_F(SoilP, EquilibriumModelAtItsEquilibriumMovesNothing) {
  // psp 0.5 makes the solution-to-active ratio 1; the stable pool holds
  // four times the active one.
  m->psp(1) = 0.5f;
  set_layers({{8, 8, 32, 20, 0}, {3, 3, 12, 20, 0}});
  pminrl(*m);
  for (int l = 1; l <= 2; ++l) {
    EXPECT_EQ(m->sol_solp(l, 1), l == 1 ? 8 : 3);
    EXPECT_EQ(m->sol_actp(l, 1), l == 1 ? 8 : 3);
    EXPECT_EQ(m->sol_stap(l, 1), l == 1 ? 32 : 12);
  }
  EXPECT_EQ(m->rmp1tl, 0);
  EXPECT_EQ(m->roctl, 0);
}

TEST_F(SoilP, EquilibriumModelFixesQuicklyAndReleasesSlowly) {
  m->psp(1) = 0.5f;
  set_layers({{18, 8, 32, 20, 0}, {3, 13, 52, 20, 0}});
  pminrl(*m);
  // Surplus solution P: a tenth of it a day; a deficit: 0.6 of it.
  EXPECT_NEAR(m->sol_solp(1, 1), 18 - 0.1f * 10, 1e-5);
  EXPECT_NEAR(m->sol_solp(2, 1), 3 + 0.6f * 10, 1e-5);
  EXPECT_NEAR(m->rmp1tl, 1 - 6, 1e-5);
}

TEST_F(SoilP, LayerWithoutActivePhosphorusStartsFromTheRatiosUpperLimit) {
  // The empty layer first, and again after a layer with a ratio of its own.
  for (const bool empty_first : {true, false}) {
    fresh();
    if (empty_first) {
      set_layers({kProfile[1], kProfile[0]});
    } else {
      set_layers({kProfile[0], kProfile[1]});
    }
    const int empty = empty_first ? 1 : 2, full = 3 - empty;
    pminrl2(*m);
    EXPECT_EQ(m->ssp_store(empty, 1), 10) << empty_first;
    EXPECT_GT(m->ssp_store(full, 1), 0.7f);
    EXPECT_LT(m->ssp_store(full, 1), 10);
    // Next day the running ratio carries on from the layer's own value.
    m->sol_actp(empty, 1) = 0;
    pminrl2(*m);
    EXPECT_FLOAT_EQ(m->ssp_store(empty, 1), 10) << empty_first;
  }
}

TEST_F(SoilP, NonEquilibriumModelCountsTheDaysOfSorptionInARow) {
  set_layers({{40, 10, 100, 20, 0}});
  for (int day = 1; day <= 3; ++day) pminrl2(*m);
  EXPECT_EQ(m->a_days(1, 1), 3);
  // Solution P short of its equilibrium: the active pool gives P back and
  // the count starts again.
  m->sol_solp(1, 1) = 0.5f;
  pminrl2(*m);
  EXPECT_EQ(m->a_days(1, 1), 0);
  EXPECT_GT(m->sol_solp(1, 1), 0.5f);
  // The first day of the run starts the count afresh.
  m->sol_solp(1, 1) = 40;
  for (int day = 1; day <= 2; ++day) pminrl2(*m);
  m->id1 = m->i;
  pminrl2(*m);
  EXPECT_EQ(m->a_days(1, 1), 1);
}

// Soluble phosphorus of a three-layer profile with 10, 4 and 2 kg P/ha in
// solution: what the profile loses is what runoff, the tile and leaching
// below the profile carry.
TEST_F(SoilP, SolublePhosphorusLeavesOnlyWithRunoffTileAndLeaching) {
  struct Case {
    const char* name;
    int layers, ldrain, i_sep;
    real prk, surfq;
  } cases[] = {
      {"leaching limited by the pools", 3, 0, 0, 1e5f, 20},
      {"leaching by the water", 3, 0, 0, 50, 5},
      {"tile drain", 3, 2, 0, 1e5f, 20},
      {"septic biozone at the bottom", 3, 0, 3, 1e5f, 20},
      {"septic biozone in the middle", 3, 0, 2, 1e5f, 20},
      {"single layer", 1, 0, 0, 1e5f, 20},
      {"no water", 3, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    fresh();
    m->sol_nly(1) = c.layers;
    m->sol_z(1, 1) = 100;
    const real pools[] = {10, 4, 2};
    for (int l = 1; l <= c.layers; ++l) {
      m->sol_solp(l, 1) = pools[l - 1];
      m->sol_prk(l, 1) = c.prk;
    }
    m->ldrain(1) = c.ldrain;
    m->sol_crk(1) = 0.6f;
    m->i_sep(1) = c.i_sep;
    m->surfq(1) = c.surfq;
    m->wshd_plch = m->wshd_ptile = 0;
    const double before = pool_sum(m->sol_solp);
    solp(*m);
    const double after = pool_sum(m->sol_solp);
    EXPECT_NEAR(before - after, m->surqsolp(1) + m->wshd_plch + m->wshd_ptile, 1e-5) << c.name;
    for (int l = 1; l <= c.layers; ++l) EXPECT_GE(m->sol_solp(l, 1), 0) << c.name;
    const real runoff = c.surfq * 10 / (1.4f * 100 * 175);
    EXPECT_NEAR(m->surqsolp(1), runoff, 1e-6) << c.name;
    const real left = 10 - runoff;
    if (c.prk > 1e4f) {
      // Layer 1 leaches half of what runoff left, deeper layers a fifth.
      EXPECT_NEAR(m->sol_solp(1, 1), 0.5f * left, 1e-5) << c.name;
      if (c.layers == 1) {
        EXPECT_NEAR(m->wshd_plch, 0.5f * left, 1e-5) << c.name;
      }
      if (c.layers == 3 && c.i_sep == 0) {
        const real into2 = c.ldrain > 0 ? 0.8f * 0.5f * left : 0.5f * left;
        EXPECT_NEAR(m->wshd_ptile, 0.5f * left - into2, 1e-5) << c.name;
        EXPECT_NEAR(m->sol_solp(2, 1), 0.8f * (4 + into2), 1e-5) << c.name;
        EXPECT_NEAR(m->wshd_plch, 0.2f * (2 + 0.2f * (4 + into2)), 1e-5) << c.name;
      }
    }
    if (c.i_sep == 3) {
      EXPECT_EQ(m->wshd_plch, 0) << c.name;
    }
    if (c.i_sep == 2) {
      // The biozone passes nothing down: layer 3 leaches only its own.
      EXPECT_NEAR(m->sol_solp(2, 1), 4 + 0.5f * left, 1e-5) << c.name;
      EXPECT_NEAR(m->wshd_plch, 0.2f * 2, 1e-6) << c.name;
    }
    if (c.prk == 50) {
      // 50 mm through 4200 t of soil with a percolation coefficient of 10.
      EXPECT_NEAR(m->sol_solp(1, 1), left - 50 * left / 42000, 1e-5) << c.name;
    }
    if (c.prk == 0) {
      EXPECT_EQ(after, before) << c.name;
    }
  }
}

// The ratio of a layer whose base (1 + rto) x active P in ppm is at most
// 10 is taken as its upper limit without the power, and the logarithm of
// the clay is kept until the clay changes.  Over random layers on both
// sides of that base, whose clay stays, changes or is missing from day to
// day, the fresh sorption coefficient and ratio are the plain relations,
// to the bit.
TEST_F(SoilP, SorptionCoefficientAndRatioAreThePlainRelationsToTheBit) {
  std::mt19937 rng(30);
  std::uniform_real_distribution<real> decade(-3, 4);
  std::uniform_real_distribution<real> u(0, 1);
  real clay = 20;
  for (int n = 0; n < 5000; ++n) {
    m->psp_store(1, 1) = m->ssp_store(1, 1) = 0;  // no running values
    m->a_days(1, 1) = 0;
    const int c = static_cast<int>(rng() % 4);
    if (c == 1) clay = 0;
    if (c >= 2) clay = 60 * u(rng);
    const real actp_ppm = std::pow(10.0f, decade(rng));
    set_layers({{50 * u(rng), actp_ppm * m->conv_wt(1, 1) / 1e6f, 200 * u(rng), clay, 10 * u(rng)}});
    const real solp = std::max(1e-6f, m->sol_solp(1, 1));
    const real actp = std::max(1e-6f, m->sol_actp(1, 1));
    pminrl2(*m);

    real psp = 0.4f;
    if (clay > 0) {
      psp = 0.43f + 0.001f * (solp / m->conv_wt(1, 1) * 1e6f) - 0.045f * std::log(clay) - 0.035f * m->sol_cbn(1, 1);
      psp = std::clamp(psp, 0.1f, 0.7f);
    }
    ASSERT_EQ(m->psp_store(1, 1), psp) << n << " clay " << clay;
    const real base = (1 + psp / (1 - psp)) * (actp / m->conv_wt(1, 1) * 1e6f);
    real ssp = 10;
    if (base > 1e-6f) ssp = std::clamp(25.044f * std::pow(base, -0.3833f), 0.7f, 10.0f);
    ASSERT_EQ(m->ssp_store(1, 1), ssp) << n << " base " << base;
  }
}

// From the sixth day of sorption in a row the rate is taken as its least
// value without the power.  Over random layers, indexes in and out of
// their limits and runs of every length, the solution P a layer keeps is
// that of the plain relation clamp(0.918 exp(-4.603 psp) x days^(-0.238
// ln(...) - 1.126), 0.1, 0.5), to the bit.
TEST_F(SoilP, SorptionRateOverARunOfDaysIsThePlainRelationToTheBit) {
  std::mt19937 rng(30);
  std::uniform_real_distribution<real> u(0, 1);
  auto pick = [&](std::initializer_list<real> from) { return *(from.begin() + rng() % from.size()); };
  set_layers({{40, 10, 400, 0, 0}});  // no clay: the fresh index is 0.4
  for (int n = 0; n < 5000; ++n) {
    const real actp = 10 * u(rng) + 1e-3f;
    const real solp = 3 * actp + 40 * u(rng);  // above its equilibrium with the active pool
    m->sol_solp(1, 1) = solp;
    m->sol_actp(1, 1) = actp;
    m->sol_stap(1, 1) = 40 * actp;  // the stable pool gives to the active one
    m->psp_store(1, 1) = pick({0.1f + 0.6f * u(rng), 0.1f, 0.7f, 0.08f, 0.72f, 0.0999f});
    m->ssp_store(1, 1) = 0;
    const int days = static_cast<int>(pick({0, 1, 5, 6, 7, 40, 1e6f}) + (rng() % 3));
    m->a_days(1, 1) = days;
    pminrl2(*m);

    const real psp = m->psp_store(1, 1);
    const real rto = psp / (1 - psp);
    real rmn1 = solp - rto * actp;
    ASSERT_GE(rmn1, 0) << n;
    real vara = 0.918f * std::exp(-4.603f * psp);
    if (days > 0) vara = vara * std::pow(static_cast<real>(days), -0.238f * std::log(vara) - 1.126f);
    rmn1 = std::clamp(vara, 0.1f, 0.5f) * rmn1;
    ASSERT_EQ(m->sol_solp(1, 1), std::max(0.0f, solp - rmn1)) << n << " psp " << psp << " days " << days;
    ASSERT_EQ(m->a_days(1, 1), days + 1);
  }
}

}  // namespace
}  // namespace ws

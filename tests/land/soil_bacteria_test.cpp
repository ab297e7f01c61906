// Bacteria of an HRU: die-off follows the temperature correction, a pool
// that would keep less than its minimum daily loss dies out, rain washes
// the foliage from 2.54 mm, runoff and sediment take bacteria only when
// there is runoff and an enrichment ratio, and the watershed sums of the
// pool decreases equal what the pools lost.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "common/numeric.h"
#include "land/hru_chain.h"
#include "land_fixture.h"

namespace ws {
namespace {

// A field on 25 % of the watershed whose top layer is 10 mm of soil of
// bulk density 1.3, with die-off rates of faecal bacteria in the range
// reported for manured fields, on a dry day at 20 deg C.
struct BacteriaField : ::testing::Test {
  std::unique_ptr<Model> m = land_model(1);
  void SetUp() override {
    m->sol_bd(1, 1) = 1.3f;
    m->sol_z(1, 1) = 10;
    m->conv_wt(1, 1) = 1e6f * 10 * 1.3f / 100;
    m->hru_dafr(1) = 0.25f;
    m->hru_ha(1) = 100;
    m->thbact = 1.07f;
    m->wp20p_plt = 0.1f;
    m->wp20lp_plt = 0.7f;
    m->wpq20 = 0.05f;
    m->wlpq20 = 0.5f;
    m->wps20 = 0.03f;
    m->wlps20 = 0.4f;
    m->wof_p = 0.1f;
    m->wof_lp = 0.2f;
    m->bactkdq = 175;
    m->bactmx = 10;
    m->bactminp = m->bactminlp = 0;
    m->nyskip = 0;
    m->curyr = 1;
    m->tmpav(1) = 20;
    m->precipday = 0;
    m->surfq(1) = 0;
    m->sedyld(1) = 0;
    m->enratio = 0;
    m->sol_prk(1, 1) = 0;
    m->bactp_plt(1) = 4e4f;
    m->bactlp_plt(1) = 6e4f;
    m->bactpq(1) = 1e5f;
    m->bactlpq(1) = 2e5f;
    m->bactps(1) = 3e5f;
    m->bactlps(1) = 5e5f;
  }
};

TEST_F(BacteriaField, DieOffFollowsTheTemperatureCorrection) {
  struct Case {
    real tmp;
    bool foliage_dies;
  } cases[] = {{30, true}, {20, true}, {8, true}, {0, false}, {-6, false}};
  for (const Case& c : cases) {
    SetUp();
    m->tmpav(1) = c.tmp;
    bacteria(*m);
    auto after = [&](real pool, real rate) { return pool * std::exp(-rate * std::pow(1.07f, c.tmp - 20)); };
    EXPECT_FLOAT_EQ(m->bactpq(1), after(1e5f, 0.05f)) << c.tmp;
    EXPECT_FLOAT_EQ(m->bactlpq(1), after(2e5f, 0.5f)) << c.tmp;
    EXPECT_FLOAT_EQ(m->bactps(1), after(3e5f, 0.03f)) << c.tmp;
    EXPECT_FLOAT_EQ(m->bactlps(1), after(5e5f, 0.4f)) << c.tmp;
    // Bacteria on the leaves die off only above freezing.
    EXPECT_FLOAT_EQ(m->bactp_plt(1), c.foliage_dies ? after(4e4f, 0.1f) : 4e4f) << c.tmp;
    EXPECT_FLOAT_EQ(m->bactlp_plt(1), c.foliage_dies ? after(6e4f, 0.7f) : 6e4f) << c.tmp;
  }
  // At 30 deg C the rate is 1.967151 times its value at 20 deg C.
  SetUp();
  m->tmpav(1) = 30;
  bacteria(*m);
  EXPECT_NEAR(std::log(1e5f / m->bactpq(1)), 0.05f * 1.967151f, 1e-6f);
}

TEST_F(BacteriaField, PoolThatWouldKeepLessThanItsMinimumLossDiesOut) {
  m->bactminp = 6e4f;
  m->bactminlp = 1e5f;
  // 1e5 x exp(-0.05) - 6e4 = 3.5e4 keeps less than the loss: gone; the
  // foliage pools and 1.5e5 x exp(-0.5) - 1e5 fall below 0: gone.  The
  // sorbed pools keep their die-off less the loss.
  m->bactlpq(1) = 1.5e5f;
  bacteria(*m);
  EXPECT_EQ(m->bactpq(1), 0);
  EXPECT_EQ(m->bactlpq(1), 0);
  EXPECT_FLOAT_EQ(m->bactps(1), 3e5f * std::exp(-0.03f) - 6e4f);
  EXPECT_FLOAT_EQ(m->bactlps(1), 5e5f * std::exp(-0.4f) - 1e5f);
  EXPECT_EQ(m->bactp_plt(1), 0);
  EXPECT_EQ(m->bactlp_plt(1), 0);
}

TEST_F(BacteriaField, RainFrom254mmWashesTheFoliageIntoTheSoilSolution) {
  for (const real rain : {2.54f, 2.53f}) {
    SetUp();
    m->tmpav(1) = 0;  // keeps the foliage from dying off
    m->wpq20 = m->wlpq20 = 0;
    m->precipday = rain;
    bacteria(*m);
    const bool washes = rain >= 2.54f;
    EXPECT_FLOAT_EQ(m->bactp_plt(1), washes ? 0.9f * 4e4f : 4e4f) << rain;
    EXPECT_FLOAT_EQ(m->bactlp_plt(1), washes ? 0.8f * 6e4f : 6e4f) << rain;
    EXPECT_FLOAT_EQ(m->bactpq(1), washes ? 1e5f + 0.1f * 4e4f : 1e5f) << rain;
    EXPECT_FLOAT_EQ(m->bactlpq(1), washes ? 2e5f + 0.2f * 6e4f : 2e5f) << rain;
  }
}

TEST_F(BacteriaField, RunoffAndSedimentTakeBacteriaOnlyWhenTheyOccur) {
  struct Case {
    real surfq, sedyld, enratio;
  } cases[] = {{0, 0, 0}, {0, 20, 0}, {15, 20, 0}, {15, 20, 2.5f}, {0, 20, 2.5f}, {1e4f, 1e7f, 2.5f}};
  for (const Case& c : cases) {
    SetUp();
    m->surfq(1) = c.surfq;
    m->sedyld(1) = c.sedyld;
    m->enratio = c.enratio;
    m->wpq20 = m->wlpq20 = m->wps20 = m->wlps20 = 0;
    bacteria(*m);
    const real s = 1.3f * 10;
    if (c.surfq == 0) {
      EXPECT_EQ(m->bactrop, 0);
      EXPECT_EQ(m->bactrolp, 0);
    } else {
      EXPECT_NEAR(m->bactrop, std::min(1e5f, 1e5f * c.surfq / (175 * s)), 1);
      EXPECT_FLOAT_EQ(m->bactpq(1) + m->bactrop, 1e5f);
      EXPECT_FLOAT_EQ(m->bactlpq(1) + m->bactrolp, 2e5f);
    }
    if (c.enratio == 0) {
      EXPECT_EQ(m->bactsedp, 0) << c.sedyld;
      EXPECT_EQ(m->bactsedlp, 0) << c.sedyld;
      EXPECT_EQ(m->bactps(1), 3e5f);
    } else {
      const real sed = std::min(3e5f, c.enratio * 3e5f / (s / 1000) * 1e-4f * c.sedyld / 100);
      EXPECT_FLOAT_EQ(m->bactsedp, sed) << c.sedyld;
      EXPECT_FLOAT_EQ(m->bactps(1) + m->bactsedp, 3e5f);
      EXPECT_FLOAT_EQ(m->bactlps(1) + m->bactsedlp, 5e5f);
    }
    if (c.surfq > 1e3f) {
      // A flood takes every bacterium there is, no more.
      EXPECT_EQ(m->bactpq(1), 0);
      EXPECT_EQ(m->bactps(1), 0);
      EXPECT_EQ(m->bactsedlp, 5e5f);
    }
  }
}

TEST_F(BacteriaField, PercolationLeachesTheSolutionInProportionToTheWater) {
  m->wpq20 = m->wlpq20 = 0;
  m->sol_prk(1, 1) = 6;
  bacteria(*m);
  const real c = 10 * m->conv_wt(1, 1) / 1000;
  EXPECT_FLOAT_EQ(m->bactlchp, 1e5f * 6 / c);
  EXPECT_FLOAT_EQ(m->bactlchlp, 2e5f * 6 / c);
  EXPECT_FLOAT_EQ(m->bactpq(1), 1e5f - m->bactlchp);
  // The percolation never takes more than the solution holds.
  SetUp();
  m->sol_prk(1, 1) = 1e6f;
  bacteria(*m);
  EXPECT_EQ(m->bactpq(1), 0);
  EXPECT_EQ(m->bactlpq(1), 0);
}

TEST_F(BacteriaField, WatershedSumsEqualThePoolDecreases) {
  m->precipday = 30;
  m->surfq(1) = 9;
  m->sedyld(1) = 50;
  m->enratio = 2;
  m->sol_prk(1, 1) = 4;
  m->tmpav(1) = -2;  // the foliage loses only its wash-off
  m->bactminp = 10;
  const real pq = m->bactpq(1), lpq = m->bactlpq(1), ps = m->bactps(1), lps = m->bactlps(1);
  const real p_plt = m->bactp_plt(1), lp_plt = m->bactlp_plt(1);
  bacteria(*m);
  const real fr = 0.25f;
  const real washed_p = p_plt - m->bactp_plt(1), washed_lp = lp_plt - m->bactlp_plt(1);
  EXPECT_GT(washed_p, 0);
  EXPECT_FLOAT_EQ(m->sdiegropq, (pq + washed_p - m->bactpq(1)) * fr);
  EXPECT_FLOAT_EQ(m->sdiegrolpq, (lpq + washed_lp - m->bactlpq(1)) * fr);
  EXPECT_FLOAT_EQ(m->sdiegrops, (ps - m->bactps(1)) * fr);
  EXPECT_FLOAT_EQ(m->sdiegrolps, (lps - m->bactlps(1)) * fr);
  // The solution pools' decrease is die-off, runoff and percolation; the
  // sorbed pools' is die-off and sediment.
  EXPECT_GT(m->sdiegropq, (m->bactrop + m->bactlchp) * fr);
  EXPECT_GT(m->sdiegrops, m->bactsedp * fr);
  EXPECT_FLOAT_EQ(m->sbactrop, m->bactrop * fr);
  EXPECT_FLOAT_EQ(m->sbactrolp, m->bactrolp * fr);
  EXPECT_FLOAT_EQ(m->sbactsedp, m->bactsedp * fr);
  EXPECT_FLOAT_EQ(m->sbactsedlp, m->bactsedlp * fr);
  EXPECT_FLOAT_EQ(m->sbactlchp, m->bactlchp * fr);
  EXPECT_FLOAT_EQ(m->sbactlchlp, m->bactlchlp * fr);
  // In the years without output nothing is summed.
  SetUp();
  m->nyskip = 1;
  m->sbactrop = m->sdiegropq = 0;
  m->surfq(1) = 9;
  bacteria(*m);
  EXPECT_GT(m->bactrop, 0);
  EXPECT_EQ(m->sbactrop, 0);
  EXPECT_EQ(m->sdiegropq, 0);
}

// Empty solution pools give nothing to runoff and percolation and stay
// empty, whatever the water, even where the top layer has no mass and
// the share taken would be 0 / 0.
TEST_F(BacteriaField, EmptySolutionPoolsGiveNothingWhateverTheWater) {
  struct Case {
    real surfq, prk, bd;
  } cases[] = {{9, 4, 1.3f}, {0, 0, 1.3f}, {9, 4, 0}, {0, 0, 0}, {1e30f, 1e30f, 1.3f}};
  for (const Case& c : cases) {
    SetUp();
    m->bactpq(1) = 0;
    m->bactlpq(1) = -0.0f;
    m->surfq(1) = c.surfq;
    m->sol_prk(1, 1) = c.prk;
    m->sol_bd(1, 1) = c.bd;
    m->conv_wt(1, 1) = 1e6f * 10 * c.bd / 100;
    bacteria(*m);
    for (const real taken : {m->bactrop, m->bactrolp, m->bactlchp, m->bactlchlp}) {
      EXPECT_EQ(taken, 0) << c.surfq << ' ' << c.bd;
      EXPECT_FALSE(std::signbit(taken)) << c.surfq << ' ' << c.bd;
    }
    EXPECT_EQ(m->bactpq(1), 0);
    EXPECT_FALSE(std::signbit(m->bactpq(1)));
    EXPECT_EQ(m->bactlpq(1), 0);
    EXPECT_FALSE(std::signbit(m->bactlpq(1)));
  }
}

TEST_F(BacteriaField, TracesAreClearedExceptOnTheLessPersistentFoliage) {
  m->bactpq(1) = 9e-7f;
  m->bactp_plt(1) = 9e-7f;
  m->bactlp_plt(1) = 9e-7f;
  m->tmpav(1) = 0;
  bacteria(*m);
  EXPECT_EQ(m->bactpq(1), 0);
  EXPECT_EQ(m->bactp_plt(1), 0);
  EXPECT_EQ(m->bactlp_plt(1), 9e-7f);
}

// The die-off skips the exponential of an empty pool, and the
// temperature correction too on a day whose rates alone show that empty
// pools stay empty; over many random days, with empty, signed-zero, trace
// and full pools, rates of die-off and of growth, least losses of zero and
// above, and corrections that overflow to infinity or underflow to 0 (a
// huge coefficient far from 20 deg C), every pool ends as
// the plain formula pool x exp(-k20 x thbact^(t - 20)) - least, cleared
// below the least loss, leaves it, to the bit.
TEST_F(BacteriaField, DieOffOfEveryPoolIsThePlainFormulaToTheBit) {
  std::mt19937 rng(30);
  auto pick = [&](std::initializer_list<real> from) { return *(from.begin() + rng() % from.size()); };
  std::uniform_real_distribution<real> u(0, 1);
  for (int n = 0; n < 20000; ++n) {
    SetUp();
    real* pools[] = {&m->bactp_plt(1), &m->bactlp_plt(1), &m->bactpq(1), &m->bactlpq(1), &m->bactps(1), &m->bactlps(1)};
    real* rates[] = {&m->wp20p_plt, &m->wp20lp_plt, &m->wpq20, &m->wlpq20, &m->wps20, &m->wlps20};
    for (real* p : pools) *p = pick({0.0f, -0.0f, 0.0f, 5e-7f, 1e6f * u(rng)});
    for (real* r : rates) *r = pick({0.0f, 2 * u(rng), -0.3f * u(rng)});
    m->bactminp = pick({0.0f, 1e3f * u(rng)});
    m->bactminlp = pick({0.0f, 1e3f * u(rng)});
    m->thbact = pick({1 + 0.1f * u(rng), 1 + 0.1f * u(rng), 1e30f});
    m->tmpav(1) = pick({-10 + 45 * u(rng), 0.0f, 20.0f, 60.0f});
    real before[6];
    for (int k = 0; k < 6; ++k) before[k] = *pools[k];
    bacteria(*m);

    const real t = m->tmpav(1);
    for (int k = 0; k < 6; ++k) {
      const real least = k % 2 == 0 ? m->bactminp : m->bactminlp;
      real p = before[k];
      if (k != 1 && p < 1e-6f) p = 0;  // traces cleared, but on the less persistent foliage
      if (k >= 2 || t > 1e-6f) {
        p = p * std::exp(-(*rates[k] * std::pow(m->thbact, t - 20.0f))) - least;
        if (p < 0) p = 0;
        if (p < least) p = 0;
      }
      if (std::isnan(p)) {
        // A growth rate of 0 times an infinite correction: the sign of a
        // NaN means nothing.
        ASSERT_TRUE(std::isnan(*pools[k])) << n << " pool " << k;
      } else if (std::isinf(p)) {
        // Growth under an infinite correction; the runoff and percolation
        // after the die-off take infinity times 0 of it.
        ASSERT_TRUE(std::isinf(*pools[k]) || std::isnan(*pools[k])) << n << " pool " << k;
      } else {
        ASSERT_EQ(std::signbit(*pools[k]), std::signbit(p)) << n << " pool " << k;
        ASSERT_EQ(*pools[k], p) << n << " pool " << k << " from " << before[k];
      }
    }
  }
}

}  // namespace
}  // namespace ws

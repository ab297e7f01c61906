// Pesticide on the foliage and in the soil: every day's losses account
// for what the foliage and the layers lose, wash-off moves foliage
// pesticide into the top layer, dissolved concentrations stay below the
// solubility, runoff carries percop times the concentration of the water
// percolating from the top layer, the sediment never takes more than the
// top layer holds, and the rain that washes off is the chain's threshold.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "control/command_dispatcher.h"
#include "control/run_control.h"
#include "land/hru_chain.h"
#include "land_fixture.h"

namespace ws {
namespace {

// A pesticide's database entry: half-lives (days) on the foliage and in
// the soil, sorption coefficient on organic carbon, wash-off fraction and
// water solubility (mg/L).
struct Product {
  real hlife_f, hlife_s, skoc, wof, wsol;
};
// Published field values of a triazine herbicide and of glyphosate.
constexpr Product kAtrazine{5, 60, 100, 0.45f, 33};
constexpr Product kGlyphosate{3, 47, 24000, 0.6f, 12000};

real daily_factor(real half_life) { return half_life > 0 ? std::exp(-0.693f / half_life) : 0.0f; }

// One HRU with a three-layer soil (10, 300 and 1000 mm deep) carrying two
// simulated pesticides, database entries 1 and 2, on 40 % of the
// watershed.
struct SprayedField : ::testing::Test {
  std::unique_ptr<Model> m = land_model(1, 0, 3);

  void SetUp() override {
    make_room(2);
    m->sol_nly(1) = 3;
    const real z[] = {10, 300, 1000}, bd[] = {1.3f, 1.45f, 1.6f}, ul[] = {4, 110, 220}, cbn[] = {2, 1.2f, 0.4f};
    for (int l = 1; l <= 3; ++l) {
      m->sol_z(l, 1) = z[l - 1];
      m->sol_bd(l, 1) = bd[l - 1];
      m->sol_ul(l, 1) = ul[l - 1];
    }
    const Product products[] = {kAtrazine, kGlyphosate};
    for (int k = 1; k <= 2; ++k) {
      const Product& p = products[k - 1];
      m->npno(k) = k;
      m->decay_f(k) = daily_factor(p.hlife_f);
      m->decay_s(k) = daily_factor(p.hlife_s);
      m->pst_wof(k) = p.wof;
      m->pst_wsol(k) = p.wsol;
      for (int l = 1; l <= 3; ++l) m->sol_kp(k, 1, l) = cbn[l - 1] * p.skoc / 100;
    }
    m->npmx = 2;
    m->hrupest(1) = 1;
    m->hru_dafr(1) = 0.4f;
    m->percop = 0.5f;
    m->nyskip = 0;
    m->curyr = 1;
  }

  // Room for n simulated pesticides drawn from a database of n entries.
  void make_room(int n) {
    const long h = m->plt_pst.extent(2), l = m->sol_pst.extent(3);
    m->mpst = n + 1;
    m->mpdb = n;
    m->sol_pst.allocate("sol_pst", n + 1, h, l);
    m->sol_kp.allocate("sol_kp", n + 1, h, l);
    m->plt_pst.allocate("plt_pst", n + 1, h);
    m->zdb.allocate("zdb", n + 1, h);
    m->pst_enr.allocate("pst_enr", n + 1, h);
    m->pst_surq.allocate("pst_surq", n + 1, h);
    m->pst_sed.allocate("pst_sed", n + 1, h);
    m->npno.allocate("npno", n + 1);
    m->pstsol.allocate("pstsol", n + 1);
    m->lat_pst.allocate("lat_pst", n + 1);
    m->wshd_pstdg.allocate("wshd_pstdg", n + 1);
    m->decay_f.allocate("decay_f", n);
    m->decay_s.allocate("decay_s", n);
    m->pst_wof.allocate("pst_wof", n);
    m->pst_wsol.allocate("pst_wsol", n);
  }

  // The day's water: runoff, and percolation and lateral flow out of each
  // layer (mm); sediment (t) with its enrichment ratio.
  void water(real surfq, std::array<real, 3> prk, std::array<real, 3> flat, real sedyld = 0, real enratio = 0) {
    m->surfq(1) = surfq;
    for (int l = 1; l <= 3; ++l) {
      m->sol_prk(l, 1) = prk[l - 1];
      m->flat(l, 1) = flat[l - 1];
    }
    m->sedyld(1) = sedyld;
    m->enratio = enratio;
  }

  // The HRU's day as the land phase runs it, the day's losses cleared first.
  void day(real precipday) {
    m->lat_pst.fill(0);
    m->pstsol.fill(0);
    m->pst_surq.fill(0);
    m->pst_sed.fill(0);
    if (precipday >= 2.54f) washp(*m);
    decay(*m);
    pestlch(*m);
    if (m->surfq(1) > 0 && m->sedyld(1) > 0) pesty(*m, 0);
  }

  double held(int k) const {
    double s = m->plt_pst(k, 1);
    for (int l = 1; l <= 3; ++l) s += m->sol_pst(k, 1, l);
    return s;
  }
};

TEST_F(SprayedField, EveryDaysLossesAccountForWhatFoliageAndSoilLose) {
  struct Day {
    real rain, surfq;
    std::array<real, 3> prk, flat;
    real sedyld, enratio;
  } days[] = {
      {30, 12, {9, 6, 4}, {0.8f, 1.5f, 0.6f}, 40, 1.8f},  // storm: runoff and erosion
      {0, 0, {3, 2.5f, 2}, {0.4f, 0.9f, 0.5f}, 0, 0},     // drainage only
      {2.6f, 0, {0, 0, 0}, {0, 0, 0}, 0, 0},              // light rain that only washes off
      {55, 30, {20, 14, 10}, {2, 3, 1}, 300, 3},          // heavy storm
      {0, 0, {0, 0, 0}, {0, 0, 0}, 0, 0},                 // dry day: degradation alone
  };
  m->plt_pst(1, 1) = 1.2f;
  m->plt_pst(2, 1) = 0.8f;
  for (int l = 1; l <= 3; ++l) {
    m->sol_pst(1, 1, l) = 0.6f / static_cast<float>(l);
    m->sol_pst(2, 1, l) = 1.5f / static_cast<float>(l);
  }
  int n = 0;
  for (const Day& d : days) {
    ++n;
    water(d.surfq, d.prk, d.flat, d.sedyld, d.enratio);
    for (int k = 1; k <= 2; ++k) {
      const double before = held(k), degraded_before = m->wshd_pstdg(k);
      const real layer1 = m->sol_pst(k, 1, 1), leaves = m->plt_pst(k, 1);
      day(d.rain);
      const double degraded = (m->wshd_pstdg(k) - degraded_before) / m->hru_dafr(1);
      const double out = static_cast<double>(m->pst_surq(k, 1)) + m->pst_sed(k, 1) + m->lat_pst(k) + m->pstsol(k);
      EXPECT_GT(degraded, 0) << "day " << n << " pesticide " << k;
      EXPECT_NEAR(before - held(k), degraded + out, 2e-6 * before) << "day " << n << " pesticide " << k;
      if (d.surfq == 0) {
        EXPECT_EQ(m->pst_surq(k, 1), 0);
        EXPECT_EQ(m->pst_sed(k, 1), 0);
      }
      if (d.rain >= 2.54f && d.surfq == 0) {
        // No water moves: the top layer gains the wash-off less a day's
        // degradation of both.
        const real washed = m->pst_wof(k) * leaves;
        EXPECT_NEAR(m->plt_pst(k, 1), (leaves - washed) * m->decay_f(k), 1e-6f) << k;
        EXPECT_NEAR(m->sol_pst(k, 1, 1), (layer1 + washed) * m->decay_s(k), 1e-6f) << k;
      }
    }
  }
  // Glyphosate sorbs strongly: it leaves with sediment rather than in
  // solution; atrazine the other way round.
  water(12, {9, 6, 4}, {0.8f, 1.5f, 0.6f}, 40, 1.8f);
  day(30);
  EXPECT_GT(m->pst_sed(2, 1), m->pst_surq(2, 1));
  EXPECT_GT(m->pst_surq(1, 1), m->pst_sed(1, 1));
}

TEST_F(SprayedField, WashOffMovesTheFoliageShareIntoTheTopLayer) {
  m->plt_pst(1, 1) = 2;
  m->plt_pst(2, 1) = 0.5f;
  m->sol_pst(1, 1, 1) = 0.1f;
  washp(*m);
  EXPECT_FLOAT_EQ(m->plt_pst(1, 1), 2 * (1 - 0.45f));
  EXPECT_FLOAT_EQ(m->sol_pst(1, 1, 1), 0.1f + 2 * 0.45f);
  EXPECT_FLOAT_EQ(m->plt_pst(2, 1), 0.5f * 0.4f);
  EXPECT_FLOAT_EQ(m->sol_pst(2, 1, 1), 0.5f * 0.6f);
  EXPECT_EQ(m->sol_pst(1, 1, 2), 0);
  // A wash-off fraction above 1 washes off no more than the leaves hold.
  m->pst_wof(1) = 1.5f;
  washp(*m);
  EXPECT_EQ(m->plt_pst(1, 1), 0);
  EXPECT_FLOAT_EQ(m->sol_pst(1, 1, 1), 2.1f);
}

// The day's rain at which the subbasin command washes the foliage: 2.54 mm
// washes off, 2.53 mm does not.
TEST(PesticideWashOff, TheChainWashesOffFrom254mmOfRain) {
  for (const real rain : {2.54f, 2.53f}) {
    auto m = land_model(1);
    m->curyr = 0;
    set_soil(*m, 1, 120, 220, 90, 80);
    m->curyr = 1;
    set_soil_mass(*m, 1);
    m->hrupest(1) = 1;
    m->npmx = 1;
    m->npno(1) = 1;
    m->pst_wof(1) = 0.5f;
    m->decay_f(1) = m->decay_s(1) = 1;  // no degradation
    m->plt_pst(1, 1) = 2;
    sim_initday(*m);
    m->tmpav(1) = 12;  // rain, not snow
    m->tmx(1) = 18;
    set_rain(*m, 1, rain);
    subbasin_command(*m);
    EXPECT_EQ(m->plt_pst(1, 1), rain >= 2.54f ? 1.0f : 2.0f) << rain;
  }
}

// A season of atrazine on a freely draining field through the subbasin
// command: every day what was sprayed is on the leaves, in the soil, in
// the surface-runoff lag, degraded, or in the day's pesticide sums of the
// HRU leaving it.
TEST(PesticideSeason, SprayedPesticideIsHeldDegradedOrReportedLeaving) {
  auto m = land_model(1);
  m->curyr = 0;
  set_soil(*m, 1, 150, 260, 110, 80);
  m->curyr = 1;
  m->nyskip = 0;
  m->sol_z(1, 1) = 300;
  m->sol_z(2, 1) = 1000;
  m->sol_k(1, 1) = m->sol_k(2, 1) = 10;
  m->sol_bd(1, 1) = m->sol_bd(2, 1) = 1.4f;
  set_soil_mass(*m, 1);
  m->dep_imp(1) = 5000;
  m->usle_mult(1) = 3;
  m->det_sil(1) = 1;
  m->hru_dafr(1) = 1;
  m->hrupest(1) = 1;
  m->npmx = 1;
  m->npno(1) = 1;
  m->decay_f(1) = daily_factor(kAtrazine.hlife_f);
  m->decay_s(1) = daily_factor(kAtrazine.hlife_s);
  m->pst_wof(1) = kAtrazine.wof;
  m->pst_wsol(1) = kAtrazine.wsol;
  m->sol_kp(1, 1, 1) = 1.5f;
  m->sol_kp(1, 1, 2) = 0.6f;
  m->pst_enr(1, 1) = 2;  // the day's enrichment ratio is not computed here
  m->percop = 0.5f;
  m->plt_pst(1, 1) = 1.5f;
  m->sol_pst(1, 1, 1) = 2;
  m->sol_pst(1, 1, 2) = 0.5f;

  auto held = [&] {
    return static_cast<double>(m->plt_pst(1, 1)) + m->sol_pst(1, 1, 1) + m->sol_pst(1, 1, 2) + m->pst_lag(1, 1, 1) +
           m->pst_lag(1, 2, 1);
  };
  const double sprayed = held();
  double runoff = 0, sediment = 0, leached = 0, lateral = 0;
  for (int day = 1; day <= 90; ++day) {
    sim_initday(*m);
    m->iida = m->i = 120 + day;
    m->tmpav(1) = 16;
    m->tmx(1) = 23;
    m->sol_tmp(2, 1) = 14;
    const float p = day % 4 == 0 ? static_cast<float>((day * 37) % 29) : day % 17 == 0 ? 60.0f : 0.0f;
    set_rain(*m, 1, p);
    subbasin_command(*m);
    runoff += m->wpstdayo(1, 1) / 1e6;
    sediment += m->wpstdayo(1, 2) / 1e6;
    leached += m->wpstdayo(1, 3);
    lateral += m->wpstdayo(1, 4);
    const double gone = m->wshd_pstdg(1) + runoff + sediment + leached + lateral;
    ASSERT_NEAR(held() + gone, sprayed, 2e-6 * sprayed) << "day " << day;
  }
  EXPECT_GT(runoff, 0);
  EXPECT_GT(sediment, 0);
  EXPECT_GT(leached + lateral, 0);
  EXPECT_GT(m->wshd_pstdg(1), 0.5f * sprayed);
}

TEST_F(SprayedField, ConcentrationsStayBelowTheSolubility) {
  // 50 and 500 kg/ha of atrazine in the top two layers dissolve far beyond its
  // 33 mg/L: every water leaving carries 0.33 kg/ha per mm, the runoff
  // and lateral flow of the top layer half of it.
  m->sol_pst(1, 1, 1) = 50;
  m->sol_pst(1, 1, 2) = 500;
  water(10, {6, 4, 0}, {1, 2, 0});
  pestlch(*m);
  const real cap = 33.0f / 100;
  EXPECT_FLOAT_EQ(m->pst_surq(1, 1), 0.5f * cap * 10);
  // Lateral flow of layer 1 at half the cap, of layer 2 at the cap.
  EXPECT_FLOAT_EQ(m->lat_pst(1), 0.5f * cap * 1 + cap * 2);
  // Layer 3 receives the percolate of layer 2 and moves nothing on.
  EXPECT_FLOAT_EQ(m->sol_pst(1, 1, 3), cap * 4);
  EXPECT_NEAR(m->sol_pst(1, 1, 2), 500 + cap * 6 - cap * 4 - cap * 2, 1e-4f);
  EXPECT_EQ(m->pstsol(1), 0);
}

TEST_F(SprayedField, TopLayerRunoffCarriesPercopTimesThePercolateConcentration) {
  for (const real percop : {0.5f, 0.1f, 1.0f}) {
    SetUp();
    m->percop = percop;
    m->sol_pst(1, 1, 1) = 0.2f;
    // Layer 2 holds its water today, so it keeps what percolates into it.
    water(8, {5, 0, 0}, {1.5f, 0, 0});
    pestlch(*m);
    const real percolate = m->sol_pst(1, 1, 2) / 5;
    ASSERT_GT(percolate, 0);
    EXPECT_NEAR(m->pst_surq(1, 1) / 8, percop * percolate, 1e-6f * percolate) << percop;
    EXPECT_NEAR(m->lat_pst(1) / 1.5f, percop * percolate, 1e-6f * percolate) << percop;
    // The water leaving carries the whole of the layer's mobile share.
    const real mobile = 0.2f * (1 - std::exp(-14.5f / m->zdb(1, 1)));
    EXPECT_NEAR(0.2f - m->sol_pst(1, 1, 1), mobile, 1e-6f) << percop;
    EXPECT_FLOAT_EQ(m->zdb(1, 1), 2.0f * 1.3f * 10 + 4);
  }
}

TEST_F(SprayedField, SedimentNeverTakesMoreThanTheTopLayerHolds) {
  struct Case {
    real sedyld, enratio, pst_enr;
  } cases[] = {{5, 1.5f, 0}, {5, 1.5f, 3}, {5000, 5, 0}, {1e6f, 5, 0}};
  real first = 0;
  for (const Case& c : cases) {
    SetUp();
    m->sol_pst(2, 1, 1) = 0.5f;
    m->pst_enr(2, 1) = c.pst_enr;
    water(10, {0, 0, 0}, {0, 0, 0}, c.sedyld, c.enratio);
    pestlch(*m);
    const real layer = m->sol_pst(2, 1, 1);
    pesty(*m, 0);
    const real sed = m->pst_sed(2, 1);
    EXPECT_GT(sed, 0) << c.sedyld;
    EXPECT_LE(sed, layer) << c.sedyld;
    EXPECT_NEAR(m->sol_pst(2, 1, 1) + sed, layer, 1e-6f) << c.sedyld;
    if (c.sedyld > 1e5f) {
      EXPECT_EQ(m->sol_pst(2, 1, 1), 0);
    }
    // A pesticide's own enrichment ratio replaces the day's.
    if (c.pst_enr == 0 && c.sedyld == 5) first = sed;
    if (c.pst_enr > 0) {
      EXPECT_NEAR(sed, first * c.pst_enr / c.enratio, 1e-5f * first);
    }
  }
}

TEST_F(SprayedField, PesticideWithoutHalfLifeIsDegradedInOneDay) {
  m->decay_f(1) = m->decay_s(1) = 0;
  m->plt_pst(1, 1) = 0.7f;
  m->sol_pst(1, 1, 1) = 0.3f;
  m->sol_pst(1, 1, 2) = 0.2f;
  m->sol_pst(1, 1, 3) = 5e-5f;  // too little to degrade
  decay(*m);
  EXPECT_EQ(m->plt_pst(1, 1), 0);
  EXPECT_EQ(m->sol_pst(1, 1, 1), 0);
  EXPECT_EQ(m->sol_pst(1, 1, 2), 0);
  EXPECT_EQ(m->sol_pst(1, 1, 3), 5e-5f);
  EXPECT_FLOAT_EQ(m->wshd_pstdg(1), 1.2f * 0.4f);
  EXPECT_EQ(m->wshd_pstdg(2), 0);
  // In the years without output the pesticide still degrades but the
  // watershed total does not count it.
  m->nyskip = 1;
  m->plt_pst(1, 1) = 0.7f;
  decay(*m);
  EXPECT_EQ(m->plt_pst(1, 1), 0);
  EXPECT_FLOAT_EQ(m->wshd_pstdg(1), 1.2f * 0.4f);
}

TEST_F(SprayedField, SmallAmountsStayPut) {
  for (int l = 1; l <= 3; ++l) m->sol_pst(1, 1, l) = 9e-5f;
  m->plt_pst(1, 1) = 9e-5f;
  water(10, {5, 5, 5}, {1, 1, 1}, 100, 2);
  day(20);
  for (int l = 1; l <= 3; ++l) EXPECT_EQ(m->sol_pst(1, 1, l), 9e-5f) << l;
  EXPECT_EQ(m->plt_pst(1, 1), 9e-5f);
  EXPECT_EQ(m->wshd_pstdg(1), 0);
  EXPECT_EQ(m->pst_surq(1, 1) + m->pst_sed(1, 1) + m->lat_pst(1) + m->pstsol(1), 0);
}

TEST_F(SprayedField, OnlyListedPesticidesOfPesticideHrusAreTouched) {
  m->plt_pst(1, 1) = m->plt_pst(2, 1) = 1;
  for (int l = 1; l <= 3; ++l) m->sol_pst(1, 1, l) = m->sol_pst(2, 1, l) = 1;
  water(10, {5, 5, 5}, {1, 1, 1}, 100, 2);
  // A list position without a database number is skipped.
  m->npno(1) = 0;
  day(20);
  EXPECT_EQ(held(1), 4);
  EXPECT_EQ(m->zdb(1, 1), 0);
  EXPECT_LT(held(2), 4);
  // An HRU without the pesticide flag is left alone.
  m->npno(1) = 1;
  m->hrupest(1) = 0;
  const double second = held(2);
  day(20);
  EXPECT_EQ(held(1), 4);
  EXPECT_EQ(held(2), second);
  EXPECT_EQ(m->wshd_pstdg(1), 0);
}

}  // namespace
}  // namespace ws

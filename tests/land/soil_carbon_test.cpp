// The two alternative soil-carbon models and the litter split: the factor
// functions at their published points; carbon model 2 keeps nitrogen and
// carbon in every layer except what is denitrified, respired or carried
// off; carbon model 1 keeps nitrogen where its ratios are free; the
// litter split enters all of a residue and loses no mineral nitrogen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "e2e/run_helpers.h"
#include "land/hru_chain.h"
#include "land/land_fixture.h"
#include "land/plants/plants.h"
#include "land/soil/soil.h"

namespace ws {
namespace {

constexpr int kLayers = 3;

TEST(CarbonFactors, PublishedPoints) {
  // Temperature: 0 at -5 and 50 deg C, 1 near 35, never negative.
  EXPECT_FLOAT_EQ(fcgd(-5), 0);
  EXPECT_FLOAT_EQ(fcgd(-20), 0);
  EXPECT_FLOAT_EQ(fcgd(50), 0);
  EXPECT_FLOAT_EQ(fcgd(60), 0);
  EXPECT_NEAR(fcgd(35), 1, 0.002);
  EXPECT_LT(fcgd(20), fcgd(35));
  // Water: 1 at field capacity and above; 0.4^4 x 3.4 at wilting point.
  EXPECT_FLOAT_EQ(fwf(300, 300, 100), 1);
  EXPECT_FLOAT_EQ(fwf(300, 350, 100), 1);
  EXPECT_NEAR(fwf(300, 100, 100), 0.08704, 1e-6);
  EXPECT_FLOAT_EQ(fwf(300, 0, 100), 0);
  // Oxygen: about 1 in a dry soil, 0.5 without air.
  EXPECT_NEAR(fof(0.45f, 0.45f), 1, 1e-6);
  EXPECT_FLOAT_EQ(fof(0, 0.45f), 0.5f);
  EXPECT_NEAR(fof(0.1f, 0.45f), 0.5 + 0.1 / (0.2 + std::exp(-4.0)), 1e-6);
  // Carbon saturation and humification.
  EXPECT_FLOAT_EQ(fcx(0), 2.11f);
  EXPECT_FLOAT_EQ(fcx(20), 2.86f);
  EXPECT_FLOAT_EQ(fhc(20, fcx(20), fcx(20)), 0);
  EXPECT_FLOAT_EQ(fhc(20, 3.5f, fcx(20)), 0);
  EXPECT_FLOAT_EQ(fhc(0, 0, 2.11f), 0.09f);
  EXPECT_NEAR(fhc(100, 0, 5.86f), 0.09 + 0.09 * (1 - std::exp(-5.5)), 1e-6);
  // Humus decomposition grows with the square root of the saturation.
  EXPECT_NEAR(fsol_cdec(1, 4, 0.055f, 1, 1, 20000), 0.5 * 0.055 / 365 * 20000, 1e-6);
  // New humus: 11.25 at the pool's reference ratio without nitrate, 8.5
  // from a narrow pool; a high nitrate concentration lowers it.
  EXPECT_FLOAT_EQ(fcnnew(0, 1e6f, 110, 110), 11.25f);
  EXPECT_FLOAT_EQ(fcnnew(0, 1e6f, 0, 110), 8.5f);
  EXPECT_LT(fcnnew(100, 1e6f, 110, 110), fcnnew(0, 1e6f, 110, 110));
}

TEST(CarbonFactors, TillageIntensityDecaysWithTheWaterContent) {
  real tillage = 0.5f;
  EXPECT_FLOAT_EQ(ftilf(tillage, 100, 200), 1 + 0.5f * 0.99f);
  EXPECT_FLOAT_EQ(tillage, 0.5f * 0.99f);
  tillage = 0;
  EXPECT_FLOAT_EQ(ftilf(tillage, 100, 200), 1);
}

TEST(CarbonFactors, NetMineralisationIsLimitedToTheMineralPool) {
  // A wide residue (C:N 100) humified at 0.2 into humus of C:N 10 binds
  // nitrogen: 1/100 - 0.2/10 = -0.01 per kg carbon decomposed.
  real decomposed = 1000, fraction = 0;
  real net = fnetmin(decomposed, 100, 10, 0.2f, fraction, 10000, 100, 0.43f);
  EXPECT_NEAR(net, -4.3, 1e-4);
  EXPECT_FLOAT_EQ(fraction, 0.1f);
  // With only 2 kg of mineral nitrogen the decomposition shrinks so that
  // it binds exactly those 2 kg.
  decomposed = 1000;
  net = fnetmin(decomposed, 100, 10, 0.2f, fraction, 10000, 2, 0.43f);
  EXPECT_FLOAT_EQ(net, -2);
  EXPECT_NEAR(decomposed * 0.43f * -0.01f, -2, 1e-4);
  EXPECT_NEAR(fraction, decomposed / 10000, 1e-7);
  // A narrow residue releases nitrogen: no limit.
  decomposed = 1000;
  net = fnetmin(decomposed, 20, 10, 0.2f, fraction, 10000, 0, 0.43f);
  EXPECT_GT(net, 0);
  EXPECT_FLOAT_EQ(decomposed, 1000);
}

// A loam of three layers (10, 300 and 1000 mm deep) at 20 deg C, a little
// above field capacity, in a printed year; one HRU of half the watershed.
std::unique_ptr<Model> carbon_model(int czenk) {
  auto m = land_model(1, 0, kLayers);
  const int j = 1;
  m->czenk = czenk;
  m->sol_nly(j) = kLayers;
  m->hru_dafr(j) = 0.5f;
  m->curyr = 2;
  m->nyskip = 1;
  m->cdn(j) = 1.4f;
  m->cf(j) = 1;
  m->cfh(j) = 1;
  m->cfdec(j) = 0.055f;
  const float z[] = {10, 300, 1000};
  for (int l = 1; l <= kLayers; ++l) {
    const float top = l > 1 ? z[l - 2] : 0;
    const float thick = z[l - 1] - top;
    m->sol_z(l, j) = z[l - 1];
    m->sol_bd(l, j) = 1.4f;
    m->sol_rock(l, j) = 5;
    m->sol_clay(l, j) = 20;
    m->sol_sand(l, j) = 40;
    m->sol_por(l, j) = 0.47f;
    m->sol_wpmm(l, j) = 0.1f * thick;
    m->sol_fc(l, j) = 0.15f * thick;
    m->sol_ul(l, j) = 0.37f * thick;
    m->sol_st(l, j) = 0.2f * thick;
    m->sol_tmp(l, j) = 20;
    m->sol_no3(l, j) = 20.0f / l;
    m->sol_nh3(l, j) = 5.0f / l;
    m->sol_orgp(l, j) = 250.0f / l;
    m->sol_solp(l, j) = 8.0f / l;
    m->sol_fop(l, j) = 2.0f / l;
    // Carbon model 1: humus content and its nitrogen, residue, manure.
    m->sol_cbn(l, j) = 1.5f / l;
    m->sol_n(l, j) = m->sol_cbn(l, j) / 11;
    m->sol_rsd(l, j) = 3000.0f / l;
    m->sol_fon(l, j) = 20.0f / l;  // C:N 64
    m->sol_mc(l, j) = 400.0f / l;
    m->sol_mn(l, j) = 30.0f / l;
    m->sol_mp(l, j) = 8.0f / l;
    // Carbon model 2: the five pools with their nitrogen.
    m->sol_ls(l, j) = 2000.0f / l;
    m->sol_lsc(l, j) = 0.42f * m->sol_ls(l, j);
    m->sol_lsl(l, j) = 0.15f * m->sol_ls(l, j);
    m->sol_lslc(l, j) = 0.42f * m->sol_lsl(l, j);
    m->sol_lslnc(l, j) = m->sol_lsc(l, j) - m->sol_lslc(l, j);
    m->sol_lsn(l, j) = m->sol_lsc(l, j) / 150;
    m->sol_lm(l, j) = 1000.0f / l;
    m->sol_lmc(l, j) = 0.42f * m->sol_lm(l, j);
    m->sol_lmn(l, j) = m->sol_lmc(l, j) / 10;
    m->sol_bmc(l, j) = 300.0f / l;
    m->sol_bmn(l, j) = m->sol_bmc(l, j) / 8;
    m->sol_hsc(l, j) = 20000.0f / l;
    m->sol_hsn(l, j) = m->sol_hsc(l, j) / 12;
    m->sol_hpc(l, j) = 30000.0f / l;
    m->sol_hpn(l, j) = m->sol_hpc(l, j) / 10;
  }
  return m;
}

double organic_n2(const Model& m, int l) {
  return static_cast<double>(m.sol_lsn(l, 1)) + m.sol_lmn(l, 1) + m.sol_bmn(l, 1) + m.sol_hsn(l, 1) +
         m.sol_hpn(l, 1);
}
double mineral_n(const Model& m, int l) { return static_cast<double>(m.sol_no3(l, 1)) + m.sol_nh3(l, 1); }
double carbon2(const Model& m, int l) {
  return static_cast<double>(m.sol_lsc(l, 1)) + m.sol_lmc(l, 1) + m.sol_bmc(l, 1) + m.sol_hsc(l, 1) +
         m.sol_hpc(l, 1);
}

// Model m with every layer but l frozen: the layers turn over on their
// own, so one layer's day is the day of that layer alone.
void only_layer(Model& m, int l) {
  for (int k = 1; k <= kLayers; ++k)
    if (k != l) m.sol_tmp(k, 1) = -1;
  m.rspc_d(1) = 0;
  m.wdntl = 0;
}

// Carbon respired in a day by layer l of the loam after set(m).
template <class Set>
double respired_in_layer(int l, Set set) {
  auto m = carbon_model(2);
  set(*m);
  only_layer(*m, l);
  carbon_dravik2(*m);
  return m->rspc_d(1);
}

struct Model2Case {
  std::string name;
  void (*set)(Model&);
  bool denitrifies;
};

TEST(CarbonModel2, EveryLayerKeepsItsNitrogenAndCarbon) {
  const Model2Case cases[] = {
      {"moist loam", [](Model&) {}, false},
      {"wet enough to denitrify",
       [](Model& m) {
         for (int l = 1; l <= kLayers; ++l) m.sol_st(l, 1) = 0.99f * m.sol_ul(l, 1);
       },
       true},
      {"short of mineral nitrogen",
       [](Model& m) {
         for (int l = 1; l <= kLayers; ++l) {
           m.sol_no3(l, 1) = 0.01f;
           m.sol_nh3(l, 1) = 0.001f;
           m.sol_lsn(l, 1) = 0.01f;
           m.sol_lmn(l, 1) = 0.01f;
         }
       },
       false},
      {"tilled, lignin-rich litter",
       [](Model& m) {
         m.tillage_switch(1) = 1;
         m.tillage_days(1) = 3;
         m.tillage_depth(1) = 150;
         for (int l = 1; l <= kLayers; ++l) {
           m.sol_lsl(l, 1) = 0.9f * m.sol_ls(l, 1);
           m.sol_lslc(l, 1) = 0.42f * m.sol_lsl(l, 1);
           m.sol_lslnc(l, 1) = m.sol_lsc(l, 1) - m.sol_lslc(l, 1);
         }
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = carbon_model(2);
    c.set(*m);
    double respired = 0, denitrified = 0;
    for (int l = 1; l <= kLayers; ++l) {
      SCOPED_TRACE(l);
      auto owned = carbon_model(2);
      Model& one = *owned;
      c.set(one);
      only_layer(one, l);
      const double n0 = organic_n2(one, l) + mineral_n(one, l);
      const double c0 = carbon2(one, l);
      carbon_dravik2(one);
      // organic + nitrate + ammonium = before - denitrified
      EXPECT_NEAR(organic_n2(one, l) + mineral_n(one, l), n0 - one.wdntl, 1e-6 * n0);
      EXPECT_EQ(one.wdntl > 0, c.denitrifies);
      // the carbon lost is the carbon respired
      EXPECT_GT(one.rspc_d(1), 0);
      EXPECT_NEAR(c0 - carbon2(one, l), one.rspc_d(1), 1e-6 * c0);
      EXPECT_GT(one.sol_no3(l, 1), 0);
      EXPECT_GE(one.sol_nh3(l, 1), 0);
      respired += one.rspc_d(1);
      denitrified += one.wdntl;
    }
    // All layers in one day: the same as one at a time.
    m->wdntl = 0;
    carbon_dravik2(*m);
    EXPECT_NEAR(m->rspc_d(1), respired, 1e-5 * respired);
    EXPECT_NEAR(m->wdntl, denitrified, 1e-5 * (denitrified + 1));
  }
}

TEST(CarbonModel2, FrozenOrDryLayersKeepTheirPools) {
  auto m = carbon_model(2);
  m->sol_tmp(2, 1) = 0;
  m->sol_st(3, 1) = 0;
  double c0[kLayers + 1], n0[kLayers + 1], min0[kLayers + 1];
  for (int l = 1; l <= kLayers; ++l) {
    c0[l] = carbon2(*m, l);
    n0[l] = organic_n2(*m, l);
    min0[l] = mineral_n(*m, l);
  }
  carbon_dravik2(*m);
  for (int l = 2; l <= 3; ++l) {
    EXPECT_EQ(carbon2(*m, l), c0[l]);
    EXPECT_EQ(organic_n2(*m, l), n0[l]);
    EXPECT_EQ(mineral_n(*m, l), min0[l]);
  }
  EXPECT_NE(carbon2(*m, 1), c0[1]);
}

TEST(CarbonModel2, TillageSpeedsDecompositionAboveItsDepth) {
  // Layer 2 spans 10 to 300 mm: a tillage to 155 mm cuts it in half.
  const double calm = respired_in_layer(2, [](Model&) {});
  auto tilled = [](real depth, integer days) {
    return [=](Model& m) {
      m.tillage_switch(1) = 1;
      m.tillage_days(1) = days;
      m.tillage_depth(1) = depth;
    };
  };
  EXPECT_NEAR(respired_in_layer(2, tilled(155, 1)) / calm, 1.3, 1e-4);
  EXPECT_NEAR(respired_in_layer(2, tilled(400, 1)) / calm, 1.6, 1e-4);
  EXPECT_NEAR(respired_in_layer(2, tilled(400, 31)) / calm, 1, 1e-6);
  // The surface layer is always tilled.
  EXPECT_NEAR(respired_in_layer(1, tilled(5, 30)) / respired_in_layer(1, [](Model&) {}), 1.6, 1e-4);
  auto m = carbon_model(2);
  tilled(400, 30)(*m);
  carbon_dravik2(*m);
  EXPECT_FLOAT_EQ(m->tillage_factor(1), 1.6f);
}

TEST(CarbonModel2, ErosionAndWaterCarryCarbonOffTheProfile) {
  auto m = carbon_model(2);
  m->surfq(1) = 10;
  m->sedyld(1) = 20000;  // t from 100 ha: 200 t/ha, more than the top 10 mm hold
  m->enratio = 1;
  m->erorgn(1) = 0;
  m->flat(1, 1) = 1;
  for (int l = 1; l <= kLayers; ++l) m->sol_prk(l, 1) = 5;
  m->flat(2, 1) = 2;
  double c0 = 0, n0 = 0;
  for (int l = 1; l <= kLayers; ++l) {
    c0 += carbon2(*m, l);
    n0 += organic_n2(*m, l);
  }
  const double top_humus = m->sol_hsc(1, 1);
  orgnczenk2(*m, 0);
  double c1 = 0, n1 = 0;
  for (int l = 1; l <= kLayers; ++l) {
    c1 += carbon2(*m, l);
    n1 += organic_n2(*m, l);
  }
  // Only 90% of the top layer's carbon pools go with the sediment.
  EXPECT_NEAR(m->sol_hsc(1, 1), 0.1 * top_humus, 1e-4 * top_humus);
  EXPECT_GT(m->surfqc_d(1), 0);
  EXPECT_GT(m->latc_d(1), 0);
  EXPECT_GT(m->percc_d(1), 0);
  const double lost = static_cast<double>(m->sedc_d(1)) + m->surfqc_d(1) + m->latc_d(1) + m->percc_d(1);
  EXPECT_NEAR(c0 - c1, lost, 1e-5 * c0);
  EXPECT_NEAR(n0 - n1, m->sedorgn(1), 1e-5 * n0);
  EXPECT_FLOAT_EQ(m->sol_fon(1, 1), m->sol_lsn(1, 1) + m->sol_lmn(1, 1));
}

// A fire burns the surface humus in the pools the model turns over: the
// nitrogen it takes stays gone through the next day's turnover, which
// overwrites the static humus pools from the model's own.
TEST(CarbonModel2, BurntSurfaceHumusStaysBurntThroughTheNextTurnover) {
  auto m = carbon_model(2);
  Model& s = *m;
  for (int l = 1; l <= kLayers; ++l) {
    s.sol_rsd(l, 1) = s.sol_ls(l, 1) + s.sol_lm(l, 1);
    s.sol_fon(l, 1) = s.sol_lsn(l, 1) + s.sol_lmn(l, 1);
    s.sol_aorgn(l, 1) = s.sol_hsn(l, 1);
    s.sol_orgn(l, 1) = s.sol_hpn(l, 1);
  }
  s.bio_ms(1) = 3000;
  s.plantn(1) = 60;
  s.plantp(1) = 9;
  s.burn_frlb = 0.4f;
  auto total_n = [](const Model& m) {
    double n = m.plantn(1);
    for (int l = 1; l <= kLayers; ++l) n += organic_n2(m, l) + mineral_n(m, l);
    return n;
  };
  const double n0 = total_n(s);
  // What burns: the plant's nitrogen and the surface's litter and humus
  // nitrogen (the fresh, active and static pools that mirror them).
  const double burnt = 0.6 * (60 + double{s.sol_lsn(1, 1)} + s.sol_lmn(1, 1) + s.sol_hsn(1, 1) + s.sol_hpn(1, 1));
  const double c1 = s.sol_hsc(1, 1), p1 = s.sol_hpc(1, 1), hs1 = s.sol_hsn(1, 1), hp1 = s.sol_hpn(1, 1);
  burnop(s);
  EXPECT_NEAR(total_n(s), n0 - burnt, 1e-6 * n0);
  EXPECT_FLOAT_EQ(s.sol_hsn(1, 1), 0.4 * hs1);
  EXPECT_FLOAT_EQ(s.sol_hpn(1, 1), 0.4 * hp1);
  // The humus carbon burns with its nitrogen.
  EXPECT_FLOAT_EQ(s.sol_hsc(1, 1), 0.4 * c1);
  EXPECT_FLOAT_EQ(s.sol_hpc(1, 1), 0.4 * p1);
  s.wdntl = 0;
  carbon_dravik2(s);
  EXPECT_NEAR(total_n(s), n0 - burnt - s.wdntl, 1e-6 * n0);
  EXPECT_LT(s.sol_orgn(1, 1), 0.41 * hp1);
  EXPECT_LT(s.sol_aorgn(1, 1), 0.41 * hs1);
}

// Nitrogen of layer l under carbon model 1 (kg/ha): the humus content
// converted from percent of the soil mass, residue, manure and mineral.
double nitrogen1(const Model& m, int l) {
  const double thick = l == 1 ? m.sol_z(1, 1) : m.sol_z(l, 1) - m.sol_z(l - 1, 1);
  const double mass = thick / 1000 * 10000 * m.sol_bd(l, 1) * 1000 * (1 - m.sol_rock(l, 1) / 100.0);
  return m.sol_n(l, 1) / 100.0 * mass + m.sol_fon(l, 1) + m.sol_mn(l, 1) + m.sol_no3(l, 1) + m.sol_nh3(l, 1);
}

TEST(CarbonModel1, KeepsNitrogenWhileResidueAndManureRatiosAreFree) {
  // Residue of C:N 64 (above the floor of 15) and manure decompose with
  // mineral nitrogen to spare: only denitrification removes any.
  for (const bool wet : {false, true}) {
    SCOPED_TRACE(wet ? "wet" : "moist");
    auto m = carbon_model(1);
    if (wet)
      for (int l = 1; l <= kLayers; ++l) m->sol_st(l, 1) = 0.995f * m->sol_ul(l, 1);
    double before = 0;
    for (int l = 1; l <= kLayers; ++l) before += nitrogen1(*m, l);
    m->wdntl = 0;
    carbon(*m);
    double after = 0;
    for (int l = 1; l <= kLayers; ++l) {
      after += nitrogen1(*m, l);
      EXPECT_LT(m->sol_rsd(l, 1), 3000.0f / l);
      EXPECT_LT(m->sol_mc(l, 1), 400.0f / l);
      EXPECT_GE(m->sol_nh3(l, 1), 0);
    }
    if (wet) {
      EXPECT_GT(m->wdntl, 0);
    }
    EXPECT_NEAR(after, before - m->wdntl, 1e-5 * before);
    EXPECT_GT(m->cmtot_kgh(1), m->cmup_kgh(1));
  }
}

TEST(CarbonModel1, ImmobilisationNeverTakesMoreThanTheMineralPool) {
  auto m = carbon_model(1);
  for (int l = 1; l <= kLayers; ++l) {
    m->sol_fon(l, 1) = 0.5f;  // residue of C:N 2580
    m->sol_mn(l, 1) = 0.5f;
    m->sol_no3(l, 1) = 0.2f;
    m->sol_nh3(l, 1) = 0.1f;
  }
  carbon(*m);
  for (int l = 1; l <= kLayers; ++l) {
    SCOPED_TRACE(l);
    EXPECT_GE(m->sol_no3(l, 1), 0);
    EXPECT_GE(m->sol_nh3(l, 1), 0);
    EXPECT_LT(m->sol_rsd(l, 1), 3000.0f / l);
  }
}

TEST(CarbonModel1, ColdDryAndCarbonFreeProfiles) {
  auto m = carbon_model(1);
  // Layer 1 is judged by layer 2: freezing layer 2 stops both.
  m->sol_tmp(2, 1) = 0;
  carbon(*m);
  for (int l = 1; l <= 2; ++l) {
    EXPECT_EQ(m->sol_cbn(l, 1), 1.5f / l);
    EXPECT_EQ(m->sol_rsd(l, 1), 3000.0f / l);
    EXPECT_EQ(m->sol_no3(l, 1), 20.0f / l);
  }
  EXPECT_NE(m->sol_rsd(3, 1), 1000.0f);
  // Their carbon still counts in the profile sum.
  const double mass1 = 10.0 / 1000 * 10000 * 1.4 * 1000 * 0.95;
  EXPECT_NEAR(m->cmup_kgh(1), 1.5 / 100 * mass1, 1e-3);

  auto bare = carbon_model(1);
  bare->sol_cbn(1, 1) = 0;
  bare->cmup_kgh(1) = 7;
  bare->cmtot_kgh(1) = 7;
  carbon(*bare);
  EXPECT_EQ(bare->cmup_kgh(1), 0);
  EXPECT_EQ(bare->cmtot_kgh(1), 0);
  EXPECT_EQ(bare->sol_rsd(2, 1), 3000.0f / 2);
}

TEST(CarbonModel1, SaturatedSoilHumifiesNothing) {
  auto m = carbon_model(1);
  for (int l = 1; l <= kLayers; ++l) {
    m->sol_cbn(l, 1) = fcx(20) + 0.5f;
    m->sol_n(l, 1) = m->sol_cbn(l, 1) / 11;
  }
  carbon(*m);
  // The humus only decomposes: its carbon falls although residue and
  // manure decompose.
  for (int l = 1; l <= kLayers; ++l) {
    EXPECT_LT(m->sol_cbn(l, 1), fcx(20) + 0.5f);
    EXPECT_LT(m->sol_rsd(l, 1), 3000.0f / l);
  }
}

TEST(CarbonModel1, ProfileLineOfTheDay) {
  ScratchDir dir("carbon_model1_profile");
  auto m = carbon_model(1);
  m->iyr = 2003;
  m->iida = 45;
  m->io.czenk_profile.open((dir.path / "czenk_profile.txt").string());
  carbon(*m);
  m->io.czenk_profile.close();
  double rsd = 0, mc = 0;
  for (int l = 1; l <= kLayers; ++l) {
    rsd += m->sol_rsd(l, 1);
    mc += m->sol_mc(l, 1);
  }
  char expected[80];
  std::snprintf(expected, sizeof expected, "2003; 45;   1;%11.3f;%11.3f;%11.3f\n", m->cmtot_kgh(1), rsd, mc);
  EXPECT_EQ(slurp(dir.path / "czenk_profile.txt"), expected);
}

TEST(CarbonModel1, SedimentTakesTheTopLayerHumusNitrogenInKgPerHa) {
  auto m = carbon_model(1);
  m->sedyld(1) = 100;  // 1 t/ha
  m->enratio = 2;
  m->erorgn(1) = 0;
  const double xx = nitrogen1(*m, 1) - m->sol_no3(1, 1) - m->sol_nh3(1, 1);
  const double n_humus = nitrogen1(*m, 1) - m->sol_fon(1, 1) - m->sol_mn(1, 1) - mineral_n(*m, 1);
  ASSERT_GT(n_humus, 10 * m->sol_n(1, 1));  // the content converted, not the percent
  orgnczenk(*m, 0);
  const double expected = 0.001 * xx * 2 / (1.4 * 10 / 100) * 1;
  EXPECT_NEAR(m->sedorgn(1), expected, 1e-5 * expected);
  EXPECT_NEAR(xx - (nitrogen1(*m, 1) - mineral_n(*m, 1)), m->sedorgn(1), 1e-4);
}

// Litter split.
double litter_n(const Model& m, int l) { return static_cast<double>(m.sol_lsn(l, 1)) + m.sol_lmn(l, 1); }

TEST(LitterSplit, EntersAllOfTheResidueAndLosesNoMineralNitrogen) {
  struct Case {
    real rsd, rsd_n, phu;
    LitterSplit how;
  };
  const Case cases[] = {
      {3000, 30, 0.6f, {0.05f, 0.95f, true, false}},  // harvest clippings
      {0, 0, 0.6f, {0.05f, 0.95f, true, true}},       // harvest only, a layer below
      {4000, 25, 1.0f, {0, 0.95f, false, false}},     // harvest and kill, surface
      {2500, 0, 1.0f, {0, 0.95f, false, true}},       // kill, surface
      {800, 8, 0.9f, {0.1f, 0.9f, true, true}},       // roots of a deep layer
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rsd);
    auto m = carbon_model(2);
    m->phuacc(1) = c.phu;
    const double mass0 = static_cast<double>(m->sol_lm(1, 1)) + m->sol_ls(1, 1);
    const double n_before = litter_n(*m, 1) + mineral_n(*m, 1) + c.rsd_n;
    const real lmn0 = m->sol_lmn(1, 1);
    litter_split(*m, 1, 1, c.rsd, c.rsd_n, c.how);
    EXPECT_NEAR(static_cast<double>(m->sol_lm(1, 1)) + m->sol_ls(1, 1) - mass0, c.rsd, 1e-3);
    EXPECT_NEAR(litter_n(*m, 1) + mineral_n(*m, 1), n_before, 1e-5 * n_before);
    EXPECT_GE(m->sol_lmn(1, 1), lmn0);
    EXPECT_FLOAT_EQ(m->sol_lslnc(1, 1), m->sol_lsc(1, 1) - m->sol_lslc(1, 1));
  }
}

TEST(LitterSplit, MetabolicShareAtItsBounds) {
  auto m = carbon_model(2);
  for (int l = 1; l <= kLayers; ++l) {
    m->sol_lm(l, 1) = m->sol_lmc(l, 1) = m->sol_lsl(l, 1) = m->sol_lmn(l, 1) = 0;
  }
  // Without nitrogen and with lignin the metabolic share is 0.01.
  m->phuacc(1) = 1;
  litter_split(*m, 1, 2, 1000, 0, {0.1f, 0.9f, true, false});
  EXPECT_NEAR(m->sol_lm(2, 1), 10, 1e-3);
  EXPECT_NEAR(m->sol_lmc(2, 1), 4.2, 1e-3);
  // A split never leaves the metabolic nitrogen at exactly 0.
  EXPECT_GT(m->sol_lmn(2, 1), 0);
  // At heat-unit fraction 0 there is no lignin: 0.7 metabolic.
  m->phuacc(1) = 0;
  litter_split(*m, 1, 3, 1000, 0, {0.1f, 0.9f, true, false});
  EXPECT_NEAR(m->sol_lm(3, 1), 700, 1e-2);
  EXPECT_FLOAT_EQ(m->sol_lsl(3, 1), 0);
}

}  // namespace
}  // namespace ws

// Soil nitrogen of an HRU: humus and residue turnover with denitrification
// keeps nitrogen and phosphorus in the layers except what is denitrified;
// nitrification and volatilisation lose only volatilised ammonia; rain
// and deposition add to the top layer; nitrate leaves the layers only
// with the water that carries it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "land/hru_chain.h"
#include "land/land_fixture.h"
#include "land/soil/soil.h"

namespace ws {
namespace {

constexpr int kLayers = 3;

// A cropped loam of three layers (10, 300 and 1000 mm deep) at 15 deg C,
// at field capacity, with humus, residue and mineral nitrogen and
// phosphorus in every layer.  One HRU of half the watershed, in a printed
// year.
std::unique_ptr<Model> soil_model() {
  auto m = land_model(1, 0, kLayers);
  const int j = 1;
  m->sol_nly(j) = kLayers;
  m->hru_dafr(j) = 0.5f;
  m->curyr = 2;
  m->nyskip = 1;
  m->nactfr = 0.02f;
  m->decr_min = 0.01f;
  m->cmn(j) = 0.0003f;
  m->cdn(j) = 1.4f;
  m->sdnco(j) = 1.1f;  // no denitrification unless set lower
  m->idplt(j) = 1;
  m->rsdco_pl(1) = 0.05f;
  const float z[] = {10, 300, 1000};
  for (int l = 1; l <= kLayers; ++l) {
    m->sol_z(l, j) = z[l - 1];
    m->sol_bd(l, j) = 1.4f;
    m->sol_fc(l, j) = 0.15f * (z[l - 1] - (l > 1 ? z[l - 2] : 0));
    m->sol_ul(l, j) = 2 * m->sol_fc(l, j);
    m->sol_st(l, j) = m->sol_fc(l, j);
    m->sol_tmp(l, j) = 15;
    m->sol_cbn(l, j) = 1.5f / l;
    m->sol_orgn(l, j) = 200.0f / l;
    m->sol_aorgn(l, j) = 40.0f / l;
    m->sol_no3(l, j) = 20.0f / l;
    m->sol_nh3(l, j) = 5.0f / l;
    m->sol_orgp(l, j) = 250.0f / l;
    m->sol_solp(l, j) = 8.0f / l;
    m->sol_fon(l, j) = 10.0f / l;
    m->sol_fop(l, j) = 2.0f / l;
    m->sol_rsd(l, j) = 2000.0f / l;
  }
  return m;
}

double nitrogen(const Model& m, int l) {
  return static_cast<double>(m.sol_aorgn(l, 1)) + m.sol_orgn(l, 1) + m.sol_fon(l, 1) + m.sol_no3(l, 1);
}
double phosphorus(const Model& m, int l) {
  return static_cast<double>(m.sol_orgp(l, 1)) + m.sol_fop(l, 1) + m.sol_solp(l, 1);
}

struct LayerTotals {
  double n[kLayers + 1]{}, p[kLayers + 1]{}, no3[kLayers + 1]{}, nh3[kLayers + 1]{};
  explicit LayerTotals(const Model& m) {
    for (int l = 1; l <= kLayers; ++l) {
      n[l] = nitrogen(m, l);
      p[l] = phosphorus(m, l);
      no3[l] = m.sol_no3(l, 1);
      nh3[l] = m.sol_nh3(l, 1);
    }
  }
};

// ---- Mineralisation with static humus pools

TEST(Mineralisation, HumusAndResidueKeepTheirNitrogenAndPhosphorusExceptWhatIsDenitrified) {
  struct Case {
    const char* name;
    float sdnco, water;  // denitrification threshold; water as a share of field capacity
    int septic_layer;    // biozone layer of an active septic system, 0 for none
    bool denitrifies[kLayers + 1];
  } cases[] = {
      {"dry enough: no layer denitrifies", 1.1f, 1, 0, {false, false, false, false}},
      {"wet: every layer denitrifies", 0.9f, 1, 0, {false, true, true, true}},
      {"the biozone keeps its nitrate", 0.9f, 1, 2, {false, true, false, true}},
      {"a dry soil mineralises less and does not denitrify", 0.9f, 0.2f, 0, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = soil_model();
    m->sdnco(1) = c.sdnco;
    for (int l = 1; l <= kLayers; ++l) m->sol_st(l, 1) = c.water * m->sol_fc(l, 1);
    if (c.septic_layer > 0) {
      m->i_sep(1) = c.septic_layer;
      m->isep_opt(1) = 1;
    }
    const LayerTotals before(*m);
    nminrl(*m);

    double denitrified = 0;
    for (int l = 1; l <= kLayers; ++l) {
      const double lost = before.n[l] - nitrogen(*m, l);
      EXPECT_NEAR(phosphorus(*m, l), before.p[l], 1e-4) << "layer " << l;
      if (c.denitrifies[l]) {
        EXPECT_GT(lost, 0.01) << "layer " << l;
      } else {
        EXPECT_NEAR(lost, 0, 1e-4) << "layer " << l;
      }
      denitrified += lost;
    }
    EXPECT_NEAR(m->wdntl, denitrified, 1e-4);
    EXPECT_NEAR(m->wshd_dnit, 0.5 * denitrified, 1e-4);
    EXPECT_GT(m->hmntl, 0);
    EXPECT_GT(m->rmn2tl, 0);
    EXPECT_GT(m->hmptl, 0);
    EXPECT_GT(m->rmptl, 0);
    EXPECT_NEAR(m->wshd_hmn, 0.5f * m->hmntl, 1e-6);
    EXPECT_NEAR(m->wshd_rwn, 0.5f * m->rwntl, 1e-6);
    EXPECT_NEAR(m->wshd_hmp, 0.5f * m->hmptl, 1e-6);
    EXPECT_NEAR(m->wshd_rmn, 0.5f * m->rmn2tl, 1e-6);
    EXPECT_NEAR(m->wshd_rmp, 0.5f * m->rmptl, 1e-6);
    // Residue decomposes in the two surface layers only.
    EXPECT_EQ(m->sol_rsd(3, 1), 2000.0f / 3);
    EXPECT_LT(m->sol_rsd(2, 1), 1000);
  }
}

TEST(Mineralisation, HumusNitrogenMovesTowardsTheActiveShare) {
  auto m = soil_model();
  m->cmn(1) = 0;
  m->rsdco_pl(1) = 0;
  m->decr_min = 0;
  // Layer 1 holds more active humus than its 2% share, layer 2 less.
  m->sol_aorgn(1, 1) = 10;
  m->sol_orgn(1, 1) = 100;
  m->sol_aorgn(2, 1) = 1;
  const LayerTotals before(*m);
  nminrl(*m);
  for (int l = 1; l <= kLayers; ++l) EXPECT_NEAR(nitrogen(*m, l), before.n[l], 2e-5) << l;
  // 1e-5 x (49 x active - stable) moves from active to stable humus.
  EXPECT_NEAR(m->sol_orgn(1, 1) - 100, 1e-5 * (49 * 10 - 100), 1e-5);
  EXPECT_NEAR(m->sol_orgn(2, 1) - 100, 1e-5 * (49 * 1 - 100), 1e-5);
  EXPECT_NEAR(m->rwntl, 1e-5 * (49 * 10 - 100 + 49 - 100 + 49 * 40.0 / 3 - 200.0 / 3), 1e-7);
}

TEST(Mineralisation, FrozenProfileTurnsNothingOver) {
  struct Case {
    const char* name;
    float t1, t2, t3;
    bool layer1_active;
  } cases[] = {
      {"the whole profile frozen", 5, 0, -3, false},
      {"the top layer thawed but judged by the frozen layer below", 5, -1, -1, false},
      {"the top layer frozen but judged by the thawed layer below", -2, 4, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = soil_model();
    m->sdnco(1) = 0;
    m->sol_tmp(1, 1) = c.t1;
    m->sol_tmp(2, 1) = c.t2;
    m->sol_tmp(3, 1) = c.t3;
    auto untouched = soil_model();
    nminrl(*m);
    EXPECT_EQ(m->sol_no3(3, 1), untouched->sol_no3(3, 1));
    EXPECT_EQ(m->sol_aorgn(3, 1), untouched->sol_aorgn(3, 1));
    EXPECT_EQ(m->sol_rsd(1, 1) != untouched->sol_rsd(1, 1), c.layer1_active);
    EXPECT_EQ(m->sol_no3(1, 1) != untouched->sol_no3(1, 1), c.layer1_active);
    EXPECT_EQ(m->sol_orgp(1, 1) != untouched->sol_orgp(1, 1), c.layer1_active);
    if (!c.layer1_active) {
      EXPECT_EQ(m->hmntl, 0);
      EXPECT_EQ(m->rmn2tl, 0);
      EXPECT_EQ(m->wdntl, 0);
      EXPECT_EQ(m->wshd_hmn, 0);
    }
  }
}

TEST(Mineralisation, SkippedYearsTurnOverWithoutSums) {
  auto m = soil_model();
  m->curyr = 1;
  m->sdnco(1) = 0;
  const LayerTotals before(*m);
  nminrl(*m);
  EXPECT_LT(nitrogen(*m, 1), before.n[1]);
  EXPECT_EQ(m->hmntl, 0);
  EXPECT_EQ(m->wdntl, 0);
  EXPECT_EQ(m->wshd_dnit, 0);
  EXPECT_EQ(m->wshd_rmn, 0);
}

// Residue decomposition rate of the top layer, as the share of its
// residue lost today, with no humus mineralisation to change its nitrate.
real residue_rate(int plant, float cn, float decr_min, float cp = 50) {
  auto m = soil_model();
  m->cmn(1) = 0;
  m->idplt(1) = plant;
  m->decr_min = decr_min;
  const real rsd = 2000;
  m->sol_rsd(1, 1) = rsd;
  m->sol_no3(1, 1) = 0.1f;
  m->sol_fon(1, 1) = 0.58f * rsd / cn - 0.1f;
  m->sol_solp(1, 1) = 0.1f;
  m->sol_fop(1, 1) = 0.58f * rsd / cp - 0.1f;
  nminrl(*m);
  return 1 - m->sol_rsd(1, 1) / rsd;
}

TEST(Mineralisation, WideCarbonRatiosSlowTheResidueDown) {
  const real full = residue_rate(1, 10, 0);
  EXPECT_GT(full, 0.01f);
  EXPECT_NEAR(residue_rate(1, 25, 0), full, 1e-6) << "25:1 decomposes at the full crop rate";
  EXPECT_NEAR(residue_rate(1, 50, 0) / full, 0.5f, 1e-4) << "50:1 halves the rate";
  EXPECT_NEAR(residue_rate(1, 10, 0, 400) / full, 0.5f, 1e-4) << "C:P 400:1 halves it as well";
  EXPECT_NEAR(residue_rate(1, 100, 0) / full, 0.125f, 1e-4) << "100:1 an eighth";
  EXPECT_NEAR(residue_rate(1, 50, 0.04f), 0.04f, 1e-6) << "never slower than the minimum rate";
  // Fallow: 0.05 a day whatever the ratio, unless the minimum is larger.
  EXPECT_NEAR(residue_rate(0, 50, 0.01f), 0.05f, 1e-6);
  EXPECT_NEAR(residue_rate(0, 10, 0.08f), 0.08f, 1e-6);
}

TEST(Mineralisation, DenitrificationStartsWholeAtTheSoilWaterThreshold) {
  // Only the bottom layer is warm, so only it turns over; with no humus
  // mineralisation its nitrate is what denitrification finds.
  auto run = [](float water_share) {
    auto m = soil_model();
    m->cmn(1) = 0;
    m->sol_tmp(1, 1) = m->sol_tmp(2, 1) = -1;
    m->sdnco(1) = 0.9f;  // reached at a water share of (0.8 / 0.9)^2
    m->sol_st(3, 1) = water_share * m->sol_fc(3, 1);
    nminrl(*m);
    return m->wdntl / (20.0f / 3);
  };
  const float at = (0.8f / 0.9f) * (0.8f / 0.9f);
  EXPECT_EQ(run(at * 0.999f), 0);
  const real share = run(at * 1.001f);
  EXPECT_GT(share, 0.05f);
  EXPECT_NEAR(run(1), share, 1e-6) << "the loss does not grow with the water above the threshold";
}

// Residue ratios within their thresholds skip the exponential, and layer
// 2 keeps the factors layer 1 took from it.  Over random profiles of
// narrow and wide ratios, warm and frozen, wet and dry, the residue both
// surface layers keep is that of the plain relations, to the bit.
TEST(Mineralisation, ResidueOfRandomProfilesIsThePlainRelationToTheBit) {
  std::mt19937 rng(30);
  std::uniform_real_distribution<real> u(0, 1);
  auto pick = [&](std::initializer_list<real> from) { return *(from.begin() + rng() % from.size()); };
  auto m = soil_model();
  m->cmn(1) = 0;  // no humus turnover: the residue sees the mineral pools as set
  m->nactfr = 0;
  for (int n = 0; n < 3000; ++n) {
    real rsd[3];
    for (int l = 1; l <= 2; ++l) {
      rsd[l] = m->sol_rsd(l, 1) = pick({0.0f, 1e4f * u(rng)});
      m->sol_fon(l, 1) = pick({0.0f, 50 * u(rng)});
      m->sol_no3(l, 1) = pick({0.0f, 40 * u(rng)});
      m->sol_fop(l, 1) = pick({0.0f, 10 * u(rng)});
      m->sol_solp(l, 1) = pick({0.0f, 10 * u(rng)});
      m->sol_tmp(l, 1) = pick({-2.0f, 35 * u(rng)});
      m->sol_st(l, 1) = u(rng) * m->sol_fc(l, 1);
    }
    const real n_pool[3] = {0, m->sol_fon(1, 1) + m->sol_no3(1, 1), m->sol_fon(2, 1) + m->sol_no3(2, 1)};
    const real p_pool[3] = {0, m->sol_fop(1, 1) + m->sol_solp(1, 1), m->sol_fop(2, 1) + m->sol_solp(2, 1)};
    nminrl(*m);

    // Both surface layers turn over by the water and temperature of layer 2.
    const real t = m->sol_tmp(2, 1);
    if (t <= 0) continue;
    const real sut = std::max(0.05f, 0.1f + 0.9f * std::sqrt(m->sol_st(2, 1) / m->sol_fc(2, 1)));
    const real cdg = std::max(0.1f, 0.9f * t / (t + std::exp(9.93f - 0.312f * t)) + 0.1f);
    const real csf = std::sqrt(std::clamp(sut * cdg, 0.0f, 1e6f));
    for (int l = 1; l <= 2; ++l) {
      real cnrf = 1, cprf = 1;
      if (n_pool[l] > 1e-4f) cnrf = std::exp(-0.693f * (std::min(0.58f * rsd[l] / n_pool[l], 500.0f) - 25) / 25);
      if (p_pool[l] > 1e-4f) cprf = std::exp(-0.693f * (std::min(0.58f * rsd[l] / p_pool[l], 5000.0f) - 200) / 200);
      real decr = m->rsdco_pl(1) * std::min({cnrf, cprf, 1.0f}) * csf;
      decr = std::min(1.0f, std::max(m->decr_min, decr));
      ASSERT_EQ(m->sol_rsd(l, 1), std::max(0.0f, std::max(1e-6f, rsd[l]) * (1 - decr))) << n << " layer " << l;
    }
  }
}

TEST(Mineralisation, OneLayerProfileUsesItsOwnWaterAndTemperature) {
  auto m = soil_model();
  m->sol_nly(1) = 1;
  m->sol_tmp(2, 1) = -5;
  nminrl(*m);
  EXPECT_GT(m->hmntl, 0);
  EXPECT_EQ(m->sol_no3(2, 1), 10);
}

// ---- Organic nitrogen with sediment

TEST(OrganicNitrogenWithSediment, ErodedTopLayerLosesItsShareOfEachPool) {
  // 130 kg/ha in 10 mm at 1.3 Mg/m3 (130 t/ha): 1000 mg/kg, twice that
  // with the enrichment ratio; 10 t of sediment off 100 ha carry 0.2 kg/ha.
  struct Case {
    float erorgn, sedyld, sedorgn;
  } cases[] = {
      {0, 10, 0.2f},
      {0.001f, 10, 0.2f},  // too small to be given: the day's enrichment ratio
      {3, 10, 0.3f},
      {0, 0, 0},
  };
  for (const Case& c : cases) {
    auto m = soil_model();
    m->sol_bd(1, 1) = 1.3f;
    m->sol_orgn(1, 1) = 100;
    m->sol_aorgn(1, 1) = 20;
    m->sol_fon(1, 1) = 10;
    m->enratio = 2;
    m->erorgn(1) = c.erorgn;
    m->sedyld(1) = c.sedyld;
    orgn(*m, 0);
    EXPECT_NEAR(m->sedorgn(1), c.sedorgn, 1e-6) << c.erorgn;
    EXPECT_NEAR(130 - nitrogen(*m, 1) + m->sol_no3(1, 1), m->sedorgn(1), 1e-5) << c.erorgn;
    EXPECT_NEAR(m->sol_aorgn(1, 1), 20 * (1 - c.sedorgn / 130), 1e-5) << c.erorgn;
    EXPECT_EQ(m->sol_no3(1, 1), 20) << "nitrate does not move with sediment";
    EXPECT_EQ(m->sol_orgn(2, 1), 100);
  }
}

TEST(OrganicNitrogenWithSediment, HeavyErosionTakesNoMoreThanTheTopLayerHolds) {
  auto m = soil_model();
  m->sol_orgn(1, 1) = 10;
  m->sol_aorgn(1, 1) = 2;
  m->sol_fon(1, 1) = 1;
  m->enratio = 5;
  m->sedyld(1) = 10000;  // 100 t/ha from a 14 t/ha layer
  orgn(*m, 0);
  EXPECT_EQ(m->sol_orgn(1, 1), 0);
  EXPECT_EQ(m->sol_aorgn(1, 1), 0);
  EXPECT_EQ(m->sol_fon(1, 1), 0);
  EXPECT_NEAR(m->sedorgn(1), 13, 1e-4) << "the loss is what the pools held";
}

TEST(OrganicNitrogenWithSediment, SubbasinFormUsesTheSubbasinsTopLayerAndArea) {
  auto m = land_model(2, 0, 2);
  m->sub_fr(1) = 0.5f;  // 50 ha of the 100 ha watershed
  for (int j = 1; j <= 2; ++j) {
    m->sol_z(1, j) = 10;
    m->sol_bd(1, j) = j == 1 ? 1.2f : 1.4f;
    m->sol_orgn(1, j) = j == 1 ? 100 : 200;
    m->sol_aorgn(1, j) = 20;
    m->sol_fon(1, j) = 10;
  }
  m->ihru = 2;
  m->enratio = 2;
  m->sedyld(2) = 10;
  orgn(*m, 1);
  // 180 kg/ha on average in 130 t/ha, enriched twice, 10 t over 50 ha.
  EXPECT_NEAR(m->sedorgn(2), 0.001 * (180 * 2 / 0.13) * 10 / 50, 1e-5);
  EXPECT_EQ(m->sol_orgn(1, 2), 200);
  EXPECT_EQ(m->sol_aorgn(1, 2), 20);
  EXPECT_EQ(m->sol_fon(1, 2), 10);
}

// ---- Denitrification of one layer for the carbon models

TEST(Denitrification, AirFilledPoresSlowIt) {
  struct Case {
    float void_share, vof;
  } cases[] = {{0, 1}, {0.04f, 0.5f}, {0.08f, 1 / 33.0f}};
  for (const Case& c : cases) {
    auto m = soil_model();
    real wdn = -1;
    ndenit(*m, 2, 1, 0.6f, wdn, c.void_share);
    const real expected = 10 * (1 - std::exp(-1.4f * 0.6f * c.vof * 0.75f));
    EXPECT_NEAR(wdn, expected, 1e-5) << c.void_share;
    EXPECT_NEAR(m->sol_no3(2, 1), 10 - wdn, 1e-6) << c.void_share;
  }
}

// ---- Nitrification and volatilisation

TEST(NitrificationVolatilisation, AmmoniumBecomesNitrateOrIsVolatilised) {
  struct Case {
    const char* name;
    float water, nh3;  // water as a share of field capacity; ammonium of every layer
    bool nitrifies;
  } cases[] = {
      {"moist", 1, 5, true},
      {"a quarter of field capacity is enough", 0.25f, 5, true},
      {"dry: volatilisation only", 0, 5, false},
      {"hardly any ammonium: the floor holds", 1, 1.5e-6f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = soil_model();
    for (int l = 1; l <= kLayers; ++l) {
      m->sol_st(l, 1) = c.water * m->sol_fc(l, 1);
      m->sol_nh3(l, 1) = c.nh3;
      m->sol_tmp(l, 1) = 25;
      if (c.nh3 < 1e-5f) m->sol_no3(l, 1) = 0;
    }
    const LayerTotals before(*m);
    nitvol(*m);
    double nitrified = 0, lost = 0;
    for (int l = 1; l <= kLayers; ++l) {
      EXPECT_GE(m->sol_nh3(l, 1), 1e-6f) << l;
      // Too deep to volatilise, the dry bottom layer keeps its ammonium.
      if (c.nitrifies || l < kLayers) {
        EXPECT_LT(m->sol_nh3(l, 1), before.nh3[l]) << l;
      }
      nitrified += m->sol_no3(l, 1) - before.no3[l];
      lost += before.nh3[l] + before.no3[l] - m->sol_nh3(l, 1) - m->sol_no3(l, 1);
    }
    EXPECT_NEAR(m->wshd_nitn, 0.5 * nitrified, 1e-5);
    // The floor may keep up to 1e-6 kg/ha of ammonium in each layer.
    EXPECT_NEAR(m->wshd_voln, 0.5 * lost, c.nh3 < 1e-5f ? 0.5e-6 * kLayers : 1e-5);
    if (c.nitrifies) {
      EXPECT_GT(nitrified, 0);
    } else {
      EXPECT_EQ(nitrified, 0);
    }
    if (c.nh3 < 1e-5f) {
      for (int l = 1; l <= kLayers; ++l) EXPECT_EQ(m->sol_nh3(l, 1), 1e-6f) << l;
    } else {
      EXPECT_GT(lost, 0);
    }
  }
}

TEST(NitrificationVolatilisation, VolatilisationFallsOffWithDepth) {
  auto m = soil_model();
  for (int l = 1; l <= kLayers; ++l) {
    m->sol_st(l, 1) = 0;
    m->sol_nh3(l, 1) = 5;
  }
  nitvol(*m);
  // At a mid-depth of 5 mm nearly all of the rate; at 650 mm none.
  EXPECT_LT(m->sol_nh3(1, 1), m->sol_nh3(2, 1));
  EXPECT_NEAR(m->sol_nh3(3, 1), 5, 1e-5);
}

// The depth factor of each layer is kept from day to day: after the
// layer depths change, a day's volatilisation is to the bit that of a
// profile that had those depths from the start.
TEST(NitrificationVolatilisation, DepthFactorFollowsTheLayerDepthsFromDayToDay) {
  struct Case {
    const char* name;
    float z[kLayers];
  } cases[] = {
      {"the same depths a second day", {10, 300, 1000}},
      {"a deeper top layer moves the middles of layers 1 and 2", {40, 300, 1000}},
      {"a shallower profile", {5, 100, 400}},
      {"a top layer of no thickness volatilises at the surface rate", {0, 300, 1000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto kept = soil_model();
    auto fresh = soil_model();
    for (int l = 1; l <= kLayers; ++l) kept->sol_st(l, 1) = fresh->sol_st(l, 1) = 0;
    nitvol(*kept);
    for (int l = 1; l <= kLayers; ++l) {
      kept->sol_nh3(l, 1) = fresh->sol_nh3(l, 1);
      kept->sol_no3(l, 1) = fresh->sol_no3(l, 1);
      kept->sol_z(l, 1) = fresh->sol_z(l, 1) = c.z[l - 1];
    }
    nitvol(*kept);
    nitvol(*fresh);
    for (int l = 1; l <= kLayers; ++l) {
      EXPECT_EQ(kept->sol_nh3(l, 1), fresh->sol_nh3(l, 1)) << l;
      EXPECT_EQ(kept->sol_no3(l, 1), fresh->sol_no3(l, 1)) << l;
    }
  }
}

TEST(NitrificationVolatilisation, ColdLayersAndTheBiozoneKeepTheirAmmonium) {
  auto m = soil_model();
  m->sol_tmp(1, 1) = 5.02f;  // rate factor under 0.001
  m->sol_tmp(2, 1) = 5.03f;
  m->i_sep(1) = 3;
  m->isep_opt(1) = 1;
  nitvol(*m);
  EXPECT_EQ(m->sol_nh3(1, 1), 5);
  EXPECT_EQ(m->sol_no3(1, 1), 20);
  EXPECT_LT(m->sol_nh3(2, 1), 2.5f);
  EXPECT_EQ(m->sol_nh3(3, 1), 5.0f / 3);
  EXPECT_EQ(m->sol_no3(3, 1), 20.0f / 3);
  // Only layer 2 counts.
  EXPECT_NEAR(m->wshd_nitn + m->wshd_voln, 0.5 * (2.5 - m->sol_nh3(2, 1)), 1e-6);
}

// ---- Rain and deposition

TEST(RainAndDeposition, ReachTheTopLayerByTheDepositionMode) {
  struct Case {
    const char* name;
    int mode, month;
    bool leap;
    float no3pcp, no3, nh3;
  } cases[] = {
      // 10 mm of rain at 0.5 mg/l nitrate and 0.3 mg/l ammonium.
      {"annual: a 365th of the year's dry deposition", 0, 4, false, 0.05f, 0.05f + 7.3f / 365, 0.03f + 3.65f / 365},
      {"January spreads the month's over 31 days", 1, 1, false, 0.05f, 0.05f + 3.1f / 31, 0.03f + 6.2f / 31},
      {"February of a common year over 28", 1, 2, false, 0.05f, 0.05f + 3.1f / 28, 0.03f + 6.2f / 28},
      {"February of a leap year over 29", 1, 2, true, 0.05f, 0.05f + 3.1f / 29, 0.03f + 6.2f / 29},
      {"daily: the day's deposition whole", 2, 4, false, 0.05f, 0.05f + 0.02f, 0.03f + 0.01f},
      {"no such mode adds nothing", 3, 4, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = soil_model();
    m->iatmodep = c.mode;
    m->i_mo = c.month;
    for (int k = 1; k <= 13; ++k) m->ndays(k) = c.leap ? m->ndays_leap(k) : m->ndays_noleap(k);
    m->precipday = 10;
    m->rcn_sub(1) = 0.5f;
    m->rammo_sub(1) = 0.3f;
    m->drydep_no3(1) = 7.3f;
    m->drydep_nh4(1) = 3.65f;
    m->mo_atmo = 2;
    m->rcn_mo(2, 1) = 0.5f;
    m->rammo_mo(2, 1) = 0.3f;
    m->drydep_no3_mo(2, 1) = 3.1f;
    m->drydep_nh4_mo(2, 1) = 6.2f;
    m->rcn_mo(1, 1) = m->rammo_mo(1, 1) = m->drydep_no3_mo(1, 1) = m->drydep_nh4_mo(1, 1) = 99;
    m->rcn_d(1) = 0.5f;
    m->rammo_d(1) = 0.3f;
    m->drydep_no3_d(1) = 0.02f;
    m->drydep_nh4_d(1) = 0.01f;
    nrain(*m);
    EXPECT_NEAR(m->no3pcp, c.no3pcp, 1e-7);
    EXPECT_NEAR(m->sol_no3(1, 1) - 20, c.no3, 4e-6);
    EXPECT_NEAR(m->sol_nh3(1, 1) - 5, c.nh3, 4e-6);
    EXPECT_EQ(m->sol_no3(2, 1), 10);
    EXPECT_NEAR(m->wshd_raino3, 0.5f * c.no3pcp, 1e-8);
  }
}

// ---- Nitrate transport

// The soil model with the day's water: 5 mm of runoff; percolation and
// lateral flow out of each layer; tile flow from layer 2.
std::unique_ptr<Model> wet_day() {
  auto m = soil_model();
  m->surfq(1) = 5;
  m->anion_excl(1) = 0.5f;
  m->nperco(1) = 0.2f;
  const float prk[] = {1.5f, 8, 3}, flat[] = {0.2f, 1, 0.5f};
  for (int l = 1; l <= kLayers; ++l) {
    m->sol_prk(l, 1) = prk[l - 1];
    m->flat(l, 1) = flat[l - 1];
  }
  m->ldrain(1) = 2;
  m->qtile = 4;
  return m;
}

double soil_no3(const Model& m) {
  double s = 0;
  for (int l = 1; l <= m.sol_nly(1); ++l) s += m.sol_no3(l, 1);
  return s;
}

TEST(NitrateTransport, NitrateLeavesOnlyWithTheWater) {
  struct Case {
    const char* name;
    int ldrain, septic;
    float dis_stream, delivered, latno3_before;
  } cases[] = {
      {"next to the stream", 2, 0, 0, 1, 0},
      {"27 m away half of the lateral nitrate is lost", 2, 0, 27, 1 - (2.18f * 27 - 8.63f) / 100, 0},
      {"no tile drain", 0, 0, 0, 1, 0},
      {"a failing septic system", 2, 2, 3.95f, 1, 0},
      {"lateral nitrate already there is delivered with today's", 2, 0, 27, 1 - (2.18f * 27 - 8.63f) / 100, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = wet_day();
    m->ldrain(1) = c.ldrain;
    m->isep_opt(1) = c.septic;
    m->dis_stream(1) = c.dis_stream;
    m->latno3(1) = c.latno3_before;
    const double before = soil_no3(*m);
    nlch(*m);
    const double lateral = m->latno3(1) / c.delivered - c.latno3_before;
    EXPECT_GT(lateral, 0);
    EXPECT_GT(m->surqno3(1), 0);
    EXPECT_GT(m->percn(1), 0);
    EXPECT_EQ(m->tileno3(1) > 0, c.ldrain > 0);
    EXPECT_NEAR(before - soil_no3(*m), m->surqno3(1) + lateral + m->tileno3(1) + m->percn(1), 1e-5);
  }
}

TEST(NitrateTransport, NoWaterMovesNoNitrate) {
  auto m = wet_day();
  m->surfq(1) = 0;
  m->qtile = 0;
  for (int l = 1; l <= kLayers; ++l) m->sol_prk(l, 1) = m->flat(l, 1) = 0;
  nlch(*m);
  EXPECT_EQ(m->sol_no3(1, 1), 20);
  EXPECT_EQ(m->sol_no3(2, 1), 10);
  EXPECT_EQ(m->sol_no3(3, 1), 20.0f / 3);
  EXPECT_EQ(m->surqno3(1), 0);
  EXPECT_EQ(m->latno3(1), 0);
  EXPECT_EQ(m->tileno3(1), 0);
  EXPECT_EQ(m->percn(1), 0);
}

TEST(NitrateTransport, RunoffCarriesThePercolateConcentrationTimesTheCoefficient) {
  // One layer: what leaves the profile is the layer's percolate.
  for (int septic : {0, 2}) {
    auto m = wet_day();
    m->sol_nly(1) = 1;
    m->isep_opt(1) = septic;
    nlch(*m);
    const real percolate = m->percn(1) / m->sol_prk(1, 1);
    const real ratio = septic == 2 ? 1 : 0.2f;
    EXPECT_NEAR(m->surqno3(1) / m->surfq(1), ratio * percolate, 1e-5) << septic;
    EXPECT_NEAR(m->latno3(1) / m->flat(1, 1), ratio * percolate, 1e-5) << septic;
  }
}

TEST(NitrateTransport, PercolationCarriesNitrateDownTheProfile) {
  auto m = wet_day();
  m->sol_no3(1, 1) = 40;
  m->sol_no3(2, 1) = 0;
  m->sol_no3(3, 1) = 0;
  m->qtile = 0;
  nlch(*m);
  EXPECT_GT(m->sol_no3(2, 1), 0);
  EXPECT_GT(m->sol_no3(3, 1), 0);
  EXPECT_GT(m->percn(1), 0);
  EXPECT_NEAR(40 - soil_no3(*m), m->surqno3(1) + m->latno3(1) + m->percn(1), 1e-5);
}

// A layer that only a trace of water leaves takes its share without the
// exponential; over random profiles with dry, trickling and wet layers
// every layer's nitrate and every flow is that of the plain formulas, to
// the bit.
TEST(NitrateTransport, FlowsOfRandomProfilesAreThePlainFormulasToTheBit) {
  std::mt19937 rng(30);
  std::uniform_real_distribution<real> u(0, 1);
  auto pick = [&](std::initializer_list<real> from) { return *(from.begin() + rng() % from.size()); };
  auto m = wet_day();
  m->ldrain(1) = 0;
  for (int n = 0; n < 5000; ++n) {
    // The day's loads start at 0, as each day's clearing leaves them.
    m->surqno3(1) = m->latno3(1) = m->percn(1) = 0;
    m->surfq(1) = pick({0.0f, 1e-9f, 20 * u(rng)});
    real no3[kLayers + 1];
    for (int l = 1; l <= kLayers; ++l) {
      m->sol_prk(l, 1) = pick({0.0f, 1e-9f, 1e-6f * u(rng), 30 * u(rng)});
      m->flat(l, 1) = pick({0.0f, 1e-8f, 3 * u(rng)});
      m->sol_ul(l, 1) = pick({1e-3f, 200 * u(rng)});
      no3[l] = m->sol_no3(l, 1) = pick({0.0f, 5e-7f, 40 * u(rng)});
    }
    nlch(*m);

    real perc = 0, lateral = 0, surq = 0;
    for (int l = 1; l <= kLayers; ++l) {
      real& x = no3[l];
      x += perc;
      if (x < 1e-6f) x = 0;
      real vv = l == 1 ? m->surfq(1) : 0.0f;
      vv = vv + m->sol_prk(l, 1) + m->flat(l, 1) + 1e-10f;
      const real ww = (1 - m->anion_excl(1)) * m->sol_ul(l, 1);
      const real vno3 = x * (1 - std::exp(-vv / ww));
      real co = vv > 1e-10f ? vno3 / vv : 0.0f;
      if (co < 0) co = 0;
      const real cosurf = co * m->nperco(1);
      if (l == 1) {
        surq = std::min(m->surfq(1) * cosurf, x);
        x -= surq;
      }
      const real ssfn = std::min(m->flat(l, 1) * (l == 1 ? cosurf : co), x);
      lateral += ssfn;
      x -= ssfn;
      perc = std::min(co * m->sol_prk(l, 1), x);
      x -= perc;
      ASSERT_EQ(m->sol_no3(l, 1), x) << n << " layer " << l;
    }
    ASSERT_EQ(m->surqno3(1), surq) << n;
    ASSERT_EQ(m->percn(1), perc) << n;
    ASSERT_EQ(m->latno3(1), lateral) << n;
  }
}

TEST(NitrateTransport, DistanceToTheStream) {
  struct Case {
    float dis_stream, delivered;
  } cases[] = {
      {0, 1},      {3.95f, 1}, {20, 1 - (2.18f * 20 - 8.63f) / 100}, {49.82f, 1 - (2.18f * 49.82f - 8.63f) / 100},
      {49.84f, 0}, {200, 0},
  };
  real all = 0;
  for (const Case& c : cases) {
    auto m = wet_day();
    m->dis_stream(1) = c.dis_stream;
    nlch(*m);
    if (c.dis_stream == 0) all = m->latno3(1);
    EXPECT_NEAR(m->latno3(1), all * c.delivered, 1e-7) << c.dis_stream;
  }
  EXPECT_GT(all, 0);
}

TEST(NitrateTransport, EffluentNitrateInTheRunoffStays) {
  auto m = wet_day();
  m->surqno3(1) = 0.5f;  // a failing septic system's effluent backed up to the surface
  const double before = soil_no3(*m);
  nlch(*m);
  EXPECT_GT(m->surqno3(1), 0.5f);
  EXPECT_NEAR(before - soil_no3(*m), m->surqno3(1) - 0.5 + m->latno3(1) + m->tileno3(1) + m->percn(1), 1e-5);
}

}  // namespace
}  // namespace ws

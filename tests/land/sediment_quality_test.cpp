// What leaves an HRU with its sediment and in its water: the enrichment
// ratio of the sediment, the phosphorus the sediment takes from the top
// layer, and the chlorophyll-a, oxygen demand and dissolved oxygen of the
// day's water yield.
#include <gtest/gtest.h>

#include <cmath>

#include "control/command_dispatcher.h"
#include "land/hru_chain.h"
#include "land_fixture.h"
#include "state/hydrograph_slots.h"

namespace ws {
namespace {

TEST(EnrichmentRatio, FallsWithTheSedimentConcentrationUpToItsCap) {
  struct Case {
    real sedyld, surfq, enratio;
  } cases[] = {
      // 100 ha under 1 mm of runoff is 1000 m3: 1000 t of sediment is 1 t/m3.
      {1000, 1, 0.78f},
      {10, 1, 0.78f * std::pow(0.01f, -0.2468f)},
      // Dilute sediment is enriched at most 3.5 times.
      {2, 1, 3.5f},
      {0.5f, 20, 3.5f},
  };
  for (const Case& c : cases) {
    auto m = land_model();
    m->sedyld(1) = c.sedyld;
    m->surfq(1) = c.surfq;
    enrsb(*m, 0);
    EXPECT_NEAR(m->enratio, c.enratio, 1e-5f * c.enratio) << c.sedyld << " t in " << c.surfq << " mm";
    EXPECT_EQ(m->sedyld(1), c.sedyld);
  }
}

TEST(EnrichmentRatio, TracesOfSedimentAreClearedWithTheirSizeClasses) {
  auto m = land_model();
  m->surfq(1) = 5;
  m->enratio = 2;
  m->sedyld(1) = 0.00005f;
  HruArray<real>* classes[] = {&m->sanyld, &m->silyld, &m->clayld, &m->sagyld, &m->lagyld};
  for (HruArray<real>* c : classes) (*c)(1) = 0.00001f;
  enrsb(*m, 0);
  EXPECT_EQ(m->sedyld(1), 0);
  for (HruArray<real>* c : classes) EXPECT_EQ((*c)(1), 0);
  EXPECT_EQ(m->enratio, 0);
}

// The top layer of 10 mm at bulk density 1.3 of an HRU of 100 ha, with
// organic P in humus, residue and manure and mineral P in the active and
// stable pools.
struct SedimentP : ::testing::Test {
  std::unique_ptr<Model> m = land_model();
  void SetUp() override {
    m->sol_z(1, 1) = 10;
    m->sol_bd(1, 1) = 1.3f;
    m->sol_orgp(1, 1) = 50;
    m->sol_fop(1, 1) = 5;
    m->sol_mp(1, 1) = 2;
    m->sol_actp(1, 1) = 20;
    m->sol_stap(1, 1) = 80;
    m->enratio = 2;
  }
  double organic() const { return double{m->sol_orgp(1, 1)} + m->sol_fop(1, 1) + m->sol_mp(1, 1); }
};

TEST_F(SedimentP, LoadsAreWhatTheTopLayerLoses) {
  struct Case {
    const char* name;
    real sedyld, erorgp, orgp, fop, mp;
    real sedp;  // expected total, kg/ha (0: the layer's whole P)
  } cases[] = {
      // 157 kg/ha in 10 mm at 1.3 is 1207.7 mg/kg, twice that in the
      // sediment: 10 t over 100 ha carry 0.2415 kg/ha.
      {"enriched by the ratio of the day", 10, 0, 50, 5, 2, 0.001f * 157 * 2 / 0.13f * 10 / 100},
      {"enriched by the HRU's ratio", 10, 1.5f, 50, 5, 2, 0.001f * 157 * 1.5f / 0.13f * 10 / 100},
      // Heavy erosion of a thin layer takes no more than the layer holds.
      {"more than the layer holds", 20000, 0, 50, 5, 2, 0},
      // Without organic P the mineral P still leaves with the sediment.
      {"no organic P", 10, 0, 0, 0, 0, 0.001f * 100 * 2 / 0.13f * 10 / 100},
      {"a trace of organic P", 10, 0, 0.0004f, 0, 0.0002f, 0.001f * 100.0006f * 2 / 0.13f * 10 / 100},
  };
  for (const Case& c : cases) {
    SetUp();
    m->sedyld(1) = c.sedyld;
    m->erorgp(1) = c.erorgp;
    m->sol_orgp(1, 1) = c.orgp;
    m->sol_fop(1, 1) = c.fop;
    m->sol_mp(1, 1) = c.mp;
    const double org0 = organic(), act0 = m->sol_actp(1, 1), sta0 = m->sol_stap(1, 1);
    psed(*m, 0);
    const double loads = double{m->sedorgp(1)} + m->sedminpa(1) + m->sedminps(1);
    EXPECT_NEAR(loads, c.sedp > 0 ? c.sedp : org0 + act0 + sta0, 1e-5 * loads) << c.name;
    EXPECT_NEAR(org0 - organic(), m->sedorgp(1), 1e-6 * org0 + 1e-7) << c.name;
    EXPECT_NEAR(act0 - m->sol_actp(1, 1), m->sedminpa(1), 1e-6 * act0) << c.name;
    EXPECT_NEAR(sta0 - m->sol_stap(1, 1), m->sedminps(1), 1e-6 * sta0) << c.name;
    for (real pool : {m->sol_orgp(1, 1), m->sol_fop(1, 1), m->sol_mp(1, 1), m->sol_actp(1, 1), m->sol_stap(1, 1)})
      EXPECT_GE(pool, 0) << c.name;
    // The forms leave in the shares they have in the layer.
    if (c.sedp > 0) {
      EXPECT_NEAR(m->sedminps(1), 4 * m->sedminpa(1), 1e-6) << c.name;
    }
  }
}

TEST_F(SedimentP, OrganicPoolsGiveInProportion) {
  m->sedyld(1) = 1000;
  psed(*m, 0);
  ASSERT_GT(m->sedorgp(1), 1);
  const real share = m->sedorgp(1) / 57;
  EXPECT_NEAR(50 - m->sol_orgp(1, 1), 50 * share, 1e-4);
  EXPECT_NEAR(5 - m->sol_fop(1, 1), 5 * share, 1e-5);
  EXPECT_NEAR(2 - m->sol_mp(1, 1), 2 * share, 1e-5);
}

// The subbasin forms: the top layer and runoff of the subbasin, each HRU
// weighted by its share (one weight for organic and mineral phosphorus),
// the loads over the subbasin's area, and no pool touched.
TEST(SedimentSubbasinForms, UseTheSubbasinsTopLayerRunoffAndArea) {
  auto m = land_model(2);
  m->hru_fr(1) = 0.25f;
  m->hru_fr(2) = 0.75f;
  m->sub_fr(1) = 1;
  m->da_ha = 400;
  for (int j = 1; j <= 2; ++j) {
    m->sol_z(1, j) = 10;
    m->sol_bd(1, j) = j == 1 ? 1.2f : 1.6f;
    m->sol_orgp(1, j) = 40.0f * j;
    m->sol_actp(1, j) = 10.0f * j;
    m->sol_stap(1, j) = 30.0f * j;
    m->surfq(j) = 4.0f * j;
  }
  m->ihru = 1;
  m->sedyld(1) = 800;
  enrsb(*m, 1);
  const double runoff = (0.25 * 4 + 0.75 * 8) * 400;  // mm x ha
  EXPECT_NEAR(m->enratio, 0.78 * std::pow(0.1 * 800 / runoff, -0.2468), 1e-4);
  const double orgp = 0.25 * 40 + 0.75 * 80, actp = 0.25 * 10 + 0.75 * 20, stap = 0.25 * 30 + 0.75 * 60;
  const double bd = 0.25 * 1.2 + 0.75 * 1.6;
  const double sedp = 0.001 * (orgp + actp + stap) * m->enratio / (bd * 10 / 100) * 800 / 400;
  psed(*m, 1);
  EXPECT_NEAR(m->sedorgp(1), sedp * orgp / (orgp + actp + stap), 1e-5 * sedp);
  EXPECT_NEAR(m->sedminpa(1), sedp * actp / (orgp + actp + stap), 1e-5 * sedp);
  EXPECT_NEAR(m->sedminps(1), sedp * stap / (orgp + actp + stap), 1e-5 * sedp);
  EXPECT_EQ(m->sol_orgp(1, 1), 40);
  EXPECT_EQ(m->sol_actp(1, 1), 10);
  EXPECT_EQ(m->sol_stap(1, 1), 30);
}

// A 100 ha HRU yielding 10 mm of surface runoff with 5 t of sediment.
struct WaterQuality : ::testing::Test {
  std::unique_ptr<Model> m = land_model();
  void SetUp() override {
    m->tmpav(1) = 20;
    m->surfq(1) = 10;
    m->sedyld(1) = 5;
    m->sedorgn(1) = 2;
    m->surqno3(1) = 1;
    m->sol_cbn(1, 1) = 1.5f;
    m->enratio = 2;
    m->chla_subco = 0.4f;
  }
};

TEST_F(WaterQuality, OxygenSaturationIsThePublishedValue) {
  struct Case {
    real tmpav, soxy;
  } cases[] = {
      // Air at 20 deg C gives water at 20 deg C: 9.092 mg/l (APHA 4500-O).
      {20, 9.092f},
      // Water at 0.1 deg C or colder is taken at 0.1 deg C: 14.580 mg/l.
      {-6.6f, 14.580f},
      {-20, 14.580f},
  };
  // Near freezing the single-precision terms of the relation, some
  // hundreds each, cancel to a few units: about 0.01 mg/l of rounding.
  const real tolerance[] = {0.001f, 0.02f, 0.02f};
  real soxy[3];
  int n = 0;
  for (const Case& c : cases) {
    SetUp();
    m->tmpav(1) = c.tmpav;
    m->sedyld(1) = 0;  // no organic carbon: the water is saturated
    subwq(*m);
    soxy[n] = m->soxy;
    EXPECT_NEAR(m->soxy, c.soxy, tolerance[n++]) << c.tmpav;
    EXPECT_EQ(m->cbodu(1), 0);
    EXPECT_EQ(m->doxq(1), m->soxy);
  }
  EXPECT_EQ(soxy[1], soxy[2]);
}

TEST_F(WaterQuality, RunoffDayCarriesChlorophyllAndOxygenDemand) {
  subwq(*m);
  // 0.4 x 100 x 3 kg/ha over 10 mm.
  EXPECT_NEAR(m->chl_a(1), 12, 1e-5);
  // 1.5 % carbon, enriched twice, in 5 t: 150 kg over 10 mm on 1 km2.
  EXPECT_NEAR(m->cbodu(1), 2.7f * 150 / 10, 1e-4);
  EXPECT_NEAR(m->doxq(1), m->soxy * std::exp(-4.05f), 1e-5);
  // The yield itself is formed later in the day.
  EXPECT_EQ(m->qdr(1), 0);

  // Carbon model 2 gives the carbon on the sediment itself (kg C/ha).
  SetUp();
  m->czenk = 2;
  m->sedc_d(1) = 1.5f;
  m->sol_cbn(1, 1) = 0;
  subwq(*m);
  EXPECT_NEAR(m->cbodu(1), 2.7f * 150 / 10, 1e-4);
}

TEST_F(WaterQuality, EveryFlowOfTheDayDilutes) {
  // 10 mm of runoff, 4 of lateral flow, 3 of tile flow, 2 and 1 of shallow
  // and deep groundwater: 20 mm.
  m->latq(1) = 4;
  m->qtile = 3;
  m->gw_q(1) = 2;
  m->gw_qdeep(1) = 1;
  subwq(*m);
  EXPECT_NEAR(m->chl_a(1), 6, 1e-5);
  EXPECT_NEAR(m->cbodu(1), 2.7f * 150 / 20, 1e-4);
}

TEST_F(WaterQuality, NoWaterGivesNothing) {
  for (const real surfq : {0.0f, 0.0001f}) {
    SetUp();
    m->chl_a(1) = m->cbodu(1) = m->doxq(1) = 7;
    m->surfq(1) = surfq;
    subwq(*m);
    EXPECT_EQ(m->chl_a(1), 0) << surfq;
    EXPECT_EQ(m->cbodu(1), 0) << surfq;
    EXPECT_EQ(m->doxq(1), 0) << surfq;
  }
}

// A field on a day of 60 mm of rain through the whole HRU chain: its
// runoff carries sediment phosphorus, soluble phosphorus and oxygen demand
// into the subbasin.
TEST(WaterQualityInTheChain, RunoffDayGivesItsLoads) {
  auto m = land_model(1);
  m->curyr = 0;
  set_soil(*m, 1, 120, 220, 90, 80);
  m->curyr = 1;
  m->usle_mult(1) = 0.02f;
  m->det_sil(1) = 1;
  m->chla_subco = 0.4f;
  for (int l = 1; l <= 2; ++l) {
    m->sol_z(l, 1) = 300.0f * static_cast<float>(l);
    m->sol_bd(l, 1) = 1.4f;
    m->conv_wt(l, 1) = 4.2e6f;
    m->sol_cbn(l, 1) = 1.5f;
    m->pperco_sub(l, 1) = 10;
    m->sol_solp(l, 1) = 10;
    m->sol_actp(l, 1) = 20;
    m->sol_stap(l, 1) = 80;
    m->sol_orgp(l, 1) = 50;
    m->sol_clay(l, 1) = 20;
  }
  m->phoskd(1) = 175;
  m->psp(1) = 0.4f;
  set_rain(*m, 1, 60);
  subbasin_command(*m);
  ASSERT_GT(m->surfq(1), 1);
  ASSERT_GT(m->sedyld(1), 0);
  EXPECT_GT(m->enratio, 0);
  EXPECT_GT(m->sedminps(1), 0);
  EXPECT_GT(m->surqsolp(1), 0);
  EXPECT_GT(m->cbodu(1), 0);
  EXPECT_GT(m->doxq(1), 0);
  EXPECT_LT(m->doxq(1), m->soxy);
  EXPECT_GT(m->varoute(slot::kCbod, 2), 0) << "CBOD of the subbasin";
}

}  // namespace
}  // namespace ws

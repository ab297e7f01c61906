// The initialisation after all input: area fractions and drainage areas,
// water use, flow timing and unit hydrographs, ponds and wetlands.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "common/input_error.h"
#include "input/input.h"
#include "input/post_input_init.h"
#include "startup_input_fixture.h"

namespace ws {
namespace {

struct Command {
  int code, out, n1, n2;
  float r = 0;
};

void command_table(Model& m, const std::vector<Command>& cmds) {
  int k = 1;
  for (const Command& c : cmds) {
    m.icodes(k) = c.code;
    m.ihouts(k) = c.out;
    m.inum1s(k) = c.n1;
    m.inum2s(k) = c.n2;
    m.rnum1s(k) = c.r;
    ++k;
  }
}

// Two subbasins of 5 and 3 km2, HRUs 1-2 in the first and 3 in the second.
std::unique_ptr<Model> two_subbasins() {
  auto m = sized_model({.msub = 2, .mhru = 3, .mlyr = 4, .mhyd = 10, .mch = 2, .mpst = 1, .mpdb = 1, .mcrdb = 5});
  m->subtot = 2;
  m->nhru = 3;
  m->sub_km(1) = 5;
  m->sub_km(2) = 3;
  m->da_km = 8;
  const int sub[] = {1, 1, 2};
  const float fr[] = {0.6f, 0.4f, 1};
  const int plant[] = {4, 1, 4};  // plant 1 is open water
  for (int j = 1; j <= 3; ++j) {
    m->hru_sub(j) = sub[j - 1];
    m->hru_fr(j) = fr[j - 1];
    m->hru_km(j) = fr[j - 1] * m->sub_km(sub[j - 1]);
    m->idplt(j) = plant[j - 1];
  }
  m->hru1(1) = 1;
  m->hrutot(1) = 2;
  m->hru1(2) = 3;
  m->hrutot(2) = 1;
  m->bio_e(4) = 39;
  m->bio_e(1) = 0;
  return m;
}

TEST(AreasAndDrainage, FractionsAndTheDrainageAreaOfEveryHydrograph) {
  auto m = two_subbasins();
  command_table(*m, {
                        {1, 1, 1, 0},     // subbasin 1
                        {1, 2, 2, 0},     // subbasin 2
                        {7, 3, 1, 0, 2},  // monthly inflow record of 2 km2
                        {2, 4, 1, 1},     // reach 1 routes subbasin 1
                        {5, 5, 4, 3},     // add the record
                        {5, 6, 5, 2},     // add subbasin 2
                        {2, 7, 2, 6},     // reach 2 routes it all
                        {3, 8, 1, 7},     // reservoir
                        {0, 0, 0, 0},
                        {1, 9, 1, 0},  // after the end: not looked at
                    });
  rteinit(*m);
  EXPECT_FLOAT_EQ(m->da_ha, 800);
  EXPECT_FLOAT_EQ(m->sub_fr(1), 5.0f / 8);
  EXPECT_FLOAT_EQ(m->sub_fr(2), 3.0f / 8);
  EXPECT_FLOAT_EQ(m->hru_dafr(1), 3.0f / 8);
  EXPECT_FLOAT_EQ(m->hru_dafr(2), 2.0f / 8);
  EXPECT_FLOAT_EQ(m->hru_dafr(3), 3.0f / 8);
  // The water HRU is not land.
  EXPECT_FLOAT_EQ(m->subfr_nowtr(1), 0.6f);
  EXPECT_FLOAT_EQ(m->subfr_nowtr(2), 1);

  const float area[] = {5, 3, 2, 5, 7, 10, 10, 10, 0};
  for (int h = 1; h <= 9; ++h) EXPECT_FLOAT_EQ(m->hyd_dakm(h), area[h - 1]) << "hydrograph " << h;
  EXPECT_FLOAT_EQ(m->rch_dakm(1), 5);
  EXPECT_FLOAT_EQ(m->rch_dakm(2), 10);
}

// An HRU that takes 0.4 of a 3 km2 unit and 0.6 of a 2 km2 unit of a 10 km2 subbasin.
// One subbasin of two HRUs, each half of its area (HRU fraction f), and
// two routing units of 3 and 2 km2 sharing the HRUs 0.4/0.6 and 0.6/0.4.
std::unique_ptr<Model> two_routing_units(int iroutunit, real sub_km, real f) {
  auto m = sized_model({.msub = 1, .mhru = 2, .mlyr = 4, .mhyd = 4, .mch = 1, .mpst = 1, .mpdb = 1, .mcrdb = 1,
                        .mru = 2});
  m->iroutunit = iroutunit;
  m->subtot = 1;
  m->nhru = 2;
  m->sub_km(1) = sub_km;
  m->da_km = sub_km;
  m->hru1(1) = 1;
  m->hrutot(1) = 2;
  for (int j = 1; j <= 2; ++j) {
    m->hru_sub(j) = 1;
    m->hru_fr(j) = j == 1 ? f : 1 - f;
    m->hru_km(j) = m->hru_fr(j) * sub_km;
  }
  m->daru_km(1, 1) = 3;
  m->daru_km(1, 2) = 2;
  m->hru_rufr(1, 1) = 0.4f;
  m->hru_rufr(2, 1) = 0.6f;
  m->hru_rufr(1, 2) = 0.6f;
  m->hru_rufr(2, 2) = 0.4f;
  command_table(*m, {{1, 1, 1, 0}, {17, 2, 1, 1, 3}, {17, 3, 2, 1, 2}, {0, 0, 0, 0}});
  return m;
}

TEST(AreasAndDrainage, RoutingUnitsGiveTheHruFractions) {
  auto m = two_routing_units(1, 10, 0.5f);
  rteinit(*m);
  EXPECT_NEAR(m->hru_fr(1), 0.4 * 0.3 + 0.6 * 0.2, 1e-6);
  EXPECT_NEAR(m->hru_fr(1), 0.24, 1e-6);
  EXPECT_NEAR(m->hru_dafr(1), 0.24, 1e-6);
  EXPECT_NEAR(m->hru_fr(2), 0.6 * 0.3 + 0.4 * 0.2, 1e-6);
  EXPECT_FLOAT_EQ(m->hyd_dakm(2), 3);
  EXPECT_FLOAT_EQ(m->hyd_dakm(3), 2);
}

TEST(AreasAndDrainage, SwitchedOffRoutingUnitsLeaveTheHruFractionsAlone) {
  // The units give HRU 1 2.4 km2 and HRU 2 2.6 km2 of the 5 km2: the HRU
  // files' fractions stay, not the units' shares added to them.
  auto m = two_routing_units(0, 5, 0.48f);
  rteinit(*m);
  EXPECT_FLOAT_EQ(m->hru_fr(1), 0.48f);
  EXPECT_FLOAT_EQ(m->hru_fr(2), 0.52f);
  EXPECT_NEAR(m->hru_dafr(1), 0.48, 1e-6);
  EXPECT_FLOAT_EQ(m->hyd_dakm(2), 3);

  // Units that do not give the HRUs their areas cannot route them.
  auto wrong = two_routing_units(0, 5, 0.5f);
  wrong->io.bsn_name = "basins.bsn";
  try {
    rteinit(*wrong);
    FAIL() << "no error";
  } catch (const InputError& e) {
    EXPECT_EQ(e.file(), "basins.bsn");
    EXPECT_EQ(e.line(), 131);
    EXPECT_NE(e.problem().find("IROUTUNIT"), std::string::npos) << e.what();
    EXPECT_NE(e.problem().find("HRU 1 has 2.5000 km2"), std::string::npos) << e.what();
  }
}

TEST(WaterUse, TheHrusShareOfTheSubbasinsWithdrawalsAndTheDiversionLimit) {
  auto m = two_subbasins();
  const float divmax[] = {0, -5e-7f, 3};
  for (int j = 1; j <= 3; ++j) {
    for (int mon = 1; mon <= 12; ++mon) {
      m->wupnd(mon, j) = 10;
      m->wushal(mon, j) = -2;
      m->wudeep(mon, j) = static_cast<float>(mon);
    }
    m->divmax(j) = divmax[j - 1];
    m->sol_sumfc(j) = 100.0f * j;
  }
  h2omgt_init(*m);
  EXPECT_FLOAT_EQ(m->wupnd(1, 1), 6);
  EXPECT_FLOAT_EQ(m->wushal(7, 2), -0.8f);
  EXPECT_FLOAT_EQ(m->wudeep(12, 3), 12);
  EXPECT_FLOAT_EQ(m->divmax(1), 100);
  EXPECT_FLOAT_EQ(m->divmax(2), 200);
  EXPECT_FLOAT_EQ(m->divmax(3), 3);
}

// Subbasin 1 with a 5 km tributary (n 0.05, slope 0.01) over its 5 km2.
class FlowTiming : public ::testing::Test {
 protected:
  void SetUp() override {
    m = two_subbasins();
    rteinit(*m);  // fractions only: the command table is empty
    for (int s = 1; s <= 2; ++s) {
      m->ch_n(1, s) = 0.05f;
      m->ch_s(1, s) = 0.01f;
    }
    for (int j = 1; j <= 3; ++j) {
      m->slsubbsn(j) = 50;
      m->ov_n(j) = 0.1f;
      m->hru_slp(j) = 0.05f;
      m->ch_l1(j) = 5;
      m->surlag(j) = 4;
      m->slsoil(j) = 50;
      m->sol_nly(j) = 2;
      m->sol_k(1, j) = 10;
      m->sol_k(2, j) = 4;
      m->alpha_bf(j) = 0.048f * j;
    }
  }
  std::unique_ptr<Model> m;
};

double channel(double l, double area) { return 0.62 * l * std::pow(0.05, 0.75) / (std::pow(area, 0.125) * std::pow(0.01, 0.375)); }

TEST_F(FlowTiming, TimesOfConcentrationAndDeliveryRatio) {
  hydroinit(*m);
  const double t_ov = 0.0556 * std::pow(5.0, 0.6) / std::pow(0.05, 0.3);
  EXPECT_NEAR(t_ov, 0.359, 1e-3);
  EXPECT_NEAR(m->t_ov(1), t_ov, 1e-5);
  EXPECT_NEAR(m->sub_tc(1), channel(5, 5) + t_ov, 1e-4);
  // HRU 1 holds 3 of the subbasin's 5 km2: its channel is 3/5 of the tributary.
  EXPECT_NEAR(m->ch_l1(1), 3, 1e-5);
  const double tconc = channel(3, 3) + t_ov;
  EXPECT_NEAR(m->tconc(1), tconc, 1e-4);
  EXPECT_NEAR(m->dr_sub(1), std::sqrt(tconc / m->sub_tc(1)), 1e-5);
  EXPECT_NEAR(m->brt(1), 1 - std::exp(-4 / tconc), 1e-5);

  // An HRU whose share reaches beyond its subbasin's area has a longer
  // time than the subbasin: the ratio is limited to 0.95.
  m->hru_dafr(2) = 2;
  hydroinit(*m);
  EXPECT_FLOAT_EQ(m->dr_sub(2), 0.95f);
}

TEST_F(FlowTiming, ReleaseFractionsOfLateralAndTileFlow) {
  m->lat_ttime(1) = 2;
  m->ldrain(1) = 2;
  m->gdrain(1) = 24;
  m->ldrain(2) = 2;
  m->gdrain(2) = 0.01f;
  m->sol_k(1, 3) = 0;
  m->sol_k(2, 3) = 0;
  hydroinit(*m);
  EXPECT_NEAR(m->lat_ttime(1), 1 - std::exp(-0.5), 1e-6);
  EXPECT_NEAR(m->lat_ttime(1), 0.393, 1e-3);
  EXPECT_NEAR(m->lat_ttime(2), 1 - std::exp(-10 / 520.0), 1e-6);
  EXPECT_EQ(m->lat_ttime(3), 0);  // no conductive layer
  EXPECT_NEAR(m->tile_ttime(1), 1 - std::exp(-1.0), 1e-6);
  EXPECT_EQ(m->tile_ttime(2), 0);
  EXPECT_EQ(m->tile_ttime(3), 0);  // no drain layer
}

TEST_F(FlowTiming, BankStorageAndProjectionRuns) {
  m->alpha_bnk(2) = 0.5f;
  m->isproj = 2;
  hydroinit(*m);
  // Subbasin 1 takes the recession constant of its first HRU.
  EXPECT_FLOAT_EQ(m->alpha_bnk(1), 0.048f);
  EXPECT_FLOAT_EQ(m->alpha_bnke(1), std::exp(-0.048f));
  EXPECT_FLOAT_EQ(m->alpha_bnk(2), 0.5f);
  EXPECT_FLOAT_EQ(m->alpha_bnke(2), std::exp(-0.5f));
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(m->brt(j), 1);
}

TEST_F(FlowTiming, SubdailyRunsReleaseRunoffPerStep) {
  m->ievent = 1;
  m->idt = 30;
  m->nstep = 48;
  hydroinit(*m);
  EXPECT_NEAR(m->brt(1), 1 - std::exp(-4 / (m->tconc(1) / 0.5)), 1e-5);
}

// Unit hydrographs of subbasins with a given time of concentration.
class UnitHydrograph : public ::testing::Test {
 protected:
  void build(int idt, float tc, int shape, float alpha = 1) {
    m = sized_model({.msub = 1, .mhru = 1, .nstep = 1440 / idt + 1});
    m->ievent = 1;
    m->idt = idt;
    m->nstep = 1440 / idt;
    m->iuh = shape;
    m->uhalpha = alpha;
    m->sub_tc(1) = tc;
    hydroinit(*m);  // no HRU: only the unit hydrographs
  }
  std::vector<float> ordinates() const {
    std::vector<float> v;
    for (int l = 1; l <= m->itb(1); ++l) v.push_back(m->uh(1, l));
    return v;
  }
  std::unique_ptr<Model> m;
};

TEST_F(UnitHydrograph, TriangularHydrographs) {
  struct Case {
    int idt;
    float tc;
    int steps, peak;
  };
  // Base 0.6 x tc + 0.5 h, peak at 0.375 of it; at most 48 h and 18 h.
  const Case cases[] = {{60, 1, 2, 1}, {60, 10, 7, 2}, {15, 10, 26, 9}, {60, 100, 48, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tc);
    build(c.idt, c.tc, 1);
    const std::vector<float> uh = ordinates();
    ASSERT_EQ(m->itb(1), c.steps);
    EXPECT_NEAR(std::accumulate(uh.begin(), uh.end(), 0.0), 1, 1e-6);
    // Rising to the peak step, falling after it.
    for (int l = 1; l < c.peak; ++l) EXPECT_LT(uh[l - 1], uh[l]) << l;
    for (int l = c.peak + 1; l < c.steps; ++l) EXPECT_GT(uh[l - 1], uh[l]) << l;
  }
  // One hour of concentration in hourly steps: two equal ordinates.
  build(60, 1, 1);
  EXPECT_FLOAT_EQ(m->uh(1, 1), 0.5f);
  EXPECT_FLOAT_EQ(m->uh(1, 2), 0.5f);
  // Base 6.5 h, peak at step 2: q = 0.5, 1, 0.8, 0.6, 0.4, 0.2, 0 before the averages.
  build(60, 10, 1);
  const float q[] = {0, 0.5f, 1, 0.8f, 0.6f, 0.4f, 0.2f, 0};
  float sum = 0;
  for (int l = 1; l <= 7; ++l) sum += (q[l - 1] + q[l]) / 2;
  for (int l = 1; l <= 7; ++l) EXPECT_NEAR(m->uh(1, l), (q[l - 1] + q[l]) / 2 / sum, 1e-6) << l;
}

TEST_F(UnitHydrograph, GammaHydrographs) {
  for (float alpha : {1.0f, 3.0f, 8.0f}) {
    SCOPED_TRACE(alpha);
    build(60, 10, 2, alpha);
    const std::vector<float> uh = ordinates();
    EXPECT_NEAR(std::accumulate(uh.begin(), uh.end(), 0.0), 1, 1e-6);
    EXPECT_LE(m->itb(1), 3 * 24);
    // The largest ordinate is the one that spans the peak step 2.
    const auto peak = std::max_element(uh.begin(), uh.end()) - uh.begin() + 1;
    EXPECT_TRUE(peak == 2 || peak == 3) << peak;
  }
  // A flat gamma form is cut at three days of steps.
  build(60, 100, 2, 0.05f);
  EXPECT_EQ(m->itb(1), 72);
}

TEST(Impoundments, PondDefaultsUnitsAndAreaVolumeRelation) {
  auto m = two_subbasins();
  m->hru_fr(1) = 0.5f;
  m->pnd_fr(1) = 0.3f;
  m->pnd_pvol(1) = 10;  // 10^4 m3
  m->pnd_vol(1) = 20;
  m->pnd_sed(1) = 400;  // mg/L
  m->pnd_nsed(1) = 100;
  impnd_init(*m);
  EXPECT_NEAR(m->pnd_evol(1), 1.11e5 * 0.5, 1);
  EXPECT_NEAR(m->pnd_pvol(1), 5e4, 0.5);
  EXPECT_NEAR(m->pnd_vol(1), 1.011e5 * 0.5, 1);
  EXPECT_NEAR(m->pnd_psa(1), 0.4, 1e-6);
  EXPECT_NEAR(m->pnd_esa(1), 0.6, 1e-6);
  // The log-ratio slope exceeds 0.9: the relation goes through the principal spillway.
  EXPECT_FLOAT_EQ(m->bp2(1), 0.9f);
  EXPECT_NEAR(m->bp1(1), 0.8 / std::pow(1e5, 0.9), 1e-9);
  EXPECT_FLOAT_EQ(m->pnd_sed(1), 4e-4f);
  EXPECT_FLOAT_EQ(m->pnd_sil(1), 4e-4f);
  EXPECT_EQ(m->pnd_cla(1), 0);
  EXPECT_FLOAT_EQ(m->pnd_nsed(1), 1e-4f);
}

TEST(Impoundments, GentleSlopesPassThroughTheFullLevel) {
  auto m = two_subbasins();
  m->hru_fr(1) = 1;
  m->pnd_fr(1) = 0.2f;
  m->pnd_pvol(1) = 1;
  m->pnd_evol(1) = 4;
  m->pnd_psa(1) = 1;
  m->pnd_esa(1) = 2;
  m->wet_fr(1) = 0.2f;
  m->wet_nvol(1) = 1;
  m->wet_mxvol(1) = 4;
  m->wet_nsa(1) = 1;
  m->wet_mxsa(1) = 2;
  impnd_init(*m);
  const double e = std::log10(2.0) / std::log10(4.0);
  EXPECT_NEAR(m->bp2(1), e, 1e-6);
  EXPECT_NEAR(m->bp1(1), 2 / std::pow(4e4, e), 1e-6);
  EXPECT_NEAR(m->bw2(1), e, 1e-6);
  EXPECT_NEAR(m->bw1(1), 2 / std::pow(4e4, e), 1e-6);
  // The area of either level is found again from its volume.
  EXPECT_NEAR(m->bp1(1) * std::pow(m->pnd_pvol(1), m->bp2(1)), 1, 1e-5);
}

TEST(Impoundments, WithoutVolumesThereIsNoPondAndAWetlandStartsAtItsNormalLevel) {
  auto m = two_subbasins();
  m->pnd_fr(1) = 0.3f;
  m->pnd_vol(1) = 5;
  m->wet_fr(2) = 0.5f;
  m->wet_nvol(2) = 2;
  m->wet_vol(2) = 0;
  m->wet_mxsa(2) = 1;
  m->wet_nsa(2) = 4;  // larger than at the maximum level: the slope is not used
  impnd_init(*m);
  EXPECT_EQ(m->pnd_fr(1), 0);
  EXPECT_EQ(m->pnd_vol(1), 0);
  EXPECT_NEAR(m->wet_vol(2), 2e4 * 0.4, 1e-2);
  EXPECT_NEAR(m->wet_mxvol(2), 2.22e4 * 0.4, 1e-1);
  EXPECT_FLOAT_EQ(m->bw2(2), 0.9f);
  EXPECT_NEAR(m->bw1(2), 4 / std::pow(2e4, 0.9), 1e-6);
}

TEST(Impoundments, SettlingFactorFromTheTopLayersTexture) {
  auto m = two_subbasins();
  m->res_stlr_co = 0.184f;
  m->sol_clay(1, 2) = 30;
  m->sol_silt(1, 2) = 40;
  m->sol_sand(1, 2) = 30;
  impnd_init(*m);
  EXPECT_NEAR(m->sed_stl(2), std::exp(-0.184 * std::exp(0.41 * 0.3 + 2.71 * 0.4 + 5.7 * 0.3)), 1e-6);
}

// readinpt runs the steps in their order on the whole project.
TEST(PostInputInitialisation, StepsRunInOrderOverEveryHru) {
  auto m = sized_model({.msub = 1, .mhru = 2, .mlyr = 4, .mhyd = 2, .mch = 1, .mpst = 2, .mpdb = 30, .mcrdb = 5});
  m->pstflg.allocate("pstflg", 30);
  m->pstflg(2) = 1;
  m->pstflg(27) = 1;
  // Pesticides 2 and 27 as the readers registered them; 5 was flagged
  // but never registered and takes no position.
  m->pstflg(5) = 1;
  m->npno(1) = 2;
  m->npno(2) = 27;
  m->nope(2) = 1;
  m->nope(27) = 2;
  m->npmx = 3;
  m->irtpest = 27;
  m->subtot = 1;
  m->nhru = 2;
  m->sub_km(1) = 4;
  m->da_km = 4;
  m->hru1(1) = 1;
  m->hrutot(1) = 2;
  m->nactfr = 0.02f;
  command_table(*m, {{1, 1, 1, 0}, {0, 0, 0, 0}});
  for (int j = 1; j <= 2; ++j) {
    m->hru_sub(j) = 1;
    m->hru_fr(j) = 0.5f;
    m->hru_km(j) = 2;
    m->sol_nly(j) = 1;
    m->sol_z(1, j) = 500;
    m->sol_bd(1, j) = 1.5f;
    m->sol_awc(1, j) = 0.15f;
    m->sol_k(1, j) = 10;
    m->sol_clay(1, j) = 20;
    m->sol_cbn(1, j) = 1;
    m->ffc(1) = 1;
    m->cn2(j) = 75;
    m->hru_slp(j) = 0.05f;
    m->slsubbsn(j) = 50;
    m->ov_n(j) = 0.1f;
    m->ch_l1(j) = 2;
    m->sol_woc(1, j) = 7;
  }
  m->ch_n(1, 1) = 0.05f;
  m->ch_s(1, 1) = 0.01f;
  readinpt(*m);
  EXPECT_EQ(m->irtpest, 2);
  EXPECT_EQ(m->npmx, 2);
  EXPECT_EQ(m->sol_woc(1, 1), 0);
  EXPECT_FLOAT_EQ(m->conv_wt(1, 2), 7.5e6f);
  EXPECT_NEAR(m->sol_fc(1, 2), 75, 1e-3);
  // The diversion limit takes the field capacity that the soil step computed.
  EXPECT_NEAR(m->divmax(2), 75, 1e-3);
  EXPECT_FLOAT_EQ(m->hru_dafr(2), 0.5f);
  EXPECT_FLOAT_EQ(m->hyd_dakm(1), 4);
  EXPECT_GT(m->tconc(2), 0);
  EXPECT_GT(m->basno3i, 0);
}

TEST(PostInputInitialisation, ARoutedPesticideOutsideTheDatabaseIsNotRouted) {
  auto m = sized_model({.mpdb = 5});
  m->pstflg.allocate("pstflg", 5);
  m->irtpest = 9;
  const std::string out = standard_output_of([&] { readinpt(*m); });
  EXPECT_EQ(m->irtpest, 0);
  EXPECT_EQ(m->npmx, 0);
  EXPECT_NE(out.find("routed pesticide 9"), std::string::npos) << out;
}

}  // namespace
}  // namespace ws

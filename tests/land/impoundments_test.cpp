// The HRU's pond, wetland and pothole, and the fixed-efficiency practice:
// the water each impoundment holds changes each day (or step) by exactly
// its inflow and precipitation less its seepage, evaporation and outflow;
// sediment and nutrients settle by their first-order rates; the loads the
// HRU loses are the ones the impoundment gains.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_helpers.h"
#include "land/hru_chain.h"
#include "land/impoundments/impoundments.h"
#include "land/land_fixture.h"

namespace ws {
namespace {

// A 100 ha HRU with a two-layer soil at half its field capacity.
std::unique_ptr<Model> hru(int steps = 0) {
  auto m = land_model(1, steps);
  set_soil(*m, 1, 200, 300, 100, 75);
  m->hru_dafr(1) = 1;
  m->hru_slp(1) = 0.03f;
  m->sol_k(1, 1) = 4;
  m->shallst(1) = 100;
  return m;
}

// A pond draining a fifth of the HRU, 2 ha at its principal spillway.
void add_pond(Model& m, float volume) {
  m.pnd_fr(1) = 0.2f;
  m.pnd_pvol(1) = 20000;
  m.pnd_evol(1) = 40000;
  m.bp2(1) = 0.6f;
  m.bp1(1) = 2 / std::pow(20000.0f, 0.6f);
  m.pnd_vol(1) = volume;
  m.pnd_k(1) = 0.5f;
  m.evpnd(1) = 0.5f;
  m.ndtarg(1) = 10;
  m.iflod1(1) = 4;
  m.iflod2(1) = 9;
  m.pnd_nsed(1) = 3e-5f;
  m.pnd_sed(1) = 1e-4f;
  m.pnd_cla(1) = 1e-4f;
  m.sed_stl(1) = 0.2f;
  m.velsetlp(1) = 5;
  m.psetlp(1, 1) = m.psetlp(2, 1) = 10.0f / 365;
  m.nsetlp(1, 1) = m.nsetlp(2, 1) = 5.5f / 365;
  m.ipnd1(1) = 5;
  m.ipnd2(1) = 10;
  m.chlap(1) = m.seccip(1) = 1;
  m.pnd_no3(1) = 5;
  m.pnd_solp(1) = 1;
  m.pnd_orgn(1) = 4;
  m.pnd_orgp(1) = 0.5f;
}

// The HRU's day after its land phase: runoff, lateral flow, sediment and
// loads of a day with `rain` mm.
void land_day(Model& m, float rain, float latq = 0.4f) {
  m.subp(1) = rain;
  for (int k = 1; k <= m.nstep; ++k) m.rainsub(1, k) = k == 3 ? rain : 0.0f;
  m.pet_day = 4;
  m.qday = rain > 10 ? 0.3f * (rain - 10) : 0.0f;
  m.latq(1) = latq;
  m.gw_q(1) = 0.5f;
  m.qtile = 0;
  m.gw_qdeep(1) = 0;
  m.qdr(1) = m.qday + m.latq(1) + m.gw_q(1);
  m.sedyld(1) = 2 * m.qday;
  m.sanyld(1) = 0.1f * m.sedyld(1);
  m.silyld(1) = 0.4f * m.sedyld(1);
  m.clayld(1) = 0.3f * m.sedyld(1);
  m.sagyld(1) = 0.1f * m.sedyld(1);
  m.lagyld(1) = 0.1f * m.sedyld(1);
  m.surqno3(1) = 0.05f * m.qday;
  m.latno3(1) = 0.02f;
  m.no3gw(1) = 0.03f;
  m.surqsolp(1) = 0.01f * m.qday;
  m.sedminpa(1) = 0.02f * m.qday;
  m.sedminps(1) = 0.03f * m.qday;
  m.sedorgp(1) = 0.04f * m.qday;
  m.sedorgn(1) = 0.2f * m.qday;
  m.minpgw(1) = 0.001f;
  for (integer k = 1; k <= m.nstep; ++k) {
    m.hhqday(k) = m.qday / static_cast<float>(m.nstep);
    m.hhsedy(1, k) = m.sedyld(1) / static_cast<float>(m.nstep);
  }
}

// Rain of day d of the fixture: a wet spring month, then a dry spell
// without lateral flow that a storm breaks on day 70.
float rain_of(int d) {
  if (d <= 30) return d % 4 == 0 ? 45.0f : d % 3 == 0 ? 8.0f : 0.0f;
  return d == 70 ? 120.0f : 0.0f;
}
float latq_of(int d) { return d <= 30 ? 0.4f : 0.0f; }

double pond_nitrogen(const Model& m) {
  return double{m.pnd_no3(1)} + m.pnd_no3s(1) + m.pnd_no3g(1) + m.pnd_orgn(1);
}

// ---- Ponds

TEST(HruPond, WaterBalanceClosesEveryDayAndSeepageRechargesTheAquifer) {
  struct Case {
    const char* name;
    float volume;
    int month;
    bool rain;
  };
  // A pond kept below its emergency spillway in the non-flood season, one
  // drawn down to its soil-water target in the flood season, and a small
  // pond that dries out in a drought.
  for (const Case& c : {Case{"non-flood season", 15000, 6, true}, Case{"flood season", 35000, 11, true},
                        Case{"drying", 300, 6, false}}) {
    SCOPED_TRACE(c.name);
    auto m = hru();
    add_pond(*m, c.volume);
    m->i_mo = c.month;
    bool dried = false, spilled = false;
    for (int d = 1; d <= 90; ++d) {
      varinit(*m);
      land_day(*m, c.rain ? rain_of(d) : 0.0f, c.rain ? latq_of(d) : 0.0f);
      const double v0 = m->pnd_vol(1), shallow = m->shallst(1), qdr = m->qdr(1);
      const double captured = (double{m->qday} + m->latq(1)) * 0.2;
      hrupond(*m);
      const double residual = v0 + m->pndflwi + m->pndpcp - m->pndsep - m->pndev - m->pndflwo - m->pnd_vol(1);
      ASSERT_NEAR(residual, 0, 1e-6 * (v0 + m->pndflwi) + 1e-3) << "day " << d;
      ASSERT_NEAR(m->pndflwi / 1000.0, captured, 1e-5) << "day " << d;  // 10 × 100 ha m3 per mm
      ASSERT_NEAR(m->shallst(1) - shallow, m->pndsep / 1000.0, 1e-4) << "day " << d;
      ASSERT_NEAR(m->qdr(1), qdr - captured + m->pndflwo / 1000.0, 1e-5) << "day " << d;
      ASSERT_GE(m->pndev, 0);
      ASSERT_GE(m->pndsep, 0);
      dried = dried || m->pnd_vol(1) == 0;
      spilled = spilled || m->pndflwo > 0;
      if (m->pnd_vol(1) == 0) {
        EXPECT_EQ(m->pnd_sed(1), 0);
        EXPECT_EQ(pond_nitrogen(*m), 0);
      }
    }
    EXPECT_EQ(dried, c.volume < 1000);
    EXPECT_EQ(spilled, c.volume > 30000);
  }
}

TEST(HruPond, SedimentAndNutrientsSettleByTheirFirstOrderForms) {
  auto m = hru();
  add_pond(*m, 15000);
  m->i_mo = 6;  // non-flood season, below the emergency spillway: no outflow
  varinit(*m);
  land_day(*m, 0);
  m->latq(1) = 0;
  m->qdr(1) = m->gw_q(1);
  const real v0 = m->pnd_vol(1), sed0 = m->pnd_sed(1), no3 = m->pnd_no3(1), solp = m->pnd_solp(1);
  m->latno3(1) = m->no3gw(1) = m->minpgw(1) = 0;
  hrupond(*m);
  ASSERT_EQ(m->pndflwo, 0);
  const double v = m->pnd_vol(1);
  const double sa = m->bp1(1) * std::pow(double{v0}, double{m->bp2(1)});
  // Suspended sediment falls towards the equilibrium concentration.
  const double mixed = double{sed0} * v0 / v;
  EXPECT_NEAR(m->pnd_sed(1), 3e-5 + 0.2 * (mixed - 3e-5), 1e-9);
  // Nutrients settle at their rate over the pond's area.
  EXPECT_NEAR(m->pnd_no3(1), no3 * (1 - 5.5 / 365 * sa * 10000 / v), 1e-5);
  EXPECT_NEAR(m->pnd_solp(1), solp * (1 - 10.0 / 365 * sa * 10000 / v), 1e-5);
  // The settled sediment is what the water no longer holds.
  EXPECT_NEAR(m->pndsedc, sed0 * v0 - m->pnd_sed(1) * v, 1e-6);
}

TEST(HruPond, CapturedLoadsLeaveTheHruAndReleasedOnesComeBack) {
  auto m = hru();
  add_pond(*m, 35000);
  m->i_mo = 11;  // flood season: drawn down towards the target
  m->psetlp.fill(0);
  m->nsetlp.fill(0);
  varinit(*m);
  land_day(*m, 45);
  const double n_hru = (double{m->surqno3(1)} + m->latno3(1) + m->no3gw(1) + m->sedorgn(1)) * 100;
  const double n_pond = pond_nitrogen(*m);
  hrupond(*m);
  ASSERT_GT(m->pndflwo, 0);
  const double n_after = (double{m->surqno3(1)} + m->latno3(1) + m->no3gw(1) + m->sedorgn(1)) * 100 + pond_nitrogen(*m);
  EXPECT_NEAR(n_after, n_hru + n_pond, 1e-4);
  EXPECT_LT(pond_nitrogen(*m), n_pond + 0.2 * n_hru);
}

TEST(HruPond, StepBalanceClosesAndTheDayLoadsAreDivertedOnce) {
  auto m = hru(24);
  add_pond(*m, 15000);
  m->i_mo = 6;
  m->psetlp.fill(0);
  m->nsetlp.fill(0);
  for (int d = 1; d <= 40; ++d) {
    varinit(*m);
    land_day(*m, rain_of(d), latq_of(d));
    for (int k = 1; k <= 24; ++k) {
      m->pndflwi = 10 * m->hhqday(k) * 20;
      m->pndsedin = m->hhsedy(1, k) * 0.2f;
      const double v0 = m->pnd_vol(1);
      pondhr(*m, 1, k);
      const double residual = v0 + m->pndflwi + m->pndpcp - m->pndsep - m->pndev - m->pndflwo - m->pnd_vol(1);
      ASSERT_NEAR(residual, 0, 1e-6 * v0 + 1e-3) << "day " << d << " step " << k;
      const double sa = m->bp1(1) * std::pow(v0, double{m->bp2(1)});
      // The pond's own evaporation coefficient, over the step.
      ASSERT_NEAR(m->pndev, 10 * 0.5 * 4 * sa / 24, 1e-4) << "day " << d << " step " << k;
    }
  }

  // A day through the whole step chain: half the HRU drains to the pond,
  // which releases nothing; the HRU keeps half of each load, not 0.5^24.
  m->pnd_fr(1) = 0.5f;
  m->pnd_vol(1) = 15000;
  for (real* p : {&m->pnd_no3(1), &m->pnd_no3s(1), &m->pnd_no3g(1), &m->pnd_orgn(1)}) *p = 0;
  varinit(*m);
  land_day(*m, 45);
  const real no3 = m->surqno3(1), orgn = m->sedorgn(1);
  hrupondhr(*m);
  ASSERT_EQ(m->pndflwo, 0);
  EXPECT_FLOAT_EQ(m->surqno3(1), 0.5f * no3);
  EXPECT_FLOAT_EQ(m->sedorgn(1), 0.5f * orgn);
  EXPECT_NEAR(m->pnd_no3(1), 0.5 * no3 * 100, 1e-4);
}

// A step pond whose water is not a number hands it on to the HRU's day
// (the sediment of its outflow, in the steps and the day's yield), where
// the run's checks find it, not an empty day.
TEST(HruPond, AStepPondThatIsNotANumberHandsItOn) {
  auto m = hru(24);
  add_pond(*m, std::nanf(""));
  m->i_mo = 6;
  varinit(*m);
  land_day(*m, 45);
  for (int k = 1; k <= 24; ++k) m->hhqday(k) = m->qday / 24;
  hrupondhr(*m);
  EXPECT_TRUE(std::isnan(m->sedyld(1)));
  EXPECT_TRUE(std::isnan(m->hhsedy(1, 1)));
}

// A pond whose surface is larger than the share of the HRU draining to it
// (2.8 ha of water, 1.5 ha draining in): the runoff falling on it carries no
// sediment in, so neither the total nor any size class flows in, and the
// pond and the HRU keep no less than no sediment of any class.
TEST(HruPond, ASurfaceLargerThanItsDrainageTakesNoSedimentIn) {
  auto m = hru();
  add_pond(*m, 35000);
  m->pnd_fr(1) = 0.015f;
  m->i_mo = 11;  // flood season: drawn down, so sediment leaves with the outflow
  m->pnd_sed(1) = m->pnd_cla(1) = 0;
  varinit(*m);
  land_day(*m, 45);
  const real kept[5] = {m->sanyld(1), m->silyld(1), m->clayld(1), m->sagyld(1), m->lagyld(1)};
  hrupond(*m);
  ASSERT_GT(m->pndflwo, 0);
  const real in[6] = {m->pndsedin, m->pndsanin, m->pndsilin, m->pndclain, m->pndsagin, m->pndlagin};
  for (real v : in) EXPECT_EQ(v, 0);
  const real pond[5] = {m->pnd_san(1), m->pnd_sil(1), m->pnd_cla(1), m->pnd_sag(1), m->pnd_lag(1)};
  const real out[5] = {m->pndsano, m->pndsilo, m->pndclao, m->pndsago, m->pndlago};
  const real now[5] = {m->sanyld(1), m->silyld(1), m->clayld(1), m->sagyld(1), m->lagyld(1)};
  for (int c = 0; c < 5; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(pond[c], 0);
    EXPECT_EQ(out[c], 0);
    EXPECT_FLOAT_EQ(now[c], kept[c] * (1 - 0.015f));
  }
}

TEST(HruPond, AFractionOfAHundredthIsNoPond) {
  auto m = hru();
  add_pond(*m, 15000);
  m->pnd_fr(1) = 0.01f;
  varinit(*m);
  land_day(*m, 45);
  const real q = m->qday, sed = m->sedyld(1);
  m->qdr(1) = -1;
  hrupond(*m);
  EXPECT_EQ(m->qday, q);
  EXPECT_EQ(m->sedyld(1), sed);
  EXPECT_EQ(m->pnd_vol(1), 15000);
  EXPECT_EQ(m->qdr(1), 0);  // only clamped
}

// ---- Wetlands

void add_wetland(Model& m, float volume) {
  m.wet_fr(1) = 0.3f;
  m.wet_nvol(1) = 15000;
  m.wet_mxvol(1) = 30000;
  m.bw2(1) = 0.5f;
  m.bw1(1) = 2 / std::pow(15000.0f, 0.5f);
  m.wet_vol(1) = volume;
  m.wet_k(1) = 0.3f;
  m.evwet(1) = 0.6f;
  m.wet_nsed(1) = 2e-5f;
  m.wet_sed(1) = 5e-5f;
  m.wet_sil(1) = 5e-5f;
  m.sed_stl(1) = 0.3f;
  m.psetlw(1, 1) = m.psetlw(2, 1) = 10.0f / 365;
  m.nsetlw(1, 1) = m.nsetlw(2, 1) = 5.5f / 365;
  m.ipnd1(1) = 5;
  m.ipnd2(1) = 10;
  m.chlaw(1) = m.secciw(1) = 1;
  m.wet_no3(1) = 3;
  m.wet_solp(1) = 0.5f;
}

TEST(Wetland, WaterBalanceClosesEveryDayAndSeepageRechargesTheAquifer) {
  struct Case {
    float volume, mxvol;
  };
  for (const Case& c : {Case{14000, 30000}, Case{29000, 20000}, Case{0, 30000}}) {
    SCOPED_TRACE(c.volume);
    const float volume = c.volume;
    auto m = hru();
    add_wetland(*m, volume);
    m->wet_mxvol(1) = c.mxvol;
    bool above_max = false, tenth = false;
    for (int d = 1; d <= 90; ++d) {
      varinit(*m);
      land_day(*m, rain_of(d), latq_of(d));
      const double v0 = m->wet_vol(1), shallow = m->shallst(1), q = m->qday;
      wetlan(*m);
      const double residual = v0 + m->wetflwi + m->wetpcp - m->wetsep - m->wetev - m->wetflwo - m->wet_vol(1);
      ASSERT_NEAR(residual, 0, 1e-6 * (v0 + m->wetflwi) + 1e-3) << "day " << d;
      ASSERT_NEAR(m->shallst(1) - shallow, m->wetsep / 1000.0, 1e-4) << "day " << d;
      // The outflow joins the surface runoff.
      ASSERT_NEAR(m->qday, q * 0.7 + m->wetflwo / 1000.0, 1e-5) << "day " << d;
      for (real x : {m->wet_chla(1), m->wet_seci(1), m->surqno3(1), m->sedorgn(1), m->wet_sed(1)})
        ASSERT_TRUE(std::isfinite(x)) << "day " << d;
      const double v = v0 + m->wetflwi + m->wetpcp - m->wetsep - m->wetev;
      if (v > c.mxvol) {
        above_max = true;
        EXPECT_FLOAT_EQ(m->wet_vol(1), c.mxvol);
      } else if (v > 15000 && m->wetflwo > 0) {
        tenth = true;
        EXPECT_NEAR(m->wetflwo, (v - 15000) / 10, 1e-3 * v);
      }
    }
    EXPECT_TRUE(tenth);
    EXPECT_EQ(above_max, c.mxvol < 30000);
  }
}

TEST(Wetland, NoFractionOnlyClampsTheYields) {
  auto m = hru();
  varinit(*m);
  land_day(*m, 45);
  const real q = m->qday;
  m->qdr(1) = -0.5f;
  m->sedyld(1) = -1;
  wetlan(*m);
  EXPECT_EQ(m->qday, q);
  EXPECT_EQ(m->qdr(1), 0);
  EXPECT_EQ(m->sedyld(1), 0);
  EXPECT_EQ(m->lagyld(1), 0);
}

// ---- Potholes

void add_pothole(Model& m) {
  m.pot_fr(1) = 0.4f;
  m.pot_volxmm(1) = 8;
  m.pot_tilemm(1) = 0.5f;
  m.pot_k(1) = 0;  // the first soil layer's conductivity
  m.sol_k(1, 1) = 0.02f;
  m.pot_no3l(1) = 0.1f;
  m.pot_solpl(1) = 0.05f;
  m.evlai = 3;
  m.laiday(1) = 1;
  m.imp_trig(1) = 0;
}

TEST(Pothole, WaterBalanceClosesEveryDay) {
  for (float slope : {0.03f, 0.0f}) {
    SCOPED_TRACE(slope);
    auto m = hru();
    add_pothole(*m);
    m->hru_slp(1) = slope;
    bool spilled = false;
    for (int d = 1; d <= 90; ++d) {
      varinit(*m);
      land_day(*m, rain_of(d), latq_of(d));
      m->pot_seep(1) = 0;  // taken into the soil by the day's percolation
      const double v0 = m->pot_vol(1), q = m->qday * 0.4, qdr = m->qdr(1), ev = m->spadyev;
      const double spill_before = m->spadyosp, tile_before = m->spadyo;
      pothole(*m);
      const double spill = m->spadyosp - spill_before, tile = m->spadyo - tile_before;
      const double evaporated = m->spadyev - ev;
      ASSERT_NEAR(m->pot_vol(1), v0 + q - spill - tile - m->pot_seep(1) - evaporated, 1e-4) << "day " << d;
      ASSERT_NEAR(m->qdr(1), qdr - q + spill + tile, 1e-5) << "day " << d;
      ASSERT_NEAR(evaporated, std::min(4 * (1 - 1.0 / 3), v0 + q - spill - tile - m->pot_seep(1)), 1e-5);
      // The day the impoundment report prints closes the same balance.
      ASSERT_NEAR(m->pot_vol(1), v0 + q - m->potflwo - m->potsepmm - m->potevmm, 1e-4) << "day " << d;
      ASSERT_NEAR(m->potflwo, spill + tile, 1e-6) << "day " << d;
      ASSERT_EQ(m->potsepmm, m->pot_seep(1)) << "day " << d;
      ASSERT_EQ(m->potpcpmm, 0) << "day " << d;
      ASSERT_LE(m->pot_vol(1), 8.0f);
      ASSERT_TRUE(std::isfinite(m->potsa(1)));
      ASSERT_GE(m->potsa(1), 0.001f);
      ASSERT_LE(m->potsa(1), m->hru_ha(1));
      spilled = spilled || spill > 0;
    }
    EXPECT_TRUE(spilled);
  }
}

TEST(Pothole, SettlesAndLosesItsSolublesInPlace) {
  auto m = hru();
  add_pothole(*m);
  m->pot_tilemm(1) = 0;
  m->pot_volxmm(1) = 100;
  m->sol_k(1, 1) = 0;
  m->evlai = 0;
  m->pot_vol(1) = 20;
  m->pot_cla(1) = m->pot_sed(1) = 2;
  m->pot_sil(1) = 1;
  m->pot_sed(1) = 3;
  m->pot_no3(1) = 10;
  m->pot_orgn(1) = 4;
  varinit(*m);
  land_day(*m, 0);
  pothole(*m);
  // 20 mm: clay keeps 1 - 5/20, silt 0.5 × 20/1000.
  EXPECT_FLOAT_EQ(m->pot_cla(1), 2 * 0.75f);
  EXPECT_FLOAT_EQ(m->pot_sil(1), 1 * 0.01f);
  EXPECT_FLOAT_EQ(m->pot_sed(1), 3 * (1.5f + 0.01f) / 3);
  EXPECT_FLOAT_EQ(m->pot_no3(1), (10 + 0.02f * 40) * 0.9f);  // with the lateral flow's nitrate
  EXPECT_FLOAT_EQ(m->pot_orgn(1), 4 * 0.75f * 0.75f);
}

TEST(Pothole, AReleasedPotholeLeavesTheRunoffWithTheHruAndWritesNoLine) {
  ScratchDir dir("pothole_lines");
  auto m = hru();
  add_pothole(*m);
  m->iwtr = 1;
  m->subnum(1) = "00003";
  m->hruno(1) = "0001";
  m->io.output_pot.open((dir.path / "output.pot").string());
  m->pot_vol(1) = 12;
  for (int d : {100, 101, 102}) {
    varinit(*m);
    m->i = m->iida = d;
    land_day(*m, 45);
    m->imp_trig(1) = d == 101 ? 1 : 0;
    const real q = m->qday, qdr = m->qdr(1), v = m->pot_vol(1), no3 = m->latno3(1);
    pothole(*m);
    if (d == 101) {
      EXPECT_EQ(m->qday, q);
      EXPECT_EQ(m->qdr(1), qdr);
      EXPECT_EQ(m->pot_vol(1), v);
      EXPECT_EQ(m->latno3(1), no3);
    }
  }
  m->io.output_pot.close();
  std::ifstream in(dir.path / "output.pot");
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 20), "000030001   100 2001");
  EXPECT_EQ(lines[1].substr(10, 5), "  102");
  EXPECT_EQ(lines[0].size(), 20u + 9 * 10);
  // VOL-I: the water before, with the captured runoff.
  EXPECT_NEAR(std::stod(lines[0].substr(20, 10)), 12 + 0.4 * 0.3 * 35, 0.01);
}

// ---- Fixed-efficiency practice

TEST(FixedEfficiency, RemovesItsSharesAndClampsPercentagesOutOfRange) {
  ScratchDir dir("bmp_fixed");
  struct Case {
    float percent, kept;
    bool warned;
  };
  for (const Case& c : {Case{0, 1, false}, Case{100, 0, false}, Case{40, 0.6f, false}, Case{-10, 1, true},
                        Case{150, 0, true}}) {
    SCOPED_TRACE(c.percent);
    auto m = hru();
    const auto screen = dir.path / "screen.txt";
    m->io.screen.open(screen.string());
    land_day(*m, 45);
    m->bactrop = m->bactsedlp = 1000;
    for (HruArray<real>* p : {&m->bmp_sed, &m->bmp_pp, &m->bmp_sp, &m->bmp_pn, &m->bmp_sn, &m->bmp_bac})
      (*p)(1) = c.percent;
    const real sed = m->sedyld(1), mps = m->sedminps(1), gwp = m->minpgw(1), orgn = m->sedorgn(1),
               lat = m->latno3(1), silt = m->silyld(1);
    bmpfixed(*m);
    EXPECT_FLOAT_EQ(m->sedyld(1), sed * c.kept);
    EXPECT_FLOAT_EQ(m->sedminps(1), mps * c.kept);
    EXPECT_FLOAT_EQ(m->minpgw(1), gwp * c.kept);
    EXPECT_FLOAT_EQ(m->sedorgn(1), orgn * c.kept);
    EXPECT_FLOAT_EQ(m->latno3(1), lat * c.kept);
    EXPECT_FLOAT_EQ(m->bactrop, 1000 * c.kept);
    EXPECT_FLOAT_EQ(m->bactsedlp, 1000 * c.kept);
    EXPECT_EQ(m->silyld(1), silt);  // the size classes are not reduced
    m->io.screen.close();
    const std::string text = slurp(screen);
    EXPECT_EQ(text.find("Warning") != std::string::npos, c.warned) << text;
    EXPECT_GE(m->bmp_sed(1), 0);
    EXPECT_LE(m->bmp_sed(1), 100);
  }
}

}  // namespace
}  // namespace ws

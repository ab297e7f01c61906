// Sediment routing of a reach by particle class (daily) and step by step
// (sub-daily): mass balances over series of days, the take-up of
// deposits, settling, the floodplain and reaches without flow.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "routing/routing.h"
#include "routing/routing_fixture.h"
#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"

namespace ws {
namespace {

// Bank and bed of a loamy channel that erodes under large flows.
void class_reach(Model& m, int j, int eqn) {
  m.ch_eqn(j) = eqn;
  m.prf(j) = 1;
  m.spcon(j) = 0.0005f;
  m.spexp(j) = 1.5f;
  m.ch_bnk_kd(j) = 0.2f;
  m.ch_bed_kd(j) = 0.1f;
  m.tc_bnk(j) = 1;
  m.tc_bed(j) = 2;
  m.ch_bnk_bd(j) = 1.4f;
  m.ch_bed_bd(j) = 1.5f;
  m.ch_bnk_san(j) = 0.3f;
  m.ch_bnk_sil(j) = 0.4f;
  m.ch_bnk_cla(j) = 0.25f;
  m.ch_bnk_gra(j) = 0.05f;
  m.ch_bed_san(j) = 0.6f;
  m.ch_bed_sil(j) = 0.2f;
  m.ch_bed_cla(j) = 0.1f;
  m.ch_bed_gra(j) = 0.1f;
  m.ch_bed_d50(j) = 400;
  m.ch_onco(j) = 1000;
  m.ch_opco(j) = 500;
}

using Classes = std::array<double, 6>;  // sand, silt, clay, small and large aggregates, gravel

struct Day {
  double water;  // m3
  Classes sediment;  // t
};
// Days within the banks (the channel holds about 4.6e5 m3 a day), far
// above them, and without inflow.
const std::vector<Day> kDays = {
    {4.e5, {20, 120, 60, 30, 10, 0}}, {4.e6, {5, 10, 5, 2, 1, 0.5}}, {5.e4, {3, 30, 20, 5, 2, 0}},
    {0, {1, 5, 3, 1, 0, 0}},          {8.e6, {40, 200, 90, 20, 15, 2}}, {3.e5, {0, 0, 0, 0, 0, 0}},
    {1.e5, {2, 20, 10, 4, 1, 0}},     {2.e7, {1, 2, 1, 0, 0, 0}}};

double sum(const Classes& c) {
  double s = 0;
  for (double v : c) s += v;
  return s;
}

// What the reach holds of each class (suspended, in the channel, on the
// floodplain) and in total.
struct Held {
  Classes suspended, channel, floodplain;
  double total_suspended, total_channel, total_floodplain;
};

Held held(const Model& m, int j) {
  return {{m.sanst(j), m.silst(j), m.clast(j), m.sagst(j), m.lagst(j), m.grast(j)},
          {m.depsanch(j), m.depsilch(j), m.depclach(j), m.depsagch(j), m.deplagch(j), m.depgrach(j)},
          {0, m.depsilfp(j), m.depclafp(j), 0, 0, 0},
          m.sedst(j),
          m.depch(j),
          m.depfp(j)};
}

// In plus what the channel gave up is what left plus what stayed, to the
// 1e-6 t that counts as none and the single-precision rounding of `adds`
// additions to a bed store of `bed` t.
void expect_balance(double in, double gained, double out, double kept, double bed, int adds, const char* what) {
  const double scale = std::max({in, gained, out, kept, 1.0});
  EXPECT_NEAR(in + gained, out + kept, 3.e-6 * scale + 6.e-8 * adds * bed + 1.e-5) << what;
}

TEST(ClassSediment, EveryClassBalancesEveryDay) {
  for (int eqn = 1; eqn <= 4; ++eqn) {
    for (bool canal : {false, true}) {
      SCOPED_TRACE(testing::Message() << "method " << eqn << (canal ? " canal" : " river"));
      auto m = routing_model();
      class_reach(*m, 1, eqn);
      m->icanal(1) = canal ? 1 : 0;
      // A canal sends on only its bank's return flow.
      m->bankst(1) = canal ? 3.e5f : 0;
      m->alpha_bnke(1) = 0.8f;
      double eroded = 0, floodplain = 0, passed = 0;
      for (const Day& d : kDays) {
        m->varoute(slot::kWater, 1) = static_cast<float>(d.water);
        for (int k = 0; k < 6; ++k) m->varoute(slot::kSand + k, 1) = static_cast<float>(d.sediment[k]);
        m->varoute(slot::kSediment, 1) = static_cast<float>(sum(d.sediment));
        set_route(*m, 1, 1, 4);
        const Held before = held(*m, 1);
        route(*m);
        const Held after = held(*m, 1);
        const double bank = m->rchdy(55, 1), bed = m->rchdy(56, 1);
        const double bank_share[6] = {m->ch_bnk_san(1), m->ch_bnk_sil(1), m->ch_bnk_cla(1), 0, 0, m->ch_bnk_gra(1)};
        const double bed_share[6] = {m->ch_bed_san(1), m->ch_bed_sil(1), m->ch_bed_cla(1), 0, 0, m->ch_bed_gra(1)};
        for (int k = 0; k < 6; ++k) {
          SCOPED_TRACE(k);
          expect_balance(d.sediment[k] + before.suspended[k], bank * bank_share[k] + bed * bed_share[k],
                         m->varoute(slot::kSand + k, 4),
                         after.suspended[k] + after.channel[k] - before.channel[k] + after.floodplain[k] -
                             before.floodplain[k],
                         after.channel[k], 2, "class");
        }
        expect_balance(sum(d.sediment) + before.total_suspended, bank + bed, m->varoute(slot::kSediment, 4),
                       after.total_suspended + after.total_channel - before.total_channel +
                           after.total_floodplain - before.total_floodplain,
                       after.total_channel, 2, "total");
        EXPECT_FLOAT_EQ(m->ch_orgn(1), 1000 * static_cast<float>(bank) / 1000);
        EXPECT_GE(m->rchdy(57, 1), 0);
        eroded += bank + bed;
        floodplain += after.total_floodplain - before.total_floodplain;
        passed += m->varoute(slot::kSediment, 4);
      }
      EXPECT_GT(passed, 0);
      if (!canal) {
        EXPECT_GT(floodplain, 0);
      }
      if (eqn == 1 && !canal) {
        EXPECT_GT(eroded, 0);
      }
    }
  }
}

// Hand-set hydraulics of one day through reach 1: outflow rtwtr (m3) and
// storage, flow depth and area, flow rate.
void set_day(Model& m, real rtwtr, real stored, real depth, real area, real rate) {
  set_route(m, 1, 1, 4);
  m.rtwtr = rtwtr;
  m.rchstor(1) = stored;
  m.rchdep = depth;
  m.rcharea = area;
  m.sdti = rate;
  m.sedrch = m.rch_san = m.rch_sil = m.rch_cla = m.rch_sag = m.rch_lag = m.rch_gra = 0;
  for (int e = 55; e <= 59; ++e) m.rchdy(e, 1) = 0;
}

void set_deposits(Model& m, real san, real sil, real cla, real sag, real lag, real gra) {
  m.depsanch(1) = san;
  m.depsilch(1) = sil;
  m.depclach(1) = cla;
  m.depsagch(1) = sag;
  m.deplagch(1) = lag;
  m.depgrach(1) = gra;
  m.depch(1) = san + sil + cla + sag + lag + gra;
  m.depprch(1) = m.depch(1);
}

// A demand smaller than the deposit takes clay first, then silt, and
// gravel last; the record shows no channel deposition for the day.
TEST(ClassSediment, PartialTakeUpEmptiesTheFinestDepositFirst) {
  auto m = routing_model();
  class_reach(*m, 1, 1);
  m->spexp(1) = 1;
  m->spcon(1) = 5.e-5f;  // 1e5 m3 at 1 m/s want 5 t
  set_deposits(*m, 1, 4, 3, 1, 0.5f, 0.5f);
  set_day(*m, 8.e4f, 2.e4f, 0.8f, 2, 2);
  rtsed_bagnold(*m);
  EXPECT_FLOAT_EQ(m->depclach(1), 0);
  EXPECT_FLOAT_EQ(m->depsilch(1), 2);
  EXPECT_FLOAT_EQ(m->depsagch(1), 1);
  EXPECT_FLOAT_EQ(m->depsanch(1), 1);
  EXPECT_FLOAT_EQ(m->depgrach(1), 0.5f);
  EXPECT_FLOAT_EQ(m->depch(1), 5);
  EXPECT_FLOAT_EQ(m->sedrch, 4);
  EXPECT_FLOAT_EQ(m->rch_cla, 2.4f);
  EXPECT_FLOAT_EQ(m->rch_sil, 1.6f);
  EXPECT_FLOAT_EQ(m->sedst(1), 1);
  EXPECT_EQ(m->rchdy(55, 1) + m->rchdy(56, 1), 0);
  EXPECT_EQ(m->rchdy(57, 1), 0);
  EXPECT_FLOAT_EQ(m->rchdy(59, 1), 4 / 8.e4f * 1.e6f);
}

// Without excess shear on bank or bed, a demand beyond the deposit takes
// up only the deposit.
TEST(ClassSediment, DemandBeyondTheDepositWithoutExcessShear) {
  auto m = routing_model();
  class_reach(*m, 1, 1);
  m->tc_bnk(1) = m->tc_bed(1) = 1000;
  m->spexp(1) = 1;
  m->spcon(1) = 5.e-4f;  // wants 50 t
  set_deposits(*m, 1, 2, 3, 0, 0, 0);
  set_day(*m, 1.e5f, 0, 0.8f, 2, 2);
  rtsed_bagnold(*m);
  EXPECT_EQ(m->depch(1), 0);
  EXPECT_EQ(m->rchdy(55, 1), 0);
  EXPECT_EQ(m->rchdy(56, 1), 0);
  EXPECT_FLOAT_EQ(m->sedrch, 6);
  EXPECT_FLOAT_EQ(m->rch_san, 1);
}

// Settling silt and clay leave their floodplain share behind only above
// bankfull; sediment reported without classes is carried but never settles.
TEST(ClassSediment, FloodplainAndUnclassedSediment) {
  auto m = routing_model();
  class_reach(*m, 1, 1);
  m->spcon(1) = 0;
  for (bool flood : {false, true}) {
    SCOPED_TRACE(flood ? "above bankfull" : "within banks");
    m->depfp(1) = m->depsilfp(1) = m->depclafp(1) = 0;
    m->sedst(1) = m->silst(1) = m->clast(1) = 0;
    m->varoute(slot::kSilt, 1) = 100;
    m->varoute(slot::kClay, 1) = 50;
    m->varoute(slot::kSediment, 1) = 150;
    // Bankfull area 8 m2 for depth 1 m, top width 10 m.
    if (flood)
      set_day(*m, 5.e6f, 1.e5f, 1.5f, 8 + 10 * 0.5f + 25, 60);
    else
      set_day(*m, 4.e5f, 1.e4f, 0.9f, 6.9f, 5);
    const float pit_before = m->depch(1);
    rtsed_bagnold(*m);
    const float fp = m->depfp(1);
    if (flood) {
      const float fpratio = 25 / 38.f;
      EXPECT_GT(fp, 0);
      EXPECT_FLOAT_EQ(m->depsilfp(1) + m->depclafp(1), fp);
      EXPECT_NEAR(m->rchdy(58, 1), fp, 1e-6);
      EXPECT_NEAR((m->depch(1) - pit_before) * fpratio, fp * (1 - fpratio), 1e-3 * fp);
    } else {
      EXPECT_EQ(fp, 0);
      EXPECT_GT(m->depch(1), pit_before);
    }
  }
  // 10 t of unclassed sediment in the sediment slot alone: a slow flow settles none of it.
  m->sedst(1) = m->silst(1) = m->clast(1) = m->depch(1) = 0;
  for (int k = slot::kSand; k <= slot::kGravel; ++k) m->varoute(k, 1) = 0;
  m->varoute(slot::kSediment, 1) = 10;
  set_day(*m, 5.e4f, 5.e4f, 0.3f, 2, 0.05f);
  rtsed_bagnold(*m);
  EXPECT_EQ(m->depch(1), 0);
  EXPECT_FLOAT_EQ(m->sedrch + m->sedst(1), 10);
  EXPECT_FLOAT_EQ(m->sedrch, 5);
}

// A day without outflow keeps its inflow: suspended in the water the
// reach holds, or settled by class on its bed; a day whose water is 0.01
// m3 or less keeps everything suspended.
TEST(ClassSediment, ReachWithoutFlowKeepsItsSediment) {
  auto m = routing_model();
  class_reach(*m, 1, 3);
  for (int k = slot::kSand; k <= slot::kGravel; ++k) m->varoute(k, 1) = static_cast<float>(k - slot::kSand + 1);
  m->varoute(slot::kSediment, 1) = 21;
  m->sanst(1) = 2;
  m->sedst(1) = 2;

  set_day(*m, 0, 500, 0, 0, 0);
  rtsed_molinas_wu(*m);
  EXPECT_FLOAT_EQ(m->sedst(1), 23);
  EXPECT_FLOAT_EQ(m->sanst(1), 3);
  EXPECT_FLOAT_EQ(m->grast(1), 6);
  EXPECT_EQ(m->depch(1), 0);

  set_day(*m, 0, 0, 0, 0, 0);
  rtsed_molinas_wu(*m);
  EXPECT_EQ(m->sedst(1), 0);
  EXPECT_EQ(m->sanst(1), 0);
  EXPECT_FLOAT_EQ(m->depch(1), 44);
  EXPECT_FLOAT_EQ(m->depsanch(1), 4);
  EXPECT_FLOAT_EQ(m->depgrach(1), 12);
  EXPECT_FLOAT_EQ(m->rchdy(57, 1), 44);

  set_day(*m, 0.005f, 0, 0.01f, 0.02f, 0);
  rtsed_kodatie(*m);
  EXPECT_FLOAT_EQ(m->sedst(1), 21);
  EXPECT_FLOAT_EQ(m->clast(1), 3);
  EXPECT_EQ(m->sedrch, 0);
  EXPECT_FLOAT_EQ(m->depch(1), 44);
}

// ---- Sub-daily

// Step water and sediment of an inflow hydrograph over a day of n steps:
// a flood in the middle of the day.
void step_inflow(Model& m, int h, double water, double sediment) {
  const int n = m.nstep;
  for (int k = 1; k <= n; ++k) {
    const double w = 1 + 3 * std::exp(-std::pow((k - n / 2.0) / (n / 6.0), 2));
    m.hhvaroute(slot::kWater, h, k) = static_cast<float>(water * w / n / 2);
    m.hhvaroute(slot::kSediment, h, k) = static_cast<float>(sediment * w / n / 2);
    m.sub_hhwtmp(1, k) = 12;
  }
  double wsum = 0, ssum = 0;
  for (int k = 1; k <= n; ++k) {
    wsum += m.hhvaroute(slot::kWater, h, k);
    ssum += m.hhvaroute(slot::kSediment, h, k);
  }
  m.varoute(slot::kWater, h) = static_cast<float>(wsum);
  m.varoute(slot::kSediment, h) = static_cast<float>(ssum);
}

TEST(StepSediment, ReachBalancesEveryDay) {
  for (int idt : {60, 120, 360}) {
    for (int method = 0; method <= 4; ++method) {
      // Method 4: the simplified capacity in a canal, which sends on only
      // its bank's return flow.
      const bool canal = method == 4;
      SCOPED_TRACE(testing::Message() << "idt " << idt << " method " << method);
      auto m = routing_model();
      hourly(*m);
      m->icanal(1) = canal ? 1 : 0;
      m->bankst(1) = canal ? 3.e5f : 0;
      m->alpha_bnke(1) = 0.8f;
      m->idt = idt;
      m->nstep = 1440 / idt;
      class_reach(*m, 1, 0);
      m->sed_ch = canal ? 0 : method;
      m->ch_d50 = 0.4f;
      m->sig_g = 1.6f;
      m->ch_cov1(1) = 0.5f;
      m->ch_cov2(1) = 0.8f;
      m->spcon(1) = 0.001f;
      m->depch(1) = 30;
      double eroded = 0, deposited = 0;
      for (const Day& d : kDays) {
        step_inflow(*m, 1, d.water, sum(d.sediment));
        set_route(*m, 1, 1, 4);
        const double stored = m->sedst(1), bed = m->depch(1);
        route(*m);
        double out = 0;
        for (int k = 1; k <= m->nstep; ++k) out += m->hhvaroute(slot::kSediment, 4, k);
        EXPECT_FLOAT_EQ(static_cast<float>(out), m->varoute(slot::kSediment, 4));
        const double in = m->varoute(slot::kSediment, 1);
        const double erosion = m->rchdy(56, 1);
        expect_balance(in + stored, erosion, out, m->sedst(1) + m->depch(1) - bed, m->depch(1), m->nstep,
                       "step total");
        // Deposition recorded is what the bed gained beyond what was taken up.
        EXPECT_GE(m->rchdy(57, 1), 0);
        eroded += erosion;
        deposited += m->rchdy(57, 1);
      }
      if (!canal) {
        EXPECT_GT(deposited, 0);
      }
      if (method == 0) {
        EXPECT_GT(eroded, 0);
      }
    }
  }
}

// Hand-set steps of a day of four 6-hour steps through reach 1.
struct Step {
  float out, stored, depth, area, rate, sediment;
};
void set_steps(Model& m, const std::vector<Step>& steps) {
  m.ievent = 1;
  m.nstep = static_cast<int>(steps.size());
  m.idt = 1440 / m.nstep;
  set_route(m, 1, 1, 4);
  for (int k = 1; k <= m.nstep; ++k) {
    const Step& s = steps[k - 1];
    m.hrtwtr(k) = s.out;
    m.hhstor(k) = s.stored;
    m.hdepth(k) = s.depth;
    m.hharea(k) = s.area;
    m.hsdti(k) = s.rate;
    m.rhy(k) = s.depth * 0.8f;
    m.hhvaroute(slot::kSediment, 1, k) = s.sediment;
    m.hsedyld(k) = m.hsedst(k) = 0;
  }
  m.rtwtr = 0;
  for (const Step& s : steps) m.rtwtr += s.out;
  m.rchstor(1) = steps.back().stored;
  m.rchdep = steps.back().depth;
}

// A step without outflow keeps what it receives, and what the reach held
// before it, for the next flowing step.
TEST(StepSediment, StepWithoutOutflowCarriesTheStore) {
  auto m = routing_model();
  class_reach(*m, 1, 0);
  m->sed_ch = 3;  // no capacity: only deposition
  m->ch_l2(1) = 1.e-6f;  // a reach too short to let anything settle
  m->sedst(1) = 4;
  set_steps(*m, {{1000, 1000, 0.5f, 2, 1, 2}, {0, 2000, 0.5f, 2, 0, 3}, {0, 2000, 0, 0, 0, 1}, {3000, 0, 0.5f, 2, 1, 0}});
  rthsed(*m);
  EXPECT_NEAR(m->hsedyld(1), 3, 1e-4);
  EXPECT_NEAR(m->hsedst(2), 6, 1e-4);
  EXPECT_NEAR(m->hsedst(3), 7, 1e-4);
  EXPECT_NEAR(m->hsedyld(4), 7, 1e-4);
  EXPECT_NEAR(m->sedrch, 10, 1e-4);
  EXPECT_NEAR(m->sedst(1) + m->depch(1) + m->sedrch, 4 + 6, 1e-5);
}

// A steady day through a reach that passes its water within every step
// deposits the share of its sediment that the water's travel time in days
// lets settle, however many steps the day is cut into; a travel time of
// more than a day deposits all of it.
TEST(StepSediment, SteadyDayDepositsTheSameAtEveryStepLength) {
  for (float km : {5.f, 50.f}) {
    SCOPED_TRACE(km);
    const float share = std::min(1.f, km * 1000 / (86400 * 0.5f));  // at 0.5 m/s
    for (int n : {1, 4, 24}) {
      SCOPED_TRACE(n);
      auto m = routing_model();
      class_reach(*m, 1, 0);
      m->sed_ch = 3;  // no capacity: the reach only deposits
      m->ch_l2(1) = km;
      set_steps(*m, std::vector<Step>(n, Step{4.e5f / n, 0, 0.5f, 2, 1, 30.f / n}));
      rthsed(*m);
      EXPECT_NEAR(m->rchdy(57, 1), 30 * share, 1e-4 * 30);
      EXPECT_NEAR(m->depch(1), 30 * share, 1e-4 * 30);
      EXPECT_NEAR(m->sedrch, 30 * (1 - share), 1e-4 * 30);
    }
  }
}

// Too little water in a step, or at the end of the day, to hold the
// sediment: it settles on the bed instead of vanishing.
TEST(StepSediment, TooLittleWaterSettlesTheSediment) {
  auto m = routing_model();
  class_reach(*m, 1, 0);
  m->sed_ch = 0;
  m->sedst(1) = 2;
  set_steps(*m, {{0.005f, 0.001f, 0.01f, 0.001f, 0.001f, 1}, {0, 0, 0, 0, 0, 3}});
  rthsed(*m);
  EXPECT_FLOAT_EQ(m->depch(1), 6);
  EXPECT_EQ(m->sedst(1), 0);
  EXPECT_FLOAT_EQ(m->rchdy(57, 1), 6);
  EXPECT_EQ(m->sedrch, 0);
}

// Every method closes its day with the channel's downcutting by a large
// flow when channel degradation is simulated.
TEST(ClassSediment, EveryMethodEndsWithTheChannelsDowncutting) {
  for (int method = 1; method <= 5; ++method) {
    SCOPED_TRACE(method);
    auto m = routing_model();
    class_reach(*m, 1, method);
    m->ideg = 1;
    m->ch_cov1(1) = 0.5f;
    m->ch_di(1) = m->ch_d(1);
    m->ch_si(1) = m->ch_s(2, 1);
    m->ch_li(1) = m->ch_l2(1);
    set_day(*m, 3.e6f, 1.e5f, 0.9f, 6.9f, 40);
    if (method == 5) {
      set_steps(*m, {{1.5e6f, 5.e4f, 0.9f, 6.9f, 20, 1}, {1.5e6f, 1.e5f, 0.9f, 6.9f, 20, 1}});
      m->rchstor(1) = 1.e5f;
      m->rchdep = 0.9f;
      rthsed(*m);
    } else {
      const decltype(&rtsed_bagnold) methods[] = {rtsed_bagnold, rtsed_kodatie, rtsed_molinas_wu, rtsed_yangsand};
      methods[method - 1](*m);
    }
    // 358.6 x depth x slope x cover factor.
    EXPECT_FLOAT_EQ(m->ch_d(1), 1 + 358.6f * 0.9f * 0.001f * 0.5f);
    EXPECT_FLOAT_EQ(m->ch_w(2, 1), m->ch_d(1) * m->ch_wdr(1));
  }
}

}  // namespace
}  // namespace ws

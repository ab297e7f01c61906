// The routed pesticide of a reach in its water and its bed: the balance
// of the two pools and the process terms, daily and by step.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "routing/routing_fixture.h"
#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"

namespace ws {
namespace {

// Reach 1 (10 m wide, 5 km long) with a 3 cm active bed, holding
// 20000 m3 at 1 m depth and sending 50000 m3 on (0.58 m3/s), with
// typical reach pesticide parameters.
void pesticide_reach(Model& m) {
  set_route(m, 1, 1, 4);
  m.rchwtr = 20000;
  m.rchdep = 1;
  m.rtwtr = 50000;
  m.sedrch = 5;  // 100 mg/L
  m.chpst_rea(1) = 0.007f;
  m.chpst_vol(1) = 0.01f;
  m.chpst_koc(1) = 0.001f;
  m.chpst_stl(1) = 1;
  m.chpst_rsp(1) = 0.002f;
  m.chpst_mix(1) = 0.001f;
  m.sedpst_act(1) = 0.03f;
  m.sedpst_bry(1) = 0.002f;
  m.sedpst_rea(1) = 0.05f;
  m.pest_sol = 1.e6f;
}

double bed_volume(const Model&) { return 10.0 * 5 * 1000 * 0.03; }
double losses(const Model& m) { return m.reactw + m.volatpst + m.bury + m.reactb; }

struct Day {
  const char* name;
  float sol_in, sorb_in;  // mg
  float water_conc, bed_conc;  // mg/m3
  float outflow;               // m3
  float solubility;            // mg/m3
};

// What the reach held and received is what it holds now in its water
// and bed plus what reacted, volatilised and was buried.
TEST(ReachPesticide, WaterAndBedBalanceEveryDay) {
  const std::vector<Day> days = {
      {"flowing with inflow", 4.e6f, 1.e6f, 10, 200, 50000, 1.e6f},
      {"no inflow: all dissolved", 0, 0, 10, 200, 50000, 1.e6f},
      {"still water: all to the bed", 4.e6f, 1.e6f, 10, 200, 100, 1.e6f},
      {"only bed pesticide", 0, 0, 0, 5000, 50000, 1.e6f},
      {"above solubility", 5.e7f, 0, 10, 0, 50000, 50},
  };
  for (const Day& d : days) {
    SCOPED_TRACE(d.name);
    auto m = routing_model();
    pesticide_reach(*m);
    m->varoute(slot::kWater, 1) = 60000;
    m->varoute(slot::kSolublePesticide, 1) = d.sol_in;
    m->varoute(slot::kSorbedPesticide, 1) = d.sorb_in;
    m->chpst_conc(1) = d.water_conc;
    m->sedpst_conc(1) = d.bed_conc;
    m->rtwtr = d.outflow;
    m->pest_sol = d.solubility;
    const double before = d.sol_in + d.sorb_in + d.water_conc * 20000.0 + d.bed_conc * bed_volume(*m);
    rtpest(*m);
    const double water = m->chpst_conc(1) * (60000.0 + 20000);
    const double bed = m->sedpst_conc(1) * bed_volume(*m);
    EXPECT_NEAR(before, water + bed + losses(*m), 1.e-5 * before);
    EXPECT_GT(m->reactb, 0);
    EXPECT_NEAR(m->solpesto + m->sorpesto, d.outflow > 200 ? m->chpst_conc(1) : 0, 1.e-6 * m->chpst_conc(1));
    if (d.outflow <= 200) {
      EXPECT_EQ(m->chpst_conc(1), 0);
    }
    if (d.sol_in + d.sorb_in == 0 && d.outflow > 200) {
      EXPECT_EQ(m->setlpst, 0);  // dissolved pesticide does not settle
      EXPECT_EQ(m->sorpesto, 0);
    }
    if (d.water_conc == 0) {
      EXPECT_GT(m->resuspst, 0);
    }
    if (d.solubility < 1000) {  // the dissolved excess went to the bed
      EXPECT_GT(bed, 3.e7);
    }
  }
}

TEST(ReachPesticide, SorbedShareFollowsTheSuspendedSediment) {
  auto m = routing_model();
  pesticide_reach(*m);
  m->varoute(slot::kWater, 1) = 60000;
  m->varoute(slot::kSolublePesticide, 1) = 1.e6f;
  m->chpst_conc(1) = 10;
  rtpest(*m);
  const double frsol = 1 / (1 + 0.001 * 100);
  EXPECT_NEAR(m->solpesto / (m->solpesto + m->sorpesto), frsol, 1.e-6);
  EXPECT_NEAR(m->volatpst, 0.01 * frsol * (1.e6 + 2.e5) * (1 - (1 - std::exp(-0.007))), 1.e-3 * m->volatpst);
}

TEST(ReachPesticide, DiffusionIntoTheBedEmptiesTheWaterExactly) {
  auto m = routing_model();
  pesticide_reach(*m);
  m->chpst_mix(1) = 5;  // mixes far more than the water holds
  m->chpst_vol(1) = 0;
  m->chpst_rsp(1) = 0;
  m->chpst_conc(1) = 10;
  m->sedpst_conc(1) = 0;
  rtpest(*m);
  EXPECT_NEAR(m->difus, -(10 * 20000 - m->reactw), 0.5);
  EXPECT_EQ(m->chpst_conc(1), 0);
  EXPECT_EQ(m->solpesto, 0);
}

TEST(ReachPesticide, EmptyReachHasNoPesticide) {
  auto m = routing_model();
  pesticide_reach(*m);
  m->chpst_conc(1) = 1.e-12f;
  rtpest(*m);
  EXPECT_EQ(m->chpst_conc(1), 0);
  EXPECT_EQ(m->sedpst_conc(1), 0);
  EXPECT_EQ(m->reactw, 0);
}

// By step the pools carry on from step to step: with no loss process the
// pesticide held and received is what left in the steps' outflows plus
// what the reach holds at the end, a pesticide-free start included.
TEST(ReachPesticide, StepsCarryThePoolsAndLoseNoInflow) {
  auto m = routing_model();
  pesticide_reach(*m);
  hourly(*m);
  m->nstep = 6;
  for (real* r : {&m->chpst_rea(1), &m->chpst_vol(1), &m->sedpst_bry(1), &m->sedpst_rea(1)}) *r = 0;
  const std::vector<float> in = {0, 0, 3000, 3000, 0, 2000}, out = {2000, 2000, 2000, 20, 3000, 2000};
  const std::vector<float> pest = {0, 0, 4.e5f, 1.e5f, 0, 2.e5f};
  real stored = 20000;
  for (int k = 1; k <= 6; ++k) {
    m->hrchwtr(k) = stored;
    m->hhvaroute(slot::kWater, 1, k) = in[k - 1];
    m->hhvaroute(slot::kSolublePesticide, 1, k) = pest[k - 1];
    m->hrtwtr(k) = out[k - 1];
    m->hdepth(k) = 0.8f;
    stored += in[k - 1] - out[k - 1];
  }
  rthpest(*m);
  double left = 0;
  for (int k = 1; k <= 6; ++k) left += (m->hsolpst(k) + m->hsorpst(k)) * out[k - 1];
  const double held = m->chpst_conc(1) * stored + m->sedpst_conc(1) * bed_volume(*m);
  EXPECT_NEAR(7.e5, left + held, 1.e-5 * 7.e5);
  EXPECT_GT(left, 0);
  EXPECT_EQ(m->hsolpst(4), 0);  // a still step sends nothing on
}

// The reach's rates are per day: an hour of flowing steps, whatever their
// length, reacts and buries about an hour's share of the bed pesticide.
TEST(ReachPesticide, StepsActForTheirOwnLength) {
  auto bed_after_an_hour = [](int n, int idt) {
    auto m = routing_model();
    pesticide_reach(*m);
    m->ievent = 1;
    m->idt = idt;
    m->nstep = n;
    m->chpst_rsp(1) = 0;
    m->chpst_mix(1) = 0;
    m->sedpst_conc(1) = 1000;
    for (int k = 1; k <= n; ++k) {
      m->hrchwtr(k) = 20000;
      m->hrtwtr(k) = 400.0f / n;
    }
    rthpest(*m);
    return m->sedpst_conc(1);
  };
  // Burial, then reaction in the bed, per day.
  auto kept = [](double steps_a_day) { return (1 - 0.002 / 0.03 / steps_a_day) * (1 - 0.05 / steps_a_day); };
  EXPECT_NEAR(bed_after_an_hour(1, 60), 1000 * kept(24), 1.e-3);
  EXPECT_NEAR(bed_after_an_hour(4, 15), 1000 * std::pow(kept(96), 4), 1.e-3);
}

}  // namespace
}  // namespace ws

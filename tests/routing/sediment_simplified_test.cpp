// Simplified sediment routing of a reach and the channel's downcutting.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "routing/routing.h"
#include "routing/routing_fixture.h"
#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"

namespace ws {
namespace {

// A reach whose transport capacity lies between the low and the high
// flows of the series: it deposits on small days and erodes on big ones.
void sediment_reach(Model& m, int j) {
  m.prf(j) = 1;
  m.spcon(j) = 0.0001f;
  m.spexp(j) = 1.5f;
  for (int mo = 1; mo <= 12; ++mo) m.ch_erodmo(j, mo) = 0.5f;
  m.ch_cov2(j) = 0.8f;
  m.ch_onco(j) = 1000;
  m.ch_opco(j) = 500;
  m.vcrit = 0.01f;
}

struct Day {
  double water;     // m3
  double sediment;  // t
};
const std::vector<Day> kDays = {{4.e5, 300}, {4.e6, 20}, {5.e4, 60}, {0, 15}, {8.e6, 5}, {3.e5, 0}, {1.e5, 40}};

// Sediment in the reach: suspended in its water and deposited in its channel.
double held(const Model& m, int j) { return m.sedst(j) + m.depch(j); }

TEST(SimplifiedSediment, ReachConservesSedimentEveryDay) {
  for (bool canal : {false, true}) {
    SCOPED_TRACE(canal ? "canal" : "river");
    auto m = routing_model();
    sediment_reach(*m, 1);
    m->icanal(1) = canal ? 1 : 0;
    // A canal sends on only its bank's return flow.
    m->bankst(1) = canal ? 1.e5f : 0;
    m->alpha_bnke(1) = 0.8f;
    bool eroded = false, deposited = false;
    double passed = 0;
    for (const Day& d : kDays) {
      m->varoute(slot::kWater, 1) = static_cast<float>(d.water);
      m->varoute(slot::kSediment, 1) = static_cast<float>(d.sediment);
      set_route(*m, 1, 1, 4);
      const double before = held(*m, 1);
      route(*m);
      const double bed = m->rchdy(56, 1);
      const double out = m->varoute(slot::kSediment, 4);
      // In, plus what the bed gave up, is what left and what stayed
      // (to the 1e-6 t that counts as none).
      EXPECT_NEAR(d.sediment + before + bed, out + held(*m, 1), 1.e-5 * (d.sediment + before + bed) + 3.e-6)
          << "water " << d.water;
      EXPECT_FLOAT_EQ(m->ch_orgn(1), 1000 * static_cast<float>(bed) / 1000);
      EXPECT_FLOAT_EQ(m->ch_orgp(1), 500 * static_cast<float>(bed) / 1000);
      EXPECT_FLOAT_EQ(m->varoute(slot::kSilt, 4), static_cast<float>(out));
      eroded = eroded || bed > 0;
      deposited = deposited || m->rchdy(57, 1) > 0;
      passed += out;
    }
    EXPECT_TRUE(deposited);
    if (!canal) {
      EXPECT_TRUE(eroded);
    }
    EXPECT_GT(passed, 0);
  }
}

// A day without outflow keeps the sediment that came in, in suspension
// in the water the reach holds, or settled on its bed when it holds none.
TEST(SimplifiedSediment, DayWithoutOutflowKeepsItsSediment) {
  auto m = routing_model();
  sediment_reach(*m, 1);
  set_route(*m, 1, 1, 4);
  m->sedst(1) = 2;
  m->varoute(slot::kSediment, 1) = 7;
  m->rtwtr = 0;
  m->rchstor(1) = 5000;
  rtsed(*m);
  EXPECT_FLOAT_EQ(m->sedst(1), 9);
  EXPECT_EQ(m->sedrch, 0);
  m->rchstor(1) = 0;
  rtsed(*m);
  EXPECT_EQ(m->sedst(1), 0);
  EXPECT_FLOAT_EQ(m->depch(1), 16);
  // A wet day takes the deposit up again.
  m->varoute(slot::kWater, 1) = 5.e6f;
  m->varoute(slot::kSediment, 1) = 0;
  route(*m);
  EXPECT_LT(m->depch(1), 16);
  EXPECT_GT(m->sedrch, 0);
}

TEST(SimplifiedSediment, NearlyDryDaySettlesTheReachsSediment) {
  auto m = routing_model();
  sediment_reach(*m, 1);
  set_route(*m, 1, 1, 4);
  m->sedst(1) = 3;
  m->depch(1) = 1;
  m->varoute(slot::kSediment, 1) = 2;
  m->rtwtr = 0.004f;
  m->rchdep = 0.01f;
  m->rchstor(1) = 0.004f;
  rtsed(*m);
  EXPECT_EQ(m->sedrch, 0);
  EXPECT_EQ(m->sedst(1), 0);
  EXPECT_FLOAT_EQ(m->depch(1), 6);
}

// Below the critical velocity nothing erodes or settles: the sediment
// only mixes with what the reach held and leaves with the water's share.
TEST(SimplifiedSediment, BelowTheCriticalVelocitySedimentLeavesInProportionToTheWater) {
  auto m = routing_model();
  sediment_reach(*m, 1);
  m->vcrit = 10;
  set_route(*m, 1, 1, 4);
  m->varoute(slot::kSediment, 1) = 12;
  m->sedst(1) = 3;
  m->rtwtr = 3000;
  m->rchstor(1) = 1000;
  m->rchdep = 0.3f;
  m->rcharea = 2;
  m->sdti = 0.1f;
  rtsed(*m);
  EXPECT_FLOAT_EQ(m->sedrch, 15 * 0.75f);
  EXPECT_FLOAT_EQ(m->sedst(1), 15 * 0.25f);
  EXPECT_EQ(m->rchdy(56, 1), 0);
  EXPECT_EQ(m->rchdy(57, 1), 0);
  EXPECT_FLOAT_EQ(m->rchdy(59, 1), m->sedrch / 3000 * 1.e6f);
}

// Degradation beyond the deposit takes the whole deposit and erodes the
// bed by the rest, scaled by the month's erodibility and the cover; a
// peak rate factor below 1 scales the degradation down, above 1 not up.
TEST(SimplifiedSediment, DegradationTakesTheDepositThenTheBed) {
  for (float prf : {0.5f, 1.f, 2.f}) {
    SCOPED_TRACE(prf);
    auto m = routing_model();
    sediment_reach(*m, 1);
    m->prf(1) = prf;
    m->spcon(1) = 0.01f;
    m->spexp(1) = 1;
    set_route(*m, 1, 1, 4);
    m->depch(1) = 2;
    m->varoute(slot::kSediment, 1) = 0;
    m->rtwtr = 1.e5f;
    m->rchstor(1) = 0;
    m->rchdep = 0.5f;
    m->rcharea = 4;
    m->sdti = 2;
    rtsed(*m);
    const double vc = prf * 2 / 4.0;
    const double deg = 1.e5 * 0.01 * vc * std::min(1.f, prf);
    EXPECT_EQ(m->depch(1), 0);
    EXPECT_NEAR(m->rchdy(56, 1), (deg - 2) * 0.5 * 0.8, 1.e-3);
    EXPECT_NEAR(m->sedrch, 2 + (deg - 2) * 0.4, 1.e-3);
    EXPECT_FLOAT_EQ(m->peakr, prf * 2);
  }
}

TEST(SimplifiedSediment, LargeFlowsCutTheChannelDownWhenSwitchedOn) {
  auto m = routing_model();
  sediment_reach(*m, 1);
  m->ideg = 1;
  m->ch_cov1(1) = 0.1f;
  m->ch_di(1) = 1;
  m->ch_si(1) = 0.001f;
  m->ch_li(1) = 5;
  m->ch_wdr(1) = 12;
  set_route(*m, 1, 1, 4);
  m->varoute(slot::kSediment, 1) = 1;
  m->rtwtr = 2.e6f;
  m->rchstor(1) = 0;
  m->rchdep = 1.2f;
  m->rcharea = 15;
  m->sdti = 25;
  rtsed(*m);
  const float cut = 358.6f * 1.2f * 0.001f * 0.1f;
  EXPECT_FLOAT_EQ(m->ch_d(1), 1 + cut);
  EXPECT_FLOAT_EQ(m->ch_w(2, 1), (1 + cut) * 12);
  EXPECT_FLOAT_EQ(m->ch_s(2, 1), 0.001f - cut / 5000);
  // Never flatter than 1e-4.
  m->ch_s(2, 1) = 1.0005e-4f;
  channel_degradation(*m, 1, 2.e6f);
  EXPECT_FLOAT_EQ(m->ch_s(2, 1), 1.e-4f);
  // A day of less water leaves the channel alone.
  const float depth = m->ch_d(1);
  channel_degradation(*m, 1, 1.e6f);
  EXPECT_EQ(m->ch_d(1), depth);
}

// A headwater reach passes its own subbasin's sediment on unrouted on
// flowing days and keeps it for the next flow on dry ones.
TEST(HeadwaterSediment, PassesTheSubbasinsSedimentOrKeepsItForTheNextFlow) {
  auto m = routing_model();
  m->i_subhw = 0;
  set_route(*m, 1, 1, 4);
  m->varoute(slot::kSediment, 1) = 5;
  for (int s = slot::kSand; s <= slot::kGravel; ++s) m->varoute(s, 1) = 0.5f;
  route(*m);  // no water: nothing flows, the sediment stays
  EXPECT_EQ(m->varoute(slot::kSediment, 4), 0);
  EXPECT_FLOAT_EQ(m->sedst(1), 5);
  m->varoute(slot::kWater, 1) = 1.e5f;
  m->varoute(slot::kSediment, 1) = 2;
  route(*m);
  EXPECT_FLOAT_EQ(m->varoute(slot::kSediment, 4), 7);
  EXPECT_FLOAT_EQ(m->varoute(slot::kSand, 4), 0.5f);
  EXPECT_FLOAT_EQ(m->varoute(slot::kSilt, 4), 5.5f);
  EXPECT_EQ(m->sedst(1), 0);
}

TEST(HeadwaterSediment, SubDailyStepsWithoutFlowHandTheirSedimentToTheNextFlowingStep) {
  auto m = routing_model();
  hourly(*m);
  m->i_subhw = 0;
  set_route(*m, 1, 1, 4);
  for (int k = 1; k <= 24; ++k) {
    m->hhvaroute(slot::kWater, 1, k) = k > 12 ? 5000.f : 0.f;
    m->hhvaroute(slot::kSediment, 1, k) = 0.25f;
  }
  m->varoute(slot::kWater, 1) = 60000;
  m->varoute(slot::kSediment, 1) = 6;
  route(*m);
  double steps = 0;
  for (int k = 1; k <= 24; ++k) steps += m->hhvaroute(slot::kSediment, 4, k);
  EXPECT_NEAR(steps + m->sedst(1), 6, 1.e-5);
  EXPECT_FLOAT_EQ(m->varoute(slot::kSediment, 4), static_cast<float>(steps));
}

}  // namespace
}  // namespace ws

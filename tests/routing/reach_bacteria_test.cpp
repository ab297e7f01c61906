// Bacteria in a reach: mixing with the inflow and first-order die-off
// corrected by theta^(T - 20), daily and by step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "routing/routing_fixture.h"
#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"

namespace ws {
namespace {

void bacteria_reach(Model& m) {
  set_route(m, 1, 1, 4);
  m.rchwtr = 10000;
  m.rttime = 24;
  m.wdprch = 0.8f;
  m.wdlprch = 2.5f;
  m.thbact = 1.07f;
  m.rch_bactp(1) = 100;
  m.rch_bactlp(1) = 40;
}

TEST(ReachBacteria, DieOffFollowsTheWaterTemperature) {
  struct Case {
    float air;   // water at 0.75 x air + 5
    float hours; // travel time
  };
  for (const Case& c : {Case{20, 24}, Case{0, 24}, Case{28, 6}, Case{-12, 48}, Case{8, 60}}) {
    SCOPED_TRACE(testing::Message() << "air " << c.air << " travel " << c.hours << " h");
    auto m = routing_model();
    bacteria_reach(*m);
    m->tmpav(1) = c.air;
    m->rttime = c.hours;
    // 5000 m3 of inflow at 300 and 60, of which 4000 m3 enter the reach.
    m->rnum1 = 0.2f;
    m->varoute(slot::kWater, 1) = 5000;
    m->varoute(slot::kPersistentBacteria, 1) = 300;
    m->varoute(slot::kLessPersistentBacteria, 1) = 60;
    rtbact(*m);
    const double t = std::max(0.75 * c.air + 5, 0.1);
    const double tday = std::min(1.0, c.hours / 24.0);
    const double mixp = (300.0 * 4000 + 100.0 * 10000) / 14000, mixlp = (60.0 * 4000 + 40.0 * 10000) / 14000;
    EXPECT_NEAR(m->rch_bactp(1), mixp * std::exp(-0.8 * std::pow(1.07, t - 20) * tday), 1.e-4 * mixp);
    EXPECT_NEAR(m->rch_bactlp(1), mixlp * std::exp(-2.5 * std::pow(1.07, t - 20) * tday), 1.e-4 * mixlp);
  }
}

TEST(ReachBacteria, ReachWithLessThanACubicMetreHasNone) {
  auto m = routing_model();
  bacteria_reach(*m);
  m->rchwtr = 0.5f;
  m->varoute(slot::kWater, 1) = 0.4f;
  m->varoute(slot::kPersistentBacteria, 1) = 1000;
  rtbact(*m);
  EXPECT_EQ(m->rch_bactp(1), 0);
  EXPECT_EQ(m->rch_bactlp(1), 0);
}

// Four steps of 15 minutes apply one hour of die-off; the reach's state
// for the next day comes from the whole day.
TEST(ReachBacteria, StepsDieOffForTheirOwnLength) {
  auto m = routing_model();
  bacteria_reach(*m);
  m->tmpav(1) = 20;
  m->ievent = 1;
  m->idt = 15;
  m->nstep = 4;
  for (int k = 1; k <= 4; ++k) m->hrchwtr(k) = 10000;
  rtbact(*m);
  EXPECT_NEAR(m->hbactp(4), 100 * std::exp(-0.8 / 24), 1.e-4);
  EXPECT_NEAR(m->hbactlp(4), 40 * std::exp(-2.5 / 24), 1.e-4);
  EXPECT_NEAR(m->rch_bactp(1), 100 * std::exp(-0.8), 1.e-4);
}

// A step whose water is below 1 m3 carries no bacteria and leaves none
// for the next step; the route command clears the step values of the
// reach routed before.
TEST(ReachBacteria, DryStepsCarryNoneAndNoReachLeaksIntoTheNext) {
  auto m = routing_model();
  bacteria_reach(*m);
  m->tmpav(1) = 20;
  hourly(*m);
  m->nstep = 3;
  m->hrchwtr(1) = 10000;
  m->hrchwtr(2) = 0.5f;
  m->hrchwtr(3) = 0;
  m->hhvaroute(slot::kWater, 1, 3) = 100;
  m->hhvaroute(slot::kPersistentBacteria, 1, 3) = 50;
  rtbact(*m);
  EXPECT_GT(m->hbactp(1), 0);
  EXPECT_EQ(m->hbactp(2), 0);
  EXPECT_NEAR(m->hbactp(3), 50 * std::exp(-0.8 / 24), 1.e-4);

  set_route(*m, 2, 2, 5);
  rchinit(*m);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(m->hbactp(k), 0);
    EXPECT_EQ(m->hbactlp(k), 0);
  }
}

}  // namespace
}  // namespace ws

// Water taken out of a reach: irrigation diversions to the HRUs drawing
// on it and the month's consumptive use, with the reach's water balance.
#include <gtest/gtest.h>

#include <cmath>

#include "e2e/run_helpers.h"
#include "routing/routing.h"
#include "routing/routing_fixture.h"
#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"

namespace ws {
namespace {

// HRU h of 100 ha irrigated on schedule from reach 1: depth mm, no
// minimum flow, every bit of the flow available.
void scheduled_from_reach(Model& m, int h, float depth, float efficiency = 1) {
  m.hru_ha(h) = 100;
  m.irr_flag(h) = 1;
  m.irr_sc(h) = 1;
  m.irr_no(h) = 1;
  m.irramt(h) = depth;
  m.irrsq(h) = 0;
  m.divmax(h) = 1000;
  m.flowmin(h) = 0;
  m.flowfr(h) = 1;
  m.irr_eff(h) = efficiency;
  m.sol_sumfc(h) = 150;
  m.sol_sw(h) = 140;
  m.strsw(h) = 1;
}

// The reach state irr_rch and rchuse see after routing reach 1.
void routed_reach(Model& m, float outflow, float stored, float sediment = 0) {
  m.inum1 = 1;
  m.rtwtr = outflow;
  m.rchstor(1) = stored;
  m.sedrch = sediment;
  m.rch_sil = sediment;
}

TEST(ReachDiversion, TakesFromStorageFirstThenOutflowWithTheConveyanceLoss) {
  struct Case {
    const char* what;
    float efficiency, stored, outflow_after, stored_after;
  };
  // 20 mm over 100 ha is 20000 m3 at the field.
  const Case cases[] = {
      {"storage covers it", 1, 3.e4f, 1.e5f, 1.e4f},
      {"storage short: the outflow gives the rest", 1, 5.e3f, 8.5e4f, 0},
      {"80 % efficient: 25000 m3 leave the reach", 0.8f, 2.e4f, 9.5e4f, 0},
      {"efficiency never set counts as 1", 0, 2.e4f, 1.e5f, 0},
      {"negative efficiency counts as 1", -0.5f, 2.e4f, 1.e5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto m = routing_model();
    scheduled_from_reach(*m, 1, 20, c.efficiency);
    routed_reach(*m, 1.e5f, c.stored);
    irr_rch(*m);
    EXPECT_FLOAT_EQ(m->aird(1), 20);
    EXPECT_FLOAT_EQ(m->rtwtr, c.outflow_after);
    EXPECT_FLOAT_EQ(m->rchstor(1), c.stored_after);
    EXPECT_EQ(m->nirr(1), 1);
    EXPECT_TRUE(std::isfinite(m->rtwtr));
  }
}

TEST(ReachDiversion, LimitsAndTheHrusThatDrawNothing) {
  auto m = routing_model();
  // HRU 1: at most 2 x 10^4 m3 a day, i.e. 20 mm over its 100 ha.
  scheduled_from_reach(*m, 1, 50);
  m->divmax(1) = -2;
  // HRU 2: the flow is below its minimum; its old application is cleared.
  scheduled_from_reach(*m, 2, 10);
  m->flowmin(2) = 2;  // 172800 m3 a day
  m->aird(2) = 7;
  // HRU 3: draws on reach 2.
  scheduled_from_reach(*m, 3, 10);
  m->irr_no(3) = 2;
  m->aird(3) = 4;
  routed_reach(*m, 1.e5f, 0);
  irr_rch(*m);
  EXPECT_FLOAT_EQ(m->aird(1), 20);
  EXPECT_FLOAT_EQ(m->rtwtr, 8.e4f);
  EXPECT_EQ(m->aird(2), 0);
  EXPECT_EQ(m->nirr(2), 0);
  EXPECT_EQ(m->aird(3), 4);
}

TEST(ReachDiversion, ManagementLogLineOfEachHruServed) {
  ScratchDir dir{"diversion_log"};
  auto m = routing_model();
  m->imgt = 1;
  m->io.output_mgt.open((dir.path / "output.mgt").string());
  scheduled_from_reach(*m, 1, 20);
  m->subnum(1) = FixedString<5>("00001");
  m->hruno(1) = FixedString<4>("0001");
  m->hru_km(1) = 1;
  m->sol_sumno3(1) = 12.345f;
  // HRU 2 finds nothing to take above its minimum flow: no line.
  scheduled_from_reach(*m, 2, 20);
  m->flowmin(2) = 5;
  routed_reach(*m, 1.e5f, 0);
  irr_rch(*m);
  m->io.output_mgt.close();
  const std::string state = "      0.00      0.00    140.00      0.00      0.00     12.35      0.00";
  EXPECT_EQ(slurp(dir.path / "output.mgt"), "00001 0001  2001     1     2 .10000E+01 " + std::string(15, ' ') +
                                                "        AUTOIRR" + state + std::string(10, ' ') + "     20.00" +
                                                std::string(70, ' ') + "         1" + std::string(10, ' ') +
                                                "         1\n");
}

TEST(ReachDiversion, HrusAreServedInOrderFromWhatIsLeft) {
  auto m = routing_model();
  // Each may take half of the flow it finds.
  for (int h = 1; h <= 2; ++h) {
    scheduled_from_reach(*m, h, 100);
    m->flowfr(h) = 0.5f;
  }
  routed_reach(*m, 1.e5f, 0);
  irr_rch(*m);
  EXPECT_FLOAT_EQ(m->aird(1), 50);  // 50000 m3
  EXPECT_FLOAT_EQ(m->aird(2), 25);  // half of the 50000 left
  EXPECT_FLOAT_EQ(m->rtwtr, 2.5e4f);
}

// An automatic application answers the soil's need and waters the soil of
// an HRU with a pothole too; a scheduled one fills the pothole.
TEST(ReachDiversion, AutomaticIrrigationWatersTheSoilAScheduledOneThePothole) {
  auto m = routing_model();
  scheduled_from_reach(*m, 1, 0);
  m->irr_flag(1) = 0;
  m->auto_wstr(1) = 0.9f;
  m->wstrs_id(1) = 1;
  m->strsw(1) = 0.5f;
  m->irr_sca(1) = 1;
  m->irr_noa(1) = 1;
  m->irr_mx(1) = 15;
  m->irr_asq(1) = 0.2f;
  // HRU 2 the same, with a pothole on a tenth of it.
  scheduled_from_reach(*m, 2, 0);
  m->irr_flag(2) = 0;
  m->auto_wstr(2) = 5;
  m->wstrs_id(2) = 2;  // 10 mm below field capacity
  m->irr_sca(2) = 1;
  m->irr_noa(2) = 1;
  m->irr_mx(2) = 15;
  m->pot_fr(2) = 0.1f;
  m->potsa(2) = 10;
  m->pot_vol(2) = 3;
  // HRU 3 irrigated on schedule, 15 mm, with the same pothole.
  scheduled_from_reach(*m, 3, 15);
  m->pot_fr(3) = 0.1f;
  m->potsa(3) = 10;
  m->pot_vol(3) = 3;
  routed_reach(*m, 1.e5f, 0);
  irr_rch(*m);
  EXPECT_FLOAT_EQ(m->aird(1), 12);  // 15 mm, a fifth of it runs off
  EXPECT_FLOAT_EQ(m->qird(1), 3);
  EXPECT_EQ(m->nirr(1), 0);  // automatic
  EXPECT_FLOAT_EQ(m->aird(2), 15);
  EXPECT_FLOAT_EQ(m->pot_vol(2), 3);
  // The pothole holds its water as a depth over the whole HRU.
  EXPECT_FLOAT_EQ(m->pot_vol(3), 18);
  EXPECT_EQ(m->aird(3), 0);
  EXPECT_EQ(m->nirr(3), 1);
  // Each took the same 15000 m3 from the reach.
  EXPECT_FLOAT_EQ(m->rtwtr, 5.5e4f);
}

TEST(ReachDiversion, SedimentFollowsTheWaterThatLeaves) {
  auto m = routing_model();
  scheduled_from_reach(*m, 1, 25);
  routed_reach(*m, 1.e5f, 0, 10);
  m->rch_san = 2;
  irr_rch(*m);
  EXPECT_FLOAT_EQ(m->rtwtr, 7.5e4f);
  EXPECT_FLOAT_EQ(m->sedrch, 7.5f);
  EXPECT_FLOAT_EQ(m->rch_sil, 7.5f);
  EXPECT_FLOAT_EQ(m->rch_san, 1.5f);

  // Nothing diverted: the sediment is left alone.
  m->irr_flag(1) = 0;
  irr_rch(*m);
  EXPECT_FLOAT_EQ(m->sedrch, 7.5f);
}

TEST(ReachDiversion, SubdailyStepsStillSumToTheDaysOutflow) {
  auto m = routing_model();
  hourly(*m);
  scheduled_from_reach(*m, 1, 30);
  // Storage gives 10000 m3 of the 30000 m3; the outflow the rest.
  routed_reach(*m, 1.2e5f, 1.e4f, 12);
  for (int k = 1; k <= 24; ++k) {
    m->hrtwtr(k) = k <= 12 ? 2000 : 8000;
    m->hsedyld(k) = 0.5f;
  }
  irr_rch(*m);
  EXPECT_FLOAT_EQ(m->rtwtr, 1.e5f);
  double steps = 0;
  for (int k = 1; k <= 24; ++k) steps += m->hrtwtr(k);
  EXPECT_NEAR(steps, m->rtwtr, 0.5);
  EXPECT_NEAR(m->hrtwtr(1), 2000 * 1.e5 / 1.2e5, 0.01);
  EXPECT_NEAR(m->hsedyld(1), 0.5 * 1.e5 / 1.2e5, 1.e-6);
}

// A day's routing table: reaches 1 and 2 routed, then subbasin 3, then
// reach 2 again; between the commands the HRUs of subbasin 3 change their
// irrigation as their land phase would.  The search for the HRUs drawing
// on a reach, kept between the route commands of a day, gives what a
// search at every command gives.
TEST(ReachDiversion, RouteCommandsOfADayServeTheSameHrusAsAFullSearchEach) {
  auto run = [](bool keep_search) {
    auto m = routing_model();
    const int codes[] = {2, 2, 1, 2};
    for (int n = 1; n <= 4; ++n) m->icodes(n) = codes[n - 1];
    scheduled_from_reach(*m, 1, 10);
    scheduled_from_reach(*m, 2, 20);
    m->irr_no(2) = 2;
    scheduled_from_reach(*m, 3, 30);
    m->irr_no(3) = 2;
    m->irr_flag(3) = 0;
    m->irr_sca(3) = 5;  // automatic irrigation from outside, not yet due
    m->irr_asq(3) = 0.4f;
    const int reaches[] = {1, 2, 0, 2};
    for (int n = 1; n <= 4; ++n) {
      m->idum = keep_search ? n : 0;
      if (reaches[n - 1] == 0) {
        m->irr_flag(3) = 1;  // subbasin 3's schedule fires its irrigation
        continue;
      }
      routed_reach(*m, 1.e5f, 0);
      m->inum1 = reaches[n - 1];
      irr_rch(*m);
      m->rchdy(2, n) = m->rtwtr;  // keep each command's outflow
    }
    return m;
  };
  auto kept = run(true), searched = run(false);
  for (int n : {1, 2, 4}) EXPECT_EQ(kept->rchdy(2, n), searched->rchdy(2, n)) << n;
  EXPECT_FLOAT_EQ(kept->rchdy(2, 2), 8.e4f);  // HRU 2 alone
  EXPECT_FLOAT_EQ(kept->rchdy(2, 4), 5.e4f);  // HRUs 2 and 3
  for (int h = 1; h <= 3; ++h) {
    EXPECT_EQ(kept->aird(h), searched->aird(h)) << h;
    EXPECT_EQ(kept->irrsc(h), searched->irrsc(h)) << h;
    EXPECT_EQ(kept->irrno(h), searched->irrno(h)) << h;
    EXPECT_EQ(kept->nirr(h), searched->nirr(h)) << h;
  }
  EXPECT_EQ(kept->sq_rto, searched->sq_rto);
}

TEST(ReachWaterUse, MonthsUseLeavesTheReachWithItsSediment) {
  auto m = routing_model();
  m->i_mo = 3;
  m->wurch(3, 1) = 2;  // 20000 m3 a day in March
  routed_reach(*m, 8.e4f, 0, 4);
  rchuse(*m);
  EXPECT_FLOAT_EQ(m->rtwtr, 6.e4f);
  EXPECT_FLOAT_EQ(m->sedrch, 3);

  // More than the outflow: nothing leaves, sediment neither.
  m->wurch(3, 1) = 10;
  routed_reach(*m, 8.e4f, 0, 4);
  rchuse(*m);
  EXPECT_EQ(m->rtwtr, 0);
  EXPECT_EQ(m->sedrch, 0);
  EXPECT_EQ(m->rch_sil, 0);
}

TEST(ReachWaterUse, SubdailyUseComesEvenlyOffTheStepsThatHoldIt) {
  auto m = routing_model();
  hourly(*m);
  m->wurch(1, 1) = 2.4f;  // 1000 m3 a step
  routed_reach(*m, 1.2e5f, 0, 12);
  for (int k = 1; k <= 24; ++k) {
    m->hrtwtr(k) = 5000;
    m->hsedyld(k) = 0.5f;
  }
  m->hrtwtr(24) = 0;
  m->hrtwtr(1) = 10000;
  rchuse(*m);
  EXPECT_FLOAT_EQ(m->rtwtr, 9.6e4f);
  // The dry last step cannot give its 1000 m3: the others give it in
  // proportion, and the steps sum to the day.
  EXPECT_FLOAT_EQ(m->hrtwtr(2), 4000.f * 96 / 97);
  EXPECT_FLOAT_EQ(m->hrtwtr(1), 9000.f * 96 / 97);
  EXPECT_EQ(m->hrtwtr(24), 0);
  double steps = 0;
  for (int k = 1; k <= 24; ++k) steps += m->hrtwtr(k);
  EXPECT_NEAR(steps, m->rtwtr, 0.5);
  EXPECT_EQ(m->hsedyld(24), 0);  // a step without water carries no sediment
  EXPECT_FLOAT_EQ(m->hsedyld(2), 0.4f);
}

// The route command's water balance with both withdrawals: what came in
// and was stored leaves, stays, is lost, or is taken out.
TEST(RouteCommand, ReachWaterBalanceClosesWithWithdrawals) {
  for (bool subdaily : {false, true}) {
    SCOPED_TRACE(subdaily ? "hourly" : "daily");
    auto m = routing_model();
    if (subdaily) hourly(*m);
    scheduled_from_reach(*m, 1, 8, 0.75f);
    m->wurch(1, 1) = 1.5f;
    m->sub_pet(1) = 5;
    for (int day = 1; day <= 6; ++day) {
      m->iida = day;
      const double inflow = day * 1.5e5;
      m->varoute(slot::kWater, 1) = static_cast<float>(inflow);
      for (int k = 1; k <= m->nstep; ++k) m->hhvaroute(slot::kWater, 1, k) = static_cast<float>(inflow / m->nstep);
      set_route(*m, 1, 1, 4);
      const double stored0 = m->rchstor(1);
      route(*m);
      const double out = m->varoute(slot::kWater, 4);
      const double diverted = (m->aird(1) + m->qird(1)) * 1000 / 0.75;
      EXPECT_GT(diverted, 0);
      const double used = 15000;
      EXPECT_NEAR(inflow + stored0,
                  out + m->rchstor(1) + m->rttlc + m->rtevp + diverted + used - m->bankst(1),
                  1.e-5 * (inflow + stored0) + 1.e-2)
          << "day " << day;
      if (subdaily) {
        double steps = 0;
        for (int k = 1; k <= m->nstep; ++k) steps += m->hhvaroute(slot::kWater, 4, k);
        EXPECT_NEAR(steps, out, 1.e-5 * out + 1.e-2) << "day " << day;
      }
    }
  }
}

}  // namespace
}  // namespace ws

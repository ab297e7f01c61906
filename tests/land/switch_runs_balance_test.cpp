// The table of whole runs with one switch or input changed each, run in
// process: every HRU day closes its water, and every HRU day its nitrogen
// and phosphorus.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/switch_runs.h"
#include "e2e/switch_runs_run_control.h"
#include "e2e/switch_runs_land.h"
#include "e2e/switch_runs_subdaily.h"
#include "e2e/switch_runs_weather.h"
#include "e2e/switch_runs_routing.h"
#include "e2e/switch_runs_practices.h"
#include "e2e/switch_runs_subdaily_practices.h"
#include "land/example_run.h"
#include "land/hru_nutrient_balance.h"
#include "land/hru_water_balance.h"
#include "land/land.h"
#include "routing/routing.h"
#include "state/hydrograph_slots.h"
#include "state/model.h"

namespace ws {
namespace {

class SwitchRunBalance : public ::testing::TestWithParam<SwitchRun> {};

TEST_P(SwitchRunBalance, EveryHruClosesItsWaterEveryDay) {
  const SwitchRun& c = GetParam();
  water_balance::ExampleBalance balance;
  int expected = 0;
  simulate_example(
      std::string("switch_water_") + c.name, water_balance::balance_by_hru, &balance,
      [&expected](const Model& m) {
        ASSERT_EQ(m.nyskip, 0) << "pothole evaporation is read from the watershed sums";
        expected = hru_days(m);
      },
      c.example, [&c](const std::filesystem::path& d) { prepare_switch_run(c, d); });
  ASSERT_GT(expected, 0);
  EXPECT_EQ(balance.days, expected);
  ::testing::Test::RecordProperty("worst_residual_mm", std::to_string(balance.worst) + " at " + balance.worst_at);
}

TEST_P(SwitchRunBalance, EveryHruClosesItsNitrogenAndPhosphorusEveryDay) {
  const SwitchRun& c = GetParam();
  nutrient_balance::Residuals residuals;
  int expected = 0;
  simulate_example(
      std::string("switch_nutrients_") + c.name, nutrient_balance::balance_by_hru, &residuals,
      [&expected](const Model& m) {
        ASSERT_EQ(m.nyskip, 0) << "the day sums the balance reads are kept from the first day";
        expected = hru_days(m);
      },
      c.example, [&c](const std::filesystem::path& d) { prepare_switch_run(c, d); });
  EXPECT_EQ(residuals.open_days, 0) << "HRU-days whose nitrogen or phosphorus does not close";
  EXPECT_EQ(residuals.days + residuals.skipped, expected);
  EXPECT_LT(residuals.skipped, residuals.days / 5);
  ::testing::Test::RecordProperty("worst_n_residual",
                                  std::to_string(residuals.worst_n) + " at " + residuals.worst_n_at);
  ::testing::Test::RecordProperty("worst_p_residual",
                                  std::to_string(residuals.worst_p) + " at " + residuals.worst_p_at);
}

std::string case_name(const ::testing::TestParamInfo<SwitchRun>& info) { return info.param.name; }

// Reach and reservoir days of every run of an execution, checked as the
// route and reservoir commands end them, and the water that irrigation
// and water use took from them in all (m3).
struct RoutedDays {
  int reach_days = 0, reservoir_days = 0;
  double taken = 0;
};

// What the HRUs irrigated from reach or reservoir `number` (source 1 or
// 2) asked of it today, their conveyance losses counted, and the water
// use of the month from a reach (m3).
double asked_of(const Model& m, integer source, integer number) {
  double asked = source == 1 ? 10000.0 * m.wurch(m.i_mo, number) : 0.0;
  for (integer h = 1; h <= m.nhru; ++h)
    if (m.irrsc(h) == source && m.irrno(h) == number)
      asked += (double{m.aird(h)} + m.qird(h)) * m.hru_ha(h) * 10 / irrigation_efficiency(m.irr_eff(h));
  return asked;
}

// The reach's day: what came in (less the share taken off the inflow)
// and what the reach and its bank held either left by the outlet, by
// evaporation, revap and the loss to the deep aquifer, or is still held;
// the rest went to irrigation and water use, never more than they asked.
void route_checked(Model& m, void* context) {
  RoutedDays& r = *static_cast<RoutedDays*>(context);
  const integer j = m.inum1;
  // A sub-daily run routes the inflow's steps.
  double in = 0;
  if (m.ievent > 0)
    for (int k = 1; k <= m.nstep; ++k) in += m.hhvaroute(slot::kWater, m.inum2, k);
  else
    in = m.varoute(slot::kWater, m.inum2);
  if (j <= m.vartran.extent(2)) in += m.vartran(slot::kWater, j);
  in *= 1 - m.rnum1;
  const double held_before = double{m.rchstor(j)} + m.bankst(j);
  route(m);
  const double left = double{m.varoute(slot::kWater, m.ihout)} + m.rtevp + m.revapday + m.trnsrch * m.rttlc;
  const double taken = in + held_before - left - (double{m.rchstor(j)} + m.bankst(j));
  const double tolerance = 1e-5 * (in + held_before) + 1e-2;
  ++r.reach_days;
  r.taken += taken;
  EXPECT_GE(taken, -tolerance) << "reach " << j << ", run " << m.iscen << ", " << m.iyr << " day " << m.i;
  EXPECT_LE(taken, asked_of(m, 1, j) + tolerance)
      << "reach " << j << ", run " << m.iscen << ", " << m.iyr << " day " << m.i;
}

// The reservoir's day: its volume changes by its inflow and the rain on
// it less its outflow, evaporation and seepage, and what irrigation
// drew, never more than it asked.
void routres_checked(Model& m, void* context) {
  RoutedDays& r = *static_cast<RoutedDays*>(context);
  const integer k = m.inum1;
  const bool operating = m.iyr > m.iyres(k) || (m.iyr == m.iyres(k) && m.i_mo >= m.mores(k));
  const double before = m.res_vol(k);
  routres(m);
  if (!operating) return;
  const double drawn =
      double{m.resflwi} - m.resflwo + m.respcp - m.resev - m.ressep - (double{m.res_vol(k)} - before);
  const double tolerance = 1e-5 * (before + m.resflwi) + 1e-2;
  ++r.reservoir_days;
  r.taken += drawn;
  EXPECT_GE(drawn, -tolerance) << "reservoir " << k << ", run " << m.iscen << ", " << m.iyr << " day " << m.i;
  EXPECT_LE(drawn, asked_of(m, 2, k) + tolerance)
      << "reservoir " << k << ", run " << m.iscen << ", " << m.iyr << " day " << m.i;
}

// The run-control cases make several runs, of which the reports print
// the reaches and the reservoir of the first only (a forecast) or in a
// second set of files: their water is checked in process, in every run.
class RunControlRouting : public ::testing::TestWithParam<SwitchRun> {};

TEST_P(RunControlRouting, EveryReachAndTheReservoirCloseTheirWaterEveryDayOfEveryRun) {
  const SwitchRun& c = GetParam();
  RoutedDays routed;
  int runs = 0, days = 0, reaches = 0, reservoirs = 0;
  simulate_edited_example(
      std::string("switch_routing_") + c.name, c.example,
      [&c](const std::filesystem::path& d) { prepare_switch_run(c, d); },
      [&routed](CommandRoutines& r) {
        r.route = route_checked;
        r.routres = routres_checked;
        r.context = &routed;
      },
      [&](const Model& m) {
        runs = run_count(m);
        days = hru_days(m) / m.nhru;
        reaches = m.nrch;
        reservoirs = m.nres;
      });
  ASSERT_GT(days, 0);
  EXPECT_EQ(routed.reach_days, days * reaches);
  EXPECT_EQ(routed.reservoir_days, days * reservoirs);
  ::testing::Test::RecordProperty("runs", runs);
  ::testing::Test::RecordProperty("water_taken_m3", std::to_string(routed.taken));
}

INSTANTIATE_TEST_SUITE_P(RunControl, RunControlRouting, ::testing::ValuesIn(kRunControlSwitchRuns), case_name);

INSTANTIATE_TEST_SUITE_P(Examples, SwitchRunBalance, ::testing::ValuesIn(kSwitchRuns), case_name);
INSTANTIATE_TEST_SUITE_P(Routing, SwitchRunBalance, ::testing::ValuesIn(kRoutingSwitchRuns), case_name);
INSTANTIATE_TEST_SUITE_P(Practices, SwitchRunBalance, ::testing::ValuesIn(kPracticeSwitchRuns), case_name);
INSTANTIATE_TEST_SUITE_P(SubdailyPractices, SwitchRunBalance, ::testing::ValuesIn(kSubdailyPracticeSwitchRuns), case_name);
INSTANTIATE_TEST_SUITE_P(Weather, SwitchRunBalance, ::testing::ValuesIn(kWeatherSwitchRuns), case_name);
INSTANTIATE_TEST_SUITE_P(Subdaily, SwitchRunBalance, ::testing::ValuesIn(kSubdailySwitchRuns), case_name);
INSTANTIATE_TEST_SUITE_P(Land, SwitchRunBalance, ::testing::ValuesIn(kLandSwitchRuns), case_name);
INSTANTIATE_TEST_SUITE_P(RunControl, SwitchRunBalance, ::testing::ValuesIn(kRunControlSwitchRuns), case_name);


}  // namespace
}  // namespace ws

// The table of whole runs with one switch or input changed each, run in
// process: every HRU day closes its water, and every HRU day its nitrogen
// and phosphorus.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/switch_runs.h"
#include "land/example_run.h"
#include "land/hru_nutrient_balance.h"
#include "land/hru_water_balance.h"
#include "state/model.h"
#include "e2e/switch_runs_run_control.h"

namespace ws {
namespace {

class SwitchRunBalance : public ::testing::TestWithParam<SwitchRun> {};

// HRU days of the execution, from the model as start-up leaves it: every
// HRU of the example, every day of its years, in each of its runs.
int hru_days(const Model& m) {
  int days = 0;
  for (int year = m.iyr; year < m.iyr + m.nbyr; ++year)
    days += (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 366 : 365;
  return days * m.nhru * run_count(m);
}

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

// The cases run in process.  The simple in-stream quality is left to its
// program run: run HRU by HRU, its first reach ends with nitrite and
// soluble phosphorus that are not finite.
std::vector<SwitchRun> in_process_runs() {
  std::vector<SwitchRun> runs;
  for (const SwitchRun& c : kSwitchRuns)
    if (std::string(c.name) != "SimpleInStreamQuality") runs.push_back(c);
  return runs;
}

INSTANTIATE_TEST_SUITE_P(Examples, SwitchRunBalance, ::testing::ValuesIn(in_process_runs()),
                         [](const ::testing::TestParamInfo<SwitchRun>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(RunControl, SwitchRunBalance, ::testing::ValuesIn(kRunControlSwitchRuns),
                         [](const ::testing::TestParamInfo<SwitchRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ws

// The table of whole runs with one switch or input changed each, run in
// process: every HRU day closes its water, and every HRU day its nitrogen
// and phosphorus.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/switch_runs.h"
#include "e2e/switch_runs_land.h"
#include "e2e/switch_runs_subdaily.h"
#include "e2e/switch_runs_weather.h"
#include "e2e/switch_runs_routing.h"
#include "e2e/switch_runs_practices.h"
#include "e2e/switch_runs_subdaily_practices.h"
#include "land/example_run.h"
#include "land/hru_nutrient_balance.h"
#include "land/hru_water_balance.h"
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

INSTANTIATE_TEST_SUITE_P(Examples, SwitchRunBalance, ::testing::ValuesIn(kSwitchRuns), case_name);
INSTANTIATE_TEST_SUITE_P(Routing, SwitchRunBalance, ::testing::ValuesIn(kRoutingSwitchRuns), case_name);
INSTANTIATE_TEST_SUITE_P(Practices, SwitchRunBalance, ::testing::ValuesIn(kPracticeSwitchRuns), case_name);
INSTANTIATE_TEST_SUITE_P(SubdailyPractices, SwitchRunBalance, ::testing::ValuesIn(kSubdailyPracticeSwitchRuns), case_name);
INSTANTIATE_TEST_SUITE_P(Weather, SwitchRunBalance, ::testing::ValuesIn(kWeatherSwitchRuns), case_name);
INSTANTIATE_TEST_SUITE_P(Subdaily, SwitchRunBalance, ::testing::ValuesIn(kSubdailySwitchRuns), case_name);
INSTANTIATE_TEST_SUITE_P(Land, SwitchRunBalance, ::testing::ValuesIn(kLandSwitchRuns), case_name);


}  // namespace
}  // namespace ws

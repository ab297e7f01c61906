// The sub-daily cases of the table of switch runs, run in process: the
// steps of every HRU and of every subbasin carry its day.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/switch_runs.h"
#include "e2e/switch_runs_run_control.h"
#include "e2e/switch_runs_subdaily.h"
#include "e2e/switch_runs_subdaily_practices.h"
#include "land/example_run.h"
#include "land/subdaily_step_sums.h"
#include "state/model.h"

namespace ws {
namespace {

class SwitchRunSteps : public ::testing::TestWithParam<SwitchRun> {};

TEST_P(SwitchRunSteps, EveryHruAndSubbasinStepSumsToItsDay) {
  const SwitchRun& c = GetParam();
  const auto edit = [&c](const std::filesystem::path& d) { prepare_switch_run(c, d); };
  step_sums::HruDays d;
  int expected = 0;
  simulate_example(
      std::string("switch_hru_steps_") + c.name, step_sums::hru_steps, &d,
      [&expected](const Model& m) {
        ASSERT_GT(m.nstep, 1) << "a daily run has no steps";
        expected = hru_days(m);
      },
      c.example, edit);
  step_sums::expect_steps_carry_the_days(d, expected);

  step_sums::Totals t;
  std::size_t subbasins = 0;
  simulate_example(
      std::string("switch_subbasin_steps_") + c.name, step_sums::subbasin_sums, &t,
      [&subbasins](const Model& m) { subbasins = static_cast<std::size_t>(m.subtot); }, c.example, edit);
  step_sums::expect_subbasin_steps_carry_the_days(t, subbasins);
}

std::string case_name(const ::testing::TestParamInfo<SwitchRun>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Subdaily, SwitchRunSteps, ::testing::ValuesIn(kSubdailySwitchRuns), case_name);
INSTANTIATE_TEST_SUITE_P(SubdailyPractices, SwitchRunSteps, ::testing::ValuesIn(kSubdailyPracticeSwitchRuns), case_name);

// The run-control cases on the hourly example: the two passes of its
// projection.
std::vector<SwitchRun> hourly_run_control() {
  std::vector<SwitchRun> runs;
  for (const SwitchRun& c : kRunControlSwitchRuns)
    if (std::string(c.example) == "small_watershed_subdaily") runs.push_back(c);
  return runs;
}

INSTANTIATE_TEST_SUITE_P(RunControl, SwitchRunSteps, ::testing::ValuesIn(hourly_run_control()), case_name);

}  // namespace
}  // namespace ws

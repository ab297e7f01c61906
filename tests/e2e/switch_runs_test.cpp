// Whole runs of the example projects with one switch or input changed
// each: the run completes, every value of its reports is a finite number,
// and the water of every reach and of the reservoir balances day by day;
// the reach lines of every sub-daily step carry the day's.
#include "e2e/switch_runs.h"
#include "e2e/switch_runs_land.h"
#include "e2e/switch_runs_subdaily.h"
#include "e2e/switch_runs_weather.h"
#include "e2e/switch_runs_routing.h"
#include "e2e/switch_runs_practices.h"
#include "e2e/switch_runs_subdaily_practices.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "e2e/mutations.h"
#include "e2e/run_helpers.h"
#include "e2e/water_balance_checks.h"

namespace ws {
namespace {

// The examples' bacteria die-off of the watershed summary counts more
// organisms than its fields are wide: that of the less persistent
// bacteria in runoff, and in the hourly example in sediment too.
bool known_too_wide(const std::string& line) {
  return line.find("DIE-GRO LP Q =  ********") != std::string::npos ||
         line.find("DIE-GRO LP SED = ********") != std::string::npos;
}

// Whether a report line holds a value that is not a finite number: "nan"
// or "inf" in any case and not part of a word, or a field filled with
// asterisks (a value too wide for it).
bool not_finite(const std::string& line) {
  if (line.find("***") != std::string::npos) return true;
  std::string low = line;
  for (char& ch : low) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  auto letter = [&](std::size_t k) { return std::isalpha(static_cast<unsigned char>(low[k])) != 0; };
  for (const std::string word : {"nan", "inf", "infinity"})
    for (std::size_t k = low.find(word); k != std::string::npos; k = low.find(word, k + 1))
      if ((k == 0 || !letter(k - 1)) && (k + word.size() >= low.size() || !letter(k + word.size()))) return true;
  return false;
}

// Every number of every report is finite, but for the too-wide die-off
// fields above.
void expect_finite_reports(const fs::path& dir) {
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("output.", 0) != 0 && e.path().extension() != ".out") continue;
    ++files;
    int shown = 0;
    const std::vector<std::string> lines = lines_of(e.path());
    for (std::size_t k = 0; k < lines.size(); ++k)
      if (not_finite(lines[k]) && !known_too_wide(lines[k]) && ++shown <= 5)
        ADD_FAILURE() << name << " line " << k + 1 << ": " << lines[k];
  }
  EXPECT_GE(files, 5);
}

// The reaches of the run in `dir` of `years` years, each balanced day by
// day (reaches routed by the Muskingum method may keep water on any day).
std::map<int, std::vector<ReachDay>> expect_balanced_reaches(const fs::path& dir, int years, bool muskingum) {
  const auto reaches = reach_days(dir, static_cast<int>(labelled(dir / "file.cio", "| IYR")));
  const auto quality = quality_days(dir);
  const auto pet = subbasin_pet(dir);
  EXPECT_FALSE(reaches.empty());
  if (reaches.empty()) return reaches;
  const std::size_t run_days = reaches.begin()->second.size();
  EXPECT_GE(run_days, 365u * years);
  for (const auto& [j, days] : reaches) {
    EXPECT_EQ(days.size(), run_days) << "reach " << j;
    EXPECT_TRUE(pet.count(j)) << "reach " << j;
    // Without in-stream quality the water-quality report has no lines.
    EXPECT_TRUE(quality.count(j) || quality.empty()) << "reach " << j;
    if (days.size() != run_days || !pet.count(j)) continue;
    check_reach(dir, j, days, quality.count(j) ? quality.at(j) : std::vector<std::vector<Printed>>{}, pet.at(j),
                !muskingum);
  }
  return reaches;
}

// One day of a reach's sub-daily lines of "output.rch": the day and the
// sums over its steps of the printed columns (1-based, area in 0).
struct StepDay {
  int day = 0, steps = 0;
  std::vector<Printed> col;
};

// The sub-daily reach lines of "output.rch", by reach, in day order.  A
// step line ends with the reach number again (an integer), a yearly line
// with a value.
std::map<int, std::vector<StepDay>> reach_step_days(const fs::path& dir) {
  std::map<int, std::vector<StepDay>> out;
  for (const std::string& line : lines_of(dir / "output.rch")) {
    if (line.rfind("REACH ", 0) != 0 || line.substr(line.size() - 6).find_first_of(".E") != std::string::npos)
      continue;
    std::vector<StepDay>& days = out[std::atoi(line.substr(6, 4).c_str())];
    const int day = std::atoi(line.substr(20, 5).c_str());
    if (days.empty() || days.back().day != day) days.push_back(StepDay{day, 0, {}});
    StepDay& d = days.back();
    ++d.steps;
    std::size_t c = 0;
    for (std::size_t at = 31; at + 12 <= line.size() - 6; at += 12, ++c) {
      const Printed v = field(line, at, 12);
      if (c == d.col.size()) d.col.push_back({});
      d.col[c].value += v.value;
      d.col[c].half += v.half;
    }
  }
  return out;
}

// Every reach's steps of the sub-daily lines carry its day of the daily
// lines of the same run: the outflow, evaporation and transmission loss
// (rates of the step, m3/s, summed into the day's mean rate) and the
// sediment leaving it.
void expect_step_lines_carry_the_days(const fs::path& steps_dir, const std::map<int, std::vector<ReachDay>>& reaches,
                                      int nstep) {
  const auto steps = reach_step_days(steps_dir);
  ASSERT_EQ(steps.size(), reaches.size());
  for (const auto& [j, days] : reaches) {
    SCOPED_TRACE("reach " + std::to_string(j));
    ASSERT_TRUE(steps.count(j));
    const std::vector<StepDay>& step_days = steps.at(j);
    ASSERT_EQ(step_days.size(), days.size());
    int flowing = 0;
    for (std::size_t t = 0; t < days.size(); ++t) {
      const StepDay& s = step_days[t];
      ASSERT_EQ(s.day, days[t].day);
      ASSERT_EQ(s.steps, nstep) << "day " << s.day;
      for (int c : {2, 3, 4, 6}) {
        const double per_day = c == 6 ? 1 : 1.0 / nstep;
        const Printed& day = days[t].col[c];
        EXPECT_NEAR(s.col[c].value * per_day, day.value,
                    s.col[c].half * per_day + day.half + 1e-6 * std::fabs(day.value))
            << "column " << c << ", day " << s.day;
      }
      flowing += days[t].col[2].value > 0;
    }
    EXPECT_GT(flowing, 0);
  }
}

class SwitchRunTest : public ::testing::TestWithParam<SwitchRun> {};

TEST_P(SwitchRunTest, CompletesWithFiniteReportsAndBalancedReachesAndReservoir) {
  const SwitchRun& c = GetParam();
  ScratchDir dir(std::string("switch_") + c.name);
  dir.copy_project(fs::path(WS_SOURCE_DIR) / "examples" / c.example);
  prepare_switch_run(c, dir.path);
  if (!c.step_lines) set_switch(dir.path / "file.cio", "IPRINT", 1);
  set_switch(dir.path / "file.cio", "IHUMUS", 1);
  const RunResult run = run_in(dir.path, WS_MODEL_EXE);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(fs::exists(dir.path / "fin.fin"));

  expect_finite_reports(dir.path);

  // A run printing the sub-daily reach lines is run again with the daily
  // lines, which its steps must carry and the balances below read.
  std::optional<ScratchDir> daily;
  if (c.step_lines) {
    daily.emplace(std::string("switch_daily_") + c.name);
    daily->copy_project(fs::path(WS_SOURCE_DIR) / "examples" / c.example);
    prepare_switch_run(c, daily->path);
    set_switch(daily->path / "file.cio", "IPRINT", 1);
    set_switch(daily->path / "file.cio", "IHUMUS", 1);
    const RunResult again = run_in(daily->path, WS_MODEL_EXE);
    ASSERT_EQ(again.status, 0) << again.err;
  }
  const fs::path& reports = daily ? daily->path : dir.path;

  const auto reaches = expect_balanced_reaches(reports, c.years, c.muskingum);
  ASSERT_FALSE(reaches.empty());
  if (c.step_lines)
    expect_step_lines_carry_the_days(dir.path, reaches, 1440 / static_cast<int>(labelled(reports / "file.cio", "| IDT")));
  const std::size_t run_days = reaches.begin()->second.size();
  if (fs::exists(res_file(reports))) {
    double drawn = 0;
    check_reservoir(reports, 1.e4 * labelled(res_file(reports), "| RES_VOL"), drawn, static_cast<int>(run_days));
  }
}

// The coupled program with a stand-in for R's front end, which the
// program runs whenever the predictor file holds its header and 30 days:
// like the example's own script it writes a prediction and cuts the
// predictor file back to its header, its prediction of flow and nitrate
// counting its runs.  The reach table gives reach 2 a tenth of every
// prediction, which joins its inflow from the day the script ran until it
// runs again; the other reaches route as in the plain program.
TEST(CoupledRun, PredictionsJoinTheListedReachFromEachDayTheScriptRan) {
  ScratchDir plain("coupled_plain"), coupled("coupled_run");
  for (ScratchDir* d : {&plain, &coupled}) {
    d->copy_project(fs::path(WS_SOURCE_DIR) / "examples" / "small_watershed");
    set_project_value(d->path / "file.cio", "| NBYR", 1);
    set_switch(d->path / "file.cio", "IPRINT", 1);
    set_switch(d->path / "file.cio", "IHUMUS", 1);
  }
  mutation::write_stand_in_rscript(coupled.path,
                                   "n=$(( $(cat runs.txt 2>/dev/null || echo 0) + 1 ))\n"
                                   "echo $n > runs.txt\n"
                                   "printf 'FLOW,ORGN,NH4,NO2,NO3,ORGP,MINP,BOD,DO\\n%s,0,0,0,%s,0,0,0,0\\n' "
                                   "$n $((n * 10)) > ySim.csv\n"
                                   "head -n 1 Xsim.csv > Xsim.head && mv Xsim.head Xsim.csv\n");
  const RunResult base = run_in(plain.path, WS_MODEL_EXE);
  ASSERT_EQ(base.status, 0) << base.err;
  const RunResult run = run_with_path_in(coupled.path, WS_COUPLED_EXE, coupled.path / "bin");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(fs::exists(coupled.path / "fin.fin"));
  EXPECT_EQ(run.out.find("Warning"), std::string::npos) << run.out;
  // Days 30, 60, ..., 360.
  EXPECT_EQ(slurp(coupled.path / "runs.txt"), "12\n");

  expect_finite_reports(coupled.path);
  const auto reaches = expect_balanced_reaches(coupled.path, 1, false);
  double drawn = 0;
  check_reservoir(coupled.path, 1.e4 * labelled(res_file(coupled.path), "| RES_VOL"), drawn, 365);

  // Columns of the daily reach lines: 1 the inflow (m3/s), 12 the nitrate in (kg).
  const auto unpredicted = reach_days(plain.path, 2001);
  for (int j : {1, 2}) {
    SCOPED_TRACE("reach " + std::to_string(j));
    ASSERT_TRUE(reaches.count(j) && unpredicted.count(j));
    const auto& with = reaches.at(j);
    const auto& without = unpredicted.at(j);
    ASSERT_EQ(with.size(), 365u);
    ASSERT_EQ(without.size(), 365u);
    for (std::size_t t = 0; t < with.size(); ++t) {
      const int runs = with[t].day / 30;
      const double share = j == 2 ? 0.1 : 0;
      const Printed flow = with[t].col[1], flow0 = without[t].col[1];
      const Printed no3 = with[t].col[12], no30 = without[t].col[12];
      EXPECT_NEAR(flow.value - flow0.value, share * runs, flow.half + flow0.half + 1.e-6) << "day " << with[t].day;
      EXPECT_NEAR(no3.value - no30.value, share * 10 * runs, no3.half + no30.half + 1.e-6) << "day " << with[t].day;
    }
  }
}

std::string case_name(const ::testing::TestParamInfo<SwitchRun>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Examples, SwitchRunTest, ::testing::ValuesIn(kSwitchRuns), case_name);
INSTANTIATE_TEST_SUITE_P(Routing, SwitchRunTest, ::testing::ValuesIn(kRoutingSwitchRuns), case_name);
INSTANTIATE_TEST_SUITE_P(Practices, SwitchRunTest, ::testing::ValuesIn(kPracticeSwitchRuns), case_name);
INSTANTIATE_TEST_SUITE_P(SubdailyPractices, SwitchRunTest, ::testing::ValuesIn(kSubdailyPracticeSwitchRuns), case_name);
INSTANTIATE_TEST_SUITE_P(Weather, SwitchRunTest, ::testing::ValuesIn(kWeatherSwitchRuns), case_name);
INSTANTIATE_TEST_SUITE_P(Subdaily, SwitchRunTest, ::testing::ValuesIn(kSubdailySwitchRuns), case_name);
INSTANTIATE_TEST_SUITE_P(Land, SwitchRunTest, ::testing::ValuesIn(kLandSwitchRuns), case_name);

}  // namespace
}  // namespace ws

// Whole runs of the example projects with one switch or input changed
// each: the run completes, every value of its reports is a finite number,
// and the water of every reach and of the reservoir balances day by day;
// the reach lines of every sub-daily step carry the day's.
#include "e2e/switch_runs.h"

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

#include "e2e/run_helpers.h"
#include "e2e/water_balance_checks.h"
#include "e2e/switch_runs_subdaily.h"

namespace ws {
namespace {

// The examples' bacteria die-off of the watershed summary counts more
// organisms than its field is wide: the less persistent bacteria in
// solution, and in the hourly example those sorbed to the soil too.
constexpr const char* kDieOffTooWide[] = {"DIE-GRO LP Q =  ********", "DIE-GRO LP SED = ********"};

bool too_wide_die_off(const std::string& line) {
  for (const char* field : kDieOffTooWide)
    if (line.find(field) != std::string::npos) return true;
  return false;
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

// Every number of every report is finite, but for the too-wide fields
// the examples are known to print.
void expect_finite_reports(const fs::path& dir) {
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("output.", 0) != 0 && e.path().extension() != ".out") continue;
    ++files;
    int shown = 0;
    const std::vector<std::string> lines = lines_of(e.path());
    for (std::size_t k = 0; k < lines.size(); ++k)
      if (not_finite(lines[k]) && !too_wide_die_off(lines[k]) && ++shown <= 5)
        ADD_FAILURE() << name << " line " << k + 1 << ": " << lines[k];
  }
  EXPECT_GE(files, 5);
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

  const auto reaches = reach_days(reports, static_cast<int>(labelled(reports / "file.cio", "| IYR")));
  if (c.step_lines)
    expect_step_lines_carry_the_days(dir.path, reaches, 1440 / static_cast<int>(labelled(reports / "file.cio", "| IDT")));
  const auto quality = quality_days(reports);
  const auto pet = subbasin_pet(reports);
  ASSERT_FALSE(reaches.empty());
  const std::size_t run_days = reaches.begin()->second.size();
  EXPECT_GE(run_days, 365u * c.years);
  for (const auto& [j, days] : reaches) {
    ASSERT_EQ(days.size(), run_days) << "reach " << j;
    ASSERT_TRUE(pet.count(j)) << "reach " << j;
    // Without in-stream quality the water-quality report has no lines.
    ASSERT_TRUE(quality.count(j) || quality.empty()) << "reach " << j;
    check_reach(reports, j, days, quality.count(j) ? quality.at(j) : std::vector<std::vector<Printed>>{}, pet.at(j),
                !c.muskingum);
  }
  if (fs::exists(res_file(reports)) && !c.weir) {
    double drawn = 0;
    check_reservoir(reports, 1.e4 * labelled(res_file(reports), "| RES_VOL"), drawn, static_cast<int>(run_days));
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, SwitchRunTest, ::testing::ValuesIn(kSwitchRuns),
                         [](const ::testing::TestParamInfo<SwitchRun>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Subdaily, SwitchRunTest, ::testing::ValuesIn(kSubdailySwitchRuns),
                         [](const ::testing::TestParamInfo<SwitchRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ws

// Whole runs of the example projects with one switch or input changed
// each: the run completes, every value of its reports is a finite number,
// and the water of every reach and of the reservoir balances day by day.
#include "e2e/switch_runs.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/run_helpers.h"
#include "e2e/switch_runs_land.h"
#include "e2e/water_balance_checks.h"

namespace ws {
namespace {

// The example's bacteria die-off of the watershed summary counts more
// organisms than its field is wide.
constexpr const char* kDieOffTooWide = "DIE-GRO LP Q =  ********";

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

// Every number of every report is finite, but for the one too-wide field
// the example is known to print.
void expect_finite_reports(const fs::path& dir) {
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("output.", 0) != 0 && e.path().extension() != ".out") continue;
    ++files;
    int shown = 0;
    const std::vector<std::string> lines = lines_of(e.path());
    for (std::size_t k = 0; k < lines.size(); ++k)
      if (not_finite(lines[k]) && lines[k].find(kDieOffTooWide) == std::string::npos && ++shown <= 5)
        ADD_FAILURE() << name << " line " << k + 1 << ": " << lines[k];
  }
  EXPECT_GE(files, 5);
}

class SwitchRunTest : public ::testing::TestWithParam<SwitchRun> {};

TEST_P(SwitchRunTest, CompletesWithFiniteReportsAndBalancedReachesAndReservoir) {
  const SwitchRun& c = GetParam();
  ScratchDir dir(std::string("switch_") + c.name);
  dir.copy_project(fs::path(WS_SOURCE_DIR) / "examples" / c.example);
  prepare_switch_run(c, dir.path);
  set_switch(dir.path / "file.cio", "IPRINT", 1);
  set_switch(dir.path / "file.cio", "IHUMUS", 1);
  const RunResult run = run_in(dir.path, WS_MODEL_EXE);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(fs::exists(dir.path / "fin.fin"));

  expect_finite_reports(dir.path);

  const auto reaches = reach_days(dir.path, static_cast<int>(labelled(dir.path / "file.cio", "| IYR")));
  const auto quality = quality_days(dir.path);
  const auto pet = subbasin_pet(dir.path);
  ASSERT_FALSE(reaches.empty());
  const std::size_t run_days = reaches.begin()->second.size();
  EXPECT_GE(run_days, 365u * c.years);
  for (const auto& [j, days] : reaches) {
    ASSERT_EQ(days.size(), run_days) << "reach " << j;
    ASSERT_TRUE(pet.count(j)) << "reach " << j;
    // Without in-stream quality the water-quality report has no lines.
    ASSERT_TRUE(quality.count(j) || quality.empty()) << "reach " << j;
    check_reach(dir.path, j, days, quality.count(j) ? quality.at(j) : std::vector<std::vector<Printed>>{}, pet.at(j),
                !c.muskingum);
  }
  if (fs::exists(res_file(dir.path)) && !c.weir) {
    double drawn = 0;
    check_reservoir(dir.path, 1.e4 * labelled(res_file(dir.path), "| RES_VOL"), drawn, static_cast<int>(run_days));
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, SwitchRunTest, ::testing::ValuesIn(kSwitchRuns),
                         [](const ::testing::TestParamInfo<SwitchRun>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Land, SwitchRunTest, ::testing::ValuesIn(kLandSwitchRuns),
                         [](const ::testing::TestParamInfo<SwitchRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ws

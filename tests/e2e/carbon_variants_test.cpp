// The small watershed run over its three years with each of the two
// alternative soil-carbon models in place of the static humus pools: the
// runs end normally, every HRU-day has its carbon line, the pools stay
// finite and positive, and the septic HRU's biozone writes its days.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_helpers.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

constexpr int kDays = 365 * 3;  // 2001 to 2003
constexpr int kLandHrus = 8;    // the example has no water HRU

// The example project with the basin file's soil-carbon switch set; the
// daily reports of carbon model 2 come with the daily print.
void use_carbon_model(const fs::path& dir, int czenk) {
  set_project_value(dir / "basins.bsn", "| CZENK", czenk);
  if (czenk == 2) set_project_value(dir / "file.cio", "| IPRINT", 1);
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

bool has_nan(const std::string& text) {
  return text.find("NaN") != std::string::npos || text.find("nan") != std::string::npos;
}

void run_example(ScratchDir& dir, int czenk) {
  dir.copy_project(fs::path(WS_SOURCE_DIR) / "examples" / "small_watershed");
  use_carbon_model(dir.path, czenk);
  const RunResult r = run_in(dir.path, WS_MODEL_EXE);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(slurp(dir.path / "fin.fin"), " Execution successful\n");
  for (const char* f : {"output.hru", "output.std", "output.rch", "septic.out"})
    EXPECT_FALSE(has_nan(slurp(dir.path / f))) << f;
  // The septic HRU's biozone works every day its layer is not frozen.
  const auto septic = lines_of(slurp(dir.path / "septic.out"));
  EXPECT_GT(septic.size(), 2u + 300u);
}

TEST(CarbonModelRuns, CarbonModel1WritesAProfileLineEveryHruDay) {
  ScratchDir dir("carbon_model1_run");
  run_example(dir, 1);
  if (HasFatalFailure()) return;
  const std::string text = slurp(dir.path / "czenk_profile.txt");
  EXPECT_FALSE(has_nan(text));
  const auto lines = lines_of(text);
  ASSERT_EQ(lines.size(), 1u + kDays * kLandHrus);
  EXPECT_EQ(lines[0], " year;day;hru;cmass;sol_rsd;mancmass");
  // Year 1 and year 3 of each HRU: the humus carbon changes slowly.
  std::vector<double> first(kLandHrus + 1, 0), last(kLandHrus + 1, 0);
  for (std::size_t n = 1; n < lines.size(); ++n) {
    int year = 0, day = 0, hru = 0;
    double cmass = 0, rsd = 0, manure = 0;
    ASSERT_EQ(std::sscanf(lines[n].c_str(), "%d;%d;%d;%lf;%lf;%lf", &year, &day, &hru, &cmass, &rsd, &manure), 6)
        << lines[n];
    ASSERT_GE(hru, 1);
    ASSERT_LE(hru, kLandHrus);
    EXPECT_GT(cmass, 0) << lines[n];
    EXPECT_GE(rsd, 0) << lines[n];
    EXPECT_GE(manure, 0) << lines[n];
    if (first[hru] == 0) first[hru] = cmass;
    last[hru] = cmass;
  }
  for (int h = 1; h <= kLandHrus; ++h) {
    SCOPED_TRACE(h);
    EXPECT_GT(last[h], 0.8 * first[h]);
    EXPECT_LT(last[h], 1.25 * first[h]);
  }
}

TEST(CarbonModelRuns, CarbonModel2ReportsItsPoolsAndFlowsEveryDay) {
  ScratchDir dir("carbon_model2_run");
  run_example(dir, 2);
  if (HasFatalFailure()) return;
  const std::string daily = slurp(dir.path / "czenk_daily.txt");
  const std::string profile = slurp(dir.path / "czenk_profile.txt");
  EXPECT_FALSE(has_nan(daily));
  EXPECT_FALSE(has_nan(profile));
  const auto days = lines_of(daily);
  ASSERT_EQ(days.size(), 1u + kDays);
  double respired = 0, carbon_first = 0, carbon_last = 0;
  for (std::size_t n = 1; n < days.size(); ++n) {
    // Columns after year, day and HRU: rspc is the 11th value, the
    // profile's total carbon the 13th.
    std::istringstream in(days[n]);
    double v[16];
    int year = 0, day = 0, hru = 0;
    in >> year >> day >> hru;
    for (double& x : v) in >> x;
    ASSERT_TRUE(in) << days[n];
    EXPECT_GE(v[10], 0) << days[n];
    respired += v[10];
    if (n == 1) carbon_first = v[12];
    carbon_last = v[12];
  }
  // HRU 1 respires carbon and keeps most of its soil carbon.
  EXPECT_GT(respired, 100);
  EXPECT_GT(carbon_last, 0.8 * carbon_first);
  EXPECT_LT(carbon_last, 1.25 * carbon_first);
}

}  // namespace
}  // namespace ws

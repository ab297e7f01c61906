// The small watershed run over its three years with each of the two
// alternative soil-carbon models in place of the static humus pools: the
// runs end normally, every HRU-day has its carbon line, the pools stay
// finite and positive, and the septic HRU's biozone writes its days; and
// under each of the three models the soil-nutrient report's organic
// nitrogen is the watershed summary's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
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


// The last day's soil-nutrient lines hold each HRU's profile at the end of
// the run: their organic nitrogen (kg/ha), weighted by the HRUs' areas in
// the summary's HRU table, is the summary's final organic N in the soil,
// the sum of the pools of the carbon model in use.
TEST(CarbonModelRuns, SoilNutrientReportGivesTheSummarysOrganicNitrogen) {
  for (int czenk : {0, 1, 2}) {
    SCOPED_TRACE("czenk " + std::to_string(czenk));
    ScratchDir dir("snu_organic_n");
    dir.copy_project(fs::path(WS_SOURCE_DIR) / "examples" / "small_watershed");
    set_project_value(dir.path / "basins.bsn", "| CZENK", czenk);
    set_project_value(dir.path / "file.cio", "| ISOL", 1);
    // Without the land-use update the HRUs keep the areas of the start,
    // which the summary's table gives in full.
    std::ofstream(dir.path / "lup.dat", std::ios::trunc).flush();
    const RunResult r = run_in(dir.path, WS_MODEL_EXE);
    ASSERT_EQ(r.status, 0) << r.err;

    const auto snu = lines_of(slurp(dir.path / "output.snu"));
    ASSERT_EQ(snu.size(), 3u + kDays * kLandHrus);
    const std::string summary = slurp(dir.path / "output.std");
    const auto std_lines = lines_of(summary);
    std::size_t table = 0;
    while (table < std_lines.size() && std_lines[table].find("HRU STATISTICS") == std::string::npos) ++table;
    ASSERT_LT(table + 4 + kLandHrus, std_lines.size());
    double weighted = 0, area = 0;
    for (int j = 1; j <= kLandHrus; ++j) {
      // HRU, subbasin, soil, area (km2), ...
      std::istringstream hru_line(std_lines[table + 4 + static_cast<std::size_t>(j)]);
      int number = 0, sub = 0;
      std::string soil;
      double km2 = 0;
      hru_line >> number >> sub >> soil >> km2;
      ASSERT_EQ(number, j);
      const std::string& day = snu[snu.size() - kLandHrus + static_cast<std::size_t>(j - 1)];
      ASSERT_EQ(day.substr(0, 10), "SNU    365");
      const double organic_n = std::strtod(day.substr(51, 10).c_str(), nullptr);
      EXPECT_GT(organic_n, 1000) << day;
      weighted += km2 * organic_n;
      area += km2;
    }
    ASSERT_NEAR(area, 32.0, 0.01);
    const double final_n = summary_value(summary, "FINAL ORG N IN SOIL =");
    EXPECT_NEAR(weighted / area, final_n, 0.01 + 1e-5 * final_n);
  }
}

}  // namespace
}  // namespace ws

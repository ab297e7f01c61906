// The example project's point sources and transfer in a whole run: the
// summer transfer out of reach 2 shows in its reach lines, and the
// monthly and constant records deliver their water.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "e2e/run_helpers.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

TEST(ExampleInflows, TransferAndPointSourcesShowInTheReports) {
  ScratchDir dir{"example_inflows"};
  dir.copy_project(fs::path(WS_SOURCE_DIR) / "examples" / "small_watershed");
  const RunResult r = run_in(dir.path, WS_MODEL_EXE);
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(fs::exists(dir.path / "fin.fin"));

  // Monthly lines of reach 2: from June to September a fifth of what
  // leaves the reach is sent on to reach 3 (and the reach loses a little
  // more to evaporation and its bed in the dry months).
  std::istringstream rch(slurp(dir.path / "output.rch"));
  std::string line;
  int summer = 0, other = 0;
  while (std::getline(rch, line)) {
    std::istringstream f(line);
    std::string tag;
    std::string period;  // month, year, or years of the average-annual line
    int reach = 0, gis = 0;
    double area = 0, in = 0, out = 0;
    if (!(f >> tag >> reach >> gis >> period >> area >> in >> out) || tag != "REACH" || reach != 2) continue;
    if (period.size() > 2 || period.find('.') != std::string::npos || in <= 0) continue;
    const int mon = std::stoi(period);
    if (mon >= 6 && mon <= 9) {
      EXPECT_NEAR(out / in, 0.79, 0.025) << line;
      ++summer;
    } else if (mon >= 2 && in > 0.02) {
      // Months of very low flow (below 0.02 m3/s, in the dry first year)
      // lose a larger share to the bed: November 2001 a fifth.
      EXPECT_GT(out / in, 0.95) << line;
      ++other;
    }
  }
  EXPECT_EQ(summer, 12);  // three years
  EXPECT_EQ(other, 18);

  // The hydrograph report: the constant source gives 250 m3 on each of
  // the 1095 days, the monthly one its table's water.
  const std::string hyd = slurp(dir.path / "hyd.out");
  const auto constant = hyd.find("pscnst");
  ASSERT_NE(constant, std::string::npos);
  EXPECT_NE(hyd.find("pscnst       0.2738E+06"), std::string::npos);
  EXPECT_NE(hyd.find("ps1mon"), std::string::npos);
}

// The sub-daily example with its hydrograph report switched on: one line
// per step of every subbasin, route and add command, and the steps of
// each reach's outflow add up to the run's total of the hydrograph report.
TEST(ExampleInflows, SubdailyHydrographReportStepsSumToTheRoutedWater) {
  ScratchDir dir{"example_hourq"};
  dir.copy_project(fs::path(WS_SOURCE_DIR) / "examples" / "small_watershed_subdaily");
  {
    std::string cio = slurp(dir.path / "file.cio");
    const std::string off = "            0    | IPHR";
    const auto at = cio.find(off);
    ASSERT_NE(at, std::string::npos);
    cio.replace(at, off.size(), "            1    | IPHR");
    std::ofstream(dir.path / "file.cio", std::ios::binary) << cio;
  }
  const RunResult r = run_in(dir.path, WS_MODEL_EXE);
  ASSERT_EQ(r.status, 0) << r.err;

  std::istringstream hourq(slurp(dir.path / "hourq.out"));
  std::string line;
  for (const char* heading : {"                            TOTAL", "                          WATER YLD",
                              "  YEAR   DAY  HOUR   HYD    (m**3)"}) {
    std::getline(hourq, line);
    EXPECT_EQ(line, heading);
  }
  std::map<int, double> steps;
  long lines = 0;
  while (std::getline(hourq, line)) {
    ASSERT_EQ(line.size(), 35u) << line;
    std::istringstream f(line);
    int year = 0, day = 0, step = 0, h = 0;
    double water = 0;
    f >> year >> day >> step >> h >> water;
    EXPECT_GE(step, 1);
    EXPECT_LE(step, 24);
    steps[h] += water;
    ++lines;
  }
  // Three years of 365 days, 24 steps, nine commands.
  EXPECT_EQ(lines, 1095L * 24 * 9);

  // The run's totals: the first value in exponent form on each line of
  // "hyd.out", by output hydrograph.
  std::istringstream hyd(slurp(dir.path / "hyd.out"));
  std::getline(hyd, line);
  std::map<int, double> totals;
  while (std::getline(hyd, line)) {
    std::istringstream f(line);
    int code = 0, h = 0;
    f >> code >> h;
    std::string token;
    while (f >> token && token.find("E+") == std::string::npos && token.find("E-") == std::string::npos) {
    }
    if (code == 2) totals[h] = std::stod(token);
  }
  ASSERT_EQ(totals.size(), 3u);
  for (const auto& [h, total] : totals) EXPECT_NEAR(steps[h], total, 1.e-3 * total) << "reach outflow " << h;
}

}  // namespace
}  // namespace ws

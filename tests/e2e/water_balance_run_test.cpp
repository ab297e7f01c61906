// Whole runs of the example projects, day by day: the water of every
// reach and of the reservoir balances from the reports' own columns, the
// reach water-quality report agrees with the reach report, and the steps
// of the sub-daily hydrograph report add up at each junction and to the
// reaches' daily outflow.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/run_helpers.h"
#include "e2e/water_balance_checks.h"

namespace ws {
namespace {

TEST(WaterBalanceRun, ReachesAndReservoirOfTheExampleBalanceEveryDay) {
  ScratchDir dir("water_balance");
  const RunResult run = run_example_with(dir, "small_watershed", "IHUMUS");
  ASSERT_EQ(run.status, 0) << run.err;

  const int first_year = static_cast<int>(labelled(dir.path / "file.cio", "| IYR"));
  const auto reaches = reach_days(dir.path, first_year);
  const auto quality = quality_days(dir.path);
  const auto pet = subbasin_pet(dir.path);
  ASSERT_EQ(reaches.size(), 3u);
  ReachTotals all;
  for (const auto& [j, days] : reaches) {
    ASSERT_EQ(days.size(), 1095u);
    ASSERT_TRUE(quality.count(j) && pet.count(j));
    const ReachTotals t = check_reach(dir.path, j, days, quality.at(j), pet.at(j));
    // Most days test the balance of the days before them.
    EXPECT_GT(t.emptied_days, 300) << "reach " << j;
    all.irrigation += t.irrigation;
    all.use += t.use;
    all.transferred += t.transferred;
  }
  // The example's reaches give water to irrigation, water use and a transfer.
  EXPECT_GT(all.irrigation, 1.e4);
  EXPECT_GT(all.use, 1.e4);
  EXPECT_GT(all.transferred, 1.e5);

  const fs::path res = dir.path / object_file(3, "res");
  double drawn = 0;
  const double least = check_reservoir(dir.path, 1.e4 * labelled(res, "| RES_VOL"), drawn);
  // The lake holds water the whole year, and gives some of it to the fields.
  EXPECT_GT(least, 0.25e4 * labelled(res, "| RES_PVOL"));
  EXPECT_GT(drawn, 1.e5);

  // The reach water-quality lines agree with the reach lines: the water
  // entering, the water temperature, and the loads in and out as the
  // concentrations times the water.
  for (const auto& [j, days] : reaches) {
    SCOPED_TRACE("reach " + std::to_string(j));
    const auto& q = quality.at(j);
    for (std::size_t t = 0; t < days.size(); ++t) {
      const std::vector<Printed>& c = days[t].col;
      const int day = days[t].day;
      const Printed in_water = q[t][21];
      EXPECT_NEAR(in_water.value, c[1].value * 86400, in_water.half + c[1].half * 86400 + 1.e-6 * in_water.value)
          << day;
      EXPECT_NEAR(q[t][1].value, c[46].value, q[t][1].half + c[46].half) << day;
      const double out = c[2].value * 86400, out_half = c[2].half * 86400;
      expect_load(c[13], q[t][11], out, out_half, "nitrate out", day);
      expect_load(c[15], q[t][7], out, out_half, "ammonium out", day);
      expect_load(c[19], q[t][15], out, out_half, "soluble P out", day);
      expect_load(c[25], q[t][20], out, out_half, "oxygen out", day);
      if (in_water.value > 0.01) {
        expect_load(c[12], q[t][10], in_water.value, in_water.half, "nitrate in", day);
        expect_load(c[14], q[t][6], in_water.value, in_water.half, "ammonium in", day);
        expect_load(c[18], q[t][14], in_water.value, in_water.half, "soluble P in", day);
      }
    }
  }
}

TEST(WaterBalanceRun, HourlyHydrographsAddUpToTheDayAndTheHourlyReservoirBalances) {
  ScratchDir dir("hourly_hydrographs");
  const RunResult run = run_example_with(dir, "small_watershed_subdaily", "IPHR");
  ASSERT_EQ(run.status, 0) << run.err;

  // After its three heading lines (whose layout, and the run totals of
  // the reach outflows, the example inflows test checks), the step water
  // of each hydrograph the subbasin, route and add commands wrote, by
  // (year, day, hydrograph): 24 hourly steps.
  const std::vector<std::string> hourq = lines_of(dir.path / "hourq.out");
  std::map<std::tuple<int, int, int>, std::vector<Printed>> steps;
  for (std::size_t k = 3; k < hourq.size(); ++k) {
    const std::string& line = hourq[k];
    ASSERT_EQ(line.size(), 35u) << line;
    auto& s = steps[{std::atoi(line.substr(0, 6).c_str()), std::atoi(line.substr(6, 6).c_str()),
                     std::atoi(line.substr(18, 6).c_str())}];
    EXPECT_EQ(std::atoi(line.substr(12, 6).c_str()), static_cast<int>(s.size()) + 1) << line;
    s.push_back(field(line, 25, 10));
  }
  // Three subbasins, three reaches and three add commands print every day.
  ASSERT_EQ(steps.size(), 1095u * 9);
  for (const auto& [key, s] : steps) ASSERT_EQ(s.size(), 24u);

  // Each printed add command's steps are the sums of its two inputs' steps
  // (the add commands and their hydrographs of the routing configuration).
  struct Add {
    int out, a, b;
  };
  std::vector<Add> adds;
  for (const std::string& line : lines_of(dir.path / "fig.fig")) {
    std::istringstream f(line);
    std::string name;
    Add a{};
    int code = 0;
    if (f >> name >> code >> a.out >> a.a >> a.b && code == 5) adds.push_back(a);
  }
  int added = 0;
  for (const auto& [key, s] : steps) {
    const auto [year, day, hyd] = key;
    for (const Add& a : adds) {
      if (a.out != hyd || !steps.count({year, day, a.a}) || !steps.count({year, day, a.b})) continue;
      const auto& x = steps.at({year, day, a.a});
      const auto& y = steps.at({year, day, a.b});
      for (int k = 0; k < 24; ++k)
        EXPECT_NEAR(s[k].value, x[k].value + y[k].value, s[k].half + x[k].half + y[k].half)
            << year << " day " << day << " hydrograph " << hyd << " step " << k + 1;
      ++added;
    }
  }
  EXPECT_EQ(added, 1095 * 2);

  // A reach without ponds sends on in its steps what its daily line says
  // left it.
  const auto reaches = reach_days(dir.path, static_cast<int>(labelled(dir.path / "file.cio", "| IYR")));
  std::map<int, int> reach_of_hydrograph;
  for (const std::string& line : lines_of(dir.path / "fig.fig")) {
    std::istringstream f(line);
    std::string name;
    int code = 0, out = 0, reach = 0;
    if (f >> name >> code >> out >> reach && code == 2) reach_of_hydrograph[out] = reach;
  }
  int routed = 0;
  for (const auto& [hyd, j] : reach_of_hydrograph) {
    if (fs::exists(dir.path / object_file(j, "dtp")) || fs::exists(dir.path / object_file(j, "wtp"))) continue;
    SCOPED_TRACE("reach " + std::to_string(j));
    for (const ReachDay& d : reaches.at(j)) {
      const auto& s = steps.at({d.year, d.day, hyd});
      double sum = 0, half = 0;
      for (const Printed& p : s) {
        sum += p.value;
        half += p.half;
      }
      EXPECT_NEAR(sum, d.col[2].value * 86400, half + d.col[2].half * 86400 + 1.e-6 * sum)
          << d.year << " day " << d.day;
      ++routed;
    }
  }
  EXPECT_EQ(routed, 1095 * 2);

  // The reservoir's water balances in hourly steps too.
  double drawn = 0;
  check_reservoir(dir.path, 1.e4 * labelled(dir.path / object_file(3, "res"), "| RES_VOL"), drawn);
  EXPECT_EQ(drawn, 0);
}

}  // namespace
}  // namespace ws

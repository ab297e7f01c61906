// The outlet reservoir of the example project over its three years: its
// nutrient columns in "output.rsv" close against what came in, and the
// lake, which holds water all year, shows chlorophyll a and a Secchi depth.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_helpers.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

// The 41 values of a monthly reservoir line.
std::vector<std::vector<double>> monthly_lines(const std::string& report) {
  std::vector<std::vector<double>> months;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("RES ", 0) != 0) continue;
    std::istringstream f(line.substr(4));
    int res = 0, period = 0;
    f >> res >> period;
    if (period < 1 || period > 12) continue;  // a year's line
    std::vector<double> v(41);
    for (double& x : v) f >> x;
    if (f) months.push_back(v);
  }
  return months;
}

TEST(ExampleReservoir, NutrientsPassTheLakeAndItsWaterShowsChlorophyll) {
  ScratchDir dir("example_reservoir");
  dir.copy_project(fs::path(WS_SOURCE_DIR) / "examples" / "small_watershed");
  const RunResult r = run_in(dir.path, WS_MODEL_EXE);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto months = monthly_lines(slurp(dir.path / "output.rsv"));
  ASSERT_EQ(months.size(), 36u);

  // Columns (from 1): organic N 10, 11; organic P 13, 14; nitrate 16, 17;
  // nitrite 19, 20; ammonia 22, 23; soluble P 25, 26 (in, out); chlorophyll
  // a out 29; Secchi depth 30.
  auto col = [](const std::vector<double>& v, int c) { return v[c - 1]; };
  double n_in = 0, n_out = 0, p_in = 0, p_out = 0;
  int clear_months = 0;
  for (const auto& v : months) {
    n_in += col(v, 10) + col(v, 16) + col(v, 19) + col(v, 22);
    n_out += col(v, 11) + col(v, 17) + col(v, 20) + col(v, 23);
    p_in += col(v, 13) + col(v, 25);
    p_out += col(v, 14) + col(v, 26);
    if (col(v, 1) > 1.e5) {
      ++clear_months;
      EXPECT_GT(col(v, 29), 0);
      EXPECT_GT(col(v, 30), 0.1);
      EXPECT_LT(col(v, 30), 10);
    }
  }
  EXPECT_EQ(clear_months, 36);  // the lake holds water through every month
  // The lake starts with 1.06 t of nitrogen and 30 kg of phosphorus (its
  // lake water-quality file, 1e6 m3); what leaves is what came in and was
  // held, less what settled: never more, and here most of it.
  EXPECT_GT(n_in, 1.e4);
  EXPECT_LE(n_out, n_in + 1060 + 1.e-3 * n_in);
  EXPECT_GT(n_out, 0.7 * n_in);
  EXPECT_LE(p_out, p_in + 30 + 1.e-3 * p_in);
  EXPECT_GT(p_out, 0.6 * p_in);
  EXPECT_LT(p_out, p_in);  // some of the phosphorus stays on the bed
}

}  // namespace
}  // namespace ws

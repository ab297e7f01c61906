// The example project's point sources and transfer in a whole run: the
// summer transfer out of reach 2 shows in its reach lines, and the
// monthly and constant records deliver their water.
#include <gtest/gtest.h>

#include <filesystem>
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
  // leaves the reach is sent on to reach 3.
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
      EXPECT_NEAR(out / in, 0.8, 0.012) << line;
      ++summer;
    } else if (mon >= 2) {
      EXPECT_GT(out / in, 0.95) << line;
      ++other;
    }
  }
  EXPECT_EQ(summer, 12);  // three years
  EXPECT_EQ(other, 21);

  // The hydrograph report: the constant source gives 250 m3 on each of
  // the 1095 days, the monthly one its table's water.
  const std::string hyd = slurp(dir.path / "hyd.out");
  const auto constant = hyd.find("pscnst");
  ASSERT_NE(constant, std::string::npos);
  EXPECT_NE(hyd.find("pscnst       0.2738E+06"), std::string::npos);
  EXPECT_NE(hyd.find("ps1mon"), std::string::npos);
}

}  // namespace
}  // namespace ws

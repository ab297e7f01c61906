// The watershed summary and the HRU report of one run tell the same
// average-annual water balance: the HRU report's average-annual lines,
// weighted by the HRUs' areas, give the summary's basin values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_helpers.h"

namespace ws {
namespace {

namespace fs = std::filesystem;


TEST(ReportBalance, HruLinesAddUpToTheWatershedSummary) {
  ScratchDir dir("balance");
  dir.copy_project(fs::path(WS_SOURCE_DIR) / "examples" / "small_watershed");
  // Without the land-use update the HRU areas stay those of the start, so
  // area weights of the end hold for the whole run.
  std::ofstream(dir.path / "lup.dat", std::ios::trunc).flush();
  const RunResult r = run_in(dir.path, WS_MODEL_EXE);
  ASSERT_EQ(r.status, 0) << r.err;

  const std::vector<std::string> hru = split_lines(slurp(dir.path / "output.hru"));
  ASSERT_GT(hru.size(), 9u);
  const std::string& heading = hru[8];
  const std::size_t first = heading.find("AREAkm2") + std::string("AREAkm2").size();
  std::map<std::string, std::size_t> column;
  for (std::size_t at = first; at + 10 <= heading.size(); at += 10) {
    std::string name = heading.substr(at, 10);
    name.erase(0, name.find_first_not_of(' '));
    column[name] = at;
  }
  // The average-annual lines are the last line of each of the 8 HRUs.
  std::map<std::string, double> weighted;
  double area = 0;
  const std::size_t n = 8;
  for (std::size_t k = hru.size() - n; k < hru.size(); ++k) {
    const std::string& line = hru[k];
    const double a = std::strtod(line.substr(first - 10, 10).c_str(), nullptr);
    area += a;
    for (const auto& [name, at] : column) weighted[name] += a * std::strtod(line.substr(at, 10).c_str(), nullptr);
  }
  ASSERT_NEAR(area, 32.0, 1e-6);
  auto hru_mean = [&](const char* name) { return weighted.at(name) / area; };

  const std::string summary = slurp(dir.path / "output.std");
  // The two reports agree to what their printed decimals allow: half of
  // the summary's last decimal (one decimal for precipitation and ET, two
  // for the rest) and half of the HRU report's third decimal for each HRU
  // value taken.
  const double hru_half = 0.0005;
  const double one_decimal = 0.05 + hru_half, two_decimals = 0.005 + hru_half;
  EXPECT_NEAR(hru_mean("PRECIPmm"), summary_value(summary, "PRECIP ="), one_decimal);
  EXPECT_NEAR(hru_mean("ETmm"), summary_value(summary, "  ET ="), one_decimal);
  EXPECT_NEAR(hru_mean("WYLDmm"), summary_value(summary, "TOTAL WATER YLD ="), two_decimals);
  EXPECT_NEAR(hru_mean("PERCmm"), summary_value(summary, "PERCOLATION OUT OF SOIL ="), two_decimals);
  EXPECT_NEAR(hru_mean("GW_Qmm"), summary_value(summary, "GROUNDWATER (SHAL AQ) Q ="), two_decimals);
  EXPECT_NEAR(hru_mean("LATQGENmm"), summary_value(summary, "LATERAL SOIL Q ="), two_decimals);
  // The summary's surface runoff is what the HRUs generated; what reached
  // the channels and the transmission losses on the way are less by what
  // the ponds, wetlands and potholes caught.
  EXPECT_NEAR(hru_mean("SURQ_GENmm"), summary_value(summary, "SURFACE RUNOFF Q ="), two_decimals);
  EXPECT_LT(hru_mean("SURQ_CNTmm") + hru_mean("TLOSSmm"), summary_value(summary, "SURFACE RUNOFF Q ="));
}

}  // namespace
}  // namespace ws

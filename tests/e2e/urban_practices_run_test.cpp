// A whole hourly run of the example with its urban structural practices
// and reach ponds.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_helpers.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

// The records of a practice report: the lines of the given length that
// begin with the year, as their numbers.
std::vector<std::vector<double>> practice_records(const std::string& text, std::size_t length) {
  std::vector<std::vector<double>> out;
  std::istringstream s(text);
  for (std::string l; std::getline(s, l);) {
    if (l.size() != length || l.substr(0, 6) < "  2000" || l.substr(0, 6) > "  2100") continue;
    std::istringstream n(l);
    std::vector<double> v;
    for (double x; n >> x;) v.push_back(x);
    out.push_back(v);
  }
  return out;
}

// The hourly variant routes its residential runoff through a pond and
// filter and a retention-irrigation basin, and its reach 2 through a
// detention and a wet pond: the practices keep no more than they get.
TEST(UrbanPracticesRun, PracticesOfTheHourlyExample) {
  ScratchDir dir("bmp");
  dir.copy_project(fs::path(WS_SOURCE_DIR) / "examples" / "small_watershed_subdaily");
  const RunResult r = run_in(dir.path, WS_MODEL_EXE);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string sedfil = slurp(dir.path / "bmp-sedfil.out");
  const std::string ri = slurp(dir.path / "bmp-ri.out");
  EXPECT_EQ(sedfil.find("NaN"), std::string::npos);
  EXPECT_EQ(ri.find("NaN"), std::string::npos);
  const auto sf = practice_records(sedfil, 174);
  const auto rb = practice_records(ri, 102);
  ASSERT_GT(sf.size(), 24u * 50);
  ASSERT_EQ(sf.size(), rb.size());  // both work on the same wet days
  double pond_in = 0, pond_out = 0, pond_pipe = 0, filter_in = 0, filter_out = 0, basin_in = 0, basin_out = 0;
  for (const auto& v : sf) {
    ASSERT_EQ(v.size(), 17u);
    EXPECT_EQ(v[3], 2);
    for (std::size_t c = 5; c < v.size(); ++c) EXPECT_GE(v[c], 0) << c;
    pond_in += v[5];
    pond_out += v[6] + v[7];
    pond_pipe += v[6];
    filter_in += v[11];
    filter_out += v[12] + v[13];
  }
  for (const auto& v : rb) {
    ASSERT_EQ(v.size(), 11u);
    basin_in += v[5];
    basin_out += v[6] + v[7];
  }
  EXPECT_GT(pond_in, 0);
  EXPECT_LT(pond_out, pond_in);
  // The filter takes the pond's pipe outflow alone: the rain on it came with the runoff.
  EXPECT_NEAR(filter_in, pond_pipe, 1e-5 * pond_pipe + 0.001 * static_cast<double>(sf.size()));
  EXPECT_LT(filter_out, filter_in);
  EXPECT_GT(basin_in, 0);
  EXPECT_LT(basin_out, basin_in);
}

}  // namespace
}  // namespace ws

// The sub-daily example with a farm pond and a larger wetland in the
// riparian HRU of subbasin 2: on days whose steps hold only the decayed
// tail of the surface lag, the wetland's release into the day's runoff
// must leave over the steps without blowing up, and the whole run prints
// finite values only.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_helpers.h"

namespace ws {
namespace {

// Sets the value of line n (from 1) of a parameter file, right-aligned in
// the 16 columns before its comment.
void set_line_value(const std::filesystem::path& file, int n, const std::string& value) {
  std::vector<std::string> lines = split_lines(slurp(file));
  ASSERT_GE(static_cast<int>(lines.size()), n) << file;
  std::string& line = lines[n - 1];
  ASSERT_GT(line.size(), 16u) << file << " line " << n;
  line = std::string(16 - value.size(), ' ') + value + line.substr(16);
  std::ofstream out(file, std::ios::binary);
  for (const std::string& l : lines) out << l << '\n';
}

// Subbasin 2's HRUs drain a twentieth to a pond like subbasin 1's and a
// tenth (not 3 %) to the wetland.
void add_pond_and_wetland(const std::filesystem::path& dir) {
  const auto pnd = dir / "000020000.pnd";
  const char* pond[] = {"0.050", "1.500", "2.000", "2.500", "4.000", "1.500"};
  for (int n = 3; n <= 8; ++n) set_line_value(pnd, n, pond[n - 3]);
  set_line_value(pnd, 29, "0.100");
}

// The first line of a report that holds a value that is not a finite
// number: the writer prints such a value (and one too large for its field)
// as asterisks; a number field reads back as a finite number.  Empty when
// every value is finite.
std::string first_non_finite(const std::filesystem::path& file) {
  const std::vector<std::string> lines = split_lines(slurp(file));
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    const std::string where = file.filename().string() + " line " + std::to_string(n + 1) + ": " + line;
    if (line.find('*') != std::string::npos) return where;
    std::istringstream words(line);
    for (std::string w; words >> w;) {
      if (!std::isdigit(static_cast<unsigned char>(w[0])) && w[0] != '-' && w[0] != '.') continue;
      if (!std::isfinite(std::strtod(w.c_str(), nullptr))) return where;
    }
  }
  return "";
}

TEST(SubdailyStoreRelease, APondAndALargerWetlandRunFiniteToTheEnd) {
  ScratchDir dir("subdaily_store_release");
  dir.copy_project(std::filesystem::path(WS_SOURCE_DIR) / "examples" / "small_watershed_subdaily");
  add_pond_and_wetland(dir.path);
  const RunResult r = run_in(dir.path, WS_MODEL_EXE);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(dir.path / "fin.fin"));
  EXPECT_EQ(r.out.find("not a number"), std::string::npos) << r.out.substr(0, 2000);
  EXPECT_EQ(r.err, "");
  for (const char* report : {"output.hru", "output.sub", "output.rch", "output.rsv", "watout.dat"}) {
    SCOPED_TRACE(report);
    ASSERT_TRUE(std::filesystem::exists(dir.path / report));
    // The reports run to the end of 2003.
    EXPECT_GT(split_lines(slurp(dir.path / report)).size(), 20u);
    EXPECT_EQ(first_non_finite(dir.path / report), "");
  }
}

}  // namespace
}  // namespace ws

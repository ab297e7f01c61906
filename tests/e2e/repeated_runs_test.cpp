// Whole runs of the examples as a projection (two passes over the same
// period from one initial state) and of the landscape-unit example with
// its routing units switched off.
#include <gtest/gtest.h>

#include <cmath>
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

// Replaces the value at the start of the line of `file` that holds `label`.
void set_switch(const fs::path& file, const std::string& label, const std::string& value) {
  std::vector<std::string> lines = split_lines(slurp(file));
  bool found = false;
  for (std::string& line : lines) {
    if (line.find(label) == std::string::npos) continue;
    const std::size_t bar = line.find('|');
    std::string field = value;
    if (field.size() < bar) field.insert(0, bar - 4 - field.size(), ' ');
    line = field + "    " + line.substr(bar);
    found = true;
  }
  ASSERT_TRUE(found) << label;
  std::ofstream out(file, std::ios::trunc);
  for (const std::string& line : lines) out << line << '\n';
}

// The lines of `pass` appear in `single` in the same order (the projection
// writes some reports of its second pass in part only).
::testing::AssertionResult lines_repeat(const std::vector<std::string>& pass, const std::vector<std::string>& single) {
  std::size_t at = 0;
  for (std::size_t k = 0; k < pass.size(); ++k) {
    while (at < single.size() && single[at] != pass[k]) ++at;
    if (at == single.size())
      return ::testing::AssertionFailure() << "line " << k + 1 << " of the second pass is not a line of the first:\n"
                                           << pass[k];
    ++at;
  }
  return ::testing::AssertionSuccess();
}

struct Report {
  const char* projection_file;  // the file the projection writes
  const char* single_file;      // the file of a single run with the same lines
  std::size_t least_lines;      // the second pass writes at least these lines
};

// The reports of a projection: the first pass writes what a single run
// writes, the second pass writes after it, in the same files.  The
// period reports of HRUs, reaches and reservoirs of a projection go to
// their second files, the HRUs' monthly lines from the first pass only.
const Report kReports[] = {
    {"output.sub", "output.sub", 120},   {"output.sed", "output.sed", 120},   {"output.mgt", "output.mgt", 100},
    {"hyd.out", "hyd.out", 10},          {"septic.out", "septic.out", 1000},  {"watout.dat", "watout.dat", 1095},
    {"output.std", "output.std", 8},     {"output2.rch", "output.rch", 120},  {"output2.rsv", "output.rsv", 39},
    {"output2.hru", "output.hru", 32},
};

TEST(RepeatedRuns, TheSecondPassOfAProjectionRepeatsTheFirstAndASingleRun) {
  for (const char* example : {"small_watershed", "small_watershed_subdaily", "landscape_units"}) {
    SCOPED_TRACE(example);
    ScratchDir single("single"), projection("projection");
    single.copy_project(fs::path(WS_SOURCE_DIR) / "examples" / example);
    projection.copy_project(fs::path(WS_SOURCE_DIR) / "examples" / example);
    set_switch(projection.path / "file.cio", "ISPROJ", "1");
    const RunResult a = run_in(single.path, WS_MODEL_EXE);
    ASSERT_EQ(a.status, 0) << a.err;
    const RunResult b = run_in(projection.path, WS_MODEL_EXE);
    ASSERT_EQ(b.status, 0) << b.err;

    for (const Report& r : kReports) {
      SCOPED_TRACE(r.projection_file);
      const std::string first = slurp(single.path / r.single_file);
      const std::string both = slurp(projection.path / r.projection_file);
      ASSERT_GT(both.size(), first.size());
      // The first pass is the single run, byte for byte.
      ASSERT_EQ(both.compare(0, first.size(), first), 0);
      const std::vector<std::string> second = split_lines(both.substr(first.size()));
      EXPECT_GE(second.size(), r.least_lines);
      EXPECT_TRUE(lines_repeat(second, split_lines(first)));
    }
  }
}

// Columns of a report heading: the end of each name, where the value
// under it ends.
std::map<std::string, std::size_t> columns(const std::string& heading) {
  std::map<std::string, std::size_t> c;
  std::istringstream in(heading);
  std::size_t from = 0;
  for (std::string name; in >> name;) {
    from = heading.find(name, from) + name.size();
    c[name] = from;
  }
  return c;
}

double value(const std::string& line, std::size_t end) { return std::strtod(line.substr(end - 10, 10).c_str(), nullptr); }

TEST(RepeatedRuns, SwitchedOffRoutingUnitsLeaveTheSubbasinTotalsToTheirHrus) {
  ScratchDir dir("units_off");
  dir.copy_project(fs::path(WS_SOURCE_DIR) / "examples" / "landscape_units");
  set_switch(dir.path / "basins.bsn", "IROUTUNIT", "0");
  const RunResult r = run_in(dir.path, WS_MODEL_EXE);
  ASSERT_EQ(r.status, 0) << r.err;

  // The average-annual lines: the last of each of the 8 HRUs and 3 subbasins.
  const std::vector<std::string> hru = split_lines(slurp(dir.path / "output.hru"));
  const std::vector<std::string> sub = split_lines(slurp(dir.path / "output.sub"));
  ASSERT_GT(hru.size(), 17u);
  ASSERT_GT(sub.size(), 12u);
  const auto hc = columns(hru[8]), sc = columns(sub[8]);
  const int hru_sub[] = {1, 1, 1, 2, 2, 2, 3, 3};
  for (const char* name : {"PRECIPmm", "PETmm", "ETmm"}) {
    SCOPED_TRACE(name);
    std::map<int, double> weighted, area;
    for (std::size_t k = 0; k < 8; ++k) {
      const std::string& line = hru[hru.size() - 8 + k];
      const double a = value(line, hc.at("AREAkm2"));
      weighted[hru_sub[k]] += a * value(line, hc.at(name));
      area[hru_sub[k]] += a;
    }
    for (int s = 1; s <= 3; ++s) {
      const std::string& line = sub[sub.size() - 3 + static_cast<std::size_t>(s - 1)];
      ASSERT_NEAR(value(line, sc.at("AREAkm2")), area[s], 1e-3) << s;
      EXPECT_NEAR(value(line, sc.at(name)), weighted[s] / area[s], 0.002) << s;
    }
  }

  // Units that do not give an HRU its own area cannot route the subbasin
  // as the configuration says: the run ends naming the switch's line.
  std::string ru = slurp(dir.path / "000010002.ru");
  const std::size_t at = ru.find("0.5556");
  ASSERT_NE(at, std::string::npos);
  ru.replace(at, 6, "0.9000");
  std::ofstream(dir.path / "000010002.ru", std::ios::trunc) << ru;
  fs::remove(dir.path / "fin.fin");
  const RunResult bad = run_in(dir.path, WS_MODEL_EXE);
  EXPECT_NE(bad.status, 0);
  EXPECT_NE(bad.err.find("basins.bsn, line 131"), std::string::npos) << bad.err;
  EXPECT_NE(bad.err.find("IROUTUNIT"), std::string::npos) << bad.err;
  EXPECT_NE(bad.err.find("subbasin 1"), std::string::npos) << bad.err;
  EXPECT_FALSE(fs::exists(dir.path / "fin.fin"));
}

}  // namespace
}  // namespace ws

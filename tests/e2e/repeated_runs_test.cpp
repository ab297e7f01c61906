// Whole runs of the examples as a projection (two passes over the same
// period from one initial state), also under the options whose stores the
// days carry on and after a wet last day, and of the landscape-unit
// example with its routing units switched off.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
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

// The reports that the second pass of a projection writes whole, after
// the first pass's lines in the same file: each pass writes what a single
// run writes there, but the headings once.  The period reports of HRUs,
// reaches and reservoirs of a projection go to their second files.
struct WholeReport {
  const char* projection_file;  // the file the projection writes
  const char* single_file;      // the file of a single run with the same lines
};
const WholeReport kWholeReports[] = {
    {"output.sub", "output.sub"},   {"output.sed", "output.sed"},         {"output.mgt", "output.mgt"},
    {"hyd.out", "hyd.out"},         {"septic.out", "septic.out"},         {"watout.dat", "watout.dat"},
    {"output2.rch", "output.rch"},  {"output2.rsv", "output.rsv"},        {"bmp-ri.out", "bmp-ri.out"},
    {"bmp-sedfil.out", "bmp-sedfil.out"},
};
// The heading lines of a report are at most these (the practices' reports
// head their lines with the configuration of each structure).
constexpr std::size_t kMostHeadingLines = 30;

// The reports the second pass writes in part: its lines are lines of the
// single run in the same order (the HRUs' yearly and average-annual lines,
// the septic totals of the summary), at least these many.
struct PartReport {
  const char* projection_file;
  const char* single_file;
  std::size_t least_lines;
};
const PartReport kPartReports[] = {{"output2.hru", "output.hru", 32}, {"output.std", "output.std", 8}};

// A summary line without its blanks and the words of its layout: the
// second pass's summary names the crops' yield and biomass without "SUB",
// "Yld =" and "BIOM =", in fields that may touch.
std::string summary_values(const std::string& line) {
  std::string values;
  std::istringstream in(line);
  for (std::string w; in >> w;) {
    if (w == "Yld" || w == "BIOM" || w == "=") continue;
    if (w == "SUB") {
      in >> w;
      continue;
    }
    values += w;
  }
  return values;
}

// What a single run writes and what the second pass of a projection of
// the same project writes: the second pass starts from the state the
// start-up built, as the first did, so it writes the same lines.
void expect_second_pass_is_a_single_run(const fs::path& project, const std::function<void(const fs::path&)>& edit) {
  ScratchDir single("single"), projection("projection");
  single.copy_project(project);
  projection.copy_project(project);
  if (edit) {
    edit(single.path);
    edit(projection.path);
  }
  set_switch(projection.path / "file.cio", "ISPROJ", "1");
  const RunResult a = run_in(single.path, WS_MODEL_EXE);
  ASSERT_EQ(a.status, 0) << a.err;
  const RunResult b = run_in(projection.path, WS_MODEL_EXE);
  ASSERT_EQ(b.status, 0) << b.err;

  auto passes = [&](const char* projection_file, const char* single_file, std::string& first_text,
                    std::vector<std::string>& second) {
    first_text = slurp(single.path / single_file);
    const std::string both = slurp(projection.path / projection_file);
    // The first pass is the single run, byte for byte.
    if (both.size() < first_text.size() || both.compare(0, first_text.size(), first_text) != 0) return false;
    second = split_lines(both.substr(first_text.size()));
    return true;
  };
  for (const WholeReport& r : kWholeReports) {
    if (!fs::exists(single.path / r.single_file)) continue;
    SCOPED_TRACE(r.projection_file);
    std::string first_text;
    std::vector<std::string> second;
    ASSERT_TRUE(passes(r.projection_file, r.single_file, first_text, second));
    const std::vector<std::string> first = split_lines(first_text);
    ASSERT_LE(second.size(), first.size());
    EXPECT_GE(second.size() + kMostHeadingLines, first.size());
    const std::size_t heading = first.size() - second.size();
    for (std::size_t k = 0; k < second.size(); ++k)
      ASSERT_EQ(second[k], first[heading + k]) << "line " << heading + k + 1 << " of the single run";
  }
  for (const PartReport& r : kPartReports) {
    SCOPED_TRACE(r.projection_file);
    std::string first_text;
    std::vector<std::string> second;
    ASSERT_TRUE(passes(r.projection_file, r.single_file, first_text, second));
    EXPECT_GE(second.size(), r.least_lines);
    EXPECT_TRUE(lines_repeat(second, split_lines(first_text)));
  }

  // The second pass's summary: the single run's, but for the layout of
  // the crop lines and the septic totals, which go to the first file.
  std::vector<std::string> expected;
  for (const std::string& line : split_lines(slurp(single.path / "output.std")))
    if (line.find("SEPTIC =") == std::string::npos) expected.push_back(line);
  const std::vector<std::string> summary = split_lines(slurp(projection.path / "output2.std"));
  ASSERT_EQ(summary.size(), expected.size());
  for (std::size_t k = 0; k < summary.size(); ++k)
    ASSERT_EQ(summary_values(summary[k]), summary_values(expected[k]))
        << "output2.std line " << k + 1 << ":\n" << summary[k] << "\nagainst\n" << expected[k];
}

TEST(RepeatedRuns, TheSecondPassOfAProjectionRepeatsTheFirstAndASingleRun) {
  for (const char* example : {"small_watershed", "small_watershed_subdaily", "landscape_units"}) {
    SCOPED_TRACE(example);
    expect_second_pass_is_a_single_run(fs::path(WS_SOURCE_DIR) / "examples" / example, {});
  }
}

// Rewrites the lines of `file` that begin with one of `days` (as "2003365").
void rewrite_days(const fs::path& file, const std::vector<std::string>& days,
                  const std::function<std::vector<std::string>(const std::string&)>& lines_of) {
  std::vector<std::string> out;
  for (const std::string& line : split_lines(slurp(file))) {
    bool match = false;
    for (const std::string& d : days) match = match || line.compare(0, d.size(), d) == 0;
    if (!match) {
      out.push_back(line);
      continue;
    }
    for (const std::string& l : lines_of(line)) out.push_back(l);
  }
  std::ofstream f(file, std::ios::trunc);
  for (const std::string& line : out) f << line << '\n';
}

// The record's date and `value` in each of the record's fields, written
// in fields of `width` characters.
std::string record(const std::string& date, std::size_t fields, const char* format, double value) {
  std::string line = date;
  char field[16];
  for (std::size_t k = 0; k < fields; ++k) {
    std::snprintf(field, sizeof field, format, value);
    line += field;
  }
  return line;
}

// The last days of 2003 wet and mild: 60 mm of rain on each of the last
// two days of a daily project, or in the last four hours of the year in
// an hourly one (15 mm an hour), and maxima of 12 and minima of 6 degrees,
// so that the stores the days carry on end the run full.
void wet_mild_end(const fs::path& dir, bool hourly) {
  auto fields = [](const std::string& line) {
    std::istringstream in(line.substr(7));
    std::size_t n = 0;
    for (std::string w; in >> w;) ++n;
    return n;
  };
  if (hourly) {
    // The dry last day is one daily line; it becomes 24 hourly lines.
    rewrite_days(dir / "pcp1.pcp", {"2003365"}, [&](const std::string& line) {
      std::vector<std::string> hours;
      for (int h = 0; h < 24; ++h) {
        char date[16];
        std::snprintf(date, sizeof date, "2003365%2d:00", h);
        hours.push_back(record(date, fields(line), "%6.2f", h < 20 ? 0.0 : 15.0));
      }
      return hours;
    });
  } else {
    rewrite_days(dir / "pcp1.pcp", {"2003364", "2003365"}, [&](const std::string& line) {
      return std::vector<std::string>{record(line.substr(0, 7), fields(line), "%5.1f", 60)};
    });
  }
  rewrite_days(dir / "tmp1.tmp", {"2003364", "2003365"}, [&](const std::string& line) {
    std::string l = line.substr(0, 7);
    char pair[16];
    for (std::size_t k = 0; k < fields(line) / 2; ++k) {
      std::snprintf(pair, sizeof pair, "%5.1f%5.1f", 12.0, 6.0);
      l += pair;
    }
    return std::vector<std::string>{l};
  });
}

// Each pass of a projection under the carbon models and the layered water
// table, after a wet, mild end of the period.  The stores these carry from
// one day to the next (the carbon pools and tillage effects, the water
// table, the pothole's seepage, the sub-daily surface lag and
// unit-hydrograph tails, the urban practices' water) start the second pass
// where the start-up left them.
struct OptionCase {
  const char* name;
  const char* example;
  bool hourly;
  const char* switch_name;  // of the basin file
  int value;
};
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }
class OptionRepeats : public ::testing::TestWithParam<OptionCase> {};

TEST_P(OptionRepeats, SecondPassStartsAsTheFirst) {
  const OptionCase& c = GetParam();
  expect_second_pass_is_a_single_run(fs::path(WS_SOURCE_DIR) / "examples" / c.example, [&](const fs::path& dir) {
    wet_mild_end(dir, c.hourly);
    set_project_value(dir / "basins.bsn", c.switch_name, c.value);
  });
}

INSTANTIATE_TEST_SUITE_P(
    RepeatedRuns, OptionRepeats,
    ::testing::Values(OptionCase{"CarbonModel1Daily", "small_watershed", false, "| CZENK", 1},
                      OptionCase{"CarbonModel2Daily", "small_watershed", false, "| CZENK", 2},
                      OptionCase{"LayeredWaterTableDaily", "small_watershed", false, "| IWTDN", 1},
                      OptionCase{"CarbonModel1Hourly", "small_watershed_subdaily", true, "| CZENK", 1},
                      OptionCase{"CarbonModel2Hourly", "small_watershed_subdaily", true, "| CZENK", 2},
                      OptionCase{"LayeredWaterTableHourly", "small_watershed_subdaily", true, "| IWTDN", 1}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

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

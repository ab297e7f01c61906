// The input summary and the watershed summary of a whole run of the
// example project: "input.std" names the project's subbasins, HRUs and
// soils; "output.std" holds a heading for every year and an
// average-annual summary whose values are numbers, and whose water
// balance closes once the land phase moves the infiltrated water.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_helpers.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

const fs::path kExample = fs::path(WS_SOURCE_DIR) / "examples" / "small_watershed";

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

std::vector<std::string> tokens(const std::string& line) {
  std::vector<std::string> t;
  std::istringstream in(line);
  for (std::string w; in >> w;) t.push_back(w);
  return t;
}

std::string trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// One run of the example, shared by the tests of this file.
struct ExampleRun {
  ScratchDir dir{"summaries"};
  RunResult result;
  ExampleRun() {
    dir.copy_project(kExample);
    result = run_in(dir.path, WS_MODEL_EXE);
  }
  std::vector<std::string> lines(const char* file) const { return lines_of(slurp(dir.path / file)); }
};

const ExampleRun& example_run() {
  static const ExampleRun run;
  return run;
}

// The HRU files of the project in HRU order (subbasin, then HRU in the
// subbasin), with the soil name of each HRU's soil file.
struct ProjectHru {
  int subbasin;
  std::string soil;
};
std::vector<ProjectHru> project_hrus() {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(kExample))
    if (e.path().extension() == ".hru") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::vector<ProjectHru> hrus;
  for (const fs::path& f : files) {
    fs::path sol = f;
    sol.replace_extension(".sol");
    const std::string line = lines_of(slurp(sol)).at(1);  // " Soil name: ..."
    hrus.push_back({std::stoi(f.filename().string().substr(0, 5)), trimmed(line.substr(line.find(':') + 1))});
  }
  return hrus;
}

// The lines of a table of "input.std", from the line after its title to
// the next empty line.
std::vector<std::string> table(const std::vector<std::string>& l, const std::string& title) {
  std::vector<std::string> rows;
  std::size_t k = 0;
  while (k < l.size() && trimmed(l[k]) != title) ++k;
  for (k += 2; k < l.size() && !l[k].empty(); ++k) rows.push_back(l[k]);
  return rows;
}

TEST(SummariesOfTheExample, InputSummaryNamesSubbasinsHrusAndSoils) {
  const ExampleRun& run = example_run();
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  const std::vector<std::string> l = run.lines("input.std");
  const std::vector<ProjectHru> hrus = project_hrus();
  ASSERT_EQ(hrus.size(), 8u);

  std::map<int, int> per_subbasin;
  for (const ProjectHru& h : hrus) ++per_subbasin[h.subbasin];
  const auto subbasins = table(l, "Subbasin Input Summary:");
  ASSERT_EQ(subbasins.size(), per_subbasin.size());
  for (std::size_t i = 0; i < subbasins.size(); ++i) {
    const auto t = tokens(subbasins[i]);
    ASSERT_GE(t.size(), 4u) << subbasins[i];
    EXPECT_EQ(std::stoi(t[0]), static_cast<int>(i + 1));
    EXPECT_EQ(std::stoi(t[3]), per_subbasin[static_cast<int>(i + 1)]) << "HRUs of subbasin " << i + 1;
  }

  const auto table1 = table(l, "HRU Input Summary Table 1:");
  const auto table2 = table(l, "HRU Input Summary Table 2:");
  ASSERT_EQ(table1.size(), hrus.size());
  ASSERT_EQ(table2.size(), hrus.size());
  double area = 0;
  for (std::size_t j = 0; j < hrus.size(); ++j) {
    const auto t1 = tokens(table1[j]);
    EXPECT_EQ(std::stoi(t1.at(0)), hrus[j].subbasin) << table1[j];
    EXPECT_EQ(std::stoi(t1.at(1)), static_cast<int>(j + 1)) << table1[j];
    area += std::stod(t1.at(2));
    // The soil name stands whole in table 2, in its 16 columns from column 33.
    EXPECT_EQ(trimmed(table2[j].substr(32, 16)), hrus[j].soil.substr(0, 16)) << table2[j];
  }
  // The HRUs make up the watershed: "Area of watershed:" in km2.
  for (const std::string& line : l) {
    if (line.find("Area of watershed:") != std::string::npos) {
      EXPECT_NEAR(std::stod(tokens(line).at(3)) * 100, area, 0.5);
    }
  }
}

// The average-annual values of "output.std" by their labels.
std::map<std::string, double> basin_values(const std::vector<std::string>& l) {
  std::map<std::string, double> v;
  std::size_t k = 0;
  while (k < l.size() && trimmed(l[k]) != "AVE ANNUAL BASIN VALUES") ++k;
  for (++k; k < l.size() && l[k] != "1"; ++k) {
    const auto eq = l[k].rfind('=');
    if (eq == std::string::npos) continue;
    const std::string rest = l[k].substr(eq + 1);
    char* end = nullptr;
    const double x = std::strtod(rest.c_str(), &end);
    v[trimmed(l[k].substr(0, eq))] = end == rest.c_str() ? NAN : x;
  }
  return v;
}

TEST(SummariesOfTheExample, WatershedSummaryHoldsEveryYearAndFiniteAverages) {
  const ExampleRun& run = example_run();
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  const std::vector<std::string> l = run.lines("output.std");

  int headings = 0;
  for (const std::string& line : l)
    if (line.rfind("Annual Summary for Watershed in year ", 0) == 0) ++headings;
  EXPECT_EQ(headings, 3);

  const auto v = basin_values(l);
  for (const char* label :
       {"PRECIP", "SNOW FALL", "SNOW MELT", "SUBLIMATION", "SURFACE RUNOFF Q", "LATERAL SOIL Q", "TILE Q",
        "GROUNDWATER (SHAL AQ) Q", "GROUNDWATER (DEEP AQ) Q", "REVAP (SHAL AQ", "DEEP AQ RECHARGE",
        "TOTAL AQ RECHARGE", "TOTAL WATER YLD", "PERCOLATION OUT OF SOIL", "ET", "PET", "TRANSMISSION LOSSES",
        "SEPTIC INFLOW", "TOTAL SEDIMENT LOADING", "TILE FROM IMPOUNDED WATER", "EVAPORATION FROM IMPOUNDED WATER",
        "SEEPAGE INTO SOIL FROM IMPOUNDED WATER", "OVERFLOW FROM IMPOUNDED WATER"}) {
    bool found = false;
    for (const auto& [name, x] : v)
      if (name.rfind(label, 0) == 0) {
        found = true;
        EXPECT_TRUE(std::isfinite(x)) << name;
        EXPECT_GE(x, 0) << name;
      }
    EXPECT_TRUE(found) << label;
  }
  // Three years of the example's climate: several hundred millimetres of
  // precipitation a year, part of it leaving as water yield.
  EXPECT_GT(v.at("PRECIP"), 500);
  EXPECT_LT(v.at("PRECIP"), 1500);
  EXPECT_GT(v.at("TOTAL WATER YLD"), 0);
  EXPECT_LT(v.at("TOTAL WATER YLD"), v.at("PRECIP"));
}

// Irrigation of the average year over the watershed (mm), from the HRU
// table of the summary: each HRU's depth weighted by its area.
double area_weighted_irrigation(const std::vector<std::string>& l) {
  double area = 0, water = 0;
  bool in_table = false;
  for (const std::string& line : l) {
    const auto t = tokens(line);
    if (!t.empty() && t[0] == "HRU" && t.size() > 7 && t[7] == "IRRmm") {
      in_table = true;
      continue;
    }
    if (!in_table) continue;
    if (t.size() < 8) break;
    area += std::stod(t[3]);
    water += std::stod(t[3]) * std::stod(t[7]);
  }
  return area > 0 ? water / area : 0;
}

// The water that falls on the watershed in the average year is the water
// that leaves the soil surface and profile, plus what the snow pack and
// the profile keep.  The soil water at the start comes from "input.std",
// at the end from the last yearly line.
TEST(SummariesOfTheExample, AverageAnnualWaterBalanceOfTheProfileCloses) {
  const ExampleRun& run = example_run();
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  const std::vector<std::string> std_lines = run.lines("output.std");
  const auto v = basin_values(std_lines);
  if (v.at("ET") == 0) GTEST_SKIP() << "the land phase does not evaporate or percolate water yet";

  const std::vector<std::string> in = run.lines("input.std");
  const auto table1 = table(in, "HRU Input Summary Table 1:");
  const auto table2 = table(in, "HRU Input Summary Table 2:");
  double area = 0, water = 0;
  for (std::size_t j = 0; j < table1.size(); ++j) {
    const double a = std::stod(tokens(table1[j]).at(2));
    area += a;
    water += a * std::stod(tokens(table2[j]).back());
  }
  const double start = water / area;
  double end = NAN;
  for (const std::string& line : std_lines) {
    const auto t = tokens(line);
    if (t.size() == 20 && t[0] == "2003") end = std::stod(t[7]);
  }
  ASSERT_TRUE(std::isfinite(end)) << "no yearly line of the last year";

  const double years = 3;
  const double snow = v.at("SNOW FALL") - v.at("SNOW MELT") - v.at("SUBLIMATION");
  const double out = v.at("SURFACE RUNOFF Q") + v.at("LATERAL SOIL Q") + v.at("TILE Q") +
                     v.at("PERCOLATION OUT OF SOIL") + v.at("ET");
  // Septic effluent enters the soil as well, though it never fell as rain,
  // and so does irrigation, whose depths the HRU table of the summary gives.
  EXPECT_GT(v.at("SEPTIC INFLOW"), 0);
  const double irrigation = area_weighted_irrigation(std_lines);
  EXPECT_GT(irrigation, 0);
  const double water_in = v.at("PRECIP") + v.at("SEPTIC INFLOW") + irrigation;
  const double residual = water_in - snow - out - (end - start) / years;
  // The balance closes to what the printed figures allow: half of their
  // last decimal for each summary value (one decimal for precipitation and
  // ET, two for the other eight), and for the soil water at the start
  // (three decimals) and at the end (two) spread over the years; and to
  // the water still on its way to the channel in the surface-runoff,
  // lateral and tile lags at the end of the run, which no report prints
  // (the runoff of the last days, here under a millimetre over the years).
  const double one_decimal = 0.05, two_decimals = 0.005, three_decimals = 0.0005, lags = 1.0 / years;
  EXPECT_LT(std::abs(residual), 2 * one_decimal + 8 * two_decimals + (two_decimals + three_decimals) / years + lags)
      << "precipitation " << v.at("PRECIP") << ", septic effluent " << v.at("SEPTIC INFLOW") << ", snow kept " << snow << ", leaving " << out
      << ", soil water from " << start << " to " << end;
}

}  // namespace
}  // namespace ws

// The example project's crops over a whole run: the maize-soybean
// rotation goes round its two years, the heat-unit harvest comes before
// winter, lawns are mown, trees rest every winter, and the first year's
// crops yield what such crops yield.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_helpers.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

// One record of the management log, by its columns.
struct LogLine {
  std::string hru;  // subbasin and HRU labels, "00001 0001"
  int year = 0, day = 0;
  std::string name, label;
  double bio_ms = 0, yield = 0;
};

std::string trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::vector<LogLine> management_log(const fs::path& file) {
  std::vector<LogLine> out;
  std::istringstream in(slurp(file));
  std::string l;
  for (int k = 0; k < 5 && std::getline(in, l); ++k) {
  }
  while (std::getline(in, l)) {
    LogLine r;
    r.hru = l.substr(0, 10);
    r.year = std::stoi(l.substr(10, 6));
    r.day = std::stoi(l.substr(22, 6));
    r.name = trimmed(l.substr(40, 15));
    r.label = trimmed(l.substr(55, 15));
    r.bio_ms = std::stod(l.substr(100, 10));
    if (r.label == "HARV/KILL" || r.label == "HARVEST ONLY") r.yield = std::stod(l.substr(140, 10));
    out.push_back(r);
  }
  return out;
}

struct ExampleGrowth : ::testing::Test {
  static void SetUpTestSuite() {
    dir = new ScratchDir("example_growth");
    dir->copy_project(fs::path(WS_SOURCE_DIR) / "examples" / "small_watershed");
    result = run_in(dir->path, WS_MODEL_EXE);
    log = management_log(dir->path / "output.mgt");
  }
  static void TearDownTestSuite() { delete dir; }
  static std::vector<const LogLine*> of(const std::string& hru, const std::string& label = "") {
    std::vector<const LogLine*> v;
    for (const LogLine& r : log)
      if (r.hru == hru && (label.empty() || r.label == label)) v.push_back(&r);
    return v;
  }
  static inline ScratchDir* dir = nullptr;
  static inline RunResult result;
  static inline std::vector<LogLine> log;
};

TEST_F(ExampleGrowth, RotationGoesRoundItsYears) {
  ASSERT_EQ(result.status, 0) << result.err;
  // One line per year: the operations in the order they fired (the
  // automatic irrigations, whose days follow the weather, left out).
  std::string seen;
  int year = 0;
  for (const LogLine* r : of("00001 0001")) {
    if (r->label == "AUTOIRR") continue;
    if (r->year != year) {
      if (year != 0) seen += "\n";
      year = r->year;
      seen += std::to_string(year) + ":";
    }
    seen += " " + r->label + (r->name.empty() ? "" : " " + r->name) + ";";
  }
  EXPECT_EQ(seen,
            "2001: TILLAGE CHISEL; FERT UREA; PLANT MAIZ; PEST ATRAZINE; SCHED AUTORR; TILLAGE ROWCULT; HARV/KILL MAIZ;\n"
            "2002: PEST GLYPHOSATE-IPA; TILLAGE FIELDCUL; PLANT SOYB; HARVEST ONLY SOYB; KILL;\n"
            "2003: TILLAGE CHISEL; FERT UREA; PLANT MAIZ; PEST ATRAZINE; SCHED AUTORR; TILLAGE ROWCULT; HARV/KILL MAIZ;");
}

TEST_F(ExampleGrowth, HeatUnitHarvestComesBeforeWinter) {
  const auto harvests = of("00003 0001", "HARV/KILL");
  ASSERT_EQ(harvests.size(), 3u);
  for (const LogLine* r : harvests) {
    EXPECT_GE(r->day, 244) << r->year;  // September
    EXPECT_LE(r->day, 304) << r->year;  // October
  }
}

TEST_F(ExampleGrowth, FirstYearCropsYieldWhatSuchCropsYield) {
  struct Case {
    const char* hru;
    int year;
    const char* label;
    double low, high;  // t/ha
  } cases[] = {
      {"00001 0001", 2001, "HARV/KILL", 4, 12},      // maize
      {"00003 0001", 2001, "HARV/KILL", 4, 12},      // maize
      {"00002 0001", 2001, "HARV/KILL", 2, 7},       // winter wheat
      {"00001 0001", 2002, "HARVEST ONLY", 1.5, 7},  // soybean, which fixes its own nitrogen
  };
  for (const Case& c : cases) {
    int found = 0;
    for (const LogLine* r : of(c.hru, c.label)) {
      if (r->year != c.year) continue;
      ++found;
      EXPECT_GE(r->yield / 1000, c.low) << c.hru << " " << c.year;
      EXPECT_LE(r->yield / 1000, c.high) << c.hru << " " << c.year;
      // The harvest-only line shows the biomass left, the other the biomass before.
      const double before = r->label == "HARVEST ONLY" ? r->bio_ms + r->yield : r->bio_ms;
      EXPECT_GT(before, 2 * r->yield) << "a harvest index below one half";
    }
    EXPECT_EQ(found, 1) << c.hru << " " << c.year;
  }
}

TEST_F(ExampleGrowth, LawnsAreMownThreeTimesASummer) {
  const auto cuts = of("00002 0003", "HARVEST ONLY");
  ASSERT_EQ(cuts.size(), 9u);
  for (const LogLine* r : cuts) {
    EXPECT_GT(r->yield, 0) << r->year << " " << r->day;
    // The lawn of the septic HRU also takes up the effluent's nitrogen
    // that its biozone nitrifies: up to 2 t/ha a cut.
    EXPECT_LT(r->yield, 2000) << r->year << " " << r->day;
  }
}

TEST_F(ExampleGrowth, ForestsRestEveryWinter) {
  for (const char* hru : {"00001 0003", "00003 0002"}) {
    const auto starts = of(hru, "START-DORM");
    const auto ends = of(hru, "END-DORM");
    // The run starts in winter: each year a start, an end, and a start in autumn.
    EXPECT_EQ(starts.size(), 4u) << hru;
    EXPECT_EQ(ends.size(), 3u) << hru;
    for (const LogLine* r : ends) EXPECT_LT(r->day, 91) << hru;
    for (const LogLine* r : starts) {
      if (r->day > 1) {
        EXPECT_GT(r->day, 288) << hru;
      }
    }
  }
}

TEST_F(ExampleGrowth, CropsAndForestsAreNotShortOfNutrients) {
  // The average-annual lines of the HRU report (the period column holds
  // the printed years) give each HRU's nitrogen and phosphorus stress days
  // a year: the soil returns what the plants take, with the fertiliser of
  // the crops' schedules.
  std::istringstream in(slurp(dir->path / "output.hru"));
  std::string l, heading;
  for (int k = 0; k < 9 && std::getline(in, l); ++k) heading = l;
  const auto n_col = heading.find("    N_STRS"), p_col = heading.find("    P_STRS");
  ASSERT_NE(n_col, std::string::npos);
  int seen = 0;
  while (std::getline(in, l)) {
    if (l.size() < p_col + 10 || trimmed(l.substr(29, 5)) != "3.0") continue;
    const std::string crop = trimmed(l.substr(0, 4));
    if (crop == "PAST") continue;  // grazed pastures and lawns
    ++seen;
    EXPECT_LT(std::stod(l.substr(n_col, 10)), 30) << l.substr(0, 20);
    EXPECT_LT(std::stod(l.substr(p_col, 10)), 30) << l.substr(0, 20);
  }
  EXPECT_EQ(seen, 5);
}

}  // namespace
}  // namespace ws

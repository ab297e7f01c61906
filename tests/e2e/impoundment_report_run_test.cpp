// The impoundment report of the small watershed printed daily: the
// pothole columns of the field in subbasin 3 give the pothole's day as
// the pothole report gives it, the water in mm over the HRU and the
// volume in m3.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "e2e/run_helpers.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

double field(const std::string& line, std::size_t at, std::size_t width) {
  return std::strtod(line.substr(at, width).c_str(), nullptr);
}

// A day of the pothole report: its evaporation, seepage, spill and tile
// outflow (mm), and the volume (mm) and area (ha) it ends the day with.
struct PotholeDay {
  double evaporation, seepage, spill, tile, volume, area;
};

// Column c (from 1) of the 40 value columns of an impoundment line.
double wtr_column(const std::string& line, int c) { return field(line, 44 + 10 * static_cast<std::size_t>(c - 1), 10); }

TEST(ImpoundmentReportRun, PotholeColumnsGiveThePotholesDay) {
  ScratchDir dir("wtr_pothole");
  dir.copy_project(fs::path(WS_SOURCE_DIR) / "examples" / "small_watershed");
  set_project_value(dir.path / "file.cio", "| IWTR", 1);
  set_project_value(dir.path / "file.cio", "| IPRINT", 1);
  const RunResult r = run_in(dir.path, WS_MODEL_EXE);
  ASSERT_EQ(r.status, 0) << r.err;

  // The pothole report's days of HRU 1 of subbasin 3, by year and day.
  const std::string hru = "000030001";
  std::map<std::pair<int, int>, PotholeDay> pot;
  for (const std::string& l : split_lines(slurp(dir.path / "output.pot"))) {
    if (l.size() < 110 || l.compare(0, 9, hru) != 0) continue;
    const int day = std::atoi(l.substr(10, 5).c_str()), year = std::atoi(l.substr(15, 5).c_str());
    pot[{year, day}] = {field(l, 60, 10), field(l, 50, 10), field(l, 40, 10),
                        field(l, 80, 10), field(l, 90, 10), field(l, 100, 10)};
  }
  ASSERT_GT(pot.size(), 300u);

  int year = 2001, last_day = 0, matched = 0, evaporating = 0, seeping = 0, flowing = 0;
  for (const std::string& l : split_lines(slurp(dir.path / "output.wtr"))) {
    if (l.size() < 44 + 400 || l.compare(10, 9, hru) != 0) continue;
    const int day = std::atoi(l.substr(30, 4).c_str());
    if (day < last_day) ++year;
    last_day = day;
    SCOPED_TRACE(std::to_string(year) + " day " + std::to_string(day));
    const double ha = 100 * field(l, 34, 10);
    // The pothole has no rain of its own: rain reaches it as the runoff
    // it collects.
    EXPECT_EQ(wtr_column(l, 29), 0);
    const auto p = pot.find({year, day});
    if (p == pot.end()) {
      // A released day: nothing enters or leaves the pothole.
      for (int c : {32, 33, 34}) EXPECT_EQ(wtr_column(l, c), 0) << "column " << c;
      continue;
    }
    ++matched;
    const PotholeDay& d = p->second;
    // Two decimals in the pothole report, three here.
    const double mm = 0.0051 + 0.0005;
    EXPECT_NEAR(wtr_column(l, 32), d.evaporation, mm) << "POTEVPmm";
    EXPECT_NEAR(wtr_column(l, 33), d.seepage, mm) << "POTSEPmm";
    EXPECT_NEAR(wtr_column(l, 34), d.spill + d.tile, 2 * mm) << "POT_OUTmm";
    EXPECT_NEAR(wtr_column(l, 36), d.volume * 10 * ha, 0.005 * 10 * ha + 1e-4 * d.volume * 10 * ha) << "POTVOLm^3";
    EXPECT_NEAR(wtr_column(l, 37), d.area, mm) << "POT_SAha";
    evaporating += d.evaporation > 0.01;
    seeping += d.seepage > 0.01;
    flowing += d.spill + d.tile > 0.01;
  }
  EXPECT_EQ(matched, static_cast<int>(pot.size()));
  RecordProperty("days", std::to_string(matched) + " impounding, " + std::to_string(evaporating) + " evaporating, " +
                             std::to_string(seeping) + " seeping, " + std::to_string(flowing) + " flowing out");
  EXPECT_GT(evaporating, 10);
  EXPECT_GT(seeping, 10);
  EXPECT_GT(flowing, 10);
}

}  // namespace
}  // namespace ws

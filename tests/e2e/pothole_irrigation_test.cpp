// The example's automatically irrigated maize field (subbasin 1, HRU 1)
// given the pothole of the field in subbasin 3: the automatic irrigation
// answers the soil's water deficit, so it waters the soil and stops when
// the deficit is made up, as often as on the field without the pothole;
// the aquifer it draws on and the neighbouring fields over it keep their
// water.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "e2e/mutations.h"
#include "e2e/run_helpers.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

struct IrrigatedRun {
  int applications = 0;      // automatic irrigations of HRU 1 in the three years
  double applied = 0;        // their depth (mm)
  double neighbour_yield = 0;  // water yield of HRU 2 of subbasin 1 over the run (mm)
};

// Runs the example, with HRU 1 of subbasin 1 given a pothole when asked.
IrrigatedRun run_example(bool pothole) {
  ScratchDir dir(pothole ? "irrigated_pothole" : "irrigated_field");
  dir.copy_project(fs::path(WS_SOURCE_DIR) / "examples" / "small_watershed");
  if (pothole) {
    // The pothole lines of the HRU file: its share of the field, tile
    // outflow, volumes, sediment, nitrate and phosphorus losses and the
    // bottom conductivity.
    const mutation::TextFile from = mutation::read_text(dir.path / "000030001.hru");
    for (std::size_t line : {15, 19, 20, 21, 22, 23, 38, 39})
      mutation::set_line(dir.path / "000010001.hru", line, from.lines[line - 1]);
  }
  const RunResult r = run_in(dir.path, WS_MODEL_EXE);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(slurp(dir.path / "fin.fin"), " Execution successful\n");

  IrrigatedRun out;
  std::istringstream mgt(slurp(dir.path / "output.mgt"));
  for (std::string l; std::getline(mgt, l);) {
    if (l.rfind("00001 0001", 0) != 0 || l.find(" AUTOIRR") == std::string::npos) continue;
    ++out.applications;
    out.applied += std::stod(l.substr(150, 10));
  }
  // The annual lines of the HRU report (the year in the month column): the
  // water yield of HRU 2 of subbasin 1, whose field is "000010002".
  std::istringstream hru(slurp(dir.path / "output.hru"));
  std::size_t column = std::string::npos;  // end of the water-yield field
  for (std::string l; std::getline(hru, l);) {
    if (column == std::string::npos) {
      if (const std::size_t c = l.find("WYLDmm"); c != std::string::npos) column = c + 6;
      continue;
    }
    if (l.size() < column || l.compare(10, 9, "000010002") != 0) continue;
    if (std::stoi(l.substr(29, 5)) < 1900) continue;
    out.neighbour_yield += std::stod(l.substr(column - 10, 10));
  }
  EXPECT_NE(column, std::string::npos);
  return out;
}

TEST(PotholeIrrigation, AnAutomaticallyIrrigatedFieldWithAPotholeIrrigatesAsOftenAsWithout) {
  const IrrigatedRun field = run_example(false);
  const IrrigatedRun with_pothole = run_example(true);
  RecordProperty("applications", std::to_string(field.applications) + " without the pothole, " +
                                     std::to_string(with_pothole.applications) + " with it");
  ASSERT_GT(field.applications, 5);
  // The pothole takes part of the field's rain and runoff, so the soil
  // may ask a little more or less often; never day after day.
  EXPECT_LE(with_pothole.applications, 1.5 * field.applications);
  EXPECT_GE(with_pothole.applications, 0.5 * field.applications);
  EXPECT_LE(with_pothole.applied, 1.5 * field.applied);
  // The neighbouring field keeps the water yield its aquifer gives it.
  ASSERT_GT(field.neighbour_yield, 0);
  EXPECT_GT(with_pothole.neighbour_yield, 0.8 * field.neighbour_yield);
}

}  // namespace
}  // namespace ws

// Cases of the table of switch runs for land practices: filter strips of
// the management file, the conservation practices of the practice files,
// continuous fertiliser and pesticide and burning, and irrigation from the
// aquifers and from outside the watershed.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "e2e/run_helpers.h"
#include "e2e/switch_runs.h"

namespace ws {
namespace practices {

// An operation line of a management file, in its fixed columns: month,
// day, code, the three integer parameters, the six real ones and the
// tenth, an integer.
struct Operation {
  int mo, da, code, i1 = 0, i2 = 0, i3 = 0;
  double r4 = 0, r5 = 0, r6 = 0, r7 = 0, r8 = 0, r9 = 0;
  int i10 = 0;
};

inline std::string operation_line(const Operation& o) {
  char line[128];
  std::snprintf(line, sizeof line, " %2d %2d %8s %2d %4d %3d %2d %12.5f %6.2f %11.5f %4.2f %6.2f %5.2f%12d\n", o.mo,
                o.da, "", o.code, o.i1, o.i2, o.i3, o.r4, o.r5, o.r6, o.r7, o.r8, o.r9, o.i10);
  return line;
}

// The management file's operations replaced by `ops`, a single year's
// list that the reader closes itself at the end of the file.
inline void replace_operations(const std::filesystem::path& mgt, std::initializer_list<Operation> ops) {
  const std::vector<std::string> lines = split_lines(slurp(mgt));
  if (lines.size() < 30) throw std::runtime_error(mgt.string() + " has no operations heading");
  std::string text;
  for (int k = 0; k < 30; ++k) text += lines[k] + '\n';
  for (const Operation& o : ops) text += operation_line(o);
  std::ofstream(mgt, std::ios::binary) << text;
}

// A conservation practice of a practice file, in its fixed columns: date,
// code, the integer parameter and the seven real ones.
struct Practice {
  int mo, da, year, code, i1 = 0;
  double r3 = 0, r4 = 0, r5 = 0, r6 = 0, r7 = 0, r8 = 0, r9 = 0;
};

inline std::string practice_line(const Practice& p) {
  char line[128];
  std::snprintf(line, sizeof line, " %2d %2d     %4d %2d %4d %3d %6.2f %12.5f %6.2f %11.5f %8.2f %6.2f %5.2f\n", p.mo,
                p.da, p.year, p.code, p.i1, 0, p.r3, p.r4, p.r5, p.r6, p.r7, p.r8, p.r9);
  return line;
}

// HRU `hru` of subbasin `sub` gets the practice file of `practices`,
// named on its line of the subbasin file (columns 66-78); a file it has
// already is replaced.
inline void practice_file(const std::filesystem::path& dir, int sub, int hru,
                          std::initializer_list<Practice> practices) {
  char name[16];
  std::snprintf(name, sizeof name, "%05d%04d.ops", sub, hru);
  std::string text =
      " Conservation practices of subbasin " + std::to_string(sub) + ", HRU " + std::to_string(hru) + "\n";
  for (const Practice& p : practices) text += practice_line(p);
  std::ofstream(dir / name, std::ios::binary) << text;

  char sub_name[16];
  std::snprintf(sub_name, sizeof sub_name, "%05d0000.sub", sub);
  const std::filesystem::path sub_file = dir / sub_name;
  std::string sub_text = slurp(sub_file);
  const std::string hru_file = std::string(name).substr(0, 9) + ".hru";
  const auto at = sub_text.find('\n' + hru_file);
  if (at == std::string::npos) throw std::runtime_error(sub_file.string() + " has no line of " + hru_file);
  const auto end = sub_text.find('\n', at + 1);
  std::string line = sub_text.substr(at + 1, end - at - 1);
  if (line.size() < 78) line.resize(78, ' ');
  line.replace(65, 13, name);
  sub_text.replace(at + 1, end - at - 1, line);
  std::ofstream(sub_file, std::ios::binary) << sub_text;
}

inline std::filesystem::path mgt_file(const std::filesystem::path& dir, int sub, int hru) {
  char name[16];
  std::snprintf(name, sizeof name, "%05d%04d.mgt", sub, hru);
  return dir / name;
}

// Dairy manure every ten days for two months and a pesticide every five
// days for a month on the forest of subbasin 1, and a fire that leaves
// 70 % of its biomass and litter in the autumn.
inline void manure_spray_and_fire(const std::filesystem::path& d) {
  replace_operations(mgt_file(d, 1, 3), {{.mo = 3, .da = 1, .code = 14, .i1 = 60, .i2 = 31, .i3 = 10, .r4 = 500},
                                         {.mo = 4, .da = 1, .code = 15, .i1 = 2, .i2 = 30, .i3 = 5, .r4 = 0.5},
                                         {.mo = 10, .da = 15, .code = 16, .r4 = 0.7}});
}

}  // namespace practices

inline const SwitchRun kPracticeSwitchRuns[] = {
    // The simple filter strip of the management file's width, with its
    // riparian buffer, on the tile-drained maize field that has no
    // practice file.
    {"ManagementFilterStrip", "small_watershed", 1,
     [](const std::filesystem::path& d) {
       set_project_value(practices::mgt_file(d, 1, 1), "| edge-of-field filter strip width (m)", "15.000");
     }},
    // Each conservation practice of the practice file on a field where it
    // tells: terraces and a grassed waterway of only its width given
    // (the other values defaults) on the maize of subbasin 3, shallower
    // drains under the tile-drained field (the drain equations need the
    // spacing of its drainage file, and no other soil of the example is
    // wet enough above the drains), contouring on the silty clay pasture,
    // strip cropping joined to the filter strip of the wheat with a lower
    // harvest index and leaf area of the wheat plant, the curve number of
    // a burnt forest, and the generic practice with fixed removals on the
    // loam pasture.  Residue management runs on the burnt forest too,
    // though no input sets the residue it would keep: it only clears the
    // HRU's minimum residue.
    {"ConservationPractices", "small_watershed", 1,
     [](const std::filesystem::path& d) {
       practices::practice_file(d, 3, 1,
                                {{.mo = 1, .da = 5, .year = 2001, .code = 1, .r4 = 0.5, .r5 = 70, .r6 = 15},
                                 {.mo = 1, .da = 5, .year = 2001, .code = 7, .i1 = 1, .r6 = 10}});
       practices::practice_file(
           d, 1, 1, {{.mo = 1, .da = 10, .year = 2001, .code = 2, .r4 = 700, .r5 = 24, .r6 = 48, .r7 = 1800}});
       practices::practice_file(d, 2, 2, {{.mo = 1, .da = 15, .year = 2001, .code = 3, .r4 = 76, .r5 = 0.6}});
       practices::practice_file(
           d, 2, 1,
           {{.mo = 1, .da = 1, .year = 2001, .code = 4, .i1 = 1, .r3 = 40, .r4 = 0.5},
            {.mo = 2, .da = 1, .year = 2001, .code = 5, .r4 = 0.3, .r5 = 78, .r6 = 0.1, .r7 = 0.5},
            {.mo = 3, .da = 1, .year = 2001, .code = 8, .i1 = 15, .r4 = 0.3, .r5 = 4}});
       practices::practice_file(d, 3, 2,
                                {{.mo = 6, .da = 1, .year = 2001, .code = 6, .r4 = 70},
                                 {.mo = 7, .da = 1, .year = 2001, .code = 9}});
       // Removals of sediment, particulate and soluble P, particulate and
       // soluble N and bacteria (%).
       practices::practice_file(d, 1, 2, {{.mo = 1, .da = 20, .year = 2001, .code = 10, .i1 = 1, .r3 = 60, .r4 = 50,
                                           .r5 = 30, .r7 = 40, .r8 = 30, .r9 = 70}});
     }},
    // Manure, a pesticide and a fire on the forest of subbasin 1.
    {"ContinuousFertiliserPesticideAndBurn", "small_watershed", 1, practices::manure_spray_and_fire},
    // The same with the litter and humus pools of the second carbon
    // model, which the manure feeds and the fire burns.
    {"ContinuousFertiliserAndBurnCarbonModel2", "small_watershed", 1,
     [](const std::filesystem::path& d) {
       set_project_value(d / "basins.bsn", "| CZENK", 2);
       practices::manure_spray_and_fire(d);
     }},
    // Scheduled irrigations of the forest of subbasin 1 from the shallow
    // aquifer of subbasin 2, from its own subbasin's deep aquifer (with a
    // conveyance efficiency of 0.8 and a runoff share) and from outside the
    // watershed; automatic irrigation of the forest of subbasin 3 from its
    // deep aquifer, then from outside.
    {"IrrigationFromAquifersAndOutside", "small_watershed", 1,
     [](const std::filesystem::path& d) {
       practices::replace_operations(practices::mgt_file(d, 1, 3),
                                     {{.mo = 6, .da = 10, .code = 2, .i2 = 3, .r4 = 30, .i10 = 2},
                                      {.mo = 7, .da = 5, .code = 2, .i2 = 4, .r4 = 40, .r6 = 0.8, .r7 = 0.2, .i10 = 1},
                                      {.mo = 8, .da = 1, .code = 2, .i2 = 5, .r4 = 25}});
       practices::replace_operations(
           practices::mgt_file(d, 3, 2),
           {{.mo = 4, .da = 1, .code = 10, .i1 = 2, .i2 = 4, .r4 = 30, .r5 = 0.7, .r6 = 20, .r7 = 0.1, .i10 = 3},
            {.mo = 8, .da = 1, .code = 10, .i1 = 2, .i2 = 5, .r4 = 30, .r5 = 1, .r6 = 20}});
     }},
};

}  // namespace ws

// The table of whole runs with one switch or input changed each: the
// example each starts from, the few edits of its copy and the years it
// runs.  The program's runs check their reports, the in-process runs the
// balances of each HRU day.
#pragma once

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "e2e/run_helpers.h"

namespace ws {

// A case of the table: the example it starts from, the few edits of its
// copy, and the years it runs.
struct SwitchRun {
  const char* name;
  const char* example;
  int years;
  void (*edit)(const std::filesystem::path& dir);
  bool muskingum = false;  // reaches routed by the Muskingum method keep water on any day
  // The case prints the reach lines of every sub-daily step (IPRINT 3),
  // which take the place of the daily lines the reach checks read.
  bool step_lines = false;
};

inline std::ostream& operator<<(std::ostream& os, const SwitchRun& c) { return os << c.name; }

// The example's reservoir, at the outlet of subbasin 3.
inline std::filesystem::path res_file(const std::filesystem::path& dir) { return dir / "000030000.res"; }

// A daily outflow record for every day of the run, after a title line.
inline void daily_outflow_file(const std::filesystem::path& dir) {
  std::ofstream out(dir / "res1day.dat");
  out << "Measured daily outflow of reservoir 1 (m3/s)\n";
  for (int d = 0; d < 3 * 366; ++d) {
    char line[16];
    std::snprintf(line, sizeof line, "%8.2f\n", 0.4 + 0.3 * std::sin(d * 2 * 3.14159265 / 365));
    out << line;
  }
  std::string text = slurp(res_file(dir));
  text.replace(text.find("                 | RESDAYO"), 17, "res1day.dat      ");
  std::ofstream(res_file(dir), std::ios::binary) << text;
}

// Monthly deposition: the annual file's values for every month of the
// three years, with a seasonal swing.
inline void monthly_deposition(const std::filesystem::path& dir) {
  std::ofstream out(dir / "atmo.dat");
  out << "Atmospheric deposition of nitrogen: monthly values per subbasin\n"
         "NH4 and NO3 in rain (mg N/l), dry NH4 and NO3 (kg N/ha per month)\n\n\n\nmonthly series\n";
  const double base[4] = {0.4, 0.32, 0.6, 1.9};
  for (int s = 1; s <= 3; ++s)
    for (int v = 0; v < 4; ++v) {
      for (int m = 0; m < 36; ++m) {
        char f[16];
        std::snprintf(f, sizeof f, "%10.3f", base[v] * (1 + 0.1 * s) * (1 + 0.5 * std::sin(m * 0.5236)));
        out << f;
      }
      out << '\n';
    }
}

// Daily deposition records from ten days before the first day of 2001.
inline void daily_deposition(const std::filesystem::path& dir) {
  std::ofstream out(dir / "atmo.dat");
  out << "Atmospheric deposition of nitrogen: daily values per subbasin\n"
         "year, day, then NH4 and NO3 in rain (mg N/l), dry NH4 and NO3 (kg N/ha per day)\n\n\n\n3\n";
  for (int d = 355; d <= 365; ++d)
    out << "2000 " << d << " 0.4 0.3 0.002 0.005 0.4 0.3 0.002 0.005 0.4 0.3 0.002 0.005\n";
  for (int y = 2001; y <= 2003; ++y)
    for (int d = 1; d <= 365; ++d) {
      const double w = 1 + 0.5 * std::sin(d * 0.0172);
      out << y << ' ' << d;
      for (int s = 1; s <= 3; ++s) out << ' ' << 0.4 * w << ' ' << 0.3 * w << ' ' << 0.002 * w * s << ' ' << 0.005 * w;
      out << '\n';
    }
}

inline const SwitchRun kSwitchRuns[] = {
    {"PenmanMonteith", "small_watershed", 1,
     [](const std::filesystem::path& d) { set_project_value(d / "basins.bsn", "| IPET", 1); }},
    // The depressional storage bounds the ponded tile drainage only where
    // the drainage coefficient does not: the tile-drained field's is raised.
    {"DynamicDepressionalStorage", "small_watershed", 1,
     [](const std::filesystem::path& d) {
       set_project_value(d / "basins.bsn", "| ISMAX", 1);
       set_project_value(d / "000010001.sdr", "| drainage coefficient", "200.00");
     }},
    {"CrackFlow", "small_watershed", 1,
     [](const std::filesystem::path& d) { set_project_value(d / "basins.bsn", "| ICRK", 1); }},
    {"MuskingumDaily", "small_watershed", 1,
     [](const std::filesystem::path& d) { set_project_value(d / "basins.bsn", "| IRTE", 1); }, true},
    {"NoInStreamQuality", "small_watershed", 1,
     [](const std::filesystem::path& d) { set_project_value(d / "basins.bsn", "| IWQ", 0); }},
    {"SimpleInStreamQuality", "small_watershed", 1,
     [](const std::filesystem::path& d) { set_project_value(d / "basins.bsn", "| IWQ", 2); }},
    {"ReservoirPrincipalSpillway", "small_watershed", 1,
     [](const std::filesystem::path& d) { set_project_value(res_file(d), "| IRESCO", 0); }},
    {"ReservoirTargetStorage", "small_watershed", 1,
     [](const std::filesystem::path& d) { set_project_value(res_file(d), "| IRESCO", 2); }},
    {"ReservoirMeasuredDailyOutflow", "small_watershed", 1,
     [](const std::filesystem::path& d) {
       set_project_value(res_file(d), "| IRESCO", 3);
       daily_outflow_file(d);
     }},
    {"ReservoirFloodProtection", "small_watershed", 1,
     [](const std::filesystem::path& d) {
       set_project_value(res_file(d), "| IRESCO", 4);
       set_project_value(res_file(d), "| OFLOWMN_FPS", "0.002");
       set_project_value(res_file(d), "| STARG_FPS", "0.850");
     }},
    // The example's reservoir stays below its principal volume, where the
    // weir has no head: it starts above it, so the weir flows.
    {"ReservoirWeir", "small_watershed", 1,
     [](const std::filesystem::path& d) {
       set_project_value(res_file(d), "| IRESCO", 5);
       set_project_value(res_file(d), "| RES_VOL", "126.000");
     }},
    {"MonthlyDeposition", "small_watershed", 1,
     [](const std::filesystem::path& d) {
       set_project_value(d / "basins.bsn", "| IATMODEP", 1);
       monthly_deposition(d);
     }},
    {"DailyDeposition", "small_watershed", 1,
     [](const std::filesystem::path& d) {
       set_project_value(d / "basins.bsn", "| IATMODEP", 2);
       daily_deposition(d);
     }},
};

// A copy of the case's example in `dir`, edited, running its years.
inline void prepare_switch_run(const SwitchRun& c, const std::filesystem::path& dir) {
  set_project_value(dir / "file.cio", "| NBYR", c.years);
  c.edit(dir);
}

}  // namespace ws

// Switch runs of the routing commands: channel degradation, daily and
// yearly inflow records, an aeration structure, a transfer out of the
// reservoir and a concentration save, each on a copy of the daily example
// whose routing configuration the case edits.
#pragma once

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "e2e/run_helpers.h"
#include "e2e/switch_runs.h"

namespace ws {

namespace routing_runs {

// A command line of the routing configuration in its columns: the name,
// then code, output, three numbers, the real amount and two more numbers.
inline std::string fig_command(const char* name, int code, int ihout, int inum1, int inum2 = 0, int inum3 = 0,
                               double rnum1 = 0, int inum4 = 0, int inum5 = 0) {
  char line[96];
  std::snprintf(line, sizeof line, "%-10s%6d%6d%6d%6d%6d%6.3f%9d%3d\n", name, code, ihout, inum1, inum2, inum3,
                rnum1, inum4, inum5);
  return line;
}

// A continuation line naming a file (columns 11 to 23).
inline std::string fig_file(const char* name) { return std::string(10, ' ') + name + "\n"; }

// Puts `lines` into the routing configuration before its line that starts
// with `before`.
inline void insert_commands(const std::filesystem::path& dir, const std::string& before, const std::string& lines) {
  const std::filesystem::path fig = dir / "fig.fig";
  std::string text = slurp(fig);
  const std::size_t at = text.find("\n" + before);
  if (at == std::string::npos) throw std::runtime_error("fig.fig has no line " + before);
  text.insert(at + 1, lines);
  std::ofstream(fig, std::ios::binary) << text;
}

// Replaces the routing configuration's line that starts with `old_start`.
inline void replace_command(const std::filesystem::path& dir, const std::string& old_start, const std::string& line) {
  const std::filesystem::path fig = dir / "fig.fig";
  std::string text = slurp(fig);
  const std::size_t at = text.find("\n" + old_start);
  if (at == std::string::npos) throw std::runtime_error("fig.fig has no line " + old_start);
  text.replace(at + 1, text.find('\n', at + 1) - at, line);
  std::ofstream(fig, std::ios::binary) << text;
}

// The route command of reach 3, whose inflow the cases change.
constexpr const char* kRouteReach3 = "route          2     8     3    13";

// The 18 loads of an inflow record of w m3 of water: a stream with
// moderate sediment and nutrients, oxygen near saturation.
inline void record_loads(std::ofstream& out, double w) {
  const double per_m3[18] = {1,      75.e-6, 0.15e-3, 0.03e-3, 1.0e-3, 0.05e-3, 0.01e-3, 0.04e-3, 1.5e-3,
                             8.e-3,  5.e-6,  0,       0,       0,      0,       0,       0,       0};
  for (double c : per_m3) out << ' ' << c * w;
}

// Daily records of an upstream inflow into reach 3 from ten days before
// the run's first day, with a spring high flow; and yearly records of a
// steady spring around it, 1999 to 2004.
inline void daily_and_yearly_records(const std::filesystem::path& dir) {
  {
    std::ofstream out(dir / "inflowday.dat");
    out << "Measured daily inflow from the neighbouring catchment into reach 3\n"
           "water m3, sediment t, nutrients, CBOD, oxygen, chlorophyll-a and metals kg,\n"
           "pesticides mg, bacteria count per 100 ml\n"
           "DAY YEAR FLOW SED ORGN ORGP NO3 NH3 NO2 MINP CBOD DISOX CHLA SOLPST SRBPST BACTP BACTLP CMTL1 CMTL2 CMTL3\n"
           "(one record a day from before the first simulated day)\n\n";
    for (int d = 356; d <= 365; ++d) {
      out << d << " 2000";
      record_loads(out, 9000);
      out << '\n';
    }
    for (int y = 2001; y <= 2003; ++y)
      for (int d = 1; d <= 365; ++d) {
        out << d << ' ' << y;
        record_loads(out, 9000 * (1 + 0.8 * std::sin((d - 15) * 2 * 3.14159265 / 365)));
        out << '\n';
      }
  }
  std::ofstream out(dir / "inflowyr.dat");
  out << "Spring below the valley road: yearly mean daily inflow into reach 3\n"
         "water m3, sediment t, nutrients, CBOD, oxygen, chlorophyll-a and metals kg,\n"
         "pesticides mg, bacteria count per 100 ml\n"
         "YEAR FLOW SED ORGN ORGP NO3 NH3 NO2 MINP CBOD DISOX CHLA SOLPST SRBPST BACTP BACTLP CMTL1 CMTL2 CMTL3\n"
         "(one record a year)\n\n";
  for (int y = 1999; y <= 2004; ++y) {
    out << y;
    record_loads(out, 1500 + 100 * (y - 1999));
    out << '\n';
  }
}

// A storm of three days from day `first` of 2001: each day the rain of
// the three gages of the rain file, five columns each.
inline void storm(const std::filesystem::path& dir, int first, const char* gages) {
  const std::filesystem::path pcp = dir / "pcp1.pcp";
  std::string text = slurp(pcp);
  for (int d = first; d < first + 3; ++d) {
    char date[16];
    std::snprintf(date, sizeof date, "\n2001%3d", d);
    const std::size_t at = text.find(date);
    if (at == std::string::npos) throw std::runtime_error("pcp1.pcp has no day " + std::to_string(d));
    text.replace(at + 8, 15, gages);
  }
  std::ofstream(pcp, std::ios::binary) << text;
}

}  // namespace routing_runs

inline const SwitchRun kRoutingSwitchRuns[] = {
    // The daily and yearly records join the point sources above reach 3.
    {"DailyAndYearlyInflowRecords", "small_watershed", 1,
     [](const std::filesystem::path& d) {
       using namespace routing_runs;
       insert_commands(d, kRouteReach3,
                       fig_command("recday", 10, 14, 1) + fig_file("inflowday.dat") +
                           fig_command("recyear", 8, 15, 1) + fig_file("inflowyr.dat") +
                           fig_command("add", 5, 16, 14, 15) + fig_command("add", 5, 17, 13, 16));
       replace_command(d, kRouteReach3, fig_command("route", 2, 8, 3, 17));
       daily_and_yearly_records(d);
     }},
    // The example's reaches never carry the 1.4 million m3 of a day that
    // cut their beds: a summer storm of about 350 mm in three days does.
    {"ChannelDegradation", "small_watershed", 1,
     [](const std::filesystem::path& d) {
       set_project_value(d / "basins.bsn", "| IDEG", 1);
       routing_runs::storm(d, 169, "120.0110.0125.0");
     }},
    // A weir above reach 3 aerates the water of the point sources and of
    // the upper reaches.
    {"AerationStructure", "small_watershed", 1,
     [](const std::filesystem::path& d) {
       using namespace routing_runs;
       insert_commands(d, kRouteReach3, fig_command("structure", 12, 14, 13, 0, 0, 3.0));
       replace_command(d, kRouteReach3, fig_command("route", 2, 8, 3, 14));
     }},
    // Summer water pumped from the reservoir to the head of reach 1, half
    // a per cent of its volume a day from June to September (the season
    // line's third number, the source's hydrograph, serves a reach only).
    {"ReservoirTransfer", "small_watershed", 1,
     [](const std::filesystem::path& d) {
       using namespace routing_runs;
       insert_commands(d, "save ", fig_command("transfer", 4, 2, 1, 1, 1, 0.005, 1, 2) + "             6   9   9\n");
     }},
    // The reservoir's outflow as flow and concentrations, a record a day.
    {"ConcentrationSave", "small_watershed", 1,
     [](const std::filesystem::path& d) {
       using namespace routing_runs;
       insert_commands(d, "finish", fig_command("saveconc", 14, 9, 1) + fig_file("saveconc.out"));
     }},
};

}  // namespace ws

// Cases of the table of switch runs for the run control and the optional
// reports: a forecast of two cycles, a projection whose routing takes in
// daily, hourly and yearly inflow records, and every optional report.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "e2e/run_helpers.h"
#include "e2e/switch_runs.h"

namespace ws {

// Names a file on its line of "file.cio" (the name before the bar,
// from column 1, as the other file names are written).
inline void name_cio_file(const std::filesystem::path& cio, const std::string& key, const std::string& name) {
  std::string text = slurp(cio);
  const std::size_t at = text.find(key);
  if (at == std::string::npos) throw std::runtime_error(cio.string() + " has no " + key);
  const std::size_t start = text.rfind('\n', at) + 1;
  if (at - start <= name.size()) throw std::runtime_error(name + " too wide for " + key);
  text.replace(start, at - start, name + std::string(at - start - name.size(), ' '));
  std::ofstream(cio, std::ios::binary) << text;
}

// A forecast from the first of July of the run's one year, in two
// cycles, with one region whose statistics are those of subbasin 1's
// generator (its ten monthly lines, in the forecast file's order).
inline void forecast_two_cycles(const std::filesystem::path& dir) {
  const std::filesystem::path cio = dir / "file.cio";
  set_project_value(cio, "| FCSTYR", 2001);
  set_project_value(cio, "| FCSTDAY", 182);
  set_project_value(cio, "| FCSTCYCLES", 2);
  name_cio_file(cio, "| FCSTFILE", "fcst.dat");
  const std::vector<std::string> wgn = split_lines(slurp(dir / "000010000.wgn"));
  std::ofstream f(dir / "fcst.dat");
  f << "Forecast statistics of the small watershed\n     1\nRegion of subbasin 1's generator\n     1\n";
  for (std::size_t k = 4; k < 14; ++k) f << wgn.at(k) << '\n';
}

// The 18 loads of an inflow record carrying `water` m3: sediment, the
// nutrients, oxygen demand and dissolved oxygen in proportion, no
// pesticide, bacteria or metal.
inline std::string record_loads(double water) {
  const double per_m3[11] = {1e-4, 4e-4, 6e-5, 1e-3, 1e-4, 1e-5, 8e-5, 2e-3, 8e-3, 2e-5, 0};
  std::string out;
  char v[24];
  std::snprintf(v, sizeof v, " %.2f", water);
  out += v;
  for (const double c : per_m3) {
    std::snprintf(v, sizeof v, " %.4f", c * water);
    out += v;
  }
  for (int k = 0; k < 7; ++k) out += " 0";
  return out;
}

// The hourly example's routing with three point sources above reach 3:
// a daily record (command 10), an hourly record (6) and a yearly record
// (8), each added to the water reach 3 receives, their files written for
// the run's years.  The daily water grows from day to day, so that a
// record taken on another day than its own changes the year's total.
inline void inflow_records(const std::filesystem::path& dir, int years) {
  const char* heading = "Inflow record of a point source above reach 3\n"
                        "loads of each period: water m3, sediment t, organic N, organic P, NO3, NH4, NO2,\n"
                        "mineral P, CBOD, dissolved oxygen, chlorophyll a kg, pesticides mg, bacteria,\n"
                        "metals kg\n"
                        "\n";
  std::ofstream day(dir / "rday1.dat"), hour(dir / "rhour1.dat"), year(dir / "ryear1.dat");
  day << heading << " day year loads\n";
  hour << heading << " day year hour loads\n";
  year << heading << " year loads\n";
  for (int y = 2001; y < 2001 + years; ++y) {
    year << y << record_loads(1800) << '\n';
    const int days = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0 ? 366 : 365;
    for (int d = 1; d <= days; ++d) {
      day << d << ' ' << y << record_loads(3000 + 10 * d) << '\n';
      for (int h = 1; h <= 24; ++h)
        hour << d << ' ' << y << ' ' << h << record_loads(h >= 8 && h <= 18 ? 250 : 60) << '\n';
    }
  }
  std::string fig = slurp(dir / "fig.fig");
  const std::string into_reach_3 = "route          2     8     3     7";
  const std::size_t at = fig.find(into_reach_3);
  if (at == std::string::npos) throw std::runtime_error("fig.fig has no route into reach 3");
  fig.replace(at, into_reach_3.size(),
              "recday        10    12     1     0     0 0.000\n"
              "          rday1.dat\n"
              "add            5    13     7    12     0\n"
              "rechour        6    14     1     0     0 0.000\n"
              "          rhour1.dat\n"
              "add            5    15    13    14     0\n"
              "recyear        8    16     1     0     0 0.000\n"
              "          ryear1.dat\n"
              "add            5    17    15    16     0\n"
              "route          2     8     3    17");
  std::ofstream(dir / "fig.fig", std::ios::binary) << fig;
}

inline const SwitchRun kRunControlSwitchRuns[] = {
    // After the forecast day the weather of each cycle is generated from
    // the forecast statistics, the cycles with seeds of their own.
    {"ForecastCycles", "small_watershed", 1, forecast_two_cycles},
    // The two passes of a projection both read the record files from
    // their first record.
    {"ProjectionWithInflowRecords", "small_watershed_subdaily", 1,
     [](const std::filesystem::path& d) {
       set_project_value(d / "file.cio", "| ISPROJ", 1);
       inflow_records(d, 1);
     }},
    // Every optional report: soil nutrients and soil water, channel
    // velocity and depth, impoundments and potholes, pesticides by HRU,
    // and the binary twins of the HRU, subbasin and reach reports.
    {"OptionalReports", "small_watershed", 1,
     [](const std::filesystem::path& d) {
       for (const char* report : {"| ISOL", "| ISTO", "| ITEMP", "| IWTR", "| IPRP", "| IA_B"})
         set_project_value(d / "file.cio", report, 1);
     }},
};

}  // namespace ws

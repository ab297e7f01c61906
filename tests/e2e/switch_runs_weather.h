// Cases of the table of whole runs that change the weather: measured
// potential evapotranspiration, measured radiation, humidity and wind, and
// elevation bands with their own snow parameters.
#pragma once

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "e2e/run_helpers.h"
#include "e2e/switch_runs.h"

namespace ws {

namespace weather_runs {

constexpr double kTwoPi = 2 * 3.14159265358979;

// Days of the three years 2001 to 2003 that the measured files cover.
template <class Record>
void each_day(Record record) {
  for (int y = 2001; y <= 2003; ++y)
    for (int d = 1; d <= 365; ++d) record(y, d);
}

// Puts a file name in the first 13 columns of the line labelled key, where
// the readers take it.
inline void name_file(const std::filesystem::path& file, const std::string& key, const std::string& name) {
  std::string text = slurp(file);
  const auto at = text.find(key);
  if (at == std::string::npos) throw std::runtime_error(file.string() + " has no " + key);
  const auto start = text.rfind('\n', at) + 1;
  text.replace(start, 13, (name + std::string(13, ' ')).substr(0, 13));
  std::ofstream(file, std::ios::binary) << text;
}

// A measured potential evapotranspiration file, one watershed value a day
// (mm), with a summer peak well above what the example's Hargreaves gives.
inline void pet_file(const std::filesystem::path& dir) {
  std::ofstream out(dir / "pet.dat");
  out << "Measured potential evapotranspiration (mm), small watershed, 2001-2003\n";
  each_day([&out](int y, int d) {
    const double season = 0.5 - 0.5 * std::cos(kTwoPi * (d - 15) / 365);
    char line[24];
    std::snprintf(line, sizeof line, "%4d%3d%5.1f\n", y, d, 0.5 + 4.8 * season * (0.85 + 0.15 * std::sin(d * 0.7)));
    out << line;
  });
  name_file(dir / "basins.bsn", "| PETFILE", "pet.dat");
}

// A file of three gage columns of eight characters, after a title line:
// value(gage, day) gives each value, and the days in `gaps` (one gage, or
// every gage for gage 0) hold the missing code -99.
template <class Value>
void gage_file(const std::filesystem::path& file, const char* title, Value value) {
  struct Gap {
    int day, gage;
  };
  const Gap gaps[] = {{3, 0}, {40, 2}, {180, 1}, {181, 3}, {300, 0}};
  std::ofstream out(file);
  out << title << '\n';
  each_day([&](int y, int d) {
    char line[48];
    int at = std::snprintf(line, sizeof line, "%4d%3d", y, d);
    for (int g = 1; g <= 3; ++g) {
      bool gap = false;
      for (const Gap& x : gaps) gap = gap || (y == 2001 && x.day == d && (x.gage == 0 || x.gage == g));
      at += std::snprintf(line + at, sizeof line - at, "%8.3f", gap ? -99.0 : value(g, d));
    }
    out << line << '\n';
  });
}

// Measured solar radiation, relative humidity and wind speed for the three
// gages of the example.  The third humidity gage records dew points (deg
// C), the others fractions.
inline void measured_climate(const std::filesystem::path& dir) {
  const auto cio = dir / "file.cio";
  set_project_value(cio, "| SLRSIM", 1);
  set_project_value(cio, "| RHSIM", 1);
  set_project_value(cio, "| WNDSIM", 1);
  set_project_value(cio, "| NSTOT", 3);
  set_project_value(cio, "| NHTOT", 3);
  set_project_value(cio, "| NWTOT", 3);
  name_file(cio, "| SLRFILE", "slr.dat");
  name_file(cio, "| RHFILE", "hmd.dat");
  name_file(cio, "| WNDFILE", "wnd.dat");
  gage_file(dir / "slr.dat", "Solar radiation (MJ/m2), gages 1-3", [](int g, int d) {
    const double clear = 17.5 - 12.5 * std::cos(kTwoPi * (d + 10) / 365);
    return clear * (0.6 + 0.3 * std::sin(d * 1.3 + g));
  });
  gage_file(dir / "hmd.dat", "Relative humidity (fraction), dew point (deg C) at gage 3", [](int g, int d) {
    if (g == 3) return 4.0 - 10.0 * std::cos(kTwoPi * (d - 20) / 365) + 2.0 * std::sin(d * 0.9);
    return 0.72 + 0.12 * std::sin(d * 0.45 + g) - 0.05 * std::cos(kTwoPi * d / 365);
  });
  gage_file(dir / "wnd.dat", "Wind speed at 10 m (m/s), gages 1-3",
            [](int g, int d) { return 3.2 + 1.6 * std::sin(d * 0.8 + 2 * g) + 0.8 * std::cos(kTwoPi * d / 365); });
}

// Three elevation bands in subbasin 1, up to 600 m above its temperature
// gage, each with snow parameters of its own from a band snow file.  The
// bands start with snow while the subbasin's own initial snow stays the
// example's 0: the HRUs start with the snow of their bands.
inline void elevation_bands(const std::filesystem::path& dir) {
  const auto sub = dir / "000010000.sub";
  std::vector<std::string> lines = split_lines(slurp(sub));
  lines.at(15) = "   400.0   650.0   900.0";
  lines.at(17) = "    0.40    0.35    0.25";
  lines.at(19) = "    20.0    40.0    80.0";
  lines.at(33) = "000010000.sno";
  std::ofstream out(sub, std::ios::binary);
  for (const std::string& l : lines) out << l << '\n';
  out.close();
  set_project_value(sub, "| precipitation lapse rate", "150.000");
  set_project_value(sub, "| temperature lapse rate", "-7.000");
  std::ofstream(dir / "000010000.sno") << "Snow parameters of the elevation bands of subbasin 1\n"
                                          "   1.500   1.200   0.800\n"
                                          "   1.000   0.700   0.500\n"
                                          "   5.500   4.500   3.500\n"
                                          "   3.000   2.500   2.000\n"
                                          "   0.600   0.500   0.400\n";
  set_project_value(dir / "file.cio", "| ISNOW", 1);
}

}  // namespace weather_runs

inline const SwitchRun kWeatherSwitchRuns[] = {
    {"MeasuredPet", "small_watershed", 1,
     [](const std::filesystem::path& d) {
       set_project_value(d / "basins.bsn", "| IPET", 3);
       weather_runs::pet_file(d);
     }},
    {"MeasuredRadiationHumidityWind", "small_watershed", 1,
     [](const std::filesystem::path& d) {
       set_project_value(d / "basins.bsn", "| IPET", 1);
       weather_runs::measured_climate(d);
     }},
    {"ElevationBands", "small_watershed", 1, weather_runs::elevation_bands},
};

}  // namespace ws

// Cases of the table of switch runs on the hourly example: its own run,
// generated rain spread over the steps, missing rain steps, the
// sub-daily reach lines, Muskingum routing by the hour and the gamma unit
// hydrograph.
#pragma once

#include <filesystem>
#include <string>

#include "e2e/run_helpers.h"
#include "e2e/switch_runs.h"

namespace ws {

// The hourly rain file with some of its measured values missing (-99):
// one column of a rainy hour (2001 day 5, 5:00, gage 1), every hour of a
// rainy day at gage 2 (2001 day 5), and the first day given as one
// whole-day record missing at every gage.
inline void missing_rain_steps(const std::filesystem::path& dir) {
  const std::filesystem::path pcp = dir / "pcp1.pcp";
  std::string text = slurp(pcp);
  auto record = [&text, &pcp](const std::string& head) {
    const std::size_t at = text.find("\n" + head);
    if (at == std::string::npos) throw std::runtime_error(pcp.string() + " has no record " + head);
    return at + 1;
  };
  // The 24 step records of the first day become one missing whole day.
  const std::size_t first = record("2001  1 0:00"), second = record("2001  2 ");
  text.replace(first, second - first, "2001  1     -99.00-99.00-99.00\n");
  for (int hour = 0; hour < 24; ++hour) {
    const std::string head = "2001  5" + std::string(hour < 10 ? " " : "") + std::to_string(hour) + ":00";
    const std::size_t at = record(head) + head.size();
    text.replace(at + 6, 6, "-99.00");
    if (hour == 5) text.replace(at, 6, "-99.00");
  }
  std::ofstream(pcp, std::ios::binary) << text;
}

inline const SwitchRun kSubdailySwitchRuns[] = {
    {"HourlyExample", "small_watershed_subdaily", 1, [](const std::filesystem::path&) {}},
    {"GeneratedSubdailyRain", "small_watershed_subdaily", 1,
     [](const std::filesystem::path& d) { set_project_value(d / "file.cio", "| PCPSIM", 2); }},
    {"MissingRainSteps", "small_watershed_subdaily", 1, missing_rain_steps},
    {"SubdailyReachLines", "small_watershed_subdaily", 1,
     [](const std::filesystem::path& d) { set_project_value(d / "file.cio", "| IPRINT", 3); }, false, true},
    {"MuskingumHourly", "small_watershed_subdaily", 1,
     [](const std::filesystem::path& d) { set_project_value(d / "basins.bsn", "| IRTE", 1); }, true},
    {"GammaUnitHydrograph", "small_watershed_subdaily", 1,
     [](const std::filesystem::path& d) { set_project_value(d / "basins.bsn", "| IUH", 2); }},
};

}  // namespace ws

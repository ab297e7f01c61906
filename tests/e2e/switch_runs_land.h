// Whole runs with one land switch or input changed each: a failing septic
// system, a water HRU, a soil layer without a measured conductivity, the
// urban regression loads with concentration limits, and the equilibrium
// phosphorus model.
#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "e2e/run_helpers.h"
#include "e2e/switch_runs.h"

namespace ws {

// Replaces the one place `from` stands in a project file by `to`.
inline void replace_in_project_file(const std::filesystem::path& file, const std::string& from, const std::string& to) {
  std::string text = slurp(file);
  const auto at = text.find(from);
  if (at == std::string::npos) throw std::runtime_error(file.string() + " has no " + from);
  text.replace(at, from.size(), to);
  std::ofstream(file, std::ios::binary) << text;
}

// The example's septic systems, on the lawns of subbasin 2 HRU 3.
inline std::filesystem::path septic_file(const std::filesystem::path& dir) { return dir / "000020003.sep"; }

inline const SwitchRun kLandSwitchRuns[] = {
    // The systems fail from the first day.  Forty systems a hectare, their
    // biozone 300 mm deep, saturate it with effluent that backs up to the
    // surface; 20 days after it first surfaces the biozone is restored,
    // and its field capacity, raised fast by the growing biomass, clogs it
    // again within months (three times in the year).  The lawns lose their
    // urban land type, whose wash-off would take the place of the
    // surfacing effluent's loads on its runoff days.
    {"FailingSeptic", "small_watershed", 1,
     [](const std::filesystem::path& d) {
       set_project_value(septic_file(d), "| state: 1 active", 2);
       set_project_value(septic_file(d), "| days a failing system fails", 20);
       set_project_value(septic_file(d), "| depth of the biozone top", "300.0");
       set_project_value(septic_file(d), "| systems per hectare", 40);
       set_project_value(septic_file(d), "| field-capacity coefficient 1", "3000.0");
       set_project_value(d / "000020003.mgt", "| urban land type number", 0);
     }},
    // The deciduous forest of subbasin 3 becomes open water.
    {"WaterHru", "small_watershed", 1,
     [](const std::filesystem::path& d) {
       set_project_value(d / "000030002.mgt", "| plant database number of that plant", 1);
     }},
    // The clay loam of subbasin 2 HRU 1 (hydrologic group C) has no
    // measured conductivity in its second and third layers.
    {"EstimatedConductivity", "small_watershed", 1,
     [](const std::filesystem::path& d) {
       replace_in_project_file(d / "000020001.sol", "4.50        2.80        1.80", "4.50        0.00       -1.00");
     }},
    // The residential lawns of subbasin 2 HRU 3 take the regression loads,
    // their water yield held to concentration limits.
    {"UrbanRegressionLoads", "small_watershed", 1,
     [](const std::filesystem::path& d) {
       set_project_value(d / "000020003.mgt", "| urban method", 1);
       const std::filesystem::path hru = d / "000020003.hru";
       set_project_value(hru, "| sediment limit of the water yield", "200.000");
       set_project_value(hru, "| organic N limit", "1.500");
       set_project_value(hru, "| organic P limit", "0.300");
       set_project_value(hru, "| nitrate limit", "4.000");
       set_project_value(hru, "| soluble P limit", "0.100");
     }},
    {"EquilibriumPhosphorus", "small_watershed", 1,
     [](const std::filesystem::path& d) { set_project_value(d / "basins.bsn", "| SOL_P_MODEL", 1); }},
};

}  // namespace ws

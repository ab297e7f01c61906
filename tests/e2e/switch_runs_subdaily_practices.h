// Switch runs of the hourly example's reach ponds and step inflow records:
// the detention and wet ponds on reach 2 released by fitted
// stage-discharge relations or by stages sized from their design flows,
// and the village treatment plant's discharge given hour by hour.
#pragma once

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/run_helpers.h"
#include "e2e/switch_runs.h"

namespace ws {

// The detention and wet ponds on reach 2 of the hourly example.
inline std::filesystem::path detention_pond_file(const std::filesystem::path& dir) { return dir / "000020000.dtp"; }
inline std::filesystem::path wet_pond_file(const std::filesystem::path& dir) { return dir / "000020000.wtp"; }

// A pond file's outflow switched to its stage-discharge relation of the
// given form, intercept, exponent and first coefficient; the pond files
// label the relation's lines alike.
inline void stage_discharge_relation(const std::filesystem::path& file, const std::string& switch_label, int form,
                                     const std::string& intercept, const std::string& exponent,
                                     const std::string& first) {
  set_project_value(file, switch_label, 1);
  set_project_value(file, "| form of the stage-discharge relation", form);
  set_project_value(file, "| intercept of the relation", intercept);
  set_project_value(file, "| exponent of the relation", exponent);
  set_project_value(file, "| first coefficient", first);
}

// The treatment plant's discharge, metered hour by hour over three years:
// about 480 m3 a day that peaks in the morning and ebbs at night, with the
// concentrations of its monthly records.  The monthly record command of
// the plant becomes a step record command reading this file.
inline void hourly_plant_records(const std::filesystem::path& dir) {
  std::ofstream out(dir / "ps1hr.dat");
  out << "Point source 1: treatment plant of the village in subbasin 2, metered hourly\n"
         "Loads of each hour: water m3, sediment t, nutrients, CBOD, oxygen, chlorophyll-a and metals kg,\n"
         "pesticides mg, bacteria count per 100 ml\n"
         "DAY YEAR HOUR FLOW SED ORGN ORGP NO3 NH3 NO2 MINP CBOD DISOX CHLA SOLPST SRBPST BACTP BACTLP CMTL1 CMTL2 "
         "CMTL3\n"
         "(one record per hour from hour 1 of the first simulated day)\n\n";
  for (int year = 2001; year <= 2003; ++year)
    for (int day = 1; day <= 365; ++day)
      for (int hour = 1; hour <= 24; ++hour) {
        const double water = 20 * (1 + 0.5 * std::sin((hour - 3) * 2 * 3.14159265 / 24));
        char line[200];
        std::snprintf(line, sizeof line,
                      "%3d %4d %2d %7.2f %8.6f %6.4f %6.4f %6.4f %6.4f %6.4f %6.4f %6.4f %6.4f 0.0 0.0 0.0 50.0 "
                      "20.0 0.0 0.0 0.0\n",
                      day, year, hour, water, 2.0e-5 * water, 0.002 * water, 0.0005 * water, 0.012 * water,
                      0.004 * water, 0.0002 * water, 0.0025 * water, 0.012 * water, 0.006 * water);
        out << line;
      }
  const std::filesystem::path fig = dir / "fig.fig";
  std::string text = slurp(fig);
  const std::string monthly = "recmon         7    10     1";
  const std::string file = "          ps1mon.dat";
  text.replace(text.find(monthly), monthly.size(), "rechour        6    10     1");
  text.replace(text.find(file), file.size(), "          ps1hr.dat ");
  std::ofstream(fig, std::ios::binary) << text;
}

// The wet pond below the detention pond keeps all of reach 2's water until
// its permanent pool fills in October of 2001: the changes of the
// detention pond's cases reach the reports (reach 3, the reservoir) from
// then on.
inline const SwitchRun kSubdailyPracticeSwitchRuns[] = {
    // The detention pond released by a power law fitted to a weir about
    // 0.45 m wide crested at the pond bottom, Q = 0.5 h^1.5 (m3/s, h in m).
    {"DetentionPondStageDischarge", "small_watershed_subdaily", 1,
     [](const std::filesystem::path& d) {
       stage_discharge_relation(detention_pond_file(d),
                                "| 0: outflow from the stages, 1: from a stage-discharge relation", 5, "0.000",
                                "1.500", "0.500");
     }},
    // The detention pond's orifice and weir sized from their design flows,
    // 0.05 and 1.5 m3/s, in place of the given diameter of 0.25 m and
    // width of 2.4 m: about 0.27 m and 2.8 m.
    {"DetentionPondSizedStages", "small_watershed_subdaily", 1,
     [](const std::filesystem::path& d) {
       std::string text = slurp(detention_pond_file(d));
       auto row = [&text](const std::string& label, const std::string& values) {
         const auto at = text.find(label);
         const auto start = text.rfind('\n', at) + 1;
         text.replace(start, at - start, values);
       };
       row("| 1: dimensions given, 0: sized from the design flow", "         0         0    ");
       row("| design flow of each stage (m3/s)", "     0.050     1.500    ");
       std::ofstream(detention_pond_file(d), std::ios::binary) << text;
     }},
    // The wet pond released above its permanent pool (2 m deep, as the
    // model designs it) by a linear relation, Q = 0.2 (d - 2) m3/s.
    {"WetPondStageDischarge", "small_watershed_subdaily", 1,
     [](const std::filesystem::path& d) {
       stage_discharge_relation(wet_pond_file(d),
                                "| 1: outflow from a stage-discharge relation, else through the outlet pipe", 2,
                                "-0.400", "0.000", "0.200");
     }},
    {"HourlyInflowRecords", "small_watershed_subdaily", 1, hourly_plant_records},
};

}  // namespace ws

// The report files a run creates at start, in their order of opening,
// each into its handle of m.io with the header lines that do not depend
// on the watershed.  The control-file reader calls these in turn while it
// reads the switches of its last lines, and the basin-file reader opens
// the carbon reports; each opens its files only when its switch asks for
// them.  They are opened held: named, written to, but not created until
// create_reports(), once every input file of the run is known, so that
// no report replaces an input before it is read.
#pragma once

#include <string_view>

namespace ws {

struct Model;

// The file whose presence marks a completed run.
inline constexpr const char* kCompletionMarker = "fin.fin";

// A name (as path_key gives it) of a report the program writes under
// some switches, binary twins included.
bool is_report_name(std::string_view key);

// "output.snu" when isol = 1.
void open_soil_nutrient_report(Model& m);
// "output.snw" when isnow = 1.
void open_snow_band_report(Model& m);
// The summaries, the HRU, pesticide, subbasin, reach, reservoir and
// sediment reports with their binary twins (ia_b = 1), the urban practice
// reports, water quality (ihumus = 1), sub-daily hydrographs (iphr > 0),
// the hydrograph, channel and forecast reports, soil water (isto > 0),
// channel velocity and depth (itemp = 1).
void open_standard_reports(Model& m);
// "output.mgt" when imgt = 1.
void open_management_report(Model& m);
// "output.wtr" and "output.pot" when iwtr = 1.
void open_impoundment_reports(Model& m);
// The projection copies (isproj = 1), then "septic.out".
void open_projection_and_septic_reports(Model& m);
// "czenk_profile.txt" (czenk 1 or 2) and "czenk_daily.txt" (czenk 2).
void open_carbon_reports(Model& m);

// Creates every report opened so far with the lines written to it, and
// the binary twins (ia_b = 1), after removing the completion marker that
// an earlier execution may have left.
void create_reports(Model& m);

}  // namespace ws

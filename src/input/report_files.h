// The report files a run creates at start, in their order of opening,
// each into its handle of m.io with the header lines that do not depend
// on the watershed.  The control-file reader calls these in turn while it
// reads the switches of its last lines; each opens its files only when
// its switch asks for them.
#pragma once

namespace ws {

struct Model;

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

}  // namespace ws

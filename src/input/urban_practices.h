// Urban structural practices of a subbasin, read and set up from its pond file.
#pragma once

#include <string>

namespace ws {

struct Model;

// Reads the detention-pond, wet-pond, retention-irrigation and sedimentation-filtration files
// that the pond file of subbasin m.i names (dpd_file, wpd_file, rib_file, sfb_file), on its
// lines lines[0..3] when they are given, so that a file that cannot be read is named there.
void read_urban_practice_files(Model& m, const std::string& pond_file = std::string(), const long* lines = nullptr);
// Completes and sizes the urban structural practices of subbasin m.i in a sub-daily run.
void bmpinit(Model& m);
// Sums ri_subkm(i), the pervious area of subbasin i's HRUs that its retention-irrigation basins
// irrigate, from the HRUs' present areas.
void sum_irrigated_area(Model& m, int i);

}  // namespace ws

// Urban structural practices of a subbasin, read from the files its pond file names and set up for sub-daily runs;
// called by the pond-file reader readpnd.
#pragma once
namespace ws {
struct Model;
void read_urban_practice_files(Model& m);  // detention-pond, wet-pond, retention-irrigation and sed-fil files of subbasin m.i
void bmpinit(Model& m);                    // defaults, outlet sizes and basin sizes of subbasin m.i's practices, with summaries
}

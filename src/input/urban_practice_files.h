// Urban structural practices of a subbasin, read from the files its pond file names and set up for sub-daily runs;
// called by the pond-file reader readpnd.
#pragma once
#include "input/urban_practices.h"  // read_urban_practice_files, bmpinit

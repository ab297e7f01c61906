// HRU hydrology: identity, soil profile summaries, snow, runoff, groundwater, drainage, erosion, water yield
// and weather of each HRU (last index the HRU).
#pragma once

#include "state/table.h"
#include "state/hru_slabs.h"
#include "state/types.h"

namespace ws {

struct HruHydrology {
#include "state/table_declare.h"
#include "state/hru_hydrology.def"
#include "state/table_undef.h"
};

}  // namespace ws

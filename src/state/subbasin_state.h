// Subbasins: area and HRUs, routing units, weather gages and generator statistics, forecast regions,
// elevation bands, deposition and the day's subbasin results (last index the subbasin).
#pragma once

#include "state/table.h"
#include "state/hru_slabs.h"
#include "state/types.h"

namespace ws {

struct SubbasinState {
#include "state/table_declare.h"
#include "state/subbasin_state.def"
#include "state/table_undef.h"
};

}  // namespace ws

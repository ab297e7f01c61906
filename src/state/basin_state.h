// Basin parameters (basin file and watershed water-quality file) and watershed totals.
#pragma once

#include "state/table.h"
#include "state/hru_slabs.h"
#include "state/types.h"

namespace ws {

struct BasinState {
#include "state/table_declare.h"
#include "state/basin_state.def"
#include "state/table_undef.h"
};

}  // namespace ws

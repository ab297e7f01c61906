// Reaches: geometry, bank storage, sediment, water quality, pesticide and bacteria. Reach arrays are indexed
// by reach number, which is the number of the reach's subbasin, and hold max(msub + 1, mch + 1) entries.
#pragma once

#include "state/table.h"
#include "state/hru_slabs.h"
#include "state/types.h"

namespace ws {

struct ReachState {
#include "state/table_declare.h"
#include "state/reach_state.def"
#include "state/table_undef.h"
};

}  // namespace ws

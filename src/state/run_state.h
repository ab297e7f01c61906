// Run switches, dimension counts, counters, indexes of the object in hand, calendar values, report selections
// and file names of a run.
#pragma once

#include "state/table.h"
#include "state/hru_slabs.h"
#include "state/types.h"

namespace ws {

struct RunState {
#include "state/table_declare.h"
#include "state/run_state.def"
#include "state/table_undef.h"
};

}  // namespace ws

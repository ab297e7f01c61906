// Reservoirs and lakes (last index the reservoir; the measured monthly outflow is reservoir, month, year).
#pragma once

#include "state/table.h"
#include "state/hru_slabs.h"
#include "state/types.h"

namespace ws {

struct ReservoirState {
#include "state/table_declare.h"
#include "state/reservoir_state.def"
#include "state/table_undef.h"
};

}  // namespace ws

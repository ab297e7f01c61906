// Sub-daily state: values of each step of the day (the step index has nstep_alloc entries, one more than the
// steps of a day).
#pragma once

#include "state/table.h"
#include "state/hru_slabs.h"
#include "state/types.h"

namespace ws {

struct SubdailyState {
#include "state/table_declare.h"
#include "state/subdaily_state.def"
#include "state/table_undef.h"
};

}  // namespace ws

// HRU impoundments (ponds, wetlands, potholes), septic systems, filter strips and scheduled conservation
// practices (last index the HRU).
#pragma once

#include "state/table.h"
#include "state/hru_slabs.h"
#include "state/types.h"

namespace ws {

struct HruImpoundments {
#include "state/table_declare.h"
#include "state/hru_impoundments.def"
#include "state/table_undef.h"
};

}  // namespace ws

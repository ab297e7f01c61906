// Values of the HRU, management operation, reach or reservoir in hand, passed between the processes of that
// object; a start routine of the object clears or sets them before its first process.
#pragma once

#include "state/table.h"
#include "state/hru_slabs.h"
#include "state/types.h"

namespace ws {

struct CurrentObject {
#include "state/table_declare.h"
#include "state/current_object.def"
#include "state/table_undef.h"
};

}  // namespace ws

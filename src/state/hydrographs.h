// Hydrograph storage, routing command table, transfer table and inflow records.
#pragma once

#include "state/table.h"
#include "state/hru_slabs.h"
#include "state/types.h"

namespace ws {

struct Hydrographs {
#include "state/table_declare.h"
#include "state/hydrographs.def"
#include "state/table_undef.h"
};

}  // namespace ws

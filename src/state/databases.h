// Database tables: plants, tillage, pesticides, fertilisers, urban land types, septic systems. Entry numbers
// beyond the length of a fixed-size name table are rejected by the readers.
#pragma once

#include "state/table.h"
#include "state/hru_slabs.h"
#include "state/types.h"

namespace ws {

struct Databases {
#include "state/table_declare.h"
#include "state/databases.def"
#include "state/table_undef.h"
};

}  // namespace ws

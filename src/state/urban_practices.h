// Urban structural practices of the subbasins (first index subbasin, second structure) and the ponds at reach
// outlets.
#pragma once

#include "state/table.h"
#include "state/hru_slabs.h"
#include "state/types.h"

namespace ws {

struct UrbanPractices {
#include "state/table_declare.h"
#include "state/urban_practices.def"
#include "state/table_undef.h"
};

}  // namespace ws

// Soil layers of each HRU: first index the layer, second the HRU (pesticide arrays: pesticide, HRU, layer).
#pragma once

#include "state/table.h"
#include "state/hru_slabs.h"
#include "state/types.h"

namespace ws {

struct SoilLayers {
#include "state/table_declare.h"
#include "state/soil_layers.def"
#include "state/table_undef.h"
};

}  // namespace ws

// Soil nutrient cycles of one HRU: the pieces that the soil-carbon models
// share with the nitrogen routines of the HRU chain (declared in
// land/hru_chain.h).
#pragma once

#include "state/types.h"

namespace ws {

struct Model;

// Denitrification of layer k of HRU j under the temperature factor cdg,
// with void_share the air-filled share of the layer's volume: a wetter
// layer (smaller share) loses more of its nitrate.  Removes the nitrate
// denitrified from sol_no3(k, j) and returns it in wdn (kg N/ha).
void ndenit(Model& m, integer k, integer j, real cdg, real& wdn, real void_share);

}  // namespace ws

// Soil nutrient cycles of one HRU: the pieces that the soil-carbon models
// share with the nitrogen routines of the HRU chain (declared in
// land/hru_chain.h).
#pragma once

#include "state/model.h"
#include "state/types.h"

namespace ws {

// Denitrification of layer k of HRU j under the temperature factor cdg,
// with void_share the air-filled share of the layer's volume: a wetter
// layer (smaller share) loses more of its nitrate.  Removes the nitrate
// denitrified from sol_no3(k, j) and returns it in wdn (kg N/ha).
void ndenit(Model& m, integer k, integer j, real cdg, real& wdn, real void_share);

// Area-weighted sum of value(h) over the HRUs h of subbasin s, each by its
// share of the subbasin: the subbasin forms of the sediment routines use
// it for the top layer's pools, bulk density and runoff.
template <class Value>
real subbasin_weighted(const Model& m, integer s, Value value) {
  real sum = 0;
  const integer first = m.hru1(s);
  for (integer h = first; h < first + m.hrutot(s); ++h) sum += value(h) * m.hru_fr(h);
  return sum;
}

}  // namespace ws

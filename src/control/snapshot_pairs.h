// The arrays of the initial state that the snapshot keeps, each with its
// copy: the snapshot copies the first into the second, the restore the
// second back into the first.  The list is the rows of the state tables
// whose snapshot column is kept(copy) (state/table.h): the generator
// statistics and every state the day's chain carries from one day to the
// next (snow, plants and their management, the parameters the scheduled
// practices change, soil layers and the carbon models' pools, aquifers and
// the water table, impoundments, septic systems, urban practices, land use
// and what it scales, reaches and reservoirs).
#pragma once

#include "state/model.h"

namespace ws {

template <class F>
void for_each_saved_array(Model& m, F&& f) {
#define WS_SAVED_PAIR(copy, name) f(m.name, m.copy);
#define WS_ARRAY(name, type, extents, unit, snapshot, meaning) WS_IF_KEPT(snapshot, WS_SAVED_PAIR, name)
#define WS_OWNED(...)
#define WS_TABLE(...)
#define WS_SCALAR(...)
#include "state/all_groups.def"
#include "state/table_undef.h"
#undef WS_SAVED_PAIR
}

}  // namespace ws

// Land-phase routines that are not built yet.
#include "land/hru_chain.h"
#include "land/hydrology/hydrology.h"
#include "land/land.h"
#include "land/plants/plants.h"
#include "state/model.h"

namespace ws {

// Will route the day's steps through the reach's detention pond.
void det_pond(Model&) {}
// Will route the day's steps through the reach's wet pond.
void wet_pond(Model&) {}

// Will route the subbasin's urban runoff through its structural practices.
void distributed_bmps(Model&) {}

}  // namespace ws

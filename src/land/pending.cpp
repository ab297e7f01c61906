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

// Will enter a residue into the litter pools of carbon model 2.
void litter_split(Model&, integer, integer, real, real, const LitterSplit&) {}
// Will run carbon model 1.
void carbon(Model&) {}
// Will run carbon model 2.
void carbon_dravik2(Model&) {}
// Will run the septic biozone.
void biozone(Model&) {}
// Will compute the organic N carried with sediment under carbon model 1.
void orgnczenk(Model&, integer) {}
// Will compute the organic N carried with sediment under carbon model 2.
void orgnczenk2(Model&, integer) {}
// Will route the subbasin's urban runoff through its structural practices.
void distributed_bmps(Model&) {}

}  // namespace ws

// Routing routines that are not built yet.
#include <cmath>

#include "routing/routing.h"
#include "routing/routing_steps.h"
#include "state/model.h"

namespace ws {

// Will route the reach's sediment by size class with the Bagnold transport capacity.
void rtsed_bagnold(Model&) {}
// Will route the reach's sediment by size class with the Kodatie transport capacity.
void rtsed_kodatie(Model&) {}
// Will route the reach's sediment by size class with the Molinas-Wu transport capacity.
void rtsed_molinas_wu(Model&) {}
// Will route the reach's sediment by size class with the Yang sand transport capacity.
void rtsed_yangsand(Model&) {}
// Will route the reach's sediment step by step in a sub-daily run.
void rthsed(Model&) {}
// Will irrigate the HRUs drawing on the reservoir from its storage.
void irr_res(Model&) {}
// Will settle and release the reservoir's nutrients and chlorophyll a.
void resnut(Model&) {}
// Will balance the lake's pesticide in its water and bed.
void lakeq(Model&) {}

}  // namespace ws

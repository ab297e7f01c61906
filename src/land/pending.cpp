// Land-phase routines that are not built yet.
#include "land/land.h"
#include "state/model.h"

namespace ws {

// Will run the land-phase day of every HRU of the subbasin and write its outflow hydrograph.
void subbasin(Model&) {}
// Will sum the HRU outputs of a landscape routing unit into its hydrograph.
void routeunit(Model&) {}
// Will run a hydrograph onto the HRUs of a subbasin through a landscape unit.
void routels(Model&, integer) {}
// Will add the command's output hydrograph to the running totals shyd.
void sumhyd(Model&) {}
// Will set cn2 and recompute cn1, cn3, smx, wrt and sci of the HRU.
void curno(Model&, real, integer) {}
// Will fire the due management operations of the HRU in hand.
void operatn(Model&) {}
// Will mix the soil constituents of the HRU over the mixing depth.
void newtillmix(Model&, integer, real) {}
// Will route the day's steps through the reach's detention pond.
void det_pond(Model&) {}
// Will route the day's steps through the reach's wet pond.
void wet_pond(Model&) {}

}  // namespace ws

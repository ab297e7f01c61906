// Land-phase routines that are not built yet.
#include "land/hru_chain.h"
#include "land/hydrology/hydrology.h"
#include "land/land.h"
#include "land/plants/plants.h"
#include "state/model.h"

namespace ws {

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
// Will reduce the HRU's loads by the fixed efficiencies of its practice.
void bmpfixed(Model&) {}
// Will route the HRU's share of runoff and loads through its wetland.
void wetlan(Model&) {}
// Will route the HRU's share of runoff and loads through its pond for the day.
void hrupond(Model&) {}
// Will route the HRU's share of runoff and loads through its pond step by step.
void hrupondhr(Model&) {}
// Will route the HRU's share of runoff and loads through its pothole.
void pothole(Model&) {}

}  // namespace ws

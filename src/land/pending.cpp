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
// Will route the subbasin's urban runoff through its structural practices.
void distributed_bmps(Model&) {}

}  // namespace ws

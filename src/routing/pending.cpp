// Routing routines that are not built yet.
#include <cmath>

#include "routing/routing.h"
#include "routing/routing_steps.h"
#include "state/model.h"

namespace ws {

// Will move water from a reach or reservoir into the transfer table.
void transfer(Model&) {}
// Will read the day's hourly inflow records into hydrograph ihout.
void rechour(Model&) {}
// Will copy the month's inflow record into hydrograph ihout.
void recmon(Model&) {}
// Will copy the year's inflow record into hydrograph ihout.
void recyear(Model&) {}
// Will read the day's daily inflow record into hydrograph ihout.
void recday(Model&) {}
// Will copy the constant inflow record into hydrograph ihout.
void reccnst(Model&) {}
// Will aerate hydrograph inum1 into hydrograph ihout.
void structure(Model&) {}
// Will read the day's external-model inflow into hydrograph ihout.
void pilo_day(Model&) {}
// Will write the sub-daily flows of hydrograph ihout to "hourq.out".
void print_hyd(Model&) {}

// Will take the irrigation diversions of HRUs drawing on the reach from its outflow.
void irr_rch(Model&) {}
// Will take the month's consumptive water use from the reach's outflow.
void rchuse(Model&) {}

}  // namespace ws

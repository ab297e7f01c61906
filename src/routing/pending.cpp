// Routing routines that are not built yet.
#include "routing/routing.h"
#include "state/model.h"

namespace ws {

// Will route water, sediment and quality through reach inum1 and write its outflow hydrograph.
void route(Model&) {}
// Will route the inflow through reservoir inum1 and write its outflow hydrograph.
void routres(Model&) {}
// Will move water from a reach or reservoir into the transfer table.
void transfer(Model&) {}
// Will add hydrographs inum1 and inum2 into hydrograph ihout.
void addh(Model&) {}
// Will read the day's hourly inflow records into hydrograph ihout.
void rechour(Model&) {}
// Will copy the month's inflow record into hydrograph ihout.
void recmon(Model&) {}
// Will copy the year's inflow record into hydrograph ihout.
void recyear(Model&) {}
// Will write hydrograph ihout to its save file.
void save(Model&) {}
// Will read the day's daily inflow record into hydrograph ihout.
void recday(Model&) {}
// Will copy the constant inflow record into hydrograph ihout.
void reccnst(Model&) {}
// Will aerate hydrograph inum1 into hydrograph ihout.
void structure(Model&) {}
// Will read the day's external-model inflow into hydrograph ihout.
void pilo_day(Model&) {}
// Will write the flow and concentrations of hydrograph ihout to its save file.
void saveconc(Model&) {}
// Will write the sub-daily flows of hydrograph ihout to "hourq.out".
void print_hyd(Model&) {}

}  // namespace ws

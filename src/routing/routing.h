// Channel and reservoir routing offered to the run control: the routing
// commands other than the land-phase ones, the sub-daily hydrograph
// report and the travel-time coefficients of a reach.
#pragma once

#include "state/types.h"

namespace ws {

struct Model;

// Route command (code 2): reach inum1 with inflow hydrograph inum2.
void route(Model& m);
// Reservoir command (code 3): reservoir inum1 with inflow hydrograph inum2.
void routres(Model& m);
// Transfer command (code 4).
void transfer(Model& m);
// Add command (code 5): hydrograph ihout = inum1 + inum2.
void addh(Model& m);
// Hourly inflow records (code 6).
void rechour(Model& m);
// Monthly inflow records (code 7).
void recmon(Model& m);
// Yearly inflow records (code 8).
void recyear(Model& m);
// Save command (code 9).
void save(Model& m);
// Daily inflow records (code 10).
void recday(Model& m);
// Constant inflow records (code 11).
void reccnst(Model& m);
// Structure command (code 12): aeration of hydrograph inum1.
void structure(Model& m);
// External-model daily inflows (code 13).
void pilo_day(Model& m);
// Save command with concentrations (code 14).
void saveconc(Model& m);
// Sub-daily flows of hydrograph ihout to "hourq.out" when switched on.
void print_hyd(Model& m);
// Channel geometry and travel-time coefficients phi(1..13, k) of reach k
// from its bankfull width and depth, side slope, roughness, slope and length.
void ttcoef(Model& m, integer k);

}  // namespace ws

// Plant, management, soil-cycle and impoundment processes that the
// subbasin command runs in its HRU chain, each on HRU ihru.
#pragma once

#include "state/types.h"

namespace ws {

struct Model;

// ---- Plant growth and land management
void schedule_ops(Model& m);  // conservation practices dated today
void autoirr(Model& m);       // automatic irrigation on water stress
void confert(Model& m);       // one day of continuous fertilisation
void conapply(Model& m);      // one day of continuous pesticide
void graze(Model& m);         // one day of grazing
void plantmod(Model& m);      // ground cover, water uptake and growth
void dormant(Model& m);       // dormancy of a growing plant
void urban(Model& m);         // urban build-up and wash-off, daily
void urbanhr(Model& m);       // urban build-up and wash-off, each step
void urb_bmp(Model& m);       // concentration limits of an urban HRU's loads
void watuse(Model& m);        // consumptive water use

// ---- Soil nutrient, carbon, pesticide and bacteria cycles
void nminrl(Model& m);          // humus mineralisation (no carbon model)
void carbon(Model& m);          // carbon model 1
void carbon_dravik2(Model& m);  // carbon model 2
void nitvol(Model& m);          // nitrification and volatilisation
void pminrl(Model& m);          // phosphorus sorption, equilibrium model
void pminrl2(Model& m);         // phosphorus sorption, the other model
void biozone(Model& m);         // septic biozone
void washp(Model& m);           // pesticide wash-off from foliage
void decay(Model& m);           // pesticide degradation
void pestlch(Model& m);         // pesticide in soil water
void enrsb(Model& m, integer iwave);       // sediment enrichment ratio
void pesty(Model& m, integer iwave);       // pesticide with sediment
void orgn(Model& m, integer iwave);        // organic N with sediment (no carbon model)
void orgnczenk(Model& m, integer iwave);   // organic N with sediment (carbon model 1)
void orgnczenk2(Model& m, integer iwave);  // organic N with sediment (carbon model 2)
void psed(Model& m, integer iwave);        // phosphorus with sediment
void nrain(Model& m);           // nitrogen in rain and deposition
void nlch(Model& m);            // nitrate in runoff, lateral flow, percolation and tile flow
void solp(Model& m);            // soluble phosphorus in runoff
void subwq(Model& m);           // in-stream quality loads of the runoff
void bacteria(Model& m);        // bacteria in runoff and with sediment

// ---- Impoundments and structural practices
void bmpfixed(Model& m);          // fixed-efficiency practice
void wetlan(Model& m);            // wetland
void hrupond(Model& m);           // pond, daily
void hrupondhr(Model& m);         // pond, each step
void pothole(Model& m);           // pothole
void distributed_bmps(Model& m);  // urban structural practices of subbasin inum1, each step

}  // namespace ws

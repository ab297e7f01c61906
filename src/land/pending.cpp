// Land-phase routines that are not built yet.
#include "land/hru_chain.h"
#include "land/hydrology/hydrology.h"
#include "land/land.h"
#include "land/plants/plants.h"
#include "state/model.h"

namespace ws {

// Will mix the soil constituents of the HRU over the mixing depth.
void newtillmix(Model&, integer, real) {}
// Will route the day's steps through the reach's detention pond.
void det_pond(Model&) {}
// Will route the day's steps through the reach's wet pond.
void wet_pond(Model&) {}

// Will apply one day of continuous fertiliser.
void confert(Model&) {}
// Will apply one day of continuous pesticide.
void conapply(Model&) {}
// Will graze the HRU for one day.
void graze(Model&) {}
// Will apply the scheduled fertiliser to the HRU.
void fert(Model&) {}
// Will apply the scheduled pesticide to the HRU.
void apply(Model&) {}
// Will burn part of the HRU's plant and surface residue.
void burnop(Model&) {}
// Will fertilise the HRU when its plant is short of nitrogen.
void anfert(Model&) {}
// Will enter a residue into the litter pools of carbon model 2.
void litter_split(Model&, integer, integer, real, real, const LitterSplit&) {}
// Will mineralise the humus of the HRU without a carbon model.
void nminrl(Model&) {}
// Will run carbon model 1.
void carbon(Model&) {}
// Will run carbon model 2.
void carbon_dravik2(Model&) {}
// Will nitrify and volatilise the ammonium of the layers.
void nitvol(Model&) {}
// Will move phosphorus between the mineral pools by the equilibrium model.
void pminrl(Model&) {}
// Will move phosphorus between the mineral pools by the other model.
void pminrl2(Model&) {}
// Will run the septic biozone.
void biozone(Model&) {}
// Will wash pesticide off the foliage.
void washp(Model&) {}
// Will degrade the pesticides on foliage and in the soil.
void decay(Model&) {}
// Will move pesticide with the soil water.
void pestlch(Model&) {}
// Will compute the sediment enrichment ratio.
void enrsb(Model&, integer) {}
// Will compute the pesticide carried with sediment.
void pesty(Model&, integer) {}
// Will compute the organic N carried with sediment.
void orgn(Model&, integer) {}
// Will compute the organic N carried with sediment under carbon model 1.
void orgnczenk(Model&, integer) {}
// Will compute the organic N carried with sediment under carbon model 2.
void orgnczenk2(Model&, integer) {}
// Will compute the phosphorus carried with sediment.
void psed(Model&, integer) {}
// Will add the nitrogen of rain and deposition.
void nrain(Model&) {}
// Will move nitrate with runoff, lateral flow, percolation and tile flow.
void nlch(Model&) {}
// Will compute the soluble phosphorus of the surface runoff.
void solp(Model&) {}
// Will compute the in-stream quality loads of the runoff.
void subwq(Model&) {}
// Will compute the bacteria of the runoff and the sediment.
void bacteria(Model&) {}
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

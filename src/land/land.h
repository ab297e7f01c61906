// The land phase offered to the run control: the subbasin and landscape
// routing commands, the running hydrograph totals, the curve numbers, the
// management operations and the reach ponds.
#pragma once

#include "state/types.h"

namespace ws {

struct Model;

// The steps of the subbasin command that lie above the land phase, handed
// in by the run control: the daily summing of an HRU into the report
// tables, the daily HRU, impoundment and subbasin lines, and the add
// command that sums the landscape units of a split subbasin.
struct SubbasinSteps {
  void (*sumv)(Model&);
  void (*hruday)(Model&);
  void (*impndday)(Model&);
  void (*subday)(Model&);
  void (*addh)(Model&);
};

// Subbasin command (code 1): the day of every HRU of subbasin inum1 and
// the subbasin's outflow hydrograph ihout.
void subbasin(Model& m, const SubbasinSteps& steps);
// Routing-unit command (code 17): the outputs of landscape unit inum1 of
// subbasin inum2 into hydrograph ihout.
void routeunit(Model& m);
// Landscape routing command (code 18) of landscape unit iru_sub.
void routels(Model& m, integer iru_sub);
// Adds hydrograph ihout to its running totals shyd.
void sumhyd(Model& m);
// Sets cn2(j) to cnn and recomputes the HRU's dry and wet curve numbers,
// retention parameters and curve shape.
void curno(Model& m, real cnn, integer j);

// A plant growing at the start of a run with biomass starts with the
// nitrogen and phosphorus of that biomass at its optimal fractions for
// its growth stage, not with none.
void initial_plant_nutrients(Model& m, integer j);

// Fires the due management operations of HRU ihru (every pending
// heat-unit operation while dorm_flag is 1).
void operatn(Model& m);
// Mixes the soil of HRU jj over the mixing depth with efficiency bmix.
void newtillmix(Model& m, integer jj, real bmix);
// Kinds of irrigation: an operation of the schedule, or the automatic
// application on the plant's water stress or the soil's water deficit.
enum class Irrigation { kScheduled, kAutomatic };
// Puts volmm of irrigation water (mm over the HRU) on HRU jj, whatever its
// source: a scheduled application into the HRU's pothole when it has one;
// otherwise, and an automatic application always (it answers the soil's
// or the plant's need, so it waters the soil), the share sq_rto (set by
// the caller) as runoff qird(jj) and the rest into the soil as aird(jj).
// The application is counted in the HRU's irrigation totals.
void irrigate(Model& m, integer jj, real volmm, Irrigation kind);
// Whether HRU j's automatic irrigation wants water today: its plant's
// water stress below the threshold (trigger 1) or its soil's water deficit
// above it in mm (trigger 2).
bool irrigation_wanted(const Model& m, integer j);
// Share of the water taken that reaches the field; an efficiency never
// set (0 or less) loses nothing, so no diversion divides by 0.
inline real irrigation_efficiency(real e) { return e > 0 ? e : 1.0f; }
// The " AUTOIRR" record of an automatic irrigation of HRU j applying
// `applied` mm, in "output.mgt".
void log_automatic_irrigation(Model& m, integer j, real applied);

// Detention pond and wet pond of reach inum1, after the reach is routed.
void det_pond(Model& m);
void wet_pond(Model& m);

}  // namespace ws

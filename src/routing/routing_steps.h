// The steps of the route and reservoir commands that the routing files
// share among themselves: hydrograph helpers, the reach's water,
// sediment, quality, pesticide and bacteria steps, the reach outflow, and
// the reservoir's balance and pools.  Nothing outside src/routing/ calls
// these; the commands themselves are in routing.h.
#pragma once

#include "state/types.h"

namespace ws {

struct Model;

// ---- Hydrograph storage
// Slots of a hydrograph record (the same in the daily, step and transfer stores).
inline constexpr int kSlots = 33;
// Clears every slot of the day's record of hydrograph h.
void clear_hydrograph(Model& m, integer h);
// Clears every slot of every step record of hydrograph h.
void clear_step_hydrographs(Model& m, integer h);
// Adds the water and loads that transfer commands sent to object n
// (slots 2 to 33) to the day's record of hydrograph h and clears them in
// the transfer store.
void take_transfers(Model& m, integer n, integer h);

// ---- Reach of the route command in hand
// Water below which a reach releases what it holds at the end of the day (m3).
inline constexpr real kLeftoverStorage = 10;
// Wetted length of a flood-plain side per metre of depth above bankfull:
// sqrt(1 + 4 * 4) for its 4:1 side slopes.
inline constexpr real kFloodSide = 4.1231055f;
// Mean air temperature over the reach: that of the first HRU of the
// reach's subbasin (the reach number is its subbasin's number).
real reach_air_temperature(const Model& m, integer j);

// Flow geometry of a reach at the depth the daily depth search found.
struct ChannelFlow {
  real depth = 0;      // m
  real area = 0;       // m2
  real perimeter = 0;  // wetted perimeter, m
  real top_width = 0;  // m
};
// Daily depth search of reach j for the flow rate q (m3/s): sets rchdep,
// rcharea and sdti and returns the geometry at that depth.
ChannelFlow daily_depth(Model& m, integer j, real q);
// Transmission loss and evaporation of reach j over h hours, shared by
// the water left in storage and the outflow in proportion to each, never
// more than either holds.  Both amounts are taken off and returned (m3).
struct ReachLosses {
  real transmission = 0;
  real evaporation = 0;
};
ReachLosses take_daily_losses(Model& m, integer j, const ChannelFlow& f, real hours, real& outflow,
                              real& storage);

// Coefficients of the Muskingum routing equation.
struct MuskingumCoefficients {
  real c1 = 0, c2 = 0, c3 = 0;
};
// For the storage time constant k (h), the weighting factor x and the
// routing step dt (h).
MuskingumCoefficients muskingum_coefficients(real k, real x, real dt);
// Storage time constant of reach j (h) from the basin weights msk_co1 and
// msk_co2 as they stand.
real muskingum_storage_time(const Model& m, integer j);

// Reach initialisation of a route command.
void rchinit(Model& m);
// Daily water routing: variable storage and Muskingum.
void rtday(Model& m);
void rtmusk(Model& m);
// Sub-daily water routing: variable storage and Muskingum.
void rtdt(Model& m);
void rthmusk(Model& m);
// Outflow hydrograph, daily reach record, monthly sums and step record.
void rtout(Model& m);
// The outflow hydrograph alone.
void reachout(Model& m);

// Simplified daily sediment routing.
void rtsed(Model& m);
// Deepening, widening and flattening of reach j by the day's flow; the
// closing step of every channel sediment method (qdin: the day's water, m3).
void channel_degradation(Model& m, integer j, real qdin);
// Physically based daily sediment methods and the sub-daily sediment routing.
void rtsed_bagnold(Model& m);
void rtsed_kodatie(Model& m);
void rtsed_molinas_wu(Model& m);
void rtsed_yangsand(Model& m);
void rthsed(Model& m);

// In-stream water quality: daily and sub-daily methods.
void watqual(Model& m);
void watqual2(Model& m);
void noqual(Model& m);
void hhwatqual(Model& m);
void hhnoqual(Model& m);
// In-stream pesticide (daily, sub-daily) and bacteria.
void rtpest(Model& m);
void rthpest(Model& m);
void rtbact(Model& m);
// Irrigation diversions and water use taken from the reach.
void irr_rch(Model& m);
void rchuse(Model& m);

// ---- Reservoir of the reservoir command in hand
// Surface area (ha) of reservoir k holding vol m3.
real reservoir_area(const Model& m, integer k, real vol);
// Daily and sub-daily water and sediment balance.
void res(Model& m);
void reshr(Model& m);
// Irrigation from the reservoir, nutrients and chlorophyll, lake pesticide.
void irr_res(Model& m);
void resnut(Model& m);
void lakeq(Model& m);

}  // namespace ws

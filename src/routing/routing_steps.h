// The steps of the route and reservoir commands that the routing files
// share among themselves: hydrograph helpers, the reach's water,
// sediment, quality, pesticide and bacteria steps, the reach outflow, and
// the reservoir's balance and pools.  Nothing outside src/routing/ calls
// these; the commands themselves are in routing.h.
#pragma once

#include <array>

#include "state/hydrograph_slots.h"
#include "state/types.h"

namespace ws {

struct Model;

// ---- Hydrograph storage
// Slots of a hydrograph record (the same in the daily, step and transfer
// stores): kFirstSlot to kSlots.
inline constexpr int kFirstSlot = slot::kTemperature;
inline constexpr int kSlots = slot::kCount;
// Clears every slot of the day's record of hydrograph h.
void clear_hydrograph(Model& m, integer h);
// Clears every slot of every step record of hydrograph h.
void clear_step_hydrographs(Model& m, integer h);
// Adds the water and loads that transfer commands sent to object n
// (slots slot::kWater to kSlots) to the day's record of hydrograph h and
// clears them in the transfer store: vartran for a reach, vartran_res for
// a reservoir.
// In sub-daily runs each step of h receives an equal share.
void take_transfers(Model& m, Array<real, 2>& store, integer n, integer h);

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
// Transport capacities (t/m3) of the physically based methods, for a bed
// of median diameter d50 micrometres, peak velocity vc (m/s), flow depth
// (m), slope (m/m), flow area (m2), top and bottom width (m), bank slope
// factor side = sqrt(chside^2 + 1) and the day's water qdin (m3).
real kodatie_capacity(real d50, real vc, real depth, real slope, real topw, real bottom, real qdin);
real molinas_wu_capacity(real d50, real vc, real depth);
real yang_sand_capacity(real d50, real vc, real depth, real slope, real area, real bottom, real side);
// Capacity of a flow whose sediment concentration by weight is cw (fraction).
real weight_to_capacity(real cw);
// Kinematic viscosity of water at tmpw deg C (m2/s).
real water_viscosity(real tmpw);
// Step capacities (t/m3) of the sub-daily methods for a bed of median
// diameter d (m), velocity vc (m/s), slope, hydraulic radius (m), the
// bed's geometric standard deviation sig_g and the water's viscosity;
// undefined tells that the shear Reynolds number was not a number.
real brownlie_capacity(real d, real vc, real slope, real radius, real sig_g, real visco);
real yang_step_capacity(real d, real vc, real slope, real radius, real visco, bool& undefined);

// In-stream water quality: daily and sub-daily methods.
// Concentrations of the quality constituents in a body of water (mg/L):
// algal biomass, the nitrogen and phosphorus species, CBOD and dissolved
// oxygen; chla is kept only for an inflow, whose algae come from it.
struct Quality {
  real algae = 0, chla = 0, orgn = 0, nh3 = 0, no2 = 0, no3 = 0, orgp = 0, solp = 0, cbod = 0, dox = 0;
};
// Quality of reach j's water and its store back (chlorophyll a from algae).
Quality reach_quality(const Model& m, integer j);
void store_reach_quality(Model& m, integer j, const Quality& q);
// Concentrations of an inflow of wtrin m3 whose hydrograph record starts
// at record (record[0] is slot kFirstSlot), share the part of it entering
// the reach.
Quality inflow_quality(const Model& m, const real* record, real share, real wtrin);
// Volume-weighted mix of an inflow of win m3 into vol m3 of water c.
Quality mix_quality(const Quality& in, real win, const Quality& c, real vol);
// Water (m3) below which a reach and its inflow hold nothing to carry
// constituents.
inline constexpr real kNoWater = 1.e-4f;
// Flow depth (m) below which the water has no bed to exchange with: the
// settling, benthic release and sediment oxygen demand are left out.
inline constexpr real kBedDepth = 0.001f;
// Concentration left at 0 when it is below 1e-6.
inline real floor6(real c) { return c < 1.e-6f ? 0 : c; }
// Temperature the rates take (0.1 deg C for water at or below freezing)
// and the oxygen saturation of water at wtmp deg C.
struct WaterTemperature {
  real t = 0;
  real soxy = 0;
};
WaterTemperature water_temperature(real wtmp);
// Saturation concentration of dissolved oxygen in fresh water (mg/L) at
// the water temperature celsius.
real oxygen_saturation(real celsius);
// Light extinction of the water (1/m): the water's own plus the algal
// self-shading of algae mg/L.
real light_extinction(const Model& m, real algae);
// Depth-averaged light limitation of algal growth for light algi at the
// surface, extinction lambda and depth (m); algi / (k_l + algi) where the
// water has no depth to average over.
real light_limitation(const Model& m, real algi, real lambda, real depth);
// Algal growth rate (per day, or per step in sub-daily runs) under the
// light limitation fll and the nutrient limitation of the switch igropt.
real algal_growth(const Model& m, real fll, real nh3, real no3, real solp);
// Fraction of the algal nitrogen uptake drawn from ammonium.
real ammonium_preference(const Model& m, real nh3, real no3);
// The kinetic rates of reach j at water temperature t (deg C), each
// corrected from its value at 20 deg C by its own adjustment factor and
// multiplied by scale, the length of the time step in the rates' unit of
// time: gra the algal growth rate, cordo the oxygen limitation of
// nitrification.
struct ReachRates {
  real gra = 0, rhoq = 0;
  real rs1 = 0, rs2 = 0, rs3 = 0, rs4 = 0, rs5 = 0;
  real rk1 = 0, rk2 = 0, rk3 = 0, rk4 = 0;
  real bc1 = 0, bc2 = 0, bc3 = 0, bc4 = 0;
  // Reaeration and respiration rates of 1 per day at 20 deg C corrected
  // to t, not scaled.
  real at20_rk2 = 0, at20_rhoq = 0;
};
ReachRates reach_rates(const Model& m, integer j, real t, real gra, real cordo, real scale);
// Adjustment factor of the algal respiration rate.
inline constexpr real kThetaRespiration = 1.047f;
// HRU whose weather (light, day length) stands for reach j.
integer reach_weather_hru(const Model& m, integer j);
// Whether the day's outflow carries the reach's quality constituents:
// under the mixing-only and the whole-day methods (iwq 0 and 2) an
// outflow of 864 m3 a day (0.01 m3/s) or less carries none, and they stay
// in the water the reach holds.
bool quality_leaves_reach(const Model& m);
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
// The day's inflow record of the reservoir (slots kFirstSlot to kSlots),
// kept before the output hydrograph, which may be the inflow's own
// number, is cleared.
using ReservoirInflow = std::array<real, kSlots + 1>;
// Nutrient pools of the reservoir, the day's loads of inflow in joining them.
void resnut(Model& m, const ReservoirInflow& in);
void lakeq(Model& m);

}  // namespace ws

// The land-phase hydrology of one HRU day: the steps of the subbasin
// command's chain, each working on HRU ihru of subbasin inum1 through the
// shared day values of the model state (precipday, qday, peakr ...).
#pragma once

#include "land/land.h"
#include "state/types.h"

namespace ws {

struct Model;

// ---- The HRU day and the subbasin outflow

// Start-of-day values of HRU ihru: the day's precipitation, the
// start-of-day storages and zeros for every value of the day.
void varinit(Model& m);
// The day of a water HRU: albedo, potential and actual evaporation only.
void water_hru(Model& m);
// Adds HRU ihru into the totals of subbasin inum1 and, at the subbasin's
// last HRU, writes its outflow hydrograph ihout (the name "virtual" of
// this step is a keyword of the language).
void virtual_(Model& m, const SubbasinSteps& steps);

// ---- Surface processes

// Interception, snow, cracks, runoff, surface lag, peak rate and erosion
// of the day.  Returns the irrigation water that joined the surface
// runoff today (mm): it did not fall as rain, so the chain keeps it out of
// the infiltrated rain.
real surface(Model& m);
// Canopy interception of the day's (or each step's) precipitation.
void canopyint(Model& m);
// Crack volume of every soil layer and of the profile (voltot).
void crackvol(Model& m);
// Surface runoff taken by the soil cracks.
void crackflow(Model& m);
// Surface-runoff lag storage; sets qday.
void surfst_h2o(Model& m);

// ---- Curve-number runoff

// Curve number of the day from the soil water or the plant-ET index.
void dailycn(Model& m);
// Runoff generation by the method of the run.
void volq(Model& m);
// Daily curve-number runoff surfq(ihru).
void surq_daycn(Model& m);

// ---- Peak rate, transmission losses and erosion

// Fraction of the day's rain falling in the wettest half hour (al5).
void alph(Model& m);
// Peak runoff rate by the rational formula (peakr).
void pkq(Model& m);
// Losses of runoff water into the tributary channel beds.
void tran(Model& m);
// Rainfall erosivity of the day (usle_ei, usle_eifac).
void eiusle(Model& m);
// Cover-management factor of the day (usle_cfac).
void cfactor(Model& m);
// Sediment yield by the modified USLE, with its particle classes.
void ysed(Model& m);

// ---- Snow

// Snow fall, pack temperature and melt, by elevation band when the
// subbasin has bands; hands rain and melt on in precipday and precipdt.
void snom(Model& m);
// Albedo of the day (albday) from snow, residue and leaf area.  Returns
// the soil-cover factor exp(-5e-5 (sol_cov + 0.1)) it weighs them by,
// which the day's soil evaporation takes as well.
real albedo(Model& m);
// The HRU's line of the snow-band report "output.snw".
void snow_band_line(Model& m);

// ---- Percolation, lateral flow and tile drainage

// Percolation, lateral flow and tile flow through the soil layers.
void percmain(Model& m);
// Crack bypass flow of the day's infiltration: fills the layers from the
// bottom up to field capacity and passes the rest below the profile.
void percmacro(Model& m);
// Storage routing of layer ly: its percolation sepday and lateral flow
// latlyr from its water above field capacity sw_excess.
void percmicro(Model& m, integer ly);
// Water above saturation in layer j1: down with the percolation, up the
// profile from the bottom layer, or back up from a failing septic system.
void sat_excess(Model& m, integer j1);
// Water leaving the soil at the surface (mm) joins the day's surface
// runoff through the surface-runoff lag.
void excess_to_surface(Model& m, real x);
// Climate-driven water-table depth.
void wattable(Model& m);
// Perched water table and tile flow at the end of the percolation pass;
// sets qtile and takes it from the layers.
void tile_drainage(Model& m);
// Tile flow by the drain-spacing equations.
void drains(Model& m);
// Tile flow as a lag of the water above field capacity that stands d mm
// or more above the impervious layer.
void origtile(Model& m, real d);
// Maximum depressional storage from the surface roughness (stmaxd).
void depstor(Model& m);

// ---- Evapotranspiration, soil temperature and groundwater

// Potential evapotranspiration of the day (pet_day; ep_max by
// Penman-Monteith).
void etpot(Model& m);
// Evaporation from canopy, snow and soil; cover is the day's soil-cover
// factor as albedo returns it (computed here when not given).
void etact(Model& m);
void etact(Model& m, real cover);
// Temperature of every soil layer.
void solt(Model& m);
// Shallow aquifer: recharge, return flow and revap.
void gwmod(Model& m);
// Deep aquifer: recharge and return flow.
void gwmod_deep(Model& m);
// Soluble phosphorus of groundwater flow.
void gwnutr(Model& m);
// Nitrate of the shallow aquifer and of groundwater flow.
void gw_no3(Model& m);

// ---- Lag storages

// Sediment carried by lateral and groundwater flow.
void latsed(Model& m);
// The shares of yesterday's lagged pesticide, in the water and on the
// sediment, that outlast the day by the reaction rates of reach inum1: the
// same for every HRU of the subbasin, so they are computed for its first
// HRU with pesticides and kept for the others of the day.
struct PesticideLagDecay {
  bool known = false;
  real keep_water = 0;
  real keep_sediment = 0;
};
// Surface-runoff lag of sediment, nutrients and pesticides.
void surfstor(Model& m);
void surfstor(Model& m, PesticideLagDecay& decay);
// Lags of lateral flow, tile flow and lateral-flow pesticide.
void substor(Model& m);

// ---- Steps built with later parts of the land phase

// ---- Sub-daily steps

// Sub-daily preparation of the subbasin of HRU ihru: the hours since its
// last wet step, the initial abstraction of its impervious surfaces (held
// per subbasin, in abstinit while its HRUs run) and the pumping plan of
// its retention-irrigation basins.
void sub_subbasin(Model& m);
// Infiltration-excess runoff of the sub-daily steps by Green-Ampt.
void surq_greenampt(Model& m);
// Sub-daily overland erosion of each step (hhsedy).
void ovr_sed(Model& m);
// The part of HRU j's water yield that leaves with the steps (mm): the
// yield less the lateral, tile and groundwater flow that the subbasin
// spreads as base flow.
real step_runoff_of_day(const Model& m, integer j);
// Scales the step runoff (hhqday, ubnrunoff) and sediment (hhsedy, ubntss)
// of HRU j in a sub-daily run so that they sum to the day's step runoff
// and sediment yield; a day's water without step runoff is spread evenly,
// and its sediment with the water.
void match_steps_to_day(Model& m, integer j);
// Detachability of soil by raindrop impact (g/J) for the clay and silt (%)
// of the top layer.
real splash_detachability(real clay, real silt);

// ---- Edge-of-field practices

// Two-section filter strip.
void filter(Model& m);
// Filter strip of a scheduled practice.
void filtw(Model& m);
// Riparian buffer.
void buffer(Model& m);
// Grassed waterway.
void grass_wway(Model& m);
// Hydraulic table wat_phi of the HRU's grassed waterway, after its
// dimensions are set.
void ttcoef_wway(Model& m);

// ---- Landscape routing units

// Gives hydrograph `to`, the routed landscape of a subbasin, the
// dissolved oxygen and the bacteria of hydrograph `from`, the subbasin's
// own sum of its HRUs: the units do not hold them by HRU, and routing
// over the land does not change them.
void carry_unrouted_loads(Model& m, integer from, integer to);

}  // namespace ws

// Pieces shared by the HRU's pond and wetland: the settling of suspended
// sediment towards its equilibrium concentration, the nutrient pools that
// capture and release a share of the HRU's loads, and the chlorophyll-a
// and clarity of the water held.
#pragma once

#include "state/model.h"

namespace ws {

// The eight nutrient pools of a pond or wetland (kg).
struct NutrientPools {
  real& solp;   // soluble P from surface runoff and active mineral P on sediment
  real& psed;   // stable mineral P on sediment
  real& orgp;   // organic P
  real& solpg;  // soluble P from groundwater
  real& orgn;   // organic N
  real& no3;    // nitrate from surface runoff
  real& no3s;   // nitrate from lateral flow
  real& no3g;   // nitrate from groundwater
};

NutrientPools pond_pools(Model& m, integer j);
NutrientPools wetland_pools(Model& m, integer j);

// The five sediment classes of a pond or wetland (concentrations, t/m3).
struct SedimentClasses {
  real& san;
  real& sil;
  real& cla;
  real& sag;
  real& lag;
};

SedimentClasses pond_classes(Model& m, integer j);
SedimentClasses wetland_classes(Model& m, integer j);

// Takes the share `mass` (ha, the area draining in) of HRU j's nine
// nutrient loads (kg/ha) into the pools, and leaves the HRU 1 - f of them.
void capture_loads(Model& m, integer j, NutrientPools p, real mass, real f);

// Returns the fraction x of every pool to HRU j's loads (kg/ha), the pools
// and the chlorophyll-a `chla` keeping 1 - x.
void release_loads(Model& m, integer j, NutrientPools p, real& chla, real x);

// Factor a pool keeps after settling at the ratio given: 1 - ratio, or 0
// when more than all of it would settle or the ratio is not a number.
real kept_after_settling(real ratio);

// Settles the pools at the rates psetl (P) and nsetl (N) in m/day over the
// area sa (ha) of the volume vol (m3).
void settle_nutrients(NutrientPools p, real psetl, real nsetl, real sa, real vol);

// Brings the concentration sed down towards the equilibrium nsed, keeping
// the share stl of the excess in suspension; what settles comes out of the
// classes, coarsest first.
void settle_to_equilibrium(real& sed, real nsed, real stl, SedimentClasses c);

// Chlorophyll-a (kg) and Secchi depth (m) of the water w (m3) holding the
// phosphorus tp (kg), with the production and clarity coefficients.
void chlorophyll(real tp, real w, real chla_coef, real secci_coef, real& chla, real& seci);

// A wetland or pothole that took the share f of its HRU's surface
// runoff and sediment and released `water` (mm) and `sediment` (t) into
// its day: in a sub-daily run the releases of the stores before it lose
// the same share, and its own release joins them, to leave evenly over the
// day's steps (a store's outflow, not a storm's).
void release_over_steps(Model& m, real f, real water, real sediment);

// Daily water, sediment and nutrient balance of HRU k's pond.
void pond(Model& m, integer k);
// The same for step k of HRU j's pond in a sub-daily run.
void pondhr(Model& m, integer j, integer k);

// Whether month mo lies in the settling season of HRU j's pond and wetland.
bool settling_season(const Model& m, integer j, integer mo);

}  // namespace ws

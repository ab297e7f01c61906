// Plant growth and land management of one HRU: the routines of the
// operation scheduler, the operations, the daily growth step and the
// management log that they share.  Every routine acts on HRU ihru unless
// it takes the HRU as an argument.
#pragma once

#include <optional>
#include <string_view>

#include "state/types.h"

namespace ws {

struct Model;

// ---- Operation scheduler

// Executes the operation at the HRU's schedule pointer nop(ihru), logs it
// in "output.mgt" and moves the pointer on (back to 1 after the last).
void sched_mgt(Model& m);

// ---- Management log "output.mgt"

// Record formats of the log: the HRU, the date, its area, the name and
// label fields and the seven state values, then the operation values of
// the record's kind.
namespace mgt_format {
inline constexpr std::string_view kPlain = "(a5,1x,a4,3i6,1x,e10.5,1x,2a15,19f10.2)";
inline constexpr std::string_view kIrrigate = "(a5,1x,a4,3i6,1x,e10.5,1x,2a15,7f10.2,10x,f10.2,70x,2i7)";
inline constexpr std::string_view kFertilise = "(a5,1x,a4,3i6,1x,e10.5,1x,2a15,7f10.2,20x,f10.2,10x,5f10.2)";
inline constexpr std::string_view kHarvest = "(a5,1x,a4,3i6,1x,e10.5,1x,2a15,8f10.2,30x,5f10.2,14x,6f10.2)";
inline constexpr std::string_view kTillage = "(a5,1x,a4,3i6,1x,e10.5,1x,2a15,7f10.2,30x,f10.2)";
inline constexpr std::string_view kAmount = "(a5,1x,a4,3i6,1x,e10.5,1x,2a15,7f10.2,20x,f10.2)";
inline constexpr std::string_view kState = "(a5,1x,a4,3i6,1x,e10.5,1x,2a15,7f10.2)";
inline constexpr std::string_view kAutoIrrigate = "(a5,1x,a4,3i6,1x,e10.5,1x,2a15,7f10.2,10x,f10.2,70x,i10,10x,i10)";
}  // namespace mgt_format

// One log record of HRU j.
struct MgtRecord {
  std::string_view format = mgt_format::kPlain;
  std::string_view name{};       // plant, fertiliser, pesticide or implement name (cut to 15 characters)
  std::string_view label{};      // operation label, right-aligned in 15 characters
  std::optional<real> bio_ms{};  // biomass shown among the state values (kg/ha) in place of the HRU's
  const real* values = nullptr;  // reals after the state values
  int nvalues = 0;
  const integer* ints = nullptr;  // integers after the reals
  int nints = 0;
};
// Appends record r of HRU j to "output.mgt".
void mgt_record(Model& m, integer j, const MgtRecord& r);

// Whether entry n of the plant, fertiliser, tillage or pesticide database
// exists (within the table and named).
bool plant_exists(const Model& m, integer n);
bool fertiliser_exists(const Model& m, integer n);
bool tillage_exists(const Model& m, integer n);
bool pesticide_exists(const Model& m, integer n);
// A warning on standard output: the HRU, the date and the text.
void mgt_warning(Model& m, integer j, std::string_view text);

// ---- Operations

void plantop(Model& m);      // planting
void harvestop(Model& m);    // harvest only: the plant keeps growing
void harvkillop(Model& m);   // harvest and kill
void killop(Model& m);       // kill: the whole plant becomes residue
void harvgrainop(Model& m);  // plain grain harvest
// Fraction of the root mass in each soil layer of HRU ihru (rtfr).
void rootfr(Model& m);
// The HRU's rotation entry icr(j), within the rotation tables (yldkg, bio_hv, ncrops).
integer rotation_entry(const Model& m, integer j);

// ---- Daily growth

void swu(Model& m);   // root depth, water uptake, water and aeration stress
void grow(Model& m);  // heat units, biomass, leaf area, roots, harvest index, stress sums
void tstr(Model& m);  // temperature stress
void nup(Model& m);   // nitrogen uptake and nitrogen stress
void nfix(Model& m);  // nitrogen fixation of a legume
void npup(Model& m);  // phosphorus uptake and phosphorus stress
// Stress factor uu of a plant holding u1 of an optimal content u2 (kg/ha).
void nuts(real u1, real u2, real& uu);

// ---- Fertiliser, pesticide, tillage, grazing and burning

void irrsub(Model& m);  // scheduled irrigation from an aquifer or from outside
void fert(Model& m);    // scheduled fertiliser application
void apply(Model& m);   // scheduled pesticide application
void burnop(Model& m);  // burning of plant and residue
void anfert(Model& m);  // automatic fertilisation on nitrogen stress

// Share of a spray or of manure that a canopy of leaf area lai catches
// (0 on bare soil, towards 0.95 under a dense canopy).
real canopy_share(real lai);
// Bacteria of kg (kg/ha) of fertiliser or manure entry it on HRU j: the
// active share lands on the foliage and the soil surface, the soil's part
// split between solution and sorbed.
void manure_bacteria(Model& m, integer j, integer it, real kg);
// The organic matter of kg (kg/ha) of manure entry it in the surface
// litter pools of carbon model 2.
void manure_litter(Model& m, integer j, integer it, real kg);
// Raises the tillage factor of carbon model 1 in the layers of HRU jj that
// a mixing of efficiency emix (biological share bmix) down to dtil (mm) reaches.
void tillfactor(Model& m, integer jj, real bmix, real emix, real dtil);
// Storm load (kg) of constituent k of the current urban HRU from the
// regression equations of its region: 1 chemical oxygen demand, 2
// suspended solids, 3 total nitrogen, 4 total phosphorus, else 0.
real regres(Model& m, integer k);

// How a residue enters the litter pools of carbon model 2.
struct LitterSplit {
  real mineral_share = 0;             // share of the layer's nitrate and ammonium that joins the residue nitrogen
  real keep = 1;                      // factor left on the layer's nitrate and ammonium afterwards
  bool scaled_lignin = false;         // lignin fraction in the scaled (per tonne) form
  bool lignin_by_structural = false;  // lignin pools multiplied by the structural fraction
};
// Enters residue rsd (kg/ha) with nitrogen rsd_n into the litter pools of
// layer l of HRU j.
void litter_split(Model& m, integer j, integer l, real rsd, real rsd_n, const LitterSplit& how);

}  // namespace ws

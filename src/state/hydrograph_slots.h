// Slots of a hydrograph: the first index of the day's hydrograph
// (varoute), its sub-daily steps (hhvaroute) and the transfer stores
// (vartran, vartran_res). Each slot holds one routed quantity of the
// water passing a hydrograph number; slots 8 to 10 and 33 are never
// written and stay 0. The running totals (shyd) keep eight of them,
// in the order of the second table.
#pragma once

#include "state/types.h"

namespace ws {

namespace slot {
enum : integer {
  kTemperature = 1,              // water temperature (deg C)
  kWater = 2,                    // water volume (m3)
  kSediment = 3,                 // sediment (t)
  kOrganicN = 4,                 // organic nitrogen (kg N)
  kOrganicP = 5,                 // organic phosphorus; the subbasin outflow includes the mineral P on sediment (kg P)
  kNitrate = 6,                  // nitrate (kg N)
  kSolubleP = 7,                 // soluble mineral phosphorus (kg P)
  kSolublePesticide = 11,        // pesticide in solution (mg)
  kSorbedPesticide = 12,         // pesticide sorbed to sediment (mg)
  kChlorophyllA = 13,            // chlorophyll a (kg)
  kAmmonium = 14,                // ammonium (kg N)
  kNitrite = 15,                 // nitrite (kg N)
  kCbod = 16,                    // carbonaceous biochemical oxygen demand (kg)
  kDissolvedOxygen = 17,         // dissolved oxygen (kg)
  kPersistentBacteria = 18,      // persistent bacteria, a concentration in the slot-2 water (per m3)
  kLessPersistentBacteria = 19,  // less persistent bacteria, likewise (per m3)
  kMetal1 = 20,                  // conservative metal 1 (kg)
  kMetal2 = 21,                  // conservative metal 2 (kg)
  kMetal3 = 22,                  // conservative metal 3 (kg)
  kSand = 23,                    // sand (t)
  kSilt = 24,                    // silt (t)
  kClay = 25,                    // clay (t)
  kSmallAggregates = 26,         // small aggregates (t)
  kLargeAggregates = 27,         // large aggregates (t)
  kGravel = 28,                  // gravel (t)
  kSurfaceRunoff = 29,           // surface runoff part of the water, land phase (m3)
  kLateralFlow = 30,             // lateral flow part of the water (m3)
  kTileFlow = 31,                // tile flow part of the water (m3)
  kGroundwaterFlow = 32,         // groundwater flow part of the water (m3)
  kCount = 33,                   // number of slots (mvaro), the last one unused
};
}  // namespace slot

// Running totals of a hydrograph over the run (first index of shyd).
namespace hydrograph_total {
enum : integer {
  kWater = 1,             // water (m3), from slot kWater
  kSediment = 2,          // sediment (t), from slot kSediment
  kOrganicN = 3,          // organic nitrogen (kg N)
  kOrganicP = 4,          // organic phosphorus (kg P)
  kNitrate = 5,           // nitrate (kg N)
  kSolubleP = 6,          // soluble mineral phosphorus (kg P)
  kSolublePesticide = 7,  // pesticide in solution (mg)
  kSorbedPesticide = 8,   // pesticide sorbed to sediment (mg)
};
}  // namespace hydrograph_total

}  // namespace ws

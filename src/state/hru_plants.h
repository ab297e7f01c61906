// HRU plants, management schedule, yields and nutrient pools (last index the HRU).
#pragma once

#include "state/table.h"
#include "state/hru_slabs.h"
#include "state/types.h"

namespace ws {

// Codes of the scheduled conservation practices (mgt_ops), shared by their
// reader and the step that fires them.
namespace practice_code {
enum : integer {
  kTerrace = 1,
  kTileDrain = 2,
  kContour = 3,
  kFilterStrip = 4,
  kStripCrop = 5,
  kFire = 6,
  kGrassedWaterway = 7,
  kPlantUpdate = 8,
  kResidueManagement = 9,
  kGenericPractice = 10,
};
}  // namespace practice_code

struct HruPlants {
#include "state/table_declare.h"
#include "state/hru_plants.def"
#include "state/table_undef.h"
};

}  // namespace ws

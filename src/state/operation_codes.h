// Codes of the operations of an HRU's management schedule (mgtop), shared
// by the counting pass, the management reader, the scheduler that fires
// them and the year loop that looks for the end of a year's operations.
#pragma once

#include "state/types.h"

namespace ws {

namespace operation_code {
enum : integer {
  kPlant = 1,
  kIrrigate = 2,
  kFertilise = 3,
  kPesticide = 4,
  kHarvestKill = 5,
  kTillage = 6,
  kHarvestOnly = 7,
  kKill = 8,
  kGraze = 9,
  kAutoIrrigation = 10,
  kAutoFertilisation = 11,
  kStreetSweeping = 12,
  kReleaseImpound = 13,
  kContinuousFertiliser = 14,
  kContinuousPesticide = 15,
  kBurn = 16,
  kEndOfYear = 17,
};
}  // namespace operation_code

}  // namespace ws

// Codes of the routing commands (icodes, icode): the command records of
// the routing configuration, read by the counting pass and the
// configuration reader, run day by day by the command dispatcher, and
// looked up in the command table by the steps that depend on which
// commands come before them.
#pragma once

#include "state/types.h"

namespace ws {

namespace command_code {
enum : integer {
  kFinish = 0,           // ends the table (so does any code below it)
  kSubbasin = 1,         // land phase of a subbasin
  kRoute = 2,            // a reach
  kReservoir = 3,        // a reservoir
  kTransfer = 4,         // water moved between reaches and reservoirs
  kAdd = 5,              // two hydrographs summed
  kRecordHour = 6,       // inflow records, by the hour
  kRecordMonth = 7,      // inflow records, monthly table
  kRecordYear = 8,       // inflow records, yearly table
  kSave = 9,             // a hydrograph saved to a file
  kRecordDay = 10,       // inflow records, daily
  kRecordConstant = 11,  // inflow records, one constant day
  kStructure = 12,       // aeration of a hydrograph by a structure
  kExternalInflow = 13,  // daily inflows computed by an external model
  kSaveConcentration = 14,  // a hydrograph's concentrations saved to a file
  kRoutingUnit = 17,     // a routing unit of a subbasin
  kLandscape = 18,       // landscape routing onto a routing unit
};

// Commands whose record is followed by a line of file names or parameters.
constexpr bool has_continuation(integer code) {
  switch (code) {
    case kSubbasin: case kRoute: case kReservoir: case kTransfer: case kRecordHour: case kRecordMonth:
    case kRecordYear: case kSave: case kRecordDay: case kRecordConstant: case kExternalInflow:
    case kSaveConcentration: case kRoutingUnit:
      return true;
    default: return false;
  }
}
}  // namespace command_code

}  // namespace ws

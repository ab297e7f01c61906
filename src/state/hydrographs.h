// Hydrograph storage, routing command table, transfer table and inflow records.
#pragma once

#include "state/table.h"
#include "state/hru_slabs.h"
#include "state/types.h"

namespace ws {

class TextReader;

// The most water an inflow record may bring in a day (m3): 10^6 m3/s, some
// five times the Amazon's mean discharge at its mouth, more than any river's.
constexpr real kMostRecordWater = 8.64e10f;

// Ends the run, naming the file, the line just read from `in` and the
// water, when an inflow record brings more than kMostRecordWater in a day.
void require_record_water(const TextReader& in, real water);

struct Hydrographs {
#include "state/table_declare.h"
#include "state/hydrographs.def"
#include "state/table_undef.h"
};

}  // namespace ws

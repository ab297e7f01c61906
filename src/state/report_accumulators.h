// Report accumulators: daily, monthly, yearly and average-annual totals of the watershed, pesticides, HRUs,
// subbasins, reaches, reservoirs and impoundments.
#pragma once

#include "state/table.h"
#include "state/hru_slabs.h"
#include "state/types.h"

namespace ws {

struct ReportAccumulators {
#include "state/table_declare.h"
#include "state/report_accumulators.def"
#include "state/table_undef.h"
};

}  // namespace ws

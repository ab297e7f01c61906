// Readers of the project directory that are not built yet.
#include "common/text_input.h"
#include "input/input.h"
#include "input/urban_practices.h"
#include "state/model.h"

namespace ws {

// Will read the reach file and keep the initial channel dimensions.
void readrte(Model&) {}
// Will read the reach water-quality file.
void readswq(Model&) {}
// Will read the reservoir file and open its measured-outflow file.
void readres(Model&) {}
// Will read the lake water-quality file.
void readlwq(Model&) {}
// Will put the lake water-quality defaults in place of missing values.
void lwqdef(Model&) {}
// Will read the monthly inflow records into the monthly load tables.
void readmon(Model&) {}
// Will read the yearly inflow records into the yearly load tables.
void readyr(Model&) {}
// Will read the constant inflow record into the constant load table.
void readcnst(Model&) {}
// Will read the routing-unit file.
void readru(Model&) {}

}  // namespace ws

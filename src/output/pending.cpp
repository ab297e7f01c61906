// Report steps that are not built yet.
#include "output/output.h"
#include "output/report_steps.h"
#include "state/model.h"

namespace ws {

// Will write the run summary to "input.std".
void std1(Model&) {}
// Will write the input summary tables and the initial channel dimensions.
void std2(Model&) {}
// Will write the year heading of the watershed summary.
void std3(Model&) {}
// Will write the day's soil-nutrient line of every HRU.
void soil_write(Model&) {}
// Will write the average-annual pesticide summary of the watershed.
void pestw(Model&) {}
// Will write the HRU's daily pond, wetland and pothole line.
void impndday(Model&) {}
// Will write the day's reach sediment lines.
void rseday(Model&) {}
// Will write the monthly reach sediment lines.
void rsedmon(Model&, int) {}
// Will write the yearly reach sediment lines.
void rsedyr(Model&) {}
// Will write the average-annual reach sediment lines.
void rsedaa(Model&, real) {}
// Will write the monthly impoundment lines.
void impndmon(Model&) {}
// Will write the yearly impoundment lines.
void impndyr(Model&) {}
// Will write the average-annual impoundment lines.
void impndaa(Model&, real) {}
// Will write the average-annual watershed summary.
void stdaa(Model&) {}

}  // namespace ws

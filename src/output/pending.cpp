// Report steps that are not built yet.
#include "output/output.h"
#include "state/model.h"

namespace ws {

// Will write the run summary to "input.std".
void std1(Model&) {}
// Will write the input summary tables and the initial channel dimensions.
void std2(Model&) {}
// Will write the page headers of the report files.
void headout(Model&) {}
// Will write the year heading of the watershed summary.
void std3(Model&) {}
// Will write the day's report lines and add the day into the monthly tables.
void writed(Model&) {}
// Will write the day's soil-nutrient line of every HRU.
void soil_write(Model&) {}
// Will close the month: monthly lines, roll-up into the year, deposition record advance.
void writem(Model&) {}
// Will close the year: yearly lines and roll-up into the average-annual tables.
void writea(Model&) {}
// Will write the average-annual reports of the run.
void writeaa(Model&) {}
// Will write the average-annual pesticide summary of the watershed.
void pestw(Model&) {}
// Will add the HRU's day into the watershed, HRU, impoundment and pesticide accumulators.
void sumv(Model&) {}
// Will write the HRU's daily report line.
void hruday(Model&) {}
// Will write the HRU's daily pond, wetland and pothole line.
void impndday(Model&) {}
// Will write the subbasin's daily report line.
void subday(Model&) {}

}  // namespace ws

// Checks of parameters whose formulas need a range that the input
// conventions do not give: a value outside it would run to the end of the
// simulation as NaN or as asterisks in the reports.
#pragma once

#include <string_view>

#include "common/text_input.h"
#include "state/types.h"

namespace ws {

// Ends the run, naming the file, the line just read from `in` and the
// value, unless `ok`; `problem` says what the value must be.  A value
// that passes costs no text.
void require_value(const TextReader& in, bool ok, real value, std::string_view problem);

// Whether month/day names a day of the calendar: a month 1 to 12 and a day
// of that month, 29 February among them.
bool calendar_day(int month, int day);

}  // namespace ws

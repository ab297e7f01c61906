/*
 * Guards inflow readers against implausible daily water by throwing an InputError.
 */
#include "state/hydrographs.h"

#include <cstdio>

#include "common/input_error.h"
#include "common/text_input.h"

namespace ws {

void require_record_water(const TextReader& in, real water) {
  // NaN fails this test and is rejected too; the exact limit passes.
  if (water <= kMostRecordWater) [[likely]]
    return;
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(water));
  throw InputError(in.name(), in.line_number(), text, "more water in a day (m3) than any river carries");
}

}  // namespace ws

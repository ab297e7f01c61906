/*
 * Turns a failed value check into a thrown InputError, and tests month/day pairs against a table.
 */
#include "input/value_checks.h"

#include <cstdio>
#include <string>

#include "common/input_error.h"

namespace ws {

void require_value(const TextReader& in, bool ok, real value, std::string_view problem) {
  if (ok) return;
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  throw InputError(in.name(), in.line_number(), text, std::string(problem));
}

bool calendar_day(int month, int day) {
  static constexpr int kDaysInMonth[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is tested first, so month 0 or 13 never indexes the table.
  return month >= 1 && month <= 12 && day >= 1 && day <= kDaysInMonth[month - 1];
}

}  // namespace ws

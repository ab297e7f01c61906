#include "input/value_checks.h"

#include <cstdio>

#include "common/input_error.h"

namespace ws {

void require_value(const TextReader& in, bool ok, real value, const std::string& problem) {
  if (ok) return;
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  throw InputError(in.name(), in.line_number(), text, problem);
}

}  // namespace ws

// The model-state record: every parameter, state variable, switch and
// accumulator of a simulation, under its own name.
#pragma once

#include "common/array.h"
#include "common/fixed_string.h"

namespace ws {

using real = float;
using integer = int;

struct Model {
  // Set by the coupled program's main before start-up.
  bool coupled = false;
  // Program title printed in the report headings.
  FixedString<80> prog;
};

}  // namespace ws

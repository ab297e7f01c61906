// Element types of the model-state record.
#pragma once

#include "common/array.h"
#include "common/fixed_string.h"

namespace ws {

// Single precision throughout the record (the binary reports write 4-byte reals).
using real = float;
// 32-bit signed integer.
using integer = int;

}  // namespace ws

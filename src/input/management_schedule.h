// The operation lines of a management schedule as both the counting pass
// and the management reader see them: one way to read a line and one rule
// for where the schedule ends, so that the pesticides the counting pass
// sets room for are the ones the reader registers.
#pragma once

#include <string_view>

#include "common/text_input.h"
#include "state/types.h"

namespace ws {

// The fields of an operation line.
struct OperationLine {
  int month = 0, day = 0;
  real heat_units = 0;
  int code = 0;
  int i1 = 0, i2 = 0, i3 = 0;
  real r4 = 0, r5 = 0, r6 = 0, r7 = 0, r8 = 0, r9 = 0;
  int i10 = 0;
};

// Operation codes that end a year and apply pesticides.
inline constexpr int kEndOfYearCode = 17;

inline bool applies_pesticide(int code) { return code == 4 || code == 15; }

// The layout of an operation line: the head (date, heat units, code and
// the first integer parameter), then the other parameters.
inline constexpr std::string_view kOperationHead = "(1x,i2,1x,i2,1x,f8.3,1x,i2,1x,i4)";
inline constexpr std::string_view kOperationLine =
    "(1x,i2,1x,i2,1x,f8.3,1x,i2,1x,i4,1x,i3,1x,i2,1x,f12.5,1x,f6.2,1x,f11.5,1x,f4.2,1x,f6.2,1x,f5.2,i12)";
static_assert(kOperationLine.substr(0, kOperationHead.size() - 1) ==
                  kOperationHead.substr(0, kOperationHead.size() - 1),
              "an operation line starts with the head");

// Reads the next operation line, all fields 0 when blank; false at the end
// of the file.
inline bool read_operation(TextReader& in, OperationLine& op) {
  op = OperationLine();
  return in.fixed_opt(kOperationLine, op.month, op.day, op.heat_units, op.code, op.i1, op.i2, op.i3, op.r4, op.r5,
                      op.r6, op.r7, op.r8, op.r9, op.i10);
}

// Reads the head of the next operation line only, the other fields 0.  The
// head gets the values read_operation gives it: a read of a line stops at
// its first malformed field, keeping the fields before it.
inline bool read_operation_head(TextReader& in, OperationLine& op) {
  op = OperationLine();
  return in.fixed_opt(kOperationHead, op.month, op.day, op.heat_units, op.code, op.i1);
}

// A blank line (code 0) ends the schedule when it is the first operation
// line, follows another blank line or follows an explicit end of year.
inline bool ends_schedule(int code, int previous) {
  return code == 0 && (previous == 0 || previous == kEndOfYearCode);
}

}  // namespace ws

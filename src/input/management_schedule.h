// The operation lines of a management schedule as both the counting pass
// and the management reader see them: one way to read a line and one rule
// for where the schedule ends, so that the pesticides the counting pass
// sets room for are the ones the reader registers.
#pragma once

#include <cstddef>
#include <string_view>

#include "common/text_input.h"
#include "state/operation_codes.h"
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

// Operations that apply pesticides.
inline bool applies_pesticide(int code) {
  return code == operation_code::kPesticide || code == operation_code::kContinuousPesticide;
}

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

// Columns [from, from + width) of a line, those past its end blank: true
// when they hold only digits, blanks and at most `points` decimal points,
// a field that reads without fault; `digits` gets the number its digits
// make, blanks left out as a read leaves them out.
inline bool plain_columns(std::string_view line, std::size_t from, std::size_t width, int points, int& digits) {
  digits = 0;
  for (std::size_t c = from; c < from + width && c < line.size(); ++c) {
    const char ch = line[c];
    if (ch >= '0' && ch <= '9')
      digits = digits * 10 + (ch - '0');
    else if (ch == '.' && points > 0)
      --points;
    else if (ch != ' ')
      return false;
  }
  return true;
}

// The code and the first integer parameter of an operation line, taken
// from its columns when every field of the head holds only digits and
// blanks (and at most one point in the heat units): such a head reads
// without a malformed field, to the values read_operation_head gives it.
// False for any other head, which is read the general way.
inline bool plain_operation_head(std::string_view line, int& code, int& i1) {
  static_assert(kOperationHead == "(1x,i2,1x,i2,1x,f8.3,1x,i2,1x,i4)", "the columns below are those of the head");
  int month = 0, day = 0, heat = 0;
  return plain_columns(line, 1, 2, 0, month) && plain_columns(line, 4, 2, 0, day) &&
         plain_columns(line, 7, 8, 1, heat) && plain_columns(line, 16, 2, 0, code) &&
         plain_columns(line, 19, 4, 0, i1);
}

// A blank line (code 0) ends the schedule when it is the first operation
// line, follows another blank line or follows an explicit end of year.
inline bool ends_schedule(int code, int previous) {
  return code == 0 && (previous == 0 || previous == operation_code::kEndOfYear);
}

}  // namespace ws

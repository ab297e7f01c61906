// Record formats assembled for the selected columns of a report line.
#include "output/line_format.h"

#include <charconv>
#include <cstring>
#include <stdexcept>

namespace ws {

void FormatText::put(std::string_view s) {
  // The test uses >= to keep a byte for the terminator, and it comes before the copy, so a text
  // that does not fit throws and leaves the buffer unchanged.
  if (len_ + s.size() >= sizeof buf_) throw std::logic_error("report line format longer than its buffer");
  std::memcpy(buf_ + len_, s.data(), s.size());
  len_ += s.size();
  buf_[len_] = '\0';
}

void FormatText::put_count(int n) {
  char digits[16];
  auto r = std::to_chars(digits, digits + sizeof digits, n);
  put(std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)));
}

FormatText& FormatText::add(std::string_view text) {
  put(text);
  return *this;
}

void FormatText::put_run(int k, std::string_view edit) {
  // A list needs parentheses for the count to repeat all of it: 3 and "1x,e10.5" give
  // ",3(1x,e10.5)".
  const bool list = edit.find(',') != std::string_view::npos;
  put(",");
  put_count(k);
  if (list) put("(");
  put(edit);
  if (list) put(")");
}

FormatText& FormatText::values(int n, std::initializer_list<EditRun> runs) {
  for (const EditRun& r : runs) {
    if (n <= 0) break;
    // The last run used is cut to what is left: five values over runs of 3 and 4 take 3, then 2.
    const int k = r.count < n ? r.count : n;
    put_run(k, r.edit);
    n -= k;
  }
  // Positions beyond the runs take the last run's edit.
  if (n > 0 && runs.size() > 0) put_run(n, (runs.end() - 1)->edit);
  return *this;
}

}  // namespace ws

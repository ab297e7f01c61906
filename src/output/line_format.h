// Record formats of report lines whose layout follows the selection of
// columns: the edits of the selected values come from a fixed run of edits
// by position, and a field that follows the values (a year, a reach or
// subbasin number) stands right after the last value printed.  The text is
// assembled in a fixed buffer; its parsed form is kept by the run's format
// cache (OutputContext::formats), and LayoutFormats keeps each layout's
// format at hand, so after the first line of a layout a line neither
// allocates nor assembles its format.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "common/record_format.h"

namespace ws {

// `count` positions that take the same edit (one edit, or a list of edits
// such as "1x,e10.5").
struct EditRun {
  int count;
  const char* edit;
};

class FormatText {
 public:
  FormatText() { buf_[0] = '\0'; }
  // Appends text as it stands.
  FormatText& add(std::string_view text);
  // Appends the edits of the first n positions of the runs, each run
  // repeated as often as it has positions among them.
  FormatText& values(int n, std::initializer_list<EditRun> runs);
  std::string_view view() const { return std::string_view(buf_, len_); }
  // The parsed form, kept by `formats` for as long as it lives.
  const RecordFormat& format(FormatCache& formats) const { return formats.get(view()); }

 private:
  void put(std::string_view s);
  void put_count(int n);
  void put_run(int k, std::string_view edit);

  char buf_[512];
  std::size_t len_ = 0;
};

// The formats of one line layout by the number of values printed, each
// assembled on first use and then kept: the selection of columns is fixed
// for a run, so a report's lines look their format up by count alone.
template <int MaxCount>
class LayoutFormats {
 public:
  // The format for n values, parsed into `formats` (which must outlive
  // these layouts); `assemble` fills a FormatText with it the first time n
  // is asked for (every time for a count outside 0..MaxCount).
  template <class Assemble>
  const RecordFormat& get(FormatCache& formats, int n, Assemble&& assemble) {
    if (n < 0 || n > MaxCount) return assembled(formats, assemble);
    const RecordFormat*& f = formats_[n];
    if (!f) f = &assembled(formats, assemble);
    return *f;
  }

 private:
  template <class Assemble>
  static const RecordFormat& assembled(FormatCache& formats, Assemble& assemble) {
    FormatText t;
    assemble(t);
    return t.format(formats);
  }

  const RecordFormat* formats_[MaxCount + 1] = {};
};

}  // namespace ws

// The report side of a run: what the report writers keep from one line to
// the next, owned by the run (IoState::output) and created when the
// reports are opened.  Everything here is used on the run's thread only;
// the formats it hands out are never changed once parsed, so the thread
// that formats the report files reads them, for the records it still
// holds, while the run goes on.
#pragma once

#include <cstdint>

#include <string>
#include <vector>

#include "common/fixed_string.h"
#include "common/record_format.h"
#include "common/report_writer.h"
#include "output/line_format.h"
#include "state/model.h"
#include "state/types.h"

namespace ws {

// Values of an HRU line, of a subbasin line and columns of a reach line.
constexpr int kHruLineValues = 78;
constexpr int kSubbasinLineValues = 22;
constexpr int kReachLineColumns = 46;

// Columns of the label fields that open an HRU line, before its time
// field: crop, HRU number, subbasin and HRU labels, subbasin, management
// code ("a4,i5,1x,a5,a4,i5,1x,i4").
constexpr int kHruLabelColumns = 29;

// The label fields of one HRU's daily line as last formatted, with the
// values they were formatted from.
struct HruLabels {
  bool set = false;  // formatted at least once
  FixedString<4> crop;
  FixedString<5> subnum;
  FixedString<4> hruno;
  integer sub = 0;
  integer nmgt = 0;
  FixedString<kHruLabelColumns> text;
  // The area field of the line (e10.5) as last formatted, with the bits
  // of the area it was formatted from.
  bool area_set = false;
  std::uint32_t area_bits = 0;
  FixedString<10> area_text;
};

struct OutputContext {
  // Parsed formats of the report lines assembled at run time (FormatText),
  // kept for the run: pending records of the report files point at them.
  FormatCache formats;

  // The line formats of each layout by the number of values printed:
  // the HRU report by time field (5), year field and value variant; the
  // subbasin report by time field (4); the reach report by line layout (7).
  LayoutFormats<kHruLineValues> hru_lines[5][2][2];
  LayoutFormats<kSubbasinLineValues> subbasin_lines[4];
  LayoutFormats<kReachLineColumns> reach_lines[7];
  // The daily HRU lines whose label fields come as one text: by time
  // field (day of the year, dated) and year field.
  LayoutFormats<kHruLineValues> hru_day_lines[2][2];

  // The label fields of each HRU's daily line, by HRU (index j - 1):
  // they change only when a crop is planted or harvested, so a daily line
  // takes them as one text, formatted again when one of the values they
  // show differs from those it was formatted from.  Sized for the HRUs on
  // the first daily line; label_sink formats them into label_text, both
  // kept so that formatting them again allocates nothing.
  std::vector<HruLabels> hru_labels;
  std::string label_text;
  StringSink label_sink{label_text};
  // Whether the HRU print list, read with the input, holds every value
  // in order: asked on the first daily line (-1 until then).
  signed char hru_every_value = -1;
  // The day (of the year, and the year) whose month the HRU lines last
  // set, and that month: the month follows from those alone, so the
  // lines of one day set it once.
  int month_day = -1;
  int month_year = -1;
  int month = 0;

  // Line buffers, sized on first use and kept (a write copies its items,
  // so one buffer serves every line): the dissolved and sorbed loads of an
  // HRU by pesticide, in pairs; the pesticide numbers and names of the
  // pesticide report's heading, two of each per pesticide; the crop labels
  // and the items of a line of average plant values.
  std::vector<real> pesticide_pairs;
  std::vector<integer> pesticide_numbers;
  std::vector<FixedString<16>> pesticide_names;
  std::vector<FixedString<4>> crop_names;
  std::vector<WriteItem> crop_items;
};

// Creates the run's report side (when it has none yet).
OutputContext& create_output_context(Model& m);

// The run's report side; a report step of a run that had no start-up (a
// test calling it on a model of its own) creates it on first use.
inline OutputContext& output_context(Model& m) {
  if (m.io.output) [[likely]]
    return *m.io.output;
  return create_output_context(m);
}

}  // namespace ws

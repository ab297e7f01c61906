// Land-use update schedule "lup.dat": one record per update, giving its
// number, its date and the file of new HRU fractions that the run
// control reads on that day.  The file stays open for the run.
#include <string>

#include "common/input_error.h"
#include "common/text_input.h"
#include "input/input.h"
#include "input/input_names.h"
#include "input/value_checks.h"
#include "state/calendar.h"
#include "state/model.h"

namespace ws {
namespace {

// Update numbers with a place in the schedule: the file names have 50 entries.
constexpr int kLastUpdate = 50;

void warn(Model& m, const std::string& text) {
  if (!m.io.screen.is_open()) m.io.screen.open_standard_output();
  m.io.screen.line(text);
}

}  // namespace

void readlup(Model& m) {
  TextReader& in = m.io.lup;
  if (!in.is_open()) return;

  for (;;) {
    int number = 0, month = 0, day = 0, year = 0;
    FixedString<13> name;
    bool more = false;
    try {
      more = in.fixed_to_end("(4i5,1x,a)", number, month, day, year, name);
    } catch (const InputError& e) {
      // A record that cannot be read belongs to no update: it is passed
      // over, and the records after it keep their own numbers.
      warn(m, " Warning: " + e.file() + ", line " + std::to_string(e.line()) + ": " + e.problem() +
                  "; the land-use update record is skipped");
      in.skip();
      continue;
    }
    if (!more) return;

    m.no_up = number;
    m.mo = month;
    if (number == 0) return;
    if (number < 0 || number > kLastUpdate) {
      throw InputError(in.name(), in.line_number(), std::to_string(number),
                       "land-use update numbers run from 1 to " + std::to_string(kLastUpdate));
    }
    // The update is due on a day of the calendar: any other date never comes.
    if (!calendar_day(month, day))
      throw InputError(in.name(), in.line_number(), std::to_string(month) + "/" + std::to_string(day),
                       "the land-use update's month/day is no day of the year");
    m.ida_lup(number) = jdt(m.ndays, day, month);
    m.iyr_lup(number) = year;
    // The name is opened as written: neither lower-cased nor moved left.
    // The file is read on the update's day; one that is not there ends
    // the run now, naming this line.
    m.fname(number) = name;
    name_input(m, name.str(), in);
    TextReader named(name.str(), in.name(), in.line_number());
    if (!named.exists()) named.skip();
  }
}

}  // namespace ws

/*
 * Splits a day of the year into month and day.
 */
#include "state/calendar.h"

#include "state/model.h"

namespace ws {

void xmon(Model& m) {
  m.i_mo = 1;
  if (m.iida <= 0 || m.iida > m.ndays(13)) return;
  for (int mo = 1; mo <= 12; ++mo) {
    // Day 32 exceeds ndays(2) = 31, so month 2.
    if (m.iida <= m.ndays(mo + 1)) {
      m.i_mo = mo;
      return;
    }
  }
}

// Right only while i_mo is id's month.
int icl(const Model& m, int id) { return id - m.ndays(m.i_mo); }

}  // namespace ws

// Calendar helpers: day of year, month and day of month against the
// cumulative month-end table of the year (entry m holds the days of the
// year before month m starts, entry 13 the length of the year).
#pragma once

namespace ws {

struct Model;

// Sets the month `i_mo` of the day `iida` from `ndays`.
void xmon(Model& m);

// Day of the month of day of year id, counted in the month `i_mo`.
int icl(const Model& m, int id);

// Day of year of day i of month mo (0 to 13) from a month-end table;
// month 0, and a month outside the table, give 0.
template <class Table>
int jdt(const Table& numdays, int i, int mo) {
  if (mo <= 0 || mo > 13) return 0;
  if (mo <= 2) return numdays(mo) + i;
  return numdays(mo) + i - 1;
}

}  // namespace ws

// Monthly, yearly and constant inflow records: loads that enter the stream
// network at a point (a treatment plant, an upstream gauge), stored whole
// at start-up into the record tables that the record commands copy from
// each day.
//
// Every file begins with six heading lines.  A record holds the 18
// quantities in one fixed order: water, sediment, organic N, organic P,
// nitrate, ammonium, nitrite, mineral P, CBOD, dissolved oxygen,
// chlorophyll a, soluble and sorbed pesticide, persistent and less
// persistent bacteria, and the three conservative metals.  Monthly records
// carry a number that is not used and the calendar year before them,
// yearly records the calendar year.
//
// The monthly and yearly tables start at the first record of the run's
// first calendar year; the records after it are taken in file order, one
// per month (year), whatever their own year and month fields say.  A file
// that ends early leaves the remaining months (years) at 0.
#include <string>

#include "common/input_error.h"
#include "common/text_input.h"
#include "input/input.h"
#include "state/model.h"

namespace ws {

namespace {

constexpr int kHeadingLines = 6;

void skip_heading(TextReader& in) {
  for (int k = 0; k < kHeadingLines; ++k) in.skip();
}

// The record number the routing command hands over in m.i, checked against
// the rows of the record tables.
int record_number(const Model& m, const TextReader& in, long rows) {
  if (m.i < 1 || m.i > rows)
    throw InputError(in.name(), 0, std::to_string(m.i),
                     "the routing command gives this inflow record the number " + std::to_string(m.i) +
                         ", outside 1 to " + std::to_string(rows));
  return m.i;
}

// One monthly record into slot (i, y, mo); false at the end of the file.
bool read_month(Model& m, TextReader& in, int i, int y, int mo, int& year) {
  int unused = 0;
  const bool read =
      in.free_to_end(unused, year, m.flomon(i, y, mo), m.sedmon(i, y, mo), m.orgnmon(i, y, mo), m.orgpmon(i, y, mo),
                     m.no3mon(i, y, mo), m.nh3mon(i, y, mo), m.no2mon(i, y, mo), m.minpmon(i, y, mo),
                     m.cbodmon(i, y, mo), m.disoxmon(i, y, mo), m.chlamon(i, y, mo), m.solpstmon(i, y, mo),
                     m.srbpstmon(i, y, mo), m.bactpmon(i, y, mo), m.bactlpmon(i, y, mo), m.cmtl1mon(i, y, mo),
                     m.cmtl2mon(i, y, mo), m.cmtl3mon(i, y, mo));
  if (read) require_record_water(in, m.flomon(i, y, mo));
  return read;
}

// One yearly record into slot (i, y); false at the end of the file.
bool read_year(Model& m, TextReader& in, int i, int y, int& year) {
  const bool read =
      in.free_to_end(year, m.floyr(i, y), m.sedyr(i, y), m.orgnyr(i, y), m.orgpyr(i, y), m.no3yr(i, y), m.nh3yr(i, y),
                     m.no2yr(i, y), m.minpyr(i, y), m.cbodyr(i, y), m.disoxyr(i, y), m.chlayr(i, y), m.solpstyr(i, y),
                     m.srbpstyr(i, y), m.bactpyr(i, y), m.bactlpyr(i, y), m.cmtl1yr(i, y), m.cmtl2yr(i, y),
                     m.cmtl3yr(i, y));
  if (read) require_record_water(in, m.floyr(i, y));
  return read;
}

// Simulated years the tables hold: the run's years and two more, at most
// the extent they were allocated with.
int stored_years(const Model& m, long extent) {
  const long years = static_cast<long>(m.nbyr) + 2;
  return static_cast<int>(years < extent ? years : extent);
}

}  // namespace

void readmon(Model& m) {
  TextReader& in = m.io.rec_mon;
  const int i = record_number(m, in, m.flomon.extent(1));
  skip_heading(in);

  // Search: every record lands in the first month of the first year until
  // the one of the run's first calendar year.
  int year = 0;
  bool more = true;
  while ((more = read_month(m, in, i, 1, 1, year)) && year != m.iyr) {
  }

  const int years = stored_years(m, m.flomon.extent(2));
  for (int y = 1; more && y <= years; ++y)
    for (int mo = (y == 1 ? 2 : 1); mo <= 12; ++mo)
      if (!(more = read_month(m, in, i, y, mo, year))) break;
  in.close();
}

void readyr(Model& m) {
  TextReader& in = m.io.rec_yr;
  const int i = record_number(m, in, m.floyr.extent(1));
  skip_heading(in);

  int year = 0;
  bool more = true;
  while ((more = read_year(m, in, i, 1, year)) && year != m.iyr) {
  }

  const int years = stored_years(m, m.floyr.extent(2));
  for (int y = 2; more && y <= years; ++y) more = read_year(m, in, i, y, year);
  in.close();
}

void readcnst(Model& m) {
  TextReader& in = m.io.rec_cnst;
  const int i = record_number(m, in, m.flocnst.extent(1));
  skip_heading(in);
  in.free(m.flocnst(i), m.sedcnst(i), m.orgncnst(i), m.orgpcnst(i), m.no3cnst(i), m.nh3cnst(i), m.no2cnst(i),
          m.minpcnst(i), m.cbodcnst(i), m.disoxcnst(i), m.chlacnst(i), m.solpstcnst(i), m.srbpstcnst(i),
          m.bactpcnst(i), m.bactlpcnst(i), m.cmtl1cnst(i), m.cmtl2cnst(i), m.cmtl3cnst(i));
  require_record_water(in, m.flocnst(i));
  in.close();
}

}  // namespace ws

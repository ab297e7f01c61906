// The reach sediment report "output.sed": for every reach the sediment
// entering and leaving it by particle class, the bank, bed and
// deposition terms of the channel and the suspended-sediment
// concentration, by day, month, year and over the run.
#include <string_view>

#include "output/output.h"
#include "output/report_steps.h"
#include "state/model.h"

namespace ws {
namespace {

constexpr int kValues = 19;
// Where the values stand in the day's reach record and in the period
// tables: sediment in and out from the first entry, the 17 class, channel
// and concentration values (the concentration last) from the second.
constexpr int kFirstDaily[2] = {5, 43};
constexpr int kFirstPeriod[2] = {3, 42};

// Headings of the values from the second table entry on, as output.sed
// prints them.
constexpr std::string_view kClassHeadings[kValues - 2] = {
    "SAND_INtons", "SAND_OUTtons", "SILT_INtons", "SILT_OUTtons", "CLAY_INtons", "CLAY_OUTtons",
    "SMAG_INtons", "SMAG_OUTtons", "LAG_INtons",  "LAG_OUTtons",  "GRA_INtons",  "GRA_OUTtons",
    "CH_BNKtons",  "CH_BEDtons",   "CH_DEPtons",  "FP_DEPtons",   "TSSmg/L"};

void take(const Array<real, 2>& t, int r, const int (&first)[2], real* v) {
  v[0] = t(first[0], r);
  v[1] = t(first[0] + 1, r);
  for (int k = 2; k < kValues; ++k) v[k] = t(first[1] + k - 2, r);
}

// One line per reach with the values of table t; the concentration is
// divided by `days` (the days its sum holds).
void lines(Model& m, const Array<real, 2>& t, const int (&first)[2], int period, real days) {
  for (int r = 1; r <= m.subtot; ++r) {
    real v[kValues];
    take(t, r, first, v);
    v[kValues - 1] /= days;
    m.io.output_sed.write("('REACH ',i4,1x,i8,1x,i5,20e12.4)", r, m.subgis(r), period, m.rch_dakm(r),
                          items(v, kValues));
  }
}

}  // namespace

void rseday(Model& m) { lines(m, m.rchdy, kFirstDaily, m.iida, 1); }

// The month's sum of daily concentrations prints as their mean; the table
// keeps the sum for the year.
void rsedmon(Model& m, int days) { lines(m, m.rchmono, kFirstPeriod, m.mo_chk, static_cast<real>(days)); }

void rsedyr(Model& m) {
  // The year's mean concentration, in the table itself, so that the run's
  // table sums yearly means.
  for (int r = 1; r <= m.subtot; ++r) m.rchyro(58, r) /= static_cast<real>(m.idlast);
  lines(m, m.rchyro, kFirstPeriod, m.iyr, 1);
}

void rsedaa(Model& m, real years) {
  for (int r = 1; r <= m.subtot; ++r) {
    real v[kValues];
    take(m.rchaao, r, kFirstPeriod, v);
    m.io.output_sed.write("('REACH ',i4,1x,i8,1x,f5.1,20e12.4)", r, m.subgis(r), years, m.rch_dakm(r),
                          items(v, kValues));
  }
}

std::string_view sediment_heading_of_slot(int s) {
  if (s == kFirstPeriod[0]) return "SED_INtons";
  if (s == kFirstPeriod[0] + 1) return "SED_OUTtons";
  const int k = s - kFirstPeriod[1];
  return k >= 0 && k < kValues - 2 ? kClassHeadings[k] : std::string_view();
}

}  // namespace ws

// The writers of the period reports that the daily, month-end, year-end
// and end-of-run steps call, and the lines those steps share.  Inside the
// output folder only.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "state/types.h"

namespace ws {

struct Model;
class ReportFile;

// The title block of the main reports: "1", the banner with the date and
// time of the run, an empty line and the three lines of the run title.
void title_block(Model& m, ReportFile& f);

// Column headings of the HRU, subbasin, reach, reservoir and impoundment
// reports, into heds, hedb, hedr, hedrsv and hedwtr.
void header(Model& m);

// HRU report: monthly, yearly and average-annual lines of every HRU of
// the print list.
void hrumon(Model& m);
void hruyr(Model& m);
void hruaa(Model& m, real years);

// Subbasin report: monthly, yearly and average-annual lines.
void submon(Model& m);
void subyr(Model& m);
void subaa(Model& m, real years);

// Reach report: daily (or sub-daily) lines, and the monthly lines over
// `days` days, yearly lines and average-annual lines over `years`.
void rchday(Model& m);
void rchmon(Model& m, int days);
void rchyr(Model& m);
void rchaa(Model& m, real years);

// Reach sediment report ("output.sed").
void rseday(Model& m);
void rsedmon(Model& m, int days);
void rsedyr(Model& m);
void rsedaa(Model& m, real years);

// Impoundment report ("output.wtr").
void impndmon(Model& m);
void impndyr(Model& m);
void impndaa(Model& m, real years);

// Number of printed years of the run: the share of each printed year's
// days that were simulated.  Reads the calendar year iyr as the year loop
// leaves it, one past the run's last year.
real printed_years(const Model& m);

// Printed years before the forecast period, which holds the run's last
// fcstcnt printed days: the years the watershed totals cover, as those
// stop at the forecast day.
real printed_years_before_forecast(const Model& m);

// Average-annual watershed summary ("output.std").
void stdaa(Model& m);

// Which of the pesticide tables by HRU a period line prints.
enum class PesticidePeriod { Day, Month, Year };

// Pesticide lines by HRU ("output.pst") of the day, month or year: one
// line for each HRU with pesticides whose dissolved and sorbed loads of
// the period are above 0, when the pesticide report is on.
void pesticide_lines(Model& m, PesticidePeriod period);
// The average-annual pesticide loads of every HRU with pesticides, under
// the line "Average Annual Loadings", when the pesticide report is on.
void pesticide_average_lines(Model& m, real years);

// Monthly reservoir lines of the reservoirs operating in month mo_chk,
// with the entries that sum daily rates or concentrations divided by
// idlast for the line; or yearly lines of the reservoirs operating in
// year iyr, from the yearly table as it stands.  On the file of the pass.
void reservoir_lines(Model& m, bool yearly);
// Entries of the reservoir table that sum daily rates or concentrations,
// printed as means over the days of the period.
inline constexpr int kReservoirMeans[] = {1, 2, 5, 15, 16, 36, 37, 38, 39, 40, 41};

// The watershed summary file of the pass: "output.std" in the first run,
// "output2.std" in a projection's second run, none in later forecast runs.
ReportFile* watershed_summary_file(Model& m);
// One line of the watershed summary: the time field and 19 entries of a
// watershed table (PREC to TILENO3), the soil water taken from the day's
// table and the sediment divided by `sediment_divisor`.
void watershed_line(Model& m, ReportFile& f, const char* format, int time, const FixedArray<real, 113>& table,
                    real sediment_divisor);

// Four reals side by side, for sums and products of tables taken four at
// a time: each lane is the same single-precision operation as one scalar
// operation, so the results are the very floats of an element-by-element
// loop.
using FourReals = real __attribute__((vector_size(4 * sizeof(real))));
inline FourReals load_four(const real* p) {
  FourReals v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void store_four(real* p, FourReals v) { std::memcpy(p, &v, sizeof v); }

// Whether the sum of the n values is a finite number, summed sixteen at
// a time: it is not when a value is an infinity or not a number, and
// (with values beyond 1e37, far past any of the model's) when the sum
// overflows.  A caller that finds no value not finite takes it as finite.
inline bool sum_finite(const real* p, std::size_t n) {
  FourReals a{}, b{};
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    a += load_four(p + i) + load_four(p + i + 4);
    b += load_four(p + i + 8) + load_four(p + i + 12);
  }
  for (; i + 4 <= n; i += 4) a += load_four(p + i);
  real s = 0;
  for (; i < n; ++i) s += p[i];
  a += b;
  return std::isfinite(a[0] + a[1] + a[2] + a[3] + s);
}

// Adds n values of `from` into `to`, four at a time.
inline void add_reals(real* to, const real* from, std::size_t n) {
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) store_four(to + i, load_four(to + i) + load_four(from + i));
  for (; i < n; ++i) to[i] += from[i];
}

// The value number (from 1) of a report line that prints entry e of its
// period table, given the entry printed by each value (0: a value taken
// otherwise); 0 when no value prints it.
template <std::size_t N>
constexpr int value_of_entry(const int (&entry_of_value)[N], int e) {
  for (std::size_t k = 0; k < N; ++k)
    if (entry_of_value[k] == e) return static_cast<int>(k + 1);
  return 0;
}

// The value of the HRU, subbasin, reservoir and impoundment reports (the
// column of output.hru, output.sub, output.rsv and output.wtr) that prints
// entry e of the monthly table; 0 when none does.
int hru_value_of_entry(int e);
int subbasin_value_of_entry(int e);
int reservoir_value_of_entry(int e);
int impoundment_value_of_entry(int e);
// The column of the reach report that prints slot s of the reach period
// tables (0 when none does), and the heading of the sediment report that
// prints it (empty when none does).
int reach_column_of_slot(int s);
std::string_view sediment_heading_of_slot(int s);

// Adds every element of a table into the table of the next period, which
// has the same shape.
template <class To, class From>
void add_into(To& to, const From& from) {
  if (to.size() != from.size()) throw std::logic_error(std::string("tables of different shape: ") + to.name());
  if constexpr (std::is_same_v<typename To::value_type, real> && std::is_same_v<typename From::value_type, real>) {
    if (to.contiguous() && from.contiguous()) {
      add_reals(to.data(), from.data(), to.size());
    } else if constexpr (requires { to.last_block(0); from.last_block(0); }) {
      // Tables that lie object by object: one object's values at a time.
      const long n = to.inner_count();
      for (long v = 0, last = to.size() ? static_cast<long>(to.size()) / n : 0; v < last; ++v)
        add_reals(to.last_block(v), from.last_block(v), static_cast<std::size_t>(n));
    }
  } else {
    auto t = to.begin();
    for (const auto& v : from) *t++ += v;
  }
}

// Sets every element of the tables to 0.
template <class... T>
void clear_tables(T&... t) {
  (t.fill(0), ...);
}

// Divides every element of a table.
template <class T>
void divide_all(T& t, real by) {
  t.each([by](real& v) { v /= by; });
}

}  // namespace ws

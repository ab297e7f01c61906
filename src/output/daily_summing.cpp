// Daily summing of one HRU's day into the report tables: the monthly HRU
// and impoundment tables, the watershed day (or, in a forecast period,
// the forecast totals) and the pesticide loads of the day.  A value of the
// day that is not a finite number ends the run, naming the day, the
// object and the report column; so does one in the day's subbasin, reach
// and reservoir sums.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/non_finite_error.h"

#include "output/output.h"
#include "output/report_steps.h"
#include "state/model.h"

namespace ws {
namespace {

// Whether every value is +0, the value of the pond's and the wetland's
// day in an HRU without them: such values add nothing to a sum, which
// starts at +0 and so never holds -0.
template <class... V>
bool all_positive_zero(V... v) {
  return (std::bit_cast<std::uint32_t>(v) | ...) == 0;
}

// Entries of the monthly tables that the day fills: HRU values,
// impoundment values, subbasin values, reach slots, reservoir values.
constexpr int kHruMonthEntries = 71;
constexpr int kImpoundmentMonthEntries = 21;
constexpr int kSubbasinMonthEntries = 18;
constexpr int kReachMonthSlots = 58;
constexpr int kReservoirMonthEntries = 41;

// The column of index j of a table whose first index runs over the
// quantities 1..last, which lie next to each other.
real* column(Array<real, 2>& t, int last, int j) {
  (void)t(last, j);  // checks the whole column where indices are checked
  return &t(1, j);
}

// Adds the day of HRU j into its monthly table, by quantity number.
void add_hru_month(Model& m, int j) {
  real* col = column(m.hrumono, kHruMonthEntries, j);
  auto mo = [&](int k, real v) { col[k - 1] += v; };
  mo(1, m.subp(j));
  mo(2, m.snofall);
  mo(3, m.snomlt);
  mo(4, m.qday);
  mo(5, m.latq(j));
  mo(6, m.gw_q(j));
  mo(7, m.revapday);
  mo(8, m.gwseep);
  mo(9, m.rchrg(j));
  mo(10, m.qdr(j));
  mo(11, m.sepbtm(j));
  mo(12, m.etday);
  mo(13, m.tloss);
  mo(14, m.sedyld(j) / m.hru_ha(j));
  mo(15, m.ep_day);
  mo(16, m.es_day);
  mo(17, m.cfertn);
  mo(18, m.cfertp);
  mo(19, m.surfq(j));
  mo(20, m.cnday(j));
  mo(21, m.sol_cnsw(j));
  // 22, the irrigation depth, is added by the irrigation itself.
  mo(23, m.shallirr(j));
  mo(24, m.deepirr(j));
  mo(25, m.pet_day);
  mo(26, m.grazn);
  mo(27, m.grazp);
  mo(28, m.auton);
  mo(29, m.autop);
  mo(30, m.sol_tmp(2, j));
  mo(31, 1 - m.strsw(j));
  mo(32, 1 - m.strstmp(j));
  mo(33, 1 - m.strsn(j));
  mo(34, 1 - m.strsp(j));
  mo(35, m.sedorgn(j));
  mo(36, m.sedorgp(j));
  mo(37, m.surqno3(j));
  mo(38, m.latno3(j));
  mo(39, m.surqsolp(j));
  mo(40, m.nplnt(j));
  mo(41, m.percn(j));
  mo(42, m.pplnt(j));
  mo(43, m.rmp1tl);
  mo(44, m.roctl);
  mo(45, m.fertn);
  mo(46, m.fertp);
  mo(47, m.fixn);
  mo(48, m.wdntl);
  mo(49, m.hmntl);
  mo(50, m.rwntl);
  mo(51, m.hmptl);
  mo(52, m.rmn2tl);
  mo(53, m.rmptl);
  mo(54, m.no3pcp);
  mo(55, m.tmx(j));
  mo(56, m.tmn(j));
  mo(57, m.tmpav(j));
  mo(58, m.hru_ra(j));
  mo(61, m.usle);
  mo(62, m.qtile);
  mo(63, m.bactrop + m.bactsedp);
  mo(64, m.bactrolp + m.bactsedlp);
  mo(65, m.no3gw(j));
  mo(66, m.minpgw(j));
  mo(67, m.sedminpa(j) + m.sedminps(j));
  mo(68, m.tileno3(j));
  mo(69, m.latno3(j));
  mo(70, m.gw_qdeep(j));
  mo(71, m.latq(j) - m.lpndloss - m.lwetloss);
}

// Adds the pond, wetland and pothole day of HRU j into its monthly
// impoundment table: volumes as depths over the HRU, sediment per hectare.
// Days of a pond or a wetland of nothing but +0 are passed by over an
// area that turns them into +0 depths; an HRU of no area still adds the
// quotients, which are not numbers and so end the run.
void add_impoundment_month(Model& m, int j, bool pond_day, bool wetland_day) {
  const real ha = m.hru_ha(j);
  const real cnv = 10 * ha;
  real* col = column(m.wtrmon, kImpoundmentMonthEntries, j);
  auto mo = [&](int k, real v) { col[k - 1] += v; };
  if (pond_day || !(ha > 0)) {
    mo(1, m.pndev / cnv);
    mo(2, m.pndsep / cnv);
    mo(3, m.pndpcp / cnv);
    mo(4, m.pndflwi / cnv);
    mo(5, m.pndsedin / ha);
    mo(6, m.pndflwo / cnv);
    mo(7, m.pndsedo / ha);
  }
  if (wetland_day || !(ha > 0)) {
    mo(8, m.wetpcp / cnv);
    mo(9, m.wetflwi / cnv);
    mo(10, m.wetsedi / ha);
    mo(11, m.wetev / cnv);
    mo(12, m.wetsep / cnv);
    mo(13, m.wetflwo / cnv);
    mo(14, m.wetsedo / ha);
  }
  mo(15, m.potpcpmm);
  mo(16, m.potevmm);
  mo(17, m.potsepmm);
  mo(18, m.potflwo);
  mo(19, m.potflwi(j) / cnv);
  mo(20, m.potsedi(j) / ha);
  mo(21, m.potsedo / ha);
}

// Adds HRU j's day into the watershed day: area-weighted values give the
// watershed mean, the impoundment values are summed as they are.
void add_watershed_day(Model& m, int j, bool pond_day, bool wetland_day) {
  const real fr = m.hru_dafr(j);
  auto add = [&m](int k, real v) __attribute__((always_inline)) { m.wshddayo(k) += v; };
  auto area = [&add, fr](int k, real v) __attribute__((always_inline)) { add(k, v * fr); };
  area(1, m.subp(j));
  area(3, m.surfq(j));
  area(4, m.latq(j));
  area(5, m.sepbtm(j));
  area(6, m.qdr(j));
  area(7, m.etday);
  area(8, m.tmx(j));
  area(9, m.tmn(j));
  add(12, m.sedyld(j));
  if (pond_day) {
    add(13, m.pndsedin);
    add(14, m.pndsedo);
    add(15, m.pndsedc);
  }
  if (wetland_day) {
    add(16, m.wetsedi);
    add(17, m.wetsedo);
    add(18, m.wetsedc);
  }
  if (pond_day) {
    add(19, m.pndev);
    add(20, m.pndsep);
    add(21, m.pndpcp);
    add(22, m.pndflwi);
    add(23, m.pndflwo);
  }
  if (wetland_day) {
    add(24, m.wetev);
    add(25, m.wetsep);
    add(26, m.wetpcp);
    add(27, m.wetflwi);
    add(28, m.wetflwo);
  }
  if (pond_day) add(33, m.pndflwi - m.pndflwo);
  area(35, m.sol_sw(j));
  area(36, m.snomlt);
  area(37, m.snoev);
  area(38, m.tloss);
  area(39, m.snofall);
  area(40, m.sedorgn(j));
  area(41, m.sedorgp(j));
  area(42, m.surqno3(j));
  area(43, m.surqsolp(j));
  area(44, m.nplnt(j));
  area(45, m.latno3(j));
  area(46, m.percn(j));
  area(104, m.gw_q(j));
  area(105, m.revapday);
  area(106, m.gwseep);
  area(107, m.rchrg(j));
  area(108, m.pet_day);
  area(109, m.qtile);
  area(110, m.no3gw(j));
  area(111, m.tileno3(j));
  area(113, m.gw_qdeep(j));
}

// Adds HRU j's day into the totals of the forecast period, area-weighted.
void add_forecast_day(Model& m, int j) {
  const real fr = m.hru_dafr(j);
  if (j == 1) ++m.fcstcnt;
  const real v[16] = {m.subp(j), m.snofall,  m.snomlt, m.snoev,    m.qday + m.tloss, m.latq(j),
                      m.qtile,   m.gw_q(j),  m.revapday, m.gwseep, m.rchrg(j),       m.qdr(j),
                      m.sepbtm(j), m.etday, m.pet_day, m.tloss};
  for (int k = 1; k <= 16; ++k) m.fcstaao(k) += v[k - 1] * fr;
}

// The first n pesticides of a table whose first index is the pesticide:
// they lie next to each other.
template <class Table, class... I>
real* pesticides(Table& t, int n, I... rest) {
  (void)t(n, rest...);  // checks the whole run where indices are checked
  return &t(1, rest...);
}

// The day's pesticide loads of HRU j (mg) and their watershed sums, four
// pesticides at a time and the rest one by one.
void add_pesticides(Model& m, int j) {
  const int n = m.npmx;
  if (n < 1) return;
  const real ha = m.hru_ha(j);
  const real fr = m.hru_dafr(j);
  const real* surq = pesticides(m.pst_surq, n, j);
  const real* sed = pesticides(m.pst_sed, n, j);
  const real* lat = pesticides(m.lat_pst, n);
  const real* sol = pesticides(m.pstsol, n);
  real* day_surq = pesticides(m.hrupstd, n, 1, j);
  real* day_sed = pesticides(m.hrupstd, n, 2, j);
  real* day_lat = pesticides(m.hrupstd, n, 4, j);
  real* wshd_surq = pesticides(m.wpstdayo, n, 1);
  real* wshd_sed = pesticides(m.wpstdayo, n, 2);
  real* wshd_sol = pesticides(m.wpstdayo, n, 3);
  real* wshd_lat = pesticides(m.wpstdayo, n, 4);
  int k = 0;
  for (; k + 4 <= n; k += 4) {
    const FourReals s = load_four(surq + k), d = load_four(sed + k), l = load_four(lat + k);
    store_four(day_surq + k, s * 1e6f * ha);
    store_four(day_sed + k, d * 1e6f * ha);
    store_four(day_lat + k, l * 1e6f * ha);
    store_four(wshd_surq + k, load_four(wshd_surq + k) + s * fr * 1e6f);
    store_four(wshd_sed + k, load_four(wshd_sed + k) + d * fr * 1e6f);
    store_four(wshd_sol + k, load_four(wshd_sol + k) + load_four(sol + k) * fr);
    store_four(wshd_lat + k, load_four(wshd_lat + k) + l * fr);
  }
  for (; k < n; ++k) {
    day_surq[k] = surq[k] * 1e6f * ha;
    day_sed[k] = sed[k] * 1e6f * ha;
    day_lat[k] = lat[k] * 1e6f * ha;
    wshd_surq[k] += surq[k] * fr * 1e6f;
    wshd_sed[k] += sed[k] * fr * 1e6f;
    wshd_sol[k] += sol[k] * fr;
    wshd_lat[k] += lat[k] * fr;
  }
}

// The heading of a report column, without its blanks; "value k of
// <report>" before the headings are set.
std::string heading(const FixedString<13>& h, int k, const char* report) {
  std::string_view t = h.trimmed();
  t.remove_prefix(std::min(t.find_first_not_of(' '), t.size()));
  return t.empty() ? "value " + std::to_string(k) + " of " + report : std::string(t);
}

// The column that prints entry e of the monthly HRU table: one of
// output.hru, or the plant and soil evaporation that close output.wtr.
std::string hru_quantity(const Model& m, int e) {
  if (const int k = hru_value_of_entry(e); k > 0) return heading(m.heds(k), k, "output.hru");
  if (e == 15 || e == 16) return heading(m.hedwtr(e + 24), e + 24, "output.wtr");
  return "entry " + std::to_string(e) + " of the HRU table";
}

[[noreturn]] void not_finite(const Model& m, const std::string& object, const std::string& quantity, real value) {
  throw NonFiniteValue(m.iyr, m.i, object, quantity, value);
}

// Values of HRU j's day that the watershed tables take besides those of
// its monthly columns: the soil water at the end of the day, the
// sublimation, and the sediment settling in the pond and the wetland.
constexpr int kOtherValues = 4;
void other_values(const Model& m, int j, real (&v)[kOtherValues]) {
  v[0] = m.sol_sw(j);
  v[1] = m.snoev;
  v[2] = m.pndsedc;
  v[3] = m.wetsedc;
}

// Ends the run on the first of HRU j's values that is not finite: a sum
// of its monthly columns (a value of the day made it so, the sums being
// finite the day before) or one of its other values.  Values all finite
// whose sum overflowed pass.
[[gnu::noinline, gnu::cold]] void hru_not_finite(Model& m, int j) {
  const std::string hru = "HRU " + std::to_string(j);
  for (int e = 1; e <= kHruMonthEntries; ++e)
    if (!std::isfinite(m.hrumono(e, j))) not_finite(m, hru, hru_quantity(m, e), m.hrumono(e, j));
  for (int e = 1; e <= kImpoundmentMonthEntries; ++e)
    if (!std::isfinite(m.wtrmon(e, j))) {
      const int k = impoundment_value_of_entry(e);
      not_finite(m, hru, heading(m.hedwtr(k), k, "output.wtr"), m.wtrmon(e, j));
    }
  real v[kOtherValues];
  other_values(m, j, v);
  const std::string names[kOtherValues] = {heading(m.heds(8), 8, "output.hru"), "SUBLIMATION",
                                           "pond sediment settling", "wetland sediment settling"};
  for (int k = 0; k < kOtherValues; ++k)
    if (!std::isfinite(v[k])) not_finite(m, hru, names[k], v[k]);
}

// Ends the run when a value of HRU j's day is not finite.  Its values go
// into its monthly columns (and so reach the year and the run through
// them), whose sums tell it; the watershed day and the forecast totals
// take these and the other values.
void check_hru_day(Model& m, int j) {
  real other[kOtherValues];
  other_values(m, j, other);
  if (!sum_finite(column(m.hrumono, kHruMonthEntries, j), kHruMonthEntries) ||
      !sum_finite(column(m.wtrmon, kImpoundmentMonthEntries, j), kImpoundmentMonthEntries) ||
      !std::isfinite(other[0] + other[1] + other[2] + other[3])) [[unlikely]]
    hru_not_finite(m, j);
}

// Ends the run on the first entry of object k's monthly column (entries
// 1..n of table t) that is not finite; the entries' sum tells whether to
// look.
template <class Name>
void check_column(const Model& m, Array<real, 2>& t, int n, int k, const char* object, Name quantity) {
  const real* c = column(t, n, k);
  if (sum_finite(c, static_cast<std::size_t>(n))) [[likely]]
    return;
  for (int e = 1; e <= n; ++e)
    if (!std::isfinite(c[e - 1])) not_finite(m, std::string(object) + " " + std::to_string(k), quantity(e), c[e - 1]);
}

}  // namespace

void check_day_sums(Model& m) {
  for (int s = 1; s <= m.subtot; ++s)
    check_column(m, m.submono, kSubbasinMonthEntries, s, "subbasin", [&m](int e) {
      const int k = subbasin_value_of_entry(e);
      return heading(m.hedb(k), k, "output.sub");
    });
  for (int r = 1; r <= m.subtot; ++r)
    check_column(m, m.rchmono, kReachMonthSlots, r, "reach", [&m](int e) {
      if (const int k = reach_column_of_slot(e); k > 0) return heading(m.hedr(k), k, "output.rch");
      const std::string_view sed = sediment_heading_of_slot(e);
      return sed.empty() ? "slot " + std::to_string(e) + " of the reach table" : std::string(sed);
    });
  for (int k = 1; k <= m.nres; ++k)
    check_column(m, m.resoutm, kReservoirMonthEntries, k, "reservoir", [&m](int e) {
      const int c = reservoir_value_of_entry(e);
      return heading(m.hedrsv(c), c, "output.rsv");
    });
}

void sumv(Model& m) {
  if (m.curyr <= m.nyskip) return;
  const int j = m.ihru;
  // Whether the HRU's pond and wetland have a day to add: any value not +0.
  const bool pond_day = !all_positive_zero(m.pndev, m.pndsep, m.pndpcp, m.pndflwi, m.pndsedin, m.pndflwo,
                                           m.pndsedo, m.pndsedc);
  const bool wetland_day =
      !all_positive_zero(m.wetpcp, m.wetflwi, m.wetsedi, m.wetev, m.wetsep, m.wetflwo, m.wetsedo, m.wetsedc);
  add_hru_month(m, j);
  add_impoundment_month(m, j, pond_day, wetland_day);
  check_hru_day(m, j);

  // The watershed day is summed in the first run and in the second run of
  // a projection, whose summary goes to its own file.
  if (m.ffcst == 1)
    add_forecast_day(m, j);
  else if (m.ffcst == 0 && (m.iscen == 1 || m.isproj == 1))
    add_watershed_day(m, j, pond_day, wetland_day);

  if (m.hrupest(j) == 1) add_pesticides(m, j);
}

}  // namespace ws

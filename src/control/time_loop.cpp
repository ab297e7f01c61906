// One run of the model: the years, and in each year its days in their
// fixed order, then the year-end steps of every HRU.
#include <algorithm>
#include <vector>

#include "common/items.h"
#include "control/command_dispatcher.h"
#include "control/run_control.h"
#include "land/land.h"
#include "output/output.h"
#include "state/calendar.h"
#include "state/model.h"
#include "state/operation_codes.h"
#include "weather/random_streams.h"
#include "weather/weather.h"

namespace ws {
namespace {

// Months of the monthly deposition table of each subbasin.
constexpr int kDepositionMonths = 600;
using operation_code::kEndOfYear;
// Land-use updates have file names for numbers 1 to 50.
constexpr int kLandUseUpdates = 50;

// The next monthly deposition record, never past the end of the table.
void advance_deposition_month(Model& m) {
  if (m.mo_atmo < kDepositionMonths) ++m.mo_atmo;
}

// The record of the current month in the monthly deposition table, from
// the table's first month on.  A table that starts after the current
// month leaves the record on its last month.
void position_monthly_deposition(Model& m) {
  int year = m.iyr_atmo1;
  int month = m.mo_atmo1;
  for (;;) {
    ++m.mo_atmo;
    if ((year == m.iyr && month == m.i_mo) || m.mo_atmo >= kDepositionMonths) return;
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
}

// The day's deposition record: year and day (not checked), then per
// subbasin the ammonium and nitrate in rain and their dry deposition.
void read_daily_deposition(Model& m, std::vector<real>& values) {
  int year = 0, day = 0;
  m.io.atmo_file.free(year, day, items(values.data(), static_cast<long>(values.size())));
  const int n = std::min<int>(m.matmo, static_cast<int>(m.rammo_d.upper(1)));
  for (int l = 1; l <= n; ++l) {
    const real* v = &values[static_cast<std::size_t>(4 * (l - 1))];
    m.rammo_d(l) = v[0];
    m.rcn_d(l) = v[1];
    m.drydep_nh4_d(l) = v[2];
    m.drydep_no3_d(l) = v[3];
  }
}

// From the forecast day on the weather is generated from the statistics
// of each subbasin's forecast region, with streams that differ per cycle.
void switch_to_forecast(Model& m) {
  m.igen += m.iscen;
  m.ffcst = 1;
  m.pcpsim = m.tmpsim = m.rhsim = m.slrsim = m.wndsim = 2;
  gcycl(m);
  for (int j = 1; j <= m.subtot; ++j) {
    const int r = m.fcst_reg(j) > 0 ? m.fcst_reg(j) : 1;
    for (int mon = 1; mon <= 12; ++mon) {
      m.tmpmx(mon, j) = m.ftmpmx(mon, r);
      m.tmpmn(mon, j) = m.ftmpmn(mon, r);
      m.tmpstdmx(mon, j) = m.ftmpstdmx(mon, r);
      m.tmpstdmn(mon, j) = m.ftmpstdmn(mon, r);
      for (int k = 1; k <= 3; ++k) m.pcp_stat(mon, k, j) = m.fpcp_stat(mon, k, r);
      for (int k = 1; k <= 2; ++k) m.pr_w(k, mon, j) = m.fpr_w(k, mon, r);
    }
  }
}

// Mineral nitrogen and soluble phosphorus of each HRU's soil profile.
void sum_soil_nutrients(Model& m) {
  for (int j = 1; j <= m.mhru; ++j) {
    m.hru_slabs.prefetch_pass(j + HruSlabs::kPassAhead);
    real n = 0, p = 0;
    for (int k = 1; k <= m.sol_nly(j); ++k) {
      n += m.sol_no3(k, j) + m.sol_nh3(k, j);
      p += m.sol_solp(k, j);
    }
    m.sol_sumno3(j) = n;
    m.sol_sumsolp(j) = p;
  }
}

void land_use_update_if_due(Model& m) {
  if (m.no_lup < 1 || m.no_lup > kLandUseUpdates) return;
  if (m.i != m.ida_lup(m.no_lup) || m.iyr != m.iyr_lup(m.no_lup)) return;
  resetlu(m);
  ++m.no_lup;
}

// Moves HRU j's schedule one operation on, back to the first after the last.
void next_operation(Model& m, int j) {
  ++m.nop(j);
  if (m.nop(j) > m.nopmx(j)) m.nop(j) = 1;
}

void simulate_day(Model& m, const CommandRoutines& routines, std::vector<real>& deposition) {
  if (m.ievent > 0 && m.idt < 60) m.io.screen.write("(3x,I5,a6,i4)", m.iyr, "  day:", m.iida);
  if (m.mo_chk != m.i_mo) ++m.immo;
  sim_initday(m);
  sum_soil_nutrients(m);
  if (m.iyr == m.fcstyr && m.i == m.fcstday) switch_to_forecast(m);

  if (++m.nd_30 > 30) m.nd_30 = 1;
  const bool printed = m.curyr > m.nyskip;
  if (printed) ++m.ndmo(m.i_mo);

  if (m.pcpsim < 3) clicon(m);
  if (m.iatmodep == 2) read_daily_deposition(m, deposition);
  land_use_update_if_due(m);
  command(m, routines);
  if (printed) check_day_sums(m);

  // In a run that begins after day 180 the southern hemisphere changes
  // its management year in mid-year.
  if (m.idaf > 180 && m.i == 180)
    for (int j = 1; j <= m.nhru; ++j)
      if (m.sub_lat(m.hru_sub(j)) < 0) change_management_year(m, j);

  if (printed) {
    writed(m);
    if (m.isol == 1) soil_write(m);
  }
  m.iida = m.i + 1;
  xmon(m);
  if (printed) {
    writem(m);
    m.mo_atmo = std::min(m.mo_atmo, kDepositionMonths);
  } else if (m.mo_chk != m.i_mo) {
    // The month-end report step does not run in skipped years; the
    // monthly deposition record still follows the calendar.
    advance_deposition_month(m);
  }
}

void year_end(Model& m) {
  for (int j = 1; j <= m.nhru; ++j) {
    m.ihru = j;
    if (m.biomix(j) > 0.001f) newtillmix(m, j, m.biomix(j));

    const int plant = m.idplt(j);
    if (plant > 0 && m.idc(plant) == 7) m.curyr_mat(j) = std::min(m.curyr_mat(j) + 1, m.mat_yrs(plant));

    const real years = static_cast<real>(m.curyr);
    m.tnylda(j) = (m.tnylda(j) * years + m.tnyld(j)) / (years + 1);

    // The southern hemisphere has had its change on day 180 when the run
    // began after that day; every other HRU changes its year here, so a
    // northern HRU's schedule goes on also in such a run.
    if (m.idaf <= 180 || m.sub_lat(m.hru_sub(j)) >= 0) change_management_year(m, j);

    if (m.mgtop(m.nop(j), j) == kEndOfYear) {
      next_operation(m, j);
      if (m.mgtop(m.nop(j), j) == kEndOfYear) m.yr_skip(j) = 1;  // a year without operations
    }
  }
}

}  // namespace

void change_management_year(Model& m, int j) {
  m.ihru = j;
  if (m.mgtop(m.nop(j), j) != kEndOfYear) {
    m.dorm_flag = 1;
    operatn(m);
    m.dorm_flag = 0;
  }
  next_operation(m, j);
  m.phubase(j) = 0;
  m.yr_skip(j) = 0;
}

void simulate(Model& m) { simulate(m, model_routines()); }

void simulate(Model& m, const CommandRoutines& routines) {
  // The values of one daily deposition record, read each day.
  std::vector<real> deposition(m.iatmodep == 2 && m.matmo > 0 ? 4 * static_cast<std::size_t>(m.matmo) : 0);

  for (m.curyr = 1; m.curyr <= m.nbyr; ++m.curyr) {
    m.io.screen.write("(1x,' Executing year ', i4)", m.curyr);
    sim_inityr(m);
    std3(m);

    // Every year divisible by 4 is a leap year.
    m.leapyr = m.iyr % 4 == 0 ? 0 : 1;
    for (int k = 1; k <= 13; ++k) m.ndays(k) = m.leapyr == 0 ? m.ndays_leap(k) : m.ndays_noleap(k);

    m.id1 = m.curyr == 1 && m.idaf > 0 ? m.idaf : 1;
    const int last = m.curyr == m.nbyr && m.idal > 0 ? m.idal : 366 - m.leapyr;
    m.iida = m.id1;
    xmon(m);

    if (m.ifirstatmo == 1) {
      m.ifirstatmo = 0;
      if (m.iatmodep == 1) position_monthly_deposition(m);
    }

    int day = m.id1;
    for (; day <= last; ++day) {
      m.i = day;
      simulate_day(m, routines, deposition);
    }
    m.i = day;

    year_end(m);
    ++m.iyr;
  }
}

}  // namespace ws

// The month-end step: detects the end of a month, counts its days,
// writes the monthly lines, adds the month into the yearly tables, clears
// the monthly tables and hands over to the year-end step.
#include "output/output.h"
#include "output/report_steps.h"
#include "state/model.h"

namespace ws {
namespace {

bool last_day_of_run(const Model& m) { return m.curyr == m.nbyr && m.i == m.idal; }

// Days of the month being closed that the run simulated: from the run's
// first day in its first month, to the run's last day in its last month.
int days_in_month(const Model& m) {
  const int first = m.immo == 1 && m.idaf > 0 ? m.idaf : m.ndays(m.mo_chk) + 1;
  const int last = last_day_of_run(m) ? m.i : m.ndays(m.mo_chk + 1);
  return last - first + 1;
}

// Monthly watershed values kept per calendar month over the printed
// years: (column of wshd_aamon, entry of the watershed table).
constexpr int kMonthlyMeans[8][2] = {{1, 1}, {2, 39}, {3, 3}, {4, 4}, {5, 6}, {6, 7}, {7, 12}, {8, 108}};

}  // namespace

void writem(Model& m) {
  if (m.mo_chk == m.i_mo && !last_day_of_run(m)) return;

  ++m.mo_atmo;
  m.idlast = days_in_month(m);

  // The temperatures are means over the month's days.
  if (m.idlast > 0) {
    m.wshdmono(8) /= static_cast<real>(m.idlast);
    m.wshdmono(9) /= static_cast<real>(m.idlast);
  } else {
    m.wshdmono(8) = 0;
    m.wshdmono(9) = 0;
  }

  if (m.iprint != 2) {
    if (ReportFile* f = watershed_summary_file(m)) watershed_line(m, *f, "(i5,15f8.2,1x,4f8.2)", m.mo_chk, m.wshdmono, 1);
    if (m.iprint == 0) {
      pesticide_lines(m, PesticidePeriod::Month);
      reservoir_lines(m, false);
      hrumon(m);
      impndmon(m);
      submon(m);
      if (m.idlast > 0) rchmon(m, m.idlast);
      if (m.idlast > 0) rsedmon(m, m.idlast);
    }
  }

  for (const auto& [c, e] : kMonthlyMeans) m.wshd_aamon(m.mo_chk, c) += m.wshdmono(e);
  add_into(m.wshdyro, m.wshdmono);
  add_into(m.wpstyro, m.wpstmono);
  add_into(m.hruyro, m.hrumono);
  add_into(m.wtryr, m.wtrmon);
  add_into(m.subyro, m.submono);
  add_into(m.rchyro, m.rchmono);
  add_into(m.resouty, m.resoutm);
  add_into(m.hrupsty, m.hrupstm);
  clear_tables(m.wshdmono, m.wpstmono, m.hrumono, m.wtrmon, m.submono, m.rchmono, m.resoutm, m.hrupstm);

  writea(m);
}

}  // namespace ws

// The year-end step: the yearly watershed line, the channel dimensions,
// the yearly HRU, impoundment, subbasin, reach, sediment, pesticide and
// reservoir lines; then the year goes into the average-annual tables and
// the yearly tables are cleared.
#include "output/output.h"
#include "output/report_steps.h"
#include "state/model.h"

namespace ws {
namespace {

void channel_dimensions(Model& m) {
  ReportFile& f = m.io.chan_deg;
  f.line("");
  f.write("(a,i5,a)", " Year End", m.iyr, " Channel Dimensions ");
  f.line(" Reach    Depth (m)  Width (m)  Slope (m/m)");
  for (int r = 1; r <= m.nrch; ++r) f.write("(i4,3f12.4)", r, m.ch_d(r), m.ch_w(2, r), m.ch_s(2, r));
}

}  // namespace

void writea(Model& m) {
  // The year ends when the next day lies in an earlier month (December
  // was closed), or with the run.
  if (m.i_mo > m.mo_chk && !(m.curyr == m.nbyr && m.i == m.idal)) return;

  // Sums of twelve monthly mean temperatures, whatever months the year held.
  m.wshdyro(8) /= 12;
  m.wshdyro(9) /= 12;

  if (ReportFile* f = watershed_summary_file(m))
    watershed_line(m, *f, "(/i5,15f8.2,1x,5f8.2//)", m.iyr, m.wshdyro, 1);

  if (m.ideg == 1) channel_dimensions(m);

  if (m.iprint != 1) {
    pesticide_lines(m, PesticidePeriod::Year);
    hruyr(m);
    impndyr(m);
    subyr(m);
    rchyr(m);
    rsedyr(m);
    m.idlast = m.i - m.id1 + 1;
    for (int j = 1; j <= m.nres; ++j)
      for (int k : kReservoirMeans) m.resouty(k, j) /= static_cast<real>(m.idlast);
    reservoir_lines(m, true);
  }

  for (int j = 1; j <= m.nhru; ++j) {
    m.bio_aams(j) += m.bio_yrms(j);
    m.lai_aamx(j) += m.lai_yrmx(j);
    m.yldaa(j) += m.yldanu(j);
  }
  add_into(m.wshdaao, m.wshdyro);
  add_into(m.wpstaao, m.wpstyro);
  add_into(m.hruaao, m.hruyro);
  add_into(m.wtraa, m.wtryr);
  add_into(m.subaao, m.subyro);
  add_into(m.rchaao, m.rchyro);
  add_into(m.resouta, m.resouty);
  add_into(m.hrupsta, m.hrupsty);
  clear_tables(m.wshdyro, m.wpstyro, m.hruyro, m.wtryr, m.subyro, m.rchyro, m.resouty, m.hrupsty);
}

}  // namespace ws

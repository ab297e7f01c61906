// The daily report step: soil water by layer, the daily watershed line,
// pesticide loads by HRU, the reach and reach-sediment daily lines,
// channel velocity and depth; then the day's watershed and pesticide
// tables are added into the monthly ones.
#include "output/line_format.h"
#include "output/output.h"
#include "output/output_context.h"
#include "output/report_steps.h"
#include "state/model.h"

namespace ws {
namespace {

// Entries of the watershed table printed on the daily, monthly and
// yearly lines after the time field, in column order (PREC, SURQ, LATQ,
// GWQ, PERCOLATE, TILE Q, SW, ET, PET, WATER YIELD, SED YIELD, NO3 SURQ,
// NO3 LATQ, NO3 PERC, NO3 CROP, ORGANIC N, SOLUBLE P, ORGANIC P, TILENO3).
constexpr int kSummaryEntry[19] = {1, 3, 4, 104, 5, 109, 35, 7, 108, 6, 12, 42, 45, 46, 44, 40, 43, 41, 111};

void soil_water_lines(Model& m) {
  for (int j = 1; j <= m.nhru; ++j)
    m.io.output_swr.write("(i5,1x,i5,1x,500e12.4)", m.iida, j, items(&m.sol_st(1, j), m.sol_nly(j)));
}

// One line per day with the value of every reach, however many there are.
void reach_values_line(Model& m, ReportFile& f, const Array<real, 1>& v) {
  FormatText t;
  t.add("(2i5").values(m.nrch, {{m.nrch, "f12.4"}}).add(")");
  f.write(t.format(output_context(m).formats), m.iida, m.iyr, items(&v(1), m.nrch));
}

}  // namespace

ReportFile* watershed_summary_file(Model& m) {
  if (m.iscen == 1) return &m.io.output_std;
  if (m.isproj == 1) return &m.io.output2_std;
  return nullptr;
}

void watershed_line(Model& m, ReportFile& f, const char* format, int time, const FixedArray<real, 113>& table,
                    real sediment_divisor) {
  real v[19];
  for (int c = 0; c < 19; ++c) v[c] = table(kSummaryEntry[c]);
  v[6] = m.wshddayo(35);  // the soil water of the period's last day
  v[10] /= sediment_divisor;
  f.write(format, time, items(v, 19));
}

void writed(Model& m) {
  if (m.isto > 0) soil_water_lines(m);

  if (m.iprint == 1 || m.iprint == 3) {
    if (m.da_ha < 1e-9f) {
      // A watershed without land: only the reaches report the day.
      rchday(m);
      rseday(m);
      return;
    }
    if (ReportFile* f = watershed_summary_file(m))
      watershed_line(m, *f, "(i5,15f8.2,1x,4f8.2)", m.iida, m.wshddayo, m.da_ha);
    pesticide_lines(m, PesticidePeriod::Day);
    rchday(m);
    rseday(m);
  }

  if (m.itemp == 1 && m.nrch > 0) {
    reach_values_line(m, m.io.output_vel, m.vel_chan);
    reach_values_line(m, m.io.output_dep, m.dep_chan);
  }

  // The day's sediment as t/ha for the monthly sums.
  m.wshddayo(12) /= m.da_ha + 1e-6f;

  add_into(m.wshdmono, m.wshddayo);
  add_into(m.wpstmono, m.wpstdayo);
  add_into(m.hrupstm, m.hrupstd);
}

}  // namespace ws

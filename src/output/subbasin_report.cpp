// Subbasin report ("output.sub" and its binary twin "outputb.sub"): one
// line per subbasin and period, "BIGSUB" and the selected values of the 22
// subbasin values.  Every run of a multi-run simulation writes its lines.
#include <algorithm>
#include <type_traits>

#include "output/line_format.h"
#include "output/output.h"
#include "output/output_context.h"
#include "output/report_steps.h"
#include "state/calendar.h"
#include "state/model.h"

namespace ws {
namespace {

constexpr int kValues = kSubbasinLineValues;

// Accumulator entry of each value in the period lines; 0 for the soil
// water, which is the current one, and for the water-quality values,
// which the period lines print as 0.
constexpr int kPeriodEntry[kValues] = {1, 2, 5, 6, 0, 13, 3, 12, 4, 7, 8, 9, 10, 11, 14, 15, 16, 17, 0, 0, 0, 18};

enum class TimeField { DayOfYear, Dated, Period, Years };
static_assert(std::extent_v<decltype(OutputContext::subbasin_lines)> == static_cast<int>(TimeField::Years) + 1);

int select(const Model& m, const real* all, real* picked) {
  const int n = std::min(m.itotb, kValues);
  for (int k = 0; k < n; ++k) picked[k] = all[m.ipdvab(k + 1) - 1];
  return n;
}

const RecordFormat& line_format(OutputContext& c, TimeField time, int n) {
  return c.subbasin_lines[static_cast<int>(time)].get(c.formats, n, [&](FormatText& t) {
    t.add("('BIGSUB',i4,1x,i8,1x,");
    switch (time) {
      case TimeField::Dated: t.add("i2,1x,i2,1x,i4,1x,"); break;
      case TimeField::Years: t.add("f4.1,"); break;
      default: t.add("i4,"); break;
    }
    t.add("e10.5");
    if (time == TimeField::DayOfYear || time == TimeField::Dated)
      t.values(n, {{18, "e10.3"}, {1, "1x,e10.5"}, {3, "e10.3"}});
    else
      t.values(n, {{18, "f10.3"}, {1, "1x,e10.5"}, {3, "e10.3"}});
    // The dated line ends with the subbasin number again.
    t.add(time == TimeField::Dated ? ",i6)" : ")");
  });
}

void write_line(Model& m, int s, TimeField time, int period, real years, const real* picked, int n) {
  const RecordFormat& format = line_format(output_context(m), time, n);
  ReportFile& f = m.io.output_sub;
  const auto values = items(picked, n);
  switch (time) {
    case TimeField::DayOfYear:
    case TimeField::Period: f.write(format, s, m.subgis(s), period, m.sub_km(s), values); break;
    case TimeField::Dated:
      f.write(format, s, m.subgis(s), m.i_mo, icl(m, m.iida), m.iyr, m.sub_km(s), values, s);
      break;
    case TimeField::Years: f.write(format, s, m.subgis(s), years, m.sub_km(s), values); break;
  }
}

void period_lines(Model& m, const Array<real, 2>& table, TimeField time, int period, real years) {
  for (int s = 1; s <= m.subtot; ++s) {
    real all[kValues], picked[kValues];
    for (int k = 0; k < kValues; ++k) all[k] = kPeriodEntry[k] > 0 ? table(kPeriodEntry[k], s) : 0;
    all[5 - 1] = m.sub_sw(s);
    const int n = select(m, all, picked);
    write_line(m, s, time, period, years, picked, n);
  }
}

}  // namespace

void subday(Model& m) {
  const int s = m.hru_sub(m.ihru);
  const real sub_ha = m.sub_fr(s) * m.da_ha;
  const real all[kValues] = {m.sub_subp(s),   m.sub_snom(s),   m.sub_pet(s),
                             m.sub_etday(s),  m.sub_sw(s),     m.sub_sep(s),
                             m.sub_qd(s),     m.sub_gwq(s),    m.sub_wyld(s),
                             m.sub_sedy(s) / sub_ha,           m.sub_yorgn(s),
                             m.sub_yorgp(s),  m.sub_no3(s),    m.sub_solp(s),
                             m.sub_sedpa(s) + m.sub_sedps(s),  m.sub_latq(s),
                             m.sub_latno3(s), m.sub_gwno3(s),  m.sub_chl(s) / sub_ha,
                             m.sub_cbod(s) / sub_ha,           m.sub_dox(s) / sub_ha,
                             m.sub_tileno3(s)};
  real picked[kValues] = {};  // the first n are the selection
  const int n = select(m, all, picked);
  write_line(m, s, m.icalen == 1 ? TimeField::Dated : TimeField::DayOfYear, m.iida, 0, picked, n);
  if (m.ia_b == 1) m.io.outputb_sub.record(s, m.subgis(s), m.iida, m.sub_km(s), items(picked, n));
}

void submon(Model& m) { period_lines(m, m.submono, TimeField::Period, m.mo_chk, 0); }
void subyr(Model& m) { period_lines(m, m.subyro, TimeField::Period, m.iyr, 0); }
void subaa(Model& m, real years) { period_lines(m, m.subaao, TimeField::Years, 0, years); }

int subbasin_value_of_entry(int e) { return value_of_entry(kPeriodEntry, e); }

}  // namespace ws

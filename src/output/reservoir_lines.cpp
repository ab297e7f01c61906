// Monthly and yearly lines of the reservoir report ("output.rsv" and its
// projection copy "output2.rsv"): 41 values per reservoir in the order of
// the reservoir column headings.
#include "output/report_steps.h"
#include "state/model.h"

namespace ws {
namespace {

// Entry of the reservoir table printed in each column; 0 marks the two
// columns that print the reservoir's state at the period's end.
constexpr int kColumnEntry[41] = {0,  1,  2,  19, 17, 18, 3,  4,  5,  22, 23, 38, 24, 25,
                                  36, 26, 27, 39, 28, 29, 40, 30, 31, 41, 32, 33, 37, 34,
                                  35, 0,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16};

bool is_mean(int entry) {
  for (int k : kReservoirMeans)
    if (k == entry) return true;
  return false;
}

}  // namespace

void reservoir_lines(Model& m, bool yearly) {
  // The run decides the file: the first set in a plain run, the
  // projection copy in both runs of a projection, the first set with the
  // year appended in the first run of isproj 2; no line in other runs.
  ReportFile* f = nullptr;
  bool with_year = false;
  if (m.iscen == 1 && m.isproj == 0) {
    f = &m.io.output_rsv;
  } else if (m.isproj == 1) {
    f = &m.io.output2_rsv;
  } else if (m.isproj == 2 && m.iscen == 1) {
    f = &m.io.output_rsv;
    with_year = true;
  }
  if (!f) return;

  const Array<real, 2>& t = yearly ? m.resouty : m.resoutm;
  const int period = yearly ? m.iyr : m.mo_chk;
  for (int j = 1; j <= m.nres; ++j) {
    const bool operating = yearly ? m.iyr >= m.iyres(j)
                                  : m.iyres(j) < m.iyr || (m.iyres(j) == m.iyr && m.mo_chk >= m.mores(j));
    if (!operating) continue;
    real v[41];
    for (int c = 0; c < 41; ++c) {
      const int e = kColumnEntry[c];
      if (e == 0) continue;
      v[c] = t(e, j);
      if (!yearly && is_mean(e)) v[c] /= static_cast<real>(m.idlast);
    }
    v[0] = m.res_vol(j);
    v[29] = m.res_seci(j);
    if (with_year)
      f->write("('RES   ',i8,1x,i4,41e12.4,1x,i4)", j, period, items(v, 41), m.iyr);
    else
      f->write("('RES   ',i8,1x,i4,41e12.4)", j, period, items(v, 41));
  }
}

int reservoir_value_of_entry(int e) { return value_of_entry(kColumnEntry, e); }

}  // namespace ws

// Pesticide loads by HRU ("output.pst"): the daily, monthly and yearly
// lines of the HRUs that carried pesticide to the channel in the period.
#include <vector>

#include "output/output_context.h"
#include "output/report_steps.h"
#include "state/model.h"

namespace ws {
namespace {

// The dissolved and sorbed loads of HRU j by pesticide, in pairs, from a
// table (pesticide, quantity, HRU); the sum of the pairs.
real gather_pairs(const Array<real, 3>& t, int j, int npmx, std::vector<real>& pairs) {
  // Sized to the number of pesticides once; later lines reuse it.
  pairs.resize(2 * static_cast<std::size_t>(npmx));
  real sum = 0;
  for (int k = 1; k <= npmx; ++k) {
    pairs[2 * (k - 1)] = t(k, 1, j);
    pairs[2 * (k - 1) + 1] = t(k, 2, j);
    sum += t(k, 1, j) + t(k, 2, j);
  }
  return sum;
}

}  // namespace

void pesticide_lines(Model& m, PesticidePeriod period) {
  if (m.iprp != 1 || m.npmx <= 0) return;
  std::vector<real>& pairs = output_context(m).pesticide_pairs;
  const Array<real, 3>& t = period == PesticidePeriod::Day     ? m.hrupstd
                            : period == PesticidePeriod::Month ? m.hrupstm
                                                               : m.hrupsty;
  for (int j = 1; j <= m.nhru; ++j) {
    if (m.hrupest(j) != 1) continue;
    if (gather_pairs(t, j, m.npmx, pairs) <= 0) continue;
    const auto loads = items(pairs.data(), static_cast<long>(pairs.size()));
    switch (period) {
      case PesticidePeriod::Day:
        m.io.output_pst.write("(1x,a5,a4,1x,i4,1x,i3,1x,250(e16.4,1x))", m.subnum(j), m.hruno(j), m.iyr, m.iida,
                              loads);
        break;
      case PesticidePeriod::Month:
        m.io.output_pst.write("(1x,a5,a4,1x,i4,1x,i3,1x,250(e16.4,1x))", m.subnum(j), m.hruno(j), m.iyr,
                              m.mo_chk, loads);
        break;
      case PesticidePeriod::Year:
        m.io.output_pst.write("(1x,a5,a4,1x,i4,4x,1x,250(e16.4,1x))", m.subnum(j), m.hruno(j), m.iyr, loads);
        break;
    }
  }
}

// The average-annual loads of every HRU with pesticides, whatever their
// size, after the heading line.
void pesticide_average_lines(Model& m, real years) {
  if (m.iprp != 1) return;
  std::vector<real>& pairs = output_context(m).pesticide_pairs;
  m.io.output_pst.line("Average Annual Loadings");
  for (int j = 1; j <= m.nhru; ++j) {
    if (m.hrupest(j) != 1) continue;
    gather_pairs(m.hrupsta, j, m.npmx > 0 ? m.npmx : 0, pairs);
    m.io.output_pst.write("(1x,a5,a4,1x,f4.0,4x,1x,250(e16.4,1x))", m.subnum(j), m.hruno(j), years,
                          items(pairs.data(), static_cast<long>(pairs.size())));
  }
}

}  // namespace ws

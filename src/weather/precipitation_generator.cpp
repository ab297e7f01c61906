// Generated daily precipitation: a first-order Markov chain decides
// whether the day is wet, and a skewed normal or a mixed exponential
// distribution gives the amount of a wet day.
#include <cmath>

#include "state/model.h"
#include "weather/weather.h"

namespace ws {

void pgen(Model& m, int j) {
  const int isb = m.hru_sub(j);
  const int mon = m.i_mo;

  // Wet or dry, given yesterday's state (1 dry, 2 wet).
  const float vv = aunif(m.rndseed(m.idg(1), j));
  if (vv > m.pr_w(m.npcp(j), mon, isb)) {
    m.subp(j) = 0.0f;
    return;
  }

  const float va = aunif(m.rndseed(m.idg(3), j));
  float amount;
  if (m.idist != 0) {
    amount = std::pow(-std::log(va), m.rexp) * m.pcp_stat(mon, 1, isb) * m.rcor;
  } else {
    // Skewed normal: a standard normal deviate taken through the
    // Wilson-Hilferty transform with the month's skew coefficient.
    const float skew = m.pcp_stat(mon, 3, isb);
    const float r6 = skew / 6.0f;
    float xlv = dstn1(m.rnd3(j), va);
    m.rnd3(j) = va;
    xlv = (xlv - r6) * r6 + 1.0f;
    xlv = (xlv * xlv * xlv - 1.0f) * 2.0f / skew;
    amount = (xlv * m.pcp_stat(mon, 2, isb) + m.pcp_stat(mon, 1, isb)) * m.pcf(mon, isb);
  }
  m.subp(j) = amount < 0.1f ? 0.1f : amount;

  if (m.ievent > 0 && m.pcpsim == 2) pgenhr(m, j);
}

}  // namespace ws

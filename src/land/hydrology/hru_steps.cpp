// The step runoff and sediment of an HRU brought to its day: what the
// impoundments, filter strips and load caps take from or give to the
// day's surface water and sediment yield is taken from or given to the
// steps in proportion, so that the steps carry the day's yield.
#include "land/hydrology/hydrology.h"
#include "state/model.h"

namespace ws {

real step_runoff_of_day(const Model& m, integer j) {
  const real base = m.latq(j) + m.gw_q(j) + m.qtile + m.gw_qdeep(j);
  const real quick = m.qdr(j) - base;
  return quick > 0 ? quick : 0;
}

void match_steps_to_day(Model& m, integer j) {
  const integer n = m.nstep;
  if (m.ievent <= 0 || n <= 0) return;
  const real even = 1.0f / static_cast<real>(n);

  real water = 0, sediment = 0;
  for (integer k = 1; k <= n; ++k) {
    water += m.hhqday(k) + m.ubnrunoff(k);
    sediment += m.hhsedy(j, k) + m.ubntss(k);
  }

  const real quick = step_runoff_of_day(m, j);
  if (quick != water) {
    if (water > 0) {
      const real f = quick / water;
      for (integer k = 1; k <= n; ++k) {
        m.hhqday(k) *= f;
        m.ubnrunoff(k) *= f;
      }
    } else {
      // Water released on a day without runoff leaves evenly.
      for (integer k = 1; k <= n; ++k) m.hhqday(k) = quick * even;
    }
  }

  const real yield = m.sedyld(j) > 0 ? m.sedyld(j) : 0;
  if (yield != sediment) {
    if (sediment > 0) {
      const real f = yield / sediment;
      for (integer k = 1; k <= n; ++k) {
        m.hhsedy(j, k) *= f;
        m.ubntss(k) *= f;
      }
    } else if (quick > 0) {
      // Sediment released without eroded steps goes with the water.
      for (integer k = 1; k <= n; ++k) m.hhsedy(j, k) = yield * (m.hhqday(k) + m.ubnrunoff(k)) / quick;
    } else {
      for (integer k = 1; k <= n; ++k) m.hhsedy(j, k) = yield * even;
    }
  }
}

}  // namespace ws

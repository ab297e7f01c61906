// Muskingum routing of a reach in a daily run: the day is cut into
// sub-steps fitted to the reach's storage time, and each sub-step's
// outflow follows from its inflow and the last sub-step's inflow and
// outflow.
#include <algorithm>

#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"
#include "state/model.h"

namespace ws {

namespace {

// Sub-steps of the day for the routing parameter y = 2 K (1 - x) (h).
struct SubSteps {
  int count;
  real hours;
};
SubSteps sub_steps(real y) {
  if (y >= 24) return {1, 24};
  if (y >= 12) return {2, 12};
  if (y >= 6) return {4, 6};
  return {24, 1};
}

}  // namespace

MuskingumCoefficients muskingum_coefficients(real k, real x, real dt) {
  const real y = 2 * k * (1 - x);
  const real d = dt + y;
  return {(dt - 2 * k * x) / d, (dt + 2 * k * x) / d, (y - dt) / d};
}

real muskingum_storage_time(const Model& m, integer j) { return m.msk_co1 * m.phi(10, j) + m.msk_co2 * m.phi(13, j); }

void rtmusk(Model& m) {
  const integer j = m.inum1;
  // The two weights of the storage time constants sum to 1 from now on.
  const real weights = m.msk_co1 + m.msk_co2;
  if (weights > 0) {
    m.msk_co1 /= weights;
    m.msk_co2 /= weights;
  }
  const real k = muskingum_storage_time(m, j);
  const SubSteps steps = sub_steps(2 * k * (1 - m.msk_x));
  const real h = steps.hours;
  const MuskingumCoefficients c = muskingum_coefficients(k, m.msk_x, h);
  const real inflow = (1 - m.rnum1) * m.varoute(slot::kWater, m.inum2) / steps.count;
  const bool first_day = m.curyr == 1 && m.iida == m.id1;

  real out_day = 0, loss_day = 0, evap_day = 0;
  for (int step = 1; step <= steps.count; ++step) {
    const real q = (m.rchstor(j) + inflow) / (h * 3600);
    const ChannelFlow f = daily_depth(m, j, q);
    if (!(q > 0)) {
      m.sdti = 0;
      m.vel_chan(j) = 0;
      m.rchstor(j) = 0;
      m.flwin(j) = 0;
      m.flwout(j) = 0;
      continue;
    }
    m.vel_chan(j) = q / m.rcharea;
    m.rttime = m.ch_l2(j) * 1000 / (3600 * m.vel_chan(j));
    if (first_day) m.flwin(j) = m.flwout(j) = m.rchstor(j);
    const real available = m.rchstor(j) + inflow;
    real out = std::clamp(c.c1 * inflow + c.c2 * m.flwin(j) + c.c3 * m.flwout(j), real{0}, available);
    real stored = std::max(real{0}, available - out);
    const ReachLosses lost = take_daily_losses(m, j, f, h, out, stored);
    m.rchstor(j) = stored;
    m.flwout(j) = out;
    m.flwin(j) = inflow;
    out_day += out;
    loss_day += lost.transmission;
    evap_day += lost.evaporation;
  }
  m.rtwtr = std::max(real{0}, out_day);
  m.rttlc = loss_day;
  m.rtevp = evap_day;
  if (m.rchstor(j) < kLeftoverStorage) {
    m.rtwtr += m.rchstor(j);
    m.rchstor(j) = 0;
  }
}

}  // namespace ws

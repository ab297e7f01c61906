// Daily variable-storage routing of a reach: the day's water and the
// water stored in the reach leave by a storage coefficient of the travel
// time.
#include <algorithm>

#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"
#include "state/model.h"

namespace ws {

void rtday(Model& m) {
  const integer j = m.inum1;
  const real inflow = (1 - m.rnum1) * m.varoute(slot::kWater, m.inum2);
  const real water = inflow + m.rchstor(j);
  const real q = water / 86400;
  const ChannelFlow f = daily_depth(m, j, q);

  real out = 0, stored = 0;
  if (q > 0) {
    m.vel_chan(j) = q / m.rcharea;
    m.rttime = m.ch_l2(j) * 1000 / (3600 * m.vel_chan(j));
    const real coefficient = std::min(real{1}, 48 / (2 * m.rttime + 24));
    out = coefficient * water;
    stored = std::max(real{0}, water - out);
    const ReachLosses lost = take_daily_losses(m, j, f, 24, out, stored);
    m.rttlc = lost.transmission;
    m.rtevp = lost.evaporation;
  } else {
    m.sdti = 0;
    m.vel_chan(j) = 0;
    m.flwin(j) = 0;
    m.flwout(j) = 0;
  }
  m.rtwtr = std::max(real{0}, out);
  m.rchstor(j) = std::max(real{0}, stored);
  if (m.rchstor(j) < kLeftoverStorage) {
    m.rtwtr += m.rchstor(j);
    m.rchstor(j) = 0;
  }
}

}  // namespace ws

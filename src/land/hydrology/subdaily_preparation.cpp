// Sub-daily preparation of a subbasin, before its first HRU: the clock of
// hours since the subbasin's last wet step, the initial abstraction of its
// impervious surfaces (used up by rain, recovered by evaporation in dry
// steps), and the pumping plan of its retention-irrigation basins.
#include <algorithm>

#include "land/hydrology/hydrology.h"
#include "state/model.h"

namespace ws {
namespace {

// Rain above this depth per minute makes a step wet (mm/min).
constexpr real kWetStep = 0.017f;
// Basins pump only after this many hours without rain.
constexpr real kDryHours = 12;

// Evaporation and seepage of retention-irrigation basin i in one step (m3).
real basin_losses(const Model& m, integer i) {
  real loss = 0;
  for (long c = 1; c <= std::min<long>(2, m.ri_qloss.extent(2)); ++c) loss += m.ri_qloss(i, c);
  return loss;
}

}  // namespace

void sub_subbasin(Model& m) {
  m.ri_pmpvol.fill(0);
  m.ri_totpvol.fill(0);
  const integer j = m.ihru;
  const integer sb = m.hru_sub(j);
  const integer n = m.nstep;
  if (n <= 0) return;

  // Each subbasin keeps its own abstraction, dried by its own evaporation.
  m.abstinit = m.sub_abstinit(sb);
  const real recovery = m.sub_pet_last(sb) / static_cast<real>(n);
  m.hrnopcp(sb, 0) = m.hrnopcp(sb, n);
  for (integer k = 1; k <= n; ++k) {
    const real rain = m.rainsub(j, k);
    if (rain / static_cast<real>(m.idt) > kWetStep) {
      m.abstinit = std::max(0.0f, m.abstinit - rain);
      m.hrnopcp(sb, k) = 0;
    } else {
      m.hrnopcp(sb, k) = m.hrnopcp(sb, k - 1) + static_cast<real>(m.idt) / 60;
      m.abstinit = std::min(m.iabstr, m.abstinit + recovery);
    }
  }
  m.sub_abstinit(sb) = m.abstinit;

  real drained = 0;
  for (integer i = 1; i <= 10; ++i) drained += m.ri_fr(sb, i);
  if (!(drained > 0)) return;

  // The water each basin would hold through the day; the basins' own
  // storage is changed by the basin routing, which applies this plan.
  real hvol[10] = {};
  const integer basins = std::min(m.num_ri(sb), 10);
  for (integer i = 1; i <= basins; ++i) hvol[i - 1] = m.ri_qi(sb, i);
  for (integer k = 1; k <= n; ++k) {
    for (integer i = 1; i <= basins; ++i) {
      real& v = hvol[i - 1];
      if (m.hrnopcp(sb, k) > kDryHours) {
        const real pumped = std::min(m.ri_pumpv(sb, i), v);
        m.ri_pmpvol(i, k) = pumped;
        m.ri_totpvol(k) += pumped;
        v = std::max(0.0f, v - pumped - basin_losses(m, i));
      } else {
        v = std::max(0.0f, v - basin_losses(m, i));
      }
    }
  }
}

}  // namespace ws

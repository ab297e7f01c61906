// Retention-irrigation basins: a basin stores part of a subbasin's urban
// runoff, loses it to pumping for irrigation, seepage and evaporation, and
// overflows what it cannot hold; its suspended sediment settles towards a
// floor of 12 mg/L.  The rain on the basin falls on the subbasin's HRUs,
// which cover its surface too, and reaches it with their runoff.
#include <algorithm>
#include <cmath>

#include "land/impoundments/structural_practices.h"
#include "state/model.h"

namespace ws {

namespace {

// Concentration (mg/L) below which the basin's sediment no longer settles.
constexpr real kSettledConc = 12;

}  // namespace

void ri_pond(Model& m, integer kk, Array<real, 2>& flw, Array<real, 2>& sed) {
  const integer sb = m.inum1;
  const real sub_ha = m.sub_fr(sb) * m.da_ha;
  const real idt = static_cast<real>(m.idt);
  const real steps = static_cast<real>(m.nstep);
  const real sa = m.ri_sa(sb, kk);
  const real vol_max = m.ri_vol(sb, kk);
  const real seep_step = m.ri_k(sb, kk) * sa / 1000 / 60 * idt;
  const real et_step = m.ri_evrsv(sb, kk) * sa * m.pet_day / 1000 / 1440 * idt;
  const real drained_m2 = sub_ha * 10000 - sa;
  const real to_mm = drained_m2 > 0 ? 1000 / drained_m2 : 0;
  // The seepage recharges every HRU of the subbasin: a depth over all of it.
  const real to_land_mm = sub_ha > 0 ? 1000 / (sub_ha * 10000) : 0;
  const real settling_area = m.ri_dep(sb, kk) > 0 ? vol_max / m.ri_dep(sb, kk) : 0;

  // The day's pumping was planned from the water the basin held at the start
  // of the day, and the subbasin's HRUs have been irrigated with it: each step
  // pumps its planned volume first, and seepage and evaporation take only the
  // water beyond what the later steps of the plan still pump.
  real still_planned = 0;
  for (integer ii = 1; ii <= m.nstep; ++ii) still_planned += std::max(m.ri_pmpvol(kk, ii), 0.0f);

  real qpnd = m.ri_qi(sb, kk);
  real mass = m.ri_sedi(sb, kk);
  for (integer ii = 1; ii <= m.nstep; ++ii) {
    const real qin = 10 * flw(1, ii) * (sub_ha - sa / 10000);
    const real sedin = sed(1, ii);
    qpnd += qin;

    // Overflow carries the inflow's concentration, or the basin's own when
    // nothing flows in.
    real qout = 0, sed_over = 0;
    if (qpnd > vol_max) {
      qout = qpnd - vol_max;
      sed_over = qin > 0 ? qout * sedin / qin : qout * mass / qpnd;
      sed_over = std::min(sed_over, sedin + mass);
      qpnd = vol_max;
    }
    real sedconc = qpnd > 0 ? (sedin + mass - sed_over) / qpnd * 1e6f : 0;

    // Pumping, seepage and evaporation in that order, each from what is left.
    const real planned = std::max(m.ri_pmpvol(kk, ii), 0.0f);
    still_planned = std::max(still_planned - planned, 0.0f);
    const real qpump = std::min(planned, qpnd);
    const real spare = std::max(qpnd - qpump - still_planned, 0.0f);
    const real qseep = std::min(seep_step, spare);
    const real qet = std::min(et_step, spare - qseep);
    qpnd = std::max(qpnd - qpump - qseep - qet, 0.0f);
    m.bmp_recharge(sb) += qseep * to_land_mm;

    if (sedconc > kSettledConc) {
      const real h = settling_area > 0 ? qpnd / settling_area : 0;
      const real rate = h > 0 ? std::min(41.1f * std::pow(h, -0.999f), 134.8f) : 134.8f;
      sedconc = (sedconc - kSettledConc) * std::exp(-(1 / steps) * rate) + kSettledConc;
    }

    flw(1, ii) = qin * to_mm;
    flw(2, ii) = qout * to_mm;
    flw(3, ii) = qpump * to_mm;
    sed(2, ii) = sed_over;
    sed(3, ii) = sedconc * qpump / 1e6f;
    mass = sedconc * qpnd / 1e6f;
  }
  m.ri_qi(sb, kk) = qpnd;
  m.ri_sedi(sb, kk) = mass;
  m.ri_qloss(kk, 1) = et_step;
  m.ri_qloss(kk, 2) = seep_step;
}

}  // namespace ws

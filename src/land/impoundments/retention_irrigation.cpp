// Retention-irrigation basins: a basin stores part of a subbasin's urban
// runoff, loses it to seepage, evaporation and pumping for irrigation, and
// overflows what it cannot hold; its suspended sediment settles towards a
// floor of 12 mg/L.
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
  const real settling_area = m.ri_dep(sb, kk) > 0 ? vol_max / m.ri_dep(sb, kk) : 0;

  real qpnd = m.ri_qi(sb, kk);
  real mass = m.ri_sedi(sb, kk);
  for (integer ii = 1; ii <= m.nstep; ++ii) {
    const real qin = 10 * flw(1, ii) * (sub_ha - sa / 10000) + m.precipdt(ii + 1) * sa / 1000;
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

    // Seepage, evaporation and pumping in that order, each from what is left.
    const real qseep = std::min(seep_step, qpnd);
    const real qet = std::min(et_step, qpnd - qseep);
    const real qpump = std::min(std::max(m.ri_pmpvol(kk, ii), 0.0f), qpnd - qseep - qet);
    qpnd = std::max(qpnd - qseep - qet - qpump, 0.0f);
    if (drained_m2 > 0) m.bmp_recharge(sb) += qseep / drained_m2 * 1000;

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

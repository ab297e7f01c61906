// Irrigation from the reservoir of the reservoir command in hand: the HRUs
// whose scheduled or automatic irrigation of the day draws on it take
// their water from its storage, in HRU order, before its water balance.
#include <algorithm>

#include "land/land.h"
#include "routing/routing_steps.h"
#include "state/model.h"

namespace ws {

namespace {

// Source code of a reservoir.
constexpr integer kReservoirSource = 2;

// Today's application of HRU j: 1 a scheduled irrigation, 2 an automatic
// one on the HRU's water-stress trigger, 0 none.
integer application(const Model& m, integer j) {
  if (m.auto_wstr(j) > 0 && irrigation_wanted(m, j)) return 2;
  return m.irr_flag(j);
}

}  // namespace

void irr_res(Model& m) {
  const integer jres = m.inum1;
  for (integer j = 1; j <= m.nhru; ++j) {
    m.hru_slabs.prefetch_pass_values(j + HruSlabs::kPassAhead);
    const integer flag = application(m, j);
    if (flag <= 0) continue;
    // The source of today's application: the scheduled operation's or the
    // automatic irrigation's.
    const bool scheduled = flag == 1;
    const integer source = scheduled ? m.irr_sc(j) : m.irr_sca(j);
    const integer number = scheduled ? m.irr_no(j) : m.irr_noa(j);
    if (source != kReservoirSource || number != jres) continue;

    m.irrsc(j) = source;
    m.irrno(j) = number;
    m.sq_rto = scheduled ? m.irrsq(j) : m.irr_asq(j);
    real limit = -1;  // none
    if (scheduled)
      limit = m.irramt(j) < 1.e-6f ? m.sol_sumfc(j) : m.irramt(j);
    else if (flag == 2)
      limit = m.irr_mx(j);

    // What the storage can deliver after the losses on the way, as a depth
    // over the HRU (10 m3 per mm and ha).
    const real cnv = 10 * m.hru_ha(j);
    if (!(cnv > 0)) continue;  // no field to put the water on
    const real eff = irrigation_efficiency(m.irr_eff(j));
    real vmm = m.res_vol(jres) * eff / cnv;
    if (limit >= 0) vmm = std::min(vmm, limit);
    if (!(vmm > 0)) continue;

    irrigate(m, j, vmm, scheduled ? Irrigation::kScheduled : Irrigation::kAutomatic);
    m.irramt(j) = vmm;
    if (m.imgt == 1) log_automatic_irrigation(m, j, scheduled && m.pot_fr(j) > 1.e-6f ? vmm : m.aird(j));
    // The whole application leaves the reservoir, its runoff share and the
    // losses on the way too.
    m.res_vol(jres) = std::max(0.0f, m.res_vol(jres) - cnv * vmm / eff);
  }
}

}  // namespace ws

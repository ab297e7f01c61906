// Irrigation from the reservoir of the reservoir command in hand: the HRUs
// whose scheduled or automatic irrigation of the day draws on it take
// their water from its storage, in HRU order, before its water balance.
#include <algorithm>
#include <string_view>

#include "common/items.h"
#include "land/land.h"
#include "routing/routing_steps.h"
#include "state/model.h"

namespace ws {

namespace {

// Source code of a reservoir.
constexpr integer kReservoirSource = 2;

// Irrigation line of the management log.
constexpr std::string_view kIrrigationLine =
    "(a5,1x,a4,3i6,1x,e10.5,1x,2a15,7f10.2,10x,f10.2,70x,i10,10x,i10)";

// Today's application of HRU j: 1 a scheduled irrigation, 2 an automatic
// one on the HRU's water-stress trigger, 0 none.
integer application(const Model& m, integer j) {
  if (m.auto_wstr(j) > 0) {
    if (m.wstrs_id(j) == 1 && m.auto_wstr(j) > m.strsw(j)) return 2;
    if (m.wstrs_id(j) == 2 && m.sol_sumfc(j) - m.sol_sw(j) > m.auto_wstr(j)) return 2;
  }
  return m.irr_flag(j);
}

// Share of the water taken from the reservoir that reaches the field; an
// efficiency never set loses nothing.
real efficiency(real e) { return e > 0 ? e : 1.0f; }

void log_application(Model& m, integer j, real depth) {
  const real state[7] = {m.phubase(j), m.phuacc(j),     m.sol_sw(j),     m.bio_ms(j),
                         m.sol_rsd(1, j), m.sol_sumno3(j), m.sol_sumsolp(j)};
  m.io.output_mgt.write(kIrrigationLine, m.subnum(j), m.hruno(j), m.iyr, m.i_mo, m.iida, m.hru_km(j),
                        std::string_view{}, std::string_view{" AUTOIRR"}, items(state, 7), depth, m.irrsc(j),
                        m.irrno(j));
}

}  // namespace

void irr_res(Model& m) {
  const integer jres = m.inum1;
  for (integer j = 1; j <= m.nhru; ++j) {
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
    const real eff = efficiency(m.irr_eff(j));
    real vmm = m.res_vol(jres) * eff / cnv;
    if (limit >= 0) vmm = std::min(vmm, limit);
    if (!(vmm > 0)) continue;

    irrigate(m, j, vmm);
    m.irramt(j) = vmm;
    if (m.imgt == 1) log_application(m, j, m.pot_fr(j) > 1.e-6f ? vmm : m.aird(j));
    // The whole application leaves the reservoir, its runoff share and the
    // losses on the way too.
    m.res_vol(jres) = std::max(0.0f, m.res_vol(jres) - cnv * vmm / eff);
  }
}

}  // namespace ws

// The two aquifers of an HRU: the water that left the soil profile
// reaches them through an exponential recharge delay and is split between
// the shallow and the deep aquifer; the shallow aquifer gives base flow to
// the reach above its threshold storage and revap back towards the root
// zone, the deep aquifer its own slow return flow.  Nitrate follows the
// recharge into the shallow aquifer and leaves it with its outflows.
#include <algorithm>

#include "land/hydrology/hydrology.h"
#include "state/model.h"

namespace ws {

void gwmod(Model& m) {
  const integer j = m.ihru;
  const real delay = m.gw_delaye(j);
  const real alpha = m.alpha_bfe(j);

  // Today's new water, extra recharge included, enters the delay once.
  const real arriving = m.sepbtm(j) + m.gwq_ru(j) + m.tloss + m.twlpnd + m.twlwet + m.rchrg_src(j);
  m.rchrg(j) = (1 - delay) * arriving + delay * m.rchrg(j);
  if (m.rchrg(j) < 1e-6f) m.rchrg(j) = 0;
  m.gwq_ru(j) = 0;

  m.gwseep = m.rchrg_dp(j) * m.rchrg(j);
  m.deepst(j) += m.gwseep;
  m.shallst(j) += m.rchrg(j) - m.gwseep;

  m.gwht(j) = std::max(1e-6f, m.gwht(j) * alpha + m.rchrg(j) * (1 - alpha) /
                                                   (800 * m.gw_spyld(j) * m.alpha_bf(j) + 1e-6f));

  if (m.shallst(j) > m.gwqmn(j)) {
    m.gw_q(j) = m.gw_q(j) * alpha + (m.rchrg(j) - m.gwseep) * (1 - alpha);
  } else {
    m.gw_q(j) = 0;
  }

  // Revap, never below its threshold storage.
  m.revapday = m.gw_revap(j) * m.pet_day;
  if (m.shallst(j) < m.revapmn(j)) {
    m.revapday = 0;
  } else {
    m.shallst(j) -= m.revapday;
    if (m.shallst(j) < m.revapmn(j)) {
      m.revapday += m.shallst(j) - m.revapmn(j);
      m.shallst(j) = m.revapmn(j);
    }
  }

  // Base flow, never below its threshold storage.
  if (m.shallst(j) < m.gwqmn(j)) {
    m.gw_q(j) = 0;
  } else {
    m.shallst(j) -= m.gw_q(j);
    if (m.shallst(j) < m.gwqmn(j)) {
      m.gw_q(j) += m.shallst(j) - m.gwqmn(j);
      m.shallst(j) = m.gwqmn(j);
    }
  }
}

void gwmod_deep(Model& m) {
  const integer j = m.ihru;
  const real alpha = m.alpha_bfe_d(j);
  m.gw_qdeep(j) = m.gw_qdeep(j) * alpha + m.gwseep * (1 - alpha);
  m.deepst(j) -= m.gw_qdeep(j);
}

void gw_no3(Model& m) {
  const integer j = m.ihru;
  const real delay = m.gw_delaye(j);
  if (m.rchrg_n(j) < 1e-6f) m.rchrg_n(j) = 0;
  m.rchrg_n(j) = (1 - delay) * m.percn(j) + delay * m.rchrg_n(j);
  m.shallst_n(j) += m.rchrg_n(j);
  if (m.shallst_n(j) < 1e-6f) m.shallst_n(j) = 0;

  if (m.shallst(j) < 1e-6f) m.shallst(j) = 0;
  if (m.gw_q(j) < 1e-6f) m.gw_q(j) = 0;
  if (m.revapday < 1e-6f) m.revapday = 0;
  if (m.gwseep < 1e-6f) m.gwseep = 0;

  // Concentration of the aquifer water and of what leaves it today.
  const real vv = m.shallst(j) + m.gw_q(j) + m.revapday + m.gwseep;
  real xx = 0;
  if (vv > 1) {
    xx = m.shallst_n(j) / vv;
    if (xx < 1e-6f) xx = 0;
  }
  m.no3gw(j) = m.gw_q(j) * xx;
  real n = m.shallst_n(j) - m.no3gw(j) - std::max(1e-6f, m.revapday * xx) - std::max(1e-6f, m.gwseep * xx);
  n = std::max(0.0f, n);
  m.shallst_n(j) = std::max(0.0f, n * m.gw_nloss(j));
}

void gwnutr(Model& m) {
  const integer j = m.ihru;
  m.minpgw(j) = m.gwminp(j) * m.gw_q(j) / 100;
}

}  // namespace ws

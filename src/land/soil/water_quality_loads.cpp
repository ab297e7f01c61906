// In-stream quality of the water an HRU yields on the day: chlorophyll-a
// from the nutrients it carries, the carbonaceous oxygen demand of the
// organic carbon on its sediment, and the dissolved oxygen left of the
// saturation concentration.
#include <algorithm>
#include <cmath>

#include "common/numeric.h"
#include "land/hru_chain.h"
#include "state/model.h"

namespace ws {

void subwq(Model& m) {
  const integer j = m.ihru;
  const real wtmp = water_temperature_of_air(m.tmpav(j));
  const real tk = wtmp > 0.1f ? wtmp + 273.15f : 273.25f;

  // The HRU's water yield of the day from its components as they stand
  // now: surface runoff, lateral flow, tile flow and both groundwater
  // flows.  The yield itself (qdr) is formed later in the day, after the
  // lag, filter-strip and practice steps, and is not written here.
  real yield = m.surfq(j) + m.latq(j) + m.qtile + m.gw_q(j) + m.gw_qdeep(j);
  if (yield < 0) yield = 0;
  if (yield <= 0.0001f) {
    m.chl_a(j) = 0;
    m.cbodu(j) = 0;
    m.doxq(j) = 0;
    return;
  }

  m.chl_a(j) = m.chla_subco * 100 * (m.sedorgn(j) + m.surqno3(j)) / yield;

  // Organic carbon leaving with the sediment (kg).
  real org_c = 0;
  if (m.czenk == 2) {
    org_c = m.sedc_d(j) * m.hru_ha(j);
  } else {
    org_c = m.sol_cbn(1, j) / 100 * m.enratio * m.sedyld(j) * 1000;
  }
  m.cbodu(j) = 2.7f * org_c / (yield * m.hru_km(j));

  // Oxygen saturation of fresh water at tk (mg/l), Benson and Krause,
  // taken again only when tk differs from the temperature it was last
  // taken at (the HRUs of a subbasin mostly share their temperature).
  if (m.soxy_hru_tk != tk) {
    const real tk2 = tk * tk;
    const real tk3 = tk2 * tk;
    const real tk4 = tk2 * tk2;
    m.soxy_hru_tk = tk;
    m.soxy_hru = std::exp(-139.3441f + 157570.1f / tk - 6.642308e7f / tk2 + 1.2438e10f / tk3 - 8.621949e11f / tk4);
  }
  m.soxy = m.soxy_hru;
  m.doxq(j) = std::min(m.soxy, m.soxy * std::exp(-0.1f * m.cbodu(j)));
}

}  // namespace ws

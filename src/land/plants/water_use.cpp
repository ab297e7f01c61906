// Consumptive water use of an HRU: the month's daily withdrawals from its
// pond and its shallow and deep aquifers.
#include "common/numeric.h"
#include "land/hru_chain.h"
#include "state/model.h"

namespace ws {

void watuse(Model& m) {
  const integer j = m.ihru;
  const integer mo = m.i_mo;
  m.pnd_vol(j) = at_least_zero(m.pnd_vol(j) - m.wupnd(mo, j) * 10000);

  // The HRU's share of the subbasin's use (10^4 m3 a day) comes out of its
  // own aquifers, as a depth over the HRU.  A negative use from the
  // shallow aquifer is water brought in: it recharges the aquifer.
  const real m3_per_mm = 10 * m.hru_ha(j);
  m.rchrg_src(j) = 0;
  const real shallow = m.wushal(mo, j) * 10000 / m3_per_mm;
  if (m.wushal(mo, j) < 0) {
    m.rchrg_src(j) = -shallow;
  } else {
    m.shallst(j) = at_least_zero(m.shallst(j) - shallow);
  }
  m.deepst(j) = at_least_zero(m.deepst(j) - m.wudeep(mo, j) * 10000 / m3_per_mm);
}

}  // namespace ws

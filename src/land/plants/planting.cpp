// Planting: a new crop starts on the HRU with a fresh growth state, its
// initial leaf area and biomass, the rooting depth of the season and,
// when the operation carries one, a new curve number.
#include <algorithm>
#include <cmath>

#include "land/land.h"
#include "land/plants/plants.h"
#include "state/model.h"

namespace ws {

void plantop(Model& m) {
  const integer j = m.ihru;
  m.igro(j) = 1;
  m.idorm(j) = 0;
  m.phuacc(j) = 0;
  m.plantn(j) = 0;
  m.plantp(j) = 0;
  m.plt_et(j) = 0;
  m.plt_pet(j) = 0;
  m.laimxfr(j) = 0;
  m.olai(j) = 0;
  m.hvstiadj(j) = 0;
  m.rwt(j) = 0;
  m.strsw_sum(j) = 0;
  m.strstmp_sum(j) = 0;
  m.strsn_sum(j) = 0;
  m.strsp_sum(j) = 0;
  m.strsa_sum(j) = 0;
  m.icr(j) += 1;
  if (m.icr(j) > m.icrmx(j)) m.icr(j) = 1;

  // Without an initial leaf area the cover in place is kept.
  if (m.lai_init > 0) {
    m.laiday(j) = m.lai_init;
    m.bio_ms(j) = m.bio_init;
  }

  const real roots = 1000 * m.rdmx(m.idplt(j));
  const real profile = m.sol_nly(j) >= 1 ? m.sol_z(m.sol_nly(j), j) : roots;
  m.sol_zmx(j) = std::isnan(profile) ? roots : std::min(profile, roots);

  if (m.cnop > 0) curno(m, m.cnop, j);
}

}  // namespace ws

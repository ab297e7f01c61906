/*
 * Adds up one HRU's organic nitrogen layer by layer without changing the model; a profile with no
 * layers gives 0.
 */
#include "state/soil_pools.h"

#include "state/model.h"

namespace ws {

real profile_organic_n(const Model& m, int j) {
  real orgn = 0;
  for (int l = 1; l <= m.sol_nly(j); ++l) {
    switch (m.czenk) {
      case 1: {
        // Depths are cumulative, so layers below the first subtract the depth above.
        const real thickness = l == 1 ? m.sol_z(1, j) : m.sol_z(l, j) - m.sol_z(l - 1, j);
        // Rock-free soil in kg/ha: 100 mm at density 1.5 without rock gives 1,500,000, so a sol_n
        // of 0.1 percent adds 1500.
        const real mass = thickness / 1000 * 10000 * m.sol_bd(l, j) * 1000 * (1 - m.sol_rock(l, j) / 100);
        orgn += m.sol_n(l, j) / 100 * mass + m.sol_fon(l, j) + m.sol_mn(l, j);
        break;
      }
      case 2:
        orgn += m.sol_lmn(l, j) + m.sol_lsn(l, j) + m.sol_hpn(l, j) + m.sol_hsn(l, j) + m.sol_bmn(l, j);
        break;
      // Any czenk other than 1 or 2 is summed here.
      default:
        orgn += m.sol_aorgn(l, j) + m.sol_orgn(l, j) + m.sol_fon(l, j);
        break;
    }
  }
  return orgn;
}

}  // namespace ws

// The soil-nutrient report "output.snu": each day, for every HRU, the
// residue on the surface, the phosphorus, nitrate, organic nitrogen and
// organic phosphorus of the whole profile, and the day's curve number.
#include "output/output.h"
#include "state/model.h"
#include "state/soil_pools.h"

namespace ws {

void soil_write(Model& m) {
  for (int j = 1; j <= m.nhru; ++j) {
    real solp_t = 0, solno3_t = 0, solorgn_t = 0, solorgp_t = 0;
    // The organic nitrogen is that of the pools of the soil-carbon model
    // the run uses, in kg/ha as the watershed summary gives it; without a
    // known model nothing is summed.
    if (m.czenk >= 0 && m.czenk <= 2) {
      for (int ly = 1; ly <= m.sol_nly(j); ++ly) {
        solp_t += m.sol_solp(ly, j);
        solno3_t += m.sol_no3(ly, j);
        solorgp_t += m.sol_orgp(ly, j);
      }
      solorgn_t = profile_organic_n(m, j);
    }
    m.io.output_snu.write("('SNU   ',i4,1x,a5,a4,1x,6f10.2)", m.i, m.subnum(j), m.hruno(j), m.sol_rsd(1, j), solp_t,
                          solno3_t, solorgn_t, solorgp_t, m.cnday(j));
  }
}

}  // namespace ws

// The sub-daily hydrograph report "hourq.out": the step water of the
// output hydrograph of the command in hand.
#include "routing/routing.h"
#include "state/hydrograph_slots.h"
#include "state/model.h"

namespace ws {

void print_hyd(Model& m) {
  if (m.iphr <= 0 || m.curyr <= m.nyskip) return;
  const integer o = m.ihout;
  for (int k = 1; k <= m.nstep; ++k)
    m.io.hourq_out.write("(4i6,1x,e10.5)", m.iyr, m.iida, k, o, m.hhvaroute(slot::kWater, o, k));
}

}  // namespace ws

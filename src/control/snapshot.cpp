// Snapshot of the initial state, taken once before the first of several
// runs so that every run starts from the state the start-up built.
#include "control/run_control.h"
#include "control/snapshot_pairs.h"
#include "state/model.h"

namespace ws {

void storeinitial(Model& m) {
  m.ivar_orig(1) = m.iyr;
  m.ivar_orig(2) = m.pcpsim;
  m.ivar_orig(3) = m.tmpsim;
  m.ivar_orig(4) = m.rhsim;
  m.ivar_orig(5) = m.slrsim;
  m.ivar_orig(6) = m.wndsim;
  m.ogen = m.igen;
  m.orig_nd30 = m.nd_30;
  m.orig_mochk = m.mo_chk;
  m.orig_imo = m.i_mo;
  m.orig_nolup = m.no_lup;
  for_each_saved_array(m, [](auto& live, auto& saved) { saved.copy_from(live); });
}

}  // namespace ws

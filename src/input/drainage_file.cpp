// Subsurface-drainage file of an HRU: blocks of a title and six parameters
// of the tile-drainage method, one value a line.  A later block replaces
// what an earlier one gave, as far as it goes; every line may be left out,
// and what the file does not give is left 0 for the basin values.
#include "input/hru_file_checks.h"
#include "input/subbasin_readers.h"
#include "state/model.h"

namespace ws {

void readsdr(Model& m) {
  const int j = m.ihru;
  TextReader& in = m.io.hru_sdr;
  CloseOnExit closing(in);
  while (in.skip_opt() && in.free_opt(m.re(j)) && in.free_opt(m.sdrain(j)) && in.free_opt(m.drain_co(j)) &&
         in.free_opt(m.pc(j)) && in.free_opt(m.latksatf(j)) && in.free_opt(m.sstmaxd(j))) {
  }
}

}  // namespace ws

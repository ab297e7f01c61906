// The water-use file of a subbasin: monthly withdrawals from ponds, the reach and the shallow and
// deep aquifers.  Every line may be missing; what is not given is no withdrawal.
#include "common/items.h"
#include "common/text_input.h"
#include "input/subbasin_readers.h"
#include "state/model.h"

namespace ws {

void readwus(Model& m) {
  TextReader& in = m.io.sub_wus;
  const int i = m.i;
  real pond[12] = {}, shallow[12] = {}, deep[12] = {};

  in.skip_opt();
  in.skip_opt();
  in.skip_opt();
  // Each kind takes two rows of six months.
  in.fixed_opt("(6f10.1)", items(pond, 6));
  in.fixed_opt("(6f10.1)", items(pond + 6, 6));
  in.fixed_opt("(6f10.1)", items(&m.wurch(1, i), 6));
  in.fixed_opt("(6f10.1)", items(&m.wurch(7, i), 6));
  in.fixed_opt("(6f10.1)", items(shallow, 6));
  in.fixed_opt("(6f10.1)", items(shallow + 6, 6));
  in.fixed_opt("(6f10.1)", items(deep, 6));
  in.fixed_opt("(6f10.1)", items(deep + 6, 6));

  for (int j = m.nhru + 1; j <= m.nhru + m.hrutot(i); ++j) {
    for (int mon = 1; mon <= 12; ++mon) {
      m.wupnd(mon, j) = pond[mon - 1];
      m.wushal(mon, j) = shallow[mon - 1];
      m.wudeep(mon, j) = deep[mon - 1];
    }
  }
  if (m.hrutot(i) > 0) m.ihru = m.nhru + m.hrutot(i);
  in.close();
}

}  // namespace ws

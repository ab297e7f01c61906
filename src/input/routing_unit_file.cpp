// Routing-unit file of a landscape routing-unit command: the unit's
// overland slope length and slope, and the share of the unit's area that
// each HRU of its subbasin occupies, from which the unit's area-weighted
// soil erodibility follows.
//
// The ten header lines may be missing (the channel values among them are
// not used); one line per HRU of the subbasin, in the subbasin's HRU
// order, is required.  The caller closes the file.
#include "common/text_input.h"
#include "input/input.h"
#include "state/model.h"

namespace ws {

void readru(Model& m) {
  TextReader& in = m.io.ru;
  const int iru = m.iru;
  const int isub = m.isub;

  // Header values, 0 where the file ends before them.  The unit's area is
  // the command's, and the overland roughness and the unit's channel are
  // not used by the landscape routing.
  real area = 0, ovsl = 0, ovs = 0, ov_n = 0, ch_len = 0, ch_slope = 0, ch_width = 0, ch_cond = 0, ch_n = 0;
  in.skip_opt();
  for (real* v : {&area, &ovsl, &ovs, &ov_n, &ch_len, &ch_slope, &ch_width, &ch_cond, &ch_n}) in.free_opt(*v);
  if (ovsl < 1.e-6f) ovsl = 50.0f;

  // The HRU lines, each an HRU number (not used) and the HRU's fraction of the unit.
  real ru_k = 0;
  for (int j = 1; j <= m.hrutot(isub); ++j) {
    const int h = m.hru1(isub) + j - 1;
    int hru_number = 0;
    in.free(hru_number, m.hru_rufr(iru, h));
    ru_k += m.usle_k(h) * m.hru_rufr(iru, h);
  }

  m.ru_k(isub, iru) = ru_k;
  m.ru_ovsl(isub, iru) = ovsl;
  m.ru_ovs(isub, iru) = ovs;
  m.ru_ktc(isub, iru) = 0;
}

}  // namespace ws

// The elevation-band snow file of a subbasin: snowfall temperature, melt base temperature, the
// two melt factors and the snow-pack temperature lag of each of its ten bands.
#include "common/items.h"
#include "common/text_input.h"
#include "input/subbasin_readers.h"
#include "input/value_checks.h"
#include "state/model.h"

namespace ws {

void readsno(Model& m) {
  TextReader& in = m.io.sub_sno;
  const int i = m.i;

  in.skip();
  // A file that ends early leaves the bands of the missing lines as they are.
  in.fixed_opt("(10f8.3)", items(&m.sub_sftmp(1, i), 10));
  in.fixed_opt("(10f8.3)", items(&m.sub_smtmp(1, i), 10));
  in.fixed_opt("(10f8.3)", items(&m.sub_smfmx(1, i), 10));
  in.fixed_opt("(10f8.3)", items(&m.sub_smfmn(1, i), 10));
  in.fixed_opt("(10f8.3)", items(&m.sub_timp(1, i), 10));
  for (int b = 1; b <= 10; ++b)
    require_value(in, m.sub_timp(b, i) <= 1, m.sub_timp(b, i), "the snow-pack temperature lag factor must be at most 1");

  for (int b = 1; b <= 10; ++b) {
    if (m.sub_sftmp(b, i) <= 0) m.sub_sftmp(b, i) = m.sftmp;
    if (m.sub_smtmp(b, i) <= 0) m.sub_smtmp(b, i) = m.smtmp;
    if (m.sub_smfmx(b, i) <= 0) m.sub_smfmx(b, i) = m.smfmx;
    if (m.sub_smfmn(b, i) <= 0) m.sub_smfmn(b, i) = m.smfmn;
    if (m.sub_timp(b, i) <= 0) m.sub_timp(b, i) = m.timp;
  }
  in.close();
}

}  // namespace ws

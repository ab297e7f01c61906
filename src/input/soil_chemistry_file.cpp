// Soil-chemistry file of an HRU: initial nitrogen and phosphorus of each
// soil layer, the phosphorus percolation coefficients, and the pesticides
// present on the plants and in the soil at the start.  Every line may be
// left out: what the file does not give keeps its value.
#include <algorithm>

#include "common/items.h"
#include "input/hru_file_checks.h"
#include "input/subbasin_readers.h"
#include "state/model.h"

namespace ws {
namespace {

// A layer row: a label in columns 1-27, then one field of 12 columns per
// layer, at most 10 layers.
constexpr const char* kLayerRow = "(27x,10f12.2)";
constexpr long kRowFields = 10;

// Reads the titles, the five layer rows and the pesticide lines, as far as
// the file goes.
void read_contents(Model& m, TextReader& in, int j) {
  const long n = std::min(m.sol_no3.extent(1), kRowFields);
  if (!(in.skip_opt() && in.skip_opt() && in.skip_opt())) return;
  if (!in.fixed_opt(kLayerRow, items(&m.sol_no3(1, j), n))) return;
  if (!in.fixed_opt(kLayerRow, items(&m.sol_orgn(1, j), n))) return;
  if (!in.fixed_opt(kLayerRow, items(&m.sol_solp(1, j), n))) return;
  if (!in.fixed_opt(kLayerRow, items(&m.sol_orgp(1, j), n))) return;
  if (!in.fixed_opt(kLayerRow, items(&m.pperco_sub(1, j), n))) return;
  if (!(in.skip_opt() && in.skip_opt() && in.skip_opt())) return;

  // Pesticide lines: database number, amount on the plants, amount in the
  // soil (kg/ha), enrichment ratio.
  const long lines = m.npno.extent(1);
  for (long line = 1; line <= lines; ++line) {
    int number = 0;
    real on_plants = 0, in_soil = 0, enrichment = 0;
    if (!in.free_opt(number, on_plants, in_soil, enrichment)) return;
    if (number <= 0) continue;
    m.hrupest(j) = 1;
    const int k = register_pesticide(m, in, number);
    m.plt_pst(k, j) = on_plants;
    m.sol_pst(k, j, 1) = in_soil;
    m.pst_enr(k, j) = enrichment;
  }
}

}  // namespace

void readchm(Model& m) {
  const int j = m.ihru;
  {
    TextReader& in = m.io.hru_chm;
    CloseOnExit closing(in);
    read_contents(m, in, j);
  }
  for (long k = 1; k <= m.pperco_sub.extent(1); ++k)
    if (m.pperco_sub(k, j) <= 1e-6f) m.pperco_sub(k, j) = m.pperco_bsn;
}

}  // namespace ws

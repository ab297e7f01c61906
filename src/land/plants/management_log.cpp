// The management log "output.mgt": one record per logged operation, and
// the checks and warnings of operations that name what does not exist.
#include <algorithm>
#include <string>

#include "common/items.h"
#include "land/plants/plants.h"
#include "state/model.h"

namespace ws {

void mgt_record(Model& m, integer j, const MgtRecord& r) {
  // A caller may pass its own biomass: harvest_and_kill hands over the value saved before
  // harvkillop ran, since m.bio_ms(j) is read only here, after the operation.
  const real state[7] = {m.phubase(j),    m.phuacc(j),     m.sol_sw(j),     r.bio_ms ? *r.bio_ms : m.bio_ms(j),
                         m.sol_rsd(1, j), m.sol_sumno3(j), m.sol_sumsolp(j)};
  // A null array is written as zero items, whatever count came with it.
  m.io.output_mgt.write(r.format, m.subnum(j), m.hruno(j), m.iyr, m.i_mo, m.iida, m.hru_km(j), r.name, r.label,
                        items(state, 7), items(r.values, r.values ? r.nvalues : 0),
                        items(r.ints, r.ints ? r.nints : 0));
}

namespace {

template <class Table>
bool named(const Table& names, integer n, long count) {
  // The range tests must come first: && stops there, so names(n) is not read out of range. A blank
  // name counts as no entry.
  return n >= 1 && n <= count && n <= static_cast<long>(names.size()) && !names(n).blank();
}

}  // namespace

// The smaller of count and array extent is the limit: with mcrdb 120 and extent 100, plant 110
// does not exist.
bool plant_exists(const Model& m, integer n) { return named(m.cpnm, n, std::min<long>(m.mcrdb, m.idc.extent(1))); }
bool fertiliser_exists(const Model& m, integer n) {
  return named(m.fertnm, n, std::min<long>(m.mfdb, m.fminn.extent(1)));
}
bool tillage_exists(const Model& m, integer n) {
  return named(m.tillnm, n, std::min<long>(m.mtil, m.effmix.extent(1)));
}
bool pesticide_exists(const Model& m, integer n) {
  return named(m.pname, n, std::min<long>(m.mpdb, m.pst_wof.extent(1)));
}

void mgt_warning(Model& m, integer j, std::string_view text) {
  // Opened by the first warning if nothing has opened it before.
  if (!m.io.screen.is_open()) m.io.screen.open_standard_output();
  m.io.screen.line(" Warning: HRU " + std::to_string(j) + ", year " + std::to_string(m.iyr) + ", day " +
                   std::to_string(m.iida) + ": " + std::string(text));
}

}  // namespace ws

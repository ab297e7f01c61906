// Pesticide on an HRU: a scheduled application sprayed on the canopy and
// the soil surface or injected at a depth, and continuous applications
// at a fixed interval.  Only the applied amount times the application
// efficiency reaches plant and soil.
#include "land/hru_chain.h"
#include "land/plants/plants.h"
#include "state/model.h"

namespace ws {
namespace {

// The continuous-pesticide record writes the HRU label in seven columns.
constexpr std::string_view kContinuousPesticideFormat = "(a5,1x,a7,3i6,1x,e10.5,1x,2a15,7f10.2,20x,f10.2)";

// Sequence number among the simulated pesticides of database entry id; 0
// for a pesticide that no HRU's files name, which is not simulated.
integer simulated_pesticide(const Model& m, integer id) {
  if (id < 1 || id > m.nope.extent(1)) return 0;
  const integer k = m.nope(id);
  return k >= 1 && k <= m.plt_pst.extent(1) ? k : 0;
}

// Amount xx of pesticide k (kg/ha) sprayed on HRU j: the canopy catches
// its share, the rest reaches the surface layer.
void spray(Model& m, integer j, integer k, real xx) {
  const real gc = canopy_share(m.laiday(j));
  m.plt_pst(k, j) += gc * xx;
  m.sol_pst(k, j, 1) += (1 - gc) * xx;
}

void count_applied(Model& m, integer j, integer k, real xx) {
  if (m.curyr > m.nyskip) m.wshd_pstap(k) += xx * m.hru_dafr(j);
}

}  // namespace

void apply(Model& m) {
  const integer j = m.ihru;
  const integer k = simulated_pesticide(m, m.ipest);
  if (k == 0) return;
  const real xx = m.pst_kg * m.ap_ef(m.ipest);
  if (m.pst_dep <= 1e-6f) {
    spray(m, j, k, xx);
  } else {
    // Injected: into the layer that holds the depth, a depth on a layer's
    // bottom belonging to the layer below; below the profile the bottom
    // layer takes it.
    const integer nly = m.sol_nly(j);
    integer l = 1;
    while (l < nly && m.sol_z(l, j) <= m.pst_dep) ++l;
    m.sol_pst(k, j, l) += xx;
  }
  count_applied(m, j, k, xx);
}

void conapply(Model& m) {
  const integer j = m.ihru;
  if (m.iday_pest(j) == m.ipst_freq(j)) {
    m.iday_pest(j) = 1;
    const integer k0 = static_cast<integer>(m.cpst_id(j));
    const integer k = simulated_pesticide(m, k0);
    if (k != 0) {
      const real xx = m.cpst_kg(j) * m.ap_ef(k0);
      spray(m, j, k, xx);
      count_applied(m, j, k, xx);
    }
    if (m.imgt == 1)
      mgt_record(m, j,
                 {.format = kContinuousPesticideFormat, .label = "CONT PEST", .values = &m.cpst_kg(j), .nvalues = 1});
  } else {
    m.iday_pest(j) += 1;
  }
  if (m.ndcpst(j) == m.pest_days(j)) {
    m.ndcpst(j) = 0;
    m.icpst(j) = 0;
    m.iday_pest(j) = 0;
  }
}

}  // namespace ws

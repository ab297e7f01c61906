// Pesticide of an HRU on the foliage and in the soil layers: wash-off by
// rain from the leaves to the soil surface, first-order degradation,
// movement of the dissolved part with percolation, surface runoff and
// lateral flow, and the sorbed part carried off with the eroded sediment.
// Amounts below 1e-4 kg/ha are too small to act on and are left in place.
#include <algorithm>
#include <cmath>

#include "land/hru_chain.h"
#include "state/model.h"

namespace ws {
namespace {

// Least amount (kg/ha) that washes off, degrades, moves or erodes.
constexpr real kLeast = 1e-4f;

}  // namespace

void washp(Model& m) {
  const integer j = m.ihru;
  if (m.hrupest(j) == 0) return;
  for (integer k = 1; k <= m.npmx; ++k) {
    const integer kk = m.npno(k);
    if (kk <= 0) continue;
    real& leaves = m.plt_pst(k, j);
    if (leaves < kLeast) continue;
    const real xx = std::min(leaves, m.pst_wof(kk) * leaves);
    m.sol_pst(k, j, 1) += xx;
    leaves -= xx;
  }
}

void decay(Model& m) {
  const integer j = m.ihru;
  if (m.hrupest(j) == 0) return;
  // The degraded amounts count towards the watershed total once the
  // years without output are over, like every other watershed sum.
  const bool counted = m.curyr > m.nyskip;
  const real fr = m.hru_dafr(j);
  const integer nly = m.sol_nly(j);
  const integer npmx = m.npmx;
  // The pesticides, one view per array over the pesticide.
  const auto npno = m.npno.column();
  const auto decay_s = m.decay_s.column();
  const auto decay_f = m.decay_f.column();
  const auto pstdg = m.wshd_pstdg.column();
  const auto plt_pst = m.plt_pst.column(j);
  for (integer k = 1; k <= npmx; ++k) {
    const integer kk = npno(k);
    if (kk <= 0) continue;
    const real in_soil = decay_s(kk);
    for (integer ly = 1; ly <= nly; ++ly) {
      real& pst = m.sol_pst(k, j, ly);
      if (pst < kLeast) continue;
      const real old = pst;
      pst = old * in_soil;
      if (counted) pstdg(k) += (old - pst) * fr;
    }
    real& leaves = plt_pst(k);
    if (leaves >= kLeast) {
      const real old = leaves;
      leaves = old * decay_f(kk);
      if (counted) pstdg(k) += (old - leaves) * fr;
    }
  }
}

void pestlch(Model& m) {
  const integer j = m.ihru;
  if (m.hrupest(j) == 0) return;
  const integer nly = m.sol_nly(j);
  const integer npmx = m.npmx;
  const real percop = m.percop;
  const real surfq = m.surfq(j);
  // The pesticides of the HRU, one view per array over the pesticide.
  const auto npno = m.npno.column();
  const auto pst_wsol = m.pst_wsol.column();
  const auto zdb = m.zdb.column(j);
  const auto pst_surq = m.pst_surq.column(j);
  const auto pstsol = m.pstsol.column();
  const auto lat_pst = m.lat_pst.column();
  // From the top down, so that pesticide percolating into a layer can
  // move on from it the same day.
  for (integer ly = 1; ly <= nly; ++ly) {
    const real dg = m.sol_z(ly, j) - (ly > 1 ? m.sol_z(ly - 1, j) : 0.0f);
    const real qsurf = ly == 1 ? surfq : 0.0f;
    const real prk = m.sol_prk(ly, j);
    const real lat = m.flat(ly, j);
    const real vf = prk + qsurf + lat;
    // No pesticide leaves a layer that no water leaves; only the top
    // layer's equilibrium water is wanted all the same.
    if (ly > 1 && vf <= 0) continue;
    const real bd = m.sol_bd(ly, j);
    const real ul = m.sol_ul(ly, j);
    const auto kp = m.sol_kp.column(j, ly);
    const auto pst_l = m.sol_pst.column(j, ly);
    // The layer below, where percolating pesticide goes (none below the
    // bottom layer: there the view is the layer's own and is not used).
    const auto pst_below = m.sol_pst.column(j, ly < nly ? ly + 1 : ly);
    for (integer k = 1; k <= npmx; ++k) {
      const integer kk = npno(k);
      if (kk <= 0) continue;
      // Water that holds the layer's pesticide in equilibrium with the
      // sorbed part (mm); the sediment step reads the top layer's.
      const real zdb1 = kp(k) * bd * dg + ul;
      if (ly == 1) zdb(k) = zdb1;

      real& pst = pst_l(k);
      if (pst < kLeast || vf <= 0) continue;
      // Pesticide taken into solution by the water leaving the layer.
      const real xx = pst * (1 - std::exp(-vf / (zdb1 + 1e-6f)));
      // Concentrations (kg/ha per mm) up to the solubility; at the surface
      // the runoff and lateral flow carry only percop times the
      // concentration of the water percolating into the soil.
      const real solubility = pst_wsol(kk) / 100;
      real co = 0;
      real csurf = 0;
      if (ly == 1) {
        co = std::min(solubility, xx / (percop * (qsurf + lat) + prk + 1e-6f));
        csurf = percop * co;
      } else {
        co = std::min(solubility, xx / (prk + lat + 1e-6f));
        csurf = co;
      }

      const real yy = std::min(pst, co * prk);
      pst -= yy;
      if (ly < nly) {
        pst_below(k) += yy;
      } else {
        pstsol(k) = yy;
      }
      if (ly == 1) {
        const real surq = std::min(pst, csurf * surfq);
        pst_surq(k) = surq;
        pst -= surq;
      }
      const real lateral = std::min(pst, csurf * lat);
      pst -= lateral;
      lat_pst(k) += lateral;
    }
  }
}

// iwave 0, the one value the land phase passes, takes the sediment of the
// HRU in hand from its own top layer.
void pesty(Model& m, integer /*iwave*/) {
  const integer j = m.ihru;
  if (m.hrupest(j) == 0) return;
  for (integer k = 1; k <= m.npmx; ++k) {
    if (m.npno(k) <= 0) continue;
    const real xx = m.sol_pst(k, j, 1);
    if (xx < kLeast) continue;
    const real er = m.pst_enr(k, j) > 0 ? m.pst_enr(k, j) : m.enratio;
    // Sorbed concentration in the soil (mg/kg), enriched on the sediment.
    const real conc = 100 * m.sol_kp(k, j, 1) * xx / (m.zdb(k, j) + 1e-10f);
    const real sed = 0.001f * conc * m.sedyld(j) / m.hru_ha(j) * er;
    m.pst_sed(k, j) = std::clamp(sed, 0.0f, xx);
    m.sol_pst(k, j, 1) = xx - m.pst_sed(k, j);
  }
}

}  // namespace ws

// Constituents that leave the HRU with eroded sediment: the enrichment
// ratio of the fine, nutrient-rich fraction in the sediment, and the
// organic and mineral phosphorus the sediment carries off the top layer.
#include <algorithm>
#include <cmath>

#include "land/hru_chain.h"
#include "land/soil/soil.h"
#include "state/model.h"

namespace ws {
namespace {

// Takes loss from a pool; a pool that would turn negative is emptied.
// Returns the part of the loss the pool could not give (0 or negative).
real take(real& pool, real loss) {
  pool -= loss;
  if (pool >= 0) return 0;
  const real short_by = pool;
  pool = 0;
  return short_by;
}

}  // namespace

// Both routines have a subbasin form (iwave > 0, the subbasin's number):
// the runoff volume and the top layer's pools and bulk density are then
// the subbasin's, each HRU weighted by its share of the subbasin, and the
// loads are spread over the subbasin's area; the subbasin form changes no
// pool.
void enrsb(Model& m, integer iwave) {
  const integer j = m.ihru;
  if (m.sedyld(j) < 0.0001f) {
    m.sedyld(j) = 0;
    m.sanyld(j) = 0;
    m.silyld(j) = 0;
    m.clayld(j) = 0;
    m.sagyld(j) = 0;
    m.lagyld(j) = 0;
  }
  // Sediment concentration of the runoff (t/m3): the finer the load, the
  // richer it is in attached constituents.
  const real runoff = iwave > 0 ? subbasin_weighted(m, iwave, [&](integer h) { return m.surfq(h); }) *
                                      m.sub_fr(iwave) * m.da_ha
                                : m.hru_ha(j) * m.surfq(j);
  const real cy = 0.1f * m.sedyld(j) / (runoff + 1e-6f);
  m.enratio = cy > 1e-6f ? std::min(3.5f, 0.78f * std::pow(cy, -0.2468f)) : 0.0f;
}

namespace {

// Organic, active and stable mineral phosphorus with the sediment of HRU j
// from top-layer pools of the given sizes (kg/ha) over a layer of bulk
// density bd, the sediment spread over area_ha.
void sediment_p(Model& m, integer j, real xxo, real actp, real stap, real bd, real area_ha) {
  const real total = xxo + actp + stap;
  real porgp = 0, pminpa = 0, pminps = 0;
  if (total > 0.001f) {
    porgp = xxo / total;
    pminpa = actp / total;
    pminps = stap / total;
  }
  // Phosphorus concentration of the eroded soil, enriched as the fine
  // fraction is, times the sediment mass per hectare.
  const real er = m.erorgp(j) > 0.001f ? m.erorgp(j) : m.enratio;
  const real conc = total * er / (bd * m.sol_z(1, j) / 100);
  const real sedp = 0.001f * conc * m.sedyld(j) / area_ha;
  m.sedorgp(j) = sedp * porgp;
  m.sedminpa(j) = sedp * pminpa;
  m.sedminps(j) = sedp * pminps;
}

}  // namespace

void psed(Model& m, integer iwave) {
  const integer j = m.ihru;
  if (iwave > 0) {
    const real xxo = subbasin_weighted(
        m, iwave, [&](integer h) { return m.sol_orgp(1, h) + m.sol_fop(1, h) + m.sol_mp(1, h); });
    const real actp = subbasin_weighted(m, iwave, [&](integer h) { return m.sol_actp(1, h); });
    const real stap = subbasin_weighted(m, iwave, [&](integer h) { return m.sol_stap(1, h); });
    const real bd = subbasin_weighted(m, iwave, [&](integer h) { return m.sol_bd(1, h); });
    sediment_p(m, j, xxo, actp, stap, bd, m.sub_fr(iwave) * m.da_ha);
    return;
  }
  real& orgp = m.sol_orgp(1, j);
  real& fop = m.sol_fop(1, j);
  real& mp = m.sol_mp(1, j);
  real& actp = m.sol_actp(1, j);
  real& stap = m.sol_stap(1, j);

  const real xxo = orgp + fop + mp;
  sediment_p(m, j, xxo, actp, stap, m.sol_bd(1, j), m.hru_ha(j));

  // The loads leave the pools; a thin top layer under heavy erosion can
  // lose no more than it holds.
  // Each organic pool gives its share of the organic load; the mineral
  // loads leave whether or not there is organic P.
  if (xxo > 0) {
    const real load = m.sedorgp(j);
    m.sedorgp(j) += take(orgp, load * (orgp / xxo));
    m.sedorgp(j) += take(fop, load * (fop / xxo));
    m.sedorgp(j) += take(mp, load * (mp / xxo));
  }
  m.sedminpa(j) += take(actp, m.sedminpa(j));
  m.sedminps(j) += take(stap, m.sedminps(j));
}

}  // namespace ws

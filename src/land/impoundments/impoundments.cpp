// Pieces shared by the HRU's pond and wetland.
#include "land/impoundments/impoundments.h"

#include <cmath>

namespace ws {

// Moves nutrients and sediment between an HRU's daily loads and the water it impounds, and lets
// them settle there. The pool and class getters return structs of references into the model, so a
// struct passed by value still changes the stored amounts. The pond captures loads first, then
// settles them, then releases a fraction with its outflow.
NutrientPools pond_pools(Model& m, integer j) {
  return {m.pnd_solp(j), m.pnd_psed(j), m.pnd_orgp(j), m.pnd_solpg(j),
          m.pnd_orgn(j), m.pnd_no3(j),  m.pnd_no3s(j), m.pnd_no3g(j)};
}

NutrientPools wetland_pools(Model& m, integer j) {
  return {m.wet_solp(j), m.wet_psed(j), m.wet_orgp(j), m.wet_solpg(j),
          m.wet_orgn(j), m.wet_no3(j),  m.wet_no3s(j), m.wet_no3g(j)};
}

SedimentClasses pond_classes(Model& m, integer j) {
  return {m.pnd_san(j), m.pnd_sil(j), m.pnd_cla(j), m.pnd_sag(j), m.pnd_lag(j)};
}

SedimentClasses wetland_classes(Model& m, integer j) {
  return {m.wet_san(j), m.wet_sil(j), m.wet_cla(j), m.wet_sag(j), m.wet_lag(j)};
}

void capture_loads(Model& m, integer j, NutrientPools p, real mass, real f) {
  // Two loads merge into this pool; release_loads returns the whole of it as surqsolp, so sedminpa
  // gets nothing back.
  p.solp += (m.surqsolp(j) + m.sedminpa(j)) * mass;
  p.psed += m.sedminps(j) * mass;
  p.orgp += m.sedorgp(j) * mass;
  p.solpg += m.minpgw(j) * mass;
  p.orgn += m.sedorgn(j) * mass;
  p.no3 += m.surqno3(j) * mass;
  p.no3s += m.latno3(j) * mass;
  p.no3g += m.no3gw(j) * mass;
  const real keep = 1 - f;
  m.surqsolp(j) *= keep;
  m.sedminpa(j) *= keep;
  m.sedminps(j) *= keep;
  m.sedorgp(j) *= keep;
  m.minpgw(j) *= keep;
  m.sedorgn(j) *= keep;
  m.surqno3(j) *= keep;
  m.latno3(j) *= keep;
  m.no3gw(j) *= keep;
}

void release_over_steps(Model& m, real f, real water, real sediment) {
  if (m.ievent <= 0) return;
  // With f 0.25, 8 mm already held and 3 mm released, 8 * 0.75 + 3 = 9 mm.
  m.qstore_rel = m.qstore_rel * (1 - f) + water;
  m.sedstore_rel = m.sedstore_rel * (1 - f) + sediment;
}

void release_loads(Model& m, integer j, NutrientPools p, real& chla, real x) {
  const real a = m.hru_ha(j);
  m.sedorgn(j) += x * p.orgn / a;
  m.surqno3(j) += x * p.no3 / a;
  m.latno3(j) += x * p.no3s / a;
  m.no3gw(j) += x * p.no3g / a;
  m.sedorgp(j) += x * p.orgp / a;
  m.sedminps(j) += x * p.psed / a;
  m.surqsolp(j) += x * p.solp / a;
  m.minpgw(j) += x * p.solpg / a;
  // Scaled only after the loads have taken x of the undiminished pools, so that mass is conserved.
  const real keep = 1 - x;
  p.orgn *= keep;
  p.no3 *= keep;
  p.no3s *= keep;
  p.no3g *= keep;
  p.orgp *= keep;
  p.psed *= keep;
  p.solp *= keep;
  p.solpg *= keep;
  chla *= keep;
}

real kept_after_settling(real ratio) {
  const real keep = 1 - ratio;
  return keep >= 0 ? keep : 0;  // a ratio that is not a number fails the test too
}

void settle_nutrients(NutrientPools p, real psetl, real nsetl, real sa, real vol) {
  // Rate times area (10000 m2 per ha) over volume is the fraction settled: 0.01 m/day over 2 ha of
  // 1000 m3 gives 0.2, keeping 0.8. A zero volume empties the pools.
  const real phos = kept_after_settling(psetl * sa * 10000 / vol);
  const real nitro = kept_after_settling(nsetl * sa * 10000 / vol);
  p.solp *= phos;
  p.psed *= phos;
  p.orgp *= phos;
  p.solpg *= phos;
  p.orgn *= nitro;
  p.no3 *= nitro;
  p.no3s *= nitro;
  p.no3g *= nitro;
}

void settle_to_equilibrium(real& sed, real nsed, real stl, SedimentClasses c) {
  if (sed <= nsed) return;
  // With sed 0.3, nsed 0.1 and stl 0.5, settled is 0.2 and d is 0.1; a lag of 0.04 goes to 0 and
  // san gives up the other 0.06.
  const real settled = nsed + stl * (sed - nsed);
  real d = sed - settled;
  sed = settled;
#pragma GCC unroll 12  // the list's pointers fold into direct accesses
  for (real* cls : {&c.lag, &c.san, &c.sag, &c.sil, &c.cla}) {
    if (d <= 0) break;
    if (*cls >= d) {
      *cls -= d;
      d = 0;
    } else {
      d -= *cls;
      *cls = 0;
    }
  }
}

void chlorophyll(real tp, real w, real chla_coef, real secci_coef, real& chla, real& seci) {
  chla = 0;
  seci = 0;
  // The caller must pass w above zero.
  const real tpco = tp * 1e6f / w;  // total P concentration (mg/m3)
  if (tpco > 1e-4f) {
    const real chlaco = 0.551f * chla_coef * std::pow(tpco, 0.76f);
    chla = chlaco * w * 1e-6f;
    // The negative exponent would send the depth towards infinity as chlorophyll nears zero, so
    // seci stays 0 there.
    if (chlaco > 1e-4f) seci = 6.35f * secci_coef * std::pow(chlaco, -0.473f);
  }
}

// Both end months count.
bool settling_season(const Model& m, integer j, integer mo) { return m.ipnd1(j) <= mo && mo <= m.ipnd2(j); }

}  // namespace ws

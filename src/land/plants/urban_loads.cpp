// Urban loads of an HRU: the impervious share of its sediment and
// nutrient loads replaced by storm loads from regression equations or by
// the dirt that builds up on the curbs between storms and washes off in
// them; and the concentration limits of an HRU's loads.
#include <algorithm>
#include <cmath>

#include "land/hru_chain.h"
#include "land/plants/plants.h"
#include "state/model.h"

namespace ws {
namespace {

enum : integer { kRegression = 1, kBuildUpWashOff = 2 };

// Storm-load regression coefficients b1..b5 by constituent (chemical
// oxygen demand, suspended solids, total nitrogen, total phosphorus) and
// region.
constexpr real kRegressionCoefficients[4][3][5] = {
    {{407, 0.626f, 0.71f, 0.379f, 1.518f}, {151, 0.823f, 0.726f, 0.564f, 1.451f}, {102, 0.851f, 0.601f, 0.528f, 1.978f}},
    {{1778, 0.867f, 0.728f, 0.157f, 2.367f}, {812, 1.236f, 0.436f, 0.202f, 1.938f}, {97.7f, 1.002f, 1.009f, 0.837f, 2.818f}},
    {{20.2f, 0.825f, 1.07f, 0.479f, 1.258f}, {4.04f, 0.936f, 0.937f, 0.692f, 1.373f}, {1.66f, 0.703f, 0.465f, 0.521f, 1.845f}},
    {{1.725f, 0.884f, 0.826f, 0.467f, 2.13f}, {0.697f, 1.008f, 0.628f, 0.469f, 1.79f}, {1.618f, 0.954f, 0.789f, 0.289f, 2.247f}},
};

enum : integer { kSolids = 2, kNitrogen = 3, kPhosphorus = 4 };

// Dirt on the curbs after a build-up time of twash days (kg per curb km).
real dirt_built_up(const Model& m, integer u, real twash) { return m.dirtmx(u) * twash / (twash + m.thalf(u)); }

// What is left on the curbs after a storm leaves the fraction `remaining`
// of dirto: the dirt, and the build-up time that would have gathered it.
real wash_off(Model& m, integer j, integer u, real dirto, real remaining) {
  real dirt = dirto * remaining;
  if (dirt < 1e-6f) dirt = 0;
  m.twash(j) = m.thalf(u) * dirt / (m.dirtmx(u) - dirt);
  return dirt;
}

// Nutrients carried by sus_sol kg/ha of washed-off solids (kg/ha).
struct SolidsNutrients {
  real no3 = 0, n = 0, p = 0;
};
SolidsNutrients solids_nutrients(const Model& m, integer u, real sus_sol) {
  return {sus_sol * m.tno3conc(u) / 1e6f, sus_sol * m.tnconc(u) / 1e6f, sus_sol * m.tpconc(u) / 1e6f};
}

// The impervious share f of the nutrient loads replaced by those of the
// washed-off solids.
void blend_nutrients(Model& m, integer j, real f, const SolidsNutrients& t) {
  const real g = 1 - f;
  m.surqno3(j) = m.surqno3(j) * g + t.no3 * f;
  m.sedorgn(j) = (t.n - t.no3) * f + m.sedorgn(j) * g;
  m.sedorgp(j) = 0.75f * t.p * f + m.sedorgp(j) * g;
  m.surqsolp(j) = 0.25f * t.p * f + m.surqsolp(j) * g;
}

void scale_size_classes(Model& m, integer j, real g) {
  m.sanyld(j) *= g;
  m.clayld(j) *= g;
  m.sagyld(j) *= g;
  m.lagyld(j) *= g;
}

void regression_loads(Model& m, integer j, integer u) {
  if (!(m.precipday > 0.1f && m.surfq(j) > 0.1f)) return;
  const real f = m.fimp(u);
  const real g = 1 - f;
  const real ha = 100 * m.hru_km(j);
  const real solids = regres(m, kSolids);
  const real n = regres(m, kNitrogen);
  const real p = regres(m, kPhosphorus);
  m.sedyld(j) = m.sedyld(j) * g + 0.001f * solids * f;
  m.silyld(j) = m.silyld(j) * g + 0.001f * solids * f;
  scale_size_classes(m, j, g);
  m.sedorgn(j) = 0.7f * n / ha * f + m.sedorgn(j) * g;
  m.surqno3(j) = 0.3f * n / ha * f + m.surqno3(j) * g;
  m.sedorgp(j) = 0.75f * p / ha * f + m.sedorgp(j) * g;
  m.surqsolp(j) = 0.25f * p / ha * f + m.surqsolp(j) * g;
}

void daily_wash_off(Model& m, integer j, integer u) {
  if (m.surfq(j) <= 0.1f) {
    m.twash(j) += 1;
    return;
  }
  // Duration of the rain from the share falling in the wettest half hour;
  // the storm washes for that time and the time of concentration, at
  // most a day.
  if (m.al5 == 0) m.al5 = 1e-6f;
  const real durf = 4.605f / (-2 * std::log(1 - m.al5));
  const real turo = durf + m.tconc(j);
  const real xx = 3.6f * m.peakr / m.hru_km(j) * m.urbcoef(u) * std::min(turo, 24.0f);
  const real remaining = xx > 24 ? std::exp(-24.0f) : std::exp(-xx);

  const real dirto = dirt_built_up(m, u, m.twash(j));
  const real dirt = wash_off(m, j, u, dirto, remaining);
  const real sus_sol = std::max(m.curbden(u) * (dirto - dirt), 0.0f);
  const real f = m.fimp(u);
  const real g = 1 - f;
  const real t = 0.001f * sus_sol * m.hru_ha(j) * f;
  m.sedyld(j) = g * m.sedyld(j) + t;
  m.silyld(j) = g * m.silyld(j) + t;
  scale_size_classes(m, j, g);
  blend_nutrients(m, j, f, solids_nutrients(m, u, sus_sol));
}

// Caps the loads of a group of forms, which together must not exceed the
// concentration limit `limit` (mg/L) in the day's water yield; c turns
// kg/ha into mg/L.  A group over its limit is scaled down as a whole.
template <int N>
void cap_group(real c, real limit, real* const (&forms)[N]) {
  real sum = 0;
#pragma GCC unroll 12  // the list's pointers fold into direct accesses
  for (real* x : forms) sum += *x;
  if (!(sum * c > limit)) return;
  const real cap = limit / c;
  if constexpr (N == 1) {
    *forms[0] = std::max(cap, 0.0f);
  } else {
    const real ratio = sum > 0 && cap > 0 ? cap / sum : 0.0f;
#pragma GCC unroll 12  // the list's pointers fold into direct accesses
    for (real* x : forms) *x *= ratio;
  }
}

}  // namespace

real regres(Model& m, integer k) {
  const integer j = m.ihru;
  const integer r = m.ireg(m.hru_sub(j));
  if (k < 1 || k > 4 || r < 1 || r > 3) return 0;
  const real* b = kRegressionCoefficients[k - 1][r - 1];
  const real f = m.fimp(m.urblu(j));
  return b[0] * std::pow(m.precipday / 25.4f, b[1]) * std::pow(f * m.hru_km(j) / 2.589f, b[2]) *
         std::pow(100 * f + 1, b[3]) * b[4] / 2.205f;
}

void urban(Model& m) {
  const integer j = m.ihru;
  const integer u = m.urblu(j);
  switch (m.iurban(j)) {
    case kRegression:
      regression_loads(m, j, u);
      break;
    case kBuildUpWashOff:
      daily_wash_off(m, j, u);
      break;
    default:
      break;
  }
}

void urbanhr(Model& m) {
  const integer j = m.ihru;
  if (m.iurban(j) != kRegression && m.iurban(j) != kBuildUpWashOff) return;
  const integer u = m.urblu(j);
  const real f = m.fimp(u);
  const real idt = static_cast<real>(m.idt);
  // The nutrients of the solids of every washing step are summed and
  // replace the impervious share of the loads once: replacing it at each
  // step would shrink the pervious loads and the earlier steps' urban
  // loads by the pervious share again at every later step.
  SolidsNutrients washed;
  bool washing = false;
  for (integer ii = 1; ii <= m.nstep; ++ii) {
    const real qdt = m.ubnrunoff(ii) * 60 / idt;
    if (qdt > 0.025f && m.surfq(j) > 0.1f) {
      const real dirto = dirt_built_up(m, u, m.twash(j));
      const real dirt = wash_off(m, j, u, dirto, std::exp(-qdt * m.urbcoef(u) * idt / 60));
      const real sus_sol = std::max(m.curbden(u) * (dirto - dirt), 0.0f);
      m.ubntss(ii) = 0.001f * sus_sol * m.hru_ha(j) * f;
      const SolidsNutrients t = solids_nutrients(m, u, sus_sol);
      washed.no3 += t.no3;
      washed.n += t.n;
      washed.p += t.p;
      washing = true;
    } else {
      m.twash(j) += idt / 1440;
    }
  }
  if (washing) blend_nutrients(m, j, f, washed);
}

void urb_bmp(Model& m) {
  const integer j = m.ihru;
  if (!(m.qdr(j) > 0.1f)) return;
  const real c = 100 / m.qdr(j);  // kg/ha to mg/L in the day's water yield
  if (m.sed_con(j) < c * 1000 * m.sedyld(j) / m.hru_ha(j)) {
    // The size classes follow the sediment they make up.
    const real before = m.sedyld(j);
    m.sedyld(j) = std::max(m.hru_ha(j) * m.sed_con(j) / c / 1000, 0.0f);
    const real ratio = before > 0 ? m.sedyld(j) / before : 0.0f;
#pragma GCC unroll 12  // the list's pointers fold into direct accesses
    for (HruArray<real>* y : {&m.sanyld, &m.silyld, &m.clayld, &m.sagyld, &m.lagyld}) (*y)(j) *= ratio;
  }
  real* const nitrate[] = {&m.surqno3(j), &m.latno3(j), &m.no3gw(j)};
  cap_group(c, m.soln_con(j), nitrate);
  real* const soluble_p[] = {&m.surqsolp(j), &m.minpgw(j)};
  cap_group(c, m.solp_con(j), soluble_p);
  real* const organic_n[] = {&m.sedorgn(j)};
  cap_group(c, m.orgn_con(j), organic_n);
  real* const sediment_p[] = {&m.sedorgp(j), &m.sedminpa(j), &m.sedminps(j)};
  cap_group(c, m.orgp_con(j), sediment_p);
}

}  // namespace ws

// Soil mixing by a tillage implement or by the year's biological
// activity: the share of each layer above the mixing depth that the
// mixing efficiency takes is pooled and spread back over those layers by
// soil mass.  Nutrient, residue, carbon and pesticide amounts are
// conserved; carbon, nitrogen and texture contents become mass-weighted
// averages.  A tillage also roughens the surface, may change the curve
// number and records itself for the carbon models' decomposition.
#include <algorithm>
#include <cmath>

#include "land/land.h"
#include "land/plants/plants.h"
#include "state/model.h"

namespace ws {
namespace {

// Depth of the yearly biological mixing at most (mm).
constexpr real kBiologicalMixingDepth = 50;

using Pool = Array<real, 2> Model::*;

// Amounts (kg/ha) that mixing carries along.
constexpr Pool kAmounts[] = {&Model::sol_no3,  &Model::sol_orgn, &Model::sol_nh3, &Model::sol_solp, &Model::sol_orgp,
                             &Model::sol_aorgn, &Model::sol_actp, &Model::sol_fon, &Model::sol_fop,  &Model::sol_stap,
                             &Model::sol_rsd,  &Model::sol_mc,   &Model::sol_mn,  &Model::sol_mp};
// Litter, microbial and humus pools of carbon model 2: each pool's carbon
// goes with its nitrogen by the same weights, so a mixed layer's pools keep
// carbon-to-nitrogen ratios within those of the layers mixed.
constexpr Pool kCarbonModel2Amounts[] = {
    &Model::sol_lsc, &Model::sol_lslc, &Model::sol_lslnc, &Model::sol_lmc, &Model::sol_lm,  &Model::sol_lsl,
    &Model::sol_ls,  &Model::sol_lsn,  &Model::sol_lmn,   &Model::sol_bmc, &Model::sol_bmn, &Model::sol_hsc,
    &Model::sol_hsn, &Model::sol_hpc,  &Model::sol_hpn};
// Contents (per unit soil mass) that mixing averages.
constexpr Pool kContents[] = {&Model::sol_cbn, &Model::sol_n, &Model::sol_clay, &Model::sol_silt, &Model::sol_sand};

// A layer's soil mass (kg/ha) and the part of it that the mixing takes.
struct LayerMix {
  real mass = 0, mixed = 0, unmixed = 0;
};

struct Mixing {
  const Model& m;
  integer jj;
  real emix, dtil;

  LayerMix layer(integer l) const {
    const real top = l == 1 ? 0.0f : m.sol_z(l - 1, jj);
    const real bottom = m.sol_z(l, jj);
    const real thick = bottom - top;
    const real mass = thick / 1000 * 10000 * m.sol_bd(l, jj) * 1000 * (1 - m.sol_rock(l, jj) / 100);
    // A layer without soil takes no part.
    if (!(mass > 0)) return {};
    real mixed = 0;
    if (bottom <= dtil) {
      mixed = emix * mass;
    } else if (top < dtil) {
      mixed = emix * mass * (dtil - top) / thick;
    }
    return {mass, mixed, mass - mixed};
  }

  real total_mixed() const {
    real total = 0;
    for (integer l = 1; l <= m.sol_nly(jj); ++l) total += layer(l).mixed;
    return total;
  }

  // Pools the mixed share of an amount and spreads it by the layers' mixed
  // masses; the unmixed share stays.  The residue keeps a trace in every
  // layer.
  template <class At>
  void amount(At at, real total, bool residue = false) const {
    real pooled = 0;
    for (integer l = 1; l <= m.sol_nly(jj); ++l) {
      const LayerMix x = layer(l);
      if (x.mass > 0) pooled += at(l) * (x.mixed / (x.mixed + x.unmixed));
    }
    for (integer l = 1; l <= m.sol_nly(jj); ++l) {
      const LayerMix x = layer(l);
      if (!(x.mass > 0)) continue;
      at(l) = at(l) * (x.unmixed / x.mass) + pooled * (x.mixed / total);
      if (residue) at(l) = std::max(at(l), 1e-10f);
    }
  }

  // The mixed soil's average content replaces the content of the mixed share.
  template <class At>
  void content(At at) const {
    real average = 0, mixed_above = 0;
    for (integer l = 1; l <= m.sol_nly(jj); ++l) {
      const LayerMix x = layer(l);
      if (mixed_above + x.mixed > 0)
        average = (average * mixed_above + at(l) * x.mixed) / (mixed_above + x.mixed);
      mixed_above += x.mixed;
    }
    for (integer l = 1; l <= m.sol_nly(jj); ++l) {
      const LayerMix x = layer(l);
      if (x.mass > 0) at(l) = (at(l) * x.unmixed + average * x.mixed) / x.mass;
    }
  }
};

void mix_layers(Model& m, integer jj, real emix, real dtil) {
  const Mixing mix{m, jj, emix, dtil};
  const real total = mix.total_mixed();
  if (!(total > 0)) return;
  for (const Pool pool : kAmounts) {
    Array<real, 2>& a = m.*pool;
    mix.amount([&](integer l) -> real& { return a(l, jj); }, total, pool == &Model::sol_rsd);
  }
  if (m.czenk == 2)
    for (const Pool pool : kCarbonModel2Amounts) {
      Array<real, 2>& a = m.*pool;
      mix.amount([&](integer l) -> real& { return a(l, jj); }, total);
    }
  const integer npst = std::min<integer>(m.npmx, static_cast<integer>(m.sol_pst.extent(1)));
  for (integer k = 1; k <= npst; ++k)
    mix.amount([&](integer l) -> real& { return m.sol_pst(k, jj, l); }, total);
  for (const Pool pool : kContents) {
    Array<real, 2>& c = m.*pool;
    mix.content([&](integer l) -> real& { return c(l, jj); });
  }
}

}  // namespace

void tillfactor(Model& m, integer jj, real bmix, real emix, real dtil) {
  real e = emix - bmix;
  if (m.sol_nly(jj) <= 0 || e <= 0) return;
  for (integer l = 1; l <= m.sol_nly(jj); ++l) {
    const real top = l == 1 ? 0.0f : m.sol_z(l - 1, jj);
    const real bottom = m.sol_z(l, jj);
    if (bottom > dtil) {
      if (!(top < dtil)) return;
      e = e * (dtil - top) / (bottom - top);
    }
    if (e == 0) return;
    // The factor saturates: a layer tilled again gains less than a fresh one,
    // and clay damps it.
    const real c = std::exp(-5.5f * m.sol_clay(l, jj) / 100);
    const real scale = 3 + 5 * c;
    const real y = m.tillagef(l, jj) / scale;
    real x = 0;
    if (y > 0.01f) x = std::pow(y, std::exp(1.06f * y - 0.13f)) * std::exp(0.64f + 0.64f * std::pow(y, 100.0f));
    m.tillagef(l, jj) = (x + e) / (std::exp(1 - 2 * (x + e)) + x + e) * scale;
  }
}

void newtillmix(Model& m, integer jj, real bmix) {
  const bool tillage = bmix <= 1e-6f;
  if (m.sol_nly(jj) < 1 || (tillage && !tillage_exists(m, m.idtill))) return;
  real emix = 0, dtil = 0;
  if (!tillage) {
    emix = bmix;
    dtil = std::min(m.sol_z(m.sol_nly(jj), jj), kBiologicalMixingDepth);
  } else {
    emix = m.effmix(m.idtill);
    dtil = m.deptil(m.idtill);
    // A fresh tillage: the surface is rough again and the rain since the
    // last one no longer counts for its decay.
    m.cumei(jj) = 0;
    m.cumeira(jj) = 0;
    m.cumrt(jj) = 0;
    m.cumrai(jj) = 0;
    m.ranrns_hru(jj) = m.ranrns(m.idtill);
  }
  if (m.czenk == 2) {
    m.tillage_days(jj) = 0;
    m.tillage_depth(jj) = dtil;
    m.tillage_switch(jj) = 1;
  }
  // Surface bacteria mixed into the soil below leave the surface pools.
  if (dtil > 10) {
    m.bactpq(jj) *= 1 - emix;
    m.bactps(jj) *= 1 - emix;
    m.bactlpq(jj) *= 1 - emix;
    m.bactlps(jj) *= 1 - emix;
  }
  // A tillage leaves at least the residue that a residue practice keeps.
  if (m.min_res(jj) > 1 && bmix < 0.001f) {
    const real rsd = m.sol_rsd(1, jj);
    const real keep = rsd > 0 ? std::max(0.05f, 1 - m.min_res(jj) / rsd) : 0.05f;
    emix = std::min(emix, keep);
  }

  if (dtil > 0) {
    if (dtil < 10) dtil = 11;
    mix_layers(m, jj, emix, dtil);
    if (m.czenk == 1) tillfactor(m, jj, bmix, emix, dtil);
    if (m.curyr > m.nyskip) m.sumix(jj) += emix;
  }
  if (tillage && m.cnop > 1e-4f) curno(m, m.cnop, jj);
}

}  // namespace ws

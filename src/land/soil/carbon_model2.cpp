// Soil carbon model 2: five carbon pools per layer with their nitrogen
// (metabolic litter, structural litter with its lignin, microbial biomass,
// slow and passive humus).  Each day the pools decompose at rates set by
// temperature, water, aeration, depth and recent tillage; the decomposed
// carbon is partly respired and partly passed on, and nitrogen is
// mineralised or immobilised so that each receiving pool keeps its
// carbon:nitrogen ratio.  Also the organic nitrogen and carbon that leave
// the top layer with sediment and the dissolved carbon moved by water.
#include <algorithm>
#include <cmath>

#include "land/hru_chain.h"
#include "land/soil/soil.h"
#include "state/model.h"

namespace ws {
namespace {

// Decomposition of one pool on one day: carbon and nitrogen (kg/ha).
struct Flow {
  real c = 0;
  real n = 0;
  void scale(real f) {
    c *= f;
    n *= f;
  }
};

// Nitrogen:carbon ratios of the new biomass and humus.
struct Ratios {
  real ncbm, nchs, nchp;
};

// Surface litter sets the ratios by its nitrogen content (percent of the
// residue mass), deeper layers by their mineral nitrogen (ppm).
Ratios new_pool_ratios(const Model& m, integer k, integer j, real sol_mass) {
  if (k == 1) {
    const real rn = 0.1f * (m.sol_lsn(1, j) + m.sol_lmn(1, j)) / (m.sol_rsd(1, j) / 1000 + 1e-5f);
    if (rn > 2) return {0.1f, 1.0f / 15, 0.1f};
    if (rn <= 0.01f) return {0.05f, 0.04f, 0.1f};
    const real ncbm = 1 / (20.05f - 5.0251f * rn);
    return {ncbm, ncbm / (5 * ncbm + 1), 0.1f};
  }
  const real c = 1000 * (m.sol_no3(k, j) + m.sol_nh3(k, j)) / (sol_mass / 1000);
  if (c > 7.15f) return {0.33f, 0.083f, 0.143f};
  return {1 / (15 - 1.678f * c), 1 / (20 - 1.119f * c), 1 / (10 - 0.42f * c)};
}

// Tillage factor of layer k: the layers above the tillage depth decompose
// 1.6 times faster, a layer cut by it in proportion.
real tillage_effect(const Model& m, integer k, integer j, bool tilled) {
  if (!tilled) return 1;
  if (k == 1) return 1.6f;
  const real top = m.sol_z(k - 1, j);
  const real bottom = m.sol_z(k, j);
  const real depth = m.tillage_depth(j);
  if (bottom <= depth) return 1.6f;
  if (depth > top) return 1 + 0.6f * (depth - top) / (bottom - top);
  return 1;
}

// The day's decomposition and transfers of one layer.
struct Turnover {
  Flow ls, lm, bm, hs, hp;  // structural, metabolic, biomass, slow, passive
  real lslf = 0;            // lignin fraction of the structural litter
  real a1co2 = 0, asp = 0, asx = 0;
  Ratios r{};

  real lslcta() const { return lslf * ls.c; }
  real lslncta() const { return (1 - lslf) * ls.c; }
  real bm_to_hp() const { return asp * bm.c; }
  real bm_to_hs() const { return (1 - asp - a1co2) * bm.c; }
  real hs_to_bm() const { return (0.4f - asx) * hs.c; }
  real hs_to_hp() const { return asx * hs.c; }

  // Nitrogen each decomposing pool needs for its products.
  void needs(real need[5]) const {
    need[0] = r.ncbm * 0.45f * lslncta() + r.nchs * 0.7f * lslcta();
    need[1] = r.ncbm * 0.45f * lm.c;
    need[2] = r.nchs * bm_to_hs() + r.nchp * bm_to_hp();
    need[3] = r.ncbm * hs_to_bm() + r.nchp * hs_to_hp();
    need[4] = r.ncbm * 0.45f * hp.c;
  }
  Flow* pools() { return &ls; }
};

// Mineral nitrogen supplied (released beyond the products' need) and
// demanded (needed beyond the release) by the pools.
void supply_demand(Turnover& t, real& supply, real& demand, real need[5]) {
  t.needs(need);
  supply = 0;
  demand = 0;
  Flow* f = t.pools();
  for (int p = 0; p < 5; ++p) {
    const real d = f[p].n - need[p];
    if (d > 0) {
      supply += d;
    } else {
      demand -= d;
    }
  }
}

void layer_turnover(Model& m, integer k, integer j, real sol_mass, bool tilled) {
  real& no3 = m.sol_no3(k, j);
  real& nh3 = m.sol_nh3(k, j);
  const real wc = m.sol_st(k, j) + m.sol_wpmm(k, j);
  const real sat = m.sol_ul(k, j) + m.sol_wpmm(k, j);
  const real void_share = (1 - wc / sat) * m.sol_por(k, j);
  const real sut = std::clamp(0.1f + 0.9f * std::sqrt(m.sol_st(k, j) / m.sol_fc(k, j)), 0.05f, 1.0f);
  const real til = tillage_effect(m, k, j, tilled);
  const real cdg = fcgd(m.sol_tmp(k, j));
  // Decomposition slows with depth; the thin top layer counts the
  // mid-depth of the layer below it.
  const integer kd = k == 1 && m.sol_nly(j) >= 2 ? 2 : k;
  const real x = kd == 1 ? m.sol_z(1, j) / 2 : (m.sol_z(kd - 1, j) + m.sol_z(kd, j)) / 2;
  const real df = 1 - 0.8f * x / (x + std::exp(18.40961f - 0.023683632f * x));
  const real cs = std::min(10.0f, 0.9f * std::sqrt(sut * cdg) * df * til);

  // Denitrification in a nearly water-filled layer; a layer above
  // saturation has no air at all.
  real wdn = 0;
  if (cdg > 0 && void_share <= 0.1f) ndenit(m, k, j, cdg, wdn, std::max(0.0f, void_share));
  const real mineral_start = no3 + nh3;

  Turnover t;
  t.lslf = std::min(0.8f, m.sol_lsl(k, j) / (m.sol_ls(k, j) + 1e-5f));
  const real lignin_slowing = std::exp(-3 * t.lslf);
  const bool surface = k == 1;
  const real sand = m.sol_sand(k, j);
  const real lsr = surface ? 0.0107f : 0.0132f;
  const real lmr = surface ? 0.0405f : 0.0507f;
  const real bmr = surface ? 0.0164f : 0.02f;
  const real xbm = surface ? 1.0f : 0.25f + 0.0075f * sand;
  t.a1co2 = surface ? 0.55f : 0.17f + 0.0068f * sand;
  t.r = new_pool_ratios(m, k, j, sol_mass);
  const real clay = m.sol_clay(k, j);
  t.asp = 0.003f + 0.00032f * clay;
  t.asx = std::max(0.001f, 0.05f - 0.00009f * clay);

  // Potential decomposition.
  const real ls_rate = lsr * cs * lignin_slowing;
  t.ls = {ls_rate * m.sol_lsc(k, j), ls_rate * m.sol_lsn(k, j)};
  t.lm = {lmr * cs * m.sol_lmc(k, j), lmr * cs * m.sol_lmn(k, j)};
  t.bm = {bmr * cs * xbm * m.sol_bmc(k, j), bmr * cs * xbm * m.sol_bmn(k, j)};
  t.hs = {0.000548f * cs * m.sol_hsc(k, j), 0.000548f * cs * m.sol_hsn(k, j)};
  t.hp = {0.000012f * cs * m.sol_hpc(k, j), 0.000012f * cs * m.sol_hpn(k, j)};

  // A layer short of mineral nitrogen slows every pool that needs it in
  // the same proportion.
  real need[5], supply, demand;
  supply_demand(t, supply, demand, need);
  const real wmin = std::max(1e-5f, supply + no3 + nh3);
  if (demand > wmin) {
    const real f = wmin / demand;
    Flow* p = t.pools();
    for (int q = 0; q < 5; ++q)
      if (p[q].n < need[q]) p[q].scale(f);
    supply_demand(t, supply, demand, need);
  }

  // Net mineralisation into ammonium, immobilisation from nitrate.
  real& rnmn = m.sol_rnmn(k, j);
  rnmn = supply - demand;
  if (rnmn > 0) {
    nh3 += rnmn;
  } else if (no3 + rnmn < 0) {
    rnmn = -no3;
    no3 = 1e-10f;
  } else {
    no3 += rnmn;
  }

  // Phosphorus of the humus and of the fresh residue.
  real& orgp = m.sol_orgp(k, j);
  const real hmp = std::min(1.4f * (t.hs.n + t.hp.n) / (m.sol_hsn(k, j) + m.sol_hpn(k, j) + 1e-6f) * orgp, orgp);
  const real decr = std::min(1.0f, (t.lm.c + t.ls.c) / (m.sol_lmc(k, j) + m.sol_lsc(k, j) + 1e-6f));
  const real rmp = decr * m.sol_fop(k, j);
  m.sol_fop(k, j) -= rmp;
  m.sol_solp(k, j) += 0.8f * rmp + hmp;
  orgp += 0.2f * rmp - hmp;

  // Litter pools lose what decomposed, never more than they hold.
  const real lscta = std::min(t.ls.c, m.sol_lsc(k, j));
  const real lslcta = std::min(t.lslcta(), m.sol_lslc(k, j));
  // The non-lignin part passed on is no more than the structural carbon lost.
  real lslncta = t.lslncta();
  if (lslcta + lslncta > lscta) lslncta = std::max(0.0f, lscta - lslcta);
  m.sol_lsc(k, j) = std::max(1e-10f, m.sol_lsc(k, j) - lscta);
  m.sol_lslc(k, j) = std::max(1e-10f, m.sol_lslc(k, j) - lslcta);
  m.sol_lslnc(k, j) = std::max(1e-10f, m.sol_lslnc(k, j) - lslncta);
  const real lmcta = std::min(t.lm.c, m.sol_lmc(k, j));
  if (m.sol_lm(k, j) > 0) {
    m.sol_lm(k, j) -= lmcta / std::max(0.42f, m.sol_lmc(k, j) / m.sol_lm(k, j));
    m.sol_lm(k, j) = std::max(0.0f, m.sol_lm(k, j));
  }
  m.sol_lmc(k, j) -= lmcta;
  m.sol_ls(k, j) = std::max(1e-10f, m.sol_ls(k, j) - lscta / 0.42f);
  m.sol_lsl(k, j) = std::max(1e-10f, m.sol_lsl(k, j) - lslcta / 0.42f);

  // Carbon passed on.
  const real into_bm = 0.45f * (lmcta + lslncta) + t.hs_to_bm() + 0.45f * t.hp.c;
  const real into_hs = t.bm_to_hs() + 0.7f * lslcta;
  const real into_hp = t.bm_to_hp() + t.hs_to_hp();
  m.sol_bmc(k, j) += into_bm - t.bm.c;
  m.sol_hsc(k, j) += into_hs - t.hs.c;
  m.sol_hpc(k, j) += into_hp - t.hp.c;

  // Nitrogen pools, closed against the change of the mineral pools.
  const real out[5] = {t.ls.n, t.lm.n, t.bm.n - t.r.ncbm * into_bm, t.hs.n - t.r.nchs * into_hs,
                       t.hp.n - t.r.nchp * into_hp};
  real sum = 0, size = 0;
  for (real o : out) {
    sum += o;
    size += std::fabs(o);
  }
  const real f = (sum + mineral_start - no3 - nh3) / (size + 1e-10f);
  real* npool[5] = {&m.sol_lsn(k, j), &m.sol_lmn(k, j), &m.sol_bmn(k, j), &m.sol_hsn(k, j), &m.sol_hpn(k, j)};
  for (int p = 0; p < 5; ++p) *npool[p] = *npool[p] - out[p] + std::fabs(out[p]) * f;
  // The litter keeps at least 0.001 kg/ha of nitrogen in each pool; the
  // layer's ammonium, then its nitrate, supply what lifts a pool there.
  for (real* litter_n : {&m.sol_lsn(k, j), &m.sol_lmn(k, j)}) {
    const real lift = 0.001f - *litter_n;
    if (!(lift > 0)) continue;
    const real from_nh3 = std::clamp(lift, 0.0f, std::max(0.0f, nh3));
    const real from_no3 = std::clamp(lift - from_nh3, 0.0f, std::max(0.0f, no3));
    nh3 -= from_nh3;
    no3 -= from_no3;
    rnmn -= from_nh3 + from_no3;
    *litter_n = 0.001f;
  }

  const real rspc = 0.6f * t.hs.c + t.a1co2 * t.bm.c + 0.55f * (lmcta + lslncta) + 0.3f * lslcta + 0.55f * t.hp.c;
  m.rspc_d(j) += rspc;

  if (m.curyr > m.nyskip) {
    const real w = m.hru_dafr(j);
    m.hmntl += rnmn;
    m.wshd_hmn += rnmn * w;
    m.rwntl += t.hs.n;
    m.wshd_rwn += t.hs.n * w;
    m.hmptl += hmp;
    m.wshd_hmp += hmp * w;
    m.rmn2tl += t.ls.n + t.lm.n;
    m.wshd_rmn += (t.ls.n + t.lm.n) * w;
    m.rmptl += rmp;
    m.wshd_rmp += rmp * w;
    m.wdntl += wdn;
    m.wshd_dnit += wdn * w;
  }
}

// The pools the rest of the model reads: residue, its nitrogen, the humus
// nitrogen and the organic carbon content (percent).
void mirror_pools(Model& m, integer k, integer j, real sol_mass) {
  m.sol_rsd(k, j) = m.sol_ls(k, j) + m.sol_lm(k, j);
  m.sol_fon(k, j) = m.sol_lmn(k, j) + m.sol_lsn(k, j);
  m.sol_aorgn(k, j) = m.sol_hsn(k, j);
  m.sol_orgn(k, j) = m.sol_hpn(k, j);
  m.sol_cbn(k, j) =
      100 * (m.sol_lsc(k, j) + m.sol_lmc(k, j) + m.sol_hsc(k, j) + m.sol_hpc(k, j) + m.sol_bmc(k, j)) / sol_mass;
}

// Soil mass of layer k (kg/ha); the top layer counts 10 mm.
real soil_mass2(const Model& m, integer k, integer j) {
  const real thickness = k == 1 ? 10.0f : m.sol_z(k, j) - m.sol_z(k - 1, j);
  return thickness / 1000 * 10000 * m.sol_bd(k, j) * 1000 * (1 - m.sol_rock(k, j) / 100);
}

real top_organic_n2(const Model& m, integer h) {
  return m.sol_lsn(1, h) + m.sol_lmn(1, h) + m.sol_hpn(1, h) + m.sol_hsn(1, h);
}

}  // namespace

void carbon_dravik2(Model& m) {
  const integer j = m.ihru;
  const bool tilled = m.tillage_switch(j) == 1 && m.tillage_days(j) <= 30;
  m.tillage_factor(j) = tilled ? 1.6f : 1.0f;
  for (integer k = 1; k <= m.sol_nly(j); ++k) {
    if (m.sol_tmp(k, j) <= 0 || m.sol_st(k, j) <= 0) continue;
    const real sol_mass = soil_mass2(m, k, j);
    layer_turnover(m, k, j, sol_mass, tilled);
    mirror_pools(m, k, j, sol_mass);
  }
}

void orgnczenk2(Model& m, integer iwave) {
  const integer j = m.ihru;
  const real er = m.erorgn(j) > 0.001f ? m.erorgn(j) : m.enratio;

  // Organic nitrogen with sediment.
  if (iwave > 0) {
    const real xx = subbasin_weighted(m, iwave, [&](integer h) { return top_organic_n2(m, h); });
    const real bd = subbasin_weighted(m, iwave, [&](integer h) { return m.sol_bd(1, h); });
    const real conc = xx * er / (bd * m.sol_z(1, j) / 100);
    m.sedorgn(j) = 0.001f * conc * m.sedyld(j) / (m.sub_fr(iwave) * m.da_ha);
  } else {
    const real xx = top_organic_n2(m, j);
    const real conc = xx * er / (m.sol_bd(1, j) * m.sol_z(1, j) / 100);
    m.sedorgn(j) = 0.001f * conc * m.sedyld(j) / m.hru_ha(j);
    if (xx > 1e-6f) {
      // The sediment carries off at most what the pools hold.
      m.sedorgn(j) = std::min(m.sedorgn(j), xx);
      const real keep = 1 - m.sedorgn(j) / xx;
      for (Array<real, 2>* p : {&m.sol_lsn, &m.sol_lmn, &m.sol_hpn, &m.sol_hsn}) (*p)(1, j) *= keep;
      m.sol_fon(1, j) = m.sol_lmn(1, j) + m.sol_lsn(1, j);
      m.sol_aorgn(1, j) = m.sol_hsn(1, j);
      m.sol_orgn(1, j) = m.sol_hpn(1, j);
    }
  }

  // Carbon with sediment: the share of the top layer's soil mass eroded,
  // at most 90%.
  const real top_mass = m.sol_z(1, j) / 1000 * 10000 * m.sol_bd(1, j) * (1 - m.sol_rock(1, j) / 100);
  const real yew = std::min(0.9f, (m.sedyld(j) / m.hru_ha(j)) / top_mass);
  const real eroded_c = yew * (m.sol_hpc(1, j) + m.sol_hsc(1, j) + m.sol_lmc(1, j) + m.sol_lsc(1, j));
  for (Array<real, 2>* p : {&m.sol_hsc, &m.sol_hpc, &m.sol_ls, &m.sol_lm, &m.sol_lsl, &m.sol_lsc, &m.sol_lmc,
                            &m.sol_lslc})
    (*p)(1, j) *= 1 - yew;
  m.sol_lslnc(1, j) = m.sol_lsc(1, j) - m.sol_lslc(1, j);
  m.sol_rsd(1, j) = m.sol_ls(1, j) + m.sol_lm(1, j);

  // Dissolved carbon of the top layer's biomass with runoff, lateral flow,
  // percolation and sediment.
  const real surfq = m.surfq(j);
  const real prk1 = m.sol_prk(1, j);
  const real flat1 = m.flat(1, j);
  real qbc = 0, vbc = 0, ybc = 0;
  real& bmc1 = m.sol_bmc(1, j);
  if (bmc1 > 0.01f) {
    m.sol_woc(1, j) = m.sol_lsc(1, j) + m.sol_lmc(1, j) + m.sol_hpc(1, j) + m.sol_hsc(1, j) + bmc1;
    const real dk = 0.1f * m.sol_woc(1, j);
    real x1 = m.sol_z(1, j) * m.sol_por(1, j) - m.sol_wpmm(1, j);
    if (x1 <= 0) x1 = 0.01f;
    const real v = surfq + prk1 + flat1;
    if (v > 1e-10f) {
      const real x3 = bmc1 * (1 - std::exp(-v / (x1 + dk)));
      const real co = x3 / (prk1 + 0.5f * (surfq + flat1));
      vbc = co * prk1;
      qbc = 0.5f * co * (surfq + flat1);
      bmc1 -= x3;
      // The sediment takes at most what the water left.
      if (yew > 0) ybc = std::min(bmc1, yew * dk * (bmc1 + x3) / (x1 + dk));
      bmc1 -= ybc;
    }
  }
  const real runoff_share = surfq / (surfq + flat1 + 1e-6f);
  const real lateral_share = flat1 / (surfq + flat1 + 1e-6f);
  m.surfqc_d(j) = runoff_share * qbc;
  real latc = lateral_share * qbc;
  m.sedc_d(j) = ybc + eroded_c;

  // Deeper layers: the carbon percolated from above joins the biomass,
  // part of which leaves with the layer's lateral flow and percolation.
  real percc = vbc;
  for (integer k = 2; k <= m.sol_nly(j); ++k) {
    real& bmc = m.sol_bmc(k, j);
    bmc += percc;
    m.sol_woc(k, j) = m.sol_lsc(k, j) + m.sol_lmc(k, j) + m.sol_hpc(k, j) + m.sol_hsc(k, j);
    const real v = m.sol_prk(k, j) + m.flat(k, j);
    real x3 = 0;
    if (bmc >= 0.01f && v > 0) {
      const real thickness = m.sol_z(k, j) - m.sol_z(k - 1, j);
      real room = 0.1f * m.sol_woc(k, j) + thickness * m.sol_por(k, j) - m.sol_wpmm(k, j);
      if (room <= 0) room = 0.01f;
      x3 = bmc * (1 - std::exp(-v / room));
    }
    bmc -= x3;
    const real lat = m.flat(k, j) / (v + 1e-6f) * x3;
    latc += lat;
    percc = x3 - lat;
  }
  m.latc_d(j) = latc;
  // Dissolved carbon leached below the profile.
  m.percc_d(j) = percc;
}

}  // namespace ws

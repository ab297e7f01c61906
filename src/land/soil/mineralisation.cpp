// Nitrogen and phosphorus turnover with static humus pools: exchange
// between active and stable humus nitrogen, mineralisation of active
// humus, decomposition of fresh residue, denitrification; and the organic
// nitrogen that leaves with eroded sediment.
#include <algorithm>
#include <cmath>

#include "land/hru_chain.h"
#include "land/soil/soil.h"
#include "state/model.h"

namespace ws {
namespace {

// Share of a layer's field capacity that its plant-available water fills;
// a layer without field capacity holds none.
real water_share(real st, real fc) { return fc > 0 ? st / fc : 0.0f; }

// Nutrient flows of one layer on one day (kg/ha).
struct LayerFlows {
  real hmn = 0;   // active humus N mineralised
  real rwn = 0;   // N moved from active to stable humus
  real hmp = 0;   // humus P mineralised
  real rmn1 = 0;  // residue N decomposed
  real rmp = 0;   // residue P decomposed
  real wdn = 0;   // N denitrified
};

// The HRU's turnover rates, the same in every layer and read once a day
// before the layer loop.
struct HruRates {
  real nactfr;       // active share of humus nitrogen
  real stable_rto;   // stable to active humus N at equilibrium, 1 / nactfr - 1
  real cmn;          // humus mineralisation rate (1/day)
  real cdn;          // denitrification rate coefficient
  real sdnco;        // water factor above which denitrification runs
  real decr_min;     // least residue decomposition rate (1/day)
  integer idplt;     // plant growing on the HRU, 0 for none
  real rsdco;        // residue decomposition coefficient of that plant
  integer biozone;   // layer of an active septic biozone, 0 for none

  HruRates(const Model& m, integer j)
      : nactfr(m.nactfr), stable_rto(m.nactfr > 0 ? 1 / m.nactfr - 1 : 0), cmn(m.cmn(j)), cdn(m.cdn(j)),
        sdnco(m.sdnco(j)), decr_min(m.decr_min), idplt(m.idplt(j)),
        rsdco(m.idplt(j) > 0 ? m.rsdco_pl(m.idplt(j)) : 0), biozone(m.isep_opt(j) == 1 ? m.i_sep(j) : 0) {}
};

// The pools of an HRU's layers that the turnover works on, one view per
// array, taken once for the layer loop.
struct LayerPools {
  Column<real> aorgn, orgn, orgp, solp, no3, fon, fop, rsd;

  LayerPools(Model& m, integer j)
      : aorgn(m.sol_aorgn.column(j)), orgn(m.sol_orgn.column(j)), orgp(m.sol_orgp.column(j)),
        solp(m.sol_solp.column(j)), no3(m.sol_no3.column(j)), fon(m.sol_fon.column(j)),
        fop(m.sol_fop.column(j)), rsd(m.sol_rsd.column(j)) {}
};

// Active and stable humus nitrogen move towards their equilibrium shares.
real humus_exchange(const LayerPools& p, integer k, const HruRates& r) {
  if (r.nactfr <= 0) return 0;
  real& aorgn = p.aorgn(k);
  real& orgn = p.orgn(k);
  real rwn = 1e-5f * (r.stable_rto * aorgn - orgn);
  if (rwn > 0) {
    rwn = std::min(rwn, aorgn);
  } else {
    rwn = -std::min(std::fabs(rwn), orgn);
  }
  orgn = std::max(1e-6f, orgn + rwn);
  aorgn = std::max(1e-6f, aorgn - rwn);
  return rwn;
}

// Mineralisation of active humus nitrogen and, in proportion, of humus
// phosphorus, under the combined water and temperature factor csf.
void humus_mineralisation(const LayerPools& p, integer k, const HruRates& r, real csf, LayerFlows& f) {
  real& aorgn = p.aorgn(k);
  real& orgp = p.orgp(k);
  f.hmn = std::min(r.cmn * csf * aorgn, aorgn);
  const real humus_n = aorgn + p.orgn(k);
  if (humus_n > 1e-6f) f.hmp = std::min(1.4f * f.hmn * orgp / humus_n, orgp);
  orgp -= f.hmp;
  p.solp(k) += f.hmp;
  p.no3(k) += f.hmn;
  aorgn = std::max(1e-6f, aorgn - f.hmn);
}

// Decomposition of the fresh residue of a surface layer, slowed by a wide
// carbon:nitrogen or carbon:phosphorus ratio (residue is 58% carbon).  Of
// the nutrients released 80% become mineral, 20% humus.
void residue_decomposition(const LayerPools& p, integer k, const HruRates& r, real csf, LayerFlows& f) {
  real& rsd = p.rsd(k);
  real& fon = p.fon(k);
  real& fop = p.fop(k);
  real& no3 = p.no3(k);
  real& solp = p.solp(k);
  // A ratio up to its threshold gives a factor of 1 or more, which the
  // cap at 1 makes 1: only a wider ratio needs its exponential.
  real cnrf = 1;
  const real n_pool = fon + no3;
  if (n_pool > 1e-4f) {
    const real cnr = std::min(0.58f * rsd / n_pool, 500.0f);
    if (!(cnr <= 25)) cnrf = std::exp(-0.693f * (cnr - 25) / 25);
  }
  real cprf = 1;
  const real p_pool = fop + solp;
  if (p_pool > 1e-4f) {
    const real cpr = std::min(0.58f * rsd / p_pool, 5000.0f);
    if (!(cpr <= 200)) cprf = std::exp(-0.693f * (cpr - 200) / 200);
  }
  const real ca = std::min({cnrf, cprf, 1.0f});

  real decr = r.idplt > 0 ? r.rsdco * ca * csf : 0.05f;
  decr = std::min(1.0f, std::max(r.decr_min, decr));

  rsd = std::max(0.0f, std::max(1e-6f, rsd) * (1 - decr));
  f.rmn1 = decr * fon;
  fon = std::max(1e-6f, fon) - f.rmn1;
  f.rmp = decr * std::max(1e-6f, fop);
  fop = std::max(1e-6f, fop) - f.rmp;

  no3 += 0.8f * f.rmn1;
  solp += 0.8f * f.rmp;
  p.aorgn(k) += 0.2f * f.rmn1;
  p.orgp(k) += 0.2f * f.rmp;
}

// The HRU's and the watershed's turnover sums of the day, held in locals
// over the layer loop: each starts from its model value and takes the
// layers' flows in layer order, so it ends as the same float as adding
// them to the model value one by one; `store` writes them back.
struct TurnoverSums {
  real hmn, rwn, hmp, rmn, rmp, wdn;
  real wshd_hmn, wshd_rwn, wshd_hmp, wshd_rmn, wshd_rmp, wshd_dnit;
  real w;  // area share of the HRU in the watershed

  TurnoverSums(const Model& m, integer j)
      : hmn(m.hmntl), rwn(m.rwntl), hmp(m.hmptl), rmn(m.rmn2tl), rmp(m.rmptl), wdn(m.wdntl),
        wshd_hmn(m.wshd_hmn), wshd_rwn(m.wshd_rwn), wshd_hmp(m.wshd_hmp), wshd_rmn(m.wshd_rmn),
        wshd_rmp(m.wshd_rmp), wshd_dnit(m.wshd_dnit), w(m.hru_dafr(j)) {}

  void add(const LayerFlows& f) {
    hmn += f.hmn;
    rwn += f.rwn;
    hmp += f.hmp;
    rmn += f.rmn1;
    rmp += f.rmp;
    wdn += f.wdn;
    wshd_hmn += f.hmn * w;
    wshd_rwn += f.rwn * w;
    wshd_hmp += f.hmp * w;
    wshd_rmn += f.rmn1 * w;
    wshd_rmp += f.rmp * w;
    wshd_dnit += f.wdn * w;
  }

  void store(Model& m) const {
    m.hmntl = hmn;
    m.rwntl = rwn;
    m.hmptl = hmp;
    m.rmn2tl = rmn;
    m.rmptl = rmp;
    m.wdntl = wdn;
    m.wshd_hmn = wshd_hmn;
    m.wshd_rwn = wshd_rwn;
    m.wshd_hmp = wshd_hmp;
    m.wshd_rmn = wshd_rmn;
    m.wshd_rmp = wshd_rmp;
    m.wshd_dnit = wshd_dnit;
  }
};

// Organic nitrogen (kg/ha) carried by the HRU's sediment yield from a top
// layer holding xx kg/ha in wt1 (bulk density x depth / 100) over an
// area of `ha`.
real sediment_orgn(const Model& m, integer j, real xx, real wt1, real ha) {
  const real er = m.erorgn(j) > 0.001f ? m.erorgn(j) : m.enratio;
  const real conc = xx * er / wt1;
  return 0.001f * conc * m.sedyld(j) / ha;
}

}  // namespace

void nminrl(Model& m) {
  const integer j = m.ihru;
  const integer nly = m.sol_nly(j);
  // Water factor, temperature factor and their combination of the layer
  // in hand.
  real sut = 0;
  real cdg = 0;
  real csf = 0;
  const bool summing = m.curyr > m.nyskip;
  TurnoverSums sums(m, j);
  const HruRates rates(m, j);
  const LayerPools pools(m, j);
  const auto tmp = m.sol_tmp.column(j);
  const auto st = m.sol_st.column(j);
  const auto fc = m.sol_fc.column(j);
  const auto cbn = m.sol_cbn.column(j);
  for (integer k = 1; k <= nly; ++k) {
    // The thin top layer takes the temperature and water of the layer
    // below it; layer 2 then keeps the factors layer 1 took from it,
    // since the top layer's turnover leaves them as they were.
    const integer kk = k == 1 ? std::min(2, nly) : k;
    const real t = tmp(kk);
    if (t <= 0) continue;
    if (st(kk) < 0) st(kk) = 1e-7f;

    if (k != 2) {
      sut = std::max(0.05f, 0.1f + 0.9f * std::sqrt(water_share(st(kk), fc(kk))));
      cdg = std::max(0.1f, 0.9f * t / (t + std::exp(9.93f - 0.312f * t)) + 0.1f);
      const real xx = std::clamp(sut * cdg, 0.0f, 1e6f);
      csf = std::sqrt(xx);
    }

    LayerFlows f;
    f.rwn = humus_exchange(pools, k, rates);
    humus_mineralisation(pools, k, rates, csf, f);
    if (k <= 2) residue_decomposition(pools, k, rates, csf, f);

    // The biozone of an active septic system keeps its nitrate.
    if (k != rates.biozone && sut >= rates.sdnco) {
      real& no3 = pools.no3(k);
      f.wdn = no3 * (1 - std::exp(-rates.cdn * cdg * cbn(k)));
      no3 -= f.wdn;
    }

    if (summing) sums.add(f);
  }
  if (summing) sums.store(m);
}

void orgn(Model& m, integer iwave) {
  const integer j = m.ihru;
  if (iwave > 0) {
    // The subbasin's area-weighted top-layer organic nitrogen and bulk
    // density over the subbasin's area; no pool changes.
    const real xx = subbasin_weighted(
        m, iwave, [&](integer h) { return m.sol_orgn(1, h) + m.sol_aorgn(1, h) + m.sol_fon(1, h); });
    const real bd = subbasin_weighted(m, iwave, [&](integer h) { return m.sol_bd(1, h); });
    const real wt1 = bd * m.sol_z(1, j) / 100;
    m.sedorgn(j) = sediment_orgn(m, j, xx, wt1, m.sub_fr(iwave) * m.da_ha);
    return;
  }

  const real xx = m.sol_orgn(1, j) + m.sol_aorgn(1, j) + m.sol_fon(1, j);
  const real wt1 = m.sol_bd(1, j) * m.sol_z(1, j) / 100;
  m.sedorgn(j) = sediment_orgn(m, j, xx, wt1, m.hru_ha(j));
  if (xx <= 1e-6f) return;

  // Each pool gives its share of the loss.  A pool that cannot give its
  // share gives all it holds, and the loss is what the pools gave.
  const real loss = m.sedorgn(j);
  for (Array<real, 2>* pool : {&m.sol_aorgn, &m.sol_orgn, &m.sol_fon}) {
    real& p = (*pool)(1, j);
    p -= p / xx * loss;
    if (p < 0) {
      m.sedorgn(j) += p;
      p = 0;
    }
  }
}

void ndenit(Model& m, integer k, integer j, real cdg, real& wdn, real void_share) {
  // Denitrification needs a nearly water-filled pore space: the factor is
  // 1/2 at an air-filled share of 4% and falls off steeply above it.
  const real r = void_share / 0.04f;
  const real r2 = r * r;
  const real vof = 1 / (1 + r2 * r2 * r);
  wdn = m.sol_no3(k, j) * (1 - std::exp(-m.cdn(j) * cdg * vof * m.sol_cbn(k, j)));
  m.sol_no3(k, j) -= wdn;
}

}  // namespace ws

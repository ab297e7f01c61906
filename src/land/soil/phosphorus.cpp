// Mineral phosphorus of the soil layers: sorption between the solution,
// active and stable pools by the equilibrium model or by the
// non-equilibrium model with its running availability index and
// stable-to-active ratio, and the soluble phosphorus that surface runoff
// carries off and percolation moves down the profile.
#include <algorithm>
#include <cmath>

#include "land/hru_chain.h"
#include "state/model.h"

namespace ws {
namespace {

// Applies the day's flows of a layer: rmn1 from solution to active
// (negative: active to solution), roc from active to stable (negative:
// stable to active). The active pool is the one both flows may draw on at
// once; when together they ask for more than it holds with what it
// receives, its outflows shrink in proportion so that it empties exactly
// and no phosphorus is made. rmn1 and roc come back as applied.
inline void exchange(real& solp, real& actp, real& stap, real& rmn1, real& roc) {
  if (actp - roc + rmn1 < 0) {
    const real out = std::max(0.0f, roc) + std::max(0.0f, -rmn1);
    if (out > 0) {
      const real in = std::max(0.0f, rmn1) + std::max(0.0f, -roc);
      const real f = (actp + in) / out;
      if (roc > 0) roc *= f;
      if (rmn1 < 0) rmn1 *= f;
    }
  }
  stap = std::max(0.0f, stap + roc);
  actp = std::max(0.0f, actp - roc + rmn1);
  solp = std::max(0.0f, solp - rmn1);
}

// The HRU's and the watershed's sorption sums of the day, held in locals
// over the layer loop: each starts from its model value and takes the
// layers' flows in layer order, so it ends as the same float as adding
// them to the model value one by one; `store` writes them back.  Outside
// the summing years nothing is added or stored.
struct SorptionSums {
  bool summing;
  real w;  // area share of the HRU in the watershed
  real rmp1tl, roctl, wshd_pal, wshd_pas;

  SorptionSums(const Model& m, integer j)
      : summing(m.curyr > m.nyskip), w(m.hru_dafr(j)), rmp1tl(m.rmp1tl), roctl(m.roctl),
        wshd_pal(m.wshd_pal), wshd_pas(m.wshd_pas) {}

  void add(real rmn1, real roc) {
    if (!summing) return;
    rmp1tl += rmn1;
    roctl += roc;
    wshd_pal += rmn1 * w;
    wshd_pas += roc * w;
  }

  void store(Model& m) const {
    if (!summing) return;
    m.rmp1tl = rmp1tl;
    m.roctl = roctl;
    m.wshd_pal = wshd_pal;
    m.wshd_pas = wshd_pas;
  }
};

// Soluble phosphorus that percolation takes out of a layer holding solp
// today: the solution concentration of the percolating water prk, at most
// the share cap of the pool; wt is the layer's soil mass and pperco its
// percolation coefficient.
inline real leached(real solp, real prk, real wt, real pperco, real cap) {
  return std::min(cap * solp, prk * solp / (wt / 1000 * pperco));
}

// Natural logarithm of the clay content `clay` of a layer, taken again
// only when the clay differs from the content `of` it was last taken of
// (the layer's elements of clay_of_log and log_clay).
real clay_log(real clay, real& of, real& log_clay) {
  if (of != clay) {
    of = clay;
    log_clay = std::log(clay);
  }
  return log_clay;
}

}  // namespace

void pminrl(Model& m) {
  const integer j = m.ihru;
  const real rto = m.psp(j) / (1 - m.psp(j));
  SorptionSums sums(m, j);
  for (integer l = 1; l <= m.sol_nly(j); ++l) {
    // Solution and active pools move towards their equilibrium ratio,
    // quickly into the active pool and slowly back.
    real rmn1 = m.sol_solp(l, j) - rto * m.sol_actp(l, j);
    if (rmn1 > 0) {
      rmn1 *= 0.1f;
    } else if (rmn1 < 0) {
      rmn1 *= 0.6f;
    }
    rmn1 = std::min(rmn1, m.sol_solp(l, j));

    // The stable pool holds four times the active pool at equilibrium and
    // releases ten times more slowly than it fixes.
    real roc = 0.0006f * (4 * m.sol_actp(l, j) - m.sol_stap(l, j));
    if (roc < 0) roc *= 0.1f;
    roc = std::min(roc, m.sol_actp(l, j));

    exchange(m.sol_solp(l, j), m.sol_actp(l, j), m.sol_stap(l, j), rmn1, roc);
    sums.add(rmn1, roc);
  }
  sums.store(m);
}

void pminrl2(Model& m) {
  const integer j = m.ihru;
  const integer nly = m.sol_nly(j);
  const bool first_day = m.curyr == 1 && m.i == std::max(1, m.id1);
  SorptionSums sums(m, j);
  // The HRU's layers, one view per array for the layer loop.
  const auto solp_l = m.sol_solp.column(j);
  const auto actp_l = m.sol_actp.column(j);
  const auto stap_l = m.sol_stap.column(j);
  const auto conv_wt = m.conv_wt.column(j);
  const auto clay = m.sol_clay.column(j);
  const auto clay_of_log = m.clay_of_log.column(j);
  const auto log_clay = m.log_clay.column(j);
  const auto cbn = m.sol_cbn.column(j);
  const auto psp_store = m.psp_store.column(j);
  const auto a_days = m.a_days.column(j);
  const auto cal = m.sol_cal.column(j);
  const auto ssp_store = m.ssp_store.column(j);
  const auto fc = m.sol_fc.column(j);
  const auto st = m.sol_st.column(j);
  for (integer l = 1; l <= nly; ++l) {
    real& solp = solp_l(l);
    real& actp = actp_l(l);
    real& stap = stap_l(l);
    if (solp <= 1e-6f) solp = 1e-6f;
    if (actp <= 1e-6f) actp = 1e-6f;
    if (stap <= 1e-6f) stap = 1e-6f;
    const real wt = conv_wt(l);
    const real solp_ppm = solp / wt * 1e6f;
    const real actp_ppm = actp / wt * 1e6f;
    const real stap_ppm = stap / wt * 1e6f;

    // Availability index of the layer from its solution P, clay and
    // organic carbon, smoothed over about a month.
    real psp = 0.4f;
    if (clay(l) > 0) {
      psp = 0.43f + 0.001f * solp_ppm - 0.045f * clay_log(clay(l), clay_of_log(l), log_clay(l)) -
            0.035f * cbn(l);
      psp = std::clamp(psp, 0.1f, 0.7f);
    }
    if (psp_store(l) > 0) psp = (psp + 29 * psp_store(l)) / 30;
    psp_store(l) = psp;
    if (first_day) a_days(l) = 0;

    const real rto = psp / (1 - psp);
    real rmn1 = solp - rto * actp;
    if (rmn1 >= 0) {
      // Sorption slows down the longer it has gone on.  From the sixth
      // day in a row on, an index within its limits 0.1 .. 0.7 slows it
      // below its least rate of 0.1 (0.0972 at most on the sixth day,
      // less on every later one), and the rate is that least rate without
      // the exponential, the logarithm and the power.
      const integer days_in_row = a_days(l);
      real rate = 0.1f;
      if (!(days_in_row >= 6 && psp >= 0.1f && psp <= 0.7f)) {
        real vara = 0.918f * std::exp(-4.603f * psp);
        if (days_in_row > 0) {
          const real days = static_cast<real>(days_in_row);
          vara = vara * std::pow(days, -0.238f * std::log(vara) - 1.126f);
        }
        rate = std::clamp(vara, 0.1f, 0.5f);
      }
      rmn1 = rate * rmn1;
      a_days(l) += 1;
    } else {
      // 0.7482636 = exp(-0.29) in single precision.
      const real rate = std::clamp(0.7482636f * (0.79f - 1.08f * psp), 0.1f, 1.0f);
      rmn1 = rate * rmn1;
      a_days(l) = 0;
    }

    // Active to stable: the stable-to-active ratio falls as the active
    // pool grows; with next to no active P the ratio is its upper limit,
    // the value the relation tends to as the pool vanishes.  Up to a base
    // of 10 the relation gives more than that limit (10.36 at 10), so the
    // ratio is the limit without the power.
    const real as_p = std::clamp(0.005f + 0.0023f * cal(l), 0.002f, 0.05f);
    const real base = (1 + rto) * actp_ppm;
    real ssp = 10;
    if (base > 10) ssp = std::clamp(25.044f * std::pow(base, -0.3833f), 0.7f, 10.0f);
    if (ssp_store(l) > 0) ssp = (ssp + 99 * ssp_store(l)) / 100;
    ssp_store(l) = ssp;

    // Both flows slow down in a dry layer; a layer without field capacity
    // counts as wet.
    const real sw = fc(l) > 0 ? std::clamp(st(l) / fc(l), 0.25f, 1.0f) : 1.0f;
    rmn1 = rmn1 * sw;
    real roc = ((1 + rto) * actp * ssp - stap) * as_p * sw;

    // A layer saturated with mineral P keeps its pools, and then nothing
    // has moved.
    if (solp_ppm + actp_ppm + stap_ppm >= 10000) continue;
    exchange(solp, actp, stap, rmn1, roc);
    sums.add(rmn1, roc);
  }
  sums.store(m);
}

void solp(Model& m) {
  const integer j = m.ihru;
  const integer nly = m.sol_nly(j);
  const auto solp_l = m.sol_solp.column(j);
  const auto prk = m.sol_prk.column(j);
  const auto wt = m.conv_wt.column(j);
  const auto pperco = m.pperco_sub.column(j);

  // Surface runoff takes the solution P of the top layer by the soil's
  // partitioning coefficient.
  real surqsolp = m.surfq(j) * solp_l(1) / (m.sol_bd(1, j) * m.sol_z(1, j) * m.phoskd(j));
  surqsolp = std::clamp(surqsolp, 0.0f, solp_l(1));
  m.surqsolp(j) = surqsolp;
  solp_l(1) -= surqsolp;

  // Percolation out of the top layer, at most half its pool; with a tile
  // drain the water through the cracks takes its share to the tile.
  real vap = leached(solp_l(1), prk(1), wt(1), pperco(1), 0.5f);
  solp_l(1) -= vap;
  real vap_tile = 0;
  if (m.ldrain(j) > 0) {
    vap_tile = std::min(1.0f, m.sol_crk(j) / 3) * vap;
    vap -= vap_tile;
  }

  // Deeper layers pass at most a fifth of their pool down; the septic
  // biozone layer passes nothing, and the bottom layer's leaching leaves
  // the profile.
  if (nly > 1) {
    const integer biozone = m.i_sep(j);
    solp_l(2) += vap;
    vap = 0;
    for (integer l = 2; l <= nly; ++l) {
      vap = 0;
      if (l == biozone) continue;
      vap = leached(solp_l(l), prk(l), wt(l), pperco(l), 0.2f);
      solp_l(l) -= vap;
      if (l < nly) solp_l(l + 1) += vap;
    }
  }

  if (m.curyr > m.nyskip) {
    m.wshd_plch += vap * m.hru_dafr(j);
    m.wshd_ptile += vap_tile * m.hru_dafr(j);
  }
}

}  // namespace ws

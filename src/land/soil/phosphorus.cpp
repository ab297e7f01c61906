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
  const real out = std::max(0.0f, roc) + std::max(0.0f, -rmn1);
  const real in = std::max(0.0f, rmn1) + std::max(0.0f, -roc);
  if (actp - roc + rmn1 < 0 && out > 0) {
    const real f = (actp + in) / out;
    if (roc > 0) roc *= f;
    if (rmn1 < 0) rmn1 *= f;
  }
  stap = std::max(0.0f, stap + roc);
  actp = std::max(0.0f, actp - roc + rmn1);
  solp = std::max(0.0f, solp - rmn1);
}

// The day's sorption flows into the HRU's and the watershed's sums.
void add_sorption(Model& m, integer j, real rmn1, real roc) {
  if (m.curyr <= m.nyskip) return;
  m.rmp1tl += rmn1;
  m.roctl += roc;
  m.wshd_pal += rmn1 * m.hru_dafr(j);
  m.wshd_pas += roc * m.hru_dafr(j);
}

// Soluble phosphorus that percolation takes out of layer l today: the
// solution concentration of the percolating water, at most the share cap
// of the pool.
inline real leached(const Model& m, integer l, integer j, real cap) {
  const real solp = m.sol_solp(l, j);
  return std::min(cap * solp, m.sol_prk(l, j) * solp / (m.conv_wt(l, j) / 1000 * m.pperco_sub(l, j)));
}

// Natural logarithm of the clay content of layer l, taken again only when
// the clay differs from the content it was last taken of.
real clay_log(Model& m, integer l, integer j) {
  const real clay = m.sol_clay(l, j);
  if (m.clay_of_log(l, j) != clay) {
    m.clay_of_log(l, j) = clay;
    m.log_clay(l, j) = std::log(clay);
  }
  return m.log_clay(l, j);
}

}  // namespace

void pminrl(Model& m) {
  const integer j = m.ihru;
  const real rto = m.psp(j) / (1 - m.psp(j));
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
    add_sorption(m, j, rmn1, roc);
  }
}

void pminrl2(Model& m) {
  const integer j = m.ihru;
  const bool first_day = m.curyr == 1 && m.i == std::max(1, m.id1);
  for (integer l = 1; l <= m.sol_nly(j); ++l) {
    real& solp = m.sol_solp(l, j);
    real& actp = m.sol_actp(l, j);
    real& stap = m.sol_stap(l, j);
    if (solp <= 1e-6f) solp = 1e-6f;
    if (actp <= 1e-6f) actp = 1e-6f;
    if (stap <= 1e-6f) stap = 1e-6f;
    const real solp_ppm = solp / m.conv_wt(l, j) * 1e6f;
    const real actp_ppm = actp / m.conv_wt(l, j) * 1e6f;
    const real stap_ppm = stap / m.conv_wt(l, j) * 1e6f;

    // Availability index of the layer from its solution P, clay and
    // organic carbon, smoothed over about a month.
    real psp = 0.4f;
    if (m.sol_clay(l, j) > 0) {
      psp = 0.43f + 0.001f * solp_ppm - 0.045f * clay_log(m, l, j) - 0.035f * m.sol_cbn(l, j);
      psp = std::clamp(psp, 0.1f, 0.7f);
    }
    if (m.psp_store(l, j) > 0) psp = (psp + 29 * m.psp_store(l, j)) / 30;
    m.psp_store(l, j) = psp;
    if (first_day) m.a_days(l, j) = 0;

    const real rto = psp / (1 - psp);
    real rmn1 = solp - rto * actp;
    if (rmn1 >= 0) {
      // Sorption slows down the longer it has gone on.  From the sixth
      // day in a row on, an index within its limits 0.1 .. 0.7 slows it
      // below its least rate of 0.1 (0.0972 at most on the sixth day,
      // less on every later one), and the rate is that least rate without
      // the exponential, the logarithm and the power.
      const integer days_in_row = m.a_days(l, j);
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
      m.a_days(l, j) += 1;
    } else {
      const real rate = std::clamp(0.7482636f * (0.79f - 1.08f * psp), 0.1f, 1.0f);
      rmn1 = rate * rmn1;
      m.a_days(l, j) = 0;
    }

    // Active to stable: the stable-to-active ratio falls as the active
    // pool grows; with next to no active P the ratio is its upper limit,
    // the value the relation tends to as the pool vanishes.  Up to a base
    // of 10 the relation gives more than that limit (10.36 at 10), so the
    // ratio is the limit without the power.
    const real as_p = std::clamp(0.005f + 0.0023f * m.sol_cal(l, j), 0.002f, 0.05f);
    const real base = (1 + rto) * actp_ppm;
    real ssp = 10;
    if (base > 10) ssp = std::clamp(25.044f * std::pow(base, -0.3833f), 0.7f, 10.0f);
    if (m.ssp_store(l, j) > 0) ssp = (ssp + 99 * m.ssp_store(l, j)) / 100;
    m.ssp_store(l, j) = ssp;

    // Both flows slow down in a dry layer; a layer without field capacity
    // counts as wet.
    const real sw = m.sol_fc(l, j) > 0 ? std::clamp(m.sol_st(l, j) / m.sol_fc(l, j), 0.25f, 1.0f) : 1.0f;
    rmn1 = rmn1 * sw;
    real roc = ((1 + rto) * actp * ssp - stap) * as_p * sw;

    // A layer saturated with mineral P keeps its pools, and then nothing
    // has moved.
    if (solp_ppm + actp_ppm + stap_ppm >= 10000) continue;
    exchange(solp, actp, stap, rmn1, roc);
    add_sorption(m, j, rmn1, roc);
  }
}

void solp(Model& m) {
  const integer j = m.ihru;
  const integer nly = m.sol_nly(j);

  // Surface runoff takes the solution P of the top layer by the soil's
  // partitioning coefficient.
  real surqsolp = m.surfq(j) * m.sol_solp(1, j) / (m.sol_bd(1, j) * m.sol_z(1, j) * m.phoskd(j));
  surqsolp = std::clamp(surqsolp, 0.0f, m.sol_solp(1, j));
  m.surqsolp(j) = surqsolp;
  m.sol_solp(1, j) -= surqsolp;

  // Percolation out of the top layer, at most half its pool; with a tile
  // drain the water through the cracks takes its share to the tile.
  real vap = leached(m, 1, j, 0.5f);
  m.sol_solp(1, j) -= vap;
  real vap_tile = 0;
  if (m.ldrain(j) > 0) {
    vap_tile = std::min(1.0f, m.sol_crk(j) / 3) * vap;
    vap -= vap_tile;
  }

  // Deeper layers pass at most a fifth of their pool down; the septic
  // biozone layer passes nothing, and the bottom layer's leaching leaves
  // the profile.
  if (nly > 1) {
    m.sol_solp(2, j) += vap;
    vap = 0;
    for (integer l = 2; l <= nly; ++l) {
      vap = 0;
      if (l == m.i_sep(j)) continue;
      vap = leached(m, l, j, 0.2f);
      m.sol_solp(l, j) -= vap;
      if (l < nly) m.sol_solp(l + 1, j) += vap;
    }
  }

  if (m.curyr > m.nyskip) {
    m.wshd_plch += vap * m.hru_dafr(j);
    m.wshd_ptile += vap_tile * m.hru_dafr(j);
  }
}

}  // namespace ws

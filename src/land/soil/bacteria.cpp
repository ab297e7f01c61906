// Bacteria of an HRU, a persistent and a less persistent group, each on
// the foliage, in the soil solution and sorbed to the particles of the top
// layer: wash-off from the leaves on a rain day, die-off corrected for the
// temperature, and the bacteria that leave with surface runoff, with the
// eroded sediment and by percolation out of the top layer.
#include <algorithm>
#include <cmath>

#include "common/numeric.h"
#include "land/hru_chain.h"
#include "state/model.h"

namespace ws {
namespace {

// The day's temperature correction of the die-off rates,
// theta_factor(thbact, tmp), taken at the first pool that needs it and
// kept for the other pools of the day (a day whose pools are all empty
// needs none).
class DieOffCorrection {
 public:
  DieOffCorrection(real thk, real tmp) : thk_(thk), tmp_(tmp), never_negative_(thk > 0 && !std::isnan(tmp)) {}

  // Whether the corrected rate k x factor is one of die-off (0 or more,
  // never NaN) whatever the factor: a power of a positive temperature
  // coefficient lies in 0 .. infinity, and so does its product with a
  // positive k.
  bool surely_die_off(real k) const { return never_negative_ && k > 0; }

  real factor() {
    if (!taken_) {
      factor_ = theta_factor(thk_, tmp_);
      taken_ = true;
    }
    return factor_;
  }

 private:
  real thk_;
  real tmp_;
  bool never_negative_;
  bool taken_ = false;
  real factor_ = 0;
};

// One day's die-off of a pool at the net rate k (1/day at 20 deg C),
// corrected for the day's mean temperature, with the minimum daily loss
// least: a pool that would keep less than that loss dies out.  An empty
// pool stays empty when the rate is one of die-off (not growth) and the
// least loss is not negative: it needs no exponential, and when k alone
// shows the corrected rate to be one of die-off, not the correction either.
inline void die_off(real& pool, real k, real least, DieOffCorrection& correction) {
  if (pool == 0 && least >= 0 && correction.surely_die_off(k)) {
    if (least > 0) pool = 0;  // as the loss would clear it (never -0)
    return;
  }
  const real rate = k * correction.factor();
  if (pool == 0 && rate >= 0 && least >= 0) {
    if (least > 0) pool = 0;
    return;
  }
  pool = pool * std::exp(-rate) - least;
  if (pool < 0) pool = 0;
  if (pool < least) pool = 0;
}

void clear_below(real& pool, real least) {
  if (pool < least) pool = 0;
}

// Moves the share of the foliage pool that the rain washes off into the
// soil solution.
void wash_off(real& leaves, real& solution, real fraction) {
  const real x = std::min(fraction * leaves, leaves);
  leaves -= x;
  solution += x;
}

// Takes the loss from the pool, no more than it holds and never less than
// nothing; returns what was taken.
real take(real& pool, real loss) {
  const real x = std::max(0.0f, std::min(pool, loss));
  pool -= x;
  return x;
}

// Takes the share a / b of the pool as take() does.  An empty pool gives
// nothing and stays as it is whatever the share (the loss taken is the
// pool or less, raised to 0), so its share is not worked out.
real take_share(real& pool, real a, real b) {
  if (pool == 0) return 0;
  return take(pool, pool * a / b);
}

}  // namespace

void bacteria(Model& m) {
  const integer j = m.ihru;
  real& p_plt = m.bactp_plt(j);
  real& lp_plt = m.bactlp_plt(j);
  real& pq = m.bactpq(j);
  real& lpq = m.bactlpq(j);
  real& ps = m.bactps(j);
  real& lps = m.bactlps(j);
  const real tmp = m.tmpav(j);

  clear_below(lps, 1e-6f);
  clear_below(lpq, 1e-6f);
  clear_below(pq, 1e-6f);
  clear_below(ps, 1e-6f);
  clear_below(p_plt, 1e-6f);

  if (m.precipday >= 2.54f) {
    wash_off(p_plt, pq, m.wof_p);
    wash_off(lp_plt, lpq, m.wof_lp);
  }

  // Bacteria on the leaves die off only above freezing; in the soil every
  // day.  All the rates share the day's temperature correction.
  DieOffCorrection tfac(m.thbact, tmp);
  if (tmp > 1e-6f) {
    die_off(p_plt, m.wp20p_plt, m.bactminp, tfac);
    die_off(lp_plt, m.wp20lp_plt, m.bactminlp, tfac);
  }
  const real pq0 = pq;
  const real lpq0 = lpq;
  const real ps0 = ps;
  const real lps0 = lps;
  die_off(pq, m.wpq20, m.bactminp, tfac);
  die_off(lpq, m.wlpq20, m.bactminlp, tfac);
  die_off(ps, m.wps20, m.bactminp, tfac);
  die_off(lps, m.wlps20, m.bactminlp, tfac);

  // Runoff takes the solution bacteria in proportion to its depth against
  // the soil's partitioning over the top layer's mass.
  const real s = m.sol_bd(1, j) * m.sol_z(1, j);
  m.bactrop = take_share(pq, m.surfq(j), m.bactkdq * s);
  m.bactrolp = take_share(lpq, m.surfq(j), m.bactkdq * s);

  // The eroded sediment carries the sorbed bacteria of the soil it came
  // from, enriched like the other sediment-bound constituents.
  if (m.enratio > 0) {
    const real er = m.enratio;
    m.bactsedp = std::min(ps, er * ps / (s / 1000) * 1e-4f * m.sedyld(j) / m.hru_ha(j));
    ps -= m.bactsedp;
    m.bactsedlp = std::min(lps, er * lps / (s / 1000) * 1e-4f * m.sedyld(j) / m.hru_ha(j));
    lps -= m.bactsedlp;
  }

  // Percolation out of the top layer; leached bacteria leave the model.
  const real c = m.bactmx * m.conv_wt(1, j) / 1000;
  m.bactlchp = take_share(pq, m.sol_prk(1, j), c);
  m.bactlchlp = take_share(lpq, m.sol_prk(1, j), c);

  if (m.curyr > m.nyskip) {
    const real fr = m.hru_dafr(j);
    m.sbactrop += m.bactrop * fr;
    m.sbactrolp += m.bactrolp * fr;
    m.sbactsedp += m.bactsedp * fr;
    m.sbactsedlp += m.bactsedlp * fr;
    m.sbactlchp += m.bactlchp * fr;
    m.sbactlchlp += m.bactlchlp * fr;
    m.sdiegropq += (pq0 - pq) * fr;
    m.sdiegrolpq += (lpq0 - lpq) * fr;
    m.sdiegrops += (ps0 - ps) * fr;
    m.sdiegrolps += (lps0 - lps) * fr;
  }
}

}  // namespace ws

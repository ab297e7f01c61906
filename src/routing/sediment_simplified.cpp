// Simplified daily sediment routing of a reach: the flow carries a
// sediment concentration that grows with a power of its peak velocity;
// what it brings beyond that settles in the channel, what it can carry
// beyond what it brings comes from earlier deposits and then from the
// bed.  Also the channel's downcutting by large flows, which closes every
// channel sediment method.
#include <algorithm>
#include <cmath>

#include "routing/routing.h"
#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"
#include "state/model.h"

namespace ws {

namespace {

constexpr real kSmall = 1.e-6f;         // t: smaller amounts are none
constexpr real kMaxVelocity = 5;        // m/s
constexpr real kDegradingWater = 1.4e6f;  // m3 of a day that deepen the channel

real cleared(real v) { return v < kSmall ? 0 : v; }

// Sediment the reach cannot route today stays in it: in suspension while
// the reach holds water, else settled on the bed, where later flows can
// take it up again.
void keep_sediment(Model& m, integer j, real water, real sediment) {
  if (water > 0.01f) {
    m.sedst(j) += sediment;
  } else {
    m.depch(j) += m.sedst(j) + sediment;
    m.sedst(j) = 0;
  }
}

}  // namespace

void rtsed(Model& m) {
  const integer j = m.inum1;
  const real inflow = m.varoute(slot::kSediment, m.inum2) * (1 - m.rnum1);
  const real qdin = m.rtwtr + m.rchstor(j);

  if (m.rtwtr <= 0 || m.rchdep <= 0 || qdin <= 0.01f) {
    keep_sediment(m, j, m.rtwtr > 0 && m.rchdep > 0 ? qdin : m.rchstor(j), inflow);
    return;
  }

  real sedin = inflow + m.sedst(j);
  m.peakr = m.prf(j) * m.sdti;
  real vc = 0.01f;
  if (m.rchdep >= 0.01f) vc = std::min(m.peakr / m.rcharea, kMaxVelocity);

  const real cyin = sedin / qdin;
  const real cych = m.spcon(j) * std::pow(vc, m.spexp(j));
  const real depnet = m.rtwtr * (cych - cyin);

  real dep = 0, deg1 = 0, deg2 = 0;
  if (vc >= m.vcrit && std::abs(depnet) >= kSmall) {
    if (depnet > kSmall) {
      const real deg = depnet * std::min(real{1}, m.prf(j));
      if (deg >= m.depch(j)) {
        deg1 = m.depch(j);
        deg2 = (deg - m.depch(j)) * m.ch_erodmo(j, m.i_mo) * m.ch_cov2(j);
      } else {
        deg1 = deg;
      }
    } else {
      dep = -depnet;
    }
  }
  m.depch(j) = cleared(m.depch(j) + dep - deg1);
  sedin = cleared(sedin + deg1 + deg2 - dep);

  const real outfract = std::min(real{1}, m.rtwtr / qdin);
  m.sedrch = sedin * outfract;
  if (m.sedrch < kSmall) m.sedrch = 0;
  m.sedst(j) = cleared(sedin - m.sedrch);

  m.rch_sil = m.sedrch;
  m.rch_san = m.rch_cla = m.rch_sag = m.rch_lag = m.rch_gra = 0;

  m.rchdy(55, j) = 0;
  m.rchdy(56, j) = deg2;
  m.rchdy(57, j) = dep;
  m.rchdy(58, j) = 0;
  m.rchdy(59, j) = m.sedrch / m.rtwtr * 1.e6f;

  m.ch_orgn(j) = m.ch_onco(j) * deg2 / 1000;
  m.ch_orgp(j) = m.ch_opco(j) * deg2 / 1000;

  if (m.ideg == 1) channel_degradation(m, j, qdin);
}

void channel_degradation(Model& m, integer j, real qdin) {
  if (!(m.ch_d(j) - m.ch_di(j) < m.ch_si(j) * m.ch_li(j) * 1000) || !(qdin > kDegradingWater)) return;
  const real dat2 = 358.6f * m.rchdep * m.ch_s(2, j) * m.ch_cov1(j);
  m.ch_d(j) += dat2;
  m.ch_w(2, j) = m.ch_d(j) * m.ch_wdr(j);
  m.ch_s(2, j) = std::max(real{1.e-4f}, m.ch_s(2, j) - dat2 / (m.ch_l2(j) * 1000));
  ttcoef(m, j);
}

}  // namespace ws

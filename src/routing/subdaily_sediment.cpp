// Sub-daily sediment routing of a reach: one pool of sediment moved step
// by step with the basin's transport capacity (simplified stream power,
// Brownlie or Yang).  The flow of a step takes up deposits and erodes the
// bed when it can carry more than it holds, and deposits its excess
// otherwise, both in proportion to the water's travel time through the
// reach in days (at most one day), as in the daily routing.
#include <algorithm>
#include <cmath>

#include "routing/routing.h"
#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"
#include "state/model.h"

namespace ws {

namespace {

constexpr real kSmall = 1.e-6f;        // t: smaller amounts are none
constexpr real kSmallStore = 1.e-12f;  // t: a smaller step store is none
constexpr real kMaxVelocity = 5;       // m/s

real step_capacity(Model& m, integer j, int ii, real vc) {
  const real s = m.ch_s(2, j);
  const real d = m.ch_d50 / 1000;
  const real tmpw = j <= m.sub_hhwtmp.extent(1) ? m.sub_hhwtmp(j, ii) : 0;
  const real visco = water_viscosity(tmpw);
  switch (m.sed_ch) {
    case 0: return m.spcon(j) * std::pow(vc, m.spexp(j));
    case 1: return brownlie_capacity(d, vc, s, m.rhy(ii), m.sig_g, visco);
    case 2: {
      bool undefined = false;
      const real c = yang_step_capacity(d, vc, s, m.rhy(ii), visco, undefined);
      if (undefined) {
        if (!m.io.screen.is_open()) m.io.screen.open_standard_output();
        m.io.screen.line(" Error in implementing Yang erosion model");
      }
      return c;
    }
    default: return 0;
  }
}

}  // namespace

void rthsed(Model& m) {
  const integer j = m.inum1, in = m.inum2;
  const real share = 1 - m.rnum1;
  // Sediment held in the reach's water, carried from step to step; a step
  // without flow keeps what it receives for the next flowing step.
  real held = m.sedst(j);
  real bed_erosion = 0, deposition = 0;
  m.rch_sil = 0;

  for (int ii = 1; ii <= m.nstep; ++ii) {
    const real inflow = share * m.hhvaroute(slot::kSediment, in, ii);
    if (!(m.hrtwtr(ii) > 0 && m.hdepth(ii) > 0)) {
      held += inflow;
      m.hsedst(ii) = held;
      continue;
    }
    const real qdin = m.hhstor(ii) + m.hrtwtr(ii);
    if (qdin <= 0.01f) {
      // Too little water to hold it: the sediment settles on the bed.
      m.depch(j) += held + inflow;
      deposition += held + inflow;
      held = 0;
      m.hsedst(ii) = 0;
      continue;
    }
    real sedin = held + inflow;
    if (sedin < kSmall) sedin = 0;

    m.peakr = m.prf(j) * m.hsdti(ii);
    real vc = 0.01f;
    if (m.hharea(ii) >= 0.01f) vc = std::min(m.peakr / m.hharea(ii), kMaxVelocity);
    // The water's travel time through the reach in days, at most one:
    // the share of the day's capacity that a short reach works with.
    const real thbase = std::min(real{1}, m.ch_l2(j) * 1000 / (86400 * vc));
    const real cyin = sedin / qdin;
    const real sedcon = step_capacity(m, j, ii, vc);

    real depnet = qdin * (sedcon - cyin);
    if (std::abs(depnet) < kSmall) depnet = 0;
    real dep = 0, deg1 = 0, deg2 = 0;
    if (depnet > kSmall) {
      const real deg = depnet * thbase;
      if (deg >= m.depch(j)) {
        deg1 = m.depch(j);
        deg2 = (deg - m.depch(j)) * m.ch_cov1(j) * m.ch_cov2(j);
        m.depch(j) = 0;
      } else {
        deg1 = deg;
        m.depch(j) -= deg;
      }
    } else {
      dep = -depnet * thbase;
      m.depch(j) += dep;
    }

    real total = sedin + deg1 + deg2 - dep;
    if (total < kSmallStore) total = 0;
    m.hsedyld(ii) = total * std::min(real{1}, m.hrtwtr(ii) / qdin);
    m.rch_sil += m.hsedyld(ii);
    m.hsedst(ii) = total - m.hsedyld(ii);
    if (m.hsedst(ii) < kSmallStore) m.hsedst(ii) = 0;
    held = m.hsedst(ii);
    bed_erosion += deg2;
    deposition += dep;
  }

  const real qday = m.rtwtr + m.rchstor(j);
  // What the reach holds at the end of the day stays suspended while it
  // holds water, else settles on its bed.
  if (held > 0 && m.rchstor(j) <= 0.01f) {
    m.depch(j) += held;
    deposition += held;
    held = 0;
  }
  m.sedst(j) = held;

  m.sedrch = m.rch_sil;
  m.rch_san = m.rch_cla = m.rch_sag = m.rch_lag = m.rch_gra = 0;
  m.rchdy(55, j) = 0;
  m.rchdy(56, j) = bed_erosion;
  m.rchdy(57, j) = deposition;
  m.rchdy(58, j) = 0;
  m.rchdy(59, j) = 0;

  if (m.ideg == 1) channel_degradation(m, j, qday);
}

}  // namespace ws

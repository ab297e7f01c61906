// Persistent and less persistent bacteria in a reach: the inflow mixes
// with the water the reach holds and both groups die off by first-order
// rates corrected for the water temperature.  A sub-daily run first fills
// the step concentrations of the outflow; the whole day then sets the
// reach's concentrations for the next day.
#include <algorithm>
#include <cmath>

#include "common/numeric.h"
#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"
#include "state/model.h"

namespace ws {

namespace {

// Water (m3) below which a reach holds no bacteria.
constexpr real kBacteriaWater = 1;

// The two groups' concentrations in a body of water.
struct Bacteria {
  real p = 0;
  real lp = 0;
};

// The share of each group that survives dt days at water temperature t,
// by the die-off rates corrected with their common adjustment factor.
Bacteria survival(const Model& m, real t, real dt) {
  const real factor = theta(1.0f, m.thbact, t);
  return {std::exp(-(m.wdprch * factor) * dt), std::exp(-(m.wdlprch * factor) * dt)};
}

// Mixes an inflow of win m3 at concentrations in with vol m3 at held and
// lets the groups die off by their surviving shares.
Bacteria die_off(const Bacteria& in, real win, const Bacteria& held, real vol, const Bacteria& survive) {
  const real water = win + vol;
  if (water < kBacteriaWater) return {};
  real totp = in.p * win + held.p * vol;
  real totlp = in.lp * win + held.lp * vol;
  totp = floor6(std::max(0.0f, totp * survive.p));
  totlp = floor6(std::max(0.0f, totlp * survive.lp));
  return {totp / water, totlp / water};
}

}  // namespace

void rtbact(Model& m) {
  const integer j = m.inum1;
  const integer h = m.inum2;
  const real share = 1 - m.rnum1;
  real wtmp = water_temperature_of_air(reach_air_temperature(m, j));
  if (wtmp <= 0) wtmp = 0.1f;
  const Bacteria start{m.rch_bactp(j), m.rch_bactlp(j)};

  if (m.ievent >= 1 && m.nstep >= 1) {
    // Each step lets the bacteria die off for its own length.
    const Bacteria survive = survival(m, wtmp, static_cast<real>(m.idt) / 1440);
    Bacteria c = start;
    for (int ii = 1; ii <= m.nstep; ++ii) {
      const real win = m.hhvaroute(slot::kWater, h, ii) * share;
      const Bacteria in{m.hhvaroute(slot::kPersistentBacteria, h, ii),
                        m.hhvaroute(slot::kLessPersistentBacteria, h, ii)};
      c = die_off(in, win, c, m.hrchwtr(ii), survive);
      m.hbactp(ii) = c.p;
      m.hbactlp(ii) = c.lp;
    }
  }

  const real win = m.varoute(slot::kWater, h) * share;
  const Bacteria in{m.varoute(slot::kPersistentBacteria, h), m.varoute(slot::kLessPersistentBacteria, h)};
  const real tday = std::min(1.0f, m.rttime / 24);
  const Bacteria day = die_off(in, win, start, m.rchwtr, survival(m, wtmp, tday));
  m.rch_bactp(j) = day.p;
  m.rch_bactlp(j) = day.lp;
}

}  // namespace ws

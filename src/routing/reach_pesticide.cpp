// The routed pesticide in a reach: one pool in the water the reach holds
// and one in its active layer of bed sediment, exchanging mass by
// settling, resuspension and diffusion, and losing it by reaction in
// both, volatilisation from the water and burial below the active layer.
// Dissolved pesticide above its solubility drops to the bed.  Every term
// is taken from the pool it leaves, never more than the pool holds, so
// the inflow equals what leaves, reacts, volatilises and is buried plus
// the change of the two pools.
#include <algorithm>
#include <cmath>

#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"
#include "state/model.h"

namespace ws {

namespace {

// The two pesticide pools of a reach (mg).
struct PesticidePools {
  real water = 0;
  real bed = 0;
};

// Volume of the active bed sediment of reach j (m3).
real bed_volume(const Model& m, integer j) { return m.ch_w(2, j) * m.ch_l2(j) * 1000 * m.sedpst_act(j); }

// How the processes of one time step act: dt the step's share of a day
// (the unit of the reach's rates and velocities), depth the water depth
// (m), water the volume the water pool is dissolved in (m3).
struct PesticideStep {
  real dt = 1;
  real depth = 0;
  real water = 0;
  real frsol = 1;
  bool exponential_reaction = true;
};

// Moves up to amount from one pool to the other and returns what moved.
real move(real amount, real& from, real& to) {
  amount = std::min(amount, from);
  from -= amount;
  to += amount;
  return amount;
}

// The processes of a flowing step of reach j on the pools p.
void pesticide_processes(Model& m, integer j, const PesticideStep& s, PesticidePools& p) {
  const real frsol = s.frsol;
  const real frsrb = 1 - frsol;
  const real fd2 = 1 / (0.5f + m.chpst_koc(j));

  m.reactw = s.exponential_reaction ? p.water * (1 - std::exp(-m.chpst_rea(j) * s.dt))
                                    : std::min(m.chpst_rea(j) * p.water * s.dt, p.water);
  p.water -= m.reactw;

  m.volatpst = std::min(m.chpst_vol(j) * frsol * p.water * s.dt / s.depth, frsol * p.water);
  p.water -= m.volatpst;

  real taken = std::min(m.chpst_stl(j) * frsrb * p.water * s.dt / s.depth, frsrb * p.water);
  m.setlpst = move(taken, p.water, p.bed);

  m.resuspst = move(m.chpst_rsp(j) * p.bed * s.dt / s.depth, p.bed, p.water);

  m.difus = m.chpst_mix(j) * (fd2 * p.bed - frsol * p.water) * s.dt / s.depth;
  if (m.difus > 0)
    m.difus = move(m.difus, p.bed, p.water);
  else
    m.difus = -move(-m.difus, p.water, p.bed);

  // A bed layer of no thickness buries whatever reaches it.
  const real act = m.sedpst_act(j);
  m.bury = act > 0 ? std::min(m.sedpst_bry(j) * p.bed * s.dt / act, p.bed) : p.bed;
  p.bed -= m.bury;

  const real solmax = m.pest_sol * s.water;
  if (frsol * p.water > solmax) move(frsol * p.water - solmax, p.water, p.bed);
}

void bed_reaction(Model& m, integer j, real dt, PesticidePools& p) {
  m.reactb = std::min(m.sedpst_rea(j) * p.bed * dt, p.bed);
  p.bed -= m.reactb;
}

// The new concentrations of the pools, the water pool of water m3 (which
// drops to the bed when there is no water to hold it).
void store_concentrations(Model& m, integer j, PesticidePools& p, real water) {
  if (water > 1.e-6f) {
    m.chpst_conc(j) = p.water / water;
  } else {
    p.bed += p.water;
    p.water = 0;
    m.chpst_conc(j) = 0;
  }
  const real bedvol = bed_volume(m, j);
  m.sedpst_conc(j) = bedvol > 0 ? p.bed / bedvol : 0;
}

// Dissolved fraction of an inflow of solin dissolved and pstin in all.
real inflow_dissolved(real solin, real pstin) { return pstin > 1.e-6f ? solin / pstin : 1; }

}  // namespace

void rtpest(Model& m) {
  const integer j = m.inum1;
  const integer h = m.inum2;
  const real share = 1 - m.rnum1;
  const real solpstin = m.varoute(slot::kSolublePesticide, h) * share;
  const real sorpstin = m.varoute(slot::kSorbedPesticide, h) * share;
  const real pstin = solpstin + sorpstin;
  PesticidePools p{m.chpst_conc(j) * m.rchwtr + pstin, m.sedpst_conc(j) * bed_volume(m, j)};
  if (p.water + p.bed < 1.e-6f) {
    m.chpst_conc(j) = 0;
    m.sedpst_conc(j) = 0;
    return;
  }
  const real wtrin = share * m.varoute(slot::kWater, h) + m.rchwtr;
  const bool flows = m.rtwtr / 86400 > 0.002f;

  PesticideStep s;
  s.depth = std::max(0.1f, m.rchdep);
  s.water = wtrin;
  if (flows && pstin > 1.e-6f && m.chpst_koc(j) > 0) {
    const real sedcon = m.sedrch / m.rtwtr * 1000000;
    s.frsol = 1 / (1 + m.chpst_koc(j) * sedcon);
  } else {
    s.frsol = inflow_dissolved(solpstin, pstin);
  }
  if (flows) {
    pesticide_processes(m, j, s, p);
  } else {
    // Still water lets the whole water pool settle to the bed.
    p.bed += p.water;
    p.water = 0;
  }
  bed_reaction(m, j, 1, p);
  store_concentrations(m, j, p, wtrin);
  m.solpesto = flows ? s.frsol * m.chpst_conc(j) : 0;
  m.sorpesto = flows ? (1 - s.frsol) * m.chpst_conc(j) : 0;
}

void rthpest(Model& m) {
  const integer j = m.inum1;
  const integer h = m.inum2;
  const real share = 1 - m.rnum1;
  // The rates and velocities are per day; a step acts for its own length.
  const real dt = static_cast<real>(m.idt) / 1440;
  const real seconds = static_cast<real>(m.idt) * 60;
  for (int ii = 1; ii <= m.nstep; ++ii) {
    const real solpstin = m.hhvaroute(slot::kSolublePesticide, h, ii) * share;
    const real sorpstin = m.hhvaroute(slot::kSorbedPesticide, h, ii) * share;
    const real pstin = solpstin + sorpstin;
    const real water = share * m.hhvaroute(slot::kWater, h, ii) + m.hrchwtr(ii);
    PesticidePools p{m.chpst_conc(j) * m.hrchwtr(ii) + pstin, m.sedpst_conc(j) * bed_volume(m, j)};
    m.hsolpst(ii) = m.hsorpst(ii) = 0;
    if (p.water + p.bed < 1.e-6f) {
      m.chpst_conc(j) = 0;
      m.sedpst_conc(j) = 0;
      continue;
    }
    PesticideStep s;
    s.dt = dt;
    s.depth = std::max(0.1f, m.hdepth(ii));
    s.water = water;
    s.exponential_reaction = false;
    s.frsol = pstin > 1.e-6f && m.chpst_koc(j) > 0 ? 1 / (1 + m.chpst_koc(j)) : inflow_dissolved(solpstin, pstin);
    if (m.hrtwtr(ii) / seconds > 0.01f) {
      pesticide_processes(m, j, s, p);
    } else {
      p.bed += p.water;
      p.water = 0;
    }
    bed_reaction(m, j, dt, p);
    store_concentrations(m, j, p, water);
    if (m.hrtwtr(ii) > 0.001f) {
      m.hsolpst(ii) = s.frsol * m.chpst_conc(j);
      m.hsorpst(ii) = (1 - s.frsol) * m.chpst_conc(j);
    }
  }
}

}  // namespace ws

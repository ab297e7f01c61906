// Nutrients, chlorophyll a and pesticide of the reservoir of the reservoir
// command in hand, after its water and sediment balance: the day's loads
// mix into the lake's pools, a share settles to the bed and the outflow
// carries its share of what is left.
#include <algorithm>
#include <cmath>

#include "common/numeric.h"
#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"
#include "state/model.h"

namespace ws {

namespace {

// Water (m3) below which the reservoir holds too little to keep its
// solutes: what the outflow does not carry is left on the bed.
constexpr real kEmptyLake = 1;
// Pools below this (kg) are cleared.
constexpr real kLeastPool = 1.e-4f;
// Pesticide masses below this (mg) are cleared.
constexpr real kLeastPesticide = 1.e-10f;

// A settled share of the day: 0 when negative or not a number, at most 1.
real settled_share(real f) {
  if (!(f > 0)) return 0;
  return std::min(f, 1.0f);
}

// The day's settling of a nutrient by the excess of its concentration
// (pool / vol, kg/m3) over the lake's equilibrium concentration ceq: the
// settled mass (kg) as a share of the pool.
real excess_settling(real pool, real vol, real ceq, real area_ha, real rate) {
  if (!(pool > 0) || !(vol > 0)) return 0;
  const real settled = (pool / vol - ceq) * 10000 * area_ha * rate;
  return settled_share(settled / pool);
}

// Mass per metre of a layer's depth, nothing from an empty layer.
real per_depth(real mass, real depth) { return mass > 0 ? mass / depth : 0.0f; }

}  // namespace

void resnut(Model& m, const ReservoirInflow& in) {
  const integer k = m.inum1;
  const real vol = m.res_vol(k);
  const real q = m.resflwo;

  // The day's loads join the lake before anything settles or leaves.
  m.res_orgn(k) += in[slot::kOrganicN];
  m.res_orgp(k) += in[slot::kOrganicP];
  m.res_no3(k) += in[slot::kNitrate];
  m.res_nh3(k) += in[slot::kAmmonium];
  m.res_no2(k) += in[slot::kNitrite];
  m.res_solp(k) += in[slot::kSolubleP];

  real* const pools[7] = {&m.res_orgn(k), &m.res_orgp(k), &m.res_no3(k), &m.res_no2(k),
                          &m.res_nh3(k),  &m.res_solp(k), &m.res_chla(k)};
  real* const outs[7] = {&m.resorgno, &m.resorgpo, &m.resno3o, &m.resno2o, &m.resnh3o, &m.ressolpo, &m.reschlao};
  m.res_chla(k) = 0;
  m.res_seci(k) = 0;

  if (vol < kEmptyLake) {
    // Too little water to hold the nutrients: the outflow takes its share
    // of the water there was, the rest settles on the bed.
    const real share = vol + q > 0 ? q / (vol + q) : 0.0f;
    for (int p = 0; p < 7; ++p) {
      *outs[p] = share * *pools[p];
      *pools[p] = 0;
    }
    return;
  }

  const int season = m.ires1(k) <= m.i_mo && m.i_mo <= m.ires2(k) ? 1 : 2;
  real phosk = 0, nitrok = 0;
  if (m.ires_nut != 0) {
    phosk = settled_share(m.psetlr(season, k) * m.ressa * 10000 / (vol + q));
    nitrok = settled_share(m.nsetlr(season, k) * m.ressa * 10000 / (vol + q));
  } else {
    // Settling towards the equilibrium concentrations, faster in warm
    // water; the nitrogen settles by the excess of its nitrate.
    const real tmp = m.tmpav(m.res_sub(k));
    const real prate = theta(m.psetlr(season, k), m.theta_p(k), tmp);
    const real nrate = theta(m.nsetlr(season, k), m.theta_n(k), tmp);
    phosk = excess_settling(m.res_solp(k) + m.res_orgp(k), vol, m.con_pirr(k), m.ressa, prate);
    nitrok = excess_settling(m.res_no3(k), vol, m.con_nirr(k), m.ressa, nrate);
  }
  m.res_solp(k) *= 1 - phosk;
  m.res_orgp(k) *= 1 - phosk;
  m.res_orgn(k) *= 1 - nitrok;
  m.res_no3(k) *= 1 - nitrok;
  m.res_nh3(k) *= 1 - nitrok;
  m.res_no2(k) *= 1 - nitrok;

  // Chlorophyll a from the total phosphorus and the Secchi depth from the
  // chlorophyll a (mg/m3), both regressions over lakes.
  const real tpco = 1.e6f * (m.res_solp(k) + m.res_orgp(k)) / (vol + q);
  if (tpco > 1.e-4f) {
    const real chlaco = 0.551f * m.chlar(k) * std::pow(tpco, 0.76f);
    m.res_chla(k) = chlaco * (vol + q) * 1.e-6f;
    if (chlaco > 1.e-4f) m.res_seci(k) = 6.35f * m.seccir(k) * std::pow(chlaco, -0.473f);
  }

  for (real* pool : pools)
    if (*pool < kLeastPool) *pool = 0;

  // The outflow leaves with its share of the day's water.
  for (int p = 0; p < 7; ++p) {
    *outs[p] = q * *pools[p] / (vol + q);
    *pools[p] -= *outs[p];
  }
}

void lakeq(Model& m) {
  const integer k = m.inum1;
  const real vol = m.res_vol(k);
  const real q = m.resflwo;

  m.respesti = m.solpesti + m.sorpesti;
  real tpest1 = m.lkpst_mass(k) + m.respesti;  // in the water (mg)
  real tpest2 = m.lkspst_mass(k);              // in the active bed layer (mg)

  // Shares dissolved in the water (on the suspended sediment the rest)
  // and in the pore water of the bed.
  const real fd1 = 1 / (1 + m.res_sed(k) * m.lkpst_koc(k) * 1.e6f);
  const real fp1 = 1 - fd1;
  const real fd2 = 1 / (0.8f + 520000 * m.lkpst_koc(k));
  const real act = m.lkspst_act(k);

  if (vol <= kEmptyLake) {
    // No lake to hold it: the outflow takes its share of the water there
    // was and the rest settles on the bed.
    const real share = vol + q > 0 ? q / (vol + q) : 0.0f;
    m.solpesto = fd1 * share * tpest1;
    m.sorpesto = fp1 * share * tpest1;
    m.setlpst = tpest1 - m.solpesto - m.sorpesto;
    tpest2 += m.setlpst;
    tpest1 = 0;
  } else {
    m.reactw = m.lkpst_rea(k) * tpest1;
    tpest1 -= m.reactw;
    const real dlake = vol / (m.ressa * 10000);

    m.volatpst = std::min(m.lkpst_vol(k) * fd1 * tpest1 / dlake, tpest1);
    tpest1 -= m.volatpst;

    m.setlpst = std::min(m.lkpst_stl(k) * fp1 * tpest1 / dlake, tpest1);
    tpest1 -= m.setlpst;
    tpest2 += m.setlpst;

    m.resuspst = std::min(m.lkpst_rsp(k) * per_depth(tpest2, act), tpest2);
    tpest2 -= m.resuspst;
    tpest1 += m.resuspst;

    // Diffusion by the difference of the dissolved concentrations:
    // positive from the bed into the water.
    m.difus = m.lkpst_mix(k) * (fd2 * per_depth(tpest2, act) - fd1 * per_depth(tpest1, dlake));
    if (m.difus > 0) {
      m.difus = std::min(m.difus, tpest2);
      tpest2 -= m.difus;
      tpest1 += m.difus;
    } else {
      const real moved = std::min(-m.difus, tpest1);
      tpest1 -= moved;
      tpest2 += moved;
      m.difus = -moved;
    }

    m.reactb = std::min(m.lkspst_rea(k) * tpest2, tpest2);
    tpest2 -= m.reactb;
    m.bury = std::min(m.lkspst_bry(k) * per_depth(tpest2, act), tpest2);
    tpest2 -= m.bury;

    m.solpesto = std::min(fd1 * q * tpest1 / vol, tpest1);
    tpest1 -= m.solpesto;
    m.sorpesto = std::min(fp1 * q * tpest1 / vol, tpest1);
    tpest1 -= m.sorpesto;
  }

  m.lkpst_mass(k) = tpest1 < kLeastPesticide ? 0.0f : tpest1;
  m.lkspst_mass(k) = tpest2 < kLeastPesticide ? 0.0f : tpest2;
  m.lkpst_conc(k) = vol > kEmptyLake ? m.lkpst_mass(k) / vol : 0.0f;
  m.lkspst_conc(k) = m.lkspst_mass(k) / (m.ressa * 10000 * act + 1);
}

}  // namespace ws

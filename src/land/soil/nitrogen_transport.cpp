// Daily nitrogen of an HRU's soil outside the humus cycle: nitrification
// and ammonia volatilisation, nitrogen brought by rain and dry deposition,
// and nitrate carried off by surface runoff, lateral flow, tile flow and
// percolation.
#include <algorithm>
#include <cmath>

#include "land/hru_chain.h"
#include "state/model.h"

namespace ws {
namespace {

// Below this magnitude exp(x) of a float x rounds to 1 (its distance from
// 1 is less than a quarter of the float spacing just below 1).
constexpr real kExpIsOne = 0x1p-27f;

// Share of a quarter of the field capacity that the layer's water fills,
// at most 1; a layer without field capacity holds no water for the
// nitrifying bacteria.
real nitrification_water_factor(real st, real fc) {
  if (fc <= 0) return 0;
  return std::min(1.0f, st / (0.25f * fc));
}

// Share of the lateral nitrate that reaches the stream from dis_stream
// metres away: all of it from up to 3.96 m, none from 49.83 m on.
real stream_delivery(real dis_stream) {
  const real nloss = (2.18f * dis_stream - 8.63f) / 100;
  if (nloss <= 0) return 1;
  if (nloss >= 1) return 0;
  return 1 - nloss;
}

// 1 - exp(x) for the x = -(water leaving) / (pore water) of a layer.  A
// layer that only the trace of 1e-10 mm leaves has an x so near 0 that
// exp(x) rounds to 1, and the share is 0 without the exponential.
real share_leaving(real x) {
  if (x <= 0 && x > -kExpIsOne) return 0;
  return 1 - std::exp(x);
}

// Depth factor of volatilisation at a layer's middle dmidl (mm), taken
// again only when the middle differs from the one it was last taken at
// (or is the surface itself, which the empty store cannot tell apart).
real volatilisation_depth_factor(Model& m, integer k, integer j, real dmidl) {
  if (m.vol_dmidl(k, j) != dmidl || dmidl == 0) {
    m.vol_dmidl(k, j) = dmidl;
    m.vol_dpf(k, j) = 1 - dmidl / (dmidl + std::exp(4.706f - 0.0305f * dmidl));
  }
  return m.vol_dpf(k, j);
}

}  // namespace

void nitvol(Model& m) {
  const integer j = m.ihru;
  for (integer k = 1; k <= m.sol_nly(j); ++k) {
    const real tf = 0.41f * (m.sol_tmp(k, j) - 5) / 10;
    if (!(m.sol_nh3(k, j) > 0 && tf >= 0.001f)) continue;
    // The biozone of an active septic system keeps its ammonium.
    if (k == m.i_sep(j) && m.isep_opt(j) == 1) continue;

    const real swf = nitrification_water_factor(m.sol_st(k, j), m.sol_fc(k, j));
    // Volatilisation falls off with the depth of the layer's middle.
    const real top = k > 1 ? m.sol_z(k - 1, j) : 0.0f;
    const real dmidl = (top + m.sol_z(k, j)) / 2;
    const real dpf = volatilisation_depth_factor(m, k, j, dmidl);

    const real akn = tf * swf;
    const real akv = 0.15f * tf * dpf;  // 0.15: the cation-exchange factor
    const real rnv = m.sol_nh3(k, j) * (1 - std::exp(-akn - akv));
    real rnit = 1 - std::exp(-akn);
    real rvol = 1 - std::exp(-akv);

    // The ammonium lost is split between the two processes by their rates.
    if (rnit + rvol > 1e-6f) {
      rvol = rnv * rvol / (rnit + rvol);
      rnit = std::max(0.0f, rnv - rvol);
    }
    m.sol_nh3(k, j) = std::max(1e-6f, m.sol_nh3(k, j) - rnit);
    m.sol_no3(k, j) += rnit;
    m.sol_nh3(k, j) = std::max(1e-6f, m.sol_nh3(k, j) - rvol);

    if (m.curyr > m.nyskip) {
      m.wshd_voln += rvol * m.hru_dafr(j);
      m.wshd_nitn += rnit * m.hru_dafr(j);
    }
  }
}

void nrain(Model& m) {
  const integer j = m.ihru;
  const integer s = m.hru_sub(j);
  // Rain: mg/l x mm x 0.01 gives kg/ha.
  const real p = m.precipday;
  switch (m.iatmodep) {
    case 0:
      m.no3pcp = 0.01f * m.rcn_sub(s) * p;
      m.sol_nh3(1, j) += 0.01f * m.rammo_sub(s) * p + m.drydep_nh4(s) / 365;
      m.sol_no3(1, j) += m.no3pcp + m.drydep_no3(s) / 365;
      break;
    case 1: {
      // The month's dry deposition is spread over the days of the month.
      const integer mo = m.mo_atmo;
      const real nd = static_cast<real>(m.ndays(m.i_mo + 1) - m.ndays(m.i_mo));
      m.no3pcp = 0.01f * m.rcn_mo(mo, s) * p;
      m.sol_nh3(1, j) += 0.01f * m.rammo_mo(mo, s) * p + m.drydep_nh4_mo(mo, s) / nd;
      m.sol_no3(1, j) += m.no3pcp + m.drydep_no3_mo(mo, s) / nd;
      break;
    }
    case 2:
      m.no3pcp = 0.01f * m.rcn_d(s) * p;
      m.sol_nh3(1, j) += 0.01f * m.rammo_d(s) * p + m.drydep_nh4_d(s);
      m.sol_no3(1, j) += m.no3pcp + m.drydep_no3_d(s);
      break;
    default:
      break;
  }
  if (m.curyr > m.nyskip) m.wshd_raino3 += m.no3pcp * m.hru_dafr(j);
}

void nlch(Model& m) {
  const integer j = m.ihru;
  const integer nly = m.sol_nly(j);
  const integer tile = m.ldrain(j);
  // A failing septic system's effluent reaches the surface undiluted.
  const bool failing = m.isep_opt(j) == 2;
  // The HRU's water of the day, read once for the layer loop.
  const real surfq = m.surfq(j);
  const real qtile = m.qtile;
  const real pore_share = 1 - m.anion_excl(j);
  const real nperco = m.nperco(j);
  const auto no3_l = m.sol_no3.column(j);
  const auto prk = m.sol_prk.column(j);
  const auto flat = m.flat.column(j);
  const auto ul = m.sol_ul.column(j);
  real perc = 0;     // nitrate percolated from the layer above
  real lateral = 0;  // nitrate of the lateral flow of all layers
  for (integer jj = 1; jj <= nly; ++jj) {
    real& no3 = no3_l(jj);
    no3 += perc;
    if (no3 < 1e-6f) no3 = 0;

    // Water leaving the layer today, and the pore water that nitrate can
    // move in (anions are kept out of part of the pore space).
    real vv = jj == 1 ? surfq : 0.0f;
    vv = vv + prk(jj) + flat(jj) + 1e-10f;
    if (jj == tile) vv += qtile;
    const real ww = pore_share * ul(jj);
    const real vno3 = no3 * share_leaving(-vv / ww);
    real co = vv > 1e-10f ? vno3 / vv : 0.0f;
    if (co < 0) co = 0;
    const real cosurf = failing ? co : co * nperco;

    if (jj == 1) {
      // Added: a failing septic system may have put effluent nitrate in
      // the runoff already today.
      const real surq = std::min(surfq * cosurf, no3);
      m.surqno3(j) += surq;
      no3 -= surq;
    }
    if (jj == tile) {
      const real tileno3 = std::min(qtile * co, no3);
      m.tileno3(j) = tileno3;
      no3 -= tileno3;
    }
    const real ssfn = std::min(flat(jj) * (jj == 1 ? cosurf : co), no3);
    lateral += ssfn;
    no3 -= ssfn;
    perc = std::min(co * prk(jj), no3);
    no3 -= perc;
  }
  // Added: a septic biozone in the bottom layer may have sent ammonium out
  // of the profile already today (the day's value starts at 0).
  m.percn(j) += perc;
  m.latno3(j) = (m.latno3(j) + lateral) * stream_delivery(m.dis_stream(j));
}

}  // namespace ws

// Conservation practices at the lower edge of an HRU: vegetated filter
// strips (a detailed two-section strip and a simple trapping efficiency),
// riparian buffers that take nitrate out of the subsurface flow, and
// grassed waterways that filter runoff over their banks and let sediment
// settle in their channel.  They reduce the loads of the day's runoff;
// none changes the runoff water itself.
#include <algorithm>
#include <cmath>

#include "common/numeric.h"
#include "land/hydrology/hydrology.h"
#include "state/model.h"

namespace ws {
namespace {

real percent(real r) { return std::clamp(r, 0.0f, 100.0f); }

// Depth step of the waterway's flow depth (m), added up in single precision.
constexpr real kWaterwayStep = 0.01f;
// Wetted length of an 8:1 bank per metre of depth, sqrt(65).
constexpr real kBank = 8.062258f;

// Flow depth, area and Manning rate of the waterway at a depth step.
struct WaterwayFlow {
  real depth = 0, area = 0, rate = 0;
};

WaterwayFlow waterway_flow(const Model& m, integer j, real b, real depth) {
  WaterwayFlow f;
  f.depth = depth;
  f.area = (8 * depth + b) * depth;
  f.rate = qman(f.area, f.area / (b + 2 * depth * kBank), m.grwat_n(j), m.grwat_s(j));
  return f;
}

// Whether the rate, as computed in single precision, rises from one depth
// step to the next over the whole search: a bottom of reasonable width and
// at most 1000 m of depth, where a step grows the area by at least 1e-5 of
// itself, far above the rounding errors of the area, the radius and the
// rate.  Otherwise the depth is walked up step by step.
bool rate_rises_with_depth(real b, real most) { return b >= 0.001f && b <= 1.0e6f && most <= 1000; }

// The flow of the first depth step at which the rate is no longer below the
// peak or the depth no longer below `most`; no step when the peak is not
// above 0 or `most` not above 0.  Each depth is the sum of its steps, as a
// walk up the steps gives it.
WaterwayFlow waterway_depth(const Model& m, integer j, real b, real peak, real most) {
  WaterwayFlow f;
  if (!(peak > 0) || !(f.depth < most)) return f;
  auto reached = [&](const WaterwayFlow& g) { return !(g.rate < peak) || !(g.depth < most); };
  if (!rate_rises_with_depth(b, most)) {
    do {
      f = waterway_flow(m, j, b, f.depth + kWaterwayStep);
    } while (!reached(f));
    return f;
  }
  // The rate rises with each step, so the step is found by doubling the
  // step count, then halving the interval between the last two.
  auto depth_after = [](real depth, long from, long to) {
    for (long k = from; k < to; ++k) depth += kWaterwayStep;
    return depth;
  };
  long below = 0, above = 1;
  real below_depth = 0;
  WaterwayFlow at = waterway_flow(m, j, b, kWaterwayStep);
  while (!reached(at)) {
    below = above;
    below_depth = at.depth;
    above = 2 * above;
    at = waterway_flow(m, j, b, depth_after(below_depth, below, above));
  }
  WaterwayFlow result = at;
  while (above - below > 1) {
    const long mid = below + (above - below) / 2;
    const WaterwayFlow g = waterway_flow(m, j, b, depth_after(below_depth, below, mid));
    if (reached(g)) {
      above = mid;
      result = g;
    } else {
      below = mid;
      below_depth = g.depth;
    }
  }
  return result;
}

// Takes a trapped sediment amount (t) out of the particle classes, from the
// coarsest settling class on: large aggregates, sand, small aggregates,
// silt, clay.  No class goes below 0.
void remove_particles(Model& m, integer j, real trapped) {
#pragma GCC unroll 12  // the list's pointers fold into direct accesses
  for (HruArray<real>* c : {&m.lagyld, &m.sanyld, &m.sagyld, &m.silyld, &m.clayld}) {
    if (trapped <= 0) break;
    real& v = (*c)(j);
    const real taken = std::min(std::max(0.0f, v), trapped);
    v -= taken;
    trapped -= taken;
  }
}

// Scales the pesticides of HRU j in runoff and on sediment.
void scale_pesticides(Model& m, integer j, real in_runoff, real on_sediment) {
  if (m.hrupest(j) != 1) return;
  for (integer p = 1; p <= m.npmx; ++p) {
    m.pst_surq(p, j) *= in_runoff;
    m.pst_sed(p, j) *= on_sediment;
  }
}

// Scales the bacteria of the HRU in runoff and on sediment.  The watershed
// totals, which already hold the HRU's unreduced amounts, lose what the
// practice trapped, so that they count what leaves the HRU once.
void scale_bacteria(Model& m, integer j, real in_runoff, real on_sediment) {
  const real before[4] = {m.bactrop, m.bactrolp, m.bactsedp, m.bactsedlp};
  m.bactrop *= in_runoff;
  m.bactrolp *= in_runoff;
  m.bactsedp *= on_sediment;
  m.bactsedlp *= on_sediment;
  if (m.curyr <= m.nyskip) return;
  const real fr = m.hru_dafr(j);
  m.sbactrop += (m.bactrop - before[0]) * fr;
  m.sbactrolp += (m.bactrolp - before[1]) * fr;
  m.sbactsedp += (m.bactsedp - before[2]) * fr;
  m.sbactsedlp += (m.bactsedlp - before[3]) * fr;
}

}  // namespace

void filter(Model& m) {
  const integer j = m.ihru;
  const real q = m.surfq(j);
  if (q <= 1e-4f) return;
  const real area = m.hru_ha(j);
  const real s = m.sedyld(j);
  const real k1 = m.sol_k(1, j);

  // Section 1 takes the sheet flow over 90 % of the strip, section 2 the
  // concentrated flow over the other 10 %; the channelised part of the
  // concentrated flow crosses untreated.
  const real drain[2] = {(1 - m.vfscon(j)) * area, (1 - m.vfsch(j)) * m.vfscon(j) * area};
  const real strip[2] = {0.9f * area / m.vfsratio(j), 0.1f * area / m.vfsratio(j)};
  real surq_remove[2], sed_remove[2];
  for (int i = 0; i < 2; ++i)
    surq_remove[i] = percent(75.8f - 10.8f * std::log(q * drain[i] / strip[i]) + 25.9f * std::log(k1));
  for (int i = 0; i < 2; ++i) {
    const real loading = s / area * 1000 * drain[i] / (strip[i] * 10000);  // kg/m2
    sed_remove[i] = percent(79 - 1.04f * loading + 0.213f * surq_remove[0]);
  }
  // A reduction of each section as a fraction of the HRU's load.
  auto whole = [&](real r1, real r2) { return (r1 * drain[0] + r2 * drain[1]) / area / 100; };
  const real r_sed = whole(sed_remove[0], sed_remove[1]);
  const real r_q = whole(surq_remove[0], surq_remove[1]);
  const real r_orgn = whole(percent(0.036f * std::pow(sed_remove[0], 1.69f)),
                            percent(0.036f * std::pow(sed_remove[1], 1.69f)));
  const real partp2 = percent(0.903f * sed_remove[1]);
  const real r_partp = whole(percent(0.903f * sed_remove[0]), partp2);
  const real r_no3 = whole(percent(0.584f * surq_remove[0] + 39.4f), percent(0.584f * surq_remove[1] + 39.4f));
  const real r_solp = whole(percent(0.51f * surq_remove[0] + 29.3f), partp2);

  m.sedyld(j) = std::max(0.0f, s * (1 - r_sed));
  remove_particles(m, j, s - m.sedyld(j));
  m.sedorgn(j) *= 1 - r_orgn;
  m.sedorgp(j) *= 1 - r_partp;
  m.sedminpa(j) *= 1 - r_partp;
  m.sedminps(j) *= 1 - r_partp;
  m.surqno3(j) *= 1 - r_no3;
  m.surqsolp(j) *= 1 - r_solp;
  scale_pesticides(m, j, 1 - r_q, 1 - r_sed);
  scale_bacteria(m, j, 1 - r_q, 1 - r_sed);
}

void filtw(Model& m) {
  const integer j = m.ihru;
  const real keep = 1 - m.trapeff(j);
#pragma GCC unroll 12  // the list's pointers fold into direct accesses
  for (HruArray<real>* v : {&m.sedyld, &m.sanyld, &m.silyld, &m.clayld, &m.sagyld, &m.lagyld, &m.sedorgn,
                            &m.sedorgp, &m.sedminpa, &m.sedminps, &m.surqno3, &m.surqsolp})
    (*v)(j) *= keep;
  scale_pesticides(m, j, keep, keep);
  scale_bacteria(m, j, m.fsred(j), m.fsred(j));
}

void buffer(Model& m) {
  const integer j = m.ihru;
  const real reduction = 2.1661f * m.filterw(j) - 5.1302f;
  const real factor = reduction < 0 ? 1.0f : std::max(0.0f, 1 - reduction / 100);
  m.latno3(j) *= factor;
  m.no3gw(j) *= factor;
}

void ttcoef_wway(Model& m) {
  const integer j = m.ihru;
  for (integer s = 1; s <= 13; ++s) m.wat_phi(s, j) = 0;
  const real d = m.grwat_d(j);
  real zch = 8;
  real b = m.grwat_w(j) - 2 * 8 * d;
  if (b <= 0) {
    b = 0.5f * m.grwat_w(j);
    zch = (m.grwat_w(j) - b) / (2 * d);
  }
  const real a = b * d + zch * d * d;
  // 8.062258 = sqrt(1 + 8^2)
  const real p = zch == 8 ? b + 2 * d * 8.062258f : b + 2 * d * std::sqrt(1 + zch * zch);
  const real r = a / p;
  m.wat_phi(1, j) = a;
  m.wat_phi(6, j) = b;
  m.wat_phi(5, j) = qman(a, r, m.grwat_n(j), m.grwat_s(j));
  m.wat_phi(8, j) = qman(1, r, m.grwat_n(j), m.grwat_s(j));
  m.wat_phi(9, j) = 5.0f / 3.0f * m.wat_phi(8, j);
}

void grass_wway(Model& m) {
  const integer j = m.ihru;
  if (m.surfq(j) <= 0.001f) return;

  // The day's runoff passes the waterway in three hours.
  const real chflow_m3 = m.surfq(j) * 1000 * m.hru_km(j);
  const real chflow_day = chflow_m3 / 10800;
  m.peakr = 2 * chflow_day / (1.5f * m.tc_gwat(j));

  // Flow depth in the trapezoidal channel of 8:1 side slopes.
  const real b = m.wat_phi(6, j);
  if (m.peakr > m.wat_phi(5, j)) {
    m.rcharea = m.wat_phi(1, j);
    m.rchdep = m.grwat_d(j);
  } else {
    // The depth rises by centimetres until the rate meets the peak, at
    // most to a metre above the banks.
    const WaterwayFlow f = waterway_depth(m, j, b, m.peakr, m.grwat_d(j) + 1);
    m.rchdep = f.depth;
    m.rcharea = f.area;
    m.sdti = f.rate;
  }

  // The banks above the flow filter runoff and sediment.
  real surq_frac = 1, sed_frac = 1;
  real sf_area = (m.grwat_d(j) - m.rchdep) * 8.06f * m.grwat_l(j) * 1000;
  if (sf_area > 1e-6f) {
    sf_area *= 0.2f;
    const real sf_depth = m.surfq(j) * m.hru_km(j) * 1e6f / sf_area;
    const real sf_sed = m.sedyld(j) * 1000 / sf_area;
    const real surq_remove = 95.6f - 10.79f * std::log(sf_depth);
    real bonus = 0;
    if (surq_remove > 100) {
      surq_frac = 0;
      bonus = 21.3f;
    } else if (surq_remove >= 0) {
      surq_frac = 1 - surq_remove / 100;
      bonus = 0.213f * surq_remove;
    }
    const real sed_remove = 79 - 1.04f * sf_sed + bonus;
    if (sed_remove > 100) {
      sed_frac = 0;
    } else if (sed_remove >= 0) {
      sed_frac = 1 - sed_remove / 100;
    }
  }
  const real sedint = m.sedyld(j) * sed_frac;

  // Settling in the channel where its transport capacity is short.
  const real vc = m.rcharea > 1e-4f ? std::min(m.wat_phi(9, j), m.peakr / m.rcharea) : 0.001f;
  real dep = 0;
  if (chflow_day > 1e-4f)
    dep = std::clamp(sedint - m.grwat_spcon(j) * std::pow(vc, 1.5f) * chflow_m3, 0.0f, sedint);

  const real sedin = std::max(1e-4f, m.sedyld(j));
  const real ratio = (sedint - dep) / sedin;
  m.sedyld(j) = sedin * ratio;
  remove_particles(m, j, sedin * (1 - ratio));
  m.sedminpa(j) *= ratio;
  m.sedminps(j) *= ratio;
  m.sedorgp(j) *= ratio;
  m.sedorgn(j) *= ratio;
  m.surqsolp(j) *= surq_frac;
  m.surqno3(j) *= surq_frac;
  scale_pesticides(m, j, surq_frac, sed_frac);
  scale_bacteria(m, j, surq_frac, ratio);
}

}  // namespace ws

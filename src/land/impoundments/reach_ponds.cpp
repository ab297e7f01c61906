// Detention and wet ponds at the outlet of a reach.  Both take the sub-daily
// steps of the reach's outflow hydrograph (water and sediment), store them and
// put back what they release; the daily hydrograph is left as it is.
#include <algorithm>
#include <cmath>

#include "land/impoundments/structural_practices.h"
#include "land/land.h"
#include "state/hydrograph_slots.h"
#include "state/model.h"

namespace ws {

namespace {

constexpr real kPi = 3.14159f;
// Newton iterations allowed for a pond depth; single precision may never
// reach the residual the iteration asks for on a large pond.
constexpr int kNewtonMost = 50;

// True once the pond exists: from month imo of year iyr on.
bool operating(const Model& m, integer iyr, integer imo) {
  return !(m.iyr < iyr || (m.iyr == iyr && m.i_mo < imo));
}

// Discharge (m3/s) of a fitted stage-discharge relation of the given form at
// depth d (m).  A relation with no value at that depth gives no flow.
real stage_discharge(integer form, real d, real intcept, real c1, real c2, real c3, real expont) {
  switch (form) {
    case 1:
      return intcept + c1 * std::exp(expont * d);
    case 2:
      return intcept + c1 * d;
    case 3:
      return d > 0 ? intcept + c1 * std::log(d) : 0;
    case 4:
      return c1 * d * d * d + c2 * d * d + c3 * d + intcept;
    case 5:
      return d > 0 || expont > 0 ? intcept + c1 * std::pow(d, expont) : 0;
    default:
      return 0;
  }
}

// Flow (m3/s) over a rectangular weir of width wid under the head above its
// crest; none below the crest.
real weir_flow(real cdis, real wid, real head) { return head > 0 ? 1.84f * cdis * wid * std::pow(head, 1.5f) : 0; }

// Outflow (m3 over the step) of the stacked stages of the detention pond of
// reach j at water depth qdepth (m), before the dead-volume limit.
real stage_outflow(Model& m, integer j, real qdepth) {
  real q = 0;
  const real seconds = 60 * static_cast<real>(m.idt);
  const integer stages = std::min<integer>(m.dtp_numstage(j), static_cast<integer>(m.dtp_weirtype.extent(2)));
  for (integer s = 1; s <= stages; ++s) {
    real flow;
    if (m.dtp_weirtype(j, s) == 2) {
      const real dia = m.dtp_diaweir(j, s);
      m.dtp_depweir(j, s) = dia + m.dtp_addon(j, s);
      if (qdepth > m.dtp_depweir(j, s)) {
        flow = kPi / 4 * dia * dia * 0.6f * m.dtp_cdis(j, s) *
               std::sqrt(19.6f * (0.5f * dia + qdepth - m.dtp_depweir(j, s)));
      } else {
        m.dtp_wrwid(j, s) = 0.667f * dia;
        flow = weir_flow(m.dtp_cdis(j, s), m.dtp_wrwid(j, s), qdepth - m.dtp_addon(j, s));
      }
    } else {
      flow = weir_flow(m.dtp_cdis(j, s), m.dtp_wrwid(j, s), qdepth - m.dtp_addon(j, s));
    }
    q += static_cast<real>(m.dtp_numweir(j)) * seconds * flow;
  }
  return q;
}

// Flow (m3 over the step) of the emergency spillway, marked by a weir type of
// 1 in the entry after the last stage.
real spillway_outflow(const Model& m, integer j, real qdepth) {
  const integer s = m.dtp_numstage(j) + 1;
  if (s < 1 || s > m.dtp_weirtype.extent(2) || m.dtp_weirtype(j, s) != 1) return 0;
  const real crest = m.dtp_depweir(j, 1) + m.dtp_addon(j, 1);
  if (!(qdepth > crest)) return 0;
  return 1.84f * m.dtp_cdis(j, s) * m.dtp_totwrwid(j) * std::pow(qdepth - crest, 1.5f) * 60 *
         static_cast<real>(m.idt);
}

// Geometry of a wet pond: bottom width t and length w (m), side slope ss,
// length-to-width ratio lw.
struct WetPondShape {
  real t, w, ss, lw;
  real volume(real d) const { return w * t * d + ss * t * (1 + lw) * d * d + 4.0f / 3.0f * ss * ss * d * d * d; }
  real slope(real d) const { return w * t + 2 * ss * t * (1 + lw) * d + 4 * ss * ss * d * d; }
  real area(real d) const { return (w + 2 * ss * d) * (t + 2 * ss * d); }
  // Depth holding vol (m3), by Newton iteration from 0.1 m to a residual of 0.1 m3.
  real depth(real vol) const {
    real d = 0.1f;
    for (int n = 0; n < kNewtonMost; ++n) {
      const real r = volume(d) - vol;
      if (std::fabs(r) <= 0.1f) break;
      const real g = slope(d);
      if (!(g > 0)) break;
      d = std::max(0.0f, d - r / g);
    }
    return d;
  }
};

// Viscosity of water (poise) at temperature t (deg C).
real viscosity(real t) { return (0.0006f * t * t - 3e-6f * t * t * t - 0.0469f * t + 1.7517f) * 0.01f; }

// The day's water and sediment of hydrograph h become the sum of its
// steps as the pond released them, the size classes keeping their shares.
void day_from_steps(Model& m, integer h) {
  real water = 0, sediment = 0;
  for (integer k = 1; k <= m.nstep; ++k) {
    water += m.hhvaroute(slot::kWater, h, k);
    sediment += m.hhvaroute(slot::kSediment, h, k);
  }
  const real before = m.varoute(slot::kSediment, h);
  const real share = before > 0 ? sediment / before : 0.0f;
  for (integer s = slot::kSand; s <= slot::kGravel; ++s) m.varoute(s, h) *= share;
  m.varoute(slot::kWater, h) = water;
  m.varoute(slot::kSediment, h) = sediment;
}

}  // namespace

void det_pond(Model& m) {
  const integer j = m.inum1;
  const integer h = m.ihout;
  if (!operating(m, m.dtp_iyr(j), m.dtp_imo(j))) return;

  const real slope = m.ch_s(2, j);
  const real lw = m.dtp_lwratio(j);
  const real idt = static_cast<real>(m.idt);
  const real steps = static_cast<real>(std::max<integer>(m.nstep, 1));
  // A channel without slope gives the wedge no depth: the pond only fills.
  const bool shaped = slope > 0 && lw > 0;
  const real addon = m.dtp_addon(j, 1);
  const real qaddon = shaped ? addon * addon * addon / (3 * lw * slope * slope) : 0;
  real qpnd = m.dtp_ivol(j);
  real sedpnd = m.dtp_ised(j);

  for (integer k = 1; k <= m.nstep; ++k) {
    const real qin = m.hhvaroute(slot::kWater, h, k);
    const real sedin = m.hhvaroute(slot::kSediment, h, k);
    // 0.33333: 1 / 3 to five places
    const real qdepth = shaped ? std::pow(3 * qpnd * lw * slope * slope, 0.33333f) : 0;

    real qstage;
    if (m.dtp_stagdis(j) == 1) {
      qstage = 60 * idt *
               stage_discharge(m.dtp_reltype(j), qdepth, m.dtp_intcept(j), m.dtp_coef1(j), m.dtp_coef2(j),
                               m.dtp_coef3(j), m.dtp_expont(j));
      if (!(qstage > 0)) qstage = 0;  // a relation below zero stops the outflow, it does not fill the pond
    } else {
      qstage = stage_outflow(m, j, qdepth);
      if (qstage > qpnd - qaddon) qstage = std::max(0.0f, qpnd - qaddon);
      qstage += spillway_outflow(m, j, qdepth);
    }

    real sedout = 0;
    if (qstage > qpnd) {
      // The outlets could pass more than the pond held: they pass what it
      // holds with this step's inflow, and the sediment stays.
      qstage = std::min(qstage, qpnd + qin);
      qpnd = qpnd + qin - qstage;
      sedpnd += sedin;
    } else {
      real evap_sa = 0, seep_sa = 0;
      if (shaped) {
        const real backup_length = qdepth / slope;
        evap_sa = 2 * backup_length * backup_length / (3 * lw) / 10000;
        seep_sa = (4.0f / 3.0f * lw * qdepth * qdepth + backup_length / lw) / 10000;
      }
      const real pcp_vol = 10 * m.sub_subp_dt(j, k) * evap_sa;
      const real evap_vol = 10 * m.dtp_evrsv(j) * m.pet_day * evap_sa / steps;
      const real seep_vol = 10 * m.ch_k(2, j) * seep_sa * idt / 60;
      qpnd = std::max(0.0f, qpnd + qin + pcp_vol - qstage - evap_vol - seep_vol);
      const real spndconc = qpnd > 1e-6f ? sedpnd / qpnd : 0;
      sedout = spndconc * qstage;
      sedpnd = sedpnd + sedin - sedout;
      if (sedpnd < 0) {
        sedout += sedpnd;
        sedpnd = 0;
      }
    }
    m.hhvaroute(slot::kWater, h, k) = std::max(qstage, 0.0f);
    m.hhvaroute(slot::kSediment, h, k) = std::max(sedout, 0.0f);
  }
  m.dtp_ivol(j) = qpnd;
  m.dtp_ised(j) = sedpnd;
  day_from_steps(m, h);
}

void ext_dpth(Model& m, real& hmax) {
  static constexpr real kStorm[40] = {0,     0.006, 0.012, 0.019, 0.026, 0.034, 0.043, 0.053, 0.064, 0.077,
                                      0.092, 0.11,  0.134, 0.166, 0.212, 0.287, 0.384, 0.542, 0.802, 1.262,
                                      1.462, 1.587, 1.688, 1.746, 1.784, 1.811, 1.832, 1.849, 1.863, 1.875,
                                      1.885, 1.894, 1.902, 1.91,  1.917, 1.924, 1.93,  1.93,  1.93,  1.93};
  const integer j = m.inum1;
  const real area_km = m.subdr_km(m.ihout);
  const real s = 1000 / m.sub_cn2(j) - 10;
  const real ia = 0.2f * s;
  const real wdth = (std::sqrt(19684.1f - 4 * (5828.2f - 35.3134f * 0.072f * m.wtp_pvol(j))) - 140.3f) / 2;
  const real dia = m.wtp_pdia(j) * 3.2808f;
  const real len = m.wtp_plen(j) * 3.2808f;
  const real a = kPi / 4 * dia * dia;
  const real loss = 1 + 29 * m.wtp_pmann(j) * m.wtp_pmann(j) * len / std::pow(0.25f * dia, 1.33f) + m.wtp_ploss(j);
  const real lw = m.wtp_lenwdth(j), ss = m.wtp_sdslope(j);

  real fa_prev = 0, pndvol = 0, hdep_max = 0;
  for (int i = 1; i <= 40; ++i) {
    const real p = kStorm[i - 1];
    const real fa = p > ia ? (p - ia) * (p - ia) / (p - ia + s) : 0;
    const real inflow = i == 1 ? 0 : (fa - fa_prev) * area_km * 897000;
    fa_prev = fa;
    pndvol = std::max(pndvol, 0.0f) + inflow;

    real hdep = 0.1f;
    for (int n = 0; n < kNewtonMost; ++n) {
      const real r = wdth * wdth * lw * hdep + hdep * hdep * wdth * ss * (lw + 1) +
                     hdep * hdep * hdep * 4.0f / 3.0f * ss * ss - pndvol;
      if (std::fabs(r) <= 0.1f) break;
      const real g = wdth * wdth * lw + 2 * hdep * wdth * ss * (lw + 1) + 4 * hdep * hdep * ss * ss;
      if (!(g > 0)) break;
      hdep = std::max(0.0f, hdep - r / g);
    }
    hdep_max = std::max(hdep_max, hdep);
    const real pipe = std::min(pndvol, a * std::sqrt(hdep * 211.284f / loss) * 300);
    pndvol -= pipe;
  }
  hmax = hdep_max / 3.2808f;
}

void wet_pond(Model& m) {
  const integer j = m.inum1;
  const integer h = m.ihout;
  if (!operating(m, m.wtp_iyr(j), m.wtp_imo(j))) return;

  // A pond the model sizes is sized on its first day of operation: its
  // drainage area, impervious area and curve number stay for the run, so
  // from then on its dimensions stand as given.
  if (m.wtp_dim(j) == 0) {
    const real km = m.subdr_km(h);
    const real r = km > 0 ? m.subdr_ickm(h) / km : 0;
    m.wtp_pvol(j) = std::max(3000.0f, (0.5463f * r * r + 0.328f * r + 0.0296f) * 0.162f * km * 247.11f * 1233.4f);
    m.wtp_pdepth(j) = 2;
    m.wtp_sdslope(j) = 4;
    m.wtp_lenwdth(j) = 2;
    m.wtp_pdia(j) = 0.1524f;
    m.wtp_plen(j) = 5;
    m.wtp_pmann(j) = 0.012f;
    m.wtp_ploss(j) = 0.1f;
    ext_dpth(m, m.wtp_extdepth(j));
    m.wtp_dim(j) = 1;
  }

  const real ss = m.wtp_sdslope(j), lw = m.wtp_lenwdth(j), pdepth = m.wtp_pdepth(j);
  const real o = 3 * ss * pdepth * (1 + lw);
  const real t = (std::sqrt((3 * m.wtp_pvol(j) / pdepth - 4 * pdepth * pdepth * ss * ss) * 12 * lw + o * o) - o) /
                 (6 * lw);
  const WetPondShape shape{t, lw * t, ss, lw};
  const real g = pdepth + m.wtp_extdepth(j);
  const real w = shape.w;
  const real tvol =
      (t * w + (t + 2 * ss * g) * (w + 2 * ss * g) + 0.5f * (t * (w + 2 * ss * g) + w * (t + 2 * ss * g))) * g / 3;

  const real idt = static_cast<real>(m.idt);
  const real steps = static_cast<real>(std::max<integer>(m.nstep, 1));
  const real dp = 0.1f * m.wtp_dp(j);
  const real sede = m.wtp_sede(j);
  // Rate of the outlet pipe under a head of 1 ft, in m3/s, before the square root of the head.
  const real pipe_d = 3.2808f * m.wtp_pdia(j);
  const real pipe_loss =
      29 * m.wtp_plen(j) * m.wtp_pmann(j) * m.wtp_pmann(j) / std::pow(0.25f * pipe_d, 1.33f) + 1 + m.wtp_ploss(j);

  real vol = m.wtp_qi(j);
  real sed = m.wtp_sedi(j) * vol / 1e6f;
  for (integer k = 1; k <= m.nstep; ++k) {
    const real qin = m.hhvaroute(slot::kWater, h, k);
    const real sedin = m.hhvaroute(slot::kSediment, h, k);
    vol += qin;
    real bypass = 0, bypass_sed = 0;
    if (vol > tvol) {
      bypass = vol - tvol;
      // Without inflow the water passing over is the pond's own.
      bypass_sed = qin > 0 ? bypass * sedin / qin : (vol > 0 ? bypass * sed / vol : 0);
      bypass_sed = std::min(bypass_sed, sed + sedin);
      vol = tvol;
    }
    sed += sedin - bypass_sed;
    if (vol <= 1e-6f) {
      // Too little to route: the step passes as it came.
      vol -= qin;
      sed -= sedin;
      continue;
    }

    real conc = std::max(sede, sed / vol * 1e6f);
    const real d = shape.depth(vol);
    real qout = 0;
    if (d > pdepth) {
      real rate;
      if (m.wtp_stagdis(j) == 1) {
        rate = stage_discharge(m.wtp_sdtype(j), d, m.wtp_sdintc(j), m.wtp_sdc1(j), m.wtp_sdc2(j), m.wtp_sdc3(j),
                               m.wtp_sdexp(j));
      } else {
        // 211.28354 = 2 g (32.2 ft/s2) x 3.2808 ft/m, evaluated in single precision.
        rate = kPi / 4 * pipe_d * pipe_d * std::sqrt((d - pdepth) * 211.28354f / pipe_loss) / 35.31f;
      }
      qout = std::max(0.0f, std::min(vol - m.wtp_pvol(j), rate * idt * 60));
    }

    const real surfa = shape.area(d);
    const real seep = m.wtp_k(j) / 1000 / 60 * idt *
                      (std::sqrt(1 + ss * ss) * d * 2 * (1 + lw) * t + w * t + (1 + ss * ss) * d * d * 5.64f * ss);
    vol = std::max(0.0f, vol + m.sub_subp_dt(j, k) / 1000 * surfa - seep -
                             m.wtp_evrsv(j) * m.sub_pet(j) / 1000 * surfa / steps - qout);

    real sedout = 0;
    if (qout > 0) {
      const real mu = viscosity(m.sub_hhwtmp(j, k));
      const real usettle = 61.040005f / mu * dp * dp;
      const real cout =
          conc * std::pow(1 + usettle / (qout / (idt * 60) / surfa * 100 * m.wtp_hydeff(j)), -m.wtp_hydeff(j));
      sed = cout * vol * 1e-6f;
      sedout = std::max(sede, cout) * qout * 1e-6f;
    } else {
      conc = std::exp(-0.007667f * idt / 60 * dp) * (conc - sede) + sede;
      sed = conc * vol * 1e-6f;
    }
    m.hhvaroute(slot::kWater, h, k) = std::max(0.0f, qout + bypass);
    m.hhvaroute(slot::kSediment, h, k) = std::max(0.0f, sedout + bypass_sed);
  }
  m.wtp_qi(j) = vol;
  m.wtp_sedi(j) = std::max(sede, vol > 0.1f && sed > 1e-6f ? sed / vol * 1e6f : 0.0f);
  day_from_steps(m, h);
}

}  // namespace ws

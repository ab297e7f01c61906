// Water and sediment balance of a reservoir, daily and step by step, with
// its six outflow methods: uncontrolled spillway, measured monthly
// outflow, monthly target storage, measured daily outflow, flood
// protection target and weir.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/input_error.h"
#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"
#include "state/model.h"

namespace ws {

namespace {

// Outflow methods (iresco).
enum Method { kSpillway = 0, kMonthlyOutflow = 1, kTargetStorage = 2, kDailyOutflow = 3, kFloodTarget = 4, kWeir = 5 };

constexpr real kEmpty = 0.001f;  // m3: a reservoir holding less is empty

// Days over which the volume above a target or the emergency spillway is released.
real release_days(const Model& m, integer k) { return m.ndtargr(k) > 0 ? static_cast<real>(m.ndtargr(k)) : 10; }

// Target storage of the month (method 2): the month's target when given,
// else full to the emergency spillway in the flood season and, outside
// it, between the two spillways the more the drier the subbasin's soils.
real target_storage(const Model& m, integer k) {
  if (m.starg(m.i_mo, k) > 0) return m.starg(m.i_mo, k);
  const integer first = m.iflod1r(k), last = m.iflod2r(k), mo = m.i_mo;
  const bool flood = first < last ? (mo > first && mo < last) : (mo > first || mo < last);
  if (flood) return m.res_evol(k);
  const integer sub = m.res_sub(k);
  const real xx = m.sub_sw(sub) / m.sub_sumfc(sub);
  if (xx > 1 || std::isnan(xx)) return m.res_pvol(k);
  return m.res_pvol(k) + 0.5f * (1 - xx) * (m.res_evol(k) - m.res_pvol(k));
}

// Head over the weir of method 5 for the volume vol (m); none where the
// stage relation has no root, or no quadratic term to solve with.
real weir_head(const Model& m, integer k, real vol) {
  const real a = m.ccoef(k), b = m.bcoef(k);
  const real disc = 4 * a * (1 - vol / m.res_pvol(k)) + b * b;
  if (disc < 1.e-6f || a == 0 || std::isnan(disc)) return 0;
  return (-b - std::sqrt(disc)) / (2 * a) + b;
}

// Weir flow of a day at the head h (m3): the weir equation over the weir width.
real weir_flow(const Model& m, integer k, real h) {
  return h > 1.e-6f ? std::pow(h, 1.5f) * m.weirc(k) * m.weirk(k) * m.weirw(k) : 0;
}

// The day's measured mean outflow of method 3 (m3/s), one record a day.
real measured_daily_outflow(Model& m, integer k) {
  const std::size_t at = static_cast<std::size_t>(k - 1);
  if (k < 1 || at >= m.io.resdayo_files.size() || !m.io.resdayo_files[at].is_open())
    throw InputError("reservoir " + std::to_string(k), 0, "",
                     "the reservoir's outflow method 3 needs its daily outflow file, which is not open");
  real v = 0;
  m.io.resdayo_files[at].fixed("(f8.2)", v);
  return v;
}

// Evaporation, seepage and precipitation of a day (m3) at the surface area (ha).
struct SurfaceFluxes {
  real evaporation = 0, seepage = 0, precipitation = 0;
};
SurfaceFluxes daily_fluxes(const Model& m, integer k, real area) {
  return {std::max(real{0}, 10 * m.evrsv(k) * m.pet_day * area), 240 * m.res_k(k) * area,
          10 * m.sub_subp(m.res_sub(k)) * area};
}

// A deficit of the balance (vol below 0) is taken from the seepage first,
// then from the evaporation.
void book_deficit(real vol, real& seepage, real& evaporation) {
  seepage += vol;
  if (seepage < 0) {
    evaporation = std::max(real{0}, evaporation + seepage);
    seepage = 0;
  }
}

// Concentration settling toward the equilibrium concentration.
real settle(const Model& m, integer k, real c) {
  return c > m.res_nsed(k) ? (c - m.res_nsed(k)) * m.sed_stlr(k) + m.res_nsed(k) : c;
}

}  // namespace

real reservoir_area(const Model& m, integer k, real vol) { return vol > 0 ? m.br1(k) * std::pow(vol, m.br2(k)) : 0; }

void res(Model& m) {
  const integer k = m.inum1;
  const int method = m.iresco(k);
  const real vol0 = m.res_vol(k), sed0 = m.res_sed(k);

  m.ressa = reservoir_area(m, k, vol0);
  SurfaceFluxes day = daily_fluxes(m, k, m.ressa);
  real vol = vol0;
  if (method != kWeir) vol += day.precipitation + m.resflwi - day.evaporation - day.seepage;

  // Consumptive use takes what the reservoir holds, no more.
  const real wu = std::clamp(m.wuresn(m.i_mo, k), real{0}, std::max(vol, real{0}));
  vol -= wu;

  // Outflow of the method; taken: what has already left the storage.
  real out = 0, taken = 0;
  switch (method) {
    case kSpillway:
      if (vol > m.res_pvol(k)) out = std::min(vol - m.res_pvol(k), m.res_rr(k));
      break;
    case kMonthlyOutflow: out = m.res_out(k, m.i_mo, m.curyr); break;
    case kTargetStorage: {
      const real targ = target_storage(m, k);
      if (vol > targ) out = (vol - targ) / release_days(m, k);
      break;
    }
    case kDailyOutflow: out = 86400 * measured_daily_outflow(m, k); break;
    case kFloodTarget: {
      const real targ = m.starg_fps(k);
      const real flow = vol > targ ? (vol - targ) / release_days(m, k) : 0;
      out = std::max(flow, m.oflowmn_fps(k));
      break;
    }
    case kWeir: {
      // The day in equal sub-steps, each with the surface of its head; the
      // day's evaporation, seepage and precipitation are what the
      // sub-steps took, and the weir never draws more than is stored.
      const int steps = std::max(1, m.nostep);
      SurfaceFluxes sum;
      for (int s = 1; s <= steps; ++s) {
        const real h = weir_head(m, k, vol);
        m.ressa = std::max(real{0}, (m.acoef(k) * h + 1) * m.res_psa(k));
        const SurfaceFluxes f = daily_fluxes(m, k, m.ressa);
        vol += (m.resflwi + f.precipitation - f.evaporation - f.seepage) / steps;
        sum.evaporation += f.evaporation / steps;
        sum.seepage += f.seepage / steps;
        sum.precipitation += f.precipitation / steps;
        const real flow = std::min(weir_flow(m, k, h), std::max(vol, real{0}));
        vol -= flow;
        taken += flow;
      }
      day = sum;
      out = taken;
      break;
    }
    default: break;
  }
  if (vol > m.res_evol(k)) out += (vol - m.res_evol(k)) / release_days(m, k);

  m.resev = day.evaporation;
  m.ressep = day.seepage;
  m.respcp = day.precipitation;
  const real returned = m.wurtnf(k) * wu;

  if (vol < kEmpty) {
    // Empty: only water that has left the storage already flows out; the
    // inflowing and stored sediment settles.
    book_deficit(vol, m.ressep, m.resev);
    m.res_vol(k) = 0;
    m.res_sed(k) = 0;
    m.resflwo = taken + returned;
    m.ressedo = 0;
    m.ressedc = (m.ressedi < 1.e-6f ? 0 : m.ressedi) + sed0 * vol0;
    m.ressa = 0;
    return;
  }

  out = std::max(out, m.oflowmn(m.i_mo, k));
  if (m.oflowmx(m.i_mo, k) > 0) out = std::min(out, m.oflowmx(m.i_mo, k));
  // Every outflow leaves the storage.
  vol -= out - taken;
  if (vol < 0) {
    out += vol;
    vol = 0;
  }
  m.res_vol(k) = vol;
  m.resflwo = out + returned;

  if (m.ressedi < 1.e-6f) m.ressedi = 0;
  if (m.ressa == 0) m.ressa = 1.e-6f;
  const real vvr = m.resflwo / (m.ressa * 10000);
  real susp = 0;
  if (vvr > 1.e-6f && m.velsetlr(k) / vvr <= 1) susp = 1 - m.velsetlr(k) / vvr;
  m.res_sed(k) = vol > 0 ? std::max(real{1.e-6f}, (susp * m.ressedi + sed0 * vol0) / vol) : 1.e-6f;
  m.res_sed(k) = settle(m, k, m.res_sed(k));
  m.ressedo = m.resflwo * m.res_sed(k);
  m.ressedc = m.ressedi + sed0 * vol0 - m.ressedo - m.res_sed(k) * vol;
  m.ressa = reservoir_area(m, k, m.res_vol(k));
}

void reshr(Model& m) {
  const integer k = m.inum1, in = m.inum2, sub = m.res_sub(k);
  const int method = m.iresco(k);
  const int n = m.nstep;
  const real steps = static_cast<real>(n);
  for (auto* a : {&m.hhresflwi, &m.hhresflwo, &m.hhressedi, &m.hhressedo}) a->fill(0);

  real vol = m.res_vol(k);
  real measured = 0;
  real ev_sum = 0, sep_sum = 0, pcp_sum = 0, sedc_sum = 0;
  for (int s = 1; s <= n; ++s) {
    const real vs = vol, cs = m.res_sed(k);
    m.hhresflwi(s) = m.hhvaroute(slot::kWater, in, s);
    m.hhressedi(s) = m.hhvaroute(slot::kSediment, in, s);
    m.ressa = reservoir_area(m, k, vs);
    real ev = std::max(real{0}, 6 * m.pet_day * m.ressa / steps);
    real sep = 240 * m.res_k(k) * m.ressa / steps;
    const real pcp = 10 * m.ressa * m.sub_subp_dt(sub, s);
    vol = vs + pcp + m.hhresflwi(s) - ev - sep;
    if (method == kDailyOutflow && s == 1) measured = measured_daily_outflow(m, k);

    if (vol < kEmpty) {
      book_deficit(vol, sep, ev);
      vol = 0;
      m.res_vol(k) = 0;
      m.res_sed(k) = 0;
      sedc_sum += m.hhressedi(s) + vs * cs;
      ev_sum += ev;
      sep_sum += sep;
      pcp_sum += pcp;
      continue;
    }
    const real sed = m.hhressedi(s) + vs * cs;
    m.res_sed(k) = std::max(real{0}, sed / vol);

    real out = 0;
    switch (method) {
      case kSpillway:
        if (vol > m.res_pvol(k)) {
          const real spill = vol > m.res_evol(k) ? vol - m.res_evol(k) : 0;
          const real excess = std::min(vol, m.res_evol(k)) - m.res_pvol(k);
          out = (std::min(excess, m.res_rr(k)) + spill) / steps;
        }
        break;
      case kMonthlyOutflow: out = m.res_out(k, m.i_mo, m.curyr) / steps; break;
      case kTargetStorage: {
        const real targ = target_storage(m, k);
        if (vol > targ) out = (vol - targ) / release_days(m, k) / steps;
        break;
      }
      case kDailyOutflow: out = 86400 * measured / steps; break;
      case kFloodTarget: {
        const real targ = m.starg_fps(k);
        const real flow = vol > targ ? (vol - targ) / release_days(m, k) / steps : 0;
        out = std::max(flow, m.oflowmn_fps(k) / steps);
        break;
      }
      case kWeir: out = weir_flow(m, k, weir_head(m, k, vol)) / steps; break;
      default: break;
    }
    // The emergency spillway releases what stands above it over the
    // release days (the uncontrolled spillway has it in its own flow).
    if (method != kSpillway && vol > m.res_evol(k)) out += (vol - m.res_evol(k)) / release_days(m, k) / steps;

    out = std::max(out, m.oflowmn(m.i_mo, k) / steps);
    if (m.oflowmx(m.i_mo, k) > 0 && out > m.oflowmx(m.i_mo, k) / steps) out = m.oflowmx(m.i_mo, k) / steps;
    vol -= out;
    if (vol < 0) {
      out += vol;
      vol = 0;
    }
    const real wu = std::min(std::max(real{0}, m.wuresn(m.i_mo, k) / steps), vol);
    vol -= wu;
    m.res_vol(k) = vol;
    out += m.wurtnf(k) * wu;
    m.hhresflwo(s) = out;

    m.res_sed(k) = settle(m, k, m.res_sed(k));
    m.hhressedo(s) = out * m.res_sed(k);
    sedc_sum += sed - m.hhressedo(s) - m.res_sed(k) * vol;
    ev_sum += ev;
    sep_sum += sep;
    pcp_sum += pcp;
  }

  m.ressa = reservoir_area(m, k, vol);
  m.resflwi = m.resflwo = m.ressedi = m.ressedo = 0;
  for (int s = 1; s <= n; ++s) {
    m.resflwi += m.hhresflwi(s);
    m.resflwo += m.hhresflwo(s);
    m.ressedi += m.hhressedi(s);
    m.ressedo += m.hhressedo(s);
  }
  m.resev = ev_sum;
  m.ressep = sep_sum;
  m.respcp = pcp_sum;
  m.ressedc = sedc_sum;
}

}  // namespace ws

// The HRU's pond: a farm pond off the main channel that takes a share of
// the HRU's runoff, lateral flow, sediment and nutrient loads, stores,
// evaporates, seeps into the shallow aquifer, settles sediment and
// nutrients and releases water through its spillways.  Daily, and step by
// step in sub-daily runs.
#include <cmath>

#include "common/numeric.h"
#include "land/hru_chain.h"
#include "land/hydrology/hydrology.h"
#include "land/impoundments/impoundments.h"
#include "state/model.h"

namespace ws {
namespace {

// Pools below a gram are dropped before the day's loads arrive.
void drop_traces(NutrientPools p) {
#pragma GCC unroll 12  // the list's pointers fold into direct accesses
  for (real* pool : {&p.solp, &p.psed, &p.orgp, &p.solpg, &p.orgn, &p.no3, &p.no3s, &p.no3g})
    if (*pool < 1e-6f) *pool = 0;
}

// Whether month mo lies in the pond's non-flood season, when it may fill
// to its emergency spillway.
bool non_flood_season(const Model& m, integer j, integer mo) {
  if (m.iflod2(j) > m.iflod1(j)) return mo > m.iflod1(j) && mo < m.iflod2(j);
  return mo > m.iflod1(j) || mo < m.iflod2(j);
}

// Water released by the spillways from the volume v (m3).
real spillway_outflow(const Model& m, integer j, real v) {
  const real pvol = m.pnd_pvol(j), evol = m.pnd_evol(j);
  if (evol <= 0) return v > pvol ? v - pvol : 0;
  if (v > evol) return v - evol;
  real targ = evol;
  if (!non_flood_season(m, j, m.i_mo)) {
    const real wet = m.sol_sw(j) / m.sol_sumfc(j);
    targ = wet < 1 ? pvol + (evol - pvol) * 0.5f * (1 - wet) : pvol;  // a ratio that is not a number gives pvol
  }
  return v > targ ? (v - targ) / static_cast<real>(m.ndtarg(j)) : 0;
}

// A pond that dries out: seepage takes what water there was, and
// evaporation gives up any shortfall.
void dry_pond(Model& m, integer j, real v, bool classes) {
  m.pnd_vol(j) = 0;
  m.pndsep += v;
  if (m.pndsep < 0) {
    m.pndev += m.pndsep;
    m.pndsep = 0;
  }
  m.pnd_sed(j) = 0;
  if (classes) {
    SedimentClasses c = pond_classes(m, j);
    c.san = c.sil = c.cla = c.sag = c.lag = 0;
  }
  NutrientPools p = pond_pools(m, j);
  p.solp = p.psed = p.orgp = p.solpg = p.orgn = p.no3 = p.no3s = p.no3g = 0;
  m.pnd_chla(j) = 0;
  m.pnd_seci(j) = 0;
}

// The part of the balance the daily and step ponds share once the water
// is mixed: what stays, settles and leaves, and the water's chlorophyll.
void outflow_and_settling(Model& m, integer j, real v0, real sed0, real v, real sa, bool daily) {
  m.pnd_vol(j) = v - m.pndflwo;
  if (m.pnd_vol(j) < 0) {
    m.pndflwo += m.pnd_vol(j);
    m.pnd_vol(j) = 0;
  }
  if (daily && m.sed_stl(j) < 1e-6f) m.sed_stl(j) = 0;
  SedimentClasses c = pond_classes(m, j);
  real unused[5] = {};
  SedimentClasses none = {unused[0], unused[1], unused[2], unused[3], unused[4]};
  settle_to_equilibrium(m.pnd_sed(j), m.pnd_nsed(j), m.sed_stl(j), daily ? c : none);

  m.pndsedo = m.pndflwo * m.pnd_sed(j);
  if (daily) {
    m.pndsano = m.pndflwo * c.san;
    m.pndsilo = m.pndflwo * c.sil;
    m.pndclao = m.pndflwo * c.cla;
    m.pndsago = m.pndflwo * c.sag;
    m.pndlago = m.pndflwo * c.lag;
  }
  m.pndsedc = sed0 * v0 + m.pndsedin - m.pndsedo - m.pnd_sed(j) * m.pnd_vol(j);

  const integer s = settling_season(m, j, m.i_mo) ? 1 : 2;
  NutrientPools p = pond_pools(m, j);
  if (sa > 0) settle_nutrients(p, m.psetlp(s, j), m.nsetlp(s, j), sa, m.pnd_vol(j));

  const real w = m.pndflwo + m.pnd_vol(j);
  if (w > 0.1f) {
    chlorophyll(p.solp + p.psed + p.orgp + p.solpg, w, m.chlap(j), m.seccip(j), m.pnd_chla(j), m.pnd_seci(j));
  } else {
    m.pnd_chla(j) = 0;
    m.pnd_seci(j) = 0;
  }
}

// Returns the pond's outflow, sediment and released nutrients to the HRU
// and its seepage to the shallow aquifer (outflow in m3 over area a ha).
void release_fraction(Model& m, integer j, real threshold) {
  if (m.pndflwo > threshold) {
    const real x = m.pndflwo / (m.pnd_vol(j) + m.pndflwo);
    release_loads(m, j, pond_pools(m, j), m.pnd_chla(j), x);
  }
}

void seepage_to_aquifer(Model& m, integer j) {
  m.twlpnd = m.pndsep / (10 * m.hru_ha(j));
  m.shallst(j) += m.twlpnd;
}

// The pond's surface (ha) at its volume of the start of the day or step:
// the HRU's pond and its steps compute it once and hand it on to the balance.
real surface_area(const Model& m, integer j) { return m.bp1(j) * std::pow(m.pnd_vol(j), m.bp2(j)); }

// The daily balance of HRU k's pond, whose surface over the HRU's share of
// the subbasin is sa (ha).
void pond_day(Model& m, integer k, real sa) {
  const real v0 = m.pnd_vol(k);
  const real sed0 = m.pnd_sed(k);
  SedimentClasses c = pond_classes(m, k);

  m.pndsep = m.pnd_k(k) * sa * 240;
  m.pndev = 10 * m.evpnd(k) * m.pet_day * sa;
  m.pndpcp = m.subp(k) * sa * 10;
  const real v = v0 - m.pndsep - m.pndev + m.pndpcp + m.pndflwi;
  if (v < 0.001f) {
    dry_pond(m, k, v, true);
    return;
  }
  m.pndflwo = spillway_outflow(m, k, v);

  // Only the share of the incoming sediment that the overflow rate keeps
  // up stays in suspension; the classes are all mixed in.
  const real sedin = m.pndsedin < 1e-6f ? 0.0f : m.pndsedin;
  if (sa == 0) sa = 0.001f;
  const real velofl = m.pndflwo / sa / 10000;
  real susp = 0;
  if (velofl > 1e-6f) {
    const real trappnd = m.velsetlp(k) / velofl;
    susp = trappnd > 1 ? 0 : 1 - trappnd;
  }
  m.pnd_sed(k) = (susp * sedin + m.pnd_sed(k) * v0) / v;
  c.san = (c.san * v0 + m.pndsanin) / v;
  c.sil = (c.sil * v0 + m.pndsilin) / v;
  c.cla = (c.cla * v0 + m.pndclain) / v;
  c.sag = (c.sag * v0 + m.pndsagin) / v;
  c.lag = (c.lag * v0 + m.pndlagin) / v;

  outflow_and_settling(m, k, v0, sed0, v, sa, true);
}

// Step k of HRU j's pond, whose surface is sa (ha).
void pond_step(Model& m, integer j, integer k, real sa) {
  const real v0 = m.pnd_vol(j);
  const real sed0 = m.pnd_sed(j);
  const real steps = static_cast<real>(m.nstep);

  m.pndsep = m.pnd_k(j) * sa * 240 / steps;
  m.pndev = 10 * m.evpnd(j) * m.pet_day * sa / steps;
  m.pndpcp = m.rainsub(j, k) * sa * 10;
  const real v = v0 - m.pndsep - m.pndev + m.pndpcp + m.pndflwi;
  if (v < 0.001f) {
    dry_pond(m, j, v, false);
    return;
  }
  m.pndflwo = spillway_outflow(m, j, v);
  m.pnd_sed(j) = (m.pndsedin + m.pnd_sed(j) * v0) / v;
  outflow_and_settling(m, j, v0, sed0, v, sa, false);
}

}  // namespace

void pond(Model& m, integer k) { pond_day(m, k, surface_area(m, k) * m.hru_fr(k)); }

void pondhr(Model& m, integer j, integer k) { pond_step(m, j, k, surface_area(m, j)); }

void hrupond(Model& m) {
  const integer j = m.ihru;
  const real f = m.pnd_fr(j);
  if (f > 0.01f) {
    const real a = m.hru_ha(j);
    const real sa = surface_area(m, j) * m.hru_fr(j);
    const real pndsa = sa / a;

    m.pndflwi = (m.qday + m.latq(j)) * 10 * a * f;
    const real surface_loss = m.qday * f;
    m.qpndloss = surface_loss;
    m.lpndloss = m.latq(j) * f;
    m.qday *= 1 - f;
    m.latq(j) *= 1 - f;
    m.qdr(j) -= surface_loss + m.lpndloss;

    // The runoff falling on the pond's own surface carries no sediment
    // in; its share leaves the HRU.  A surface larger than the share
    // draining in takes in nothing.
    const real share = at_least_zero(f - pndsa);
    m.pndsedin = m.sedyld(j) * share;
    m.pndsanin = m.sanyld(j) * share;
    m.pndsilin = m.silyld(j) * share;
    m.pndclain = m.clayld(j) * share;
    m.pndsagin = m.sagyld(j) * share;
    m.pndlagin = m.lagyld(j) * share;
#pragma GCC unroll 12  // the list's pointers fold into direct accesses
    for (HruArray<real>* y : {&m.sedyld, &m.sanyld, &m.silyld, &m.clayld, &m.sagyld, &m.lagyld}) (*y)(j) *= 1 - f;

    drop_traces(pond_pools(m, j));
    capture_loads(m, j, pond_pools(m, j), a * f, f);

    pond_day(m, j, sa);

    m.qdr(j) += m.pndflwo / (10 * a);
    m.sedyld(j) += m.pndsedo;
    m.sanyld(j) += m.pndsano;
    m.silyld(j) += m.pndsilo;
    m.clayld(j) += m.pndclao;
    m.sagyld(j) += m.pndsago;
    m.lagyld(j) += m.pndlago;
    release_fraction(m, j, 1e-5f);
    seepage_to_aquifer(m, j);
  }
  if (m.qdr(j) < 0) m.qdr(j) = 0;
  if (m.sedyld(j) < 0) {
#pragma GCC unroll 12  // the list's pointers fold into direct accesses
    for (HruArray<real>* y : {&m.sedyld, &m.sanyld, &m.silyld, &m.clayld, &m.sagyld, &m.lagyld}) (*y)(j) = 0;
  }
}

void hrupondhr(Model& m) {
  const integer j = m.ihru;
  if (m.pnd_fr(j) <= 0.01f) return;
  const real a = m.hru_ha(j);
  // The pond works on the steps: they first carry what the wetland, the
  // filter strips and the lag left of the day's runoff and sediment.
  match_steps_to_day(m, j);
  // The day's sums of the steps' exchanges, which the reports and the
  // HRU's day take, and what the pond changed in the steps.
  real flwi = 0, flwo = 0, pcp = 0, ev = 0, sep = 0, sedin = 0, sedo = 0, sedc = 0;
  real taken = 0, water = 0, sediment = 0;
  for (integer k = 1; k <= m.nstep; ++k) {
    const real f = m.pnd_fr(j);
    const real pndsa = surface_area(m, j);

    // The runoff of the area draining in, less the pond's own surface.
    m.pndflwi = 10 * m.hhqday(k) * at_least_zero(a * f - pndsa);
    taken += m.hhqday(k) * f;
    water -= m.hhqday(k);
    sediment -= m.hhsedy(j, k);
    m.hhqday(k) *= 1 - f;
    m.pndsedin = at_least_zero(f - pndsa / a) * m.hhsedy(j, k);
    m.hhsedy(j, k) *= 1 - f;

    // The pond takes its share of the day's loads once, with the first step.
    if (k == 1) {
      drop_traces(pond_pools(m, j));
      capture_loads(m, j, pond_pools(m, j), a * f, f);
    }

    // A step in which the pond dries out lets nothing out.
    m.pndflwo = m.pndsedo = m.pndsedc = 0;
    pond_step(m, j, k, pndsa);

    m.hhsedy(j, k) += m.pndsedo;
    m.hhqday(k) += m.pndflwo / (10 * a);
    release_fraction(m, j, 1e-10f);
    seepage_to_aquifer(m, j);
    if (m.hhqday(k) < 0) m.hhqday(k) = 0;
    if (m.hhsedy(j, k) < 0) m.hhsedy(j, k) = 0;
    water += m.hhqday(k);
    sediment += m.hhsedy(j, k);
    flwi += m.pndflwi;
    flwo += m.pndflwo;
    pcp += m.pndpcp;
    ev += m.pndev;
    sep += m.pndsep;
    sedin += m.pndsedin;
    sedo += m.pndsedo;
    sedc += m.pndsedc;
  }
  m.pndflwi = flwi;
  m.pndflwo = flwo;
  m.pndpcp = pcp;
  m.pndev = ev;
  m.pndsep = sep;
  m.pndsedin = sedin;
  m.pndsedo = sedo;
  m.pndsedc = sedc;
  m.twlpnd = sep / (10 * a);
  m.qpndloss = taken;
  // As the daily pond: its inflow leaves the surface runoff, its net
  // change the water yield.
  m.qday = at_least_zero(m.qday - taken);
  m.qdr(j) = at_least_zero(m.qdr(j) + water);
  m.sedyld(j) = at_least_zero(m.sedyld(j) + sediment);
}

}  // namespace ws

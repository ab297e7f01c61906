// The HRU's wetland: it takes a share of the HRU's runoff, lateral flow,
// sediment and nutrient loads, stores them between its normal and its
// maximum level, evaporates, seeps into the shallow aquifer, settles
// sediment and nutrients and lets a tenth of the water above its normal
// level go each day.
#include <cmath>

#include "common/numeric.h"
#include "land/hru_chain.h"
#include "land/impoundments/impoundments.h"
#include "state/model.h"

namespace ws {
namespace {

// Below this volume (m3) the wetland's water is too little to hold
// chlorophyll or to release loads from.
constexpr real kLeastVolume = 0.1f;

void clamp_yields(Model& m, integer j) {
  if (m.qdr(j) < 0) m.qdr(j) = 0;
  if (m.sedyld(j) < 0) {
#pragma GCC unroll 12  // the list's pointers fold into direct accesses
    for (HruArray<real>* y : {&m.sedyld, &m.sanyld, &m.silyld, &m.clayld, &m.sagyld, &m.lagyld}) (*y)(j) = 0;
  }
}

// The wetland's seepage, as a depth over the HRU, recharges its shallow aquifer.
void seepage_to_aquifer(Model& m, integer j) {
  m.twlwet = m.wetsep / (10 * m.hru_ha(j));
  m.shallst(j) += m.twlwet;
}

}  // namespace

void wetlan(Model& m) {
  const integer j = m.ihru;
  const real f = m.wet_fr(j);
  if (!(f > 0)) {
    clamp_yields(m, j);
    return;
  }
  const real a = m.hru_ha(j);
  const real v0 = m.wet_vol(j);
  const real sed0 = m.wet_sed(j);
  SedimentClasses c = wetland_classes(m, j);
  NutrientPools p = wetland_pools(m, j);

  const real wetsa = m.bw1(j) * std::pow(v0, m.bw2(j));
  m.wetev = 10 * m.evwet(j) * m.pet_day * wetsa;
  m.wetsep = m.wet_k(j) * wetsa * 240;
  m.wetpcp = m.subp(j) * wetsa * 10;

  // The runoff of the area draining in, less the wetland's own surface,
  // which has its precipitation instead.  A surface larger than the area
  // draining in takes in nothing.
  m.wetflwi = 10 * (m.latq(j) + m.qday) * at_least_zero(f * a - wetsa);
  const real surface_loss = m.qday * f;
  m.lwetloss = m.latq(j) * f;
  m.qday *= 1 - f;
  m.latq(j) *= 1 - f;
  m.qdr(j) -= surface_loss + m.lwetloss;

  const real share = at_least_zero(f - wetsa / a);
  m.wetsedi = m.sedyld(j) * share;
  const real sanin = m.sanyld(j) * share, silin = m.silyld(j) * share, clain = m.clayld(j) * share,
             sagin = m.sagyld(j) * share, lagin = m.lagyld(j) * share;
#pragma GCC unroll 12  // the list's pointers fold into direct accesses
  for (HruArray<real>* y : {&m.sedyld, &m.sanyld, &m.silyld, &m.clayld, &m.sagyld, &m.lagyld}) (*y)(j) *= 1 - f;

  capture_loads(m, j, p, f * a, f);

  const real v = v0 - m.wetsep - m.wetev + m.wetpcp + m.wetflwi;
  if (v < 0.001f) {
    // The wetland dries out: seepage takes what water there was, and
    // evaporation gives up any shortfall.
    m.wet_vol(j) = 0;
    m.wetsep += v;
    if (m.wetsep < 0) {
      m.wetev += m.wetsep;
      m.wetsep = 0;
    }
    m.wet_sed(j) = 0;
    c.san = c.sil = c.cla = c.sag = c.lag = 0;
    p.solp = p.psed = p.orgp = p.solpg = p.orgn = p.no3 = p.no3s = p.no3g = 0;
    m.wet_chla(j) = 0;
    m.wet_seci(j) = 0;
    release_over_steps(m, f, 0, 0);
    seepage_to_aquifer(m, j);
    clamp_yields(m, j);
    return;
  }

  m.wet_sed(j) = (m.wetsedi + m.wet_sed(j) * v0) / v;
  c.san = (sanin + c.san * v0) / v;
  c.sil = (silin + c.sil * v0) / v;
  c.cla = (clain + c.cla * v0) / v;
  c.sag = (sagin + c.sag * v0) / v;
  c.lag = (lagin + c.lag * v0) / v;

  // A tenth of the water above the normal level leaves each day, and all
  // of the water above the maximum level.
  m.wet_vol(j) = v;
  m.wetflwo = 0;
  if (v > m.wet_mxvol(j)) {
    m.wetflwo = v - m.wet_mxvol(j);
    m.wet_vol(j) = m.wet_mxvol(j);
  } else if (v > m.wet_nvol(j)) {
    m.wetflwo = (v - m.wet_nvol(j)) / 10;
    m.wet_vol(j) = v - m.wetflwo;
  }
  m.qday += m.wetflwo / (10 * a);
  m.qdr(j) += m.wetflwo / (10 * a);

  if (m.sed_stl(j) < 1e-6f) m.sed_stl(j) = 0;
  settle_to_equilibrium(m.wet_sed(j), m.wet_nsed(j), m.sed_stl(j), c);
  m.wetsedo = m.wetflwo * m.wet_sed(j);
  m.sedyld(j) += m.wetsedo;
  m.sanyld(j) += m.wetflwo * c.san;
  m.silyld(j) += m.wetflwo * c.sil;
  m.clayld(j) += m.wetflwo * c.cla;
  m.sagyld(j) += m.wetflwo * c.sag;
  m.lagyld(j) += m.wetflwo * c.lag;
  m.wetsedc = sed0 * v0 + m.wetsedi - m.wetsedo - m.wet_sed(j) * m.wet_vol(j);
  release_over_steps(m, f, m.wetflwo / (10 * a), m.wetsedo);

  const integer s = settling_season(m, j, m.i_mo) ? 1 : 2;
  settle_nutrients(p, m.psetlw(s, j), m.nsetlw(s, j), wetsa, m.wet_vol(j));
#pragma GCC unroll 12  // the list's pointers fold into direct accesses
  for (real* x : {&m.wet_vol(j), &p.solp, &p.psed, &p.orgp, &p.solpg, &p.orgn, &p.no3, &p.no3s, &p.no3g})
    if (*x < 1e-6f) *x = 0;

  const real w = m.wet_vol(j) + m.wetflwo;
  if (w > kLeastVolume) {
    chlorophyll(p.solp + p.psed + p.orgp + p.solpg, w, m.chlaw(j), m.secciw(j), m.wet_chla(j), m.wet_seci(j));
    release_loads(m, j, p, m.wet_chla(j), m.wetflwo / w);
  } else {
    m.wet_chla(j) = 0;
    m.wet_seci(j) = 0;
  }
  seepage_to_aquifer(m, j);
  clamp_yields(m, j);
}

}  // namespace ws

// Small watersheds for the land-phase tests: one subbasin of a few HRUs
// of 1 km2 in all, allocated from their counts, with the values the day's
// routines read set to plain defaults that each test changes.
#pragma once

#include <memory>

#include "land/hydrology/hydrology.h"
#include "land/land.h"
#include "state/allocate.h"
#include "state/model.h"
#include "weather/random_streams.h"

namespace ws {

// HRUs of equal area in subbasin 1; steps > 0 makes a sub-daily run of
// that many steps a day; room for `layers` soil layers.  The subbasin
// command's output hydrograph is 2.
inline std::unique_ptr<Model> land_model(int hrus = 1, int steps = 0, int layers = 3) {
  auto m = std::make_unique<Model>();
  m->mhru = hrus;
  m->msub = 1;
  m->mch = 1;
  m->mres = 1;
  m->mlyr = layers;
  m->mhyd = 12;
  m->mcmd = 12;
  m->mcr = 2;
  m->iopera = 1;
  m->mpst = 1;
  m->mcrdb = 4;
  m->mfdb = 1;
  m->mpdb = 1;
  m->mtil = 1;
  m->mudb = 2;
  m->mrech = 1;
  m->mrecd = 1;
  m->mrecm = 1;
  m->mrecy = 1;
  m->mrecc = 1;
  m->mru = 2;
  m->mrg = 1;
  m->myr = 2;
  m->nstep = steps > 0 ? steps + 1 : 2;
  allocate_parms(*m);
  gcycl(*m);

  m->nstep = steps;
  m->idt = steps > 0 ? 1440 / steps : 0;
  m->ievent = steps > 0 ? 1 : 0;
  m->nhru = hrus;
  m->subtot = 1;
  m->i = 100;
  m->iida = 100;
  m->iyr = 2001;
  m->i_mo = 4;
  m->curyr = 1;
  m->nd_30 = 1;
  m->ihru = 1;
  m->inum1 = 1;
  m->ihout = 2;
  m->da_km = 1;
  m->da_ha = 100;
  m->sub_km(1) = 1;
  m->sub_fr(1) = 1;
  m->subfr_nowtr(1) = 1;
  m->hru1(1) = 1;
  m->hrutot(1) = hrus;
  m->amp_r.fill(0.3f);
  m->ch_k.fill(0);
  m->snocovmx = 1;
  m->sub_sftmp.fill(1);
  m->sub_smtmp.fill(0.5f);
  m->sub_smfmx.fill(4.5f);
  m->sub_smfmn.fill(4.5f);
  m->sub_timp.fill(1);
  for (int j = 1; j <= hrus; ++j) {
    m->hru_sub(j) = 1;
    m->hru_seq(j) = j;
    m->hru_fr(j) = 1.0f / static_cast<float>(hrus);
    m->hru_km(j) = m->hru_fr(j) * m->da_km;
    m->hru_ha(j) = 100 * m->hru_km(j);
    m->sol_nly(j) = 2;
    m->sol_tmp(1, j) = 8;
    m->sol_tmp(2, j) = 8;
    m->tconc(j) = 1;
    m->brt(j) = 1;
    m->tmpav(j) = 15;
    m->tmx(j) = 20;
    m->r2adj(j) = 1;
  }
  return m;
}

// Sets the soil of HRU j: two layers of the given field capacity and
// saturation (mm above wilting point), the profile at water sw; then the
// curve numbers for cn2.
inline void set_soil(Model& m, int j, float fc, float ul, float sw, float cn2) {
  for (int l = 1; l <= 2; ++l) {
    m.sol_fc(l, j) = fc / 2;
    m.sol_ul(l, j) = ul / 2;
    m.sol_st(l, j) = sw / 2;
  }
  m.sol_sumfc(j) = fc;
  m.sol_sumul(j) = ul;
  m.sol_sw(j) = sw;
  curno(m, cn2, j);
}

// The depths and bulk densities of HRU j's layers where unset (300, 1000
// and 2000 mm, 1.4 Mg/m3), their soil masses and the phosphorus
// partitioning coefficient where unset (175 m3/Mg), by which the soil
// temperature and the phosphorus cycle divide: a day that is summed for
// the reports has to be finite.
inline void set_soil_mass(Model& m, int j) {
  if (m.phoskd(j) <= 0) m.phoskd(j) = 175;
  const float depth[3] = {300, 1000, 2000};
  for (int l = 1; l <= m.sol_nly(j) && l <= 3; ++l) {
    if (m.sol_z(l, j) <= 0) m.sol_z(l, j) = depth[l - 1];
    if (m.sol_bd(l, j) <= 0) m.sol_bd(l, j) = 1.4f;
    const float top = l == 1 ? 0 : m.sol_z(l - 1, j);
    m.conv_wt(l, j) = 1e6f * (m.sol_z(l, j) - top) * m.sol_bd(l, j) / 100;
  }
}

// The day's precipitation of HRU j, all in one sub-daily step when the
// run has steps.
inline void set_rain(Model& m, int j, float p, int step = 1) {
  m.subp(j) = p;
  for (int k = 1; k <= m.nstep; ++k) m.rainsub(j, k) = k == step ? p : 0.0f;
}

// Water HRU j holds (mm): on the canopy, in the snow pack, the surface
// lag, a pothole, the soil, the lateral and tile lags, the recharge on its
// way down (the exponential delay keeps d / (1 - d) of a day's recharge),
// the groundwater run-on waiting for tomorrow and the two aquifers.
inline double hru_water(const Model& m, int j) {
  double w = static_cast<double>(m.canstor(j)) + m.sno_hru(j) + m.pot_vol(j);
  w += m.ievent > 0 && m.nstep > 0 ? m.hhsurf_bs(1, j, m.nstep) : m.surf_bs(1, j);
  for (int l = 1; l <= m.sol_nly(j); ++l) w += m.sol_st(l, j);
  w += m.bss(1, j) + m.bss(3, j);
  const double d = m.gw_delaye(j);
  if (d < 1) w += m.rchrg(j) * d / (1 - d);
  w += m.gwq_ru(j) + m.shallst(j) + m.deepst(j);
  return w;
}

}  // namespace ws

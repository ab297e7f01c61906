// Water through the soil profile of an HRU in one daily pass: crack bypass
// flow, storage routing of each layer's water above field capacity into
// percolation and lateral flow, septic effluent at the biozone, water above
// saturation pushed down, up or out at the surface; then the perched water
// table and the tile drains.  Also the slow, climate-driven water table.
#include <algorithm>
#include <cmath>
#include <limits>

#include "land/hydrology/hydrology.h"
#include "land/soil/soil.h"
#include "state/model.h"

namespace ws {
namespace {

// Depth of the top of layer l (mm): 0 above the first layer.
// Sum of the 30 day slots of HRU j's column, slot 1 first; unrolled, so
// that the days are added one after the other without the loop's counting.
real sum_30_days(const Array<real, 2>& days, integer j) {
  (void)days(30, j);  // checks the whole column where indices are checked
  const real* day = &days(1, j);
  real sum = 0;
#pragma GCC unroll 30
  for (integer d = 0; d < 30; ++d) sum += day[d];
  return sum;
}

real layer_top(const Model& m, integer l, integer j) { return l > 1 ? m.sol_z(l - 1, j) : 0.0f; }

// Septic effluent of a depth (mm) as a load factor: mm x mg/L gives kg/ha.
real effluent_factor(real depth) { return depth * 0.01f; }

// Adds the effluent constituents of septic type k carried by xx (mm x 0.01)
// to layer l; without the BOD, which the biozone keeps on its own.
void add_effluent(Model& m, integer l, integer j, integer k, real xx) {
  m.sol_no3(l, j) += (m.sptno3concs(k) + m.sptno2concs(k)) * xx;
  m.sol_nh3(l, j) += m.sptnh4concs(k) * xx;
  // Half the organic nitrogen is humus-like, half fresh.
  const real orgn = 0.5f * m.sptorgnconcs(k) * xx;
  add_organic_n(m, l, j, orgn, orgn);
  m.sol_orgp(l, j) += 0.5f * m.sptorgps(k) * xx;
  m.sol_fop(l, j) += 0.5f * m.sptorgps(k) * xx;
  m.sol_solp(l, j) += m.sptminps(k) * xx;
}

// Moves the effluent constituents of septic type k carried by xx from
// layer `from` to layer `to`, never more than the layer holds.
void move_effluent(Model& m, integer from, integer to, integer j, integer k, real xx) {
  auto move = [&](Array<real, 2>& pool, real amount) {
    const real moved = std::clamp(amount, 0.0f, std::max(0.0f, pool(from, j)));
    pool(from, j) -= moved;
    pool(to, j) += moved;
  };
  move(m.sol_no3, (m.sptno3concs(k) + m.sptno2concs(k)) * xx);
  move(m.sol_nh3, m.sptnh4concs(k) * xx);
  const real orgn = 0.5f * m.sptorgnconcs(k) * xx;
  const OrganicN held = organic_n_held(m, from, j);
  const real humus = std::clamp(orgn, 0.0f, std::max(0.0f, held.humus));
  const real fresh = std::clamp(orgn, 0.0f, std::max(0.0f, held.fresh));
  add_organic_n(m, from, j, -humus, -fresh);
  add_organic_n(m, to, j, humus, fresh);
  move(m.sol_orgp, 0.5f * m.sptorgps(k) * xx);
  move(m.sol_fop, 0.5f * m.sptorgps(k) * xx);
  move(m.sol_solp, m.sptminps(k) * xx);
}

// Effluent of a failing septic system backing up from the biozone layer
// j1 through the saturated layers above it; what stands above saturation
// in the top layer runs off with its nitrate and phosphorus.
void septic_backup(Model& m, integer j, integer j1) {
  const integer k = m.isep_typ(j);
  integer ii = j1;
  while (ii >= 2 && m.sol_st(ii, j) > m.sol_ul(ii, j)) {
    const real qlyr = m.sol_st(ii, j) - m.sol_ul(ii, j);
    m.sol_st(ii, j) = m.sol_ul(ii, j);
    m.sol_st(ii - 1, j) += qlyr;
    move_effluent(m, ii, ii - 1, j, k, effluent_factor(qlyr));
    --ii;
  }
  if (ii > 2 || m.sol_st(1, j) <= m.sol_ul(1, j)) return;
  const real x = m.sol_st(1, j) - m.sol_ul(1, j);
  m.sol_st(1, j) = m.sol_ul(1, j);
  const real xx = effluent_factor(x);
  // The surfacing effluent carries its nitrate out of the top layer, which
  // the backed-up effluent brought it into.
  const real no3 = std::clamp((m.sptno3concs(k) + m.sptno2concs(k)) * xx, 0.0f, std::max(0.0f, m.sol_no3(1, j)));
  m.sol_no3(1, j) -= no3;
  m.surqno3(j) += no3;
  m.surqsolp(j) += m.sptminps(k) * xx;
  excess_to_surface(m, x);
  if (m.sep_tsincefail(j) == 0) m.sep_tsincefail(j) = 1;
}

}  // namespace

void excess_to_surface(Model& m, real x) {
  const integer j = m.ihru;
  m.surfq(j) += x;
  if (m.ievent > 0 && m.nstep > 0) {
    // The steps of the day are routed already: the water waits in the
    // storage the last step left, for tomorrow's steps.
    m.hhsurf_bs(1, j, m.nstep) += x;
    return;
  }
  m.qday += x * m.brt(j);
  m.surf_bs(1, j) = std::max(1e-6f, m.surf_bs(1, j) + x) - x * m.brt(j);
}

void percmacro(Model& m) {
  const integer j = m.ihru;
  const integer nly = m.sol_nly(j);
  m.sepcrk = std::fmin(m.voltot, m.inflpcp);  // the infiltration when the volume is not a number
  m.sepcrktot = m.sepcrk;
  if (m.sepcrk <= 1e-4f) return;

  for (integer ly = nly; ly >= 1; --ly) {
    if (ly == nly) {
      // What the cracks of the bottom layer pass leaves the profile.
      const real thickness = m.sol_z(ly, j) - layer_top(m, ly, j);
      m.crk = thickness > 0 ? 0.5f * m.volcr(ly, j) / thickness * m.voltot : 0.0f;
      const real passed = m.crk < m.sepcrk ? m.crk : m.sepcrk;
      m.sepcrk -= passed;
      m.sepbtm(j) += passed;
      m.sol_prk(ly, j) += passed;
    }
    // The layer fills up to field capacity from the cracks.
    const real room = m.sol_fc(ly, j) - m.sol_st(ly, j);
    if (room > 0) {
      const real taken = std::min(m.sepcrk, room);
      m.sol_st(ly, j) += taken;
      m.sepcrk -= taken;
      if (ly != 1) m.sol_prk(ly - 1, j) += taken;  // it passed the bottom of the layer above
    }
    if (m.sepcrk < 1e-6f) break;
  }
  if (m.sepcrk > 1e-4f && nly >= 1) {
    m.sepbtm(j) += m.sepcrk;
    m.sol_prk(nly, j) += m.sepcrk;
  }
}

void percmicro(Model& m, integer ly) {
  const integer j = m.ihru;
  if (m.sol_tmp(ly, j) <= 0) {
    m.sepday = 0;  // frozen: the water stays
    return;
  }
  const real excess = m.sw_excess;
  const real dg = m.sol_z(ly, j) - layer_top(m, ly, j);
  const real drainable = m.sol_ul(ly, j) - m.sol_fc(ly, j);
  const real ho = drainable != 0 && dg > 0 ? 2.0f * excess / (drainable / dg) : 0.0f;

  // Lateral flow of the saturated height down the slope.
  real lat = m.slsoil(j) > 0 ? 0.024f * ho * m.sol_k(ly, j) * m.hru_slp(j) / m.slsoil(j) : 0.0f;
  lat = std::clamp(lat, 0.0f, excess);
  m.latlyr = lat;

  // Travel time of the drainable water; without conductivity the water
  // never leaves.
  real k = m.sol_k(ly, j);
  real& hk = m.sol_hk(ly, j);
  if (k > 0) {
    hk = drainable / k;
  } else {
    hk = drainable > 0 ? std::numeric_limits<real>::infinity() : 0.0f;
  }

  const bool septic_layer = ly == m.i_sep(j);
  if (septic_layer && m.isep_opt(j) == 2) {
    // A failing biozone is clogged.
    hk = 1e10f;
    m.sepday = 0;
  } else {
    if (septic_layer && m.isep_opt(j) == 1 && drainable > 0) {
      const real k_sep = std::max(1e-6f, (m.sol_st(ly, j) - m.sol_fc(ly, j)) * m.sol_k(ly, j) / drainable);
      if (m.sol_k(ly, j) > k_sep) {
        hk = drainable / k_sep;
        k = k_sep;
      }
    }
    if (hk > 2) {
      m.sepday = excess * (1.0f - std::exp(-24.0f / hk));
    } else {
      hk = 2;
      // 1 - exp(-24 / 2)
      m.sepday = 0.99999386f * excess;
    }
    if (septic_layer && m.isep_opt(j) == 1) {
      m.sepday = std::min(m.sepday, 24.0f * k);
      m.bz_perc(j) = m.sepday;
    }
  }

  // The bottom layer drains the slower the closer the impervious layer.
  if (ly == m.sol_nly(j)) {
    const real dz = (m.dep_imp(j) - m.sol_z(ly, j)) / 1000.0f;
    if (dz < 1e-4f) {
      m.sepday = 0;
    } else {
      m.sepday = m.sepday * dz / (dz + std::exp(8.833f - 2.598f * dz));
    }
  }

  if (m.latlyr + m.sepday > excess) {
    const real ratio = m.sepday / (m.latlyr + m.sepday);
    m.sepday = ratio * excess;
    m.latlyr = (1.0f - ratio) * excess;
  }
}

void sat_excess(Model& m, integer j1) {
  const integer j = m.ihru;
  const integer nly = m.sol_nly(j);
  switch (m.isep_opt(j)) {
    case 0: {
      const real over = m.sol_st(j1, j) - m.sol_ul(j1, j);
      if (over <= 1e-4f) return;
      m.sol_st(j1, j) = m.sol_ul(j1, j);
      if (j1 < nly) {
        m.sepday += over;  // percolates on with the layer's percolation
        return;
      }
      // Below the bottom layer there is no room: the water climbs.
      real left = over;
      for (integer l = j1 - 1; l >= 1 && left > 0; --l) {
        m.sol_st(l, j) += left;
        left = 0;
        if (m.sol_st(l, j) > m.sol_ul(l, j)) {
          left = m.sol_st(l, j) - m.sol_ul(l, j);
          m.sol_st(l, j) = m.sol_ul(l, j);
        }
      }
      if (left > 0) {
        if (m.pot_fr(j) > 0) {
          m.pot_vol(j) += left;
        } else {
          excess_to_surface(m, left);  // no pothole to hold it
        }
      }
      return;
    }
    case 2:
      if (j1 == m.i_sep(j) && j1 >= 2 && m.sol_st(j1, j) > 0) septic_backup(m, j, j1);
      return;
    default:
      return;  // an active septic system keeps its biozone wet
  }
}

void percmain(Model& m) {
  const integer j = m.ihru;
  const integer nly = m.sol_nly(j);
  m.sepday = m.aird(j) + m.inflpcp + m.pot_seep(j);
  m.pot_seep(j) = 0;
  if (m.icrk == 1) {
    percmacro(m);
    m.sepday -= m.sepcrktot;
  }

  // The water that enters the layer from above, and the lateral flow of
  // the layers down to the one in hand: nothing the layers call reads the
  // HRU's lateral flow, which is stored once after the last layer.
  real sep = m.sepday;
  real latq = m.latq(j);
  for (integer j1 = 1; j1 <= nly; ++j1) {
    m.sol_st(j1, j) += sep;
    if (j1 == m.i_sep(j) && m.sol_tmp(j1, j) > 0 && m.isep_opt(j) != 0) {
      // The effluent of the drain fields, as a depth over the HRU.
      const integer k = m.isep_typ(j);
      const real inflow = septic_inflow(m, j);
      const real xx = effluent_factor(inflow);
      m.sol_st(j1, j) += inflow;
      m.wshd_sepmm += inflow * m.hru_dafr(j);  // effluent over the watershed
      add_effluent(m, j1, j, k, xx);
      m.bio_bod(j) += m.sptbodconcs(k) * xx;
    }

    m.sepday = 0;
    m.latlyr = 0;
    const real excess = m.sol_st(j1, j) - m.sol_fc(j1, j);
    m.sw_excess = excess;
    sep = 0;
    real lat = 0;
    if (excess > 1e-5f) {
      percmicro(m, j1);
      m.sol_st(j1, j) = std::max(1e-6f, m.sol_st(j1, j) - m.sepday - m.latlyr);
      sat_excess(m, j1);
      sep = m.sepday;
      lat = m.latlyr;
    }

    if (j1 == nly) m.sepbtm(j) += sep;
    latq += lat;
    m.sol_prk(j1, j) += sep;
    if (latq < 1e-6f) latq = 0;
    m.flat(j1, j) = lat < 1e-6f ? 0.0f : lat;
  }
  m.latq(j) = latq;

  if (m.ievent > 0) m.sepbtm(j) += m.bmp_recharge(m.inum1);

  real sw = 0;
  for (integer l = 1; l <= nly; ++l) sw += m.sol_st(l, j);
  m.sol_sw(j) = sw;

  tile_drainage(m);
}

void wattable(Model& m) {
  const integer j = m.ihru;
  m.wtab_mn(j) = 0;
  m.wtab_mx(j) = 2.5f;
  m.rfqeo_30d(m.nd_30, j) = m.precipday - m.qday - m.pet_day;
  m.eo_30d(m.nd_30, j) = m.pet_day;
  const real eo_sum = sum_30_days(m.eo_30d, j);
  real w1 = 0, target = 0;
  if (eo_sum > 1e-4f) {
    const real ratio = sum_30_days(m.rfqeo_30d, j) / eo_sum;
    w1 = std::min(0.1f, std::fabs(ratio));
    target = ratio > 0 ? m.wtab_mn(j) : m.wtab_mx(j);
  }
  if (m.wtab(j) < 1e-6f) m.wtab(j) = 0;
  m.wtab(j) = m.wtab(j) - w1 * (m.wtab(j) - target);
}

}  // namespace ws

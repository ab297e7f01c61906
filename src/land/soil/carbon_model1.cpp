// Soil carbon model 1: each layer holds a humus carbon content with its
// organic nitrogen, a residue pool and a manure pool.  Humus decomposes at
// a rate set by the soil's carbon saturation; residue and manure decompose
// and are partly humified, and the nitrogen and phosphorus they release or
// bind change the layer's mineral pools.  Also the organic nitrogen that
// leaves with eroded sediment under this model.
#include <algorithm>
#include <cmath>

#include "land/hru_chain.h"
#include "land/soil/soil.h"
#include "state/model.h"

namespace ws {

real fwf(real fc, real wc, real pwp) {
  real xx2;
  if (wc <= pwp) {
    xx2 = 0.4f * wc / pwp;
  } else if (wc <= fc) {
    xx2 = 0.4f + 0.6f * (wc - pwp) / (fc - pwp);
  } else {
    return 1;
  }
  const real sq = xx2 * xx2;
  return sq * sq * (1 + 4 * (1 - xx2));
}

real fof(real void_share, real por) {
  const real xx3 =
      void_share >= 0.1f ? 0.2f + 0.8f * (void_share - 0.1f) / (por - 0.1f) : 0.2f * void_share / 0.1f;
  return 0.5f + 0.5f * xx3 / (xx3 + std::exp(-20 * xx3));
}

real fcgd(real xx) {
  // Below -5 deg C the curve has no real value: nothing decomposes.
  if (xx <= -5) return 0;
  // 2.6666667 = 8 / 3; 280705.78 = 15 x 40^(8/3) in single precision, the
  // curve's peak (at 35 deg C), so the factor is 1 there
  return std::max(0.0f, std::pow(xx + 5, 2.6666667f) * (50 - xx) / 280705.78f);
}

real ftilf(real& tillage, real wc, real sat) {
  tillage = tillage * (1 - 0.02f * wc / sat);
  if (tillage < 0) {
    tillage = 0;
    return 1;
  }
  return 1 + tillage;
}

real fcx(real pclay) { return 2.11f + 0.0375f * pclay; }

real fsol_cdec(real pcarbon, real cx, real cfdec, real tilf, real csf, real sol_cmass) {
  return std::sqrt(pcarbon / cx) * cfdec / 365 * tilf * csf * sol_cmass;
}

real fhc(real pclay, real pcarbon, real cx) {
  real hx = 0;
  if (pcarbon <= cx) {
    const real r = pcarbon / cx;
    const real r3 = r * r * r;
    hx = 1 - r3 * r3;
  }
  return (0.09f + 0.09f * (1 - std::exp(-5.5f * pclay / 100))) * hx;
}

real fcnnew(real yy1, real yy2, real cnpool, real yy5) {
  const real a = cnpool / yy5;
  const real b = yy1 / yy2 / 8e-6f;
  return 8.5f + 5.5f * (1 - 1 / (1 + a * a * a)) * (0.5f + 0.5f / (1 + b * b * b));
}

real fnetmin(real& poold, real r1, real r2, real hc, real& dummy, real poolm, real xinorg, real cc1) {
  const real xx = 1 / r1 - hc / r2;
  real result = poold * cc1 * xx;
  // Immobilisation limited to the mineral pool; a pool that neither
  // releases nor binds (xx = 0) needs no limit.
  if (result <= 0 && std::fabs(result) >= xinorg && xx != 0) {
    result = -xinorg;
    poold = -xinorg / cc1 / xx;
  }
  dummy = poold / poolm;
  return result;
}

namespace {

// Takes an immobilisation `need` (kg/ha) from the ammonium first, the
// rest from the nitrate.
void immobilise(real need, real& nh3, real& no3) {
  if (need < nh3) {
    nh3 -= need;
  } else {
    no3 -= need - nh3;
    nh3 = 0;
  }
}

// Turnover of layer k of HRU j whose water and temperature are those of
// layer kk; sol_cmass (humus carbon, kg/ha) is updated.
void layer_turnover(Model& m, integer k, integer kk, integer j, real sol_mass, real& sol_cmass) {
  const real wc = m.sol_st(kk, j) + m.sol_wpmm(kk, j);
  const real sat = m.sol_ul(kk, j) + m.sol_wpmm(kk, j);
  const real fc = m.sol_fc(kk, j) + m.sol_wpmm(kk, j);
  const real void_share = (1 - wc / sat) * m.sol_por(kk, j);
  const real wf = fwf(fc, wc, m.sol_wpmm(kk, j)) * fof(void_share, m.sol_por(kk, j));
  const real cdg = fcgd(m.sol_tmp(kk, j));
  const real csf = std::clamp(std::pow(wf * cdg, m.cf(j)), 0.0f, 1.0f);

  // Denitrification in a nearly water-filled layer; a layer above
  // saturation has no air at all.
  real wdn = 0;
  if (cdg > 0 && void_share <= 0.1f) ndenit(m, k, j, cdg, wdn, std::max(0.0f, void_share));
  m.wdntl += wdn;
  m.wshd_dnit += wdn * m.hru_dafr(j);

  const real tilf = ftilf(m.tillagef(k, j), wc, sat);

  // Humus.  A layer without humus carbon or nitrogen forms its new humus
  // at the ratio of the soil reader's humus (11).
  const real cbn = m.sol_cbn(k, j);
  const real cx = fcx(m.sol_clay(k, j));
  const real sol_cdec = fsol_cdec(cbn, cx, m.cfdec(j), tilf, csf, sol_cmass);
  const real cnsoil = cbn > 0 && m.sol_n(k, j) > 0 ? cbn / m.sol_n(k, j) : 11.0f;
  const real npsoil = m.sol_orgp(k, j) >= 0.01f ? (m.sol_n(k, j) * sol_mass / 100) / m.sol_orgp(k, j) : 25.0f;
  const real cpsoil = npsoil > 0 ? npsoil * cnsoil : 25.0f * cnsoil;
  const real soln_net_min = m.sol_no3(k, j) + m.sol_nh3(k, j);
  real& solp = m.sol_solp(k, j);

  // Residue (43% carbon).
  real rdc = 0, rhc = 0, ffres = 0, rnet_n = 0, rnet_p = 0, rcnnew = 0, cnres = 15, cpres = 400;
  real& rsd = m.sol_rsd(k, j);
  if (rsd > 1e-5f) {
    rdc = csf * 0.05f * rsd;
    rhc = fhc(m.sol_clay(k, j), cbn, cx) * m.cfh(j);
    cnres = m.sol_fon(k, j) < 0.01f ? 15.0f : std::max(15.0f, 0.43f * rsd / m.sol_fon(k, j));
    cpres = m.sol_fop(k, j) < 0.01f ? 400.0f : std::max(400.0f, 0.43f * rsd / m.sol_fop(k, j));
    rcnnew = fcnnew(m.sol_no3(k, j), sol_mass, cnres, 110);
    rnet_n = fnetmin(rdc, cnres, rcnnew, rhc, ffres, rsd, soln_net_min, 0.43f);
    const real xp = 1 / cpres - rhc / cpsoil;
    rnet_p = 0.43f * rdc * xp;
    if (rnet_p <= 0 && std::fabs(rnet_p) >= solp && xp != 0) {
      rnet_p = -solp;
      rdc = rnet_p / 0.43f / xp;
      if (rdc / rsd < ffres) {
        ffres = rdc / rsd;
        rnet_n = 0.43f * rdc * (1 / cnres - rhc / rcnnew);
      }
    }
  }

  // Manure.
  real mdc = 0, mhc = 0, ffman = 0, mnet_n = 0, mnet_p = 0, mcnnew = 0;
  real& mc = m.sol_mc(k, j);
  if (mc > 1e-5f) {
    mdc = csf * 0.025f * mc;
    mhc = fhc(m.sol_clay(k, j), cbn, cx) * 1.6f;
    const real cnman = mc / m.sol_mn(k, j);
    const real cpman = mc / m.sol_mp(k, j);
    mcnnew = fcnnew(m.sol_no3(k, j), sol_mass, cnman, 55);
    const real xn = 1 / cnman - mhc / mcnnew;
    mnet_n = mdc * xn;
    if (mnet_n <= 0 && std::fabs(mnet_n) >= soln_net_min && xn != 0) {
      mnet_n = -soln_net_min;
      mdc = mnet_n / xn;
    }
    ffman = mdc / mc;
    const real xp = 1 / cpman - mhc / cpsoil;
    mnet_p = mdc * xp;
    if (mnet_p <= 0 && std::fabs(mnet_p) >= solp && xp != 0) {
      mnet_p = -solp;
      mdc = mnet_p / xp;
      if (mdc / mc < ffman) {
        ffman = mdc / mc;
        mnet_n = mdc * xn;
      }
    }
  }

  // Residue and manure together bind no more than the mineral pools hold.
  if (soln_net_min > 0) {
    const real x = (mnet_n + rnet_n) / soln_net_min;
    if (x < -1) {
      for (real* v : {&rdc, &ffres, &ffman, &rnet_n, &rnet_p, &mdc, &mnet_n, &mnet_p}) *v /= -x;
    }
  }
  real net_p = mnet_p + rnet_p;
  if (solp > 0) {
    const real y = net_p / solp;
    if (y < -1) {
      for (real* v : {&rdc, &ffres, &ffman, &rnet_n, &mdc, &mnet_n, &net_p}) *v /= -y;
    }
  }

  // Humification.
  const real manc_hum = mdc * mhc;
  const real resc_hum = 0.43f * rdc * rhc;
  if (resc_hum == 0) rcnnew = 1000;
  if (manc_hum == 0) mcnnew = 1000;

  sol_cmass = sol_cmass + resc_hum + manc_hum - sol_cdec;
  m.sol_cbn(k, j) = 100 * sol_cmass / sol_mass;
  const real orgn_mass =
      m.sol_n(k, j) / 100 * sol_mass - sol_cdec / cnsoil + resc_hum / rcnnew + manc_hum / mcnnew;
  m.sol_orgn(k, j) = orgn_mass;
  m.sol_n(k, j) = 100 * orgn_mass / sol_mass;
  m.sol_orgp(k, j) = m.sol_orgp(k, j) - sol_cdec / cpsoil + (manc_hum + resc_hum) / cpsoil;

  // Residue richer in nitrogen or phosphorus than its decomposition ratios
  // (at least 15 and 400), or losing a larger share of its pools than of
  // its carbon, frees the rest of what it loses to the mineral pools.
  const real keep_res = ffres > 1 ? 0.0f : 1 - ffres;
  if (rdc > 0) {
    rnet_n += std::max(0.0f, (1 - keep_res) * m.sol_fon(k, j) - 0.43f * rdc / cnres);
    net_p += std::max(0.0f, (1 - keep_res) * m.sol_fop(k, j) - 0.43f * rdc / cpres);
  }
  rsd *= keep_res;
  m.sol_fon(k, j) *= keep_res;
  m.sol_fop(k, j) *= keep_res;
  const real keep_man = ffman > 1 ? 0.0f : 1 - ffman;
  mc *= keep_man;
  m.sol_mn(k, j) *= keep_man;
  m.sol_mp(k, j) *= keep_man;

  // Mineral nitrogen.
  real& nh3 = m.sol_nh3(k, j);
  real& no3 = m.sol_no3(k, j);
  if (rnet_n > 0) nh3 += rnet_n;
  if (mnet_n > 0) nh3 += mnet_n;
  if (rnet_n < 0) immobilise(-rnet_n, nh3, no3);
  if (mnet_n < 0) immobilise(-mnet_n, nh3, no3);
  nh3 += sol_cdec / cnsoil;
  m.wshd_rmn += (rnet_n + mnet_n) * m.hru_dafr(j);

  solp += net_p + sol_cdec / cpsoil;
  m.wshd_rmp += net_p * m.hru_dafr(j);

  rsd = std::max(rsd, 1e-10f);
  mc = std::max(mc, 1e-10f);
  m.sol_fon(k, j) = std::max(m.sol_fon(k, j), 1e-11f);
  m.sol_mn(k, j) = std::max(m.sol_mn(k, j), 1e-11f);
  m.sol_fop(k, j) = std::max(m.sol_fop(k, j), 1e-12f);
  m.sol_mp(k, j) = std::max(m.sol_mp(k, j), 1e-12f);
  no3 = std::max(no3, 1e-12f);
}

// Organic nitrogen (kg/ha) of the top layer of HRU h: the humus nitrogen
// content converted from percent of the soil mass, residue and manure.
real top_organic_n(const Model& m, integer h) {
  return m.sol_n(1, h) / 100 * layer_soil_mass(m, 1, h) + m.sol_fon(1, h) + m.sol_mn(1, h);
}

}  // namespace

real layer_soil_mass(const Model& m, integer k, integer j) {
  const real thickness = k == 1 ? m.sol_z(1, j) : m.sol_z(k, j) - m.sol_z(k - 1, j);
  return thickness / 1000 * 10000 * m.sol_bd(k, j) * 1000 * (1 - m.sol_rock(k, j) / 100);
}

void carbon(Model& m) {
  const integer j = m.ihru;
  m.cmup_kgh(j) = 0;
  m.cmtot_kgh(j) = 0;
  if (m.sol_cbn(1, j) == 0) return;

  const integer nly = m.sol_nly(j);
  real soil_c = 0, residue = 0, manure_c = 0;
  for (integer k = 1; k <= nly; ++k) {
    // The thin top layer takes the temperature and water of the layer below.
    const integer kk = k == 1 ? std::min(2, nly) : k;
    const real sol_mass = layer_soil_mass(m, k, j);
    real sol_cmass = m.sol_cbn(k, j) / 100 * sol_mass;
    if (m.sol_tmp(kk, j) > 0 && m.sol_st(kk, j) > 0) layer_turnover(m, k, kk, j, sol_mass, sol_cmass);
    if (k == 1) m.cmup_kgh(j) = sol_cmass;
    soil_c += sol_cmass;
    residue += m.sol_rsd(k, j);
    manure_c += m.sol_mc(k, j);
  }
  m.cmtot_kgh(j) = soil_c;
  if (m.io.czenk_profile.is_open())
    m.io.czenk_profile.write("(i4,';',i3,';',i4,';',f11.3,';',f11.3,';',f11.3)", m.iyr, m.iida, j, soil_c, residue,
                           manure_c);
}

void orgnczenk(Model& m, integer iwave) {
  const integer j = m.ihru;
  const real er = m.erorgn(j) > 0.001f ? m.erorgn(j) : m.enratio;
  if (iwave > 0) {
    // The subbasin's area-weighted top layer over the subbasin's area; no
    // pool changes.
    const real xx = subbasin_weighted(m, iwave, [&](integer h) { return top_organic_n(m, h); });
    const real bd = subbasin_weighted(m, iwave, [&](integer h) { return m.sol_bd(1, h); });
    const real conc = xx * er / (bd * m.sol_z(1, j) / 100);
    m.sedorgn(j) = 0.001f * conc * m.sedyld(j) / (m.sub_fr(iwave) * m.da_ha);
    return;
  }

  const real xx = top_organic_n(m, j);
  const real conc = xx * er / (m.sol_bd(1, j) * m.sol_z(1, j) / 100);
  m.sedorgn(j) = 0.001f * conc * m.sedyld(j) / m.hru_ha(j);
  if (xx <= 1e-6f) return;
  // The sediment carries off at most what the pools hold.
  m.sedorgn(j) = std::min(m.sedorgn(j), xx);
  const real keep = 1 - m.sedorgn(j) / xx;
  m.sol_n(1, j) *= keep;
  m.sol_fon(1, j) *= keep;
  m.sol_mn(1, j) *= keep;
  m.sol_orgn(1, j) = m.sol_n(1, j) / 100 * layer_soil_mass(m, 1, j);
}

}  // namespace ws

// Evapotranspiration of an HRU day: the potential evapotranspiration by
// the basin's method (Priestley-Taylor, Penman-Monteith, Hargreaves or a
// measured value) and the actual evaporation that spends it, first from
// the canopy, then from the snow pack and the soil, leaving the plants'
// share as the day's maximum transpiration.
#include <algorithm>
#include <cmath>

#include "common/numeric.h"
#include "land/hydrology/hydrology.h"
#include "state/model.h"
#include "weather/weather.h"

namespace ws {
namespace {

// Largest number of elevation bands of a subbasin.
constexpr integer kBands = 10;
// Soil evaporation reaches down to 500 mm.
constexpr real kEvaporationDepth = 500;

// Maximum transpiration of a growing plant by Penman-Monteith, from its
// height, leaf area and the stomatal conductance that the vapour-pressure
// deficit leaves it.
real plant_transpiration(const Model& m, integer j, real dlt, real gma, real rho, real xl, real rout, real fco2) {
  const real cht = m.cht(j);
  const real chz = 100 * cht;  // cm
  real zz = 170;
  // 0.7016003 = (170 / 1000)^0.2
  real uzz = 0.7016003f * m.u10(j);
  if (cht > 1) {
    zz = chz + 100;
    uzz = m.u10(j) * std::pow(zz / 1000, 0.2f);
  }
  real d = 0, zom = 0, zov = 0;
  if (cht < 0.01f) {
    zom = 0.123f;
    d = 0.667f;
    zov = 0.0123f;
  } else {
    d = 0.667f * chz;
    zom = chz <= 200 ? 0.123f * chz : 0.058f * std::pow(chz, 1.19f);
    zov = 0.1f * zom;
  }
  const real rv = std::log((zz - d) / zom) * std::log((zz - d) / zov) / (0.1681f * uzz);

  const integer p = m.idplt(j);
  real fvpd = 1;
  if (m.vpd > 1) fvpd = std::max(0.1f, 1 - m.vpd2(p) * (m.vpd - 1));
  const real gsi_adj = m.gsi(p) * fvpd;
  if (!(gsi_adj > 1e-6f)) return 0;
  const real rc = (1 / gsi_adj) / (0.5f * (m.laiday(j) + 0.01f) * fco2);
  const real ep = (gma * rho * m.vpd / rv + dlt * ((1 - m.albday) * m.hru_ra(j) + rout)) /
                  (xl * (dlt + gma * (1 + rc / rv)));
  return std::clamp(ep, 0.0f, m.pet_day);
}

// Snow sublimation of demand es_max; returns the demand left for the soil.
real sublimate(Model& m, integer j, real es_max) {
  const integer sb = m.hru_sub(j);
  if (m.elevb_fr(1, sb) <= 0) {
    if (m.tmpav(j) <= 0) return es_max;
    if (m.sno_hru(j) >= es_max) {
      m.sno_hru(j) -= es_max;
      m.snoev += es_max;
      return 0;
    }
    const real taken = m.sno_hru(j);
    m.snoev += taken;
    m.sno_hru(j) = 0;
    return es_max - taken;
  }

  // Bands warmer than 0 deg C give up their snow in proportion to it.
  integer bands = 0;
  while (bands < kBands && m.elevb_fr(bands + 1, sb) > 0) ++bands;
  real sumsnoeb = 0;
  for (integer b = 1; b <= bands; ++b)
    if (m.tavband(b, j) > 0) sumsnoeb += m.elevb_fr(b, sb) * m.snoeb(b, j);
  const bool share = sumsnoeb >= es_max && sumsnoeb > 0.01f;
  real sublimated = 0;
  for (integer b = 1; b <= bands; ++b) {
    if (!(m.tavband(b, j) > 0)) continue;
    const real loss = share ? es_max / sumsnoeb * m.snoeb(b, j) : m.snoeb(b, j);
    m.snoeb(b, j) -= loss;
    sublimated += m.elevb_fr(b, sb) * loss;
  }
  m.snoev += sublimated;
  m.sno_hru(j) -= sublimated;
  return es_max - sublimated;
}

// Soil evaporation of demand esleft, distributed with depth over the
// layers that begin above 500 mm; nitrate rises with the water from the
// second layer into the first.
real evaporate_soil(Model& m, integer j, real esleft) {
  // The layers' denominators depend on their depths alone.
  if (m.sol_esden(1, j) == 0)
    for (integer ly = 1; ly <= m.sol_nly(j); ++ly) {
      const real z = m.sol_z(ly, j);
      m.sol_esden(ly, j) = z + std::exp(2.374f - 0.00713f * z);
    }
  const real e0 = esleft;
  real eos_above = 0;
  for (integer ly = 1; ly <= m.sol_nly(j); ++ly) {
    const real top = ly == 1 ? m.sol_z(1, j) : m.sol_z(ly - 1, j);
    if (!(top < kEvaporationDepth)) break;
    const real z = m.sol_z(ly, j);
    const real eos1 = e0 * z / m.sol_esden(ly, j);
    real evz = eos1 - m.esco(j) * eos_above;
    eos_above = eos1;
    real& st = m.sol_st(ly, j);
    const real fc = m.sol_fc(ly, j);
    if (st < fc && fc > 0) evz *= expo(2.5f * (st - fc) / fc);
    real sev = std::max(0.0f, std::min(evz, 0.8f * st));
    sev = std::min(sev, esleft);
    if (sev < st) {
      esleft -= sev;
      st = std::max(1e-6f, st - sev);
    } else {
      esleft -= st;
      st = 0;
    }
    if (ly == 2) {
      const real no3up = std::min(m.sol_no3(2, j), 0.1f * sev * m.sol_no3(2, j) / (m.sol_st(2, j) + 1e-6f));
      m.sol_no3(2, j) -= no3up;
      m.sol_no3(1, j) += no3up;
      m.sno3up += m.hru_dafr(j) * no3up;
    }
  }
  return esleft;
}

}  // namespace

void etpot(Model& m) {
  const integer j = m.ihru;
  const integer sb = m.hru_sub(j);
  const real t = m.tmpav(j);
  const real tk = t + 273.15f;
  const real elev = m.sub_elev(sb);
  const real pb = 101.3f - elev * (0.01152f - 5.44e-7f * elev);  // air pressure (kPa)
  const real xl = 2.501f - 0.002361f * t;                       // latent heat of vaporisation (MJ/kg)

  const real ea = ee(t);
  const real ed = ea * m.rhd(j);
  m.vpd = ea - ed;
  const real dlt = 4098 * ea / ((t + 237.3f) * (t + 237.3f));
  const real gma = 0.001013f * pb / (0.622f * xl);

  // Net radiation: short wave under the albedo of soil and plants or of
  // snow, long wave by cloudiness and the air's humidity.
  // 0.19999999 = 1 - 0.8 in single precision
  const real ralb1 = m.sno_hru(j) <= 0.5f ? 0.77f * m.hru_ra(j) : 0.19999999f * m.hru_ra(j);
  const real rbo = -(0.34f - 0.139f * std::sqrt(ed)) * 4.9e-9f * (tk * tk * tk * tk);
  const real rto = m.hru_rmx(j) < 1e-4f ? 0.0f : 0.9f * m.hru_ra(j) / m.hru_rmx(j) + 0.1f;
  const real rout = rto * rbo;
  const real rn_pet = ralb1 + rout;

  switch (m.ipet) {
    case 0:
      m.pet_day = std::max(0.0f, 1.28f * dlt / (dlt + gma) * rn_pet / xl);
      break;
    case 1: {
      if (m.u10(j) < 0.01f) m.u10(j) = 0.01f;
      const real uzz = 0.7016003f * m.u10(j);  // wind at 170 cm
      const real rv = 114 / uzz;               // aerodynamic resistance of the reference crop (s/m)
      const real rho = 1710 - 6.85f * t;
      const real fco2 = 1.4f - 0.4f * m.co2(sb) / 330;
      const real rc = 49 / fco2;  // canopy resistance of the reference crop (s/m)
      m.pet_day = std::max(0.0f, (dlt * rn_pet + gma * rho * m.vpd / rv) / (xl * (dlt + gma * (1 + rc / rv))));
      m.ep_max = m.igro(j) >= 1 ? plant_transpiration(m, j, dlt, gma, rho, xl, rout, fco2) : 0.0f;
      break;
    }
    case 2:
      if (m.tmx(j) > m.tmn(j)) {
        const real ra_mm = 37.59f * m.hru_rmx(j) / 30 / xl;  // extraterrestrial radiation as water (mm)
        m.pet_day = std::max(0.0f, m.harg_petco(sb) * ra_mm * (t + 17.8f) * std::sqrt(m.tmx(j) - m.tmn(j)));
      } else {
        m.pet_day = 0;
      }
      break;
    case 3:
      m.pet_day = m.petmeas;
      break;
    default:
      break;
  }
}

void etact(Model& m) {
  const integer j = m.ihru;
  etact(m, std::exp(-5e-5f * (m.sol_cov(j) + 0.1f)));
}

void etact(Model& m, real cover) {
  const integer j = m.ihru;

  // The canopy's water evaporates first.
  if (m.canstor(j) > m.pet_day) {
    m.canev = m.pet_day;
    m.canstor(j) -= m.pet_day;
    m.ep_max = 0;
    return;
  }
  m.canev = m.canstor(j);
  m.canstor(j) = 0;
  const real pet = m.pet_day - m.canev;
  if (pet <= 1e-6f) return;

  // Split of the rest between the plants and the soil.
  if (m.ipet != 1) {
    const real lai = m.laiday(j);
    m.ep_max = std::max(0.0f, lai <= 3 ? lai * pet / 3 : pet);
  }
  const real eaj = m.sno_hru(j) >= 0.5f ? 0.5f : cover;
  real es_max = eaj * pet;
  es_max = std::max(0.0f, std::min(es_max, pet * es_max / (es_max + m.ep_max + 1e-10f)));
  if (es_max + m.ep_max > pet) {
    es_max = pet * es_max / (es_max + m.ep_max);
    m.ep_max = pet * m.ep_max / (m.ep_max + es_max);
    if (es_max + m.ep_max > pet) es_max = pet - m.ep_max - 1e-6f;
  }

  real esleft = sublimate(m, j, es_max);
  esleft = evaporate_soil(m, j, esleft);

  real sw = 0;
  for (integer l = 1; l <= m.sol_nly(j); ++l) sw += m.sol_st(l, j);
  m.sol_sw(j) = sw;
  m.es_day = std::max(0.0f, es_max - esleft);
}

}  // namespace ws

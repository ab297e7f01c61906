// Snow pack of an HRU: snow fall below the snowfall temperature, the
// lagged pack temperature, and degree-day melt with a seasonal melt factor
// scaled by the areal snow cover; by elevation band when the subbasin has
// bands.  Also the day's surface albedo and the snow-band report line.
#include <algorithm>
#include <cmath>

#include "land/hydrology/hydrology.h"
#include "state/model.h"

namespace ws {
namespace {

struct MeltParameters {
  real melt_base;  // temperature above which snow melts (deg C)
  real fmx, fmn;   // melt factors on the longest and the shortest day (mm/deg C/day)
};

// Melt (mm) of a pack of water content s and temperature tp on a day of
// maximum temperature tx.
real melt(const Model& m, const MeltParameters& p, real s, real tp, real tx) {
  const real smfac = (p.fmx + p.fmn) / 2.0f +
                     std::sin((static_cast<real>(m.iida) - 81.0f) / 58.09f) * (p.fmx - p.fmn) / 2.0f;
  real cover = 1.0f;
  if (s < m.snocovmx) {
    const real x = s / m.snocovmx;
    cover = x / (x + std::exp(m.snocov1 - m.snocov2 * x));
  }
  const real melt = smfac * ((tp + tx) / 2.0f - p.melt_base) * cover;
  return std::clamp(melt, 0.0f, std::max(0.0f, s));
}

MeltParameters band_parameters(const Model& m, integer band, integer sb) {
  return {m.sub_smtmp(band, sb), m.sub_smfmx(band, sb), m.sub_smfmn(band, sb)};
}

// Spreads the water reaching the ground over the steps: the rain part in
// proportion to the step rain that passed the canopy (evenly when the
// steps hold none), the melt evenly.  The steps then add up to the day.
void spread_over_steps(Model& m, real rain, real melt) {
  const integer n = m.nstep;
  real step_rain = 0;
  for (integer k = 1; k <= n; ++k) step_rain += m.precipdt(k + 1);
  const real per_step = 1.0f / static_cast<real>(n);
  for (integer k = 1; k <= n; ++k) {
    real& p = m.precipdt(k + 1);
    p = step_rain > 0 ? p * (rain / step_rain) : rain * per_step;
    p += melt * per_step;
  }
}

void snow_by_band(Model& m, integer j, integer sb) {
  // What the canopy took from the day's precipitation before the bands.
  const real intercepted = m.subp(j) - m.precipday;
  real band_precip = 0, band_snow = 0;
  for (integer b = 1; b <= 10 && m.elevb_fr(b, sb) >= 0; ++b) {
    const real fr = m.elevb_fr(b, sb);
    real& pack = m.snoeb(b, j);
    real& tpack = m.snotmpeb(b, j);
    tpack = tpack * (1.0f - m.sub_timp(b, sb)) + m.tavband(b, j) * m.sub_timp(b, sb);
    if (m.tavband(b, j) < m.sub_sftmp(b, sb)) {
      pack += m.pcpband(b, j);
      m.snofall += m.pcpband(b, j) * fr;
    } else if (m.tmxband(b, j) > m.sub_smtmp(b, sb)) {
      const real mlt = melt(m, band_parameters(m, b, sb), pack, tpack, m.tmxband(b, j));
      pack -= mlt;
      m.snomlt += mlt * fr;
    }
    band_precip += m.pcpband(b, j) * fr;
    band_snow += pack * fr;
  }

  // Rain reaching the ground: the bands' precipitation less what the
  // canopy holds and what fell as snow.  The canopy keeps no more than
  // fell as rain; the rest of what it took is in the snow packs.
  real rain = band_precip - intercepted - m.snofall;
  if (rain < 0) {
    m.canstor(j) = std::max(0.0f, m.canstor(j) + rain);
    rain = 0;
  }
  m.precipday = rain + m.snomlt;
  if (m.nstep > 0) spread_over_steps(m, rain, m.snomlt);
  m.sno_hru(j) = band_snow;
}

void snow_without_bands(Model& m, integer j, integer sb) {
  m.snotmp(j) = m.snotmp(j) * (1.0f - m.sub_timp(1, sb)) + m.tmpav(j) * m.sub_timp(1, sb);
  if (m.tmpav(j) <= m.sub_sftmp(1, sb)) {
    m.sno_hru(j) += m.precipday;
    m.snofall = m.precipday;
    m.precipday = 0;
    m.precipdt.fill(0);
  }
  if (m.tmx(j) > m.sub_smtmp(1, sb) && m.sno_hru(j) > 0) {
    const real mlt = melt(m, band_parameters(m, 1, sb), m.sno_hru(j), m.snotmp(j), m.tmx(j));
    m.snomlt = mlt;
    m.sno_hru(j) -= mlt;
    m.precipday += mlt;
    for (integer k = 1; k <= m.nstep; ++k) m.precipdt(k + 1) += mlt / static_cast<real>(m.nstep);
    if (m.precipday < 0) m.precipday = 0;
  } else {
    m.snomlt = 0;
  }
}

}  // namespace

void snom(Model& m) {
  const integer j = m.ihru;
  const integer sb = m.hru_sub(j);
  m.isub = sb;
  if (m.elevb(1, sb) > 0 && m.elevb_fr(1, sb) > 0) {
    snow_by_band(m, j, sb);
  } else {
    snow_without_bands(m, j, sb);
  }
}

real albedo(Model& m) {
  const integer j = m.ihru;
  const real eaj = std::exp(-5e-5f * (m.sol_cov(j) + 0.1f));
  if (m.sno_hru(j) > 0.5f) {
    m.albday = 0.8f;
  } else {
    m.albday = m.sol_alb(j);
    if (m.laiday(j) > 0) m.albday = 0.23f * (1.0f - eaj) + m.sol_alb(j) * eaj;
  }
  return eaj;
}

void snow_band_line(Model& m) {
  const integer j = m.ihru;
  m.io.output_snw.write("(2(i4,1x),a5,a4,1x,10f8.3)", m.i, m.iyr, m.subnum(j), m.hruno(j),
                        items(&m.snoeb(1, j), 10));
}

}  // namespace ws

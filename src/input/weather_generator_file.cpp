// The weather-generator statistics of a subbasin: its station's location and twelve monthly
// values of each statistic, with the values derived from them once: wet-day fractions and the
// mean rain of a wet day, the correction of skewed rain amounts, the peak half-hour fraction,
// heat units, annual means, day-length limits and the HRUs' starting soil temperature and water.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "common/items.h"
#include "common/text_input.h"
#include "input/subbasin_readers.h"
#include "input/value_checks.h"
#include "input/wet_spells.h"
#include "state/model.h"
#include "weather/random_streams.h"

namespace ws {
namespace {

// Days of month mon in the month-end table in force.
int days_in(const Model& m, int mon) { return m.ndays(mon + 1) - m.ndays(mon); }

// Month of day of year d in the month-end table, month 1 for a day outside the year.
int month_of(const Model& m, int d) {
  if (d <= 0 || d > m.ndays(13)) return 1;
  for (int mon = 1; mon <= 12; ++mon)
    if (d <= m.ndays(mon + 1)) return mon;
  return 12;
}

// Dormancy threshold (h): the basin value, or one that grows with the latitude.
real dormancy_threshold(const Model& m, real lat) {
  if (m.dorm_hr >= -1e-6f) return m.dorm_hr;
  const real l = std::fabs(lat);
  if (l > 40) return 1;
  if (l < 20) return -1;
  return (l - 20) / 20;
}

// Draws per month of the correction of skewed rain amounts.
constexpr int kSkewDraws = 1000;

// The standard normal deviates of the correction, kSkewDraws a month for
// the twelve months in turn, from a private copy of the rain-amount stream
// that starts at seed: drawn unless the file read before drew them from
// the same starting seed (the streams of all HRUs start alike, so that
// most subbasins share them).
const Array<real, 1>& skew_deviates(Model& m, int seed) {
  auto& io = m.io;
  if (io.skew_deviates.empty())
    io.skew_deviates.allocate("skew_deviates", 12 * kSkewDraws);
  else if (io.skew_seed == seed)
    return io.skew_deviates;
  io.skew_seed = seed;
  real rndm1 = aunif(seed);
  for (long k = 1; k <= 12 * kSkewDraws; ++k) {
    const real rnm2 = aunif(seed);
    io.skew_deviates(k) = dstn1(rndm1, rnm2);
    rndm1 = rnm2;
  }
  return io.skew_deviates;
}

// Mean of kSkewDraws skewed normal rain amounts of month mon over its
// wet-day mean, which corrects the generated amounts to the observed mean.
real skew_correction(real mean, real sd, real skew, const Array<real, 1>& deviates, int mon) {
  const real r6 = skew / 6;
  real sum = 0;
  for (int k = 1; k <= kSkewDraws; ++k) {
    const real xlv = deviates((mon - 1) * kSkewDraws + k);
    const real c = (xlv - r6) * r6 + 1;
    real amount = ((c * c * c - 1) * 2 / skew) * sd + mean;
    if (amount < 0.01f) amount = 0.01f;
    sum += amount;
  }
  return sum > 0 ? kSkewDraws * mean / sum : 1;
}

// The correction of month mon, taken from the subbasin read before when its
// statistics and deviates were the very same.
real skew_correction_of(Model& m, real mean, real sd, real skew, const Array<real, 1>& deviates, int mon) {
  auto& last = m.io.skew_last[static_cast<std::size_t>(mon - 1)];
  const std::array<std::uint32_t, 3> bits{std::bit_cast<std::uint32_t>(mean), std::bit_cast<std::uint32_t>(sd),
                                          std::bit_cast<std::uint32_t>(skew)};
  if (!last.known || last.seed != m.io.skew_seed || last.bits != bits) {
    last.value = skew_correction(mean, sd, skew, deviates, mon);
    last.bits = bits;
    last.seed = m.io.skew_seed;
    last.known = true;
  }
  return last.value;
}

// Twelve monthly values of one line, each within low to high.
void monthly(TextReader& in, const char* format, ItemList<real> values, real low, real high, const char* what) {
  in.fixed(format, values);
  for (long k = 0; k < values.size(); ++k) {
    if (values[k] >= low && values[k] <= high) continue;
    char range[64];
    if (low > -std::numeric_limits<real>::max())
      std::snprintf(range, sizeof range, " outside %g to %g", static_cast<double>(low), static_cast<double>(high));
    else
      std::snprintf(range, sizeof range, " above %g", static_cast<double>(high));
    require_value(in, false, values[k], what + std::string(range));
  }
}

}  // namespace

void readwgn(Model& m) {
  TextReader& in = m.io.sub_wgn;
  const int i = m.i;
  real rain_yrs = 0;
  real pcpmm[12], pcpd[12], rainhhmx[12];

  in.skip();
  in.fixed("(12x,f7.2)", m.wlat(i));
  require_value(in, m.wlat(i) >= -90 && m.wlat(i) <= 90, m.wlat(i), "latitude outside -90 to 90 degrees");
  in.fixed("(12x,f7.2)", m.welev(i));
  in.fixed("(12x,f7.2)", rain_yrs);
  // The monthly statistics, each within what it can be where no
  // correction below replaces it (a wet-day probability of 0 or less,
  // wet days of 0 or less, a skew below 0.2).
  constexpr real kNone = -std::numeric_limits<real>::max();
  monthly(in, "(12f6.2)", items(&m.tmpmx(1, i), 12), -90, 65, "mean daily maximum temperature (deg C)");
  monthly(in, "(12f6.2)", items(&m.tmpmn(1, i), 12), -90, 65, "mean daily minimum temperature (deg C)");
  monthly(in, "(12f6.2)", items(&m.tmpstdmx(1, i), 12), 0, 100, "standard deviation of the maximum temperature");
  monthly(in, "(12f6.2)", items(&m.tmpstdmn(1, i), 12), 0, 100, "standard deviation of the minimum temperature");
  monthly(in, "(12f6.1)", items(pcpmm, 12), 0, 31 * 2000, "mean monthly precipitation (mm)");
  monthly(in, "(12f6.2)", items(&m.pcp_stat(1, 2, i), 12), 0, 2000, "standard deviation of daily precipitation");
  monthly(in, "(12f6.2)", items(&m.pcp_stat(1, 3, i), 12), kNone, 100, "skew coefficient of daily precipitation");
  monthly(in, "(12f6.2)", items(&m.pr_w(1, 1, i), 12, 3), kNone, 1, "probability of a wet day after a dry day");
  monthly(in, "(12f6.2)", items(&m.pr_w(2, 1, i), 12, 3), kNone, 1, "probability of a wet day after a wet day");
  monthly(in, "(12f6.2)", items(pcpd, 12), kNone, 31, "mean number of wet days of the month");
  monthly(in, "(12f6.2)", items(rainhhmx, 12), 0, 2000, "maximum half-hour rainfall (mm)");
  monthly(in, "(12f6.2)", items(&m.solarav(1, i), 12), 0, 50, "mean daily solar radiation (MJ/m2)");
  monthly(in, "(12f6.2)", items(&m.dewpt(1, i), 12), -90, 65,
          "mean relative humidity (fraction) or dew point (deg C)");
  monthly(in, "(12f6.2)", items(&m.wndav(1, i), 12), 0, 100, "mean daily wind speed (m/s)");

  // Humidity is given as relative humidity while every value lies in 0 to 1.
  for (int mon = 1; mon <= 12; ++mon)
    if (m.dewpt(mon, i) > 1 || m.dewpt(mon, i) < 0) m.irelh(i) = 0;

  if (m.sub_lat(i) < 1e-4f) m.sub_lat(i) = m.wlat(i);
  // 57.296 = 180 / pi to three decimals; 0.4348 = tan 23.5 deg, the sun's
  // declination at the solstice, to four decimals.
  const real rad = m.sub_lat(i) / 57.296f;
  m.latsin(i) = std::sin(rad);
  m.latcos(i) = std::cos(rad);
  const real x = std::fabs(std::tan(rad)) * 0.4348f;
  m.daylmn(i) = x < 1 ? 7.6394f * std::acos(x) : 0;
  const real dl = dormancy_threshold(m, m.sub_lat(i));

  m.pcpdays(i) = 0;
  m.phutot(i) = 0;
  real sum_tmx = 0, sum_tmn = 0, annual_pcp = 0;
  for (int mon = 1; mon <= 12; ++mon) {
    const int mdays = days_in(m, mon);
    const real tav = (m.tmpmx(mon, i) + m.tmpmn(mon, i)) / 2;
    if (tav > 0) m.phutot(i) += tav * mdays;

    real& p1 = m.pr_w(1, mon, i);
    real& p2 = m.pr_w(2, mon, i);
    real& wet_days = pcpd[mon - 1];
    wet_spells(p1, p2, wet_days, static_cast<real>(mdays));
    m.pr_w(3, mon, i) = wet_days / mdays;
    m.pcp_stat(mon, 1, i) = pcpmm[mon - 1] / wet_days;
    if (m.pcp_stat(mon, 3, i) < 0.2f) m.pcp_stat(mon, 3, i) = 0.2f;

    m.pcpdays(i) += wet_days;
    sum_tmx += m.tmpmx(mon, i);
    sum_tmn += m.tmpmn(mon, i);
    annual_pcp += pcpmm[mon - 1];
  }
  m.tmp_an(i) = (sum_tmx + sum_tmn) / 24;

  const int m0 = month_of(m, m.idaf);
  const real tmpsoil = (m.tmpmx(m0, i) + m.tmpmn(m0, i)) / 2;

  // Peak half-hour rain of each month, smoothed over its neighbours (the year wraps round).
  real rain_hhsm[12];
  for (int k = 0; k < 12; ++k) rain_hhsm[k] = (rainhhmx[(k + 11) % 12] + rainhhmx[k] + rainhhmx[(k + 1) % 12]) / 3;

  // The deviates come from the rain-amount stream of the subbasin's first HRU (HRU 1 for a
  // subbasin without HRUs); the model's own streams are not advanced.
  const int first = m.hrutot(i) > 0 ? m.hru1(i) : 1;
  const Array<real, 1>* deviates = m.idist == 0 ? &skew_deviates(m, m.rndseed(m.idg(3), first)) : nullptr;
  for (int mon = 1; mon <= 12; ++mon) {
    const real mean = m.pcp_stat(mon, 1, i);
    if (deviates)
      m.pcf(mon, i) = skew_correction_of(m, mean, m.pcp_stat(mon, 2, i), m.pcp_stat(mon, 3, i), *deviates, mon);

    if (rain_yrs < 1) rain_yrs = 10;
    const real x1 = 0.5f / rain_yrs;
    const real x3 = std::log(x1 / pcpd[mon - 1]);
    real& amp = m.amp_r(mon, i);
    if (mean > 1e-4f) {
      amp = m.adj_pkr * (1 - std::exp(rain_hhsm[mon - 1] / x3 / mean));
      // Written so that a fraction that is not a number becomes the lower bound.
      if (!(amp >= 0.1f)) amp = 0.1f;
      if (amp > 0.95f) amp = 0.95f;
    } else {
      amp = 0.95f;
    }
  }

  if (annual_pcp > 508) m.ireg(i) = 2;
  if (annual_pcp > 1016) m.ireg(i) = 3;
  const real ffc = m.ffcb > 0 ? m.ffcb : annual_pcp / (annual_pcp + std::exp(9.043f - 0.002135f * annual_pcp));

  for (int j = m.nhru + 1; j <= m.nhru + m.hrutot(i); ++j) {
    for (int k = 1; k <= m.sol_nly(j); ++k) m.sol_tmp(k, j) = tmpsoil;
    m.ffc(j) = ffc;
    m.dormhr(j) = dl;
  }
  if (m.hrutot(i) > 0) m.ihru = m.nhru + m.hrutot(i);
  in.close();
}

}  // namespace ws

// Generated temperature, radiation, humidity and wind of an HRU's day from
// the monthly statistics of its subbasin.
//
// Maximum and minimum temperature and radiation share three normal
// residuals that are correlated with one another and with the previous
// day's residuals (a first-order multivariate autoregression), so that
// warm days follow warm days and wet days are cooler and darker.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "state/model.h"
#include "weather/weather.h"

namespace ws {

namespace {

// Lag-one coefficients (times the previous day's residuals) and
// coefficients of the new independent deviates; rows and columns are
// maximum temperature, minimum temperature, radiation.
constexpr float kLag[3][3] = {{0.567f, 0.086f, -0.002f}, {0.253f, 0.504f, -0.050f}, {-0.006f, -0.039f, 0.244f}};
constexpr float kNew[3][3] = {{0.781f, 0.0f, 0.0f}, {0.328f, 0.637f, 0.0f}, {0.238f, -0.341f, 0.873f}};

// A normal deviate from a stream: the new uniform paired with the one
// drawn before it.
float next_normal(int& seed, float& previous) {
  const float v = aunif(seed);
  const float e = dstn1(previous, v);
  previous = v;
  return e;
}

}  // namespace

void weatgn(Model& m, int j) {
  float e[3];
  e[0] = next_normal(m.rndseed(m.idg(8), j), m.rnd8(j));
  e[1] = next_normal(m.rndseed(m.idg(9), j), m.rnd9(j));
  e[2] = next_normal(m.rndseed(m.idg(2), j), m.rnd2(j));
  for (int n = 0; n < 3; ++n) {
    float v = 0.0f;
    for (int l = 0; l < 3; ++l) v += kLag[n][l] * m.wgnold(l + 1, j);
    for (int l = 0; l < 3; ++l) v += kNew[n][l] * e[l];
    m.wgncur(n + 1, j) = v;
  }
  for (int n = 1; n <= 3; ++n) m.wgnold(n, j) = m.wgncur(n, j);
}

namespace {

// What one HRU's residuals of a day follow from: its three streams, the
// uniforms drawn last from them and yesterday's residuals, as bit
// patterns (so that -0 and 0 count as different and NaN as equal to itself).
struct ResidualInputs {
  std::uint32_t word[9];
  bool operator==(const ResidualInputs& o) const { return std::memcmp(word, o.word, sizeof word) == 0; }
};

ResidualInputs residual_inputs(const Model& m, int j) {
  auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
  return {{static_cast<std::uint32_t>(m.rndseed(m.idg(8), j)), static_cast<std::uint32_t>(m.rndseed(m.idg(9), j)),
           static_cast<std::uint32_t>(m.rndseed(m.idg(2), j)), bits(m.rnd8(j)), bits(m.rnd9(j)), bits(m.rnd2(j)),
           bits(m.wgnold(1, j)), bits(m.wgnold(2, j)), bits(m.wgnold(3, j))}};
}

}  // namespace

void weatgn_all(Model& m) {
  // HRUs whose streams have drawn alike carry the same inputs day after
  // day (every HRU's streams start from the same seeds; only the first
  // HRU's are cycled); an HRU whose inputs equal those of the HRU before
  // it takes that HRU's outcome instead of drawing it again.
  const int tmx = m.idg(8), tmn = m.idg(9), rad = m.idg(2);
  ResidualInputs before{};
  // The outcome of the HRU before: its streams' seeds and last uniforms
  // and its residuals (today's, which become yesterday's).
  int seed[3] = {};
  float last[3] = {}, residual[3] = {};
  for (int j = 1; j <= m.nhru; ++j) {
    m.hru_slabs.prefetch_pass(j + HruSlabs::kPassAhead);
    const ResidualInputs in = residual_inputs(m, j);
    if (j > 1 && in == before) {
      m.rndseed(tmx, j) = seed[0];
      m.rndseed(tmn, j) = seed[1];
      m.rndseed(rad, j) = seed[2];
      m.rnd8(j) = last[0];
      m.rnd9(j) = last[1];
      m.rnd2(j) = last[2];
      for (int n = 1; n <= 3; ++n) m.wgncur(n, j) = m.wgnold(n, j) = residual[n - 1];
    } else {
      weatgn(m, j);
      seed[0] = m.rndseed(tmx, j);
      seed[1] = m.rndseed(tmn, j);
      seed[2] = m.rndseed(rad, j);
      last[0] = m.rnd8(j);
      last[1] = m.rnd9(j);
      last[2] = m.rnd2(j);
      for (int n = 1; n <= 3; ++n) residual[n - 1] = m.wgncur(n, j);
    }
    before = in;
  }
}

void tgen(Model& m, int j) {
  const int isb = m.hru_sub(j);
  const int mon = m.i_mo;
  const float tmxg = m.tmpmx(mon, isb);
  const float tmng = m.tmpmn(mon, isb);
  // The month's mean maximum splits into a warmer dry-day and a cooler
  // wet-day mean, weighted by the fraction of wet days.
  const float tamp = (tmxg - tmng) / 2.0f;
  float txxm = tmxg + m.pr_w(3, mon, isb) * tamp;
  if (m.subp(j) > 0.0f) txxm -= tamp;
  m.tmx(j) = txxm + m.tmpstdmx(mon, isb) * m.wgncur(1, j);
  m.tmn(j) = tmng + m.tmpstdmn(mon, isb) * m.wgncur(2, j);
  if (m.tmn(j) > m.tmx(j)) m.tmn(j) = m.tmx(j) - 0.2f * std::fabs(m.tmx(j));
}

void slrgen(Model& m, int j) {
  const int isb = m.hru_sub(j);
  const int mon = m.i_mo;
  // Dry-day mean from the month's mean; a wet day gets half of it.
  float rav = m.solarav(mon, isb) / (1.0f - 0.5f * m.pr_w(3, mon, isb));
  if (m.subp(j) > 0.0f) rav *= 0.5f;
  m.hru_ra(j) = rav + m.wgncur(3, j) * (m.hru_rmx(j) - rav) / 4.0f;
  if (m.hru_ra(j) <= 0.0f) m.hru_ra(j) = 0.05f * m.hru_rmx(j);
}

void rhgen(Model& m, int j) {
  const int isb = m.hru_sub(j);
  const int mon = m.i_mo;
  const float tmpmean = (m.tmpmx(mon, isb) + m.tmpmn(mon, isb)) / 2.0f;
  const float dew = m.dewpt(mon, isb);
  const float given_as_humidity = m.irelh(isb) == 1 ? 1.0f : 0.0f;
  const float wet_days = m.pr_w(3, mon, isb);
  const bool wet = m.subp(j) > 0.0f;
  // The triangle depends on these statistics and the wet/dry state only:
  // the subbasin's last one in the same state is taken while they repeat.
  auto kept = [&](int k) -> float& { return m.rh_triangle(k, wet ? 2 : 1, isb); };
  if (!(kept(1) == 1.0f && kept(2) == dew && kept(3) == tmpmean && kept(4) == given_as_humidity &&
        kept(5) == wet_days)) {
    // The month's mean relative humidity, given as such or as a dew point.
    const float rhmo = m.irelh(isb) == 1 ? dew : ee(dew) / ee(tmpmean);
    // Dry-day mode from the monthly mean; wet days are close to saturation.
    const float yy = 0.9f * wet_days;
    float rhm = (rhmo - yy) / (1.0f - yy);
    if (rhm < 0.05f) rhm = 0.5f * rhmo;
    if (wet) rhm = 0.1f * rhm + 0.9f;
    kept(1) = 1.0f;
    kept(2) = dew;
    kept(3) = tmpmean;
    kept(4) = given_as_humidity;
    kept(5) = wet_days;
    kept(6) = rhm * (1.0f - std::exp(-rhm));
    kept(7) = rhm;
    kept(8) = rhm - (rhm - 1.0f) * std::exp(rhm - 1.0f);
  }
  m.rhd(j) = atri(kept(6), kept(7), kept(8), m.rndseed(m.idg(7), j));
}

void wndgen(Model& m, int j) {
  const int isb = m.hru_sub(j);
  const float v = aunif(m.rndseed(m.idg(5), j));
  m.u10(j) = m.wndav(m.i_mo, isb) * std::pow(-std::log(v), 0.3f);
}

float ee(float tk) {
  const float d = tk + 237.3f;
  if (d == 0.0f) return 0.0f;
  return std::exp((16.78f * tk - 116.9f) / d);
}

}  // namespace ws

// The sun on an HRU's day: solar declination, day length, the maximum
// possible radiation at the subbasin's latitude and the share of the day's
// radiation that falls in each sub-daily step; also the wet/dry state the
// precipitation generator starts the next day from.
#include <cmath>

#include "state/model.h"
#include "weather/weather.h"

namespace ws {

SolarDay solar_day(const Model& m) {
  // 58.09 days to the radian: the year as one turn.
  const float d = static_cast<float>(m.iida);
  const float sd = std::asin(0.4f * std::sin((d - 82.0f) / 58.09f));
  return {std::sin(sd), std::cos(sd), std::tan(sd), 1.0f + 0.033f * std::cos(d / 58.09f)};
}

void clgen(Model& m, int j, const SolarDay& sun) {
  const int isb = m.hru_sub(j);
  m.npcp(j) = m.subp(j) >= 0.1f ? 2 : 1;

  const float latsin = m.latsin(isb);
  const float latcos = m.latcos(isb);
  // Sunset hour angle h (radians); 7.6394 = 24 / pi hours per radian.
  const float x = sun.tan_decl * latsin / latcos;
  float h;
  if (x < -1.0f) {  // polar night
    h = 0.0f;
    m.dayl(j) = 0.0f;
  } else if (x <= 1.0f) {
    h = std::acos(-x);
    m.dayl(j) = 7.6394f * h;
  } else {  // polar day
    h = 3.1416f;
    m.dayl(j) = 7.6394f * 3.1416f;
  }
  // Clear-sky radiation at the ground: the extraterrestrial radiation
  // (solar constant times 24/pi, 37.6 MJ/m2 per radian of hour angle)
  // through a clear atmosphere passing about 0.8 of it.
  m.hru_rmx(j) = 30.0f * sun.distance * (h * latsin * sun.sin_decl + latcos * sun.cos_decl * std::sin(h));

  if (m.nstep > 0) {
    // Sine of the sun's elevation at each step's midpoint (0.2618 radians
    // per hour from solar noon); the fractions are their shares of the day.
    const float cos_part = sun.cos_decl * latcos;
    const float sin_part = sun.sin_decl * latsin;
    auto weight = [&](int k) {
      const float t = (static_cast<float>(k) - 0.5f) * static_cast<float>(m.idt) / 60.0f;
      const float wk = cos_part * std::cos(0.2618f * (12.0f - t)) + sin_part;
      return wk < 0.0f ? 0.0f : wk;
    };
    float sum = 0.0f;
    for (int k = 1; k <= m.nstep; ++k) sum += weight(k);
    if (sum > 0.001f)
      for (int k = 1; k <= m.nstep; ++k) m.frad(j, k) = weight(k) / sum;
  }
}

void clgen(Model& m, int j) { clgen(m, j, solar_day(m)); }

}  // namespace ws

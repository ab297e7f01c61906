// Sub-daily weather: a generated day's rain spread over the steps of the
// day as one storm, and the air temperature at an hour of the day.
#include <cmath>

#include "common/numeric.h"
#include "state/model.h"
#include "weather/weather.h"

namespace ws {

// The storm's intensity rises exponentially to a peak and falls
// exponentially after it, to 1 % of the peak at both ends (4.605 = ln 100).
// The peak intensity follows from the fraction al5 of the day's rain that
// falls in the most intense half hour and the HRU's time of concentration;
// the time to peak, as a fraction of the storm, comes from the HRU's own
// stream, which runs on from storm to storm.
void pgenhr(Model& m, int jj) {
  const int nstep = m.nstep;
  for (int k = 1; k <= nstep; ++k) m.rainsub(jj, k) = 0.0f;
  m.al5 = 0.0f;
  const float p = m.subp(jj);
  if (nstep <= 0 || p <= 0.0f) return;

  const int isb = m.hru_sub(jj);
  const float ajp = 1.0f - expo(-125.0f / (p + 5.0f));
  // 0.02083: 1 / 48, half an hour of the day, to four significant digits
  m.al5 = atri(0.02083f, m.amp_r(m.i_mo, isb), ajp, m.rndseed(10, jj));

  // Peak intensity (mm/h); for a vanishing time of concentration the
  // formula tends to -2 ln(1 - al5) P.
  const float tc = m.tconc(jj);
  const float log_dry = std::log(1.0f - m.al5);
  float pkrr = tc > 0.0f ? (1.0f - expo(2.0f * tc * log_dry)) * p / tc : -2.0f * log_dry * p;

  const float rtp = atri(0.05f, 0.25f, 0.95f, m.itime(jj));
  const float xk1 = rtp / 4.605f;
  const float xk2 = (1.0f - rtp) / 4.605f;

  // Duration (h); a storm longer than the day is stretched over the day
  // with a lower peak.
  float dur = p / (pkrr * (xk1 + xk2));
  int storm_end;
  if (dur > 24.0f) {
    dur = 24.0f;
    pkrr = p / (24.0f * (xk1 + xk2));
    storm_end = 1440;
  } else {
    storm_end = static_cast<int>(60.0f * dur);
  }
  const float xkp1 = xk1 * dur;
  const float xkp2 = xk2 * dur;
  const float tp = rtp * dur * 60.0f;  // minute of the peak

  // Cumulative rain (mm) at minute t on each limb.
  auto rising = [&](float t) { return p * rtp - pkrr * xkp1 * (1.0f - std::exp((t - tp) / (60.0f * xkp1))); };
  auto falling = [&](float t) { return p * rtp + pkrr * xkp2 * (1.0f - std::exp((tp - t) / (60.0f * xkp2))); };

  const int peak = static_cast<int>(tp);
  float s0 = 0.0f;
  int k = 1;
  for (; k <= nstep && k * m.idt < peak; ++k) {
    const float s = rising(static_cast<float>(k * m.idt));
    m.rainsub(jj, k) = s - s0;
    s0 = s;
  }
  for (; k <= nstep && k * m.idt < storm_end; ++k) {
    const float s = falling(static_cast<float>(k * m.idt));
    m.rainsub(jj, k) = s - s0;
    s0 = s;
  }
  // What the curve leaves (its 1 % tail) falls in the step after the
  // storm's end; a step length that does not divide the day leaves
  // minutes after the last step, and their rain joins the last step.
  if (p > s0) {
    if (k <= nstep) {
      m.rainsub(jj, k) = p - s0;
    } else {
      m.rainsub(jj, nstep) += p - s0;
    }
  }
}

float tair(Model& m, float hr, int jj) {
  // The day's own minimum and maximum are the low point (03:00) and the
  // high point (15:00) of the curve, whatever the length of the steps.
  m.tmp_lo(jj) = m.tmn(jj);
  m.tmp_hi(jj) = m.tmx(jj);
  const float lo = m.tmp_lo(jj);
  const float hi = m.tmp_hi(jj);
  // 0.2618 radians per hour: one turn a day.
  return 0.5f * ((hi + lo) + (hi - lo) * std::cos(0.2618f * (hr - 15.0f)));
}

}  // namespace ws

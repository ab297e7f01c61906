/*
 * Turns integer seeds into uniform, normal and triangular deviates. Each draw writes the successor
 * seed back, so a stream's results depend on the order of its draws. gcycl must run before the
 * generators, which find their streams through the role map it fills.
 */
#include "weather/random_streams.h"

#include <cmath>
#include <utility>

#include "state/model.h"

namespace ws {

float aunif(int& seed) {
  // Since 2147483647 = 16807 * 127773 + 2836, this split keeps both products within 32 bits; seed
  // 1 gives 16807, while 0 would stay 0.
  int x2 = 16807 * (seed % 127773) - 2836 * (seed / 127773);
  if (x2 < 0) x2 += 2147483647;
  seed = x2;
  // 1 / (2^31 - 1)
  return static_cast<float>(static_cast<double>(x2) * 4.656612875e-10);
}

float dstn1(float rn1, float rn2) {
  // 6.283185 = 2 pi
  return static_cast<float>(std::cos(6.283185f * rn2) * std::sqrt(-2.0f * std::log(rn1)));
}

float atri(float lo, float mo, float hi, int& seed) {
  const float u3 = aunif(seed);
  float y;
  if (u3 <= (mo - lo) / (hi - lo)) {
    const float b = u3 * (hi - lo) * (mo - lo);
    y = lo + (b > 0.0f ? std::sqrt(b) : 0.0f);
  } else {
    const float b = (hi - mo) * (hi - mo) - (hi - mo) * (u3 * (hi - lo) - (mo - lo));
    y = hi - (b > 0.0f ? std::sqrt(b) : 0.0f);
  }
  const float amn = (lo + mo + hi) / 3.0f;
  // For limits 0.05 and 0.95 with mode 0.25 the mean is 0.4167, so y is scaled by 0.6 and r spans
  // 0.03 to 0.57.
  float r = y * mo / amn;
  if (r >= 1.0f) r = 0.99f;
  // A degenerate triangle (all three limits 0) gives no number; it counts
  // as the lower bound rather than passing NaN on.
  if (!(r > 0.0f)) r = 0.001f;
  return r;
}

void gcycl(Model& m) {
  static const int kSeeds[9] = {748932582, 1985072130, 1631331038, 67377721, 366304404,
                                1094585182, 1767585417, 1980520317, 392682216};
  for (int r = 1; r <= 9; ++r) m.idg(r) = r;
  for (int j = 1; j <= m.mhru; ++j)
    for (int s = 1; s <= 9; ++s) m.rndseed(s, j) = kSeeds[s - 1];

  if (m.igen != 0 && m.mhru >= 1) {
    int cycle = 64298628;
    for (int ii = 1; ii <= 9; ++ii) {
      const float rn = aunif(cycle);
      const int n = static_cast<int>(rn * static_cast<float>(100.0 * m.igen));
      for (int k = 1; k <= n; ++k) aunif(cycle);
      m.rndseed(ii, 1) = cycle;
    }
    // Swaps keep idg a permutation, so no two roles share a stream; at ii = 9 a draw of 0.5 picks
    // k = 5.
    for (int ii = 9; ii >= 1; --ii) {
      const float rn = aunif(cycle);
      const int k = static_cast<int>(rn * static_cast<float>(ii) + 1.0f);
      std::swap(m.idg(ii), m.idg(k));
    }
  }

  // Must follow the shuffle, since it reads idg; the draws supply the previous uniform that the
  // first normal deviates need.
  for (int j = 1; j <= m.mhru; ++j) {
    m.rndseed(10, j) = m.rndseed(m.idg(6), j);
    m.rnd2(j) = aunif(m.rndseed(m.idg(2), j));
    m.rnd3(j) = aunif(m.rndseed(m.idg(3), j));
    m.rnd8(j) = aunif(m.rndseed(m.idg(8), j));
    m.rnd9(j) = aunif(m.rndseed(m.idg(9), j));
    // The storm generator's time-to-peak stream starts from its own seed.
    m.itime(j) = 8;
  }
}

}  // namespace ws

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "state/model.h"
#include "weather/weather.h"
#include "weather/weather_fixture.h"

namespace ws {
namespace {

TEST(SaturationVapourPressure, PublishedValues) {
  // Saturation vapour pressure of FAO Irrigation and Drainage Paper 56,
  // Annex 2, Table 2.3 (Tetens' equation).  The formula used here is a
  // slightly different fit; it agrees within 0.1 %.
  struct Case {
    float t, published;
  } cases[] = {{0.0f, 0.6108f}, {20.0f, 2.338f}, {35.0f, 5.623f}};
  for (const Case& c : cases) EXPECT_NEAR(ee(c.t), c.published, 1e-3f * c.published) << c.t;
  EXPECT_NEAR(ee(0.0f), 0.6110f, 1e-4f);
  EXPECT_NEAR(ee(20.0f), 2.3396f, 1e-4f);
  EXPECT_EQ(ee(-237.3f), 0.0f);
}

// Day length and maximum radiation of HRU 1 at a latitude on a day of the year.
struct Sun {
  float dayl, rmx;
};
Sun sun_at(Model& m, float lat, int day) {
  m.latsin(1) = std::sin(lat / 57.296f);
  m.latcos(1) = std::cos(lat / 57.296f);
  m.iida = day;
  clgen(m, 1);
  return {m.dayl(1), m.hru_rmx(1)};
}

TEST(Astronomy, DayLengthAndRadiationAgainstPublishedTables) {
  auto m = weather_model();
  // FAO-56 examples 8 and 9: 20 S on 3 September (day 246) has an
  // extraterrestrial radiation Ra of 32.2 MJ/m2/day and 11.7 h of daylight.
  // The maximum radiation here is Ra at the ground under a clear sky: its
  // coefficient 30 MJ/m2 stands for 37.59 (the solar constant 0.0820
  // MJ/m2/min times 1440/pi) times a transmissivity of 0.798.
  const Sun s = sun_at(*m, -20.0f, 246);
  EXPECT_NEAR(s.dayl, 11.7f, 0.06f);
  const float ra = s.rmx * (0.0820f * 1440.0f / 3.14159265f) / 30.0f;
  EXPECT_NEAR(ra, 32.2f, 0.01f * 32.2f);

  // The equator at the June solstice, and the equinox anywhere: 12 hours.
  const Sun eq = sun_at(*m, 0.0f, 172);
  EXPECT_NEAR(eq.dayl, 12.0f, 0.01f);
  EXPECT_NEAR(eq.rmx, 26.6f, 0.05f);
  for (float lat : {-60.0f, -20.0f, 35.0f, 65.0f}) EXPECT_NEAR(sun_at(*m, lat, 82).dayl, 12.0f, 0.01f) << lat;

  // Polar night and polar day at 80 N.
  const Sun night = sun_at(*m, 80.0f, 355);
  EXPECT_EQ(night.dayl, 0.0f);
  EXPECT_EQ(night.rmx, 0.0f);
  const Sun day = sun_at(*m, 80.0f, 172);
  EXPECT_NEAR(day.dayl, 23.99994f, 1e-4f);
  EXPECT_GT(day.rmx, eq.rmx);
}

TEST(Astronomy, RadiationFractionsOfTheStepsAreSymmetricAboutNoon) {
  for (int steps : {24, 48}) {
    auto m = weather_model({.steps = steps});
    m->iida = 172;
    clgen(*m, 1);
    float sum = 0.0f;
    for (int k = 1; k <= steps; ++k) {
      sum += m->frad(1, k);
      EXPECT_NEAR(m->frad(1, k), m->frad(1, steps + 1 - k), 1e-4f) << steps << " " << k;
    }
    EXPECT_NEAR(sum, 1.0f, 1e-5f);
    EXPECT_EQ(m->frad(1, 1), 0.0f);  // midnight at 42 N
    EXPECT_GT(m->frad(1, steps / 2), m->frad(1, steps / 4));
  }
}

TEST(Generators, FirstDrawsFromTheStartingSeeds) {
  // Worked by hand from the nine starting seeds (gcycl, igen 0): the
  // uniforms 0.4229372 (wet/dry), 0.4678155 (amount), 0.8335270 (wind),
  // 0.7761710 (humidity) and the normal deviates 1.092861, 1.055058,
  // -0.095693 of maximum and minimum temperature and radiation.
  auto m = weather_model();
  Model& r = *m;
  weatgn(r, 1);
  EXPECT_NEAR(r.wgncur(1, 1), 0.853524f, 1e-5f);
  EXPECT_NEAR(r.wgncur(2, 1), 1.030530f, 1e-5f);
  EXPECT_NEAR(r.wgncur(3, 1), -0.183213f, 1e-5f);
  EXPECT_EQ(r.wgnold(2, 1), r.wgncur(2, 1));

  pgen(r, 1);  // 0.4229 < pr_w(1) 0.5: wet; skewed normal amount
  EXPECT_NEAR(r.subp(1), 5.26670f, 1e-4f);
  r.subp(1) = 0.0f;  // the dry day of the temperature check below
  tgen(r, 1);
  EXPECT_NEAR(r.tmx(1), 24.06057f, 1e-4f);
  EXPECT_NEAR(r.tmn(1), 12.06106f, 1e-4f);

  wndgen(r, 1);
  EXPECT_NEAR(r.u10(1), 1.799726f, 1e-5f);
  rhgen(r, 1);  // dewpt 0.7 as a relative humidity, pr_w(3) 0.3, dry day
  EXPECT_NEAR(r.rhd(1), 0.691609f, 1e-5f);

  // The same first uniform with the mixed exponential amounts.
  auto m2 = weather_model();
  m2->idist = 1;
  m2->rexp = 1.3f;
  m2->rcor = 1.0f;
  pgen(*m2, 1);
  EXPECT_NEAR(m2->subp(1), 5.596427f, 1e-4f);
}

// The residual state of one HRU: its three streams, their last uniforms,
// yesterday's and today's residuals, as bit patterns.
std::vector<std::uint32_t> residual_state(const Model& m, int j) {
  auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
  std::vector<std::uint32_t> s;
  for (int role : {8, 9, 2}) s.push_back(static_cast<std::uint32_t>(m.rndseed(m.idg(role), j)));
  for (float v : {m.rnd8(j), m.rnd9(j), m.rnd2(j)}) s.push_back(bits(v));
  for (int n = 1; n <= 3; ++n) s.push_back(bits(m.wgnold(n, j)));
  for (int n = 1; n <= 3; ++n) s.push_back(bits(m.wgncur(n, j)));
  return s;
}

TEST(Generators, ResidualsOfAllHrusAsEachHruDrawsItsOwn) {
  // Runs of HRUs in equal states broken by HRUs that differ from the one
  // before in one input only (a seed, a last uniform, a residual, the sign
  // of a zero residual) or in all: every HRU must end the day as weatgn
  // alone leaves it, over many days and shuffled stream roles.
  auto m = weather_model({.subbasins = 4, .hrus_per_subbasin = 6});
  Model& r = *m;
  std::mt19937 rng(30);
  std::uniform_int_distribution<int> seed(1, 2147483646), pick(0, 9);
  std::uniform_real_distribution<float> uniform(1e-6f, 1.0f), residual(-3.0f, 3.0f);
  for (int trial = 0; trial < 200; ++trial) {
    if (trial % 50 == 0) {
      r.igen = trial / 50;
      gcycl(r);
    }
    for (int j = 2; j <= r.nhru; ++j) {
      const int what = pick(rng);
      if (what >= 5) {  // equal to the HRU before
        for (int role : {8, 9, 2}) r.rndseed(r.idg(role), j) = r.rndseed(r.idg(role), j - 1);
        r.rnd8(j) = r.rnd8(j - 1);
        r.rnd9(j) = r.rnd9(j - 1);
        r.rnd2(j) = r.rnd2(j - 1);
        for (int n = 1; n <= 3; ++n) r.wgnold(n, j) = r.wgnold(n, j - 1);
      }
      switch (what) {
        case 5: r.rndseed(r.idg(9), j) = seed(rng); break;
        case 6: r.rnd2(j) = uniform(rng); break;
        case 7: r.wgnold(3, j) = residual(rng); break;
        case 8: r.wgnold(1, j) = r.wgnold(1, j) == 0.0f ? -0.0f : r.wgnold(1, j); break;
        case 0:
          for (int role : {8, 9, 2}) r.rndseed(r.idg(role), j) = seed(rng);
          r.rnd8(j) = uniform(rng);
          r.wgnold(2, j) = residual(rng);
          break;
        default: break;  // 9: stays equal; 1-4: as the streams left it
      }
    }
    std::vector<std::vector<std::uint32_t>> before;
    for (int j = 1; j <= r.nhru; ++j) before.push_back(residual_state(r, j));
    weatgn_all(r);
    std::vector<std::vector<std::uint32_t>> all;
    for (int j = 1; j <= r.nhru; ++j) all.push_back(residual_state(r, j));
    // Back to the start of the day, then each HRU on its own.
    for (int j = 1; j <= r.nhru; ++j) {
      const auto& s = before[j - 1];
      for (int k = 0; k < 3; ++k) r.rndseed(r.idg(k == 0 ? 8 : k == 1 ? 9 : 2), j) = static_cast<int>(s[k]);
      r.rnd8(j) = std::bit_cast<float>(s[3]);
      r.rnd9(j) = std::bit_cast<float>(s[4]);
      r.rnd2(j) = std::bit_cast<float>(s[5]);
      for (int n = 1; n <= 3; ++n) r.wgnold(n, j) = std::bit_cast<float>(s[5 + n]);
      weatgn(r, j);
      ASSERT_EQ(residual_state(r, j), all[j - 1]) << "trial " << trial << " HRU " << j;
    }
  }
}

TEST(Generators, HandComputedEdgeValues) {
  auto m = weather_model();
  Model& r = *m;
  // tmpmx 20, tmpmn 10, pr_w(3) 0.3, residuals 0.
  r.wgncur(1, 1) = r.wgncur(2, 1) = r.wgncur(3, 1) = 0.0f;
  r.subp(1) = 0.0f;
  tgen(r, 1);
  EXPECT_FLOAT_EQ(r.tmx(1), 21.5f);
  EXPECT_FLOAT_EQ(r.tmn(1), 10.0f);
  r.subp(1) = 3.0f;
  tgen(r, 1);
  EXPECT_FLOAT_EQ(r.tmx(1), 16.5f);
  // A minimum above the maximum drops below it by a fifth of the maximum.
  r.tmpstdmx(1, 1) = 1.0f;
  r.tmpstdmn(1, 1) = 1.0f;
  r.wgncur(1, 1) = -6.5f;  // 16.5 - 6.5 = 10
  r.wgncur(2, 1) = 2.0f;   // 10 + 2 = 12
  tgen(r, 1);
  EXPECT_FLOAT_EQ(r.tmx(1), 10.0f);
  EXPECT_FLOAT_EQ(r.tmn(1), 8.0f);

  // Radiation: solarav 20, pr_w(3) 0.4, wet day, maximum 30.
  r.solarav(1, 1) = 20.0f;
  r.pr_w(3, 1, 1) = 0.4f;
  r.hru_rmx(1) = 30.0f;
  r.wgncur(3, 1) = 0.0f;
  slrgen(r, 1);
  EXPECT_FLOAT_EQ(r.hru_ra(1), 12.5f);
  r.wgncur(3, 1) = 1.0f;
  slrgen(r, 1);
  EXPECT_FLOAT_EQ(r.hru_ra(1), 16.875f);
  r.wgncur(3, 1) = -10.0f;  // far below: a twentieth of the maximum
  slrgen(r, 1);
  EXPECT_FLOAT_EQ(r.hru_ra(1), 1.5f);
}

TEST(Generators, HumidityStaysWithinItsTriangle) {
  auto m = weather_model();
  Model& r = *m;
  // Dry day, mean 0.7, pr_w(3) 0.3: mode 0.5890, limits 0.2622 and 0.8615,
  // and atri scales the draw by mode / mean of the triangle.
  const float scale = 0.589041f / ((0.262206f + 0.589041f + 0.861513f) / 3.0f);
  float lo = 1.0f, hi = 0.0f;
  for (int d = 0; d < 2000; ++d) {
    rhgen(r, 1);
    lo = std::min(lo, r.rhd(1));
    hi = std::max(hi, r.rhd(1));
  }
  EXPECT_GE(lo, 0.262206f * scale - 1e-5f);
  EXPECT_LE(hi, 0.861513f * scale + 1e-5f);
  EXPECT_LT(lo, 0.35f);
  EXPECT_GT(hi, 0.65f);
  // A dew point of 10 C in a month of mean 15 C.
  r.irelh(1) = 0;
  r.dewpt(1, 1) = 10.0f;
  r.subp(1) = 5.0f;  // wet: close to saturation
  rhgen(r, 1);
  EXPECT_GT(r.rhd(1), 0.75f);
  EXPECT_LT(r.rhd(1), 1.0f);
}

TEST(Generators, WetDaysFollowTheMarkovChain) {
  auto m = weather_model();
  Model& r = *m;
  // pr_w 0: never wet; pr_w 1: always wet (the uniform never reaches 1).
  for (float p : {0.0f, 1.0f}) {
    r.pr_w(1, 1, 1) = r.pr_w(2, 1, 1) = p;
    int wet = 0;
    for (int d = 0; d < 500; ++d) {
      pgen(r, 1);
      wet += r.subp(1) > 0.0f;
      EXPECT_TRUE(r.subp(1) == 0.0f || r.subp(1) >= 0.1f);
      r.npcp(1) = r.subp(1) >= 0.1f ? 2 : 1;
    }
    EXPECT_EQ(wet, p == 0.0f ? 0 : 500);
  }
  // pr_w(1) 0.2 and pr_w(2) 0.5: a wet fraction of 0.2 / 0.7 in the long run.
  r.pr_w(1, 1, 1) = 0.2f;
  r.pr_w(2, 1, 1) = 0.5f;
  const int days = 20000;
  int wet = 0, wet_after_wet = 0, wet_before = 0;
  for (int d = 0; d < days; ++d) {
    const bool was_wet = r.npcp(1) == 2;
    pgen(r, 1);
    const bool is_wet = r.subp(1) > 0.0f;
    wet += is_wet;
    wet_before += was_wet;
    wet_after_wet += was_wet && is_wet;
    r.npcp(1) = is_wet ? 2 : 1;
  }
  EXPECT_NEAR(static_cast<double>(wet) / days, 0.2 / 0.7, 0.015);
  EXPECT_NEAR(static_cast<double>(wet_after_wet) / wet_before, 0.5, 0.02);

  // A mixed exponential draw far below 0.1 mm becomes 0.1 mm.
  r.pr_w(1, 1, 1) = r.pr_w(2, 1, 1) = 1.0f;
  r.idist = 1;
  r.rexp = 1.3f;
  r.rcor = 1.0f;
  r.pcp_stat(1, 1, 1) = 1e-6f;
  pgen(r, 1);
  EXPECT_FLOAT_EQ(r.subp(1), 0.1f);
}

TEST(Generators, AMonthOfTemperaturesHasTheMonthsMeanAndDeviation) {
  // Every day of January dry and the dry-day shift off (pr_w(3) 0), so the
  // daily maximum is the monthly mean maximum plus its deviation times a
  // residual of unit variance.  Many Januaries in a row: the residuals have
  // a lag-one correlation of about 0.62 (maximum) and 0.67 (minimum), so
  // 3100 days weigh as about 700 independent ones; the bounds are four
  // standard errors.
  auto m = weather_model();
  Model& r = *m;
  r.tmpmx(1, 1) = 25.0f;
  r.tmpmn(1, 1) = 12.0f;
  r.tmpstdmx(1, 1) = 3.0f;
  r.tmpstdmn(1, 1) = 2.0f;
  r.pr_w(3, 1, 1) = 0.0f;
  const int days = 3100;
  double sx = 0, sxx = 0, sn = 0, snn = 0;
  for (int d = 0; d < days; ++d) {
    weatgn(r, 1);
    tgen(r, 1);
    sx += r.tmx(1);
    sxx += double(r.tmx(1)) * r.tmx(1);
    sn += r.tmn(1);
    snn += double(r.tmn(1)) * r.tmn(1);
  }
  const double mx = sx / days, mn = sn / days;
  const double sdx = std::sqrt(sxx / days - mx * mx), sdn = std::sqrt(snn / days - mn * mn);
  EXPECT_NEAR(mx, 25.0, 4 * 3.0 / std::sqrt(700.0));
  EXPECT_NEAR(mn, 12.0, 4 * 2.0 / std::sqrt(700.0));
  EXPECT_NEAR(sdx, 3.0, 4 * 3.0 / std::sqrt(1400.0));
  EXPECT_NEAR(sdn, 2.0, 4 * 2.0 / std::sqrt(1400.0));
}

}  // namespace
}  // namespace ws

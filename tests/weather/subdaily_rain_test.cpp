#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "state/model.h"
#include "weather/weather.h"
#include "weather/weather_fixture.h"

namespace ws {
namespace {

TEST(StormGenerator, StepsSumToTheDaysRain) {
  struct Case {
    float p, tconc;
    int steps;
  } cases[] = {
      {20.0f, 2.0f, 24},   // hourly steps, a storm inside the day
      {5.0f, 0.5f, 48},    // half-hour steps, a short storm
      {80.0f, 8.0f, 96},   // 15-minute steps, a long heavy storm
      {0.5f, 20.0f, 24},   // little rain, long concentration time: stretched to 24 h
      {12.0f, 1.0f, 205},  // 7-minute steps, which leave 5 minutes of the day uncounted
      {3.0f, 0.0f, 24},    // no concentration time: the limit of the peak formula
  };
  for (const Case& c : cases) {
    auto m = weather_model({.subbasins = 1, .hrus_per_subbasin = 1, .steps = c.steps});
    if (c.steps == 205) m->idt = 7;
    m->tconc(1) = c.tconc;
    for (int storm = 0; storm < 20; ++storm) {
      m->subp(1) = c.p;
      pgenhr(*m, 1);
      EXPECT_NEAR(steps_sum(*m, 1), c.p, 1e-4 * c.p) << c.p << " mm, " << c.steps << " steps";
      for (int k = 1; k <= m->nstep; ++k) EXPECT_GE(m->rainsub(1, k), 0.0f) << c.p << " step " << k;
      EXPECT_GT(m->al5, 0.0f);
      EXPECT_LT(m->al5, 1.0f);
    }
  }
}

TEST(StormGenerator, AStormInsideTheDayLeavesTheLaterStepsDry) {
  auto m = weather_model({.subbasins = 1, .hrus_per_subbasin = 1, .steps = 24});
  m->tconc(1) = 2.0f;
  m->subp(1) = 20.0f;
  m->rainsub.fill(7.0f);  // whatever the steps held before
  pgenhr(*m, 1);
  int last_wet = 0;
  for (int k = 1; k <= 24; ++k)
    if (m->rainsub(1, k) > 0.0f) last_wet = k;
  ASSERT_LT(last_wet, 24);
  for (int k = last_wet + 1; k <= 24; ++k) EXPECT_EQ(m->rainsub(1, k), 0.0f);
  EXPECT_NEAR(steps_sum(*m, 1), 20.0, 1e-4);
}

TEST(StormGenerator, ALongStormIsStretchedOverTheDay) {
  auto m = weather_model({.subbasins = 1, .hrus_per_subbasin = 1, .steps = 24});
  m->tconc(1) = 20.0f;
  m->subp(1) = 0.5f;
  pgenhr(*m, 1);
  for (int k = 1; k <= 24; ++k) EXPECT_GT(m->rainsub(1, k), 0.0f) << k;
  EXPECT_NEAR(steps_sum(*m, 1), 0.5, 1e-5);
}

TEST(StormGenerator, TimeToPeakComesFromAStreamThatRunsOn) {
  // Storms of the same size differ in where their peak falls: the time to
  // peak is drawn from the HRU's own stream, one draw a storm, instead of
  // the same number every time.
  auto m = weather_model({.subbasins = 1, .hrus_per_subbasin = 2, .steps = 96});
  Model& r = *m;
  r.tconc(1) = 1.0f;
  EXPECT_EQ(r.itime(1), 8);
  std::set<int> peaks;
  int earliest = 96, latest = 1;
  for (int storm = 0; storm < 300; ++storm) {
    const int before = r.itime(1);
    r.subp(1) = 30.0f;
    pgenhr(r, 1);
    EXPECT_NE(r.itime(1), before);
    int peak = 1;
    for (int k = 2; k <= 96; ++k)
      if (r.rainsub(1, k) > r.rainsub(1, peak)) peak = k;
    peaks.insert(peak);
    earliest = std::min(earliest, peak);
    latest = std::max(latest, peak);
  }
  EXPECT_GT(peaks.size(), 10u);
  EXPECT_GT(latest - earliest, 8);  // more than two hours apart
  EXPECT_EQ(r.itime(2), 8);         // another HRU's stream is untouched
  gcycl(r);                         // a later run starts the stream again
  EXPECT_EQ(r.itime(1), 8);
}

TEST(AirTemperature, DailyCosineCurve) {
  auto m = weather_model({.subbasins = 1, .hrus_per_subbasin = 1});
  m->tmn(1) = 5.0f;
  m->tmx(1) = 15.0f;
  struct Case {
    float hr, t;
  } cases[] = {{3.0f, 5.0f}, {15.0f, 15.0f}, {9.0f, 10.0f}, {21.0f, 10.0f}, {24.0f, 5.0f + 10.0f * 0.146447f}};
  for (const Case& c : cases) EXPECT_NEAR(tair(*m, c.hr, 1), c.t, 2e-3f) << c.hr;
}

TEST(AirTemperature, StepsThatNeverEndAtThreeOrFifteenStillFollowTheDay) {
  // Two- and eight-hour steps end at 02:00, 04:00, ... or 08:00, 16:00,
  // 24:00: the curve still runs between the day's minimum and maximum,
  // from the first day of the run on, and follows a change of the day.
  for (int idt : {120, 480}) {
    auto m = weather_model({.subbasins = 1, .hrus_per_subbasin = 1, .steps = 1440 / idt});
    for (float tmn : {-4.0f, 6.0f}) {
      m->tmn(1) = tmn;
      m->tmx(1) = tmn + 12.0f;
      float lo = 1e9f, hi = -1e9f;
      for (int k = 1; k <= m->nstep; ++k) {
        const float t = tair(*m, static_cast<float>(k * idt) / 60.0f, 1);
        lo = std::min(lo, t);
        hi = std::max(hi, t);
        EXPECT_GE(t, tmn - 1e-4f);
        EXPECT_LE(t, tmn + 12.0f + 1e-4f);
      }
      EXPECT_LT(lo, tmn + 2.0f) << idt;
      EXPECT_GT(hi, tmn + 10.0f) << idt;
    }
  }
}

}  // namespace
}  // namespace ws

// The steps of a sub-daily HRU brought to its day: the storm's steps keep
// their shape in proportion, the wetland's and pothole's release leaves
// evenly, and steps that hold almost nothing (the decayed tail of the
// surface lag) never blow up to infinities.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "land/hydrology/hydrology.h"
#include "land/impoundments/impoundments.h"
#include "land/land.h"
#include "land/land_fixture.h"
#include "state/model.h"

namespace ws {
namespace {

constexpr int kSteps = 24;

// Puts `sum` into the 24 steps in the shape of the surface lag's tail:
// each step keeps 0.6 of the one before.
std::vector<float> lag_tail(float sum) {
  std::vector<float> v(kSteps);
  double total = 0, x = 1;
  for (int k = 0; k < kSteps; ++k, x *= 0.6) total += x;
  x = 1;
  for (int k = 0; k < kSteps; ++k, x *= 0.6) v[k] = static_cast<float>(sum * x / total);
  return v;
}

struct Day {
  float steps;     // water of the steps before matching (mm)
  float released;  // the stores' release among the day's water (mm)
};

// A day of about 0.4 mm of step runoff (and 2 mm of lateral flow, which
// the steps do not carry) against steps that hold nothing, a subnormal
// tail, a tiny and an ordinary storm, with and without a wetland's or
// pothole's release: every step finite, not negative and the steps
// summing to the day's water and sediment; the release leaves evenly and
// steps of a normal sum keep their shape (a tiny one scaled up by 4e29).
TEST(MatchStepsToDay, StepsStayFiniteAndCarryTheDay) {
  const float tiny[] = {0, 1e-41f, 1e-30f, 0.2f};
  std::vector<Day> days;
  for (float s : tiny) {
    days.push_back({s, 0});
    days.push_back({s, 0.43f});
  }
  for (const Day& d : days) {
    SCOPED_TRACE(testing::Message() << "steps " << d.steps << ", released " << d.released);
    auto m = land_model(1, kSteps);
    const int j = 1;
    const std::vector<float> water = lag_tail(d.steps), sediment = lag_tail(d.steps / 10);
    for (int k = 1; k <= kSteps; ++k) {
      m->hhqday(k) = water[k - 1];
      m->hhsedy(j, k) = sediment[k - 1];
    }
    // The storm's part of the day: the steps' own water where they hold
    // some, else what a filter strip or the lag left of about 0.4 mm.
    const float storm = d.steps >= 0.2f ? 0.25f : (d.released > 0 ? d.steps : 0.4f);
    const float storm_sediment = d.steps >= 0.2f ? 0.03f : (d.released > 0 ? d.steps / 10 : 0.04f);
    m->latq(j) = 2;
    m->qdr(j) = 2 + storm + d.released;
    m->sedyld(j) = storm_sediment + d.released / 10;
    m->qstore_rel = d.released;
    m->sedstore_rel = d.released / 10;

    match_steps_to_day(*m, j);

    const double quick = double{storm} + d.released, sediment_day = m->sedyld(j);
    double water_sum = 0, sediment_sum = 0;
    for (int k = 1; k <= kSteps; ++k) {
      const float q = m->hhqday(k) + m->ubnrunoff(k), s = m->hhsedy(j, k) + m->ubntss(k);
      ASSERT_TRUE(std::isfinite(q) && q >= 0) << "step " << k << ": " << q;
      ASSERT_TRUE(std::isfinite(s) && s >= 0) << "step " << k << ": " << s;
      water_sum += q;
      sediment_sum += s;
      // The release leaves evenly, on top of the storm's shape; steps below
      // the smallest normal number have no shape to keep.
      const double storm_step = d.steps >= std::numeric_limits<float>::min()
                                    ? storm * double{water[k - 1]} / d.steps
                                    : storm / double{kSteps};
      EXPECT_NEAR(q, storm_step + d.released / double{kSteps}, 1e-6 * quick) << "step " << k;
    }
    EXPECT_NEAR(water_sum, quick, 1e-6 * quick);
    EXPECT_NEAR(sediment_sum, sediment_day, 1e-6 * sediment_day);
    EXPECT_EQ(m->qstore_rel, 0);  // spread once
    EXPECT_EQ(m->sedstore_rel, 0);
  }
}

// A store takes its share from the steps in proportion and from the
// release of a store before it alike: a pothole catching half the runoff
// after a wetland's release leaves half of each.
TEST(MatchStepsToDay, AStoreTakesItsShareOfAnEarlierStoresRelease) {
  auto m = land_model(1, kSteps);
  const int j = 1;
  const std::vector<float> water = lag_tail(1);
  for (int k = 1; k <= kSteps; ++k) m->hhqday(k) = water[k - 1];
  release_over_steps(*m, 0.1f, 0.48f, 0);  // the wetland took a tenth and released 0.48 mm
  release_over_steps(*m, 0.5f, 0, 0);      // the pothole took half and let nothing out
  // The day: 0.9 of the storm and the release, then half of that.
  m->qdr(j) = 0.5f * (0.9f + 0.48f);
  match_steps_to_day(*m, j);
  for (int k = 1; k <= kSteps; ++k)
    EXPECT_NEAR(m->hhqday(k), 0.45f * water[k - 1] + 0.24f / kSteps, 1e-6) << "step " << k;
}

// A day's water that is not a number reaches the steps as one, not as
// empty steps.
TEST(MatchStepsToDay, ANonFiniteDayStaysInTheSteps) {
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    for (float steps : {0.0f, 1e-41f, 0.2f}) {
      SCOPED_TRACE(testing::Message() << bad << ", steps " << steps);
      auto m = land_model(1, kSteps);
      const std::vector<float> water = lag_tail(steps);
      for (int k = 1; k <= kSteps; ++k) m->hhqday(k) = water[k - 1];
      m->qdr(1) = bad;
      m->sedyld(1) = bad;
      match_steps_to_day(*m, 1);
      for (int k = 1; k <= kSteps; ++k) {
        EXPECT_FALSE(std::isfinite(m->hhqday(k))) << "step " << k;
        EXPECT_FALSE(std::isfinite(m->hhsedy(1, k))) << "step " << k;
      }
    }
  }
}

}  // namespace
}  // namespace ws

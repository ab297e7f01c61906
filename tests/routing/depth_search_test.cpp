// The in-bank depth search starts from the reach's last step; whatever
// that start, it must land on the step a walk of 0.01 m steps from the
// bottom finds, with the same area and perimeter, over many channels,
// flows and starting steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "common/numeric.h"
#include "routing/routing.h"
#include "routing/routing_steps.h"
#include "routing_fixture.h"

namespace ws {
namespace {

struct Walked {
  float depth = 0, area = 0;
};

// The first 0.01 m step from the bottom whose Manning flow is not below q,
// in the single-precision arithmetic of the search.
Walked walk(const Model& m, int j, float q) {
  const float z = m.chside(j), b = m.phi(6, j), n = m.ch_n(2, j), s = m.ch_s(2, j);
  const float side = std::sqrt(z * z + 1);
  Walked w;
  for (int k = 1;; ++k) {
    w.depth = k * 0.01f;
    w.area = (b + z * w.depth) * w.depth;
    if (!(qman(w.area, w.area / (b + 2 * w.depth * side), n, s) < q)) return w;
  }
}

TEST(DepthSearch, AnyStartingStepFindsTheStepOfTheWalkFromTheBottom) {
  auto m = routing_model();
  std::mt19937 gen(20261227);
  std::uniform_real_distribution<float> unit(0, 1);
  for (int c = 0; c < 40; ++c) {
    Channel ch;
    ch.width = 1 + 60 * unit(gen);
    ch.depth = 0.3f + 3 * unit(gen);
    ch.side = std::min(0.4f * ch.width / ch.depth, 0.5f + 3 * unit(gen));
    ch.n = 0.015f + 0.1f * unit(gen);
    ch.slope = 0.0001f + 0.02f * unit(gen);
    set_channel(*m, 1, ch);
    const float full = m->phi(5, 1);
    for (int t = 0; t < 30; ++t) {
      const float q = 0.98f * full * unit(gen);
      if (!(q > 0)) continue;
      // No start, a start near the answer and one far from it.
      const int starts[] = {0, 1 + static_cast<int>(400 * unit(gen)), 1 + static_cast<int>(100000 * unit(gen))};
      const Walked w = walk(*m, 1, q);
      for (int start : starts) {
        SCOPED_TRACE(testing::Message() << "channel " << c << " q " << q << " start " << start);
        m->depth_step_hint(1) = start;
        const ChannelFlow f = daily_depth(*m, 1, q);
        ASSERT_EQ(f.depth, w.depth);
        ASSERT_EQ(f.area, w.area);
        ASSERT_EQ(m->rcharea, w.area);
        ASSERT_EQ(m->depth_step_hint(1), std::lround(w.depth / 0.01f));
      }
    }
  }
}

// A day's flow close to the day before's takes few Manning evaluations,
// and a search from the step it found stays on it.
TEST(DepthSearch, TheStepFoundIsWhereTheNextSearchStarts) {
  auto m = routing_model();
  set_channel(*m, 1, Channel{});
  const float q = 0.3f * m->phi(5, 1);
  const ChannelFlow first = daily_depth(*m, 1, q);
  const integer step = m->depth_step_hint(1);
  EXPECT_GT(step, 1);
  const ChannelFlow again = daily_depth(*m, 1, q);
  EXPECT_EQ(again.depth, first.depth);
  EXPECT_EQ(m->depth_step_hint(1), step);
}

}  // namespace
}  // namespace ws

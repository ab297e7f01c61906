// The flow depth of a grassed waterway is found by halving instead of a
// walk up 1 cm steps: over many waterways and peaks it is the very depth,
// area and rate the walk stops at.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

#include "land/hydrology/hydrology.h"
#include "land/land_fixture.h"
#include "common/numeric.h"

namespace ws {
namespace {

bool same_bits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

struct Walked {
  float depth = 0, area = 0, rate = 0;
};

// The depth walked up step by step, as the waterway's flow depth is defined.
Walked walk(const Model& m, float b, float peak) {
  Walked w;
  while (peak > 0 && w.rate < peak && w.depth < m.grwat_d(1) + 1) {
    w.depth += 0.01f;
    w.area = (8 * w.depth + b) * w.depth;
    w.rate = qman(w.area, w.area / (b + 2 * w.depth * 8.062258f), m.grwat_n(1), m.grwat_s(1));
  }
  return w;
}

TEST(WaterwayDepth, TheSearchStopsAtTheStepTheWalkStopsAt) {
  std::mt19937 gen(5);
  std::uniform_real_distribution<float> u(0, 1);
  auto spread = [&](float lo, float hi) { return lo * std::pow(hi / lo, u(gen)); };  // log-uniform
  int below_bankfull = 0, narrow = 0;
  for (int c = 0; c < 2000; ++c) {
    auto m = land_model(1);
    const bool tiny = c % 20 == 0;  // a bottom too narrow to search, and a trickle it can hold
    m->hru_km(1) = tiny ? spread(1e-5f, 1e-3f) : spread(0.01f, 5);
    m->surfq(1) = tiny ? spread(0.002f, 0.01f) : spread(0.01f, 200);
    m->sedyld(1) = 1;
    m->silyld(1) = 1;
    m->tc_gwat(1) = spread(0.05f, 5);
    m->grwat_w(1) = tiny ? spread(1e-4f, 0.0019f) : spread(0.5f, 60);
    m->grwat_d(1) = spread(0.05f, 3);
    m->grwat_l(1) = spread(0.05f, 2);
    const float p = u(gen);
    m->grwat_n(1) = p < 0.02f ? 0.0f : spread(0.01f, 0.3f);
    m->grwat_s(1) = p > 0.98f ? 0.0f : spread(1e-4f, 0.1f);
    ttcoef_wway(*m);
    grass_wway(*m);
    if (m->peakr > m->wat_phi(5, 1)) continue;  // over the banks: no depth to search
    ++below_bankfull;
    if (m->wat_phi(6, 1) < 0.001f) ++narrow;
    const Walked w = walk(*m, m->wat_phi(6, 1), m->peakr);
    ASSERT_TRUE(same_bits(m->rchdep, w.depth)) << c << ": " << m->rchdep << " vs " << w.depth;
    ASSERT_TRUE(same_bits(m->rcharea, w.area)) << c;
    ASSERT_TRUE(same_bits(m->sdti, w.rate)) << c;
  }
  EXPECT_GT(below_bankfull, 800);
  EXPECT_GT(narrow, 10);
}

}  // namespace
}  // namespace ws

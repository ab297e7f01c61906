#include "common/numeric.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ws {
namespace {

TEST(Ascrv, CurvePassesThroughBothPoints) {
  float a = 0, b = 0;
  ASSERT_TRUE(ascrv(0.5f, 0.95f, 0.5f, 0.95f, a, b));
  // The snow-cover curve of a 50 % cover at half the cover threshold.
  EXPECT_NEAR(a, 1.86528f, 1e-4);
  EXPECT_NEAR(b, 5.11686f, 1e-4);
  auto y = [&](float x) { return x / (x + std::exp(a - b * x)); };
  EXPECT_NEAR(y(0.5f), 0.5f, 1e-5);
  EXPECT_NEAR(y(0.95f), 0.95f, 1e-5);
  // A leaf-area development curve: 5 % of the maximum at 15 % of the
  // heat units, 95 % at 50 %.
  ASSERT_TRUE(ascrv(0.05f, 0.95f, 0.15f, 0.50f, a, b));
  EXPECT_NEAR(y(0.15f), 0.05f, 1e-5);
  EXPECT_NEAR(y(0.50f), 0.95f, 1e-5);
}

TEST(Ascrv, DegeneratePointsLeaveTheCoefficientsFinite) {
  float a = 1.5f, b = 2.5f;
  EXPECT_FALSE(ascrv(0.5f, 0.95f, 0.95f, 0.95f, a, b));  // equal abscissas
  EXPECT_FALSE(ascrv(0.0f, 0.95f, 0.5f, 0.95f, a, b));   // ordinate 0
  EXPECT_FALSE(ascrv(0.5f, 1.0f, 0.5f, 1.0f, a, b));     // ordinate equal to x
  EXPECT_EQ(a, 1.5f);
  EXPECT_EQ(b, 2.5f);
}

TEST(Theta, CorrectsARateGivenAt20DegreesC) {
  for (const float r : {0.0f, 0.02f, 0.8f, 1.5f, 37.0f}) {
    // At 20 deg C the rate is returned unchanged, to the last bit.
    EXPECT_EQ(theta(r, 1.07f, 20), r);
    EXPECT_EQ(theta(r, 1.047f, 20), r);
    // 1.07^10 = 1.967151, to the precision of a real (1.07 itself is
    // held to 5 parts in 1e8, some ten ulps after 25 powers).
    EXPECT_NEAR(theta(r, 1.07f, 30), 1.967151 * r, 2e-6 * r);
    // Colder water slows the rate by the same factor per degree.
    EXPECT_NEAR(theta(r, 1.07f, 10), r / 1.967151, 2e-6 * r);
    EXPECT_NEAR(theta(r, 1.07f, -5), r * std::pow(1.07, -25.0), 2e-6 * r);
  }
  // An adjustment factor of 1 makes the rate independent of temperature.
  EXPECT_EQ(theta(0.3f, 1, 35), 0.3f);
}

}  // namespace
}  // namespace ws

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

}  // namespace
}  // namespace ws

// Manning flow and the travel-time coefficients of a trapezoidal channel,
// against the hydraulics worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "common/numeric.h"
#include "routing/routing.h"
#include "state/allocate.h"
#include "state/model.h"
#include "state/state_fixture.h"

namespace ws {
namespace {

TEST(Qman, ManningEquationWithItsFixedExponent) {
  // v = R^0.6666 * sqrt(S) / n: R = 1 leaves sqrt(0.0001) / 0.05 = 0.2 m/s.
  EXPECT_FLOAT_EQ(qman(1.0f, 1.0f, 0.05f, 0.0001f), 0.2f);
  // Q = A * v: 10 m2 at R 0.8 m, n 0.035, S 0.001 gives 10 * 0.86188 * 0.031623 / 0.035.
  EXPECT_NEAR(qman(10.0f, 0.8f, 0.035f, 0.001f), 7.78631, 1e-4);
  // The exponent is 0.6666, not 2/3: at R = 100 m the two differ in the fourth digit.
  EXPECT_NEAR(qman(1.0f, 100.0f, 1.0f, 1.0f), 21.53773, 1e-3);
  EXPECT_GT(std::fabs(qman(1.0f, 100.0f, 1.0f, 1.0f) - 21.54435f), 5e-3);
}

class Ttcoef : public ::testing::Test {
 protected:
  void SetUp() override {
    m = counted_model();
    m->mch = 3;
    allocate_parms(*m);
  }
  // A main channel of reach k as the reach reader leaves it.
  void channel(int k, real width, real depth, real side, real n, real slope, real length_km) {
    m->ch_w(2, k) = width;
    m->ch_d(k) = depth;
    m->chside(k) = side;
    m->ch_n(2, k) = n;
    m->ch_s(2, k) = slope;
    m->ch_l2(k) = length_km;
    for (int e = 1; e <= 13; ++e) m->phi(e, k) = -99.0f;  // left over from an earlier geometry
  }
  real phi(int e, int k = 2) const { return m->phi(e, k); }
  std::unique_ptr<Model> m;
};

// Top width 10 m, depth 1 m, banks 2:1, n 0.04, slope 0.001, 5 km long:
// bottom 10 - 2*1*2 = 6 m, area 6 + 2 = 8 m2, wetted perimeter
// 6 + 2*sqrt(5) = 10.4721 m, hydraulic radius 0.76393 m.
TEST_F(Ttcoef, BankfullAndLowFlowCoefficientsOfATrapezoid) {
  channel(2, 10.0f, 1.0f, 2.0f, 0.04f, 0.001f, 5.0f);
  ttcoef(*m, 2);

  EXPECT_FLOAT_EQ(phi(6), 6.0f);
  EXPECT_FLOAT_EQ(phi(7), 1.0f);
  EXPECT_FLOAT_EQ(phi(1), 8.0f);
  const double velocity = std::pow(0.7639320, 0.6666) * std::sqrt(0.001) / 0.04;  // 0.66067 m/s
  EXPECT_NEAR(phi(8), velocity, 1e-5);
  EXPECT_NEAR(phi(5), 8.0 * velocity, 1e-4);   // 5.2854 m3/s
  EXPECT_NEAR(phi(9), 1.101116, 1e-5);          // 5/3 of the velocity
  EXPECT_NEAR(phi(10), 5.0 / 1.101116 / 3.6, 1e-4);  // 1.2613 h through 5 km
  // At 0.1 m: area 0.62 m2, perimeter 6.44721 m, radius 0.096166 m.
  EXPECT_NEAR(phi(11), 0.165967, 1e-5);
  EXPECT_NEAR(phi(12), 0.276611, 1e-5);
  EXPECT_NEAR(phi(13), 5.021088, 1e-3);
  for (int e = 2; e <= 4; ++e) EXPECT_EQ(phi(e), 0.0f) << "phi(" << e << ")";
}

TEST_F(Ttcoef, TooNarrowForItsBanksTakesHalfTheTopWidthAsBottom) {
  // 2 m wide and 1 m deep with 2:1 banks would need a bottom of -2 m:
  // the bottom becomes 1 m and the banks 0.5:1 for the coefficients.
  channel(2, 2.0f, 1.0f, 2.0f, 0.04f, 0.001f, 5.0f);
  ttcoef(*m, 2);
  EXPECT_FLOAT_EQ(phi(6), 1.0f);
  EXPECT_FLOAT_EQ(phi(1), 1.5f);  // 1 * 1 + 0.5 * 1 * 1
  const double radius = 1.5 / (1.0 + 2.0 * std::sqrt(1.25));
  EXPECT_NEAR(phi(8), std::pow(radius, 0.6666) * std::sqrt(0.001) / 0.04, 1e-5);
  EXPECT_EQ(m->chside(2), 2.0f);
}

TEST_F(Ttcoef, UnsetSideSlopeCountsAsTwoToOne) {
  channel(1, 10.0f, 1.0f, 0.0f, 0.04f, 0.001f, 5.0f);
  ttcoef(*m, 1);
  EXPECT_FLOAT_EQ(phi(6, 1), 6.0f);
  EXPECT_EQ(m->chside(1), 0.0f);
}

TEST_F(Ttcoef, ChannelWithoutCrossSectionKeepsFiniteZeroCoefficients) {
  channel(3, 0.0f, 0.0f, 2.0f, 0.04f, 0.001f, 5.0f);
  ttcoef(*m, 3);
  for (int e = 1; e <= 13; ++e) EXPECT_EQ(phi(e, 3), 0.0f) << "phi(" << e << ")";
}

}  // namespace
}  // namespace ws

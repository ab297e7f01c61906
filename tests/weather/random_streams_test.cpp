/*
 * Checks the uniform, triangular and normal draws against known values; aunif and atri advance the
 * seed passed to them, so each check depends on the seed left by earlier draws.
 */
#include "weather/random_streams.h"

#include <gtest/gtest.h>

#include <cmath>

#include "state/allocate.h"
#include "state/model.h"

namespace ws {
namespace {

TEST(Aunif, KnownDrawsOfTheMinimalStandardGenerator) {
  struct Case {
    int seed;
    float first;
    int next_seed;
  } cases[] = {
      {1, 7.826369e-6f, 16807},
      {748932582, 0.4229372f, 0},
      {8, 6.261095e-5f, 134456},
  };
  for (const Case& c : cases) {
    int s = c.seed;
    // The tolerance scales with the expected draw, because a fixed 1e-6 would be over a tenth of
    // 7.826369e-6.
    EXPECT_NEAR(aunif(s), c.first, std::fabs(c.first) * 1e-6) << c.seed;
    // A next_seed of 0 skips the successor check.
    if (c.next_seed) {
      EXPECT_EQ(s, c.next_seed);
    }
  }
  // Park and Miller's check value: the 10000th successor of seed 1.
  int s = 1;
  for (int k = 0; k < 10000; ++k) aunif(s);
  EXPECT_EQ(s, 1043618065);
}

TEST(Atri, ModeDrawAndBounds) {
  // 703838500 is the seed whose successor is 2^30, so the draw is exactly 0.5.
  int seed = 703838500;
  EXPECT_FLOAT_EQ(aunif(seed), 0.5f);
  // The draw above advanced the seed, so it is set back for atri to draw 0.5 too.
  seed = 703838500;
  EXPECT_FLOAT_EQ(atri(0.0f, 0.5f, 1.0f, seed), 0.5f);
  int s2 = 12345;
  for (int k = 0; k < 1000; ++k) {
    float v = atri(0.1f, 0.5f, 0.9f, s2);
    EXPECT_GT(v, 0.0f);
    EXPECT_LT(v, 1.0f);
  }
  int s3 = 7;
  EXPECT_FLOAT_EQ(atri(0.0f, 0.0f, 0.0f, s3), 0.001f);
}

TEST(Dstn1, BoxMuller) {
  // The radius is sqrt(-2 ln(e^-0.5)) = 1, leaving the cosine: cos 0 = 1 here, and half a turn
  // gives -1 below.
  EXPECT_NEAR(dstn1(std::exp(-0.5f), 0.0f), 1.0f, 1e-6);
  EXPECT_NEAR(dstn1(std::exp(-0.5f), 0.5f), -1.0f, 1e-5);
}

}  // namespace
}  // namespace ws

// The three-decimal fixed field of single-precision values, the form of
// most report columns (F10.3), against the general forms: the same
// characters as the eight-digit word form and as the integer form that
// takes no shortcut, for widths 10 to 16 and for values chosen to meet its
// edges (ties at the third decimal, the last value of each digit count,
// the bound of eight digits, values that round to zero of either sign,
// tiny and huge magnitudes, NaN and infinity) and for many others spread
// over every magnitude.
#include "common/numeric_edits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace ws::edits {
namespace {

// The field of w columns as each form writes it, or "" where the form
// declines the value; the forms may write scratch beyond the field.
std::string word3(float x, long w) {
  char buf[48];
  std::memset(buf, '#', sizeof buf);
  if (!put_fixed_word3(buf, w, x)) return "";
  return std::string(buf, static_cast<std::size_t>(w));
}

std::string word(float x, long w) {
  char buf[48];
  std::memset(buf, '#', sizeof buf);
  if (!put_fixed_word(buf, w, 3, 1e3, x)) return "";
  return std::string(buf, static_cast<std::size_t>(w));
}

std::string general(float x, long w) {
  char buf[48];
  std::memset(buf, '#', sizeof buf);
  put_fixed(buf, w, 3, x, false, true);
  return std::string(buf, static_cast<std::size_t>(w));
}

// Checks x in every width; returns whether the three-decimal form took it.
bool check(float x) {
  bool taken = false;
  for (long w = kWordFixedMinWidth; w <= kFastWidth; ++w) {
    const std::string fast = word3(x, w);
    EXPECT_EQ(fast, word(x, w)) << "F" << w << ".3 of " << x << " (bits " << std::bit_cast<std::uint32_t>(x) << ")";
    if (!fast.empty()) {
      EXPECT_EQ(fast, general(x, w)) << "F" << w << ".3 of " << x;
      taken = true;
    }
  }
  return taken;
}

std::vector<float> edge_values() {
  std::vector<float> v = {0.0f, -0.0f, 1e-3f, 5e-4f, -5e-4f, 4.9e-4f, -4.9e-4f, 1e-4f, -1e-4f, 1.0f, -1.0f,
                          9.9995f, 99.9995f, 999.9995f, 9999.9995f, 99999.9995f, 99999.999f, -99999.999f,
                          99999.9999f, 100000.0f, -100000.0f, 1e10f, -1e10f, std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                          -std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                          -std::numeric_limits<float>::quiet_NaN()};
  // Exact ties at the third decimal: odd sixteenths (0.0625 is 62.5
  // thousandths), which round to the even digit.
  for (int m = 1; m < 200000; m += 2) {
    v.push_back(static_cast<float>(m) / 16.0f);
    v.push_back(-static_cast<float>(m) / 16.0f);
  }
  // The last value of each digit count and its neighbours.
  for (double p = 1e-3; p < 1e6; p *= 10) {
    for (double q : {p, p - 1e-3, p - 5e-4}) {
      const float f = static_cast<float>(q);
      for (float g : {std::nextafter(f, 0.0f), f, std::nextafter(f, 1e9f)}) {
        v.push_back(g);
        v.push_back(-g);
      }
    }
  }
  return v;
}

TEST(ThreeDecimalField, EdgesGiveTheCharactersOfTheGeneralForms) {
  long taken = 0;
  for (float x : edge_values()) {
    taken += check(x) ? 1 : 0;
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(taken, 200000);
}

TEST(ThreeDecimalField, ValuesOfEveryMagnitudeGiveTheCharactersOfTheGeneralForms) {
  std::mt19937 gen(20261227);
  std::uniform_int_distribution<std::uint32_t> bits;
  std::uniform_real_distribution<float> report(-2e5f, 2e5f);
  long taken = 0;
  for (int k = 0; k < 300000; ++k) {
    // Any bit pattern (every magnitude, NaN and infinity among them), and
    // values of the size report columns have.
    taken += check(std::bit_cast<float>(bits(gen))) ? 1 : 0;
    taken += check(report(gen)) ? 1 : 0;
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(taken, 300000);
}

// The digits before the point with their leading zeros as blanks.
TEST(ThreeDecimalField, BlankedDigitTable) {
  auto text = [](std::uint32_t word) { return std::string(reinterpret_cast<const char*>(&word), 4); };
  EXPECT_EQ(text(kFourDigitsBlanked[0]), "    ");
  EXPECT_EQ(text(kFourDigitsBlanked[7]), "   7");
  EXPECT_EQ(text(kFourDigitsBlanked[40]), "  40");
  EXPECT_EQ(text(kFourDigitsBlanked[305]), " 305");
  EXPECT_EQ(text(kFourDigitsBlanked[1000]), "1000");
  EXPECT_EQ(text(kFourDigitsBlanked[9999]), "9999");
}

}  // namespace
}  // namespace ws::edits

// The three-decimal fixed field of single-precision values, the form of
// most report columns (F10.3), against the general forms: the same
// characters as the eight-digit word form and as the integer form that
// takes no shortcut, for widths 10 to 16 and for values chosen to meet its
// edges (ties at the third decimal, the last value of each digit count,
// the bound of eight digits, values that round to zero of either sign,
// tiny and huge magnitudes, NaN and infinity) and for many others spread
// over every magnitude.  Then runs of the report's commonest edits
// (F10.3, E10.3, E12.4), which the text sink writes by forms of their own,
// against the general form of each value alone.
#include "common/numeric_edits.h"

#include "common/report_writer.h"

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

// A run of values under one repeated edit, as the report lines have them,
// against each value written alone by the general form.
TEST(RunsOfCommonEdits, GiveTheCharactersOfEachValueAlone) {
  std::vector<float> values = edge_values();
  std::mt19937 gen(4711);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int k = 0; k < 100000; ++k) values.push_back(std::bit_cast<float>(bits(gen)));
  for (float p = 1e-3f; p < 1e12f; p *= 10) {
    // Values of ten to twelve digits' range, ties among them, near each
    // power of ten, where the exponent steps.
    for (float g : {p, std::nextafter(p, 0.0f), p * 0.99995f, p * 0.999995f, p * 9.9995f}) {
      values.push_back(g);
      values.push_back(-g);
    }
  }
  struct Case {
    const char* edit;
    char kind;
    long w;
    int d;
  };
  for (const Case& c : {Case{"f10.3", 'f', 10, 3}, Case{"e10.3", 'e', 10, 3}, Case{"e12.4", 'e', 12, 4}}) {
    Edit e;
    e.kind = c.kind == 'f' ? EditKind::F : EditKind::E;
    e.w = static_cast<int>(c.w);
    e.d = c.d;
    constexpr std::size_t kRun = 64;
    for (std::size_t at = 0; at < values.size(); at += kRun) {
      const std::size_t n = std::min(kRun, values.size() - at);
      std::string got;
      format_to(got, "(" + std::to_string(n) + c.edit + ")", ws::items(values.data() + at, static_cast<long>(n)));
      std::string want;
      for (std::size_t k = 0; k < n; ++k) {
        char buf[48];
        if (c.kind == 'f')
          put_fixed(buf, c.w, c.d, values[at + k], false, true);
        else
          put_exp(buf, e, values[at + k], false, true);
        want.append(buf, static_cast<std::size_t>(c.w));
      }
      want += '\n';
      if (got != want) {
        std::size_t k = 0;
        while (got[k] == want[k]) ++k;
        const std::size_t field = k / static_cast<std::size_t>(c.w);
        ADD_FAILURE() << c.edit << " of " << std::hexfloat << values[at + field] << ": \""
                      << got.substr(field * static_cast<std::size_t>(c.w), static_cast<std::size_t>(c.w))
                      << "\", alone \""
                      << want.substr(field * static_cast<std::size_t>(c.w), static_cast<std::size_t>(c.w)) << "\"";
        return;
      }
    }
  }
}

}  // namespace
}  // namespace ws::edits

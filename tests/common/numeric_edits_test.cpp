// The three-decimal fixed field of single-precision values, the form of
// most report columns (F10.3), against the general forms: the same
// characters as the eight-digit word form and as the integer form that
// takes no shortcut, for widths 10 to 16 and for values chosen to meet its
// edges (ties at the third decimal, the last value of each digit count,
// the bound of eight digits, values that round to zero of either sign,
// tiny and huge magnitudes, NaN and infinity) and for many others spread
// over every magnitude, and F10.3 by its own form.  E10.3, E12.4 and
// ES15.4 by their own forms.  Then runs of every length of the report's
// commonest edits (F10.3, E10.3, E12.4, E10.5, ES15.4 and others), of single and double
// precision, which the text sink writes by forms of their own, against
// the general form of each value alone.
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

// F10.3 by its own form; it writes the field's columns only.
std::string ten3(float x) {
  char buf[48];
  std::memset(buf, '#', sizeof buf);
  if (!put_fixed10_3(buf, std::bit_cast<std::uint32_t>(x))) return "";
  EXPECT_EQ(std::string(buf + 10, 8), "########") << "F10.3 of " << x << " beyond its field";
  return std::string(buf, 10);
}

// Checks x in every width; returns whether the three-decimal form took it.
bool check(float x) {
  bool taken = false;
  // F10.3 takes every value of at most four digits before the point as
  // it rounds, and declines the rest.
  const std::string t = ten3(x);
  const bool small = std::isfinite(x) && static_cast<double>(std::fabs(x)) * 1e3 < 9999999.5;
  EXPECT_EQ(!t.empty(), small) << "F10.3 of " << x;
  if (!t.empty()) {
    EXPECT_EQ(t, general(x, 10)) << "F10.3 of " << x << " (bits " << std::bit_cast<std::uint32_t>(x) << ")";
  }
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
  // The bound of F10.3's own form: values rounding to 10^4 and just below.
  for (float b : {9999.9995f, 9999.999f, 10000.0f}) {
    for (float g : {std::nextafter(b, 0.0f), b, std::nextafter(b, 1e9f)}) {
      v.push_back(g);
      v.push_back(-g);
    }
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

// E10.3, E12.4 and ES15.4 of single-precision values by their own form,
// which writes the field's columns only, against the general form (D
// significant digits).
template <long W, int D, bool Sci = false>
void check_known_exponent(float x) {
  char fast[48], want[48];
  std::memset(fast, '#', sizeof fast);
  Edit e;
  e.kind = Sci ? EditKind::ES : EditKind::E;
  e.w = static_cast<int>(W);
  e.d = Sci ? D - 1 : D;
  put_exp(want, e, x, false, true);
  if (x == 0 && !std::signbit(x)) return;  // positive zero is copied by the runs
  if (!put_exp_known<W, D, Sci>(fast, x)) {
    // Declined: NaN, infinity, zero of either sign, and magnitudes whose
    // scaling needs a power of ten beyond 10^22 (left to the exact
    // conversion).
    const double a = std::fabs(static_cast<double>(x));
    EXPECT_TRUE(!std::isfinite(x) || x == 0 || a >= 1e20 || a < (D > 4 ? 1e-17 : 1e-18))
        << (Sci ? "ES" : "E") << W << "." << e.d << " of " << x;
    return;
  }
  EXPECT_EQ(std::string(fast, W), std::string(want, W))
      << (Sci ? "ES" : "E") << W << "." << e.d << " of " << std::hexfloat << x << " (bits "
      << std::bit_cast<std::uint32_t>(x) << ")";
  EXPECT_EQ(std::string(fast + W, 8), "########");
}

TEST(KnownExponentFields, GiveTheCharactersOfTheGeneralForm) {
  std::vector<float> values = edge_values();
  std::mt19937 gen(31415);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int k = 0; k < 300000; ++k) values.push_back(std::bit_cast<float>(bits(gen)));
  for (float p = 1e-38f; p < 1e38f; p *= 10) {
    // Near each power of ten, where the exponent steps, and the ties of
    // the third and fourth significant digits.
    for (float g : {p, std::nextafter(p, 0.0f), std::nextafter(p, std::numeric_limits<float>::infinity()), p * 0.9995f, p * 0.99995f, p * 1.2345f,
                    p * 1.0005f, p * 1.00005f}) {
      values.push_back(g);
      values.push_back(-g);
    }
  }
  for (float x : values) {
    check_known_exponent<10, 3>(x);
    check_known_exponent<12, 4>(x);
    check_known_exponent<15, 5, true>(x);
    if (::testing::Test::HasFailure()) break;
  }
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
  for (const Case& c : {Case{"f10.3", 'f', 10, 3}, Case{"e10.3", 'e', 10, 3}, Case{"e12.4", 'e', 12, 4},
                        Case{"e10.5", 'e', 10, 5}, Case{"f12.3", 'f', 12, 3}, Case{"f8.2", 'f', 8, 2},
                        Case{"es15.4", 's', 15, 4}}) {
    Edit e;
    e.kind = c.kind == 'f' ? EditKind::F : c.kind == 's' ? EditKind::ES : EditKind::E;
    e.w = static_cast<int>(c.w);
    e.d = c.d;
    // Runs of every length to 64 (one and two fields take forms of their
    // own), one after the other through the values.
    // Single and double precision: each has writers of its own.
    const std::vector<double> doubles(values.begin(), values.end());
    for (const bool single : {true, false}) {
      std::size_t run = 0;
      for (std::size_t at = 0, n = 1; at < values.size(); at += n, n = ++run % 64 + 1) {
        n = std::min(n, values.size() - at);
        const std::string format = "(" + std::to_string(n) + c.edit + ")";
        std::string got;
        if (single)
          format_to(got, format, ws::items(values.data() + at, static_cast<long>(n)));
        else
          format_to(got, format, ws::items(doubles.data() + at, static_cast<long>(n)));
        std::string want;
        for (std::size_t k = 0; k < n; ++k) {
          char buf[48];
          if (c.kind == 'f')
            put_fixed(buf, c.w, c.d, doubles[at + k], false, single);
          else
            put_exp(buf, e, doubles[at + k], false, single);
          want.append(buf, static_cast<std::size_t>(c.w));
        }
        want += '\n';
        if (got != want) {
          std::size_t k = 0;
          while (got[k] == want[k]) ++k;
          const std::size_t field = k / static_cast<std::size_t>(c.w);
          ADD_FAILURE() << c.edit << (single ? " (float)" : " (double)") << " of " << std::hexfloat
                        << values[at + field] << " in a run of " << n << ": \""
                        << got.substr(field * static_cast<std::size_t>(c.w), static_cast<std::size_t>(c.w))
                        << "\", alone \""
                        << want.substr(field * static_cast<std::size_t>(c.w), static_cast<std::size_t>(c.w)) << "\"";
          return;
        }
      }
    }
  }
}

}  // namespace
}  // namespace ws::edits

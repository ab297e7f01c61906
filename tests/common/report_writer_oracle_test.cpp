// Differential test of the report writer against gfortran's formatted
// output.  A small Fortran program of our own writes generated values
// through the same edit descriptors; the values travel to it as exact bit
// patterns (integers turned into reals with TRANSFER), so both sides
// format the very same numbers.  Skipped when gfortran is not installed.
//
// One deliberate difference: gfortran writes NaN and Infinity as words
// where they fit; the reports fill such a field with asterisks.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/report_writer.h"
#include "e2e/run_helpers.h"

namespace ws {
namespace {

enum Kind { kReal4 = 1, kReal8 = 2, kInteger = 3 };

struct Sample {
  int format;  // index into the format table, from 1
  Kind kind;
  std::int64_t bits;
};

const char* const kRealFormats[] = {
    "(f10.3)",  "(f8.2)",   "(f6.2)",    "(f5.1)",    "(f4.0)",    "(f3.1)",   "(f2.0)",     "(f12.4)",
    "(f9.3)",   "(f16.6)",  "(f20.9)",   "(f11.0)",   "(f7.5)",    "(f30.12)", "(f45.20)",   "(e12.4)",
    "(e10.3)",  "(e8.3)",   "(e10.5)",   "(e11.5)",   "(e16.4)",   "(e9.2)",   "(e15.7)",    "(e13.6)",
    "(e20.12)", "(e26.17)", "(e12.4e3)", "(e10.3e1)", "(e9.1)",    "(e7.1)",   "(es15.4)",   "(es10.3)",
    "(es12.5)", "(es8.1)",  "(es11.3e1)", "(es14.8)", "(es6.0)",   "(es24.16)", "(es12.4e3)",
};
const char* const kIntegerFormats[] = {"(i1)", "(i2)", "(i4)", "(i5.3)", "(i3.0)", "(i6)", "(i8)", "(i11)", "(i12.10)"};

// Deterministic generator: raw 32-bit draws of mt19937 (whose sequence is
// fixed by the standard) mapped by our own arithmetic.
class Gen {
 public:
  std::uint32_t u32() { return static_cast<std::uint32_t>(rng_()); }
  int between(int lo, int hi) { return lo + static_cast<int>(u32() % static_cast<std::uint32_t>(hi - lo + 1)); }
  double unit() { return static_cast<double>(u32()) / 4294967296.0; }
  bool coin() { return (u32() & 1) != 0; }

 private:
  std::mt19937 rng_{20240611u};
};

// Values with something to test: ties at a rounding digit, values just
// below powers of ten, tiny and huge magnitudes, zeros of both signs.
std::vector<double> interesting_values(Gen& g, bool single) {
  std::vector<double> v;
  auto add = [&](double x) {
    if (single) x = static_cast<float>(x);
    v.push_back(g.coin() ? x : -x);
  };
  v.push_back(0.0);
  v.push_back(-0.0);
  for (int k = 0; k < 60; ++k) {
    // Decimal magnitudes a report meets, and well beyond.
    add((1.0 + 9.0 * g.unit()) * std::pow(10.0, g.between(-12, 12)));
  }
  for (int k = 0; k < 40; ++k) {
    // (2k+1) / 2^j: exactly j decimals, the last a 5 — a tie for j-1 decimals.
    int j = g.between(1, 7);
    add(static_cast<double>(2 * g.between(0, 5000) + 1) / std::ldexp(1.0, j));
  }
  for (int k = 0; k < 20; ++k) {
    // Integers ending in 5: ties for the exponent forms.
    int digits = g.between(2, 7);
    double n = std::floor(std::pow(10.0, digits - 1) * (1.0 + 8.9 * g.unit()));
    add(std::floor(n / 10.0) * 10.0 + 5.0);
  }
  for (int p = -10; p <= 10; ++p) {
    double ten = std::pow(10.0, p);
    add(ten);
    double below = single ? std::nextafter(static_cast<float>(ten), 0.0f) : std::nextafter(ten, 0.0);
    add(below);
    // Values that round up to the next power of ten at some digit count.
    int d = g.between(1, 6);
    double edge = ten * (1.0 - 5.0 * std::pow(10.0, -(d + 1)));
    add(edge);
    add(single ? std::nextafter(static_cast<float>(edge), 0.0f) : std::nextafter(edge, 0.0));
    add(single ? std::nextafter(static_cast<float>(edge), 1e30f) : std::nextafter(edge, 1e300));
  }
  for (int k = 0; k < 40; ++k) {
    // Any finite value of the type, by its bits: subnormals to the largest.
    if (single) {
      float x;
      do x = std::bit_cast<float>(g.u32());
      while (!std::isfinite(x));
      v.push_back(x);
    } else {
      double x;
      do x = std::bit_cast<double>((static_cast<std::uint64_t>(g.u32()) << 32) | g.u32());
      while (!std::isfinite(x));
      v.push_back(x);
    }
  }
  if (single) {
    v.push_back(std::numeric_limits<float>::max());
    v.push_back(std::numeric_limits<float>::denorm_min());
    v.push_back(std::numeric_limits<float>::min());
  } else {
    v.push_back(std::numeric_limits<double>::max());
    v.push_back(std::numeric_limits<double>::denorm_min());
    v.push_back(1e-300);
  }
  return v;
}

std::vector<std::int64_t> interesting_integers(Gen& g) {
  std::vector<std::int64_t> v = {0, 1, -1, 9, 10, -9, -10, 99, 100, -99, 999, 1000, 9999, 99999, -99999,
                                 std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  for (int k = 0; k < 60; ++k) v.push_back(static_cast<std::int32_t>(g.u32()));
  for (int k = 0; k < 60; ++k) {
    int digits = g.between(1, 9);
    std::int64_t n = g.u32() % static_cast<std::uint32_t>(std::pow(10.0, digits));
    v.push_back(g.coin() ? n : -n);
  }
  return v;
}

constexpr const char* kProgram = R"(program oracle
  implicit none
  character(len=40) :: fmts(200)
  integer :: nf, i, k, kind
  integer(8) :: b
  integer(4) :: b4
  real(4) :: x
  real(8) :: y
  open(10, file='formats.txt', status='old')
  read(10, *) nf
  do i = 1, nf
    read(10, '(a)') fmts(i)
  end do
  close(10)
  open(11, file='cases.txt', status='old')
  open(12, file='out.txt', status='replace')
  do
    read(11, *, end=99) k, kind, b
    if (kind == 1) then
      b4 = int(b, 4)
      x = transfer(b4, x)
      write(12, fmts(k)) x
    else if (kind == 2) then
      y = transfer(b, y)
      write(12, fmts(k)) y
    else
      b4 = int(b, 4)
      write(12, fmts(k)) b4
    end if
  end do
99 close(12)
end program oracle
)";

std::string ours(const Sample& s, const std::vector<std::string>& fmts) {
  std::string out;
  const std::string& f = fmts[static_cast<std::size_t>(s.format - 1)];
  if (s.kind == kReal4)
    format_to(out, f, std::bit_cast<float>(static_cast<std::uint32_t>(s.bits)));
  else if (s.kind == kReal8)
    format_to(out, f, std::bit_cast<double>(static_cast<std::uint64_t>(s.bits)));
  else
    format_to(out, f, static_cast<int>(s.bits));
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

TEST(ReportWriterOracle, AgreesWithGfortran) {
  std::string gfortran = WS_GFORTRAN;
  if (gfortran.empty() || gfortran.find("NOTFOUND") != std::string::npos) GTEST_SKIP() << "gfortran not found";

  ScratchDir scratch("oracle");
  const std::filesystem::path& dir = scratch.path;

  std::vector<std::string> fmts;
  std::vector<int> real_fmt, int_fmt;
  for (const char* f : kRealFormats) {
    fmts.emplace_back(f);
    real_fmt.push_back(static_cast<int>(fmts.size()));
  }
  for (const char* f : kIntegerFormats) {
    fmts.emplace_back(f);
    int_fmt.push_back(static_cast<int>(fmts.size()));
  }

  Gen g;
  std::vector<Sample> samples;
  std::vector<double> singles = interesting_values(g, true);
  std::vector<double> doubles = interesting_values(g, false);
  for (int f : real_fmt) {
    for (double x : singles)
      samples.push_back({f, kReal4, static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(static_cast<float>(x)))});
    // Every third value in double precision as well.
    for (std::size_t k = static_cast<std::size_t>(f) % 3; k < doubles.size(); k += 3)
      samples.push_back({f, kReal8, static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(doubles[k]))});
  }
  for (int f : int_fmt)
    for (std::int64_t n : interesting_integers(g)) samples.push_back({f, kInteger, n});
  // Not numbers, for the one deliberate difference.
  const std::uint32_t specials[] = {0x7fc00000u, 0xffc00000u, 0x7f800000u, 0xff800000u};
  for (int f : real_fmt)
    for (std::uint32_t b : specials) samples.push_back({f, kReal4, static_cast<std::int32_t>(b)});

  {
    std::ofstream ff(dir / "formats.txt");
    ff << fmts.size() << "\n";
    for (const std::string& f : fmts) ff << f << "\n";
    std::ofstream cf(dir / "cases.txt");
    for (const Sample& s : samples) cf << s.format << " " << static_cast<int>(s.kind) << " " << s.bits << "\n";
    std::ofstream pf(dir / "oracle.f90");
    pf << kProgram;
  }
  std::string cmd = "cd '" + dir.string() + "' && '" + gfortran + "' -O0 -o oracle oracle.f90 && ./oracle";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  std::ifstream in(dir / "out.txt");
  std::vector<std::string> theirs;
  for (std::string l; std::getline(in, l);) theirs.push_back(l);
  ASSERT_EQ(theirs.size(), samples.size());

  int mismatches = 0, words = 0;
  for (std::size_t k = 0; k < samples.size(); ++k) {
    const Sample& s = samples[k];
    std::string mine = ours(s, fmts);
    const std::string& want = theirs[k];
    bool not_a_number = want.find_first_of("NIn") != std::string::npos;
    if (not_a_number) {
      // gfortran writes NaN or Infinity as a word; a report writes asterisks.
      ++words;
      if (mine == std::string(want.size(), '*')) continue;
    } else if (mine == want) {
      continue;
    }
    if (++mismatches <= 25)
      ADD_FAILURE() << fmts[static_cast<std::size_t>(s.format - 1)] << " kind " << s.kind << " bits " << s.bits
                    << ": gfortran \"" << want << "\", ours \"" << mine << "\"";
  }
  EXPECT_EQ(mismatches, 0) << "of " << samples.size() << " cases";
  EXPECT_GT(words, 0);
  EXPECT_GT(samples.size(), 5000u);
}

}  // namespace
}  // namespace ws

namespace ws {
namespace {

// A run of values under one repeated edit ("(37f10.3)") takes a faster
// path than a value at a time: the line must be the single fields side by
// side, for every format and value of the differential test and for NaN
// and infinity.  Needs no compiler.
TEST(ReportWriterOracle, RunsOfValuesMatchSingleFields) {
  Gen g;
  std::vector<double> singles = interesting_values(g, true);
  std::vector<double> doubles = interesting_values(g, false);
  for (double x : {std::nan(""), -std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    singles.push_back(x);
    doubles.push_back(x);
  }
  std::vector<float> floats(singles.begin(), singles.end());
  for (const char* f : kRealFormats) {
    const std::string body(f + 1, std::strlen(f) - 2);
    const auto check = [&](const auto& values) {
      std::string fields, line;
      for (const auto& v : values) {
        std::string one;
        format_to(one, f, v);
        one.pop_back();
        fields += one;
      }
      format_to(line, "(" + std::to_string(values.size()) + body + ")",
                items(values.data(), static_cast<long>(values.size())));
      line.pop_back();
      EXPECT_EQ(line, fields) << f << (sizeof(values[0]) == 4 ? " single" : " double");
    };
    check(floats);
    check(doubles);
  }
}

}  // namespace
}  // namespace ws

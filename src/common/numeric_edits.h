// The numeric edits of record formats, one field at a time: Iw and Iw.m,
// Fw.d, Ew.d[Ee] and ESw.d[Ee], each right-justified in its w columns.  A
// number that does not fit its field, and a value that is not a number
// (NaN, infinity), fills the field with asterisks.  Digits come from exact
// integer arithmetic on the value given, or from std::to_chars for
// precisions beyond the fast forms: no printf, no locale, no allocation.
//
// Each routine writes the field from out.  Those that take `spill`, and
// the fast forms here inline, may overwrite up to kFastWidth bytes after
// the field (scratch that the next field or the line's end covers).
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/record_format.h"

namespace ws::edits {

// ---------------------------------------------------------------------
// Digits

inline constexpr double kPow10[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// 10^k as integers, k = 0..19.
inline constexpr auto kPow10i = [] {
  std::array<std::uint64_t, 20> t{};
  t[0] = 1;
  for (std::size_t k = 1; k < t.size(); ++k) t[k] = t[k - 1] * 10;
  return t;
}();

inline constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the decimal digits of v so that they end just before end, at
// least min_count of them (leading zeros); returns where they start.
inline char* digits_back(char* end, std::uint64_t v, int min_count = 1) {
  char* p = end;
  while (v >= 100) {
    unsigned r = static_cast<unsigned>(v % 100);
    v /= 100;
    p -= 2;
    std::memcpy(p, kPairs + 2 * r, 2);
  }
  if (v >= 10) {
    p -= 2;
    std::memcpy(p, kPairs + 2 * v, 2);
  } else {
    *--p = static_cast<char>('0' + v);
  }
  while (end - p < min_count) *--p = '0';
  return p;
}

// Writes exactly count digits of v (v < 10^count) ending before end.
inline char* count_digits_back(char* end, std::uint64_t v, int count) {
  char* p = end;
  for (; count >= 2; count -= 2) {
    p -= 2;
    std::memcpy(p, kPairs + 2 * (v % 100), 2);
    v /= 100;
  }
  if (count) *--p = static_cast<char>('0' + v % 10);
  return p;
}

inline int digit_count(std::uint64_t v) {
  int n = 1;
  while (n < 20 && v >= kPow10i[n]) ++n;
  return n;
}

inline void stars(char* out, long w) { std::memset(out, '*', static_cast<std::size_t>(w)); }

// n blanks from out; short runs by a few overlapping stores.
inline void blanks(char* out, long n) {
  constexpr char b[] = "                ";
  if (n >= 8) {
    if (n > 16) {
      std::memset(out, ' ', static_cast<std::size_t>(n));
      return;
    }
    std::memcpy(out, b, 8);
    std::memcpy(out + n - 8, b, 8);
  } else if (n >= 4) {
    std::memcpy(out, b, 4);
    std::memcpy(out + n - 4, b, 4);
  } else if (n >= 2) {
    std::memcpy(out, b, 2);
    std::memcpy(out + n - 2, b, 2);
  } else if (n == 1) {
    *out = ' ';
  }
}

// The four decimal digits of each v < 10^4, leading zeros included, as a
// word whose bytes in memory order (little-endian) are the digits from
// the first one.
inline constexpr auto kFourDigits = [] {
  std::array<std::uint32_t, 10000> t{};
  for (std::uint32_t v = 0; v < t.size(); ++v) {
    const std::uint32_t d[4] = {v / 1000, v / 100 % 10, v / 10 % 10, v % 10};
    t[v] = (0x30u + d[0]) | (0x30u + d[1]) << 8 | (0x30u + d[2]) << 16 | (0x30u + d[3]) << 24;
  }
  return t;
}();

// The four digits of each v < 10^4 as kFourDigits has them, the leading
// zeros turned into blanks ('0' ^ 0x10), zero itself four blanks.
inline constexpr auto kFourDigitsBlanked = [] {
  std::array<std::uint32_t, 10000> t{};
  for (std::uint32_t v = 0; v < t.size(); ++v) {
    std::uint32_t word = kFourDigits[v];
    for (int b = 0; b < 4 && ((word >> (8 * b)) & 0xffu) == '0'; ++b) word ^= 0x10u << (8 * b);
    t[v] = word;
  }
  return t;
}();

// Eight decimal digits of v < 10^8, leading zeros included, as a word
// whose bytes in memory order are the digits from the first one: the two
// halves of four digits from the table.
inline std::uint64_t eight_digits(std::uint32_t v) {
  const std::uint32_t high = v / 10000;
  return kFourDigits[high] | static_cast<std::uint64_t>(kFourDigits[v - high * 10000]) << 32;
}

// Digits of v < 10^8 (0 for v = 0).
inline int short_digit_count(std::uint64_t v) {
  int t = (std::bit_width(v) * 1233) >> 12;
  return t - (v < kPow10i[t] ? 1 : 0) + 1;
}

// Fields of at most this width have fast forms that write a few bytes
// beyond their end (see TextSink::field); numbers of at most eight digits
// take them.
inline constexpr long kFastWidth = 16;
inline constexpr bool kFastDigits = std::endian::native == std::endian::little;
inline constexpr char kBlanks16[] = "                ";

// Rounds the product a * p (or the quotient a / p when divide is set),
// computed once as s, to the nearest integer, ties to the even one: the
// rounding std::to_chars and the Fortran runtime give.  s must be below
// 2^52.  Away from a half the computed s decides; near one, the exact
// error of the product or quotient (fma) does.
inline std::uint64_t round_scaled(double s, double a, double p, bool divide) {
  std::uint64_t n = static_cast<std::uint64_t>(s);
  double frac = s - static_cast<double>(n);  // exact
  double tol = s * 0x1p-52;
  if (frac > 0.5 + tol) return n + 1;
  if (frac < 0.5 - tol) return n;
  // frac - 0.5 is exact here and, unless zero, outweighs the error of s
  // (at most half a unit in its last place).
  double t = frac - 0.5;
  if (t == 0) t = divide ? std::fma(-s, p, a) : std::fma(a, p, -s);
  if (t > 0 || (t == 0 && (n & 1))) ++n;
  return n;
}

// Rounds s, an exact product below 2^52, to the nearest integer, ties to
// the even one: adding 2^52 leaves no bits below the units, and the
// addition rounds as the rounding mode says (to nearest, ties to even).
inline std::uint64_t round_exact(double s) { return static_cast<std::uint64_t>((s + 0x1p52) - 0x1p52); }

// A single-precision value times 10^d, d <= 8, is exact in double
// precision: 24 bits of the value and 19 of 5^8.
inline constexpr int kExactScale = 8;

// For d decimals and `lead` leading zeros of the eight-digit word (at most
// 7 counted), the mask that turns those before the units digit, at most
// 7 - d of them, into blanks: '0' ^ 0x10 is the blank.
inline constexpr auto kLeadBlanks = [] {
  std::array<std::array<std::uint64_t, 8>, 8> t{};
  for (int d = 0; d < 8; ++d)
    for (int lead = 0; lead < 8; ++lead) {
      const int blank = lead < 7 - d ? lead : 7 - d;
      t[d][lead] = ((std::uint64_t(1) << (8 * blank)) - 1) & 0x1010101010101010ull;
    }
  return t;
}();
// Iw.m of v; Iw.0 writes zero as an empty field.
void put_int(char* out, long w, int m, long v);

// Iw of |v| < 10^8 in a field of at most 8 columns (Iw.m with m <= 1,
// zero excepted under Iw.0): the eight digits as one word, the leading
// zeros before the units digit turned into blanks, its last w bytes
// stored from the field's start; up to kFastWidth bytes after the field
// are overwritten.  Returns false, having written nothing, for larger
// values.
inline constexpr long kWordIntWidth = 8;
[[gnu::always_inline]] inline bool put_int_word(char* out, long w, long v) {
  const bool neg = v < 0;
  const std::uint64_t u = neg ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  if (u >= kPow10i[8]) return false;
  const std::uint64_t digits = eight_digits(static_cast<std::uint32_t>(u));
  // As in put_fixed_word: the top bit keeps the word nonzero, so that
  // zero counts 7 leading zeros and keeps its units digit.
  const std::uint64_t values = (digits ^ 0x3030303030303030ull) | (std::uint64_t(1) << 63);
  const int lead = std::countr_zero(values) >> 3;
  const long nd = 8 - lead;
  if (nd + (neg ? 1 : 0) > w) {
    stars(out, w);
    return true;
  }
  const std::uint64_t word = (digits ^ kLeadBlanks[0][lead]) >> (8 * (8 - w));
  std::memcpy(out, &word, 8);
  if (neg) out[w - nd - 1] = '-';
  return true;
}

// Fw.d of v (single: the value was a float); with `spill`, up to
// kFastWidth bytes after the field may be overwritten.
void put_fixed(char* out, long w, int d, double v, bool spill, bool single);

// Fw.d for w <= kFastWidth and d <= 8 when the value has at most eight
// digits in units of its last decimal (scale = 10^d): left to right, the
// digits before the point, the point, the decimals, each stored as a word
// whose excess the next store or the spill takes; up to kFastWidth bytes
// after the field are overwritten.  Returns false, having written
// nothing, for any other value (NaN and infinity included).
[[gnu::always_inline]] inline bool put_fixed_short(char* out, long w, int d, double scale, double v, bool single) {
  const double a = std::fabs(v);
  const double scaled = a * scale;
  if (!(scaled < 1e8)) return false;
  std::uint64_t n = single ? round_exact(scaled) : round_scaled(scaled, a, scale, false);
  if (n >= kPow10i[8]) return false;
  const bool neg = std::signbit(v);
  int total = short_digit_count(n);
  int ip = total > d ? total - d : 0;
  long len = (neg ? 1 : 0) + ip + 1 + d;
  bool zero = ip == 0 && (len + 1 <= w || d == 0);
  if (zero) ++len;
  if (len > w) {
    stars(out, w);
    return true;
  }
  std::memcpy(out, kBlanks16, 16);
  char* q = out + (w - len);
  if (neg) *q++ = '-';
  if (zero) *q++ = '0';
  std::uint64_t digits = eight_digits(static_cast<std::uint32_t>(n));
  if (ip) {
    std::uint64_t head = digits >> (8 * (8 - total));
    std::memcpy(q, &head, 8);
    q += ip;
  }
  *q++ = '.';
  if (d) {
    std::uint64_t tail = digits >> (8 * (8 - d));
    std::memcpy(q, &tail, 8);
  }
  return true;
}

// Fw.d of a single-precision value for 1 <= d <= 7 in a field of
// 10 <= w <= kFastWidth columns, when the value has at most eight digits
// in units of its last decimal: the eight digits, leading zeros included,
// are one word, laid at a fixed place whatever the value.  In such a
// field neither the sign nor the zero before the point is ever dropped
// and no such value overflows it.  The word ends one column before the
// field: its first 8 - d digits stand before the point, and its last d
// follow the point in a second store.  Leading zeros before the units
// digit turn into blanks.  Up to kFastWidth bytes after the field are
// overwritten.  Returns false, having written nothing, for any other
// value (NaN and infinity included).
inline constexpr long kWordFixedMinWidth = 10;
[[gnu::always_inline]] inline bool put_fixed_word(char* out, long w, int d, double scale, double v) {
  const double scaled = std::fabs(v) * scale;  // exact: 24 bits of the value, at most 17 of 10^7
  // Below this bound the rounded value has at most eight digits (a tie at
  // it would round up to 10^8).
  if (!(scaled < 99999999.5)) return false;
  // In [2^52, 2^53) the last bit is the units: the addition rounds the
  // value to the nearest integer, ties to the even one, as round_exact
  // does, and the low bits of the sum are that integer.
  const auto n = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(scaled + 0x1p52));
  const std::uint64_t digits = eight_digits(n);
  // The digits' values, 0 to 9, byte by byte; the top bit only keeps the
  // word nonzero (a count of 7 leading zeros is as good as 8 below).
  const std::uint64_t values = (digits ^ 0x3030303030303030ull) | (std::uint64_t(1) << 63);
  const int lead = std::countr_zero(values) >> 3;
  const std::uint64_t head = digits ^ kLeadBlanks[d][lead];
  char* s = out + (w - 9);
  std::memcpy(out, kBlanks16, 8);
  std::memcpy(s, &head, 8);
  const std::uint64_t tail = ((digits >> (8 * (8 - d))) << 8) | '.';
  std::memcpy(s + (8 - d), &tail, 8);
  if (std::signbit(v)) s[(lead < 7 - d ? lead : 7 - d) - 1] = '-';
  return true;
}

// Fw.3 of a single-precision value, laid out as put_fixed_word lays it
// out for three decimals, with the same bounds and rounding: of the eight
// digits in units of the last decimal, the first four all stand before the
// units digit, so that they come from the table of digits whose leading
// zeros are blanks, and the last four are the units digit and the three
// decimals, the point stored between them.  No count of leading zeros is
// needed but for a negative value's sign, which goes just before the
// first digit.  Writes the field's w columns only.
// Returns false, having written nothing, for any other value (NaN and
// infinity included).
[[gnu::always_inline]] inline bool put_fixed_word3(char* out, long w, double v) {
  const double scaled = std::fabs(v) * 1e3;  // exact: 24 bits of the value, 10 of 10^3
  if (!(scaled < 99999999.5)) return false;
  const auto n = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(scaled + 0x1p52));
  const std::uint32_t high = n / 10000;
  const std::uint32_t head = kFourDigitsBlanked[high];
  const std::uint32_t low = kFourDigits[n - high * 10000];
  char* s = out + (w - 9);
  std::memcpy(out, kBlanks16, 8);
  std::memcpy(s, &head, 4);
  // The last four digits one column to the right, then their first, the
  // units digit, in its place and the point over its copy.
  std::memcpy(s + 5, &low, 4);
  s[4] = static_cast<char>(low);
  s[5] = '.';
  if (std::signbit(v)) s[(std::countr_zero(head ^ 0x20202020u) >> 3) - 1] = '-';
  return true;
}

// The words F10.3 is laid out from, in one table so that one address
// serves both: for each v < 10^4 the first six columns of the field
// when v is the value before the point, then two blanks, as a word whose
// bytes in memory order are its characters (two blanks and the four
// digits of v, its leading zeros blanks but the units digit: "     0  "
// for zero); and for each v < 10^3 the point and the three decimals
// (".007").
struct TenThreeWords {
  std::array<std::uint64_t, 10000> heads;
  std::array<std::uint32_t, 1000> tails;
};
inline constexpr TenThreeWords kTenThree = [] {
  TenThreeWords t{};
  for (std::uint32_t v = 0; v < t.heads.size(); ++v) {
    const std::uint32_t digits = v ? kFourDigitsBlanked[v] : kFourDigitsBlanked[0] ^ 0x10000000u;
    t.heads[v] = 0x2020000000002020ull | static_cast<std::uint64_t>(digits) << 16;
  }
  for (std::uint32_t v = 0; v < t.tails.size(); ++v) t.tails[v] = '.' | (kFourDigits[v] & 0xffffff00u);
  return t;
}();

// F10.3 of the single-precision value whose bits are `bits`, when it is
// below 10^4 in magnitude as it rounds, laid out as put_fixed_word3 lays
// it out, by fewer steps: the value in thousandths splits at the point
// into the six columns before it, one word from a table, and the point
// and the decimals, one word from another; a negative value's sign goes
// just before the first digit.  Returns false, having written nothing,
// for any other value (larger ones, NaN and infinity).  Writes the field's
// 10 columns only.
[[gnu::always_inline]] inline bool put_fixed10_3(char* out, std::uint32_t bits) {
  // |x| times 10^3 is exact: 24 bits of the value, 10 of 10^3.
  const double scaled = static_cast<double>(std::bit_cast<float>(bits & 0x7fffffffu)) * 1e3;
  // Below this bound the rounded value has at most seven digits, four
  // before the point.
  if (!(scaled < 9999999.5)) return false;
  const auto n = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(scaled + 0x1p52));
  const std::uint32_t whole = n / 1000;
  const std::uint64_t head = kTenThree.heads[whole];
  const std::uint32_t tail = kTenThree.tails[n - whole * 1000];
  std::memcpy(out, &head, 8);
  std::memcpy(out + 6, &tail, 4);
  if (bits >> 31) out[(std::countr_zero(head ^ 0x2020202020202020ull) >> 3) - 1] = '-';
  return true;
}

// Ew.d[Ee] as [-][0].dddE+xx and ESw.d[Ee] as [-]d.dddE+xx of v.  Without
// Ee an exponent beyond 99 drops the letter: 0.ddd+xxx.  With `spill`, up
// to kFastWidth bytes after the field may be overwritten.
void put_exp(char* out, const Edit& e, double v, bool spill, bool single);

// The exponent part "E+xx" or "E-xx" of each exponent -99 to 99 (at
// index ex + 99) as a word whose bytes in memory order are its characters.
inline constexpr auto kExponentWords = [] {
  std::array<std::uint32_t, 199> t{};
  for (int ex = -99; ex <= 99; ++ex) {
    const std::uint32_t ax = static_cast<std::uint32_t>(ex < 0 ? -ex : ex);
    t[static_cast<std::size_t>(ex + 99)] = 'E' | static_cast<std::uint32_t>(ex < 0 ? '-' : '+') << 8 |
                                           (0x30u + ax / 10) << 16 | (0x30u + ax % 10) << 24;
  }
  return t;
}();

// Whether Ew.d or ESw.d without Ee, with nd significant digits, takes
// put_exp_word: a field of at most kFastWidth columns wide enough that
// neither the sign nor the zero before the point of E is ever dropped and
// no value with an exponent of two digits overflows it.
inline constexpr bool exp_word_fits(long w, int nd, bool sci) {
  return kFastDigits && w <= kFastWidth && nd >= 1 && nd <= 8 && w >= nd + (sci ? 6 : 7);
}

// Ew.d ([-]0.ddddE+xx) or ESw.d ([-]d.dddE+xx) of the nd significant
// digits n (n < 10^nd) with exponent ex (|ex| <= 99) in a field that
// exp_word_fits: every part stands at a fixed place from the end of the
// field, the digits one word of eight whose excess the exponent takes.
// Up to kFastWidth bytes after the field are overwritten.
[[gnu::always_inline]] inline void put_exp_word(char* out, long w, bool sci, bool neg, std::uint32_t n, int nd, int ex) {
  std::memcpy(out, kBlanks16, 16);
  const std::uint64_t digits = eight_digits(n * static_cast<std::uint32_t>(kPow10i[8 - nd]));
  char* x = out + (w - 4);  // the exponent
  char* q;                  // the first character after the sign
  if (sci) {
    q = x - nd - 1;
    q[0] = static_cast<char>(digits);
    q[1] = '.';
    const std::uint64_t rest = digits >> 8;
    std::memcpy(q + 2, &rest, 8);
  } else {
    q = x - nd - 2;
    q[0] = '0';
    q[1] = '.';
    std::memcpy(q + 2, &digits, 8);
  }
  if (neg) q[-1] = '-';
  std::memcpy(x, &kExponentWords[ex + 99], 4);
}

// Positive zero in an F or E field of at most kFastWidth columns, the
// commonest value of a report: "0.000" and "0.000E+00" right-justified,
// up to kFastWidth bytes after the field overwritten.  Returns false
// where the zero takes another form (no room for the leading zero, wide
// decimals, other exponents), left to put_fixed and put_exp.
inline bool put_positive_zero(char* out, const Edit& e) {
  constexpr char kZeros[] = "00000000";
  const long w = e.w;
  const int d = e.d;
  if (!kFastDigits || w > kFastWidth || d > 8) return false;
  if (e.kind == EditKind::F) {
    if (d + 2 > w) return false;
    std::memcpy(out, kBlanks16, 16);
    char* q = out + (w - d - 2);
    q[0] = '0';
    q[1] = '.';
    std::memcpy(q + 2, kZeros, 8);
    return true;
  }
  if (e.kind != EditKind::E || e.e != 0 || d < 1 || d + 6 > w) return false;
  std::memcpy(out, kBlanks16, 16);
  char* q = out + (w - d - 6);
  q[0] = '0';
  q[1] = '.';
  std::memcpy(q + 2, kZeros, 8);
  std::memcpy(out + (w - 4), "E+00", 4);
  return true;
}

// The nd <= 15 significant digits of a (finite, 2^-1000 <= a < 2^1000)
// rounded to the integer n, 10^(nd-1) <= n < 10^nd, with k the power of
// ten of the leading digit.  Returns false when the scaling would need a
// power of ten beyond 10^22, left to the exact conversion.
[[gnu::always_inline]] inline bool significand(double a, int nd, bool single, std::uint64_t& n, int& k) {
  int e2 = static_cast<int>((std::bit_cast<std::uint64_t>(a) >> 52) & 0x7ff) - 1023;
  // floor(e2 * log10(2)) is the power of the leading digit or one below it.
  k = (e2 * 78913) >> 18;
  int j = nd - 1 - k;
  if (j < -22 || j > 22) return false;
  // One multiplication or division by an exact power of ten.
  double s = j >= 0 ? a * kPow10[j] : a / kPow10[-j];
  if (s >= kPow10[nd]) {
    ++k;
    --j;
    if (j < -22) return false;
    s = j >= 0 ? a * kPow10[j] : a / kPow10[-j];
  }
  n = single && j >= 0 && j <= kExactScale ? round_exact(s)
                                           : round_scaled(s, a, j >= 0 ? kPow10[j] : kPow10[-j], j < 0);
  if (n == kPow10i[nd]) {
    n = kPow10i[nd - 1];
    ++k;
  }
  return true;
}

// Ew.d or ESw.d of a nonzero finite value in a field that exp_word_fits
// (nd significant digits): up to kFastWidth bytes after the field are
// overwritten.  Returns false, having written nothing, for values that
// take the general path (an exponent of three digits among them).
[[gnu::always_inline]] inline bool put_exp_fast(char* out, long w, bool sci, int nd, double v, bool single) {
  const double a = std::fabs(v);
  std::uint64_t n;
  int k;
  if (!(a >= 0x1p-1000 && a < 0x1p1000) || !significand(a, nd, single, n, k)) return false;
  const int ex = sci ? k : k + 1;
  if (ex < -99 || ex > 99) return false;
  put_exp_word(out, w, sci, std::signbit(v), static_cast<std::uint32_t>(n), nd, ex);
  return true;
}

// E10.3, E12.4 and ES15.4 (Width, Digits significant digits, Sci) of a
// nonzero single-precision value, laid out as put_exp_word lays them out,
// by stores of whole words at the places a field this wide always has:
// " 0.ddd", "   0.dddd" or "     d.dddd" with the sign before the first
// digit, then the exponent.  Writes the field's columns only.  Returns
// false, having written nothing, for values that take the general path
// (an exponent of three digits, NaN and infinity).
template <long Width, int Digits, bool Sci = false>
[[gnu::always_inline]] inline bool put_exp_known(char* out, double v) {
  static_assert((!Sci && Width == 10 && Digits == 3) || (!Sci && Width == 12 && Digits == 4) ||
                (Sci && Width == 15 && Digits == 5));
  const double a = std::fabs(v);
  std::uint64_t n;
  int k;
  if (!(a < 0x1p1000) || !significand(a, Digits, true, n, k)) return false;
  const int ex = Sci ? k : k + 1;
  if (ex < -99 || ex > 99) return false;
  if constexpr (Sci) {
    // Five blanks, "d." then four digits (10^4 <= n < 10^5), the exponent.
    const auto lead = static_cast<std::uint32_t>(n / 10000);
    std::memcpy(out, kBlanks16, 8);
    out[5] = static_cast<char>('0' + lead);
    out[6] = '.';
    std::memcpy(out + 7, &kFourDigits[n - lead * 10000], 4);
    std::memcpy(out + 11, &kExponentWords[ex + 99], 4);
    if (std::signbit(v)) out[4] = '-';
  } else if constexpr (Digits == 3) {
    // " 0" then ".ddd" (n < 10^3), the exponent after them.
    std::memcpy(out, " 0", 2);
    std::memcpy(out + 2, &kTenThree.tails[n], 4);
    std::memcpy(out + 6, &kExponentWords[ex + 99], 4);
    if (std::signbit(v)) out[0] = '-';
  } else {
    std::memcpy(out, "  0.", 4);
    std::memcpy(out + 4, &kFourDigits[n], 4);
    std::memcpy(out + 8, &kExponentWords[ex + 99], 4);
    if (std::signbit(v)) out[1] = '-';
  }
  return true;
}

// Whether Ew.d without Ee takes put_exp_bare: a field of at most
// kFastWidth columns exactly as wide as a positive value with an
// exponent of two digits needs without the zero before the point
// (E10.5: ".12345E+02"), where a negative value never fits.
inline constexpr bool exp_bare_fits(long w, int nd, bool sci) {
  return kFastDigits && !sci && w <= kFastWidth && nd >= 1 && nd <= 8 && w == nd + 5;
}

// Ew.d of a finite value in a field that exp_bare_fits: the point, the
// nd digits (one word of eight whose excess the exponent takes) and the
// exponent from the field's first column; a negative value, negative
// zero included, fills it with asterisks.  Up to kFastWidth bytes after
// the field are overwritten.  Returns false, having written nothing, for
// values that take the general path (an exponent of three digits, NaN and
// infinity among them).
[[gnu::always_inline]] inline bool put_exp_bare(char* out, long w, int nd, double v, bool single) {
  if (std::signbit(v)) {
    if (std::isnan(v)) return false;
    stars(out, w);
    return true;
  }
  std::uint64_t n = 0;
  int ex = 0;
  if (v != 0) {
    int k;
    if (!(v >= 0x1p-1000 && v < 0x1p1000) || !significand(v, nd, single, n, k)) return false;
    ex = k + 1;
    if (ex < -99 || ex > 99) return false;
  }
  out[0] = '.';
  const std::uint64_t digits = eight_digits(static_cast<std::uint32_t>(n * kPow10i[8 - nd]));
  std::memcpy(out + 1, &digits, 8);
  std::memcpy(out + 1 + nd, &kExponentWords[ex + 99], 4);
  return true;
}

// ---------------------------------------------------------------------
// The form a compiled format writes a field or a run of fields of one
// edit by (FieldOp::form), chosen once for the edit; each gives the
// characters of the general routines above.

enum class FieldForm : unsigned char {
  Other,       // not a field: a quoted text, a slash, a colon
  Text,        // Aw
  Int,         // Iw.m by put_int
  IntWord,     // Iw or Iw.1 of at most 8 columns: put_int_word where it takes the value
  Real,        // F, E or ES by put_fixed and put_exp, positive zero by put_positive_zero
  FixedWord,   // Fw.d, 10 <= w <= 16, 1 <= d <= 7: single-precision values by
               // put_fixed_word (put_fixed_word3 for d = 3), positive zero copied
  FixedShort,  // Fw.d, w <= 16, d <= 8: single-precision values by put_fixed_short
  ExpWord,     // Ew.d or ESw.d that exp_word_fits: put_exp_fast, positive zero copied
  Exp12_4,     // E12.4, E10.3 and ES15.4, as ExpWord with the width and digits known
  Exp10_3,
  ExpSci15_4,
  ExpBare,     // Ew.d that exp_bare_fits: put_exp_bare
};

inline constexpr FieldForm field_form(const Edit& e) {
  switch (e.kind) {
    case EditKind::A: return FieldForm::Text;
    case EditKind::I:
      return kFastDigits && e.w >= 1 && e.w <= kWordIntWidth && e.d <= 1 ? FieldForm::IntWord : FieldForm::Int;
    case EditKind::F:
      if (!kFastDigits || e.w > kFastWidth) return FieldForm::Real;
      if (e.w >= kWordFixedMinWidth && e.d >= 1 && e.d <= 7) return FieldForm::FixedWord;
      return e.d <= kExactScale ? FieldForm::FixedShort : FieldForm::Real;
    case EditKind::E:
    case EditKind::ES: {
      const bool sci = e.kind == EditKind::ES;
      const int nd = sci ? e.d + 1 : e.d;
      if (e.e != 0) return FieldForm::Real;
      if (exp_word_fits(e.w, nd, sci)) {
        if (!sci && e.w == 12 && nd == 4) return FieldForm::Exp12_4;
        if (!sci && e.w == 10 && nd == 3) return FieldForm::Exp10_3;
        if (sci && e.w == 15 && nd == 5) return FieldForm::ExpSci15_4;
        return FieldForm::ExpWord;
      }
      return exp_bare_fits(e.w, nd, sci) ? FieldForm::ExpBare : FieldForm::Real;
    }
    default: return FieldForm::Other;
  }
}

// The first 16 bytes that the forms copying positive zero (FixedWord,
// ExpWord, Exp12_4, Exp10_3, ExpSci15_4) store for it: the field as put_fixed_word or
// put_exp_word lays out zero, then scratch.
inline void zero_field(const Edit& e, char* out16) {
  char zero[32];
  std::memcpy(zero, kBlanks16, 16);
  std::memcpy(zero + 16, kBlanks16, 16);
  const long w = e.w;
  if (e.kind == EditKind::F) {
    if (w >= e.d + 2 && w <= kFastWidth) std::memcpy(zero + (w - e.d - 2), "0.0000000", 9);
  } else if (w <= kFastWidth) {
    const bool sci = e.kind == EditKind::ES;
    const long nd = sci ? e.d + 1 : e.d;
    const long at = w - 4 - nd - (sci ? 1 : 2);
    if (at >= 0 && nd <= 8) {
      std::memcpy(zero + at, "0.00000000", 10);
      std::memcpy(zero + (w - 4), "E+00", 4);
    }
  }
  std::memcpy(out16, zero, 16);
}

}  // namespace ws::edits

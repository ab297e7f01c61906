#include "common/report_writer.h"

#include "common/format_behind.h"

#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>
#include <utility>

namespace ws {

namespace {

// ---------------------------------------------------------------------
// Digits

constexpr double kPow10[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// 10^k as integers, k = 0..19.
constexpr auto kPow10i = [] {
  std::array<std::uint64_t, 20> t{};
  t[0] = 1;
  for (std::size_t k = 1; k < t.size(); ++k) t[k] = t[k - 1] * 10;
  return t;
}();

constexpr char kPairs[] =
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

void stars(char* out, long w) { std::memset(out, '*', static_cast<std::size_t>(w)); }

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
constexpr auto kFourDigits = [] {
  std::array<std::uint32_t, 10000> t{};
  for (std::uint32_t v = 0; v < t.size(); ++v) {
    const std::uint32_t d[4] = {v / 1000, v / 100 % 10, v / 10 % 10, v % 10};
    t[v] = (0x30u + d[0]) | (0x30u + d[1]) << 8 | (0x30u + d[2]) << 16 | (0x30u + d[3]) << 24;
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
constexpr long kFastWidth = 16;
constexpr bool kFastDigits = std::endian::native == std::endian::little;
constexpr char kBlanks16[] = "                ";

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
constexpr int kExactScale = 8;

// For d decimals and `lead` leading zeros of the eight-digit word (at most
// 7 counted), the mask that turns those before the units digit, at most
// 7 - d of them, into blanks: '0' ^ 0x10 is the blank.
constexpr auto kLeadBlanks = [] {
  std::array<std::array<std::uint64_t, 8>, 8> t{};
  for (int d = 0; d < 8; ++d)
    for (int lead = 0; lead < 8; ++lead) {
      const int blank = lead < 7 - d ? lead : 7 - d;
      t[d][lead] = ((std::uint64_t(1) << (8 * blank)) - 1) & 0x1010101010101010ull;
    }
  return t;
}();

// ---------------------------------------------------------------------
// Iw and Iw.m

void put_int(char* out, long w, int m, long v) {
  bool neg = v < 0;
  std::uint64_t u = neg ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  if (m == 0 && u == 0) {
    // Iw.0 writes zero as an empty field.
    blanks(out, w);
    return;
  }
  int nd = digit_count(u);
  long body = nd > m ? nd : m;
  long len = body + (neg ? 1 : 0);
  if (len > w) return stars(out, w);
  char* q = digits_back(out + w, u, static_cast<int>(body));
  if (neg) *--q = '-';
  blanks(out, q - out);
}

// Iw of |v| < 10^8 in a field of at most 8 columns (Iw.m with m <= 1,
// zero excepted under Iw.0): the eight digits as one word, the leading
// zeros before the units digit turned into blanks, its last w bytes
// stored from the field's start; up to kFastWidth bytes after the field
// are overwritten.  Returns false, having written nothing, for larger
// values.
constexpr long kWordIntWidth = 8;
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

// ---------------------------------------------------------------------
// Fw.d: [-][0].ddd with the zero before the point only when it fits (or
// when it would be the only digit: "0." of F2.0).

void lay_fixed(char* out, long w, bool neg, std::string_view ip, std::string_view fp) {
  long len = static_cast<long>(ip.size() + 1 + fp.size()) + (neg ? 1 : 0);
  bool zero = ip.empty() && (len + 1 <= w || fp.empty());
  if (zero) ++len;
  if (len > w) return stars(out, w);
  char* q = out + (w - len);
  blanks(out, w - len);
  if (neg) *q++ = '-';
  if (zero) *q++ = '0';
  if (!ip.empty()) std::memcpy(q, ip.data(), ip.size());
  q += ip.size();
  *q++ = '.';
  if (!fp.empty()) std::memcpy(q, fp.data(), fp.size());
}

// Room for the digits of an exact conversion: on the stack when they fit,
// on the heap for precisions too long for it.
class DigitBuffer {
 public:
  explicit DigitBuffer(std::size_t need) {
    if (need > size_) {
      big_.resize(need);
      buf_ = big_.data();
      size_ = need;
    }
  }
  DigitBuffer(const DigitBuffer&) = delete;
  DigitBuffer& operator=(const DigitBuffer&) = delete;
  char* data() { return buf_; }
  std::size_t size() const { return size_; }

 private:
  char local_[512];
  std::string big_;
  char* buf_ = local_;
  std::size_t size_ = sizeof local_;
};

// Largest value whose scaled form a * 10^d stays below 2^50.
constexpr double kFixedLimit[16] = {
    0x1p50 / 1e0, 0x1p50 / 1e1, 0x1p50 / 1e2,  0x1p50 / 1e3,  0x1p50 / 1e4,  0x1p50 / 1e5,
    0x1p50 / 1e6, 0x1p50 / 1e7, 0x1p50 / 1e8,  0x1p50 / 1e9,  0x1p50 / 1e10, 0x1p50 / 1e11,
    0x1p50 / 1e12, 0x1p50 / 1e13, 0x1p50 / 1e14, 0x1p50 / 1e15};

// Any value and precision: std::to_chars rounds correctly (ties to the
// even digit).
void put_fixed_exact(char* out, long w, int d, bool neg, double a) {
  if (w < d + 1) return stars(out, w);
  DigitBuffer digits(static_cast<std::size_t>(d) + 330);
  char* buf = digits.data();
  auto r = std::to_chars(buf, buf + digits.size(), a, std::chars_format::fixed, d);
  std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
  std::size_t point = s.find('.');
  std::string_view ip = s.substr(0, point);
  std::string_view fp = point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
  if (ip == "0") ip = {};
  lay_fixed(out, w, neg, ip, fp);
}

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
constexpr long kWordFixedMinWidth = 10;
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

// With `spill`, up to kFastWidth bytes after the field may be overwritten.
void put_fixed(char* out, long w, int d, double v, bool spill, bool single) {
  if (!std::isfinite(v)) return stars(out, w);
  bool neg = std::signbit(v);
  double a = std::fabs(v);
  if (d > 15 || !(a < kFixedLimit[d])) return put_fixed_exact(out, w, d, neg, a);
  // The value in units of the last decimal, as an integer (below 10^16).
  const bool exact = single && d <= kExactScale;
  if (kFastDigits && spill && w <= kFastWidth) {
    if (exact && w >= kWordFixedMinWidth && d >= 1 && d <= 7 && put_fixed_word(out, w, d, kPow10[d], v)) return;
    if (d <= 8 && put_fixed_short(out, w, d, kPow10[d], v, exact)) return;
  }
  const double scaled = a * kPow10[d];
  std::uint64_t n = exact ? round_exact(scaled) : round_scaled(scaled, a, kPow10[d], false);
  bool zero = false;
  if (n >= kPow10i[d]) {
    // Digits before the point: all digits of n, the sign and the point
    // must fit.
    long room = w - 1 - (neg ? 1 : 0);
    if (room < 1 || (room < 20 && n >= kPow10i[room])) return stars(out, w);
  } else {
    long len = (neg ? 1 : 0) + 1 + d;
    zero = len + 1 <= w || d == 0;
    if (zero) ++len;
    if (len > w) return stars(out, w);
  }
  // The digits from the last one: the decimals, the point, the rest.
  char* q = out + w;
  int c = d;
  for (; c >= 2; c -= 2) {
    q -= 2;
    std::memcpy(q, kPairs + 2 * (n % 100), 2);
    n /= 100;
  }
  if (c) {
    *--q = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  *--q = '.';
  if (n)
    q = digits_back(q, n);
  else if (zero)
    *--q = '0';
  if (neg) *--q = '-';
  blanks(out, q - out);
}

// ---------------------------------------------------------------------
// Ew.d[Ee] as [-][0].dddE+xx and ESw.d[Ee] as [-]d.dddE+xx.  Without Ee
// an exponent beyond 99 drops the letter: 0.ddd+xxx.

// The exponent part for exponent ex, ending before end; returns its
// start, or nullptr when the exponent does not fit its digits.
inline char* exponent_back(char* end, const Edit& e, int ex) {
  int ax = ex < 0 ? -ex : ex;
  char sign = ex < 0 ? '-' : '+';
  char* q;
  if (e.e == 0) {
    if (ax <= 99) {
      q = end - 2;
      std::memcpy(q, kPairs + 2 * ax, 2);
      *--q = sign;
      *--q = 'E';
      return q;
    }
    if (ax > 999) return nullptr;
    q = count_digits_back(end, static_cast<std::uint64_t>(ax), 3);
    *--q = sign;
    return q;
  }
  if (e.e > 9 || static_cast<std::uint64_t>(ax) >= kPow10i[e.e]) return nullptr;
  q = count_digits_back(end, static_cast<std::uint64_t>(ax), e.e);
  *--q = sign;
  *--q = 'E';
  return q;
}

// Lays out nd significant digits (the integer n, or the text dig when
// it is given) with exponent ex.
void lay_exp(char* out, const Edit& e, bool neg, std::uint64_t n, const char* dig, int nd, int ex) {
  long w = e.w;
  long xl = e.e == 0 ? 4 : e.e + 2;
  bool sci = e.kind == EditKind::ES;
  long len = (neg ? 1 : 0) + 1 + nd + xl;  // sign, point, digits, exponent
  bool zero = !sci && len + 1 <= w;
  if (zero) ++len;
  if (len > w) return stars(out, w);
  char* q = exponent_back(out + w, e, ex);
  if (!q) return stars(out, w);
  if (dig) {
    q -= nd - (sci ? 1 : 0);
    std::memcpy(q, dig + (sci ? 1 : 0), static_cast<std::size_t>(nd - (sci ? 1 : 0)));
    *--q = '.';
    if (sci) *--q = dig[0];
  } else if (sci) {
    std::uint64_t head = n / kPow10i[nd - 1];
    q = count_digits_back(q, n - head * kPow10i[nd - 1], nd - 1);
    *--q = '.';
    *--q = static_cast<char>('0' + head);
  } else {
    q = count_digits_back(q, n, nd);
    *--q = '.';
  }
  if (zero) *--q = '0';
  if (neg) *--q = '-';
  blanks(out, q - out);
}

// Ew.d with d <= 8, w <= kFastWidth and an exponent of two digits: the
// digits of n (nd of them, n < 10^nd) left to right as in put_fixed,
// then the exponent over what the digit word left beyond them.
inline void put_exp_short(char* out, long w, bool neg, std::uint64_t n, int nd, int ex) {
  long len = (neg ? 1 : 0) + 1 + nd + 4;
  bool zero = len + 1 <= w;
  if (zero) ++len;
  if (len > w) return stars(out, w);
  std::memcpy(out, kBlanks16, 16);
  char* q = out + (w - len);
  if (neg) *q++ = '-';
  if (zero) *q++ = '0';
  *q++ = '.';
  std::uint64_t digits = eight_digits(static_cast<std::uint32_t>(n * kPow10i[8 - nd]));
  std::memcpy(q, &digits, 8);
  q += nd;
  int ax = ex < 0 ? -ex : ex;
  q[0] = 'E';
  q[1] = ex < 0 ? '-' : '+';
  std::memcpy(q + 2, kPairs + 2 * ax, 2);
}

// Whether Ew.d or ESw.d without Ee, with nd significant digits, takes
// put_exp_word: a field of at most kFastWidth columns wide enough that
// neither the sign nor the zero before the point of E is ever dropped and
// no value with an exponent of two digits overflows it.
constexpr bool exp_word_fits(long w, int nd, bool sci) {
  return kFastDigits && w <= kFastWidth && nd >= 1 && nd <= 8 && w >= nd + (sci ? 6 : 7);
}

// Ew.d ([-]0.ddddE+xx) or ESw.d ([-]d.dddE+xx) of the nd significant
// digits n (n < 10^nd) with exponent ex (|ex| <= 99) in a field that
// exp_word_fits: every part stands at a fixed place from the end of the
// field, the digits one word of eight whose excess the exponent takes.
// Up to kFastWidth bytes after the field are overwritten.
inline void put_exp_word(char* out, long w, bool sci, bool neg, std::uint32_t n, int nd, int ex) {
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
  std::uint16_t pair;
  std::memcpy(&pair, kPairs + 2 * (ex < 0 ? -ex : ex), 2);
  const std::uint32_t part = 'E' | static_cast<std::uint32_t>(ex < 0 ? '-' : '+') << 8 | std::uint32_t(pair) << 16;
  std::memcpy(x, &part, 4);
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

// Whether Ew.d without Ee takes put_exp_bare: a field of at most
// kFastWidth columns exactly as wide as a positive value with an
// exponent of two digits needs without the zero before the point
// (E10.5: ".12345E+02"), where a negative value never fits.
constexpr bool exp_bare_fits(long w, int nd, bool sci) {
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
  std::uint16_t pair;
  std::memcpy(&pair, kPairs + 2 * (ex < 0 ? -ex : ex), 2);
  const std::uint32_t part = 'E' | static_cast<std::uint32_t>(ex < 0 ? '-' : '+') << 8 | std::uint32_t(pair) << 16;
  std::memcpy(out + 1 + nd, &part, 4);
  return true;
}

// With `spill`, up to kFastWidth bytes after the field may be overwritten.
void put_exp(char* out, const Edit& e, double v, bool spill, bool single) {
  long w = e.w;
  bool sci = e.kind == EditKind::ES;
  if (!std::isfinite(v) || (!sci && e.d == 0)) return stars(out, w);
  int nd = sci ? e.d + 1 : e.d;  // significant digits
  bool neg = std::signbit(v);
  double a = std::fabs(v);
  if (nd <= 15) {
    const bool word = spill && e.e == 0 && exp_word_fits(w, nd, sci);
    const bool short_e = spill && kFastDigits && !sci && e.e == 0 && w <= kFastWidth && nd <= 8;
    if (a == 0) {
      if (word) return put_exp_word(out, w, sci, neg, 0, nd, 0);
      if (short_e) return put_exp_short(out, w, neg, 0, nd, 0);
      return lay_exp(out, e, neg, 0, nullptr, nd, 0);
    }
    std::uint64_t n;
    int k;
    if (a >= 0x1p-1000 && a < 0x1p1000 && significand(a, nd, single, n, k)) {
      const int ex = sci ? k : k + 1;
      if (ex >= -99 && ex <= 99) {
        if (word) return put_exp_word(out, w, sci, neg, static_cast<std::uint32_t>(n), nd, ex);
        if (short_e) return put_exp_short(out, w, neg, n, nd, ex);
      }
      return lay_exp(out, e, neg, n, nullptr, nd, ex);
    }
  }
  // Any value and precision: "d.ddde+xx" from std::to_chars.
  if (w < nd + 1) return stars(out, w);
  DigitBuffer digits(static_cast<std::size_t>(nd) + 16);
  char* buf = digits.data();
  auto r = std::to_chars(buf, buf + digits.size(), a, std::chars_format::scientific, nd - 1);
  const char* x = static_cast<const char*>(std::memchr(buf, 'e', static_cast<std::size_t>(r.ptr - buf)));
  int ex = 0;
  std::from_chars(x + (x[1] == '+' ? 2 : 1), r.ptr, ex);
  // Gather the digits: the leading one moves next to the rest.
  if (nd > 1) buf[1] = buf[0];
  const char* dig = nd > 1 ? buf + 1 : buf;
  if (a == 0) ex = sci ? 0 : -1;
  lay_exp(out, e, neg, 0, dig, nd, sci ? ex : ex + 1);
}

// ---------------------------------------------------------------------
// Aw: the leftmost w characters of a longer text; a shorter one is
// right-justified.

void put_text(char* out, long w, const char* s, long n) {
  if (n >= w) {
    if (w > 0) detail::copy_short(out, s, static_cast<std::size_t>(w));
    return;
  }
  blanks(out, w - n);
  if (n > 0) detail::copy_short(out + (w - n), s, static_cast<std::size_t>(n));
}

const char* type_name(ItemType t) {
  switch (t) {
    case ItemType::Int: return "an integer";
    case ItemType::Long: return "an integer";
    case ItemType::Float: return "a real";
    case ItemType::Double: return "a real";
    default: return "a text";
  }
}

[[noreturn]] void mismatch(const RecordFormat& f, long item, ItemType t, const char* wanted) {
  throw std::logic_error("record format " + f.text() + ": item " + std::to_string(item) + " is " +
                         type_name(t) + " where the format needs " + wanted);
}

// The value at p, a float when single, else a double.
inline double load_real(const char* p, bool single) {
  if (single) {
    float x;
    std::memcpy(&x, p, sizeof x);
    return x;
  }
  double v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Steps through the values of the items of one write.
struct Cursor {
  const WriteItem* it;
  const WriteItem* end;
  const char* p = nullptr;  // the current value
  long left = 0;            // values left in the current item, the current one included
  long count = 1;           // number of the current value, from 1, for messages

  Cursor(const WriteItem* items, int n) : it(items), end(items + n) { skip(); }
  bool done() const { return it == end; }
  const char* value() const { return p; }
  void advance() {
    ++count;
    p += it->stride;
    if (--left == 0) {
      ++it;
      skip();
    }
  }
  // Past k values of the current item (k <= left).
  void advance(long k) {
    count += k;
    p += it->stride * k;
    left -= k;
    if (left == 0) {
      ++it;
      skip();
    }
  }
  void skip() {
    while (it != end && it->n <= 0) ++it;
    if (it != end) {
      p = static_cast<const char*>(it->p);
      left = it->n;
    }
  }
};

// The edits of a format laid out flat, stepped through as FormatWalker
// steps through the format itself.
struct FlatSteps {
  const Edit* p;
  const Edit* stop;
  const RecordFormat* f;

  explicit FlatSteps(const RecordFormat& format) : p(format.first_run()), stop(format.first_run_end()), f(&format) {}
  const Edit* next() { return p != stop ? p++ : nullptr; }
  // Equal numeric edits from the one just returned on, itself included.
  int equal_ahead() const { return p[-1].repeat; }
  // Past k - 1 more of them.
  void take(int k) { p += k - 1; }
  void revert() {
    p = f->second_run();
    stop = f->second_run_end();
  }
};

}  // namespace

// ---------------------------------------------------------------------
// OutputFile

OutputFile::OutputFile(OutputFile&& o) noexcept
    : f_(o.f_), owned_(o.owned_), name_(std::move(o.name_)), workers_(o.workers_), behind_(std::move(o.behind_)) {
  o.f_ = nullptr;
  o.owned_ = false;
}

OutputFile& OutputFile::operator=(OutputFile&& o) noexcept {
  if (this != &o) {
    behind_.reset();  // waits for the buffers of the file replaced
    if (owned_ && f_) std::fclose(f_);
    f_ = o.f_;
    owned_ = o.owned_;
    name_ = std::move(o.name_);
    workers_ = o.workers_;
    behind_ = std::move(o.behind_);
    o.f_ = nullptr;
    o.owned_ = false;
  }
  return *this;
}

OutputFile::~OutputFile() {
  behind_.reset();
  if (owned_ && f_) std::fclose(f_);
}

// A file that could not be written is closed as it stands: the failure
// is reported once, and the run ends with it.
void OutputFile::fail(int err) {
  const std::string message = "cannot write report file " + name_ + ": " + std::strerror(err);
  if (behind_) behind_->wait();
  behind_.reset();
  if (owned_ && f_) std::fclose(f_);
  f_ = nullptr;
  owned_ = false;
  throw OutputError(message);
}

void OutputFile::open(std::string_view name) {
  close();
  std::string n(name);
  std::FILE* f = std::fopen(n.c_str(), "wb");
  if (!f) throw OutputError("cannot create report file " + n + ": " + std::strerror(errno));
  // Writes already come in large chunks.
  std::setvbuf(f, nullptr, _IONBF, 0);
  f_ = f;
  owned_ = true;
  name_ = std::move(n);
  if (workers_) behind_ = std::make_unique<WriteBehind>(f, *workers_);
}

void OutputFile::attach_standard_output() {
  close();
  f_ = stdout;
  owned_ = false;
  name_ = "standard output";
}

void OutputFile::close() {
  if (!f_) return;
  const int late = behind_ ? behind_->wait() : 0;
  behind_.reset();
  std::FILE* f = f_;
  bool owned = owned_;
  f_ = nullptr;
  owned_ = false;
  if (owned) {
    if (std::fclose(f) != 0 && late == 0) fail(errno);
    if (late) fail(late);
  } else {
    std::fflush(f);
  }
}

void OutputFile::write(const char* p, std::size_t n) {
  if (n == 0) return;
  settle();
  if (std::fwrite(p, 1, n, f_) != n) fail(errno);
}

void OutputFile::settle() {
  if (behind_)
    if (int err = behind_->wait()) fail(err);
}

void OutputFile::write_later(std::unique_ptr<char[]> buf, std::size_t cap, std::size_t n) {
  if (!behind_) return write(buf.get(), n);
  if (int err = behind_->error()) fail(err);
  behind_->hand_over(std::move(buf), cap, n);
}

void OutputFile::sync() {
  if (!f_) return;
  settle();
  if (std::fflush(f_) != 0) fail(errno);
}

// ---------------------------------------------------------------------
// TextSink

TextSink::TextSink(TextSink&& o) noexcept : initial_(o.initial_) { *this = std::move(o); }

TextSink& TextSink::operator=(TextSink&& o) noexcept {
  if (this != &o) {
    buf_ = std::move(o.buf_);
    initial_ = o.initial_;
    cap_ = o.cap_;
    line_ = o.line_;
    pos_ = o.pos_;
    end_ = o.end_;
    formats_ = std::move(o.formats_);
    o.cap_ = 0;
    o.line_ = 0;
    o.pos_ = o.end_ = 0;
  }
  return *this;
}

void TextSink::finish(OutputFile& file) {
  if (!file.is_open()) return;
  try {
    TextSink::flush();
  } catch (...) {
    release();
    file.close();
    throw;
  }
  release();
  file.close();
}

void TextSink::release() {
  buf_.reset();
  cap_ = 0;
  line_ = 0;
  pos_ = end_ = 0;
}

void TextSink::not_accepting() const { throw std::logic_error("write to a report file that is not open"); }

// Room for `need` characters from the start of the current line: the
// completed lines are handed on and the current line moves to the front;
// a line longer than the whole buffer makes the buffer grow.
void TextSink::make_room(std::size_t need) {
  if (line_ > 0) pass_completed();
  if (need > cap_) {
    std::size_t cap = cap_ ? cap_ : initial_;
    while (cap < need) cap *= 2;
    std::unique_ptr<char[]> b(new char[cap]);
    if (end_ > 0) std::memcpy(b.get(), buf_.get(), static_cast<std::size_t>(end_));
    buf_ = std::move(b);
    cap_ = cap;
  }
}

// The place of a field of w columns at the current position; columns
// skipped over since the last write become blanks.  The buffer holds
// kSpill bytes more than the line needs: a field that extends the line may
// write scratch bytes there, beyond the columns written so far.
inline char* TextSink::field(long w) {
  constexpr std::size_t kSpill = 16;
  long start = pos_;
  long stop = start + w;
  long high = stop > end_ ? stop : end_;
  if (line_ + static_cast<std::size_t>(high) + 1 + kSpill > cap_)
    make_room(static_cast<std::size_t>(high) + 1 + kSpill);
  char* l = buf_.get() + line_;
  if (start > end_) {
    // A short gap by one store of blanks; the field and the spill room
    // take what goes beyond it.
    if (start - end_ <= static_cast<long>(kSpill))
      std::memcpy(l + end_, "                ", kSpill);
    else
      std::memset(l + end_, ' ', static_cast<std::size_t>(start - end_));
  }
  end_ = high;
  pos_ = stop;
  return l + start;
}

void TextSink::put(const char* s, long n) {
  if (n > 0) std::memcpy(field(n), s, static_cast<std::size_t>(n));
}

void TextSink::end_line() {
  if (line_ + static_cast<std::size_t>(end_) + 1 > cap_) make_room(static_cast<std::size_t>(end_) + 1);
  buf_[line_ + static_cast<std::size_t>(end_)] = '\n';
  line_ += static_cast<std::size_t>(end_) + 1;
  pos_ = end_ = 0;
}

// k values of one run, stride bytes apart, in k fields of the numeric
// edit e, side by side: room is made once, and each field but the last
// spills into the next one, which overwrites it.
void TextSink::put_reals(const Edit& e, long k, const char* p, long stride, bool single) {
  const long w = e.w;
  const bool spill = pos_ + w * k >= end_;
  char* out = field(w * k);
  const bool fixed = e.kind == EditKind::F;
  const bool short_field = spill && kFastDigits && w <= kFastWidth;
  if (fixed && single && short_field && w >= kWordFixedMinWidth && e.d >= 1 && e.d <= 7) {
    // The commonest run of a report, F fields of single-precision values
    // such as F10.3, half of them positive zeros: those are a copy of the
    // zero field laid out once for the run.
    // The loop is compiled once for each count of decimals, so that the
    // shifts and masks that depend on it are constants.
    // The zero field: blanks, the units digit, the point and d zeros,
    // as put_fixed_word lays out zero (beyond the field, scratch).
    char zero[32];
    std::memcpy(zero, kBlanks16, 16);
    std::memcpy(zero + 16, kBlanks16, 16);
    std::memcpy(zero + (w - e.d - 2), "0.0000000", 9);
    // The loop takes its bounds by value: the fields it writes through a
    // char pointer could otherwise be any of them, reloaded every field.
    const auto run = [&zero]<int D>(char* to, const char* from, long count, long step, long width) {
      for (long i = 0; i < count; ++i, from += step, to += width) {
        float x;
        std::memcpy(&x, from, sizeof x);
        if (std::bit_cast<std::uint32_t>(x) == 0) {
          std::memcpy(to, zero, 16);
          continue;
        }
        if (!put_fixed_word(to, width, D, kPow10[D], x)) put_fixed(to, width, D, x, true, true);
      }
    };
    switch (e.d) {
      case 1: return run.template operator()<1>(out, p, k, stride, w);
      case 2: return run.template operator()<2>(out, p, k, stride, w);
      case 3: return run.template operator()<3>(out, p, k, stride, w);
      case 4: return run.template operator()<4>(out, p, k, stride, w);
      case 5: return run.template operator()<5>(out, p, k, stride, w);
      case 6: return run.template operator()<6>(out, p, k, stride, w);
      default: return run.template operator()<7>(out, p, k, stride, w);
    }
  }
  if (fixed && single && short_field && e.d <= kExactScale) {
    // F fields of other precisions.
    const int d = e.d;
    const double scale = kPow10[d];
    for (long i = 0; i < k; ++i, p += stride, out += w) {
      const double v = load_real(p, true);
      if (std::bit_cast<std::uint64_t>(v) == 0 && put_positive_zero(out, e)) continue;
      if (!put_fixed_short(out, w, d, scale, v, true)) put_fixed(out, w, d, v, true, true);
    }
    return;
  }
  // E and ES fields without an exponent width, as the reach, reservoir
  // and septic lines have them, have their parts at fixed places; their
  // positive zeros are a copy of the zero field laid out once for the run.
  const bool sci = e.kind == EditKind::ES;
  const int nd = sci ? e.d + 1 : e.d;
  if (!fixed && spill && e.e == 0 && exp_word_fits(w, nd, sci)) {
    char zero[32];
    std::memcpy(zero, kBlanks16, 16);
    std::memcpy(zero + 16, kBlanks16, 16);
    // "0.ddd" of E, "0.dd" of ES, then the exponent "E+00", as
    // put_exp_word lays out zero.
    std::memcpy(zero + (w - 4 - nd - (sci ? 1 : 2)), "0.00000000", 10);
    std::memcpy(zero + (w - 4), "E+00", 4);
    // Compiled once for single and once for double precision, the
    // bounds by value as in the F runs.
    const auto run = [&zero, &e]<bool Single>(char* to, const char* from, long count, long step, long width,
                                              bool scientific, int digits) {
      for (long i = 0; i < count; ++i, from += step, to += width) {
        const double v = load_real(from, Single);
        if (std::bit_cast<std::uint64_t>(v) == 0) {
          std::memcpy(to, zero, 16);
          continue;
        }
        if (!put_exp_fast(to, width, scientific, digits, v, Single)) put_exp(to, e, v, true, Single);
      }
    };
    if (single) return run.template operator()<true>(out, p, k, stride, w, sci, nd);
    return run.template operator()<false>(out, p, k, stride, w, sci, nd);
  }
  for (long i = 0; i < k; ++i, p += stride, out += w) {
    const double v = load_real(p, single);
    if (spill && std::bit_cast<std::uint64_t>(v) == 0 && put_positive_zero(out, e)) continue;
    if (fixed)
      put_fixed(out, w, e.d, v, spill, single);
    else
      put_exp(out, e, v, spill, single);
  }
}

template <class Steps>
void TextSink::write_steps(const RecordFormat& f, Steps walk, const WriteItem* items, int count) {
  Cursor c(items, count);
  for (;;) {
    const Edit* e = walk.next();
    if (!e) {
      if (c.done()) break;
      if (!f.has_data_edit())
        throw std::logic_error("record format " + f.text() + " has no edit for the items given");
      // Items remain: a new line from the reversion point.
      end_line();
      walk.revert();
      continue;
    }
    switch (e->kind) {
      case EditKind::I: {
        if (c.done()) goto finished;
        long v;
        const char* p = c.value();
        if (c.it->type == ItemType::Int)
          v = *reinterpret_cast<const int*>(p);
        else if (c.it->type == ItemType::Long)
          v = *reinterpret_cast<const long*>(p);
        else
          mismatch(f, c.count, c.it->type, "an integer");
        const bool spill = pos_ + e->w >= end_;
        char* out = field(e->w);
        c.advance();
        if (!(kFastDigits && spill && e->w >= 1 && e->w <= kWordIntWidth && e->d <= 1 && (e->d == 1 || v != 0) &&
              put_int_word(out, e->w, v)))
          put_int(out, e->w, e->d, v);
        break;
      }
      case EditKind::F:
      case EditKind::E:
      case EditKind::ES: {
        if (c.done()) goto finished;
        const bool single = c.it->type == ItemType::Float;
        if (!single && c.it->type != ItemType::Double) mismatch(f, c.count, c.it->type, "a real");
        const double v = load_real(c.value(), single);
        if constexpr (std::is_same_v<Steps, FlatSteps>) {
          const long k = std::min<long>(walk.equal_ahead(), c.left);
          if (k > 1) {
            put_reals(*e, k, c.value(), c.it->stride, single);
            walk.take(static_cast<int>(k));
            c.advance(k);
            break;
          }
        }
        // A field that extends the line may write beyond its end.
        const bool spill = pos_ + e->w >= end_;
        char* out = field(e->w);
        c.advance();
        if (spill && std::bit_cast<std::uint64_t>(v) == 0 && put_positive_zero(out, *e)) break;
        if (spill && e->kind == EditKind::E && e->e == 0 && exp_bare_fits(e->w, e->d, false) &&
            put_exp_bare(out, e->w, e->d, v, single))
          break;
        if (e->kind == EditKind::F)
          put_fixed(out, e->w, e->d, v, spill, single);
        else
          put_exp(out, *e, v, spill, single);
        break;
      }
      case EditKind::A: {
        if (c.done()) goto finished;
        const char* p = c.value();
        const char* s;
        long n;
        switch (c.it->type) {
          case ItemType::Chars:
            s = p;
            n = c.it->len;
            break;
          case ItemType::View: {
            const auto* v = reinterpret_cast<const std::string_view*>(p);
            s = v->data();
            n = static_cast<long>(v->size());
            break;
          }
          case ItemType::CString:
            s = *reinterpret_cast<const char* const*>(p);
            n = static_cast<long>(std::strlen(s));
            break;
          default:
            mismatch(f, c.count, c.it->type, "a text");
        }
        long w = e->w > 0 ? e->w : n;
        put_text(field(w), w, s, n);
        c.advance();
        break;
      }
      case EditKind::Colon:
        if (c.done()) goto finished;
        break;
      case EditKind::Slash:
        end_line();
        break;
      case EditKind::X:
      case EditKind::TR:
        pos_ += e->w;
        break;
      case EditKind::T:
        pos_ = e->w - 1;
        break;
      case EditKind::TL:
        pos_ = pos_ > e->w ? pos_ - e->w : 0;
        break;
      case EditKind::Literal: {
        const std::string& t = f.literal(e->aux);
        put(t.data(), static_cast<long>(t.size()));
        break;
      }
      case EditKind::GroupBegin:
      case EditKind::GroupEnd:
        break;
    }
  }
finished:
  end_line();
}

void TextSink::write_items(const RecordFormat& f, const WriteItem* items, int count) {
  if (!accepting()) not_accepting();
  pos_ = end_ = 0;
  if (f.is_flat())
    write_steps(f, FlatSteps(f), items, count);
  else
    write_steps(f, FormatWalker(f), items, count);
  record_done();
}

void TextSink::line(std::string_view text) {
  if (!accepting()) not_accepting();
  pos_ = end_ = 0;
  put(text.data(), static_cast<long>(text.size()));
  end_line();
  record_done();
}

void TextSink::flush() {
  // A record is always complete between writes.
  if (line_ > 0) pass_completed();
  settle();
}

// Hands the completed lines on and moves the line being written to the
// front: of a fresh buffer when the sink takes the full one to write it
// later, of the same buffer when the lines were written at once.
void TextSink::pass_completed() {
  if (std::unique_ptr<char[]> next = spare(cap_)) {
    if (end_ > 0) std::memcpy(next.get(), buf_.get() + line_, static_cast<std::size_t>(end_));
    std::unique_ptr<char[]> full = std::exchange(buf_, std::move(next));
    const std::size_t n = line_;
    line_ = 0;
    hand_on(std::move(full), cap_, n);
    return;
  }
  drain(buf_.get(), line_);
  std::memmove(buf_.get(), buf_.get() + line_, static_cast<std::size_t>(end_));
  line_ = 0;
}

// ---------------------------------------------------------------------
// FileSink

FileSink::~FileSink() { close_reporting(*this); }

void FileSink::close() { finish(file_); }

// ---------------------------------------------------------------------
// ReportFile

struct ReportFile::Behind {
  explicit Behind(ReportWorkers& workers) : queue(sink, workers) { sink.use(workers); }
  FileSink sink;
  FormatBehind queue;  // destroyed first: waits for the records
};

ReportFile::ReportFile() : TextSink(FileSink::kBufferSize) {}

ReportFile::ReportFile(ReportFile&& o) noexcept
    : TextSink(std::move(o)),
      file_(std::move(o.file_)),
      workers_(o.workers_),
      behind_(std::move(o.behind_)),
      name_(std::move(o.name_)) {}

ReportFile& ReportFile::operator=(ReportFile&& o) noexcept {
  if (this != &o) {
    close_reporting(*this);
    TextSink::operator=(std::move(o));
    file_ = std::move(o.file_);
    workers_ = o.workers_;
    behind_ = std::move(o.behind_);
    name_ = std::move(o.name_);
  }
  return *this;
}

ReportFile::~ReportFile() { close_reporting(*this); }

void ReportFile::open(std::string_view name) {
  close();
  if (!workers_) {
    file_.open(name);
    name_ = std::string(name);
    return;
  }
  auto b = std::make_unique<Behind>(*workers_);
  b->sink.open(name);
  behind_ = std::move(b);
  name_ = std::string(name);
}

void ReportFile::open_standard_output() {
  close();
  name_.clear();
  file_.attach_standard_output();
}

// A named file is open from open() to close(), or to the failure that ended
// it, as this thread sees it: the sink's own state belongs to the
// formatting thread meanwhile.
bool ReportFile::is_open() const { return behind_ != nullptr || file_.is_open(); }

const std::string& ReportFile::name() const { return name_.empty() ? file_.name() : name_; }

void ReportFile::drop_behind() {
  std::unique_ptr<Behind> b = std::move(behind_);
  std::exception_ptr e = std::current_exception();
  try {
    b->queue.settle();
  } catch (...) {
  }
  // Closes the file with what was formatted before the failure (nothing
  // more when the failure was its write).
  b.reset();
  std::rethrow_exception(e);
}

void ReportFile::write_items(const RecordFormat& f, const WriteItem* items, int count) {
  if (!behind_) return TextSink::write_items(f, items, count);
  try {
    behind_->queue.record(f, items, count);
  } catch (...) {
    drop_behind();
  }
}

void ReportFile::line(std::string_view text) {
  if (!behind_) return TextSink::line(text);
  try {
    behind_->queue.line(text);
  } catch (...) {
    drop_behind();
  }
}

void ReportFile::flush() {
  if (!behind_) return TextSink::flush();
  try {
    behind_->queue.settle();
    behind_->sink.flush();
  } catch (...) {
    drop_behind();
  }
}

void ReportFile::close() {
  if (behind_) {
    try {
      behind_->queue.settle();
      behind_->sink.close();
    } catch (...) {
      drop_behind();
    }
    behind_.reset();
    return;
  }
  finish(file_);
}

void ReportFile::record_done() {
  if (file_.is_standard_output()) {
    TextSink::flush();
    file_.sync();
  }
}

}  // namespace ws

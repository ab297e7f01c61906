#include "common/numeric_edits.h"

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

namespace ws::edits {

namespace {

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

}  // namespace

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

}  // namespace ws::edits

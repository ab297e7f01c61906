#include "common/report_writer.h"

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace ws {

namespace {

// ---------------------------------------------------------------------
// Digits

constexpr double kPow10[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kPow10i[20] = {1ull,
                                       10ull,
                                       100ull,
                                       1000ull,
                                       10000ull,
                                       100000ull,
                                       1000000ull,
                                       10000000ull,
                                       100000000ull,
                                       1000000000ull,
                                       10000000000ull,
                                       100000000000ull,
                                       1000000000000ull,
                                       10000000000000ull,
                                       100000000000000ull,
                                       1000000000000000ull,
                                       10000000000000000ull,
                                       100000000000000000ull,
                                       1000000000000000000ull,
                                       10000000000000000000ull};

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the decimal digits of v, at least min_count of them (leading
// zeros), so that they end just before end; returns where they start.
char* digits_back(char* end, std::uint64_t v, int min_count) {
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

void stars(char* out, long w) { std::memset(out, '*', static_cast<std::size_t>(w)); }
void blanks(char* out, long w) {
  if (w > 0) std::memset(out, ' ', static_cast<std::size_t>(w));
}

// Rounds s (a non-negative value below 2^52, known to within tol of the
// exact product it stands for) to the nearest integer.  Returns false
// when s lies too close to a half for the rounding to be decided here;
// the caller then takes the exact path.
inline bool round_scaled(double s, double tol, std::uint64_t& n) {
  n = static_cast<std::uint64_t>(s);
  double frac = s - static_cast<double>(n);  // exact: s has no bits below its units' fraction
  if (frac > 0.5 + tol) {
    ++n;
    return true;
  }
  return frac < 0.5 - tol;
}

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
  char tmp[24];
  char* end = tmp + sizeof tmp;
  char* b = digits_back(end, u, 1);
  long nd = end - b;
  long body = nd > m ? nd : m;
  long len = body + (neg ? 1 : 0);
  if (len > w) return stars(out, w);
  char* q = out + (w - len);
  blanks(out, w - len);
  if (neg) *q++ = '-';
  for (long k = nd; k < body; ++k) *q++ = '0';
  std::memcpy(q, b, static_cast<std::size_t>(nd));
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

// Largest value whose scaled form a * 10^d stays below 2^50.
constexpr double kFixedLimit[16] = {
    0x1p50 / 1e0, 0x1p50 / 1e1, 0x1p50 / 1e2,  0x1p50 / 1e3,  0x1p50 / 1e4,  0x1p50 / 1e5,
    0x1p50 / 1e6, 0x1p50 / 1e7, 0x1p50 / 1e8,  0x1p50 / 1e9,  0x1p50 / 1e10, 0x1p50 / 1e11,
    0x1p50 / 1e12, 0x1p50 / 1e13, 0x1p50 / 1e14, 0x1p50 / 1e15};

// The exact path: std::to_chars rounds the value correctly (ties to the
// even digit) for any precision.
void put_fixed_exact(char* out, long w, int d, bool neg, double a) {
  if (w < d + 1) return stars(out, w);
  char local[512];
  std::string big;
  char* buf = local;
  std::size_t size = sizeof local;
  if (static_cast<std::size_t>(d) + 330 > size) {
    big.resize(static_cast<std::size_t>(d) + 330);
    buf = big.data();
    size = big.size();
  }
  auto r = std::to_chars(buf, buf + size, a, std::chars_format::fixed, d);
  std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
  std::size_t point = s.find('.');
  std::string_view ip = s.substr(0, point);
  std::string_view fp = point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
  if (ip == "0") ip = {};
  lay_fixed(out, w, neg, ip, fp);
}

void put_fixed(char* out, long w, int d, double v) {
  if (!std::isfinite(v)) return stars(out, w);
  bool neg = std::signbit(v);
  double a = std::fabs(v);
  if (d <= 15 && a < kFixedLimit[d]) {
    // a * 10^d is exact for a float value and d <= 9, and within half a
    // unit in the last place otherwise.
    double s = a * kPow10[d];
    std::uint64_t n;
    if (round_scaled(s, s * 0x1p-52, n)) {
      char tmp[24];
      char* end = tmp + sizeof tmp;
      char* b = digits_back(end, n, d + 1);
      std::string_view ip(b, static_cast<std::size_t>(end - d - b));
      if (ip.size() == 1 && ip[0] == '0') ip = {};
      lay_fixed(out, w, neg, ip, std::string_view(end - d, static_cast<std::size_t>(d)));
      return;
    }
  }
  put_fixed_exact(out, w, d, neg, a);
}

// ---------------------------------------------------------------------
// Ew.d[Ee] as [-][0].dddE+xx and ESw.d[Ee] as [-]d.dddE+xx.  Without Ee
// an exponent beyond 99 drops the letter: 0.ddd+xxx.

// a * 10^j, within a few units in the last place (|j| <= 66).
inline double scale10(double a, int j) {
  if (j >= 0) {
    while (j > 22) {
      a *= 1e22;
      j -= 22;
    }
    return a * kPow10[j];
  }
  j = -j;
  while (j > 22) {
    a /= 1e22;
    j -= 22;
  }
  return a / kPow10[j];
}

void lay_exp(char* out, const Edit& e, bool neg, const char* dig, int ndig, int ex) {
  long w = e.w;
  char xt[16];
  int xl;
  int ax = ex < 0 ? -ex : ex;
  char sign = ex < 0 ? '-' : '+';
  if (e.e == 0) {
    if (ax <= 99) {
      xt[0] = 'E';
      xt[1] = sign;
      std::memcpy(xt + 2, kPairs + 2 * ax, 2);
      xl = 4;
    } else if (ax <= 999) {
      xt[0] = sign;
      digits_back(xt + 4, static_cast<std::uint64_t>(ax), 3);
      xl = 4;
    } else {
      return stars(out, w);
    }
  } else {
    if (e.e > 9 || static_cast<std::uint64_t>(ax) >= kPow10i[e.e]) return stars(out, w);
    xt[0] = 'E';
    xt[1] = sign;
    digits_back(xt + 2 + e.e, static_cast<std::uint64_t>(ax), e.e);
    xl = 2 + e.e;
  }
  bool sci = e.kind == EditKind::ES;
  long len = (neg ? 1 : 0) + 1 + ndig + xl;  // sign, point, digits, exponent
  bool zero = !sci && len + 1 <= w;
  if (zero) ++len;
  if (len > w) return stars(out, w);
  char* q = out + (w - len);
  blanks(out, w - len);
  if (neg) *q++ = '-';
  if (sci) {
    *q++ = dig[0];
    *q++ = '.';
    std::memcpy(q, dig + 1, static_cast<std::size_t>(ndig - 1));
    q += ndig - 1;
  } else {
    if (zero) *q++ = '0';
    *q++ = '.';
    std::memcpy(q, dig, static_cast<std::size_t>(ndig));
    q += ndig;
  }
  std::memcpy(q, xt, static_cast<std::size_t>(xl));
}

void put_exp(char* out, const Edit& e, double v) {
  long w = e.w;
  bool sci = e.kind == EditKind::ES;
  if (!std::isfinite(v) || (!sci && e.d == 0)) return stars(out, w);
  int nd = sci ? e.d + 1 : e.d;  // significant digits
  bool neg = std::signbit(v);
  double a = std::fabs(v);
  // k: the power of ten of the leading digit of the rounded value.
  int k = 0;
  char small[24];
  if (a == 0) {
    if (nd <= static_cast<int>(sizeof small)) {
      std::memset(small, '0', static_cast<std::size_t>(nd));
      return lay_exp(out, e, neg, small, nd, 0);
    }
  } else if (nd <= 15 && a >= 0x1p-1000 && a < 0x1p1000) {
    int e2 = static_cast<int>((std::bit_cast<std::uint64_t>(a) >> 52) & 0x7ff) - 1023;
    k = (e2 * 78913) >> 18;  // floor(e2 * log10(2)): the leading power, or one below it
    int j = nd - 1 - k;
    if (j >= -66 && j <= 66) {
      double s = scale10(a, j);
      if (s >= kPow10[nd]) {
        ++k;
        --j;
        s = scale10(a, j);
      }
      std::uint64_t n;
      if (round_scaled(s, s * 0x1p-49, n)) {
        if (n == kPow10i[nd]) {
          n = kPow10i[nd - 1];
          ++k;
        }
        digits_back(small + nd, n, nd);
        return lay_exp(out, e, neg, small, nd, sci ? k : k + 1);
      }
    }
  }
  // The exact path: "d.ddde+xx" from std::to_chars.
  if (w < nd + 1) return stars(out, w);
  char local[512];
  std::string big;
  char* buf = local;
  std::size_t size = sizeof local;
  if (static_cast<std::size_t>(nd) + 16 > size) {
    big.resize(static_cast<std::size_t>(nd) + 16);
    buf = big.data();
    size = big.size();
  }
  auto r = std::to_chars(buf, buf + size, a, std::chars_format::scientific, nd - 1);
  const char* x = static_cast<const char*>(std::memchr(buf, 'e', static_cast<std::size_t>(r.ptr - buf)));
  int ex = 0;
  std::from_chars(x + (x[1] == '+' ? 2 : 1), r.ptr, ex);
  // Gather the digits in place: the leading digit moves next to the rest.
  if (nd > 1) buf[1] = buf[0];
  const char* dig = nd > 1 ? buf + 1 : buf;
  if (a == 0) ex = sci ? 0 : -1;
  lay_exp(out, e, neg, dig, nd, sci ? ex : ex + 1);
}

// ---------------------------------------------------------------------
// Aw: the leftmost w characters of a longer text; a shorter one is
// right-justified.

void put_text(char* out, long w, const char* s, long n) {
  if (n >= w) {
    std::memcpy(out, s, static_cast<std::size_t>(w));
    return;
  }
  blanks(out, w - n);
  std::memcpy(out + (w - n), s, static_cast<std::size_t>(n));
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

// Steps through the values of the items of one write.
struct Cursor {
  const WriteItem* it;
  const WriteItem* end;
  long k = 0;
  long count = 1;  // number of the current value, from 1, for messages

  Cursor(const WriteItem* items, int n) : it(items), end(items + n) { skip(); }
  bool done() const { return it == end; }
  const char* value() const { return static_cast<const char*>(it->p) + k * it->stride; }
  void advance() {
    ++count;
    if (++k >= it->n) {
      ++it;
      k = 0;
      skip();
    }
  }
  void skip() {
    while (it != end && it->n <= 0) ++it;
  }
};

}  // namespace

// ---------------------------------------------------------------------
// OutputFile

OutputFile::OutputFile(OutputFile&& o) noexcept : f_(o.f_), owned_(o.owned_), name_(std::move(o.name_)) {
  o.f_ = nullptr;
  o.owned_ = false;
}

OutputFile& OutputFile::operator=(OutputFile&& o) noexcept {
  if (this != &o) {
    if (owned_ && f_) std::fclose(f_);
    f_ = o.f_;
    owned_ = o.owned_;
    name_ = std::move(o.name_);
    o.f_ = nullptr;
    o.owned_ = false;
  }
  return *this;
}

OutputFile::~OutputFile() {
  if (owned_ && f_) std::fclose(f_);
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
}

void OutputFile::attach_standard_output() {
  close();
  f_ = stdout;
  owned_ = false;
  name_ = "standard output";
}

void OutputFile::close() {
  if (!f_) return;
  std::FILE* f = f_;
  bool owned = owned_;
  f_ = nullptr;
  owned_ = false;
  if (owned) {
    if (std::fclose(f) != 0) throw OutputError("cannot write report file " + name_ + ": " + std::strerror(errno));
  } else {
    std::fflush(f);
  }
}

void OutputFile::write(const char* p, std::size_t n) {
  if (n == 0) return;
  if (std::fwrite(p, 1, n, f_) != n)
    throw OutputError("cannot write report file " + name_ + ": " + std::strerror(errno));
}

void OutputFile::sync() {
  if (f_ && std::fflush(f_) != 0)
    throw OutputError("cannot write report file " + name_ + ": " + std::strerror(errno));
}

// ---------------------------------------------------------------------
// TextSink

TextSink::TextSink(TextSink&& o) noexcept
    : buf_(std::move(o.buf_)), initial_(o.initial_), cap_(o.cap_), line_(o.line_), pos_(o.pos_), end_(o.end_) {
  o.cap_ = 0;
  o.line_ = 0;
  o.pos_ = o.end_ = 0;
}

TextSink& TextSink::operator=(TextSink&& o) noexcept {
  if (this != &o) {
    buf_ = std::move(o.buf_);
    initial_ = o.initial_;
    cap_ = o.cap_;
    line_ = o.line_;
    pos_ = o.pos_;
    end_ = o.end_;
    o.cap_ = 0;
    o.line_ = 0;
    o.pos_ = o.end_ = 0;
  }
  return *this;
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
  if (line_ > 0) {
    drain(buf_.get(), line_);
    std::memmove(buf_.get(), buf_.get() + line_, static_cast<std::size_t>(end_));
    line_ = 0;
  }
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
// skipped over since the last write become blanks.
inline char* TextSink::field(long w) {
  long start = pos_;
  long stop = start + w;
  long high = stop > end_ ? stop : end_;
  if (line_ + static_cast<std::size_t>(high) + 1 > cap_) make_room(static_cast<std::size_t>(high) + 1);
  char* l = buf_.get() + line_;
  if (start > end_) std::memset(l + end_, ' ', static_cast<std::size_t>(start - end_));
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

void TextSink::write_items(const RecordFormat& f, const WriteItem* items, int count) {
  if (!accepting()) not_accepting();
  pos_ = end_ = 0;
  FormatWalker walk(f);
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
        put_int(field(e->w), e->w, e->d, v);
        c.advance();
        break;
      }
      case EditKind::F:
      case EditKind::E:
      case EditKind::ES: {
        if (c.done()) goto finished;
        double v;
        const char* p = c.value();
        if (c.it->type == ItemType::Float)
          v = *reinterpret_cast<const float*>(p);
        else if (c.it->type == ItemType::Double)
          v = *reinterpret_cast<const double*>(p);
        else
          mismatch(f, c.count, c.it->type, "a real");
        if (e->kind == EditKind::F)
          put_fixed(field(e->w), e->w, e->d, v);
        else
          put_exp(field(e->w), *e, v);
        c.advance();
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
  if (line_ > 0) {
    drain(buf_.get(), line_);
    // A record is always complete between writes: nothing to move.
    line_ = 0;
  }
}

// ---------------------------------------------------------------------
// ReportFile

ReportFile& ReportFile::operator=(ReportFile&& o) noexcept {
  if (this != &o) {
    try {
      close();
    } catch (const OutputError&) {
      // The file being replaced could not be completed; the new one is
      // taken over all the same.
    }
    TextSink::operator=(std::move(o));
    file_ = std::move(o.file_);
  }
  return *this;
}

ReportFile::~ReportFile() {
  try {
    close();
  } catch (const OutputError& e) {
    std::fprintf(stderr, "%s\n", e.what());
  }
}

void ReportFile::open(std::string_view name) {
  close();
  file_.open(name);
}

void ReportFile::open_standard_output() {
  close();
  file_.attach_standard_output();
}

void ReportFile::close() {
  if (!file_.is_open()) return;
  try {
    flush();
  } catch (...) {
    release();
    file_.close();
    throw;
  }
  release();
  file_.close();
}

void ReportFile::record_done() {
  if (file_.is_standard_output()) {
    flush();
    file_.sync();
  }
}

}  // namespace ws

// The numeric fields of the report writer against a reference built on
// the C library's correctly rounded printf ("%.*f", "%.*e"): the writer's
// word-at-a-time forms for the common widths must give exactly the
// characters of the general rule, for every edit of a range of widths and
// precisions and for values chosen to meet its edges: ties at the rounding
// digit, the last value of each digit count, values that round up to the
// next power of ten, negative zero and values that round to it, tiny and
// huge magnitudes, NaN and infinity.  Each value is written alone and in
// runs under a repeated edit ("(40f10.3)"), which take the runs' path;
// integers likewise against "%d".
#include "common/report_writer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace ws {
namespace {

std::string stars(long w) { return std::string(static_cast<std::size_t>(w), '*'); }

std::string right(const std::string& s, long w) {
  return s.size() > static_cast<std::size_t>(w) ? stars(w) : std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

// Fw.d: [-][0].ddd, the zero before the point only when it fits or would
// be the only digit; a value that rounds to zero keeps its sign.
std::string fixed_reference(double x, int w, int d) {
  if (!std::isfinite(x)) return stars(w);
  std::vector<char> buf(400 + static_cast<std::size_t>(d));
  std::snprintf(buf.data(), buf.size(), "%.*f", d, std::fabs(x));
  std::string s(buf.data());
  const std::size_t point = s.find('.');
  std::string ip = s.substr(0, point), fp = point == std::string::npos ? "" : s.substr(point + 1);
  if (ip == "0") ip.clear();
  const std::string sign = std::signbit(x) ? "-" : "";
  const long len = static_cast<long>(sign.size() + ip.size() + 1 + fp.size());
  if (ip.empty() && (len + 1 <= w || d == 0)) ip = "0";
  return right(sign + ip + "." + fp, w);
}

// The exponent part of Ew.d[Ee] and ESw.d[Ee]: "E+dd" without Ee, or
// "+ddd" beyond 99; e digits with Ee; empty when it does not fit.
std::string exponent_part(int ex, int e) {
  const char sign = ex < 0 ? '-' : '+';
  const int ax = std::abs(ex);
  char buf[32];
  if (e == 0) {
    if (ax <= 99) std::snprintf(buf, sizeof buf, "E%c%02d", sign, ax);
    else if (ax <= 999) std::snprintf(buf, sizeof buf, "%c%03d", sign, ax);
    else return "";
    return buf;
  }
  if (ax >= std::pow(10.0, e)) return "";
  std::snprintf(buf, sizeof buf, "E%c%0*d", sign, e, ax);
  return buf;
}

// Ew.d[Ee] as [-][0].ddd and ESw.d[Ee] as [-]d.ddd with the exponent;
// the digits are printf's, rounded once from the exact value.
std::string exp_reference(double x, int w, int d, int e, bool sci) {
  if (!std::isfinite(x) || (!sci && d == 0)) return stars(w);
  const int nd = sci ? d + 1 : d;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", nd - 1, std::fabs(x));
  const std::string s(buf);
  const std::size_t ep = s.find('e');
  std::string digits = s.substr(0, ep);
  if (digits.size() > 1) digits.erase(1, 1);  // the point
  int ex = std::atoi(s.c_str() + ep + 1);
  if (x == 0) ex = sci ? 0 : -1;
  const std::string x_part = exponent_part(sci ? ex : ex + 1, e);
  const std::string sign = std::signbit(x) ? "-" : "";
  std::string body = sci ? digits.substr(0, 1) + "." + digits.substr(1) : "." + digits;
  if (x_part.empty()) return stars(w);
  const long len = static_cast<long>(sign.size() + body.size() + x_part.size());
  if (!sci && len + 1 <= w) body = "0" + body;
  return right(sign + body + x_part, w);
}

struct Edit {
  char kind;  // 'f', 'e' or 's' (ES)
  int w, d, e;
  std::string text() const {
    std::string t = kind == 's' ? "es" : std::string(1, kind);
    t += std::to_string(w) + "." + std::to_string(d);
    if (e) t += "e" + std::to_string(e);
    return t;
  }
  std::string reference(double x) const {
    return kind == 'f' ? fixed_reference(x, w, d) : exp_reference(x, w, d, e, kind == 's');
  }
};

// Values that meet the edges of the edit: ties at its last decimal (for F
// the odd multiples of 2^-(d+1), the only ties a binary value can hold),
// the first and last value of each count of digits and their neighbours,
// the bounds of eight digits in units of the last decimal, and random
// values across the magnitudes of a report and far beyond.
template <class T>
std::vector<T> edge_values(const Edit& ed, std::mt19937& rng) {
  std::vector<T> v;
  auto add = [&](double x) {
    const T t = static_cast<T>(x);
    v.push_back(t);
    v.push_back(-t);
    v.push_back(std::nextafter(t, std::numeric_limits<T>::infinity()));
    v.push_back(std::nextafter(t, -std::numeric_limits<T>::infinity()));
  };
  std::uniform_real_distribution<double> unit(0, 1);
  const int places = ed.kind == 'f' ? ed.d : (ed.kind == 's' ? ed.d : ed.d - 1);
  for (int k = 0; k < 40; ++k) {
    // An odd multiple of 2^-(places+1) of up to 24 bits.
    const double odd = 2 * std::floor(unit(rng) * (1 << 22)) + 1;
    add(std::ldexp(odd, -(places + 1) - static_cast<int>(unit(rng) * 4)));
  }
  for (int p = -12; p <= 12; ++p) {
    const double ten = std::pow(10.0, p);
    add(ten);
    add(ten * (1 - 0.5 * std::pow(10.0, -ed.d - 1)));  // rounds up to the power at some precision
    add(ten - 0.5 * std::pow(10.0, -ed.d));            // ... at d decimals
  }
  // Eight digits in units of the last decimal, and one more.
  add((1e8 - 0.5) / std::pow(10.0, ed.d));
  add((1e8 - 1) / std::pow(10.0, ed.d));
  add(1e8 / std::pow(10.0, ed.d));
  for (int k = 0; k < 150; ++k) {
    // Report magnitudes: mostly 10^-4 .. 10^7, a few down to tiny values.
    const int p = static_cast<int>(unit(rng) * 16) - 8;
    v.push_back(static_cast<T>((unit(rng) * 2 - 1) * std::pow(10.0, p)));
  }
  for (int k = 0; k < 40; ++k) {
    // Any finite value of the type, by its bits.
    T x;
    do {
      if constexpr (sizeof(T) == 4) x = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
      else x = std::bit_cast<double>(static_cast<std::uint64_t>(rng()) << 32 | rng());
    } while (!std::isfinite(x));
    v.push_back(x);
  }
  const T specials[] = {T(0),
                        -T(0),
                        -std::numeric_limits<T>::denorm_min(),
                        std::numeric_limits<T>::max(),
                        std::numeric_limits<T>::quiet_NaN(),
                        -std::numeric_limits<T>::quiet_NaN(),
                        std::numeric_limits<T>::infinity(),
                        -std::numeric_limits<T>::infinity(),
                        T(-1e-30)};
  v.insert(v.end(), std::begin(specials), std::end(specials));
  return v;
}

std::vector<Edit> edits() {
  std::vector<Edit> list;
  for (int w = 1; w <= 18; ++w)
    for (int d = 0; d <= 9 && d < w + 2; ++d) {
      list.push_back({'f', w, d, 0});
      list.push_back({'e', w, d, 0});
      list.push_back({'s', w, d, 0});
    }
  for (const Edit& ed : {Edit{'e', 12, 4, 3}, Edit{'e', 10, 3, 1}, Edit{'s', 12, 4, 3}, Edit{'s', 11, 3, 1}})
    list.push_back(ed);
  return list;
}

template <class T>
int compare_edit(const Edit& ed, std::mt19937& rng) {
  const std::vector<T> values = edge_values<T>(ed, rng);
  const std::string single = "(" + ed.text() + ")";
  const char* type = sizeof(T) == 4 ? " single " : " double ";
  int mismatches = 0;
  std::string want_run;
  for (T x : values) {
    const std::string want = ed.reference(x);
    want_run += want;
    std::string got;
    format_to(got, single, x);
    got.pop_back();
    if (got != want && ++mismatches <= 5)
      ADD_FAILURE() << single << type << std::hexfloat << x << std::defaultfloat << " (" << x << "): \"" << got
                    << "\", the rule gives \"" << want << "\"";
  }
  // The same values in runs of 40 fields under one repeated edit, each
  // line continuing the previous one's values.
  std::string got_run;
  format_to(got_run, "(40" + ed.text() + ")", items(values.data(), static_cast<long>(values.size())));
  std::erase(got_run, '\n');
  if (got_run != want_run && ++mismatches <= 5) {
    std::size_t k = 0;
    while (k < got_run.size() && k < want_run.size() && got_run[k] == want_run[k]) ++k;
    const std::size_t at = k / static_cast<std::size_t>(ed.w) * static_cast<std::size_t>(ed.w);
    ADD_FAILURE() << "(40" << ed.text() << ")" << type << "run differs at field " << k / ed.w << ": \""
                  << got_run.substr(at, static_cast<std::size_t>(ed.w)) << "\", the rule gives \""
                  << want_run.substr(at, static_cast<std::size_t>(ed.w)) << "\"";
  }
  return mismatches;
}

TEST(ReportWriterFields, FastFormsGiveTheCharactersOfTheGeneralRule) {
  std::mt19937 rng(424242u);
  int mismatches = 0;
  for (const Edit& ed : edits()) {
    mismatches += compare_edit<float>(ed, rng);
    mismatches += compare_edit<double>(ed, rng);
  }
  EXPECT_EQ(mismatches, 0);
}

// The report's commonest fields over many random single-precision values
// of every magnitude a report holds, with a tie at the last decimal one
// time in four.
TEST(ReportWriterFields, CommonFieldsOverManyValues) {
  std::mt19937 rng(20261227u);
  std::uniform_real_distribution<double> unit(0, 1);
  const Edit common[] = {{'f', 10, 3, 0}, {'f', 12, 3, 0}, {'f', 8, 2, 0}, {'f', 16, 3, 0}, {'f', 14, 7, 0},
                         {'e', 12, 4, 0}, {'e', 10, 3, 0}, {'e', 11, 5, 0}, {'e', 10, 5, 0}, {'s', 15, 4, 0},
                         {'s', 15, 6, 0}, {'s', 10, 3, 0}};
  int mismatches = 0;
  for (const Edit& ed : common) {
    std::vector<float> v(20000);
    for (float& x : v) {
      if (rng() % 4 == 0) {
        const double odd = 2 * std::floor(unit(rng) * (1 << 20)) + 1;
        x = static_cast<float>(std::ldexp(odd, -(ed.d + 1)));
      } else {
        x = static_cast<float>(unit(rng) * std::pow(10.0, unit(rng) * 20 - 10));
      }
      if (rng() % 2) x = -x;
    }
    std::string got, want;
    format_to(got, "(" + std::to_string(v.size()) + ed.text() + ")", items(v.data(), static_cast<long>(v.size())));
    got.pop_back();
    for (float x : v) want += ed.reference(x);
    if (got == want) continue;
    ++mismatches;
    std::size_t k = 0;
    while (got[k] == want[k]) ++k;
    const std::size_t at = k / static_cast<std::size_t>(ed.w) * static_cast<std::size_t>(ed.w);
    ADD_FAILURE() << ed.text() << " value " << std::hexfloat << v[k / static_cast<std::size_t>(ed.w)] << ": \""
                  << got.substr(at, static_cast<std::size_t>(ed.w)) << "\", the rule gives \""
                  << want.substr(at, static_cast<std::size_t>(ed.w)) << "\"";
  }
  EXPECT_EQ(mismatches, 0);
}

// Iw and Iw.m against printf's "%d": the digits right-justified, at
// least m of them, asterisks when they and the sign do not fit, an empty
// field for zero under Iw.0.  Values at each count of digits and around
// the eight digits of the word-at-a-time form, alone and side by side.
TEST(ReportWriterFields, IntegersGiveTheCharactersOfTheGeneralRule) {
  std::mt19937 rng(77u);
  std::vector<long> values = {0, std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
                              std::numeric_limits<long>::max(), std::numeric_limits<long>::min()};
  for (long ten = 1; ten <= 1000000000000L; ten *= 10)
    for (long x : {ten - 1, ten, ten + 1}) {
      values.push_back(x);
      values.push_back(-x);
    }
  for (int k = 0; k < 200; ++k) values.push_back(static_cast<long>(static_cast<std::int32_t>(rng())) >> (rng() % 31));
  int mismatches = 0;
  for (int w = 1; w <= 20; ++w)
    for (int m : {-1, 0, 1, 3}) {
      if (m > w) continue;
      const std::string edit = "i" + std::to_string(w) + (m >= 0 ? "." + std::to_string(m) : "");
      std::string want_line;
      for (long v : values) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*ld", m < 0 ? 1 : m, v);
        std::string want = m == 0 && v == 0 ? std::string(static_cast<std::size_t>(w), ' ') : right(buf, w);
        want_line += want;
        std::string got;
        format_to(got, "(" + edit + ")", v);
        got.pop_back();
        if (got != want && ++mismatches <= 5)
          ADD_FAILURE() << edit << " " << v << ": \"" << got << "\", the rule gives \"" << want << "\"";
      }
      std::string got_line;
      format_to(got_line, "(" + std::to_string(values.size()) + edit + ")",
                items(values.data(), static_cast<long>(values.size())));
      got_line.pop_back();
      if (got_line != want_line && ++mismatches <= 5) ADD_FAILURE() << edit << ": the fields side by side differ";
    }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace ws

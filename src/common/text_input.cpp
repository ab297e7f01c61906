#include "common/text_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <type_traits>

#include "common/input_error.h"
#include "common/record_format.h"

namespace ws {

using text_input_detail::ItemRef;
using text_input_detail::Kind;

namespace {

enum class Num { Ok, Bad, Range };

// The characters of one number gathered for conversion.  Numbers in the
// input files are short; a longer one spills to the heap.
class NumberText {
 public:
  void push(char c) {
    if (n_ < sizeof(local_)) {
      local_[n_++] = c;
      return;
    }
    if (heap_.empty()) heap_.assign(local_, n_);
    heap_ += c;
    ++n_;
  }
  void append(std::string_view s) {
    for (char c : s) push(c);
  }
  std::string_view view() const { return heap_.empty() ? std::string_view(local_, n_) : std::string_view(heap_); }
  bool empty() const { return n_ == 0; }

 private:
  char local_[96];
  std::size_t n_ = 0;
  std::string heap_;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_sign(char c) { return c == '+' || c == '-'; }
// Ends a token of a free-format read.
bool is_separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '/'; }

// The high bit of each byte of x that is not 0.
constexpr std::uint64_t nonzero_bytes(std::uint64_t x) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F, kHigh = 0x8080808080808080;
  return (((x & kLow7) + kLow7) | x) & kHigh;
}

// The position of the first character from c on that is not a blank (or,
// with tabs, not a tab either); the input files have long runs of blanks,
// looked at eight characters at a time.
[[gnu::always_inline]] inline std::size_t skip_blanks(std::string_view s, std::size_t c, bool tabs) {
  for (std::uint64_t eight; c + 8 <= s.size(); c += 8) {
    std::memcpy(&eight, s.data() + c, 8);
    std::uint64_t others = nonzero_bytes(eight ^ 0x2020202020202020);
    if (tabs) others &= nonzero_bytes(eight ^ 0x0909090909090909);
    if (others == 0) continue;
    // The first of the eight characters in memory is the lowest byte on a
    // little-endian machine, the highest on a big-endian one.
    const int bit = std::endian::native == std::endian::little ? std::countr_zero(others) : std::countl_zero(others);
    return c + static_cast<std::size_t>(bit / 8);
  }
  while (c < s.size() && (s[c] == ' ' || (tabs && s[c] == '\t'))) ++c;
  return c;
}

// An optional sign followed by digits.
Num parse_int(std::string_view s, int& out) {
  std::size_t i = 0;
  bool neg = false;
  if (i < s.size() && is_sign(s[i])) neg = s[i++] == '-';
  if (i == s.size()) return Num::Bad;
  long long v = 0;
  bool too_large = false;
  for (; i < s.size(); ++i) {
    if (!is_digit(s[i])) return Num::Bad;
    if (!too_large) {
      v = v * 10 + (s[i] - '0');
      if (v > 2147483648LL) too_large = true;
    }
  }
  if (too_large || (!neg && v > 2147483647LL)) return Num::Range;
  out = static_cast<int>(neg ? -v : v);
  return Num::Ok;
}

// mantissa x 10^power as a correctly rounded T, when the mantissa and the
// power of ten are both exact in T (at most 2^24 and 10^10 in a float, 2^53
// and 10^22 in a double): false otherwise.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

template <class T>
bool exact_decimal(std::uint64_t mantissa, long power, T& out) {
  constexpr bool is_float = std::is_same_v<T, float>;
  constexpr std::uint64_t max_mantissa = is_float ? (std::uint64_t{1} << 24) : (std::uint64_t{1} << 53);
  constexpr long max_power = is_float ? 10 : 22;
  if (mantissa > max_mantissa || power < -max_power || power > max_power) return false;
  const T m = static_cast<T>(mantissa);
  const T scale = static_cast<T>(kPowersOfTen[power >= 0 ? power : -power]);
  out = power >= 0 ? m * scale : m / scale;
  return true;
}

// The value of a mantissa text (digits with or without a point) times 10
// to the power `exponent`, by std::from_chars: the general conversion,
// kept out of line so that the common short numbers do not pay for it.
template <class T>
[[gnu::noinline]] Num convert_mantissa(std::string_view mant, bool neg, long exponent, T& out) {
  NumberText t;
  if (neg) t.push('-');
  t.append(mant);
  t.push('e');
  char eb[24];
  auto er = std::to_chars(eb, eb + sizeof(eb), exponent);
  t.append(std::string_view(eb, static_cast<std::size_t>(er.ptr - eb)));

  std::string_view v = t.view();
  T value{};
  auto r = std::from_chars(v.data(), v.data() + v.size(), value);
  if (r.ec == std::errc::result_out_of_range) {
    // Too large or too small for the type: the order of magnitude tells
    // which.  A value too small to hold is 0.
    long magnitude = 0;
    bool seen = false, after_point = false;
    for (std::size_t k = 0; k < mant.size() && !seen; ++k) {
      char c = mant[k];
      if (c == '.') {
        after_point = true;
      } else if (c != '0') {
        seen = true;
        if (!after_point) {
          for (std::size_t m = k; m < mant.size() && mant[m] != '.'; ++m) ++magnitude;
        }
      } else if (after_point) {
        --magnitude;
      }
    }
    if (magnitude + exponent > 0) return Num::Range;
    out = neg ? -T(0) : T(0);
    return Num::Ok;
  }
  if (r.ec != std::errc() || r.ptr != v.data() + v.size()) return Num::Bad;
  out = value;
  return Num::Ok;
}

// A real number: an optional sign, digits with or without a decimal
// point, and an exponent with the letter E or D in either case.  In a
// fixed-column field (fixed = true) the exponent may also be a signed
// number without its letter, a field holding nothing but a sign or a
// point is 0, and without a decimal point the last d digits are decimals.
template <class T>
Num parse_real(std::string_view s, int d, bool fixed, T& out) {
  if (s.size() <= 19) {
    // The commonest number, digits with or without a point and nothing
    // else, taken in one pass; any other text is read below.
    std::size_t i = 0;
    bool neg = false;
    if (!s.empty() && is_sign(s[0])) neg = s[i++] == '-';
    std::uint64_t mantissa = 0;
    int digits = 0, decimals = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
      const char c = s[i];
      if (is_digit(c)) {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
        ++digits;
        decimals += point;
      } else if (c == '.' && !point) {
        point = true;
      } else {
        break;
      }
    }
    T value;
    if (i == s.size() && digits > 0 && exact_decimal(mantissa, point ? -decimals : -d, value)) {
      out = neg ? -value : value;
      return Num::Ok;
    }
  }
  std::size_t i = 0;
  bool neg = false;
  if (i < s.size() && is_sign(s[i])) neg = s[i++] == '-';
  const std::size_t mant_begin = i;
  // The mantissa's first 19 digits as an integer (all of them when it
  // has no more), its number of digits and those after the point.
  int digits = 0, decimals = 0;
  bool point = false;
  std::uint64_t mantissa = 0;
  auto take_digits = [&] {
    const std::size_t from = i;
    if (s.size() <= 19) {
      // Too short to hold more digits than the integer can.
      for (; i < s.size() && is_digit(s[i]); ++i) mantissa = mantissa * 10 + static_cast<std::uint64_t>(s[i] - '0');
    } else {
      for (; i < s.size() && is_digit(s[i]); ++i)
        if (digits + static_cast<int>(i - from) < 19) mantissa = mantissa * 10 + static_cast<std::uint64_t>(s[i] - '0');
    }
    digits += static_cast<int>(i - from);
    return static_cast<int>(i - from);
  };
  take_digits();
  if (i < s.size() && s[i] == '.') {
    point = true;
    ++i;
    decimals = take_digits();
  }
  const std::size_t mant_end = i;
  bool has_exponent = false;
  long exponent = 0;
  if (i < s.size()) {
    char c = s[i];
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D') {
      ++i;
    } else if (!(fixed && is_sign(c))) {
      return Num::Bad;
    }
    has_exponent = true;
    bool eneg = false;
    if (i < s.size() && is_sign(s[i])) eneg = s[i++] == '-';
    if (i == s.size()) return Num::Bad;
    for (; i < s.size(); ++i) {
      if (!is_digit(s[i])) return Num::Bad;
      if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
    }
    if (eneg) exponent = -exponent;
  }
  if (digits == 0) {
    if (fixed && !has_exponent) {
      out = neg ? -T(0) : T(0);
      return Num::Ok;
    }
    return Num::Bad;
  }
  if (!point) exponent -= d;

  // Most numbers of the input files are a few digits with a small power
  // of ten: then the digits and the power are both exact in T, and one
  // rounded multiplication or division gives the correctly rounded
  // value, the very value convert_mantissa gives.
  if (digits <= 19) {
    const long power = exponent - decimals;
    T value;
    if (exact_decimal(mantissa, power, value)) {
      out = neg ? -value : value;
      return Num::Ok;
    }
  }

  return convert_mantissa(s.substr(mant_begin, mant_end - mant_begin), neg, exponent, out);
}

const char* kind_name(Kind k) {
  switch (k) {
    case Kind::Int: return "integer";
    case Kind::Text: return "text";
    default: return "real number";
  }
}

std::string problem_of(Num r, Kind k) {
  if (r == Num::Range) return std::string(kind_name(k)) + " too large";
  return std::string("malformed ") + kind_name(k);
}

// A malformed value of a numeric item that starts as a number does (an
// optional sign, then a digit or a point and a digit: "1.5.3", "0x1A",
// "1e309", "1,5" in a field) or that is a word for a value that is not a
// number ("inf", "Infinity", "NaN", with or without a sign).  Such a value
// is a number misspelt, never a heading or a label standing where an
// optional value may be, and it ends even an optional read: taking the
// preset value in its place would run on with a number no one wrote.
bool misspelt_number(Kind kind, std::string_view s) {
  if (kind == Kind::Text) return false;
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (i < s.size() && is_sign(s[i])) ++i;
  std::string word;
  for (std::size_t k = i; k < s.size() && word.size() < 9; ++k)
    word += static_cast<char>(s[k] >= 'A' && s[k] <= 'Z' ? s[k] - 'A' + 'a' : s[k]);
  if (word == "inf" || word == "infinity" || word == "nan" || word.rfind("nan(", 0) == 0) return true;
  if (i < s.size() && s[i] == '.') ++i;
  return i < s.size() && is_digit(s[i]);
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Element k of an item.
char* element(const ItemRef& item, long k) { return item.p + k * item.stride; }

// Writes a text into a blank-padded field of len characters, cut to fit.
void assign_text(char* dst, long len, std::string_view s) {
  long n = std::min(len, static_cast<long>(s.size()));
  std::memcpy(dst, s.data(), static_cast<std::size_t>(n));
  std::memset(dst + n, ' ', static_cast<std::size_t>(len - n));
}

// The quoted text that starts at s[v] with an apostrophe or a quotation
// mark; a doubled quote inside stands for one, and a text left open ends
// with the line.  Returns the position after it; when dst is given, the
// text is also stored there in a field of len characters.
std::size_t quoted_text(std::string_view s, std::size_t v, char* dst, long len, bool& closed) {
  const char quote = s[v];
  std::size_t q = v + 1;
  long n = 0;
  closed = false;
  while (q < s.size()) {
    char c = s[q];
    if (c == quote) {
      if (q + 1 < s.size() && s[q + 1] == quote) {
        ++q;
      } else {
        ++q;
        closed = true;
        break;
      }
    }
    if (dst && n < len) dst[n] = c;
    ++n;
    ++q;
  }
  if (dst)
    for (long k = n; k < len; ++k) dst[k] = ' ';
  return q;
}

// Stores a number of the text s in element k of a numeric item.
// The innermost step of every read of a number, inlined into its few
// callers.
[[gnu::always_inline]] inline Num store_number(const ItemRef& item, long k, std::string_view s, int d, bool fixed,
                                               bool assign) {
  switch (item.kind) {
    case Kind::Int: {
      int v = 0;
      Num r = parse_int(s, v);
      if (r == Num::Ok && assign) *reinterpret_cast<int*>(element(item, k)) = v;
      return r;
    }
    case Kind::Float: {
      float v = 0;
      Num r = parse_real(s, d, fixed, v);
      if (r == Num::Ok && assign) *reinterpret_cast<float*>(element(item, k)) = v;
      return r;
    }
    case Kind::Double: {
      double v = 0;
      Num r = parse_real(s, d, fixed, v);
      if (r == Num::Ok && assign) *reinterpret_cast<double*>(element(item, k)) = v;
      return r;
    }
    case Kind::Text: break;
  }
  return Num::Bad;
}

// A number written plainly, an optional sign and digits with at most one
// decimal point, taken in one pass from the line itself: most values of
// the input files are such numbers, and a read stores them without
// gathering their characters first.
struct PlainNumber {
  std::uint64_t mantissa = 0;  // the digits as an integer
  int digits = 0;              // digits in all
  int decimals = 0;            // digits after the point
  bool neg = false;
  bool point = false;
};

// Scans a plain number from s[c] on and returns the position after it.
// Up to 20 characters are looked at, so the digits taken are exact in the
// mantissa; a number of more than 19 digits is left to the general way
// (store_plain refuses it).
[[gnu::always_inline]] inline std::size_t scan_plain(std::string_view s, std::size_t c, PlainNumber& n) {
  const char* p = s.data();
  bool neg = false;
  if (c < s.size() && is_sign(p[c])) neg = p[c++] == '-';
  const std::size_t end = std::min(s.size(), c + 20);
  std::uint64_t mantissa = 0;
  int digits = 0, before_point = -1;
  for (; c < end; ++c) {
    const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(p[c])) - '0';
    if (digit <= 9) {
      mantissa = mantissa * 10 + digit;
      ++digits;
    } else if (p[c] == '.' && before_point < 0) {
      before_point = digits;
    } else {
      break;
    }
  }
  n.mantissa = mantissa;
  n.digits = digits;
  n.decimals = before_point < 0 ? 0 : digits - before_point;
  n.neg = neg;
  n.point = before_point >= 0;
  return c;
}

// Stores a plain number in element k of a numeric item when the text
// alone would give the same value by store_number: a real number whose
// digits and power of ten are exact (without a point the last d digits are
// decimals), an integer without a point within the range of int.  False,
// and nothing stored, otherwise: the text is then read the general way.
[[gnu::always_inline]] inline bool store_plain(const ItemRef& item, long k, const PlainNumber& n, int d) {
  if (n.digits == 0 || n.digits > 19) return false;
  switch (item.kind) {
    case Kind::Int: {
      if (n.point || n.mantissa > (n.neg ? 2147483648ULL : 2147483647ULL)) return false;
      const long long v = static_cast<long long>(n.mantissa);
      *reinterpret_cast<int*>(element(item, k)) = static_cast<int>(n.neg ? -v : v);
      return true;
    }
    case Kind::Float: {
      float v;
      if (!exact_decimal(n.mantissa, n.point ? -n.decimals : -d, v)) return false;
      *reinterpret_cast<float*>(element(item, k)) = n.neg ? -v : v;
      return true;
    }
    case Kind::Double: {
      double v;
      if (!exact_decimal(n.mantissa, n.point ? -n.decimals : -d, v)) return false;
      *reinterpret_cast<double*>(element(item, k)) = n.neg ? -v : v;
      return true;
    }
    case Kind::Text: break;
  }
  return false;
}

// Steps through the elements of a read's items.
class ItemCursor {
 public:
  ItemCursor(const ItemRef* items, int n) : items_(items), n_(n) { skip_empty(); }
  bool done() const { return idx_ == n_; }
  const ItemRef& item() const { return items_[idx_]; }
  long element_index() const { return el_; }
  // Moves to the next element; true when none is left.
  bool advance() {
    if (++el_ >= items_[idx_].n) {
      el_ = 0;
      ++idx_;
      skip_empty();
    }
    return done();
  }

 private:
  void skip_empty() {
    while (idx_ < n_ && items_[idx_].n <= 0) ++idx_;
  }
  const ItemRef* items_;
  int n_;
  int idx_ = 0;
  long el_ = 0;
};

// Copies of a read's items in one local buffer: an optional read is made
// on them, and their values are copied to the items only when the read did
// not meet the end of the file.
class ItemCopies {
 public:
  // Copies the items' values; false when they do not fit or, for a read
  // that may leave elements unassigned, share storage.
  bool copy(const ItemRef* items, int n, bool may_leave_unassigned) {
    if (n > kMaxItems) return false;
    std::size_t used = 0;
    for (int i = 0; i < n; ++i) {
      const ItemRef& item = items[i];
      ItemRef& copy = copies_[i];
      copy = item;
      if (item.n <= 0) continue;
      const std::size_t size = element_size(item);
      used = (used + alignof(double) - 1) / alignof(double) * alignof(double);
      if (used > sizeof(buf_) || static_cast<std::size_t>(item.n) > (sizeof(buf_) - used) / size) return false;
      copy.p = buf_ + used;
      copy.stride = static_cast<long>(size);
      copy_elements(copy, item, size);
      used += static_cast<std::size_t>(item.n) * size;
    }
    // Items that share storage are assigned in the read's order, and in a
    // free-format read a later one may leave its elements unassigned (a
    // null value, a "/"): such items are read in place.  A fixed-column
    // read that does not meet the end assigns every element.
    for (int i = 0; i < n && may_leave_unassigned; ++i)
      for (int j = i + 1; j < n; ++j)
        if (overlap(items[i], items[j])) return false;
    items_ = items;
    n_ = n;
    return true;
  }
  const ItemRef* items() const { return copies_; }
  void copy_back() const {
    for (int i = 0; i < n_; ++i) {
      const ItemRef& item = items_[i];
      if (item.n > 0) copy_elements(item, copies_[i], element_size(item));
    }
  }

 private:
  static constexpr int kMaxItems = 32;
  static std::size_t element_size(const ItemRef& item) {
    switch (item.kind) {
      case Kind::Int: return sizeof(int);
      case Kind::Float: return sizeof(float);
      case Kind::Double: return sizeof(double);
      case Kind::Text: break;
    }
    return static_cast<std::size_t>(item.len);
  }
  static bool overlap(const ItemRef& a, const ItemRef& b) {
    if (a.n <= 0 || b.n <= 0) return false;
    auto first = [](const ItemRef& r) { return std::min(r.p, r.p + (r.n - 1) * r.stride); };
    auto end = [](const ItemRef& r) {
      return std::max(r.p, r.p + (r.n - 1) * r.stride) + static_cast<long>(element_size(r));
    };
    return first(a) < end(b) && first(b) < end(a);
  }
  // The values of `from` into `to`, elements of `size` bytes.
  static void copy_elements(const ItemRef& to, const ItemRef& from, std::size_t size) {
    char* dst = to.p;
    const char* src = from.p;
    const long n = from.n, dst_stride = to.stride, src_stride = from.stride;
    switch (size) {
      case 4:
        for (long k = 0; k < n; ++k, dst += dst_stride, src += src_stride) std::memcpy(dst, src, 4);
        break;
      case 8:
        for (long k = 0; k < n; ++k, dst += dst_stride, src += src_stride) std::memcpy(dst, src, 8);
        break;
      default:
        for (long k = 0; k < n; ++k, dst += dst_stride, src += src_stride) std::memcpy(dst, src, size);
    }
  }
  alignas(double) char buf_[1024];
  ItemRef copies_[kMaxItems];
  const ItemRef* items_ = nullptr;
  int n_ = 0;
};

}  // namespace

// ---------------------------------------------------------------- the file

void TextReader::open(std::string name) { open(std::move(name), std::string(), 0); }

namespace {

// No input file of a project comes near this size: a larger one is not a
// project file (a disk image, a log), and reading it would only exhaust
// the memory.
constexpr long long kLargestInput = 2LL << 30;

// What a file that is there but not a regular file is, for the message.
const char* kind_of_file(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

}  // namespace

void TextReader::open(std::string name, std::string by, long line) {
  close();
  name_ = std::move(name);
  named_by_ = std::move(by);
  named_on_ = line;
  open_ = true;
  starts_.push_back(0);
  if (name_.empty()) return;
  // Only a regular file (or a link to one) is read: a directory, a device
  // or a pipe in its place would be read without end or block the run.
  // The kind is looked at before the file is opened, since opening a pipe
  // waits for a writer.
  auto refuse = [&](const std::string& problem) {
    if (!named_by_.empty()) throw InputError(named_by_, named_on_, name_, "the file named here " + problem);
    throw InputError(name_, 0, "", "the file " + problem);
  };
  struct stat st;
  if (::stat(name_.c_str(), &st) != 0) {
    // Missing: reads as empty.  A link left pointing nowhere is named as
    // such, rather than read as a file that is not there.
    if (::lstat(name_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) refuse("is a link to a file that does not exist");
    return;
  }
  exists_ = true;
  if (!S_ISREG(st.st_mode)) refuse("is " + std::string(kind_of_file(st.st_mode)) + ", not a regular file");
  if (st.st_size > kLargestInput)
    refuse("is " + std::to_string(st.st_size) + " bytes long, larger than any input file can be");
  // Non-blocking, should a pipe have taken the file's place since.
  // A file that is there but cannot be opened or read (no permission, an
  // error of the device) ends the run: read as empty, it would leave its
  // values at their defaults without a word.
  auto unreadable = [&](int err) { refuse(std::string("cannot be read (") + std::strerror(err) + ")"); };
  const int fd = ::open(name_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) unreadable(errno);
  // The whole file in one buffer, sized by the file's length (a byte more
  // to see its end, one for a last line feed) and grown if it is longer by
  // the time it is read.
  std::size_t capacity = ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 2 : 4096;
  text_.reset(new char[capacity]);
  std::size_t size = 0;
  for (;;) {
    if (size + 1 >= capacity) {
      if (static_cast<long long>(size) > kLargestInput) {
        ::close(fd);
        refuse("is longer than any input file can be");
      }
      std::unique_ptr<char[]> larger(new char[2 * capacity]);
      std::memcpy(larger.get(), text_.get(), size);
      text_ = std::move(larger);
      capacity *= 2;
    }
    const ssize_t got = ::read(fd, text_.get() + size, capacity - 1 - size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int err = errno;
      ::close(fd);
      text_.reset();
      unreadable(err);
    }
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
  }
  ::close(fd);
  if (size > 0 && text_[size - 1] != '\n') text_[size++] = '\n';
  const char* p = text_.get();
  const char* end = p + size;
  starts_.reserve(size / 16 + 2);  // lines of 16 characters or more
  while (p < end) {
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    p = nl + 1;
    starts_.push_back(static_cast<std::size_t>(p - text_.get()));
  }
}

void TextReader::open(std::string name, const TextReader& by) {
  open(std::move(name), by.name(), by.line_number());
  if (!by.formats_ || by.formats_ == formats_) return;
  // The recent formats are those of the cache let go.
  formats_ = by.formats_;
  std::fill(std::begin(recent_formats_), std::end(recent_formats_), FormatUse());
  next_recent_ = last_used_ = 0;
}

void TextReader::close() {
  name_.clear();
  named_by_.clear();
  named_on_ = 0;
  text_.reset();
  starts_.clear();
  pos_ = 0;
  open_ = exists_ = at_end_ = false;
}


bool TextReader::peek(std::string_view& text) const {
  require_open();
  if (at_end_ || pos_ >= line_count()) return false;
  text = line(pos_);
  return true;
}

void TextReader::back() {
  if (!at_end_ && pos_ > 0) --pos_;
}

void TextReader::not_open() { throw std::logic_error("read from an input file that is not open"); }

void TextReader::fail(long line, std::string_view text, const std::string& problem) const {
  throw InputError(name_, line, std::string(text), problem);
}

void TextReader::fail_end(const char* what) const {
  if (!exists_) {
    if (!named_by_.empty()) throw InputError(named_by_, named_on_, name_, "the file named here does not exist");
    throw InputError(name_, 0, "", "the file does not exist");
  }
  throw InputError(name_, line_count() + 1, "", what);
}

bool TextReader::ended() {
  at_end_ = true;
  pos_ = line_count();
  return false;
}

TextReader::Once TextReader::read_once(const RecordFormat* format, const Item* items, int n) {
  ItemCopies copies;
  if (!copies.copy(items, n, !format)) return Once::Again;
  long last = pos_;
  const Outcome o = format ? scan_fixed(*format, copies.items(), n, true, false, last)
                          : scan_free(copies.items(), n, true, false, last);
  if (o == Outcome::Bad) return Once::Again;
  if (o == Outcome::End) {
    ended();
    return Once::Ended;
  }
  copies.copy_back();
  pos_ = last + 1;
  return Once::Kept;
}

const TextReader::FormatUse& TextReader::format_of(std::string_view fmt) {
  // Reads by one format follow each other: the last one found is tried first.
  if (recent_formats_[last_used_].format && recent_formats_[last_used_].format->text() == fmt)
    return recent_formats_[last_used_];
  for (int k = 0; k < kRecentFormats; ++k) {
    const FormatUse& u = recent_formats_[k];
    if (u.format && u.format->text() == fmt) {
      last_used_ = k;
      return u;
    }
  }
  last_used_ = next_recent_;
  FormatUse& u = recent_formats_[next_recent_];
  next_recent_ = (next_recent_ + 1) % kRecentFormats;
  if (!formats_) formats_ = std::make_shared<FormatCache>();
  u.format = &formats_->get(fmt);
  u.one_line_values = -1;
  if (u.format->is_flat()) {
    long values = 0;
    const Edit* e = u.format->first_run();
    for (; e != u.format->first_run_end() && e->kind != EditKind::Slash; ++e) values += e->is_data();
    if (e == u.format->first_run_end()) u.one_line_values = values;
  }
  return u;
}

bool TextReader::takes_next_line(const FormatUse& use, const Item* items, int n) const {
  if (at_end_ || pos_ >= line_count()) return false;
  long values = 0;
  for (int i = 0; i < n; ++i) values += std::max(items[i].n, 0L);
  return values <= use.one_line_values;
}

bool TextReader::read_line(bool required) {
  require_open();
  if (at_end_ || pos_ >= line_count()) {
    if (required) fail_end("end of file where a line is required");
    return ended();
  }
  ++pos_;
  return true;
}

// ------------------------------------------------------- free-format reads

bool TextReader::read_one_number(const Item* items, int n) {
  if (n != 1 || items[0].n != 1 || items[0].kind == Kind::Text || at_end_ || pos_ >= line_count()) return false;
  const std::string_view s = line(pos_);
  std::size_t c = skip_blanks(s, 0, true);
  if (c == s.size() || s[c] == ',' || s[c] == '/') return false;
  PlainNumber plain;
  const std::size_t after = scan_plain(s, c, plain);
  if ((after == s.size() || is_separator(s[after])) && store_plain(items[0], 0, plain, 0)) {
    ++pos_;
    return true;
  }
  std::size_t e = c;
  while (e < s.size() && !is_separator(s[e])) {
    if (s[e] == '*') return false;  // a repeat count
    ++e;
  }
  if (store_number(items[0], 0, s.substr(c, e - c), 0, false, true) != Num::Ok) return false;
  ++pos_;
  return true;
}

bool TextReader::read_free(std::string_view, const Item* items, int n, bool required) {
  require_open();
  if (read_one_number(items, n)) return true;
  long last = pos_;
  if (required) {
    scan_free(items, n, true, true, last);
    pos_ = last + 1;
    return true;
  }
  switch (read_once(nullptr, items, n)) {
    case Once::Kept: return true;
    case Once::Ended: return false;
    case Once::Again: break;
  }
  // An optional read that meets the end of the file assigns nothing, so
  // the read is first made without assigning.
  if (scan_free(items, n, false, false, last) == Outcome::End) return ended();
  scan_free(items, n, true, false, last);
  pos_ = last + 1;
  return true;
}

bool TextReader::read_free_to_end(std::string_view, const Item* items, int n, bool) {
  require_open();
  if (read_one_number(items, n)) return true;
  long last = pos_;
  switch (read_once(nullptr, items, n)) {
    case Once::Kept: return true;
    case Once::Ended: return false;
    case Once::Again: break;
  }
  // Only the end of the file is tolerated: a read that gets past it is
  // made again as a required read, which fails on a malformed value.
  if (scan_free(items, n, false, false, last) == Outcome::End) return ended();
  scan_free(items, n, true, true, last);
  pos_ = last + 1;
  return true;
}

TextReader::Outcome TextReader::scan_free(const Item* items, int n, bool assign, bool required, long& last) {
  const long lines = line_count();
  long li = pos_;
  auto end_of_file = [&] {
    if (required) fail_end("end of file where a value is required");
    return Outcome::End;
  };
  if (at_end_ || li >= lines) return end_of_file();
  last = li;
  ItemCursor cur(items, n);
  if (cur.done()) return Outcome::Done;  // a read without items takes one line

  std::string_view s = line(li);
  std::size_t c = 0;
  // A value has been given since the last comma (or the start of the line):
  // a comma now only separates.
  bool after_value = false;
  for (;;) {
    c = skip_blanks(s, c, true);
    if (c == s.size()) {
      if (++li >= lines) return end_of_file();
      s = line(li);
      last = li;
      c = 0;
      after_value = false;
      continue;
    }
    if (s[c] == ',') {
      ++c;
      if (!after_value && cur.advance()) return Outcome::Done;  // a null value
      after_value = false;
      continue;
    }
    if (s[c] == '/') return Outcome::Done;

    // A value, after a repeat count "r*" when one is given.
    const std::size_t token = c;
    std::size_t e = c;
    while (e < s.size() && !is_separator(s[e])) ++e;
    long repeat = 1;
    std::size_t v = c;
    {
      std::size_t k = c;
      while (k < e && is_digit(s[k])) ++k;
      if (k > c && k < e && s[k] == '*') {
        repeat = 0;
        for (std::size_t m = c; m < k; ++m) repeat = std::min(repeat * 10 + (s[m] - '0'), 1000000000L);
        if (repeat == 0) {
          if (required) fail(li + 1, s.substr(token, e - token), "malformed repeat count");
          return Outcome::Bad;
        }
        v = k + 1;
      }
    }
    after_value = true;
    if (v == e && v > token) {
      // "r*" alone: r null values.
      for (long r = 0; r < repeat; ++r)
        if (cur.advance()) return Outcome::Done;
      c = e;
      continue;
    }
    std::size_t value_end = e;
    for (long r = 0; r < repeat; ++r) {
      const ItemRef& item = cur.item();
      Num result = Num::Ok;
      if (item.kind == Kind::Text) {
        char* dst = element(item, cur.element_index());
        if (s[v] == '\'' || s[v] == '"') {
          bool closed = false;
          value_end = quoted_text(s, v, nullptr, 0, closed);
          if (closed && value_end < s.size() && !is_separator(s[value_end])) {
            result = Num::Bad;
            while (value_end < s.size() && !is_separator(s[value_end])) ++value_end;
          } else if (assign) {
            quoted_text(s, v, dst, item.len, closed);
          }
        } else if (assign) {
          assign_text(dst, item.len, s.substr(v, e - v));
        }
      } else {
        result = store_number(item, cur.element_index(), s.substr(v, e - v), 0, false, assign);
      }
      if (result != Num::Ok) {
        const std::string_view bad = s.substr(token, value_end - token);
        if (required || misspelt_number(item.kind, bad)) fail(li + 1, bad, problem_of(result, item.kind));
        return Outcome::Bad;
      }
      if (cur.advance()) return Outcome::Done;
    }
    c = value_end;
  }
}

// ------------------------------------------------------ fixed-column reads

bool TextReader::read_fixed(std::string_view fmt, const Item* items, int n, bool required) {
  require_open();
  const FormatUse& use = format_of(fmt);
  const RecordFormat& f = *use.format;
  long last = pos_;
  if (required) {
    scan_fixed(f, items, n, true, true, last);
    pos_ = last + 1;
    return true;
  }
  if (takes_next_line(use, items, n)) {
    // A malformed value ends the read; the line is read all the same.
    scan_fixed(f, items, n, true, false, last);
    pos_ = last + 1;
    return true;
  }
  switch (read_once(&f, items, n)) {
    case Once::Kept: return true;
    case Once::Ended: return false;
    case Once::Again: break;
  }
  // The lines a read takes follow from the format and the number of items
  // alone; a read that would run past the end of the file assigns nothing.
  if (scan_fixed(f, items, n, false, false, last) == Outcome::End) return ended();
  long through = last;
  scan_fixed(f, items, n, true, false, last);
  pos_ = through + 1;
  return true;
}

bool TextReader::read_fixed_to_end(std::string_view fmt, const Item* items, int n, bool) {
  require_open();
  const FormatUse& use = format_of(fmt);
  const RecordFormat& f = *use.format;
  if (takes_next_line(use, items, n)) {
    long last = pos_;
    scan_fixed(f, items, n, true, true, last);
    pos_ = last + 1;
    return true;
  }
  switch (read_once(&f, items, n)) {
    case Once::Kept: return true;
    case Once::Ended: return false;
    case Once::Again: break;
  }
  long last = pos_;
  if (scan_fixed(f, items, n, false, false, last) == Outcome::End) return ended();
  scan_fixed(f, items, n, true, true, last);
  pos_ = last + 1;
  return true;
}

namespace {

[[noreturn]] void format_misuse(const RecordFormat& f, const char* what) {
  throw std::logic_error("record format " + f.text() + ": " + what);
}

// The characters of columns [col, col + w) of a line; the columns beyond
// its end are blanks and are not returned.
std::string_view field_text(std::string_view s, long col, long w) {
  if (col >= static_cast<long>(s.size())) return {};
  return s.substr(static_cast<std::size_t>(col), static_cast<std::size_t>(std::min<long>(w, static_cast<long>(s.size()) - col)));
}

// A numeric field wider than store_field's buffer: its characters are
// gathered in a NumberText.
[[gnu::noinline]] Num store_wide_field(const ItemRef& item, long k, std::string_view field, int d, bool assign) {
  NumberText t;
  for (char c : field)
    if (c != ' ') t.push(c);
  std::string_view s = t.view();
  if (s.empty() || (s.size() == 1 && is_sign(s[0]))) s = "0";
  return store_number(item, k, s, d, true, assign);
}

// Stores 0 in element k of a numeric item, the value a field of "0" has.
void store_zero(const ItemRef& item, long k) {
  char* dst = element(item, k);
  switch (item.kind) {
    case Kind::Int: *reinterpret_cast<int*>(dst) = 0; break;
    case Kind::Float: *reinterpret_cast<float*>(dst) = 0.0f; break;
    case Kind::Double: *reinterpret_cast<double*>(dst) = 0.0; break;
    case Kind::Text: break;
  }
}

// A numeric field: its blanks are ignored, and a field of blanks (or of a
// sign alone) is 0.  Such fields, the columns past the end of a short line
// among them, are common: they are stored without a conversion.
Num store_field(const ItemRef& item, long k, std::string_view field, int d, bool assign) {
  char local[64];
  if (field.size() > sizeof(local)) return store_wide_field(item, k, field, d, assign);
  const std::size_t first = skip_blanks(field, 0, false);
  if (first == field.size()) {
    if (assign) store_zero(item, k);
    return Num::Ok;
  }
  if (assign) {
    // A plain number with nothing but blanks after it.
    PlainNumber plain;
    if (skip_blanks(field, scan_plain(field, first, plain), false) == field.size() && store_plain(item, k, plain, d))
      return Num::Ok;
  }
  std::size_t n = 0;
  for (std::size_t c = first; c < field.size(); ++c) {
    local[n] = field[c];
    n += field[c] != ' ';
  }
  if (n == 0 || (n == 1 && is_sign(local[0]))) {
    if (assign) store_zero(item, k);
    return Num::Ok;
  }
  return store_number(item, k, std::string_view(local, n), d, true, assign);
}

// Aw into a text of length len: a wider field gives its rightmost len
// characters, a narrower one is padded with blanks.
void store_text_field(const ItemRef& item, long k, std::string_view line, long col, long w) {
  char* dst = element(item, k);
  const long len = item.len;
  long from = w >= len ? col + w - len : col;
  long count = std::min(w, len);
  if (count == len && from + len <= static_cast<long>(line.size())) {
    // The commonest case: the text's characters all on the line.
    std::memcpy(dst, line.data() + from, static_cast<std::size_t>(len));
    return;
  }
  for (long j = 0; j < len; ++j) {
    long at = from + j;
    dst[j] = j < count && at < static_cast<long>(line.size()) ? line[static_cast<std::size_t>(at)] : ' ';
  }
}

// The edits of a format in the order a read uses them: from the format
// laid out flat when it has been, else by walking its groups.
class EditSteps {
 public:
  explicit EditSteps(const RecordFormat& f) : f_(f), walker_(f) {
    if (f.is_flat()) {
      at_ = f.first_run();
      end_ = f.first_run_end();
    }
  }
  const Edit* next() {
    if (!at_) return walker_.next();
    return at_ == end_ ? nullptr : at_++;
  }
  // Goes on at the reversion point.
  void revert() {
    if (!at_) return walker_.revert();
    at_ = f_.second_run();
    end_ = f_.second_run_end();
  }

 private:
  const RecordFormat& f_;
  FormatWalker walker_;
  const Edit* at_ = nullptr;  // the next edit of the flat format, if laid out flat
  const Edit* end_ = nullptr;
};

}  // namespace

TextReader::Outcome TextReader::scan_fixed(const RecordFormat& f, const Item* items, int n, bool assign,
                                           bool required, long& last) {
  ItemCursor cur(items, n);
  if (!cur.done() && !f.has_data_edit()) format_misuse(f, "no data edit for the items of a read");
  const long lines = line_count();
  long li = pos_;
  auto end_of_file = [&] {
    if (required) fail_end("end of file where a value is required");
    return Outcome::End;
  };
  if (at_end_ || li >= lines) return end_of_file();
  last = li;
  std::string_view s = assign ? line(li) : std::string_view();
  long col = 0;
  auto next_line = [&] {
    if (++li >= lines) return false;
    if (assign) s = line(li);
    last = li;
    col = 0;
    return true;
  };

  EditSteps w(f);
  bool data_since_reversion = true;
  for (;;) {
    const Edit* e = w.next();
    if (!e) {
      // The format is used up: with items left it starts again on the
      // next line at its reversion point.
      if (cur.done()) return Outcome::Done;
      if (!data_since_reversion) format_misuse(f, "no data edit after the reversion point");
      w.revert();
      data_since_reversion = false;
      if (!next_line()) return end_of_file();
      continue;
    }
    switch (e->kind) {
      case EditKind::X:
      case EditKind::TR: col += e->w; continue;
      case EditKind::T: col = e->w - 1; continue;
      case EditKind::TL: col = std::max(0L, col - e->w); continue;
      case EditKind::Slash:
        if (!next_line()) return end_of_file();
        continue;
      case EditKind::Colon:
        if (cur.done()) return Outcome::Done;
        continue;
      case EditKind::Literal: format_misuse(f, "quoted text in a format for reading");
      default: break;
    }
    if (cur.done()) return Outcome::Done;
    data_since_reversion = true;
    const ItemRef& item = cur.item();
    long width = e->w;
    if (e->kind == EditKind::A) {
      if (item.kind != Kind::Text) format_misuse(f, "A edit for a number");
      if (width == 0) width = item.len;
      if (assign) store_text_field(item, cur.element_index(), s, col, width);
    } else {
      if (item.kind == Kind::Text) format_misuse(f, "numeric edit for a text");
      if ((e->kind == EditKind::I) != (item.kind == Kind::Int))
        format_misuse(f, e->kind == EditKind::I ? "I edit for a real number" : "real edit for an integer");
      if (assign && col >= static_cast<long>(s.size())) {
        // Past the end of the line: a field of blanks.
        store_zero(item, cur.element_index());
      } else if (assign) {
        std::string_view field = field_text(s, col, width);
        Num r = store_field(item, cur.element_index(), field, e->d, assign);
        if (r != Num::Ok) {
          if (!required && !misspelt_number(item.kind, trim(field))) return Outcome::Bad;
          fail(li + 1, trim(field),
               problem_of(r, item.kind) + " in columns " + std::to_string(col + 1) + "-" +
                   std::to_string(col + width));
        }
      }
    }
    col += width;
    cur.advance();
  }
}

}  // namespace ws

// Fixed-length text padded with blanks, the character(n) of the model
// state.  Assignment cuts or pads to n; comparison treats trailing
// blanks as insignificant, so "abc" equals "abc   ".
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace ws {

// Rewrites a text field in place: letters A-Z become lower case and the
// text is moved to the left, with blanks added at the end.
void caps(char* field, std::size_t n);

// The text without its trailing blanks.
inline std::string_view trim_right(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

// Equality of two texts as blank-padded fields.
inline bool padded_equal(std::string_view a, std::string_view b) { return trim_right(a) == trim_right(b); }

template <std::size_t N>
class FixedString {
 public:
  static constexpr std::size_t length = N;

  FixedString() { std::memset(buf_, ' ', N); }
  FixedString(std::string_view s) { assign(s); }  // NOLINT: texts convert as in assignment
  FixedString(const char* s) { assign(std::string_view(s)); }  // NOLINT

  void assign(std::string_view s) {
    std::size_t n = std::min(N, s.size());
    std::memcpy(buf_, s.data(), n);
    std::memset(buf_ + n, ' ', N - n);
  }
  FixedString& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  FixedString& operator=(const char* s) {
    assign(std::string_view(s));
    return *this;
  }
  template <std::size_t M>
  FixedString& operator=(const FixedString<M>& o) {
    assign(o.view());
    return *this;
  }

  void clear() { std::memset(buf_, ' ', N); }
  std::string_view view() const { return std::string_view(buf_, N); }
  std::string_view trimmed() const { return trim_right(view()); }
  std::string str() const { return std::string(trimmed()); }
  bool blank() const { return trimmed().empty(); }
  char* data() { return buf_; }
  const char* data() const { return buf_; }
  char& operator[](std::size_t i) { return buf_[i]; }
  char operator[](std::size_t i) const { return buf_[i]; }

  friend bool operator==(const FixedString& a, std::string_view b) { return padded_equal(a.view(), b); }
  template <std::size_t M>
  friend bool operator==(const FixedString& a, const FixedString<M>& b) {
    return padded_equal(a.view(), b.view());
  }

 private:
  char buf_[N];
};

template <std::size_t N>
void caps(FixedString<N>& s) {
  caps(s.data(), N);
}

}  // namespace ws

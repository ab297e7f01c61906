// Records formatted into a buffer by record formats, the completed lines
// handed on to what the sink writes to; the items of a write reduced to
// small descriptors.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/fixed_string.h"
#include "common/items.h"
#include "common/record_format.h"

namespace ws {

class OutputFile;

// ---------------------------------------------------------------------
// Items of a write, reduced to a small descriptor: n values of one type
// starting at p, stride bytes apart.

enum class ItemType : unsigned char {
  Int,      // int
  Long,     // long
  Float,    // float
  Double,   // double
  Chars,    // a text of len characters in place (FixedString, string_view, C string)
  View,     // std::string_view objects
  CString,  // const char* objects
};

struct WriteItem {
  ItemType type = ItemType::Int;
  int len = 0;      // characters of each text of a Chars item
  long n = 0;       // number of values
  long stride = 0;  // bytes from one value to the next
  const void* p = nullptr;
};

// The values an item may hold; anything else (unsigned, short, bool, a
// text of another kind) is refused at compile time rather than converted
// to a temporary that would not outlive the write.
template <class T>
WriteItem write_item(const T&) = delete;
inline WriteItem write_item(const int& v) { return {ItemType::Int, 0, 1, 0, &v}; }
inline WriteItem write_item(const long& v) { return {ItemType::Long, 0, 1, 0, &v}; }
inline WriteItem write_item(const float& v) { return {ItemType::Float, 0, 1, 0, &v}; }
inline WriteItem write_item(const double& v) { return {ItemType::Double, 0, 1, 0, &v}; }
inline WriteItem write_item(const std::string_view& s) {
  return {ItemType::Chars, static_cast<int>(s.size()), 1, 0, s.data()};
}
inline WriteItem write_item(const std::string& s) {
  return {ItemType::Chars, static_cast<int>(s.size()), 1, 0, s.data()};
}
inline WriteItem write_item(const char* const& s) {
  return {ItemType::Chars, static_cast<int>(std::strlen(s)), 1, 0, s};
}
template <std::size_t M>
WriteItem write_item(const char (&s)[M]) {
  return {ItemType::Chars, static_cast<int>(std::find(s, s + M, '\0') - s), 1, 0, s};
}
template <std::size_t N>
WriteItem write_item(const FixedString<N>& s) {
  return {ItemType::Chars, static_cast<int>(N), 1, 0, s.data()};
}

namespace detail {
template <class T>
struct IsFixedString : std::false_type {};
template <std::size_t N>
struct IsFixedString<FixedString<N>> : std::true_type {};

// The descriptor type of a run of V values.
template <class V>
constexpr ItemType list_type() {
  if constexpr (std::is_same_v<V, int>) return ItemType::Int;
  else if constexpr (std::is_same_v<V, long>) return ItemType::Long;
  else if constexpr (std::is_same_v<V, float>) return ItemType::Float;
  else if constexpr (std::is_same_v<V, double>) return ItemType::Double;
  else if constexpr (std::is_same_v<V, std::string_view>) return ItemType::View;
  else if constexpr (std::is_same_v<V, const char*>) return ItemType::CString;
  else {
    static_assert(IsFixedString<V>::value, "runs hold int, long, float, double or texts");
    static_assert(sizeof(V) == V::length, "a fixed text is its characters only");
    return ItemType::Chars;
  }
}
}  // namespace detail

template <class T>
WriteItem write_item(const ItemList<T>& l) {
  using V = std::remove_const_t<T>;
  constexpr ItemType type = detail::list_type<V>();
  int len = 0;
  if constexpr (type == ItemType::Chars) len = static_cast<int>(V::length);
  return {type, len, l.n, l.stride * static_cast<long>(sizeof(V)), l.p};
}

namespace detail {
// Copies n bytes, a short text such as a label or a name, by at most two
// overlapping stores of fixed size rather than a call.
inline void copy_short(char* to, const char* from, std::size_t n) {
  if (n >= 4 && n <= 16) {
    if (n >= 8) {
      std::uint64_t a, b;
      std::memcpy(&a, from, 8);
      std::memcpy(&b, from + n - 8, 8);
      std::memcpy(to, &a, 8);
      std::memcpy(to + n - 8, &b, 8);
    } else {
      std::uint32_t a, b;
      std::memcpy(&a, from, 4);
      std::memcpy(&b, from + n - 4, 4);
      std::memcpy(to, &a, 4);
      std::memcpy(to + n - 4, &b, 4);
    }
  } else if (n > 16) {
    std::memcpy(to, from, n);
  } else {
    for (std::size_t k = 0; k < n; ++k) to[k] = from[k];
  }
}
}  // namespace detail

// ---------------------------------------------------------------------
// Formats records into a buffer and hands completed lines on.
class TextSink {
 public:
  TextSink(const TextSink&) = delete;
  TextSink& operator=(const TextSink&) = delete;
  virtual ~TextSink() = default;

  // One formatted record; every "/" and the end of the record end a line.
  template <class... T>
  void write(const RecordFormat& f, const T&... items) {
    const WriteItem list[] = {write_item(items)..., WriteItem{}};
    write_items(f, list, static_cast<int>(sizeof...(T)));
  }
  // The same with the format given as text, parsed on first use and kept
  // by this sink.
  template <class... T>
  void write(std::string_view format, const T&... items) {
    write(formats_.get(format), items...);
  }
  virtual void write_items(const RecordFormat& f, const WriteItem* items, int count);

  // The text as it stands, then the end of the line.
  virtual void line(std::string_view text);
  // Hands every completed line on; a file has them all written when it
  // returns.
  virtual void flush();

 protected:
  explicit TextSink(std::size_t capacity) : initial_(capacity) {}
  TextSink(TextSink&& o) noexcept;
  TextSink& operator=(TextSink&& o) noexcept;

  // Takes n bytes of completed lines.
  virtual void drain(const char* p, std::size_t n) = 0;
  // A sink that writes its lines later takes the whole buffer instead:
  // spare gives an empty buffer of cap bytes for the lines to come (none
  // when lines are drained at once), hand_on the full one.
  virtual std::unique_ptr<char[]> spare(std::size_t) { return nullptr; }
  virtual void hand_on(std::unique_ptr<char[]>, std::size_t, std::size_t) {}
  // Waits until what was handed on is written (flush).
  virtual void settle() {}
  // Whether writes are accepted (a file is open).
  virtual bool accepting() const { return true; }
  // Called after each record and each line (standard output flushes).
  virtual void record_done() {}
  // Drops the buffer (a closed file).
  void release();
  // Hands every line on, drops the buffer and closes the file, the buffer
  // dropped and the file closed also when a write fails.
  void finish(OutputFile& file);

 private:
  template <class Steps>
  void write_steps(const RecordFormat& f, Steps walk, const WriteItem* items, int count);
  void write_ops(const RecordFormat& f, const WriteItem* items, int count);
  char* line_room(long width);
  char* field(long w);
  void put_reals(const Edit& e, long k, const char* p, long stride, bool single);
  void put(const char* s, long n);
  void end_line();
  void make_room(std::size_t need);
  void pass_completed();
  [[noreturn]] void not_accepting() const;

  std::unique_ptr<char[]> buf_;
  std::size_t initial_;
  std::size_t cap_ = 0;
  std::size_t line_ = 0;  // start of the line being written; before it, completed lines
  long pos_ = 0;          // column (from 0) where the next field goes
  long end_ = 0;          // columns written so far on the current line
  FormatCache formats_;   // the formats given to write() as text
};

// Appends the lines it is given to a string (tests, messages).
class StringSink final : public TextSink {
 public:
  explicit StringSink(std::string& out) : TextSink(256), out_(&out) {}
  ~StringSink() override { flush(); }

 private:
  void drain(const char* p, std::size_t n) override { out_->append(p, n); }
  void record_done() override { flush(); }
  std::string* out_;
};

// Appends one formatted record to out, every line ended by a newline, as
// a report file would hold it.
template <class... T>
void format_to(std::string& out, std::string_view format, const T&... items) {
  StringSink s(out);
  s.write(format, items...);
}

}  // namespace ws

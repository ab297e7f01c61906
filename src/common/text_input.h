// Reading the project's text input files.
//
// Every input file is a sequence of lines read with a few kinds of read:
//   free(...)        tokens separated by blanks, tabs or commas, going on
//                    over the following lines until every item has a value;
//                    "/" ends the read, ",," and "r*" are null values, "r*v"
//                    stands for r copies of v;
//   fixed(fmt, ...)  items from fixed columns by a record format such as
//                    "(a1,9x,5i6,f6.3)";
//   skip()           passes over one title or heading line.
// Each read starts at the beginning of the next line not yet read and
// discards whatever it leaves unread on its last line.
//
// A required read (free, fixed, skip) that meets the end of the file or a
// malformed value throws InputError naming the file, the line and the
// text.  An optional read (free_opt, fixed_opt, skip_opt) that meets the
// end of the file assigns nothing and returns false, and so does every
// later optional read of the file; one that meets a malformed value
// that is not written as a number (a heading or a label in its place)
// assigns the items before it and returns true, and reading goes on with
// the next line, while a number misspelt ("1.5.3", "0x1A", "1e309", a
// field "1,5") ends the run as in a required read.  A read to the end of
// the file (free_to_end, fixed_to_end) is optional at the end of the file
// and required otherwise: it returns false there, and a malformed value
// ends the run.
//
// Only a regular file (or a link to one) is read: a directory, a device,
// a pipe or a socket in a file's place, a link to nothing, a file larger
// than any input can be (2 GiB), or a file that cannot be opened or read
// (no permission, an error of the device: the reason is given), ends the
// run at open() naming the file and the line that named it.  A missing
// file reads as empty.
//
// The whole file is held in memory from open() on; a read allocates
// nothing, so the measured weather files can be read a line a day.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/fixed_string.h"
#include "common/items.h"
#include "common/record_format.h"

namespace ws {

class RecordFormat;

namespace text_input_detail {

enum class Kind : unsigned char { Int, Float, Double, Text };

// One item of a read seen without its type: n values of one kind, stride
// bytes apart; len is the length of a text.
struct ItemRef {
  Kind kind;
  int len;
  char* p;
  long n;
  long stride;
};

inline ItemRef ref_at(int* p) { return {Kind::Int, 0, reinterpret_cast<char*>(p), 1, 0}; }
inline ItemRef ref_at(float* p) { return {Kind::Float, 0, reinterpret_cast<char*>(p), 1, 0}; }
inline ItemRef ref_at(double* p) { return {Kind::Double, 0, reinterpret_cast<char*>(p), 1, 0}; }
template <std::size_t N>
ItemRef ref_at(FixedString<N>* p) {
  static_assert(sizeof(FixedString<N>) == N, "a text is its characters only");
  return {Kind::Text, static_cast<int>(N), reinterpret_cast<char*>(p), 1, 0};
}

template <class T>
ItemRef ref(T&& v) {
  if constexpr (is_item_list_v<T>) {
    using E = std::remove_reference_t<decltype(*v.p)>;
    static_assert(!std::is_const_v<E>, "a read needs items it can assign");
    ItemRef r = ref_at(v.p);
    r.n = v.size();
    r.stride = v.stride * static_cast<long>(sizeof(E));
    return r;
  } else {
    static_assert(!std::is_const_v<std::remove_reference_t<T>>, "a read needs items it can assign");
    return ref_at(&v);
  }
}

}  // namespace text_input_detail

class TextReader {
 public:
  TextReader() = default;  // not open
  // Opens the file; a missing file reads as empty and is not created.
  explicit TextReader(std::string name) { open(std::move(name)); }
  TextReader(std::string name, std::string by, long line) { open(std::move(name), std::move(by), line); }
  TextReader(std::string name, const TextReader& by) { open(std::move(name), by); }

  void open(std::string name);
  // Opens a file whose name was read on line `line` of file `by`: when the
  // file cannot be read, or a required read finds it missing, the run ends
  // naming that line too.
  void open(std::string name, std::string by, long line);
  // The same for a name read on the line just read of `by`.  The file
  // reads by the formats `by` has parsed, and parses new ones into them.
  void open(std::string name, const TextReader& by);
  void close();
  bool is_open() const { return open_; }
  // The file was there when it was opened.
  bool exists() const { return exists_; }
  const std::string& name() const { return name_; }
  // The number of the last line consumed (0 before the first read).
  long line_number() const { return pos_; }
  // The number of lines of the file.
  long line_count() const { return static_cast<long>(starts_.empty() ? 0 : starts_.size() - 1); }

  // Free-format reads.
  template <class... T>
  void free(T&&... items) {
    dispatch(&TextReader::read_free, std::string_view(), true, std::forward<T>(items)...);
  }
  template <class... T>
  bool free_opt(T&&... items) {
    return dispatch(&TextReader::read_free, std::string_view(), false, std::forward<T>(items)...);
  }

  // Fixed-column reads by record format.
  template <class... T>
  void fixed(std::string_view fmt, T&&... items) {
    dispatch(&TextReader::read_fixed, fmt, true, std::forward<T>(items)...);
  }
  template <class... T>
  bool fixed_opt(std::string_view fmt, T&&... items) {
    return dispatch(&TextReader::read_fixed, fmt, false, std::forward<T>(items)...);
  }

  // Reads of a file that is read to its end: at the end of the file they
  // assign nothing and return false, a malformed value throws InputError.
  template <class... T>
  bool free_to_end(T&&... items) {
    return dispatch(&TextReader::read_free_to_end, std::string_view(), false, std::forward<T>(items)...);
  }
  template <class... T>
  bool fixed_to_end(std::string_view fmt, T&&... items) {
    return dispatch(&TextReader::read_fixed_to_end, fmt, false, std::forward<T>(items)...);
  }

  // Back to the first line, as when the file was opened.
  void rewind() {
    pos_ = 0;
    at_end_ = false;
  }

  // The text of the next line, without its line end, left unread; false
  // at the end of the file (or once an optional read has met it).
  bool peek(std::string_view& text) const;

  // Passes over one line, whatever it holds.
  void skip() {
    if (!next_line_there()) read_line(true);
    else ++pos_;
  }
  bool skip_opt() {
    if (!next_line_there()) return read_line(false);
    ++pos_;
    return true;
  }

  // Steps back to the start of the line just read, so that it can be read
  // again with another format.  After a read that met the end of the file
  // there is no line to go back to: the file stays at its end.
  void back();

 private:
  using Item = text_input_detail::ItemRef;
  using Reader = bool (TextReader::*)(std::string_view, const Item*, int, bool);

  template <class... T>
  bool dispatch(Reader r, std::string_view fmt, bool required, T&&... items) {
    if constexpr (sizeof...(T) == 0) {
      return (this->*r)(fmt, nullptr, 0, required);
    } else {
      const Item refs[] = {text_input_detail::ref(std::forward<T>(items))...};
      return (this->*r)(fmt, refs, static_cast<int>(sizeof...(T)), required);
    }
  }

  bool read_free(std::string_view, const Item* items, int n, bool required);
  bool read_fixed(std::string_view fmt, const Item* items, int n, bool required);
  bool read_line(bool required);
  // The file is open and has a line not yet read, which a skip takes
  // without further ado.
  bool next_line_there() const { return open_ && !at_end_ && pos_ < line_count(); }
  bool read_free_to_end(std::string_view, const Item* items, int n, bool);
  bool read_fixed_to_end(std::string_view fmt, const Item* items, int n, bool);

  enum class Outcome { Done, End, Bad };
  // A free-format read of one number that stands plainly on the next
  // line, the commonest read: true when it was read and stored; false
  // when the read has to be made the general way, nothing done yet.
  bool read_one_number(const Item* items, int n);
  // An optional read made once on copies of its items: the values are
  // Kept, or the read met the end of the file and Ended, assigning
  // nothing; Again: the read met a malformed value or its items do not
  // fit the copies, and it has to be made the general way.
  enum class Once { Kept, Ended, Again };
  // The read is by the format given, free-format without one.
  Once read_once(const RecordFormat* format, const Item* items, int n);
  // A format as the reads use it: parsed, and the values a read of one
  // line can take by it (the data edits before its first slash when it is
  // laid out flat and has none; -1 otherwise).
  struct FormatUse {
    const RecordFormat* format = nullptr;
    long one_line_values = -1;
  };
  // A format, looked up among the last ones used first.
  const FormatUse& format_of(std::string_view fmt);
  // The read of n items by this format takes the next line and no other,
  // so it cannot meet the end of the file.
  bool takes_next_line(const FormatUse& use, const Item* items, int n) const;
  Outcome scan_free(const Item* items, int n, bool assign, bool required, long& last_line);
  Outcome scan_fixed(const RecordFormat& f, const Item* items, int n, bool assign, bool required,
                     long& last_line);

  // Line k + 1 of the file, without its line end.
  std::string_view line(long k) const {
    std::size_t b = starts_[k], e = starts_[k + 1] - 1;  // e: the line feed
    if (e > b && text_[e - 1] == '\r') --e;
    return std::string_view(text_.get() + b, e - b);
  }
  void require_open() const {
    if (!open_) not_open();
  }
  [[noreturn]] static void not_open();
  [[noreturn]] void fail(long line, std::string_view text, const std::string& problem) const;
  [[noreturn]] void fail_end(const char* what) const;
  // Marks the file as read to its end by an optional read.
  bool ended();

  std::string name_;
  std::string named_by_;  // the file and line that gave the name, if known
  long named_on_ = 0;
  std::unique_ptr<char[]> text_;     // the file, every line ended by a line feed
  std::vector<std::size_t> starts_;  // start of each line, then the end of the text
  long pos_ = 0;                     // lines consumed
  bool open_ = false;
  bool exists_ = false;
  bool at_end_ = false;  // an optional read has met the end of the file
  // The formats of the last fixed-column reads, most often the same few,
  // found here without hashing their text.
  static constexpr int kRecentFormats = 8;
  FormatUse recent_formats_[kRecentFormats] = {};
  // Every format this reader has parsed, made on its first fixed-column
  // read.  A file opened by a name read from another one shares that
  // file's formats: the files of one kind (the soil files of the HRUs, say)
  // are read by the same few, parsed once for them all.  Kept when the
  // reader is opened again by a name alone.
  std::shared_ptr<FormatCache> formats_;
  int next_recent_ = 0;  // the slot the next new format takes
  int last_used_ = 0;    // the slot of the format of the last read
};

}  // namespace ws

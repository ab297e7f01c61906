// Record-framed binary files: the binary twins of the HRU, subbasin and
// reach reports.  Each record is its length in bytes as a 4-byte
// little-endian integer, the record's bytes, and the length again.
// Integers and reals are 4 bytes, little-endian; a fixed text is its N
// characters.
//
//   BinaryFile b;
//   b.open("outputb.rch");
//   b.record(j, subgis(j), iida, rch_dakm(j), items(&cols(1), ncol));
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/fixed_string.h"
#include "common/items.h"
#include "common/report_writer.h"

namespace ws {

class BinaryFile {
 public:
  static constexpr std::size_t kBufferSize = std::size_t(1) << 20;

  BinaryFile() = default;
  BinaryFile(BinaryFile&&) noexcept = default;
  BinaryFile& operator=(BinaryFile&& o) noexcept;
  ~BinaryFile();

  // Creates (or replaces) the named file; throws OutputError.
  void open(std::string_view name);
  // Writes what is buffered and closes the file.
  void close();
  bool is_open() const { return file_.is_open(); }
  const std::string& name() const { return file_.name(); }
  void flush();

  // One record of the items in order: int and float as 4 bytes,
  // FixedString<N> as N bytes, and runs of them.  Other types (double,
  // long, ...) do not compile: a binary record has fixed widths.
  template <class... T>
  void record(const T&... items) {
    std::size_t n = (std::size_t(0) + ... + bytes(items));
    char* p = begin_record(n);
    (put(p, items), ...);
    end_record(p, n);
  }

 private:
  template <class T>
  static std::size_t bytes(const T&) = delete;
  static std::size_t bytes(const int&) { return 4; }
  static std::size_t bytes(const float&) { return 4; }
  template <std::size_t N>
  static std::size_t bytes(const FixedString<N>&) {
    return N;
  }
  template <class T>
  static std::size_t bytes(const ItemList<T>& l) {
    using V = std::remove_const_t<T>;
    static_assert(std::is_same_v<V, int> || std::is_same_v<V, float>, "binary runs hold int or float values");
    return l.n > 0 ? static_cast<std::size_t>(l.n) * 4 : 0;
  }

  static void put32(char*& p, std::uint32_t v) {
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(p, &v, 4);
    } else {
      p[0] = static_cast<char>(v & 0xff);
      p[1] = static_cast<char>((v >> 8) & 0xff);
      p[2] = static_cast<char>((v >> 16) & 0xff);
      p[3] = static_cast<char>((v >> 24) & 0xff);
    }
    p += 4;
  }
  template <class T>
  static void put(char*& p, const T&) = delete;
  static void put(char*& p, const int& v) { put32(p, static_cast<std::uint32_t>(v)); }
  static void put(char*& p, const float& v) { put32(p, std::bit_cast<std::uint32_t>(v)); }
  template <std::size_t N>
  static void put(char*& p, const FixedString<N>& s) {
    std::memcpy(p, s.data(), N);
    p += N;
  }
  template <class T>
  static void put(char*& p, const ItemList<T>& l) {
    if (l.n <= 0) return;
    if (std::endian::native == std::endian::little && l.stride == 1) {
      std::memcpy(p, l.p, static_cast<std::size_t>(l.n) * 4);
      p += l.n * 4;
      return;
    }
    for (long k = 0; k < l.n; ++k) put(p, l.p[k * l.stride]);
  }

  // Room for a record of n bytes and its framing; writes the leading
  // length and returns where the record's bytes go.
  char* begin_record(std::size_t n);
  void end_record(char* p, std::size_t n);

  std::unique_ptr<char[]> buf_;
  std::size_t cap_ = 0;
  std::size_t used_ = 0;
  OutputFile file_;
};

}  // namespace ws

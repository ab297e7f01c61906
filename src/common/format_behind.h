// Records of a report formatted by a thread of their own, so that the
// simulation goes on while its daily lines are turned into text.
//
// The run's thread copies each record, its format and the values of its
// items, into a batch; full batches go to the formatting thread, which
// writes their records, in order, through the file's sink.  Nothing of the
// caller's is read after the record call returns.  Formats must live for
// the run: every format comes from a format cache owned by the report
// file or by the run's report side, which keeps its formats until the
// report threads are joined.
// An exception a record raises (a failed write, a format that does not
// take its items) is kept and thrown on the run's thread at the next
// batch handed over or at settle().
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "common/text_sink.h"
#include "common/write_behind.h"

namespace ws {

class FormatBehind {
 public:
  // Records go to sink, which must outlive this object and which the
  // caller leaves alone while records are pending (until settle()),
  // through the workers' formatting thread.
  FormatBehind(TextSink& sink, ReportWorkers& workers);
  FormatBehind(const FormatBehind&) = delete;
  FormatBehind& operator=(const FormatBehind&) = delete;
  // Waits for the records handed over; drops those not handed over.
  ~FormatBehind();

  // One record with its items, as TextSink::write_items takes them.
  void record(const RecordFormat& f, const WriteItem* items, int count);
  // The same for items given as TextSink::write takes them, of numbers
  // and texts in place only (no runs of string_view or C-string
  // objects): the copy is laid out without asking each item's kind.
  template <class... T>
  [[gnu::always_inline]] void record_of(const RecordFormat& f, const T&... items);
  // A line of text as it stands (TextSink::line).
  void line(std::string_view text);
  // Hands over the batch in hand and waits until every record is written
  // to the sink; throws what a record raised.
  void settle();

  struct Channel;

  // A record in a batch: this head, then the descriptors of its items as
  // TextSink::write_items takes them, then the values of each item, every
  // item's values from a boundary of 8 from the record's start.  The
  // descriptors point at the values in the batch, which stays where it is
  // until the formatting thread has written it, so a record is formatted
  // straight from the batch.  A text line has no format, and count is the
  // length of the text that follows the head.
  struct Head {
    const RecordFormat* format;
    std::uint32_t bytes;  // of the whole record, a multiple of 8
    std::uint32_t count;
  };
  static_assert(sizeof(Head) % alignof(WriteItem) == 0 && sizeof(WriteItem) % 8 == 0);
  static constexpr std::size_t align8(std::size_t n) { return (n + 7) & ~std::size_t(7); }

 private:
  static std::size_t unit_size(const WriteItem& it);
  static void put_plain(char*& to, char*& q, const WriteItem& it);
  char* room(std::size_t n);
  void send();

  std::unique_ptr<Channel> ch_;
  ReportWorkers::Formatter* formatter_;
  std::unique_ptr<char[]> batch_;
  std::size_t cap_ = 0;
  std::size_t used_ = 0;
  bool sent_ = false;  // a batch was handed over
};

// Bytes of each value of an item: numbers by their type, texts by their
// length.
[[gnu::always_inline]] inline std::size_t FormatBehind::unit_size(const WriteItem& it) {
  switch (it.type) {
    case ItemType::Int: return sizeof(int);
    case ItemType::Long: return sizeof(long);
    case ItemType::Float: return sizeof(float);
    case ItemType::Double: return sizeof(double);
    default: return static_cast<std::size_t>(it.len);
  }
}

// The descriptor of item `it` at `to` and its values at `q`; both move
// on past them.
[[gnu::always_inline]] inline void FormatBehind::put_plain(char*& to, char*& q, const WriteItem& it) {
  const std::size_t s = unit_size(it);
  const std::size_t n = it.n > 0 ? static_cast<std::size_t>(it.n) : 0;
  ::new (static_cast<void*>(to)) WriteItem{it.type, it.len, static_cast<long>(n), static_cast<long>(s), q};
  const auto* src = static_cast<const char*>(it.p);
  if (n == 1 && it.type != ItemType::Chars)
    std::memcpy(q, src, s == 4 ? 4 : 8);  // a number: a copy of fixed size
  else if (n == 1)
    detail::copy_short(q, src, s);
  else if (it.stride == static_cast<long>(s))
    std::memcpy(q, src, s * n);
  else
    for (std::size_t k = 0; k < n; ++k) std::memcpy(q + k * s, src + static_cast<long>(k) * it.stride, s);
  to += sizeof(WriteItem);
  q += align8(s * n);
}

// Each item's part of the copy laid out by itself, the pack unrolled,
// so that what depends on an item's type is settled at compile time.
template <class... T>
inline void FormatBehind::record_of(const RecordFormat& f, const T&... items) {
  constexpr std::size_t n = sizeof...(T);
  const auto bytes_of = [](const WriteItem& it) [[gnu::always_inline]] {
    return align8(unit_size(it) * static_cast<std::size_t>(it.n > 0 ? it.n : 0));
  };
  const std::size_t bytes = sizeof(Head) + n * sizeof(WriteItem) + (bytes_of(write_item(items)) + ...);
  char* r = room(bytes);
  const Head h{&f, static_cast<std::uint32_t>(bytes), static_cast<std::uint32_t>(n)};
  std::memcpy(r, &h, sizeof h);
  char* to = r + sizeof h;               // the next descriptor
  char* q = to + n * sizeof(WriteItem);  // where its values go
  (put_plain(to, q, write_item(items)), ...);
}

}  // namespace ws

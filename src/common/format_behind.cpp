#include "common/format_behind.h"

#include <cstdint>
#include <cstring>
#include <exception>
#include <vector>

#include "common/buffer_worker.h"
#include "common/report_writer.h"

namespace ws {

struct FormatBehind::Channel {
  TextSink* sink = nullptr;
  int pending = 0;            // batches handed over and not yet formatted
  std::exception_ptr error;   // what the first failing record raised
  // The formatting thread's descriptors of the record in hand; grows to
  // the file's widest record once.
  std::vector<WriteItem> items;
  bool failed() const { return static_cast<bool>(error); }
  void fail(std::exception_ptr e) { error = std::move(e); }
};

namespace {

// Batches of this size are pooled: a few hundred report lines each.
constexpr std::size_t kBatchSize = std::size_t(256) << 10;

// A record in a batch: this head, then one packed descriptor per item,
// then the items' values one after the other, each item's from a boundary
// of its value size.  A text line has no format, and count is the length
// of the text that follows the head.
struct Head {
  const RecordFormat* format;
  std::uint32_t bytes;  // of the whole record, a multiple of 8
  std::uint32_t count;
};

// An item's type and text length (type in the low 3 bits) and its number
// of values, in one word.
struct Packed {
  std::uint32_t type_len;
  std::uint32_t n;
};

constexpr std::size_t align8(std::size_t n) { return (n + 7) & ~std::size_t(7); }
constexpr std::size_t align_to(std::size_t n, std::size_t a) { return (n + a - 1) & ~(a - 1); }

// Bytes of one value of a number item (0 for texts).
constexpr std::size_t value_size(ItemType t) {
  switch (t) {
    case ItemType::Int: return sizeof(int);
    case ItemType::Long: return sizeof(long);
    case ItemType::Float: return sizeof(float);
    case ItemType::Double: return sizeof(double);
    default: return 0;
  }
}

// The text of value k of a text item.
std::string_view text_of(const WriteItem& it, long k) {
  const char* p = static_cast<const char*>(it.p) + k * it.stride;
  switch (it.type) {
    case ItemType::Chars: return std::string_view(p, static_cast<std::size_t>(it.len));
    case ItemType::View: return *reinterpret_cast<const std::string_view*>(p);
    default: return *reinterpret_cast<const char* const*>(p);
  }
}

// Formats the records of one batch through the channel's sink.
std::exception_ptr format_batch(FormatBehind::Channel& ch, char* data, std::size_t n) {
  std::vector<WriteItem>& items = ch.items;
  try {
    for (std::size_t at = 0; at < n;) {
      char* r = data + at;
      Head h;
      std::memcpy(&h, r, sizeof h);
      at += h.bytes;
      if (!h.format) {
        ch.sink->line(std::string_view(r + sizeof h, h.count));
        continue;
      }
      items.resize(h.count);
      const char* desc = r + sizeof h;
      std::size_t off = sizeof h + h.count * sizeof(Packed);
      for (WriteItem& it : items) {
        Packed pk;
        std::memcpy(&pk, desc, sizeof pk);
        desc += sizeof pk;
        it.type = static_cast<ItemType>(pk.type_len & 7);
        it.len = static_cast<int>(pk.type_len >> 3);
        it.n = pk.n;
        std::size_t size = value_size(it.type);
        if (size)
          off = align_to(off, size);
        else
          size = static_cast<std::size_t>(it.len);
        it.stride = static_cast<long>(size);
        it.p = r + off;
        off += size * pk.n;
      }
      ch.sink->write_items(*h.format, items.data(), static_cast<int>(h.count));
    }
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

}  // namespace

struct ReportWorkers::Formatter : BufferWorker<FormatBehind::Channel, decltype(&format_batch)> {
  Formatter() : BufferWorker(kBatchSize, &format_batch) {}
};

void ReportWorkers::drop_formatter(Formatter* f) { delete f; }

ReportWorkers::Formatter& ReportWorkers::formatter() {
  if (!formatter_) formatter_.reset(new Formatter());
  return *formatter_;
}

FormatBehind::FormatBehind(TextSink& sink, ReportWorkers& workers)
    : ch_(std::make_unique<Channel>()), formatter_(&workers.formatter()) {
  ch_->sink = &sink;
}

FormatBehind::~FormatBehind() {
  if (sent_) formatter_->wait(ch_.get());
}

char* FormatBehind::room(std::size_t n) {
  if (batch_ && used_ + n > cap_) send();
  if (!batch_) {
    cap_ = n > kBatchSize ? n : kBatchSize;
    batch_.reset(formatter_->take(cap_));
    used_ = 0;
  }
  char* p = batch_.get() + used_;
  used_ += n;
  return p;
}

void FormatBehind::send() {
  if (!batch_ || used_ == 0) return;
  std::exception_ptr e = sent_ ? formatter_->locked(ch_.get(), [](const Channel& c) { return c.error; }) : nullptr;
  if (e) std::rethrow_exception(e);
  sent_ = true;
  formatter_->put(ch_.get(), batch_.release(), cap_, used_);
  used_ = 0;
}

void FormatBehind::record(const RecordFormat& f, const WriteItem* items, int count) {
  // The size of the copy: a text item of several values becomes one item
  // per value, each of its own length.
  std::size_t nitems = 0, data = 0;
  for (int i = 0; i < count; ++i) {
    const WriteItem& it = items[i];
    if (it.n <= 0) continue;
    const std::size_t s = value_size(it.type);
    if (s) {
      ++nitems;
      data = align_to(data, s) + s * static_cast<std::size_t>(it.n);
    } else if (it.type == ItemType::Chars) {
      ++nitems;
      data += static_cast<std::size_t>(it.len) * static_cast<std::size_t>(it.n);
    } else {
      for (long k = 0; k < it.n; ++k) {
        ++nitems;
        data += text_of(it, k).size();
      }
    }
  }
  // Values start at a boundary of 8 from the record's start, so that the
  // offsets the decoder computes align as these do.
  const std::size_t values = align8(sizeof(Head) + nitems * sizeof(Packed));
  const std::size_t bytes = align8(values + data);
  char* r = room(bytes);
  const Head h{&f, static_cast<std::uint32_t>(bytes), static_cast<std::uint32_t>(nitems)};
  std::memcpy(r, &h, sizeof h);
  char* desc = r + sizeof h;
  char* d = r + values;
  const auto put_item = [&](ItemType type, std::size_t len, std::size_t n) {
    const Packed pk{static_cast<std::uint32_t>(type) | static_cast<std::uint32_t>(len << 3),
                    static_cast<std::uint32_t>(n)};
    std::memcpy(desc, &pk, sizeof pk);
    desc += sizeof pk;
  };
  std::size_t off = 0;  // from d
  for (int i = 0; i < count; ++i) {
    const WriteItem& it = items[i];
    if (it.n <= 0) continue;
    const auto* src = static_cast<const char*>(it.p);
    const std::size_t n = static_cast<std::size_t>(it.n);
    if (const std::size_t s = value_size(it.type)) {
      put_item(it.type, 0, n);
      off = align_to(off, s);
      // A single value, the commonest item, by a copy of fixed size.
      if (n == 1 && s == 4)
        std::memcpy(d + off, src, 4);
      else if (n == 1)
        std::memcpy(d + off, src, 8);
      else if (it.stride == static_cast<long>(s))
        std::memcpy(d + off, src, s * n);
      else
        for (std::size_t k = 0; k < n; ++k) std::memcpy(d + off + k * s, src + static_cast<long>(k) * it.stride, s);
      off += s * n;
    } else if (it.type == ItemType::Chars) {
      const std::size_t len = static_cast<std::size_t>(it.len);
      put_item(it.type, len, n);
      if (len == 0)
        ;
      else if (it.stride == static_cast<long>(len) || n == 1)
        std::memcpy(d + off, src, len * n);
      else
        for (std::size_t k = 0; k < n; ++k) std::memcpy(d + off + k * len, src + static_cast<long>(k) * it.stride, len);
      off += len * n;
    } else {
      for (long k = 0; k < it.n; ++k) {
        const std::string_view t = text_of(it, k);
        put_item(ItemType::Chars, t.size(), 1);
        if (!t.empty()) std::memcpy(d + off, t.data(), t.size());
        off += t.size();
      }
    }
  }
}

void FormatBehind::line(std::string_view text) {
  const std::size_t bytes = align8(sizeof(Head) + text.size());
  char* r = room(bytes);
  const Head h{nullptr, static_cast<std::uint32_t>(bytes), static_cast<std::uint32_t>(text.size())};
  std::memcpy(r, &h, sizeof h);
  if (!text.empty()) std::memcpy(r + sizeof h, text.data(), text.size());
}

void FormatBehind::settle() {
  send();
  if (!sent_) return;
  formatter_->wait(ch_.get());
  if (ch_->error) std::rethrow_exception(ch_->error);
}

}  // namespace ws

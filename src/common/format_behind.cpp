#include "common/format_behind.h"

#include <cstdint>
#include <cstring>
#include <exception>
#include <new>

#include "common/buffer_worker.h"
#include "common/report_writer.h"

namespace ws {

struct FormatBehind::Channel {
  TextSink* sink = nullptr;
  int pending = 0;            // batches handed over and not yet formatted
  std::exception_ptr error;   // what the first failing record raised
  bool failed() const { return static_cast<bool>(error); }
  void fail(std::exception_ptr e) { error = std::move(e); }
};

namespace {

using Head = FormatBehind::Head;
constexpr std::size_t align8(std::size_t n) { return FormatBehind::align8(n); }

// Batches of this size are pooled: a few hundred report lines each.
// Every open report file holds one while it fills it, so they are kept
// small.
constexpr std::size_t kBatchSize = std::size_t(128) << 10;

// Bytes of one value of a number item (0 for texts).
// A table in the order of ItemType rather than a switch: the size is
// asked once per item on both sides of the batch.
constexpr unsigned char kValueSize[] = {sizeof(int), sizeof(long), sizeof(float), sizeof(double), 0, 0, 0, 0};
static_assert(static_cast<int>(ItemType::Int) == 0 && static_cast<int>(ItemType::Long) == 1 &&
              static_cast<int>(ItemType::Float) == 2 && static_cast<int>(ItemType::Double) == 3 &&
              static_cast<int>(ItemType::CString) < 8);
constexpr std::size_t value_size(ItemType t) { return kValueSize[static_cast<unsigned>(t) & 7]; }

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
      ch.sink->write_items(*h.format, std::launder(reinterpret_cast<const WriteItem*>(r + sizeof h)),
                           static_cast<int>(h.count));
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
  std::size_t nitems = 0, values = 0;
  for (int i = 0; i < count; ++i) {
    const WriteItem& it = items[i];
    if (it.n <= 0) continue;
    const std::size_t s = value_size(it.type);
    if (s || it.type == ItemType::Chars) {
      const std::size_t size = s ? s : static_cast<std::size_t>(it.len);
      ++nitems;
      values += align8(size * static_cast<std::size_t>(it.n));
    } else {
      for (long k = 0; k < it.n; ++k) {
        ++nitems;
        values += align8(text_of(it, k).size());
      }
    }
  }
  const std::size_t bytes = sizeof(Head) + nitems * sizeof(WriteItem) + values;
  char* r = room(bytes);
  const Head h{&f, static_cast<std::uint32_t>(bytes), static_cast<std::uint32_t>(nitems)};
  std::memcpy(r, &h, sizeof h);
  char* to = r + sizeof h;                          // the next descriptor
  char* q = to + nitems * sizeof(WriteItem);  // where its values go
  // The descriptor of an item of n values of size bytes each; returns
  // where the values go.
  const auto put_item = [&to, &q](ItemType type, std::size_t len, std::size_t n, std::size_t size) {
    char* d = q;
    ::new (static_cast<void*>(to))
        WriteItem{type, static_cast<int>(len), static_cast<long>(n), static_cast<long>(size), d};
    to += sizeof(WriteItem);
    q = d + align8(size * n);
    return d;
  };
  for (int i = 0; i < count; ++i) {
    const WriteItem& it = items[i];
    if (it.n <= 0) continue;
    const auto* src = static_cast<const char*>(it.p);
    const std::size_t n = static_cast<std::size_t>(it.n);
    if (const std::size_t s = value_size(it.type)) {
      char* d = put_item(it.type, 0, n, s);
      // A single value, the commonest item, by a copy of fixed size.
      if (n == 1 && s == 4)
        std::memcpy(d, src, 4);
      else if (n == 1)
        std::memcpy(d, src, 8);
      else if (it.stride == static_cast<long>(s))
        std::memcpy(d, src, s * n);
      else
        for (std::size_t k = 0; k < n; ++k) std::memcpy(d + k * s, src + static_cast<long>(k) * it.stride, s);
    } else if (it.type == ItemType::Chars) {
      const std::size_t len = static_cast<std::size_t>(it.len);
      char* d = put_item(it.type, len, n, len);
      if (len == 0)
        ;
      else if (n == 1)
        detail::copy_short(d, src, len);
      else if (it.stride == static_cast<long>(len))
        std::memcpy(d, src, len * n);
      else
        for (std::size_t k = 0; k < n; ++k) std::memcpy(d + k * len, src + static_cast<long>(k) * it.stride, len);
    } else {
      for (long k = 0; k < it.n; ++k) {
        const std::string_view t = text_of(it, k);
        char* d = put_item(ItemType::Chars, t.size(), 1, t.size());
        if (!t.empty()) std::memcpy(d, t.data(), t.size());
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

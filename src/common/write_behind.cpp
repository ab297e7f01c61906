#include "common/write_behind.h"

#include <cerrno>

#include "common/buffer_worker.h"

namespace ws {

struct WriteBehind::Channel {
  std::FILE* f = nullptr;
  int pending = 0;  // buffers handed over and not yet written
  int error = 0;    // errno of the first failed write
  bool failed() const { return error != 0; }
  void fail(int err) { error = err; }
};

namespace {

// Writes one buffer to its file; returns errno when the write fails.
int write_out(WriteBehind::Channel& ch, const char* data, std::size_t n) {
  errno = 0;
  if (std::fwrite(data, 1, n, ch.f) == n) return 0;
  return errno ? errno : EIO;
}

}  // namespace

struct ReportWorkers::Writer : BufferWorker<WriteBehind::Channel, decltype(&write_out)> {
  Writer() : BufferWorker(WriteBehind::kPooledSize, &write_out) {}
};

ReportWorkers::ReportWorkers() : writer_(nullptr, &drop_writer), formatter_(nullptr, &drop_formatter) {}

ReportWorkers::~ReportWorkers() {
  // The formatter hands buffers to the writer: it ends first.
  formatter_.reset();
  writer_.reset();
}

void ReportWorkers::drop_writer(Writer* w) { delete w; }

ReportWorkers::Writer& ReportWorkers::writer() {
  if (!writer_) writer_.reset(new Writer());
  return *writer_;
}

WriteBehind::WriteBehind(std::FILE* f, ReportWorkers& workers)
    : ch_(std::make_unique<Channel>()), writer_(&workers.writer()) {
  ch_->f = f;
}

WriteBehind::~WriteBehind() {
  if (used_) wait();
}

std::unique_ptr<char[]> WriteBehind::take(std::size_t cap) { return std::unique_ptr<char[]>(writer_->take(cap)); }

void WriteBehind::hand_over(std::unique_ptr<char[]> buf, std::size_t cap, std::size_t n) {
  used_ = true;
  writer_->put(ch_.get(), buf.release(), cap, n);
}

int WriteBehind::wait() {
  if (!used_) return 0;
  writer_->wait(ch_.get());
  return ch_->error;
}

int WriteBehind::error() const {
  return used_ ? writer_->locked(ch_.get(), [](const Channel& c) { return c.error; }) : 0;
}

}  // namespace ws

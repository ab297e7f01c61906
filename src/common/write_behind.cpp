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

using Writer = BufferWorker<WriteBehind::Channel, decltype(&write_out)>;

Writer& writer() {
  static Writer* w = new Writer(WriteBehind::kPooledSize, &write_out);
  return *w;
}

}  // namespace

WriteBehind::WriteBehind(std::FILE* f) : ch_(std::make_unique<Channel>()) { ch_->f = f; }

WriteBehind::~WriteBehind() {
  if (used_) wait();
}

std::unique_ptr<char[]> WriteBehind::take(std::size_t cap) { return std::unique_ptr<char[]>(writer().take(cap)); }

void WriteBehind::hand_over(std::unique_ptr<char[]> buf, std::size_t cap, std::size_t n) {
  used_ = true;
  writer().put(ch_.get(), buf.release(), cap, n);
}

int WriteBehind::wait() {
  if (!used_) return 0;
  writer().wait(ch_.get());
  return ch_->error;
}

int WriteBehind::error() const {
  return used_ ? writer().locked(ch_.get(), [](const Channel& c) { return c.error; }) : 0;
}

}  // namespace ws

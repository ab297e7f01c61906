// Report bytes handed to the system by a writer thread of their own, so
// that the simulation goes on while a full buffer is copied into the file:
// for daily reports the system's write of the bytes costs about as much as
// formatting them.
//
// A file's buffers are written in the order they are handed over.  The
// buffers of the standard size go back to a small pool and are reused, so
// a run allocates no buffers once its reports are under way.  A failed
// write is remembered with the file and reported on the next hand-over or
// at the end of the file.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>

namespace ws {

class WriteBehind {
 public:
  // Buffers of this capacity are pooled.  Every open report file holds
  // one, and the queue and the pool a few more: at 256 KiB the reports
  // of a large watershed keep within a few MB, and each write to the
  // system is still large.
  static constexpr std::size_t kPooledSize = std::size_t(256) << 10;

  // Writes to f (open for writing, not used elsewhere while buffers of it
  // are pending).
  explicit WriteBehind(std::FILE* f);
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;
  // Waits for the buffers handed over.
  ~WriteBehind();

  // A buffer of cap bytes, from the pool when it has one of that size.
  static std::unique_ptr<char[]> take(std::size_t cap);
  // The first n bytes of buf (of capacity cap) go to the file after what
  // was handed over before; the buffer is the writer's from now on.
  void hand_over(std::unique_ptr<char[]> buf, std::size_t cap, std::size_t n);
  // Waits until every buffer handed over is in the file; returns the
  // errno of the first write that failed, or 0.
  int wait();
  // The errno of a write that failed so far, or 0, without waiting.
  int error() const;

  struct Channel;

 private:
  std::unique_ptr<Channel> ch_;
  bool used_ = false;  // a buffer was handed over
};

}  // namespace ws

#include "common/write_behind.h"

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace ws {

struct WriteBehind::Channel {
  std::FILE* f = nullptr;
  int pending = 0;  // buffers handed over and not yet written
  int error = 0;    // errno of the first failed write
};

namespace {

struct Job {
  WriteBehind::Channel* ch = nullptr;
  char* data = nullptr;
  std::size_t cap = 0;
  std::size_t n = 0;
};

// The writer thread with its queue of buffers and the pool of free ones.
// It lives until the process ends: a file's writer waits for its own
// buffers, so nothing is pending when the last file is closed.
class Writer {
 public:
  static Writer& get() {
    static Writer* w = new Writer;
    return *w;
  }

  char* take(std::size_t cap) {
    if (cap == WriteBehind::kPooledSize) {
      std::lock_guard<std::mutex> lock(mu_);
      if (!free_.empty()) {
        char* p = free_.back();
        free_.pop_back();
        return p;
      }
    }
    return new char[cap];
  }

  void put(const Job& j) {
    {
      std::unique_lock<std::mutex> lock(mu_);
      // At most kQueue buffers wait: a writer that falls behind holds the
      // run back rather than the memory growing.
      done_.wait(lock, [&] { return count_ < kQueue; });
      queue_[(head_ + count_) % kQueue] = j;
      ++count_;
      ++j.ch->pending;
    }
    work_.notify_one();
  }

  int wait(WriteBehind::Channel* ch) {
    std::unique_lock<std::mutex> lock(mu_);
    done_.wait(lock, [&] { return ch->pending == 0; });
    return ch->error;
  }

  int error(const WriteBehind::Channel* ch) {
    std::lock_guard<std::mutex> lock(mu_);
    return ch->error;
  }

 private:
  static constexpr int kQueue = 8;
  static constexpr std::size_t kPoolMax = 8;

  Writer() {
    free_.reserve(kPoolMax);
    std::thread([this] { run(); }).detach();
  }

  void run() {
    std::unique_lock<std::mutex> lock(mu_);
    for (;;) {
      work_.wait(lock, [&] { return count_ > 0; });
      Job j = queue_[head_];
      head_ = (head_ + 1) % kQueue;
      --count_;
      const bool skip = j.ch->error != 0;  // the file is already incomplete
      lock.unlock();
      int err = 0;
      if (!skip && std::fwrite(j.data, 1, j.n, j.ch->f) != j.n) err = errno ? errno : EIO;
      lock.lock();
      if (err && j.ch->error == 0) j.ch->error = err;
      --j.ch->pending;
      if (j.cap == WriteBehind::kPooledSize && free_.size() < kPoolMax)
        free_.push_back(j.data);
      else
        delete[] j.data;
      done_.notify_all();
    }
  }

  std::mutex mu_;
  std::condition_variable work_;  // a buffer is queued
  std::condition_variable done_;  // a buffer is written
  Job queue_[kQueue];
  int head_ = 0;
  int count_ = 0;
  std::vector<char*> free_;
};

}  // namespace

WriteBehind::WriteBehind(std::FILE* f) : ch_(std::make_unique<Channel>()) { ch_->f = f; }

WriteBehind::~WriteBehind() {
  if (used_) wait();
}

std::unique_ptr<char[]> WriteBehind::take(std::size_t cap) {
  return std::unique_ptr<char[]>(Writer::get().take(cap));
}

void WriteBehind::hand_over(std::unique_ptr<char[]> buf, std::size_t cap, std::size_t n) {
  used_ = true;
  Writer::get().put(Job{ch_.get(), buf.release(), cap, n});
}

int WriteBehind::wait() { return used_ ? Writer::get().wait(ch_.get()) : 0; }

int WriteBehind::error() const { return used_ ? Writer::get().error(ch_.get()) : 0; }

}  // namespace ws

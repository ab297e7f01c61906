// A thread of its own that takes buffers of work, in the order they come,
// from a short queue, and a pool of free buffers of one size for the
// senders to fill.  The writer of report files and the formatter of their
// records are both one of these.
//
// A channel is one sender's stream of buffers (one file): it counts the
// buffers pending and keeps the first failure, after which its buffers are
// dropped unprocessed.  Channel has
//   int pending;  bool failed() const;  void fail(Failure);
// and process(channel, data, n) returns a Failure that tests false when
// the work succeeded.  The worker's thread is joined when the worker is
// destroyed, after the buffers queued are done; every sender waits for
// its own buffers, so none is pending once its file is done.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace ws {

template <class Channel, class Process>
class BufferWorker {
 public:
  // Buffers of pooled_size bytes go back to the pool after use.
  BufferWorker(std::size_t pooled_size, Process process) : pooled_(pooled_size), process_(process) {
    free_.reserve(kPoolMax);
    thread_ = std::thread([this] { run(); });
  }
  BufferWorker(const BufferWorker&) = delete;
  BufferWorker& operator=(const BufferWorker&) = delete;
  // Finishes the buffers queued, joins the thread and frees the pool.
  ~BufferWorker() {
    {
      std::lock_guard<std::mutex> lock(mu_);
      stop_ = true;
    }
    work_.notify_one();
    thread_.join();
    for (char* p : free_) delete[] p;
  }

  // A buffer of cap bytes, from the pool when it has one of that size.
  char* take(std::size_t cap) {
    if (cap == pooled_) {
      std::lock_guard<std::mutex> lock(mu_);
      if (!free_.empty()) {
        char* p = free_.back();
        free_.pop_back();
        return p;
      }
    }
    return new char[cap];
  }

  // Queues the first n bytes of data (cap bytes, from take or new[]) for
  // the channel; the worker owns the buffer from now on.  At most kQueue
  // buffers wait: a worker that falls behind holds the sender back rather
  // than the memory growing.
  void put(Channel* ch, char* data, std::size_t cap, std::size_t n) {
    {
      std::unique_lock<std::mutex> lock(mu_);
      done_.wait(lock, [&] { return count_ < kQueue; });
      queue_[(head_ + count_) % kQueue] = Job{ch, data, cap, n};
      ++count_;
      ++ch->pending;
    }
    work_.notify_one();
  }

  // Waits until the channel has no buffer pending.
  void wait(Channel* ch) {
    std::unique_lock<std::mutex> lock(mu_);
    done_.wait(lock, [&] { return ch->pending == 0; });
  }

  // Runs f(channel) under the worker's lock (to read a failure).
  template <class F>
  auto locked(Channel* ch, F f) {
    std::lock_guard<std::mutex> lock(mu_);
    return f(*ch);
  }

 private:
  static constexpr int kQueue = 8;
  static constexpr std::size_t kPoolMax = 8;

  struct Job {
    Channel* ch = nullptr;
    char* data = nullptr;
    std::size_t cap = 0;
    std::size_t n = 0;
  };

  void run() {
    std::unique_lock<std::mutex> lock(mu_);
    for (;;) {
      work_.wait(lock, [&] { return count_ > 0 || stop_; });
      if (count_ == 0) return;
      Job j = queue_[head_];
      head_ = (head_ + 1) % kQueue;
      --count_;
      const bool skip = j.ch->failed();
      lock.unlock();
      auto failure = decltype(process_(*j.ch, j.data, j.n)){};
      if (!skip) failure = process_(*j.ch, j.data, j.n);
      lock.lock();
      if (failure && !j.ch->failed()) j.ch->fail(failure);
      --j.ch->pending;
      if (j.cap == pooled_ && free_.size() < kPoolMax)
        free_.push_back(j.data);
      else
        delete[] j.data;
      done_.notify_all();
    }
  }

  const std::size_t pooled_;
  Process process_;
  std::mutex mu_;
  std::condition_variable work_;  // a buffer is queued
  std::condition_variable done_;  // a buffer is done
  Job queue_[kQueue];
  int head_ = 0;
  int count_ = 0;
  bool stop_ = false;  // the worker is being destroyed: its thread ends once the queue is empty
  std::vector<char*> free_;
  std::thread thread_;
};

}  // namespace ws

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
//
// The writer thread, and the thread that formats the records of report
// files (format_behind.h), belong to a ReportWorkers object of the run.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>

namespace ws {

// The threads that carry a run's report files: one turns their records
// into text (FormatBehind), one hands full buffers to the system
// (WriteBehind).  Each starts with the first file that needs it and is
// joined when this object is destroyed, which must come after every file
// that uses it is closed; the run's state holds it before its files.
class ReportWorkers {
 public:
  struct Writer;
  struct Formatter;

  ReportWorkers();
  ReportWorkers(const ReportWorkers&) = delete;
  ReportWorkers& operator=(const ReportWorkers&) = delete;
  // Joins the formatting thread, then the writer thread.
  ~ReportWorkers();

  // Started on first use, from the run's thread (a file being opened).
  Writer& writer();
  Formatter& formatter();

 private:
  static void drop_writer(Writer* w);
  static void drop_formatter(Formatter* f);

  std::unique_ptr<Writer, void (*)(Writer*)> writer_;
  std::unique_ptr<Formatter, void (*)(Formatter*)> formatter_;
};

class WriteBehind {
 public:
  // Buffers of this capacity are pooled.
  static constexpr std::size_t kPooledSize = std::size_t(1) << 20;

  // Writes to f (open for writing, not used elsewhere while buffers of it
  // are pending) through the workers' writer thread.
  WriteBehind(std::FILE* f, ReportWorkers& workers);
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;
  // Waits for the buffers handed over.
  ~WriteBehind();

  // A buffer of cap bytes, from the pool when it has one of that size.
  std::unique_ptr<char[]> take(std::size_t cap);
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
  ReportWorkers::Writer* writer_;
  bool used_ = false;  // a buffer was handed over
};

}  // namespace ws

// A named file written in large chunks, shared by the text reports and
// the binary record files, and the failure to write one.
#pragma once

#include <cstddef>
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/write_behind.h"

namespace ws {

// A report file that cannot be created or written (a full disk, a
// directory without write permission).
class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ---------------------------------------------------------------------
// A named file written in large chunks.  Shared by the text reports and
// the binary record files.
class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  OutputFile(OutputFile&& o) noexcept;
  OutputFile& operator=(OutputFile&& o) noexcept;
  ~OutputFile();

  // Hands the buffers of the files opened from now on to the workers'
  // writer thread (which must outlive this file); without workers they
  // are written at once.
  void use(ReportWorkers& workers) { workers_ = &workers; }
  // Creates the file, or replaces what it held; throws OutputError.
  void open(std::string_view name);
  // Writes to the process's standard output (shared with other writers
  // of stdout, so lines keep their order), never closed here.
  void attach_standard_output();
  void close();
  bool is_open() const { return f_ != nullptr; }
  bool is_standard_output() const { return f_ != nullptr && !owned_; }
  const std::string& name() const { return name_; }
  // Writes n bytes now, after every buffer handed over before.
  void write(const char* p, std::size_t n);
  void sync();  // hands what stdio holds to the system (standard output)

  // An empty buffer of cap bytes for the lines after a full one, when
  // full buffers are written behind the run (none otherwise).
  std::unique_ptr<char[]> spare(std::size_t cap) const { return behind_ ? behind_->take(cap) : nullptr; }
  // The first n bytes of buf (cap bytes) are written behind the run, in
  // order (without workers, and on standard output: at once); throws
  // OutputError when an earlier write of the file failed.
  void write_later(std::unique_ptr<char[]> buf, std::size_t cap, std::size_t n);
  // Waits until every buffer handed over is written; throws OutputError
  // when one could not be.
  void settle();

 private:
  [[noreturn]] void fail(int err);

  std::FILE* f_ = nullptr;
  bool owned_ = false;
  std::string name_;
  ReportWorkers* workers_ = nullptr;
  std::unique_ptr<WriteBehind> behind_;
};

// Closes a file where no exception may leave (destructors, moves): a
// file that cannot be completed is reported on standard error, and so is
// a record that could not be formatted (it is formatted after the write
// that gave it, and may fail only when the file is closed).
template <class File>
void close_reporting(File& f) noexcept {
  try {
    f.close();
  } catch (const OutputError& e) {
    std::fprintf(stderr, "%s\n", e.what());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "internal error: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "internal error while closing a report file\n");
  }
}

}  // namespace ws

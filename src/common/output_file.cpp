/*
 * Owns one stdio stream and writes to it either directly or, for a file opened with workers set,
 * through a WriteBehind that takes whole buffers. Write errors end in fail(), which closes the
 * file and throws OutputError, leaving the object closed but still named. The WriteBehind is
 * waited for and dropped before the stream is closed, because it writes to that same FILE.
 */
#include "common/output_file.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace ws {

// ---------------------------------------------------------------------
// OutputFile

OutputFile::OutputFile(OutputFile&& o) noexcept
    : f_(o.f_), owned_(o.owned_), name_(std::move(o.name_)), workers_(o.workers_), behind_(std::move(o.behind_)) {
  // The source keeps no stream, so its destructor cannot close the one taken over.
  o.f_ = nullptr;
  o.owned_ = false;
}

OutputFile& OutputFile::operator=(OutputFile&& o) noexcept {
  if (this != &o) {
    behind_.reset();  // waits for the buffers of the file replaced
    if (owned_ && f_) std::fclose(f_);
    f_ = o.f_;
    owned_ = o.owned_;
    name_ = std::move(o.name_);
    workers_ = o.workers_;
    behind_ = std::move(o.behind_);
    o.f_ = nullptr;
    o.owned_ = false;
  }
  return *this;
}

OutputFile::~OutputFile() {
  behind_.reset();
  if (owned_ && f_) std::fclose(f_);
}

// A file that could not be written is closed as it stands: the failure
// is reported once, and the run ends with it.
void OutputFile::fail(int err) {
  const std::string message = "cannot write report file " + name_ + ": " + std::strerror(err);
  if (behind_) behind_->wait();
  behind_.reset();
  if (owned_ && f_) std::fclose(f_);
  f_ = nullptr;
  owned_ = false;
  throw OutputError(message);
}

void OutputFile::open(std::string_view name) {
  close();
  std::string n(name);
  std::FILE* f = std::fopen(n.c_str(), "wb");
  if (!f) throw OutputError("cannot create report file " + n + ": " + std::strerror(errno));
  // Writes already come in large chunks.
  std::setvbuf(f, nullptr, _IONBF, 0);
  f_ = f;
  owned_ = true;
  name_ = std::move(n);
  if (workers_) behind_ = std::make_unique<WriteBehind>(f, *workers_);
}

void OutputFile::attach_standard_output() {
  close();
  f_ = stdout;
  owned_ = false;
  name_ = "standard output";
}

void OutputFile::close() {
  if (!f_) return;
  const int late = behind_ ? behind_->wait() : 0;
  behind_.reset();
  // The members are cleared before fclose, because fail() closes f_ if it is still set and a
  // stream must not be closed twice.
  std::FILE* f = f_;
  bool owned = owned_;
  f_ = nullptr;
  owned_ = false;
  if (owned) {
    // fclose runs even after a late write error, and that earlier error is then the one reported.
    if (std::fclose(f) != 0 && late == 0) fail(errno);
    if (late) fail(late);
  } else {
    std::fflush(f);
  }
}

void OutputFile::write(const char* p, std::size_t n) {
  if (n == 0) return;
  // Buffers handed over earlier must land first, or these bytes would overtake them.
  settle();
  if (std::fwrite(p, 1, n, f_) != n) fail(errno);
}

void OutputFile::settle() {
  if (behind_)
    if (int err = behind_->wait()) fail(err);
}

void OutputFile::write_later(std::unique_ptr<char[]> buf, std::size_t cap, std::size_t n) {
  if (!behind_) return write(buf.get(), n);
  if (int err = behind_->error()) fail(err);
  behind_->hand_over(std::move(buf), cap, n);
}

void OutputFile::sync() {
  if (!f_) return;
  settle();
  if (std::fflush(f_) != 0) fail(errno);
}
}  // namespace ws

/*
 * Writes report text to a named file, to standard output or, while a file is held, to memory.
 * Without workers the calling thread formats through TextSink; with them a named file gets a
 * Behind, whose queue takes the records and whose sink belongs to the formatting thread. The queue
 * must therefore be settled before the calling thread touches that sink. Once the file is open, a
 * failure in either goes through drop_behind(), which gives up the file and passes the exception
 * on.
 */
#include "common/report_file.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <utility>

#include "common/format_behind.h"

namespace ws {

// ---------------------------------------------------------------------
// FileSink

FileSink::~FileSink() { close_reporting(*this); }

void FileSink::close() { finish(file_); }

// ---------------------------------------------------------------------
// ReportFile

ReportFile::ReportFile() : TextSink(FileSink::kBufferSize) {}

ReportFile::ReportFile(ReportFile&& o) noexcept
    : TextSink(std::move(o)),
      file_(std::move(o.file_)),
      workers_(o.workers_),
      behind_(std::move(o.behind_)),
      name_(std::move(o.name_)),
      held_(std::exchange(o.held_, false)),
      held_text_(std::move(o.held_text_)) {}

ReportFile& ReportFile::operator=(ReportFile&& o) noexcept {
  if (this != &o) {
    close_reporting(*this);
    // Only the base part of o is moved here, so its other members can still be taken below.
    TextSink::operator=(std::move(o));
    file_ = std::move(o.file_);
    workers_ = o.workers_;
    behind_ = std::move(o.behind_);
    name_ = std::move(o.name_);
    held_ = std::exchange(o.held_, false);
    held_text_ = std::move(o.held_text_);
  }
  return *this;
}

ReportFile::~ReportFile() { close_reporting(*this); }

void ReportFile::open(std::string_view name) {
  close();
  if (!workers_) {
    file_.open(name);
    name_ = std::string(name);
    return;
  }
  auto b = std::make_unique<Behind>(*workers_);
  // Opened before behind_ is set: if this throws, the object still counts as closed.
  b->sink.open(name);
  behind_ = std::move(b);
  name_ = std::string(name);
}

void ReportFile::hold(std::string_view name) {
  close();
  held_ = true;
  name_ = std::string(name);
}

void ReportFile::create_held() {
  if (!held_) return;
  // Text still in the sink's buffer has to reach held_text_ before that is moved out.
  TextSink::flush();
  std::string text = std::move(held_text_);
  const std::string name = name_;
  close();
  open(name);
  std::string_view rest = text;
  while (!rest.empty()) {
    // A last line without a newline is still written, and a final newline adds no empty line.
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    line(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
}

void ReportFile::open_standard_output() {
  close();
  name_.clear();
  file_.attach_standard_output();
}

// A named file is open from open() to close(), or to the failure that ended
// it, as this thread sees it: the sink's own state belongs to the
// formatting thread meanwhile.
bool ReportFile::is_open() const { return held_ || behind_ != nullptr || file_.is_open(); }

const std::string& ReportFile::name() const { return name_.empty() ? file_.name() : name_; }

// May be called only inside a catch block, since it picks up the current exception, and it never
// returns. Moving behind_ out first makes the file count as closed from here on.
void ReportFile::drop_behind() {
  std::unique_ptr<Behind> b = std::move(behind_);
  std::exception_ptr e = std::current_exception();
  try {
    b->queue.settle();
  } catch (...) {
  }
  // Closes the file with what was formatted before the failure (nothing
  // more when the failure was its write).
  b.reset();
  std::rethrow_exception(e);
}

void ReportFile::write_items(const RecordFormat& f, const WriteItem* items, int count) {
  if (!behind_) return TextSink::write_items(f, items, count);
  try {
    behind_->queue.record(f, items, count);
  } catch (...) {
    drop_behind();
  }
}

void ReportFile::line(std::string_view text) {
  if (!behind_) return TextSink::line(text);
  try {
    behind_->queue.line(text);
  } catch (...) {
    drop_behind();
  }
}

void ReportFile::flush() {
  if (!behind_) return TextSink::flush();
  try {
    behind_->queue.settle();
    behind_->sink.flush();
  } catch (...) {
    drop_behind();
  }
}

void ReportFile::close() {
  // Closing a held file discards its text without creating the file.
  if (held_) {
    release();
    held_ = false;
    held_text_.clear();
    return;
  }
  if (behind_) {
    try {
      behind_->queue.settle();
      behind_->sink.close();
    } catch (...) {
      drop_behind();
    }
    behind_.reset();
    return;
  }
  finish(file_);
}

void ReportFile::record_done() {
  // On standard output each finished record passes through both buffers, the sink's and stdio's,
  // so that it keeps its place among what others print there. A named file stays buffered.
  if (file_.is_standard_output()) {
    TextSink::flush();
    file_.sync();
  }
}
}  // namespace ws

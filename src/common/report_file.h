// The text report files: one formatted on the caller's thread (FileSink)
// and one whose records may be formatted and written behind the run
// (ReportFile).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "common/format_behind.h"
#include "common/output_file.h"
#include "common/text_sink.h"
#include "common/write_behind.h"

namespace ws {

namespace detail {
// Items whose values are numbers or texts in place: all but runs of
// string_view and C-string objects.
template <class T>
struct PlainItem : std::true_type {};
template <class V>
struct PlainItem<ItemList<V>>
    : std::bool_constant<!std::is_same_v<std::remove_const_t<V>, std::string_view> &&
                         !std::is_same_v<std::remove_const_t<V>, const char*>> {};
}  // namespace detail

// A named text file formatted at once, written through a 256 KiB buffer
// that is handed, when full, to the thread that writes report files (with
// workers; without, written at once).
class FileSink final : public TextSink {
 public:
  static constexpr std::size_t kBufferSize = WriteBehind::kPooledSize;  // full buffers are pooled

  FileSink() : TextSink(kBufferSize) {}
  ~FileSink() override;

  // The writer thread for files opened from now on (see OutputFile::use).
  void use(ReportWorkers& workers) { file_.use(workers); }

  // Creates (or replaces) the named file; throws OutputError.
  void open(std::string_view name) {
    close();
    file_.open(name);
  }
  // Writes what is buffered and closes the file; throws OutputError.
  void close();
  bool is_open() const { return file_.is_open(); }
  const std::string& name() const { return file_.name(); }

 private:
  void drain(const char* p, std::size_t n) override { file_.write(p, n); }
  std::unique_ptr<char[]> spare(std::size_t cap) override { return file_.spare(cap); }
  void hand_on(std::unique_ptr<char[]> buf, std::size_t cap, std::size_t n) override {
    file_.write_later(std::move(buf), cap, n);
  }
  void settle() override { file_.settle(); }
  bool accepting() const override { return file_.is_open(); }

  OutputFile file_;
};

// A text report file, opened once.  With the run's workers, a named
// file's records are copied and handed to a thread that formats them and
// on to the thread that writes them, so the run goes on meanwhile; flush()
// and close() wait until the file holds every record written before.
// Without workers a named file is formatted and written on the caller's
// thread.  Standard output is formatted and passed on record by record.
class ReportFile final : public TextSink {
 public:
  ReportFile();
  ReportFile(ReportFile&&) noexcept;
  ReportFile& operator=(ReportFile&& o) noexcept;
  ~ReportFile() override;

  // The threads for named files opened from now on; they must outlive
  // this file.
  void use(ReportWorkers& workers) { workers_ = &workers; }

  // Creates (or replaces) the named file; throws OutputError.
  void open(std::string_view name);
  // Takes the file's name without creating the file: what is written is
  // kept in memory until create_held() creates the file with it, so that
  // a run may write a report's first lines before it knows every input
  // file it reads (none of which a report may replace).  A file closed
  // while held is never created.
  void hold(std::string_view name);
  // Creates the held file with the lines written so far; nothing when the
  // file is not held.  Throws OutputError.
  void create_held();
  bool is_held() const { return held_; }
  // Makes this the standard output: each record is passed on at once.
  void open_standard_output();
  // Writes every record and closes the file; throws OutputError when the
  // file could not be written (it is closed then all the same).
  void close();
  bool is_open() const;
  const std::string& name() const;

  // One formatted record (TextSink::write); a named file's record of
  // numbers and texts in place is copied for the formatting thread
  // without asking each item's kind.
  using TextSink::write;
  template <class... T>
  [[gnu::always_inline]] void write(const RecordFormat& f, const T&... items) {
    if constexpr (sizeof...(T) > 0 && (detail::PlainItem<T>::value && ...)) {
      if (behind_) {
        try {
          behind_->queue.record_of(f, items...);
        } catch (...) {
          drop_behind();
        }
        return;
      }
    }
    TextSink::write(f, items...);
  }
  void write_items(const RecordFormat& f, const WriteItem* items, int count) override;
  void line(std::string_view text) override;
  void flush() override;

 private:
  struct Behind {
    explicit Behind(ReportWorkers& workers) : queue(sink, workers) { sink.use(workers); }
    FileSink sink;
    FormatBehind queue;  // destroyed first: waits for the records
  };

  void drain(const char* p, std::size_t n) override {
    if (held_) held_text_.append(p, n);
    else file_.write(p, n);
  }
  bool accepting() const override { return held_ || file_.is_open(); }
  void record_done() override;
  // Ends the named file after a failure, quietly, and throws it on.
  [[noreturn]] void drop_behind();

  OutputFile file_;                 // standard output, or a named file without workers
  ReportWorkers* workers_ = nullptr;
  std::unique_ptr<Behind> behind_;  // a named file with workers
  std::string name_;                // of the named file, kept after it is closed
  bool held_ = false;               // named, not created yet
  std::string held_text_;           // the completed lines written while held
};
}  // namespace ws

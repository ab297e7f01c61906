// Records of a report formatted by a thread of their own, so that the
// simulation goes on while its daily lines are turned into text.
//
// The run's thread copies each record, its format and the values of its
// items, into a batch; full batches go to the formatting thread, which
// writes their records, in order, through the file's sink.  Nothing of the
// caller's is read after the record call returns.  Formats must live for
// the run: every format comes from a format cache owned by the report
// file or by the run's report side, which keeps its formats until the
// report threads are joined.
// An exception a record raises (a failed write, a format that does not
// take its items) is kept and thrown on the run's thread at the next
// batch handed over or at settle().
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "common/write_behind.h"

namespace ws {

class RecordFormat;
class TextSink;
struct WriteItem;

class FormatBehind {
 public:
  // Records go to sink, which must outlive this object and which the
  // caller leaves alone while records are pending (until settle()),
  // through the workers' formatting thread.
  FormatBehind(TextSink& sink, ReportWorkers& workers);
  FormatBehind(const FormatBehind&) = delete;
  FormatBehind& operator=(const FormatBehind&) = delete;
  // Waits for the records handed over; drops those not handed over.
  ~FormatBehind();

  // One record with its items, as TextSink::write_items takes them.
  void record(const RecordFormat& f, const WriteItem* items, int count);
  // A line of text as it stands (TextSink::line).
  void line(std::string_view text);
  // Hands over the batch in hand and waits until every record is written
  // to the sink; throws what a record raised.
  void settle();

  struct Channel;

 private:
  char* room(std::size_t n);
  void send();

  std::unique_ptr<Channel> ch_;
  ReportWorkers::Formatter* formatter_;
  std::unique_ptr<char[]> batch_;
  std::size_t cap_ = 0;
  std::size_t used_ = 0;
  bool sent_ = false;  // a batch was handed over
};

}  // namespace ws

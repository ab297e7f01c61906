/*
 * Gathers length-framed records in one buffer and passes them to the output file in blocks.
 * begin_record makes room and writes the leading length, then end_record repeats it after the
 * caller's bytes. Only end_record advances used_, so a flush never includes an unfinished record.
 */
#include "common/binary_writer.h"

#include <cstdio>
#include <limits>
#include <stdexcept>

namespace ws {

BinaryFile& BinaryFile::operator=(BinaryFile&& o) noexcept {
  if (this != &o) {
    close_reporting(*this);
    buf_ = std::move(o.buf_);
    cap_ = o.cap_;
    used_ = o.used_;
    file_ = std::move(o.file_);
    o.cap_ = o.used_ = 0;
  }
  return *this;
}

BinaryFile::~BinaryFile() { close_reporting(*this); }

void BinaryFile::open(std::string_view name) {
  close();
  file_.open(name);
}

void BinaryFile::close() {
  if (!file_.is_open()) return;
  try {
    flush();
  } catch (...) {
    buf_.reset();
    cap_ = used_ = 0;
    file_.close();
    throw;
  }
  buf_.reset();
  cap_ = used_ = 0;
  file_.close();
}

void BinaryFile::flush() {
  if (used_ > 0) {
    std::size_t n = used_;
    // Cleared before the write, so that bytes whose write throws are not sent again by a later
    // flush or close.
    used_ = 0;
    file_.write(buf_.get(), n);
  }
}

char* BinaryFile::begin_record(std::size_t n) {
  if (!file_.is_open()) throw std::logic_error("write to a binary file that is not open");
  if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw std::logic_error("binary record of " + std::to_string(n) + " bytes is too long for its length field");
  std::size_t need = n + 8;
  if (used_ + need > cap_) {
    flush();
    // The flush has emptied the buffer, so replacing it loses nothing; a need of 1500000 bytes
    // doubles 1048576 to 2097152.
    if (need > cap_) {
      std::size_t cap = cap_ ? cap_ : kBufferSize;
      while (cap < need) cap *= 2;
      buf_.reset(new char[cap]);
      cap_ = cap;
    }
  }
  char* p = buf_.get() + used_;
  put32(p, static_cast<std::uint32_t>(n));
  return p;
}

void BinaryFile::end_record(char* p, std::size_t n) {
  put32(p, static_cast<std::uint32_t>(n));
  used_ += n + 8;
}

}  // namespace ws

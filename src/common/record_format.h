// Record formats: the parenthesised edit lists that give the column
// layout of fixed-column input records and of report lines, for example
// "(a1,9x,5i6,f6.3)" or "('REACH ',i4,1x,i8,1x,i5,47e12.4)".
//
// A format is parsed once into a flat list of edits; FormatWalker steps
// through it the way both the reader and the writer need: repeat counts
// on edits and groups, the end of the format, and reversion to the last
// top-level group (with its repeat count) when items remain.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ws {

enum class EditKind : unsigned char {
  I,           // Iw or Iw.m
  F,           // Fw.d
  E,           // Ew.d or Ew.dEe
  ES,          // ESw.d or ESw.dEe
  A,           // Aw, or A (w = 0: the item's own length)
  X,           // nX: skip or write n blanks (w = n)
  T,           // Tc: go to column c (w = c)
  TL,          // TLn: n columns to the left
  TR,          // TRn: n columns to the right
  Slash,       // end of a record (line)
  Colon,       // stop here when no items remain
  Literal,     // quoted text, written unchanged
  GroupBegin,  // r( ... ): aux is the index of the matching GroupEnd
  GroupEnd,    // aux is the index of the matching GroupBegin
};

struct Edit {
  EditKind kind;
  int repeat = 1;  // repeat count of a data edit, a slash or a group
  int w = 0;       // field width, or the count of X/T/TL/TR
  int d = 0;       // digits after the point (F, E, ES) or least digits (I: 1 unless Iw.m)
  int e = 0;       // exponent digits given by Ee (0: the default form)
  int aux = 0;     // literal index or matching group index
  bool is_data() const {
    return kind == EditKind::I || kind == EditKind::F || kind == EditKind::E || kind == EditKind::ES ||
           kind == EditKind::A;
  }
};

// A step of a record format compiled for writing (RecordFormat::first_ops):
// a field, a run of fields of one numeric edit, a quoted text, the end of
// a line or a colon, with the columns it writes known in advance.  Column
// moves (X, T, TL, TR) are folded into the columns of the step that
// follows them.
struct FieldOp {
  EditKind kind = EditKind::Literal;  // I, F, E, ES, A, Literal, Slash or Colon
  unsigned char form = 0;             // how the writer writes the fields: its own code
  int count = 1;                      // fields of a run of one numeric edit, else 1
  int col = 0;                        // column (from 0) of the first field
  int gap = 0;                        // columns written before it: blanks from there to col
  int end = 0;                        // columns written when it is done; of a Slash, the
                                      // widest the next line can get
  Edit edit{EditKind::Literal};       // the edit of its fields (width, digits, text)
  char zero[16] = {};                 // the field of positive zero, for forms that copy it
  // The writers of a run of k fields from out of float or double values
  // stride bytes apart from p (numeric edits).
  using Writer = void (*)(char* out, const FieldOp& op, long k, const char* p, long stride);
  Writer floats = nullptr;
  Writer doubles = nullptr;
};

// Sets how the writer writes op's fields (form, zero and the writers):
// the writer's part of compiling a format (text_sink.cpp).
void choose_field_writers(FieldOp& op);

class RecordFormat {
 public:
  // Parses a format such as "(2i5,500f12.4)"; throws std::invalid_argument
  // with the offending position when the text is not a record format.
  explicit RecordFormat(std::string_view text);

  const std::vector<Edit>& edits() const { return edits_; }
  const std::string& literal(int k) const { return literals_[k]; }
  const std::string& text() const { return text_; }
  // Where the format starts again when it ends with items left.
  int reversion_point() const { return reversion_; }
  bool has_data_edit() const { return has_data_; }

  // The format laid out flat, as FormatWalker steps through it: every
  // edit once per use, without groups.  The repeat count of a numeric
  // edit (F, E, ES) there is the number of equal edits that follow each
  // other from it to the end of its run, itself included, so that a run
  // of values can be written in one go; every other edit has 1.  The
  // first run goes from the start to the end of the format, the second
  // from the reversion point to the end.  Both are empty when the format
  // would be too long laid out (huge repeat counts); then the edits have
  // to be walked.
  bool is_flat() const { return !steps_.empty(); }
  const Edit* first_run() const { return steps_.data(); }
  const Edit* first_run_end() const { return steps_.data() + first_end_; }
  const Edit* second_run() const { return steps_.data() + first_end_; }
  const Edit* second_run_end() const { return steps_.data() + steps_.size(); }

  // The flat layout compiled for writing, when every field of it goes
  // to columns known in advance, each at or after the last column
  // written before it: no A edit without a width, no tab back over
  // written columns.  The first run's steps, then the second's, as
  // first_run and second_run; each run's first line is at most
  // first_width() or second_width() columns wide.  Empty otherwise.
  bool is_compiled() const { return !ops_.empty(); }
  const FieldOp* first_ops() const { return ops_.data(); }
  const FieldOp* first_ops_end() const { return ops_.data() + first_ops_; }
  const FieldOp* second_ops() const { return ops_.data() + first_ops_; }
  const FieldOp* second_ops_end() const { return ops_.data() + ops_.size(); }
  int first_width() const { return first_width_; }
  int second_width() const { return second_width_; }

 private:
  void lay_flat();
  void compile();

  std::string text_;
  std::vector<Edit> edits_;
  std::vector<std::string> literals_;
  int reversion_ = 0;
  bool has_data_ = false;
  std::vector<Edit> steps_;
  std::size_t first_end_ = 0;
  std::vector<FieldOp> ops_;
  std::size_t first_ops_ = 0;
  int first_width_ = 0;
  int second_width_ = 0;
};

// The parsed forms of format texts, each parsed on first use and kept as
// long as the cache.  A cache is used by one thread at a time: each reader,
// each report file and the report side of a run owns its own.  The
// formats stay where they are when the cache is moved, and are never
// changed once parsed, so another thread may read one it was handed.
class FormatCache {
 public:
  FormatCache() = default;
  FormatCache(FormatCache&&) noexcept = default;
  FormatCache& operator=(FormatCache&&) noexcept = default;
  FormatCache(const FormatCache&) = delete;
  FormatCache& operator=(const FormatCache&) = delete;

  const RecordFormat& get(std::string_view text);

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::unique_ptr<RecordFormat>, TextHash, std::equal_to<>> formats_;
};

// Steps through a format.  next() returns each edit once per use (a data
// edit with repeat count r is returned r times, a group's contents once
// per repetition), and nullptr at the end of the format; revert() then
// continues at the reversion point.
class FormatWalker {
 public:
  explicit FormatWalker(const RecordFormat& f) : f_(&f) {}

  const Edit* next() {
    const auto& ed = f_->edits();
    for (;;) {
      if (pos_ >= static_cast<int>(ed.size())) return nullptr;
      const Edit& e = ed[pos_];
      switch (e.kind) {
        case EditKind::GroupBegin:
          push(pos_, e.repeat);
          ++pos_;
          continue;
        case EditKind::GroupEnd:
          if (--stack_[depth_ - 1].left > 0) {
            pos_ = stack_[depth_ - 1].begin + 1;
          } else {
            --depth_;
            ++pos_;
          }
          continue;
        default:
          if (e.repeat > 1) {
            if (rep_left_ == 0) rep_left_ = e.repeat;
            if (--rep_left_ == 0) ++pos_;
          } else {
            ++pos_;
          }
          return &e;
      }
    }
  }

  void revert() {
    pos_ = f_->reversion_point();
    depth_ = 0;
    rep_left_ = 0;
  }

  const RecordFormat& format() const { return *f_; }

 private:
  struct Level {
    int begin;
    int left;
  };
  void push(int begin, int count);

  const RecordFormat* f_;
  int pos_ = 0;
  int rep_left_ = 0;
  int depth_ = 0;
  Level stack_[16];
};

}  // namespace ws

#include "common/text_sink.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/numeric_edits.h"
#include "common/output_file.h"

namespace ws {

using namespace edits;

namespace {

// The buffer holds this many bytes more than a line needs: a field that
// extends the line may write scratch bytes there, beyond the columns
// written so far.
constexpr std::size_t kSpill = 16;

// Blanks over the n columns from out, skipped over since the last write;
// a short gap by one store, the field that follows and the spill room
// taking what goes beyond it.
inline void gap_blanks(char* out, long n) {
  if (n <= static_cast<long>(kSpill))
    std::memcpy(out, kBlanks16, kSpill);
  else
    std::memset(out, ' ', static_cast<std::size_t>(n));
}

// ---------------------------------------------------------------------
// Aw: the leftmost w characters of a longer text; a shorter one is
// right-justified.

void put_text(char* out, long w, const char* s, long n) {
  if (n >= w) {
    if (w > 0) detail::copy_short(out, s, static_cast<std::size_t>(w));
    return;
  }
  blanks(out, w - n);
  if (n > 0) detail::copy_short(out + (w - n), s, static_cast<std::size_t>(n));
}

const char* type_name(ItemType t) {
  switch (t) {
    case ItemType::Int: return "an integer";
    case ItemType::Long: return "an integer";
    case ItemType::Float: return "a real";
    case ItemType::Double: return "a real";
    default: return "a text";
  }
}

[[noreturn]] void mismatch(const RecordFormat& f, long item, ItemType t, const char* wanted) {
  throw std::logic_error("record format " + f.text() + ": item " + std::to_string(item) + " is " +
                         type_name(t) + " where the format needs " + wanted);
}

// The value at p, a float when single, else a double.
inline double load_real(const char* p, bool single) {
  if (single) {
    float x;
    std::memcpy(&x, p, sizeof x);
    return x;
  }
  double v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Steps through the values of the items of one write.
struct Cursor {
  const WriteItem* it;
  const WriteItem* end;
  const char* p = nullptr;  // the current value
  long left = 0;            // values left in the current item, the current one included
  long count = 1;           // number of the current value, from 1, for messages

  Cursor(const WriteItem* items, int n) : it(items), end(items + n) { skip(); }
  bool done() const { return it == end; }
  const char* value() const { return p; }
  void advance() {
    ++count;
    p += it->stride;
    if (--left == 0) {
      ++it;
      skip();
    }
  }
  // Past k values of the current item (k <= left).
  void advance(long k) {
    count += k;
    p += it->stride * k;
    left -= k;
    if (left == 0) {
      ++it;
      skip();
    }
  }
  void skip() {
    while (it != end && it->n <= 0) ++it;
    if (it != end) {
      p = static_cast<const char*>(it->p);
      left = it->n;
    }
  }
};

// The edits of a format laid out flat, stepped through as FormatWalker
// steps through the format itself.
struct FlatSteps {
  const Edit* p;
  const Edit* stop;
  const RecordFormat* f;

  explicit FlatSteps(const RecordFormat& format) : p(format.first_run()), stop(format.first_run_end()), f(&format) {}
  const Edit* next() { return p != stop ? p++ : nullptr; }
  // Equal numeric edits from the one just returned on, itself included.
  int equal_ahead() const { return p[-1].repeat; }
  // Past k - 1 more of them.
  void take(int k) { p += k - 1; }
  void revert() {
    p = f->second_run();
    stop = f->second_run_end();
  }
};

// k fields of the F edit d decimals (1 <= d <= 7) of a compiled run, of
// single-precision values stride bytes apart from p, by the eight-digit
// word form: the loop is compiled once for each count of decimals, so
// that the shifts and masks that depend on it are constants.  Positive
// zeros, half the values of a report, are a copy of the run's zero
// field.  The loop takes its bounds by value: the fields it writes
// through a char pointer could otherwise be any of them, reloaded every
// field.
template <int D, long Width = 0>
void fixed_word_run(char* to, const char* zero, const char* from, long count, long step, long width) {
  if constexpr (Width > 0) width = Width;
  char z[16];
  std::memcpy(z, zero, 16);
  for (const char* const stop = from + count * step; from != stop; from += step, to += width) {
    std::uint32_t bits;
    std::memcpy(&bits, from, sizeof bits);
    if (bits == 0) {
      std::memcpy(to, z, 16);
      continue;
    }
    const float x = std::bit_cast<float>(bits);
    if constexpr (D == 3) {
      if constexpr (Width == 10) {
        if (put_fixed10_3(to, bits)) continue;
      }
      if (put_fixed_word3(to, width, x)) continue;
    } else {
      if (put_fixed_word(to, width, D, kPow10[D], x)) continue;
    }
    put_fixed(to, width, D, x, true, true);
  }
}

// k fields of an E or ES edit that exp_word_fits, as fixed_word_run
// writes F fields; compiled for single and double precision, and for the
// E edits of the reach lines (E12.4) and the HRU lines (E10.3) and the ES
// edit of the septic lines (ES15.4) of single-precision values with their
// width and digits constants (Width > 0).
template <bool Single, long Width = 0, int Digits = 0, bool Sci = false>
void exp_word_run(char* to, const Edit& e, const char* zero, const char* from, long count, long step) {
  long width = e.w;
  bool scientific = e.kind == EditKind::ES;
  int digits = scientific ? e.d + 1 : e.d;
  if constexpr (Width > 0) {
    width = Width;
    scientific = Sci;
    digits = Digits;
  }
  char z[16];
  std::memcpy(z, zero, 16);
  for (const char* const stop = from + count * step; from != stop; from += step, to += width) {
    const double v = load_real(from, Single);
    if (std::bit_cast<std::uint64_t>(v) == 0) {
      std::memcpy(to, z, 16);
      continue;
    }
    if constexpr (Width > 0) {
      if (put_exp_known<Width, Digits, Sci>(to, v)) continue;
    }
    if (!put_exp_fast(to, width, scientific, digits, v, Single)) put_exp(to, e, v, true, Single);
  }
}

// The writers of a run of k fields of a compiled numeric step from out,
// of values stride bytes apart from p, one for each form and precision
// (FieldOp::floats and FieldOp::doubles); fields may write up to
// kFastWidth bytes beyond the run.

template <int D, long Width = 0>
void fixed_word_floats(char* out, const FieldOp& op, long k, const char* p, long stride) {
  fixed_word_run<D, Width>(out, op.zero, p, k, stride, op.edit.w);
}

void fixed_short_floats(char* out, const FieldOp& op, long k, const char* p, long stride) {
  const Edit& e = op.edit;
  const long w = e.w;
  const int d = e.d;
  const double scale = kPow10[d];
  for (long i = 0; i < k; ++i, p += stride, out += w) {
    const double v = load_real(p, true);
    if (std::bit_cast<std::uint64_t>(v) == 0 && put_positive_zero(out, e)) continue;
    if (!put_fixed_short(out, w, d, scale, v, true)) put_fixed(out, w, d, v, true, true);
  }
}

template <bool Single, long Width = 0, int Digits = 0, bool Sci = false>
void exp_word_values(char* out, const FieldOp& op, long k, const char* p, long stride) {
  exp_word_run<Single, Width, Digits, Sci>(out, op.edit, op.zero, p, k, stride);
}

template <bool Single>
void exp_bare_values(char* out, const FieldOp& op, long k, const char* p, long stride) {
  const Edit& e = op.edit;
  const long w = e.w;
  for (long i = 0; i < k; ++i, p += stride, out += w) {
    const double v = load_real(p, Single);
    if (!put_exp_bare(out, w, e.d, v, Single)) put_exp(out, e, v, true, Single);
  }
}

// Any numeric edit: the general routines.
template <bool Single>
void general_values(char* out, const FieldOp& op, long k, const char* p, long stride) {
  const Edit& e = op.edit;
  const long w = e.w;
  const bool fixed = e.kind == EditKind::F;
  for (long i = 0; i < k; ++i, p += stride, out += w) {
    const double v = load_real(p, Single);
    if (std::bit_cast<std::uint64_t>(v) == 0 && put_positive_zero(out, e)) continue;
    if (fixed)
      put_fixed(out, w, e.d, v, true, Single);
    else
      put_exp(out, e, v, true, Single);
  }
}

// The text of a text item's current value.
inline void text_value(const RecordFormat& f, const Cursor& c, const char*& s, long& n) {
  const char* p = c.value();
  switch (c.it->type) {
    case ItemType::Chars:
      s = p;
      n = c.it->len;
      return;
    case ItemType::View: {
      const auto* v = reinterpret_cast<const std::string_view*>(p);
      s = v->data();
      n = static_cast<long>(v->size());
      return;
    }
    case ItemType::CString:
      s = *reinterpret_cast<const char* const*>(p);
      n = static_cast<long>(std::strlen(s));
      return;
    default:
      mismatch(f, c.count, c.it->type, "a text");
  }
}

// The integer of an integer item's current value.
inline long int_value(const RecordFormat& f, const Cursor& c) {
  if (c.it->type == ItemType::Int) return *reinterpret_cast<const int*>(c.value());
  if (c.it->type == ItemType::Long) return *reinterpret_cast<const long*>(c.value());
  mismatch(f, c.count, c.it->type, "an integer");
}

}  // namespace

// k fields of the numeric run op from out, of values stride bytes apart
// from p (floats when single, else doubles), by the run's writer; a
// value given once (a stride of 0: a single value, or one value
// repeated) by runs of one field.
namespace {
[[gnu::always_inline]] inline void put_run(char* out, const FieldOp& op, long k, const char* p, long stride, bool single) {
  const FieldOp::Writer write = single ? op.floats : op.doubles;
  if (stride != 0) return write(out, op, k, p, stride);
  for (long i = 0; i < k; ++i) write(out + i * op.edit.w, op, 1, p, 1);
}
}  // namespace

void choose_field_writers(FieldOp& op) {
  op.form = static_cast<unsigned char>(field_form(op.edit));
  const EditKind k = op.edit.kind;
  if (k != EditKind::F && k != EditKind::E && k != EditKind::ES) return;
  zero_field(op.edit, op.zero);
  op.floats = &general_values<true>;
  op.doubles = &general_values<false>;
  switch (static_cast<FieldForm>(op.form)) {
    case FieldForm::FixedWord:
      switch (op.edit.d) {
        case 1: op.floats = &fixed_word_floats<1>; break;
        case 2: op.floats = &fixed_word_floats<2>; break;
        // F10.3, the commonest of all, with its width known.
        case 3: op.floats = op.edit.w == 10 ? &fixed_word_floats<3, 10> : &fixed_word_floats<3>; break;
        case 4: op.floats = &fixed_word_floats<4>; break;
        case 5: op.floats = &fixed_word_floats<5>; break;
        case 6: op.floats = &fixed_word_floats<6>; break;
        default: op.floats = &fixed_word_floats<7>; break;
      }
      break;
    case FieldForm::FixedShort: op.floats = &fixed_short_floats; break;
    case FieldForm::ExpWord:
      op.floats = &exp_word_values<true>;
      op.doubles = &exp_word_values<false>;
      break;
    case FieldForm::Exp12_4:
      op.floats = &exp_word_values<true, 12, 4>;
      op.doubles = &exp_word_values<false>;
      break;
    case FieldForm::Exp10_3:
      op.floats = &exp_word_values<true, 10, 3>;
      op.doubles = &exp_word_values<false>;
      break;
    case FieldForm::ExpSci15_4:
      op.floats = &exp_word_values<true, 15, 5, true>;
      op.doubles = &exp_word_values<false>;
      break;
    case FieldForm::ExpBare:
      op.floats = &exp_bare_values<true>;
      op.doubles = &exp_bare_values<false>;
      break;
    default: break;
  }
}

// ---------------------------------------------------------------------
// TextSink

TextSink::TextSink(TextSink&& o) noexcept : initial_(o.initial_) { *this = std::move(o); }

TextSink& TextSink::operator=(TextSink&& o) noexcept {
  if (this != &o) {
    buf_ = std::move(o.buf_);
    initial_ = o.initial_;
    cap_ = o.cap_;
    line_ = o.line_;
    pos_ = o.pos_;
    end_ = o.end_;
    formats_ = std::move(o.formats_);
    o.cap_ = 0;
    o.line_ = 0;
    o.pos_ = o.end_ = 0;
  }
  return *this;
}

void TextSink::finish(OutputFile& file) {
  if (!file.is_open()) return;
  try {
    TextSink::flush();
  } catch (...) {
    release();
    file.close();
    throw;
  }
  release();
  file.close();
}

void TextSink::release() {
  buf_.reset();
  cap_ = 0;
  line_ = 0;
  pos_ = end_ = 0;
}

void TextSink::not_accepting() const { throw std::logic_error("write to a report file that is not open"); }

// Room for `need` characters from the start of the current line: the
// completed lines are handed on and the current line moves to the front;
// a line longer than the whole buffer makes the buffer grow.
void TextSink::make_room(std::size_t need) {
  if (line_ > 0) pass_completed();
  if (need > cap_) {
    std::size_t cap = cap_ ? cap_ : initial_;
    while (cap < need) cap *= 2;
    std::unique_ptr<char[]> b(new char[cap]);
    if (end_ > 0) std::memcpy(b.get(), buf_.get(), static_cast<std::size_t>(end_));
    buf_ = std::move(b);
    cap_ = cap;
  }
}

// The place of a field of w columns at the current position; columns
// skipped over since the last write become blanks.  The buffer holds
// kSpill bytes more than the line needs: a field that extends the line may
// write scratch bytes there, beyond the columns written so far.
inline char* TextSink::field(long w) {
  long start = pos_;
  long stop = start + w;
  long high = stop > end_ ? stop : end_;
  if (line_ + static_cast<std::size_t>(high) + 1 + kSpill > cap_)
    make_room(static_cast<std::size_t>(high) + 1 + kSpill);
  char* l = buf_.get() + line_;
  if (start > end_) gap_blanks(l + end_, start - end_);
  end_ = high;
  pos_ = stop;
  return l + start;
}

void TextSink::put(const char* s, long n) {
  if (n > 0) std::memcpy(field(n), s, static_cast<std::size_t>(n));
}

void TextSink::end_line() {
  if (line_ + static_cast<std::size_t>(end_) + 1 > cap_) make_room(static_cast<std::size_t>(end_) + 1);
  buf_[line_ + static_cast<std::size_t>(end_)] = '\n';
  line_ += static_cast<std::size_t>(end_) + 1;
  pos_ = end_ = 0;
}

// k values of one run, stride bytes apart, in k fields of the numeric
// edit e, side by side: room is made once, and each field but the last
// spills into the next one, which overwrites it.
void TextSink::put_reals(const Edit& e, long k, const char* p, long stride, bool single) {
  const long w = e.w;
  const bool spill = pos_ + w * k >= end_;
  char* out = field(w * k);
  if (spill) {
    // Fields that extend the line: the writers of a compiled run.
    FieldOp op;
    op.edit = e;
    choose_field_writers(op);
    return put_run(out, op, k, p, stride, single);
  }
  // Fields within the columns written: no scratch beyond them.
  for (long i = 0; i < k; ++i, p += stride, out += w) {
    const double v = load_real(p, single);
    if (e.kind == EditKind::F)
      put_fixed(out, w, e.d, v, false, single);
    else
      put_exp(out, e, v, false, single);
  }
}

template <class Steps>
void TextSink::write_steps(const RecordFormat& f, Steps walk, const WriteItem* items, int count) {
  Cursor c(items, count);
  for (;;) {
    const Edit* e = walk.next();
    if (!e) {
      if (c.done()) break;
      if (!f.has_data_edit())
        throw std::logic_error("record format " + f.text() + " has no edit for the items given");
      // Items remain: a new line from the reversion point.
      end_line();
      walk.revert();
      continue;
    }
    switch (e->kind) {
      case EditKind::I: {
        if (c.done()) goto finished;
        const long v = int_value(f, c);
        const bool spill = pos_ + e->w >= end_;
        char* out = field(e->w);
        c.advance();
        if (!(kFastDigits && spill && e->w >= 1 && e->w <= kWordIntWidth && e->d <= 1 && (e->d == 1 || v != 0) &&
              put_int_word(out, e->w, v)))
          put_int(out, e->w, e->d, v);
        break;
      }
      case EditKind::F:
      case EditKind::E:
      case EditKind::ES: {
        if (c.done()) goto finished;
        const bool single = c.it->type == ItemType::Float;
        if (!single && c.it->type != ItemType::Double) mismatch(f, c.count, c.it->type, "a real");
        const double v = load_real(c.value(), single);
        if constexpr (std::is_same_v<Steps, FlatSteps>) {
          const long k = std::min<long>(walk.equal_ahead(), c.left);
          if (k > 1) {
            put_reals(*e, k, c.value(), c.it->stride, single);
            walk.take(static_cast<int>(k));
            c.advance(k);
            break;
          }
        }
        // A field that extends the line may write beyond its end.
        const bool spill = pos_ + e->w >= end_;
        char* out = field(e->w);
        c.advance();
        if (spill && std::bit_cast<std::uint64_t>(v) == 0 && put_positive_zero(out, *e)) break;
        if (spill && e->kind == EditKind::E && e->e == 0 && exp_bare_fits(e->w, e->d, false) &&
            put_exp_bare(out, e->w, e->d, v, single))
          break;
        if (e->kind == EditKind::F)
          put_fixed(out, e->w, e->d, v, spill, single);
        else
          put_exp(out, *e, v, spill, single);
        break;
      }
      case EditKind::A: {
        if (c.done()) goto finished;
        const char* s;
        long n;
        text_value(f, c, s, n);
        long w = e->w > 0 ? e->w : n;
        put_text(field(w), w, s, n);
        c.advance();
        break;
      }
      case EditKind::Colon:
        if (c.done()) goto finished;
        break;
      case EditKind::Slash:
        end_line();
        break;
      case EditKind::X:
      case EditKind::TR:
        pos_ += e->w;
        break;
      case EditKind::T:
        pos_ = e->w - 1;
        break;
      case EditKind::TL:
        pos_ = pos_ > e->w ? pos_ - e->w : 0;
        break;
      case EditKind::Literal: {
        const std::string& t = f.literal(e->aux);
        put(t.data(), static_cast<long>(t.size()));
        break;
      }
      case EditKind::GroupBegin:
      case EditKind::GroupEnd:
        break;
    }
  }
finished:
  end_line();
}

// Room for a line of at most width columns at the start of the line,
// which has nothing written yet.
inline char* TextSink::line_room(long width) {
  pos_ = end_ = 0;
  const std::size_t need = static_cast<std::size_t>(width) + 1 + kSpill;
  if (line_ + need > cap_) make_room(need);
  return buf_.get() + line_;
}

// A record by a compiled format: every field at its known columns, room
// made once per line.
void TextSink::write_ops(const RecordFormat& f, const WriteItem* items, int count) {
  Cursor c(items, count);
  const FieldOp* op = f.first_ops();
  const FieldOp* stop = f.first_ops_end();
  char* l = line_room(f.first_width());
  long end = 0;  // columns written
  for (;; ++op) {
    if (op == stop) {
      if (c.done()) break;
      // Items remain: a new line from the reversion point (the second run
      // of a compiled format has a data edit).
      end_ = end;
      end_line();
      op = f.second_ops();
      stop = f.second_ops_end();
      l = line_room(f.second_width());
      end = 0;
    }
    switch (op->kind) {
      case EditKind::F:
      case EditKind::E:
      case EditKind::ES: {
        if (c.done()) goto finished;
        if (op->col > end) gap_blanks(l + end, op->col - end);
        char* out = l + op->col;
        const long w = op->edit.w;
        for (long at = 0;;) {
          const ItemType t = c.it->type;
          static_assert(static_cast<int>(ItemType::Double) == static_cast<int>(ItemType::Float) + 1);
          if (static_cast<unsigned>(t) - static_cast<unsigned>(ItemType::Float) > 1) mismatch(f, c.count, t, "a real");
          const long k = std::min<long>(op->count - at, c.left);
          if (k == 1 && t == ItemType::Float && static_cast<FieldForm>(op->form) == FieldForm::ExpBare) {
            // A single E10.5 field and its like, as exp_bare_values writes
            // it, without the call.
            const double v = load_real(c.value(), true);
            if (!put_exp_bare(out, w, op->edit.d, v, true)) put_exp(out, op->edit, v, true, true);
          } else {
            put_run(out, *op, k, c.value(), c.it->stride, t == ItemType::Float);
          }
          c.advance(k);
          at += k;
          if (at == op->count) break;
          out += k * w;
          if (c.done()) {
            end = op->col + at * w;
            goto finished;
          }
        }
        break;
      }
      case EditKind::I: {
        if (c.done()) goto finished;
        const long v = int_value(f, c);
        c.advance();
        if (op->col > end) gap_blanks(l + end, op->col - end);
        char* out = l + op->col;
        const Edit& e = op->edit;
        if (!(static_cast<FieldForm>(op->form) == FieldForm::IntWord && (e.d == 1 || v != 0) &&
              put_int_word(out, e.w, v)))
          put_int(out, e.w, e.d, v);
        break;
      }
      case EditKind::A: {
        if (c.done()) goto finished;
        const char* s;
        long n;
        text_value(f, c, s, n);
        c.advance();
        if (op->col > end) gap_blanks(l + end, op->col - end);
        put_text(l + op->col, op->edit.w, s, n);
        break;
      }
      case EditKind::Literal: {
        if (op->col > end) gap_blanks(l + end, op->col - end);
        const std::string& t = f.literal(op->edit.aux);
        std::memcpy(l + op->col, t.data(), t.size());
        break;
      }
      case EditKind::Colon:
        if (c.done()) goto finished;
        continue;
      case EditKind::Slash:
        end_ = end;
        end_line();
        l = line_room(op->end);
        end = 0;
        continue;
      default: continue;
    }
    end = op->end;
  }
finished:
  end_ = end;
  end_line();
}

void TextSink::write_items(const RecordFormat& f, const WriteItem* items, int count) {
  if (!accepting()) not_accepting();
  pos_ = end_ = 0;
  if (f.is_compiled())
    write_ops(f, items, count);
  else if (f.is_flat())
    write_steps(f, FlatSteps(f), items, count);
  else
    write_steps(f, FormatWalker(f), items, count);
  record_done();
}

void TextSink::line(std::string_view text) {
  if (!accepting()) not_accepting();
  pos_ = end_ = 0;
  put(text.data(), static_cast<long>(text.size()));
  end_line();
  record_done();
}

void TextSink::flush() {
  // A record is always complete between writes.
  if (line_ > 0) pass_completed();
  settle();
}

// Hands the completed lines on and moves the line being written to the
// front: of a fresh buffer when the sink takes the full one to write it
// later, of the same buffer when the lines were written at once.
void TextSink::pass_completed() {
  if (std::unique_ptr<char[]> next = spare(cap_)) {
    if (end_ > 0) std::memcpy(next.get(), buf_.get() + line_, static_cast<std::size_t>(end_));
    std::unique_ptr<char[]> full = std::exchange(buf_, std::move(next));
    const std::size_t n = line_;
    line_ = 0;
    hand_on(std::move(full), cap_, n);
    return;
  }
  drain(buf_.get(), line_);
  std::memmove(buf_.get(), buf_.get() + line_, static_cast<std::size_t>(end_));
  line_ = 0;
}
}  // namespace ws

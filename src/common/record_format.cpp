/*
 * Turns the text of a record format into three forms, each built from the one before. Parser fills
 * a list of edits, lay_flat() walks it from the start and again from the reversion point to store
 * the edits without groups, and compile() gives the steps fixed columns. The last two may give up
 * and leave their result empty, and the format then has to be used in an earlier form. FormatCache
 * keeps one RecordFormat per text.
 */
#include "common/record_format.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>
#include <unordered_map>

namespace ws {

namespace {

// A recursive descent parser: list() reads items up to a closing parenthesis, and item() calls
// list() again for a group. It appends straight to the vectors of the RecordFormat under
// construction, which never comes to exist if parsing throws.
class Parser {
 public:
  Parser(std::string_view s, std::vector<Edit>& edits, std::vector<std::string>& literals)
      : s_(s), edits_(edits), literals_(literals) {}

  void parse() {
    skip_blanks();
    expect('(');
    list(0);
    expect(')');
    skip_blanks();
    if (p_ != s_.size()) fail("text after the closing parenthesis");
  }

 private:
  [[noreturn]] void fail(const char* what) {
    throw std::invalid_argument("record format " + std::string(s_) + ": " + what + " at position " +
                                std::to_string(p_ + 1));
  }
  void skip_blanks() {
    while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\t')) ++p_;
  }
  // Moves p_ past the blanks, so it stands on the character returned. Letters come back in lower
  // case, which makes I5 and i5 the same, and '\0' marks the end of the text.
  char peek() {
    skip_blanks();
    return p_ < s_.size() ? static_cast<char>(std::tolower(static_cast<unsigned char>(s_[p_]))) : '\0';
  }
  void expect(char c) {
    if (peek() != c) fail(c == ')' ? "missing closing parenthesis" : "expected an opening parenthesis");
    ++p_;
  }
  bool digit() { return peek() >= '0' && peek() <= '9'; }
  int number() {
    if (!digit()) fail("expected a number");
    long v = 0;
    while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_]))) {
      v = v * 10 + (s_[p_] - '0');
      // Checked at each digit, so v never gets past 10000009 and cannot overflow; 1000000 itself
      // is accepted.
      if (v > 1000000) fail("number too large");
      ++p_;
    }
    return static_cast<int>(v);
  }
  void add(EditKind k, int repeat, int w = 0, int d = 0, int e = 0) {
    Edit ed;
    ed.kind = k;
    ed.repeat = repeat;
    ed.w = w;
    ed.d = d;
    ed.e = e;
    edits_.push_back(ed);
  }

  void list(int depth) {
    // The outer list has depth 0, so at most 15 groups are open at once, which fits the 16 levels
    // of FormatWalker's stack.
    if (depth > 15) fail("groups nested too deeply");
    bool need_item = true;
    for (;;) {
      char c = peek();
      if (c == ')') {
        // A comma must be followed by an item, so (i5,) is refused, while () and (i5/) pass.
        if (need_item && !edits_.empty() && edits_.back().kind != EditKind::GroupBegin &&
            edits_.back().kind != EditKind::Slash)
          fail("empty item");
        return;
      }
      if (c == '\0') fail("missing closing parenthesis");
      if (c == ',') {
        bool after_slash = !edits_.empty() && (edits_.back().kind == EditKind::Slash || edits_.back().kind == EditKind::Colon);
        if (need_item && !after_slash) fail("empty item");
        ++p_;
        need_item = true;
        continue;
      }
      item(depth);
      // A slash or a colon separates items without a comma.
      need_item = false;
      char n = peek();
      // Other items need a comma between them, except beside a quoted text: (i4'km'i4) is
      // accepted, (i4i4) is not.
      if (n == '/' || n == ':' || edits_.back().kind == EditKind::Slash || edits_.back().kind == EditKind::Colon)
        need_item = true;
      else if (n != ',' && n != ')' && n != '\'' && n != '"' && edits_.back().kind != EditKind::Literal)
        fail("expected a comma");
    }
  }

  void item(int depth) {
    int repeat = 1;
    bool has_repeat = false;
    if (digit()) {
      repeat = number();
      has_repeat = true;
      if (repeat < 1) fail("repeat count below 1");
    }
    char c = peek();
    if (c == '(') {
      ++p_;
      int begin = static_cast<int>(edits_.size());
      add(EditKind::GroupBegin, repeat);
      list(depth + 1);
      expect(')');
      int end = static_cast<int>(edits_.size());
      add(EditKind::GroupEnd, 1);
      edits_[begin].aux = end;
      edits_[end].aux = begin;
      // Overwritten by each later group of the outer list, so the last one wins. For
      // (a1,2(i5),3(f6.3)) the edits are A, GroupBegin, I, GroupEnd, GroupBegin, F, GroupEnd, and
      // the value ends as 4.
      if (depth == 0) last_top_group_ = begin;
      return;
    }
    if (c == '\'' || c == '"') {
      if (has_repeat) fail("repeat count before a quoted text");
      literal(c);
      return;
    }
    ++p_;
    switch (c) {
      case '/':
        add(EditKind::Slash, repeat);
        return;
      case ':':
        add(EditKind::Colon, 1);
        return;
      case 'x':
        // "nX": the number in front is the count, not a repeat.
        add(EditKind::X, 1, has_repeat ? repeat : 1);
        return;
      case 'i': {
        // Iw writes at least one digit, as Iw.1 does; Iw.0 writes zero as blanks.
        int w = number(), m = 1;
        if (peek() == '.') {
          ++p_;
          m = number();
        }
        if (w < 1) fail("field width below 1");
        add(EditKind::I, repeat, w, m);
        return;
      }
      case 'f':
      case 'e': {
        EditKind k = c == 'f' ? EditKind::F : EditKind::E;
        if (c == 'e' && peek() == 's') {
          ++p_;
          k = EditKind::ES;
        }
        int w = number();
        if (peek() != '.') fail("expected a point and the decimal digits");
        ++p_;
        int d = number(), ex = 0;
        // An e after the decimal digits gives the exponent digits, as in e12.4e3; after an F edit
        // it is an error.
        if (k != EditKind::F && peek() == 'e') {
          ++p_;
          ex = number();
        }
        if (w < 1) fail("field width below 1");
        add(k, repeat, w, d, ex);
        return;
      }
      case 'a': {
        int w = digit() ? number() : 0;
        add(EditKind::A, repeat, w);
        return;
      }
      case 't': {
        if (has_repeat) fail("repeat count before a tab");
        char n = peek();
        EditKind k = EditKind::T;
        if (n == 'l' || n == 'r') {
          ++p_;
          k = n == 'l' ? EditKind::TL : EditKind::TR;
        }
        int v = number();
        if (k == EditKind::T && v < 1) fail("tab column below 1");
        add(k, 1, v);
        return;
      }
      default:
        --p_;
        fail("unknown edit descriptor");
    }
  }

  // Reads s_ directly and not through peek(), which would drop blanks and change case. A doubled
  // quote stands for one, so 'it''s' gives it's.
  void literal(char quote) {
    ++p_;
    std::string text;
    for (;;) {
      if (p_ >= s_.size()) fail("unterminated quoted text");
      char c = s_[p_++];
      if (c == quote) {
        if (p_ < s_.size() && s_[p_] == quote) {
          text += quote;
          ++p_;
          continue;
        }
        break;
      }
      text += c;
    }
    add(EditKind::Literal, 1);
    edits_.back().aux = static_cast<int>(literals_.size());
    literals_.push_back(std::move(text));
  }

 public:
  int last_top_group_ = -1;

 private:
  std::string_view s_;
  std::size_t p_ = 0;
  std::vector<Edit>& edits_;
  std::vector<std::string>& literals_;
};

}  // namespace

RecordFormat::RecordFormat(std::string_view text) : text_(text) {
  Parser p(text, edits_, literals_);
  p.parse();
  // Without a group in the outer list the whole format repeats. Must be set before lay_flat(),
  // whose second run starts here.
  reversion_ = p.last_top_group_ >= 0 ? p.last_top_group_ : 0;
  for (const Edit& e : edits_)
    if (e.is_data()) has_data_ = true;
  lay_flat();
}

// For example, (a1,2(i5)) gives a1 i5 i5 for the first run and i5 i5 for the second, so first_end_
// is 3. The step limit covers both runs together.
void RecordFormat::lay_flat() {
  // Longer layouts are walked: a flat copy would cost more memory than the
  // walking saves.
  constexpr std::size_t kMaxSteps = 2048;
  FormatWalker walk(*this);
  for (int run = 0; run < 2; ++run) {
    for (const Edit* e = walk.next(); e; e = walk.next()) {
      if (steps_.size() == kMaxSteps) {
        steps_.clear();
        steps_.shrink_to_fit();
        first_end_ = 0;
        return;
      }
      Edit s = *e;
      s.repeat = 1;
      steps_.push_back(s);
    }
    if (run == 0) first_end_ = steps_.size();
    walk.revert();
  }
  // Runs of equal numeric edits, counted from the end of each run.
  const auto same = [](const Edit& a, const Edit& b) {
    return a.kind == b.kind && a.w == b.w && a.d == b.d && a.e == b.e;
  };
  for (std::size_t begin : {std::size_t(0), first_end_}) {
    const std::size_t end = begin == 0 ? first_end_ : steps_.size();
    for (std::size_t i = end; i-- > begin;) {
      Edit& s = steps_[i];
      if (s.kind != EditKind::F && s.kind != EditKind::E && s.kind != EditKind::ES) continue;
      // Going backwards, three f6.3 in a row get 3, 2 and 1. The test against end keeps the count
      // from crossing into the second run.
      if (i + 1 < end && same(s, steps_[i + 1])) s.repeat = steps_[i + 1].repeat + 1;
    }
  }
  // An empty format "()" has no steps at all: it is walked, to the same end.
  steps_.shrink_to_fit();
  compile();
}

void RecordFormat::compile() {
  if (steps_.empty()) return;
  std::vector<FieldOp> ops;
  int widths[2] = {0, 0};
  for (int run = 0; run < 2; ++run) {
    const Edit* e = run == 0 ? first_run() : second_run();
    const Edit* const stop = run == 0 ? first_run_end() : second_run_end();
    long pos = 0, end = 0, widest = 0;
    std::size_t line = 0;  // the slash before the line plus one, 0 for the run's first line
    // A line's width is known only at its end, so it is stored back into the slash that began the
    // line. That slash is kept as an index because ops may reallocate.
    const auto close_line = [&] {
      if (line)
        ops[line - 1].end = static_cast<int>(widest);
      else
        widths[run] = static_cast<int>(widest);
    };
    for (; e != stop; ++e) {
      FieldOp op;
      op.kind = e->kind;
      op.edit = *e;
      long w = 0;  // columns the op writes
      switch (e->kind) {
        case EditKind::X:
        case EditKind::TR: pos += e->w; continue;
        case EditKind::T: pos = e->w - 1; continue;
        case EditKind::TL: pos = pos > e->w ? pos - e->w : 0; continue;
        case EditKind::Slash:
          close_line();
          ops.push_back(op);
          line = ops.size();
          pos = end = widest = 0;
          continue;
        case EditKind::Colon: ops.push_back(op); continue;
        case EditKind::Literal:
          w = static_cast<long>(literals_[e->aux].size());
          if (w == 0) continue;  // writes nothing, moves nothing
          break;
        case EditKind::A:
          if (e->w <= 0) return;  // the width is the item's: columns not known in advance
          w = e->w;
          break;
        case EditKind::F:
        case EditKind::E:
        case EditKind::ES:
          // A run of equal edits side by side.
          op.count = e->repeat;
          // Skips the rest of the run; the loop's own step then moves past its last edit.
          e += op.count - 1;
          w = static_cast<long>(op.edit.w) * op.count;
          break;
        case EditKind::I: w = e->w; break;
        default: return;
      }
      // A field over columns already written is left to the walk, and so
      // is a line too wide for the columns' counts.
      if (pos < end || pos + w > 1000000) return;
      choose_field_writers(op);
      op.col = static_cast<int>(pos);
      op.gap = static_cast<int>(end);
      pos = end = pos + w;
      op.end = static_cast<int>(end);
      widest = std::max(widest, end);
      ops.push_back(op);
    }
    close_line();
    if (run == 0) first_ops_ = ops.size();
  }
  // Items beyond the first run are written by the second, which must
  // take some: else the walk says what is wrong.
  const auto takes_item = [](const FieldOp& op) { return op.edit.is_data(); };
  // In (i5,('x')) the second run holds only text, and repeating it would never use up an item.
  if (std::none_of(ops.begin() + static_cast<long>(first_ops_), ops.end(), takes_item)) return;
  ops_ = std::move(ops);
  first_width_ = widths[0];
  second_width_ = widths[1];
}

// begin is the index of the GroupBegin, so a further pass starts at begin + 1; count includes the
// first pass.
void FormatWalker::push(int begin, int count) {
  // Nesting is bounded by the parser.
  stack_[depth_++] = Level{begin, count};
}

// A text that does not parse throws before anything is stored, so asking again throws again. The
// reference stays good while the map grows, since the map holds only a pointer to the format.
const RecordFormat& FormatCache::get(std::string_view text) {
  auto it = formats_.find(text);
  if (it != formats_.end()) return *it->second;
  auto f = std::make_unique<RecordFormat>(text);
  const RecordFormat& ref = *f;
  formats_.emplace(std::string(text), std::move(f));
  return ref;
}

}  // namespace ws

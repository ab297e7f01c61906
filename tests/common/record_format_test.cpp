#include "common/record_format.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace ws {
namespace {

// The sequence of edits a walker yields until the end of the format,
// written compactly: data edits by letter and width, controls by symbol.
std::string walk(const char* text, int reversions = 0) {
  RecordFormat f(text);
  FormatWalker w(f);
  std::string out;
  for (;;) {
    const Edit* e = w.next();
    if (!e) {
      if (reversions-- == 0) break;
      out += "| ";
      w.revert();
      continue;
    }
    switch (e->kind) {
      case EditKind::I: out += "i" + std::to_string(e->w); break;
      case EditKind::F: out += "f" + std::to_string(e->w) + "." + std::to_string(e->d); break;
      case EditKind::E: out += "e" + std::to_string(e->w) + "." + std::to_string(e->d); break;
      case EditKind::ES: out += "es" + std::to_string(e->w) + "." + std::to_string(e->d); break;
      case EditKind::A: out += "a" + std::to_string(e->w); break;
      case EditKind::X: out += std::to_string(e->w) + "x"; break;
      case EditKind::T: out += "t" + std::to_string(e->w); break;
      case EditKind::TL: out += "tl" + std::to_string(e->w); break;
      case EditKind::TR: out += "tr" + std::to_string(e->w); break;
      case EditKind::Slash: out += "/"; break;
      case EditKind::Colon: out += ":"; break;
      case EditKind::Literal: out += "'" + f.literal(e->aux) + "'"; break;
      default: out += "?"; break;
    }
    out += " ";
  }
  return out;
}

TEST(RecordFormat, WalksRepeatsGroupsAndLiterals) {
  struct Case {
    const char* fmt;
    int reversions;
    const char* seq;
  } cases[] = {
      {"(a1,9x,2i6,f6.3)", 0, "a1 9x i6 i6 f6.3 "},
      {"(2(i4,1x),a5)", 0, "i4 1x i4 1x a5 "},
      {"('1',/t5,a80,t105,2(i2,'/'),i4)", 0, "'1' / t5 a80 t105 i2 '/' i2 '/' i4 "},
      {"(/t5,'HRU STATISTICS'//t17,'AVE ANNUAL VALUES'/)", 0,
       "/ t5 'HRU STATISTICS' / / t17 'AVE ANNUAL VALUES' / "},
      {"(1/,a5,a7)", 0, "/ a5 a7 "},
      {"(3x,I5,a6,i4)", 0, "3x i5 a6 i4 "},
      {"('REACH', i4, i5, 2e12.4)", 0, "'REACH' i4 i5 e12.4 e12.4 "},
      {"(3i5,2es15.4)", 0, "i5 i5 i5 es15.4 es15.4 "},
      {"(a,'it''s',\"q\")", 0, "a0 'it's' 'q' "},
      // Reversion goes to the last top-level group, with its repeat count.
      {"(i2,2(i3,i4))", 1, "i2 i3 i4 i3 i4 | i3 i4 i3 i4 "},
      {"(/(t5,2a4))", 1, "/ t5 a4 a4 | t5 a4 a4 "},
      // Without groups the format starts again from its beginning.
      {"(2a4)", 2, "a4 a4 | a4 a4 | a4 a4 "},
      {"(i4,tl2,tr3,:,i1)", 0, "i4 tl2 tr3 : i1 "},
  };
  for (const Case& c : cases) EXPECT_EQ(walk(c.fmt, c.reversions), c.seq) << c.fmt;
}

TEST(RecordFormat, RejectsTextThatIsNotAFormat) {
  for (const char* bad : {"i4", "(i4", "(i4,,i5)", "(q4)", "(f8)", "(i4 i5)", "('abc)", "(i4))"})
    EXPECT_THROW(RecordFormat{bad}, std::invalid_argument) << bad;
}

// Each owner parses into its own cache, and a format handed out stays
// where it is when its cache is moved (readers and report files keep
// pointers to them).
TEST(RecordFormat, FormatCacheIsOwnedAndKeepsItsFormatsWhenMoved) {
  FormatCache one, other;
  const RecordFormat& a = one.get("(2i6)");
  EXPECT_EQ(&a, &one.get(std::string("(2i6)")));
  EXPECT_NE(&a, &other.get("(2i6)"));
  FormatCache moved = std::move(one);
  EXPECT_EQ(&a, &moved.get("(2i6)"));
  EXPECT_EQ(a.text(), "(2i6)");
}

}  // namespace
}  // namespace ws

#include "common/report_writer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "e2e/run_helpers.h"

namespace ws {
namespace {

// The lines of one record, joined by newlines, without the final one.
template <class... T>
std::string rec(std::string_view fmt, const T&... items) {
  std::string s;
  format_to(s, fmt, items...);
  EXPECT_FALSE(s.empty());
  EXPECT_EQ(s.back(), '\n');
  if (!s.empty()) s.pop_back();
  return s;
}

struct Case {
  std::string got;
  std::string want;
};

void check(const std::vector<Case>& cases) {
  for (std::size_t k = 0; k < cases.size(); ++k)
    EXPECT_EQ(cases[k].got, cases[k].want) << "case " << k;
}

TEST(ReportWriter, RendersNumbers) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  check({
      // Exponent form: 0.ddd, the zero dropped only when the field is narrow.
      {rec("(e8.3)", 1.5f), ".150E+01"},
      {rec("(e10.3)", 1.5f), " 0.150E+01"},
      {rec("(e9.3)", -1.5f), "-.150E+01"},
      {rec("(e8.3)", -1.5f), "********"},
      {rec("(e8.3)", 0.0f), ".000E+00"},
      {rec("(e12.4)", 0.0), "  0.0000E+00"},
      {rec("(e10.3)", 9.9996f), " 0.100E+02"},
      {rec("(e10.5)", 123.456f), ".12346E+03"},
      {rec("(e10.5)", -123.456f), "**********"},
      // Fixed form: the point always, the zero before it when it fits.
      {rec("(f4.0)", 3.0f), "  3."},
      {rec("(f6.2)", 0.5f), "  0.50"},
      {rec("(f3.2)", 0.5f), ".50"},
      {rec("(f2.0)", 0.4f), "0."},
      {rec("(f1.0)", 0.4f), "*"},
      {rec("(f3.0)", -0.4f), "-0."},
      {rec("(f2.1)", 0.04f), ".0"},
      {rec("(f5.1)", 1.0e10f), "*****"},
      {rec("(f4.2)", -1.5), "****"},
      {rec("(f10.3)", 0.1f), "     0.100"},
      // A value that rounds to zero keeps its sign, as Fortran writes it.
      {rec("(f6.2)", -0.001f), " -0.00"},
      {rec("(f6.2)", -0.0f), " -0.00"},
      {rec("(f10.3)", -1e-30f), "    -0.000"},
      {rec("(e12.4)", -0.0), " -0.0000E+00"},
      // Ties at the rounding digit go to the even digit (of the exact value).
      {rec("(f5.2)", 0.125), " 0.12"},
      {rec("(f5.2)", 0.375f), " 0.38"},
      {rec("(f5.0)", 2.5f), "   2."},
      {rec("(f5.0)", -3.5), "  -4."},
      {rec("(e10.3)", 1.0625f), " 0.106E+01"},
      {rec("(e10.1)", 1.5f), "   0.2E+01"},
      // A float is written as its own exact value.
      {rec("(f25.20)", 0.1f), "   0.10000000149011611938"},
      {rec("(e20.12)", 0.1f), "  0.100000001490E+00"},
      {rec("(f25.20)", 0.1), "   0.10000000000000000555"},
      // Large and tiny magnitudes.
      {rec("(e12.4)", 1.0e-38f), "  0.1000E-37"},
      {rec("(e12.4)", std::numeric_limits<float>::denorm_min()), "  0.1401E-44"},
      {rec("(e12.4)", 1.0e-100), "  0.1000E-99"},
      {rec("(e12.4)", 1.0e100), "  0.1000+101"},
      {rec("(e12.4e3)", 1.0e100), " 0.1000E+101"},
      {rec("(e12.4e1)", 1.0e10), "************"},
      {rec("(e11.3e3)", 1.5), " 0.150E+001"},
      {rec("(e12.4)", 3.4028235e38f), "  0.3403E+39"},
      {rec("(f30.3)", 1.0e20f), "     100000002004087734272.000"},
      {rec("(f16.3)", 1.0e11), "100000000000.000"},
      {rec("(f15.3)", 1.0e11), "***************"},
      {rec("(f10.3)", 1.0e300), "**********"},
      // ES: one digit before the point.
      {rec("(es12.4)", 12345.6f), "  1.2346E+04"},
      {rec("(es12.4)", 0.0f), "  0.0000E+00"},
      {rec("(es12.4)", -9.99995e-5f), " -1.0000E-04"},
      {rec("(es12.4)", 1.0e100), "  1.0000+100"},
      {rec("(es11.3e1)", 1.5f), "   1.500E+0"},
      {rec("(es10.0)", 1.5f), "    2.E+00"},
      {rec("(es8.3)", 1.5f), "********"},
      // Ew.0 has no digit to write.
      {rec("(e10.0)", 1.5f), "**********"},
      // Not a number, or infinite: asterisks.
      {rec("(f8.2)", nan), "********"},
      {rec("(e12.4)", inf), "************"},
      {rec("(es10.3)", -inf), "**********"},
      // Integers.
      {rec("(i3)", 1234), "***"},
      {rec("(i2)", -10), "**"},
      {rec("(i2)", -1), "-1"},
      {rec("(i1)", 0), "0"},
      {rec("(i5.3)", 7), "  007"},
      {rec("(i5.3)", -7), " -007"},
      {rec("(i3.0)", 0), "   "},
      {rec("(i20)", std::numeric_limits<long>::min()), "-9223372036854775808"},
      {rec("(i12)", std::numeric_limits<int>::min()), " -2147483648"},
  });
}

TEST(ReportWriter, RendersTexts) {
  FixedString<5> name("ab");
  FixedString<4> crops[3] = {"AGRL", "CORN", "FRSD"};
  std::string s = "text";
  check({
      {rec("(a3)", "abcdef"), "abc"},
      {rec("(a6)", "abc"), "   abc"},
      {rec("(a)", name), "ab   "},
      {rec("(a8,'|')", name), "   ab   |"},
      {rec("(a2)", name), "ab"},
      {rec("(a,1x,a)", std::string_view("view"), s), "view text"},
      {rec("(20a4)", items(static_cast<const FixedString<4>*>(crops), 3)), "AGRLCORNFRSD"},
      {rec("(3a5,30a15)", "HRU", "YEAR", "DAY", "Precip"), "  HRU YEAR  DAY         Precip"},
      {rec("(3a5)", "#", "", ""), "    #          "},
  });
}

// Short texts are copied by overlapping stores: every length gives the
// bytes of the text and writes nothing beyond them.
TEST(ReportWriter, ShortTextCopiesWriteExactlyTheirBytes) {
  char from[48];
  for (int k = 0; k < 48; ++k) from[k] = static_cast<char>('A' + k % 26);
  for (std::size_t n = 0; n <= 40; ++n) {
    char to[64];
    std::memset(to, '#', sizeof to);
    detail::copy_short(to + 4, from + 3, n);
    EXPECT_EQ(std::string(to, 4), "####") << n;
    EXPECT_EQ(std::string(to + 4, n), std::string(from + 3, n)) << n;
    EXPECT_EQ(std::string(to + 4 + n, sizeof to - 4 - n), std::string(sizeof to - 4 - n, '#')) << n;
  }
}

TEST(ReportWriter, PositionsLinesAndReversion) {
  FixedString<80> title("Example watershed");
  int v[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  float col[6] = {1.5f, -1.0f, 2.25f, -1.0f, 3.0f, -1.0f};
  std::string header = "1\n    " + std::string(title.view()) + std::string(20, ' ') + " 5/17/2003     14: 5: 0";
  check({
      // Moving left overwrites; later writes past the end fill with blanks.
      {rec("(i4,tl2,i4)", 1234, 56), "12  56"},
      {rec("(t10,a,t2,a)", "X", "Y"), " Y       X"},
      {rec("(a,t6,a)", "abc", "x"), "abc  x"},
      {rec("(a,t1,a)", "abc", "X"), "Xbc"},
      {rec("(a,tl9,a)", "abc", "X"), "Xbc"},
      // Positioning at the end of a record writes nothing.
      {rec("(a,tr3)", "Z"), "Z"},
      {rec("(i2,3x)", 1), " 1"},
      {rec("(t5)"), ""},
      // Repeat counts on edits and groups; reversion to the last top-level
      // group with its repeat count, on a new line.
      {rec("(i2,2(i3,i4))", items(static_cast<const int*>(v), 9)), " 1  2   3  4   5\n  6   7  8   9"},
      {rec("(2(i2,1x),/,(i3,1x,2(a,1x)))", 1, 2, 3, "a", "b", 4, "c", "d", 5),
       " 1  2\n  3 a b\n  4 c d\n  5"},
      {rec("(3i2)", items(static_cast<const int*>(v), 7)), " 1 2 3\n 4 5 6\n 7"},
      // Every other value of a run.
      {rec("(3f5.2)", items(static_cast<const float*>(col), 3, 2)), " 1.50 2.25 3.00"},
      {rec("(i1,3i2,i1)", 1, items(static_cast<const int*>(v) + 1, 0), 2), "1 2"},
      // The record stops at the first data edit without an item; the
      // literals, positioning and line ends before it are written.
      {rec("(a,i3,a,i3)", "u", 1), "u  1"},
      {rec("(i3,' kg',i3,' t')", 1), "  1 kg"},
      {rec("(i3,' a',:,' b',i3)", 1), "  1 a"},
      {rec("(i3,i3,:,' end')", 1, 2), "  1  2"},
      {rec("('total',/,t3,'x =',f5.1)"), "total\n  x ="},
      // Literals hold parentheses, colons and slashes.
      {rec("('a(b):c/d',i2)", 5), "a(b):c/d 5"},
      {rec("('it''s',a2)", "!"), "it's !"},
      // Line ends.
      {rec("(/t5,'HRU STATISTICS'//t17,'AVE ANNUAL VALUES'/)"),
       "\n    HRU STATISTICS\n\n                AVE ANNUAL VALUES\n"},
      {rec("(44x,'Average Plant Values (kg/ha)',/)"), std::string(44, ' ') + "Average Plant Values (kg/ha)\n"},
      {rec("(1x,' HRU ',i7,a)", 12, " BARE"), "  HRU      12 BARE"},
      // The page header of the reports.
      {rec("('1',/t5,a80,t105,2(i2,'/'),i4,5x,2(i2,':'),i2)", title, 5, 17, 2003, 14, 5, 0), header},
      {rec("('REACH ',i4,1x,i8,1x,i5,3e12.4)", 1, 1000, 365, 12.5f, 0.0f, -3.25e-7f),
       "REACH    1     1000   365  0.1250E+02  0.0000E+00 -0.3250E-06"},
      {rec("(i7,i4,3x,a8,3x,e8.3,2f8.2)", 3, 1, FixedString<16>("Houston clay loam"), 1.5f, 75.0f, 120.5f),
       "      3   1   Houston    .150E+01   75.00  120.50"},
      {rec("(3i5,2es15.4)", 1, 2, 3, 1.0e-3, 2.0e5), "    1    2    3     1.0000E-03     2.0000E+05"},
  });
}

TEST(ReportWriter, NumbersWrittenOverTextLeaveTheRestOfTheLine) {
  // Fields written back over a line leave the columns after them as they
  // were, whatever the value (zero, digits, exponent).
  check({
      {rec("(a,t3,f5.1)", "abcdefghijklmnop", 0.0f), "ab  0.0hijklmnop"},
      {rec("(a,t2,f8.3)", "abcdefghijklmnop", 12.5f), "a  12.500jklmnop"},
      {rec("(a,t2,e10.3)", "abcdefghijklmnopqrst", 1.5f), "a 0.150E+01lmnopqrst"},
      {rec("(a,t2,e10.3)", "abcdefghijklmnopqrst", 0.0f), "a 0.000E+00lmnopqrst"},
      {rec("(a,tl12,2f5.2)", "abcdefghijklmnop", -0.0f, 0.0f), "abcd-0.00 0.00op"},
  });
}

// Formats compiled into steps at known columns write what the walk over
// their edits writes: the same format with an A edit of the item's own
// width after every item, whose columns are not known in advance, is
// walked, and the A edit takes no item.
template <class... T>
void same_as_walked(std::string_view fmt, const T&... items) {
  const std::string walked = std::string(fmt.substr(0, fmt.size() - 1)) + ",a)";
  EXPECT_TRUE(RecordFormat(fmt).is_compiled()) << fmt;
  EXPECT_FALSE(RecordFormat(walked).is_compiled()) << walked;
  std::string got, want;
  format_to(got, fmt, items...);
  format_to(want, walked, items...);
  EXPECT_EQ(got, want) << fmt;
}

TEST(ReportWriter, CompiledFormatsWriteWhatTheWalkWrites) {
  // An HRU line's values: zeros of either sign, values of every size
  // (beyond four digits before the point, beyond the field), NaN and
  // infinity, tiny ones.
  std::vector<float> v(78);
  const float odd[] = {0.0f, -0.0f, 1.5f, -2.25f, 12345.678f, -99999.99f, 1e7f, 1e-7f, -4e-4f, 9999.9995f,
                       std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity(), 0.0005f, 123.4565f, 3.4e38f};
  for (std::size_t k = 0; k < v.size(); ++k) v[k] = odd[k % std::size(odd)] * (k % 3 ? 1.0f : 0.5f);
  const FixedString<29> labels("SOYB    1 000010001    1    1");
  const FixedString<10> area("1.48000E+0");
  const char* hru = "(a29,1x,i4,a10,66f10.3,1x,e10.5,1x,e10.5,8e10.3,2f10.3)";
  same_as_walked(hru, labels, 17, area, items(v.data(), 78));
  // Items that run out inside a run, and in the middle of the line.
  same_as_walked(hru, labels, 17, area, items(v.data(), 40));
  same_as_walked(hru, labels, 17, area, items(v.data(), 70));
  same_as_walked(hru, labels, 17);
  // A run taking values from two items (the area and the columns); every
  // other value of a run.
  same_as_walked("('REACH ',i4,1x,i8,1x,i5,47e12.4)", 3, 100, 365, 12.5f, items(v.data(), 46));
  same_as_walked("(i3,5f9.2)", 1, items(v.data() + 1, 5, 7));
  // Gaps short and long, tabs forward, literals before and after the
  // items, lines, a colon.
  same_as_walked("(i2,20x,f6.2,t40,e12.4,tr3,i3,2x,'end')", 1, 2.5f, -3.0f, 4);
  same_as_walked("(i3,' kg',i3,' t')", 1);
  same_as_walked("(i3,' a',:,' b',i3)", 1);
  same_as_walked("(2(i2,1x),/,i3,f8.2,/,'x',/)", 1, 2, 3, 4.5f);
  // Double precision, other edits: Iw.m, Iw.0, overflow to asterisks.
  same_as_walked("(3f12.4,2es15.4,e10.5,e9.2,f4.1)", 1.25, -0.0, 1e300, 2e-5, -7.0, 0.5, 1e-300, 99.99);
  same_as_walked("(i5.3,i4.0,i6,i3,i12)", 7, 0, -12345, 1000, 1L << 40);
  same_as_walked("(f10.3,e10.5,e10.3,e12.4,f10.3)", 0.0f, 0.0f, 0.0f, 0.0f, -0.0f);
  // A type the edit does not take is refused on both paths.
  std::string s;
  EXPECT_THROW(format_to(s, "(i4,f8.2)", 1, 2), std::logic_error);
  EXPECT_THROW(format_to(s, "(f8.2,a4)", 1.0f, 2), std::logic_error);
  EXPECT_THROW(format_to(s, "(a4,i4)", "ab", 1.0), std::logic_error);
}

TEST(ReportWriter, FormatsTooLongToLayFlatAreWalked) {
  // Thousands of edits: walked edit by edit, reversion included.
  const float v[3] = {0.0f, 1.5f, -2.25f};
  EXPECT_EQ(rec("(i2,20000f6.2)", 7, items(v, 3)), " 7  0.00  1.50 -2.25");
  std::vector<int> many(16386, 1);
  std::string want(2, ' ');
  want[1] = '1';
  for (int k = 0; k < 16384; ++k) want += " 1";
  want += "\n 1";
  EXPECT_EQ(rec("(i2,16384(i2))", items(static_cast<const int*>(many.data()), 16386)), want);
}

TEST(ReportWriter, RefusesItemsTheFormatCannotTake) {
  std::string s;
  EXPECT_THROW(format_to(s, "(i4)", 1.5f), std::logic_error);
  EXPECT_THROW(format_to(s, "(f4.1)", 1), std::logic_error);
  EXPECT_THROW(format_to(s, "(e10.3)", "text"), std::logic_error);
  EXPECT_THROW(format_to(s, "(a)", 3), std::logic_error);
  EXPECT_THROW(format_to(s, "('no data edit')", 3), std::logic_error);
  EXPECT_THROW(format_to(s, "(i4", 3), std::invalid_argument);
  ReportFile closed;
  EXPECT_THROW(closed.write("(i4)", 1), std::logic_error);
  EXPECT_THROW(closed.line("x"), std::logic_error);
}

TEST(ReportWriter, LongLinesAndManyLines) {
  // A line far longer than the sink's first buffer.
  float vals[3600];
  for (int k = 0; k < 3600; ++k) vals[k] = static_cast<float>(k % 100) / 10.0f;
  std::string s = rec("(7x,3600f5.1)", items(static_cast<const float*>(vals), 3600));
  ASSERT_EQ(s.size(), 7u + 3600u * 5u);
  EXPECT_EQ(s.substr(0, 22), "         0.0  0.1  0.2");
  EXPECT_EQ(s.substr(s.size() - 10), "  9.8  9.9");
}

// Files formatted and written behind the test by threads of its own,
// joined when the test ends (after its files are closed).
class ReportFileTest : public ::testing::Test {
 protected:
  ReportWorkers workers_;
  ScratchDir dir_{"report"};
};

TEST_F(ReportFileTest, WritesThroughTheBufferAndReplacesOldContent) {
  auto path = (dir_.path / "output.rch").string();
  {
    std::ofstream old(path);
    old << "content of an earlier run, longer than the new one\n";
  }
  const RecordFormat fmt("(i6,2f10.3)");
  std::string want;
  {
    ReportFile f;
    f.use(workers_);
    f.open(path);
    EXPECT_TRUE(f.is_open());
    EXPECT_EQ(f.name(), path);
    f.line(" heading");
    want += " heading\n";
    // Enough lines to fill the buffer several times over.
    for (int k = 0; k < 100000; ++k) {
      f.write(fmt, k, k * 0.5f, -k * 0.25);
      format_to(want, "(i6,2f10.3)", k, k * 0.5f, -k * 0.25);
    }
    f.write("('end',/)");
    want += "end\n\n";
    // The destructor hands the rest on.
  }
  EXPECT_EQ(slurp(path), want);

  ReportFile f;
  f.use(workers_);
  f.open(path);
  f.line("second");
  f.flush();
  EXPECT_EQ(slurp(path), "second\n");
  f.close();
  EXPECT_FALSE(f.is_open());
  EXPECT_THROW(f.line("after close"), std::logic_error);

  // Moving a file keeps what was buffered.
  ReportFile a;
  a.use(workers_);
  a.open(path);
  a.line("moved");
  ReportFile b(std::move(a));
  EXPECT_FALSE(a.is_open());
  b.line("on");
  b.close();
  EXPECT_EQ(slurp(path), "moved\non\n");
}

// A held report is named and written to without being created: an
// earlier file of its name keeps its content until create_held(), which
// writes every line held, many buffers of them, before the lines after;
// a held file closed is never created.
TEST_F(ReportFileTest, AHeldFileIsCreatedWithItsLinesOnlyWhenAsked) {
  const auto path = (dir_.path / "hyd.out").string();
  std::ofstream(path) << "an input of that name\n";
  const RecordFormat fmt("(i6,f10.3)");
  std::string want = " heading\n";
  ReportFile f;
  f.use(workers_);
  f.hold(path);
  EXPECT_TRUE(f.is_open());
  EXPECT_TRUE(f.is_held());
  EXPECT_EQ(f.name(), path);
  f.line(" heading");
  for (int k = 0; k < 30000; ++k) {
    f.write(fmt, k, k * 0.5f);
    format_to(want, "(i6,f10.3)", k, k * 0.5f);
  }
  f.flush();
  EXPECT_EQ(slurp(path), "an input of that name\n");
  f.create_held();
  EXPECT_FALSE(f.is_held());
  f.line("after");
  f.close();
  EXPECT_EQ(slurp(path), want + "after\n");

  const auto never = (dir_.path / "never.out").string();
  ReportFile g;
  g.use(workers_);
  g.hold(never);
  g.line("dropped");
  g.close();
  EXPECT_FALSE(g.is_open());
  EXPECT_FALSE(std::filesystem::exists(never));
}

TEST_F(ReportFileTest, FilesWrittenTogetherKeepTheirOwnOrder) {
  // Three reports written line by line in turn, each many buffers long:
  // the buffers of all three go to the files behind the run, and every
  // file must come out whole and in order.
  const RecordFormat fmt("(a4,i9,5e12.4,3f10.3)");
  const char* names[3] = {"output.hru", "output.sub", "output.rch"};
  std::string want[3];
  {
    ReportFile f[3];
    for (int k = 0; k < 3; ++k) {
      f[k].use(workers_);
      f[k].open((dir_.path / names[k]).string());
    }
    for (int n = 0; n < 60000; ++n)
      for (int k = 0; k < 3; ++k) {
        const float v[8] = {n * 1.5f, -n * 0.001f, 3.0e7f, 0, k + 0.5f, n * 0.25f, -1.0f * k, 1e-3f * n};
        f[k].write(fmt, names[k], n, items(v, 8));
        format_to(want[k], "(a4,i9,5e12.4,3f10.3)", names[k], n, items(v, 8));
      }
    // A flush leaves the file complete up to here, to be read at once.
    f[1].flush();
    EXPECT_EQ(slurp((dir_.path / names[1]).string()), want[1]);
    for (int k = 0; k < 3; ++k) f[k].close();
  }
  for (int k = 0; k < 3; ++k) {
    ASSERT_GT(want[k].size(), std::size_t(4) << 20);
    EXPECT_EQ(slurp((dir_.path / names[k]).string()), want[k]) << names[k];
  }
}

TEST_F(ReportFileTest, RecordsCopiedForLaterHoldEveryKindOfItem) {
  // A named file copies each record's values when it is written: the
  // caller's variables change right after, and the file must still hold
  // what they were.  Texts of every kind, runs with a stride, a line far
  // longer than the copies' batches, and plain lines in between.
  const auto path = (dir_.path / "output.sub").string();
  std::string want;
  {
    ReportFile f;
    f.use(workers_);
    f.open(path);
    FixedString<4> names[3] = {FixedString<4>("MAIZ"), FixedString<4>("SOYB"), FixedString<4>("PAST")};
    std::string_view views[2] = {"first", "second text"};
    const char* cstrings[2] = {"c1", ""};
    float table[4][3];
    long big = 1L << 40;
    for (int n = 0; n < 3000; ++n) {
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) table[r][c] = static_cast<float>(n * 10 + r * 3 + c) / 7.0f;
      const double x = n * 0.001;
      // Column 1 of the table: a run with a stride of 3 values.
      const auto column = items(&table[0][1], 4, 3);
      f.write("(3a5,1x,2a,a3,a3,i14,f9.4,4e12.4)", items(names, 3), items(views, 2), items(cstrings, 2), big, x,
              column);
      format_to(want, "(3a5,1x,2a,a3,a3,i14,f9.4,4e12.4)", items(names, 3), items(views, 2), items(cstrings, 2),
                big, x, column);
      if (n % 500 == 0) {
        f.line(" plain line " + std::to_string(n));
        want += " plain line " + std::to_string(n) + "\n";
      }
      names[n % 3] = FixedString<4>(n % 2 ? "WWHE" : "FDEC");
      ++big;
    }
    std::vector<float> wide(70000);
    for (std::size_t k = 0; k < wide.size(); ++k) wide[k] = static_cast<float>(k % 1000) / 10.0f;
    f.write("(70000f6.1)", items(wide.data(), 70000));
    format_to(want, "(70000f6.1)", items(wide.data(), 70000));
    wide.assign(wide.size(), -1.0f);
    f.line("end");
    want += "end\n";
  }
  EXPECT_EQ(slurp(path), want);
}

TEST_F(ReportFileTest, RecordsOfNumbersAndTextsInPlaceAreCopiedByTheirTypes) {
  // Records whose items are numbers and texts in place, written by a
  // parsed format, are copied by a layout fixed by the items' types: each
  // kind of item, runs with a stride, an empty run and single values.
  const auto path = (dir_.path / "output.hru").string();
  std::string want;
  {
    FormatCache formats;  // outlives the file's pending records
    ReportFile f;
    f.use(workers_);
    f.open(path);
    const char* text = "(a29,1x,i4,a10,6f10.3,i14,e12.4,2f8.2,a3,a2,a4,3i3)";
    const RecordFormat& format = formats.get(text);
    FixedString<29> labels("MAIZ    1 000010001    1    1");
    FixedString<10> area("1.48000E+0");
    float values[6];
    float table[3][3];
    int codes[3] = {1, 2, 3};
    long big = 1L << 40;
    std::string word = "ab";
    for (int n = 0; n < 5000; ++n) {
      for (int k = 0; k < 6; ++k) values[k] = k % 2 ? 0.0f : static_cast<float>(n * 6 + k) / 7.0f;
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) table[r][c] = static_cast<float>(n - r * 3 - c) / 3.0f;
      const double x = n * -0.001;
      const int day = n % 366 + 1;
      const auto column = items(&table[0][1], 2, 3);
      f.write(format, labels, day, area, items(values, 6), big, x, column, items(values, 0), word, "ok",
              FixedString<4>("EXCO"), items(codes, 3));
      format_to(want, text, labels, day, area, items(values, 6), big, x, column, items(values, 0), word, "ok",
                FixedString<4>("EXCO"), items(codes, 3));
      labels[0] = static_cast<char>('A' + n % 26);
      area[9] = static_cast<char>('0' + n % 10);
      word = n % 2 ? "cd" : "e";
      codes[n % 3] = n % 1000;
      ++big;
    }
  }
  EXPECT_EQ(slurp(path), want);
}

TEST_F(ReportFileTest, AFileWithoutWorkersIsWrittenOnTheCallersThread) {
  // The same lines as a file with workers, each record formatted as it is
  // written: a format that does not take its items fails at the write.
  const auto with = (dir_.path / "with.txt").string(), without = (dir_.path / "without.txt").string();
  {
    ReportFile a, b;
    a.use(workers_);
    a.open(with);
    b.open(without);
    for (int n = 0; n < 50000; ++n) {
      const float v[4] = {n * 0.5f, -n * 1e-3f, 0, 1e6f};
      a.write("(i7,4e12.4)", n, items(v, 4));
      b.write("(i7,4e12.4)", n, items(v, 4));
    }
    EXPECT_THROW(b.write("(f10.3)", 5), std::logic_error);
    a.close();
    b.close();
  }
  EXPECT_GT(slurp(without).size(), std::size_t(2) << 20);
  EXPECT_EQ(slurp(without), slurp(with));
}

TEST_F(ReportFileTest, AFormatThatDoesNotTakeItsItemsIsReportedOnTheCallersSide) {
  // Records are formatted later: the mismatch is thrown at the flush.
  ReportFile f;
  f.use(workers_);
  f.open((dir_.path / "output.std").string());
  f.write("(f10.3)", 5);
  EXPECT_THROW(f.flush(), std::logic_error);
  EXPECT_FALSE(f.is_open());
  EXPECT_NO_THROW(f.close());

  // A file left to its destructor with such a record reports it on
  // standard error; nothing may escape a destructor.
  ::testing::internal::CaptureStderr();
  {
    ReportFile g;
    g.use(workers_);
    g.open((dir_.path / "output.sub").string());
    g.write("(f10.3)", 5);
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("internal error: record format (f10.3)"), std::string::npos) << err;
}

TEST_F(ReportFileTest, AFailedWriteEndsWithTheFilesNameAndReason) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const RecordFormat fmt("(i6,20f10.3)");
  const float v[20] = {};
  // Failures found while the run goes on (many buffers) and at the end
  // (less than one buffer).
  for (int lines : {200000, 10}) {
    ReportFile f;
    f.use(workers_);
    f.open("/dev/full");
    std::string message;
    try {
      for (int n = 0; n < lines; ++n) f.write(fmt, n, items(v, 20));
      f.close();
    } catch (const OutputError& e) {
      message = e.what();
    }
    EXPECT_NE(message.find("cannot write report file /dev/full"), std::string::npos) << lines << ": " << message;
    EXPECT_NE(message.find(std::strerror(ENOSPC)), std::string::npos) << lines << ": " << message;
    // The failure is reported once and leaves the file closed.
    EXPECT_NO_THROW(f.close());
    EXPECT_FALSE(f.is_open());
  }
}

TEST_F(ReportFileTest, NamesAFileThatCannotBeCreated) {
  ReportFile f;
  auto path = (dir_.path / "no_such_dir" / "output.hru").string();
  try {
    f.open(path);
    FAIL() << "opened " << path;
  } catch (const OutputError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
  EXPECT_FALSE(f.is_open());
}

TEST(ReportWriter, WritesStandardOutputAtOnce) {
  ReportFile out;
  out.open_standard_output();
  ::testing::internal::CaptureStdout();
  std::fputs("before\n", stdout);
  out.write("(1x,' Executing year ', i4)", 1995);
  std::fputs("after\n", stdout);
  out.line(" done");
  std::string got = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(got, "before\n  Executing year 1995\nafter\n done\n");
  out.close();
}

}  // namespace
}  // namespace ws

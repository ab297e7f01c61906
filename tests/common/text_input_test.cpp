/*
 * Writes small input files, reads them back with TextReader free-format and by column formats, and
 * compares the values, the line reached and the details of each InputError. The two tables of
 * cases go through run_case, which renders one sequence of reads as a single string, so an
 * expected result is one literal. Two tests with fixed seeds check number conversion against
 * std::from_chars and the reader's quicker paths against its general one. The remaining tests
 * cover the end of the file, optional reads, missing or unreadable files, shared formats and
 * misuse. A test makes its own Files object first, and its readers open paths below that object's
 * directory.
 */
#include "common/text_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/array.h"
#include "common/fixed_string.h"
#include "common/input_error.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

// A scratch directory of input files, removed at the end of the test.
class Files {
 public:
  // The random number in the name keeps test processes that run side by side out of each other's
  // directory.
  Files() {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("ws_text_input_" + std::to_string(rd()));
    fs::create_directories(dir_);
  }
  ~Files() { fs::remove_all(dir_); }
  // Replaces a file of the same name, which lets a loop use one name for many contents. The stream
  // is a temporary, destroyed at the end of its statement, so the content is flushed and the file
  // closed before the path is returned to a reader.
  std::string write(const std::string& name, const std::string& content) {
    fs::path p = dir_ / name;
    // Binary mode keeps the bytes as given; the cases with "\r\n" and with a last line lacking its
    // line feed depend on it.
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }
  // Gives the name only and creates nothing, which the tests of absent files, links, pipes and
  // directories need.
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

 private:
  fs::path dir_;
};

// What a sequence of reads left, written compactly: values separated by
// blanks, texts in brackets, a run-ending error as "error <line>
// <problem> [<text>]".
struct Shown {
  std::ostringstream s;
  // Writes a blank only when something is there already, so the text never starts with one. The
  // result is the stream itself, and what is chained after it goes in without further blanks, as
  // the brackets do.
  std::ostream& sep() {
    if (!s.str().empty()) s << ' ';
    return s;
  }
  // Line numbers are cast to int before they come here: an argument of type long would match this
  // overload and the double one equally well, and the call would not compile.
  Shown& operator<<(int v) {
    sep() << v;
    return *this;
  }
  // Floats arrive here too, by promotion. The stream's default of six significant digits applies,
  // so a float holding the nearest value to 0.0012 shows as 0.0012 and 1.5e-5 shows as 1.5e-05.
  Shown& operator<<(double v) {
    sep() << v;
    return *this;
  }
  Shown& operator<<(const char* word) {
    sep() << word;
    return *this;
  }
  // The brackets make an all-blank text visible: it is shown as [], where a bare word would vanish
  // between two separators.
  template <std::size_t N>
  Shown& operator<<(const FixedString<N>& t) {
    sep() << '[' << t.trimmed() << ']';
    return *this;
  }
};

// One row of a table. The reads are a function because the number and types of the items differ
// from row to row; the presets set inside it show which items a read left alone.
struct ReadCase {
  const char* what;
  const char* content;
  std::function<void(TextReader&, Shown&)> reads;
  // Compared character by character with the text of Shown, so the order in which the function
  // writes its values matters.
  const char* expected;
};

// Runs one row on a fresh file and reader. Whatever the function wrote before an error stays in
// front of the error text; with "2.5" read into an integer nothing was written, and the result is
// "error 1 malformed integer [2.5]". Only InputError becomes text: any other exception goes on to
// the test framework and fails the test there.
std::string run_case(Files& files, const ReadCase& c) {
  TextReader in(files.write("case.txt", c.content));
  Shown out;
  try {
    c.reads(in, out);
  } catch (const InputError& e) {
    out << "error" << static_cast<int>(e.line()) << e.problem().c_str();
    out.sep() << '[' << e.text() << ']';
  }
  return out.s.str();
}

// Rows for reads that take their values by separators, not by columns. They fix which characters
// end a value, when a read goes on to the next line, and which items keep their preset.
TEST(TextReader, FreeFormatReads) {
  const ReadCase cases[] = {
      {"a value line with a label", "10   | label\n",
       [](TextReader& in, Shown& o) {
         // The value cannot come from the file, so a -1 in a result means that the item was not
         // assigned. The other rows use their presets in the same way.
         int i = -1;
         in.free(i);
         o << i;
       },
       "10"},
      {"a comma ends the value", "10,5 label\n",
       [](TextReader& in, Shown& o) {
         int i = -1;
         in.free(i);
         o << i;
       },
       "10"},
      {"a decimal point in an integer", "2.5\n",
       [](TextReader& in, Shown&) {
         int i = -1;
         in.free(i);
       },
       "error 1 malformed integer [2.5]"},
      {"a bar joined to the value is part of the token", "10|label\n",
       [](TextReader& in, Shown&) {
         int i = -1;
         in.free(i);
       },
       "error 1 malformed integer [10|label]"},
      {"letters joined to a real", "10.5abc\n",
       [](TextReader& in, Shown&) {
         float r = -1;
         in.free(r);
       },
       "error 1 malformed real number [10.5abc]"},
      {"a semicolon is no separator", "1;2\n",
       [](TextReader& in, Shown&) {
         // Both digits belong to one token, so the first item already fails and the second is
         // never reached.
         int i = -1, j = -1;
         in.free(i, j);
       },
       "error 1 malformed integer [1;2]"},
      {"an empty line shifts the file by one line", "5\n\n7\n8\n",
       [](TextReader& in, Shown& o) {
         int a = -1, b = -1, c = -1;
         in.free(a);
         in.free(b);
         in.free(c);
         o << a << b << c << static_cast<int>(in.line_number());
       },
       "5 7 8 4"},
      {"values spill over to the next lines", "1 2\n\n 3\n4\n",
       [](TextReader& in, Shown& o) {
         int a[3] = {-1, -1, -1}, d = -1;
         in.free(items(a, 3));
         in.free(d);
         o << a[0] << a[1] << a[2] << d;
       },
       "1 2 3 4"},
      {"twenty integers from a line of twelve and a heading", "1 2 3 4 5 6 7 8 9 10 11 12\nHeading words\n",
       [](TextReader& in, Shown&) {
         int a[20];
         in.free(items(a, 20));
       },
       "error 2 malformed integer [Heading]"},
      {"a slash keeps the items after the twelfth", "1 2 3 4 5 6 7 8 9 10 11 12 /\nHeading words\n",
       [](TextReader& in, Shown& o) {
         int a[20];
         for (int& v : a) v = -1;
         in.free(items(a, 20));
         o << a[0] << a[11] << a[12] << a[19] << static_cast<int>(in.line_number());
       },
       "1 12 -1 -1 1"},
      {"null values between commas and at the start of a line", "1,,3\n,5\n,\n7\n",
       [](TextReader& in, Shown& o) {
         // In "1,,3" the second item is null and keeps -1; in ",5" the first one is.
         int a[3] = {-1, -1, -1}, b[2] = {-1, -1};
         in.free(items(a, 3));
         in.free(items(b, 2));
         o << a[0] << a[1] << a[2] << b[0] << b[1];
         // The null value of a line of its own still takes the line.
         int c = -1;
         in.free(c);
         o << c << static_cast<int>(in.line_number());
       },
       "1 -1 3 -1 5 -1 3"},
      {"a comma at the end of a line is no null value", "1,\n2,3\n",
       [](TextReader& in, Shown& o) {
         // The comma closes the 1 and the line ends there, so the second item is the 2 of the next
         // line. Had the line end counted as a null value, the result would be 1 -1 2.
         int a[3] = {-1, -1, -1};
         in.free(items(a, 3));
         o << a[0] << a[1] << a[2];
       },
       "1 2 3"},
      {"a comma starting a continued line is a null value", "1\n,3\n",
       [](TextReader& in, Shown& o) {
         int a[3] = {-1, -1, -1};
         in.free(items(a, 3));
         o << a[0] << a[1] << a[2];
       },
       "1 -1 3"},
      {"repeat counts of values and of nulls", "3*5 2* 2*1.5,1*\n",
       [](TextReader& in, Shown& o) {
         // "3*5" fills three items, "2*" without a value passes over two, "2*1.5" fills the first
         // two reals and "1*" passes over the last. A repeat count may run over the items of one
         // list but each group here ends where its list or value does.
         int a[5] = {-1, -1, -1, -1, -1};
         double r[3] = {-1, -1, -1};
         in.free(items(a, 5), items(r, 3));
         for (int v : a) o << v;
         for (double v : r) o << v;
       },
       "5 5 5 -1 -1 1.5 1.5 -1"},
      {"a repeat count of zero", "0*5\n",
       [](TextReader& in, Shown&) {
         int i;
         in.free(i);
       },
       "error 1 malformed repeat count [0*5]"},
      {"exponent forms", "1.5e2 -2D-1 3.E+1 .5d0 +7 1e-50\n",
       [](TextReader& in, Shown& o) {
         // The last value is below the smallest float and reads as 0 without an error; a value too
         // large, as in the row with 1e50, ends the run.
         double r[5];
         float tiny = -1;
         in.free(items(r, 5), tiny);
         for (double v : r) o << v;
         o << tiny;
       },
       "150 -0.2 30 0.5 7 0"},
      {"an exponent without its letter is malformed free-format", "1.0+3\n",
       [](TextReader& in, Shown&) {
         float r;
         in.free(r);
       },
       "error 1 malformed real number [1.0+3]"},
      {"a real too large for single precision", "1e50\n",
       [](TextReader& in, Shown&) {
         float r;
         in.free(r);
       },
       "error 1 real number too large [1e50]"},
      {"an integer too large", "\n 2147483648\n",
       [](TextReader& in, Shown&) {
         int i;
         in.free(i);
       },
       "error 2 integer too large [2147483648]"},
      {"the extremes of integers", "2147483647 -2147483648\n",
       [](TextReader& in, Shown& o) {
         // The lower limit has one more unit than the upper: -2147483648 is accepted while
         // 2147483648 without a sign is too large.
         int i, j;
         in.free(i, j);
         o << i << j;
       },
       "2147483647 -2147483648"},
      {"quoted texts and plain words", "'it''s a' \"q\"\"x\" plain/ rest\n",
       [](TextReader& in, Shown& o) {
         // A doubled quote inside a quoted text stands for one quote character, and the blank
         // inside is kept. The slash ends the unquoted word and the read, so the fourth text keeps
         // its preset.
         FixedString<8> t[4];
         t[3] = "kept";
         in.free(items(t, 4));
         for (auto& s : t) o << s;
       },
       "[it's a] [q\"x] [plain] [kept]"},
      {"a title read free-format holds its first word", "  My watershed project\n",
       [](TextReader& in, Shown& o) {
         FixedString<80> title;
         in.free(title);
         o << title;
       },
       "[My]"},
      {"texts are cut to their length; repeats of texts", "abcdefghij 2*'a b'\n",
       [](TextReader& in, Shown& o) {
         // The ten letters are cut to the four leading ones, whereas a fixed-column text field
         // wider than its item keeps the rightmost ones. The repeat count applies to the whole
         // quoted text, blank included.
         FixedString<4> a, b, c;
         in.free(a, b, c);
         o << a << b << c;
       },
       "[abcd] [a b] [a b]"},
      {"characters after a closing quote", "'ab'cd\n",
       [](TextReader& in, Shown&) {
         FixedString<8> a;
         in.free(a);
       },
       "error 1 malformed text ['ab'cd]"},
      {"a quoted text for a number", "'5'\n",
       [](TextReader& in, Shown&) {
         int i;
         in.free(i);
       },
       "error 1 malformed integer ['5']"},
      {"tabs separate", "\t3\t4\n",
       [](TextReader& in, Shown& o) {
         int i, j;
         in.free(i, j);
         o << i << j;
       },
       "3 4"},
      {"long runs of blanks and tabs before values", "   \t  \t   \t        1.5\n \t\t\t\t\t\t\t\t\t 7     \t\t  8\n",
       [](TextReader& in, Shown& o) {
         float r;
         int i, j;
         in.free(r);
         in.free(i, j);
         o << r << i << j;
       },
       "1.5 7 8"},
      {"a slash joined to a value", "10/ 20\n30\n",
       [](TextReader& in, Shown& o) {
         int i = -1, j = -1, k = -1;
         in.free(i, j);
         in.free(k);
         o << i << j << k;
       },
       "10 -1 30"},
      {"a strided row of an array", "1 2 3\n",
       [](TextReader& in, Shown& o) {
         // Elements of one row lie two apart, since the first index of this 2 by 3 array runs
         // fastest. Three items from a(2,1) with stride 2 are therefore a(2,1), a(2,2) and a(2,3),
         // and a(1,1) must remain 0.
         Array<int, 2> a;
         a.allocate("a", 2, 3);
         in.free(items(&a(2, 1), 3, 2));
         o << a(1, 1) << a(2, 1) << a(2, 2) << a(2, 3);
       },
       "0 1 2 3"},
      {"lines ended by carriage return and line feed", "1\r\n\r\n2 x\r\nabc\r\n",
       [](TextReader& in, Shown& o) {
         int i, j;
         FixedString<5> t;
         in.free(i);
         in.free(j);
         in.fixed("(a)", t);
         o << i << j << t << static_cast<int>(t.view().find('\r') == std::string_view::npos);
       },
       "1 2 [abc] 1"},
  };
  Files files;
  for (const ReadCase& c : cases) EXPECT_EQ(run_case(files, c), c.expected) << c.what;
}

// Rows for reads by a record format. A blank has no separating role here: the columns alone decide
// where a value starts and ends, and an error therefore names them.
TEST(TextReader, FixedColumnReads) {
  const ReadCase cases[] = {
      {"fields beyond a short line read as blanks", "X         " "     1     2     3     4     5\n",
       [](TextReader& in, Shown& o) {
         // The line is 40 characters long: 1 for the letter, 9 skipped and 5 fields of 6. The
         // fields from column 41 on are blanks, which makes the numbers 0 and overwrites the
         // preset texts, so a short line is not the same as a null value.
         FixedString<1> a;
         int i[5], j = -1, k = -1;
         float r = -1;
         FixedString<3> t[3] = {"xyz", "xyz", "xyz"};
         in.fixed("(a1,9x,5i6,f6.3,i9,i3,3a3)", a, items(i, 5), r, j, k, items(t, 3));
         o << a << i[0] << i[4] << r << j << k << t[0] << t[1] << t[2];
       },
       "[X] 1 5 0 0 0 [] [] []"},
      {"implied decimals and written points", "   500\n  0.5 \n      \n  -500\n 12.e1\n  12e1\n 1 . 5\n  12-1\n   -  \n",
       [](TextReader& in, Shown& o) {
         // With "(f6.3)" a number without a point has its last three digits as decimals, and the
         // exponent applies afterwards: "12e1" is 0.012 times 10, or 0.12. A written point
         // overrides this, so "12.e1" is 120. In "12-1" the sign starts the exponent without a
         // letter, giving 0.0012.
         for (int k = 0; k < 9; ++k) {
           float r = -1;
           in.fixed("(f6.3)", r);
           o << r;
         }
       },
       "0.5 0.5 0 -0.5 120 0.12 1.5 0.0012 0"},
      {"an exponent field reads as a real field", "    1234e2  1.5E-5\n",
       [](TextReader& in, Shown& o) {
         double a, b;
         in.fixed("(e10.3,f8.1)", a, b);
         o << a << b;
       },
       "123.4 1.5e-05"},
      {"blanks inside an integer field are ignored", " 1 2  \n - 12 \n\n",
       [](TextReader& in, Shown& o) {
         // Blanks are dropped wherever they stand, so " 1 2  " is 12 and not 1020 or two values.
         // The empty third line is a field of blanks and reads as 0.
         int a, b, c = -1;
         in.fixed("(i6)", a);
         in.fixed("(i6)", b);
         in.fixed("(i6)", c);
         o << a << b << c;
       },
       "12 -12 0"},
      {"a sign alone in a field is 0", "  +   \n   -  \n",
       [](TextReader& in, Shown& o) {
         int a = -1;
         float b = -1;
         in.fixed("(i6)", a);
         in.fixed("(f6.2)", b);
         o << a << b;
       },
       "0 0"},
      {"the extremes of integers and long runs of digits in fields",
       " 2147483647-2147483648\n000000000000000000000012.5  -0000000000000000000001\n",
       [](TextReader& in, Shown& o) {
         // The two 11-column fields touch without a blank between them. In the second line the
         // leading zeros must not count towards the size of the number, or the long fields would
         // be taken for numbers too large.
         int a, b, c;
         float r;
         in.fixed("(i11,i11)", a, b);
         in.fixed("(f27.1,i24)", r, c);
         o << a << b << r << c;
       },
       "2147483647 -2147483648 12.5 -1"},
      {"an integer field too large", "  2147483648\n",
       [](TextReader& in, Shown&) {
         int a;
         in.fixed("(i12)", a);
       },
       "error 1 integer too large in columns 1-12 [2147483648]"},
      {"an exponent without digits", "5+   \n",
       [](TextReader& in, Shown&) {
         // The sign after the 5 already opens an exponent, even without its letter, so the missing
         // digits make the field malformed.
         float r;
         in.fixed("(f5.1)", r);
       },
       "error 1 malformed real number in columns 1-5 [5+]"},
      {"a point in an integer field", "  12.0\n",
       [](TextReader& in, Shown&) {
         int a;
         in.fixed("(i6)", a);
       },
       "error 1 malformed integer in columns 1-6 [12.0]"},
      {"a comma in a real field", "2000    1,5 \n",
       [](TextReader& in, Shown&) {
         // The year takes columns 1 to 4, which is why the error names columns 5-12. The text in
         // brackets is shown without the blanks around it.
         int y;
         float r;
         in.fixed("(i4,f8.1)", y, r);
       },
       "error 1 malformed real number in columns 5-12 [1,5]"},
      {"a tab after a long run of blanks in a numeric field", "          \t12\n",
       [](TextReader& in, Shown&) {
         // A tab separates values free-format but is a malformed character in a numeric field. The
         // reported text has lost it at the edge, so the message shows only the 12.
         int a;
         in.fixed("(i14)", a);
       },
       "error 1 malformed integer in columns 1-14 [12]"},
      {"a tab in a numeric field", "\t12\n",
       [](TextReader& in, Shown&) {
         int a;
         in.fixed("(i6)", a);
       },
       "error 1 malformed integer in columns 1-6 [12]"},
      {"tabs to columns", "abcdefgh\n",
       [](TextReader& in, Shown& o) {
         // After "a2" has taken columns 5 and 6 the position is 7. "tl4" moves it to 3 for the c,
         // which leaves it at 4, and "tr1" moves it to 5 for the e.
         FixedString<4> a;
         FixedString<1> b, c;
         in.fixed("(t5,a2,tl4,a1,tr1,a1)", a, b, c);
         o << a << b << c;
       },
       "[ef] [c] [e]"},
      {"a wide text field keeps its rightmost characters, blanks beyond the line", "abcdefgh\nabcdefgh\nabcdef\n",
       [](TextReader& in, Shown& o) {
         // "a6" sees abcdef and keeps the last four characters, cdef. "a8" on a line of six sees
         // "abcdef" and two blanks, so the last four are "ef" and the two blanks.
         FixedString<4> a, b, c;
         in.fixed("(a6)", a);
         in.fixed("(a2)", b);
         in.fixed("(a8)", c);
         o << a << b << c;
       },
       "[cdef] [ab] [ef]"},
      {"a slash goes on to the next line", "  1 x\n  2\n  3\n",
       [](TextReader& in, Shown& o) {
         int a, b, c;
         in.fixed("(i3/i3)", a, b);
         in.fixed("(i3)", c);
         o << a << b << c;
       },
       "1 2 3"},
      {"a format with more items uses the leading ones", "   1   2   3\n   4\n",
       [](TextReader& in, Shown& o) {
         // The read stops when its items run out, and the rest of the format and of the line is
         // dropped. Each of the two reads uses one line.
         int a, b;
         in.fixed("(3i4)", a);
         in.fixed("(3i4)", b);
         o << a << b << static_cast<int>(in.line_number());
       },
       "1 4 2"},
      {"reversion to the last group", " 1  2  3\n  4  5\n  6  7\n  8\n",
       [](TextReader& in, Shown& o) {
         int a[8];
         in.fixed("(i2,2(1x,i2))", items(a, 8));
         for (int v : a) o << v;
         o << static_cast<int>(in.line_number());
       },
       "1 2 3 4 5 6 7 8 4"},
      {"dated weather records, the first with its date", "2001  1 12.5 -3.1\n       10.0  0.5\n",
       [](TextReader& in, Shown& o) {
         int year, day;
         float t[4];
         in.fixed("(i4,i3,2f5.1)", year, day, items(t, 2));
         in.fixed("(7x,2f5.1)", items(t + 2, 2));
         o << year << day << t[0] << t[1] << t[2] << t[3];
       },
       "2001 1 12.5 -3.1 10 0.5"},
      {"a text read takes one whole line", "a title with, commas / and 'quotes\n5\n",
       [](TextReader& in, Shown& o) {
         FixedString<80> title;
         int i;
         in.fixed("(a80)", title);
         in.free(i);
         o << title << i;
       },
       "[a title with, commas / and 'quotes] 5"},
  };
  Files files;
  for (const ReadCase& c : cases) EXPECT_EQ(run_case(files, c), c.expected) << c.what;
}

// Numbers are converted to the nearest float or double, the same value
// std::from_chars gives for the plain digits and the power of ten, whether
// the text is short (a few digits, a small power) or not.
TEST(TextReader, NumbersAreTheNearestValueOfTheirType) {
  std::mt19937 rng(20261227);
  // The engine's numbers are fixed by the standard but the distribution's use of them is not, so
  // another standard library may generate other cases from the same seed.
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // A case without a point has two values: free-format it is the number as written, while in the
  // "(f20.3)" field its last three digits are decimals. Hence the two reference texts.
  struct Case {
    std::string free_text, field;        // a free-format token and the same in a 20-column field
    std::string reference, field_reference;  // the texts for from_chars
  };
  std::vector<Case> cases;
  for (int k = 0; k < 6000; ++k) {
    // 1 to 12 digits, leading zeros now and then, with or without a point.
    std::string digits;
    const int n = pick(1, k % 3 == 0 ? 12 : 8);
    // Three times in four the first digit is drawn from 1 to 9, otherwise from 0 to 9, so leading
    // zeros occur but stay rare.
    for (int i = 0; i < n; ++i) digits += static_cast<char>('0' + pick(i == 0 && pick(0, 3) ? 1 : 0, 9));
    const bool neg = pick(0, 2) == 0;
    const int point = pick(0, 3) ? pick(0, n) : -1;  // digits before the point; -1: no point
    const int exp = pick(0, 2) ? 0 : pick(-25, 25);
    const bool with_exp = exp != 0 || pick(0, 4) == 0;
    std::string mant = point < 0 ? digits : digits.substr(0, point) + "." + digits.substr(point);
    std::string text = (neg ? "-" : "") + mant + (with_exp ? (pick(0, 1) ? "e" : "D") + std::to_string(exp) : "");
    const int decimals = point < 0 ? 0 : n - point;
    // The reference moves the point into the exponent. Digits 1234 with one digit before the point
    // and exponent 2 give the text 1.234e2 and the reference 1234e-1.
    std::string ref = (neg ? "-" : "") + digits + "e" + std::to_string(exp - decimals);
    // Without a point the field's last 3 digits are decimals ("(f20.3)").
    std::string ref_field = point < 0 ? (neg ? "-" : "") + digits + "e" + std::to_string(exp - 3) : ref;
    // The longest text has 18 characters, a sign, 12 digits, a point and an exponent such as e-25,
    // so the padding length cannot fall below zero.
    cases.push_back({text, std::string(20 - text.size(), ' ') + text, ref, ref_field});
  }
  std::string free_lines, fixed_lines;
  for (const Case& c : cases) {
    free_lines += c.free_text + "\n";
    fixed_lines += c.field + "\n";
  }
  Files files;
  // The four readers move through their files in step, one line per case. No line is blank, which
  // matters because a free-format read would pass over it and lose the pairing with the cases.
  TextReader fr(files.write("free.txt", free_lines)), fd(files.write("free2.txt", free_lines));
  TextReader xr(files.write("fixed.txt", fixed_lines)), xd(files.write("fixed2.txt", fixed_lines));
  for (const Case& c : cases) {
    const std::string& ref = c.reference;
    const std::string& ref_field = c.field_reference;
    float f = 0, ff = 0, want_f = 0, want_ff = 0;
    double d = 0, dd = 0, want_d = 0, want_dd = 0;
    // from_chars leaves its target unchanged when the value is out of range. That does not happen
    // here: a nonzero reference lies between 1e-37 and 1e37, within the normal range of a float.
    std::from_chars(ref.data(), ref.data() + ref.size(), want_f);
    std::from_chars(ref.data(), ref.data() + ref.size(), want_d);
    std::from_chars(ref_field.data(), ref_field.data() + ref_field.size(), want_ff);
    std::from_chars(ref_field.data(), ref_field.data() + ref_field.size(), want_dd);
    fr.free(f);
    fd.free(d);
    xr.fixed("(f20.3)", ff);
    xd.fixed("(f20.3)", dd);
    // Comparing the bits shows a difference in the last place and tells -0 from 0, which a
    // comparison of the values would not.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(f), std::bit_cast<std::uint32_t>(want_f)) << c.free_text;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(d), std::bit_cast<std::uint64_t>(want_d)) << c.free_text;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(ff), std::bit_cast<std::uint32_t>(want_ff)) << c.field;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(dd), std::bit_cast<std::uint64_t>(want_dd)) << c.field;
  }
}

// Reads of one number, of a few items on one line and of many items go
// different ways through the reader; each must read exactly as the
// general way does.  Random lines (numbers, blanks, nulls, repeat counts,
// malformed values, short and blank lines, the end of the file) are read
// three ways, the general one forced by 33 empty item lists or by a
// format too long to lay flat, and the reads must agree in what they
// return, assign, pass over and report.
template <std::size_t... I>
auto with_empty_items(std::index_sequence<I...>) {
  // Returns a function that calls read with the given values followed by one empty list for each
  // index. An empty list takes no value from the line, so the outcome of the read must stay the
  // same.
  return [](auto read, auto&... values) {
    ItemList<float> none = items(static_cast<float*>(nullptr), 0);
    // The index serves only to repeat the list: the comma expression drops it and yields the same
    // empty list each time.
    return read(values..., ((void)I, none)...);
  };
}

TEST(TextReader, FastReadsReadAsTheGeneralWay) {
  std::mt19937 rng(7);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // Drawn by pick(0, 17) below, and the fields by pick(0, 9), so a new entry needs its upper bound
  // raised or it is never used.
  const char* tokens[] = {"1.5", "-0.25", "12", "7e3", "0.000", "1500.0", ",", "/", "2*", "3*4.5", "x1", "1.2.3",
                          "'q'", "+", "", "  ", "1e99", "99999999999"};
  // Each entry is four characters wide and so fills one field of "(i4,f4.1)" exactly. Entries past
  // the second on a line are beyond the format.
  const char* fields[] = {"   1", "  -2", "    ", " 1 2", "  x ", " 1.5", "-   ", "  1e", "  12", "9999"};
  Files files;
  for (int round = 0; round < 300; ++round) {
    std::string free_text, fixed_text;
    const int lines = pick(0, 6);
    for (int l = 0; l < lines; ++l) {
      // With no blanks drawn, neighbouring tokens grow together: 12 and 7e3 become 127e3. This
      // yields many more spellings, valid and malformed, than the table holds.
      for (int t = pick(0, 3); t > 0; --t) free_text += std::string(pick(0, 12), ' ') + tokens[pick(0, 17)];
      free_text += "\n";
      for (int f = pick(0, 4); f > 0; --f) fixed_text += fields[pick(0, 9)];
      fixed_text += "\n";
    }
    const std::string free_name = files.write("free.txt", free_text);
    const std::string fixed_name = files.write("fixed.txt", fixed_text);
    auto general = with_empty_items(std::make_index_sequence<33>());
    // One reader for each way, all on the same file. They must stay on the same line through all
    // eight reads, since a reader that drifts would make the later comparisons differ as well.
    TextReader fast(free_name), once(free_name), slow(free_name);
    TextReader fast_x(fixed_name), once_x(fixed_name), slow_x(fixed_name);
    // Puts the result or the error of one read into text and adds the line reached in either case,
    // so two ways that agree on the value but leave the file at different lines are still told
    // apart.
    auto shown = [](TextReader& in, auto read) {
      std::ostringstream o;
      try {
        o << read(in) << " ";
      } catch (const InputError& e) {
        o << "error " << e.line() << " " << e.problem() << " [" << e.text() << "] ";
      }
      o << in.line_number();
      return o.str();
    };
    // Eight reads on at most six lines, so the reads also go on past the end of the file and after
    // an error.
    for (int k = 0; k < 8; ++k) {
      // Drawn once and used by the three ways, which would otherwise compare different sorts of
      // read. The fixed reads below map it differently: 0 and 1 are optional, 2 is required and 3
      // reads to the end.
      const int kind = pick(0, 3);  // optional, required, to the end (free and fixed)
      float v[3] = {-1, -1, -1};
      int i[3] = {-1, -1, -1};
      auto free_read = [&](TextReader& in, int ways) {
        return [&, ways](TextReader&) -> std::string {
          auto call = [&](auto&... x) {
            auto r = [&](auto&&... a) {
              if (kind == 0) return in.free_opt(a...);
              // The required read is paired with true so that the three branches all return bool,
              // as a lambda with a deduced result type needs.
              if (kind == 1) return (in.free(a...), true);
              return in.free_to_end(a...);
            };
            if (ways == 0) return r(x...);
            if (ways == 1) return r(x..., items(static_cast<float*>(nullptr), 0));
            return general(r, x...);
          };
          // Each way has its own element, still at the preset -1, so an item left unassigned by
          // one way cannot show a value put there by another.
          const bool got = call(v[ways]);
          return std::to_string(got) + " " + std::to_string(std::bit_cast<std::uint32_t>(v[ways]));
        };
      };
      const std::string a = shown(fast, free_read(fast, 0));
      EXPECT_EQ(a, shown(once, free_read(once, 1))) << "[" << free_text << "]";
      EXPECT_EQ(a, shown(slow, free_read(slow, 2))) << "[" << free_text << "]";

      auto fixed_read = [&](TextReader& in, int ways) {
        return [&, ways](TextReader&) -> std::string {
          // The same layout, laid flat or, with a long tail of blanks, walked.
          const char* fmt = ways == 0 ? "(i4,f4.1)" : "(i4,f4.1,3000(1x))";
          auto r = [&](auto&&... a) {
            if (kind == 0 || kind == 1) return in.fixed_opt(fmt, a...);
            if (kind == 2) return (in.fixed(fmt, a...), true);
            return in.fixed_to_end(fmt, a...);
          };
          const bool got = ways == 2 ? general(r, i[ways], v[ways]) : r(i[ways], v[ways]);
          return std::to_string(got) + " " + std::to_string(i[ways]) + " " +
                 std::to_string(std::bit_cast<std::uint32_t>(v[ways]));
        };
      };
      // The free-format reads above have used these elements. The integers are assigned only by
      // the fixed reads and still hold their presets.
      v[0] = v[1] = v[2] = -1;
      const std::string b = shown(fast_x, fixed_read(fast_x, 0));
      EXPECT_EQ(b, shown(once_x, fixed_read(once_x, 1))) << "[" << fixed_text << "]";
      EXPECT_EQ(b, shown(slow_x, fixed_read(slow_x, 2))) << "[" << fixed_text << "]";
    }
  }
}

// Moves the two digits through the five places they can take in six columns. Blanks after them
// must not count as zeros: "12    " is 12, not 120000.
TEST(TextReader, IntegerFieldAnywhereInItsColumns) {
  Files files;
  for (int at = 0; at <= 4; ++at) {
    std::string line(6, ' ');
    line.replace(at, 2, "12");
    TextReader in(files.write("f.txt", line + "\n"));
    int v = -1;
    in.fixed("(i6)", v);
    EXPECT_EQ(v, 12) << "[" << line << "]";
  }
}

TEST(TextReader, TitlePiecesAndFileNamesOverSeveralLines) {
  Files files;
  std::string content;
  for (int l = 0; l < 3; ++l) {
    std::string line;
    for (int k = 0; k < 20; ++k) {
      char piece[5];
      // One letter and three digits make exactly the four characters of an "a4" field; the fifth
      // element of the array holds the terminating zero.
      std::snprintf(piece, sizeof(piece), "%c%03d", 'a' + l, k);
      line += piece;
    }
    content += line + "\n";
  }
  TextReader in(files.write("title.txt", content));
  FixedString<4> title[60];
  // Sixty items by a format of twenty use the format three times, each time on a new line.
  in.fixed("(20a4)", items(title, 60));
  EXPECT_EQ(title[0], "a000");
  EXPECT_EQ(title[19], "a019");
  EXPECT_EQ(title[20], "b000");
  EXPECT_EQ(title[59], "c019");
  EXPECT_EQ(in.line_number(), 3);

  // Six 13-character names a line, in columns 1-13, 14-26, ... 66-78.
  content.clear();
  for (int l = 0; l < 3; ++l) {
    std::string line;
    for (int k = 0; k < 6; ++k) {
      std::string name = "p" + std::to_string(6 * l + k + 1) + ".pcp";
      line += name + std::string(13 - name.size(), ' ');
    }
    content += line + "\n";
  }
  content += "sub1.sub     ignored.sub\n";
  TextReader names(files.write("names.txt", content));
  FixedString<13> rfile[18];
  FixedString<13> one = "preset";
  // An "a" without a width takes the length of its item, here 13 columns, which is why the names
  // are padded to 13. Eighteen names at six a line use three lines.
  names.fixed("(6a)", items(rfile, 18));
  names.fixed("(6a)", one);
  EXPECT_EQ(rfile[0], "p1.pcp");
  EXPECT_EQ(rfile[5], "p6.pcp");
  EXPECT_EQ(rfile[6], "p7.pcp");
  EXPECT_EQ(rfile[17], "p18.pcp");
  EXPECT_EQ(one, "sub1.sub");
  EXPECT_EQ(names.line_number(), 4);
}

TEST(TextReader, RequiredReadAtEndOfFileEndsTheRunOptionalKeepsThePreset) {
  Files files;
  std::string path = files.write("short.bsn", "title\n12\n");
  {
    TextReader in(path);
    int a = 0, b = 0;
    in.skip();
    in.free(a);
    try {
      in.free(b);
      FAIL() << "a required read at the end of the file must end the run";
    } catch (const InputError& e) {
      EXPECT_EQ(e.file(), path);
      // The file has two lines; the end is reported as the line after the last one, where the
      // value was looked for.
      EXPECT_EQ(e.line(), 3);
      EXPECT_EQ(e.problem(), "end of file where a value is required");
    }
  }
  {
    TextReader in(path);
    int a = 0, b = 7;
    in.skip();
    EXPECT_TRUE(in.free_opt(a));
    EXPECT_FALSE(in.free_opt(b));
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 7);
    // Every later optional read assigns nothing, even after stepping back.
    in.back();
    FixedString<4> t = "keep";
    EXPECT_FALSE(in.fixed_opt("(a4)", t));
    EXPECT_FALSE(in.skip_opt());
    EXPECT_EQ(t, "keep");
    // The end is remembered for required reads too, but for them it is an error.
    EXPECT_THROW(in.skip(), InputError);
  }
}

TEST(TextReader, OptionalReadMeetingTheEndPartwayAssignsNothing) {
  Files files;
  TextReader in(files.write("f.txt", "1 2\n"));
  int a[3] = {-1, -1, -1};
  // The values 1 and 2 are there and valid, yet the third item meets the end. The read then
  // assigns none of them, so a caller never sees a half-filled list.
  EXPECT_FALSE(in.free_opt(items(a, 3)));
  EXPECT_EQ(a[0], -1);
  EXPECT_EQ(a[1], -1);

  TextReader fx(files.write("g.txt", "    1\n"));
  int b = -1, c = -1;
  EXPECT_FALSE(fx.fixed_opt("(i5/i5)", b, c));
  EXPECT_EQ(b, -1);

  // Items that share storage take the values in the read's order; a "/"
  // leaves the later ones as they were.
  TextReader shared(files.write("s.txt", "7 8 /\n"));
  // The list names e[0] twice. It gets 7 as the first item, and the slash leaves the third item
  // alone, so it must stay 7; writing a saved preset back for that item would put -1 there.
  int e[2] = {-1, -1};
  EXPECT_TRUE(shared.free_opt(items(e, 2), e[0]));
  EXPECT_EQ(e[0], 7);
  EXPECT_EQ(e[1], 8);

  // Nor when a value before the end is malformed.
  TextReader bad(files.write("h.txt", "    1    x\n"));
  int d[3] = {-1, -1, -1};
  EXPECT_FALSE(bad.fixed_opt("(2i5/i5)", items(d, 3)));
  EXPECT_EQ(d[0], -1);
  EXPECT_FALSE(bad.free_opt(b));
}

// A number misspelt in an optional read is not passed over for the preset
// one: it ends the run as in a required read, naming the line and the text.
// A text in the place of an optional value (a heading, a label) is passed
// over as before.
TEST(TextReader, OptionalReadMeetingAMisspeltNumberEndsTheRun) {
  Files files;
  struct Case {
    const char* content;
    std::function<void(TextReader&)> read;
    long line;
    const char* text;
  };
  // The functions in the table refer to these variables, so they are declared before it and shared
  // by the rows.
  int a = -1, b = -1, c = -1;
  float x = -1;
  int f[4] = {-1, -1, -1, -1};
  const Case cases[] = {
      {"1 2x 3\n", [&](TextReader& in) { in.free_opt(a, b, c); }, 1, "2x"},
      {"-.5e\n", [&](TextReader& in) { in.free_opt(x); }, 1, "-.5e"},
      {"NaN\n", [&](TextReader& in) { in.free_opt(x); }, 1, "NaN"},
      {"-Infinity\n", [&](TextReader& in) { in.free_opt(x); }, 1, "-Infinity"},
      {"  inf\n", [&](TextReader& in) { in.fixed_opt("(f5.0)", x); }, 1, "inf"},
      {"4\n0x1A\n", [&](TextReader& in) { in.free_opt(a), in.free_opt(x); }, 2, "0x1A"},
      {"1.5.3\n", [&](TextReader& in) { in.free_opt(x); }, 1, "1.5.3"},
      {"1e309\n", [&](TextReader& in) { in.free_opt(x); }, 1, "1e309"},
      {"   5 +5a   7\n   8\n", [&](TextReader& in) { in.fixed_opt("(3i4/i4)", items(f, 4)); }, 1, "+5a"},
      {"   5\n 1,5\n", [&](TextReader& in) { in.fixed_opt("(i4)", a), in.fixed_opt("(f4.0)", x); }, 2, "1,5"},
  };
  for (const Case& k : cases) {
    TextReader in(files.write("f.txt", k.content));
    try {
      k.read(in);
      ADD_FAILURE() << k.content << ": a malformed value must end the run";
    } catch (const InputError& e) {
      EXPECT_EQ(e.line(), k.line) << k.content;
      EXPECT_EQ(e.text(), k.text) << k.content;
    }
  }
  // Texts are passed over, the items before them assigned.
  {
    TextReader in(files.write("h.txt", "1 x 3\n4\n   5  ab   7\n   8\n   9\n---\n"));
    a = b = c = -1;
    EXPECT_TRUE(in.free_opt(a, b, c));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(c, -1);
    EXPECT_TRUE(in.free_opt(a));
    EXPECT_EQ(a, 4);
    EXPECT_TRUE(in.fixed_opt("(3i4/i4)", items(f, 4)));
    EXPECT_EQ(f[0], 5);
    EXPECT_EQ(f[1], -1);
    EXPECT_TRUE(in.fixed_opt("(i4)", a));
    EXPECT_EQ(a, 9);
    x = 2;
    // Dashes alone are a text, not a misspelt number, in spite of the leading sign.
    EXPECT_TRUE(in.free_opt(x));
    EXPECT_EQ(x, 2);
  }
  // Valid spellings read as before: -0, a D exponent, "1,5" as two
  // free-format values.
  TextReader in(files.write("g.txt", "-0\n1d3\n1,5\n"));
  EXPECT_TRUE(in.free_opt(x));
  // -0 compares equal to 0, so the sign has to be asked for separately.
  EXPECT_TRUE(std::signbit(x) && x == 0);
  EXPECT_TRUE(in.free_opt(x));
  EXPECT_EQ(x, 1000);
  EXPECT_TRUE(in.free_opt(a, b));
  EXPECT_EQ(a * 10 + b, 15);
}

TEST(TextReader, ReadToTheEndStopsQuietlyAtTheEndAndEndsTheRunOnAMalformedValue) {
  Files files;
  {
    TextReader in(files.write("f.txt", "1 2\n\n3\n"));
    int a = -1, b = -1, c = -1, d = -1;
    EXPECT_TRUE(in.free_to_end(a, b));
    EXPECT_TRUE(in.free_to_end(c));
    EXPECT_FALSE(in.free_to_end(d));
    EXPECT_EQ(a + b + c, 6);
    EXPECT_EQ(d, -1);
  }
  {
    TextReader in(files.write("g.txt", "   1   2\n   3\n"));
    int a = -1, b = -1, c = -1;
    EXPECT_TRUE(in.fixed_to_end("(2i4)", a, b));
    // The 3 of the last line was read before the end was met, but b still holds the 2 of the read
    // before: this form, too, assigns nothing when it returns false.
    EXPECT_FALSE(in.fixed_to_end("(i4/i4)", b, c));  // the second line is missing
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, -1);
  }
  {
    TextReader in(files.write("h.txt", "1 x\n"));
    int a = -1, b = -1;
    try {
      // The same x would be passed over by free_opt. Here only the end of the file is tolerated,
      // and a text in place of a number is an error as in a required read.
      in.free_to_end(a, b);
      FAIL() << "a malformed value must end the run";
    } catch (const InputError& e) {
      EXPECT_EQ(e.line(), 1);
      EXPECT_EQ(e.problem(), "malformed integer");
      EXPECT_EQ(e.text(), "x");
    }
    TextReader fx(files.write("k.txt", "  1\n  2\n 3a\n"));
    try {
      // The format covers three lines and the fault is on the last one; the error must name that
      // line, not the one where the read began.
      fx.fixed_to_end("(i3/i3/i3)", a, a, a);
      FAIL() << "a malformed field must end the run";
    } catch (const InputError& e) {
      EXPECT_EQ(e.line(), 3);
      EXPECT_EQ(e.text(), "3a");
    }
  }
}

TEST(TextReader, StepBackReadsTheLineAgain) {
  Files files;
  TextReader in(files.write("mgt.txt", "  1 fert   10.5\n"));
  FixedString<1> first;
  in.fixed("(a1)", first);
  EXPECT_EQ(in.line_number(), 1);
  // The line is used again by a read of another kind: first one column by a format, then three
  // values free-format.
  in.back();
  EXPECT_EQ(in.line_number(), 0);
  int op;
  FixedString<4> name;
  float amount;
  in.free(op, name, amount);
  EXPECT_EQ(first, "");
  EXPECT_EQ(op, 1);
  EXPECT_EQ(name, "fert");
  EXPECT_FLOAT_EQ(amount, 10.5f);
}

TEST(TextReader, MissingFileIsNotCreatedAndItsFirstRequiredReadSaysSo) {
  Files files;
  std::string path = files.path("absent.sol");
  TextReader in(path);
  // A missing file counts as open, and exists() is what tells it apart. The failure is put off
  // until a required read, so a reader can be made for a file that is optional.
  EXPECT_TRUE(in.is_open());
  EXPECT_FALSE(in.exists());
  EXPECT_FALSE(fs::exists(path));
  int v = 3;
  EXPECT_FALSE(in.free_opt(v));
  EXPECT_EQ(v, 3);
  TextReader again(path);
  try {
    again.skip();
    FAIL() << "reading a missing file must end the run";
  } catch (const InputError& e) {
    EXPECT_EQ(e.file(), path);
    EXPECT_EQ(e.problem(), "the file does not exist");
    std::string what = e.what();
    EXPECT_NE(what.find(path), std::string::npos) << what;
    EXPECT_NE(what.find("does not exist"), std::string::npos) << what;
  }
  EXPECT_FALSE(fs::exists(path));
}

// A file opened by the name another file gives: when it is missing, the
// run ends at the line that gave the name, with the name as the text; a
// later plain open forgets where the earlier name came from.
TEST(TextReader, MissingFileNamedByAnotherFileEndsTheRunAtThatLine) {
  Files files;
  TextReader list(files.write("fig.fig", "subbasin\n          absent.sub\n"));
  list.skip();
  list.skip();
  const std::string path = files.path("absent.sub");
  TextReader in(path, list);
  try {
    in.skip();
    FAIL() << "reading a missing file must end the run";
  } catch (const InputError& e) {
    EXPECT_EQ(e.file(), list.name());
    EXPECT_EQ(e.line(), 2);
    EXPECT_EQ(e.text(), path);
    EXPECT_EQ(e.problem(), "the file named here does not exist");
  }
  in.open(path);
  try {
    in.skip();
    FAIL() << "reading a missing file must end the run";
  } catch (const InputError& e) {
    EXPECT_EQ(e.file(), path);
    // No line of the absent file has been read, hence 0, and the error now names that file and not
    // the list.
    EXPECT_EQ(e.line(), 0);
  }
  // A file that is there reads as usual, and its own errors name it.
  TextReader there(files.write("short.sub", "1\n"), list.name(), 2);
  int v = 0;
  there.free(v);
  try {
    there.free(v);
    FAIL() << "a required value past the end must end the run";
  } catch (const InputError& e) {
    EXPECT_EQ(e.file(), there.name());
    EXPECT_EQ(e.line(), 2);
  }
}

// An input replaced by a directory, a named pipe or a device is refused
// when it is opened, before a read could block on the pipe or take in the
// device without end; the message names the line that named the file.  A
// link to a regular file reads as the file.
TEST(TextReader, OnlyRegularFilesAreRead) {
  Files files;
  TextReader list(files.write("fig.fig", "subbasin\n          x.sub\n"));
  list.skip();
  list.skip();
  fs::create_directory(files.path("dir.sub"));
  // Nothing writes to this pipe, so an ordinary open for reading would wait without end and the
  // test would hang.
  ASSERT_EQ(::mkfifo(files.path("pipe.sub").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", files.path("zero.sub"));
  // Unlike a name with nothing behind it, which reads as an empty file, a link that leads nowhere
  // is refused at once.
  fs::create_symlink(files.path("gone.sub"), files.path("dangling.sub"));
  struct Case {
    std::string name;
    const char* kind;
  };
  const Case cases[] = {{files.path("dir.sub"), "a directory"},
                        {files.path("pipe.sub"), "a named pipe"},
                        {files.path("zero.sub"), "a character device"},
                        {files.path("dangling.sub"), "a link to a file that does not exist"}};
  for (const Case& k : cases) {
    try {
      // The constructor itself must throw; the statement after it is reached only when the file
      // was accepted.
      TextReader in(k.name, list);
      ADD_FAILURE() << k.name << " must not be read";
    } catch (const InputError& e) {
      EXPECT_EQ(e.file(), list.name());
      EXPECT_EQ(e.line(), 2);
      EXPECT_EQ(e.text(), k.name);
      // Position 0 means that the message begins with this text; what follows it is left open.
      EXPECT_EQ(e.problem().find(std::string("the file named here is ") + k.kind), 0u) << e.problem();
    }
    try {
      TextReader in(k.name);
      ADD_FAILURE() << k.name << " must not be read";
    } catch (const InputError& e) {
      EXPECT_EQ(e.file(), k.name);
      EXPECT_EQ(e.problem().find(std::string("the file is ") + k.kind), 0u) << e.problem();
    }
  }
  const std::string target = files.write("real.sub", "7\n");
  fs::create_symlink(target, files.path("link.sub"));
  TextReader linked(files.path("link.sub"), list);
  int v = 0;
  linked.free(v);
  EXPECT_EQ(v, 7);
}

// A file that is there but cannot be opened or read is not an empty
// file: the run ends at open() naming the file, the line that named it
// and the reason.  A file whose reading fails (the process's own memory
// read from its start) shows it as root too; one without read permission
// where permissions bite.
TEST(TextReader, AFileThatCannotBeReadEndsTheRunWithTheReason) {
  Files files;
  TextReader list(files.write("fig.fig", "subbasin\n          x.res\n"));
  list.skip();
  list.skip();
  struct Case {
    std::string name;
    const char* reason;
  };
  std::vector<Case> cases;
  // This link leads to what the system reports as a regular file, and opening it works. Reading
  // from its start fails, as nothing is mapped at address 0, so the error arises from the read and
  // not from the open.
  fs::create_symlink("/proc/self/mem", files.path("failing.res"));
  cases.push_back({files.path("failing.res"), "(Input/output error)"});
  // Root may read a file whatever its permission bits say, so this case would not fail there.
  if (::geteuid() != 0) {
    const std::string locked = files.write("locked.res", "1\n");
    fs::permissions(locked, fs::perms::none);
    cases.push_back({locked, "(Permission denied)"});
  }
  for (const Case& k : cases) {
    try {
      TextReader in(k.name, list);
      ADD_FAILURE() << k.name << " must not read as empty";
    } catch (const InputError& e) {
      EXPECT_EQ(e.file(), list.name());
      EXPECT_EQ(e.line(), 2);
      EXPECT_EQ(e.text(), k.name);
      EXPECT_EQ(e.problem(), std::string("the file named here cannot be read ") + k.reason);
    }
    try {
      TextReader in(k.name);
      ADD_FAILURE() << k.name << " must not read as empty";
    } catch (const InputError& e) {
      EXPECT_EQ(e.file(), k.name);
      EXPECT_EQ(e.problem(), std::string("the file cannot be read ") + k.reason);
    }
  }
  // A missing file still reads as empty for optional reads.
  TextReader absent(files.path("absent.res"), list);
  int v = 0;
  EXPECT_FALSE(absent.free_opt(v));
}

// A file opened by a name read from another reads by that file's parsed
// formats; they stay as long as any reader uses them, and a reader that
// had formats of its own reads on by the shared ones.
TEST(TextReader, FilesNamedByAnotherReadByItsFormatsAfterItIsGone) {
  Files files;
  const std::string first = files.write("a.sol", " 1.50 12\n");
  const std::string second = files.write("b.sol", " 2.25 34\n   3\n");
  TextReader own(first);
  float r = 0;
  int i = 0;
  // Gives this reader a parsed format of its own before it is opened again below with those of
  // another.
  own.fixed("(f5.2,i3)", r, i);
  {
    TextReader list(files.write("list.sub", "   7\na.sol\n"));
    int n = 0;
    list.fixed("(i4)", n);
    list.skip();
    TextReader named(first, list);
    // The reader opened from the list goes on reading after the list is closed, so it cannot
    // depend on the list being open.
    list.close();
    named.fixed("(f5.2,i3)", r, i);
    EXPECT_EQ(r, 1.5f);
    EXPECT_EQ(i, 12);
    // The formats pass on a second time, from named to own. At the end of the block both list and
    // named are destroyed, and the reads after it rely on what own still holds.
    own.open(second, named);
  }
  own.fixed("(f5.2,i3)", r, i);
  EXPECT_EQ(r, 2.25f);
  EXPECT_EQ(i, 34);
  // This format was first used by the list, the one before it by named; both must still work here.
  own.fixed("(i4)", i);
  EXPECT_EQ(i, 3);
}

TEST(TextReader, ReopenCloseAndMisuse) {
  Files files;
  TextReader in(files.write("a.txt", "1\n"));
  int v = 0;
  in.free(v);
  // Opening while another file is open moves the reader to the new file, with the line count back
  // at 0.
  in.open(files.write("b.txt", "2\n3"));
  EXPECT_EQ(in.line_number(), 0);
  in.free(v);
  EXPECT_EQ(v, 2);
  in.free(v);  // a last line without its line feed
  EXPECT_EQ(v, 3);
  in.close();
  EXPECT_FALSE(in.is_open());
  // Reading from a closed reader is a mistake of the program and not of the input, so it is a
  // logic_error and not an InputError with a file and a line.
  EXPECT_THROW(in.free(v), std::logic_error);
  TextReader f(files.write("c.txt", "  12\n"));
  float r;
  FixedString<2> t;
  // The edit descriptor has to fit the type of its item: "i" for integers, "f" for reals and "a"
  // for texts. The content of the line, a valid 12, plays no part in these errors. A quoted text
  // in a format has no meaning for a read and is rejected too.
  EXPECT_THROW(f.fixed("(i4)", r), std::logic_error);
  EXPECT_THROW(f.fixed("(f4.1)", v), std::logic_error);
  EXPECT_THROW(f.fixed("(a2)", v), std::logic_error);
  EXPECT_THROW(f.fixed("(i2)", t), std::logic_error);
  EXPECT_THROW(f.fixed("('x')", v), std::logic_error);
}

}  // namespace
}  // namespace ws

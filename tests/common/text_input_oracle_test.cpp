// TextReader against the Fortran runtime: a small Fortran program of our
// own reads generated lines with list-directed reads and with record
// formats and prints what it read (reals as their bit patterns), and the
// same lines go through TextReader.  The cases are generated from a fixed
// seed, so every run compares the same few thousand lines.
//
// Where our reading rules deliberately differ from gfortran, the generator
// leaves the case out and the table kDeliberateDifferences pins the
// difference instead:
//   - a real too large for its type ends the run; gfortran stores Infinity;
//   - "inf", "nan" and the exponent letter Q are letters in a number, hence
//     malformed; gfortran accepts them;
//   - free-format, an exponent needs its letter E or D ("1.0+3" is
//     malformed); gfortran reads 1000;
//   - a semicolon is no separator; gfortran takes it as one;
//   - in a fixed-column field a comma is a malformed character; gfortran
//     ends the field there;
//   - a fixed-column field holding an exponent without any digit before
//     it ("e2") is malformed; gfortran reads 0;
//   - an integer field holding a sign alone is 0, as a real field is;
//     gfortran reads 0 when blanks follow the sign and rejects a sign in
//     the last column of the field;
//   - an exponent without digits is malformed; gfortran reads it as 0 when
//     blanks follow its sign;
//   - the columns of a field beyond the end of a short line are blanks, so
//     an A field wider than its text gives the rightmost characters of the
//     padded field; gfortran shortens the field to the line, and after a
//     step back to the left (TL) it reads blanks where the line has
//     characters.
// Differences that a read of one line cannot show are covered by
// text_input_test.cpp: a missing file reads as empty and is not created;
// an optional read that meets the end of the file assigns nothing (gfortran
// keeps the items read before the end); a comma at the start of a
// continued line is a null value (gfortran takes it as a separator); a
// quoted text left open ends with its line (gfortran goes on over the next
// lines).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/fixed_string.h"
#include "common/input_error.h"
#include "common/text_input.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

const char* kOracle = R"(program oracle
  implicit none
  integer :: n, k, kind, ios, i1, iv(5), j
  real :: r1, rv(3)
  double precision :: d1
  character(len=8) :: cv(2)
  character(len=4) :: ca(2)
  character(len=400) :: line
  character(len=80) :: fmt
  integer :: sz
  open(10, file='cases.txt', status='old', action='read')
  open(20, file='results.txt', status='replace', action='write')
  open(11, file='line.txt', status='replace', action='readwrite')
  read(10, '(i8)') n
  do k = 1, n
    read(10, '(i2,1x,a)') kind, fmt
    read(10, '(a)', advance='no', size=sz, iostat=ios) line
    ! Each line is read from a file of its own, as the model reads its input.
    rewind(11)
    write(11, '(a)') line(1:sz)
    rewind(11)
    i1 = -7
    iv = -7
    r1 = -7.0
    rv = -7.0
    d1 = -7.0d0
    cv = '-'
    ca = '-'
    select case (kind)
    case (1)
      read(11, *, iostat=ios) i1
    case (2)
      read(11, *, iostat=ios) r1
    case (3)
      read(11, *, iostat=ios) d1
    case (4)
      read(11, *, iostat=ios) iv
    case (5)
      read(11, fmt, iostat=ios) i1
    case (6)
      read(11, fmt, iostat=ios) r1
    case (7)
      read(11, fmt, iostat=ios) d1
    case (8)
      read(11, fmt, iostat=ios) rv
    case (9)
      read(11, *, iostat=ios) cv
    case (10)
      read(11, fmt, iostat=ios) ca
    end select
    if (ios /= 0) then
      write(20, '(a)') 'ERR'
    else
      select case (kind)
      case (1, 5)
        write(20, '(i0)') i1
      case (2, 6)
        write(20, '(i0)') transfer(r1, 0)
      case (3, 7)
        write(20, '(i0)') transfer(d1, 0_8)
      case (4)
        write(20, '(5(i0,1x))') iv
      case (8)
        write(20, '(3(i0,1x))') (transfer(rv(j), 0), j = 1, 3)
      case (9)
        write(20, '(2("[",a,"]"))') cv
      case (10)
        write(20, '(2("[",a,"]"))') ca
      end select
    end if
  end do
end program
)";

enum Kind {
  kListInt = 1,
  kListReal,
  kListDouble,
  kListFiveInts,
  kFixedInt,
  kFixedReal,
  kFixedDouble,
  kFixedThreeReals,
  kListTwoTexts,
  kFixedTwoTexts,
};

struct Case {
  int kind;
  std::string fmt;  // record format of the fixed kinds
  std::string line;
};

// Cases from a fixed seed; only the engine's raw output is used, so the
// sequence is the same with every standard library.
class Generator {
 public:
  std::vector<Case> cases() {
    std::vector<Case> out;
    for (int k = 0; k < 500; ++k) out.push_back({kListInt, "", list_line(int_token())});
    for (int k = 0; k < 600; ++k) out.push_back({kListReal, "", list_line(real_token(38))});
    for (int k = 0; k < 300; ++k) out.push_back({kListDouble, "", list_line(real_token(308))});
    for (int k = 0; k < 400; ++k) out.push_back({kListFiveInts, "", five_ints()});
    for (int k = 0; k < 500; ++k) out.push_back(fixed_int());
    for (int k = 0; k < 700; ++k) out.push_back(fixed_real(kFixedReal));
    for (int k = 0; k < 300; ++k) out.push_back(fixed_real(kFixedDouble));
    for (int k = 0; k < 200; ++k) out.push_back(three_reals());
    for (int k = 0; k < 300; ++k) out.push_back({kListTwoTexts, "", two_texts()});
    for (int k = 0; k < 200; ++k) out.push_back(fixed_texts());
    return out;
  }

 private:
  unsigned pick(unsigned n) { return static_cast<unsigned>(rng_() % n); }
  bool chance(unsigned percent) { return pick(100) < percent; }
  char digit() { return static_cast<char>('0' + pick(10)); }
  std::string digits(unsigned n) {
    std::string s;
    for (unsigned k = 0; k < n; ++k) s += digit();
    return s;
  }
  std::string sign() {
    switch (pick(4)) {
      case 0: return "-";
      case 1: return "+";
      default: return "";
    }
  }
  std::string blanks(unsigned most) {
    std::string s;
    for (unsigned n = pick(most + 1); n > 0; --n) s += chance(15) ? '\t' : ' ';
    return s;
  }

  std::string int_token() {
    switch (pick(20)) {
      case 0: return "2147483647";
      case 1: return "-2147483648";
      case 2: return sign() + "2147483648";
      case 3: return sign() + digits(11);
      case 4: return sign() + digits(1 + pick(4)) + "." + digits(pick(3));  // malformed
      case 5: return digits(1 + pick(3)) + "e" + digits(1);                 // malformed
      case 6: return sign() + digits(1 + pick(3)) + "abc";                  // malformed
      case 7: return sign();                                                // malformed or empty
      default: return sign() + digits(1 + pick(9));
    }
  }

  // A real token that fits its type: a positive exponent keeps the value
  // below 10 to the power emax; negative ones go down past the smallest
  // numbers, which read as 0.
  std::string real_token(int emax) {
    std::string s = sign();
    unsigned a = pick(7), b = pick(7);
    int whole = 0;  // digits before the point
    switch (pick(5)) {
      case 0: whole = 1 + a; s += digits(1 + a); break;
      case 1: whole = 1 + a; s += digits(1 + a) + "."; break;
      case 2: s += "." + digits(1 + b); break;
      case 3: whole = 1 + a; s += digits(1 + a) + "." + digits(1 + b); break;
      default: whole = 1 + pick(20); s += digits(whole) + "." + digits(pick(20)); break;
    }
    if (chance(45)) {
      s += "eEdD"[pick(4)];
      if (chance(50)) {
        s += "-";
        s += std::to_string(pick(emax + 20));
      } else {
        s += sign() == "" ? "" : "+";
        s += std::to_string(pick(emax - whole));
      }
    }
    if (chance(4)) s += chance(50) ? "." : "x";  // malformed
    if (chance(2)) return chance(50) ? "." : "1e";
    return s;
  }

  // A value line: the token, then nothing, a label, a comma or a slash.
  std::string list_line(const std::string& token) {
    if (token.empty() || token == "+" || token == "-") return blanks(2) + token + "5";
    std::string s = blanks(3) + token;
    switch (pick(6)) {
      case 0: return s + blanks(4) + " | label of the value";
      case 1: return s + "," + digits(1) + " label";
      case 2: return s + "/";
      case 3: return s + " " + blanks(2);
      default: return s;
    }
  }

  // Up to five integers with nulls, repeat counts and separators, always
  // ended by a slash.
  std::string five_ints() {
    std::string s = chance(20) ? blanks(2) + "," : blanks(2);
    for (unsigned n = pick(7); n > 0; --n) {
      switch (pick(6)) {
        case 0: s += std::to_string(1 + pick(4)) + "*" + sign() + digits(1 + pick(3)); break;
        case 1: s += std::to_string(1 + pick(3)) + "*"; break;
        default: s += sign() + digits(1 + pick(5)); break;
      }
      switch (pick(5)) {
        case 0: s += ","; break;
        case 1: s += " , "; break;
        case 2: s += ",,"; break;
        case 3: s += "\t"; break;
        default: s += blanks(2) + " "; break;
      }
    }
    return s + (chance(50) ? " /" : "/ 9 9");
  }

  // A field of w columns holding the characters of a number in some of
  // them, with blanks scattered inside.
  std::string field(const std::string& number, unsigned w) {
    std::string f = number;
    while (f.size() < w) f.insert(pick(static_cast<unsigned>(f.size()) + 1), 1, ' ');
    return f;
  }
  // A line cut short before the end of its last field now and then.
  std::string maybe_short(std::string line) {
    while (chance(15) && !line.empty()) line.pop_back();
    while (!line.empty() && chance(10) && line.back() == ' ') line.pop_back();
    return line;
  }

  // An integer field; never one holding a sign alone (see
  // kDeliberateDifferences).
  Case fixed_int() {
    for (;;) {
      unsigned w = 0;
      std::size_t at = 0;
      Case c = fixed_int(w, at);
      std::string f = at < c.line.size() ? c.line.substr(at, w) : "";
      f.erase(std::remove(f.begin(), f.end(), ' '), f.end());
      if (f != "+" && f != "-") return c;
    }
  }
  Case fixed_int(unsigned& w, std::size_t& at) {
    w = 1 + pick(10);
    std::string number = sign() + digits(pick(std::min(w, 9u) + 1));
    if (number.size() > w) number = number.substr(0, w);
    if (chance(4) && number.size() < w) number.insert(pick(static_cast<unsigned>(number.size()) + 1), 1, '.');
    std::string lead;
    std::string fmt;
    switch (pick(3)) {
      case 0: {
        unsigned skip = 1 + pick(5);
        fmt = "(" + std::to_string(skip) + "x,i" + std::to_string(w) + ")";
        lead = digits(skip);
        break;
      }
      case 1: {
        unsigned col = 1 + pick(8);
        fmt = "(t" + std::to_string(col) + ",i" + std::to_string(w) + ")";
        lead = std::string(col - 1, 'z');
        break;
      }
      default: fmt = "(i" + std::to_string(w) + ")"; break;
    }
    at = lead.size();
    return {kFixedInt, fmt, maybe_short(lead + field(number, w) + digits(pick(4)))};
  }

  std::string real_number(unsigned w) {
    for (;;) {
      std::string s = sign();
      unsigned a = pick(6), b = pick(5);
      switch (pick(6)) {
        case 0: s += digits(a); break;
        case 1: s += digits(a) + "."; break;
        case 2: s += "." + digits(b); break;
        default: s += digits(a) + "." + digits(b); break;
      }
      bool has_digit = s.find_first_of("0123456789") != std::string::npos;
      if (has_digit && chance(35)) {
        // An exponent with its letter, or a signed one without it.
        if (chance(80)) {
          s += "eEdD"[pick(4)];
          s += sign();
        } else {
          s += chance(50) ? "+" : "-";
        }
        s += std::to_string(pick(25));
      }
      if (chance(3)) s.insert(pick(static_cast<unsigned>(s.size()) + 1), 1, chance(50) ? '.' : '/');
      if (s.size() <= w) return s;
    }
  }

  Case fixed_real(int kind) {
    unsigned w = 2 + pick(11);
    unsigned d = pick(std::min(w, 7u));
    std::string edit = chance(75) ? "f" : "e";
    std::string fmt = "(" + edit + std::to_string(w) + "." + std::to_string(d) + ")";
    std::string number = chance(5) ? "" : real_number(w);
    return {kind, fmt, maybe_short(field(number, w) + digits(pick(3)))};
  }

  // Three real fields in their columns.  The line with a step back to the
  // left is always complete (see kDeliberateDifferences).
  Case three_reals() {
    switch (pick(3)) {
      case 0: {
        std::string line;
        for (int k = 0; k < 3; ++k) line += field(real_number(5), 5);
        return {kFixedThreeReals, "(3f5.1)", maybe_short(line)};
      }
      case 1:
        return {kFixedThreeReals, "(f4.1,2f6.2)",
                maybe_short(field(real_number(4), 4) + field(real_number(6), 6) + field(real_number(6), 6))};
      default:
        // Columns 9-11 are read last, after the step back.
        return {kFixedThreeReals, "(2x,f6.3,t12,e8.2,tl11,f3.0)",
                digits(2) + field(real_number(6), 6) + digits(3) + field(real_number(8), 8)};
    }
  }

  std::string word() {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFXYZ0123456789._-|";
    std::string s;
    for (unsigned n = 1 + pick(11); n > 0; --n) s += letters[pick(sizeof(letters) - 1)];
    if (s[0] >= '0' && s[0] <= '9') s[0] = 'q';
    return s;
  }
  std::string quoted() {
    char q = chance(50) ? '\'' : '"';
    std::string s(1, q);
    for (unsigned n = pick(10); n > 0; --n) {
      if (chance(10)) {
        s += q;
        s += q;
      } else if (chance(15)) {
        s += chance(50) ? ' ' : ',';
      } else {
        s += word()[0];
      }
    }
    s += q;
    if (chance(5)) s += "x";  // malformed
    return s;
  }
  std::string two_texts() {
    std::string s = blanks(2);
    unsigned n = 1 + pick(3);
    for (unsigned k = 0; k < n; ++k) {
      if (chance(15)) s += std::to_string(1 + pick(2)) + "*";
      s += chance(40) ? quoted() : word();
      s += chance(30) ? "," : blanks(2) + " ";
    }
    return s + "/";
  }
  Case fixed_texts() {
    // Lines are long enough for a field wider than its text (see
    // kDeliberateDifferences) except with the formats of narrow fields.
    struct {
      const char* fmt;
      bool narrow;
    } formats[] = {{"(a3,a6)", false}, {"(a,a)", true}, {"(2a2)", true}, {"(t3,a5,tl7,a1)", false}, {"(a8,1x,a4)", false}};
    auto f = formats[pick(5)];
    const char* fmt = f.fmt;
    std::string line;
    for (unsigned n = f.narrow ? pick(16) : 13 + pick(3); n > 0; --n) line += chance(20) ? ' ' : word()[0];
    return {kFixedTwoTexts, fmt, line};
  }

  std::mt19937 rng_{20250611u};
};

// What TextReader reads from the same line, written as the Fortran
// program writes it.
std::string ours(TextReader& in, const Case& c) {
  int i1 = -7;
  int iv[5] = {-7, -7, -7, -7, -7};
  float r1 = -7.0f;
  float rv[3] = {-7.0f, -7.0f, -7.0f};
  double d1 = -7.0;
  FixedString<8> cv[2] = {"-", "-"};
  FixedString<4> ca[2] = {"-", "-"};
  try {
    switch (c.kind) {
      case kListInt: in.free(i1); break;
      case kListReal: in.free(r1); break;
      case kListDouble: in.free(d1); break;
      case kListFiveInts: in.free(items(iv, 5)); break;
      case kFixedInt: in.fixed(c.fmt, i1); break;
      case kFixedReal: in.fixed(c.fmt, r1); break;
      case kFixedDouble: in.fixed(c.fmt, d1); break;
      case kFixedThreeReals: in.fixed(c.fmt, items(rv, 3)); break;
      case kListTwoTexts: in.free(items(cv, 2)); break;
      case kFixedTwoTexts: in.fixed(c.fmt, items(ca, 2)); break;
    }
  } catch (const InputError&) {
    return "ERR";
  }
  std::string s;
  switch (c.kind) {
    case kListInt:
    case kFixedInt: return std::to_string(i1);
    case kListReal:
    case kFixedReal: return std::to_string(std::bit_cast<std::int32_t>(r1));
    case kListDouble:
    case kFixedDouble: return std::to_string(std::bit_cast<std::int64_t>(d1));
    case kListFiveInts:
      for (int v : iv) s += std::to_string(v) + " ";
      break;
    case kFixedThreeReals:
      for (float v : rv) s += std::to_string(std::bit_cast<std::int32_t>(v)) + " ";
      break;
    case kListTwoTexts:
      for (auto& t : cv) s += "[" + std::string(t.view()) + "]";
      break;
    case kFixedTwoTexts:
      for (auto& t : ca) s += "[" + std::string(t.view()) + "]";
      break;
  }
  return s;
}

std::string trim_end(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
  return s;
}

struct Difference {
  int kind;
  const char* fmt;
  const char* line;
  const char* ours;  // what we read; gfortran reads something else
};

// Lines where our rules and gfortran part ways (see the top of the file).
const Difference kDeliberateDifferences[] = {
    {kListReal, "", "1e50", "ERR"},
    {kListReal, "", "-1e39", "ERR"},
    {kListDouble, "", "1d400", "ERR"},
    {kListReal, "", "inf", "ERR"},
    {kListReal, "", "nan", "ERR"},
    {kListReal, "", "1.5q2", "ERR"},
    {kListReal, "", "1.0+3", "ERR"},
    {kListInt, "", "1;2", "ERR"},
    {kFixedReal, "(f6.3)", "1e50  ", "ERR"},
    {kFixedReal, "(f6.3)", "inf   ", "ERR"},
    {kFixedReal, "(f6.3)", " 1.5q2", "ERR"},
    {kFixedReal, "(f6.3)", "  1,5 ", "ERR"},
    {kFixedReal, "(f6.3)", "  e2  ", "ERR"},
    {kFixedInt, "(i4)", "   -", "0"},
    {kFixedInt, "(i1)", "+", "0"},
    {kFixedReal, "(f5.1)", "5+   ", "ERR"},
    {kFixedReal, "(f5.1)", ".-99 ", "ERR"},
    {kFixedTwoTexts, "(a8,1x,a4)", "abcdef", "[ef  ][    ]"},
    {kFixedThreeReals, "(2x,f6.3,t12,e8.2,tl3,f3.0)", "     .  .   426 .9", "0 1138062131 1063675494"},
};

class Oracle : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string gfortran = WS_GFORTRAN;
    if (gfortran.empty()) GTEST_SKIP() << "gfortran is not available";
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("ws_reader_oracle_" + std::to_string(rd()));
    fs::create_directories(dir_);
    std::ofstream(dir_ / "oracle.f90") << kOracle;
    std::string cmd = "cd '" + dir_.string() + "' && '" + gfortran + "' -O0 oracle.f90 -o oracle 2>compile.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "cannot compile the Fortran oracle";
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Runs the cases through the Fortran program and through TextReader;
  // returns the two results of each case.
  std::vector<std::pair<std::string, std::string>> run(const std::vector<Case>& cases) {
    {
      std::ofstream f(dir_ / "cases.txt");
      std::ofstream d(dir_ / "data.txt");
      f << cases.size() << "\n";
      for (const Case& c : cases) {
        f << (c.kind < 10 ? " " : "") << c.kind << " " << c.fmt << "\n" << c.line << "\n";
        d << c.line << "\n";
      }
    }
    std::string cmd = "cd '" + dir_.string() + "' && ./oracle";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream r(dir_ / "results.txt");
    TextReader in((dir_ / "data.txt").string());
    std::vector<std::pair<std::string, std::string>> out;
    std::string theirs;
    for (std::size_t k = 0; k < cases.size(); ++k) {
      if (!std::getline(r, theirs)) {
        ADD_FAILURE() << "the Fortran program gave fewer results than cases";
        break;
      }
      std::string mine = ours(in, cases[k]);
      // A read that ended the run has left its line; go on with the next case.
      while (in.line_number() < static_cast<long>(k) + 1) in.skip();
      if (in.line_number() != static_cast<long>(k) + 1) {
        ADD_FAILURE() << "case " << k << " [" << cases[k].line << "] took more than its line";
        break;
      }
      out.emplace_back(trim_end(theirs), trim_end(mine));
    }
    return out;
  }

  fs::path dir_;
};

TEST_F(Oracle, GeneratedLinesReadAsTheFortranRuntimeReadsThem) {
  std::vector<Case> cases = Generator().cases();
  auto results = run(cases);
  ASSERT_EQ(results.size(), cases.size());
  int mismatches = 0, errors = 0;
  for (std::size_t k = 0; k < cases.size(); ++k) {
    if (results[k].first == "ERR") ++errors;
    if (results[k].first != results[k].second && ++mismatches <= 25)
      ADD_FAILURE() << "kind " << cases[k].kind << " " << cases[k].fmt << " [" << cases[k].line
                    << "]: gfortran " << results[k].first << ", ours " << results[k].second;
  }
  EXPECT_EQ(mismatches, 0);
  // The cases hold both kinds of outcome in fair numbers.
  EXPECT_GT(errors, 100);
  EXPECT_LT(errors, static_cast<int>(cases.size()) / 4);
}

TEST_F(Oracle, DeliberateDifferencesStillDiffer) {
  std::vector<Case> cases;
  for (const Difference& d : kDeliberateDifferences) cases.push_back({d.kind, d.fmt, d.line});
  auto results = run(cases);
  ASSERT_EQ(results.size(), cases.size());
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const char* expected = kDeliberateDifferences[k].ours;
    EXPECT_NE(results[k].first, expected) << "[" << cases[k].line << "]: gfortran now agrees";
    EXPECT_EQ(results[k].second, expected) << "[" << cases[k].line << "]";
  }
}

}  // namespace
}  // namespace ws

/*
 * Checks how readops turns the conservation-practice lines of an HRU into the model's practice
 * arrays, which are indexed by the practice's position in the file and then by HRU. practice()
 * lays out a line in the fixed columns, and read_practices() or a scratch file brings the text to
 * readops through the stream m.io.hru_ops. The tests then compare the stored code, day, year and
 * parameters, the values filled in for columns left at zero, and files that hold no practice. For
 * lines that must be refused they catch the InputError and compare its file, line and wording. The
 * current HRU, its area and its slope are set before the read, because the storage index and some
 * defaults come from them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "input/hru_files_fixture.h"
#include "input/subbasin_readers.h"

namespace ws::hru_test {
namespace {

// One line of each practice code 1 to 10, then codes 11 and 0.
std::string every_practice() { return fixture("practice_file/every_practice.ops"); }

// Suits tests that expect the read to succeed. Those that compare the path in an InputError write
// a scratch file and call readops themselves, so that they know the name to expect.
void read_practices(Model& m, const std::string& text) { read_text(m, m.io.hru_ops, readops, text); }

// A practice line in its columns: month, day, year, code, two integers, seven reals.
std::string practice(int month, int day, int year, int code, int i1 = 0, double r3 = 0, double r4 = 0,
                     double r5 = 0, double r6 = 0, double r7 = 0, double r8 = 0, double r9 = 0) {
  // The column widths add up to 88 characters, so the buffer has room for the line and its
  // terminator.
  char buf[128];
  // A width in snprintf pads but does not cut, so a value wider than its column would push the
  // later ones out of place. The largest used, 1e5 in the 12-wide column, prints as 100000.00000
  // and just fits. The second integer is written as 0.
  std::snprintf(buf, sizeof buf, " %2d %2d     %4d %2d %4d %3d %6.2f %12.5f %6.2f %11.5f %8.2f %6.2f %5.2f",
                month, day, year, code, i1, 0, r3, r4, r5, r6, r7, r8, r9);
  return buf;
}

TEST(PracticeFile, EveryPractice) {
  auto m = hru_model();
  // A second HRU makes the index visible: the values must land in column 2 and leave column 1
  // empty, as the last check confirms.
  m->ihru = 2;
  m->hru_km(2) = 2.25f;
  m->hru_slp(2) = 0.04f;
  read_practices(*m, every_practice());
  EXPECT_FALSE(m->io.hru_ops.is_open());
  // An assertion that stops the test, since the checks below rely on all twelve rows being there.
  ASSERT_EQ(m->iops, 12);
  const int codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0};
  const int days[] = {60, 105, 121, 152, 182, 222, 244, 274, 305, 335, 365, 60};
  const int years[] = {2001, 2001, 2002, 2002, 2002, 2003, 2003, 2003, 2004, 2004, 2004, 2004};
  // Rows count from 1 in file order while the expected lists count from 0, hence k - 1. Row and
  // code agree up to 10 only; code 0 sits in row 12.
  for (int k = 1; k <= 12; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(m->mgt_ops(k, 2), codes[k - 1]);
    EXPECT_EQ(m->iopday(k, 2), days[k - 1]);
    EXPECT_EQ(m->iopyr(k, 2), years[k - 1]);
  }
  // Terrace.
  EXPECT_FLOAT_EQ(m->terr_p(1, 2), 0.6f);
  EXPECT_FLOAT_EQ(m->terr_cn(1, 2), 72);
  EXPECT_FLOAT_EQ(m->terr_sl(1, 2), 25);
  // Tile drain without a depth to the impervious layer.
  EXPECT_FLOAT_EQ(m->drain_d(2, 2), 900);
  EXPECT_FLOAT_EQ(m->drain_t(2, 2), 36);
  EXPECT_FLOAT_EQ(m->drain_g(2, 2), 48);
  EXPECT_FLOAT_EQ(m->drain_idep(2, 2), 6000);
  // Contour.
  EXPECT_FLOAT_EQ(m->cont_cn(3, 2), 70);
  EXPECT_FLOAT_EQ(m->cont_p(3, 2), 0.8f);
  // Filter strip.
  EXPECT_FLOAT_EQ(m->filter_i(4, 2), 1);
  EXPECT_FLOAT_EQ(m->filter_ratio(4, 2), 40);
  EXPECT_FLOAT_EQ(m->filter_con(4, 2), 0.5f);
  EXPECT_FLOAT_EQ(m->filter_ch(4, 2), 0.1f);
  // Strip cropping.
  EXPECT_FLOAT_EQ(m->strip_n(5, 2), 0.15f);
  EXPECT_FLOAT_EQ(m->strip_cn(5, 2), 74);
  EXPECT_FLOAT_EQ(m->strip_c(5, 2), 0.3f);
  EXPECT_FLOAT_EQ(m->strip_p(5, 2), 0.6f);
  // Fire.
  EXPECT_FLOAT_EQ(m->fire_cn(6, 2), 85);
  // Grassed waterway with every value given.
  EXPECT_FLOAT_EQ(m->gwati(7, 2), 1);
  EXPECT_FLOAT_EQ(m->gwatn(7, 2), 0.3f);
  EXPECT_FLOAT_EQ(m->gwatspcon(7, 2), 0.01f);
  EXPECT_FLOAT_EQ(m->gwatd(7, 2), 0.5f);
  EXPECT_FLOAT_EQ(m->gwatw(7, 2), 8);
  // The length and slope derived from this HRU would be sqrt(2.25) = 1.5 and 0.75 * 0.04 = 0.03,
  // so 0.4 and 0.02 show that values given in the file win.
  EXPECT_FLOAT_EQ(m->gwatl(7, 2), 0.4f);
  EXPECT_FLOAT_EQ(m->gwats(7, 2), 0.02f);
  // Plant parameter update.
  EXPECT_FLOAT_EQ(m->cropno_upd(8, 2), kMaize);
  EXPECT_FLOAT_EQ(m->hi_upd(8, 2), 0.6f);
  EXPECT_FLOAT_EQ(m->laimx_upd(8, 2), 5.5f);
  // Generic practice: the sixth parameter is stored nowhere, the seventh is particulate N.
  EXPECT_EQ(m->ro_bmp_flag(10, 2), 1);
  EXPECT_FLOAT_EQ(m->ro_bmp_sed(10, 2), 50);
  EXPECT_FLOAT_EQ(m->ro_bmp_pp(10, 2), 40);
  EXPECT_FLOAT_EQ(m->ro_bmp_sp(10, 2), 30);
  EXPECT_FLOAT_EQ(m->ro_bmp_pn(10, 2), 20);
  EXPECT_FLOAT_EQ(m->ro_bmp_sn(10, 2), 10);
  EXPECT_FLOAT_EQ(m->ro_bmp_bac(10, 2), 60);
  // Codes 9, 11 and 0 store their date, year and code only.
  for (int k : {9, 11, 12}) {
    // One array each of the terrace, filter strip, generic practice and plant update stands for
    // the parameters that must stay zero.
    EXPECT_EQ(m->terr_p(k, 2), 0);
    EXPECT_EQ(m->filter_i(k, 2), 0);
    EXPECT_EQ(m->ro_bmp_flag(k, 2), 0);
    EXPECT_EQ(m->cropno_upd(k, 2), 0);
  }
  // The other HRU has nothing.
  EXPECT_EQ(m->mgt_ops(1, 1), 0);
}

// A zero in an optional column means no value was given, and readops fills in a constant or a
// value derived from the HRU or from another column.
TEST(PracticeFile, DefaultsOfGivenPractices) {
  struct Case {
    const char* name;
    std::string line;
    std::function<void(const Model&)> check;
  };
  const Case cases[] = {
      {"grassed waterway of a given width only", practice(5, 1, 2002, 7, 1, 0, 0, 0, 10),
       [](const Model& m) {
         EXPECT_FLOAT_EQ(m.gwatn(1, 1), 0.35f);
         EXPECT_FLOAT_EQ(m.gwatspcon(1, 1), 0.005f);
         EXPECT_FLOAT_EQ(m.gwatw(1, 1), 10);
         // The depth follows from the width: 10 * 3/64 = 0.46875.
         EXPECT_FLOAT_EQ(m.gwatd(1, 1), 0.46875f);
         EXPECT_FLOAT_EQ(m.gwatl(1, 1), 1.5f);  // the square root of 2.25 km2
         EXPECT_FLOAT_EQ(m.gwats(1, 1), 0.75f * 0.04f);
       }},
      {"tile drain with a depth to the impervious layer", practice(5, 1, 2002, 2, 0, 0, 1000, 24, 48, 1500),
       [](const Model& m) { EXPECT_FLOAT_EQ(m.drain_idep(1, 1), 1500); }},
      {"tile drain without", practice(5, 1, 2002, 2, 0, 0, 1000, 24, 48),
       [](const Model& m) { EXPECT_FLOAT_EQ(m.drain_idep(1, 1), 6000); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new model for each case keeps a default stored by one from satisfying the next. HRU 1 is
    // current without being set.
    auto m = hru_model();
    m->hru_km(1) = 2.25f;
    m->hru_slp(1) = 0.04f;
    read_practices(*m, " practices\n" + c.line + "\n");
    ASSERT_EQ(m->iops, 1);
    c.check(*m);
  }
}

TEST(PracticeFile, EmptyFiles) {
  auto m = hru_model();
  // Starts from a count other than 0, so the check fails if readops leaves the old count in place.
  m->iops = 7;
  read_practices(*m, " a title and no practice\n");
  EXPECT_EQ(m->iops, 0);
  EXPECT_EQ(m->mgt_ops(1, 1), 0);
  EXPECT_EQ(m->iopday(1, 1), 0);

  // A file that ends before its title, or is missing, stores nothing.
  auto empty = hru_model();
  read_practices(*empty, "");
  // Opening a missing file leaves the stream closed, and readops has to return from that without
  // an error.
  empty->io.hru_ops.open("no_such_file.ops");
  readops(*empty);
  EXPECT_EQ(empty->iopday(1, 1), 0);
  EXPECT_FALSE(empty->io.hru_ops.is_open());
}

TEST(PracticeFile, RejectsMoreThanTwentyPracticesAndUnknownPlants) {
  std::string text = " practices\n";
  // The months cycle so that each date exists: k = 12 gives month 12, and k = 13 gives 1 + 12 % 12
  // = 1 again. The years run from 2002 to 2021.
  for (int k = 1; k <= 20; ++k) text += practice(1 + (k - 1) % 12, 1, 2001 + k, 3, 0, 0, 70, 0.8) + "\n";
  auto m = hru_model();
  read_practices(*m, text);
  EXPECT_EQ(m->iops, 20);

  auto more = hru_model();
  ScratchFiles files;
  // The same twenty accepted lines with one more behind them, so the count is the only thing that
  // can be refused.
  const std::string path = files.write("000020001.ops", text + practice(6, 1, 2030, 6, 0, 0, 80) + "\n");
  more->io.hru_ops.open(path);
  InputError e = input_error([&] { readops(*more); });
  EXPECT_EQ(e.file(), path);
  EXPECT_EQ(e.line(), 22);
  EXPECT_NE(e.problem().find("more than 20 conservation practices"), std::string::npos) << e.what();
  // The stream must be closed on the error path too, not just after a complete read.
  EXPECT_FALSE(more->io.hru_ops.is_open());

  auto plant = hru_model();
  // For code 8 the first integer is the plant number, here 5, which the plant database of this
  // model lacks.
  const std::string upd = files.write("update.ops", " practices\n" + practice(3, 1, 2002, 8, 5, 0, 0.5, 4) + "\n");
  plant->io.hru_ops.open(upd);
  e = input_error([&] { readops(*plant); });
  EXPECT_EQ(e.file(), upd);
  EXPECT_EQ(e.line(), 2);
  EXPECT_NE(e.problem().find("plant database does not hold"), std::string::npos) << e.what();
}

// A practice dated on no day of the calendar would never take effect, and
// one whose values leave the range of its formulas would run as NaN: both
// end the run at the practice's line.
TEST(PracticeFile, RefusesDatesThatAreNoDayAndValuesItsFormulasCannotTake) {
  struct Case {
    const char* name;
    std::string line;
    // The refused value as the error prints it, compared whole: a date as month/day, a number in
    // its shortest form, so -0.2 although the line holds -0.20000.
    const char* text;
    // A fragment that has to occur somewhere in the message.
    const char* problem;
  };
  const Case cases[] = {
      {"month 13", practice(13, 1, 2002, 3, 0, 0, 70, 0.8), "13/1", "no day of the year"},
      {"30 February", practice(2, 30, 2002, 3, 0, 0, 70, 0.8), "2/30", "no day of the year"},
      {"31 April", practice(4, 31, 2002, 6, 0, 0, 80), "4/31", "no day of the year"},
      {"day 0", practice(5, 0, 2002, 6, 0, 0, 80), "5/0", "no day of the year"},
      {"no date at all", practice(0, 0, 2002, 6, 0, 0, 80), "0/0", "no day of the year"},
      {"a terrace slope length of -1", practice(3, 1, 2002, 1, 0, 0, 0.6, 72, -1), "-1",
       "slope length between its terraces"},
      {"a terrace without a slope length", practice(3, 1, 2002, 1, 0, 0, 0.6, 72, 0), "0",
       "slope length between its terraces"},
      {"a terrace support factor of 1.5", practice(3, 1, 2002, 1, 0, 0, 1.5, 72, 25), "1.5",
       "support-practice factor of a terrace"},
      {"a contour support factor of -0.2", practice(3, 1, 2002, 3, 0, 0, 70, -0.2), "-0.2",
       "support-practice factor of contouring"},
      {"a strip-cropping support factor of 2", practice(3, 1, 2002, 5, 0, 0, 0.15, 74, 0.3, 2), "2",
       "support-practice factor of strip cropping"},
      {"strips of a negative Manning's n", practice(3, 1, 2002, 5, 0, 0, -0.15, 74, 0.3, 0.6), "-0.15",
       "negative Manning's n of the strips"},
      {"strips of a Manning's n of 1e5", practice(3, 1, 2002, 5, 0, 0, 1e5, 74, 0.3, 0.6), "100000",
       "rougher than any surface"},
      {"a grassed waterway without a width", practice(3, 1, 2002, 7, 1, 0.3, 0.01, 0.5, 0), "0",
       "grassed waterway needs its width"},
      {"a grassed waterway of width -8", practice(3, 1, 2002, 7, 1, 0.3, 0.01, 0.5, -8), "-8",
       "grassed waterway needs its width"},
      {"a grassed waterway of Manning's n 50", practice(3, 1, 2002, 7, 1, 50, 0.01, 0.5, 8), "50",
       "rougher than any surface"},
      {"a tile drain of depth -900", practice(3, 1, 2002, 2, 0, 0, -900, 36, 48), "-900",
       "negative depth of the tile drains"},
      {"a tile drain of lag -48", practice(3, 1, 2002, 2, 0, 0, 900, 36, -48), "-48", "negative lag"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = hru_model();
    // The waterway cases leave length and slope at zero, so the HRU gets a usable area and slope
    // and the width or roughness is the one thing wrong.
    m->hru_km(1) = 2.25f;
    m->hru_slp(1) = 0.04f;
    ScratchFiles files;
    // The bad practice follows a sound one, on line 3.
    const std::string path =
        files.write("000020001.ops", " practices\n" + practice(1, 1, 2002, 6, 0, 0, 80) + "\n" + c.line + "\n");
    m->io.hru_ops.open(path);
    const InputError e = input_error([&] { readops(*m); });
    EXPECT_EQ(e.file(), path);
    EXPECT_EQ(e.line(), 3);
    EXPECT_EQ(e.text(), c.text) << e.what();
    EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
    EXPECT_FALSE(m->io.hru_ops.is_open());
  }

  // 29 February is a day of the calendar, and the limits themselves are
  // taken; a blank line after the practices (no practice code, no date)
  // schedules nothing and is no date to refuse.
  auto m = hru_model();
  // The terrace has a support factor of 1, the strips a factor of 0 and a Manning's n of 1. The
  // text ends in an empty third practice line.
  read_practices(*m, " practices\n" + practice(2, 29, 2004, 1, 0, 0, 1, 72, 0.01) + "\n" +
                         practice(12, 31, 2004, 5, 0, 0, 1, 74, 0.3, 0) + "\n\n");
  EXPECT_EQ(m->mgt_ops(2, 1), 5);
  EXPECT_EQ(m->mgt_ops(3, 1), 0);
  // 31 days of January and 29 of February make day 60.
  EXPECT_EQ(m->iopday(1, 1), 60);
  EXPECT_FLOAT_EQ(m->terr_p(1, 1), 1);
  EXPECT_FLOAT_EQ(m->strip_n(2, 1), 1);
}

}  // namespace
}  // namespace ws::hru_test

// HRU report lines: columns, widths and edits by position, the time-field
// variants, the files of each run, the binary twin and the carbon lines.
#include <gtest/gtest.h>

#include "output/output.h"
#include "output/output_fixture.h"
#include "output/report_steps.h"

namespace ws {
namespace {

using test::binary_records;
using test::int_at;
using test::lines_of;
using test::real_at;
using test::select_hru_columns;
using test::ReportModel;

// HRU 1 grows maize; day 45 (14 February) of 2001.
void day45(Model& m) {
  m.ihru = 1;
  m.iida = m.i = 45;
  m.idplt(1) = 2;
  m.cpnm(2) = "MAIZ";
  m.subp(1) = 12.5f;
  m.pet_day = 3.25f;
  m.bactrop = 1000;
  m.bactsedp = 234.5f;
}

TEST(HruReport, DailyLineOfSelectedValues) {
  ReportModel r("hru_daily");
  Model& m = *r.m;
  day45(m);
  // Values 1, 5 and 67 print at positions 1 to 3, all with f10.3.
  select_hru_columns(m, {1, 5, 67});
  hruday(m);
  m.icalen = 1;
  hruday(m);
  EXPECT_EQ(r.text(m.io.output_hru),
            "MAIZ    1 000010001    1   11   45.50000E+00    12.500     3.250  1234.500\n"
            "MAIZ    1 000010001    1   11  2 14 2001 .50000E+00    12.500     3.250  1234.500\n");
}

// A daily line keeps its HRU's label fields from the line before: each
// change of a value they show (a crop planted or harvested, another
// management code, a subbasin number too wide for its field) gives the
// labels the period line, formatted field by field, has.
TEST(HruReport, DailyLabelsFollowTheValuesTheyShow) {
  ReportModel r("hru_labels");
  Model& m = *r.m;
  day45(m);
  select_hru_columns(m, {1});
  m.itoth = 2;
  m.ipdhru(2) = 2;
  m.mo_chk = 2;
  const auto step = [&](const char* what, const char* labels) {
    hruday(m);
    m.ihru = 2;
    hruday(m);
    m.ihru = 1;
    hrumon(m);
    const auto l = lines_of(r.text(m.io.output_hru));
    ASSERT_GE(l.size(), 4u) << what;
    const std::size_t k = l.size() - 4;
    EXPECT_EQ(l[k].substr(0, 29), labels) << what;
    EXPECT_EQ(l[k + 2].substr(0, 29), labels) << what;  // the period line of HRU 1
    EXPECT_EQ(l[k + 1].substr(0, 29), l[k + 3].substr(0, 29)) << what;
    EXPECT_EQ(l[k + 1].substr(4, 5), "    2") << what;
  };
  step("first line", "MAIZ    1 000010001    1   11");
  step("the same labels", "MAIZ    1 000010001    1   11");
  m.idplt(1) = 0;
  step("harvested", "NOCR    1 000010001    1   11");
  m.idplt(1) = 2;
  m.cpnm(2) = "SOYB";
  step("another crop of the same number", "SOYB    1 000010001    1   11");
  m.nmgt(1) = 7;
  step("management code", "SOYB    1 000010001    1    7");
  m.hru_sub(1) = 123456;
  step("subbasin beyond its field", "SOYB    1 000010001*****    7");
  m.subnum(1) = "00002";
  m.hruno(1) = "0005";
  step("subbasin and HRU labels", "SOYB    1 000020005*****    7");
}

TEST(HruReport, EditsByPositionOfAFullLine) {
  ReportModel r("hru_full");
  Model& m = *r.m;
  day45(m);
  m.bactrolp = -1;       // 68: no room for a sign in e10.5
  m.wtab(1) = -0.00123f;  // 69: e10.3 keeps the sign
  m.gw_qdeep(1) = 0.2f;  // 77
  m.latq(1) = 3;
  m.lpndloss = 0.5f;  // 78: 2.5
  m.sedyld(1) = 25;   // 29: t over 50 ha
  hruday(m);
  const auto l = lines_of(r.text(m.io.output_hru));
  ASSERT_EQ(l.size(), 1u);
  ASSERT_EQ(l[0].size(), 826u);
  EXPECT_EQ(l[0].substr(44 + 28 * 10, 10), "     0.500");
  EXPECT_EQ(l[0].substr(704, 11), " .12345E+04");
  EXPECT_EQ(l[0].substr(715, 11), " **********");
  EXPECT_EQ(l[0].substr(726, 10), "-0.123E-02");
  EXPECT_EQ(l[0].substr(736, 10), " 0.000E+00");
  EXPECT_EQ(l[0].substr(806, 20), "     0.200     2.500");
}

// With isproj 2 every line ends with a blank and the year after its last
// value; the period lines print positions 74 to 78 with f10.3.
TEST(HruReport, YearFieldAfterTheLastValue) {
  ReportModel r("hru_year");
  Model& m = *r.m;
  m.isproj = 2;
  day45(m);
  m.itots = 20;
  for (int k = 1; k <= 20; ++k) m.ipdvas(k) = k;
  m.itoth = 1;
  hruday(m);
  m.mo_chk = 2;
  m.hrumono(1, 1) = 30;
  hrumon(m);
  auto l = lines_of(r.text(m.io.output_hru));
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].size(), 44u + 200 + 5);
  EXPECT_EQ(l[0].substr(234), "     0.000 2001");
  EXPECT_EQ(l[1].substr(26, 28), " 11    2.50000E+00    30.000");
  EXPECT_EQ(l[1].substr(234), "     0.000 2001");

  // All 78: the daily line keeps e10.3 at 74, the period line has f10.3.
  r.select_all();
  m.itoth = 1;
  m.qtile = 2;
  m.hrumono(62, 1) = 2;
  hruday(m);
  hrumon(m);
  l = lines_of(r.text(m.io.output_hru));
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[2].substr(726 + 50, 10), " 0.200E+01");
  EXPECT_EQ(l[3].substr(726 + 50, 10), "     2.000");
  EXPECT_EQ(l[3].substr(826), " 2001");
}

TEST(HruReport, PeriodLinesAndTheirTimeFields) {
  ReportModel r("hru_period");
  Model& m = *r.m;
  select_hru_columns(m, {1, 24, 64, 65, 66, 8});
  m.itoth = 1;
  m.leapyr = 0;
  m.mo_chk = 2;
  m.hrumono(1, 1) = 58;
  m.hrumono(57, 1) = 29 * 15;  // February of a leap year: 29 days
  m.bio_ms(1) = 4000;
  m.laiday(1) = 2.5f;
  m.rwt(1) = 0.25f;
  m.hvstiadj(1) = 0.5f;
  m.sol_sw(1) = 210;
  hrumon(m);
  m.hruyro(1, 1) = 800;
  m.hruyro(57, 1) = 366 * 12;
  m.bio_yrms(1) = 9;
  m.lai_yrmx(1) = 4;
  m.yldanu(1) = 3;
  hruyr(m);
  m.hruaao(1, 1) = 790;
  m.hruaao(57, 1) = 365.4f * 11;
  m.bio_aams(1) = 8;
  m.lai_aamx(1) = 3.5f;
  m.yldaa(1) = 2.75f;
  hruaa(m, 2.5014f);
  EXPECT_EQ(r.text(m.io.output_hru),
            "NOCR    1 000010001    1   11    2.50000E+00    58.000    15.000     4.000     2.500     1.500   210.000\n"
            "NOCR    1 000010001    1   11 2001.50000E+00   800.000    12.000     9.000     4.000     3.000   210.000\n"
            "NOCR    1 000010001    1   11  2.5.50000E+00   790.000    11.000     8.000     3.500     2.750   210.000\n");
}

// Which file each writer uses in each run.
TEST(HruReport, FilesOfEachRun) {
  // Lines of output.hru and output2.hru.
  const test::RunLines cases[] = {
      {"plain run", 1, 0, 4, 0},
      {"first run of a projection", 1, 1, 0, 4},
      {"second run of a projection: no monthly line", 2, 1, 0, 3},
      {"later forecast run: none", 2, 0, 0, 0},
      {"first run with the year field", 1, 2, 4, 0},
      {"later run with the year field: none", 2, 2, 0, 0},
  };
  for (const test::RunLines& c : cases) {
    ReportModel r("hru_runs");
    Model& m = *r.m;
    m.iscen = c.iscen;
    m.isproj = c.isproj;
    m.icalen = 1;
    m.itoth = 1;
    select_hru_columns(m, {1});
    day45(m);
    hruday(m);
    hrumon(m);
    hruyr(m);
    hruaa(m, 1);
    EXPECT_EQ(r.line_count(m.io.output_hru), static_cast<std::size_t>(c.first)) << c.what;
    const auto second = lines_of(r.text(m.io.output2_hru));
    EXPECT_EQ(second.size(), static_cast<std::size_t>(c.second)) << c.what;
    // The projection copy takes the day of year whatever icalen.
    if (!second.empty()) {
      EXPECT_EQ(second[0].substr(30, 4), "  45") << c.what;
    }
  }
}

// A harvest's yield is printed in its own HRU's line of the day only, also
// when the HRU harvested is not printed.
TEST(HruReport, TheYieldOfADayGoesIntoOneLine) {
  ReportModel r("hru_yield");
  Model& m = *r.m;
  select_hru_columns(m, {66});
  m.itoth = 1;
  m.ipdhru(1) = 2;
  m.iida = 200;
  m.yield = 5000;  // harvested on HRU 1, which is not printed
  m.ihru = 1;
  hruday(m);
  m.ihru = 2;
  hruday(m);
  m.yield = 3000;
  hruday(m);
  m.iida = 201;
  hruday(m);
  const auto l = lines_of(r.text(m.io.output_hru));
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].substr(44), "     0.000");
  EXPECT_EQ(l[1].substr(44), "  3000.000");
  EXPECT_EQ(l[2].substr(44), "     0.000");
}

TEST(HruReport, BinaryRecordOfTheDailyLine) {
  ReportModel r("hru_binary");
  Model& m = *r.m;
  m.ia_b = 1;
  day45(m);
  select_hru_columns(m, {1, 5, 67});
  hruday(m);
  m.isproj = 1;  // the projection copy has no binary record
  hruday(m);
  const auto recs = binary_records(r.bytes(m.io.outputb_hru));
  ASSERT_EQ(recs.size(), 1u);
  ASSERT_EQ(recs[0].size(), 24u + 12);
  EXPECT_EQ(int_at(recs[0], 0), 1);
  EXPECT_EQ(int_at(recs[0], 1), 101);
  EXPECT_EQ(int_at(recs[0], 2), 1);
  EXPECT_EQ(int_at(recs[0], 3), 11);
  EXPECT_EQ(int_at(recs[0], 4), 45);
  EXPECT_FLOAT_EQ(real_at(recs[0], 5), 0.5f);
  EXPECT_FLOAT_EQ(real_at(recs[0], 6), 12.5f);
  EXPECT_FLOAT_EQ(real_at(recs[0], 7), 3.25f);
  EXPECT_FLOAT_EQ(real_at(recs[0], 8), 1234.5f);
}

TEST(HruReport, AnHruListThatNamesNoHruPrintsNothing) {
  ReportModel r("hru_none");
  Model& m = *r.m;
  m.czenk = 2;
  m.itoth = 1;
  m.ipdhru(1) = 9;
  day45(m);
  hruday(m);
  hrumon(m);
  EXPECT_TRUE(r.text(m.io.output_hru).empty());
  EXPECT_TRUE(r.text(m.io.czenk_daily).empty());
  EXPECT_TRUE(r.text(m.io.czenk_profile).empty());
}

// Under the second carbon model HRU 1's line comes with its soil profile
// and its carbon balance; a one-layer soil gives water only to the first
// depth interval.
TEST(HruReport, CarbonLinesOfHruOne) {
  ReportModel r("hru_carbon");
  Model& m = *r.m;
  m.czenk = 2;
  day45(m);
  m.sol_nly(1) = 1;
  m.sol_z(1, 1) = 300;
  m.sol_bd(1, 1) = 1.5f;
  m.sol_hpc(1, 1) = 100;
  m.sol_hpn(1, 1) = 10;
  m.sol_no3(1, 1) = 5;
  m.sol_nh3(1, 1) = 1;
  m.sol_st(1, 1) = 20;
  m.sol_wpmm(1, 1) = 10;
  m.sol_ul(1, 1) = 50;
  m.sol_por(1, 1) = 0.45f;
  m.rsdc_d(1) = 7;
  m.bio_ms(1) = 1000;
  hruday(m);
  EXPECT_EQ(r.text(m.io.czenk_profile),
            "2001  45 1       1      150000.000         100.000          10.000           0.000           0.000"
            "           0.000           0.000           0.000         100.000           0.000           0.000"
            "           0.000          10.000           0.000           0.000           5.000           0.000"
            "           0.000           0.000           0.000           0.000\n");
  const auto l = lines_of(r.text(m.io.czenk_daily));
  ASSERT_EQ(l.size(), 1u);
  ASSERT_EQ(l[0].size(), 16u + 47 * 16);
  auto value = [&](int k) { return l[0].substr(16 + 16 * (k - 1), 16); };
  EXPECT_EQ(value(1), "           7.000");
  EXPECT_EQ(value(12), "      150000.000");
  EXPECT_EQ(value(20), "         420.000");
  EXPECT_EQ(value(22), "           6.000");
  EXPECT_EQ(value(26), "          30.000");  // water of 0 to 10 mm
  EXPECT_EQ(value(27), "           0.000");
  EXPECT_EQ(value(37), "           0.225");  // 30 / 60 of the porosity
  EXPECT_EQ(value(47), "           0.000");
}

}  // namespace
}  // namespace ws

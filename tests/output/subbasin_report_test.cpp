// Subbasin report lines: the daily e10.3 and period f10.3 edits by
// position, the dated daily line with its trailing subbasin number, the
// binary twin.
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
using test::select_subbasin_columns;
using test::ReportModel;

// Subbasin 1 on day 45 (14 February) of 2001, as its last HRU leaves it.
void day45(Model& m) {
  m.ihru = 2;
  m.iida = 45;
  m.i_mo = 2;
  m.sub_subp(1) = 12.5f;
  m.sub_etday(1) = -3.25f;
  m.sub_sedy(1) = 300;  // t over 150 ha
  m.sub_chl(1) = 15;
  m.sub_tileno3(1) = 0.5f;
}

TEST(SubbasinReport, DailyLinesInBothDateForms) {
  ReportModel r("sub_daily");
  Model& m = *r.m;
  day45(m);
  // Edits go by position: value 19 in third place takes e10.3.
  select_subbasin_columns(m, {1, 4, 19});
  subday(m);
  m.icalen = 1;
  m.iscen = 2;  // every run writes subbasin lines
  subday(m);
  EXPECT_EQ(r.text(m.io.output_sub),
            "BIGSUB   1     1000   45.15000E+01 0.125E+02-0.325E+01 0.100E+00\n"
            "BIGSUB   1     1000  2 14 2001 .15000E+01 0.125E+02-0.325E+01 0.100E+00     1\n");
}

TEST(SubbasinReport, AllValuesOfTheDay) {
  ReportModel r("sub_all");
  Model& m = *r.m;
  day45(m);
  subday(m);
  const auto l = lines_of(r.text(m.io.output_sub));
  ASSERT_EQ(l.size(), 1u);
  ASSERT_EQ(l[0].size(), 34u + 22 * 10 + 1);
  EXPECT_EQ(l[0].substr(34 + 9 * 10, 10), " 0.200E+01");   // 10: sediment per hectare
  EXPECT_EQ(l[0].substr(34 + 18 * 10, 11), " .10000E+00");  // 19, e10.5 after a blank
  EXPECT_EQ(l[0].substr(34 + 21 * 10 + 1, 10), " 0.500E+00");
}

TEST(SubbasinReport, PeriodLines) {
  ReportModel r("sub_period");
  Model& m = *r.m;
  select_subbasin_columns(m, {1, 4, 19});
  m.mo_chk = 2;
  m.submono(1, 2) = 12.5f;
  m.submono(6, 2) = -3.25f;
  submon(m);
  m.subyro(1, 2) = 800;
  subyr(m);
  // Eighteen values and a negative one at position 19, where e10.5 leaves
  // no room for the sign.
  m.itotb = 19;
  for (int k = 1; k <= 18; ++k) m.ipdvab(k) = k;
  m.ipdvab(19) = 4;
  m.subaao(6, 2) = -1;
  subaa(m, 2.5f);
  const auto l = lines_of(r.text(m.io.output_sub));
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[1], "BIGSUB   2     2000    2.15000E+01    12.500    -3.250     0.000");
  EXPECT_EQ(l[3], "BIGSUB   2     2000 2001.15000E+01   800.000     0.000     0.000");
  EXPECT_EQ(l[5].substr(0, 34), "BIGSUB   2     2000  2.5.15000E+01");
  EXPECT_EQ(l[5].substr(34 + 30, 10), "    -1.000");
  EXPECT_EQ(l[5].substr(34 + 180), " **********");
}

TEST(SubbasinReport, BinaryRecordOfTheDailyLine) {
  ReportModel r("sub_binary");
  Model& m = *r.m;
  m.ia_b = 1;
  day45(m);
  select_subbasin_columns(m, {1, 10});
  subday(m);
  const auto recs = binary_records(r.bytes(m.io.outputb_sub));
  ASSERT_EQ(recs.size(), 1u);
  ASSERT_EQ(recs[0].size(), 16u + 8);
  EXPECT_EQ(int_at(recs[0], 0), 1);
  EXPECT_EQ(int_at(recs[0], 1), 1000);
  EXPECT_EQ(int_at(recs[0], 2), 45);
  EXPECT_FLOAT_EQ(real_at(recs[0], 3), 1.5f);
  EXPECT_FLOAT_EQ(real_at(recs[0], 4), 12.5f);
  EXPECT_FLOAT_EQ(real_at(recs[0], 5), 2);
}

}  // namespace
}  // namespace ws

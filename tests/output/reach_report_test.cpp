// Reach report lines: selected columns, the derived columns, the log
// form, the time-field variants, sub-daily lines, the files of each run
// and the binary twin.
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
using test::select_reach_columns;
using test::ReportModel;

// Reach 1 on day 45 (14 February) of 2001: half a cubic metre a second
// leaving with 86.4 kg of nitrate, 2 mg/l.
void day45(Model& m) {
  m.iida = 45;
  m.rchdy(2, 1) = 0.5f;
  m.rchdy(6, 1) = 12.5f;
  m.rchdy(13, 1) = 86.4f;
  m.rchdy(9, 1) = 1;
  m.rchdy(17, 1) = 2;
  m.rchdy(15, 1) = 4;
  m.rchdy(11, 1) = 0.25f;
  m.rchdy(19, 1) = 0.5f;
  m.rchdy(60, 1) = 11;
}

TEST(ReachReport, DailyColumnsSelectedAndDerived) {
  ReportModel r("rch_daily");
  Model& m = *r.m;
  day45(m);
  select_reach_columns(m, {6, 13, 45});
  rchday(m);
  select_reach_columns(m, {43, 44, 46});
  rchday(m);
  const auto l = lines_of(r.text(m.io.output_rch));
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0], "REACH    1     1000    45  0.1500E+01  0.1250E+02  0.8640E+02  0.2000E+01");
  EXPECT_EQ(l[1], "REACH    2     2000    45  0.3000E+01  0.0000E+00  0.0000E+00  0.0000E+00");
  // Nitrogen 1 + 86.4 + 2 + 4, phosphorus 0.25 + 0.5, water temperature.
  EXPECT_EQ(l[2], "REACH    1     1000    45  0.1500E+01  0.9340E+02  0.7500E+00  0.1100E+02");
}

TEST(ReachReport, LogFormAndTheConcentrationOfSmallFlows) {
  ReportModel r("rch_log");
  Model& m = *r.m;
  day45(m);
  m.ilog = 1;
  m.rchdy(1, 1) = 100;
  select_reach_columns(m, {1, 2, 45});
  rchday(m);
  m.rchdy(2, 1) = 0.001f;
  rchday(m);
  const auto l = lines_of(r.text(m.io.output_rch));
  // Outflow 0.5 prints 0 and the concentration still uses it.
  EXPECT_EQ(l[0], "REACH    1     1000    45  0.1500E+01  0.2000E+01  0.0000E+00  0.2000E+01");
  EXPECT_EQ(l[2], "REACH    1     1000    45  0.1500E+01  0.2000E+01  0.0000E+00  0.0000E+00");
}

// The dated layouts, and with isproj 2 the year right after the last
// column selected.
TEST(ReachReport, DatedLinesAndTheYearField) {
  ReportModel r("rch_dated");
  Model& m = *r.m;
  day45(m);
  select_reach_columns(m, {6});
  m.icalen = 1;
  rchday(m);
  m.isproj = 2;
  rchday(m);
  m.icalen = 0;
  rchday(m);
  const auto l = lines_of(r.text(m.io.output_rch));
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[0], "REACH    1     1000   2 14 2001   0.1500E+01  0.1250E+02");
  EXPECT_EQ(l[2], "REACH    1     1000  2 14 2001   0.1500E+01  0.1250E+02 2001");
  EXPECT_EQ(l[4], "REACH    1     1000    45  0.1500E+01  0.1250E+02 2001");
}

// Sub-daily reach lines replace the daily line: one per step with the
// step's values, the reach number after the last column selected.
TEST(ReachReport, SubDailyLines) {
  ReportModel r("rch_steps");
  Model& m = *r.m;
  m.ievent = 1;
  m.iprint = 3;
  m.nstep = 2;
  m.ia_b = 1;
  m.iida = 45;
  m.rchhr(2, 2, 1) = 0.25f;
  m.rchhr(7, 2, 1) = 7;
  m.rchhr(2, 2, 2) = 0.5f;
  select_reach_columns(m, {2, 20, 7});
  rchday(m);
  const auto l = lines_of(r.text(m.io.output_rch));
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[2], "REACH    2     2000    45     1  0.3000E+01  0.2500E+00  0.0000E+00  0.7000E+01     2");
  EXPECT_EQ(l[3], "REACH    2     2000    45     2  0.3000E+01  0.5000E+00  0.0000E+00  0.0000E+00     2");
  EXPECT_TRUE(r.bytes(m.io.outputb_rch).empty());
}

TEST(ReachReport, MonthlyYearlyAndAverageAnnualLines) {
  ReportModel r("rch_period");
  Model& m = *r.m;
  select_reach_columns(m, {1, 7, 9, 37, 43, 45});
  m.mo_chk = 2;
  m.rchmono(1, 1) = 28;  // flow in summed over 28 days
  m.rchmono(5, 1) = 56;  // sediment concentration
  m.rchmono(7, 1) = 3;   // organic N out
  m.rchmono(16, 1) = 4;  // nitrate out
  m.rchdy(37, 1) = 9;    // bed pesticide of the current day
  rchmon(m, 28);
  EXPECT_FLOAT_EQ(m.rchmono(1, 1), 28);  // divided for the line only

  m.i = 365;
  m.id1 = 1;
  m.rchyro(1, 1) = 730;
  m.rchyro(7, 1) = 30;
  rchyr(m);
  EXPECT_EQ(m.idlast, 365);
  EXPECT_FLOAT_EQ(m.rchyro(1, 1), 2);  // the yearly mean stays in the table

  m.rchaao(1, 2) = 0.25f;
  rchaa(m, 2.5f);
  const auto l = lines_of(r.text(m.io.output_rch));
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[0],
            "REACH    1     1000     2  0.1500E+01  0.1000E+01  0.2000E+01  0.3000E+01  0.9000E+01  0.7000E+01"
            "  0.0000E+00");
  EXPECT_EQ(l[2],
            "REACH    1     1000  2001  0.1500E+01  0.2000E+01  0.0000E+00  0.3000E+02  0.9000E+01  0.3000E+02"
            "  0.0000E+00");
  EXPECT_EQ(l[5],
            "REACH    2     2000   2.5  0.3000E+01  0.2500E+00  0.0000E+00  0.0000E+00  0.0000E+00  0.0000E+00"
            "  0.0000E+00");
}

TEST(ReachReport, FilesOfEachRun) {
  // Lines of output.rch and output2.rch.
  const test::RunLines cases[] = {
      {"plain run", 1, 0, 8, 0},
      {"a projection's runs write the copy only", 1, 1, 0, 8},
      {"second run of a projection", 2, 1, 0, 8},
      {"later forecast run", 2, 0, 0, 0},
      {"year field, first run", 1, 2, 8, 0},
      {"year field, later run", 2, 2, 0, 0},
  };
  for (const test::RunLines& c : cases) {
    ReportModel r("rch_runs");
    Model& m = *r.m;
    m.iscen = c.iscen;
    m.isproj = c.isproj;
    m.ia_b = 1;
    select_reach_columns(m, {2});
    day45(m);
    rchday(m);
    rchmon(m, 28);
    rchyr(m);
    rchaa(m, 1);
    EXPECT_EQ(r.line_count(m.io.output_rch), static_cast<std::size_t>(c.first)) << c.what;
    EXPECT_EQ(r.line_count(m.io.output2_rch), static_cast<std::size_t>(c.second)) << c.what;
    // The binary twin takes the daily lines of a plain run's first pass.
    EXPECT_EQ(binary_records(r.bytes(m.io.outputb_rch)).size(), c.isproj == 0 && c.iscen == 1 ? 2u : 0u)
        << c.what;
  }
}

TEST(ReachReport, BinaryRecordOfTheDailyLine) {
  ReportModel r("rch_binary");
  Model& m = *r.m;
  m.ia_b = 1;
  day45(m);
  select_reach_columns(m, {6, 13, 45});
  rchday(m);
  const auto recs = binary_records(r.bytes(m.io.outputb_rch));
  ASSERT_EQ(recs.size(), 2u);
  ASSERT_EQ(recs[0].size(), 16u + 12);
  EXPECT_EQ(int_at(recs[0], 0), 1);
  EXPECT_EQ(int_at(recs[0], 1), 1000);
  EXPECT_EQ(int_at(recs[0], 2), 45);
  EXPECT_FLOAT_EQ(real_at(recs[0], 3), 1.5f);
  EXPECT_FLOAT_EQ(real_at(recs[0], 4), 12.5f);
  EXPECT_FLOAT_EQ(real_at(recs[0], 5), 86.4f);
  EXPECT_FLOAT_EQ(real_at(recs[0], 6), 2);
  EXPECT_EQ(int_at(recs[1], 0), 2);
}

}  // namespace
}  // namespace ws

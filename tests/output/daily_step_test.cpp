// The daily report step, the pesticide lines by HRU and the reservoir
// lines of the month-end and year-end steps.
#include <gtest/gtest.h>

#include "output/output.h"
#include "output/output_fixture.h"
#include "output/report_steps.h"

namespace ws {
namespace {

using test::lines_of;
using test::ReportModel;

std::string repeat(const std::string& s, int n) {
  std::string r;
  for (int k = 0; k < n; ++k) r += s;
  return r;
}

// Entries 1, 35 and 111 are printed and added to the month as they stand. Entry 12 is the one that
// gets converted, so a test can tell a scaled column from an unscaled one.
void watershed_day(Model& m) {
  m.iida = 45;
  m.wshddayo(1) = 5;
  m.wshddayo(12) = 30;  // t over 300 ha
  m.wshddayo(35) = 200;
  m.wshddayo(111) = 0.25f;
}

TEST(DailyStep, SoilWaterAndTheWatershedLine) {
  ReportModel r("daily_lines");
  Model& m = *r.m;
  m.isto = 1;
  m.iprint = 1;
  watershed_day(m);
  // The first index is the soil layer and the second the HRU. Both values therefore land side by
  // side on HRU 1's line, while HRU 3, left unset, still gets a line of zeros.
  m.sol_st(1, 1) = 12.5f;
  m.sol_st(2, 1) = 30;
  writed(m);
  const auto swr = lines_of(r.text(m.io.output_swr));
  ASSERT_EQ(swr.size(), 3u);
  EXPECT_EQ(swr[0], "   45     1   0.1250E+02  0.3000E+02");
  EXPECT_EQ(swr[2], "   45     3   0.0000E+00  0.0000E+00");
  EXPECT_EQ(r.text(m.io.output_std), "   45    5.00" + repeat("    0.00", 5) + "  200.00" + repeat("    0.00", 3) +
                                         "    0.10" + repeat("    0.00", 4) + " " + repeat("    0.00", 3) +
                                         "    0.25\n");
  EXPECT_FLOAT_EQ(m.wshdmono(1), 5);
  // The day's 30 t are divided by 300 ha before they are added, so the month holds 0.1 t/ha and
  // not 30. Adding before converting would mix units in the monthly table.
  EXPECT_NEAR(m.wshdmono(12), 0.1, 1e-7);
  EXPECT_FLOAT_EQ(m.wshdmono(35), 200);
}

TEST(DailyStep, WhatEachCaseWritesAndAdds) {
  // The summary flags stand for the watershed line in output_std and in output2_std. The reach
  // flag accepts either reach file, velocity covers both the velocity and the depth file, and
  // added means the day went into the monthly sums.
  struct Case {
    const char* what;
    int iprint, iscen, isproj;
    float da_ha;
    bool summary, summary2, reach, velocity, added;
  } cases[] = {
      {"daily printing", 1, 1, 0, 300, true, false, true, true, true},
      {"the second run of a projection", 1, 2, 1, 300, false, true, true, true, true},
      {"a later forecast run", 1, 2, 0, 300, false, false, false, true, true},
      {"monthly printing: no daily watershed or reach line", 0, 1, 0, 300, false, false, false, true, true},
      {"a watershed without land: reach lines only", 1, 1, 0, 0, false, false, true, false, false},
  };
  for (const Case& c : cases) {
    // A fresh model for each case keeps the files and monthly sums of one case out of the next.
    ReportModel r("daily_cases");
    Model& m = *r.m;
    m.iprint = c.iprint;
    m.iscen = c.iscen;
    m.isproj = c.isproj;
    m.da_ha = c.da_ha;
    m.itemp = 1;
    m.itotr = 1;
    watershed_day(m);
    m.wpstdayo(1, 1) = 2;
    m.hrupstd(1, 1, 2) = 3;
    writed(m);
    EXPECT_EQ(!r.text(m.io.output_std).empty(), c.summary) << c.what;
    EXPECT_EQ(!r.text(m.io.output2_std).empty(), c.summary2) << c.what;
    EXPECT_EQ(!r.text(m.io.output_rch).empty() || !r.text(m.io.output2_rch).empty(), c.reach) << c.what;
    EXPECT_EQ(!r.text(m.io.output_vel).empty(), c.velocity) << c.what;
    EXPECT_EQ(!r.text(m.io.output_dep).empty(), c.velocity) << c.what;
    // Adding does not depend on printing: the later forecast run and monthly printing write no
    // watershed line but still add the day. Only the case with zero area leaves the months at 0,
    // although the day's values are set.
    EXPECT_EQ(m.wshdmono(1), c.added ? 5 : 0) << c.what;
    EXPECT_EQ(m.wpstmono(1, 1), c.added ? 2 : 0) << c.what;
    EXPECT_EQ(m.hrupstm(1, 1, 2), c.added ? 3 : 0) << c.what;
  }
}

// Every reach on one line, however many there are.
TEST(DailyStep, VelocityAndDepthOfManyReaches) {
  ReportModel r("daily_reaches", 501);
  Model& m = *r.m;
  m.itemp = 1;
  m.iida = 45;
  m.vel_chan(1) = 0.25f;
  m.vel_chan(501) = 1.5f;
  m.dep_chan(501) = 2;
  writed(m);
  const auto vel = lines_of(r.text(m.io.output_vel));
  ASSERT_EQ(vel.size(), 1u);
  // The day and the year take 5 characters each and every reach takes 12, so 501 reaches need 10 +
  // 6012 = 6022 characters without a line break.
  ASSERT_EQ(vel[0].size(), 10u + 501 * 12);
  EXPECT_EQ(vel[0].substr(0, 22), "   45 2001      0.2500");
  EXPECT_EQ(vel[0].substr(vel[0].size() - 12), "      1.5000");
  const auto dep = lines_of(r.text(m.io.output_dep));
  ASSERT_EQ(dep.size(), 1u);
  EXPECT_EQ(dep[0].substr(dep[0].size() - 12), "      2.0000");
}

TEST(PesticideLines, DailyMonthlyYearlyAndAverageAnnual) {
  ReportModel r("pest_lines");
  Model& m = *r.m;
  m.iprp = 1;
  m.iprint = 1;
  m.hrupest(2) = 1;
  m.hrupest(3) = 1;  // with pesticides, but nothing reached the channel
  m.iida = 45;
  m.hrupstd(1, 1, 2) = 1e5f;
  m.hrupstd(2, 2, 2) = 250;
  // The daily step must come before the monthly lines, because it is what fills the month's loads
  // from the day's.
  writed(m);
  m.mo_chk = 2;
  pesticide_lines(m, PesticidePeriod::Month);
  // The yearly loads are still zero here, so this call writes nothing. The single yearly line
  // expected below comes from the second call, after a load of 4 is set.
  pesticide_lines(m, PesticidePeriod::Year);
  m.hrupsty(1, 1, 2) = 4;
  pesticide_lines(m, PesticidePeriod::Year);
  pesticide_average_lines(m, 3);
  const std::string loads = "      0.1000E+06       0.0000E+00       0.0000E+00       0.2500E+03";
  // Each pesticide prints a pair of loads, so 1e5 for pesticide 1 is the first value and 250 for
  // pesticide 2 the fourth. HRU 3 has no daily, monthly or yearly line because its loads are zero,
  // yet the average annual block lists it, as 000020001. Dropping one blank from the repeated
  // fields makes up for the blank that already ends the label part.
  EXPECT_EQ(r.text(m.io.output_pst),
            " 000010002 2001  45 " + loads + "\n" +
                // The daily step has added the day into the month.
                " 000010002 2001   2 " + loads + "\n" +
                " 000010002 2001     " + "      0.4000E+01       0.0000E+00       0.0000E+00       0.0000E+00\n" +
                "Average Annual Loadings\n" + " 000010002   3.     " + repeat("       0.0000E+00", 4).substr(1) +
                "\n" + " 000020001   3.     " + repeat("       0.0000E+00", 4).substr(1) + "\n");
  EXPECT_FLOAT_EQ(m.hrupstm(1, 1, 2), 1e5f);
}

// Beyond 250 values the line goes on on a line of values only.
TEST(PesticideLines, ManyPesticidesGoOnOnANewLine) {
  ReportModel r("pest_many", 2, 126);
  Model& m = *r.m;
  m.iprp = 1;
  m.hrupest(1) = 1;
  m.iida = 45;
  // Two values for each of 126 pesticides make 252, so 250 fill the first line and the pair of
  // pesticide 126 is left for the second.
  for (int k = 1; k <= 126; ++k) m.hrupstd(k, 1, 1) = 1;
  pesticide_lines(m, PesticidePeriod::Day);
  const auto l = lines_of(r.text(m.io.output_pst));
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].size(), 20u + 250 * 17 - 1);
  EXPECT_EQ(l[1], "      0.1000E+01       0.0000E+00");
}

TEST(ReservoirLines, MonthlyFromTheFirstOperatingMonth) {
  ReportModel r("rsv_month");
  Model& m = *r.m;
  m.iyres(1) = 2001;
  m.mores(1) = 5;
  m.res_vol(1) = 5e5f;
  m.res_seci(1) = 1.25f;
  m.resoutm(1, 1) = 31;   // flow in, a sum of daily rates
  m.resoutm(19, 1) = 100;  // precipitation, a sum
  m.resoutm(16, 1) = 62;  // sorbed pesticide concentration, the last column
  m.idlast = 31;
  m.mo_chk = 4;
  // April comes before the first operating month, May 2001, so no line is due. The same call with
  // month 5 writes one.
  reservoir_lines(m, false);
  EXPECT_TRUE(r.text(m.io.output_rsv).empty());
  m.mo_chk = 5;
  reservoir_lines(m, false);
  m.isproj = 2;
  reservoir_lines(m, false);
  const auto l = lines_of(r.text(m.io.output_rsv));
  ASSERT_EQ(l.size(), 2u);
  // Flow in is printed as a daily mean, 31 / 31 days = 1, while precipitation stays the sum of
  // 100. The volume is read from the reservoir's present state and not from the monthly table.
  EXPECT_EQ(l[0].substr(0, 67), "RES          1    5  0.5000E+06  0.1000E+01  0.0000E+00  0.1000E+03");
  EXPECT_EQ(l[0].size(), 19u + 41 * 12);
  EXPECT_EQ(l[0].substr(19 + 29 * 12, 12), "  0.1250E+01");
  EXPECT_EQ(l[0].substr(19 + 40 * 12), "  0.2000E+01");
  // With isproj 2 the year follows the last value. That value is again 62 / 31 = 2, which shows
  // that the first call did not leave a divided sum behind.
  EXPECT_EQ(l[1].substr(19 + 40 * 12), "  0.2000E+01 2001");
  EXPECT_FLOAT_EQ(m.resoutm(1, 1), 31);  // divided for the line only
}

TEST(ReservoirLines, YearlyMeansStayInTheTable) {
  ReportModel r("rsv_year");
  Model& m = *r.m;
  m.i = m.idal = 365;
  m.id1 = 1;
  m.mo_chk = 12;
  m.i_mo = 1;
  m.resouty(2, 1) = 730;  // flow out summed over 365 days
  m.resouty(4, 1) = 9;    // sediment out, a sum
  m.isproj = 1;
  m.iscen = 2;
  // The second run of a projection sends the line to output2_rsv. Flow out becomes 730 / 365 = 2
  // and goes into resouta as that mean, whereas sediment goes in as the sum of 9.
  writea(m);
  const auto l = lines_of(r.text(m.io.output2_rsv));
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].substr(0, 55), "RES          1 2001  0.0000E+00  0.0000E+00  0.2000E+01");
  EXPECT_FLOAT_EQ(m.resouta(2, 1), 2);
  EXPECT_FLOAT_EQ(m.resouta(4, 1), 9);
  // Not yet operating: no line.
  ReportModel later("rsv_later");
  // The model year is 2001, so a reservoir starting in 2002 is not yet operating at this year end.
  // This model keeps the default run settings, so the file to look at is output_rsv.
  later.m->iyres(1) = 2002;
  later.m->i = later.m->idal = 365;
  later.m->mo_chk = 12;
  later.m->i_mo = 1;
  writea(*later.m);
  EXPECT_TRUE(later.text(later.m->io.output_rsv).empty());
}

}  // namespace
}  // namespace ws

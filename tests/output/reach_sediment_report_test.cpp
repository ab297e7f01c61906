// The reach sediment report "output.sed": the daily, monthly, yearly and
// average-annual lines of known tables, the concentration as a mean of
// the days, and which lines each print interval writes in a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdio>
#include <string>

#include "output/output.h"
#include "output/output_fixture.h"
#include "output/report_steps.h"

namespace ws {
namespace {

using test::lines_of;
using test::ReportModel;
using test::run_days;

// A value of 0 or above in exponent form, 12 columns with 4 digits
// (0.1234E+02); the values of the tests need no rounding.
std::string e12_4(double v) {
  if (v == 0) return "  0.0000E+00";
  int e = static_cast<int>(std::floor(std::log10(v))) + 1;
  char b[32];
  std::snprintf(b, sizeof b, "  %.4fE%+03d", v / std::pow(10.0, e), e);
  return b;
}

// The line start of reach 1 and its 19 values.
std::string reach1(const char* period, const double (&v)[19]) {
  std::string s = std::string("REACH    1     1000 ") + period + e12_4(1.5);
  for (double x : v) s += e12_4(x);
  return s;
}

TEST(ReachSedimentReport, LinesOfEachPeriod) {
  ReportModel r("sed_lines");
  Model& m = *r.m;
  for (int k = 1; k <= 62; ++k) {
    m.rchdy(k, 1) = static_cast<float>(k);
    m.rchmono(k, 1) = static_cast<float>(k);
    m.rchyro(k, 1) = static_cast<float>(k);
    m.rchaao(k, 1) = static_cast<float>(k);
  }
  m.iida = 45;
  rseday(m);
  m.mo_chk = 3;
  rsedmon(m, 4);
  m.idlast = 29;
  rsedyr(m);
  rsedaa(m, 2.5f);

  // Sediment in and out, then the class, channel and concentration values.
  double day[19] = {5, 6}, month[19] = {3, 4};
  for (int k = 2; k < 19; ++k) {
    day[k] = 41 + k;
    month[k] = 40 + k;
  }
  double year[19], run[19];
  std::copy(std::begin(month), std::end(month), year);
  std::copy(std::begin(month), std::end(month), run);
  month[18] = 58.0 / 4;  // mean of the month's daily concentrations
  year[18] = 2;          // 58 / 29 days

  const auto l = lines_of(r.text(m.io.output_sed));
  ASSERT_EQ(l.size(), 8u);
  EXPECT_EQ(l[0], reach1("   45", day));
  std::string zeros;
  for (int k = 0; k < 19; ++k) zeros += e12_4(0);
  EXPECT_EQ(l[1], "REACH    2     2000    45" + e12_4(3) + zeros);
  EXPECT_EQ(l[2], reach1("    3", month));
  EXPECT_EQ(l[4], reach1(" 2001", year));
  EXPECT_EQ(l[6], reach1("  2.5", run));
  EXPECT_EQ(l[7].substr(0, 25), "REACH    2     2000   2.5");

  // The month keeps its sum for the year; the year keeps its mean.
  EXPECT_FLOAT_EQ(m.rchmono(58, 1), 58);
  EXPECT_FLOAT_EQ(m.rchyro(58, 1), 2);
  EXPECT_FLOAT_EQ(m.rchaao(58, 1), 58);
}

// Two years whose daily concentration in reach 1 is 10 and then 30 mg/l:
// the months and years print their means, the run the mean of the
// yearly means; each print interval writes its lines.
TEST(ReachSedimentReport, ConcentrationMeansAndLinesOfEachPrintInterval) {
  struct Case {
    int iprint;
    std::size_t daily, monthly, yearly, run;  // lines of each reach
  } cases[] = {{0, 0, 24, 2, 1}, {1, 730, 0, 0, 0}, {2, 0, 0, 2, 1}, {3, 730, 0, 2, 1}};
  for (const Case& c : cases) {
    ReportModel r("sed_run", 2);
    Model& m = *r.m;
    m.iprint = c.iprint;
    m.nbyr = 2;
    run_days(m, 2001, [](Model& mm, int j) {
      if (j != 1) return;
      const float tss = mm.curyr == 1 ? 10 : 30;
      mm.rchdy(59, 1) = tss;
      mm.rchmono(58, 1) += tss;
    });
    writeaa(m);

    std::size_t daily = 0, monthly = 0, yearly = 0, run = 0;
    for (const std::string& line : lines_of(r.text(m.io.output_sed))) {
      if (line.substr(0, 10) != "REACH    1") continue;
      const std::string period = line.substr(20, 5);
      const std::string tss = line.substr(line.size() - 12);
      if (period == "  2.0") {
        ++run;
        EXPECT_EQ(tss, e12_4(20)) << "iprint " << c.iprint;
      } else if (period == " 2001" || period == " 2002") {
        ++yearly;
        EXPECT_EQ(tss, e12_4(period == " 2001" ? 10 : 30)) << "iprint " << c.iprint;
      } else if (c.iprint == 0) {
        ++monthly;
        EXPECT_EQ(tss, e12_4(monthly <= 12 ? 10 : 30)) << "iprint 0, month " << monthly;
      } else {
        ++daily;
        EXPECT_EQ(tss, e12_4(daily <= 365 ? 10 : 30)) << "iprint " << c.iprint << ", day " << daily;
      }
    }
    EXPECT_EQ(daily, c.daily) << "iprint " << c.iprint;
    EXPECT_EQ(monthly, c.monthly) << "iprint " << c.iprint;
    EXPECT_EQ(yearly, c.yearly) << "iprint " << c.iprint;
    EXPECT_EQ(run, c.run) << "iprint " << c.iprint;
    // Every reach has its line in every period.
    EXPECT_EQ(r.line_count(m.io.output_sed), 2 * (c.daily + c.monthly + c.yearly + c.run));
  }
}

}  // namespace
}  // namespace ws

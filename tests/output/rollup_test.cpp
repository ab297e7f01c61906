// The daily, month-end, year-end and end-of-run steps on runs of known
// daily values: monthly sums and means, yearly sums, average-annual means
// with partial first and last years.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "output/output.h"
#include "output/output_fixture.h"
#include "output/report_steps.h"
#include "state/calendar.h"

namespace ws {
namespace {

using test::lines_of;
using test::ReportModel;
using test::run_days;

// Every HRU: 1 mm of rain a day, 20 deg C maximum and 15 mean, 10 t of
// sediment per HRU number (60 t a day over 300 ha: 0.2 t/ha), the day
// number as soil water.
void steady_day(Model& m, int j) {
  m.subp(j) = 1;
  m.tmx(j) = 20;
  m.tmpav(j) = 15;
  m.sedyld(j) = 10 * static_cast<float>(j);
  m.sol_sw(j) = static_cast<float>(m.i);
}

TEST(RollUp, MonthlySumsAndMeansOfAYear) {
  ReportModel r("rollup_year");
  Model& m = *r.m;
  run_days(m, 2001, steady_day);

  const auto std_lines = lines_of(r.text(m.io.output_std));
  ASSERT_EQ(std_lines.size(), 14u);  // 12 months, an empty line, the year
  EXPECT_EQ(std_lines[0],
            "    1   31.00    0.00    0.00    0.00    0.00    0.00   31.00    0.00    0.00    0.00    6.20    0.00"
            "    0.00    0.00    0.00     0.00    0.00    0.00    0.00");
  EXPECT_EQ(std_lines[1].substr(0, 13), "    2   28.00");
  EXPECT_EQ(std_lines[1].substr(53, 8), "   59.00");  // the soil water of the month's last day
  EXPECT_EQ(std_lines[12], "");
  EXPECT_EQ(std_lines[13],
            " 2001  365.00    0.00    0.00    0.00    0.00    0.00  365.00    0.00    0.00    0.00   73.00    0.00"
            "    0.00    0.00    0.00     0.00    0.00    0.00    0.00");

  // Twelve monthly mean temperatures, summed and divided by 12.
  EXPECT_FLOAT_EQ(m.wshdaao(8), 20);
  EXPECT_FLOAT_EQ(m.wshdaao(1), 365);
  EXPECT_FLOAT_EQ(m.wshd_aamon(2, 1), 28);
  EXPECT_NEAR(m.wshd_aamon(12, 7), 6.2, 1e-5);
  for (float v : m.wshdyro) EXPECT_EQ(v, 0);
  m.hrumono.each([](float v) { EXPECT_EQ(v, 0); });

  // HRU lines: precipitation summed, mean temperature as a daily mean
  // over the days of the month.
  const auto hru = lines_of(r.text(m.io.output_hru));
  ASSERT_EQ(hru.size(), 13u * 3);
  EXPECT_EQ(hru[0].substr(0, 64), "NOCR    1 000010001    1   11    1.50000E+00    31.000     0.000");
  EXPECT_EQ(hru[3].substr(30, 34), "   2.50000E+00    28.000     0.000");
  EXPECT_EQ(hru[3].substr(44 + 23 * 10, 10), "    15.000");  // value 24, February
  EXPECT_EQ(hru[36].substr(30, 24), "2001.50000E+00   365.000");
  EXPECT_EQ(hru[36].substr(44 + 23 * 10, 10), "    15.000");  // over the year's 365 days

  writeaa(m);
  EXPECT_FLOAT_EQ(m.hruaao(1, 1), 365);
  EXPECT_FLOAT_EQ(m.wshd_aamon(2, 1), 28);
}

TEST(RollUp, PartialFirstAndLastYears) {
  ReportModel r("rollup_partial");
  Model& m = *r.m;
  m.nbyr = 3;
  m.idaf = 91;   // 1 April 2001
  m.idal = 273;  // 30 September 2003
  std::vector<int> idlast;
  run_days(m, 2001, steady_day, [&](Model& mm) { idlast.push_back(mm.idlast); });

  const auto std_lines = lines_of(r.text(m.io.output_std));
  // 9 + 12 + 9 months and three years of two lines.
  ASSERT_EQ(std_lines.size(), 36u);
  EXPECT_EQ(std_lines[0].substr(0, 13), "    4   30.00");
  EXPECT_EQ(std_lines[10].substr(0, 13), " 2001  275.00");
  EXPECT_EQ(std_lines[35].substr(0, 13), " 2003  273.00");
  // The yearly step counts the days of the year in idlast.
  ASSERT_EQ(idlast.size(), 30u);
  EXPECT_EQ(idlast[0], 30);
  EXPECT_EQ(idlast[8], 275);
  EXPECT_EQ(idlast.back(), 273);

  writeaa(m);
  const float years = 275.0f / 365 + 1 + 273.0f / 365;
  // 913 days of 1 mm over 2.5014 printed years: 365 mm a year.
  EXPECT_NEAR(m.wshdaao(1), 365, 1e-3);
  EXPECT_NEAR(m.hruaao(1, 2), 365, 1e-3);
  // Nine, twelve and nine monthly means of 20, each year over 12.
  EXPECT_NEAR(m.wshdaao(8), (15 + 20 + 15) / years, 1e-4);
  const auto hru = lines_of(r.text(m.io.output_hru));
  EXPECT_EQ(hru.back().substr(30, 24), " 2.5.15000E+01   365.000");
}

// Days counted in the month being closed.
TEST(RollUp, DaysOfTheMonthsClosed) {
  struct Case {
    const char* what;
    int first_year, nbyr, idaf, idal;
    int month;  // the month whose days are checked
    int days;
  } cases[] = {
      {"a run starting on day 46 closes February with its 14 days", 2001, 1, 46, 0, 2, 14},
      {"February of a common year", 2001, 1, 0, 0, 2, 28},
      {"February of a leap year", 2004, 1, 0, 0, 2, 29},
      {"a run ending on day 200 closes July on that day", 2001, 1, 0, 200, 7, 19},
      {"a run within one month counts its own days", 2001, 1, 35, 50, 2, 16},
  };
  for (const Case& c : cases) {
    ReportModel r("rollup_days");
    Model& m = *r.m;
    m.iprint = 1;  // the year-end step leaves idlast alone
    m.nbyr = c.nbyr;
    m.idaf = c.idaf;
    m.idal = c.idal;
    int days = -1;
    run_days(m, c.first_year, steady_day, [&](Model& mm) {
      if (mm.mo_chk == c.month) days = mm.idlast;
    });
    EXPECT_EQ(days, c.days) << c.what;
  }
}

// A run of sixteen days in February averages to a year of 1 mm a day,
// and its temperature means are those of the days simulated.
TEST(RollUp, AShortRunIsNotDividedAsALongOne) {
  ReportModel r("rollup_short");
  Model& m = *r.m;
  m.idaf = 35;
  m.idal = 50;
  run_days(m, 2001, steady_day);
  writeaa(m);
  EXPECT_FLOAT_EQ(m.wshdaao(1), 365);
  EXPECT_NEAR(m.wshdaao(8), 20.0 / 12 * 365 / 16, 1e-3);
}

// The whole run's printed years, and those before a forecast period of
// the run's last fcstcnt printed days.
TEST(RollUp, PrintedYears) {
  struct Case {
    const char* what;
    int first_year, nbyr, nyskip, idaf, idal, fcstcnt;
    double years, before_forecast;
  } cases[] = {
      {"five years, two skipped", 2001, 5, 2, 0, 0, 0, 3, 3},
      {"from day 91 to day 273 of the third year", 2001, 3, 0, 91, 273, 0, 275.0 / 365 + 1 + 273.0 / 365,
       275.0 / 365 + 1 + 273.0 / 365},
      {"a first year that is a leap year", 2004, 2, 0, 61, 0, 0, 306.0 / 366 + 1, 306.0 / 366 + 1},
      {"within one month", 2001, 1, 0, 32, 59, 0, 28.0 / 365, 28.0 / 365},
      {"forecast days of the last year", 2001, 3, 0, 0, 0, 30, 3, 3 - 30.0 / 365},
      {"forecast days from a partial first year on", 2001, 2, 0, 100, 0, 400, 266.0 / 365 + 1, (266.0 - 35) / 365},
      {"a forecast from the first printed day", 2001, 3, 1, 0, 0, 730, 2, 0},
      {"every year skipped", 2001, 2, 2, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ReportModel r("rollup_years");
    Model& m = *r.m;
    m.nbyr = c.nbyr;
    m.nyskip = c.nyskip;
    m.idaf = c.idaf;
    m.idal = c.idal;
    m.fcstcnt = c.fcstcnt;
    m.iyr = c.first_year + c.nbyr;  // as the year loop leaves it
    EXPECT_NEAR(printed_years(m), c.years, 1e-6) << c.what;
    EXPECT_NEAR(printed_years_before_forecast(m), c.before_forecast, 1e-6) << c.what;
  }
}

// A forecast run from day 150 of the second of three years.  The HRU
// tables and the nutrient totals are added on every day of the run; the
// watershed day and its monthly means stop at the forecast day, save the
// reservoirs' entries, which are added every day.  Every mean is a mean
// over the days its sum covers.
TEST(RollUp, AForecastRunDividesEachTotalByTheYearsItCovers) {
  ReportModel r("rollup_forecast");
  Model& m = *r.m;
  m.nbyr = 3;
  run_days(m, 2001, [](Model& mm, int j) {
    if (mm.iyr == 2002 && mm.i == 150) mm.ffcst = 1;
    steady_day(mm, j);
    mm.wshd_fixn += 0.1f * mm.hru_dafr(j);
    if (j == 1) mm.wshddayo(34) += 10 * mm.da_ha;  // 1 mm into the reservoirs
  });
  ASSERT_EQ(m.fcstcnt, 365 - 149 + 365);
  EXPECT_NEAR(m.fcstaao(1), 365 - 149 + 365, 1e-2);  // summed, not divided
  writeaa(m);
  EXPECT_NEAR(m.hruaao(1, 1), 365, 1e-3);
  EXPECT_NEAR(m.wshd_fixn, 36.5, 1e-3);
  EXPECT_NEAR(m.wshdaao(34), 365, 1e-2);
  EXPECT_NEAR(m.wshdaao(1), 365, 1e-3);
  // Twelve monthly mean temperatures of 20 in 2001; in 2002 four, and May's
  // mean of its 29 days before the forecast over its 31.
  EXPECT_NEAR(m.wshdaao(8), 20 * (1 + (4 + 29.0 / 31) / 12) / (1 + 149.0 / 365), 1e-3);
  // Each month's rain over the years of that month before the forecast:
  // January in 2001 and 2002, May in 2001 and up to its 29th in 2002,
  // June in 2001 alone.
  EXPECT_NEAR(m.wshd_aamon(1, 1), 31, 1e-4);
  EXPECT_NEAR(m.wshd_aamon(5, 1), 31, 1e-4);
  EXPECT_NEAR(m.wshd_aamon(6, 1), 30, 1e-4);
  EXPECT_NEAR(m.wshd_aamon(12, 1), 31, 1e-4);
}

// A three-year run whose tables hold known sums.
struct ThreeYears {
  ReportModel r{"rollup_aa"};
  Model& m = *r.m;
  ThreeYears() {
    m.nbyr = 3;
    m.iyr = 2004;
    m.leapyr = 1;
    for (int k = 1; k <= 13; ++k) m.ndays(k) = m.ndays_noleap(k);
  }
};

TEST(EndOfRun, TurnsTheSumsIntoYearlyMeans) {
  ThreeYears t;
  Model& m = t.m;
  m.hruaao(1, 1) = 30;
  m.wtraa(3, 2) = 6;
  m.subaao(4, 1) = 9;
  m.rchaao(2, 2) = 12;
  m.irn(1) = 7;  // seven irrigations in three years: 2 a year
  m.aairr(1) = 90;
  m.mcrhru(1) = 2;
  m.ncrops(1, 1) = 2;
  m.yldkg(1, 1) = 8;
  m.bio_hv(1, 1) = 20;
  m.yldkg(2, 1) = 5;  // no harvest counted
  m.wshdaao(1) = 2400;
  m.wshdaao(13) = 600;   // t: 200 a year over 300 ha
  m.wshdaao(19) = 9000;  // m3: 3000 a year over 300 ha, 1 mm
  m.ndmo(2) = 84;        // three Februaries
  m.wshd_aamon(2, 1) = 84;
  m.resouta(17, 1) = 9000;
  m.resouta(3, 1) = 90;
  m.wpstaao(1, 1) = 3;
  m.wshd_pstap(1) = 6;
  m.czenk = 2;
  m.wshd_hmn = 9;  // humus totals divided under every carbon model
  m.wshd_rwn = 3;
  m.wshd_sepno3 = 1.5f;
  m.sol_no3(1, 1) = 30;
  m.sol_no3(2, 1) = 6;  // 36 kg/ha over a sixth of the watershed
  writeaa(m);

  EXPECT_FLOAT_EQ(m.hruaao(1, 1), 10);
  EXPECT_FLOAT_EQ(m.wtraa(3, 2), 2);
  EXPECT_FLOAT_EQ(m.subaao(4, 1), 3);
  EXPECT_FLOAT_EQ(m.rchaao(2, 2), 4);
  EXPECT_EQ(m.irn(1), 2);
  EXPECT_FLOAT_EQ(m.aairr(1), 30);
  EXPECT_FLOAT_EQ(m.yldn(1, 1), 4);
  EXPECT_FLOAT_EQ(m.bio_aahv(1, 1), 10);
  EXPECT_EQ(m.yldn(2, 1), 0);
  EXPECT_FLOAT_EQ(m.wshdaao(1), 800);
  EXPECT_NEAR(m.wshdaao(13), 200.0 / 300, 1e-6);
  EXPECT_FLOAT_EQ(m.wshdaao(19), 1);
  EXPECT_FLOAT_EQ(m.wshd_aamon(2, 1), 28);
  EXPECT_FLOAT_EQ(m.resdata(1), 1);
  EXPECT_NEAR(m.resdata(5), 30.0 / 300, 1e-6);
  EXPECT_FLOAT_EQ(m.wpstaao(1, 1), 1);
  EXPECT_FLOAT_EQ(m.wshd_pstap(1), 2);
  EXPECT_FLOAT_EQ(m.wshd_hmn, 3);
  EXPECT_FLOAT_EQ(m.wshd_rwn, 1);
  EXPECT_FLOAT_EQ(m.wshd_sepno3, 0.5f);
  EXPECT_FLOAT_EQ(m.basno3f, 6);
}

TEST(EndOfRun, HydrographSepticAndForecastReports) {
  ThreeYears t;
  Model& m = t.m;
  m.icodes(1) = 1;
  m.ihouts(1) = 1;
  m.inum1s(1) = 1;
  m.subed(1) = 1000;
  m.icodes(2) = 2;
  m.ihouts(2) = 3;
  m.inum1s(2) = 1;
  m.inum2s(2) = 1;
  m.inum3s(2) = 1;
  m.recmonps(3) = "flows";
  for (int k = 1; k <= 8; ++k) m.shyd(k, 3) = 1000.0f * static_cast<float>(k);
  m.isep_opt(1) = 1;
  m.isep_opt(3) = 2;
  m.failyr(3) = 2.25f;
  m.ffcst = 1;
  m.fcstcnt = 10;
  m.fcstaao(1) = 42;
  writeaa(m);

  const std::string blank10(10, ' ');
  std::string zeros, loads;
  for (int k = 1; k <= 8; ++k) {
    zeros += "  0.0000E+00";
    loads += "  0." + std::to_string(k) + "000E+04";
  }
  EXPECT_EQ(t.r.text(m.io.hyd_out),
            "       1        1        1        0        0     1000 " + blank10 + " " + blank10 + " " + zeros + "\n" +
                "       2        3        1        1        1        0 flows      " + blank10 + " " + loads + "\n");
  EXPECT_EQ(t.r.text(m.io.septic_out),
            "                    Year the first failure occured\n"
            "\n"
            "  HRU Failyr\n"
            "    1No Fail\n"
            "    3  2.250\n");
  const auto fcst = lines_of(t.r.text(m.io.zenk_qst));
  ASSERT_EQ(fcst.size(), 1u);
  EXPECT_EQ(fcst[0].substr(0, 21), "     1   4.200000E+01");
}

TEST(EndOfRun, WhatEachCaseWrites) {
  struct Case {
    const char* what;
    int iprint, nyskip;
    float da_ha;
    bool hru, reach, summary;
  } cases[] = {
      {"monthly printing", 0, 0, 300, true, true, true},
      {"daily printing: no average-annual HRU or reach lines", 1, 0, 300, false, false, true},
      {"sub-daily reach printing: no average-annual reach lines", 3, 0, 300, true, false, true},
      {"a watershed without land: only the reaches", 0, 0, 0, false, true, false},
      {"every year skipped: nothing", 0, 3, 300, false, false, false},
  };
  for (const Case& c : cases) {
    ThreeYears t;
    Model& m = t.m;
    m.iprint = c.iprint;
    m.nyskip = c.nyskip;
    m.da_ha = c.da_ha;
    m.icodes(1) = 2;
    m.ihouts(1) = 1;
    m.isep_opt(2) = 1;
    writeaa(m);
    EXPECT_EQ(!t.r.text(m.io.output_hru).empty(), c.hru) << c.what;
    EXPECT_EQ(!t.r.text(m.io.output_rch).empty(), c.reach) << c.what;
    EXPECT_EQ(!t.r.text(m.io.hyd_out).empty(), c.summary) << c.what;
    EXPECT_EQ(!t.r.text(m.io.septic_out).empty(), c.summary) << c.what;
    EXPECT_TRUE(t.r.text(m.io.zenk_qst).empty()) << c.what;
  }
}

TEST(YearEnd, ChannelDimensionsAndWhichLinesEachRunWrites) {
  struct Case {
    const char* what;
    int iscen, isproj, iprint;
    bool summary, summary2, hru;
  } cases[] = {
      {"first run, monthly printing", 1, 0, 0, true, false, true},
      {"daily printing keeps the yearly watershed line only", 1, 0, 1, true, false, false},
      {"second run of a projection", 2, 1, 0, false, true, true},
      {"later forecast run", 2, 0, 0, false, false, false},
  };
  for (const Case& c : cases) {
    ReportModel r("year_end");
    Model& m = *r.m;
    m.iscen = c.iscen;
    m.isproj = c.isproj;
    m.iprint = c.iprint;
    m.ideg = 1;
    m.ch_d(1) = 1.5f;
    m.ch_w(2, 1) = 12;
    m.ch_s(2, 1) = 0.002f;
    m.i = m.idal = 365;
    m.id1 = 1;
    m.mo_chk = 12;
    m.i_mo = 1;
    m.wshdyro(1) = 800;
    m.wshdyro(8) = 240;
    m.hruyro(1, 1) = 800;
    m.bio_yrms(1) = 2;
    writea(m);
    EXPECT_EQ(r.text(m.io.output_std).find(" 2001  800.00") != std::string::npos, c.summary) << c.what;
    EXPECT_EQ(r.text(m.io.output2_std).find(" 2001  800.00") != std::string::npos, c.summary2) << c.what;
    EXPECT_EQ(r.text(m.io.output_hru).empty() && r.text(m.io.output2_hru).empty(), !c.hru) << c.what;
    EXPECT_EQ(r.text(m.io.chan_deg),
              "\n"
              " Year End 2001 Channel Dimensions \n"
              " Reach    Depth (m)  Width (m)  Slope (m/m)\n"
              "   1      1.5000     12.0000      0.0020\n"
              "   2      0.0000      0.0000      0.0000\n")
        << c.what;
    // The year goes into the run's sums and the yearly tables are cleared.
    EXPECT_FLOAT_EQ(m.wshdaao(8), 20) << c.what;
    EXPECT_FLOAT_EQ(m.hruaao(1, 1), 800) << c.what;
    EXPECT_FLOAT_EQ(m.bio_aams(1), 2) << c.what;
    EXPECT_EQ(m.wshdyro(1), 0) << c.what;
  }
}

// The month-end step waits for the month's end, and with yearly printing
// writes no monthly line but rolls the month up all the same.
TEST(MonthEnd, WaitsForTheMonthsEndAndRollsUpWhateverIsPrinted) {
  ReportModel r("month_end");
  Model& m = *r.m;
  m.iprint = 2;
  m.i = 30;
  m.mo_chk = 1;
  m.i_mo = 1;
  m.wshdmono(1) = 5;
  m.rchmono(3, 2) = 7;
  m.hrupstm(1, 1, 1) = 2;
  writem(m);
  EXPECT_FLOAT_EQ(m.wshdmono(1), 5);
  EXPECT_EQ(m.mo_atmo, 0);

  m.i = 31;
  m.i_mo = 2;
  writem(m);
  EXPECT_EQ(m.mo_atmo, 1);
  EXPECT_EQ(m.idlast, 31);
  EXPECT_EQ(m.wshdmono(1), 0);
  EXPECT_FLOAT_EQ(m.wshdyro(1), 5);
  EXPECT_FLOAT_EQ(m.wshd_aamon(1, 1), 5);
  EXPECT_FLOAT_EQ(m.rchyro(3, 2), 7);
  EXPECT_FLOAT_EQ(m.hrupsty(1, 1, 1), 2);
  EXPECT_TRUE(r.text(m.io.output_std).empty());
}

// The period tables are added four values at a time: every sum must be
// the very float of the one-by-one addition, over lengths that leave
// every remainder and over values with zeros of both signs, infinities,
// numbers that are not numbers, subnormals and wide exponents.
TEST(AddInto, FourAtATimeGivesTheFloatsOfTheScalarSums) {
  std::mt19937 rng(20261227);
  const float specials[] = {0.0f, -0.0f, std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::denorm_min(), -1e-40f, 1.0f, -1.0f};
  std::uniform_int_distribution<int> pick(0, 19);
  std::uniform_int_distribution<int> special(0, 8);
  std::uniform_real_distribution<float> mantissa(-1.0f, 1.0f);
  std::uniform_int_distribution<int> exponent(-40, 40);
  auto value = [&] {
    if (pick(rng) == 0) return specials[special(rng)];
    return std::ldexp(mantissa(rng), exponent(rng));
  };
  for (int n = 0; n <= 13; ++n) {
    for (int round = 0; round < 200; ++round) {
      std::vector<float> to(n), from(n);
      for (int i = 0; i < n; ++i) {
        to[i] = value();
        from[i] = value();
      }
      std::vector<float> expected = to;
      for (int i = 0; i < n; ++i) expected[i] += from[i];
      add_reals(to.data(), from.data(), to.size());
      for (int i = 0; i < n; ++i) {
        if (std::isnan(expected[i])) {
          EXPECT_TRUE(std::isnan(to[i])) << "length " << n << ", element " << i;
        } else {
          EXPECT_EQ(std::bit_cast<std::uint32_t>(to[i]), std::bit_cast<std::uint32_t>(expected[i]))
              << "length " << n << ", element " << i << ": " << to[i] << " against " << expected[i];
        }
      }
    }
  }

  // Tables of whole periods go the same way, and tables of other shapes
  // are refused.
  Array<real, 2> month, year, other;
  month.allocate("month", 3, 3);
  year.allocate("year", 3, 3);
  other.allocate("other", 2, 3);
  for (int k = 1; k <= 3; ++k)
    for (int j = 1; j <= 3; ++j) {
      month(k, j) = 0.1f * static_cast<float>(k + 3 * j);
      year(k, j) = 1e7f;
    }
  add_into(year, month);
  for (int k = 1; k <= 3; ++k)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(year(k, j), 1e7f + 0.1f * static_cast<float>(k + 3 * j));
  EXPECT_THROW(add_into(other, month), std::logic_error);
}

}  // namespace
}  // namespace ws

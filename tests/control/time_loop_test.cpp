// The year and day loops: the calendar of each year, the progress lines,
// the counters, the forecast switch, the deposition records, and the
// year-end steps of the management schedule.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "common/input_error.h"
#include "common/non_finite_error.h"
#include "control/command_dispatcher.h"
#include "control/run_control.h"
#include "control_fixture.h"
#include "state/command_codes.h"
#include "weather/random_streams.h"

namespace ws {
namespace {

int days_counted(const Model& m) {
  int n = 0;
  for (int mon = 1; mon <= 12; ++mon) n += m.ndmo(mon);
  return n;
}

TEST(YearLoop, LeapYearsHaveTheirDaysWithoutACenturyRule) {
  struct Case {
    int year, days, february;
  } cases[] = {{2000, 366, 29}, {2001, 365, 28}, {2004, 366, 29}, {2100, 366, 29}};
  for (const Case& c : cases) {
    ScratchRun run("years");
    auto& m = run.m;
    m->iyr = c.year;
    simulate(*m);
    EXPECT_EQ(days_counted(*m), c.days) << c.year;
    EXPECT_EQ(m->ndmo(2), c.february) << c.year;
    EXPECT_EQ(m->leapyr, c.days == 366 ? 0 : 1) << c.year;
    EXPECT_EQ(m->ndays(13), c.days) << c.year;
    // After the year: the day after its last, in month 1, and every
    // counter one on.
    EXPECT_EQ(m->iida, c.days + 1) << c.year;
    EXPECT_EQ(m->i_mo, 1) << c.year;
    EXPECT_EQ(m->immo, 12) << c.year;
    EXPECT_EQ(m->curyr, 2) << c.year;
    EXPECT_EQ(m->iyr, c.year + 1) << c.year;
    EXPECT_EQ(m->nd_30, c.days % 30) << c.year;
    EXPECT_EQ(run.screen(), "  Executing year    1\n") << c.year;
  }
}

TEST(YearLoop, FirstAndLastDayAndSkippedYears) {
  struct Case {
    const char* what;
    int nbyr, idaf, idal, nyskip;
    int counted, january, february, months;
  } cases[] = {
      {"whole years", 2, 0, 0, 0, 730, 62, 56, 24},
      {"first day 32, last day 59", 2, 32, 59, 0, 334 + 59, 31, 56, 13},
      {"only the last year printed", 2, 32, 59, 1, 59, 31, 28, 13},
      {"one year ending on day 10", 1, 0, 10, 0, 10, 10, 0, 1},
      // The first day lies after the last: no day, the year end still runs.
      {"first day after the last", 1, 200, 100, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ScratchRun run("days");
    auto& m = run.m;
    m->nbyr = c.nbyr;
    m->idaf = c.idaf;
    m->idal = c.idal;
    m->nyskip = c.nyskip;
    m->tnyld(1) = 6;
    simulate(*m);
    EXPECT_EQ(days_counted(*m), c.counted) << c.what;
    EXPECT_EQ(m->ndmo(1), c.january) << c.what;
    EXPECT_EQ(m->ndmo(2), c.february) << c.what;
    EXPECT_EQ(m->immo, c.months) << c.what;
    EXPECT_EQ(count_of(run.screen(), "Executing year"), c.nbyr) << c.what;
    EXPECT_GT(m->tnylda(1), 0) << c.what << ": the year end ran";
  }
}

TEST(YearLoop, NoYearWhenTheRunHasNone) {
  ScratchRun run("none");
  auto& m = run.m;
  m->nbyr = 0;
  simulate(*m);
  EXPECT_EQ(run.screen(), "");
  EXPECT_EQ(m->iyr, 2001);
  EXPECT_EQ(m->curyr, 1);
}

TEST(DayLoop, DailyProgressLinesOnlyWithStepsUnderAnHour) {
  struct Case {
    int ievent, idt, lines;
  } cases[] = {{1, 30, 365}, {1, 60, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    ScratchRun run("progress");
    auto& m = run.m;
    m->ievent = c.ievent;
    m->idt = c.idt;
    simulate(*m);
    const std::string text = run.screen();
    EXPECT_EQ(count_of(text, "  day:"), c.lines) << c.idt;
    if (c.lines > 0) {
      EXPECT_NE(text.find("  Executing year    1\n    2001  day:   1\n    2001  day:   2\n"), std::string::npos);
      EXPECT_NE(text.find("    2001  day: 365\n"), std::string::npos);
    }
  }
}

TEST(DayLoop, SoilSumsCoverTheLayersOfEachHru) {
  ScratchRun run("soil");
  auto& m = run.m;
  m->idaf = m->idal = 1;
  for (int k = 1; k <= 3; ++k)
    for (int j = 1; j <= 2; ++j) {
      m->sol_no3(k, j) = 1.0f * k;
      m->sol_nh3(k, j) = 0.5f;
      m->sol_solp(k, j) = 0.25f * k;
    }
  simulate(*m);
  EXPECT_FLOAT_EQ(m->sol_sumno3(1), 1 + 2 + 2 * 0.5f);  // HRU 1 has two layers
  EXPECT_FLOAT_EQ(m->sol_sumsolp(1), 0.75f);
  EXPECT_FLOAT_EQ(m->sol_sumno3(2), 1 + 2 + 3 + 3 * 0.5f);
  EXPECT_FLOAT_EQ(m->sol_sumsolp(2), 1.5f);
}

// Forecast region r: maximum temperature 10 r + month and so on.
void fill_forecast_regions(Model& m) {
  for (int r = 1; r <= 2; ++r)
    for (int mon = 1; mon <= 12; ++mon) {
      m.ftmpmx(mon, r) = 10.0f * r + mon;
      m.ftmpmn(mon, r) = -10.0f * r + mon;
      m.ftmpstdmx(mon, r) = 1.0f * r;
      m.ftmpstdmn(mon, r) = 2.0f * r;
      for (int k = 1; k <= 3; ++k) m.fpcp_stat(mon, k, r) = 100.0f * r + k;
      for (int k = 1; k <= 3; ++k) m.fpr_w(k, mon, r) = 0.1f * r + 0.01f * k;
    }
  m.fcst_reg(1) = 2;
  m.fcst_reg(2) = 0;  // no region: region 1
  m.pr_w.fill(0.5f);
}

TEST(DayLoop, TheForecastDaySwitchesToTheRegionsGeneratedWeather) {
  ScratchRun run("forecast");
  auto& m = run.m;
  fill_forecast_regions(*m);
  m->fcstyr = 2001;
  m->fcstday = 100;
  m->iscen = 1;
  m->igen = 4;
  simulate(*m);

  EXPECT_EQ(m->ffcst, 1);
  for (int s : {m->pcpsim, m->tmpsim, m->rhsim, m->slrsim, m->wndsim}) EXPECT_EQ(s, 2);
  EXPECT_EQ(m->igen, 5) << "the cycle number is added to the seed selector";
  auto reference = small_model();
  reference->igen = 5;
  gcycl(*reference);
  for (int r = 1; r <= 9; ++r) EXPECT_EQ(m->idg(r), reference->idg(r)) << "streams re-seeded";

  for (int mon = 1; mon <= 12; ++mon) {
    const int region_of[3] = {0, 2, 1};
    for (int j = 1; j <= 2; ++j) {
      const int r = region_of[j];
      EXPECT_EQ(m->tmpmx(mon, j), m->ftmpmx(mon, r));
      EXPECT_EQ(m->tmpmn(mon, j), m->ftmpmn(mon, r));
      EXPECT_EQ(m->tmpstdmx(mon, j), m->ftmpstdmx(mon, r));
      EXPECT_EQ(m->tmpstdmn(mon, j), m->ftmpstdmn(mon, r));
      for (int k = 1; k <= 3; ++k) EXPECT_EQ(m->pcp_stat(mon, k, j), m->fpcp_stat(mon, k, r));
      EXPECT_EQ(m->pr_w(1, mon, j), m->fpr_w(1, mon, r));
      EXPECT_EQ(m->pr_w(2, mon, j), m->fpr_w(2, mon, r));
      EXPECT_EQ(m->pr_w(3, mon, j), 0.5f) << "the wet-day fraction stays";
    }
  }
}

TEST(DayLoop, AForecastDayOutsideTheRunNeverSwitches) {
  ScratchRun run("no_forecast");
  auto& m = run.m;
  fill_forecast_regions(*m);
  m->fcstyr = 2002;
  m->fcstday = 100;
  simulate(*m);
  EXPECT_EQ(m->ffcst, 0);
  EXPECT_EQ(m->tmpsim, 1);
  EXPECT_EQ(m->tmpmx(1, 1), 0);
}

TEST(DayLoop, DailyDepositionRecordsAreReadOneADay) {
  InScratchDir d("deposition");
  // Two subbasins a record; the first record spreads over two lines.
  d.write("atmo.dat",
          "2001 1 1.0 1.1 1.2\n1.3 2.0 2.1 2.2 2.3\n"
          "2001 2 3.0 3.1 3.2 3.3 4.0 4.1 4.2 4.3\n"
          "2001 3 5.0 5.1 5.2 5.3 6.0 6.1 6.2 6.3\n");
  auto m = small_model();
  capture_screen(*m, d);
  m->iatmodep = 2;
  m->matmo = 2;
  m->idal = 3;
  m->io.atmo_file.open("atmo.dat");
  simulate(*m);
  EXPECT_EQ(m->io.atmo_file.line_number(), 4);
  EXPECT_FLOAT_EQ(m->rammo_d(1), 5.0f);
  EXPECT_FLOAT_EQ(m->rcn_d(1), 5.1f);
  EXPECT_FLOAT_EQ(m->drydep_nh4_d(1), 5.2f);
  EXPECT_FLOAT_EQ(m->drydep_no3_d(1), 5.3f);
  EXPECT_FLOAT_EQ(m->rammo_d(2), 6.0f);
  EXPECT_FLOAT_EQ(m->drydep_no3_d(2), 6.3f);

  // A file that ends before the last simulated day ends the run.
  auto longer = small_model();
  capture_screen(*longer, d);
  longer->iatmodep = 2;
  longer->matmo = 2;
  longer->idal = 4;
  longer->io.atmo_file.open("atmo.dat");
  EXPECT_THROW(simulate(*longer), InputError);
}

TEST(DayLoop, TheMonthlyDepositionRecordFollowsTheCalendarAndStaysInTheTable) {
  struct Case {
    const char* what;
    int first_year, first_month, after_start, after_year;
  } cases[] = {
      // The run's last day closes its month, which moves the record on.
      {"table from the current month", 2001, 1, 2, 13},
      {"table from November of the year before", 2000, 11, 4, 15},
      {"table from a century before", 1900, 1, 600, 600},
  };
  for (const Case& c : cases) {
    // A one-day run, and a year run without output, in which the record
    // advances at every month end.
    for (bool whole_skipped_year : {false, true}) {
      ScratchRun run("monthly");
      auto& m = run.m;
      m->iatmodep = 1;
      m->iyr_atmo1 = c.first_year;
      m->mo_atmo1 = c.first_month;
      if (whole_skipped_year)
        m->nyskip = 1;
      else
        m->idal = 1;
      simulate(*m);
      EXPECT_EQ(m->mo_atmo, whole_skipped_year ? c.after_year : c.after_start) << c.what;
      EXPECT_EQ(m->ifirstatmo, 0) << c.what;
    }
  }
}

// A schedule of four operation lines for HRU j.
void schedule(Model& m, int j, std::initializer_list<int> codes, int nopmx, int nop) {
  int k = 1;
  for (int code : codes) m.mgtop(k++, j) = code;
  m.nopmx(j) = nopmx;
  m.nop(j) = nop;
}

// The routing routines of a day that do nothing, but the reservoir's,
// which on day 40 leaves a value that is not a number in its month's sums.
CommandRoutines spoiling_reservoir() {
  const CommandRoutines::Routine none = [](Model&, void*) {};
  CommandRoutines r{};
  for (CommandRoutines::Routine* p : {&r.subbasin, &r.route, &r.kovel, &r.det_pond, &r.wet_pond, &r.transfer,
                                      &r.addh, &r.rechour, &r.recmon, &r.recyear, &r.save, &r.recday, &r.reccnst,
                                      &r.structure, &r.pilo_day, &r.saveconc, &r.routeunit, &r.sumhyd, &r.print_hyd})
    *p = none;
  r.routels = [](Model&, void*, integer) {};
  r.routres = [](Model& m, void*) {
    m.resoutm(2, m.inum1) += m.i == 40 ? std::numeric_limits<float>::quiet_NaN() : 1.0f;
  };
  return r;
}

// A value of the day that is not finite ends the run on that day, after
// the day's commands and before its reports; in a year without reports
// nothing sums it.
TEST(DayLoop, AValueNotFiniteInTheDaysSumsEndsTheRunOnItsDay) {
  for (int nyskip : {0, 1}) {
    ScratchRun run("not_finite");
    auto& m = run.m;
    m->nyskip = nyskip;
    m->mhyd_bsn = 2;
    m->icodes(1) = command_code::kReservoir;
    m->inum1s(1) = 1;
    m->icodes(2) = command_code::kFinish;
    std::string message;
    try {
      simulate(*m, spoiling_reservoir());
    } catch (const NonFiniteValue& e) {
      message = e.what();
    }
    if (nyskip == 0) {
      EXPECT_EQ(message, "year 2001 day 40, reservoir 1: value 3 of output.rsv is not a finite number (not a number)");
      EXPECT_EQ(m->i, 40);
      EXPECT_EQ(days_counted(*m), 40);
    } else {
      EXPECT_EQ(message, "") << "a skipped year";
      EXPECT_EQ(m->curyr, 2);
    }
  }
}

TEST(YearEnd, TheManagementYearChangesAtTheEndOfTheYear) {
  struct Case {
    const char* what;
    std::initializer_list<int> codes;
    int nopmx, nop, nop_after, yr_skip_after;
  } cases[] = {
      {"on the end-of-year marker", {1, 5, 17, 0}, 3, 3, 1, 0},
      {"with an operation pending, then the marker", {1, 5, 17, 0}, 3, 2, 1, 0},
      {"a year without operations follows", {17, 17, 1, 17}, 4, 4, 2, 1},
  };
  for (const Case& c : cases) {
    ScratchRun run("year_end");
    auto& m = run.m;
    m->idal = 1;
    schedule(*m, 1, c.codes, c.nopmx, c.nop);
    m->yr_skip(1) = 1;
    m->phubase(1) = 800;
    simulate(*m);
    EXPECT_EQ(m->nop(1), c.nop_after) << c.what;
    EXPECT_EQ(m->yr_skip(1), c.yr_skip_after) << c.what;
    EXPECT_EQ(m->phubase(1), 0) << c.what;
    EXPECT_EQ(m->dorm_flag, 0) << c.what;
  }
}

TEST(YearEnd, TreesAgeUpToMaturityAndTheYieldNitrogenIsARunningMean) {
  ScratchRun run("trees");
  auto& m = run.m;
  m->nbyr = 3;
  m->idplt(1) = 2;
  m->idc(2) = 7;  // a tree
  m->mat_yrs(2) = 2;
  m->idplt(2) = 1;
  m->idc(1) = 5;
  m->curyr_mat(2) = 4;
  m->tnyld(1) = 6;
  simulate(*m);
  EXPECT_EQ(m->curyr_mat(1), 2);
  EXPECT_EQ(m->curyr_mat(2), 4);
  // (0 + 6) / 2 = 3, then (3 × 2 + 6) / 3 = 4, then (4 × 3 + 6) / 4.
  EXPECT_FLOAT_EQ(m->tnylda(1), 4.5f);
}

TEST(YearEnd, HemispheresChangeTheirManagementYearOnTheirOwnDays) {
  struct Case {
    int idaf, south_changes, north_changes;
  } cases[] = {
      // From day 1 every HRU changes at the end of each of the two years.
      {1, 2, 2},
      // From day 200 the south changes on day 180 of the second year; the
      // north keeps its year-end change.
      {200, 1, 2},
  };
  for (const Case& c : cases) {
    ScratchRun run("hemispheres");
    auto& m = run.m;
    m->nbyr = 2;
    m->idaf = c.idaf;
    m->sub_lat(1) = -30;
    m->sub_lat(2) = 45;
    for (int j = 1; j <= 2; ++j) schedule(*m, j, {1, 1, 1, 1}, 4, 1);
    simulate(*m);
    EXPECT_EQ(m->nop(1), 1 + c.south_changes) << c.idaf;
    EXPECT_EQ(m->nop(2), 1 + c.north_changes) << c.idaf;
  }
}

}  // namespace
}  // namespace ws

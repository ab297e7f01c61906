#include <gtest/gtest.h>

#include <string>

#include "common/input_error.h"
#include "e2e/run_helpers.h"
#include "state/model.h"
#include "weather/weather.h"
#include "weather/weather_fixture.h"

namespace ws {
namespace {

TEST(MeasuredPrecipitation, TheFirstReadFindsTheStartDay) {
  WeatherDir dir("pcp_search");
  std::vector<std::string> f = {"Precipitation", "Lati", "Long", line("%7s%5d", "", 250)};
  for (int d = 1; d <= 365; ++d) f.push_back(line("%4d%3d%5.1f", 1990, d, d / 10.0f));
  dir.write("p.pcp", f);
  auto m = weather_model({.subbasins = 1, .hrus_per_subbasin = 1});
  Model& r = *m;
  measure_precipitation(r, {"p.pcp"}, 1, 1);
  r.iyr = 1990;
  r.i = r.iida = r.id1 = 32;
  openwth(r);
  EXPECT_EQ(r.elevp(1), 250);
  pmeas(r);
  EXPECT_FLOAT_EQ(r.subp(1), 3.2f);
  EXPECT_EQ(r.io.pcp(1).line_number(), 4 + 32);
  next_day(r);
  pmeas(r);
  EXPECT_FLOAT_EQ(r.subp(1), 3.3f);
}

TEST(MeasuredPrecipitation, GagesOfTwoFilesAndAMissingDay) {
  // Two files of 2 gages and 3 gages in all: file 2 holds gage 3 alone.
  // Subbasin 1 (HRUs 1, 2) reads gage 2, subbasin 2 (HRUs 3, 4) gage 3.
  WeatherDir dir("pcp_gages");
  dir.write("p1.pcp", {"t", "t", "t", line("%7s%5d%5d", "", 210, 220), "2001  1  1.0  4.5", "2001  2  0.0-99.0"});
  dir.write("p2.pcp", {"t", "t", "t", line("%7s%5d", "", 330), "2001  1 12.7", "2001  2  0.3"});
  auto m = weather_model({.subbasins = 2, .hrus_per_subbasin = 2});
  Model& r = *m;
  measure_precipitation(r, {"p1.pcp", "p2.pcp"}, 2, 3);
  r.irgage(1) = 2;
  r.irgage(2) = 3;
  for (int mon = 1; mon <= 12; ++mon) r.pr_w(1, mon, 1) = r.pr_w(2, mon, 1) = 1.0f;  // a generated day is wet
  openwth(r);
  EXPECT_EQ(r.elevp(1), 210);
  EXPECT_EQ(r.elevp(2), 220);
  EXPECT_EQ(r.elevp(3), 330);
  pmeas(r);
  EXPECT_FLOAT_EQ(r.subp(1), 4.5f);
  EXPECT_FLOAT_EQ(r.subp(2), 4.5f);
  EXPECT_FLOAT_EQ(r.subp(3), 12.7f);
  next_day(r);
  const int seed_hru2 = r.rndseed(r.idg(1), 2);
  pmeas(r);
  // Gage 2 is missing: HRU 1 generates, HRU 2 copies without drawing.
  EXPECT_GE(r.subp(1), 0.1f);
  EXPECT_FLOAT_EQ(r.subp(2), r.subp(1));
  EXPECT_EQ(r.rndseed(r.idg(1), 2), seed_hru2);
  EXPECT_FLOAT_EQ(r.subp(4), 0.3f);
}

// A sub-daily project of hourly steps: one file, two gages.
struct SubdailyProject {
  WeatherDir dir{"pcp_subdaily"};
  std::unique_ptr<Model> m = weather_model({.subbasins = 2, .hrus_per_subbasin = 1, .steps = 24});

  static std::string step(int day, int hour, float g1, float g2) {
    return line("%4d%3d%2d:%02d%6.2f%6.2f", 2001, day, hour, 0, g1, g2);
  }
  explicit SubdailyProject(std::vector<std::string> records) {
    std::vector<std::string> f = {"t", "t", "t", line("%12s%5d%5d", "", 240, 260)};
    f.insert(f.end(), records.begin(), records.end());
    dir.write("p.pcp", f);
    Model& r = *m;
    measure_precipitation(r, {"p.pcp"}, 2, 2);
    r.irgage(2) = 2;
    r.io.input_std.open("input.std");
    openwth(r);
  }
  std::string summary() {
    m->io.input_std.close();
    return slurp(dir.dir.path / "input.std");
  }
};

// Gage 1 on day 1: 0.5 mm an hour for 14 hours, then 0.55 mm: 12.5 mm.
float gage1_step(int hour) { return hour < 14 ? 0.5f : 0.55f; }

TEST(SubdailyPrecipitation, StepRecordsMakeTheDayAndItsSteps) {
  std::vector<std::string> rec = {SubdailyProject::step(365, 23, 9.0f, 9.0f)};  // not in the run
  rec.front().replace(0, 4, "2000");
  for (int h = 0; h < 24; ++h) rec.push_back(SubdailyProject::step(1, h, gage1_step(h), 0.0f));
  // Day 2 is dry at both gages: one record without a time mark, whatever it holds.
  rec.push_back(line("%4d%3d%5s%5.1f%5.1f", 2001, 2, "", 5.0f, 7.0f));
  // Day 3 is dated day 4 in the file: the run ends at its first record.
  for (int h = 0; h < 24; ++h) rec.push_back(SubdailyProject::step(4, h, 0.0f, 0.1f));
  SubdailyProject p(rec);
  Model& m = *p.m;
  EXPECT_EQ(m.elevp(2), 260);

  pmeas(m);
  EXPECT_FLOAT_EQ(m.subp(1), 12.5f);
  for (int k = 1; k <= 24; ++k) EXPECT_FLOAT_EQ(m.rainsub(1, k), gage1_step(k - 1)) << k;
  EXPECT_FLOAT_EQ(m.subp(2), 0.0f);

  next_day(m);
  pmeas(m);
  EXPECT_EQ(m.subp(1), 0.0f);
  EXPECT_EQ(m.subp(2), 0.0f);
  EXPECT_EQ(steps_sum(m, 1) + steps_sum(m, 2), 0.0);

  next_day(m);
  try {
    pmeas(m);
    FAIL() << "a record of another day must end the run";
  } catch (const InputError& e) {
    EXPECT_EQ(e.line(), 4 + 1 + 24 + 1 + 1);
    EXPECT_EQ(e.text(), "year 2001, day 4");
    EXPECT_EQ(e.problem(), "the record is dated other than the day being read, year 2001, day 3");
  }
  EXPECT_EQ(p.summary(), "");
}

// Each step record is timed at the start of its step: a record missing
// from the day, or one of a file of other steps, ends the run at it.
TEST(SubdailyPrecipitation, AStepRecordTimedOtherThanItsStepEndsTheRun) {
  std::vector<std::string> rec;
  for (int h = 0; h < 24; ++h)
    if (h != 2) rec.push_back(SubdailyProject::step(1, h, 0.5f, 0.0f));
  rec.push_back(SubdailyProject::step(2, 0, 0.0f, 0.0f));
  SubdailyProject p(rec);
  try {
    pmeas(*p.m);
    FAIL() << "the 3:00 record in place of the 2:00 one must end the run";
  } catch (const InputError& e) {
    EXPECT_EQ(e.line(), 4 + 3);
    EXPECT_EQ(e.text(), "3:00");
    EXPECT_EQ(e.problem(), "the record is timed other than step 3 of the day, which starts at 2:00 with steps of 60 "
                           "minutes (IDT)");
  }
}

// Records timed at the end of their step (1:00 to 24:00), a common way of
// writing them, are as sound as those timed at its start, when the file
// times every record that way; its first step record shows which.  A file
// that changes its way, or whose first record is neither, ends the run.
TEST(SubdailyPrecipitation, StepRecordsTimedAtTheEndOfTheirStepAreTakenWhenTheWholeFileIsSo) {
  auto hourly = [](int day, int first_hour, float rain) {
    std::vector<std::string> day_records;
    for (int h = first_hour; h < first_hour + 24; ++h) day_records.push_back(SubdailyProject::step(day, h, rain, 0.0f));
    return day_records;
  };
  {
    std::vector<std::string> rec = hourly(1, 1, 0.5f);
    const std::vector<std::string> day2 = hourly(2, 1, 0.25f);
    rec.insert(rec.end(), day2.begin(), day2.end());
    SubdailyProject p(rec);
    Model& m = *p.m;
    pmeas(m);
    EXPECT_FLOAT_EQ(m.subp(1), 12.0f);
    for (int k = 1; k <= 24; ++k) EXPECT_FLOAT_EQ(m.rainsub(1, k), 0.5f) << k;
    next_day(m);
    pmeas(m);
    EXPECT_FLOAT_EQ(m.subp(1), 6.0f);
    EXPECT_EQ(m.io.pcp(1).line_number(), 4 + 48);
  }
  struct Case {
    const char* name;
    std::vector<std::string> records;
    long line;
    const char* text;
    const char* problem;
  };
  std::vector<std::string> start_then_end = hourly(1, 0, 0.5f), end_then_start = hourly(1, 1, 0.5f);
  const std::vector<std::string> end_day = hourly(2, 1, 0.5f), start_day = hourly(2, 0, 0.5f);
  start_then_end.insert(start_then_end.end(), end_day.begin(), end_day.end());
  end_then_start.insert(end_then_start.end(), start_day.begin(), start_day.end());
  const Case cases[] = {
      {"a file timed at the start, then at the end", start_then_end, 4 + 25, "1:00",
       "the record is timed other than step 1 of the day, which starts at 0:00 with steps of 60 minutes (IDT)"},
      {"a file timed at the end, then at the start", end_then_start, 4 + 25, "0:00",
       "the record is timed other than step 1 of the day, which ends at 1:00 (the file times its steps at their "
       "end) with steps of 60 minutes (IDT)"},
      {"a first record timed half past", {SubdailyProject::step(1, 0, 0.5f, 0.0f).replace(10, 2, "30")}, 4 + 1,
       "0:30",
       "the record is timed other than step 1 of the day, which starts at 0:00 and ends at 1:00 with steps of 60 "
       "minutes (IDT)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SubdailyProject p(c.records);
    try {
      pmeas(*p.m);
      next_day(*p.m);
      pmeas(*p.m);
      ADD_FAILURE() << "taken";
    } catch (const InputError& e) {
      EXPECT_EQ(e.file(), p.m->io.pcp(1).name());
      EXPECT_EQ(e.line(), c.line);
      EXPECT_EQ(e.text(), c.text);
      EXPECT_EQ(e.problem(), c.problem);
    }
  }
}

// On the first day a record without a time mark holds the day's rain
// (6-column values from column 13); on later days it marks a dry day.
TEST(SubdailyPrecipitation, AWholeDayRecordOnTheFirstDayIsItsRain) {
  SubdailyProject p({line("%4d%3d%5s%6.2f%6.2f", 2001, 1, "", 12.5f, 6.0f),
                     line("%4d%3d%5s%5.1f%5.1f", 2001, 2, "", 5.0f, 7.0f)});
  Model& m = *p.m;
  pmeas(m);
  EXPECT_FLOAT_EQ(m.subp(1), 12.5f);
  EXPECT_FLOAT_EQ(m.subp(2), 6.0f);
  EXPECT_NEAR(steps_sum(m, 1), 12.5, 1e-4);
  EXPECT_NEAR(steps_sum(m, 2), 6.0, 1e-4);
  next_day(m);
  pmeas(m);
  EXPECT_EQ(m.subp(1) + m.subp(2), 0.0f);
  EXPECT_EQ(steps_sum(m, 1) + steps_sum(m, 2), 0.0);
  EXPECT_EQ(p.summary(), "");
}

TEST(SubdailyPrecipitation, MissingStepsAreFilledBeforeTheDayIsSummed) {
  // Gage 1 measures 2 mm in each of 20 steps, and 4 steps are missing.  The
  // missing steps take a share of a generated day, so the day keeps at
  // least the 40 mm measured, and its steps add up to it.
  std::vector<std::string> rec;
  for (int h = 0; h < 24; ++h) rec.push_back(SubdailyProject::step(1, h, 1.0f, 0.0f));
  for (int h = 0; h < 24; ++h) rec.push_back(SubdailyProject::step(2, h, h % 6 == 5 ? -99.0f : 2.0f, -99.0f));
  SubdailyProject p(rec);
  Model& m = *p.m;
  for (int mon = 1; mon <= 12; ++mon) m.pr_w(1, mon, 1) = m.pr_w(2, mon, 1) = 1.0f;
  pmeas(m);
  EXPECT_FLOAT_EQ(m.subp(1), 24.0f);
  next_day(m);
  pmeas(m);
  EXPECT_GE(m.subp(1), 40.0f);
  EXPECT_NEAR(steps_sum(m, 1), m.subp(1), 1e-4);
  for (int k = 1; k <= 24; ++k) {
    if (k % 6 == 0) {
      EXPECT_GT(m.rainsub(1, k), 0.0f) << k;  // a share of the wet generated day
      EXPECT_FLOAT_EQ(m.rainsub(1, k), m.rainsub(1, 6));
    } else {
      EXPECT_FLOAT_EQ(m.rainsub(1, k), 2.0f) << k;
    }
  }
  // Gage 2 is missing all day: every step is a share of one day generated
  // by subbasin 2's HRU, so the steps still add up to the day.
  EXPECT_GE(m.subp(2), 0.0f);
  EXPECT_NEAR(steps_sum(m, 2), m.subp(2), 1e-4);
}

}  // namespace
}  // namespace ws

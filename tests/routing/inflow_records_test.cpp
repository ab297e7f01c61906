// Inflow record commands: each command's hydrograph against the values
// of its file or table, daily and sub-daily, and the records that end
// the run.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/input_error.h"
#include "e2e/run_helpers.h"
#include "routing/routing.h"
#include "routing/routing_fixture.h"
#include "state/hydrograph_slots.h"

namespace ws {
namespace {

// The 18 quantities of a record whose water is w: each later quantity
// is w / 1000 times its position, so a value in the wrong slot shows.
std::string quantities(double w) {
  std::string s = std::to_string(w);
  for (int p = 2; p <= 18; ++p) s += " " + std::to_string(w / 1000 * p);
  return s;
}
// Hydrograph slot of each position of a record.
constexpr int kSlotOf[18] = {
    slot::kWater, slot::kSediment, slot::kOrganicN, slot::kOrganicP, slot::kNitrate,
    slot::kAmmonium, slot::kNitrite, slot::kSolubleP, slot::kCbod, slot::kDissolvedOxygen,
    slot::kChlorophyllA, slot::kSolublePesticide, slot::kSorbedPesticide,
    slot::kPersistentBacteria, slot::kLessPersistentBacteria, slot::kMetal1, slot::kMetal2, slot::kMetal3};

void expect_record(const Model& m, int h, double w, const char* what) {
  SCOPED_TRACE(what);
  for (int p = 1; p <= 18; ++p) EXPECT_FLOAT_EQ(m.varoute(kSlotOf[p - 1], h), p == 1 ? w : w / 1000 * p) << p;
  // The whole sediment is silt; no temperature, no other size class.
  EXPECT_FLOAT_EQ(m.varoute(slot::kSilt, h), w / 1000 * 2);
  // Slots 8 to 10 and the last are never used.
  const int empty[] = {slot::kTemperature, 8, 9, 10, slot::kSand, slot::kClay, slot::kSmallAggregates,
                       slot::kLargeAggregates, slot::kGravel, slot::kSurfaceRunoff, slot::kLateralFlow,
                       slot::kTileFlow, slot::kGroundwaterFlow, slot::kCount};
  for (int s : empty) EXPECT_EQ(m.varoute(s, h), 0) << s;
}

class InflowRecords : public ::testing::Test {
 protected:
  // Writes a record file with its heading lines and opens it as file n of
  // the list.
  void open_file(std::vector<TextReader>& files, int n, int headings, const std::string& records) {
    const auto path = dir.path / ("rec" + std::to_string(files.size()) + ".txt");
    std::ofstream f(path);
    for (int k = 0; k < headings; ++k) f << "heading line " << k + 1 << "\n";
    f << records;
    f.close();
    if (files.size() <= static_cast<std::size_t>(n)) files.resize(n + 1);
    files[n].open(path.string());
    for (int k = 0; k < headings; ++k) files[n].skip();
  }
  void command(int code, int n, int out) {
    m->icode = code;
    m->inum1 = n;
    m->ihout = out;
  }
  void day(int d) {
    m->iida = d;
    m->i = d;
  }

  ScratchDir dir{"records"};
  std::unique_ptr<Model> m = routing_model();
};

TEST_F(InflowRecords, DailyRecordsFromTheFirstSimulatedDayOn) {
  // Records before the run are passed over.
  open_file(m->io.recday_files, 1, 6,
            "365 2000 " + quantities(5) + "\n1 2001 " + quantities(86400) + "\n2 2001 " + quantities(1.2e5) + "\n");
  m->varoute(slot::kTemperature, 3) = 14;
  m->varoute(slot::kSurfaceRunoff, 3) = 7;
  command(10, 1, 3);
  day(1);
  recday(*m);
  expect_record(*m, 3, 86400, "day 1");
  day(2);
  recday(*m);
  expect_record(*m, 3, 1.2e5, "day 2");
  // The file has no record for day 3: the run ends naming file and line.
  day(3);
  try {
    recday(*m);
    FAIL() << "no error at the end of the file";
  } catch (const InputError& e) {
    EXPECT_EQ(e.file(), m->io.recday_files[1].name());
  }
}

TEST_F(InflowRecords, DailyRecordOfTheWrongDayEndsTheRun) {
  open_file(m->io.recday_files, 2, 6, "1 2001 " + quantities(10) + "\n3 2001 " + quantities(20) + "\n");
  command(10, 2, 3);
  day(1);
  recday(*m);
  day(2);
  try {
    recday(*m);
    FAIL() << "a record of day 3 was taken for day 2";
  } catch (const InputError& e) {
    EXPECT_EQ(e.file(), m->io.recday_files[2].name());
    EXPECT_EQ(e.line(), 8);
    EXPECT_NE(std::string(e.what()).find("day 3 of 2001"), std::string::npos) << e.what();
  }
}

TEST_F(InflowRecords, UndatedDailyFileIsUsedFromItsFirstRecordAndSplitIntoSteps) {
  hourly(*m);
  open_file(m->io.recday_files, 1, 6, "0 0 " + quantities(86400) + "\n0 0 " + quantities(100) + "\n");
  command(10, 1, 5);
  day(200);
  recday(*m);
  expect_record(*m, 5, 86400, "first record");
  for (int k = 1; k <= 24; ++k) {
    EXPECT_FLOAT_EQ(m->hhvaroute(slot::kWater, 5, k), 3600);
    EXPECT_FLOAT_EQ(m->hhvaroute(slot::kSediment, 5, k), 86400. / 1000 * 2 / 24);
    EXPECT_FLOAT_EQ(m->hhvaroute(slot::kMetal3, 5, k), 86400. / 1000 * 18 / 24);
    EXPECT_EQ(m->hhvaroute(slot::kSilt, 5, k), 0);
    EXPECT_EQ(m->hhvaroute(slot::kTemperature, 5, k), 0);
  }
  day(201);
  recday(*m);
  expect_record(*m, 5, 100, "second record");
}

TEST_F(InflowRecords, StepRecordsFillTheStepsAndSumIntoTheDay) {
  hourly(*m);
  m->nstep = 4;  // four steps of six hours
  std::string records;
  for (int k = 1; k <= 4; ++k) records += "1 2001 " + std::to_string(k) + " " + quantities(1000 * k) + "\n";
  records += "2 2001 1 " + quantities(1) + "\n";
  open_file(m->io.rechour_files, 1, 6, records);
  command(6, 1, 4);
  day(1);
  rechour(*m);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_FLOAT_EQ(m->hhvaroute(slot::kWater, 4, k), 1000 * k);
    EXPECT_FLOAT_EQ(m->hhvaroute(slot::kSorbedPesticide, 4, k), k * 13);
  }
  expect_record(*m, 4, 10000, "the day's sum");
  // The next day's file holds one step only.
  day(2);
  EXPECT_THROW(rechour(*m), InputError);
}

// A daily or step record whose water is beyond any river's ends the run
// at its line, the first record of the run as any later one.
TEST_F(InflowRecords, WaterBeyondAnyRiversEndsTheRunAtItsRecord) {
  open_file(m->io.recday_files, 1, 6,
            "1 2001 " + quantities(3e38) + "\n2 2001 " + quantities(10) + "\n");
  open_file(m->io.recday_files, 2, 6,
            "1 2001 " + quantities(10) + "\n2 2001 " + quantities(1e11) + "\n");
  hourly(*m);
  m->nstep = 2;
  open_file(m->io.rechour_files, 1, 6,
            "1 2001 1 " + quantities(10) + "\n1 2001 2 " + quantities(9e10) + "\n");
  const struct {
    int code, n;
    std::vector<TextReader>* files;
    int days;
    long line;
  } cases[] = {{10, 1, &m->io.recday_files, 1, 7}, {10, 2, &m->io.recday_files, 2, 8},
               {6, 1, &m->io.rechour_files, 1, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    command(c.code, c.n, 3);
    try {
      for (int d = 1; d <= c.days; ++d) {
        day(d);
        c.code == 10 ? recday(*m) : rechour(*m);
      }
      FAIL() << "the record was taken";
    } catch (const InputError& e) {
      EXPECT_EQ(e.file(), (*c.files)[static_cast<std::size_t>(c.n)].name());
      EXPECT_EQ(e.line(), c.line);
      EXPECT_NE(e.problem().find("than any river carries"), std::string::npos) << e.what();
    }
  }
}

TEST_F(InflowRecords, MonthlyYearlyAndConstantTablesGiveTheDaysAmount) {
  auto fill = [](auto&& table) {
    for (int p = 1; p <= 18; ++p) table(p) = p == 1 ? 100.f : 0.1f * p;
  };
  // Record 2, second simulated year, March.
  m->curyr = 2;
  m->i_mo = 3;
  fill([&](int p) -> float& {
    Array<real, 3>* t[] = {&m->flomon,  &m->sedmon,    &m->orgnmon,   &m->orgpmon,  &m->no3mon,   &m->nh3mon,
                           &m->no2mon,  &m->minpmon,   &m->cbodmon,   &m->disoxmon, &m->chlamon,  &m->solpstmon,
                           &m->srbpstmon, &m->bactpmon, &m->bactlpmon, &m->cmtl1mon, &m->cmtl2mon, &m->cmtl3mon};
    return (*t[p - 1])(2, 2, 3);
  });
  fill([&](int p) -> float& {
    Array<real, 2>* t[] = {&m->floyr,  &m->sedyr,    &m->orgnyr,   &m->orgpyr,  &m->no3yr,   &m->nh3yr,
                           &m->no2yr,  &m->minpyr,   &m->cbodyr,   &m->disoxyr, &m->chlayr,  &m->solpstyr,
                           &m->srbpstyr, &m->bactpyr, &m->bactlpyr, &m->cmtl1yr, &m->cmtl2yr, &m->cmtl3yr};
    return (*t[p - 1])(2, 2);
  });
  fill([&](int p) -> float& {
    Array<real, 1>* t[] = {&m->flocnst,  &m->sedcnst,    &m->orgncnst,   &m->orgpcnst,  &m->no3cnst,
                           &m->nh3cnst,  &m->no2cnst,    &m->minpcnst,   &m->cbodcnst,  &m->disoxcnst,
                           &m->chlacnst, &m->solpstcnst, &m->srbpstcnst, &m->bactpcnst, &m->bactlpcnst,
                           &m->cmtl1cnst, &m->cmtl2cnst, &m->cmtl3cnst};
    return (*t[p - 1])(2);
  });
  struct Case {
    const char* what;
    int code;
    void (*run)(Model&);
  };
  const Case cases[] = {{"monthly", 7, recmon}, {"yearly", 8, recyear}, {"constant", 11, reccnst}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int d : {60, 75, 90}) {
      command(c.code, 2, 6);
      day(d);
      m->varoute(slot::kTemperature, 6) = 12;
      c.run(*m);
      for (int p = 1; p <= 18; ++p)
        EXPECT_FLOAT_EQ(m->varoute(kSlotOf[p - 1], 6), p == 1 ? 100.f : 0.1f * p) << p;
      EXPECT_FLOAT_EQ(m->varoute(slot::kSilt, 6), 0.2f);
      EXPECT_EQ(m->varoute(slot::kTemperature, 6), 0);
    }
  }
  // Another month of the monthly record is its own.
  m->i_mo = 4;
  command(7, 2, 6);
  recmon(*m);
  EXPECT_EQ(m->varoute(slot::kWater, 6), 0);
}

TEST_F(InflowRecords, ExternalModelInflowWaitsForItsDays) {
  hourly(*m);
  open_file(m->io.pilo_files, 1, 9,
            "365 2000 9 9 9 9 9 9\n1 2001 2400 2.4 0.1 0.2 0.3 0.4\n2 2001 4800 1 1 1 1 1\n"
            "5 2001 7200 2 2 2 2 2\n6 2001 1 1 1 1 1 1\n");
  command(13, 1, 7);
  const double water[] = {2400, 4800, 0, 0, 7200};
  for (int d = 1; d <= 5; ++d) {
    day(d);
    m->varoute(slot::kAmmonium, 7) = 5;
    pilo_day(*m);
    EXPECT_FLOAT_EQ(m->varoute(slot::kWater, 7), water[d - 1]) << "day " << d;
    EXPECT_FLOAT_EQ(m->hhvaroute(slot::kWater, 7, 3), water[d - 1] / 24) << "day " << d;
    EXPECT_EQ(m->varoute(slot::kAmmonium, 7), 0);
  }
  EXPECT_FLOAT_EQ(m->flodaya(1), 1);  // day 6 is held
  // A held record of a day already past would wait for ever.
  day(7);
  EXPECT_THROW(pilo_day(*m), InputError);
}

TEST_F(InflowRecords, ExternalModelFileEndingOnTheLastDayOfTheRun) {
  m->nbyr = 1;
  m->curyr = 1;
  m->idal = 2;
  open_file(m->io.pilo_files, 2, 9, "1 2001 10 0 0 0 0 0\n2 2001 20 1 2 3 4 5\n");
  command(13, 2, 7);
  day(1);
  pilo_day(*m);
  day(2);
  pilo_day(*m);  // no read after the run's last day
  EXPECT_FLOAT_EQ(m->varoute(slot::kWater, 7), 20);
  EXPECT_FLOAT_EQ(m->varoute(slot::kSolubleP, 7), 5);
}

}  // namespace
}  // namespace ws

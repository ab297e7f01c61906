// The operation scheduler: a year of every operation code on its day or
// heat units with its management-log lines, the firing rules by date and
// by heat units, the year end, the pointer that wraps, and operations
// that name what does not exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "control/run_control.h"
#include "e2e/run_helpers.h"
#include "land/land.h"
#include "plants_fixture.h"
#include "state/calendar.h"

namespace ws {
namespace {

// One entry of a management schedule, as the management reader stores it.
struct Op {
  int day = 0;
  real phu = 0;
  int code = 0;
  int s1 = 0, s2 = 0, s3 = 0;
  real s4 = 0, s5 = 0, s6 = 0, s7 = 0, s8 = 0, s9 = 0;
  int s10 = 0;
};

// The schedule of HRU j, closed by an end of year at the last entry's
// date and heat units.
void set_schedule(Model& m, int j, std::initializer_list<Op> ops, bool end_of_year = true) {
  int n = 0;
  for (const Op& op : ops) {
    ++n;
    m.idop(n, j) = op.day;
    m.phu_op(n, j) = op.phu;
    m.mgtop(n, j) = op.code;
    m.mgt1iop(n, j) = op.s1;
    m.mgt2iop(n, j) = op.s2;
    m.mgt3iop(n, j) = op.s3;
    m.mgt4op(n, j) = op.s4;
    m.mgt5op(n, j) = op.s5;
    m.mgt6op(n, j) = op.s6;
    m.mgt7op(n, j) = op.s7;
    m.mgt8op(n, j) = op.s8;
    m.mgt9op(n, j) = op.s9;
    m.mgt10iop(n, j) = static_cast<real>(op.s10);
  }
  if (end_of_year) {
    ++n;
    m.mgtop(n, j) = 17;
    m.idop(n, j) = m.idop(n - 1, j);
    m.phu_op(n, j) = m.phu_op(n - 1, j);
  }
  m.nopmx(j) = n;
  m.nop(j) = 1;
}

// A day of HRU 1 as the land phase runs it for the scheduler: the year's
// heat units, the crop's own when one grows, then the due operations.
void day(Model& m, int d, real base_step = 0, real crop_step = 0) {
  m.iida = d;
  xmon(m);
  m.phubase(1) += base_step;
  if (m.igro(1) == 1) m.phuacc(1) += crop_step;
  if (m.yr_skip(1) == 0) operatn(m);
}

TEST(OperationSchedule, AYearOfEveryOperationWithItsLogLines) {
  ScratchDir dir("mgt_year");
  auto m = plant_model();
  m->imgt = 1;
  m->io.output_mgt.open((dir.path / "output.mgt").string());
  m->sol_rsd(1, 1) = 1000;
  m->sol_sumno3(1) = 30;
  m->sol_sumsolp(1) = 15;
  m->effmix(1) = 0;  // the tillage moves nothing, so the residue shown stays as it is
  set_schedule(*m, 1,
               {{.day = 60, .code = 13, .s1 = 1},
                {.day = 70, .code = 12, .s4 = 0.5f},
                {.day = 80, .code = 10, .s1 = 1, .s2 = 3, .s4 = 0.8f, .s5 = 0.9f, .s6 = 20},
                {.day = 90, .code = 11, .s1 = 1, .s4 = 0.9f},
                {.phu = 0.45f, .code = 6, .s1 = 1},
                {.day = 120, .code = 3, .s1 = 1, .s4 = 150},
                {.day = 121, .code = 1, .s1 = kCorn, .s4 = 1400, .s5 = 0.5f, .s6 = 200},
                {.day = 121, .code = 4, .s1 = 1, .s4 = 1.5f},
                {.day = 140, .code = 2, .s2 = 1, .s4 = 25, .s10 = 2},
                {.day = 150, .code = 9, .s1 = 10, .s2 = 1},
                {.day = 155, .code = 14, .s1 = 10, .s2 = 1, .s3 = 2, .s4 = 20},
                {.day = 156, .code = 15, .s1 = 1, .s2 = 5, .s3 = 1, .s4 = 0.2f},
                {.phu = 0.5f, .code = 7, .s4 = 1, .s5 = 0.5f},
                {.day = 200, .code = 8},
                {.day = 210, .code = 1, .s1 = kBean, .s4 = 500, .s5 = 1, .s6 = 1000},
                {.day = 240, .code = 16, .s4 = 1},
                {.day = 250, .code = 5, .s5 = 0.4f}});

  for (int d = 1; d <= 365; ++d) day(*m, d, 0.004f, 0.012f);

  // Fertiliser and implement names are texts of 8 characters, trailing
  // blanks included, right-aligned in their 15; plant names have 4.
  // clang-format off
  const std::string expected =
      "00001 0001  2001     3    60 .10000E+01                RELEASE/IMPOUND      0.24      0.00    100.00      0.00   1000.00     30.00     15.00\n"
      "00001 0001  2001     3    80 .10000E+01                   SCHED AUTORR      0.32      0.00    100.00      0.00   1000.00     30.00     15.00\n"
      "00001 0001  2001     4   113 .10000E+01        FLDCULT         TILLAGE      0.45      0.00    100.00      0.00   1000.00     30.00     15.00                                    0.00\n"
      "00001 0001  2001     4   120 .10000E+01        UREA               FERT      0.48      0.00    100.00      0.00   1000.00     30.00     15.00                        150.00                0.00      0.00      0.00      0.00      0.00\n"
      "00001 0001  2001     5   121 .10000E+01            CORN          PLANT      0.48      0.00    100.00    200.00   1000.00     30.00     15.00\n"
      "00001 0001  2001     5   121 .10000E+01 ATRAZINE-DESETH           PEST      0.48      0.00    100.00    200.00   1000.00     30.00     15.00                          1.50\n"
      "00001 0001  2001     5   140 .10000E+01                       IRRIGATE      0.56      0.23    100.00    200.00   1000.00     30.00     15.00               25.00                                                                            1      2\n"
      "00001 0001  2001     5   150 .10000E+01                          GRAZE      0.60      0.35    100.00    200.00   1000.00     30.00     15.00                          0.00\n"
      "00001 0001  2001     6   163 .10000E+01            CORN   HARVEST ONLY      0.65      0.25    100.00    100.00   1000.00     30.00     15.00    100.00                                    0.00      0.00      0.00      0.00      0.00                    0.00    100.00      0.00      0.00      0.00      0.00\n"
      "00001 0001  2001     7   200 .10000E+01                           KILL      0.80      0.00    100.00      0.00   1100.00     30.00     15.00\n"
      "00001 0001  2001     7   210 .10000E+01            SOYB          PLANT      0.04      0.00    100.00   1000.00   1100.00     30.00     15.00\n"
      "00001 0001  2001     8   240 .10000E+01                           BURN      0.16      0.36    100.00   1000.00   1100.00     30.00     15.00\n"
      "00001 0001  2001     9   250 .10000E+01            SOYB      HARV/KILL      0.20      0.48    100.00   1000.00   1700.00     30.00     15.00    400.00                                    0.00      0.00      0.00      0.00      0.00\n";
  // clang-format on
  m->io.output_mgt.flush();
  EXPECT_EQ(slurp(dir.path / "output.mgt"), expected);

  // The settings of the operations that log nothing, and of those that do.
  EXPECT_EQ(m->imp_trig(1), 1);
  EXPECT_FLOAT_EQ(m->sweepeff, 0.5f);
  EXPECT_EQ(m->irra_flag(1), 1);
  EXPECT_EQ(m->irr_sca(1), 3);
  EXPECT_EQ(m->irr_noa(1), 1);  // no source number and no default: the HRU's subbasin
  EXPECT_FLOAT_EQ(m->irr_mx(1), 20);
  EXPECT_FLOAT_EQ(m->auto_nstrs(1), 0.9f);
  EXPECT_FLOAT_EQ(m->auto_napp(1), 250);
  EXPECT_FLOAT_EQ(m->auto_nyr(1), 350);
  EXPECT_FLOAT_EQ(m->auto_eff(1), 1.3f);
  EXPECT_EQ(m->irr_flag(1), 1);
  EXPECT_FLOAT_EQ(m->irrefm(1), 1);
  EXPECT_EQ(m->icfrt(1), 1);
  EXPECT_EQ(m->ndcfrt(1), 1);
  EXPECT_EQ(m->iday_fert(1), 2);
  EXPECT_EQ(m->icpst(1), 1);
  EXPECT_EQ(m->ndcpst(1), 0);
  EXPECT_FLOAT_EQ(m->cpst_kg(1), 0.2f);
  EXPECT_EQ(m->igrz(1), 1);
  EXPECT_EQ(m->hrupest(1), 1);
  // The harvest and kill ends the season; the end of year closes it.
  EXPECT_EQ(m->igro(1), 0);
  EXPECT_EQ(m->yr_skip(1), 1);
  EXPECT_EQ(m->nop(1), 18);
  // The soybean planting's heat units of 500 became 1700, also in the schedule.
  EXPECT_FLOAT_EQ(m->phu_plt(1), 1700);
  EXPECT_FLOAT_EQ(m->mgt4op(15, 1), 1700);

  // The management-year change moves past the end of year, back to the first entry.
  change_management_year(*m, 1);
  EXPECT_EQ(m->nop(1), 1);
  EXPECT_EQ(m->yr_skip(1), 0);
  EXPECT_EQ(m->phubase(1), 0);
}

// A schedule of heat-unit entries on an HRU without a crop: the year's
// heat units count.
struct HeatUnitSchedule : ::testing::Test {
  std::unique_ptr<Model> m = plant_model();
  void SetUp() override {
    set_schedule(*m, 1,
                 {{.phu = 0.15f, .code = 12, .s4 = 0.3f},
                  {.phu = 0.15f, .code = 1, .s1 = kCorn, .s4 = 1500},
                  {.phu = 0.6f, .code = 5},
                  {.phu = 0.9f, .code = 13, .s1 = 0}});
  }
};

TEST_F(HeatUnitSchedule, EntriesFireOnlyAboveTheirHeatUnits) {
  m->phubase(1) = 0.15f;
  operatn(*m);
  EXPECT_EQ(m->nop(1), 1) << "exactly the entry's heat units is not enough";
  m->phubase(1) = 0.1501f;
  operatn(*m);
  // Both entries at 0.15 fire; after the planting the crop's own heat units count.
  EXPECT_EQ(m->nop(1), 3);
  EXPECT_EQ(m->igro(1), 1);
  m->phubase(1) = 0.95f;
  operatn(*m);
  EXPECT_EQ(m->nop(1), 3) << "the year's heat units no longer count for a growing crop";
  m->phuacc(1) = 0.61f;
  operatn(*m);
  EXPECT_EQ(m->igro(1), 0);
  EXPECT_EQ(m->phuacc(1), 0);
  EXPECT_EQ(m->phubase(1), 0);
  EXPECT_EQ(m->nop(1), 4);
}

TEST_F(HeatUnitSchedule, YearEndFiresEveryPendingHeatUnitEntry) {
  m->imp_trig(1) = 1;
  change_management_year(*m, 1);
  // Sweeping, planting, harvest and the pothole setting all fired, then
  // the end of year held the pointer until the change moved it on.
  EXPECT_FLOAT_EQ(m->sweepeff, 0.3f);
  EXPECT_EQ(m->igro(1), 0);
  EXPECT_EQ(m->ncrops(2, 1), 1);  // the planting moved the rotation on to its second crop
  EXPECT_EQ(m->imp_trig(1), 0);
  EXPECT_EQ(m->nop(1), 1);
  EXPECT_EQ(m->dorm_flag, 0);
}

TEST(OperationSchedule, EndOfYearTheSameDayStopsTheDay) {
  auto m = plant_model();
  set_schedule(*m, 1,
               {{.day = 130, .code = 12, .s4 = 0.1f},
                {.day = 130, .code = 12, .s4 = 0.2f},
                {.day = 0, .code = 17},
                {.day = 130, .code = 12, .s4 = 0.3f}});
  m->idop(3, 1) = 130;  // the end of year at the date of the entry before it
  operatn(*m);
  EXPECT_FLOAT_EQ(m->sweepeff, 0.2f) << "the two operations of the day in schedule order";
  EXPECT_EQ(m->yr_skip(1), 1);
  EXPECT_EQ(m->nop(1), 3);
}

TEST(OperationSchedule, PointerWrapsAfterTheLastEntry) {
  auto m = plant_model();
  set_schedule(*m, 1, {{.day = 100, .code = 12, .s4 = 0.1f}, {.day = 130, .code = 12, .s4 = 0.2f}}, false);
  m->nop(1) = 2;
  operatn(*m);
  EXPECT_EQ(m->nop(1), 1);
  // A schedule without an end of year, every entry on the same day, fires
  // each entry once and stops.
  set_schedule(*m, 1, {{.day = 130, .code = 12, .s4 = 0.1f}, {.day = 130, .code = 12, .s4 = 0.2f}}, false);
  operatn(*m);
  EXPECT_FLOAT_EQ(m->sweepeff, 0.2f);
  EXPECT_EQ(m->nop(1), 1);
  // An HRU without a schedule has nothing to fire.
  m->nopmx(1) = 0;
  operatn(*m);
  EXPECT_EQ(m->nop(1), 1);
}

TEST(OperationSchedule, OperationsNamingWhatDoesNotExistAreSkippedWithAWarning) {
  ScratchDir dir("mgt_missing");
  auto m = plant_model();
  m->imgt = 1;
  m->io.output_mgt.open((dir.path / "output.mgt").string());
  m->io.screen.open((dir.path / "screen.txt").string());
  set_schedule(*m, 1,
               {{.day = 130, .code = 8},                 // a kill before anything was planted
                {.day = 130, .code = 5},                 // a harvest and kill likewise
                {.day = 130, .code = 1, .s1 = 6},        // a plant number the database does not hold
                {.day = 130, .code = 6, .s1 = 0},        // no tillage implement
                {.day = 130, .code = 3, .s1 = 3},        // a fertiliser beyond the database
                {.day = 130, .code = 4, .s1 = 2},        // a pesticide without a name
                {.day = 130, .code = 99},                // an unknown code
                {.day = 130, .code = 12, .s4 = 0.7f}});  // and one that runs
  operatn(*m);
  EXPECT_FLOAT_EQ(m->sweepeff, 0.7f);
  EXPECT_EQ(m->igro(1), 0);
  EXPECT_EQ(m->idplt(1), 0);
  EXPECT_EQ(m->yr_skip(1), 1);
  m->io.output_mgt.flush();
  m->io.screen.flush();
  const std::string log = slurp(dir.path / "output.mgt");
  // Street sweeping only sets its efficiency: no sweep runs, none is logged.
  EXPECT_EQ(log, "");
  const std::string screen = slurp(dir.path / "screen.txt");
  EXPECT_EQ(std::count(screen.begin(), screen.end(), '\n'), 6) << screen;
  EXPECT_NE(screen.find("HRU 1, year 2001, day 130: operation 1 (code 8) harvests or kills before anything was "
                        "planted; not done"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("operation 3 (code 1) names plant number 6, which the database does not hold"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("operation 6 (code 4) names pesticide number 2"), std::string::npos) << screen;
}

}  // namespace
}  // namespace ws

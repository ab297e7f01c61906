/*
 * Checks the conversions between a day of the year and its month and day of month. Each test loads
 * a table of month ends into a model's ndays; xmon then sets i_mo from iida, icl works from that
 * i_mo, and jdt takes the table itself.
 */
#include "state/calendar.h"

#include <gtest/gtest.h>

#include <memory>

#include "state/model.h"

namespace ws {
namespace {

const int kLeap[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
const int kCommon[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

// ndays counts from 1, so ndays(mo) holds the days before month mo and ndays(13) the length of the
// year.
void use_table(Model& m, const int* t) {
  for (int k = 1; k <= 13; ++k) m.ndays(k) = t[k - 1];
}

int month_of(Model& m, int day) {
  m.iida = day;
  xmon(m);
  return m.i_mo;
}

TEST(Calendar, MonthOfDayInLeapAndCommonYears) {
  auto m = std::make_unique<Model>();
  struct Case {
    const int* table;
    // Days outside the table's year give month 1: day 366 does so with kCommon but is in December
    // with kLeap.
    int day, month;
  } cases[] = {
      {kCommon, 1, 1},  {kCommon, 31, 1},  {kCommon, 32, 2},  {kCommon, 59, 2},   {kCommon, 60, 3},
      {kLeap, 60, 2},   {kCommon, 365, 12}, {kLeap, 366, 12}, {kCommon, 366, 1},  {kLeap, 367, 1},
      {kCommon, 0, 1},  {kCommon, -3, 1},
  };
  for (const Case& c : cases) {
    use_table(*m, c.table);
    EXPECT_EQ(month_of(*m, c.day), c.month) << c.day;
  }
}

TEST(Calendar, EveryMonthEndAndDayOfMonthRoundTrip) {
  auto m = std::make_unique<Model>();
  for (const int* t : {kLeap, kCommon}) {
    use_table(*m, t);
    for (int day = 1; day <= t[12]; ++day) {
      int mo = month_of(*m, day);
      int dom = icl(*m, day);
      EXPECT_GE(dom, 1);
      EXPECT_LE(day, t[mo]);
      // Month ends: the last day of every month is the table entry.
      if (dom == t[mo] - t[mo - 1]) {
        EXPECT_EQ(day, t[mo]);
      }
      // jdt numbers from the table given; its March-on days are one less.
      int back = jdt(m->ndays, dom, mo);
      EXPECT_EQ(back, mo <= 2 ? day : day - 1) << day;
    }
  }
  m->i_mo = 2;
  EXPECT_EQ(icl(*m, 45), 14);
}

TEST(Calendar, ScheduleDatesUseCommonYearNumbering) {
  auto m = std::make_unique<Model>();
  use_table(*m, kLeap);
  struct Case {
    int day, month, expected;
  } cases[] = {{1, 1, 1}, {28, 2, 59}, {29, 2, 60}, {1, 3, 60}, {31, 12, 365}, {5, 0, 0}, {5, 14, 0}, {5, -1, 0}};
  for (const Case& c : cases) EXPECT_EQ(jdt(m->ndays, c.day, c.month), c.expected) << c.day << "/" << c.month;
}

}  // namespace
}  // namespace ws

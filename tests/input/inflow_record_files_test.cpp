// Monthly, yearly and constant inflow-record files.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "command_files_fixture.h"
#include "input/input.h"

namespace ws {
namespace {

using Lines = std::vector<std::string>;

const Lines kHeading = {"Point source 1: treatment plant", "monthly loads", "", "units", "columns", "---"};

// Water of the record of a month: (year - 2000) * 100 + month, so
// 101 for January 2001; quantity q (1 water .. 18 metal 3) of the record
// is 100 * water + q.
int water_of(int year, int month) { return (year - 2000) * 100 + month; }
// Encodes both the record and the column, so a misplaced value shows where it came from: January
// 2001 has water 101, and its third quantity is 10103. The numbers used here are small enough for
// a float to hold them exactly.
real quantity(int water, int q) { return static_cast<real>(100 * water + q); }

// Each value gets a leading space, so the text can follow a month, a year or nothing at all. Tests
// that replace the first value rely on this layout.
std::string record_values(int water) {
  std::string s;
  for (int q = 1; q <= 18; ++q) s += " " + std::to_string(static_cast<int>(quantity(water, q)));
  return s;
}

// `count` monthly records from January of `first_year`, in calendar order.
Lines monthly_records(int first_year, int count) {
  Lines f = kHeading;
  for (int n = 0; n < count; ++n) {
    // Counts months from January of the first year: for 2001, n = 13 gives year 2002 and month 2.
    const int year = first_year + n / 12, month = n % 12 + 1;
    f.push_back(std::to_string(month) + "  " + std::to_string(year) + record_values(water_of(year, month)));
  }
  return f;
}

// `count` yearly records from `first_year`; the water of a year is its
// water_of(year, 0).
Lines yearly_records(int first_year, int count) {
  Lines f = kHeading;
  for (int n = 0; n < count; ++n)
    f.push_back(std::to_string(first_year + n) + record_values(water_of(first_year + n, 0)));
  return f;
}

// The 18 monthly tables in the order of a record.
const Array<real, 3> Model::*const kMonthly[18] = {
    &Model::flomon,   &Model::sedmon,   &Model::orgnmon,   &Model::orgpmon,   &Model::no3mon,    &Model::nh3mon,
    &Model::no2mon,   &Model::minpmon,  &Model::cbodmon,   &Model::disoxmon,  &Model::chlamon,   &Model::solpstmon,
    &Model::srbpstmon, &Model::bactpmon, &Model::bactlpmon, &Model::cmtl1mon, &Model::cmtl2mon, &Model::cmtl3mon};
// Same order as the monthly tables. Index q - 1 must mean the same quantity in all three lists,
// because one loop over q checks them together.
const Array<real, 2> Model::*const kYearly[18] = {
    &Model::floyr,   &Model::sedyr,   &Model::orgnyr,   &Model::orgpyr,   &Model::no3yr,   &Model::nh3yr,
    &Model::no2yr,   &Model::minpyr,  &Model::cbodyr,   &Model::disoxyr,  &Model::chlayr,  &Model::solpstyr,
    &Model::srbpstyr, &Model::bactpyr, &Model::bactlpyr, &Model::cmtl1yr, &Model::cmtl2yr, &Model::cmtl3yr};
const Array<real, 1> Model::*const kConstant[18] = {
    &Model::flocnst,   &Model::sedcnst,   &Model::orgncnst,   &Model::orgpcnst,   &Model::no3cnst,
    &Model::nh3cnst,   &Model::no2cnst,   &Model::minpcnst,   &Model::cbodcnst,   &Model::disoxcnst,
    &Model::chlacnst,  &Model::solpstcnst, &Model::srbpstcnst, &Model::bactpcnst, &Model::bactlpcnst,
    &Model::cmtl1cnst, &Model::cmtl2cnst, &Model::cmtl3cnst};

// Each helper opens the lines on the stream of its kind, sets m->i to the record number and runs
// the reader. The default number is 2, which leaves row 1 free to show writes to the wrong row.
// The tables must have been allocated before.
class InflowRecords : public CommandFileTest {
 protected:
  void read_monthly(const Lines& f, int number = 2) {
    open_as(m->io.rec_mon, "ps1mon.dat", f);
    m->i = number;
    readmon(*m);
  }
  void read_yearly(const Lines& f, int number = 2) {
    open_as(m->io.rec_yr, "ps1yr.dat", f);
    m->i = number;
    readyr(*m);
  }
  void read_constant(const Lines& f, int number = 2) {
    open_as(m->io.rec_cnst, "ps1cnst.dat", f);
    m->i = number;
    readcnst(*m);
  }
};

// Monthly files: where the tables start and end.  Expected water of
// simulated year y, month mo of record file 2; 0 where nothing is stored.
struct MonthlyCase {
  const char* name;
  Lines file;
  std::function<int(int y, int mo)> water;
};

// Puts month and year on one line and the 18 values on the next, so a record has to be read across
// the line end.
Lines split_record_file() {
  Lines f = kHeading;
  for (int month = 1; month <= 3; ++month) {
    f.push_back(std::to_string(month) + " 2001");
    f.push_back(record_values(water_of(2001, month)));
  }
  return f;
}

TEST_F(InflowRecords, MonthlyTablesStartAtTheFirstYearOfTheRun) {
  // Of the 84 records in the first case, 24 precede the run and 48 fill the four years of the
  // tables; the last 12 have no place and must not overwrite anything. The second case has 12 + 5
  // records. In the third, 30 records from January 1995 end in June 1997.
  const MonthlyCase cases[] = {
      // Two years of earlier records are passed over; a two-year run keeps
      // four years: January 2001 and the 47 records after it.
      {"records from two years before the run", monthly_records(1999, 24 + 60),
       [](int y, int mo) { return water_of(2000 + y, mo); }},
      {"file ending in May of the second year", monthly_records(2001, 17),
       [](int y, int mo) { return y == 1 || (y == 2 && mo <= 5) ? water_of(2000 + y, mo) : 0; }},
      // No record of 2001: the last record of the file stays in the first slot.
      {"no record of the first year", monthly_records(1995, 30),
       [](int y, int mo) { return y == 1 && mo == 1 ? water_of(1997, 6) : 0; }},
      {"records split over two lines", split_record_file(),
       [](int y, int mo) { return y == 1 && mo <= 3 ? water_of(2001, mo) : 0; }},
  };
  for (const MonthlyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A two-year run beginning in 2001, with tables allocated anew so that slots no record fills
    // read 0.
    allocate(2);
    read_monthly(c.file);
    for (int y = 1; y <= 4; ++y)
      for (int mo = 1; mo <= 12; ++mo) {
        // Column 1 adds 1 to 100 times the water, but only where a record is expected; an empty
        // slot must be exactly 0. Years before 2000 give negative numbers: June 1997 has water
        // -294 and is stored as -29399.
        ASSERT_EQ(m->flomon(2, y, mo), static_cast<real>(100 * c.water(y, mo) + (c.water(y, mo) ? 1 : 0)))
            << "year " << y << ", month " << mo;
        EXPECT_EQ(m->flomon(1, y, mo), 0.0f);
      }
    EXPECT_FALSE(m->io.rec_mon.is_open());
  }
}

TEST_F(InflowRecords, EveryQuantityLandsInItsOwnTable) {
  allocate(1);
  read_monthly(monthly_records(2001, 2));
  read_yearly(yearly_records(2001, 1));
  read_constant({kHeading[0], kHeading[1], kHeading[2], kHeading[3], kHeading[4], kHeading[5], record_values(7)});
  // The three kinds use different ranges: 10200 + q for February 2001, 10000 + q for the year and
  // 700 + q for the constant. A value in the wrong table or column therefore cannot pass by
  // chance.
  for (int q = 1; q <= 18; ++q) {
    EXPECT_EQ(((*m).*kMonthly[q - 1])(2, 1, 2), quantity(water_of(2001, 2), q)) << "monthly quantity " << q;
    EXPECT_EQ(((*m).*kYearly[q - 1])(2, 1), quantity(water_of(2001, 0), q)) << "yearly quantity " << q;
    EXPECT_EQ(((*m).*kConstant[q - 1])(2), quantity(7, q)) << "constant quantity " << q;
    EXPECT_EQ(((*m).*kConstant[q - 1])(1), 0.0f);
  }
}

TEST_F(InflowRecords, YearlyFileCoveringThreeOfTenYears) {
  allocate(10);
  read_yearly(yearly_records(1998, 6));  // 1998 to 2003
  // The tables reach two years past the ten of the run. The records of 1998 to 2000 are passed
  // over, 2001 to 2003 fill slots 1 to 3, and the other slots stay 0.
  for (int y = 1; y <= 12; ++y)
    EXPECT_EQ(m->floyr(2, y), y <= 3 ? quantity(water_of(2000 + y, 0), 1) : 0.0f) << "year " << y;
  EXPECT_FALSE(m->io.rec_yr.is_open());
}

TEST_F(InflowRecords, YearlyFileWithoutTheFirstYearKeepsItsLastRecord) {
  allocate(2);
  read_yearly(yearly_records(2005, 3));
  // None of the years 2005 to 2007 is the first year of the run, so the reader goes through the
  // whole file and the last record, with water 700, stays in slot 1.
  EXPECT_EQ(m->floyr(2, 1), quantity(water_of(2007, 0), 1));
  for (int y = 2; y <= 4; ++y) EXPECT_EQ(m->floyr(2, y), 0.0f);
}

TEST_F(InflowRecords, ConstantRecordMaySpanLines) {
  allocate(2);
  Lines f = kHeading;
  const std::string values = record_values(3);
  // Looks for a space from the middle onwards, so the split falls between two values and does not
  // cut a number in half.
  const std::size_t half = values.find(' ', values.size() / 2);
  f.push_back(values.substr(0, half));
  // The words after the eighteenth value must not disturb the read, which ends once all values are
  // there.
  f.push_back(values.substr(half) + "   | loads of the plant");
  read_constant(f);
  for (int q = 1; q <= 18; ++q) EXPECT_EQ(((*m).*kConstant[q - 1])(2), quantity(3, q));
  EXPECT_FALSE(m->io.rec_cnst.is_open());
}

// Files that end the run, with the file and line of the fault.
TEST_F(InflowRecords, RejectsShortHeadingsMissingValuesAndMalformedRecords) {
  struct Case {
    const char* name;
    std::function<void()> read;
    const char* file;
    long line;
    const char* problem;
  };
  Lines bad_month = monthly_records(2001, 3);
  bad_month[7] = "2 2001 1.5 x 3";
  Lines short_constant = kHeading;
  short_constant.push_back("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17");
  // Water beyond any river's flow (10^6 m3/s) in every kind of file.
  Lines huge_month = monthly_records(2001, 3);
  // record_values(1) starts with " 101", and dropping these four characters removes just the
  // water. The huge number takes its place, and the other 17 values remain valid.
  huge_month[7] = "2 2001 3e38" + record_values(1).substr(4);
  Lines huge_year = yearly_records(2001, 2);
  // A flow of 10^6 m3/s is 8.64e10 m3 in a day of 86400 s, so 8.65e10 lies just above the limit.
  huge_year[7] = "2002 8.65e10" + record_values(1).substr(4);
  Lines huge_constant = kHeading;
  huge_constant.push_back("1e30" + record_values(1).substr(4));
  const Case cases[] = {
      {"monthly heading of five lines", [this] { read_monthly({"a", "b", "c", "d", "e"}); },
       "ps1mon.dat", 6, "end of file"},
      {"empty yearly file", [this] { read_yearly({}); }, "ps1yr.dat", 1, "end of file"},
      {"malformed monthly value", [&] { read_monthly(bad_month); }, "ps1mon.dat", 8, ""},
      {"constant record of 17 values", [&] { read_constant(short_constant); }, "ps1cnst.dat",
       8, "end of file"},
      {"monthly water of 3e38 m3", [&] { read_monthly(huge_month); }, "ps1mon.dat", 8, "than any river carries"},
      {"yearly water of 8.65e10 m3", [&] { read_yearly(huge_year); }, "ps1yr.dat", 8, "than any river carries"},
      {"constant water of 1e30 m3", [&] { read_constant(huge_constant); }, "ps1cnst.dat", 7,
       "than any river carries"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lambdas only run inside thrown, after this call, so each read meets newly allocated
    // tables.
    allocate(2);
    const InputError e = thrown(c.read);
    EXPECT_EQ(e.file(), c.file);
    EXPECT_EQ(e.line(), c.line) << e.what();
    // An empty expected text is found in every message, so the malformed value is checked by file
    // and line alone.
    EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
  }
}

TEST_F(InflowRecords, RecordNumberOutsideTheTablesIsRejected) {
  // The tables hold record files 1 and 2; the numbers tried are those just outside on both sides
  // and a negative one.
  for (int number : {0, -1, 3}) {
    SCOPED_TRACE(number);
    allocate(2);
    const InputError e = thrown([&] { read_monthly(monthly_records(2001, 12), number); });
    EXPECT_EQ(e.file(), "ps1mon.dat");
    EXPECT_EQ(e.text(), std::to_string(number));
    EXPECT_NE(e.problem().find("outside 1 to 2"), std::string::npos) << e.what();
    EXPECT_NE(thrown([&] { read_yearly(yearly_records(2001, 2), number); }).problem().find("outside 1 to 2"),
              std::string::npos);
    // The file has headings but no record. Getting the range message instead of an end of file
    // shows that the number is checked before the values are read.
    EXPECT_NE(thrown([&] { read_constant(kHeading, number); }).problem().find("outside 1 to 2"), std::string::npos);
  }
}

// The example project's point source: a treatment plant's monthly loads
// for the three simulated years.
TEST_F(InflowRecords, ExamplePointSourceFillsTheThreeYears) {
  allocate(3);
  copy_example("ps1mon.dat");
  m->io.rec_mon.open("ps1mon.dat");
  m->i = 1;
  readmon(*m);
  // A three-year run has tables of five years; the two beyond the run must stay empty.
  for (int y = 1; y <= 5; ++y)
    for (int mo = 1; mo <= 12; ++mo) {
      SCOPED_TRACE(std::to_string(y) + "/" + std::to_string(mo));
      if (y > 3) {
        EXPECT_EQ(m->flomon(1, y, mo), 0.0f);
        continue;
      }
      EXPECT_GT(m->flomon(1, y, mo), 400.0f);  // m3/day of a village of 1500
      EXPECT_LT(m->flomon(1, y, mo), 550.0f);
      // Concentrations of a secondary effluent: load / water in mg/L.
      const real nitrate = m->no3mon(1, y, mo) / m->flomon(1, y, mo) * 1000.0f;
      // A load in kg divided by water in m3 and multiplied by 1000 is in mg/L, so the bounds are 5
      // and 25 mg/L.
      EXPECT_GT(nitrate, 5.0f);
      EXPECT_LT(nitrate, 25.0f);
      EXPECT_EQ(m->chlamon(1, y, mo), 0.0f);
    }
}

}  // namespace
}  // namespace ws

// The land-use update schedule "lup.dat".
#include <gtest/gtest.h>

#include <string>

#include "input/input.h"
#include "startup_input_fixture.h"

namespace ws {
namespace {

class LandUseSchedule : public InScratchDirectory {
 protected:
  // Writes "lup.dat" (unless content is null) and the update files its
  // records name, opens it as the control-file reader does and reads it;
  // returns what went to standard output.
  std::string read(const char* content) {
    m = sized_model({});
    if (content != nullptr) {
      write("lup.dat", content);
      write_named_files(content);
    }
    m->io.lup.open("lup.dat");
    return standard_output_of([&] { readlup(*m); });
  }
  // An update file for every record's name (columns 22-34, as written).
  static void write_named_files(const std::string& content) {
    std::size_t b = 0;
    while (b < content.size()) {
      std::size_t e = content.find('\n', b);
      if (e == std::string::npos) e = content.size();
      const std::string line = content.substr(b, e - b);
      b = e + 1;
      if (line.size() <= 21) continue;
      std::string name = line.substr(21, 13);
      name.erase(name.find_last_not_of(" \r") + 1);
      if (!name.empty()) write(name, "land-use update\n");
    }
  }
  std::unique_ptr<Model> m;
};

// Columns: 1-5 update, 6-10 month, 11-15 day, 16-20 year, 22-34 file.
TEST_F(LandUseSchedule, RecordsGiveDateYearAndNameByUpdateNumber) {
  const std::string out = read(
      "    1    6    1 2002 lu2002.dat\n"
      "    2    2   29 2003 leap.dat\n"
      "    3    3    1 2003  Upper.LUP\n"
      "    4    1    1 2004 first.dat\n"
      "    5   12   31 2004 last.dat\n");
  EXPECT_EQ(out, "");
  struct Row {
    int n, day, year;
    const char* name;
  };
  // Days of year as in a year without 29 February: 29 February and 1 March are both day 60.
  const Row rows[] = {{1, 152, 2002, "lu2002.dat"}, {2, 60, 2003, "leap.dat"},  {3, 60, 2003, " Upper.LUP"},
                      {4, 1, 2004, "first.dat"},    {5, 365, 2004, "last.dat"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.n);
    EXPECT_EQ(m->ida_lup(r.n), r.day);
    EXPECT_EQ(m->iyr_lup(r.n), r.year);
    // The name is kept as written, case and leading blank included.
    EXPECT_EQ(m->fname(r.n).str(), r.name);
  }
  EXPECT_EQ(m->ida_lup(6), 0);
  EXPECT_TRUE(m->io.lup.is_open());
}

TEST_F(LandUseSchedule, UpdateZeroEndsTheScheduleAndALaterLineReplacesAnEarlier) {
  read("    1    6    1 2002 a.dat\n"
       "    1    7    1 2002 b.dat\n"
       "    0    0    0    0\n"
       "    2    1    1 2003 c.dat\n");
  EXPECT_EQ(m->fname(1).str(), "b.dat");
  EXPECT_EQ(m->ida_lup(1), 182);
  EXPECT_EQ(m->iyr_lup(2), 0);
  EXPECT_TRUE(m->fname(2).blank());
}

TEST_F(LandUseSchedule, MissingOrEmptyScheduleHoldsNoUpdate) {
  for (const char* content : {static_cast<const char*>(nullptr), ""}) {
    read(content);
    EXPECT_EQ(m->ida_lup(1), 0);
    EXPECT_EQ(m->iyr_lup(1), 0);
    EXPECT_TRUE(m->fname(1).blank());
  }
}

// A record that cannot be read is passed over with a warning; it does not
// overwrite the update of the record before it.
TEST_F(LandUseSchedule, MalformedRecordIsSkippedWithAWarning) {
  const std::string out = read(
      "    1    6    1 2002 a.dat\n"
      "    x    7    1 2002 b.dat\n"
      "    2    8    1 2o02 c.dat\n"
      "    3    1    1 2003 d.dat\n");
  EXPECT_EQ(m->fname(1).str(), "a.dat");
  EXPECT_EQ(m->ida_lup(1), 152);
  EXPECT_TRUE(m->fname(2).blank());
  EXPECT_EQ(m->fname(3).str(), "d.dat");
  EXPECT_NE(out.find("lup.dat, line 2"), std::string::npos) << out;
  EXPECT_NE(out.find("lup.dat, line 3"), std::string::npos) << out;
  EXPECT_NE(out.find("skipped"), std::string::npos) << out;
}

// A record of an update number without a place in the schedule, or dated
// on no day of the calendar (an update that would never come, or come on
// another day), ends the run at its line.
TEST_F(LandUseSchedule, RecordsOfNoUpdateOrOfNoDayAreRejected) {
  const struct {
    const char* record;
    const char* problem;
  } cases[] = {
      {"   51    7    1 2002 b.dat", "1 to 50"},
      {"   -1    7    1 2002 b.dat", "1 to 50"},
      {"    2   13    1 2003 b.dat", "no day of the year"},
      {"    2    0    1 2003 b.dat", "no day of the year"},
      {"    2    7   99 2003 b.dat", "no day of the year"},
      {"    2    2   30 2003 b.dat", "no day of the year"},
      {"    2    6    0 2003 b.dat", "no day of the year"},
      {"    2   -1   10 2003 b.dat", "no day of the year"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    m = sized_model({});
    write("lup.dat", std::string("    1    6    1 2002 a.dat\n") + c.record + "\n");
    write("a.dat", "land-use update\n");
    write("b.dat", "land-use update\n");
    m->io.lup.open("lup.dat");
    const InputError e = input_error_of([&] { readlup(*m); });
    EXPECT_EQ(e.file(), "lup.dat");
    EXPECT_EQ(e.line(), 2);
    EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
  }
}

// An update file that is not there ends the run when the schedule is
// read, naming the record that names it.
TEST_F(LandUseSchedule, MissingUpdateFileNamesTheRecord) {
  m = sized_model({});
  write("lup.dat", "    1    6    1 2002 a.dat\n    2    7    1 2002 gone.dat\n");
  write("a.dat", "land-use update\n");
  m->io.lup.open("lup.dat");
  const InputError e = input_error_of([&] { readlup(*m); });
  EXPECT_EQ(std::string(e.what()), "lup.dat, line 2: the file named here does not exist: \"gone.dat\"");
}

}  // namespace
}  // namespace ws

namespace ws {
namespace {

// The example project's schedule names an update file of the project
// with one new fraction for each of its eight HRUs.
TEST_F(LandUseSchedule, ExampleProjectSchedule) {
  const std::string dir = std::string(WS_SOURCE_DIR) + "/examples/small_watershed/";
  const std::string out = read(slurp(dir + "lup.dat").c_str());
  EXPECT_EQ(out, "");
  EXPECT_EQ(m->ida_lup(1), 182);
  EXPECT_EQ(m->iyr_lup(1), 2002);
  EXPECT_TRUE(m->fname(2).blank());
  const std::string update = slurp(dir + m->fname(1).str());
  ASSERT_FALSE(update.empty());

  // Every subbasin's fractions still add up to 1: the three sum to 3.
  write("update.dat", update);
  TextReader in("update.dat");
  in.skip();
  float total = 0;
  for (int j = 1; j <= 8; ++j) {
    int hru = 0;
    float fraction = 0;
    in.free(hru, fraction);
    EXPECT_EQ(hru, j);
    total += fraction;
  }
  EXPECT_NEAR(total, 3, 1e-5);
  EXPECT_FALSE(in.free_to_end());
}

}  // namespace
}  // namespace ws

// The atmospheric deposition input in its three modes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/items.h"
#include "input/input.h"
#include "startup_input_fixture.h"

namespace ws {
namespace {

const char* kTitles = "Deposition of a test\ntitle 2\ntitle 3\ntitle 4\ntitle 5\n";

class DepositionFile : public InScratchDirectory {
 protected:
  // A record for `subbasins` subbasins, deposition mode `mode`, a run from
  // day `idaf` of 2001, the file named "Atmo.dat" holding `content`
  // (no file named when content is null).
  void prepare(int mode, const char* content, int subbasins = 5, int idaf = 1, int nbyr = 2) {
    m = sized_model({.msub = subbasins});
    m->subtot = subbasins;
    m->iatmodep = mode;
    m->rcn_sub_bsn = 1.5f;
    m->iyr = 2001;
    m->idaf = idaf;
    m->nbyr = nbyr;
    if (content != nullptr) {
      write("Atmo.dat", content);
      m->atmofile = "Atmo.dat";
    }
  }
  std::unique_ptr<Model> m;
};

TEST_F(DepositionFile, NoFileKeepsTheBasinConcentrationOfNitrate) {
  for (int idaf : {0, 45}) {
    prepare(0, nullptr, 5, idaf);
    m->rammo_sub(2) = 3;  // left by nothing: no file means no ammonium
    readatmodep(*m);
    EXPECT_EQ(m->id1, idaf < 1 ? 1 : idaf);
    for (int s = 1; s <= 5; ++s) {
      EXPECT_EQ(m->rcn_sub(s), 1.5f);
      EXPECT_EQ(m->rammo_sub(s), 0);
      EXPECT_EQ(m->drydep_nh4(s), 0);
      EXPECT_EQ(m->drydep_no3(s), 0);
    }
  }
}

// Columns 1-8 are not read; four fields of 10 columns, three implied decimals.
TEST_F(DepositionFile, AnnualValuesFillTheSubbasinsTheFileReaches) {
  prepare(0, (std::string(kTitles) +
              "sub 1       0.400     0.350     2.100     1.800\n"
              "sub 2         400       350      2100      1800\n"
              "sub 3       0.500\n")
                 .c_str());
  readatmodep(*m);
  EXPECT_FLOAT_EQ(m->rammo_sub(1), 0.4f);
  EXPECT_FLOAT_EQ(m->rcn_sub(1), 0.35f);
  EXPECT_FLOAT_EQ(m->drydep_nh4(1), 2.1f);
  EXPECT_FLOAT_EQ(m->drydep_no3(1), 1.8f);
  EXPECT_FLOAT_EQ(m->rammo_sub(2), 0.4f);
  EXPECT_FLOAT_EQ(m->drydep_no3(2), 1.8f);
  // A short line: the fields beyond its end are blank.
  EXPECT_FLOAT_EQ(m->rammo_sub(3), 0.5f);
  EXPECT_EQ(m->rcn_sub(3), 0);
  for (int s = 4; s <= 5; ++s) {
    EXPECT_EQ(m->rcn_sub(s), 1.5f);
    EXPECT_EQ(m->rammo_sub(s), 0);
  }
  EXPECT_FALSE(m->io.atmo_file.is_open());
}

std::string series_line(int months, float first) {
  std::string s;
  char buf[16];
  for (int k = 0; k < months; ++k) {
    std::snprintf(buf, sizeof buf, "%10.3f", first + k);
    s += buf;
  }
  return s + "\n";
}

TEST_F(DepositionFile, MonthlySeriesOfEverySubbasin) {
  std::string text = std::string(kTitles) + "     3  2001\n";
  for (int s = 1; s <= 2; ++s) {
    text += series_line(24, 100 * s);        // ammonium in rain
    text += series_line(24, 100 * s + 50);   // nitrate in rain
    text += series_line(12, 1000 * s);       // dry ammonium: only the first year given
    text += series_line(24, 1000 * s + 500);  // dry nitrate
  }
  prepare(1, text.c_str(), 2);
  readatmodep(*m);
  EXPECT_EQ(m->mo_atmo1, 3);
  EXPECT_EQ(m->iyr_atmo1, 2001);
  EXPECT_FLOAT_EQ(m->rammo_mo(1, 1), 100);
  EXPECT_FLOAT_EQ(m->rammo_mo(24, 1), 123);
  EXPECT_FLOAT_EQ(m->rcn_mo(13, 2), 262);
  EXPECT_FLOAT_EQ(m->drydep_nh4_mo(12, 2), 2011);
  EXPECT_EQ(m->drydep_nh4_mo(13, 2), 0);
  EXPECT_FLOAT_EQ(m->drydep_no3_mo(24, 2), 2523);
  EXPECT_EQ(m->rammo_mo(25, 1), 0);
  EXPECT_FALSE(m->io.atmo_file.is_open());
}

// Daily records of (year, day, 4 values per subbasin) from day `first` of 2001 on.
std::string daily_records(int first, int days, int stations, bool split = false) {
  std::string s = std::string(kTitles) + std::to_string(stations) + "   | stations\n";
  for (int d = first; d < first + days; ++d) {
    s += "2001 " + std::to_string(d);
    for (int k = 1; k <= 4 * stations; ++k) {
      if (split && k == 3) s += "\n";
      s += " " + std::to_string(d) + "." + std::to_string(k);
    }
    s += "\n";
  }
  return s;
}

// The next record as the day loop reads it.
std::vector<float> next_record(Model& m, int& year, int& day) {
  std::vector<float> v(4 * static_cast<std::size_t>(m.matmo));
  m.io.atmo_file.free(year, day, items(v.data(), static_cast<long>(v.size())));
  return v;
}

TEST_F(DepositionFile, DailyRecordsAreLeftAtTheRunsFirstDay) {
  struct Case {
    const char* what;
    int idaf, first;
    bool split;
  };
  const Case cases[] = {
      {"records from ten days before", 20, 10, false},
      {"first record on the first day", 20, 20, false},
      {"a run from day 0 starts on day 1", 0, 1, false},
      {"records over two lines", 20, 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare(2, daily_records(c.first, 30, 2, c.split).c_str(), 3, c.idaf);
    readatmodep(*m);
    EXPECT_EQ(m->matmo, 2);
    ASSERT_TRUE(m->io.atmo_file.is_open());
    int year = 0, day = 0;
    std::vector<float> v = next_record(*m, year, day);
    EXPECT_EQ(year, 2001);
    EXPECT_EQ(day, m->id1);
    EXPECT_FLOAT_EQ(v[0], m->id1 + 0.1f);
    EXPECT_FLOAT_EQ(v[7], m->id1 + 0.8f);
    next_record(*m, year, day);
    EXPECT_EQ(day, m->id1 + 1);
  }
}

TEST_F(DepositionFile, DailyScanStopsAtARecordWithoutDate) {
  prepare(2, (std::string(kTitles) + "1\n2001 5 1 2 3 4\n0 0 9 9 9 9\n2001 20 1 2 3 4\n").c_str(), 3, 20);
  readatmodep(*m);
  int year = 0, day = 0;
  next_record(*m, year, day);
  EXPECT_EQ(day, 20);
  EXPECT_EQ(m->io.atmo_file.line_number(), 9);
}

// A year near the largest integer is a record with a date (its sum with
// the day must not overflow into "no date"): the scan passes over it.
TEST_F(DepositionFile, DailyScanPassesOverAYearNearTheLargestInteger) {
  prepare(2, (std::string(kTitles) + "1\n2147483647 5 1 2 3 4\n2001 20 1 2 3 4\n").c_str(), 3, 20);
  readatmodep(*m);
  int year = 0, day = 0;
  next_record(*m, year, day);
  EXPECT_EQ(year, 2001);
  EXPECT_EQ(day, 20);
}

TEST_F(DepositionFile, InputThatCannotServeTheRunIsRejected) {
  std::string long_series = std::string(kTitles) + "     1  2001\n";
  struct Case {
    const char* what;
    int mode;
    std::string content;  // empty: no file named
    int nbyr;
    const char* file;
    long line;
    const char* problem;
  };
  const Case cases[] = {
      {"monthly mode without a file", 1, "", 2, "file.cio", 0, "names none"},
      {"daily mode without a file", 2, "", 2, "file.cio", 0, "names none"},
      {"monthly series longer than the table", 1, long_series, 51, "Atmo.dat", 7, "600-month"},
      {"more daily stations than subbasins", 2, daily_records(1, 3, 4), 2, "Atmo.dat", 6, "more subbasins"},
      {"a title line missing", 0, "one title\n", 2, "Atmo.dat", 0, "end of file"},
      {"a malformed annual value", 0, std::string(kTitles) + "sub 1       0.4x0\n", 2, "Atmo.dat", 6, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare(c.mode, c.content.empty() ? nullptr : c.content.c_str(), 3, 1, c.nbyr);
    const InputError e = input_error_of([&] { readatmodep(*m); });
    EXPECT_EQ(e.file(), c.file);
    if (c.line > 0) {
      EXPECT_EQ(e.line(), c.line);
    }
    EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
  }

  prepare(0, nullptr);
  m->atmofile = "missing.dat";
  const InputError e = input_error_of([&] { readatmodep(*m); });
  // Named at the line of file.cio that gives the name.
  EXPECT_EQ(e.file(), "file.cio");
  EXPECT_EQ(e.line(), 73);
  EXPECT_EQ(e.text(), "missing.dat");
  EXPECT_NE(e.problem().find("does not exist"), std::string::npos) << e.what();
}

}  // namespace
}  // namespace ws

namespace ws {
namespace {

TEST_F(DepositionFile, ExampleProjectGivesAnnualValuesForItsThreeSubbasins) {
  const std::string text = slurp(std::string(WS_SOURCE_DIR) + "/examples/small_watershed/atmo.dat");
  prepare(0, text.c_str(), 3);
  readatmodep(*m);
  for (int s = 1; s <= 3; ++s) {
    SCOPED_TRACE(s);
    EXPECT_GT(m->rammo_sub(s), 0.2f);
    EXPECT_LT(m->rammo_sub(s), 1.0f);
    EXPECT_GT(m->rcn_sub(s), 0.2f);
    EXPECT_LT(m->rcn_sub(s), 1.0f);
    // Dry deposition of a few kg N/ha a year.
    EXPECT_GT(m->drydep_nh4(s) + m->drydep_no3(s), 1.0f);
    EXPECT_LT(m->drydep_nh4(s) + m->drydep_no3(s), 6.0f);
  }
  EXPECT_FLOAT_EQ(m->rammo_sub(1), 0.4f);
  EXPECT_FLOAT_EQ(m->drydep_no3(3), 2.1f);
}

}  // namespace
}  // namespace ws

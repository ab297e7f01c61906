// The forecast statistics file.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "input/input.h"
#include "startup_input_fixture.h"

namespace ws {
namespace {

using Months = std::array<float, 12>;

Months all(float v) {
  Months a;
  a.fill(v);
  return a;
}

std::string monthly_line(const Months& v) {
  std::string s;
  char buf[16];
  for (float x : v) {
    std::snprintf(buf, sizeof buf, "%6.2f", x);
    s += buf;
  }
  return s + "\n";
}

// The ten data lines of one region.
struct Region {
  int number = 1;
  Months tmax = all(20), tmin = all(8), sdmax = all(3), sdmin = all(2.5f);
  Months pcpmm = all(60), pcpsd = all(9), skew = all(1.5f), p_dry = all(0.2f), p_wet = all(0.5f), wet_days = all(9);

  std::string text() const {
    char head[16];
    std::snprintf(head, sizeof head, "%6d", number);
    return "Forecast region\n" + std::string(head) + "\n" + monthly_line(tmax) + monthly_line(tmin) +
           monthly_line(sdmax) + monthly_line(sdmin) + monthly_line(pcpmm) + monthly_line(pcpsd) +
           monthly_line(skew) + monthly_line(p_dry) + monthly_line(p_wet) + monthly_line(wet_days);
  }
};

std::string forecast_file(int declared, std::initializer_list<Region> regions) {
  char head[16];
  std::snprintf(head, sizeof head, "%6d", declared);
  std::string s = "Forecast statistics of a test\n" + std::string(head) + "\n";
  for (const Region& r : regions) s += r.text();
  return s;
}

class ForecastFile : public InScratchDirectory {
 protected:
  void read(const std::string& content, int msub = 3) {
    m = sized_model({.msub = msub});
    write("fcst.dat", content);
    m->io.fcst.open("fcst.dat");
    readfcst(*m);
  }
  std::unique_ptr<Model> m;
};

TEST_F(ForecastFile, StatisticsOfARegionAndTheDerivedWetDays) {
  Region r;
  r.number = 2;
  r.tmax[6] = 27.5f;  // July
  r.tmin[0] = -6.25f;  // January
  // January: both probabilities given.  February: none, nor wet days.
  // March: none, 20 wet days, 1 mm in the month, skew 0.
  r.p_dry[1] = 0;
  r.p_wet[1] = 0;
  r.wet_days[1] = 0;
  r.p_dry[2] = 0;
  r.p_wet[2] = 0;
  r.wet_days[2] = 20;
  r.pcpmm[2] = 1;
  r.skew[2] = 0;
  read(forecast_file(1, {r}));

  EXPECT_FLOAT_EQ(m->ftmpmx(7, 2), 27.5f);
  EXPECT_FLOAT_EQ(m->ftmpmx(1, 2), 20);
  EXPECT_FLOAT_EQ(m->ftmpmn(1, 2), -6.25f);
  EXPECT_FLOAT_EQ(m->ftmpstdmx(5, 2), 3);
  EXPECT_FLOAT_EQ(m->ftmpstdmn(5, 2), 2.5f);
  EXPECT_FLOAT_EQ(m->fpcp_stat(5, 2, 2), 9);
  EXPECT_FLOAT_EQ(m->fpcp_stat(5, 3, 2), 1.5f);
  EXPECT_EQ(m->i, 2);

  // January, 31 days: 31 x 0.2 / (0.2 + 1 - 0.5) wet days.
  const float wet = 31 * 0.2f / 0.7f;
  EXPECT_NEAR(m->fpr_w(3, 1, 2), wet / 31, 1e-6);
  EXPECT_NEAR(m->fpr_w(3, 1, 2), 0.2857, 1e-4);
  EXPECT_NEAR(m->fpcp_stat(1, 1, 2), 60 / wet, 1e-4);
  EXPECT_FLOAT_EQ(m->fpr_w(1, 1, 2), 0.2f);
  EXPECT_FLOAT_EQ(m->fpr_w(2, 1, 2), 0.5f);

  // February has 29 days while the input is read; no wet days means 0.1.
  EXPECT_FLOAT_EQ(m->fpr_w(1, 2, 2), 0.075f / 29);
  EXPECT_FLOAT_EQ(m->fpr_w(2, 2, 2), 0.075f / 29 + 0.25f);
  EXPECT_FLOAT_EQ(m->fpr_w(3, 2, 2), 0.1f / 29);
  EXPECT_FLOAT_EQ(m->fpcp_stat(2, 1, 2), 60 / 0.1f);

  // March: the mean of a wet day is 1 mm over 20 days; the skew is raised to 0.2.
  EXPECT_FLOAT_EQ(m->fpcp_stat(3, 1, 2), 0.05f);
  EXPECT_FLOAT_EQ(m->fpcp_stat(3, 3, 2), 0.2f);
  EXPECT_FLOAT_EQ(m->fpr_w(1, 3, 2), 0.75f * 20 / 31);

  // Other regions are untouched, and the file is closed.
  EXPECT_EQ(m->ftmpmx(1, 1), 0);
  EXPECT_EQ(m->ftmpmx(1, 3), 0);
  EXPECT_FALSE(m->io.fcst.is_open());
}

TEST_F(ForecastFile, RegionNumbersBelowOneFillRegionOneAndALaterRegionReplaces) {
  Region a, b, c;
  a.number = 0;
  a.tmax = all(11);
  b.number = -4;
  b.tmax = all(12);
  c.number = 3;
  c.tmax = all(13);
  read(forecast_file(3, {a, c, b}));
  EXPECT_FLOAT_EQ(m->ftmpmx(1, 1), 12);
  EXPECT_FLOAT_EQ(m->ftmpmx(1, 3), 13);
  EXPECT_EQ(m->i, 1);
}

TEST_F(ForecastFile, FieldsWithoutADecimalPointHaveTwoDecimals) {
  std::string text = forecast_file(1, {Region{}});
  // The first maximum temperature of the region (line 5 of the file).
  const std::size_t at = text.find(" 20.00");
  text.replace(at, 6, "  2150");
  read(text);
  EXPECT_FLOAT_EQ(m->ftmpmx(1, 1), 21.5f);
  EXPECT_FLOAT_EQ(m->ftmpmx(2, 1), 20);
}

TEST_F(ForecastFile, NoRegionReadsNothingMore) {
  read(forecast_file(0, {Region{}}));
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(m->ftmpmx(1, r), 0);
    EXPECT_EQ(m->fpr_w(3, 1, r), 0);
  }
  EXPECT_EQ(m->i, 0);
}

TEST_F(ForecastFile, BadFilesEndTheRun) {
  Region far;
  far.number = 4;
  struct Case {
    const char* what;
    std::string text;
    long line;
    const char* problem;
  };
  const std::string one = forecast_file(1, {Region{}});
  const Case cases[] = {
      {"region beyond the subbasins", forecast_file(1, {far}), 4, "beyond"},
      {"fewer regions than declared", forecast_file(2, {Region{}}), 0, "end of file"},
      {"a letter in a data field", one.substr(0, one.find(" 20.00")) + "  2x.0" + one.substr(one.find(" 20.00") + 6),
       5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m = sized_model({.msub = 3});
    write("fcst.dat", c.text);
    m->io.fcst.open("fcst.dat");
    const InputError e = input_error_of([&] { readfcst(*m); });
    EXPECT_EQ(e.file(), "fcst.dat");
    if (c.line > 0) {
      EXPECT_EQ(e.line(), c.line);
    }
    EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
  }
}

// A forecast file that is not there: the message names the line of
// "file.cio" that names it.
TEST_F(ForecastFile, MissingFileNamesTheControlFileLine) {
  m = sized_model({.msub = 3});
  m->io.fcst.open("absent.dat");
  const InputError e = input_error_of([&] { readfcst(*m); });
  EXPECT_EQ(std::string(e.what()), "file.cio, line 45: the file named here does not exist: \"absent.dat\"");
}

}  // namespace
}  // namespace ws

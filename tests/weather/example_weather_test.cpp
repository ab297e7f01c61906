// The measured weather of the example project, read day by day through
// the whole run as the daily weather driver reads it.
#include <gtest/gtest.h>

#include <filesystem>

#include "state/calendar.h"
#include "state/model.h"
#include "weather/weather.h"
#include "weather/weather_fixture.h"

namespace ws {
namespace {

TEST(ExampleWeather, ThreeYearsOfTheSmallWatershedsGages) {
  WeatherDir dir("example_weather");
  const std::filesystem::path example = std::filesystem::path(WS_SOURCE_DIR) / "examples" / "small_watershed";
  for (const char* f : {"pcp1.pcp", "tmp1.tmp"}) std::filesystem::copy_file(example / f, dir.dir.path / f);

  // Three subbasins of two HRUs, each subbasin on its own gage of one
  // precipitation and one temperature file; the rest generated.
  auto m = weather_model({.subbasins = 3, .hrus_per_subbasin = 2, .gages = 3});
  Model& r = *m;
  measure_precipitation(r, {"pcp1.pcp"}, 3, 3);
  measure_temperature(r, {"tmp1.tmp"}, 3, 3);
  for (int i = 1; i <= 3; ++i) r.irgage(i) = r.itgage(i) = i;
  openwth(r);
  EXPECT_EQ(r.elevp(1), 302);
  EXPECT_EQ(r.elevt(3), 238);

  for (int k = 1; k <= 13; ++k) r.ndays(k) = r.ndays_noleap(k);
  for (int year = 2001; year <= 2003; ++year) {
    double pcp[4] = {0, 0, 0, 0}, tav[4] = {0, 0, 0, 0};
    for (int d = 1; d <= 365; ++d) {
      r.iyr = year;
      r.id1 = 1;
      r.i = r.iida = d;
      xmon(r);
      start_of_day(r);
      clicon(r);
      for (int j = 1; j <= r.nhru; ++j) {
        ASSERT_GE(r.subp(j), 0.0f) << year << " " << d;
        ASSERT_GT(r.tmx(j), r.tmn(j)) << year << " " << d;
        ASSERT_GT(r.tmn(j), -40.0f);
        ASSERT_LT(r.tmx(j), 42.0f);
        ASSERT_GT(r.hru_ra(j), 0.0f);
        ASSERT_GT(r.rhd(j), 0.0f);
        ASSERT_LT(r.rhd(j), 1.0f);
      }
      EXPECT_EQ(r.subp(2), r.subp(1));
      for (int i = 1; i <= 3; ++i) {
        pcp[i] += r.subp(r.hru1(i));
        tav[i] += r.tmpav(r.hru1(i)) / 365.0;
      }
    }
    // A humid-continental climate: some 700 to 1100 mm a year, a mean
    // temperature of 6 to 11 C.
    for (int i = 1; i <= 3; ++i) {
      EXPECT_GT(pcp[i], 600.0) << year << " gage " << i;
      EXPECT_LT(pcp[i], 1200.0) << year << " gage " << i;
      EXPECT_GT(tav[i], 6.0) << year << " gage " << i;
      EXPECT_LT(tav[i], 11.0) << year << " gage " << i;
    }
  }
  // The files end with the run.
  EXPECT_EQ(r.io.pcp(1).line_number(), r.io.pcp(1).line_count());
  EXPECT_EQ(r.io.tmp(1).line_number(), r.io.tmp(1).line_count());
}

}  // namespace
}  // namespace ws

#include <gtest/gtest.h>

#include <cmath>

#include "state/model.h"
#include "weather/weather.h"
#include "weather/weather_fixture.h"

namespace ws {
namespace {

// One day of the driver, from the start-of-day reset on.
void day(Model& m) {
  start_of_day(m);
  clicon(m);
}

TEST(WeatherDriver, TheSubbasinsFirstHruGeneratesAndTheOthersCopy) {
  auto m = weather_model({.subbasins = 2, .hrus_per_subbasin = 3, .steps = 24});
  Model& r = *m;
  for (int mon = 1; mon <= 12; ++mon)
    for (int i = 1; i <= 2; ++i) r.pr_w(1, mon, i) = r.pr_w(2, mon, i) = 1.0f;  // wet: steps to copy
  openwth(r);
  // Subbasin 2 generates with its own streams: give its first HRU other seeds.
  for (int s = 1; s <= 10; ++s) r.rndseed(s, 4) += 12345;
  for (int d = 0; d < 5; ++d) {
    day(r);
    for (int j : {2, 3}) {
      EXPECT_EQ(r.subp(j), r.subp(1));
      EXPECT_EQ(r.tmx(j), r.tmx(1));
      EXPECT_EQ(r.tmn(j), r.tmn(1));
      EXPECT_EQ(r.rhd(j), r.rhd(1));
      EXPECT_EQ(r.hru_ra(j), r.hru_ra(1));
      EXPECT_EQ(r.hru_rmx(j), r.hru_rmx(1));
      EXPECT_EQ(r.dayl(j), r.dayl(1));
      EXPECT_EQ(r.npcp(j), r.npcp(1));
      EXPECT_EQ(r.u10(j), r.u10(1));
      for (int k = 1; k <= 24; ++k) {
        EXPECT_EQ(r.rainsub(j, k), r.rainsub(1, k));
        EXPECT_EQ(r.frad(j, k), r.frad(1, k));
      }
      EXPECT_EQ(r.rndseed(r.idg(1), j), r.rndseed(r.idg(1), 5));  // the copies drew nothing
    }
    EXPECT_NE(r.subp(4), r.subp(1));
    EXPECT_FLOAT_EQ(r.tmpav(1), (r.tmx(1) + r.tmn(1)) / 2);
    // The generated storm of the day: its steps make the day's rain.
    double sum = 0;
    for (int k = 1; k <= 24; ++k) sum += r.rainsub(4, k);
    EXPECT_NEAR(sum, r.subp(4), 1e-4 * r.subp(4));
    next_day(r);
  }
}

TEST(WeatherDriver, MeasuredTemperatureIsNeverCopied) {
  WeatherDir dir("clicon_tmp");
  dir.write("t.tmp", {"t", "t", "t", line("%7s%10d%10d", "", 200, 300),
                      line("%4d%3d%5.1f%5.1f%5.1f%5.1f", 2001, 1, 11.0f, 1.0f, 14.0f, 4.0f)});
  auto m = weather_model({.subbasins = 1, .hrus_per_subbasin = 2});
  Model& r = *m;
  measure_temperature(r, {"t.tmp"}, 2, 2);
  openwth(r);
  // Two HRUs of one subbasin on different gages (not a layout the subbasin
  // reader makes, but it shows which values travel).
  r.itgage(1) = 1;
  r.ipet = 2;
  day(r);
  EXPECT_FLOAT_EQ(r.tmx(1), 11.0f);
  EXPECT_FLOAT_EQ(r.tmx(2), 11.0f);
  EXPECT_EQ(r.subp(2), r.subp(1));
  // Wind is neither read nor generated without Penman-Monteith.
  EXPECT_EQ(r.u10(1), 0.0f);
  EXPECT_EQ(r.u10(2), 0.0f);
}

TEST(WeatherDriver, ClimateChangeOffsets) {
  struct Case {
    float rfinc, tmpinc, radinc, huminc, rhd_set;  // rhd_set < 0: the generated humidity
    bool dry, humid;
  } cases[] = {
      {-100.0f, 0.0f, 0.0f, 0.1f, -1, true, false},
      {-150.0f, 2.0f, -100.0f, 0.5f, -1, true, true},
      {50.0f, -1.5f, 3.0f, -2.0f, -1, false, false},
  };
  for (const Case& c : cases) {
    auto m = weather_model({.subbasins = 1, .hrus_per_subbasin = 1, .steps = 24});
    auto ref = weather_model({.subbasins = 1, .hrus_per_subbasin = 1, .steps = 24});
    for (auto* x : {&*m, &*ref}) {
      for (int mon = 1; mon <= 12; ++mon) x->pr_w(1, mon, 1) = x->pr_w(2, mon, 1) = 1.0f;
      openwth(*x);
    }
    for (int mon = 1; mon <= 12; ++mon) {
      m->rfinc(1, mon) = c.rfinc;
      m->tmpinc(1, mon) = c.tmpinc;
      m->radinc(1, mon) = c.radinc;
      m->huminc(1, mon) = c.huminc;
    }
    day(*m);
    day(*ref);
    const float f = std::max(0.0f, 1.0f + c.rfinc / 100.0f);
    EXPECT_FLOAT_EQ(m->subp(1), ref->subp(1) * f) << c.rfinc;
    if (c.dry) {
      EXPECT_EQ(m->subp(1), 0.0f);
    }
    for (int k = 1; k <= 24; ++k) EXPECT_GE(m->rainsub(1, k), 0.0f);
    EXPECT_FLOAT_EQ(m->tmx(1), ref->tmx(1) + c.tmpinc);
    EXPECT_FLOAT_EQ(m->tmpav(1), ref->tmpav(1) + c.tmpinc);
    EXPECT_FLOAT_EQ(m->hru_ra(1), std::max(0.0f, ref->hru_ra(1) + c.radinc));
    EXPECT_FLOAT_EQ(m->rhd(1), std::clamp(ref->rhd(1) + c.huminc, 0.01f, 0.99f));
    if (c.humid) {
      EXPECT_FLOAT_EQ(m->rhd(1), 0.99f);
    }
  }
}

TEST(WeatherDriver, HumidityIsKeptInsideItsBoundsEveryDay) {
  WeatherDir dir("clicon_rh");
  dir.write("rh.hmd", {"rh", line("2001  1%8.3f%8.3f", 0.005f, 0.95f)});
  auto m = weather_model({.subbasins = 2, .hrus_per_subbasin = 1});
  m->rhsim = 1;
  m->nhtot = 2;
  m->rhfile = "rh.hmd";
  m->ihgage(2) = 2;
  openwth(*m);
  for (int mon = 1; mon <= 12; ++mon) m->huminc(2, mon) = 0.1f;
  day(*m);
  EXPECT_FLOAT_EQ(m->rhd(1), 0.01f);
  EXPECT_FLOAT_EQ(m->rhd(2), 0.99f);
}

// A subbasin of elevation bands above a generator station at 250 m.
std::unique_ptr<Model> banded(std::initializer_list<float> fractions, std::initializer_list<float> above) {
  auto m = weather_model({.subbasins = 1, .hrus_per_subbasin = 1, .steps = 24});
  Model& r = *m;
  for (int ib = 1; ib <= 10; ++ib) r.elevb_fr(ib, 1) = 0.0f;
  int ib = 1;
  for (float fr : fractions) r.elevb_fr(ib++, 1) = fr;
  ib = 1;
  for (float a : above) r.elevb(ib++, 1) = 250.0f + a;
  r.plaps(1) = 0.5f;
  r.tlaps(1) = -6.0f;
  openwth(r);
  return m;
}

// The band step alone on a day whose weather is given.
void bands_only(Model& r, float p) {
  r.pcpsim = r.tmpsim = r.slrsim = r.rhsim = r.wndsim = 0;  // nothing read or generated
  start_of_day(r);
  r.subp(1) = p;
  r.tmx(1) = 20.0f;
  r.tmn(1) = 10.0f;
  for (int k = 1; k <= 24; ++k) r.rainsub(1, k) = k <= 10 ? p / 10 : 0.0f;
  r.rainsub(1, 11) = 0.005f;  // too little to be scaled
  clicon(r);
}

TEST(WeatherDriver, ElevationBands) {
  // Two bands of 0.6 and 0.4 at 100 m and 300 m above the station, then a
  // band of fraction -1 that ends the list.
  auto m = banded({0.6f, 0.4f, -1.0f, 0.5f}, {100.0f, 300.0f, 900.0f, 900.0f});
  Model& r = *m;
  r.welev(1) = 250.0f;
  bands_only(r, 10.0f);
  EXPECT_FLOAT_EQ(r.pcpband(1, 1), 10.05f);
  EXPECT_FLOAT_EQ(r.pcpband(2, 1), 10.15f);
  EXPECT_EQ(r.pcpband(3, 1), 0.0f);
  EXPECT_FLOAT_EQ(r.subp(1), 10.09f);
  EXPECT_FLOAT_EQ(r.rainsub(1, 1), 1.0f * 1.009f);  // ratio 0.009
  EXPECT_EQ(r.rainsub(1, 11), 0.005f);
  EXPECT_FLOAT_EQ(r.tmxband(1, 1), 20.0f - 0.6f);
  EXPECT_FLOAT_EQ(r.tmnband(2, 1), 10.0f - 1.8f);
  EXPECT_FLOAT_EQ(r.tmx(1), 20.0f - (0.6f * 0.6f + 0.4f * 1.8f));
  EXPECT_FLOAT_EQ(r.tmpav(1), 15.0f - (0.6f * 0.6f + 0.4f * 1.8f));

  // 0.01 mm: no band precipitation, so none at all.
  bands_only(r, 0.01f);
  EXPECT_EQ(r.subp(1), 0.0f);

  // Fractions that sum to 0.5 halve the HRU's weather.
  auto half = banded({0.25f, 0.25f, -1.0f}, {0.0f, 0.0f});
  bands_only(*half, 8.0f);
  EXPECT_FLOAT_EQ(half->subp(1), 4.0f);
  EXPECT_FLOAT_EQ(half->tmx(1), 10.0f);

  // A first band of fraction 0 turns the bands off.
  auto off = banded({0.0f, 0.5f, 0.5f}, {100.0f, 200.0f, 300.0f});
  bands_only(*off, 8.0f);
  EXPECT_EQ(off->subp(1), 8.0f);
  EXPECT_EQ(off->pcpband(2, 1), 0.0f);
}

TEST(WeatherDriver, WetSpellsPersistWithMeasuredRadiation) {
  // Generated precipitation beside measured radiation: once a day is wet,
  // a wet-after-wet probability of 1 keeps every later day wet.  (The
  // radiation reader sets the wet/dry state before the day's generated
  // precipitation exists; the driver sets it again from the day's
  // precipitation.)
  WeatherDir dir("clicon_npcp");
  std::vector<std::string> f = {"Solar radiation"};
  for (int d = 1; d <= 60; ++d) f.push_back(line("2001%3d%8.3f", d, 10.0f));
  dir.write("s.slr", f);
  auto m = weather_model({.subbasins = 1, .hrus_per_subbasin = 1});
  Model& r = *m;
  r.slrsim = 1;
  r.nstot = 1;
  r.slrfile = "s.slr";
  r.pr_w(1, 1, 1) = 0.1f;
  r.pr_w(2, 1, 1) = 1.0f;
  openwth(r);
  int first_wet = 0, wet = 0;
  for (int d = 1; d <= 60; ++d) {
    day(r);
    if (r.subp(1) > 0.0f) {
      ++wet;
      if (!first_wet) first_wet = d;
    }
    EXPECT_FLOAT_EQ(r.hru_ra(1), 10.0f);
    next_day(r);
  }
  ASSERT_GT(first_wet, 0);
  EXPECT_EQ(wet, 60 - first_wet + 1);
}

}  // namespace
}  // namespace ws

// The groundwater file: the required head, the optional tail and the daily factors derived from
// the recession constants, the recharge delay and the nitrate half-life.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "common/input_error.h"
#include "input/reader_fixture.h"
#include "input/subbasin_readers.h"

namespace ws {
namespace {

using test::Case;
using test::Lines;
using test::value_line;

class GroundwaterFile : public ::testing::Test {
 protected:
  // Rewrites the same file and reads it for the given HRU of subbasin 1. The record is not renewed
  // here, so values set before the call reach the reader and repeated calls add up in one record.
  void read(int hru, const Lines& lines) {
    m->i = 1;
    m->ihru = hru;
    dir.write("t.gw", lines);
    m->io.hru_gw.open("t.gw");
    readgw(*m);
  }
  static Lines fixture(const char* name) { return Lines::of_fixture("subbasin_input", name); }

  test::WorkingDir dir;
  std::unique_ptr<Model> m = test::input_model(3, 1);
};

TEST_F(GroundwaterFile, FullFileAndItsDerivedFactors) {
  read(1, fixture("hru1.gw"));
  const Model& s = *m;
  EXPECT_FLOAT_EQ(s.shallst(1), 1000);
  EXPECT_FLOAT_EQ(s.deepst(1), 1000);  // 0 given
  EXPECT_FLOAT_EQ(s.delay(1), 31);
  EXPECT_FLOAT_EQ(s.gwqmn(1), 1000);
  EXPECT_FLOAT_EQ(s.revapmn(1), 750);
  EXPECT_FLOAT_EQ(s.rchrg_dp(1), 0.05f);
  EXPECT_FLOAT_EQ(s.gwht(1), 1);
  EXPECT_FLOAT_EQ(s.gw_spyld(1), 0.003f);
  EXPECT_FLOAT_EQ(s.shallst_n(1), 20);  // 2 mg/L in 1000 mm of water
  EXPECT_FLOAT_EQ(s.gwminp(1), 0.02f);
  EXPECT_FLOAT_EQ(s.lat_orgn(1), 0);  // below 1e-6
  EXPECT_FLOAT_EQ(s.lat_orgp(1), 0.1f);
  EXPECT_NEAR(s.gw_nloss(1), 0.9930940, 1e-6);    // exp(-0.693 / 100)
  EXPECT_NEAR(s.gw_delaye(1), 0.9682567, 1e-6);   // exp(-1 / 31.000001)
  EXPECT_NEAR(s.alpha_bfe(1), 0.9531338, 1e-6);   // exp(-0.048)
  EXPECT_NEAR(s.alpha_bfe_d(1), 0.9900498, 1e-6); // exp(-0.01)
  EXPECT_FLOAT_EQ(s.ch_revap(1), 0.02f);
  EXPECT_FALSE(s.io.hru_gw.is_open());
}

TEST_F(GroundwaterFile, Cases) {
  // An edit changes the lines and may also preset the record, since both happen before the read;
  // the check then sees the record afterwards.
  const Case cases[] = {
      {"nine lines: the tail keeps the record's values, a half-life of a year",
       [](Lines& l, Model& s) {
         l.first(9);
         s.gwht(1) = 3;
         s.alpha_bf_d(1) = 0.5f;
       },
       [](const Model& s) {
         EXPECT_FLOAT_EQ(s.gwht(1), 3);
         EXPECT_FLOAT_EQ(s.gw_spyld(1), 0);
         // With no half-life in the file or set by this case, the factor is exp(-0.693 / 365) =
         // 0.998103.
         EXPECT_FLOAT_EQ(s.gw_nloss(1), 0.998103f);
         // The preset 0.5 is not in the file, yet the daily factor follows from it: the factors
         // are derived after the tail ends, also when the tail is missing.
         EXPECT_NEAR(s.alpha_bfe_d(1), std::exp(-0.5), 1e-7);
         EXPECT_FLOAT_EQ(s.shallst_n(1), 0);
       }},
      {"no half-life in the file: the basin's", [](Lines& l, Model& s) {
         l.first(13);
         s.hlife_ngw_bsn = 50;
       },
       [](const Model& s) { EXPECT_NEAR(s.gw_nloss(1), std::exp(-0.693 / 50), 1e-7); }},
      {"a delay of 0 is stored as 0.1 days", [](Lines& l, Model&) { l.set(4, value_line("0")); },
       [](const Model& s) {
         EXPECT_FLOAT_EQ(s.delay(1), 0.1f);
         // The divisor is the stored delay plus 1e-6, as for the full file: exp(-1 / 0.100001) =
         // exp(-9.9999) = 4.540447e-05, slightly above exp(-10).
         EXPECT_FLOAT_EQ(s.gw_delaye(1), 4.540447e-05f);
       }},
      {"a negative deep aquifer starts at 1000 mm", [](Lines& l, Model&) { l.set(3, value_line("-5")); },
       [](const Model& s) { EXPECT_FLOAT_EQ(s.deepst(1), 1000); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new record for each case, so that presets and values of one case cannot reach the next.
    m = test::input_model(3, 1);
    Lines l = fixture("hru1.gw");
    c.edit(l, *m);
    read(1, l);
    c.check(*m);
  }
}

TEST_F(GroundwaterFile, ChannelRevapIsThatOfTheHruReadLast) {
  const char* revap[] = {"0.02", "0.05", "0.1"};
  // ch_revap is indexed by the subbasin, and read keeps that at 1, so the three HRUs write the
  // same entry in turn and 0.1 remains.
  for (int j = 1; j <= 3; ++j) read(j, fixture("hru1.gw").set(7, value_line(revap[j - 1])));
  EXPECT_FLOAT_EQ(m->ch_revap(1), 0.1f);
}

TEST_F(GroundwaterFile, MissingHeadLineEndsTheRun) {
  test::expect_input_error([&] { read(1, fixture("hru1.gw").first(8)); }, "t.gw", 9);
}

// The recharge to the deep aquifer is a fraction of the recharge.
TEST_F(GroundwaterFile, DeepRechargeFractionOutsideZeroToOneEndsTheRun) {
  for (const char* v : {"1.5", "-0.1", "2147483647"})
    test::expect_input_error([&] { read(1, fixture("hru1.gw").set(9, value_line(v))); }, "t.gw", 9);
  // The upper bound itself is allowed: a fraction of exactly 1 is stored unchanged.
  read(1, fixture("hru1.gw").set(9, value_line("1.0")));
  EXPECT_FLOAT_EQ(m->rchrg_dp(1), 1.0f);
}

}  // namespace
}  // namespace ws

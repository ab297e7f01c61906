// The weather-generator statistics file: the monthly statistics as read, and the values derived
// from them, checked against hand calculations from the fixture's numbers.
#include <gtest/gtest.h>

#include <functional>

#include "common/input_error.h"
#include "input/reader_fixture.h"
#include "input/subbasin_readers.h"

namespace ws {
namespace {

using test::Case;
using test::Lines;

// Lines of the statistics file: title, latitude, elevation, years of record, then the twelve
// monthly rows from maximum temperature (5) to wind (18).
constexpr int kRainYears = 4, kPcpmm = 9, kSkew = 11, kDewpt = 17;

std::string monthly_row(const std::vector<double>& v, int decimals = 2) {
  std::string s;
  char buf[16];
  for (double x : v) {
    std::snprintf(buf, sizeof buf, "%6.*f", decimals, x);
    s += buf;
  }
  return s;
}

class WeatherGeneratorFile : public ::testing::Test {
 protected:
  void SetUp() override { prepare(*m); }
  // Subbasin 1 with two HRUs of three and two soil layers.
  static void prepare(Model& s) {
    s.i = 1;
    s.nhru = 0;
    s.hrutot(1) = 2;
    s.hru1(1) = 1;
    s.sol_nly(1) = 3;
    s.sol_nly(2) = 2;
    s.sub_lat(1) = 42;
  }
  void read(const Lines& lines) {
    dir.write("t.wgn", lines);
    m->io.sub_wgn.open("t.wgn");
    readwgn(*m);
  }
  static Lines full() { return Lines::of_fixture("subbasin_input", "sub1.wgn"); }

  test::WorkingDir dir;
  std::unique_ptr<Model> m = test::input_model(3, 3);
};

TEST_F(WeatherGeneratorFile, StatisticsAndDerivedValuesByHand) {
  read(full());
  const Model& s = *m;
  EXPECT_FLOAT_EQ(s.wlat(1), 42);
  EXPECT_FLOAT_EQ(s.welev(1), 280);
  EXPECT_FLOAT_EQ(s.tmpmx(7, 1), 29);
  EXPECT_FLOAT_EQ(s.tmpmn(1, 1), -11);
  EXPECT_FLOAT_EQ(s.tmpstdmx(2, 1), 5.3f);
  EXPECT_FLOAT_EQ(s.tmpstdmn(12, 1), 6.0f);
  EXPECT_FLOAT_EQ(s.pcp_stat(3, 2, 1), 7.0f);
  EXPECT_FLOAT_EQ(s.solarav(6, 1), 23);
  EXPECT_FLOAT_EQ(s.wndav(4, 1), 5.3f);
  EXPECT_FLOAT_EQ(s.dewpt(1, 1), -9);
  EXPECT_EQ(s.irelh(1), 0);  // dew points, not humidities

  // January: wet after dry 0.2, wet after wet 0.5: 31 x 0.2 / 0.7 wet days, 31 mm over them.
  EXPECT_FLOAT_EQ(s.pr_w(1, 1, 1), 0.2f);
  EXPECT_NEAR(s.pr_w(3, 1, 1), 0.285714, 1e-6);
  EXPECT_NEAR(s.pcp_stat(1, 1, 1), 3.5, 1e-5);
  // February has 29 days: equal probabilities are replaced from the 6 wet days.
  EXPECT_NEAR(s.pr_w(1, 2, 1), 4.5 / 29, 1e-6);
  EXPECT_NEAR(s.pr_w(2, 2, 1), 4.5 / 29 + 0.25, 1e-6);
  EXPECT_NEAR(s.pr_w(3, 2, 1), 6.0 / 29, 1e-6);
  EXPECT_NEAR(s.pcp_stat(2, 1, 1), 5.0, 1e-5);
  // March, 31 days, the same.
  EXPECT_NEAR(s.pr_w(1, 3, 1), 0.145161, 1e-6);
  EXPECT_NEAR(s.pr_w(2, 3, 1), 0.395161, 1e-6);
  // April: no wet-after-dry probability and 0.05 wet days, raised to 0.1.
  EXPECT_NEAR(s.pr_w(1, 4, 1), 0.0025, 1e-7);
  EXPECT_NEAR(s.pr_w(3, 4, 1), 0.1 / 30, 1e-7);
  EXPECT_NEAR(s.pcp_stat(4, 1, 1), 850, 1e-2);
  // May: a skew of 0 is stored as 0.2; June: a mean wet-day amount of 0.05 mm stays.
  EXPECT_FLOAT_EQ(s.pcp_stat(5, 3, 1), 0.2f);
  EXPECT_FLOAT_EQ(s.pcp_stat(6, 3, 1), 3.0f);
  EXPECT_NEAR(s.pcp_stat(6, 1, 1), 0.05, 1e-6);

  EXPECT_NEAR(s.pcpdays(1), 81.19171, 1e-3);
  EXPECT_NEAR(s.phutot(1), 3892.5, 1e-2);
  EXPECT_NEAR(s.tmp_an(1), 9.520833, 1e-5);
  EXPECT_EQ(s.ireg(1), 2);                 // 761.1 mm a year
  EXPECT_NEAR(s.ffc(1), 0.3136120, 1e-6);  // P / (P + exp(9.043 - 0.002135 P))
  EXPECT_NEAR(s.latsin(1), 0.6691285, 1e-6);
  EXPECT_NEAR(s.daylmn(1), 8.926962, 1e-5);

  // Peak half-hour fractions: 20 years of record, x3 = ln(0.025 / wet days), the peaks smoothed
  // over the neighbouring months (December, January, February for January).
  const double amp[12] = {0.216014, 0.225428, 0.171835, 0.1,      0.281094, 0.95,
                          0.344817, 0.339883, 0.306942, 0.290144, 0.214486, 0.208650};
  for (int mon = 1; mon <= 12; ++mon) EXPECT_NEAR(s.amp_r(mon, 1), amp[mon - 1], 2e-6) << "month " << mon;

  // Every HRU of the subbasin: the soil temperature of January in each of its layers, the
  // starting soil water, and the dormancy threshold of a latitude above 40 degrees.
  EXPECT_FLOAT_EQ(s.sol_tmp(1, 1), -6.25f);
  EXPECT_FLOAT_EQ(s.sol_tmp(3, 1), -6.25f);
  EXPECT_FLOAT_EQ(s.sol_tmp(2, 2), -6.25f);
  EXPECT_EQ(s.sol_tmp(3, 2), 0);
  EXPECT_FLOAT_EQ(s.ffc(2), s.ffc(1));
  EXPECT_FLOAT_EQ(s.dormhr(1), 1);
  EXPECT_FLOAT_EQ(s.dormhr(2), 1);
  EXPECT_EQ(s.ffc(3), 0);
  EXPECT_EQ(s.ihru, 2);
  EXPECT_FALSE(s.io.sub_wgn.is_open());
}

TEST_F(WeatherGeneratorFile, Cases) {
  const Case cases[] = {
      {"humidities between 0 and 1 keep the fraction switch",
       [](Lines& l, Model&) { l.set(kDewpt, monthly_row(std::vector<double>(12, 0.7))); },
       [](const Model& s) { EXPECT_EQ(s.irelh(1), 1); }},
      {"a subbasin latitude of 0 takes the station's", [](Lines&, Model& s) { s.sub_lat(1) = 0; },
       [](const Model& s) { EXPECT_FLOAT_EQ(s.sub_lat(1), 42); }},
      {"latitude 70: the sun never sets, no shortest day", [](Lines&, Model& s) { s.sub_lat(1) = 70; },
       [](const Model& s) { EXPECT_EQ(s.daylmn(1), 0); }},
      {"dormancy threshold at 30 degrees", [](Lines&, Model& s) { s.sub_lat(1) = 30; },
       [](const Model& s) { EXPECT_FLOAT_EQ(s.dormhr(1), 0.5f); }},
      {"dormancy threshold at 15 degrees", [](Lines&, Model& s) { s.sub_lat(1) = 15; },
       [](const Model& s) { EXPECT_FLOAT_EQ(s.dormhr(2), -1); }},
      {"the basin's dormancy threshold", [](Lines&, Model& s) { s.dorm_hr = 0; },
       [](const Model& s) { EXPECT_FLOAT_EQ(s.dormhr(1), 0); }},
      {"no years of record: ten are assumed",
       [](Lines& l, Model&) { l.set(kRainYears, "rain years     0.00"); },
       [](const Model& s) {
         EXPECT_NEAR(s.amp_r(1, 1), 0.241148, 2e-6);
         EXPECT_NEAR(s.amp_r(7, 1), 0.381311, 2e-6);
       }},
      {"first day 60 lies in February", [](Lines&, Model& s) { s.idaf = 60; },
       [](const Model& s) { EXPECT_FLOAT_EQ(s.sol_tmp(1, 1), -3.5f); }},
      {"first day 366 lies in December", [](Lines&, Model& s) { s.idaf = 366; },
       [](const Model& s) { EXPECT_FLOAT_EQ(s.sol_tmp(1, 1), -3.25f); }},
      {"1016 mm a year is still class 2",
       [](Lines& l, Model&) {
         l.set(kPcpmm, monthly_row({31, 30, 60, 85, 110, 255, 105, 100, 85, 65, 55, 35}, 1));
       },
       [](const Model& s) { EXPECT_EQ(s.ireg(1), 2); }},
      {"above 1016 mm class 3",
       [](Lines& l, Model&) {
         l.set(kPcpmm, monthly_row({31, 30, 60, 85, 110, 255.1, 105, 100, 85, 65, 55, 35}, 1));
       },
       [](const Model& s) { EXPECT_EQ(s.ireg(1), 3); }},
      {"the basin's starting soil water", [](Lines&, Model& s) { s.ffcb = 0.8f; },
       [](const Model& s) { EXPECT_FLOAT_EQ(s.ffc(2), 0.8f); }},
      {"other rain distributions keep the correction factor", [](Lines&, Model& s) { s.idist = 1; },
       [](const Model& s) { EXPECT_EQ(s.pcf(3, 1), 1); }},
      {"a skew field that is blank counts as 0", [](Lines& l, Model&) { l.set(kSkew, ""); },
       [](const Model& s) { EXPECT_FLOAT_EQ(s.pcp_stat(9, 3, 1), 0.2f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m = test::input_model(3, 3);
    prepare(*m);
    Lines l = full();
    c.edit(l, *m);
    read(l);
    c.check(*m);
  }
}

// The correction of skewed rain amounts draws from a copy of the rain-amount stream of the
// subbasin's first HRU, whatever the subbasin's number: subbasin 3 of a watershed of two HRUs
// has its first HRU at number 2.
TEST_F(WeatherGeneratorFile, CorrectionFactorDrawsFromTheFirstHrusStream) {
  auto correction = [&](int seed_hru1, int seed_hru2) {
    m = test::input_model(2, 3);
    m->i = 3;
    m->nhru = 1;
    m->hrutot(3) = 1;
    m->hru1(3) = 2;
    m->rndseed(m->idg(3), 1) = seed_hru1;
    m->rndseed(m->idg(3), 2) = seed_hru2;
    const int before = m->rndseed(m->idg(3), 2);
    read(full());
    EXPECT_EQ(m->rndseed(m->idg(3), 2), before) << "the model's own stream is not advanced";
    std::vector<float> pcf;
    for (int mon = 1; mon <= 12; ++mon) pcf.push_back(m->pcf(mon, 3));
    return pcf;
  };
  const auto a = correction(1111, 424242);
  EXPECT_EQ(correction(2222, 424242), a);
  EXPECT_NE(correction(1111, 777), a);
  // 1000 draws of a skewed normal amount clipped at 0.01 mm: a correction near 1 in the ordinary
  // months; June's mean of 0.05 mm beside a deviation of 12 mm is mostly clipping.
  for (int mon = 1; mon <= 12; ++mon) {
    SCOPED_TRACE(mon);
    if (mon == 6) {
      EXPECT_LT(a[5], 0.1f);
      continue;
    }
    EXPECT_GT(a[mon - 1], 0.7f);
    EXPECT_LT(a[mon - 1], 1.3f);
  }
}

// Files read one after another share the drawn deviates of the correction only where the
// subbasins' first HRUs' streams start alike, and the factors of the file before only where
// the statistics are also the same: every file's factors are those it gets when read alone,
// bit for bit.
TEST_F(WeatherGeneratorFile, CorrectionFactorsOfFilesReadInTurnAsReadAlone) {
  const Lines skewed = full().set(kSkew, monthly_row({0.5, 1.2, 2.0, 3.1, 0.3, 4.0, 1.0, 0.9, 2.5, 1.7, 0.2, 5.0}));
  auto factors = [](const Model& s) {
    std::vector<float> pcf;
    for (int mon = 1; mon <= 12; ++mon) pcf.push_back(s.pcf(mon, 1));
    return pcf;
  };
  struct Read {
    int seed;
    bool skewed;
  } reads[] = {{1111, false}, {1111, true}, {2222, true}, {1111, false},
               {3333, false}, {3333, true}, {3333, true}, {2222, true}};
  std::vector<std::vector<float>> in_turn;
  for (const Read& r : reads) {
    m->rndseed(m->idg(3), 1) = r.seed;
    read(r.skewed ? skewed : full());
    in_turn.push_back(factors(*m));
  }
  for (size_t k = 0; k < std::size(reads); ++k) {
    m = test::input_model(3, 3);
    prepare(*m);
    m->rndseed(m->idg(3), 1) = reads[k].seed;
    read(reads[k].skewed ? skewed : full());
    EXPECT_EQ(factors(*m), in_turn[k]) << k;
  }
  EXPECT_NE(in_turn[0], in_turn[1]);
  EXPECT_NE(in_turn[0], in_turn[4]);
}

TEST_F(WeatherGeneratorFile, MissingOrUnreadableLineEndsTheRun) {
  struct Bad {
    Lines lines;
    long line;
  };
  const Bad bad[] = {{full().first(17), 18}, {full().set(6, "  -1.5 cold"), 6}};
  for (const Bad& b : bad) test::expect_input_error([&] { read(b.lines); }, "t.wgn", b.line);
}

}  // namespace
}  // namespace ws

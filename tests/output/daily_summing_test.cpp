// Daily summing of an HRU's day into the report tables.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/non_finite_error.h"
#include "output/output.h"
#include "output/output_fixture.h"
#include "output/report_steps.h"

namespace ws {
namespace {

using test::ReportModel;

// A day of HRU 2 (100 ha, a third of the watershed) with a distinct value
// in every quantity that the tables take.
void hru2_day(Model& m) {
  m.ihru = 2;
  m.subp(2) = 12;
  m.snofall = 3;
  m.snomlt = 2;
  m.qday = 4;
  m.latq(2) = 5;
  m.gw_q(2) = 6;
  m.revapday = 0.7f;
  m.gwseep = 0.8f;
  m.rchrg(2) = 0.9f;
  m.qdr(2) = 15;
  m.sepbtm(2) = 1.1f;
  m.etday = 2.5f;
  m.tloss = 0.3f;
  m.sedyld(2) = 50;  // t: 0.5 t/ha
  m.ep_day = 1.5f;
  m.es_day = 1;
  m.surfq(2) = 4.5f;
  m.cnday(2) = 72;
  m.sol_cnsw(2) = 140;
  m.sol_sw(2) = 150;
  m.pet_day = 4;
  m.sol_tmp(2, 2) = 7;
  m.strsw(2) = 0.25f;
  m.strstmp(2) = 1;
  m.strsn(2) = 0.5f;
  m.strsp(2) = 0.9f;
  m.tmx(2) = 21;
  m.tmn(2) = 9;
  m.tmpav(2) = 15;
  m.hru_ra(2) = 18;
  m.usle = 0.4f;
  m.qtile = 0.6f;
  m.latno3(2) = 0.12f;
  m.gw_qdeep(2) = 0.2f;
  m.lpndloss = 1;
  m.lwetloss = 0.5f;
  m.bactrop = 10;
  m.bactsedp = 5;
  m.sedminpa(2) = 0.01f;
  m.sedminps(2) = 0.02f;
  m.pndev = 2000;  // m3; 1000 m3 are 1 mm over 100 ha
  m.pndsedin = 10;
  m.pndflwi = 3000;
  m.pndflwo = 1000;
  m.potflwi(2) = 3000;
  m.potflwo = 0.25f;
  m.potsedi(2) = 4;
}

TEST(DailySumming, MapsTheHrusDayIntoItsTables) {
  ReportModel r("sumv_map");
  Model& m = *r.m;
  hru2_day(m);
  sumv(m);

  struct Entry {
    int k;
    float value;
  };
  // HRU month: unweighted, sediment per hectare, stresses as their
  // complement, lateral flow net of what the pond and wetland took.
  for (const Entry& e : std::initializer_list<Entry>{{1, 12},    {2, 3},     {4, 4},    {10, 15},   {11, 1.1f},
                                                      {14, 0.5f}, {20, 72},   {21, 140}, {30, 7},    {31, 0.75f},
                                                      {32, 0},    {33, 0.5f}, {57, 15},  {62, 0.6f}, {63, 15},
                                                      {67, 0.03f}, {69, 0.12f}, {70, 0.2f}, {71, 3.5f}})
    EXPECT_FLOAT_EQ(m.hrumono(e.k, 2), e.value) << "hrumono " << e.k;
  for (int k : {22, 59, 60, 72, 73}) EXPECT_EQ(m.hrumono(k, 2), 0) << "hrumono " << k;
  for (int k = 1; k <= 73; ++k) EXPECT_EQ(m.hrumono(k, 1), 0) << "another HRU's month " << k;

  // Impoundments: volumes as depths over the HRU, sediment per hectare.
  for (const Entry& e : std::initializer_list<Entry>{{1, 2}, {4, 3}, {5, 0.1f}, {6, 1}, {18, 0.25f}, {19, 3}, {20, 0.04f}})
    EXPECT_FLOAT_EQ(m.wtrmon(e.k, 2), e.value) << "wtrmon " << e.k;

  // Watershed day: a third of the HRU's depths; the impoundment amounts
  // and the sediment as they are.
  for (const Entry& e : std::initializer_list<Entry>{{1, 4},    {3, 1.5f},  {6, 5},     {8, 7},      {12, 50},
                                                      {13, 10}, {19, 2000}, {22, 3000}, {23, 1000}, {33, 2000},
                                                      {35, 50}, {39, 1},    {104, 2},   {109, 0.2f}})
    EXPECT_FLOAT_EQ(m.wshddayo(e.k), e.value) << "wshddayo " << e.k;
  for (int k : {2, 10, 11, 34, 47, 103, 112}) EXPECT_EQ(m.wshddayo(k), 0) << "wshddayo " << k;
}

TEST(DailySumming, PesticideLoadsOfHrusWithPesticides) {
  ReportModel r("sumv_pest");
  Model& m = *r.m;
  m.hrupest(2) = 1;
  m.pst_surq(1, 2) = 0.001f;  // kg/ha over 100 ha: 1e5 mg
  m.pst_sed(2, 2) = 2e-4f;
  m.lat_pst(1) = 1e-5f;
  m.pstsol(1) = 0.003f;
  m.pst_surq(1, 1) = 5;  // HRU 1 has no pesticide flag
  for (int j = 1; j <= 3; ++j) {
    m.ihru = j;
    sumv(m);
  }
  EXPECT_FLOAT_EQ(m.hrupstd(1, 1, 2), 1e5f);
  EXPECT_FLOAT_EQ(m.hrupstd(2, 2, 2), 2e4f);
  EXPECT_FLOAT_EQ(m.hrupstd(1, 4, 2), 1000);
  EXPECT_EQ(m.hrupstd(1, 3, 2), 0);
  EXPECT_FLOAT_EQ(m.wpstdayo(1, 1), 0.001f / 3 * 1e6f);
  EXPECT_FLOAT_EQ(m.wpstdayo(2, 2), 2e-4f / 3 * 1e6f);
  // Leached and lateral pesticide stay in kg/ha.
  EXPECT_FLOAT_EQ(m.wpstdayo(1, 3), 0.001f);
  EXPECT_FLOAT_EQ(m.wpstdayo(1, 4), 1e-5f / 3);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(m.hrupstd(1, k, 1), 0);
}

// Seven pesticides: four are summed side by side and three one by one;
// every load is the very float of the load's formula, and the watershed
// sums add the HRUs' days in their order.
TEST(DailySumming, PesticideLoadsOfManyPesticidesAreTheFormulasFloats) {
  ReportModel r("sumv_pest_many", 2, 7);
  Model& m = *r.m;
  for (int j = 1; j <= 3; ++j) m.hrupest(j) = 1;
  float wshd[8][5] = {};
  for (int k = 1; k <= 7; ++k)
    for (int q = 1; q <= 4; ++q) wshd[k][q] = m.wpstdayo(k, q) = 0.37f * static_cast<float>(k * q);
  for (int j : {3, 1}) {
    m.ihru = j;
    for (int k = 1; k <= 7; ++k) {
      const float x = static_cast<float>(k) + 0.1f * static_cast<float>(j);
      m.pst_surq(k, j) = 1.3e-4f * x;
      m.pst_sed(k, j) = 7.1e-5f / x;
      m.lat_pst(k) = 3.3e-6f * x * x;
      m.pstsol(k) = 0.011f / (x + 2);
    }
    sumv(m);
    const float ha = m.hru_ha(j), fr = m.hru_dafr(j);
    for (int k = 1; k <= 7; ++k) {
      EXPECT_EQ(m.hrupstd(k, 1, j), m.pst_surq(k, j) * 1e6f * ha) << "HRU " << j << ", pesticide " << k;
      EXPECT_EQ(m.hrupstd(k, 2, j), m.pst_sed(k, j) * 1e6f * ha) << "HRU " << j << ", pesticide " << k;
      EXPECT_EQ(m.hrupstd(k, 4, j), m.lat_pst(k) * 1e6f * ha) << "HRU " << j << ", pesticide " << k;
      wshd[k][1] += m.pst_surq(k, j) * fr * 1e6f;
      wshd[k][2] += m.pst_sed(k, j) * fr * 1e6f;
      wshd[k][3] += m.pstsol(k) * fr;
      wshd[k][4] += m.lat_pst(k) * fr;
    }
  }
  for (int k = 1; k <= 7; ++k)
    for (int q = 1; q <= 4; ++q) EXPECT_EQ(m.wpstdayo(k, q), wshd[k][q]) << "pesticide " << k << ", column " << q;
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(m.hrupstd(k, 1, 2), 0) << "HRU 2 had no day";
}

TEST(DailySumming, NothingInAYearWithoutOutput) {
  ReportModel r("sumv_skip");
  Model& m = *r.m;
  hru2_day(m);
  m.hrupest(2) = 1;
  m.pst_surq(1, 2) = 1;
  m.nyskip = 1;
  sumv(m);
  auto zero = [](const auto& t) {
    bool all = true;
    t.each([&](float v) { all = all && v == 0; });
    return all;
  };
  EXPECT_TRUE(zero(m.hrumono));
  EXPECT_TRUE(zero(m.wtrmon));
  EXPECT_TRUE(zero(m.wshddayo));
  EXPECT_TRUE(zero(m.hrupstd));
  EXPECT_TRUE(zero(m.wpstdayo));
}

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A day with one value made not finite, and the end of the message that
// names it.
struct SpoiltDay {
  const char* what;
  void (*spoil)(Model&);
  const char* message;
};

// The message of a run ended by a value that is not finite, or "" when
// the call does not end it.
template <class F>
std::string ending_message(F&& call) {
  try {
    call();
  } catch (const NonFiniteValue& e) {
    return e.what();
  }
  return "";
}

// A value of HRU 2's day that is not finite ends the run, naming the day,
// the HRU and the report column; so does a sum that overflows.  Values
// of every kind: the HRU month, the impoundment month, the values the
// watershed day alone takes.
TEST(DailySumming, AValueNotFiniteEndsTheRunNamingTheDayHruAndColumn) {
  const SpoiltDay cases[] = {
      {"precipitation", [](Model& m) { m.subp(2) = kNan; }, "PRECIPmm is not a finite number (not a number)"},
      {"surface runoff", [](Model& m) { m.surfq(2) = kInf; }, "SURQ_GENmm is not a finite number (+infinity)"},
      {"sediment per hectare", [](Model& m) { m.sedyld(2) = -kInf; }, "SYLDt/ha is not a finite number (-infinity)"},
      {"plant evaporation", [](Model& m) { m.ep_day = kNan; }, "PLANT_ETmm is not a finite number (not a number)"},
      {"a stress", [](Model& m) { m.strsn(2) = kNan; }, "N_STRS is not a finite number (not a number)"},
      {"pond inflow", [](Model& m) { m.pndflwi = kInf; }, "PND_INmm is not a finite number (+infinity)"},
      {"pothole inflow", [](Model& m) { m.potflwi(2) = kNan; }, "POT_INmm is not a finite number (not a number)"},
      {"soil water", [](Model& m) { m.sol_sw(2) = kNan; }, "SW_ENDmm is not a finite number (not a number)"},
      {"sublimation", [](Model& m) { m.snoev = kNan; }, "SUBLIMATION is not a finite number (not a number)"},
      {"pond settling", [](Model& m) { m.pndsedc = kInf; },
       "pond sediment settling is not a finite number (+infinity)"},
  };
  for (const SpoiltDay& c : cases) {
    ReportModel r("sumv_not_finite");
    Model& m = *r.m;
    header(m);
    m.iyr = 2002;
    m.i = 332;
    hru2_day(m);
    c.spoil(m);
    EXPECT_EQ(ending_message([&] { sumv(m); }), std::string("year 2002 day 332, HRU 2: ") + c.message) << c.what;
  }

  // Finite values whose month's sum overflows on the second day.
  ReportModel r("sumv_overflow");
  Model& m = *r.m;
  header(m);
  m.iyr = 2001;
  m.ihru = 1;
  m.i = 40;
  m.latq(1) = 3e38f;
  EXPECT_EQ(ending_message([&] { sumv(m); }), "");
  m.i = 41;
  EXPECT_EQ(ending_message([&] { sumv(m); }), "year 2001 day 41, HRU 1: LATQGENmm is not a finite number (+infinity)");

  // Without the headings (a model not set up by the page headers) the
  // column is named by its number.
  ReportModel bare("sumv_not_finite_bare");
  bare.m->ihru = 3;
  bare.m->i = 5;
  bare.m->tmx(3) = kNan;
  EXPECT_EQ(ending_message([&] { sumv(*bare.m); }),
            "year 2001 day 5, HRU 3: value 25 of output.hru is not a finite number (not a number)");
}

// A value of a subbasin's, reach's or reservoir's day that is not finite
// (here already in the month's sums, as the day's routing leaves them)
// ends the run, naming the day, the object and the report column.
TEST(DaySums, AValueNotFiniteOfASubbasinReachOrReservoirEndsTheRun) {
  const SpoiltDay cases[] = {
      {"subbasin water yield", [](Model& m) { m.submono(4, 2) = kNan; },
       "subbasin 2: WYLDmm is not a finite number (not a number)"},
      {"subbasin tile nitrate", [](Model& m) { m.submono(18, 1) = kInf; },
       "subbasin 1: TNO3kg/ha is not a finite number (+infinity)"},
      {"reach flow out", [](Model& m) { m.rchmono(2, 1) = kNan; },
       "reach 1: FLOW_OUTcms is not a finite number (not a number)"},
      {"reach nitrate out", [](Model& m) { m.rchmono(16, 2) = -kInf; },
       "reach 2: NO3_OUTkg is not a finite number (-infinity)"},
      {"reach silt in", [](Model& m) { m.rchmono(44, 2) = kNan; },
       "reach 2: SILT_INtons is not a finite number (not a number)"},
      {"reach concentration", [](Model& m) { m.rchmono(58, 1) = kInf; },
       "reach 1: TSSmg/L is not a finite number (+infinity)"},
      {"reservoir flow out", [](Model& m) { m.resoutm(2, 1) = kNan; },
       "reservoir 1: FLOW_OUTcms is not a finite number (not a number)"},
      {"reservoir organic P", [](Model& m) { m.resoutm(36, 1) = kInf; },
       "reservoir 1: RES_ORGPppm is not a finite number (+infinity)"},
  };
  for (const SpoiltDay& c : cases) {
    ReportModel r("day_sums_not_finite");
    Model& m = *r.m;
    header(m);
    m.iyr = 2003;
    m.i = 59;
    // Finite sums of every object pass.
    m.submono(1, 1) = 12;
    m.rchmono(1, 2) = 3e38f;
    m.resoutm(41, 1) = -7;
    EXPECT_EQ(ending_message([&] { check_day_sums(m); }), "") << c.what;
    c.spoil(m);
    EXPECT_EQ(ending_message([&] { check_day_sums(m); }), std::string("year 2003 day 59, ") + c.message) << c.what;
  }
}

// Which run and period fill the watershed day and the forecast totals;
// the HRU months and pesticides are filled on every run.
TEST(DailySumming, WatershedOrForecastTotalsByRun) {
  struct Case {
    int ffcst, iscen, isproj;
    bool watershed, forecast;
  } cases[] = {
      {0, 1, 0, true, false},
      // The second run of a projection writes its own watershed summary.
      {0, 2, 1, true, false},
      {0, 2, 0, false, false},
      {1, 1, 0, false, true},
      {1, 3, 0, false, true},
      {2, 1, 0, false, false},
  };
  for (const Case& c : cases) {
    ReportModel r("sumv_runs");
    Model& m = *r.m;
    m.ffcst = c.ffcst;
    m.iscen = c.iscen;
    m.isproj = c.isproj;
    m.hrupest(3) = 1;
    m.pst_sed(1, 3) = 1e-3f;
    for (int j = 1; j <= 3; ++j) {
      m.ihru = j;
      m.subp(j) = 6;
      m.qday = 1;
      m.tloss = 0.5f;
      sumv(m);
    }
    const std::string what = "ffcst " + std::to_string(c.ffcst) + " iscen " + std::to_string(c.iscen);
    EXPECT_FLOAT_EQ(m.wshddayo(1), c.watershed ? 6.0f : 0.0f) << what;
    EXPECT_FLOAT_EQ(m.fcstaao(1), c.forecast ? 6.0f : 0.0f) << what;
    EXPECT_FLOAT_EQ(m.fcstaao(5), c.forecast ? 1.5f : 0.0f) << what;
    EXPECT_EQ(m.fcstcnt, c.forecast ? 1 : 0) << what;
    EXPECT_FLOAT_EQ(m.hrumono(1, 3), 6) << what;
    EXPECT_FLOAT_EQ(m.hrupstd(1, 2, 3), 1e-3f * 1e6f * 150) << what;
  }
}

}  // namespace
}  // namespace ws

// The impoundment report "output.wtr": the daily line of an HRU with all
// 40 columns (the pothole columns carrying the day's values), the period
// lines with their time fields, which HRUs are reported, and the switch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "output/output.h"
#include "output/output_fixture.h"
#include "output/report_steps.h"

namespace ws {
namespace {

using test::ReportModel;

// Fixed form in 10 columns with 3 decimals, and exponent form in 10
// columns with 4 digits (0.1234E+05); the values of the tests need no
// rounding.
std::string f10_3(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%10.3f", v);
  return b;
}
std::string e10_4(double v) {
  const int e = static_cast<int>(std::floor(std::log10(v))) + 1;
  char b[32];
  std::snprintf(b, sizeof b, "%.4fE%+03d", v / std::pow(10.0, e), e);
  return b;
}

// The 40 columns: the volumes of columns 8, 22 and 36 in exponent form.
std::string values(const std::vector<double>& v) {
  std::string s;
  for (std::size_t k = 0; k < v.size(); ++k) s += k == 7 || k == 21 || k == 35 ? e10_4(v[k]) : f10_3(v[k]);
  return s;
}

// HRU 1 (50 ha, maize) with a pond, a wetland holding half a cubic
// metre and a pothole, on day 45.
TEST(ImpoundmentReport, DailyLineOfAllColumns) {
  ReportModel r("wtr_day");
  Model& m = *r.m;
  m.iwtr = 1;
  m.ihru = 1;
  m.inum1 = 1;
  m.iida = 45;
  m.idplt(1) = 4;
  m.cpnm(4) = "MAIZ";
  m.pnd_fr(1) = 0.5f;
  // Pond: volumes of the day in m3 (500 m3 is 1 mm over 50 ha), sediment in t.
  m.pndpcp = 1000;
  m.pndflwi = 1500;
  m.pndsedin = 5;
  m.pndev = 250;
  m.pndsep = 100;
  m.pndflwo = 2000;
  m.pndsedo = 2.5f;
  m.pnd_vol(1) = 20000;
  m.pnd_orgn(1) = 2;
  m.pnd_no3(1) = 1;
  m.pnd_no3s(1) = 1;
  m.pnd_no3g(1) = 2;
  m.pnd_orgp(1) = 6;
  m.pnd_solp(1) = 4;
  m.pnd_psed(1) = 2;
  m.pnd_solpg(1) = 2;
  m.pnd_chla(1) = 10;
  m.pnd_seci(1) = 1.25f;
  // Wetland: too little water for concentrations.
  m.wetpcp = 500;
  m.wetflwi = 750;
  m.wetsedi = 10;
  m.wetev = 50;
  m.wetsep = 25;
  m.wetflwo = 1250;
  m.wetsedo = 1;
  m.wet_vol(1) = 0.5f;
  m.wet_orgn(1) = 3;
  m.wet_no3(1) = 3;
  m.wet_chla(1) = 3;
  m.wet_seci(1) = 0.75f;
  // Pothole: its precipitation, evaporation, seepage and spill of the day.
  m.potpcpmm = 12.5f;
  m.potflwi(1) = 2500;
  m.potsedi(1) = 0.5f;
  m.potevmm = 1.5f;
  m.potsepmm = 2.25f;
  m.potflwo = 3.75f;
  m.potsedo = 0.25f;
  m.pot_vol(1) = 40;  // mm over the HRU: 20000 m3
  m.potsa(1) = 0.125f;
  m.qday = 7;
  m.tloss = 0.5f;
  m.ep_day = 3.25f;
  m.es_day = 1.125f;
  impndday(m);

  const std::vector<double> v = {
      2,   3,   0.1, 0.5,  0.2, 4,    0.05,  20000, 0.1,  0.2,   0.3,  0.4,  0.5, 1.25,
      1,   1.5, 0.2, 0.1,  0.05, 2.5, 0.02,  0.5,   0,    0,     0,    0,    0,   0.75,
      12.5, 5,  0.01, 1.5, 2.25, 3.75, 0.005, 20000, 0.125, 7.5, 3.25, 1.125};
  EXPECT_EQ(r.text(m.io.output_wtr), "MAIZ    1 000010001    1   11   45     0.500" + values(v) + "\n");
}

// Which HRUs have a line, and the switch of the report.
TEST(ImpoundmentReport, ReportedHrusAndTheSwitch) {
  struct Case {
    const char* what;
    int iwtr;
    float pnd_fr, wet_fr, pot_fr;
    bool reported;
  } cases[] = {
      {"a pond of 0.01, too small for the pond step", 1, 0.01f, 0, 0, true},
      {"a wetland of 0.01", 1, 0, 0.01f, 0, true},
      {"any pothole", 1, 0, 0, 1e-6f, true},
      {"pond and wetland below 0.01", 1, 0.009f, 0.009f, 0, false},
      {"report off", 0, 0.5f, 0.5f, 0.5f, false},
  };
  for (const Case& c : cases) {
    ReportModel r("wtr_hrus");
    Model& m = *r.m;
    m.iwtr = c.iwtr;
    m.ihru = 2;
    m.pnd_fr(2) = c.pnd_fr;
    m.wet_fr(2) = c.wet_fr;
    m.pot_fr(2) = c.pot_fr;
    impndday(m);
    impndmon(m);
    impndyr(m);
    impndaa(m, 1);
    EXPECT_EQ(r.line_count(m.io.output_wtr), c.reported ? 4u : 0u) << c.what;
  }
}

// HRU 2 (100 ha, no plant) with a pond of 0.01: the flux columns from the
// period's impoundment table, the state columns as they stand, the HRU
// columns from the period's HRU table; the time field of each period.
TEST(ImpoundmentReport, PeriodLinesAndTheirTimeFields) {
  ReportModel r("wtr_periods");
  Model& m = *r.m;
  m.iwtr = 1;
  m.pnd_fr(2) = 0.01f;
  m.wet_fr(3) = 0.005f;  // HRU 3 is not reported
  for (int k = 1; k <= 40; ++k) {
    const float v = k <= 21 ? static_cast<float>(k) : 99;  // slots beyond 21 are never printed
    m.wtrmon(k, 2) = m.wtryr(k, 2) = m.wtraa(k, 2) = v;
    m.wtrmon(k, 3) = 7;
  }
  for (auto* t : {&m.hrumono, &m.hruyro, &m.hruaao}) {
    (*t)(4, 2) = 40;
    (*t)(15, 2) = 15.5f;
    (*t)(16, 2) = 16.5f;
  }
  m.pnd_vol(2) = 0.5f;
  m.pnd_orgn(2) = 3;  // 1 m3 or less: no concentrations
  m.pnd_seci(2) = 2;
  m.wet_vol(2) = 1000;
  m.wet_orgn(2) = 1;
  m.wet_no3(2) = 0.5f;
  m.wet_no3s(2) = 0.25f;
  m.wet_no3g(2) = 0.25f;
  m.wet_orgp(2) = 2;
  m.wet_solp(2) = 1;
  m.wet_psed(2) = 1;
  m.wet_solpg(2) = 1;
  m.wet_chla(2) = 0.5f;
  m.wet_seci(2) = 0.25f;
  m.pot_vol(2) = 12.5f;  // mm over the HRU's 100 ha: 12500 m3
  m.potsa(2) = 0.75f;
  m.mo_chk = 3;
  impndmon(m);
  impndyr(m);
  impndaa(m, 2.5f);

  const std::string cols =
      values({3,  4,  5,  1,  2,  6,  7,  0.5, 0, 0, 0, 0, 0,   2,    8,    9,  10,   11,   12,   13,
              14, 1000, 1, 1, 2,  3,  0.5, 0.25, 15, 19, 20, 16, 17,  18,   21, 12500, 0.75, 40, 15.5, 16.5});
  const std::string head = "BARR    2 000010002    1   12 ";
  EXPECT_EQ(r.text(m.io.output_wtr), head + "   3     1.000" + cols + "\n" + head + "2001     1.000" + cols + "\n" +
                                        head + " 2.5     1.000" + cols + "\n");
}

}  // namespace
}  // namespace ws

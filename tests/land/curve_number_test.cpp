// Curve-number runoff against the published SCS runoff equation, the
// curve numbers and retention parameters of an HRU, and the day's curve
// number by soil water, plant-ET index and frozen soil.
#include <gtest/gtest.h>

#include <cmath>

#include "land_fixture.h"

namespace ws {
namespace {

// The SCS runoff equation, in double precision: Q = (P - 0.2 S)^2 / (P + 0.8 S)
// with S = 25400 / CN - 254 (mm).
double scs(double p, double cn) {
  const double s = 25400.0 / cn - 254.0;
  return p > 0.2 * s ? (p - 0.2 * s) * (p - 0.2 * s) / (p + 0.8 * s) : 0.0;
}

float day_runoff(Model& m, float p, float cn) {
  m.precipday = p;
  m.surfq(1) = 0;
  m.cnday(1) = cn;
  surq_daycn(m);
  return m.surfq(1);
}

TEST(CurveNumberRunoff, FollowsThePublishedRunoffEquation) {
  auto m = land_model();
  // 3 inches of rain on a curve number of 80 run off 1.25 inches.
  EXPECT_NEAR(day_runoff(*m, 76.2f, 80), 31.75f, 0.01f);
  // 50 mm on a curve number of 75 (retention 84.67 mm).
  EXPECT_NEAR(day_runoff(*m, 50, 75), 9.29f, 0.01f);

  struct Case {
    float p, cn;
  };
  const Case table[] = {{10, 98}, {25.4f, 90}, {25.4f, 60}, {50.8f, 85}, {76.2f, 70}, {101.6f, 55},
                        {127, 40}, {150, 95},  {200, 65},   {12, 99},   {300, 30}};
  for (const Case& c : table) {
    const double expected = scs(c.p, c.cn);
    EXPECT_NEAR(day_runoff(*m, c.p, c.cn), expected, 1e-4 * c.p + 1e-5) << "P " << c.p << " CN " << c.cn;
  }
}

TEST(CurveNumberRunoff, NoRunoffWithinTheInitialAbstraction) {
  auto m = land_model();
  // CN 80: retention 63.5 mm, initial abstraction 12.7 mm.
  EXPECT_EQ(day_runoff(*m, 12.7f, 80), 0);
  EXPECT_EQ(day_runoff(*m, 5, 80), 0);
  EXPECT_GT(day_runoff(*m, 12.8f, 80), 0);
}

TEST(CurveNumberRunoff, ImperviousPartRunsOffWithCurveNumber98) {
  auto m = land_model();
  m->iurban(1) = 1;
  m->urblu(1) = 1;
  m->fcimp(1) = 1;
  for (float p : {1.0f, 5.0f, 20.0f, 80.0f}) {
    const float imp = p > 1.0367371f ? (p - 1.0367371f) * (p - 1.0367371f) / (p + 4.1469483f) : 0.0f;
    EXPECT_NEAR(day_runoff(*m, p, 60), imp, 1e-5f * p) << p;
  }
  // Half impervious: the mean of both runoffs.
  m->fcimp(1) = 0.5f;
  const float p = 40;
  const float imp = (p - 1.0367371f) * (p - 1.0367371f) / (p + 4.1469483f);
  EXPECT_NEAR(day_runoff(*m, p, 70), 0.5f * static_cast<float>(scs(p, 70)) + 0.5f * imp, 1e-3f);
}

TEST(Curno, DryAndWetCurveNumbersAndRetention) {
  auto m = land_model();
  m->curyr = 0;
  set_soil(*m, 1, 150, 250, 100, 75);
  EXPECT_EQ(m->cn2(1), 75);
  EXPECT_NEAR(m->cn1(1), 56.86f, 0.01f);
  EXPECT_NEAR(m->cn3(1), 88.74f, 0.01f);
  EXPECT_NEAR(m->smx(1), 192.69f, 0.01f);
  EXPECT_NEAR(m->sci(1), 0.9f * m->smx(1), 1e-3f);

  // The retention curve passes through the wet retention at field capacity
  // and 2.54 mm at saturation.
  auto retention_at = [&](float sw) {
    const double x = m->wrt(1, 1) - m->wrt(2, 1) * sw;
    return m->smx(1) * (1.0 - sw / (sw + std::exp(x)));
  };
  const double s3 = 254.0 * (100.0 / m->cn3(1) - 1.0);
  EXPECT_NEAR(retention_at(150), s3, 0.05);
  EXPECT_NEAR(retention_at(250), 2.54, 0.01);
  // Drier soil retains more.
  EXPECT_GT(retention_at(50), retention_at(150));

  // A low curve number keeps cn1 at 0.4 cn2 at least.
  curno(*m, 20, 1);
  EXPECT_GE(m->cn1(1), 0.4f * 20 - 1e-5f);
}

TEST(Curno, PlantEtIndexKeepsItsFractionOfTheRetention) {
  auto m = land_model();
  m->curyr = 0;
  set_soil(*m, 1, 150, 250, 100, 75);
  m->curyr = 2;
  m->sci(1) = 0.5f * m->smx(1);
  curno(*m, 85, 1);
  EXPECT_NEAR(m->sci(1) / m->smx(1), 0.5f, 1e-4f);
  // Before the first simulated year the index starts at 0.9 of the retention.
  m->curyr = 0;
  m->sci(1) = 1;
  curno(*m, 85, 1);
  EXPECT_NEAR(m->sci(1), 0.9f * m->smx(1), 1e-3f);
}

TEST(DailyCurveNumber, SoilWaterPlantIndexAndFrozenSoil) {
  auto m = land_model();
  m->ihru = 1;
  m->curyr = 0;
  set_soil(*m, 1, 150, 250, 150, 75);

  // Soil-moisture method: at field capacity the wet curve number.
  m->icn = 0;
  dailycn(*m);
  EXPECT_NEAR(m->cnday(1), m->cn3(1), 0.05f);
  EXPECT_EQ(m->sol_cnsw(1), 150);
  // At saturation the retention is 2.54 mm, below 3: the curve number of 3 mm.
  m->sol_sw(1) = 250;
  dailycn(*m);
  EXPECT_FLOAT_EQ(m->cnday(1), 98.83269f);

  // Plant-ET index: the retention is the index, at least 3 mm.
  m->icn = 1;
  m->sci(1) = 100;
  dailycn(*m);
  EXPECT_NEAR(m->cnday(1), 25400.0f / 354.0f, 1e-3f);
  m->sci(1) = 1;
  dailycn(*m);
  EXPECT_FLOAT_EQ(m->cnday(1), 98.83269f);
  m->sci(1) = std::nanf("");
  dailycn(*m);
  EXPECT_FLOAT_EQ(m->cnday(1), 98.83269f);

  // Frozen second layer.
  m->sci(1) = 100;
  m->cn_froz = 0.000862f;
  m->sol_tmp(2, 1) = 0;
  dailycn(*m);
  const float r2 = m->smx(1) * (1 - std::exp(-0.0862f));
  EXPECT_NEAR(m->cnday(1), 25400.0f / (r2 + 254), 1e-3f);
}

}  // namespace
}  // namespace ws

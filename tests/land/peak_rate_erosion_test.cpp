// Peak runoff rate, transmission losses, erosivity, cover factor and
// MUSLE sediment yield on hand-worked HRUs.
#include <gtest/gtest.h>

#include <cmath>

#include "common/numeric.h"
#include "land_fixture.h"

namespace ws {
namespace {

TEST(Expo, BoundsTheExponent) {
  EXPECT_FLOAT_EQ(expo(-25), 2.0611537e-9f);
  EXPECT_FLOAT_EQ(expo(25), 4.851652e8f);
  EXPECT_FLOAT_EQ(expo(1), std::exp(1.0f));
}

// An HRU of 1 km2 (100 ha) with a 2-hour time of concentration: 20 mm of
// runoff with 30 % of the rain in the peak half hour.
struct HandWorkedHru : ::testing::Test {
  std::unique_ptr<Model> m = land_model();
  void SetUp() override {
    m->ihru = 1;
    m->tconc(1) = 2;
    m->al5 = 0.3f;
    m->qday = 20;
    m->surfq(1) = 20;
  }
};

TEST_F(HandWorkedHru, PeakRateByTheRationalFormula) {
  pkq(*m);
  // Share of the runoff within the time of concentration: 1 - 0.7^4 = 0.7599;
  // peak = 0.7599 x 20 mm / 2 h over 1 km2 = 2.1108 m3/s.
  EXPECT_NEAR(m->peakr, 0.7599 * 20 / 2 / 3.6, 1e-4);
}

TEST_F(HandWorkedHru, MusleSedimentYieldByParticleClass) {
  pkq(*m);
  // K 0.3, P 1, LS 1.5, no coarse fragments, with the MUSLE factor 11.8.
  m->usle_mult(1) = 0.3f * 1.0f * 1.5f * 11.8f;
  m->usle_cfac(1) = 0.2f;
  m->det_san(1) = 0.1f;
  m->det_sil(1) = 0.3f;
  m->det_cla(1) = 0.05f;
  m->det_sag(1) = 0.25f;
  m->det_lag(1) = 0.3f;
  m->usle_ei = 50;
  ysed(*m);
  // Runoff 20 000 m3 at a peak of 2.1108 m3/s: (42 216)^0.56 = 389.4;
  // x 11.8 x 0.3 x 0.2 x 1 x 1.5 = 413.6 t.
  const double volume = 20.0 * 1000.0;
  const double expected = std::pow(volume * (0.7599 * 20 / 2 / 3.6), 0.56) * 11.8 * 0.3 * 0.2 * 1.5;
  EXPECT_NEAR(m->sedyld(1), expected, 2e-4 * expected);
  EXPECT_NEAR(m->sedyld(1), 413.6, 0.5);
  EXPECT_NEAR(m->cklsp(1), 1.062f, 1e-5f);
  const float classes = m->sanyld(1) + m->silyld(1) + m->clayld(1) + m->sagyld(1) + m->lagyld(1);
  EXPECT_NEAR(classes, m->sedyld(1), 1e-3f);
  EXPECT_NEAR(m->silyld(1), 0.3f * m->sedyld(1), 1e-3f);
  EXPECT_NEAR(m->usle, 1.292 * 50 * 1.062 / 11.8, 1e-4);
}

TEST_F(HandWorkedHru, SnowShieldsTheSoil) {
  pkq(*m);
  m->usle_mult(1) = 5;
  m->usle_cfac(1) = 0.2f;
  ysed(*m);
  const float bare = m->sedyld(1);
  ASSERT_GT(bare, 0);
  m->sno_hru(1) = 25.4f;
  ysed(*m);
  EXPECT_NEAR(m->sedyld(1), bare / std::exp(3.0f), 1e-3f * bare);
  m->sno_hru(1) = 150;
  ysed(*m);
  EXPECT_EQ(m->sedyld(1), 0);
}

TEST(CoverFactor, PlantResidueAndBareSoil) {
  auto m = land_model();
  m->ihru = 1;
  m->icfac = 0;
  // No plant, no residue: 0.8; residue lowers it.
  cfactor(*m);
  EXPECT_FLOAT_EQ(m->usle_cfac(1), 0.8f);
  m->sol_cov(1) = 1000;
  cfactor(*m);
  EXPECT_NEAR(m->usle_cfac(1), std::exp(-0.2231f * std::exp(-1.15f)), 1e-6f);
  // A plant of minimum C 0.03: from 0.8 without cover towards 0.03 under much residue.
  m->idplt(1) = 2;
  m->cvm(2) = std::log(0.03f);
  m->sol_cov(1) = 0;
  cfactor(*m);
  EXPECT_NEAR(m->usle_cfac(1), 0.8f, 1e-4f);
  m->sol_cov(1) = 20000;
  cfactor(*m);
  EXPECT_NEAR(m->usle_cfac(1), 0.03f, 1e-3f);
  // The residue-and-canopy method.
  m->icfac = 1;
  m->rsd_covco = 0.0003f;
  m->sol_cov(1) = 2000;
  m->laiday(1) = 3;
  m->cht(1) = 1;
  cfactor(*m);
  const float grcov = 3 / (3 + std::exp(1.748f - 1.748f * 3));
  EXPECT_NEAR(m->usle_cfac(1), std::exp(-0.6f) * (1 - grcov * std::exp(-0.01f)), 1e-5f);
}

TEST(Erosivity, StormOfTheDay) {
  auto m = land_model();
  m->ihru = 1;
  m->precipday = 30;
  m->snomlt = 0;
  const int seed = m->rndseed(m->idg(4), 1);
  eiusle(*m);
  // The same draw by hand.
  int s = seed;
  const float ajp = 1 - std::exp(-125.0f / 30);
  const float f = atri(0.02083f, 0.3f, ajp, s);
  const float intensity = -2 * std::log(1 - f) * 30;
  const float ei = (12.1f + 8.9f * (std::log10(intensity) - 0.4343f)) * 30 * (2 * f * 30) / 1000;
  EXPECT_NEAR(m->usle_ei, ei, 1e-4f * ei);
  EXPECT_EQ(m->usle_eifac(1), m->usle_ei);
  EXPECT_EQ(m->rndseed(m->idg(4), 1), s);
  // Melt water carries no erosivity, and a dry day keeps the last value.
  m->usle_ei = 0;
  m->snomlt = 30;
  eiusle(*m);
  EXPECT_EQ(m->usle_ei, 0);
  EXPECT_NEAR(m->usle_eifac(1), ei, 1e-4f * ei);
}

TEST(PeakHalfHour, DailyAndSubDailyRain) {
  auto m = land_model();
  m->ihru = 1;
  m->ised_det = 1;
  m->precipday = 20;
  alph(*m);
  EXPECT_FLOAT_EQ(m->al5, 0.3f);

  // 15-minute steps: the wettest pair of steps.
  auto s = land_model(1, 96);
  s->ihru = 1;
  set_rain(*s, 1, 0);
  s->subp(1) = 20;
  s->precipdt(41) = 2;
  s->precipdt(42) = 6;
  s->precipdt(43) = 5;
  s->precipdt(44) = 7;
  alph(*s);
  EXPECT_NEAR(s->al5, 12.0f / 20, 1e-6f);
  s->subp(1) = 0;
  alph(*s);
  EXPECT_FLOAT_EQ(s->al5, 0.02083f);
}

// Transmission losses of a 20 mm runoff on 1 km2 lasting 5 hours, in a
// tributary channel 3 m wide and 1.5 km long.
struct ChannelLosses : ::testing::Test {
  std::unique_ptr<Model> m = land_model();
  const float q0 = 20;
  const float peak0 = q0 * 1000 / (5 * 3600.0f);  // 20 000 m3 over 5 hours
  void SetUp() override {
    m->ch_w(1, 1) = 3;
    m->ch_l1(1) = 1.5f;
  }
  // Runoff left at channel conductivity ck (mm/h).
  float runoff_at(float ck) {
    m->ch_k(1, 1) = ck;
    m->qday = q0;
    m->peakr = peak0;
    m->tloss = 0;
    tran(*m);
    return m->qday;
  }
  // Conductivity of decay factor k.
  float conductivity(double k) const { return static_cast<float>(k * q0 * 1000 / (2.6466 * 5)); }
};

TEST_F(ChannelLosses, GrowWithConductivityUpToTotalLoss) {
  float previous = q0;
  for (int n = 0; n <= 4000; ++n) {
    const float ck = 0.5f * static_cast<float>(n);
    const float q = runoff_at(ck);
    EXPECT_GE(q, 0);
    EXPECT_NEAR(q + m->tloss, q0, 1e-4f);
    EXPECT_LE(q, previous + 1e-4f) << "conductivity " << ck;
    EXPECT_GE(m->peakr, 0);
    EXPECT_LE(m->peakr, peak0);
    previous = q;
  }
  // Without channel losses nothing changes.
  EXPECT_EQ(runoff_at(0), q0);
  EXPECT_EQ(m->peakr, peak0);
}

TEST_F(ChannelLosses, ContinuousInTheDecayFactor) {
  // Where the factor reaches 1 all the runoff is lost, on both sides.
  EXPECT_LT(runoff_at(conductivity(0.999)), 1e-3f);
  EXPECT_EQ(runoff_at(conductivity(1.0)), 0);
  EXPECT_EQ(runoff_at(conductivity(1.5)), 0);
  EXPECT_NEAR(m->tloss, q0, 1e-6f);
  // No jump where the loss term changes form, at a decay factor of 0.009187.
  const float below = runoff_at(conductivity(0.009187) * 0.9999f);
  const float above = runoff_at(conductivity(0.009187) * 1.0001f);
  EXPECT_NEAR(below, above, 2e-3f);
  EXPECT_LT(below, q0);
}

}  // namespace
}  // namespace ws

// Snow pack and melt: accumulation over a cold spell and melt in a thaw
// with the pack's water conserved, elevation bands, sub-daily steps and
// the albedo of the day.
#include <gtest/gtest.h>

#include <cmath>

#include "land_fixture.h"

namespace ws {
namespace {

struct Weather {
  float precip, tav, tmax;
};

// Runs the snow step of HRU 1 through a sequence of days and checks every
// day that what fell as snow is in the pack or has melted, and that the
// ground receives the rain and the melt.
void run_days(Model& m, const std::vector<Weather>& days, float& snowfall, float& melt) {
  snowfall = 0;
  melt = 0;
  for (const Weather& w : days) {
    ++m.iida;
    m.ihru = 1;
    m.tmpav(1) = w.tav;
    m.tmx(1) = w.tmax;
    for (int b = 1; b <= 10; ++b) {
      m.tavband(b, 1) = w.tav;
      m.tmxband(b, 1) = w.tmax;
      m.pcpband(b, 1) = w.precip;
    }
    set_rain(m, 1, w.precip);
    varinit(m);
    const float pack_before = m.sno_hru(1);
    snom(m);
    EXPECT_NEAR(m.sno_hru(1), pack_before + m.snofall - m.snomlt, 1e-4f);
    EXPECT_NEAR(m.precipday, w.precip - m.snofall + m.snomlt, 1e-4f);
    snowfall += m.snofall;
    melt += m.snomlt;
  }
}

// Subbasin 1 in two elevation bands of the given area fractions.
void set_two_bands(Model& m, float lower, float upper) {
  m.elevb(1, 1) = 400;
  m.elevb(2, 1) = 700;
  m.elevb_fr(1, 1) = lower;
  m.elevb_fr(2, 1) = upper;
  for (int b = 3; b <= 10; ++b) m.elevb_fr(b, 1) = -1;  // no more bands
}

std::vector<Weather> cold_spell_and_thaw() {
  std::vector<Weather> days;
  for (int d = 0; d < 12; ++d) days.push_back({d % 3 == 0 ? 8.0f : 0.0f, -6.0f, -1.0f});
  for (int d = 0; d < 3; ++d) days.push_back({0, 0.5f, 4});  // cold pack, little melt
  for (int d = 0; d < 15; ++d) days.push_back({d == 4 ? 6.0f : 0.0f, 6, 11});
  return days;
}

TEST(Snow, ColdSpellAndThawConserveThePacksWater) {
  auto m = land_model();
  m->sub_timp.fill(0.3f);
  float snowfall = 0, melt = 0;
  run_days(*m, cold_spell_and_thaw(), snowfall, melt);
  EXPECT_NEAR(snowfall, 32, 1e-4f);
  // Snowfall = melt + sublimation + change in pack (no sublimation here).
  EXPECT_NEAR(snowfall, melt + m->sno_hru(1), 1e-3f);
  EXPECT_EQ(m->sno_hru(1), 0);
}

TEST(Snow, ColdSpellAndThawByElevationBand) {
  auto m = land_model();
  set_two_bands(*m, 0.6f, 0.4f);
  // The upper band is colder and melts later.
  m->sub_sftmp(2, 1) = 3;
  m->sub_smtmp(2, 1) = 4;
  m->snocovmx = 40;
  m->snocov1 = 1.2f;
  m->snocov2 = 0.05f;
  float snowfall = 0, melt = 0;
  run_days(*m, cold_spell_and_thaw(), snowfall, melt);
  EXPECT_NEAR(snowfall, 32, 1e-3f);
  const float pack = 0.6f * m->snoeb(1, 1) + 0.4f * m->snoeb(2, 1);
  EXPECT_NEAR(m->sno_hru(1), pack, 1e-4f);
  EXPECT_NEAR(snowfall, melt + m->sno_hru(1), 1e-3f);
}

TEST(Snow, BandsTakeTheirOwnSnowfallTemperature) {
  auto m = land_model();
  m->ihru = 1;
  set_two_bands(*m, 0.7f, 0.3f);
  m->tavband(1, 1) = 2;
  m->tavband(2, 1) = -1;
  m->tmxband(1, 1) = 0;  // no melt
  m->pcpband(1, 1) = 10;
  m->pcpband(2, 1) = 12;
  set_rain(*m, 1, 10.6f);
  varinit(*m);
  snom(*m);
  EXPECT_NEAR(m->snofall, 3.6f, 1e-5f);
  EXPECT_NEAR(m->precipday, 7.0f, 1e-5f);
  EXPECT_NEAR(m->sno_hru(1), 0.3f * 12, 1e-5f);
  // A band exactly at its snowfall temperature gets rain.
  m->tavband(2, 1) = 1;
  m->snoeb(2, 1) = 0;
  varinit(*m);
  snom(*m);
  EXPECT_EQ(m->snofall, 0);
  EXPECT_NEAR(m->precipday, 10.6f, 1e-5f);
}

TEST(Snow, BandsKeepTheCanopysInterception) {
  auto m = land_model();
  m->ihru = 1;
  set_two_bands(*m, 0.5f, 0.5f);
  for (int b = 1; b <= 2; ++b) {
    m->tavband(b, 1) = 10;
    m->tmxband(b, 1) = 0;
    m->pcpband(b, 1) = 10;
  }
  set_rain(*m, 1, 10);
  varinit(*m);
  m->precipday = 7;  // the canopy took 3 mm
  m->canstor(1) = 3;
  snom(*m);
  EXPECT_NEAR(m->precipday, 7, 1e-5f);
  // All snow: the canopy cannot hold rain that fell as snow.
  m->tavband(1, 1) = m->tavband(2, 1) = -5;
  varinit(*m);
  m->precipday = 7;
  m->canstor(1) = 3;
  snom(*m);
  EXPECT_EQ(m->precipday, 0);
  EXPECT_NEAR(m->snofall, 10, 1e-5f);
  EXPECT_NEAR(m->canstor(1), 0, 1e-5f);
}

TEST(Snow, SubDailyStepsLoseTheSnowfallAndGainTheMelt) {
  // Without bands: the steps are empty on a snow day.
  auto m = land_model(1, 24);
  m->ihru = 1;
  m->tmpav(1) = -3;
  m->tmx(1) = 0;
  set_rain(*m, 1, 10, 5);
  varinit(*m);
  snom(*m);
  EXPECT_EQ(m->precipday, 0);
  for (int e = 1; e <= 25; ++e) EXPECT_EQ(m->precipdt(e), 0);

  // With bands: the snow of the upper band leaves the step rain too, and
  // the steps add up to the day.
  m->sno_hru(1) = 0;
  set_two_bands(*m, 0.5f, 0.5f);
  m->tavband(1, 1) = 4;
  m->tavband(2, 1) = -2;
  m->tmxband(1, 1) = 9;
  m->snoeb(1, 1) = 6;  // old snow melting in the lower band
  m->pcpband(1, 1) = 10;
  m->pcpband(2, 1) = 10;
  varinit(*m);
  snom(*m);
  float steps = 0;
  for (int e = 1; e <= 25; ++e) steps += m->precipdt(e);
  EXPECT_NEAR(m->snofall, 5, 1e-5f);
  EXPECT_GT(m->snomlt, 0);
  EXPECT_NEAR(m->precipday, 5 + m->snomlt, 1e-4f);
  EXPECT_NEAR(steps, m->precipday, 1e-4f);
  // The rain stays in its step; the melt is spread evenly.
  EXPECT_NEAR(m->precipdt(6), 5 + m->snomlt / 24, 1e-4f);
  EXPECT_NEAR(m->precipdt(2), m->snomlt / 24, 1e-5f);
}

TEST(Snow, MeltByDegreeDays) {
  auto m = land_model();
  m->ihru = 1;
  m->iida = 200;
  m->sno_hru(1) = 100;
  m->snotmp(1) = 0;
  m->sub_timp.fill(0);  // pack temperature stays 0
  m->tmpav(1) = 5;
  m->tmx(1) = 10;
  set_rain(*m, 1, 0);
  varinit(*m);
  snom(*m);
  // 4.5 x ((0 + 10) / 2 - 0.5) at full cover.
  EXPECT_NEAR(m->snomlt, 20.25f, 1e-4f);
  EXPECT_NEAR(m->sno_hru(1), 79.75f, 1e-4f);
  // Never more than the pack.
  m->sno_hru(1) = 5;
  varinit(*m);
  snom(*m);
  EXPECT_NEAR(m->snomlt, 5, 1e-6f);
  EXPECT_EQ(m->sno_hru(1), 0);
  // The melt factor swings between its summer and winter values.
  m->sub_smfmx.fill(6);
  m->sub_smfmn.fill(2);
  m->sno_hru(1) = 100;
  m->iida = 81;
  varinit(*m);
  snom(*m);
  EXPECT_NEAR(m->snomlt, 4 * 4.5f, 1e-4f);
}

TEST(Snow, PartialCoverOfAThinPack) {
  auto m = land_model();
  m->ihru = 1;
  m->snocovmx = 20;
  m->snocov1 = 2;
  m->snocov2 = 3;
  m->sno_hru(1) = 10;
  m->sub_timp.fill(0);
  m->tmx(1) = 4;
  set_rain(*m, 1, 0);
  varinit(*m);
  snom(*m);
  const float cover = 0.5f / (0.5f + std::exp(2 - 0.5f * 3));
  EXPECT_NEAR(m->snomlt, 4.5f * (2 - 0.5f) * cover, 1e-5f);
}

TEST(Albedo, SnowSoilAndPlants) {
  auto m = land_model();
  m->ihru = 1;
  m->sol_alb(1) = 0.15f;
  m->sol_cov(1) = 3000;
  m->sno_hru(1) = 0.6f;
  albedo(*m);
  EXPECT_FLOAT_EQ(m->albday, 0.8f);
  m->sno_hru(1) = 0.5f;
  albedo(*m);
  EXPECT_FLOAT_EQ(m->albday, 0.15f);
  m->laiday(1) = 2;
  albedo(*m);
  const float eaj = std::exp(-5e-5f * 3000.1f);
  EXPECT_NEAR(m->albday, 0.23f * (1 - eaj) + 0.15f * eaj, 1e-6f);
}

}  // namespace
}  // namespace ws

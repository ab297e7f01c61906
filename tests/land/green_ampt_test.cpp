// Green-Ampt infiltration excess of the sub-daily steps, and the water
// balance of a sub-daily HRU through the subbasin command.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "control/command_dispatcher.h"
#include "control/run_control.h"
#include "land_fixture.h"
#include "state/hydrograph_slots.h"

namespace ws {
namespace {

// Hourly steps on a soil of 2 mm/h conductivity, porosity 0.45 and
// 50 mm suction, half way to field capacity, at curve number 70: an
// effective conductivity of 12.1036 mm/h and a suction-deficit term of
// 0.5 x 0.45 x 0.95 x 50 = 10.6875 mm.
std::unique_ptr<Model> green_ampt_soil() {
  auto m = land_model(1, 24);
  m->sol_k(1, 1) = 2;
  m->cnday(1) = 70;
  m->sol_por(1, 1) = 0.45f;
  m->wfsh(1) = 50;
  m->sol_sw(1) = 50;
  m->sol_sumfc(1) = 100;
  return m;
}

void steady_rain(Model& m, float per_step, int steps) {
  m.precipdt.fill(0);
  for (int k = 1; k <= steps; ++k) m.precipdt(k + 1) = per_step;
  m.hhqday.fill(0);
  m.ubnrunoff.fill(0);
  m.surfq(1) = 0;
}

// Six hours of 20 mm/h.  Worked by hand with the implicit equation
// F = F0 + K dt + psi ln((F + psi) / (F0 + psi)) solved by bisection: the
// first hour infiltrates wholly (F = 20 mm, rate 18.57 mm/h), and the
// cumulative infiltration then reaches 36.7611, 51.8087, 66.1154, 79.9943
// and 93.5911 mm, so 120 - 93.5911 = 26.4089 mm runs off.
TEST(GreenAmpt, ConstantRainOnAKnownSoil) {
  auto m = green_ampt_soil();
  steady_rain(*m, 20, 6);
  surq_greenampt(*m);
  const double infiltrated[] = {20, 36.7611, 51.8087, 66.1154, 79.9943, 93.5911};
  double before = 0, cumulative = 0;
  for (int k = 1; k <= 6; ++k) {
    cumulative += 20 - m->hhqday(k);
    EXPECT_NEAR(cumulative, infiltrated[k - 1], 0.01) << k;
    EXPECT_NEAR(m->hhqday(k), 20 - (infiltrated[k - 1] - before), 0.01) << k;
    before = infiltrated[k - 1];
  }
  for (int k = 7; k <= 24; ++k) EXPECT_EQ(m->hhqday(k), 0) << k;
  EXPECT_NEAR(m->surfq(1), 26.4089, 0.02);
  // 120 mm is a wet day: tomorrow starts wet, at the rate of the last
  // step (13.4858 mm/h, the rate once the rain stopped).
  EXPECT_EQ(m->swtrg(1), 1);
  EXPECT_NEAR(m->newrti(1), 13.4858, 0.01);
}

TEST(GreenAmpt, RainBelowTheConductivityAllInfiltrates) {
  auto m = green_ampt_soil();
  steady_rain(*m, 12, 24);
  surq_greenampt(*m);
  EXPECT_EQ(m->surfq(1), 0);
}

TEST(GreenAmpt, WetDayMemory) {
  auto m = green_ampt_soil();
  // 12 mm exactly does not arm it; 12.5 mm does.
  steady_rain(*m, 6, 2);
  surq_greenampt(*m);
  EXPECT_EQ(m->swtrg(1), 0);
  steady_rain(*m, 6.25f, 2);
  surq_greenampt(*m);
  ASSERT_EQ(m->swtrg(1), 1);
  const float carried = m->newrti(1);
  EXPECT_NEAR(carried, 12.1036 * (10.6875 / 12.5 + 1), 0.01);

  // The next day starts from yesterday's rate and a deficit of
  // 0.001 x 0.95 x porosity: a first step above that rate runs off almost
  // all that exceeds the conductivity.
  steady_rain(*m, 40, 1);
  surq_greenampt(*m);
  EXPECT_EQ(m->swtrg(1), 1);  // 40 mm is a wet day again
  EXPECT_NEAR(m->hhqday(1), 40 - 12.1036 - 0.0004275 * 50 * std::log((12.1036 + 0.0213750) / 0.0213750), 0.05);
  EXPECT_FALSE(std::isnan(m->newrti(1)));
}

TEST(GreenAmpt, UrbanImperviousRunoff) {
  auto m = green_ampt_soil();
  m->iurban(1) = 1;
  m->urblu(1) = 1;
  m->fcimp(1) = 0.4f;
  m->abstinit = 1;
  steady_rain(*m, 3, 1);
  surq_greenampt(*m);
  EXPECT_NEAR(m->ubnrunoff(1), 0.8, 1e-6);
  EXPECT_EQ(m->hhqday(1), 0);  // the first step takes in all rain on the pervious part
  steady_rain(*m, 30, 2);
  surq_greenampt(*m);
  const double pervious = m->hhqday(2) / 0.6;
  EXPECT_GT(pervious, 0);
  EXPECT_NEAR(m->ubnrunoff(2), (30 - 1) * 0.4, 1e-5);
  EXPECT_NEAR(m->surfq(1), m->hhqday(2) + m->ubnrunoff(1) + m->ubnrunoff(2), 1e-4);
}

// A year of hourly weather through the subbasin command with Green-Ampt
// runoff: the rain is on the canopy, in the snow pack or in the surface
// lag, in the soil, the lateral and tile lags, the recharge on its way
// down and the aquifers (the channel's transmission loss recharges them),
// gone as evaporation or revap, or in the subbasin's hydrograph.  Water
// the infiltration took in can come back to the surface when a layer
// fills above saturation.
TEST(SubdailyYear, WaterBalanceCloses) {
  auto m = land_model(1, 24);
  m->curyr = 0;
  set_soil(*m, 1, 150, 260, 110, 78);
  m->curyr = 1;
  set_soil_mass(*m, 1);
  m->sol_k(1, 1) = 1;
  m->sol_por(1, 1) = 0.45f;
  m->wfsh(1) = 60;
  m->idplt(1) = 2;
  m->blai(2) = 5;
  m->canmx(1) = 3;
  m->brt(1) = 0.6f;
  m->ch_k(1, 1) = 2;
  m->ch_w(1, 1) = 2;
  m->ch_l1(1) = 1;
  m->itb(1) = 1;
  m->uh(1, 1) = 1;
  m->snocovmx = 10;

  double rain = 0, infiltrated = 0, channel_loss = 0, out = 0, runoff_days = 0, et = 0, revap = 0;
  const double water0 = hru_water(*m, 1), soil0 = m->sol_sw(1);
  for (int day = 1; day <= 365; ++day) {
    sim_initday(*m);
    m->iida = m->i = day;
    const double season = std::cos(2 * std::numbers::pi * (day - 15) / 365.0);
    m->tmpav(1) = static_cast<float>(8 - 14 * season);
    m->tmx(1) = m->tmpav(1) + 6;
    m->sol_tmp(2, 1) = m->tmpav(1);
    m->laiday(1) = static_cast<float>(std::max(0.0, 4 * std::sin(2 * std::numbers::pi * (day - 100) / 365.0)));
    // A storm every third day over a few hours, a cloudburst every 29th.
    const float p = day % 3 == 0 ? static_cast<float>((day * 37) % 23) : day % 29 == 0 ? 70.0f : 0.0f;
    m->subp(1) = p;
    for (int k = 1; k <= 24; ++k) m->rainsub(1, k) = 0;
    const int hours = 1 + day % 3;
    for (int k = 10; k < 10 + hours; ++k) m->rainsub(1, k) = p / static_cast<float>(hours);
    subbasin_command(*m);
    ASSERT_FALSE(std::isnan(m->varoute(slot::kWater, 2))) << day;
    rain += p;
    infiltrated += m->inflpcp;
    channel_loss += m->tloss;
    out += m->varoute(slot::kWater, 2) / (m->hru_ha(1) * 10);
    et += m->etday;
    revap += m->revapday;
    if (m->surfq(1) > 0) ++runoff_days;
  }
  const double stored = hru_water(*m, 1) - water0;
  EXPECT_GT(out, 10);
  EXPECT_GT(runoff_days, 10);
  EXPECT_GT(infiltrated, 100);
  EXPECT_GT(channel_loss, 0);
  EXPECT_NE(m->sol_sw(1), soil0);
  EXPECT_NEAR(rain, stored + et + revap + out, 1e-2);
}

}  // namespace
}  // namespace ws

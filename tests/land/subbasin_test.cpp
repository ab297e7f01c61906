// The subbasin command: two HRUs summed into the outflow hydrograph by
// their areas, water HRUs, the sub-daily unit hydrograph across days, and
// the pieces of the HRU chain that belong to the command itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "control/command_dispatcher.h"
#include "control/run_control.h"
#include "e2e/run_helpers.h"
#include "land_fixture.h"
#include "state/hydrograph_slots.h"

namespace ws {
namespace {

// Subbasin 1 of 1 km2 with a field of 30 % and one of 70 %, both bare
// (no plant), on a day of 60 mm of rain.
struct TwoHruSubbasin : ::testing::Test {
  std::unique_ptr<Model> m = land_model(2);
  void SetUp() override {
    m->hru_fr(1) = 0.3f;
    m->hru_fr(2) = 0.7f;
    for (int j = 1; j <= 2; ++j) {
      m->hru_km(j) = m->hru_fr(j);
      m->hru_ha(j) = 100 * m->hru_km(j);
      m->usle_mult(j) = 2;
      m->det_sil(j) = 1;
    }
    m->curyr = 0;
    set_soil(*m, 1, 120, 220, 90, 80);
    set_soil(*m, 2, 150, 260, 100, 70);
    // Layer depths and bulk densities as the soil reader leaves them, never 0.
    for (int j = 1; j <= 2; ++j) {
      m->sol_z(1, j) = 300;
      m->sol_z(2, j) = 1000;
      for (int l = 1; l <= 3; ++l) m->sol_bd(l, j) = 1.4f;
      set_soil_mass(*m, j);
    }
    m->curyr = 1;
    sim_initday(*m);
    for (int j = 1; j <= 2; ++j) {
      m->tmpav(j) = 12;
      m->tmx(j) = 18;
      set_rain(*m, j, 60);
      m->sol_tmp(2, j) = 8;
    }
  }
  double volume(int j, double depth) const { return depth * m->hru_ha(j) * 10; }
};

TEST_F(TwoHruSubbasin, HydrographSlotsAreTheAreaWeightedHruSums) {
  subbasin_command(*m);
  EXPECT_EQ(m->ihru, 3);
  EXPECT_EQ(m->iihru, 3);
  ASSERT_GT(m->qdr(1), 1);
  ASSERT_GT(m->qdr(2), 1);
  const double water = volume(1, m->qdr(1)) + volume(2, m->qdr(2));
  EXPECT_NEAR(m->varoute(slot::kWater, 2), water, 1e-4 * water);
  EXPECT_NEAR(m->varoute(slot::kSurfaceRunoff, 2), water, 1e-4 * water);  // all of it surface runoff today
  EXPECT_NEAR(m->varoute(slot::kSediment, 2), m->sedyld(1) + m->sedyld(2), 1e-3);
  EXPECT_NEAR(m->varoute(slot::kSilt, 2), m->silyld(1) + m->silyld(2), 1e-3);
  EXPECT_GT(m->varoute(slot::kSediment, 2), 0);
  EXPECT_NEAR(m->varoute(slot::kTemperature, 2), 5 + 0.75 * 12, 1e-4);
  EXPECT_EQ(m->varoute(slot::kLateralFlow, 2), 0);
  // The running totals take the day once.
  EXPECT_EQ(m->shyd(hydrograph_total::kWater, 2), m->varoute(slot::kWater, 2));
  EXPECT_EQ(m->shyd(hydrograph_total::kSediment, 2), m->varoute(slot::kSediment, 2));
  // Report depths are over the land of the subbasin, here all of it.
  EXPECT_NEAR(m->sub_wyld(1), 0.3 * m->qdr(1) + 0.7 * m->qdr(2), 1e-4);
  EXPECT_NEAR(m->submono(4, 1), m->sub_wyld(1), 1e-5);
  EXPECT_NEAR(m->submono(1, 1), 60, 1e-4);
  // Every HRU ran its curve-number runoff.
  for (int j = 1; j <= 2; ++j) {
    const double s = 25400.0 / m->cnday(j) - 254.0;
    EXPECT_NEAR(m->surfq(j), (60 - 0.2 * s) * (60 - 0.2 * s) / (60 + 0.8 * s), 1e-3) << j;
  }
}

TEST_F(TwoHruSubbasin, WaterHruAddsNoWaterOfItsOwn) {
  m->idplt(2) = 1;
  m->cpnm(1) = "WATR";
  m->subfr_nowtr(1) = 0.3f;
  m->hru_ra(2) = 20;
  subbasin_command(*m);
  EXPECT_EQ(m->qdr(2), 0);
  EXPECT_EQ(m->surfq(2), 0);
  EXPECT_EQ(m->sedyld(2), 0);
  // Its evaporation is that of open water.
  const double tk = 12 + 273.15;
  const double d = 5304 * std::exp(21.255 - 5304 / tk) / (tk * tk);
  const double pet = 1.28 * (0.92 * 20 / 2.44) * d / (d + 0.68);
  EXPECT_NEAR(m->pet_day, pet, 1e-4 * pet);
  EXPECT_NEAR(m->etday, 0.7 * pet, 1e-4 * pet);
  // The hydrograph holds the land HRU's water only, while the report
  // depth is over the land.
  EXPECT_NEAR(m->varoute(slot::kWater, 2), volume(1, m->qdr(1)), 1e-4 * volume(1, m->qdr(1)));
  EXPECT_NEAR(m->sub_wyld(1), m->qdr(1), 1e-4);
  // The outflow's temperature is the land HRU's water temperature.
  EXPECT_NEAR(m->varoute(slot::kTemperature, 2), 5 + 0.75 * 12, 1e-4);
}

TEST_F(TwoHruSubbasin, SnowBandLineOfEveryLandHruAndDay) {
  ScratchDir dir("snw");
  m->isnow = 1;
  m->io.output_snw.open((dir.path / "output.snw").string());
  for (int j = 1; j <= 2; ++j) {
    m->subnum(j) = "00001";
    m->hruno(j) = j == 1 ? "0001" : "0002";
  }
  m->snoeb(1, 2) = 12.5f;
  m->snoeb(10, 2) = 0.25f;
  subbasin_command(*m);
  m->io.output_snw.close();
  EXPECT_EQ(slurp(dir.path / "output.snw"),
            " 100 2001 000010001    0.000   0.000   0.000   0.000   0.000   0.000   0.000   0.000   0.000   0.000\n"
            " 100 2001 000010002   12.500   0.000   0.000   0.000   0.000   0.000   0.000   0.000   0.000   0.250\n");
}

// A harvest on a day whose HRU lines were not printed (a skipped year, a
// monthly report) leaves its yield behind; the next printed line of an
// HRU without a harvest must show none of it.
TEST_F(TwoHruSubbasin, AYieldOfAnUnprintedDayStaysOutOfTheNextLine) {
  ScratchDir dir("hru_yield");
  m->io.output_hru.open((dir.path / "output.hru").string());
  m->io.output_sub.open((dir.path / "output.sub").string());
  m->iprint = 1;
  m->iscen = 1;
  m->nyskip = 0;
  m->itoth = 1;
  m->ipdhru(1) = 1;
  m->itots = 1;
  m->ipdvas(1) = 66;
  m->yield = 74.487f;
  subbasin_command(*m);
  m->io.output_hru.close();
  const std::string report = slurp(dir.path / "output.hru");
  ASSERT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
  EXPECT_EQ(report.substr(report.size() - 11), "     0.000\n") << report;
}

TEST_F(TwoHruSubbasin, InfiltratedRainLeavesOutIrrigationRunoff) {
  m->hrutot(1) = 1;  // HRU 1 alone, so its day values stay to be read
  m->qird(1) = 5;
  m->icn = 1;
  m->sci(1) = 80;
  subbasin_command(*m);
  ASSERT_GT(m->surfq(1), 5);
  EXPECT_NEAR(m->inflpcp, m->precipday - (m->surfq(1) - 5), 1e-4);
  // The plant-ET index loses the day's rain and regains its runoff.
  EXPECT_NEAR(m->sci(1), 80 - 60 + m->qday, 1e-3);
}

TEST_F(TwoHruSubbasin, NoHrusLeaveTheHydrographAlone) {
  m->hrutot(1) = 0;
  m->varoute(slot::kWater, 2) = 123;
  subbasin_command(*m);
  EXPECT_EQ(m->varoute(slot::kWater, 2), 123);
  EXPECT_EQ(m->shyd(hydrograph_total::kWater, 2), 0);
}

TEST_F(TwoHruSubbasin, TwoLandscapeUnitsRecordTheirStepsAndReplaceTheHydrograph) {
  m->ils2flag(1) = 1;
  m->mhyd_bsn = 3;  // the extra hydrograph numbers of subbasin 1 are 3 to 6
  m->daru_km(1, 1) = 0.4f;
  for (int j = 1; j <= 2; ++j) {
    m->slsubbsn(j) = 40.0f * j;
    m->hru_slp(j) = 0.02f * j;
    m->usle_k(j) = 0.3f;
  }
  // HRU 1 makes unit 1, HRU 2 unit 2.
  m->ils2(2) = 1;
  m->hru_rufr(1, 1) = 1;
  m->hru_rufr(2, 2) = 1;
  subbasin_command(*m);
  const int records[4][4] = {{3, 1, 1, 0}, {4, 2, 1, 0}, {5, 2, 3, 1}, {6, 5, 4, 0}};
  for (const auto& r : records) {
    EXPECT_EQ(m->inum1s(r[0]), r[1]) << r[0];
    EXPECT_EQ(m->inum2s(r[0]), r[2]) << r[0];
    EXPECT_EQ(m->ihouts(r[0]), r[0]);
    if (r[3] != 0) {
      EXPECT_EQ(m->inum3s(r[0]), r[3]);
    }
  }
  // Unit 2 keeps its own area, that of HRU 2.
  EXPECT_FLOAT_EQ(m->daru_km(1, 2), m->hru_km(2));
  EXPECT_FLOAT_EQ(m->ru_k(1, 2), 0.3f);
  EXPECT_FLOAT_EQ(m->ru_ovsl(1, 2), 60);
  EXPECT_FLOAT_EQ(m->ru_ovs(1, 2), 0.03f);
  EXPECT_FLOAT_EQ(m->ru_ktc(1, 2), 50);
  EXPECT_FLOAT_EQ(m->ru_a(1, 2), 0.4f * 100 / 60);
  // The subbasin's own hydrograph number takes the units' sum.
  for (int s = 1; s <= m->mvaro; ++s) EXPECT_EQ(m->varoute(s, 1), m->varoute(s, 6)) << s;
  EXPECT_EQ(m->inum1, 5);
  EXPECT_EQ(m->inum2, 4);
  EXPECT_EQ(m->ihout, 6);
  EXPECT_EQ(m->isub, 1);
}

TEST_F(TwoHruSubbasin, TillageEffectOfCarbonModel2LastsThirtyDays) {
  m->czenk = 2;
  m->tillage_switch(1) = 1;
  m->tillage_days(1) = 0;
  for (int day = 1; day <= 30; ++day) {
    sim_initday(*m);
    subbasin_command(*m);
  }
  EXPECT_EQ(m->tillage_switch(1), 1);
  EXPECT_EQ(m->tillage_days(1), 30);
  sim_initday(*m);
  subbasin_command(*m);
  EXPECT_EQ(m->tillage_switch(1), 0);
  EXPECT_EQ(m->tillage_days(1), 0);
}

// A year of weather through the subbasin command, on a field with a
// seasonal canopy, winter snow, frozen soil and channel losses: the water
// that falls is on the canopy, in the snow pack, infiltrated, in the
// surface lag, lost in the channel or in the surface runoff of the
// subbasin's hydrograph.
TEST(SubbasinYear, SurfaceWaterBalanceCloses) {
  auto m = land_model(1);
  m->curyr = 0;
  set_soil(*m, 1, 150, 260, 110, 78);
  m->curyr = 1;
  // The soil drains freely to a deep impervious layer.
  m->sol_z(1, 1) = 300;
  m->sol_z(2, 1) = 1000;
  set_soil_mass(*m, 1);
  m->sol_k(1, 1) = m->sol_k(2, 1) = 10;
  m->dep_imp(1) = 5000;
  m->idplt(1) = 2;
  m->blai(2) = 5;
  m->canmx(1) = 3;
  m->brt(1) = 0.6f;
  m->tconc(1) = 1.5f;
  m->ch_k(1, 1) = 2;
  m->ch_w(1, 1) = 2;
  m->ch_l1(1) = 1;
  m->usle_mult(1) = 3;
  m->snocovmx = 10;
  m->cn_froz = 0.000862f;

  double rain = 0, infiltrated = 0, channel_loss = 0, out = 0, sediment = 0, sediment_out = 0, deepest_snow = 0;
  const double canopy0 = m->canstor(1), snow0 = m->sno_hru(1), lag0 = m->surf_bs(1, 1);
  for (int day = 1; day <= 365; ++day) {
    sim_initday(*m);
    m->iida = m->i = day;
    const double season = std::cos(2 * std::numbers::pi * (day - 15) / 365.0);
    m->tmpav(1) = static_cast<float>(8 - 14 * season);
    m->tmx(1) = m->tmpav(1) + 6;
    m->sol_tmp(2, 1) = m->tmpav(1);
    m->laiday(1) = static_cast<float>(std::max(0.0, 4 * std::sin(2 * std::numbers::pi * (day - 100) / 365.0)));
    const float p = day % 3 == 0 ? static_cast<float>((day * 37) % 23) : day % 29 == 0 ? 70.0f : 0.0f;
    set_rain(*m, 1, p);
    subbasin_command(*m);
    ASSERT_FALSE(std::isnan(m->varoute(slot::kWater, 2))) << day;
    rain += p;
    infiltrated += m->inflpcp;
    channel_loss += m->tloss;
    out += m->varoute(slot::kSurfaceRunoff, 2) / (m->hru_ha(1) * 10);
    sediment += m->sedyld(1);
    sediment_out += m->varoute(slot::kSediment, 2);
    deepest_snow = std::max(deepest_snow, double{m->sno_hru(1)});
  }
  const double stored = (m->canstor(1) - canopy0) + (m->sno_hru(1) - snow0) + (m->surf_bs(1, 1) - lag0);
  EXPECT_GT(out, 10);
  EXPECT_GT(channel_loss, 0);
  EXPECT_GT(sediment, 0);
  EXPECT_GT(deepest_snow, 20);
  // The lag storage never holds less than 1e-6 mm, a day's rounding.
  EXPECT_NEAR(rain, stored + infiltrated + channel_loss + out, 365 * 1e-6 + 1e-3);
  EXPECT_NEAR(sediment_out, sediment, 1e-6 * sediment);
}

// A sub-daily subbasin of one HRU, hourly, whose triangular unit
// hydrograph spans a day and a half.
std::unique_ptr<Model> day_and_a_half_subbasin() {
  auto m = land_model(1, 24);
  m->ihru = 1;
  m->iihru = 1;
  m->itb(1) = 36;
  double sum = 0;
  for (int o = 1; o <= 36; ++o) sum += o <= 12 ? o : 36 - o + 1;
  for (int o = 1; o <= 36; ++o) m->uh(1, o) = static_cast<float>((o <= 12 ? o : 36 - o + 1) / sum);
  return m;
}

// A storm's runoff and sediment leave over three days, all of it.
TEST(UnitHydrograph, ConservesTheDaysVolumeAcrossTheDaysItSpreadsOver) {
  auto m = day_and_a_half_subbasin();

  double water_out = 0, sediment_out = 0, first_day = 0;
  const double water_in = (3 + 7 + 2) * 1000.0;  // mm over 1 km2, in m3
  const double sediment_in = 4 + 9;
  for (int day = 1; day <= 4; ++day) {
    sim_initday(*m);
    varinit(*m);
    // The day's yield, which its steps carry.
    m->qdr(1) = 0;
    m->sedyld(1) = 0;
    if (day == 1) {
      m->hhqday(18) = 3;
      m->hhqday(19) = 7;
      m->hhqday(23) = 2;
      m->hhsedy(1, 18) = 4;
      m->hhsedy(1, 19) = 9;
      m->qdr(1) = 3 + 7 + 2;
      m->sedyld(1) = 4 + 9;
    }
    virtual_(*m, subbasin_steps());
    for (int k = 1; k <= 24; ++k) {
      water_out += m->hhvaroute(slot::kWater, 2, k);
      sediment_out += m->hhvaroute(slot::kSediment, 2, k);
    }
    if (day == 1) first_day = water_out;
  }
  EXPECT_NEAR(water_out, water_in, 1e-4 * water_in);
  EXPECT_NEAR(sediment_out, sediment_in, 1e-4 * sediment_in);
  EXPECT_LT(first_day, 0.5 * water_in);  // most of a late storm leaves on later days
  for (int o = 1; o <= 36; ++o) EXPECT_NEAR(m->hqdsave(1, o), 0, 1e-6) << o;
}

// The same subbasin: the steps of a late storm's day hold less than half
// its water (the rest leaves tomorrow), and of the next day the tail and
// the day's lateral flow.  Each day's loads leave whole with its steps.
TEST(UnitHydrograph, TheDaysLoadsLeaveWithItsStepsWhateverWaterItsStepsHold) {
  auto m = day_and_a_half_subbasin();
  for (int day = 1; day <= 2; ++day) {
    SCOPED_TRACE(day);
    sim_initday(*m);
    varinit(*m);
    if (day == 1) {
      m->hhqday(18) = 3;
      m->hhqday(19) = 7;
      m->hhqday(23) = 2;
      m->qdr(1) = 3 + 7 + 2;
      m->surqno3(1) = 0.5f;
      m->surqsolp(1) = 0.05f;
      m->sedorgn(1) = 0.2f;
      m->sedorgp(1) = 0.03f;
    } else {
      m->latq(1) = 1;
      m->qdr(1) = 1;
      m->latno3(1) = 0.1f;
    }
    virtual_(*m, subbasin_steps());
    double water = 0;
    double loads[4] = {};
    constexpr int kLoads[4] = {slot::kOrganicN, slot::kOrganicP, slot::kNitrate, slot::kSolubleP};
    for (int k = 1; k <= 24; ++k) {
      water += m->hhvaroute(slot::kWater, 2, k);
      for (int s = 0; s < 4; ++s) loads[s] += m->hhvaroute(kLoads[s], 2, k);
    }
    if (day == 1) {
      EXPECT_LT(water, 0.5 * m->varoute(slot::kWater, 2));
    } else {
      EXPECT_GT(water, 1.5 * m->varoute(slot::kWater, 2));
    }
    for (int s = 0; s < 4; ++s) {
      const double day_load = m->varoute(kLoads[s], 2);
      if (day == 1 || kLoads[s] == slot::kNitrate) {
        EXPECT_GT(day_load, 0) << "slot " << kLoads[s];
      }
      EXPECT_NEAR(loads[s], day_load, 1e-5 * day_load) << "slot " << kLoads[s];
    }
  }
}

TEST(UnitHydrograph, StepSedimentInTonsIsSummedUnweighted) {
  auto m = land_model(2, 4);
  m->hru_fr(1) = 0.25f;
  m->hru_fr(2) = 0.75f;
  m->itb(1) = 1;
  m->uh(1, 1) = 1;
  sim_initday(*m);
  for (int j = 1; j <= 2; ++j) {
    m->ihru = m->iihru = j;
    varinit(*m);
    m->hhsedy(j, 2) = 2.0f * j;  // t
    m->hhqday(2) = 4;             // mm
    m->sedyld(j) = 2.0f * j;
    m->qdr(j) = 4;
    virtual_(*m, subbasin_steps());
  }
  EXPECT_NEAR(m->hhvaroute(slot::kSediment, 2, 2), 2 + 4, 1e-5);
  EXPECT_NEAR(m->hhvaroute(slot::kWater, 2, 2), 4 * 1000.0, 1e-2);
}

TEST(UnitHydrograph, StepsOfTheDaySpreadTheBaseFlowByRain) {
  auto m = land_model(1, 4);
  m->ihru = 1;
  m->iihru = 1;
  m->itb(1) = 1;
  m->uh(1, 1) = 1;
  // A day of 8 mm of rain in step 3 and 2 mm of lateral flow.
  auto day = [&](float weight) {
    m->bf_flg = weight;
    sim_initday(*m);
    set_rain(*m, 1, 8, 3);
    varinit(*m);
    m->latq(1) = 2;
    m->qdr(1) = 2;
    virtual_(*m, subbasin_steps());
  };
  // All of the day's base flow in the step of the rain.
  day(1);
  EXPECT_NEAR(m->hhvaroute(slot::kWater, 2, 3), 2 * 1000.0, 1e-2);
  EXPECT_EQ(m->hhvaroute(slot::kWater, 2, 1), 0);
  // Evenly without the rain weight.
  day(0);
  for (int k = 1; k <= 4; ++k) EXPECT_NEAR(m->hhvaroute(slot::kWater, 2, k), 500.0, 1e-2) << k;
}

// Water temperature is 5 + 0.75 x the air's, never below freezing: in the
// subbasin's daily hydrograph and in its step temperatures, which the
// sub-daily settling and viscosity formulas take.
TEST(SubbasinWaterTemperature, FollowsTheAirAndStaysAtFreezingInTheCold) {
  struct Case {
    float tmn, tmx;   // air, deg C (the day's mean is their middle)
    float daily;      // water temperature of the day
  };
  const Case cases[] = {{6, 18, 14}, {-10, -2, 0.5f}, {-26, -14, 0}, {-40, -20, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tmx);
    auto m = land_model(1, 4);
    m->ihru = m->iihru = 1;
    m->itb(1) = 1;
    m->uh(1, 1) = 1;
    sim_initday(*m);
    varinit(*m);
    m->tmn(1) = c.tmn;
    m->tmx(1) = c.tmx;
    m->tmpav(1) = (c.tmn + c.tmx) / 2;
    m->latq(1) = 2;
    m->qdr(1) = 2;
    virtual_(*m, subbasin_steps());
    EXPECT_FLOAT_EQ(m->varoute(slot::kTemperature, 2), c.daily);
    for (int k = 1; k <= 4; ++k) {
      const float air = m->sub_atmp(1, k);
      ASSERT_GE(air, c.tmn - 1e-4f) << k;
      EXPECT_FLOAT_EQ(m->sub_hhwtmp(1, k), std::max(0.0f, 5 + 0.75f * air)) << k;
      EXPECT_GE(m->hhvaroute(slot::kTemperature, 2, k), 0) << k;
    }
  }
}

// An HRU day whose water yield is not a number reaches the subbasin's
// step hydrograph as one, not as empty steps.
TEST(UnitHydrograph, AYieldThatIsNotANumberReachesTheSteps) {
  auto m = land_model(1, 4);
  m->ihru = 1;
  m->iihru = 1;
  m->itb(1) = 2;
  m->uh(1, 1) = m->uh(1, 2) = 0.5f;
  sim_initday(*m);
  varinit(*m);
  m->qdr(1) = std::nanf("");
  virtual_(*m, subbasin_steps());
  for (int k = 1; k <= 4; ++k) {
    EXPECT_TRUE(std::isnan(m->sub_hhqd(1, k))) << k;
    EXPECT_TRUE(std::isnan(m->hhvaroute(slot::kWater, 2, k))) << k;
  }
}

// The deep aquifer's return flow is part of the day's water yield and
// leaves with the steps' base flow, and so do the loads' step shares.
TEST(UnitHydrograph, StepsCarryTheDeepAquifersReturnFlow) {
  auto m = land_model(1, 4);
  m->ihru = 1;
  m->iihru = 1;
  m->itb(1) = 1;
  m->uh(1, 1) = 1;
  m->bf_flg = 0;
  sim_initday(*m);
  varinit(*m);
  m->latq(1) = 2;
  m->gw_qdeep(1) = 1;
  m->qdr(1) = 3;
  m->no3gw(1) = 0.4f;
  virtual_(*m, subbasin_steps());
  double water = 0, nitrate = 0;
  for (int k = 1; k <= 4; ++k) {
    EXPECT_NEAR(m->hhvaroute(slot::kWater, 2, k), 750.0, 1e-2) << k;
    water += m->hhvaroute(slot::kWater, 2, k);
    nitrate += m->hhvaroute(slot::kNitrate, 2, k);
  }
  EXPECT_NEAR(water, m->varoute(slot::kWater, 2), 1e-2);
  EXPECT_NEAR(nitrate, m->varoute(slot::kNitrate, 2), 1e-6 * m->varoute(slot::kNitrate, 2));
}

}  // namespace
}  // namespace ws

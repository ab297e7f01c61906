// Lag storages: lateral and tile flow released by their travel-time
// fractions, the loads of surface runoff by the runoff's, nothing lost
// over the days; lateral-flow sediment.
#include <gtest/gtest.h>

#include <cmath>

#include "land/hydrology_fixture.h"
#include "land/land_fixture.h"

namespace ws {
namespace {

// One day's 10 mm of lateral flow with 1 kg/ha of nitrate and 6 mm of
// tile flow with 0.5 kg/ha, then three weeks without: each day a third
// of the lateral and 0.632 of the tile storage leave, and in the end all
// of it has.
TEST(LagStorage, SubsurfaceFlowsLeaveOverTheDaysAndAllOfThem) {
  auto m = land_model(1);
  m->lat_ttime(1) = 1 - std::exp(-1.0f / 3);
  m->tile_ttime(1) = 1 - std::exp(-1.0f);
  double lateral = 0, tile = 0, lateral_n = 0, tile_n = 0;
  for (int day = 1; day <= 40; ++day) {
    m->latq(1) = day == 1 ? 10.0f : 0.0f;
    m->latno3(1) = day == 1 ? 1.0f : 0.0f;
    m->qtile = day == 1 ? 6.0f : 0.0f;
    m->tileno3(1) = day == 1 ? 0.5f : 0.0f;
    substor(*m);
    if (day == 1) {
      EXPECT_NEAR(m->latq(1), 10 * (1 - std::exp(-1.0 / 3)), 1e-5);
      EXPECT_NEAR(m->qtile, 6 * (1 - std::exp(-1.0)), 1e-5);
      EXPECT_NEAR(m->bss(1, 1) + m->latq(1), 10, 1e-5);
    }
    lateral += m->latq(1);
    tile += m->qtile;
    lateral_n += m->latno3(1);
    tile_n += m->tileno3(1);
  }
  // The storages give up what falls below 1e-6.
  EXPECT_NEAR(lateral + m->bss(1, 1), 10, 1e-5);
  EXPECT_NEAR(tile + m->bss(3, 1), 6, 1e-5);
  EXPECT_NEAR(lateral, 10, 1e-4);
  EXPECT_NEAR(tile, 6, 1e-5);
  EXPECT_NEAR(lateral_n, 1, 1e-5);
  EXPECT_NEAR(tile_n, 0.5, 1e-5);

  // Without a drain layer the tile fraction is 0 and tile flow stays.
  m->tile_ttime(1) = 0;
  m->qtile = 3;
  substor(*m);
  EXPECT_EQ(m->qtile, 0);
  EXPECT_NEAR(m->bss(3, 1), 3, 1e-5);
}

TEST(LagStorage, LateralFlowPesticideDecaysInStorage) {
  auto m = land_model(1);
  m->hrupest(1) = 1;
  m->npmx = 1;
  m->npno(1) = 1;
  m->decay_s(1) = 0.9f;
  m->lat_ttime(1) = 0.5f;
  m->lat_pst(1) = 0.2f;
  substor(*m);
  EXPECT_NEAR(m->lat_pst(1), 0.1, 1e-7);
  m->lat_pst(1) = 0;
  substor(*m);
  EXPECT_NEAR(m->lat_pst(1), 0.1 * 0.9 * 0.5, 1e-7);
}

// With a release fraction of 1 everything generated today leaves today;
// with 0.4 sediment, its classes and the nutrients leave over the days,
// all of them in the end, while bacteria pass unlagged.
TEST(LagStorage, SurfaceLoadsLaggedWithTheRunoff) {
  for (const float release : {1.0f, 0.4f}) {
    SCOPED_TRACE(release);
    auto m = land_model(1);
    m->brt(1) = release;
    double sediment = 0, sand = 0, orgn = 0, solp = 0, bacteria = 0;
    for (int day = 1; day <= 40; ++day) {
      const bool storm = day == 1;
      m->sedyld(1) = storm ? 12.0f : 0.0f;
      m->sanyld(1) = storm ? 3.0f : 0.0f;
      m->sedorgn(1) = storm ? 2.0f : 0.0f;
      m->surqsolp(1) = storm ? 0.3f : 0.0f;
      m->bactrop = storm ? 500.0f : 0.0f;
      surfstor(*m);
      if (storm) {
        EXPECT_NEAR(m->sedyld(1), 12 * release, 1e-5);
        EXPECT_FLOAT_EQ(m->bactrop, 500);
      }
      sediment += m->sedyld(1);
      sand += m->sanyld(1);
      orgn += m->sedorgn(1);
      solp += m->surqsolp(1);
      bacteria += m->bactrop;
    }
    EXPECT_NEAR(sediment, 12, 1e-4);
    EXPECT_NEAR(sand, 3, 1e-4);
    EXPECT_NEAR(orgn, 2, 1e-4);
    EXPECT_NEAR(solp, 0.3, 1e-5);
    EXPECT_FLOAT_EQ(bacteria, 500);
    if (release == 1) {
      EXPECT_LT(m->surf_bs(2, 1), 1e-8);
    }
  }
}

// In hourly steps the sediment of the last step's storage carries into
// the first step of the next day.
TEST(LagStorage, StepSedimentCarriesIntoTheNextDay) {
  auto m = land_model(1, 24);
  m->brt(1) = 0.5f;
  m->hhsedy(1, 24) = 8;
  surfstor(*m);
  EXPECT_FLOAT_EQ(m->hhsedy(1, 24), 4);
  EXPECT_FLOAT_EQ(m->hhsurf_bs(2, 1, 24), 4);
  EXPECT_FLOAT_EQ(m->sedyld(1), 4);
  for (int k = 1; k <= 24; ++k) m->hhsedy(1, k) = 0;
  surfstor(*m);
  EXPECT_FLOAT_EQ(m->hhsedy(1, 1), 2);
  EXPECT_NEAR(m->sedyld(1), 4 * (1 - std::pow(0.5, 24)), 1e-5);
}

// The solids washed off an urban HRU's impervious area leave in their
// own steps, past the lag, and are part of the day's sediment yield.
TEST(LagStorage, UrbanWashOffJoinsTheDaysYieldUnlagged) {
  auto m = land_model(1, 24);
  m->brt(1) = 0.5f;
  m->hhsedy(1, 10) = 8;
  m->ubntss(10) = 3;
  m->ubntss(12) = 1;
  surfstor(*m);
  EXPECT_FLOAT_EQ(m->ubntss(10), 3);
  EXPECT_FLOAT_EQ(m->ubntss(12), 1);
  double steps = 0;
  for (int k = 1; k <= 24; ++k) steps += m->hhsedy(1, k) + m->ubntss(k);
  EXPECT_NEAR(m->sedyld(1), 8 * (1 - std::pow(0.5, 15)) + 4, 1e-5);
  EXPECT_NEAR(m->sedyld(1), steps, 1e-5);
}

// Lateral and groundwater flow carry sediment at their concentration
// (g/L, over the HRU's 1 km2) and organic nutrients (mg/L); a negative
// concentration cannot make a yield negative.
TEST(LagStorage, LateralAndGroundwaterSediment) {
  auto m = land_model(1);
  m->latq(1) = 3;
  m->gw_q(1) = 2;
  m->lat_sed(1) = 0.01f;
  m->lat_orgn(1) = 0.5f;
  m->det_san(1) = 0.4f;
  m->det_cla(1) = 0.6f;
  latsed(*m);
  EXPECT_NEAR(m->sedyld(1), 1 * 5 * 0.01, 1e-7);  // km2 x mm x g/L = t
  EXPECT_NEAR(m->sanyld(1), 0.02, 1e-7);
  EXPECT_NEAR(m->clayld(1), 0.03, 1e-7);
  EXPECT_NEAR(m->sedorgn(1), 5 * 0.5 / 100, 1e-7);
  m->sedyld(1) = 0.01f;
  m->lat_sed(1) = -0.01f;
  m->lat_orgp(1) = -1;
  latsed(*m);
  EXPECT_EQ(m->sedyld(1), 0);
  EXPECT_EQ(m->sedorgp(1), 0);
}

}  // namespace
}  // namespace ws

// Tile drainage: the perched water table, Hooghoudt's drainage of a water
// table between the drains, ponded drainage, the storage lag of the water
// above field capacity, and the depressional storage.
#include <gtest/gtest.h>

#include <cmath>

#include "land/hydrology_fixture.h"
#include "land/land_fixture.h"

namespace ws {
namespace {

// Drains of radius 5.1 mm, 20 m apart, 1 m deep, 1 m above an impervious
// layer at 2 m, under layers of 10, 5 and 2 mm/h taken 1.5 times for the
// flow to the drains.
std::unique_ptr<Model> drained(float st1 = 62, float st2 = 128, float st3 = 150) {
  auto m = land_model(1);
  set_profile(*m, 1, {{300, 60, 130, st1, 10}, {1000, 100, 200, st2, 5}, {2000, 140, 250, st3, 2}});
  m->dep_imp(1) = 2000;
  m->ddrain(1) = 1000;
  m->sdrain(1) = 20000;
  m->re(1) = 5.1f;
  m->latksatf(1) = 1.5f;
  m->drain_co(1) = 50;
  m->sstmaxd(1) = 10;
  m->tdrain(1) = 48;
  m->drain_co_bsn = 10;
  return m;
}

// A water table 0.5 m below the surface, 0.5 m above the drains: the
// saturated 500 mm of the second layer and the third layer give a
// conductivity of (7.5 x 500 + 3 x 1000) / 1500 = 4.5 mm/h; the
// equivalent depth of drains 1 m above the impervious layer is 667.418 mm,
// and q = 96 x 4.5 x 500 x (2 x 667.418 + 500) / 20000^2 = 0.990812 mm.
TEST(TileDrains, HooghoudtOnAHandWorkedCase) {
  auto m = drained();
  m->wt_shall = 1500;
  drains(*m);
  EXPECT_NEAR(m->qtile, 0.990812, 1e-5);
  EXPECT_FLOAT_EQ(m->conk(2, 1), 7.5f);
  EXPECT_FLOAT_EQ(m->wnan(1), 0);
  EXPECT_FLOAT_EQ(m->wnan(2), 500);
  EXPECT_FLOAT_EQ(m->wnan(3), 1000);
  // The drainage coefficient caps it.
  m->drain_co(1) = 0.5f;
  drains(*m);
  EXPECT_FLOAT_EQ(m->qtile, 0.5f);
  // A table below the drains drains nothing.
  m->wt_shall = 900;
  drains(*m);
  EXPECT_EQ(m->qtile, 0);
}

// Water standing on a saturated profile (runoff today: the full
// depressional storage of 10 mm) drains through the whole profile, 6.375
// mm/h, as 301.5929 x 6.375 x (10 + 1000) / (G x 20000), the geometry
// factor G of the drains held to 1 .. 12.
TEST(TileDrains, PondedWaterByTheGeometryOfTheDrains) {
  struct Case {
    float radius;
    double g, qtile;
  } cases[] = {{5.1f, 12, 8.091172}, {50, 7.782501, 12.475947}, {200, 4.769067, 20.359134}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radius);
    auto m = drained();
    m->re(1) = c.radius;
    m->wt_shall = 2000;
    m->surfq(1) = 1;
    drains(*m);
    EXPECT_NEAR(m->qtile, c.qtile, 1e-5 * c.qtile);
    EXPECT_FLOAT_EQ(m->stmaxd(1), 10);
  }
  // Less than a fifth of the storage standing: Hooghoudt with the table
  // at the surface.
  auto m = drained();
  m->wt_shall = 2000;
  m->precipday = 1;
  drains(*m);
  EXPECT_NEAR(m->qtile, 96 * 6.375 * 1000 * (2 * 667.4182 + 1000) / 4e8, 1e-4);
}

// The drain lag: 30 mm above field capacity put the table at the surface,
// so half of it stands above the drains; (1 - exp(-24 / 48)) of that 15 mm
// drains today, taken from the layers above their field capacity, the top
// first.
TEST(TileDrains, LagOfTheWaterAboveFieldCapacity) {
  auto m = drained(62, 128, 140);
  m->itdrn = 0;
  tile_drainage(*m);
  EXPECT_FLOAT_EQ(m->wt_shall, 2000);
  EXPECT_NEAR(m->qtile, 5.902040, 1e-5);
  EXPECT_FLOAT_EQ(m->sol_st(1, 1), 60);
  EXPECT_NEAR(m->sol_st(2, 1), 128 - 3.902040, 1e-4);
  EXPECT_FLOAT_EQ(m->sol_st(3, 1), 140);
  EXPECT_NEAR(m->sol_sw(1), 330 - 5.902040, 1e-4);
  // A profile at field capacity gives nothing by the lag.
  auto dry = drained(60, 100, 140);
  dry->itdrn = 0;
  tile_drainage(*dry);
  EXPECT_EQ(dry->qtile, 0);
}

TEST(TileDrains, WhenTheDrainsRun) {
  struct Case {
    const char* name;
    float st2, st3, second_layer_temperature, depth;
    int iwtdn;
    double qtile;
  } cases[] = {
      // 4.6875 mm/h below a table 0.6 m above the drains.
      {"a water table 0.4 m deep", 128, 150, 10, 1000, 1, 1.306015},
      {"frozen second layer", 128, 150, 0, 1000, 1, 0},
      {"no drains", 128, 150, 10, 0, 1, 0},
      // A profile at or below field capacity puts the table at the surface;
      // the drains then take only what a layer holds above its own field
      // capacity, 2 mm of the first layer.
      {"dry profile, one wet layer", 80, 140, 10, 1000, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = drained(62, c.st2, c.st3);
    m->itdrn = 1;
    m->iwtdn = c.iwtdn;
    m->wat_tbl(1) = 400;
    m->sol_tmp(2, 1) = c.second_layer_temperature;
    m->ddrain(1) = c.depth;
    tile_drainage(*m);
    EXPECT_NEAR(m->qtile, c.qtile, 1e-4);
    EXPECT_NEAR(m->sol_sw(1), profile_water(*m, 1), 1e-4);
    EXPECT_NEAR(m->sol_sw(1), 62 + c.st2 + c.st3 - c.qtile, 1e-4);
  }
}

// The water table of the layer storages moves by each layer's change of
// water times its rise per mm: 10 mm more in the second layer at 3 mm/mm
// lift it by 30 mm.
TEST(TileDrains, LayerWaterTableFollowsTheStorage) {
  auto m = drained(62, 128, 150);
  m->iwtdn = 1;
  m->ddrain(1) = 0;
  for (int l = 1; l <= 3; ++l) m->vwt(l, 1) = 3;
  m->sol_stpwt(2, 1) = 118;
  m->wat_tbl(1) = 1200;
  tile_drainage(*m);
  EXPECT_FLOAT_EQ(m->wat_tbl(1), 1170);
  EXPECT_FLOAT_EQ(m->wt_shall, 830);
  EXPECT_FLOAT_EQ(m->sol_stpwt(2, 1), 128);
  EXPECT_FLOAT_EQ(m->sol_swpwt(1), m->sol_sw(1));
  // It stays between the surface and the impervious layer.
  m->sol_st(2, 1) = 1128;
  tile_drainage(*m);
  EXPECT_EQ(m->wat_tbl(1), 0);
}

// Depressional storage from the roughness the last tillage left (20 mm):
// top layer of 2 % organic matter and 20 % clay on a 2 % slope; with the
// tillage flag on, rain and erosivity since the tillage smooth it.
TEST(TileDrains, DepressionalStorageFromTheRoughness) {
  auto m = drained();
  m->sol_cbn(1, 1) = 1.16f;
  m->sol_clay(1, 1) = 20;
  m->ranrns_hru(1) = 20;
  m->hru_slp(1) = 0.02f;
  depstor(*m);
  EXPECT_NEAR(m->stmaxd(1), 0.3, 1e-6);
  m->itill(1) = 1;
  m->usle_ei = 10;
  m->precipday = 20;
  depstor(*m);
  EXPECT_NEAR(m->stmaxd(1), 0.3, 1e-6);  // today's rain counts from tomorrow
  depstor(*m);
  EXPECT_NEAR(m->stmaxd(1), 0.269604, 1e-5);
  EXPECT_NEAR(m->cumei(1), 187.633, 1e-3);
  EXPECT_FLOAT_EQ(m->cumrt(1), 20);
}

}  // namespace
}  // namespace ws

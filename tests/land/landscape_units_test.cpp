// Landscape routing units: the outputs of an upslope unit routed onto the
// HRUs of a downslope unit, with nothing multiplied and the landscape's
// water balance closed.
#include <gtest/gtest.h>

#include "control/command_dispatcher.h"
#include "control/run_control.h"
#include "land_fixture.h"
#include "state/hydrograph_slots.h"

namespace ws {
namespace {

// Subbasin 1 of 1 km2: HRU 1 (0.4 km2) is unit 1 upslope, HRUs 2 and 3
// (0.15 and 0.45 km2) are unit 2 downslope, which takes a quarter and
// three quarters of it.  The receiving soils take in no surface run-on
// (no conductivity) and stand at field capacity.
std::unique_ptr<Model> two_units() {
  auto m = land_model(3);
  const float km[] = {0.4f, 0.15f, 0.45f};
  for (int j = 1; j <= 3; ++j) {
    m->hru_km(j) = km[j - 1];
    m->hru_ha(j) = 100 * km[j - 1];
    m->hru_fr(j) = km[j - 1];
    m->hru_slp(j) = 0.04f;
    m->ov_n(j) = 0.15f;
    m->slsubbsn(j) = 60;
    m->usle_k(j) = 0.3f;
    m->usle_cfac(j) = 0.2f;
    m->sol_z(1, j) = 300;
    m->sol_z(2, j) = 1000;
    set_soil(*m, j, 200, 400, 200, 75);
    set_soil_mass(*m, j);
    m->sol_k(1, j) = 0;
  }
  m->daru_km(1, 1) = 0.4f;
  m->daru_km(1, 2) = 0.6f;
  m->hru_rufr(1, 1) = 1;
  m->hru_rufr(2, 2) = 0.25f;
  m->hru_rufr(2, 3) = 0.75f;
  m->ru_ovs(1, 2) = 0.04f;
  m->ru_k(1, 2) = 0.3f;
  m->ru_ktc(1, 2) = 50;
  m->ru_c(1, 2) = 0.2f;
  m->ru_a(1, 2) = 0.4f * 100 / 60;
  // The upslope HRU's day.
  m->qdr(1) = 12;
  m->qdayout(1) = 5;
  m->latq(1) = 3;
  m->tileq(1) = 2;
  m->gw_q(1) = 1.5f;  // and 0.5 mm of deep groundwater
  m->sedyld(1) = 4;
  m->tmpav(1) = 10;
  return m;
}

double component_sum(const Model& m, int h) {
  double s = 0;
  for (int c = slot::kSurfaceRunoff; c <= slot::kGroundwaterFlow; ++c) s += m.varoute(c, h);
  return s;
}

TEST(RouteUnit, SumsTheUnitsShareOfItsHrus) {
  auto m = two_units();
  m->inum1 = 1;
  m->inum2 = 1;
  m->ihout = 7;
  m->varoute(9, 7) = 1;  // yesterday's load is cleared
  routeunit(*m);
  EXPECT_NEAR(m->varoute(slot::kWater, 7), 12 * 40 * 10, 1e-2);
  EXPECT_NEAR(m->varoute(slot::kSurfaceRunoff, 7), 5 * 400, 1e-3);
  EXPECT_NEAR(m->varoute(slot::kTileFlow, 7), 2 * 400, 1e-3);
  EXPECT_FLOAT_EQ(m->varoute(slot::kSediment, 7), 4);
  EXPECT_FLOAT_EQ(m->varoute(slot::kTemperature, 7), 12.5f);
  EXPECT_EQ(m->varoute(9, 7), 0);
  EXPECT_FLOAT_EQ(m->ru_c(1, 1), 0.2f);

  // An HRU split between two units gives each its share of its sediment.
  m->hru_rufr(1, 2) = 0.5f;  // half of HRU 2 lies in a unit 1 of 0.15 km2 ...
  m->hru_rufr(1, 1) = 0.5f;
  m->daru_km(1, 1) = 0.15f;
  m->sedyld(2) = 3;
  routeunit(*m);
  EXPECT_NEAR(m->varoute(slot::kSediment, 7), 4 * 0.075 / 0.4 + 3 * 0.075 / 0.15, 1e-5);

  // A unit with no HRU area gives an all-zero hydrograph.
  m->hru_rufr(1, 1) = m->hru_rufr(1, 2) = 0;
  routeunit(*m);
  for (int s = 1; s <= m->mvaro; ++s) EXPECT_EQ(m->varoute(s, 7), 0) << s;
}

// Unit 1 into hydrograph 7, routed onto unit 2 into hydrograph 8.
void route_onto_unit_2(Model& m, int surface, int lateral, int ground, int tile) {
  m.inum1 = 1;
  m.inum2 = 1;
  m.ihout = 7;
  routeunit(m);
  m.inum1 = 2;
  m.inum2 = 7;
  m.inum3 = 1;
  m.rnum1 = 1;
  m.ihout = 8;
  m.inum5 = surface;
  m.inum6 = lateral;
  m.inum7 = ground;
  m.inum8 = tile;
  routels(m, 2);
}

double soil_water(const Model& m, int j) { return m.sol_st(1, j) + m.sol_st(2, j); }

TEST(RouteLandscape, RoutedWaterEqualsWhatLeftTheUpslopeUnit) {
  auto m = two_units();
  const double left = 12 * 40 * 10;  // m3
  route_onto_unit_2(*m, 0, 0, 0, 1);
  // Layers at field capacity below saturation keep the lateral run-on;
  // the groundwater run-on waits in tomorrow's recharge.
  double soil = 0, recharge = 0;
  for (int j = 2; j <= 3; ++j) {
    soil += (soil_water(*m, j) - 200) * 10 * m->hru_ha(j);
    recharge += m->gwq_ru(j) * 10 * m->hru_ha(j);
    EXPECT_NEAR(m->gwq_ru(j), 1.5 * 0.4 / 0.6, 1e-5) << j;  // one depth over the unit
  }
  EXPECT_NEAR(m->varoute(slot::kSurfaceRunoff, 8), 5 * 400, 1e-2);  // no surface run-on infiltrates
  EXPECT_NEAR(soil, 3 * 400, 1e-2);
  EXPECT_NEAR(recharge, 1.5 * 400, 1e-2);
  EXPECT_NEAR(m->varoute(slot::kTileFlow, 8), 2 * 400, 1e-2);  // the tile flow does not run on: it goes on
  EXPECT_NEAR(m->varoute(slot::kWater, 8) + soil + recharge, left, 1e-2);
  EXPECT_NEAR(m->varoute(slot::kWater, 8), component_sum(*m, 8) + 0.5 * 400, 1e-2);
  // The upslope hydrograph's components are not routed twice.
  EXPECT_EQ(component_sum(*m, 7), 0);
  // The run-on depth moved a transport-limited share of the sediment.
  EXPECT_GT(m->varoute(slot::kSediment, 8), 0);
  EXPECT_LE(m->varoute(slot::kSediment, 8), 4);
}

TEST(RouteLandscape, DissolvedLoadsAndBacteriaGoOnWithTheWater) {
  auto m = two_units();
  m->surqno3(1) = 0.5f;  // kg/ha
  m->latno3(1) = 0.25f;
  m->tileno3(1) = 0.2f;
  m->no3gw(1) = 0.05f;
  m->surqsolp(1) = 0.03f;
  m->minpgw(1) = 0.01f;
  m->sedorgp(1) = 0.4f;
  m->sedminpa(1) = 0.1f;
  m->sedminps(1) = 0.3f;
  m->sanyld(1) = 1;
  m->silyld(1) = 3;
  m->inum1 = 1;
  m->inum2 = 1;
  m->ihout = 7;
  routeunit(*m);
  EXPECT_NEAR(m->varoute(slot::kNitrate, 7), 1.0 * 40, 1e-4);   // every nitrate of the yield, tile nitrate too
  EXPECT_NEAR(m->varoute(slot::kSolubleP, 7), 0.04 * 40, 1e-5);
  EXPECT_NEAR(m->varoute(slot::kOrganicP, 7), 0.8 * 40, 1e-4);   // organic with mineral sediment phosphorus
  EXPECT_NEAR(m->varoute(slot::kSand, 7) + m->varoute(slot::kSilt, 7), m->varoute(slot::kSediment, 7), 1e-5);
  m->varoute(slot::kPersistentBacteria, 7) = 200;  // bacteria per volume of water
  m->varoute(slot::kDissolvedOxygen, 7) = 9;    // kg of dissolved oxygen
  const double counts = 200.0 * m->varoute(slot::kWater, 7);
  m->inum1 = 2;
  m->inum2 = 7;
  m->inum3 = 1;
  m->rnum1 = 1;
  m->ihout = 8;
  m->inum5 = m->inum6 = m->inum7 = 0;
  m->inum8 = 1;
  routels(*m, 2);
  EXPECT_NEAR(m->varoute(slot::kNitrate, 8), 1.0 * 40, 1e-4);
  EXPECT_NEAR(m->varoute(slot::kSolubleP, 8), 0.04 * 40, 1e-5);
  EXPECT_EQ(m->varoute(slot::kDissolvedOxygen, 8), 9);
  EXPECT_NEAR(m->varoute(slot::kPersistentBacteria, 8) * m->varoute(slot::kWater, 8), counts, 1e-4 * counts);
  // The size classes keep the share of the sediment that was delivered.
  const double classes = m->varoute(slot::kSand, 8) + m->varoute(slot::kSilt, 8);
  EXPECT_NEAR(classes, m->varoute(slot::kSediment, 8), 1e-4 * m->varoute(slot::kSediment, 8) + 1e-9);
}

TEST(RouteLandscape, SaturatedLayersAndPotholes) {
  auto m = two_units();
  for (int j = 2; j <= 3; ++j) set_soil(*m, j, 200, 400, 400, 75);
  m->pot_volxmm(3) = 100;  // HRU 3 has a pothole
  route_onto_unit_2(*m, 0, 0, 1, 1);
  // HRU 3's share of the surface run-on is in its pothole; the lateral
  // run-on into saturated layers flows on.
  EXPECT_NEAR(m->pot_vol(3) * 10 * m->hru_ha(3), 0.75 * 5 * 400, 1e-2);
  EXPECT_NEAR(m->varoute(slot::kSurfaceRunoff, 8), 0.25 * 5 * 400, 1e-2);
  EXPECT_NEAR(m->varoute(slot::kLateralFlow, 8), 3 * 400, 1e-2);
  EXPECT_NEAR(m->varoute(slot::kGroundwaterFlow, 8), 1.5 * 400, 1e-2);  // groundwater that does not run on goes on
  EXPECT_EQ(m->gwq_ru(2), 0);
}

// The subbasin command's two units over days of rain: the subbasin's
// hydrograph carries the rain the HRUs did not keep, routed, not
// multiplied; the run-on kept in the downslope soils and aquifers is part
// of what they hold.
TEST(LandscapeSubbasin, WaterBalanceOverTheLandscape) {
  auto m = two_units();
  m->ils2flag(1) = 1;
  m->ils2(2) = m->ils2(3) = 1;
  m->mhyd_bsn = 2;
  m->latq(1) = m->tileq(1) = m->gw_q(1) = 0;  // the day's values come from the chain
  double out = 0, yielded = 0, rain = 0, water0 = 0;
  for (int j = 1; j <= 3; ++j) water0 += hru_water(*m, j) * 10 * m->hru_ha(j);
  for (int day = 1; day <= 20; ++day) {
    sim_initday(*m);
    for (int j = 1; j <= 3; ++j) {
      set_rain(*m, j, day % 4 == 0 ? 40.0f : 0.0f);
      m->tmpav(j) = 15;
      m->sol_sw(j) = 200;  // at field capacity, as the percolation leaves it
    }
    m->inum1 = 1;
    m->ihout = 1;
    subbasin_command(*m);
    for (int j = 1; j <= 3; ++j) {
      yielded += m->qdr(j) * 10 * m->hru_ha(j);
      rain += m->subp(j) * 10 * m->hru_ha(j);
    }
    out += m->varoute(slot::kWater, 1);
  }
  double stored = -water0;
  for (int j = 1; j <= 3; ++j) stored += hru_water(*m, j) * 10 * m->hru_ha(j);
  ASSERT_GT(yielded, 1000);
  EXPECT_NEAR(out + stored, rain, 1e-4 * rain);
  EXPECT_FLOAT_EQ(m->daru_km(1, 2), 0.6f);
}

}  // namespace
}  // namespace ws

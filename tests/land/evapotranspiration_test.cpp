// Potential evapotranspiration by its four methods against published
// worked examples and hand calculations, and the actual evaporation that
// spends it on the canopy, the snow pack and the soil.
#include <gtest/gtest.h>

#include <cmath>

#include "land/hydrology_fixture.h"
#include "land/land_fixture.h"
#include "weather/weather.h"

namespace ws {
namespace {

// FAO Irrigation and Drainage Paper 56, example 18: Uccle (Brussels),
// 6 July, 100 m above sea level; maximum and minimum temperature 21.5 and
// 12.3 deg C, actual vapour pressure 1.409 kPa, wind 2.78 m/s at 10 m,
// solar radiation 22.07 and clear-sky radiation 31.08 MJ/m2.  Its
// published reference evapotranspiration is 3.9 mm/day.
std::unique_ptr<Model> uccle_6_july(int ipet) {
  auto m = land_model(1);
  m->ipet = ipet;
  m->tmx(1) = 21.5f;
  m->tmn(1) = 12.3f;
  m->tmpav(1) = 16.9f;
  m->rhd(1) = 1.409f / ee(16.9f);
  m->u10(1) = 2.78f;
  m->hru_ra(1) = 22.07f;
  m->hru_rmx(1) = 31.08f;
  m->sub_elev(1) = 100;
  m->co2(1) = 330;
  m->harg_petco(1) = 0.0023f;
  return m;
}

// The day's common terms worked by hand: saturation vapour pressure at
// the mean temperature 1.92651 kPa, vapour-pressure deficit 0.51751 kPa,
// slope 0.122178 and psychrometric constant 0.0662759 kPa/deg C, latent
// heat 2.46110 MJ/kg, net radiation 16.9939 - 4.48578 = 12.5081 MJ/m2.
TEST(PotentialEvapotranspiration, PenmanMonteithOnFao56Example18) {
  auto m = uccle_6_july(1);
  etpot(*m);
  EXPECT_NEAR(m->vpd, 0.517514, 1e-4);
  // (dlt Rn + gma rho vpd / rv) / (xl (dlt + gma (1 + rc / rv))) with the
  // reference crop's 114 / u(1.7 m) and 49 s/m.
  EXPECT_NEAR(m->pet_day, 4.10250, 2e-3);
  EXPECT_NEAR(m->pet_day, 3.9, 0.25);  // the published value of the full FAO-56 method
  EXPECT_EQ(m->ep_max, 0);             // no plant growing

  // A crop 0.5 m high with a leaf area of 3 and a stomatal conductance
  // of 0.006 m/s transpires at most 3.17914 mm.
  m->igro(1) = 1;
  m->idplt(1) = 1;
  m->cht(1) = 0.5f;
  m->laiday(1) = 3;
  m->gsi(1) = 0.006f;
  m->albday = 0.23f;
  etpot(*m);
  EXPECT_NEAR(m->ep_max, 3.179137, 2e-3);
  // Still air counts as 0.01 m/s.
  m->u10(1) = 0;
  etpot(*m);
  EXPECT_FLOAT_EQ(m->u10(1), 0.01f);
  EXPECT_GE(m->pet_day, 0);
}

// The other methods on the same day, by hand: Priestley-Taylor 1.28 x
// dlt / (dlt + gma) x Rn / xl; Hargreaves 0.0023 x Ra x (Tmean + 17.8) x
// (Tmax - Tmin)^0.5 with the extraterrestrial radiation 41.09 MJ/m2 of the
// example as water (Ra / xl mm); the measured value as it is.
TEST(PotentialEvapotranspiration, PriestleyTaylorHargreavesAndMeasured) {
  {
    auto m = uccle_6_july(0);
    etpot(*m);
    EXPECT_NEAR(m->pet_day, 4.217557, 2e-3);
  }
  {
    auto m = uccle_6_july(2);
    m->hru_rmx(1) = 41.09f * 30 / 37.59f;
    etpot(*m);
    const double xl = 2.501 - 0.002361 * 16.9;
    EXPECT_NEAR(m->pet_day, 0.0023 * (41.09 / xl) * (16.9 + 17.8) * std::sqrt(21.5 - 12.3), 1e-4);
    m->tmx(1) = m->tmn(1);
    etpot(*m);
    EXPECT_EQ(m->pet_day, 0);
  }
  {
    auto m = uccle_6_july(3);
    m->petmeas = 2.7f;
    etpot(*m);
    EXPECT_FLOAT_EQ(m->pet_day, 2.7f);
  }
}

// Soil of five layers under 5 mm of demand and no cover: the demand is
// spread with depth (z / (z + exp(2.374 - 0.00713 z)), each layer taking
// what its depth adds less 0.95 of what the layer above took); the 10 mm
// top layer gives at most 80 % of its water, the third layer below field
// capacity gives less, the fifth, which starts at 600 mm, nothing.
TEST(ActualEvapotranspiration, SoilEvaporationWithDepth) {
  auto m = land_model(1, 0, 5);
  set_profile(*m, 1,
              {{10, 1.5f, 3, 1.5f, 10}, {100, 15, 30, 15, 10}, {300, 30, 60, 20, 10}, {600, 60, 120, 60, 10},
               {1200, 100, 200, 100, 10}});
  m->esco(1) = 0.95f;
  m->ipet = 3;
  m->pet_day = 5;
  etact(*m);
  EXPECT_NEAR(m->sol_st(1, 1), 0.3, 1e-5);
  EXPECT_NEAR(m->sol_st(2, 1), 15 - 2.375061, 1e-4);
  EXPECT_NEAR(m->sol_st(3, 1), 20 - 0.202768, 1e-4);
  EXPECT_NEAR(m->sol_st(4, 1), 60 - 0.268701, 1e-4);
  EXPECT_FLOAT_EQ(m->sol_st(5, 1), 100);
  EXPECT_NEAR(m->es_day, 4.046530, 1e-4);
  EXPECT_NEAR(m->sol_sw(1), profile_water(*m, 1), 1e-4);
  EXPECT_EQ(m->canev, 0);
  EXPECT_EQ(m->ep_max, 0);
}

TEST(ActualEvapotranspiration, CanopyFirstThenPlantsAndSoil) {
  auto m = land_model(1);
  set_profile(*m, 1, {{100, 20, 40, 20, 10}, {1000, 150, 300, 150, 10}});
  m->ipet = 0;
  m->pet_day = 4;
  m->canstor(1) = 5;
  etact(*m);
  // More water on the leaves than the demand: it all goes there.
  EXPECT_FLOAT_EQ(m->canev, 4);
  EXPECT_FLOAT_EQ(m->canstor(1), 1);
  EXPECT_EQ(m->ep_max, 0);
  EXPECT_EQ(m->es_day, 0);
  EXPECT_FLOAT_EQ(m->sol_st(1, 1), 20);

  // 1 mm on the leaves, a leaf area of 1.5: the plants may take 1.5 / 3 of
  // the remaining 3 mm; the soil's share is cut so the two do not exceed
  // the demand.
  m->canev = 0;
  m->laiday(1) = 1.5f;
  etact(*m);
  EXPECT_FLOAT_EQ(m->canev, 1);
  EXPECT_EQ(m->canstor(1), 0);
  EXPECT_NEAR(m->ep_max, 3 * 0.5 / (0.5 + 0.571429), 1e-4);
  EXPECT_LE(m->ep_max + m->es_day, 3 + 1e-5);
  EXPECT_GT(m->es_day, 0);
}

// Snow sublimates before the soil evaporates: without elevation bands
// only on days above 0 deg C; with bands from the bands above 0 deg C, in
// proportion to their snow.
TEST(ActualEvapotranspiration, SnowSublimation) {
  for (const float t : {-2.0f, 2.0f}) {
    SCOPED_TRACE(t);
    auto m = land_model(1);
    set_profile(*m, 1, {{100, 20, 40, 20, 10}, {1000, 150, 300, 150, 10}});
    m->ipet = 3;
    m->pet_day = 2;
    m->sno_hru(1) = 30;
    m->tmpav(1) = t;
    etact(*m);
    const double es_max = 2 * 0.5;  // snow cover halves the soil's share
    if (t > 0) {
      EXPECT_NEAR(m->snoev, es_max, 1e-6);
      EXPECT_NEAR(m->sno_hru(1), 30 - es_max, 1e-5);
      EXPECT_FLOAT_EQ(m->sol_st(1, 1), 20);
    } else {
      EXPECT_EQ(m->snoev, 0);
      EXPECT_FLOAT_EQ(m->sno_hru(1), 30);
      EXPECT_LT(m->sol_st(1, 1), 20);
    }
    EXPECT_NEAR(m->es_day, es_max, 1e-5);
  }

  // Two bands: the lower, warm band (60 %) holds 10 mm, the upper, cold
  // one 40 mm.  The warm band alone gives the 1 mm: 1 / 6 of its snow.
  auto m = land_model(1);
  set_profile(*m, 1, {{100, 20, 40, 20, 10}, {1000, 150, 300, 150, 10}});
  m->ipet = 3;
  m->pet_day = 2;
  m->elevb_fr(1, 1) = 0.6f;
  m->elevb_fr(2, 1) = 0.4f;
  m->snoeb(1, 1) = 10;
  m->snoeb(2, 1) = 40;
  m->sno_hru(1) = 22;
  m->tavband(1, 1) = 1;
  m->tavband(2, 1) = -3;
  etact(*m);
  EXPECT_NEAR(m->snoeb(1, 1), 10 - 1 / 0.6, 1e-5);
  EXPECT_FLOAT_EQ(m->snoeb(2, 1), 40);
  EXPECT_NEAR(m->snoev, 1, 1e-5);
  EXPECT_NEAR(m->sno_hru(1), 21, 1e-5);
  EXPECT_FLOAT_EQ(m->sol_st(1, 1), 20);
}

// Nitrate rises with the water evaporating from the second layer.
TEST(ActualEvapotranspiration, NitrateRisesFromTheSecondLayer) {
  auto m = land_model(1);
  set_profile(*m, 1, {{10, 1.5f, 3, 1.5f, 10}, {300, 40, 80, 40, 10}});
  m->hru_dafr(1) = 0.5f;
  m->sol_no3(2, 1) = 20;
  m->ipet = 3;
  m->pet_day = 5;
  etact(*m);
  const double sev = 40 - m->sol_st(2, 1);
  ASSERT_GT(sev, 0);
  const double up = 0.1 * sev * 20 / (m->sol_st(2, 1) + 1e-6);
  EXPECT_NEAR(m->sol_no3(1, 1), up, 1e-5);
  EXPECT_NEAR(m->sol_no3(2, 1), 20 - up, 1e-5);
  EXPECT_NEAR(m->sno3up, 0.5 * up, 1e-6);
}

}  // namespace
}  // namespace ws

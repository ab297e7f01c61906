// Soil temperature: the layers follow the surface with an amplitude that
// dies out and a lag that grows with depth; snow insulates the surface;
// an operating septic system keeps its soil from freezing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "land/hydrology_fixture.h"
#include "land/land_fixture.h"

namespace ws {
namespace {

std::unique_ptr<Model> profile_of_five() {
  auto m = land_model(1, 0, 5);
  set_profile(*m, 1,
              {{10, 2, 4, 2, 10}, {200, 40, 80, 40, 10}, {500, 60, 120, 60, 10}, {1000, 100, 200, 100, 10},
               {2500, 300, 600, 300, 10}});
  m->sol_avbd(1) = 1.4f;
  m->tmp_an(1) = 10;
  m->albday = 0.2f;
  m->hru_ra(1) = 15;
  return m;
}

// Three years of a mean air temperature swinging 10 deg C around 10 deg C
// (warmest on day 91 of the year): in the last year each layer's swing is
// smaller than the one above, the deepest layer's less than a fifth of
// the top layer's around the annual mean; every layer peaks a few days
// after the air, the lag of the day-to-day memory of the soil.
TEST(SoilTemperature, DampedAndDelayedWithDepth) {
  auto m = profile_of_five();
  double lo[6], hi[6];
  int peak[6] = {};
  std::fill(lo, lo + 6, 1e9);
  std::fill(hi, hi + 6, -1e9);
  for (int day = 1; day <= 3 * 365; ++day) {
    const float t = static_cast<float>(10 + 10 * std::sin(2 * std::numbers::pi * day / 365.0));
    m->tmpav(1) = t;
    m->tmx(1) = t + 5;
    m->tmn(1) = t - 5;
    solt(*m);
    if (day <= 2 * 365) continue;
    for (int l = 1; l <= 5; ++l) {
      lo[l] = std::min(lo[l], double{m->sol_tmp(l, 1)});
      if (m->sol_tmp(l, 1) > hi[l]) {
        hi[l] = m->sol_tmp(l, 1);
        peak[l] = day;
      }
    }
  }
  for (int l = 2; l <= 5; ++l) {
    SCOPED_TRACE(l);
    EXPECT_LT(hi[l] - lo[l], hi[l - 1] - lo[l - 1]);
  }
  EXPECT_GT(hi[1] - lo[1], 15);
  EXPECT_LT(hi[5] - lo[5], 0.2 * (hi[1] - lo[1]));
  for (int l = 1; l <= 5; ++l) {
    EXPECT_GT(peak[l], 2 * 365 + 91) << l;
    EXPECT_LT(peak[l], 2 * 365 + 91 + 8) << l;
  }
  EXPECT_NEAR(0.5 * (hi[5] + lo[5]), 10, 0.5);
}

// A thin top layer nearly takes a fifth of the way to the surface
// temperature each day.  Bare and dry (10 deg C all day, no net
// radiation gain) the surface is the air's 10 deg C; under more than 120
// mm of snow it is the mean of that and yesterday's 4 deg C of the
// second layer.
TEST(SoilTemperature, SnowInsulatesTheSurface) {
  for (const float snow : {0.0f, 150.0f}) {
    SCOPED_TRACE(snow);
    auto m = land_model(1);
    set_profile(*m, 1, {{1, 0.2f, 0.4f, 0.2f, 10}, {2000, 300, 600, 300, 10}});
    m->sol_avbd(1) = 1.4f;
    m->tmp_an(1) = 10;
    m->sol_tmp(1, 1) = 0;
    m->sol_tmp(2, 1) = 4;
    m->tmpav(1) = m->tmx(1) = m->tmn(1) = 10;
    m->sno_hru(1) = snow;
    solt(*m);
    EXPECT_NEAR(m->sol_tmp(1, 1), 0.2 * (snow > 0 ? 7 : 10), 0.01);
  }
}

TEST(SoilTemperature, SepticSoilHeldNearTenAndNoLayersUnchanged) {
  auto m = land_model(1);
  set_profile(*m, 1, {{300, 60, 120, 60, 10}, {1000, 150, 300, 150, 10}});
  m->sol_avbd(1) = 1.4f;
  m->tmp_an(1) = 0;
  m->sol_tmp(1, 1) = m->sol_tmp(2, 1) = 0;
  m->tmpav(1) = m->tmx(1) = m->tmn(1) = 0;
  m->hru_ra(1) = 14 / 0.8f;  // the net radiation balances the 14 MJ loss
  m->albday = 0.2f;
  m->isep_opt(1) = 1;
  m->isep_iyr(1) = m->iyr;
  m->i_sep(1) = 2;
  solt(*m);
  EXPECT_NEAR(m->sol_tmp(1, 1), 0, 1e-6);
  EXPECT_NEAR(m->sol_tmp(2, 1), 9, 1e-6);
  // Not yet in operation: the soil cools like any other.
  m->sol_tmp(2, 1) = 0;
  m->isep_iyr(1) = m->iyr + 1;
  solt(*m);
  EXPECT_NEAR(m->sol_tmp(2, 1), 0, 1e-6);

  m->sol_nly(1) = 0;
  m->sol_tmp(1, 1) = 3;
  solt(*m);
  EXPECT_EQ(m->sol_tmp(1, 1), 3);
}

}  // namespace
}  // namespace ws

// Generated humidity takes the triangle kept from the subbasin's last day
// of the same wet/dry state while the month's statistics repeat: over
// many days of changing statistics, months and wet/dry states it must
// draw exactly what a model that derives the triangle afresh every day
// draws from the same stream.
#include <gtest/gtest.h>

#include <random>

#include "weather/weather.h"
#include "weather_fixture.h"

namespace ws {
namespace {

TEST(GeneratedHumidity, TheKeptTriangleDrawsWhatAFreshOneDraws) {
  auto kept = weather_model({.subbasins = 2, .hrus_per_subbasin = 1});
  auto fresh = weather_model({.subbasins = 2, .hrus_per_subbasin = 1});
  std::mt19937 gen(4711);
  std::uniform_real_distribution<float> unit(0, 1);
  auto pick = [&](std::initializer_list<float> v) { return *(v.begin() + gen() % v.size()); };
  for (int day = 0; day < 3000; ++day) {
    const int j = 1 + static_cast<int>(gen() % 2);
    // Mostly the same statistics, now and then a change of one of them.
    const int mon = 1 + static_cast<int>(gen() % 3);
    const int change = static_cast<int>(gen() % 12);
    for (Model* m : {kept.get(), fresh.get()}) {
      m->i_mo = mon;
      m->subp(j) = day % 3 == 0 ? 4.0f : 0.0f;
    }
    const float value = change == 0 ? pick({0.0f, 0.4f, 0.8f, 1.0f}) : 5 + 10 * unit(gen);
    const float wet_days = pick({0.0f, 0.25f, 0.6f});
    const float tmx = pick({12.0f, 20.0f, 31.0f});
    for (Model* m : {kept.get(), fresh.get()}) {
      switch (change) {
        case 0: m->irelh(j) = 1; m->dewpt(mon, j) = value; break;
        case 1: m->irelh(j) = 0; m->dewpt(mon, j) = value; break;
        case 2: m->pr_w(3, mon, j) = wet_days; break;
        case 3: m->tmpmx(mon, j) = tmx; break;
        default: break;
      }
    }
    fresh->rh_triangle.fill(0.0f);
    rhgen(*kept, j);
    rhgen(*fresh, j);
    ASSERT_EQ(kept->rhd(j), fresh->rhd(j)) << "day " << day;
  }
}

}  // namespace
}  // namespace ws

// The decay of the lagged surface pesticide depends on the subbasin's reach
// only: HRUs that share the subbasin's value of the day end exactly where
// each computing its own would.
#include <gtest/gtest.h>

#include <random>

#include "land/hydrology/hydrology.h"
#include "land/land_fixture.h"

namespace ws {
namespace {

constexpr int kHrus = 4;
constexpr int kPesticides = 1;  // the pesticides the fixture holds

std::unique_ptr<Model> pesticide_hrus() {
  auto m = land_model(kHrus);
  m->npmx = kPesticides;
  for (int j = 1; j <= kHrus; ++j) {
    m->hrupest(j) = j == 2 ? 0 : 1;  // one HRU without pesticides between the others
    m->brt(j) = 0.2f + 0.15f * static_cast<float>(j);
  }
  return m;
}

TEST(LagDecayShared, HrusSharingTheDaysDecayEndAsEachComputingItsOwn) {
  auto own = pesticide_hrus();
  auto shared = pesticide_hrus();
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> load(0, 1e-3f), rate(0, 0.5f), none(0, 1);
  for (int day = 1; day <= 200; ++day) {
    const float water_rate = rate(gen), sediment_rate = rate(gen);
    for (Model* m : {own.get(), shared.get()}) {
      m->chpst_rea(1) = water_rate;
      m->sedpst_rea(1) = sediment_rate;
    }
    for (int j = 1; j <= kHrus; ++j) {
      for (int p = 1; p <= kPesticides; ++p) {
        const float surq = none(gen) < 0.3f ? 0.0f : load(gen), sed = none(gen) < 0.3f ? 0.0f : load(gen);
        own->pst_surq(p, j) = shared->pst_surq(p, j) = surq;
        own->pst_sed(p, j) = shared->pst_sed(p, j) = sed;
      }
    }
    PesticideLagDecay decay;  // one for the subbasin's day
    for (int j = 1; j <= kHrus; ++j) {
      own->ihru = shared->ihru = j;
      surfstor(*own);
      surfstor(*shared, decay);
    }
    ASSERT_TRUE(decay.known);
    for (int j = 1; j <= kHrus; ++j) {
      for (int p = 1; p <= kPesticides; ++p) {
        ASSERT_EQ(own->pst_surq(p, j), shared->pst_surq(p, j)) << day << " " << j << " " << p;
        ASSERT_EQ(own->pst_sed(p, j), shared->pst_sed(p, j)) << day << " " << j << " " << p;
        for (int s = 1; s <= 2; ++s) ASSERT_EQ(own->pst_lag(p, s, j), shared->pst_lag(p, s, j)) << day;
      }
    }
  }
  // The lag holds and releases pesticide: it did not all decay away.
  EXPECT_GT(shared->pst_lag(1, 1, 1), 0);
}

}  // namespace
}  // namespace ws

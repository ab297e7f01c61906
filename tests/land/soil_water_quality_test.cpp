// The oxygen saturation of an HRU's water is kept from one HRU to the next
// of the same water temperature: over any sequence of temperatures it is,
// to the bit, the saturation a fresh model takes at that temperature.
#include <gtest/gtest.h>

#include <random>

#include "land/hru_chain.h"
#include "land_fixture.h"

namespace ws {
namespace {

// A 100 ha HRU yielding 10 mm of surface runoff with 5 t of sediment at
// an air temperature of tmpav.
void runoff_day(Model& m, real tmpav) {
  m.tmpav(1) = tmpav;
  m.surfq(1) = 10;
  m.sedyld(1) = 5;
  m.sedorgn(1) = 2;
  m.surqno3(1) = 1;
  m.sol_cbn(1, 1) = 1.5f;
  m.enratio = 2;
  m.chla_subco = 0.4f;
}

TEST(OxygenSaturation, KeptFromHruToHruIsTheFreshValueToTheBit) {
  std::mt19937 rng(30);
  std::uniform_real_distribution<real> u(-15, 35);
  auto kept = land_model();
  real last = 20;
  for (int n = 0; n < 400; ++n) {
    // Runs of equal temperatures, new ones, those below the 0.1 deg C
    // floor of the water, and a day between them another routine used
    // the shared saturation for.
    const int pick = static_cast<int>(rng() % 4);
    const real tmpav = pick == 0 ? u(rng) : pick == 1 ? -12.0f - u(rng) / 10 : last;
    last = tmpav;
    if (rng() % 10 == 0) kept->soxy = 0;
    runoff_day(*kept, tmpav);
    subwq(*kept);
    auto fresh = land_model();
    runoff_day(*fresh, tmpav);
    subwq(*fresh);
    ASSERT_EQ(kept->soxy, fresh->soxy) << n << " at " << tmpav;
    ASSERT_EQ(kept->doxq(1), fresh->doxq(1)) << n << " at " << tmpav;
  }
}

}  // namespace
}  // namespace ws

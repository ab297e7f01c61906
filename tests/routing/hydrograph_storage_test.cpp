// The add command and the hydrograph store.
#include <gtest/gtest.h>

#include "routing/routing.h"
#include "routing/routing_fixture.h"
#include "state/hydrograph_slots.h"

namespace ws {
namespace {

// Distinct values in every slot of the day's record and its steps.
void fill(Model& m, int h, float base) {
  // Neighbouring slots differ by 0.37, so water in slot 2 holds base + 0.74 and sediment in slot 3
  // holds base + 1.11; a sum taken from the wrong slot misses its expected value.
  for (int s = 1; s <= slot::kCount; ++s) m.varoute(s, h) = base + s * 0.37f;
  for (int k = 1; k <= m.nstep; ++k)
    for (int s = 1; s <= slot::kCount; ++s) m.hhvaroute(s, h, k) = base / 24 + s * 0.01f + k * 0.001f;
}

void add(Model& m, int a, int b, int o) {
  // addh takes its operands from the model: a and b number the two inputs, o the output.
  m.inum1 = a;
  m.inum2 = b;
  m.ihout = o;
  addh(m);
}

TEST(AddCommand, SumsEverySlotAndMixesTemperatureAndBacteriaByWater) {
  for (int out : {3, 1, 2}) {  // a third number, and the output written over either input
    SCOPED_TRACE(out);
    auto m = routing_model();
    fill(*m, 1, 100);
    fill(*m, 2, 700);
    // The inputs are copied before the add, because it clears their flow components and, when out
    // is 1 or 2, writes the sums over one of them. Index 0 stays unused, as slots count from 1.
    float a[slot::kCount + 1], b[slot::kCount + 1];
    for (int s = 1; s <= slot::kCount; ++s) {
      a[s] = m->varoute(s, 1);
      b[s] = m->varoute(s, 2);
    }
    add(*m, 1, 2, out);
    for (int s = slot::kWater; s <= slot::kCount; ++s) {
      if (s == slot::kPersistentBacteria || s == slot::kLessPersistentBacteria) continue;
      EXPECT_EQ(m->varoute(s, out), a[s] + b[s]) << "slot " << s;
    }
    // Weighted by water, the temperatures 100.37 and 700.37 with volumes 100.74 and 700.74 mix to
    // about 624.95; a plain mean would give 400.37.
    for (int s : {slot::kTemperature, slot::kPersistentBacteria, slot::kLessPersistentBacteria})
      EXPECT_FLOAT_EQ(m->varoute(s, out), (a[slot::kWater] * a[s] + b[slot::kWater] * b[s]) /
                                              (a[slot::kWater] + b[slot::kWater]))
          << "slot " << s;
    // The flow components leave the inputs; the output keeps their sums.
    for (int in : {1, 2}) {
      // An input that is also the output now holds the sums, so only the other one must be
      // cleared.
      if (in == out) continue;
      for (int s = slot::kSurfaceRunoff; s <= slot::kCount; ++s)
        EXPECT_EQ(m->varoute(s, in), 0) << "input " << in << " slot " << s;
    }
  }
}

TEST(AddCommand, TwoEqualVolumesAtTenAndTwentyDegreesGiveFifteen) {
  auto m = routing_model();
  m->varoute(slot::kTemperature, 1) = 10;
  m->varoute(slot::kWater, 1) = 10;
  m->varoute(slot::kTemperature, 2) = 20;
  m->varoute(slot::kWater, 2) = 10;
  add(*m, 1, 2, 3);
  // (10 * 10 + 20 * 10) / 20 = 15.
  EXPECT_FLOAT_EQ(m->varoute(slot::kTemperature, 3), 15);
  EXPECT_FLOAT_EQ(m->varoute(slot::kWater, 3), 20);
}

TEST(AddCommand, TooLittleWaterGivesNoTemperatureOrBacteriaButSumsTheLoads) {
  auto m = routing_model();
  fill(*m, 1, 5);
  fill(*m, 2, 9);
  m->varoute(slot::kWater, 1) = 0;
  // A total of 0.05 is too little to divide by for a mean, yet it is still stored as the water of
  // the sum.
  m->varoute(slot::kWater, 2) = 0.05f;
  add(*m, 1, 2, 3);
  EXPECT_EQ(m->varoute(slot::kTemperature, 3), 0);
  EXPECT_EQ(m->varoute(slot::kPersistentBacteria, 3), 0);
  EXPECT_EQ(m->varoute(slot::kLessPersistentBacteria, 3), 0);
  // Sediment is slot 3, so the inputs hold 5 + 1.11 and 9 + 1.11, which add to 16.22.
  EXPECT_FLOAT_EQ(m->varoute(slot::kSediment, 3), 5 + 9 + 2 * 3 * 0.37f);
  EXPECT_FLOAT_EQ(m->varoute(slot::kWater, 3), 0.05f);
}

TEST(AddCommand, NegativeWaterIsStoredAsNoneWhileLoadsAreSummed) {
  auto m = routing_model();
  m->varoute(slot::kWater, 1) = -30;
  m->varoute(slot::kWater, 2) = 10;
  m->varoute(slot::kNitrate, 1) = 2;
  m->varoute(slot::kNitrate, 2) = 3;
  add(*m, 1, 2, 3);
  // -30 + 10 = -20 is stored as 0, and the nitrate sum does not depend on it.
  EXPECT_EQ(m->varoute(slot::kWater, 3), 0);
  EXPECT_EQ(m->varoute(slot::kNitrate, 3), 5);
}

TEST(AddCommand, SubDailyStepsSumTheirBacteriaWhileTheDayAveragesThem) {
  for (int out : {3, 2}) {
    SCOPED_TRACE(out);
    auto m = routing_model();
    // fill writes only as many steps as nstep holds at that moment, so the hourly setup has to
    // come first.
    hourly(*m);
    fill(*m, 1, 100);
    fill(*m, 2, 300);
    const float wa = m->varoute(slot::kWater, 1), wb = m->varoute(slot::kWater, 2);
    const float ba = m->varoute(slot::kPersistentBacteria, 1), bb = m->varoute(slot::kPersistentBacteria, 2);
    float step_a[25][slot::kCount + 1], step_b[25][slot::kCount + 1];
    for (int k = 1; k <= 24; ++k)
      for (int s = 1; s <= slot::kCount; ++s) {
        step_a[k][s] = m->hhvaroute(s, 1, k);
        step_b[k][s] = m->hhvaroute(s, 2, k);
      }
    add(*m, 1, 2, out);
    EXPECT_FLOAT_EQ(m->varoute(slot::kPersistentBacteria, out), (wa * ba + wb * bb) / (wa + wb));
    for (int k = 1; k <= 24; ++k) {
      // The two bacteria slots are not skipped here as they are for the day: in a step they are
      // plain sums, and only temperature is weighted by the step's water.
      for (int s = slot::kWater; s <= slot::kCount; ++s)
        EXPECT_EQ(m->hhvaroute(s, out, k), step_a[k][s] + step_b[k][s]);
      const float wsa = step_a[k][slot::kWater], wsb = step_b[k][slot::kWater];
      EXPECT_FLOAT_EQ(m->hhvaroute(slot::kTemperature, out, k),
                      (wsa * step_a[k][slot::kTemperature] + wsb * step_b[k][slot::kTemperature]) / (wsa + wsb));
    }
  }
}

}  // namespace
}  // namespace ws

// The add command and the hydrograph store.
#include <gtest/gtest.h>

#include "routing/routing.h"
#include "routing/routing_fixture.h"

namespace ws {
namespace {

// Distinct values in every slot of the day's record and its steps.
void fill(Model& m, int h, float base) {
  for (int s = 1; s <= 33; ++s) m.varoute(s, h) = base + s * 0.37f;
  for (int k = 1; k <= m.nstep; ++k)
    for (int s = 1; s <= 33; ++s) m.hhvaroute(s, h, k) = base / 24 + s * 0.01f + k * 0.001f;
}

void add(Model& m, int a, int b, int o) {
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
    float a[34], b[34];
    for (int s = 1; s <= 33; ++s) {
      a[s] = m->varoute(s, 1);
      b[s] = m->varoute(s, 2);
    }
    add(*m, 1, 2, out);
    for (int s = 2; s <= 33; ++s) {
      if (s == 18 || s == 19) continue;
      EXPECT_EQ(m->varoute(s, out), a[s] + b[s]) << "slot " << s;
    }
    for (int s : {1, 18, 19})
      EXPECT_FLOAT_EQ(m->varoute(s, out), (a[2] * a[s] + b[2] * b[s]) / (a[2] + b[2])) << "slot " << s;
    // The flow components leave the inputs; the output keeps their sums.
    for (int in : {1, 2}) {
      if (in == out) continue;
      for (int s = 29; s <= 33; ++s) EXPECT_EQ(m->varoute(s, in), 0) << "input " << in << " slot " << s;
    }
  }
}

TEST(AddCommand, TwoEqualVolumesAtTenAndTwentyDegreesGiveFifteen) {
  auto m = routing_model();
  m->varoute(1, 1) = 10;
  m->varoute(2, 1) = 10;
  m->varoute(1, 2) = 20;
  m->varoute(2, 2) = 10;
  add(*m, 1, 2, 3);
  EXPECT_FLOAT_EQ(m->varoute(1, 3), 15);
  EXPECT_FLOAT_EQ(m->varoute(2, 3), 20);
}

TEST(AddCommand, TooLittleWaterGivesNoTemperatureOrBacteriaButSumsTheLoads) {
  auto m = routing_model();
  fill(*m, 1, 5);
  fill(*m, 2, 9);
  m->varoute(2, 1) = 0;
  m->varoute(2, 2) = 0.05f;
  add(*m, 1, 2, 3);
  EXPECT_EQ(m->varoute(1, 3), 0);
  EXPECT_EQ(m->varoute(18, 3), 0);
  EXPECT_EQ(m->varoute(19, 3), 0);
  EXPECT_FLOAT_EQ(m->varoute(3, 3), 5 + 9 + 2 * 3 * 0.37f);
  EXPECT_FLOAT_EQ(m->varoute(2, 3), 0.05f);
}

TEST(AddCommand, NegativeWaterIsStoredAsNoneWhileLoadsAreSummed) {
  auto m = routing_model();
  m->varoute(2, 1) = -30;
  m->varoute(2, 2) = 10;
  m->varoute(6, 1) = 2;
  m->varoute(6, 2) = 3;
  add(*m, 1, 2, 3);
  EXPECT_EQ(m->varoute(2, 3), 0);
  EXPECT_EQ(m->varoute(6, 3), 5);
}

TEST(AddCommand, SubDailyStepsSumTheirBacteriaWhileTheDayAveragesThem) {
  for (int out : {3, 2}) {
    SCOPED_TRACE(out);
    auto m = routing_model();
    hourly(*m);
    fill(*m, 1, 100);
    fill(*m, 2, 300);
    const float wa = m->varoute(2, 1), wb = m->varoute(2, 2);
    const float ba = m->varoute(18, 1), bb = m->varoute(18, 2);
    float step_a[25][34], step_b[25][34];
    for (int k = 1; k <= 24; ++k)
      for (int s = 1; s <= 33; ++s) {
        step_a[k][s] = m->hhvaroute(s, 1, k);
        step_b[k][s] = m->hhvaroute(s, 2, k);
      }
    add(*m, 1, 2, out);
    EXPECT_FLOAT_EQ(m->varoute(18, out), (wa * ba + wb * bb) / (wa + wb));
    for (int k = 1; k <= 24; ++k) {
      for (int s = 2; s <= 33; ++s) EXPECT_EQ(m->hhvaroute(s, out, k), step_a[k][s] + step_b[k][s]);
      const float wsa = step_a[k][2], wsb = step_b[k][2];
      EXPECT_FLOAT_EQ(m->hhvaroute(1, out, k), (wsa * step_a[k][1] + wsb * step_b[k][1]) / (wsa + wsb));
    }
  }
}

}  // namespace
}  // namespace ws

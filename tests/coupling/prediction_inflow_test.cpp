// The prediction joins the inflow of its reach: a coupled route command
// with a prediction routes as the plain one does with that flow and those
// loads already in its inflow hydrograph, and one without a prediction
// routes exactly as the plain one.
#include <gtest/gtest.h>

#include <memory>

#include "routing/routing.h"
#include "routing/routing_fixture.h"
#include "state/hydrograph_slots.h"

namespace ws {
namespace {

// Slots of the inflow hydrograph that receive the nine predicted values.
constexpr int kSlot[10] = {0, slot::kWater, slot::kOrganicN, slot::kAmmonium, slot::kNitrite,
                           slot::kNitrate, slot::kOrganicP, slot::kSolubleP, slot::kCbod, slot::kDissolvedOxygen};

std::unique_ptr<Model> reach_day(bool coupled) {
  auto m = routing_model();
  if (coupled) {
    m->coupled = true;
    m->vol_kovel.allocate("vol_kovel", 9, m->msub);
  }
  for (int s = 1; s <= slot::kCount; ++s) m->varoute(s, 2) = 0.5f + s;
  m->varoute(slot::kWater, 2) = 4.e5f;
  set_route(*m, 2, 2, 5);
  return m;
}

void expect_same_day(const Model& a, const Model& b) {
  for (int s = 1; s <= slot::kCount; ++s) EXPECT_EQ(a.varoute(s, 5), b.varoute(s, 5)) << "outflow slot " << s;
  for (int e = 1; e <= 62; ++e) EXPECT_EQ(a.rchdy(e, 2), b.rchdy(e, 2)) << "reach record entry " << e;
}

TEST(PredictedInflow, JoinsTheReachInflowInItsSlots) {
  for (const int irte : {0, 1}) {
    SCOPED_TRACE(irte == 0 ? "variable storage" : "Muskingum");
    auto coupled = reach_day(true);
    auto plain = reach_day(false);
    coupled->irte = plain->irte = irte;
    const real predicted[10] = {0, 1.25f, 3, 0.5f, 0.05f, 12, 0.75f, 0.4f, 20, 35};
    for (int k = 1; k <= 9; ++k) coupled->vol_kovel(k, 2) = predicted[k];
    coupled->vol_kovel(1, 1) = 99;  // another reach's prediction stays there
    plain->varoute(slot::kWater, 2) += 86400 * predicted[1];
    for (int k = 2; k <= 9; ++k) plain->varoute(kSlot[k], 2) += predicted[k];
    route(*coupled);
    route(*plain);
    expect_same_day(*coupled, *plain);
    EXPECT_GT(coupled->rchdy(1, 2), 4.e5f / 86400 + 1.2f);
    EXPECT_EQ(coupled->vol_kovel(1, 2), 1.25f) << "routing keeps the prediction for the next day";
  }
}

TEST(PredictedInflow, ReachWithoutPredictionRoutesAsInThePlainProgram) {
  auto coupled = reach_day(true);
  auto plain = reach_day(false);
  coupled->vol_kovel(1, 1) = 5;
  route(*coupled);
  route(*plain);
  expect_same_day(*coupled, *plain);
}

}  // namespace
}  // namespace ws

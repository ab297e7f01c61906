// The numbered hydrograph store: clearing a record, taking the transfer
// store's water into an inflow, and the add command.
#include <array>

#include "routing/routing.h"
#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"
#include "state/model.h"

namespace ws {

namespace {

// Slots of the land-phase flow components (surface, lateral, tile and
// groundwater water, and the unused last slot), passed on once.
constexpr int kFirstComponent = slot::kSurfaceRunoff;

// Water below which added hydrographs get no water-weighted temperature
// or bacteria (m3).
constexpr real kMixingWater = 0.1f;

bool is_concentration(int s) { return s == slot::kPersistentBacteria || s == slot::kLessPersistentBacteria; }

}  // namespace

void clear_hydrograph(Model& m, integer h) {
  for (int s = kFirstSlot; s <= kSlots; ++s) m.varoute(s, h) = 0;
}

void clear_step_hydrographs(Model& m, integer h) {
  for (long k = 1; k <= m.hhvaroute.extent(3); ++k)
    for (int s = kFirstSlot; s <= kSlots; ++s) m.hhvaroute(s, h, k) = 0;
}

void take_transfers(Model& m, Array<real, 2>& store, integer n, integer h) {
  if (n < 1 || n > store.extent(2)) return;
  for (int s = slot::kWater; s <= kSlots; ++s) {
    const real sent = store(s, n);
    m.varoute(s, h) += sent;
    // A sub-daily run routes the steps: the water sent arrives evenly
    // over the day.
    if (m.ievent > 0 && sent != 0)
      for (int k = 1; k <= m.nstep; ++k) m.hhvaroute(s, h, k) += sent / m.nstep;
    store(s, n) = 0;
  }
}

void addh(Model& m) {
  const integer a = m.inum1, b = m.inum2, o = m.ihout;

  // Everything is summed before the output is written, so an output
  // number equal to one of the inputs adds the input as it came in.
  std::array<real, kSlots + 1> day{};
  const real wa = m.varoute(slot::kWater, a), wb = m.varoute(slot::kWater, b);
  const real water = wa + wb;
  for (int s = slot::kWater; s <= kSlots; ++s)
    if (!is_concentration(s)) day[s] = m.varoute(s, a) + m.varoute(s, b);
  if (water > kMixingWater)
    for (int s : {slot::kTemperature, slot::kPersistentBacteria, slot::kLessPersistentBacteria})
      day[s] = (wa * m.varoute(s, a) + wb * m.varoute(s, b)) / water;
  if (day[slot::kWater] < 0) day[slot::kWater] = 0;

  // The flow components go on with the sum only.
  for (int s = kFirstComponent; s <= kSlots; ++s) {
    m.varoute(s, a) = 0;
    m.varoute(s, b) = 0;
  }
  for (int s = kFirstSlot; s <= kSlots; ++s) m.varoute(s, o) = day[s];

  if (m.ievent <= 0) return;
  for (int k = 1; k <= m.nstep; ++k) {
    // A step's bacteria are summed; its temperature is mixed by water.
    const real sa = m.hhvaroute(slot::kWater, a, k), sb = m.hhvaroute(slot::kWater, b, k);
    const real step_water = sa + sb;
    const real t =
        step_water > kMixingWater
            ? (sa * m.hhvaroute(slot::kTemperature, a, k) + sb * m.hhvaroute(slot::kTemperature, b, k)) / step_water
            : 0;
    for (int s = slot::kWater; s <= kSlots; ++s) m.hhvaroute(s, o, k) = m.hhvaroute(s, a, k) + m.hhvaroute(s, b, k);
    m.hhvaroute(slot::kTemperature, o, k) = t;
  }
}

}  // namespace ws

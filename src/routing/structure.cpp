// Structure command: a hydrograph passes over an aeration structure in
// the channel, which raises its dissolved oxygen toward saturation.
#include <algorithm>

#include "routing/routing.h"
#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"
#include "state/model.h"

namespace ws {

namespace {

// Water below which a day (and a step) carries no oxygen over the
// structure (m3).
constexpr real kDayWater = 0.001f;
constexpr real kStepWater = 1.e-4f;

// Oxygen (kg) of w m3 of water at wtmp deg C holding dox kg after the
// structure divided the deficit to saturation by the aeration ratio a;
// soxy keeps the saturation.
real aerated(Model& m, real wtmp, real dox, real w, real a) {
  m.soxy = oxygen_saturation(wtmp);
  const real c = dox * 1000 / w;
  const real after = std::max(0.0f, m.soxy - (m.soxy - c) / a);
  return after * w / 1000;
}

}  // namespace

void structure(Model& m) {
  const integer i = m.inum1, o = m.ihout;
  const real a = m.rnum1 <= 1 ? 1.0f : m.rnum1;
  m.soxy = 0;

  for (int s = kFirstSlot; s <= kSlots; ++s) m.varoute(s, o) = m.varoute(s, i);
  const real w = m.varoute(slot::kWater, i);
  m.varoute(slot::kDissolvedOxygen, o) =
      w > kDayWater ? aerated(m, m.varoute(slot::kTemperature, i), m.varoute(slot::kDissolvedOxygen, i), w, a) : 0;

  if (m.ievent <= 0) return;
  for (int k = 1; k <= m.nstep; ++k) {
    for (int s = kFirstSlot; s <= kSlots; ++s) m.hhvaroute(s, o, k) = m.hhvaroute(s, i, k);
    const real ws = m.hhvaroute(slot::kWater, i, k);
    if (ws > kStepWater) {
      m.hhvaroute(slot::kDissolvedOxygen, o, k) =
          aerated(m, m.hhvaroute(slot::kTemperature, i, k), m.hhvaroute(slot::kDissolvedOxygen, i, k), ws, a);
    } else {
      m.soxy = 0;
    }
  }
}

}  // namespace ws

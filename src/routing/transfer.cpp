// Transfer command: water with its loads moved, during a season of
// months and by one of three rules, from a reach or reservoir already
// routed on the day into the transfer store of a reach or reservoir that
// adds it to its inflow when it is next routed.
#include <algorithm>
#include <array>

#include "routing/routing.h"
#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"
#include "state/model.h"

namespace ws {

namespace {

// Source and destination kind of a reservoir; any other value is a reach.
constexpr integer kReservoir = 2;
// Transfer rules: a fraction of the water, the water above a volume, at
// most a volume.
enum : integer { kFraction = 1, kAbove = 2, kAtMost = 3 };

// Entries of the reach's daily record that leave the reach with its
// outflow, each with the entry of the monthly sums that adds it up.
struct OutflowEntry {
  int day, month;
};
constexpr OutflowEntry kOutflowEntries[] = {{2, 2},   {6, 4},   {9, 7},   {11, 9},  {13, 16}, {15, 33},
                                            {17, 35}, {19, 18}, {21, 31}, {23, 37}, {25, 39}, {27, 20},
                                            {29, 22}, {38, 40}, {39, 41}, {40, 12}, {41, 13},
                                            // the sediment sent on by size class
                                            {44, 43}, {46, 45}, {48, 47}, {50, 49}, {52, 51}, {54, 53}};
// Metal 3 leaves with the outflow too but has no monthly sum.
constexpr int kUnsummedOutflow = 42;

bool in_season(integer first, integer last, integer month) {
  if (first < last) return month >= first && month <= last;
  return month >= first || month <= last;
}

real amount_of_rule(integer rule, real v, real amount) {
  switch (rule) {
    case kFraction: return v * amount;
    case kAbove: return v < amount ? 0 : v - amount;
    case kAtMost: return std::min(v, amount);
    default: return 0;
  }
}

// Entry d of a transfer store.
struct Destination {
  Array<real, 2>& store;
  integer d;
  real& operator[](int s) { return store(s, d); }
};

// Moves x m3 out of reach n's outflow of the day (hydrograph hs) into
// the destination's store.
void from_reach(Model& m, integer n, integer hs, real x, Destination dest) {
  const real w0 = m.varoute(slot::kWater, hs);
  const real t = std::min(x, w0);
  m.varoute(slot::kWater, hs) -= t;
  const real k = m.rchdy(2, n) > 1.e-6f ? 1 - t / (m.rchdy(2, n) * 86400) : 0;
  const real g = 1 - k;

  for (const OutflowEntry& e : kOutflowEntries) {
    m.rchmono(e.month, n) -= g * m.rchdy(e.day, n);
    m.rchdy(e.day, n) *= k;
  }
  m.rchdy(kUnsummedOutflow, n) *= k;

  dest[slot::kWater] += t;
  for (int s = slot::kSediment; s <= kSlots; ++s) {
    dest[s] += g * m.varoute(s, hs);
    m.varoute(s, hs) *= k;
  }

  // A sub-daily run routes the steps on downstream: they keep the same
  // share of their water and loads as the day.
  if (m.ievent > 0 && w0 > 0) {
    const real kept_water = 1 - t / w0;
    for (int step = 1; step <= m.nstep; ++step) {
      m.hhvaroute(slot::kWater, hs, step) *= kept_water;
      for (int s = slot::kSediment; s <= kSlots; ++s) m.hhvaroute(s, hs, step) *= k;
    }
  }
}

// Moves x m3 out of reservoir n's storage into the destination's
// store, with the sediment at the reservoir's concentrations and the
// share x of the water of each nutrient pool.
void from_reservoir(Model& m, integer n, real x, Destination dest) {
  const real g = x / m.res_vol(n);
  m.res_vol(n) -= x;
  dest[slot::kWater] += x;
  dest[slot::kSediment] += m.res_sed(n) * x;
  const real classes[] = {m.res_san(n), m.res_sil(n), m.res_cla(n), m.res_sag(n), m.res_lag(n), m.res_gra(n)};
  for (int c = 0; c < 6; ++c) dest[slot::kSand + c] += classes[c] * x;
  struct Pool {
    Array<real, 1>& pool;
    int index;
  };
  const Pool pools[] = {{m.res_orgn, slot::kOrganicN}, {m.res_orgp, slot::kOrganicP}, {m.res_no3, slot::kNitrate},
                        {m.res_solp, slot::kSolubleP}, {m.res_chla, slot::kChlorophyllA}, {m.res_nh3, slot::kAmmonium},
                        {m.res_no2, slot::kNitrite}};
  for (const Pool& p : pools) {
    const real moved = g * p.pool(n);
    dest[p.index] += moved;
    p.pool(n) -= moved;
  }
}

}  // namespace

// The routing configuration's reader has checked every number of the
// command: the transfer table entry, the source and the destination.
void transfer(Model& m) {
  const integer t = m.inum5, n = m.inum1;
  if (!in_season(m.mo_transb(t), m.mo_transe(t), m.i_mo)) return;

  const bool reservoir_source = m.ihout == kReservoir;
  const real v = reservoir_source ? m.res_vol(n) : m.rchdy(2, n) * 86400;
  if (v <= 0) return;
  // A reservoir gives no more than it holds.
  real x = amount_of_rule(m.inum4, v, m.rnum1);
  if (reservoir_source) x = std::min(x, v);
  if (x <= 0) return;

  // The destination's store adds up what every transfer sends it.
  Array<real, 2>& store = m.inum2 == kReservoir ? m.vartran_res : m.vartran;
  const Destination dest{store, m.inum3};

  if (reservoir_source) {
    from_reservoir(m, n, x, dest);
  } else {
    from_reach(m, n, m.ih_tran(t), x, dest);
  }
}

}  // namespace ws

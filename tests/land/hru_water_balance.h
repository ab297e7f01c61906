// The water balance of an HRU day, checked as each HRU of a whole run
// ends its day: what falls, is irrigated or arrives as septic effluent or
// extra recharge either leaves the HRU (evaporation, transpiration,
// surface runoff after the channel losses, lateral, tile and groundwater
// flow, revap) or is still held in one of its stores, its pond, wetland
// and pothole counted with it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "land/example_run.h"
#include "land/hydrology_fixture.h"
#include "land/land.h"
#include "state/model.h"

namespace ws {
namespace water_balance {

// Single-precision stores round by about 6e-8 of their size at each of
// the few updates a day makes to them.
inline double tolerance(const Model& m, int j) { return 1e-4 + 5 * 6e-8 * store_size(m, j); }

// Water reaching HRU j today from the sky: the day's precipitation, or the
// precipitation of its elevation bands when its subbasin has them.  The
// level of open water is not followed: what falls on a water HRU, like
// what evaporates from it, stays out of its balance, whose stores and
// flows must then stay still.
inline double precipitation(const Model& m, int j) {
  if (is_water_hru(m, j)) return 0;
  const int sb = m.hru_sub(j);
  if (!(m.elevb(1, sb) > 0 && m.elevb_fr(1, sb) > 0)) return m.subp(j);
  double p = 0;
  for (int b = 1; b <= 10 && m.elevb_fr(b, sb) >= 0; ++b) p += m.elevb_fr(b, sb) * m.pcpband(b, j);
  return p;
}

// Residuals of the example's HRU days, filled by the subbasin command below.
struct ExampleBalance {
  int days = 0;
  double worst = 0;
  std::string worst_at;
  double surface = 0, lateral = 0, tile = 0, groundwater = 0;
  double pond = 0, wetland = 0;                   // water in
  double pothole = 0, pothole_evaporation = 0;  // water out through tile, soil and rim, and evaporated
  std::map<int, double> runoff_left;             // irrigation runoff each HRU's day left for the next
  double aquifer_irrigation = 0;                 // water irrigations drew from the aquifers (m3)
};

// Water the HRU's pond, wetland and pothole hold, and the day's water
// they take from the sky and give up to it (mm over the HRU).
struct Impoundments {
  double precipitation = 0, evaporation = 0, vanished = 0;
};

inline double m3_to_mm(const Model& m, int j) { return 10.0 * m.hru_ha(j); }

// Water the impoundments hold: pond and wetland water, and the pothole's
// seepage waiting to enter the soil (the pothole water itself is one of
// the HRU's stores already).
inline double impounded(const Model& m, int j) {
  return (double{m.pnd_vol(j)} + m.wet_vol(j)) / m3_to_mm(m, j) + m.pot_seep(j);
}

// The day's exchanges of the impoundments with the sky, after the HRU's
// day: `wet_before` is the wetland water at its start and `pot_evaporated`
// the pothole's evaporation (mm).  The runoff of the wetland's own
// surface, which receives the precipitation instead, leaves the balance.
inline Impoundments impoundment_day(const Model& m, int j, double wet_before, double pot_evaporated) {
  Impoundments d;
  const double cnv = m3_to_mm(m, j);
  if (m.pnd_fr(j) > 0.01f) {
    d.precipitation += m.pndpcp / cnv;
    d.evaporation += m.pndev / cnv;
    // The step pond takes in the runoff of the area draining to it; the
    // runoff of its own surface, which has its precipitation instead,
    // leaves the balance.
    if (m.ievent > 0) d.vanished += m.qpndloss - m.pndflwi / cnv;
  }
  if (m.wet_fr(j) > 0) {
    d.precipitation += m.wetpcp / cnv;
    d.evaporation += m.wetev / cnv;
    const double surface = m.bw1(j) * std::pow(wet_before, double{m.bw2(j)});
    const double draining = m.wet_fr(j) * m.hru_ha(j) - surface;
    if (draining > 0) d.vanished += m.wetflwi / cnv * surface / draining;
  }
  d.evaporation += pot_evaporated;
  return d;
}

// Water the impoundments returned to the HRU's water yield besides its
// flows (pond outflow, pothole spill and tile outflow).
inline double impoundment_yield(const Model& m, int j) {
  return m.qdr(j) - (double{m.latq(j)} + m.qday + m.gw_q(j) + m.qtile + m.gw_qdeep(j));
}

// Water pumped today from the subbasin's retention-irrigation basins onto
// the pervious part of HRU j, in a sub-daily run (mm over the HRU).
inline double pumped_onto(const Model& m, int j) {
  if (m.ievent <= 0 || m.nstep <= 0 || m.ri_luflg(j) != 1) return 0;
  const int sb = m.hru_sub(j), u = m.urblu(j);
  const double pervious_km = (1 - (u > 0 ? m.fimp(u) : 0.0f)) * m.hru_km(j);
  if (!(pervious_km > 0) || !(m.ri_subkm(sb) > 0)) return 0;
  double v = 0;
  for (int k = 1; k <= m.nstep; ++k) v += m.ri_totpvol(k);
  return v * (pervious_km / m.ri_subkm(sb)) / (1000 * m.hru_km(j));
}

// Water the aquifers of every HRU hold, and what irrigations have drawn
// from them since their last day (mm over each HRU, by HRU number).
struct Aquifers {
  std::vector<double> held, drawn;
  explicit Aquifers(const Model& m) : held(m.nhru + 1), drawn(m.nhru + 1) {
    for (int k = 1; k <= m.nhru; ++k) {
      held[k] = double{m.shallst(k)} + m.deepst(k);
      drawn[k] = double{m.shallirr(k)} + m.deepirr(k);
    }
  }
};

// Whether the schedule of HRU j ran a scheduled irrigation served on the
// land (not by a reach or reservoir) today, its pointer having moved from
// `from`.
inline bool scheduled_irrigation(const Model& m, int j, int from) {
  if (m.irr_sc(j) <= 2) return false;
  for (int n = from, steps = 0; n != m.nop(j) && steps < m.nopmx(j); n = n % m.nopmx(j) + 1, ++steps)
    if (m.mgtop(n, j) == 2) return true;
  return false;
}

// An irrigation from the aquifers of a subbasin during HRU j's day takes
// from them the water it applied over the efficiency of its way, each HRU
// of the source subbasin giving what its withdrawal records: `before` is
// the aquifers at the start of the day, `own` what HRU j's aquifers gave
// (mm), `applied` the water the field received (mm).
inline void expect_aquifers_gave(const Model& m, int j, const Aquifers& before, double own, double applied,
                                 bool scheduled, ExampleBalance& b) {
  const Aquifers after(m);
  double drawn = own * 10 * m.hru_ha(j);
  for (int k = 1; k <= m.nhru; ++k) {
    if (k == j) continue;
    const double gave = after.drawn[k] - before.drawn[k];
    EXPECT_NEAR(before.held[k] - after.held[k], gave, 1e-4 + 5 * 6e-8 * before.held[k])
        << "the aquifers of HRU " << k << " change during the day of HRU " << j << " by what they give, " << m.iyr
        << " day " << m.i;
    drawn += gave * 10 * m.hru_ha(k);
  }
  const bool from_aquifer = m.irrsc(j) == 3 || m.irrsc(j) == 4;
  const double efficiency = irrigation_efficiency(scheduled ? m.irrefm(j) : m.irr_eff(j));
  const double expected = from_aquifer ? applied * 10 * m.hru_ha(j) / efficiency : 0.0;
  EXPECT_NEAR(drawn, expected, 1e-4 * expected + 1e-3 * m.hru_ha(j))
      << "water the aquifers gave to the irrigation of HRU " << j << " (m3), source " << m.irrsc(j) << ", " << m.iyr
      << " day " << m.i;
  b.aquifer_irrigation += drawn;
}

// Checks each HRU's day of the example as it ends, the HRU's pond,
// wetland and pothole counted with it.
inline void balance_by_hru(Model& m, void* context) {
  ExampleBalance& b = *static_cast<ExampleBalance*>(context);
  subbasin_hru_by_hru(m, [&b](Model& m, int j) {
    const int septic_state = m.isep_opt(j);
    const float extra = m.rchrg_src(j);
    // The month's consumptive use from the aquifers, a depth over the HRU
    // (the example's aquifers hold more than it).
    const double m3_per_mm = 10.0 * m.hru_ha(j);
    const double used = std::max(0.0f, m.wushal(m.i_mo, j)) * 1e4 / m3_per_mm + m.wudeep(m.i_mo, j) * 1e4 / m3_per_mm;
    // Irrigation: what reached the field (the infiltrating part is summed
    // in aairr, the runoff part waits in qird), and what was drawn from
    // the HRU's own aquifers during its day (summed into the monthly
    // table, less what earlier HRUs' irrigations drew from them today).
    const double applied_before = m.aairr(j);
    const double drawn_before = double{m.hrumono(23, j)} + m.hrumono(24, j) + m.shallirr(j) + m.deepirr(j);
    auto stored = [&] { return stored_water(m, j) + impounded(m, j); };
    const double wet_before = m.wet_vol(j);
    const double pot_ev_sum = m.spadyev, pot_out_sum = m.spadyo + m.spadysp + m.spadyosp;
    // In a sub-daily run the seepage of the subbasin's urban practices
    // recharges the aquifers below every HRU of the subbasin.
    const double practice_seepage = m.ievent > 0 ? m.bmp_recharge(m.hru_sub(j)) : 0.0;
    // Irrigation from a reach or the reservoir, applied while routing
    // after the HRU's last day, enters its soil (and runoff) today.
    const double routed = m.aird(j) + m.qird(j) - b.runoff_left[j];
    const double before = stored();
    const Aquifers aquifers(m);
    const int irrigations = m.irn(j), next_operation = m.nop(j);
    hru_day(m);
    b.runoff_left[j] = m.qird(j);
    const double after = stored();
    const double irrigated = m.aairr(j) - applied_before + m.qird(j) + routed;
    const double drawn = double{m.hrumono(23, j)} + m.hrumono(24, j) - drawn_before;
    // One irrigation of the field today: the aquifers it drew on gave its water.
    if (m.irn(j) == irrigations + 1)
      expect_aquifers_gave(m, j, aquifers, drawn, m.aairr(j) - applied_before + m.qird(j),
                           scheduled_irrigation(m, j, next_operation), b);
    const double pot_ev = (m.spadyev - pot_ev_sum) / m.hru_dafr(j);
    const Impoundments d = impoundment_day(m, j, wet_before, pot_ev);
    const double in = precipitation(m, j) + extra + septic_effluent(m, j, septic_state) + d.precipitation + irrigated +
                      practice_seepage + pumped_onto(m, j);
    const double out = water_out(m, j) + impoundment_yield(m, j) + d.evaporation + d.vanished;
    const double residual = in - out - used - drawn - (after - before);
    ++b.days;
    if (std::fabs(residual) > b.worst) {
      b.worst = std::fabs(residual);
      b.worst_at = "HRU " + std::to_string(j) + ", year " + std::to_string(m.iyr) + ", day " + std::to_string(m.i);
    }
    EXPECT_LE(std::fabs(residual), tolerance(m, j) + 5 * 6e-8 * (after + before))
        << "HRU " << j << ", " << m.iyr << " day " << m.i;
    const double fr = m.hru_dafr(j);
    b.surface += m.qday * fr;
    b.lateral += m.latq(j) * fr;
    b.tile += m.qtile * fr;
    b.groundwater += m.gw_q(j) * fr;
    b.pond += m.pndflwi / m3_per_mm * fr;
    b.wetland += m.wetflwi / m3_per_mm * fr;
    b.pothole += m.spadyo + m.spadysp + m.spadyosp - pot_out_sum;
    b.pothole_evaporation += pot_ev * fr;
  });
}

}  // namespace water_balance
}  // namespace ws

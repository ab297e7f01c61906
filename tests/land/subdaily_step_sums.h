// The steps of a sub-daily run against its days, checked as the run goes:
// each HRU's step runoff and sediment carry its day's water yield (less
// the base flow the subbasin spreads over the steps) and sediment yield,
// and each subbasin's outflow steps carry its daily water, sediment and
// loads, less what the unit hydrograph holds for the next day.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "land/example_run.h"
#include "land/land.h"
#include "state/hydrograph_slots.h"
#include "state/model.h"

namespace ws {
namespace step_sums {

// ---- The steps of every HRU

struct HruDays {
  int days = 0, wetland_out = 0, pond_in = 0, pothole_in = 0, pothole_out = 0;
  int bad_steps = 0;  // not finite or below 0
  double worst_water = 0, worst_sediment = 0;
  std::string worst_at, first_bad;
};

// Each HRU's day alone, so that its steps are there to read after it.
inline void hru_steps(Model& m, void* context) {
  HruDays& d = *static_cast<HruDays*>(context);
  subbasin_hru_by_hru(m, [&d](Model& m, int j) {
    const float pothole_before = m.pot_vol(j);
    hru_day(m);
    double water = 0, sediment = 0;
    for (int k = 1; k <= m.nstep; ++k) {
      const float q = m.hhqday(k) + m.ubnrunoff(k), s = m.hhsedy(j, k) + m.ubntss(k);
      if (!(std::isfinite(q) && std::isfinite(s) && q >= 0 && s >= 0) && d.bad_steps++ == 0)
        d.first_bad = "HRU " + std::to_string(j) + ", " + std::to_string(m.iyr) + " day " + std::to_string(m.i) +
                      " step " + std::to_string(k);
      water += q;
      sediment += s;
    }
    // The yield less what the subbasin spreads over the steps as base flow.
    const double base = double{m.latq(j)} + m.gw_q(j) + m.qtile + m.gw_qdeep(j);
    const double quick = std::fmax(0.0, m.qdr(j) - base);
    const double dw = std::fabs(water - quick) / (1e-3 + m.qdr(j));
    const double ds = std::fabs(sediment - m.sedyld(j)) / (1e-6 + m.sedyld(j));
    ++d.days;
    if (dw > d.worst_water || ds > d.worst_sediment)
      d.worst_at = "HRU " + std::to_string(j) + ", " + std::to_string(m.iyr) + " day " + std::to_string(m.i);
    d.worst_water = std::fmax(d.worst_water, dw);
    d.worst_sediment = std::fmax(d.worst_sediment, ds);
    d.wetland_out += m.wetflwo > 0;
    d.pond_in += m.pndflwi > 0;
    d.pothole_in += m.pot_fr(j) > 0 && m.pot_vol(j) > pothole_before;
    d.pothole_out += m.potsedo > 0;
  });
}

// On each of the run's `hru_days` HRU days the steps of the surface
// runoff carry the water yield less its base flow, and the steps'
// sediment the sediment yield; no step is below 0 or not finite.
inline void expect_steps_carry_the_days(const HruDays& d, int hru_days) {
  EXPECT_EQ(d.days, hru_days);
  EXPECT_EQ(d.bad_steps, 0) << d.first_bad;
  EXPECT_LT(d.worst_water, 1e-5) << d.worst_at;
  EXPECT_LT(d.worst_sediment, 1e-5) << d.worst_at;
}

// ---- Subbasin steps (and reach sediment, which a test may follow too)

struct Sums {
  double steps = 0, day = 0;
  double waterless = 0;  // the day's loads of days whose steps carry no water
};
inline constexpr int kSlots[] = {slot::kWater,   slot::kSediment, slot::kOrganicN,
                                 slot::kOrganicP, slot::kNitrate,  slot::kSolubleP};
struct Totals {
  std::map<int, std::map<int, Sums>> subbasin;  // subbasin -> slot -> sums
  int bad_steps = 0;                            // values not finite or below 0
  std::string first_bad;
  std::map<int, double> tail_water, tail_sediment;
  std::map<int, double> in, out, erosion, deposition, stores_before, stores_after;
};

inline void subbasin_sums(Model& m, void* context) {
  Totals& t = *static_cast<Totals*>(context);
  subbasin_command(m);
  const int h = m.ihout, sb = m.inum1;
  double step_water = 0;
  for (int k = 1; k <= m.nstep; ++k) step_water += m.hhvaroute(slot::kWater, h, k);
  for (int s : kSlots) {
    Sums& sums = t.subbasin[sb][s];
    // Steps without water cannot carry the loads the surface lag still
    // releases after the water (whose lag runs by the step) has gone.
    (step_water > 0 || s == slot::kWater || s == slot::kSediment ? sums.day : sums.waterless) += m.varoute(s, h);
    for (int k = 1; k <= m.nstep; ++k) {
      const float v = m.hhvaroute(s, h, k);
      if (!(std::isfinite(v) && v >= 0) && t.bad_steps++ == 0)
        t.first_bad = "subbasin " + std::to_string(sb) + " slot " + std::to_string(s) + ", " +
                      std::to_string(m.iyr) + " day " + std::to_string(m.i) + " step " + std::to_string(k);
      sums.steps += v;
    }
  }
  // What the unit hydrograph carries into the next day.
  double water = 0, sediment = 0;
  for (long o = 1; o <= m.hqdsave.extent(2); ++o) {
    water += m.hqdsave(sb, o);
    sediment += m.hsdsave(sb, o);
  }
  t.tail_water[sb] = water * m.sub_fr(sb) * m.da_ha * 10;
  t.tail_sediment[sb] = sediment;
}

// Over the run every one of the `subbasins` subbasins' steps carry its
// daily water, sediment and loads (less the unit hydrograph's tail of the
// last day).
inline void expect_subbasin_steps_carry_the_days(const Totals& t, std::size_t subbasins) {
  EXPECT_EQ(t.bad_steps, 0) << t.first_bad;
  ASSERT_EQ(t.subbasin.size(), subbasins);
  for (const auto& [sb, slots] : t.subbasin) {
    for (const auto& [s, sums] : slots) {
      SCOPED_TRACE(testing::Message() << "subbasin " << sb << " slot " << s);
      // A subbasin without eroding runoff in a short run yields no
      // sediment and loads, and its steps then carry none either.
      if (s == slot::kWater) {
        ASSERT_GT(sums.day, 0);
      }
      double tail = 0;
      if (s == slot::kWater) tail = t.tail_water.at(sb);
      if (s == slot::kSediment) tail = t.tail_sediment.at(sb);
      // To the rounding: the loads leave with the day's steps, whatever
      // water the unit hydrograph moves between days.
      EXPECT_NEAR(sums.steps + tail, sums.day, 1e-5 * sums.day + 1e-9);
      ::testing::Test::RecordProperty("waterless_loads_subbasin_" + std::to_string(sb) + "_slot_" + std::to_string(s),
                                      std::to_string(sums.waterless));
    }
  }
}

}  // namespace step_sums
}  // namespace ws

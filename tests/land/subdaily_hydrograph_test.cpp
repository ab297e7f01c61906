// The sub-daily example run whole: the steps of every HRU and subbasin
// carry the day's water yield and loads, and each reach's sediment closes
// its balance.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "control/command_dispatcher.h"
#include "land/example_run.h"
#include "land/land.h"
#include "state/hydrograph_slots.h"
#include "state/model.h"

namespace ws {
namespace {

// Line n (from 1) of a text file replaced.
void replace_line(const std::filesystem::path& file, int n, const std::string& text) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  in.close();
  ASSERT_GE(static_cast<int>(lines.size()), n) << file;
  lines[n - 1] = text;
  std::ofstream out(file);
  for (const std::string& l : lines) out << l << '\n';
}

// The sub-daily example with a pothole in the wetland HRU 1 of subbasin 1
// too: it catches half the HRU's runoff, spills above 20 mm and drains
// 3 mm a day by its tile.  Reach 3's summer withdrawals, which take
// sediment with the water, are left out.
void edit_project(const std::filesystem::path& dir) {
  const auto hru = dir / "000010001.hru";
  replace_line(hru, 15, "           0.500    | fraction draining to a pothole");
  replace_line(hru, 19, "           3.000    | pothole tile outflow (mm/day)");
  replace_line(hru, 20, "          20.000    | pothole maximum volume (mm)");
  replace_line(hru, 21, "           5.000    | pothole initial volume (mm)");
  replace_line(hru, 39, "           0.500    | pothole bottom conductivity (mm/h)");
  const auto use = dir / "000030000.wus";
  for (int n : {6, 7}) replace_line(use, n, "     0.000     0.000     0.000     0.000     0.000     0.000");
}

// The sub-daily example with a farm pond like subbasin 1's in subbasin 2
// and a tenth (not 3 %) of its HRUs draining to the wetland: on days
// whose steps hold only the decayed tail of the surface lag the wetland
// releases water into the day's runoff.
void add_pond_and_wetland(const std::filesystem::path& dir) {
  const auto pnd = dir / "000020000.pnd";
  const char* pond[] = {"0.050", "1.500", "2.000", "2.500", "4.000", "1.500"};
  for (int n = 3; n <= 8; ++n) {
    const std::string v = pond[n - 3];
    replace_line(pnd, n, std::string(16 - v.size(), ' ') + v + "    | pond");
  }
  replace_line(pnd, 29, "           0.100    | fraction of the HRU area draining to wetlands");
}

using Edit = void (*)(const std::filesystem::path&);

// Runs the sub-daily example, edited, in-process with the subbasin and
// route commands replaced (a null routine keeps the model's own).
void simulate_subdaily(const std::string& name, CommandRoutines::Routine subbasin, CommandRoutines::Routine route,
                       void* context, Edit edit = edit_project) {
  simulate_edited_example(name, "small_watershed_subdaily", edit, [&](CommandRoutines& r) {
    if (subbasin) r.subbasin = subbasin;
    if (route) r.route = route;
    r.context = context;
  });
}

// ---- The steps of every HRU

struct HruDays {
  int days = 0, wetland_out = 0, pond_in = 0, pothole_in = 0, pothole_out = 0;
  int bad_steps = 0;  // not finite or below 0
  double worst_water = 0, worst_sediment = 0;
  std::string worst_at, first_bad;
};

// Each HRU's day alone, so that its steps are there to read after it.
void hru_steps(Model& m, void* context) {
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

// On every HRU day of the sub-daily example, its wetland, pond and
// pothole working, the steps of the surface runoff carry the water yield
// less its base flow, and the steps' sediment the sediment yield.
void expect_steps_carry_the_days(const HruDays& d) {
  EXPECT_EQ(d.days, 8 * 3 * 365);
  EXPECT_EQ(d.bad_steps, 0) << d.first_bad;
  EXPECT_LT(d.worst_water, 1e-5) << d.worst_at;
  EXPECT_LT(d.worst_sediment, 1e-5) << d.worst_at;
}

TEST(SubDailyExample, EveryHrusStepsCarryItsDay) {
  HruDays d;
  simulate_subdaily("subdaily_hru_steps", hru_steps, nullptr, &d);
  expect_steps_carry_the_days(d);
  EXPECT_GT(d.wetland_out, 10);
  EXPECT_GT(d.pond_in, 3);
  EXPECT_GT(d.pothole_in, 3);
  EXPECT_GT(d.pothole_out, 10);
}

// With a pond and a larger wetland in subbasin 2 the wetland releases
// water on days whose steps hold almost nothing (the lag's tail of an
// earlier storm): every step stays finite and not negative, and the steps
// still carry the day.
TEST(SubDailyExample, AWetlandsReleaseOnANearlyEmptyDayKeepsEveryStepFinite) {
  HruDays d;
  simulate_subdaily("subdaily_release_steps", hru_steps, nullptr, &d, add_pond_and_wetland);
  expect_steps_carry_the_days(d);
  EXPECT_GT(d.wetland_out, 100);
  EXPECT_GT(d.pond_in, 3);
}

// ---- Subbasin steps and reach sediment

struct Sums {
  double steps = 0, day = 0;
};
constexpr int kSlots[] = {slot::kWater, slot::kSediment, slot::kOrganicN, slot::kOrganicP, slot::kNitrate,
                          slot::kSolubleP};
struct Totals {
  std::map<int, std::map<int, Sums>> subbasin;  // subbasin -> slot -> sums
  int bad_steps = 0;                            // values not finite or below 0
  std::string first_bad;
  std::map<int, double> tail_water, tail_sediment;
  std::map<int, double> in, out, erosion, deposition, stores_before, stores_after;
};

void subbasin_sums(Model& m, void* context) {
  Totals& t = *static_cast<Totals*>(context);
  subbasin_command(m);
  const int h = m.ihout, sb = m.inum1;
  for (int s : kSlots) {
    Sums& sums = t.subbasin[sb][s];
    sums.day += m.varoute(s, h);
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

void route_sums(Model& m, void* context) {
  Totals& t = *static_cast<Totals*>(context);
  const int j = m.inum1;
  if (!t.stores_before.count(j)) t.stores_before[j] = double{m.sedst(j)} + m.depch(j);
  t.in[j] += (1 - m.rnum1) * m.varoute(slot::kSediment, m.inum2);
  model_routines().route(m, nullptr);
  t.out[j] += m.varoute(slot::kSediment, m.ihout);
  t.erosion[j] += double{m.rchdy(55, j)} + m.rchdy(56, j);
  t.deposition[j] += m.rchdy(57, j);
  t.stores_after[j] = double{m.sedst(j)} + m.depch(j);
}

// Over the three years of the sub-daily example every subbasin's steps
// carry its daily water, sediment and loads (less the unit hydrograph's
// tail of the last day), and every reach's sediment out is what came in
// and what its bed gave up, less what it holds more at the end.
void expect_subbasin_steps_carry_the_days(const Totals& t) {
  EXPECT_EQ(t.bad_steps, 0) << t.first_bad;
  ASSERT_EQ(t.subbasin.size(), 3u);
  for (const auto& [sb, slots] : t.subbasin) {
    for (const auto& [s, sums] : slots) {
      SCOPED_TRACE(testing::Message() << "subbasin " << sb << " slot " << s);
      ASSERT_GT(sums.day, 0);
      double tail = 0;
      if (s == slot::kWater) tail = t.tail_water.at(sb);
      if (s == slot::kSediment) tail = t.tail_sediment.at(sb);
      // Water and sediment to the rounding; the loads follow each step's
      // share of the day's water, which the unit hydrograph moves between
      // days (the more so as a store's release leaves in the day's late
      // steps too).
      const double tolerance = s == slot::kWater || s == slot::kSediment ? 1e-5 : 4e-3;
      EXPECT_NEAR(sums.steps + tail, sums.day, tolerance * sums.day);
    }
  }
}

TEST(SubDailyExample, SubbasinStepsCarryTheDayAndReachSedimentBalances) {
  Totals t;
  simulate_subdaily("subdaily_sums", subbasin_sums, route_sums, &t);
  expect_subbasin_steps_carry_the_days(t);
  ASSERT_EQ(t.in.size(), 3u);
  for (auto& [j, in] : t.in) {
    SCOPED_TRACE(testing::Message() << "reach " << j);
    const double change = t.stores_after[j] - t.stores_before[j];
    EXPECT_GT(t.out[j], 0);
    EXPECT_NEAR(t.out[j], in + t.erosion[j] - change, 1e-4 * (in + t.erosion[j] + t.deposition[j]));
  }
  // The lowest reach works its bed.
  EXPECT_GT(t.erosion[3], 1);
  EXPECT_GT(t.deposition[3], 0.1);
}

// The same with a pond and a larger wetland in subbasin 2: no step of a
// subbasin's hydrograph loses the day's water or loads.
TEST(SubDailyExample, AWetlandsReleaseOnANearlyEmptyDayReachesTheSubbasinsSteps) {
  Totals t;
  simulate_subdaily("subdaily_release_sums", subbasin_sums, nullptr, &t, add_pond_and_wetland);
  expect_subbasin_steps_carry_the_days(t);
}

}  // namespace
}  // namespace ws

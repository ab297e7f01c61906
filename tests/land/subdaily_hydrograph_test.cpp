// The sub-daily example run whole: the steps of every HRU and subbasin
// carry the day's water yield and loads, and each reach's sediment closes
// its balance.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "control/command_dispatcher.h"
#include "land/example_run.h"
#include "land/land.h"
#include "land/subdaily_step_sums.h"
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

using step_sums::HruDays;
using step_sums::hru_steps;
using step_sums::Totals;

// The 8 HRUs of the sub-daily example over its three years.
constexpr int kHruDays = 8 * 3 * 365;

TEST(SubDailyExample, EveryHrusStepsCarryItsDay) {
  HruDays d;
  simulate_subdaily("subdaily_hru_steps", hru_steps, nullptr, &d);
  step_sums::expect_steps_carry_the_days(d, kHruDays);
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
  step_sums::expect_steps_carry_the_days(d, kHruDays);
  EXPECT_GT(d.wetland_out, 100);
  EXPECT_GT(d.pond_in, 3);
}

// ---- Subbasin steps and reach sediment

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
// carry its day, and every reach's sediment out is what came in and what
// its bed gave up, less what it holds more at the end.
TEST(SubDailyExample, SubbasinStepsCarryTheDayAndReachSedimentBalances) {
  Totals t;
  simulate_subdaily("subdaily_sums", step_sums::subbasin_sums, route_sums, &t);
  step_sums::expect_subbasin_steps_carry_the_days(t, 3);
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
  simulate_subdaily("subdaily_release_sums", step_sums::subbasin_sums, nullptr, &t, add_pond_and_wetland);
  step_sums::expect_subbasin_steps_carry_the_days(t, 3);
}

}  // namespace
}  // namespace ws

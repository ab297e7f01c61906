// What two of the routing switch runs change: the storm cuts the lower
// channel, and the concentration save writes the reservoir's outflow as
// the flow and concentrations of its loads.
#include "e2e/switch_runs_routing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/run_helpers.h"
#include "e2e/water_balance_checks.h"

namespace ws {
namespace {

const SwitchRun& routing_case(const std::string& name) {
  for (const SwitchRun& c : kRoutingSwitchRuns)
    if (name == c.name) return c;
  throw std::runtime_error("no routing switch run " + name);
}

void run_case(ScratchDir& dir, const std::string& name) {
  dir.copy_project(fs::path(WS_SOURCE_DIR) / "examples" / "small_watershed");
  prepare_switch_run(routing_case(name), dir.path);
  set_switch(dir.path / "file.cio", "IPRINT", 1);
  const RunResult run = run_in(dir.path, WS_MODEL_EXE);
  ASSERT_EQ(run.status, 0) << run.err;
}

// The channel dimensions of "chan.deg" printed after the line holding
// `heading`: depth, width and slope by reach.
std::vector<std::vector<Printed>> channel_dimensions(const std::vector<std::string>& lines, const char* heading) {
  std::vector<std::vector<Printed>> out;
  std::size_t k = 0;
  while (k < lines.size() && lines[k].find(heading) == std::string::npos) ++k;
  for (k += 2; k < lines.size() && lines[k].size() >= 40; ++k) {
    EXPECT_EQ(std::atoi(lines[k].substr(0, 4).c_str()), static_cast<int>(out.size()) + 1) << lines[k];
    out.push_back({field(lines[k], 4, 12), field(lines[k], 16, 12), field(lines[k], 28, 12)});
  }
  return out;
}

// The storm's days deepen reach 3; each day's cut widens the channel to
// its width-to-depth ratio and lowers its slope by the cut over its
// length.  The upper reaches never carry a degrading flow.
TEST(RoutingSwitchRuns, StormCutsTheLowerChannel) {
  ScratchDir dir("routing_degradation");
  run_case(dir, "ChannelDegradation");
  const std::vector<std::string> lines = lines_of(dir.path / "chan.deg");
  const auto initial = channel_dimensions(lines, "Initial");
  const auto year_end = channel_dimensions(lines, "Year End 2001");
  ASSERT_EQ(initial.size(), 3u);
  ASSERT_EQ(year_end.size(), 3u);
  for (std::size_t r = 0; r < 2; ++r)
    for (std::size_t v = 0; v < 3; ++v) EXPECT_EQ(year_end[r][v].value, initial[r][v].value) << "reach " << r + 1;

  const fs::path rte = dir.path / object_file(3, "rte");
  const double ratio = labelled(rte, "| CH_WDR"), length = labelled(rte, "| CH_L2");
  const Printed depth = year_end[2][0], width = year_end[2][1], slope = year_end[2][2];
  const double cut = depth.value - initial[2][0].value;
  EXPECT_GT(cut, 0.1);
  EXPECT_NEAR(width.value, depth.value * ratio, width.half + depth.half * ratio);
  EXPECT_NEAR(slope.value, initial[2][2].value - cut / (length * 1000),
              slope.half + initial[2][2].half + 2 * depth.half / (length * 1000));
}

// Each day's record of the concentration save is the reservoir's outflow:
// its flow, and its loads as concentrations of that water (mg/l).
TEST(RoutingSwitchRuns, ConcentrationSaveIsTheReservoirOutflow) {
  ScratchDir dir("routing_concentrations");
  run_case(dir, "ConcentrationSave");
  std::vector<std::vector<Printed>> outflow;
  for (const std::string& line : lines_of(dir.path / "output.rsv")) {
    if (line.rfind("RES ", 0) != 0) continue;
    std::vector<Printed> v(1);
    for (int c = 0; c < 27; ++c) v.push_back(field(line, 19 + 12 * c, 12));
    outflow.push_back(v);
  }
  std::vector<std::vector<Printed>> saved;
  for (const std::string& line : lines_of(dir.path / "saveconc.out")) {
    if (line.size() < 17 || line.substr(13, 4) != "   0") continue;
    std::vector<Printed> v(1);
    for (int c = 0; c < 19; ++c) v.push_back(field(line, 18 + 11 * c, 10));
    saved.push_back(v);
  }
  ASSERT_EQ(outflow.size(), 365u);
  ASSERT_EQ(saved.size(), outflow.size());
  // Concentration column of the save, the reservoir report's outflow
  // column of the same load, and the load's unit per mg/l of a m3.
  struct Load {
    int saved, out;
    double per_m3;
    const char* name;
  };
  const Load loads[] = {{2, 8, 1.e-6, "sediment"}, {3, 11, 1.e-3, "organic N"}, {4, 14, 1.e-3, "organic P"},
                        {5, 17, 1.e-3, "nitrate"},  {6, 23, 1.e-3, "ammonium"},  {7, 20, 1.e-3, "nitrite"},
                        {8, 26, 1.e-3, "mineral P"}};
  for (std::size_t d = 0; d < saved.size(); ++d) {
    const Printed flow = saved[d][1], out = outflow[d][3];
    EXPECT_NEAR(flow.value, out.value, flow.half + out.half) << "day " << d + 1;
    const double water = out.value * 86400, water_half = out.half * 86400;
    if (water <= 0.1) continue;
    for (const Load& l : loads) {
      const Printed conc = saved[d][l.saved], load = outflow[d][l.out];
      const double allowed = load.half + l.per_m3 * (conc.half * water + conc.value * water_half) + 1.e-9;
      EXPECT_NEAR(conc.value * water * l.per_m3, load.value, allowed) << l.name << " day " << d + 1;
    }
  }
}

}  // namespace
}  // namespace ws

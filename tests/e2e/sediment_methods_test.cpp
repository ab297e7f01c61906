// Whole runs of the small watershed with each channel sediment method:
// the four daily methods by particle class and the three sub-daily
// capacities, with headwater reaches routed like the others.  Over a
// daily run that starts with empty reaches no reach can send on more
// sediment than came in and was eroded from its banks and bed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_helpers.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

// Replaces the value in front of "| NAME" on every such line of file p.
void set_value(const fs::path& p, const std::string& name, const std::string& value) {
  std::istringstream in(slurp(p));
  std::ostringstream out;
  int changed = 0;
  for (std::string line; std::getline(in, line);) {
    const std::size_t bar = line.find("| " + name);
    if (bar != std::string::npos) {
      std::string field = value;
      field.insert(0, bar > value.size() + 4 ? bar - value.size() - 4 : 0, ' ');
      line = field + "    " + line.substr(bar);
      ++changed;
    }
    out << line << '\n';
  }
  ASSERT_GT(changed, 0) << name << " in " << p;
  std::ofstream(p, std::ios::trunc) << out.str();
}

// Average-annual values of a reach in "output.sed" (the 19 values after
// the area), by reach number.
std::map<int, std::vector<double>> average_annual(const std::string& sed) {
  std::map<int, std::vector<double>> reaches;
  std::istringstream in(sed);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("REACH", 0) != 0) continue;
    std::istringstream f(line);
    std::string word, period;
    int reach = 0, gis = 0;
    f >> word >> reach >> gis >> period;
    if (period.find('.') == std::string::npos) continue;
    double area = 0;
    f >> area;
    std::vector<double> v(19);
    for (double& x : v) f >> x;
    reaches[reach] = v;
  }
  return reaches;
}

enum Value { sed_in, sed_out, sand_in, sand_out, bank = 14, bed = 15, fp_dep = 17, tss = 18 };

struct VariantRun {
  std::string sed;
  std::map<int, std::vector<double>> aa;
};

VariantRun run_variant(const std::string& project, const std::string& file, const std::string& name,
                const std::string& value) {
  ScratchDir dir(project + "_" + name + value);
  dir.copy_project(fs::path(WS_SOURCE_DIR) / "examples" / project);
  set_value(dir.path / "file.cio", "I_SUBHW", "1");
  if (file == "rte") {
    for (const char* rte : {"000010000.rte", "000020000.rte", "000030000.rte"}) set_value(dir.path / rte, name, value);
  } else {
    set_value(dir.path / file, name, value);
  }
  const RunResult r = run_in(dir.path, WS_MODEL_EXE);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(slurp(dir.path / "fin.fin"), " Execution successful\n");
  VariantRun run{slurp(dir.path / "output.sed"), {}};
  const std::string rch = slurp(dir.path / "output.rch");
  for (const std::string* text : {static_cast<const std::string*>(&run.sed), &rch}) {
    EXPECT_EQ(text->find("NaN"), std::string::npos);
    EXPECT_EQ(text->find("nan"), std::string::npos);
    EXPECT_EQ(text->find("Infinity"), std::string::npos);
  }
  run.aa = average_annual(run.sed);
  EXPECT_EQ(run.aa.size(), 3u);
  return run;
}

// Sent on, plus left on the floodplain, is at most what came in and what
// the channel gave up (the rest stays in the reach).
void expect_no_sediment_made(const VariantRun& run) {
  for (const auto& [reach, v] : run.aa) {
    SCOPED_TRACE(reach);
    EXPECT_GT(v[sed_in], 0);
    EXPECT_GE(v[sed_out], 0);
    EXPECT_LE(v[sed_out] + v[fp_dep], (v[sed_in] + v[bank] + v[bed]) * 1.001 + 0.01);
    EXPECT_GE(v[tss], 0);
    double classes_out = 0;
    for (int k = 0; k < 6; ++k) classes_out += v[sand_out + 2 * k];
    // What leaves by class is part of what leaves.
    EXPECT_LE(classes_out, v[sed_out] * 1.001 + 0.01);
    EXPECT_GT(classes_out, 0);
  }
}

TEST(SedimentMethods, DailyMethodsByParticleClass) {
  std::vector<double> out_of_last_reach;
  for (const char* eqn : {"1", "2", "3", "4"}) {
    SCOPED_TRACE(eqn);
    const VariantRun run = run_variant("small_watershed", "rte", "CH_EQN", eqn);
    expect_no_sediment_made(run);
    out_of_last_reach.push_back(run.aa.count(3) ? run.aa.at(3)[sed_out] : 0);
  }
  // The capacities differ, and so does what the outlet reach sends on.
  for (std::size_t k = 1; k < out_of_last_reach.size(); ++k)
    EXPECT_NE(out_of_last_reach[k], out_of_last_reach[0]) << k;
}

TEST(SedimentMethods, SubdailyCapacities) {
  std::vector<std::string> reports;
  for (const char* method : {"0", "1", "2"}) {
    SCOPED_TRACE(method);
    const VariantRun run = run_variant("small_watershed_subdaily", "basins.bsn", "SED_CH", method);
    // The steps route the subbasins' step sediment yields, which need not
    // add up to the daily yield the report shows coming in: only the
    // outflow side is checked here (the step balance is a unit test).
    for (const auto& [reach, v] : run.aa) {
      SCOPED_TRACE(reach);
      EXPECT_GT(v[sed_out], 0);
      EXPECT_EQ(v[bank], 0);
      EXPECT_GE(v[bed], 0);
      // One pool, sent on as silt.
      EXPECT_EQ(v[sand_out], 0);
      EXPECT_NEAR(v[sand_out + 2], v[sed_out], 1e-3 * v[sed_out]);
    }
    reports.push_back(run.sed);
  }
  EXPECT_NE(reports[1], reports[0]);
  EXPECT_NE(reports[2], reports[0]);
}

}  // namespace
}  // namespace ws

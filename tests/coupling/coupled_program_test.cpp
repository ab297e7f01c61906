// Whole runs of the coupled program on the example project, whose route
// command of reach 1 is marked for the prediction exchange and whose reach
// table gives reach 2 a tenth of the prediction: with the stand-in for R's
// front end, and with R itself where it is installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "coupling/coupling_fixture.h"
#include "e2e/run_helpers.h"

namespace ws {
namespace {

const fs::path kExample = fs::path(WS_SOURCE_DIR) / "examples" / "small_watershed";

// Sets a value of file.cio on the line that names it.
void set_control(const fs::path& dir, const std::string& name, int value) {
  std::vector<std::string> lines = lines_of(dir / "file.cio");
  for (std::string& l : lines) {
    if (l.find("| " + name + ":") == std::string::npos) continue;
    std::string v = std::to_string(value);
    l = std::string(13 - v.size(), ' ') + v + l.substr(13);
  }
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  write_file(dir / "file.cio", text);
}

// A copy of the example simulating one year with daily reach lines, twice
// when `passes` is 2.
void one_year_project(const fs::path& dir, int passes = 1) {
  fs::copy(kExample, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  set_control(dir, "NBYR", 1);
  set_control(dir, "IPRINT", 1);
  if (passes == 2) set_control(dir, "ISPROJ", 1);
}

// The daily inflow (m3/s) of a reach in a reach report, in the order of the
// report's lines.
std::vector<double> reach_inflow(const fs::path& report, int reach) {
  std::vector<double> out;
  for (const std::string& l : lines_of(report)) {
    if (l.rfind("REACH", 0) != 0) continue;
    std::istringstream s(l);
    std::string word;
    int rch = 0, gis = 0, day = 0;
    double area = 0, flow_in = 0;
    s >> word >> rch >> gis >> day >> area >> flow_in;
    if (rch == reach) out.push_back(flow_in);
  }
  return out;
}

RunResult run_with_path(const fs::path& dir, const char* exe, const std::string& path) {
  const char* old = std::getenv("PATH");
  const std::string saved = old ? old : "";
  setenv("PATH", path.c_str(), 1);
  RunResult r = run_in(dir, exe);
  setenv("PATH", saved.c_str(), 1);
  return r;
}

std::string searched_path() {
  const char* p = std::getenv("PATH");
  return p ? p : "/usr/bin:/bin";
}

// The example's own script replaced by one the stand-in does not read:
// the stand-in predicts 2 m3/s and no loads.
TEST(CoupledProgram, ExchangesWithTheScriptAndAddsThePredictionToTheListedReach) {
  ScratchDir base("coupled_base"), with("coupled_with"), plain("coupled_plain");
  for (const ScratchDir* d : {&base, &with, &plain}) one_year_project(d->path);
  fs::remove(base.path / "Kovel_Simulate_Run.R");
  const fs::path bin = install_stand_in(with.path);
  install_stand_in(plain.path);
  write_file(with.path / "next_ySim.csv", "FLOW,ORGN,NH4,NO2,NO3,ORGP,MINP,BOD,DO\n2,0,0,0,0,0,0,0,0\n");
  // The reach table the script rewrites is not read again: the one read
  // at start-up gives the prediction.
  write_file(with.path / "next_kovel.csv", "RCH,FRACTION\n1,1\n2,5\n");
  // Work files of an earlier execution are gone before the first day.
  write_file(with.path / "Xsim.csv", "old\nold\n");
  write_file(with.path / "ySim.csv", "old\n900,900,900,900,900,900,900,900,900\n");
  write_file(with.path / "ySim_db.csv", "old\n");

  const std::string path = bin.string() + ":" + searched_path();
  const RunResult b = run_with_path(base.path, WS_COUPLED_EXE, path);
  const RunResult w = run_with_path(with.path, WS_COUPLED_EXE, path);
  const RunResult p = run_with_path(plain.path, WS_MODEL_EXE, (plain.path / "bin").string() + ":" + searched_path());
  ASSERT_EQ(b.status, 0) << b.err;
  ASSERT_EQ(w.status, 0) << w.err;
  ASSERT_EQ(p.status, 0) << p.err;
  EXPECT_EQ(w.out.find("Warning"), std::string::npos) << w.out;
  // What the program printed before the script ran comes first.
  const std::size_t said = w.out.find("stand-in Rscript ran");
  ASSERT_NE(said, std::string::npos) << w.out;
  EXPECT_EQ(w.out.rfind(kBanner, 0), 0u) << w.out;
  EXPECT_LT(w.out.find("Executing year    1"), said) << w.out;

  // The script ran once, on the 30th day, and the row count is gone.
  EXPECT_EQ(lines_of(with.path / "calls.txt").size(), 1u);
  EXPECT_EQ(lines_of(with.path / "args.txt"),
            (std::vector<std::string>{"--vanilla", "--default-packages=methods,stats,utils", "Kovel_Simulate_Run.R"}));
  EXPECT_FALSE(fs::exists(with.path / "XsimRows.txt"));
  const std::vector<std::string> xsim = lines_of(with.path / "Xsim.csv");
  ASSERT_EQ(xsim.size(), 366u);
  EXPECT_EQ(xsim.front().rfind("FLOW.ZENK,HMD,", 0), 0u);
  const std::vector<std::string> ydb = lines_of(with.path / "ySim_db.csv");
  ASSERT_EQ(ydb.size(), 1u + 3 * 365);
  EXPECT_EQ(ydb[1 + 3 * 29 + 1].substr(0, 30), "   2,   1,  30,2001,    0.2000");

  // Reach 2 receives 0.2 m3/s from the 30th day on; reach 1, marked but
  // not listed, is not changed.
  const std::vector<double> q0 = reach_inflow(base.path / "output.rch", 2);
  const std::vector<double> q = reach_inflow(with.path / "output.rch", 2);
  ASSERT_EQ(q.size(), 365u);
  ASSERT_EQ(q0.size(), 365u);
  for (std::size_t d = 0; d < q.size(); ++d) {
    const double added = d < 29 ? 0 : 0.2;
    EXPECT_NEAR(q[d] - q0[d], added, 6e-4 * (1 + q[d])) << "day " << d + 1;
  }
  EXPECT_EQ(reach_inflow(base.path / "output.rch", 1), reach_inflow(with.path / "output.rch", 1));

  // Without its script the coupled program routes as the plain one; the
  // plain program runs no script and writes no predictor files.
  EXPECT_EQ(read_file(base.path / "output.rch"), read_file(plain.path / "output.rch"));
  EXPECT_FALSE(fs::exists(plain.path / "calls.txt"));
  EXPECT_FALSE(fs::exists(plain.path / "Xsim.csv"));
}

// A prediction no reach can receive is reported with the day and the
// reach, and the reaches route as they do without the exchange.
TEST(CoupledProgram, PredictionNoReachCanReceiveRoutesAsWithoutTheExchange) {
  ScratchDir base("coupled_unsound_base");
  one_year_project(base.path);
  fs::remove(base.path / "Kovel_Simulate_Run.R");
  const RunResult b = run_in(base.path, WS_COUPLED_EXE);
  ASSERT_EQ(b.status, 0) << b.err;
  const std::string routed = read_file(base.path / "output.rch");
  for (const UnsoundPrediction& c : kUnsoundPredictions) {
    SCOPED_TRACE(c.line);
    ScratchDir with("coupled_unsound");
    one_year_project(with.path);
    const fs::path bin = install_stand_in(with.path);
    write_file(with.path / "next_ySim.csv", std::string("FLOW,ORGN,NH4,NO2,NO3,ORGP,MINP,BOD,DO\n") + c.line + "\n");
    const RunResult w = run_with_path(with.path, WS_COUPLED_EXE, bin.string() + ":" + searched_path());
    ASSERT_EQ(w.status, 0) << w.err;
    EXPECT_NE(w.out.find(std::string(" Warning: year 2001, day 30, reach 1: ySim.csv, line 2: ") + c.message),
              std::string::npos)
        << w.out;
    EXPECT_EQ(read_file(with.path / "output.rch"), routed);
  }
}

// The second pass of a projection run starts without the first pass's
// prediction: the predictor file already holds more than 31 lines, so the
// script does not run again, and the second pass routes as it does
// without the exchange.
TEST(CoupledProgram, SecondPassStartsWithoutThePrediction) {
  ScratchDir base("coupled_passes_base"), with("coupled_passes");
  for (const ScratchDir* d : {&base, &with}) one_year_project(d->path, 2);
  fs::remove(base.path / "Kovel_Simulate_Run.R");
  const fs::path bin = install_stand_in(with.path);
  write_file(with.path / "next_ySim.csv", "FLOW,ORGN,NH4,NO2,NO3,ORGP,MINP,BOD,DO\n2,0,0,0,0,0,0,0,0\n");
  const std::string path = bin.string() + ":" + searched_path();
  const RunResult b = run_with_path(base.path, WS_COUPLED_EXE, path);
  const RunResult w = run_with_path(with.path, WS_COUPLED_EXE, path);
  ASSERT_EQ(b.status, 0) << b.err;
  ASSERT_EQ(w.status, 0) << w.err;
  EXPECT_EQ(lines_of(with.path / "calls.txt").size(), 1u);
  const std::vector<double> q0 = reach_inflow(base.path / "output2.rch", 2);
  const std::vector<double> q = reach_inflow(with.path / "output2.rch", 2);
  ASSERT_EQ(q.size(), 2 * 365u);
  ASSERT_EQ(q0.size(), 2 * 365u);
  EXPECT_NEAR(q[100] - q0[100], 0.2, 6e-4 * (1 + q[100])) << "the first pass has the prediction";
  for (std::size_t d = 365; d < q.size(); ++d) EXPECT_EQ(q[d], q0[d]) << "second pass, day " << d - 364;
}

std::string installed_rscript() {
  std::istringstream dirs(searched_path());
  for (std::string d; std::getline(dirs, d, ':');) {
    const fs::path p = fs::path(d) / "Rscript";
    if (!d.empty() && access(p.c_str(), X_OK) == 0) return p.string();
  }
  return "";
}

// The example's own script under R: a persistence forecast every 30 days.
TEST(CoupledProgram, ExampleScriptRunsUnderR) {
  if (installed_rscript().empty()) GTEST_SKIP() << "no Rscript installed";
  ScratchDir dir("coupled_r");
  one_year_project(dir.path);
  const RunResult r = run_with_path(dir.path, WS_COUPLED_EXE, searched_path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("Warning"), std::string::npos) << r.out;
  EXPECT_LT(lines_of(dir.path / "Xsim.csv").size(), 31u) << "the script cuts the predictor file back";
  const std::vector<std::string> y = lines_of(dir.path / "ySim.csv");
  ASSERT_EQ(y.size(), 2u);
  // Reach 2 holds a tenth of the mean inflow of reach 1 over 30 days.
  std::map<int, int> predicted;
  for (const std::string& l : lines_of(dir.path / "ySim_db.csv")) {
    if (l.rfind("   2,", 0) == 0 && l.substr(20, 10) != "    0.0000") ++predicted[std::stoi(l.substr(5, 4))];
  }
  EXPECT_GE(predicted[12], 30) << "predictions through December";
  EXPECT_EQ(predicted[1], 2) << "from the 30th of January on";
}

}  // namespace
}  // namespace ws

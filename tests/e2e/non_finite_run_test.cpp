// Whole runs in which the day's arithmetic gives a value that is not a
// finite number: the run fails, never reports success.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/run_helpers.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

// The example project with its constant point source (the creamery above
// the reservoir) loading 3e38 kg of organic nitrogen a day: a float, but
// one whose first day in the reach is no longer a finite number.
void huge_point_source(const fs::path& dir) {
  const fs::path file = dir / "pscnst.dat";
  std::string text = slurp(file);
  const std::string from = " 250.0 0.0050 0.500 ", to = " 250.0 0.0050 3.0e38 ";
  const auto at = text.find(from);
  ASSERT_NE(at, std::string::npos) << "the example's point-source record";
  text.replace(at, from.size(), to);
  std::ofstream(file, std::ios::binary) << text;
}

// The checked build stops at the operation that gives the value (the
// floating-point trap, reported by the sanitizer); the other builds end
// the run at the day's sums with one message naming the day, the reach
// and the column, keep the reports written until then, and write no
// "fin.fin" and no completion line.
TEST(NonFiniteRun, AReachValueNotFiniteEndsTheRunWithoutFinFin) {
  for (const char* exe : {WS_MODEL_EXE, WS_COUPLED_EXE}) {
    ScratchDir dir("non_finite_run");
    dir.copy_project(fs::path(WS_SOURCE_DIR) / "examples" / "small_watershed");
    huge_point_source(dir.path);
    const RunResult r = run_in(dir.path, exe);
    EXPECT_NE(r.status, 0) << exe;
    EXPECT_FALSE(fs::exists(dir.path / "fin.fin")) << exe;
    EXPECT_EQ(r.out.find("Execution successfully completed"), std::string::npos) << exe;
#if WS_FLOATING_POINT_TRAPS
    EXPECT_NE(r.err.find("FPE"), std::string::npos) << exe << ": " << r.err.substr(0, 2000);
#else
    EXPECT_EQ(r.err, "year 2001 day 1, reach 3: ORGN_OUTkg is not a finite number (not a number)\n") << exe;
    const std::string rch = slurp(dir.path / "output.rch");
    EXPECT_NE(rch.find("FLOW_OUTcms"), std::string::npos) << exe << ": the reach report's headings stay";
    EXPECT_EQ(rch.find("REACH "), std::string::npos) << exe << ": no line of the failed day";
#endif
  }
}

}  // namespace
}  // namespace ws

// The run sequence: the HRU labels, the number of runs, the snapshot
// before several runs, and no run at all under calibration switch 4.
#include <gtest/gtest.h>

#include <string>

#include "control/run_control.h"
#include "control_fixture.h"

namespace ws {
namespace {

// Labels HRU 2 from its subbasin and sequence numbers. A number that is negative or too wide for
// its field, five digits for the subbasin and four for the sequence, must give asterisks: 99999
// still fits, 100000 does not.
TEST(RunSequence, HruLabelsAreZeroPaddedOrAsterisks) {
  struct Case {
    int sub, seq;
    const char *subnum, *hruno;
  } cases[] = {
      {7, 12, "00007", "0012"},
      {99999, 9999, "99999", "9999"},
      {100000, 10000, "*****", "****"},
      {-1, -1, "*****", "****"},
      {0, 0, "00000", "0000"},
  };
  for (const Case& c : cases) {
    auto m = small_model();
    m->hru_sub(2) = c.sub;
    m->hru_seq(2) = c.seq;
    // A leftover label, so a pass proves that label_hrus overwrites it.
    m->subnum(2) = "x";
    label_hrus(*m);
    EXPECT_EQ(std::string(m->subnum(2).view()), c.subnum) << c.sub;
    EXPECT_EQ(std::string(m->hruno(2).view()), c.hruno) << c.seq;
    EXPECT_EQ(std::string(m->subnum(1).view()), "00001");
  }
}

TEST(RunSequence, RunCountAndSnapshot) {
  struct Case {
    const char* what;
    int isproj, fcstcycles, iclb;
    int runs;
    bool snapshot;
  } cases[] = {
      {"projection, whatever the cycles", 1, 5, 0, 2, true},
      {"forecast cycles", 2, 3, 0, 3, true},
      {"forecast cycles without projection", 0, 4, 0, 4, true},
      {"one cycle", 0, 1, 0, 1, false},
      {"no cycles", 2, 0, 0, 1, false},
      {"calibration 4 in a projection: snapshot, no run", 1, 1, 4, 0, true},
      {"calibration 4 alone: nothing", 0, 1, 4, 0, false},
  };
  for (const Case& c : cases) {
    ScratchRun run("runs");
    auto& m = run.m;
    m->isproj = c.isproj;
    m->fcstcycles = c.fcstcycles;
    m->iclb = c.iclb;
    m->idal = 2;
    // Nonzero values, so that a copy in the snapshot differs from arrays never written.
    m->sno_hru(2) = 12;
    m->pnd_vol.fill(3);
    // A projection counts 2 even with 5 cycles; otherwise cycles count only above one, so 0 gives
    // 1. Calibration switch 4 does not lower this count, only the runs executed.
    const int expected_scenario = c.isproj == 1 ? 2 : (c.fcstcycles > 1 ? c.fcstcycles : 1);
    EXPECT_EQ(run_count(*m), expected_scenario) << c.what;

    run_scenarios(*m);
    EXPECT_EQ(m->scenario, expected_scenario) << c.what;
    EXPECT_EQ(count_of(run.screen(), "Executing year"), c.runs) << c.what;
    // The run counter ends one past the last run, 4 after three runs, and stays 0 when none
    // starts.
    EXPECT_EQ(m->iscen, c.runs > 0 ? c.runs + 1 : 0) << c.what;
    EXPECT_EQ(m->ivar_orig(1), c.snapshot ? 2001 : 0) << c.what;
    EXPECT_EQ(m->orig_snohru(2), c.snapshot ? 12 : 0) << c.what;
    EXPECT_TRUE(all_equal(m->orig_pndvol, c.snapshot ? 3.0f : 0.0f)) << c.what;
    // These slots stay zero even when the snapshot is taken.
    for (int k = 7; k <= 10; ++k) EXPECT_EQ(m->ivar_orig(k), 0) << c.what;
    if (c.runs == 0) {
      EXPECT_EQ(m->curyr, 0) << c.what << ": nothing simulated";
    }
  }
}

}  // namespace
}  // namespace ws

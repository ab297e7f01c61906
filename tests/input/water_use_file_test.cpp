// The water-use file: monthly withdrawals copied to every HRU of the subbasin, the reach's kept
// by the subbasin; every line optional.
#include <gtest/gtest.h>

#include "input/reader_fixture.h"
#include "input/subbasin_readers.h"

namespace ws {
namespace {

using test::Lines;

class WaterUseFile : public ::testing::Test {
 protected:
  // Subbasin 2 with HRUs 3 and 4, after two HRUs of subbasin 1.
  void read(const Lines& lines, int hrus = 2) {
    // The reader takes the HRUs that follow the nhru already counted: with nhru 2 and two HRUs in
    // the subbasin these are 3 and 4.
    m->i = 2;
    m->nhru = 2;
    m->hrutot(2) = hrus;
    // Starting from 0 shows whether the reader moved ihru: it ends at 4 here, and stays 0 for a
    // subbasin without HRUs.
    m->ihru = 0;
    dir.write("t.wus", lines);
    m->io.sub_wus.open("t.wus");
    readwus(*m);
  }
  static Lines full() { return Lines::of_fixture("subbasin_input", "sub1.wus"); }

  test::WorkingDir dir;
  // Five HRUs and two subbasins, so HRU 5 lies beyond the subbasin read and would reveal a write
  // too far.
  std::unique_ptr<Model> m = test::input_model(5, 2);
};

TEST_F(WaterUseFile, EveryKindInItsMonths) {
  read(full());
  for (int j = 3; j <= 4; ++j) {
    for (int mon = 1; mon <= 12; ++mon) {
      EXPECT_FLOAT_EQ(m->wupnd(mon, j), mon);
      EXPECT_NEAR(m->wushal(mon, j), 0.1 * mon, 1e-6);
      EXPECT_FLOAT_EQ(m->wudeep(mon, j), 100 * mon);
    }
  }
  // The second index is the subbasin here, not an HRU.
  for (int mon = 1; mon <= 12; ++mon) EXPECT_FLOAT_EQ(m->wurch(mon, 2), 10 * mon);
  for (int j : {1, 2, 5}) EXPECT_EQ(m->wupnd(1, j), 0) << "HRU " << j << " is not in the subbasin";
  EXPECT_EQ(m->ihru, 4);
  EXPECT_FALSE(m->io.sub_wus.is_open());
}

TEST_F(WaterUseFile, PondRowsOnlyLeaveEverythingElseZero) {
  read(full().first(5));
  EXPECT_FLOAT_EQ(m->wupnd(12, 3), 12);
  EXPECT_FLOAT_EQ(m->wupnd(12, 4), 12);
  EXPECT_EQ(m->wurch(1, 2), 0);
  EXPECT_EQ(m->wushal(6, 3), 0);
  EXPECT_EQ(m->wudeep(7, 4), 0);
}

TEST_F(WaterUseFile, SubbasinWithoutHrusKeepsOnlyTheReach) {
  // With no HRUs there is nothing to copy to, yet the reach values must still be stored.
  read(full(), 0);
  EXPECT_FLOAT_EQ(m->wurch(7, 2), 70);
  for (int j = 1; j <= 5; ++j) EXPECT_EQ(m->wupnd(1, j), 0);
  EXPECT_EQ(m->ihru, 0);
}

TEST_F(WaterUseFile, MissingFileWithdrawsNothing) {
  m->i = 1;
  m->hrutot(1) = 2;
  m->io.sub_wus.open("no such file.wus");
  readwus(*m);
  EXPECT_EQ(m->wupnd(1, 1), 0);
  EXPECT_EQ(m->wurch(1, 1), 0);
}

}  // namespace
}  // namespace ws

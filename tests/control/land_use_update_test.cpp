// A land-use update gives every HRU its new fraction of the subbasin and
// rescales what follows from the HRU's area; a bad file ends the run
// before any HRU changes.
#include <gtest/gtest.h>

#include "common/input_error.h"
#include "control/run_control.h"
#include "control_fixture.h"

namespace ws {
namespace {

// HRU 1 holds half of subbasin 1 (4 km2), HRU 2 a quarter of subbasin 2
// (6 km2); their withdrawals, ponds and wetlands carry those fractions.
std::unique_ptr<Model> two_hrus() {
  auto m = small_model();
  for (int j = 1; j <= 2; ++j) {
    const real f = m->hru_fr(j);
    for (int mon = 1; mon <= 12; ++mon) {
      m->wupnd(mon, j) = 10 * f;
      m->wushal(mon, j) = 20 * f;
      m->wudeep(mon, j) = 30 * f;
    }
    for (auto* a : {&m->pnd_psa, &m->pnd_esa, &m->pnd_pvol, &m->pnd_evol, &m->pnd_vol, &m->wet_nsa,
                    &m->wet_mxsa, &m->wet_nvol, &m->wet_mxvol, &m->wet_vol})
      (*a)(j) = 100 * f;
    m->hru_km(j) = m->sub_km(j) * f;
  }
  m->fname(1) = "LandUse1.dat";
  return m;
}

TEST(LandUseUpdate, NewFractionsRescaleAreasWithdrawalsPondsAndWetlands) {
  InScratchDir d("lu");
  // The file name is used as written; lines after the last record are not read.
  d.write("LandUse1.dat", "new land use\n1 0.8\n2 0\nnot a record\n");
  auto m = two_hrus();
  resetlu(*m);

  EXPECT_FLOAT_EQ(m->hru_fr(1), 0.8f);
  EXPECT_FLOAT_EQ(m->hru_km(1), 3.2f);
  EXPECT_FLOAT_EQ(m->hru_ha(1), 320);
  EXPECT_FLOAT_EQ(m->hru_dafr(1), 0.32f);
  // A fraction of 0 leaves the HRU the least area.
  EXPECT_FLOAT_EQ(m->hru_fr(2), 1e-7f);
  EXPECT_FLOAT_EQ(m->hru_km(2), 6e-7f);
  EXPECT_FLOAT_EQ(m->hru_dafr(2), 6e-8f);

  // The values that carried the old fraction now carry the new one.
  for (int j = 1; j <= 2; ++j) {
    const real f = m->hru_fr(j);
    EXPECT_FLOAT_EQ(m->wupnd(7, j), 10 * f) << j;
    EXPECT_FLOAT_EQ(m->wushal(1, j), 20 * f) << j;
    EXPECT_FLOAT_EQ(m->wudeep(12, j), 30 * f) << j;
    for (auto* a : {&m->pnd_psa, &m->pnd_esa, &m->pnd_pvol, &m->pnd_evol, &m->pnd_vol, &m->wet_nsa,
                    &m->wet_mxsa, &m->wet_nvol, &m->wet_mxvol, &m->wet_vol})
      EXPECT_FLOAT_EQ((*a)(j), 100 * f) << a->name() << " " << j;
  }
}

TEST(LandUseUpdate, AFileNamedTwiceIsReadAgainFromItsFirstLine) {
  InScratchDir d("lu_twice");
  d.write("LandUse1.dat", "title\n1 0.4\n2 0.5\n");
  auto m = two_hrus();
  m->fname(2) = "LandUse1.dat";
  resetlu(*m);
  m->no_lup = 2;
  resetlu(*m);
  EXPECT_FLOAT_EQ(m->hru_fr(1), 0.4f);
  EXPECT_FLOAT_EQ(m->hru_fr(2), 0.5f);
  EXPECT_FLOAT_EQ(m->wupnd(1, 2), 10 * 0.5f);
}

TEST(LandUseUpdate, BadFilesEndTheRunBeforeAnyHruChanges) {
  struct Case {
    const char* what;
    const char* text;  // nullptr: no file
    long line;
    const char* message;
  } cases[] = {
      {"no file", nullptr, 0, "does not exist"},
      {"title only", "title\n", 2, "before the record of HRU 1"},
      {"short file", "title\n1 0.9\n", 3, "before the record of HRU 2"},
      {"malformed fraction", "title\n1 0.9\n2 abc\n", 3, ""},
      // Fractions of the subbasin area are checked as the HRU file's are.
      {"a fraction of 5", "title\n1 5\n2 0.5\n", 2, "must lie between 0 and 1"},
      {"a fraction of 1e30", "title\n1 0.9\n2 1e30\n", 3, "1e+30"},
      {"a negative fraction", "title\n1 0.9\n2 -0.3\n", 3, "must lie between 0 and 1"},
  };
  for (const Case& c : cases) {
    InScratchDir d("lu_bad");
    if (c.text) d.write("LandUse1.dat", c.text);
    auto m = two_hrus();
    try {
      resetlu(*m);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const InputError& e) {
      EXPECT_EQ(e.file(), "LandUse1.dat") << c.what;
      EXPECT_EQ(e.line(), c.line) << c.what;
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
    EXPECT_FLOAT_EQ(m->hru_km(1), 2) << c.what;
    EXPECT_FLOAT_EQ(m->wupnd(1, 1), 5) << c.what;
  }
}

TEST(LandUseUpdate, UpdatesFireOnTheirDayInTheOrderOfTheirNumbers) {
  struct Case {
    const char* what;
    int idaf, no_lup_after;
    real fraction_after;
  } cases[] = {
      {"each on its day", 0, 3, 0.3f},
      // An update dated before the first simulated day never fires, and
      // blocks every update after it.
      {"the first one before the first day", 50, 1, 0.5f},
  };
  for (const Case& c : cases) {
    InScratchDir d("lu_days");
    d.write("a.dat", "t\n1 0.1\n2 0.2\n");
    d.write("b.dat", "t\n1 0.3\n2 0.4\n");
    auto m = two_hrus();
    capture_screen(*m, d);
    m->nbyr = 2;
    m->idaf = c.idaf;
    // Update 1 on day 40 of 2001, update 2 on day 40 of 2002.
    m->fname(1) = "a.dat";
    m->fname(2) = "b.dat";
    m->ida_lup(1) = 40;
    m->iyr_lup(1) = 2001;
    m->ida_lup(2) = 40;
    m->iyr_lup(2) = 2002;
    simulate(*m);
    EXPECT_EQ(m->no_lup, c.no_lup_after) << c.what;
    EXPECT_FLOAT_EQ(m->hru_fr(1), c.fraction_after) << c.what;
  }
}

}  // namespace
}  // namespace ws

namespace ws {
namespace {

// The update covers the HRUs the subbasin files gave, not the room the
// record was allocated with: a configuration that ends before its first
// subbasin reads no HRU, and the update then reads no record and changes
// nothing (the record's HRU slots belong to no subbasin).
TEST(LandUseUpdate, OnlyTheHrusReadAreUpdated) {
  InScratchDir d("lu_read");
  d.write("LandUse1.dat", "title\n1 0.4\n");
  for (int read : {0, 1}) {
    auto m = two_hrus();
    m->nhru = read;
    if (read == 0) m->hru_sub.fill(0);  // what an HRU slot never read holds
    resetlu(*m);
    EXPECT_FLOAT_EQ(m->hru_fr(1), read == 1 ? 0.4f : 0.5f) << read;
    EXPECT_FLOAT_EQ(m->hru_fr(2), 0.25f) << read;
    EXPECT_FLOAT_EQ(m->hru_km(2), 1.5f) << read;
  }
}

}  // namespace
}  // namespace ws

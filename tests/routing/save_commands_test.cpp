// The save and concentration-save commands: their records, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/run_helpers.h"
#include "routing/routing.h"
#include "routing/routing_fixture.h"
#include "state/hydrograph_slots.h"

namespace ws {
namespace {

// Expected records written by a Fortran program of our own with the same
// values and record formats.
const char* const kDated =
    "  45 2003    0.12346E+06 0.12500E+02 0.75000E+00 0.31250E-01 0.32000E+01 0.90000E+00 0.10000E-01 "
    "0.00000E+00 0.45000E+02 0.11000E+03 0.20000E-02 0.15000E+04 0.25000E+03 0.15000E+07 0.25000E+04 "
    "0.00000E+00 0.10000E-04 0.70000E+01        14.2";
const char* const kPointDischarge =
    "0.12346E+06,0.12500E+02,0.75000E+00,0.31250E-01,0.32000E+01,0.90000E+00,0.10000E-01,0.00000E+00,"
    "0.45000E+02,0.11000E+03,0.20000E-02,0.15000E+04,0.25000E+03,0.15000E+07,0.25000E+04,0.00000E+00,"
    "0.10000E-04,0.70000E+01,       14.2";
const char* const kConcentrations =
    " 2003   45      0  0.143E+01  0.101E+03  0.608E-02  0.253E-03  0.259E-01  0.729E-02  0.810E-04  0.000E+00"
    "  0.365E+00  0.891E+00  0.162E-01  0.122E-04  0.203E-05  0.150E+07  0.250E+04  0.000E+00  0.810E-07"
    "  0.567E-01  0.142E+02";
const char* const kStepConcentrations =
    " 2003   45    7  0.343E+02  0.101E+03  0.608E-02  0.253E-03  0.259E-01  0.729E-02  0.810E-04  0.000E+00"
    "  0.365E+00  0.891E+00  0.162E-01  0.122E-04  0.203E-05  0.122E-01  0.203E-04  0.000E+00  0.810E-07"
    "  0.567E-01  0.142E+02";
const char* const kDatedStep =
    "  45 2003  7 0.12346E+06 0.12500E+02 0.75000E+00 0.31250E-01 0.32000E+01 0.90000E+00 0.10000E-01 "
    "0.00000E+00 0.45000E+02 0.11000E+03 0.20000E-02 0.15000E+04 0.25000E+03 0.15000E+07 0.25000E+04 "
    "0.00000E+00 0.10000E-04 0.70000E+01        14.2";

// The hydrograph's values, slot by slot.
void fill(float* r) {
  for (int s = 1; s <= slot::kCount; ++s) r[s] = 0;
  r[slot::kTemperature] = 14.25f;
  r[slot::kWater] = 123456.7f;
  r[slot::kSediment] = 12.5f;
  r[slot::kOrganicN] = 0.75f;
  r[slot::kOrganicP] = 0.03125f;
  r[slot::kNitrate] = 3.2f;
  r[slot::kSolublePesticide] = 1500;
  r[slot::kSorbedPesticide] = 250;
  r[slot::kChlorophyllA] = 0.002f;
  r[slot::kAmmonium] = 0.9f;
  r[slot::kNitrite] = 0.01f;
  r[slot::kCbod] = 45;
  r[slot::kDissolvedOxygen] = 110;
  r[slot::kPersistentBacteria] = 1.5e6f;
  r[slot::kLessPersistentBacteria] = 2.5e3f;
  r[slot::kMetal2] = 1.e-5f;
  r[slot::kMetal3] = 7;
}

// The 19 fields of a concentration record that has no water.
std::string zeros() {
  std::string s;
  for (int k = 0; k < 19; ++k) s += "  0.000E+00";
  return s;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// Commands 2 (save to file 1) and 3 (concentration save to file 2) of a
// configuration whose first command is a subbasin; hydrograph 3 holds
// the values above.
class SaveCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    m->icodes(1) = 1;
    m->icodes(2) = 9;
    m->icodes(3) = 14;
    m->io.save_files.resize(2);
    m->io.save_files[0].open((dir.path / "save1.dat").string());
    m->io.save_files[1].open((dir.path / "conc2.dat").string());
    float r[slot::kCount + 1];
    fill(r);
    for (int s = 1; s <= slot::kCount; ++s) m->varoute(s, 3) = r[s];
    m->iida = 45;
    m->iyr = 2003;
    m->curyr = 3;
    m->ihout = 3;
  }
  void save_command(int file, int steps, int layout) {
    m->idum = 2;
    m->inum1 = file;
    m->inum2 = steps;
    m->inum3 = layout;
    save(*m);
  }
  void concentration_command(int file, int steps) {
    m->idum = 3;
    m->inum1 = file;
    m->inum2 = steps;
    saveconc(*m);
  }
  std::vector<std::string> written(int k) {
    m->io.save_files[k].close();
    return lines_of(slurp(dir.path / (k == 0 ? "save1.dat" : "conc2.dat")));
  }
  // A sub-daily run whose step 8 holds the values above and the other
  // steps a little water.
  void hourly_steps() {
    hourly(*m);
    float r[slot::kCount + 1];
    fill(r);
    for (int k = 1; k <= 24; ++k)
      for (int s = 1; s <= slot::kCount; ++s)
        m->hhvaroute(s, 3, k) = k == 8 ? r[s] : (s == slot::kWater ? 0.0005f : 0.f);
  }

  ScratchDir dir{"save"};
  std::unique_ptr<Model> m = routing_model();
};

TEST_F(SaveCommands, DailyRecordsInBothLayoutsAndAsConcentrations) {
  save_command(1, 0, 0);
  save_command(1, 0, 1);
  concentration_command(2, 0);
  EXPECT_EQ(written(0), (std::vector<std::string>{kDated, kPointDischarge}));
  EXPECT_EQ(written(1), (std::vector<std::string>{kConcentrations}));
}

TEST_F(SaveCommands, StepRecordsNumberTheStepsFromZero) {
  hourly_steps();
  save_command(1, 1, 0);
  save_command(1, 1, 1);
  concentration_command(2, 1);
  const auto saved = written(0);
  ASSERT_EQ(saved.size(), 48u);
  EXPECT_EQ(saved[7], kDatedStep);
  EXPECT_EQ(saved[24 + 7], kPointDischarge);
  EXPECT_EQ(saved[0].substr(0, 13), "  45 2003  0 ");
  EXPECT_EQ(saved[23].substr(0, 13), "  45 2003 23 ");
  const auto conc = written(1);
  ASSERT_EQ(conc.size(), 24u);
  EXPECT_EQ(conc[7], kStepConcentrations);
  // A step of 0.0005 m3 has no concentrations, and no flow either.
  EXPECT_EQ(conc[0], " 2003   45    0" + zeros());
}

TEST_F(SaveCommands, StepConcentrationsWaitForThePrintedYears) {
  hourly_steps();
  m->nyskip = 3;
  concentration_command(2, 1);
  EXPECT_TRUE(written(1).empty());
}

// In a sub-daily run a daily concentration record is built from the
// steps; the hydrograph that later commands read stays as routed.
TEST_F(SaveCommands, DailyConcentrationOfASubDailyRunLeavesTheHydrographAlone) {
  hourly_steps();
  float before[slot::kCount + 1];
  for (int s = 1; s <= slot::kCount; ++s) before[s] = m->varoute(s, 3) = 1000.f + s;
  concentration_command(2, 0);
  for (int s = 1; s <= slot::kCount; ++s) EXPECT_EQ(m->varoute(s, 3), before[s]) << "slot " << s;
  const auto conc = written(1);
  ASSERT_EQ(conc.size(), 1u);
  // The steps' water: step 8 and 23 steps of 0.0005 m3.
  const float water = 123456.7f + 23 * 0.0005f;
  std::string flow;
  format_to(flow, "(e10.3)", water / 86400);
  EXPECT_EQ(conc[0].substr(0, 25), " 2003   45      0 " + flow.substr(0, 7));
}

TEST_F(SaveCommands, FileNumbersOutOfRangeWriteNothing) {
  save_command(11, 0, 0);
  save_command(0, 0, 0);
  concentration_command(51, 0);
  EXPECT_TRUE(written(0).empty());
  EXPECT_TRUE(written(1).empty());
}

TEST_F(SaveCommands, TooLittleWaterGivesARecordOfZeros) {
  m->varoute(slot::kWater, 3) = 0.05f;
  concentration_command(2, 0);
  EXPECT_EQ(written(1), (std::vector<std::string>{" 2003   45      0" + zeros()}));
}

}  // namespace
}  // namespace ws

// Irrigation of HRUs from a reservoir: the depth each HRU receives, the
// volume the reservoir loses for it and which HRUs it serves.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_helpers.h"
#include "routing/routing_fixture.h"
#include "routing/routing_steps.h"

namespace ws {
namespace {

// HRUs of 10 ha whose profiles hold 120 mm at field capacity; reservoir 1
// holding vol m3 is the reservoir command's.
void irrigation_day(Model& m, float vol) {
  m.inum1 = 1;
  m.res_vol(1) = vol;
  m.curyr = 1;
  m.nyskip = 0;
  for (int j = 1; j <= m.nhru; ++j) {
    m.hru_ha(j) = 10;
    m.sol_sumfc(j) = 120;
    m.sol_sw(j) = 100;
    m.strsw(j) = 1;
  }
}

// A scheduled irrigation of depth mm from reservoir n, as the operation
// leaves it for the reservoir command.
void schedule(Model& m, int j, float depth, int n = 1, float runoff = 0) {
  m.irr_sc(j) = 2;
  m.irr_no(j) = n;
  m.irramt(j) = depth;
  m.irrsq(j) = runoff;
  m.irr_flag(j) = 1;
}

// Automatic irrigation from reservoir n on a soil-water deficit above
// threshold mm, at most most mm at a time.
void automatic(Model& m, int j, float threshold, float most, int n = 1) {
  m.auto_wstr(j) = threshold;
  m.wstrs_id(j) = 2;
  m.irr_sca(j) = 2;
  m.irr_noa(j) = n;
  m.irr_mx(j) = most;
}

// The volume the reservoir loses is the volume applied over the
// efficiency (an efficiency of 0 counts as 1), also when the storage
// limits the application, and a pothole receives the depth delivered.
TEST(ReservoirIrrigation, VolumeTakenIsTheVolumeAppliedOverTheEfficiency) {
  struct Case {
    const char* name;
    float storage, depth, eff, pot_fr;
    float applied;  // mm over the HRU
  } cases[] = {
      {"ample storage", 1.e6f, 30, 1, 0, 30},
      {"half lost on the way", 1.e6f, 30, 0.5f, 0, 30},
      {"efficiency never set", 1.e6f, 30, 0, 0, 30},
      {"storage limits, no loss", 2000, 30, 1, 0, 20},
      {"storage limits, losses", 2000, 30, 0.8f, 0, 16},
      {"into the pothole", 1.e6f, 25, 0.5f, 0.2f, 25},
      {"pothole, storage limits", 1500, 25, 0.5f, 0.2f, 7.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = routing_model();
    irrigation_day(*m, c.storage);
    schedule(*m, 2, c.depth, 1, 0.1f);
    m->irr_eff(2) = c.eff;
    m->pot_fr(2) = c.pot_fr;
    m->potsa(2) = 2;
    m->pot_vol(2) = 5;
    m->aird(2) = 99;  // yesterday's
    irr_res(*m);
    const double eff = c.eff > 0 ? c.eff : 1;
    EXPECT_NEAR(c.storage - m->res_vol(1), 100.0 * c.applied / eff, 1e-3 * c.storage);
    EXPECT_NEAR(m->irramt(2), c.applied, 1e-4);
    if (c.pot_fr > 0) {
      EXPECT_NEAR(m->pot_vol(2), 5 + c.applied, 1e-4);
    } else {
      EXPECT_NEAR(m->aird(2), 0.9f * c.applied, 1e-4);
      EXPECT_NEAR(m->qird(2), 0.1f * c.applied, 1e-4);
    }
    EXPECT_NEAR(m->aairr(2), c.pot_fr > 0 ? c.applied : 0.9f * c.applied, 1e-4);
    EXPECT_GE(m->res_vol(1), 0);
  }
}

// Which HRUs draw on the reservoir and how much: the scheduled depth or,
// without one, the profile's field capacity; the automatic application
// at most its largest depth; HRUs of another source are not touched.
TEST(ReservoirIrrigation, ServesTheDaysApplicationsFromThisReservoir) {
  auto m = routing_model();
  irrigation_day(*m, 1.e6f);
  schedule(*m, 1, 0);          // no amount: field capacity
  automatic(*m, 2, 10, 15);    // deficit 20 mm > 10 mm
  schedule(*m, 3, 40, 2);      // another reservoir
  m->irrsc(3) = 1;
  m->irrno(3) = 3;
  // The automatic application answers the soil's deficit: it waters the
  // soil of an HRU with a pothole too.
  m->pot_fr(2) = 0.2f;
  m->potsa(2) = 2;
  irr_res(*m);
  EXPECT_NEAR(m->aird(1), 120, 1e-4);
  EXPECT_NEAR(m->aird(2), 15, 1e-4);
  EXPECT_EQ(m->pot_vol(2), 0);
  EXPECT_EQ(m->aird(3), 0);
  EXPECT_EQ(m->irrsc(3), 1);
  EXPECT_EQ(m->irrno(3), 3);
  EXPECT_EQ(m->irrsc(2), 2);
  EXPECT_NEAR(m->res_vol(1), 1.e6f - 100 * (120 + 15), 1);

  // An automatic irrigation whose trigger is not met draws nothing.
  m->aird(2) = 0;
  m->sol_sw(2) = 115;
  m->irr_flag(1) = 0;
  irr_res(*m);
  EXPECT_EQ(m->aird(2), 0);
}

// Days without an application do not take the HRU off its reservoir: the
// next scheduled irrigation from it is served.
TEST(ReservoirIrrigation, ScheduledIrrigationAfterDaysWithoutAnyIsServed) {
  auto m = routing_model();
  irrigation_day(*m, 1.e6f);
  m->irrsc(1) = 2;
  m->irrno(1) = 1;
  for (int day = 0; day < 3; ++day) irr_res(*m);  // nothing asked for
  EXPECT_EQ(m->res_vol(1), 1.e6f);
  schedule(*m, 1, 20);
  irr_res(*m);
  EXPECT_NEAR(m->aird(1), 20, 1e-4);
  EXPECT_NEAR(m->res_vol(1), 1.e6f - 2000, 1);
}

// HRUs are served in number order: the first may empty the reservoir, and
// the next finds nothing.
TEST(ReservoirIrrigation, EarlierHrusCanEmptyTheReservoir) {
  auto m = routing_model();
  irrigation_day(*m, 3000);
  schedule(*m, 1, 50);
  schedule(*m, 2, 50);
  irr_res(*m);
  EXPECT_NEAR(m->aird(1), 30, 1e-4);
  EXPECT_EQ(m->res_vol(1), 0);
  EXPECT_EQ(m->aird(2), 0);
  EXPECT_EQ(m->aairr(2), 0);
}

// With the management log on, one irrigation line per application: the
// label " AUTOIRR", the depth delivered (into a pothole too, not the
// HRU's stale soil depth) and the source.
TEST(ReservoirIrrigation, EachApplicationWritesItsManagementLine) {
  ScratchDir dir("irr_res_mgt");
  auto m = routing_model();
  irrigation_day(*m, 1.e6f);
  m->imgt = 1;
  m->io.output_mgt.open((dir.path / "output.mgt").string());
  for (int j = 1; j <= 3; ++j) {
    m->subnum(j) = "00002";
    m->hruno(j) = j == 1 ? "0001" : "0002";
  }
  schedule(*m, 1, 20);
  schedule(*m, 2, 12.5f);
  m->pot_fr(2) = 0.3f;
  m->potsa(2) = 3;
  m->aird(2) = 99;
  irr_res(*m);
  m->io.output_mgt.close();
  std::vector<std::string> lines;
  std::istringstream in(slurp(dir.path / "output.mgt"));
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 2u);
  const char* depth[2] = {"     20.00", "     12.50"};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k + 1);
    const std::string& l = lines[k];
    ASSERT_EQ(l.size(), 260u);
    EXPECT_EQ(l.substr(0, 10), k == 0 ? "00002 0001" : "00002 0002");
    EXPECT_EQ(l.substr(40, 30), std::string(22, ' ') + " AUTOIRR");
    EXPECT_EQ(l.substr(150, 10), depth[k]);
    EXPECT_EQ(l.substr(230, 10), "         2");
    EXPECT_EQ(l.substr(250, 10), "         1");
  }
}

}  // namespace
}  // namespace ws

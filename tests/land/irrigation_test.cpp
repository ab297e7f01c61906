// Irrigation and water use: the water applied against the water taken
// from each source, the automatic irrigation's triggers, its log line,
// sources that do not exist, and the month's consumptive use from pond
// and aquifers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "e2e/run_helpers.h"
#include "land/hru_chain.h"
#include "land/land.h"
#include "plants_fixture.h"
#include "state/operation_codes.h"

namespace ws {
namespace {

enum Source : int { kShallow = 3, kDeep = 4, kOutside = 5 };

// Two HRUs of 100 ha in subbasin 1 over their aquifers; HRU 1, with 120 mm
// of field-capacity water and 100 mm held, is the one irrigated.
std::unique_ptr<Model> irrigated_field() {
  auto m = plant_model(2);
  m->hru1(1) = 1;
  m->hrutot(1) = 2;
  m->shallst(1) = 30;
  m->shallst(2) = 10;
  m->deepst(1) = 200;
  m->deepst(2) = 600;
  return m;
}

// Water in the aquifer of a source under both HRUs (m3).
double aquifer_m3(const Model& m, int source) {
  double v = 0;
  for (int k = 1; k <= 2; ++k)
    v += 10.0 * m.hru_ha(k) * (source == kShallow ? m.shallst(k) : source == kDeep ? m.deepst(k) : 0.0f);
  return v;
}

// Water put on HRU 1: into the soil, into runoff and into its pothole (m3).
double applied_m3(const Model& m) {
  return 10.0 * m.hru_ha(1) * (static_cast<double>(m.aird(1)) + m.qird(1) + m.pot_vol(1));
}

TEST(Irrigation, TheApplicationSplitsOffItsRunoffAndCountsInPrintedYearsOnly) {
  auto m = irrigated_field();
  m->sq_rto = 0.2f;
  irrigate(*m, 1, 50, Irrigation::kScheduled);
  EXPECT_FLOAT_EQ(m->aird(1), 40);
  EXPECT_FLOAT_EQ(m->qird(1), 10);
  EXPECT_EQ(m->irn(1), 1);
  EXPECT_FLOAT_EQ(m->aairr(1), 40);
  EXPECT_FLOAT_EQ(m->hrumono(22, 1), 40);

  m->nyskip = 1;  // a skipped year: the water is applied, not counted
  irrigate(*m, 1, 10, Irrigation::kScheduled);
  EXPECT_FLOAT_EQ(m->aird(1), 8);
  EXPECT_EQ(m->irn(1), 1);
  EXPECT_FLOAT_EQ(m->aairr(1), 40);
}

TEST(Irrigation, ScheduledWaterAppliedIsTheWaterTakenTimesTheEfficiency) {
  struct Case {
    const char* name;
    int source;
    bool pothole;
    real eff, amount;
    real applied_mm;  // depth put on the HRU
  };
  const Case cases[] = {
      {"shallow aquifer", kShallow, false, 0.8f, 20, 20},
      {"shallow aquifer into a pothole", kShallow, true, 0.8f, 20, 20},
      // Without an amount the profile's field capacity, within what the aquifers give.
      {"shallow aquifer, no amount: all it gives", kShallow, false, 0.8f, 0, 32},
      {"shallow aquifer, more than it holds", kShallow, false, 1, 50, 40},
      {"deep aquifer, no amount: field capacity", kDeep, false, 0.5f, 0, 120},
      {"deep aquifer into a pothole", kDeep, true, 0.5f, 30, 30},
      {"efficiency never set counts as 1", kDeep, false, 0, 30, 30},
      {"outside the watershed", kOutside, false, 0.7f, 0, 120},
      {"outside the watershed into a pothole", kOutside, true, 0.7f, 15, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = irrigated_field();
    m->irr_sc(1) = c.source;
    m->irr_no(1) = 1;
    m->irramt(1) = c.amount;
    m->irrefm(1) = c.eff;
    m->irrsq(1) = 0.25f;
    if (c.pothole) {
      m->pot_fr(1) = 0.3f;
      m->potsa(1) = 30;
    }
    const double before = aquifer_m3(*m, c.source);
    irrsub(*m);

    EXPECT_EQ(m->irrsc(1), c.source);
    EXPECT_EQ(m->irrno(1), 1);
    EXPECT_NEAR(applied_m3(*m), 1000.0 * c.applied_mm, 0.05);
    if (c.pothole) {
      // The pothole takes it all, as a depth over the HRU; the soil none.
      EXPECT_FLOAT_EQ(m->pot_vol(1), c.applied_mm);
      EXPECT_EQ(m->aird(1), 0);
      EXPECT_EQ(m->qird(1), 0);
    } else {
      EXPECT_FLOAT_EQ(m->aird(1), 0.75f * c.applied_mm);
      EXPECT_FLOAT_EQ(m->qird(1), 0.25f * c.applied_mm);
    }
    const double taken = before - aquifer_m3(*m, c.source);
    const double eff = c.eff > 0 ? c.eff : 1.0;
    if (c.source == kOutside) {
      EXPECT_EQ(taken, 0);
    } else {
      EXPECT_NEAR(taken * eff, applied_m3(*m), 1e-5 * applied_m3(*m));
      const double booked = 10.0 * 100 * (c.source == kShallow ? m->shallirr(1) + m->shallirr(2)
                                                               : m->deepirr(1) + m->deepirr(2));
      EXPECT_NEAR(booked, taken, 1e-5 * taken);
    }
    EXPECT_GE(m->shallst(1), 0);
    EXPECT_GE(m->shallst(2), 0);
  }
}

TEST(Irrigation, AquiferWaterIsTakenInProportionToWhatEachHruHolds) {
  auto m = irrigated_field();
  m->irr_sc(1) = kShallow;
  m->irr_no(1) = 1;
  m->irramt(1) = 20;
  m->irrefm(1) = 0.8f;
  irrsub(*m);
  // 25 000 m3 of the 40 000: each aquifer keeps 37.5 % of its water.
  EXPECT_NEAR(m->shallst(1), 11.25f, 1e-4);
  EXPECT_NEAR(m->shallst(2), 3.75f, 1e-4);
  EXPECT_NEAR(m->shallirr(1), 18.75f, 1e-4);
  EXPECT_NEAR(m->shallirr(2), 6.25f, 1e-4);
  EXPECT_EQ(m->deepst(1), 200);
}

TEST(Irrigation, AnEmptySourceAppliesNothing) {
  auto m = irrigated_field();
  m->shallst(1) = m->shallst(2) = 5e-7f;  // traces only, cleared
  m->irr_sc(1) = kShallow;
  m->irr_no(1) = 1;
  m->irramt(1) = 20;
  m->irrefm(1) = 1;
  irrsub(*m);
  EXPECT_EQ(m->aird(1), 0);
  EXPECT_EQ(m->irn(1), 0);
  EXPECT_EQ(m->shallst(1), 0);

  m->auto_wstr(1) = 0.9f;
  m->wstrs_id(1) = 1;
  m->strsw(1) = 0.5f;
  m->irr_sca(1) = kShallow;
  m->irr_noa(1) = 1;
  m->irr_mx(1) = 25;
  autoirr(*m);
  EXPECT_EQ(m->aird(1), 0);
  EXPECT_EQ(m->irn(1), 0);
}

TEST(Irrigation, AutomaticIrrigationFiresOnItsTriggerAndNotBefore) {
  struct Case {
    const char* name;
    int trigger;
    real threshold, strsw, sol_sw;
    bool fires;
  };
  const Case cases[] = {
      {"plant stress above the threshold", 1, 0.8f, 0.85f, 100, false},
      {"plant stress at the threshold", 1, 0.8f, 0.8f, 100, false},
      {"plant stress below the threshold", 1, 0.8f, 0.75f, 100, true},
      {"soil deficit of 20 mm against 25", 2, 25, 0.5f, 100, false},
      {"soil deficit of 30 mm against 25", 2, 25, 1, 90, true},
      {"an unknown trigger", 3, 0.8f, 0.1f, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = irrigated_field();
    m->wstrs_id(1) = c.trigger;
    m->auto_wstr(1) = c.threshold;
    m->strsw(1) = c.strsw;
    m->sol_sw(1) = c.sol_sw;
    m->irr_sca(1) = kOutside;
    m->irr_noa(1) = 1;
    m->irr_mx(1) = 25;
    m->irr_asq(1) = 0.2f;
    autoirr(*m);
    EXPECT_EQ(m->irrsc(1), kOutside);
    EXPECT_FLOAT_EQ(m->aird(1), c.fires ? 20.0f : 0.0f);
    EXPECT_FLOAT_EQ(m->qird(1), c.fires ? 5.0f : 0.0f);
    EXPECT_EQ(m->irn(1), c.fires ? 1 : 0);
  }
}

TEST(Irrigation, AutomaticWaterAppliedIsTheWaterTakenTimesTheEfficiency) {
  struct Case {
    const char* name;
    int source;
    real eff;
    bool pothole;
    real applied_mm;
  };
  const Case cases[] = {
      // 40 000 m3 in the shallow aquifers, of which half reaches the field:
      // 20 mm of the 25 wanted.
      {"shallow aquifer, too little water for the largest application", kShallow, 0.5f, false, 20},
      {"shallow aquifer, an HRU with a pothole", kShallow, 0.5f, true, 20},
      {"deep aquifer", kDeep, 0.9f, false, 25},
      {"deep aquifer, efficiency never set", kDeep, 0, false, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = irrigated_field();
    m->wstrs_id(1) = 1;
    m->auto_wstr(1) = 0.9f;
    m->strsw(1) = 0.6f;
    m->irr_sca(1) = c.source;
    m->irr_noa(1) = 1;
    m->irr_eff(1) = c.eff;
    m->irr_mx(1) = 25;
    m->irr_asq(1) = 0.2f;
    if (c.pothole) {
      m->pot_fr(1) = 0.5f;
      m->potsa(1) = 50;
    }
    const double before = aquifer_m3(*m, c.source);
    autoirr(*m);
    EXPECT_NEAR(applied_m3(*m), 1000.0 * c.applied_mm, 0.05);
    // The automatic application answers the soil's need: it waters the
    // soil, with a pothole or without.
    EXPECT_FLOAT_EQ(m->pot_vol(1), 0);
    EXPECT_FLOAT_EQ(m->aird(1), 0.8f * c.applied_mm);
    EXPECT_FLOAT_EQ(m->qird(1), 0.2f * c.applied_mm);
    const double taken = before - aquifer_m3(*m, c.source);
    EXPECT_NEAR(taken * (c.eff > 0 ? c.eff : 1), applied_m3(*m), 1e-5 * applied_m3(*m));
  }
}

TEST(Irrigation, AutomaticIrrigationWritesItsLogLine) {
  ScratchDir dir("autoirr_log");
  auto m = irrigated_field();
  m->imgt = 1;
  m->io.output_mgt.open((dir.path / "output.mgt").string());
  m->wstrs_id(1) = 2;
  m->auto_wstr(1) = 10;
  m->irr_sca(1) = kDeep;
  m->irr_noa(1) = 1;
  m->irr_eff(1) = 1;
  m->irr_mx(1) = 30;
  m->irr_asq(1) = 0.1f;
  autoirr(*m);
  m->io.output_mgt.flush();
  // clang-format off
  EXPECT_EQ(slurp(dir.path / "output.mgt"),
            "00001 0001  2001     5   130 .10000E+01                        AUTOIRR      0.00      0.00    100.00      0.00      0.00      0.00      0.00               27.00                                                                               4                   1\n");
  // clang-format on
}

TEST(Irrigation, ASourceSubbasinThatDoesNotExistIsWarnedAndSkipped) {
  ScratchDir dir("irr_missing");
  auto m = irrigated_field();
  m->io.screen.open((dir.path / "screen.txt").string());
  m->irr_sc(1) = kShallow;
  m->irr_no(1) = 4;
  m->irramt(1) = 20;
  irrsub(*m);
  m->wstrs_id(1) = 1;
  m->auto_wstr(1) = 0.9f;
  m->strsw(1) = 0.5f;
  m->irr_sca(1) = kDeep;
  m->irr_noa(1) = 0;
  m->irr_mx(1) = 25;
  autoirr(*m);
  EXPECT_EQ(m->aird(1), 0);
  EXPECT_EQ(m->irn(1), 0);
  EXPECT_EQ(aquifer_m3(*m, kShallow), 40000);
  EXPECT_EQ(aquifer_m3(*m, kDeep), 800000);
  m->io.screen.flush();
  const std::string screen = slurp(dir.path / "screen.txt");
  EXPECT_NE(screen.find("HRU 1, year 2001, day 130: a scheduled irrigation draws on the aquifers of subbasin 4, "
                        "which the watershed does not hold; not done"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("an automatic irrigation draws on the aquifers of subbasin 0"), std::string::npos) << screen;
}

TEST(Irrigation, AutomaticIrrigationNamingNoSourceIsWarnedAndNotSet) {
  ScratchDir dir("autoirr_missing");
  auto m = irrigated_field();
  m->io.screen.open((dir.path / "screen.txt").string());
  m->nrch = 1;
  // Settings from subbasin 7, from reach 2, then from subbasin 1's deep aquifer.
  const int source[3] = {kShallow, 1, kDeep};
  const int number[3] = {7, 2, 1};
  for (int n = 1; n <= 3; ++n) {
    m->idop(n, 1) = 130;
    m->mgtop(n, 1) = operation_code::kAutoIrrigation;
    m->mgt1iop(n, 1) = 1;
    m->mgt2iop(n, 1) = source[n - 1];
    m->mgt4op(n, 1) = n * 0.1f;
    m->mgt10iop(n, 1) = static_cast<real>(number[n - 1]);
  }
  m->nopmx(1) = 3;
  m->nop(1) = 1;
  operatn(*m);
  EXPECT_EQ(m->nop(1), 1);  // all three passed
  EXPECT_EQ(m->irr_sca(1), kDeep);
  EXPECT_EQ(m->irr_noa(1), 1);
  EXPECT_FLOAT_EQ(m->auto_wstr(1), 0.3f);
  m->io.screen.flush();
  const std::string screen = slurp(dir.path / "screen.txt");
  EXPECT_NE(screen.find("operation 1 (code 10) irrigates from subbasin number 7, which the watershed does not hold; "
                        "not done"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("operation 2 (code 10) irrigates from reach number 2"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("operation 3"), std::string::npos) << screen;
}

TEST(WaterUse, TheMonthsUseIsWithdrawnInFullFromPondAndAquifers) {
  auto m = irrigated_field();
  m->pnd_vol(1) = 8000;
  m->rchrg_src(1) = 3;  // yesterday's
  m->wupnd(5, 1) = 0.5f;
  m->wushal(5, 1) = 0.1f;
  m->wudeep(5, 1) = 0.2f;
  watuse(*m);
  // 5 000, 1 000 and 2 000 m3 out of the HRU's own water.
  EXPECT_FLOAT_EQ(m->pnd_vol(1), 3000);
  EXPECT_FLOAT_EQ(10 * m->hru_ha(1) * (30 - m->shallst(1)), 1000);
  EXPECT_FLOAT_EQ(10 * m->hru_ha(1) * (200 - m->deepst(1)), 2000);
  EXPECT_EQ(m->rchrg_src(1), 0);
  EXPECT_EQ(m->shallst(2), 10);  // the other HRU's water use is its own
}

TEST(WaterUse, ANegativeShallowUseRechargesAndNoStoreGoesBelowZero) {
  auto m = irrigated_field();
  m->pnd_vol(1) = 8000;
  m->wupnd(5, 1) = 1;
  m->wushal(5, 1) = -0.1f;
  m->wudeep(5, 1) = 100;
  watuse(*m);
  EXPECT_EQ(m->pnd_vol(1), 0);
  EXPECT_FLOAT_EQ(m->rchrg_src(1), 1);
  EXPECT_EQ(m->shallst(1), 30);
  EXPECT_EQ(m->deepst(1), 0);

  m->wushal(5, 1) = 40;
  watuse(*m);
  EXPECT_EQ(m->shallst(1), 0);
  EXPECT_EQ(m->rchrg_src(1), 0);
}

// A store that is not a number stays one: the use must not pass it off
// as an empty store.
TEST(WaterUse, AStoreThatIsNotANumberStaysOne) {
  auto m = irrigated_field();
  m->wupnd(5, 1) = 0.5f;
  m->wushal(5, 1) = 0.1f;
  m->wudeep(5, 1) = 0.2f;
  m->pnd_vol(1) = m->shallst(1) = m->deepst(1) = std::nanf("");
  watuse(*m);
  EXPECT_TRUE(std::isnan(m->pnd_vol(1)));
  EXPECT_TRUE(std::isnan(m->shallst(1)));
  EXPECT_TRUE(std::isnan(m->deepst(1)));
}

}  // namespace
}  // namespace ws

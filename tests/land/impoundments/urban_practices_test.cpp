// The urban structural practices of a subbasin on a fixture storm: each
// practice's water and sediment balance step by step, the shares of the
// collected runoff and the records of "bmp-sedfil.out" and "bmp-ri.out".
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "common/report_writer.h"
#include "e2e/run_helpers.h"
#include "land/hru_chain.h"
#include "land/impoundments/structural_practices.h"
#include "land/land_fixture.h"

namespace ws {
namespace {

constexpr int kSteps = 24;
// Urban runoff of each hour of the storm (mm over the subbasin of 100 ha) and rain (mm).
constexpr float kRunoff[kSteps] = {0,   0,   0.1f, 0.6f, 2.5f, 4,   3,   1.5f, 0.8f, 0.4f, 0.2f, 0.1f,
                                   0.05f, 0, 0,    0,    0,    0,   0,   0,    0,    0,    0,    0};
constexpr float kRain[kSteps] = {0, 0, 1, 3, 8, 10, 6, 3, 1, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// Sediment concentration of the runoff: t per mm over the subbasin (1000 m3), 150 mg/L.
constexpr float kSediment = 0.15f;
// The subbasin's land, which the practices' recharge goes to (m2).
constexpr double kLandM2 = 1e6;

std::unique_ptr<Model> practice_model() {
  auto m = land_model(1, kSteps);
  m->sub_etday(1) = 0;
  m->pet_day = 0;
  m->hrnopcp.fill(0);
  m->sub_hhwtmp.fill(15);
  return m;
}

void set_storm_rain(Model& m, int step) { m.precipdt(step + 1) = kRain[step - 1]; }

void sedimentation_pond(Model& m, int kk) {
  m.sp_sa(1, kk) = 1500;
  m.sp_pvol(1, kk) = 2200;
  m.sp_bpw(1, kk) = 10;
  m.sp_pd(1, kk) = 150;
  m.sp_k(1, kk) = 2;
  m.sp_sede(1, kk) = 10;
}

void sand_filter_setup(Model& m, int kk, int ptp) {
  m.ft_sa(1, kk) = 600;
  m.ft_fsa(1, kk) = 1;
  m.ft_h(1, kk) = 1200;
  m.ft_dep(1, kk) = 500;
  m.ft_k(1, kk) = 40;
  m.ft_por(1, kk) = 0.4f;
  m.ft_dp(1, kk) = 0.02f;
  m.ft_dc(1, kk) = 0.762f;
  m.ft_alp(1, kk) = 0.5f;
  m.tss_den(1, kk) = 2.6f;
  m.ft_pd(1, kk) = 150;
  m.sf_ptp(1, kk) = ptp;
}

void retention_basin(Model& m, int kk) {
  m.ri_sa(1, kk) = 2000;
  m.ri_vol(1, kk) = 3000;
  m.ri_dep(1, kk) = 1.5f;
  m.ri_k(1, kk) = 2;
  m.ri_evrsv(1, kk) = 0.6f;
}

// The practice's rows of one step in m3 and t.
struct Step {
  double in = 0, out = 0, by = 0, sed_in = 0, sed_out = 0, sed_by = 0;
};

// Runs one practice through the storm a step at a time (a day of one
// step each, so every step's balance is seen), with the share `fr` of the
// runoff; checks water and sediment at every step.  The rain of the storm
// falls on the practice too, and reaches it only with the runoff handed to
// it: the water handed to it leaves, recharges the land or stays.
template <class Route, class Stored, class StoredSed>
void check_step_balances(Model& m, Route route, Stored stored, StoredSed stored_sed, double area_m2,
                         const char* what, double* settled_total = nullptr) {
  const int steps = m.nstep;
  m.nstep = 1;
  Array<real, 2> flw, sed;
  flw.allocate_bounds("flw", {1, 0}, {3, 2});
  sed.allocate_bounds("sed", {1, 0}, {3, 2});
  for (int day = 0; day < 2; ++day) {
    for (int k = 1; k <= steps; ++k) {
      flw.fill(0);
      sed.fill(0);
      const float rain = day == 0 ? kRain[k - 1] : 0;
      m.precipdt(2) = rain;
      flw(1, 1) = day == 0 ? kRunoff[k - 1] * 0.3f : 0;
      sed(1, 1) = flw(1, 1) * kSediment;
      const double water0 = stored(m), sed0 = stored_sed(m);
      const double handed = flw(1, 1);
      m.bmp_recharge(1) = 0;
      route(m, flw, sed);
      EXPECT_NEAR(flw(1, 1), handed, 1e-5 * handed) << what << " inflow of step " << k;
      const double in = handed * area_m2 / 1000;
      const double out = (flw(2, 1) + flw(3, 1)) * area_m2 / 1000;
      const double seep = m.bmp_recharge(1) * kLandM2 / 1000;
      const double water1 = stored(m);
      EXPECT_NEAR(in, out + seep + water1 - water0, 1e-3 + 1e-4 * (in + water0)) << what << " step " << k;
      const double settled = sed(1, 1) - sed(2, 1) - sed(3, 1) - (stored_sed(m) - sed0);
      EXPECT_GE(settled, -1e-6 - 1e-5 * sed(1, 1)) << what << " sediment of step " << k;
      if (settled_total) *settled_total += settled;
      for (int r = 1; r <= 3; ++r) EXPECT_TRUE(std::isfinite(flw(r, 1)) && std::isfinite(sed(r, 1))) << what;
    }
  }
  m.nstep = steps;
}

TEST(SedimentationPond, WaterAndSedimentBalanceInEveryStep) {
  auto m = practice_model();
  sedimentation_pond(*m, 1);
  const double area = 1e6 - 1500;
  check_step_balances(
      *m, [](Model& mm, auto& f, auto& s) { sed_pond(mm, 1, f, s); },
      [](const Model& mm) { return static_cast<double>(mm.sp_qi(1, 1)); },
      [](const Model& mm) { return static_cast<double>(mm.sp_sedi(1, 1)) * mm.sp_qi(1, 1) * 1e-6; }, area,
      "sedimentation pond");
}

TEST(SedimentationPond, SeepageAndPipeFlowAreLimitedByTheStoredWater) {
  auto m = practice_model();
  sedimentation_pond(*m, 1);
  m->sp_k(1, 1) = 500;  // far more per step than the pond holds
  m->sp_qi(1, 1) = 10;
  m->sp_sedi(1, 1) = 100;
  Array<real, 2> flw, sed;
  flw.allocate_bounds("flw", {1, 0}, {3, kSteps + 1});
  sed.allocate_bounds("sed", {1, 0}, {3, kSteps + 1});
  sed_pond(*m, 1, flw, sed);
  EXPECT_FLOAT_EQ(m->sp_qi(1, 1), 0);
  EXPECT_NEAR(m->bmp_recharge(1) * kLandM2 / 1000, 10, 1e-4);  // the recharge is the water there was
  for (int k = 1; k <= kSteps; ++k) EXPECT_TRUE(std::isfinite(sed(2, k))) << k;  // no division by no pipe flow

  // A pipe of 1 m under a metre of water passes some 5000 m3 an hour, more
  // than the 1500 m3 the pond holds: the first step empties the pond
  // through it, and the pond is never left with less than no water.
  auto p = practice_model();
  sedimentation_pond(*p, 1);
  p->sp_k(1, 1) = 0;
  p->sp_pd(1, 1) = 1000;
  p->sp_qi(1, 1) = 1500;
  p->sp_sedi(1, 1) = 100;
  flw.fill(0);
  sed.fill(0);
  sed_pond(*p, 1, flw, sed);
  const double to_m3 = (1e6 - 1500) / 1000;
  EXPECT_NEAR(flw(2, 1) * to_m3, 1500, 1e-2);
  double piped = 0;
  for (int k = 1; k <= kSteps; ++k) {
    EXPECT_GE(flw(2, k), 0) << k;
    EXPECT_GE(sed(2, k), 0) << k;
    piped += flw(2, k) * to_m3;
  }
  EXPECT_NEAR(piped, 1500, 1e-2);
  EXPECT_GE(p->sp_qi(1, 1), 0);
  EXPECT_NEAR(p->sp_qi(1, 1), 0, 1e-3);
}

TEST(SandFilter, WaterAndSedimentBalanceInEveryStepWithAndWithoutUnderdrain) {
  for (int ptp : {1, 0}) {
    auto m = practice_model();
    sand_filter_setup(*m, 1, ptp);
    const double area = 1e6 - 600;
    double settled = 0;
    check_step_balances(
        *m, [](Model& mm, auto& f, auto& s) { sand_filter(mm, 1, f, s); },
        [](const Model& mm) { return static_cast<double>(mm.ft_qpnd(1, 1)) + mm.ft_qsw(1, 1); },
        [](const Model& mm) { return static_cast<double>(mm.ft_sedpnd(1, 1)); }, area,
        ptp ? "filter with underdrain" : "filter into the soil", &settled);
    // Without an outlet nothing reaches the media: the inflow's sediment is all
    // stored or passed over the top.
    if (ptp == 0) {
      EXPECT_NEAR(settled, 0, 1e-5);
    }
  }
}

TEST(SandFilter, KeepsTheFractionOfItsCumulativeInfiltration) {
  auto m = practice_model();
  sand_filter_setup(*m, 1, 1);
  Array<real, 2> flw, sed;
  flw.allocate_bounds("flw", {1, 0}, {3, kSteps + 1});
  sed.allocate_bounds("sed", {1, 0}, {3, kSteps + 1});
  for (int k = 1; k <= kSteps; ++k) flw(1, k) = kRunoff[k - 1] * 0.3f;
  sand_filter(*m, 1, flw, sed);
  EXPECT_GT(m->ft_fc(1, 1), 0);
  EXPECT_NE(m->ft_fc(1, 1), std::floor(m->ft_fc(1, 1)));
}

TEST(RetentionIrrigationBasin, WaterAndSedimentBalanceInEveryStep) {
  // A deep basin hardly settles in a step, so sediment counted twice shows.
  for (float depth : {1.5f, 100.0f}) {
    auto m = practice_model();
    retention_basin(*m, 1);
    m->ri_vol(1, 1) = 800;  // small enough to overflow in the storm
    m->ri_dep(1, 1) = depth;
    const double area = 1e6 - 2000;
    check_step_balances(
        *m,
        [](Model& mm, auto& f, auto& s) {
          mm.ri_pmpvol(1, 1) = 40;
          ri_pond(mm, 1, f, s);
          // The pumped water leaves with the overflow as far as the balance goes.
          f(2, 1) += f(3, 1);
          s(2, 1) += s(3, 1);
          f(3, 1) = s(3, 1) = 0;
        },
        [](const Model& mm) { return static_cast<double>(mm.ri_qi(1, 1)); },
        [](const Model& mm) { return static_cast<double>(mm.ri_sedi(1, 1)); }, area,
        depth > 10 ? "deep retention basin" : "retention basin");
  }
}

TEST(RetentionIrrigationBasin, EmptyBasinLosesNoMoreThanItHoldsAndAFullOneOverflowsWithoutInflow) {
  auto m = practice_model();
  retention_basin(*m, 1);
  Array<real, 2> flw, sed;
  flw.allocate_bounds("flw", {1, 0}, {3, kSteps + 1});
  sed.allocate_bounds("sed", {1, 0}, {3, kSteps + 1});
  m->ri_qi(1, 1) = 5;
  for (int k = 1; k <= kSteps; ++k) m->ri_pmpvol(1, k) = 100;
  ri_pond(*m, 1, flw, sed);
  double pumped = 0;
  for (int k = 1; k <= kSteps; ++k) pumped += flw(3, k) * (1e6 - 2000) / 1000;
  EXPECT_NEAR(pumped + m->bmp_recharge(1) * kLandM2 / 1000, 5, 1e-3);
  EXPECT_FLOAT_EQ(m->ri_qi(1, 1), 0);

  m->ri_qi(1, 1) = 4000;  // above its volume, and nothing flowing in
  m->ri_sedi(1, 1) = 0.2f;
  m->ri_pmpvol.fill(0);
  flw.fill(0);
  sed.fill(0);
  ri_pond(*m, 1, flw, sed);
  EXPECT_NEAR(flw(2, 1) * (1e6 - 2000) / 1000, 1000, 0.1);
  EXPECT_NEAR(sed(2, 1), 0.2f * 1000 / 4000, 1e-5);
}

// The pumping planned before the HRUs' day, from the water the basin held,
// is what the HRUs are irrigated with: the basin routed after them pumps all
// of it, whatever its seepage and evaporation of the day, and recharges the
// land with no more than the rest.
TEST(RetentionIrrigationBasin, PumpsThePlannedWaterTheHrusReceived) {
  struct Case {
    const char* what;
    float loss_et, loss_seep;  // the losses of a step the plan assumes (m3)
  };
  // The day's own losses are 40 m3 of seepage and 2.5 m3 of evaporation a step.
  for (const Case& c : {Case{"the day's own losses", 2.5f, 40}, Case{"no losses known yet", 0, 0},
                        Case{"less evaporation the day before", 0.5f, 40}}) {
    SCOPED_TRACE(c.what);
    auto m = practice_model();
    retention_basin(*m, 1);
    m->ri_k(1, 1) = 20;
    m->pet_day = 50;
    m->num_ri(1) = 1;
    m->ri_fr(1, 1) = 0.3f;
    m->ri_qi(1, 1) = 300;
    m->ri_pumpv(1, 1) = 35;
    m->ri_qloss(1, 1) = c.loss_et;
    m->ri_qloss(1, 2) = c.loss_seep;
    m->hrnopcp(1, kSteps) = 20;  // dry for 20 hours: the basin pumps from the first step
    sub_subbasin(*m);
    double planned = 0;
    for (int k = 1; k <= kSteps; ++k) planned += m->ri_totpvol(k);
    ASSERT_GT(planned, 35);

    Array<real, 2> flw, sed;
    flw.allocate_bounds("flw", {1, 0}, {3, kSteps + 1});
    sed.allocate_bounds("sed", {1, 0}, {3, kSteps + 1});
    ri_pond(*m, 1, flw, sed);
    double pumped = 0;
    for (int k = 1; k <= kSteps; ++k) pumped += flw(3, k) * (1e6 - 2000) / 1000;
    EXPECT_NEAR(pumped, planned, 1e-3);
    // A plan made without the losses pumps all the water there is.
    const double recharge = m->bmp_recharge(1) * kLandM2 / 1000;
    if (c.loss_seep > 0) {
      EXPECT_GT(recharge, 0);
    }
    EXPECT_LE(pumped + recharge + m->ri_qi(1, 1), 300 + 1e-3);
    EXPECT_GE(m->ri_qi(1, 1), 0);
  }
}

// The urban practices of subbasin 1: a full system, a filter alone, a
// pond alone and a retention-irrigation basin, with their report files.
struct Practices {
  ScratchDir dir{"bmp"};
  std::unique_ptr<Model> m = practice_model();
  Practices() {
    m->num_sf(1) = 3;
    for (int kk = 1; kk <= 3; ++kk) {
      sedimentation_pond(*m, kk);
      sand_filter_setup(*m, kk, 1);
      m->sf_fr(1, kk) = 0.2f;
      m->sf_iy(1, kk) = 2000;
      m->sf_im(1, kk) = 1;
    }
    m->sf_typ(1, 1) = 1;
    m->sf_typ(1, 2) = 2;
    m->sf_typ(1, 3) = 3;
    m->num_ri(1) = 1;
    retention_basin(*m, 1);
    m->ri_fr(1, 1) = 0.3f;
    m->ri_iy(1, 1) = 2000;
    m->ri_im(1, 1) = 1;
    for (int k = 1; k <= kSteps; ++k) {
      m->sub_ubnrunoff(1, k) = kRunoff[k - 1];
      m->sub_ubntss(1, k) = kRunoff[k - 1] * kSediment;
      set_storm_rain(*m, k);
    }
    m->io.bmp_sedfil.open((dir.path / "bmp-sedfil.out").string());
    m->io.bmp_ri.open((dir.path / "bmp-ri.out").string());
  }
  std::vector<std::string> lines(const char* name) {
    m->io.bmp_sedfil.close();
    m->io.bmp_ri.close();
    std::istringstream s(slurp(dir.path / name));
    std::vector<std::string> out;
    for (std::string l; std::getline(s, l);) out.push_back(l);
    return out;
  }
};

double runoff_total(const Model& m) {
  double t = 0;
  for (int k = 1; k <= kSteps; ++k) t += m.sub_ubnrunoff(1, k);
  return t;
}

TEST(DistributedPractices, RecordsOfEveryPracticeAndStep) {
  Practices p;
  Model& m = *p.m;
  distributed_bmps(m);
  const auto sedfil = p.lines("bmp-sedfil.out");
  const auto ri = p.lines("bmp-ri.out");
  ASSERT_EQ(sedfil.size(), 3u * kSteps);
  ASSERT_EQ(ri.size(), 1u * kSteps);
  for (const auto& l : sedfil) EXPECT_EQ(l.size(), 174u);
  for (const auto& l : ri) EXPECT_EQ(l.size(), 102u);
  // The record of the pond alone (practice 3) at step 6 holds the pond's
  // rows and no filter.
  std::string expected;
  format_to(expected, "(5i6,30f12.3)", 2001, 100, 6, 1, 3, m.spqm3(1, 6), m.spqm3(2, 6), m.spqm3(3, 6),
            m.spsed(1, 6) * 1000, m.spsed(2, 6) * 1000, m.spsed(3, 6) * 1000, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(sedfil[2 * kSteps + 5] + "\n", expected);
  EXPECT_EQ(sedfil[2 * kSteps + 5].substr(0, 30), "  2001   100     6     1     3");
  // The pond takes its share of the runoff, which brings the rain on it.
  const float f_sp = (100 - 0.15f) * 10;
  EXPECT_NEAR(m.spqm3(1, 6), kRunoff[5] * 0.2f * f_sp, 0.05f);
  std::istringstream r(ri[5].substr(30));
  double in = 0;
  r >> in;
  EXPECT_NEAR(in, kRunoff[5] * 0.3f * (100 - 0.2f) * 10, 0.05);
}

TEST(DistributedPractices, TheFullSystemsFilterGetsThePondsOutflow) {
  Practices p;
  Model& m = *p.m;
  m.num_sf(1) = 1;
  m.num_ri(1) = 0;
  distributed_bmps(m);
  double pond_out = 0;
  for (int k = 1; k <= kSteps; ++k) {
    EXPECT_NEAR(m.ftqm3(1, k), m.spqm3(2, k), 1e-3f + 1e-5f * m.spqm3(2, k)) << k;
    pond_out += m.spqm3(2, k);
  }
  EXPECT_GT(pond_out, 100);
}

TEST(DistributedPractices, RunoffLeftIsWhatThePracticesPassOn) {
  Practices p;
  Model& m = *p.m;
  const double before = runoff_total(m);
  distributed_bmps(m);
  const double after = runoff_total(m);
  EXPECT_LT(after, before);
  EXPECT_GT(after, before * 0.3);  // the untreated share at least
  for (int k = 1; k <= kSteps; ++k) EXPECT_GE(m.sub_ubnrunoff(1, k), -1e-6f) << k;
  EXPECT_GT(m.bmp_recharge(1), 0);
}

TEST(DistributedPractices, SharesAboveTheWholeRunoffAreScaledToIt) {
  Practices p;
  Model& m = *p.m;
  for (int kk = 1; kk <= 3; ++kk) m.sf_fr(1, kk) = 0.5f;
  m.ri_fr(1, 1) = 0.5f;
  distributed_bmps(m);
  double taken = 0;
  for (int k = 1; k <= kSteps; ++k) taken += m.sf_totalflw(1, k) + m.ri_totalflw(1, k);
  double runoff = 0;
  for (float q : kRunoff) runoff += q;
  EXPECT_NEAR(taken, runoff, 1e-4);
  for (int k = 1; k <= kSteps; ++k) EXPECT_GE(m.sub_ubnrunoff(1, k), -1e-6f) << k;
}

TEST(DistributedPractices, PracticesNotBuiltYetPassTheirShareAndRecordZeros) {
  Practices p;
  Model& m = *p.m;
  for (int kk = 1; kk <= 3; ++kk) m.sf_iy(1, kk) = 2002;
  m.ri_iy(1, 1) = 2001;
  m.ri_im(1, 1) = 5;  // the model is in April 2001
  distributed_bmps(m);
  for (int k = 1; k <= kSteps; ++k) EXPECT_NEAR(m.sub_ubnrunoff(1, k), kRunoff[k - 1], 1e-6f) << k;
  for (const auto* name : {"bmp-sedfil.out", "bmp-ri.out"}) {
    const auto lines = p.lines(name);
    ASSERT_FALSE(lines.empty()) << name;
    for (const auto& l : lines) {
      std::istringstream s(l.substr(30));
      for (double v; s >> v;) EXPECT_EQ(v, 0) << name << ": " << l;
    }
  }
}

TEST(DistributedPractices, DryDaysLeaveTheRunoffAloneAndClearTheRecharge) {
  Practices p;
  Model& m = *p.m;
  m.hrnopcp(1, kSteps) = 96;
  m.bmp_recharge(1) = 7;
  distributed_bmps(m);
  EXPECT_EQ(m.bmp_recharge(1), 0);
  for (int k = 1; k <= kSteps; ++k) EXPECT_EQ(m.sub_ubnrunoff(1, k), kRunoff[k - 1]);
  EXPECT_TRUE(p.lines("bmp-sedfil.out").empty());
  EXPECT_TRUE(p.lines("bmp-ri.out").empty());
}

}  // namespace
}  // namespace ws

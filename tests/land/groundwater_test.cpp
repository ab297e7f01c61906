// The aquifers: base flow receding as exp(-alpha t), the recharge delay,
// extra recharge that enters once, the thresholds of base flow and revap,
// the deep aquifer's return flow and the aquifer's nitrate.
#include <gtest/gtest.h>

#include <cmath>

#include "land/hydrology_fixture.h"
#include "land/land_fixture.h"

namespace ws {
namespace {

// An aquifer of 1000 mm with a base-flow constant of 0.05 per day, a
// recharge delay of 30 days, and no thresholds.
std::unique_ptr<Model> aquifer(float alpha = 0.05f) {
  auto m = land_model(1);
  m->shallst(1) = 1000;
  m->alpha_bf(1) = alpha;
  m->alpha_bfe(1) = std::exp(-alpha);
  m->alpha_bfe_d(1) = std::exp(-0.01f);
  m->gw_delaye(1) = std::exp(-1.0f / 30);
  m->gw_spyld(1) = 0.05f;
  m->gw_nloss(1) = 1;
  return m;
}

TEST(Groundwater, BaseFlowRecedesExponentially) {
  for (const float alpha : {0.02f, 0.05f, 0.3f}) {
    SCOPED_TRACE(alpha);
    auto m = aquifer(alpha);
    m->gw_q(1) = 2;
    double drained = 0;
    for (int t = 1; t <= 60; ++t) {
      gwmod(*m);
      drained += m->gw_q(1);
      EXPECT_NEAR(m->gw_q(1), 2 * std::exp(-alpha * t), 1e-5 * 2) << t;
    }
    EXPECT_NEAR(m->shallst(1), 1000 - drained, 1e-3);
  }
}

// A pulse of 10 mm below the profile reaches the aquifers as (1 - d) d^(t-1)
// x 10 on day t, d = exp(-1 / delay), all of it in the end; a tenth goes
// to the deep aquifer.
TEST(Groundwater, RechargeDelayOfAPulse) {
  auto m = aquifer();
  m->rchrg_dp(1) = 0.1f;
  const double d = std::exp(-1.0 / 30);
  double recharged = 0, deep = 0;
  for (int t = 1; t <= 600; ++t) {
    m->sepbtm(1) = t == 1 ? 10.0f : 0.0f;
    gwmod(*m);
    if (t <= 50) {
      EXPECT_NEAR(m->rchrg(1), 10 * (1 - d) * std::pow(d, t - 1), 1e-5) << t;
    }
    recharged += m->rchrg(1);
    deep += m->gwseep;
  }
  EXPECT_NEAR(recharged, 10, 1e-3);
  EXPECT_NEAR(deep, 1, 1e-4);
}

// Extra recharge from a negative water use of 1 mm a day is new water:
// through the delay the aquifer receives 1 mm a day, not the 30 mm a day
// that delaying it as yesterday's recharge would make of it.
TEST(Groundwater, ExtraRechargeEntersOnce) {
  auto m = aquifer();
  double recharged = 0;
  for (int t = 1; t <= 400; ++t) {
    m->rchrg_src(1) = 1;
    gwmod(*m);
    recharged += m->rchrg(1);
  }
  EXPECT_NEAR(m->rchrg(1), 1, 1e-4);
  EXPECT_LT(recharged, 400);
  EXPECT_GT(recharged, 400 - 31);  // what is still on its way
}

TEST(Groundwater, ThresholdsCutBaseFlowAndRevap) {
  struct Case {
    const char* name;
    float shallst, threshold, gw_q, pet;
    double revap, base, left;
  } cases[] = {
      {"plenty of water", 500, 100, 2, 4, 0.2, 2 * std::exp(-0.05), 500 - 0.2 - 2 * std::exp(-0.05)},
      // 0.1 mm above the revap threshold: revap is cut to it, and the base
      // flow, now at its threshold, stops.
      {"revap cut to what is above its threshold", 300.1f, 300, 2, 4, 0.1, 0, 300},
      {"revap at the threshold is cut to nothing", 300, 300, 2, 4, 0, 0, 300},
      // Below the base-flow threshold: no base flow, and its memory is gone.
      {"below the base-flow threshold", 250, 300, 2, 0, 0, 0, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = aquifer();
    m->shallst(1) = c.shallst;
    m->gw_q(1) = c.gw_q;
    m->gwqmn(1) = m->revapmn(1) = c.threshold;
    m->gw_revap(1) = 0.05f;
    m->pet_day = c.pet;
    gwmod(*m);
    EXPECT_NEAR(m->revapday, c.revap, 1e-4);
    EXPECT_NEAR(m->gw_q(1), c.base, 1e-4);
    EXPECT_NEAR(m->shallst(1), c.left, 1e-3);
  }
}

TEST(Groundwater, DeepAquiferReturnsItsSeepageSlowly) {
  auto m = aquifer();
  m->deepst(1) = 500;
  m->rchrg_dp(1) = 0.5f;
  m->gwqmn(1) = 5000;  // no shallow base flow
  double returned = 0, seeped = 0;
  for (int t = 1; t <= 30; ++t) {
    m->sepbtm(1) = t <= 10 ? 6.0f : 0.0f;
    gwmod(*m);
    const double before = m->gw_qdeep(1);
    gwmod_deep(*m);
    EXPECT_NEAR(m->gw_qdeep(1), before * std::exp(-0.01) + m->gwseep * (1 - std::exp(-0.01)), 1e-6);
    returned += m->gw_qdeep(1);
    seeped += m->gwseep;
  }
  EXPECT_NEAR(m->deepst(1), 500 + seeped - returned, 1e-3);
  EXPECT_GT(returned, 0);
  EXPECT_LT(returned, 0.2 * seeped);
}

// Nitrate of the aquifer leaves with each outflow at the concentration of
// the aquifer water and the day's outflows; with 1 mm or less of water
// only the least amounts of revap and seepage leave.
TEST(Groundwater, NitrateOfTheAquiferAndItsBaseFlow) {
  auto m = aquifer();
  m->shallst(1) = 100;
  m->gw_q(1) = 2;
  m->revapday = 1;
  m->gwseep = 0.5f;
  m->shallst_n(1) = 10;
  m->percn(1) = 3;
  m->gw_nloss(1) = 0.9f;
  m->gwminp(1) = 0.05f;
  gw_no3(*m);
  const double d = std::exp(-1.0 / 30);
  const double n = 10 + (1 - d) * 3;
  const double c = n / 103.5;
  EXPECT_NEAR(m->rchrg_n(1), (1 - d) * 3, 1e-6);
  EXPECT_NEAR(m->no3gw(1), 2 * c, 1e-6);
  EXPECT_NEAR(m->shallst_n(1), (n - 3.5 * c) * 0.9, 1e-5);
  gwnutr(*m);
  EXPECT_NEAR(m->minpgw(1), 0.05 * 2 / 100, 1e-8);

  auto dry = aquifer();
  dry->shallst(1) = 0.5f;
  dry->gw_q(1) = 0.1f;
  dry->shallst_n(1) = 1;
  gw_no3(*dry);
  EXPECT_EQ(dry->no3gw(1), 0);
  EXPECT_NEAR(dry->shallst_n(1), 1 - 2e-6, 1e-7);
}

}  // namespace
}  // namespace ws

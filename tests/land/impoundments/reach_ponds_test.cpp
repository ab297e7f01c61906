// Detention and wet ponds at a reach outlet: the water and sediment of the
// day's steps are stored or released, never made or lost.
#include <gtest/gtest.h>

#include <cmath>

#include "land/impoundments/structural_practices.h"
#include "land/land.h"
#include "land/land_fixture.h"
#include "state/hydrograph_slots.h"

namespace ws {
namespace {

// One hour per step, so the model's `nstep` and every 1-based step loop below must agree with it;
// kStorm is read with k - 1.
constexpr int kSteps = 24;
// Inflow of each hour of a storm at the reach outlet (m3) and its sediment (t).
constexpr float kStorm[kSteps] = {0,    0,    50,   400,  2500, 6000, 4000, 2500, 1500, 800, 500, 300,
                                  200,  150,  100,  80,   60,   50,   40,   30,   20,   10,  0,   0};

// With no potential evaporation and no conductivity of the channel bed, the detention pond's
// balance reduces to inflow, outflow and storage. The slope of 0.01 sets the wedge the water backs
// up into; tests that need losses or a flat channel override these values afterwards.
std::unique_ptr<Model> reach_model() {
  auto m = land_model(1, kSteps);
  m->ch_s(2, 1) = 0.01f;
  m->ch_k(2, 1) = 0;
  m->pet_day = 0;
  return m;
}

// Sediment follows the water at 2e-4 t/m3 (200 mg/L) whatever the scale, so the full storm brings
// 19290 m3 and 3.858 t, and scale 0 makes a dry day. Both slots are overwritten, which clears what
// a pond released into them the day before.
void set_storm(Model& m, float scale = 1) {
  for (int k = 1; k <= kSteps; ++k) {
    m.hhvaroute(slot::kWater, m.ihout, k) = kStorm[k - 1] * scale;
    m.hhvaroute(slot::kSediment, m.ihout, k) = kStorm[k - 1] * scale * 2e-4f;
  }
}

// Built in January 2000, so already working on the model's date. `dtp_stagdis` 0 releases through
// the two stages set here; tests of a fitted relation set it to 1 and choose `dtp_reltype`.
void detention_pond(Model& m) {
  m.dtp_onoff(1) = 1;
  m.dtp_iyr(1) = 2000;
  m.dtp_imo(1) = 1;
  m.dtp_lwratio(1) = 0.5f;
  m.dtp_evrsv(1) = 0.6f;
  m.dtp_stagdis(1) = 0;
  m.dtp_numstage(1) = 2;
  m.dtp_numweir(1) = 1;
  m.dtp_weirtype(1, 1) = 2;  // orifice
  m.dtp_diaweir(1, 1) = 0.3f;
  m.dtp_addon(1, 1) = 0.2f;
  m.dtp_cdis(1, 1) = 1;
  m.dtp_weirtype(1, 2) = 1;  // weir above it
  m.dtp_addon(1, 2) = 1.2f;
  m.dtp_wrwid(1, 2) = 2;
  m.dtp_cdis(1, 2) = 1;
}

struct Totals {
  double water = 0, sediment = 0;
};

// The ponds replace the inflow of each step with their outflow in the same slots, so the inflow
// has to be totalled before the pond is called and the outflow after it.
Totals step_totals(const Model& m) {
  Totals t;
  for (int k = 1; k <= kSteps; ++k) {
    t.water += m.hhvaroute(slot::kWater, m.ihout, k);
    t.sediment += m.hhvaroute(slot::kSediment, m.ihout, k);
  }
  return t;
}

TEST(DetentionPond, StoresOrReleasesEveryStepOfAStorm) {
  auto m = reach_model();
  detention_pond(*m);
  double stored = 0, sediment = 0;
  for (int day = 0; day < 3; ++day) {
    // The dry middle day makes the pond work from its storage alone, and the last storm then meets
    // whatever water is left. With no inflow the water tolerance falls to its constant 0.5 m3.
    set_storm(*m, day == 1 ? 0 : 1);
    const Totals in = step_totals(*m);
    // A stale day value: the comparison with the steps below fails if the pond adds to it or
    // leaves it in place.
    m->varoute(slot::kWater, m->ihout) = 123;
    det_pond(*m);
    const Totals out = step_totals(*m);
    EXPECT_NEAR(in.water, out.water + m->dtp_ivol(1) - stored, 1e-3 * in.water + 0.5) << day;
    EXPECT_NEAR(in.sediment, out.sediment + m->dtp_ised(1) - sediment, 1e-4 + 1e-4 * in.sediment) << day;
    // The day's hydrograph is what the steps release, for the commands
    // downstream that route the day.
    EXPECT_NEAR(m->varoute(slot::kWater, m->ihout), out.water, 1e-4 * out.water + 1e-3) << day;
    EXPECT_NEAR(m->varoute(slot::kSediment, m->ihout), out.sediment, 1e-4 * out.sediment + 1e-6) << day;
    // Storage carries over between days, so the next balance must count only the change from here.
    stored = m->dtp_ivol(1);
    sediment = m->dtp_ised(1);
  }
  EXPECT_GT(stored, 0);  // the dead volume below the orifice stays
}

TEST(DetentionPond, OutletsPassNoMoreThanTheStoredWaterAndTheInflow) {
  auto m = reach_model();
  detention_pond(*m);
  m->dtp_stagdis(1) = 1;
  m->dtp_reltype(1) = 2;
  m->dtp_intcept(1) = 10;  // 36000 m3 an hour, whatever the depth
  set_storm(*m);
  const Totals in = step_totals(*m);
  det_pond(*m);
  // The largest inflow, 6000 m3 in an hour, is far below the relation's 36000 m3, so the water at
  // hand limits each step and the pond empties every hour.
  for (int k = 1; k <= kSteps; ++k) EXPECT_FLOAT_EQ(m->hhvaroute(slot::kWater, m->ihout, k), kStorm[k - 1]) << k;
  EXPECT_NEAR(step_totals(*m).water, in.water, 1e-3);
  EXPECT_FLOAT_EQ(m->dtp_ivol(1), 0);
  EXPECT_NEAR(m->dtp_ised(1), in.sediment, 1e-5);  // the sediment settles in the pond
}

TEST(DetentionPond, RelationsWithoutValueAndFlatChannelsGiveNoFlow) {
  struct Case {
    const char* what;
    int reltype;
    float slope;
  };
  // An empty pond has no finite logarithm of depth, and a wedge whose length is depth over slope
  // has none on a flat bed. Either must give zero flow rather than a NaN that would spread through
  // the later steps and the stored volume.
  for (const Case c : {Case{"logarithm of an empty pond", 3, 0.01f}, Case{"channel without slope", 2, 0}}) {
    auto m = reach_model();
    detention_pond(*m);
    m->dtp_stagdis(1) = 1;
    m->dtp_reltype(1) = c.reltype;
    m->dtp_coef1(1) = 1;
    m->ch_s(2, 1) = c.slope;
    m->pet_day = 5;
    m->ch_k(2, 1) = 3;
    for (int k = 1; k <= kSteps; ++k) m->hhvaroute(slot::kWater, m->ihout, k) = 0;
    m->hhvaroute(slot::kWater, m->ihout, 1) = 100;
    det_pond(*m);
    EXPECT_FLOAT_EQ(m->hhvaroute(slot::kWater, m->ihout, 1), 0) << c.what;
    for (int k = 1; k <= kSteps; ++k) EXPECT_TRUE(std::isfinite(m->hhvaroute(slot::kWater, m->ihout, k))) << c.what;
    EXPECT_TRUE(std::isfinite(m->dtp_ivol(1))) << c.what;
    // The 100 m3 of the first hour may shrink by evaporation and seepage but must not vanish.
    EXPECT_GT(m->dtp_ivol(1), 0) << c.what;
  }
}

TEST(DetentionPond, EvaporationOfADayIsSpreadOverItsSteps) {
  auto m = reach_model();
  detention_pond(*m);
  // The wedge of 20000 m3 is only about 1.44 m deep, so with a single stage at 50 m evaporation is
  // the one way out.
  m->dtp_addon(1, 1) = 50;  // no stage reaches the water
  m->dtp_weirtype(1, 1) = 1;
  m->dtp_numstage(1) = 1;
  m->pet_day = 6;
  m->dtp_ivol(1) = 20000;
  for (int k = 1; k <= kSteps; ++k) m->hhvaroute(slot::kWater, m->ihout, k) = 0;
  det_pond(*m);
  for (int k = 1; k <= kSteps; ++k) EXPECT_EQ(m->hhvaroute(slot::kWater, m->ihout, k), 0) << k;
  // About a day of evaporation from the wedge's surface at its depth.
  const float depth = std::pow(3 * 20000 * 0.5f * 0.01f * 0.01f, 0.33333f);
  const float length = depth / 0.01f;
  const float area_ha = 2 * length * length / (3 * 0.5f) / 10000;
  // The factor 10 turns mm over a hectare into m3: 10 * 0.6 * 6 mm * 2.77 ha is about 100 m3.
  // Taking the daily rate in every step would lose some 24 times that. The 2 % margin covers the
  // slight shrinking of the surface during the day.
  const float day = 10 * 0.6f * 6 * area_ha;
  EXPECT_NEAR(20000 - m->dtp_ivol(1), day, 0.02f * day);
}

TEST(DetentionPond, DoesNothingBeforeItIsBuilt) {
  auto m = reach_model();
  detention_pond(*m);
  m->dtp_iyr(1) = 2001;
  m->dtp_imo(1) = 5;  // the model is in April 2001
  set_storm(*m);
  det_pond(*m);
  for (int k = 1; k <= kSteps; ++k) EXPECT_EQ(m->hhvaroute(slot::kWater, m->ihout, k), kStorm[k - 1]);
  EXPECT_EQ(m->dtp_ivol(1), 0);
}

// `wtp_dim` 1 keeps the dimensions given here, while 0 has the pond size itself. It starts holding
// exactly its permanent pool of 4000 m3, so storm water comes on top of the pool.
void wet_pond_setup(Model& m) {
  m.wtp_onoff(1) = 1;
  m.wtp_iyr(1) = 2000;
  m.wtp_imo(1) = 1;
  m.wtp_dim(1) = 1;
  m.wtp_pvol(1) = 4000;
  m.wtp_pdepth(1) = 1.5f;
  m.wtp_extdepth(1) = 1;
  m.wtp_sdslope(1) = 3;
  m.wtp_lenwdth(1) = 2;
  m.wtp_pdia(1) = 0.3f;
  m.wtp_plen(1) = 10;
  m.wtp_pmann(1) = 0.013f;
  m.wtp_ploss(1) = 0.2f;
  m.wtp_hydeff(1) = 1;
  m.wtp_dp(1) = 0.3f;
  m.wtp_sede(1) = 5;
  m.wtp_qi(1) = 4000;
  m.wtp_sedi(1) = 20;
  m.sub_hhwtmp.fill(15);
}

TEST(WetPond, StoresReleasesOrBypassesEveryStepOfAStorm) {
  auto m = reach_model();
  wet_pond_setup(*m);
  double stored = m->wtp_qi(1);
  for (int day = 0; day < 2; ++day) {
    set_storm(*m);
    const Totals in = step_totals(*m);
    wet_pond(*m);
    const Totals out = step_totals(*m);
    // Whatever bypasses the pond is counted in the same outflow steps, so the balance needs no
    // term of its own for it.
    EXPECT_NEAR(in.water, out.water + m->wtp_qi(1) - stored, 1e-3 * in.water) << day;
    stored = m->wtp_qi(1);
    EXPECT_GE(m->wtp_qi(1), m->wtp_pvol(1) - 1);  // the permanent pool stays
  }
}

TEST(WetPond, WaterOfThePermanentPoolNeverLeavesThroughTheOutlet) {
  auto m = reach_model();
  wet_pond_setup(*m);
  m->wtp_qi(1) = 3000;
  // 0.04 of the storm is 771.6 m3, which brings the pond to 3771.6 m3, still short of the 4000 m3
  // pool.
  set_storm(*m, 0.04f);  // under 800 m3 in the day: the pool is not filled
  const double in = step_totals(*m).water;
  wet_pond(*m);
  for (int k = 1; k <= kSteps; ++k) EXPECT_EQ(m->hhvaroute(slot::kWater, m->ihout, k), 0) << k;
  EXPECT_NEAR(m->wtp_qi(1), 3000 + in, 0.5);
}

TEST(WetPond, WaterOverTheTopWithoutInflowCarriesThePondsConcentration) {
  auto m = reach_model();
  wet_pond_setup(*m);
  m->wtp_qi(1) = 1e5;  // far above its capacity
  m->wtp_sedi(1) = 50;
  // With neither water nor sediment coming in, a concentration taken from the inflow would be 0 /
  // 0; the overflow has to take the pond's own.
  for (int k = 1; k <= kSteps; ++k)
    m->hhvaroute(slot::kWater, m->ihout, k) = m->hhvaroute(slot::kSediment, m->ihout, k) = 0;
  wet_pond(*m);
  const float over = m->hhvaroute(slot::kWater, m->ihout, 1);
  ASSERT_GT(over, 5e4f);
  EXPECT_TRUE(std::isfinite(m->hhvaroute(slot::kSediment, m->ihout, 1)));
  // The water over the top carries 50 mg/L, what leaves through the pipe has settled somewhat.
  EXPECT_GT(m->hhvaroute(slot::kSediment, m->ihout, 1), 0.95f * 50e-6f * over);
  EXPECT_LE(m->hhvaroute(slot::kSediment, m->ihout, 1), 1.0001f * 50e-6f * over);
}

TEST(WetPond, ADesignedPondHasAPermanentPoolOfAtLeast3000M3) {
  auto m = reach_model();
  wet_pond_setup(*m);
  // The pond now derives its own size, so the 4000 m3 and 1 m extended depth from the setup must
  // be replaced. The small drainage area brings the pool down to its minimum, hence the exact 3000
  // below.
  m->wtp_dim(1) = 0;
  m->subdr_km(m->ihout) = 0.1f;
  m->subdr_ickm(m->ihout) = 0.05f;
  m->sub_cn2(1) = 85;
  set_storm(*m, 0.1f);
  wet_pond(*m);
  EXPECT_EQ(m->wtp_pvol(1), 3000);
  EXPECT_GT(m->wtp_extdepth(1), 0);
  EXPECT_LT(m->wtp_extdepth(1), 5);
  EXPECT_TRUE(std::isfinite(m->wtp_qi(1)));
}

}  // namespace
}  // namespace ws

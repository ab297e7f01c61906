// The water balance of an HRU day: what falls, is irrigated or arrives as
// septic effluent or extra recharge either leaves the HRU (evaporation,
// transpiration, surface runoff after the channel losses, lateral, tile
// and groundwater flow, revap) or is still held in one of its stores.
// Checked every day over two years of weather on hand-built HRUs, daily
// and sub-daily, and on every HRU of the example project.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>
#include <string>

#include "control/command_dispatcher.h"
#include "control/run_control.h"
#include "e2e/run_helpers.h"
#include "land/example_run.h"
#include "land/hru_water_balance.h"
#include "land/hydrology_fixture.h"
#include "land/land_fixture.h"

namespace ws {
namespace {

using namespace water_balance;

// Ways of running the hand-built HRU.
struct FieldRun {
  const char* name;
  int steps;   // sub-daily steps, 0 for a daily run
  int ipet;    // potential evapotranspiration method
  int itdrn;   // tile drainage method
  int iwtdn;   // water-table method
  int icrk;    // crack flow
  int septic;  // septic state: 0 none, 1 active, 2 failing
  bool bands;  // two elevation bands
};

// A cropped field on a three-layer loam over a restrictive layer at 4 m,
// tile drained at 0.8 m, with a canopy, a shallow and a deep aquifer.
std::unique_ptr<Model> field(const FieldRun& s) {
  auto m = land_model(1, s.steps);
  Model& r = *m;
  r.curyr = 0;
  set_profile(r, 1, {{10, 1.5f, 3.2f, 1.2f, 25}, {400, 60, 130, 50, 12}, {1200, 110, 240, 95, 6}}, 78);
  r.curyr = 1;
  set_soil_mass(r, 1);
  r.ipet = s.ipet;
  r.itdrn = s.itdrn;
  r.iwtdn = s.iwtdn;
  r.icrk = s.icrk;

  r.sol_avbd(1) = 1.45f;
  r.sol_alb(1) = 0.15f;
  r.sol_cov(1) = 1500;
  r.tmp_an(1) = 8;
  r.esco(1) = 0.95f;
  r.dep_imp(1) = 4000;
  r.hru_slp(1) = 0.06f;
  r.slsoil(1) = 40;
  r.lat_ttime(1) = 1 - std::exp(-1.0f / 3);
  r.sub_elev(1) = 300;
  r.co2(1) = 330;
  r.harg_petco(1) = 0.0023f;

  // Crop and canopy.
  r.idplt(1) = 2;
  r.blai(2) = 5;
  r.canmx(1) = 3;
  r.igro(1) = 1;
  r.cht(1) = 0.8f;
  r.gsi(2) = 0.007f;
  r.vpd2(2) = 0.1f;

  // Tile drains in the third layer.
  r.ddrain(1) = 800;
  r.ldrain(1) = 3;
  r.tdrain(1) = 48;
  r.tile_ttime(1) = 1 - std::exp(-1.0f);
  r.drain_co_bsn = 10;
  r.drain_co(1) = 12;
  r.sdrain(1) = 15000;
  r.re(1) = 5;
  r.latksatf(1) = 1.2f;
  r.sstmaxd(1) = 10;
  r.wat_tbl(1) = 850;
  for (int l = 1; l <= 3; ++l) r.vwt(l, 1) = 3;

  // Cracks that open in dry spells.
  r.crdep(1, 1) = 0.3f;
  r.crdep(2, 1) = 8;
  r.crdep(3, 1) = 12;

  // Aquifers.
  r.shallst(1) = 300;
  r.deepst(1) = 800;
  r.gw_delaye(1) = std::exp(-1.0f / 15);
  r.alpha_bf(1) = 0.05f;
  r.alpha_bfe(1) = std::exp(-0.05f);
  r.alpha_bfe_d(1) = std::exp(-0.01f);
  r.rchrg_dp(1) = 0.1f;
  r.gwqmn(1) = 100;
  r.revapmn(1) = 150;
  r.gw_revap(1) = 0.05f;
  r.gw_spyld(1) = 0.05f;
  r.gw_nloss(1) = 1;

  if (s.septic != 0) {
    r.isep_opt(1) = s.septic;
    r.i_sep(1) = 2;
    r.isep_typ(1) = 1;
    r.qstemm(1) = 1.5f;
    // The thick second layer is no biozone: its clogging, which changes
    // the layer's water capacities, is left to the biozone's own tests.
    r.isep_iyr(1) = 2100;
  }
  if (s.bands) {
    r.elevb(1, 1) = 250;
    r.elevb(2, 1) = 450;
    r.elevb_fr(1, 1) = 0.6f;
    r.elevb_fr(2, 1) = 0.4f;
    r.sub_sftmp(2, 1) = 1;
    r.sub_smtmp(2, 1) = 0.5f;
    r.sub_smfmx(2, 1) = 4.5f;
    r.sub_smfmn(2, 1) = 4.5f;
    r.sub_timp(2, 1) = 1;
  }
  return m;
}

// The day's weather of the field: a temperate year with a snowy winter,
// showers every third day, a storm every 29 days and a cloudburst at
// the end of spring.
void weather(Model& m, int day, bool bands) {
  const int d = (day - 1) % 365 + 1;
  const double season = std::cos(2 * std::numbers::pi * (d - 15) / 365.0);
  const float t = static_cast<float>(8 - 14 * season);
  m.tmpav(1) = t;
  m.tmx(1) = t + 6;
  m.tmn(1) = t - 6;
  m.hru_ra(1) = static_cast<float>(std::max(2.0, 16 - 11 * season - (d % 3 == 0 ? 5 : 0)));
  m.hru_rmx(1) = static_cast<float>(27 - 16 * season);
  m.rhd(1) = d % 3 == 0 ? 0.85f : 0.6f;
  m.u10(1) = static_cast<float>(1 + d % 4);
  m.petmeas = static_cast<float>(std::max(0.2, 3 - 2.5 * season));
  m.laiday(1) = static_cast<float>(std::max(0.0, 4 * std::sin(2 * std::numbers::pi * (d - 100) / 365.0)));
  float p = d % 3 == 0 ? static_cast<float>((d * 37) % 23) : d % 29 == 0 ? 70.0f : 0.0f;
  if (d == 160) p = 140;
  set_rain(m, 1, p, 1 + d % std::max(1, m.nstep));
  if (bands) {
    for (int b = 1; b <= 2; ++b) {
      m.pcpband(b, 1) = p * (b == 1 ? 0.9f : 1.15f);
      m.tavband(b, 1) = t + (b == 1 ? 0.5f : -1.5f);
      m.tmxband(b, 1) = m.tavband(b, 1) + 6;
    }
  }
}

struct Totals {
  double surface = 0, lateral = 0, tile = 0, groundwater = 0, deep = 0, revap = 0, canopy = 0, soil = 0, snow = 0,
         worst = 0, drift = 0;
};

void two_years(const FieldRun& s, Totals& t) {
  auto m = field(s);
  Model& r = *m;
  for (int day = 1; day <= 730; ++day) {
    sim_initday(r);
    r.i = r.iida = (day - 1) % 365 + 1;
    r.iyr = 2001 + (day - 1) / 365;
    r.nd_30 = (day - 1) % 30 + 1;
    weather(r, day, s.bands);
    // Irrigation every week in summer, and extra recharge from a return of
    // water every tenth day.
    const int d = r.i;
    const float irrigation = d > 150 && d < 250 && d % 7 == 0 ? 6.0f : 0.0f;
    r.aird(1) = irrigation;
    r.rchrg_src(1) = d % 10 == 0 ? 0.4f : 0.0f;
    const float extra = r.rchrg_src(1);
    const int septic_state = r.isep_opt(1);

    const double before = stored_water(r, 1);
    subbasin_command(r);
    const double after = stored_water(r, 1);
    const double in = precipitation(r, 1) + irrigation + extra + septic_effluent(r, 1, septic_state);
    const double residual = in - water_out(r, 1) - (after - before);
    ASSERT_LE(std::fabs(residual), tolerance(r, 1))
        << s.name << ", day " << day << ": in " << in << ", out " << water_out(r, 1) << ", stored " << after - before;
    t.worst = std::max(t.worst, std::fabs(residual));
    t.drift += residual;
    t.surface += r.qday;
    t.lateral += r.latq(1);
    t.tile += r.qtile;
    t.groundwater += r.gw_q(1);
    t.deep += r.gw_qdeep(1);
    t.revap += r.revapday;
    t.canopy += r.canev;
    t.soil += r.es_day;
    t.snow = std::max(t.snow, double{r.sno_hru(1)});
  }
}

TEST(HruWaterBalance, ClosesEveryDayOfTwoYears) {
  const FieldRun runs[] = {
      {"daily, Priestley-Taylor, drain lag", 0, 0, 0, 0, 0, 0, false},
      {"daily, Penman-Monteith, drain equations, layer water table, cracks", 0, 1, 1, 1, 1, 0, false},
      {"daily, Hargreaves, drain equations, elevation bands", 0, 2, 1, 0, 0, 0, true},
      {"daily, measured PET, active septic system", 0, 3, 0, 0, 0, 1, false},
      {"daily, Hargreaves, failing septic system, cracks", 0, 2, 1, 0, 1, 2, false},
      {"hourly steps, Hargreaves, drain lag", 24, 2, 0, 0, 0, 0, false},
      {"hourly steps, Penman-Monteith, drain equations, bands", 24, 1, 1, 1, 0, 0, true},
  };
  for (const FieldRun& s : runs) {
    SCOPED_TRACE(s.name);
    Totals t;
    two_years(s, t);
    if (HasFatalFailure()) return;
    // Every way out of the HRU carried water.
    if (s.steps == 0) {
      EXPECT_GT(t.surface, 10);
    }
    EXPECT_GT(t.lateral, 1);
    EXPECT_GT(t.tile, 1);
    EXPECT_GT(t.groundwater, 10);
    EXPECT_GT(t.deep, 0.5);
    EXPECT_GT(t.revap, 1);
    EXPECT_GT(t.canopy, 10);
    EXPECT_GT(t.soil, 50);
    EXPECT_GT(t.snow, 10);
    // The days' roundings do not add up to a drift.
    EXPECT_LT(std::fabs(t.drift), 730 * 1e-4);
  }
}

// ---- The example project

// Every HRU of the example project, daily or in steps, closes its water
// balance each day of its three years; its pond, wetland and pothole take
// in water.
void example_closes(const char* name, const std::string& project) {
  ExampleBalance balance;
  simulate_example(
      name, balance_by_hru, &balance, [](const Model& m) { ASSERT_EQ(m.nyskip, 0) << "pothole evaporation is read from the watershed sums"; },
      project);

  EXPECT_EQ(balance.days, 8 * 3 * 365);
  ::testing::Test::RecordProperty("worst_residual_mm", std::to_string(balance.worst) + " at " + balance.worst_at);
  // The watershed's water leaves by all four paths (the step runs keep
  // their runoff in the steps), and the impoundments fill and drain.
  if (project == "small_watershed") {
    EXPECT_GT(balance.surface, 50);
    EXPECT_GT(balance.tile, 10);
    EXPECT_GT(balance.pond, 0.1);
  }
  EXPECT_GT(balance.lateral, 5);
  EXPECT_GT(balance.groundwater, 100);
  EXPECT_GT(balance.wetland, 0.1);
  EXPECT_GT(balance.pothole, 1);
  EXPECT_GT(balance.pothole_evaporation, 0.1);
}

TEST(HruWaterBalance, EveryHruOfTheExampleProjectClosesEveryDay) {
  example_closes("water_balance", "small_watershed");
}

TEST(HruWaterBalance, EveryHruOfTheSubDailyExampleClosesEveryDay) {
  example_closes("water_balance_subdaily", "small_watershed_subdaily");
}

}  // namespace
}  // namespace ws

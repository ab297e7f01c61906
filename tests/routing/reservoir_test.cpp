// The reservoir command and the reservoir's water and sediment balance
// with its six outflow methods.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/run_helpers.h"
#include "routing/routing.h"
#include "routing/routing_fixture.h"
#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"

namespace ws {
namespace {

// Reservoir 1 in subbasin 2: 1e6 m3 and 20 ha at the principal spillway,
// 1.6e6 m3 and 30 ha at the emergency spillway.
void reservoir(Model& m) {
  const int k = 1;
  m.res_sub(k) = 2;
  m.res_pvol(k) = 1.e6f;
  m.res_evol(k) = 1.6e6f;
  m.res_psa(k) = 20;
  m.res_esa(k) = 30;
  m.br2(k) = static_cast<float>((std::log10(30.0) - std::log10(20.0)) / (std::log10(1.6e6) - std::log10(1.e6)));
  m.br1(k) = static_cast<float>(20 / std::pow(1.e6, m.br2(k)));
  m.res_vol(k) = 9.e5f;
  m.res_sed(k) = 5.e-5f;
  m.res_nsed(k) = 2.e-5f;
  m.velsetlr(k) = 0.1f;
  m.sed_stlr(k) = 0.16f;
  m.evrsv(k) = 0.6f;
  m.res_k(k) = 0.05f;
  m.res_rr(k) = 5.e4f;
  m.ndtargr(k) = 15;
  m.iyres(k) = 2000;
  m.mores(k) = 1;
  m.weirc(k) = 1;
  m.weirk(k) = 150000;
  m.weirw(k) = 2;
  m.acoef(k) = 1;
  m.bcoef(k) = 1.75f;
  m.ccoef(k) = 1;
  m.nostep = 24;
  m.starg_fps(k) = 1.1e6f;
  m.oflowmn_fps(k) = 1.e4f;
  for (int mo = 1; mo <= 12; ++mo) {
    m.starg(mo, k) = 1.2e6f;
    for (int y = 1; y <= m.res_out.extent(3); ++y) m.res_out(k, mo, y) = 3.e4f;
  }
  m.sub_pet(2) = 5;
  m.sub_subp(2) = 12;
  for (int s = 1; s <= 24; ++s) m.sub_subp_dt(2, s) = s > 15 && s < 19 ? 4.f : 0.f;
  m.hru_sub(3) = 2;  // HRUs 2 and 3 lie in the reservoir's subbasin
}

// The reservoir command of reservoir 1 with inflow hydrograph 2 and output out.
void set_command(Model& m, int out = 7) {
  m.icode = 3;
  m.inum1 = 1;
  m.inum2 = 2;
  m.ihout = out;
}

void set_inflow(Model& m, double water, double sediment) {
  m.varoute(slot::kWater, 2) = static_cast<float>(water);
  m.varoute(slot::kSediment, 2) = static_cast<float>(sediment);
  for (int k = 1; k <= m.nstep; ++k) {
    m.hhvaroute(slot::kWater, 2, k) = static_cast<float>(water / m.nstep);
    m.hhvaroute(slot::kSediment, 2, k) = static_cast<float>(sediment / m.nstep);
  }
}

// Daily outflow records of method 3 (m3/s).
struct DailyOutflowFile {
  ScratchDir dir{"resdayo"};
  explicit DailyOutflowFile(Model& m) {
    const auto name = dir.path / "res1.day";
    std::ofstream f(name);
    for (int d = 0; d < 20; ++d) f << "    0.40\n";
    f.close();
    m.io.resdayo_files.resize(1);
    m.io.resdayo_files[0].open(name.string());
  }
};

// No rain on the reservoir, no evaporation and no seepage.
void without_surface_fluxes(Model& m) {
  m.sub_pet(2) = 0;
  m.sub_subp(2) = 0;
  m.res_k(1) = 0;
}

// One day of the reservoir command with the given inflow.
void route_day(Model& m, double water, double sediment, int out = 7) {
  set_inflow(m, water, sediment);
  set_command(m, out);
  routres(m);
}

const std::vector<double> kInflow = {2.e5, 8.e5, 5.e4, 0, 1.2e6, 3.e5, 0, 0, 6.e5, 1.e5};

TEST(Reservoir, WaterAndSedimentBalanceOfEveryOutflowMethod) {
  for (bool subdaily : {false, true}) {
    for (int method = 0; method <= 6; ++method) {
      SCOPED_TRACE(std::string(subdaily ? "hourly" : "daily") + " method " + std::to_string(method));
      auto m = routing_model();
      if (subdaily) hourly(*m);
      reservoir(*m);
      m->iresco(1) = method;  // 6: a code without a method
      m->wuresn(1, 1) = 2000;
      m->wurtnf(1) = 0.25f;
      DailyOutflowFile file(*m);
      double released = 0;
      for (double water : kInflow) {
        set_inflow(*m, water, water * 1.e-4);
        set_command(*m);
        const double vol0 = m->res_vol(1), sed0 = m->res_sed(1) * vol0;
        routres(*m);
        const double vol = m->res_vol(1);
        // All the consumptive use could be had: the reservoir never runs dry here.
        const double use = 2000, returned = 0.25 * use;
        const double change = m->resflwi + m->respcp - m->resev - m->ressep - (m->resflwo - returned) - use;
        EXPECT_NEAR(vol - vol0, change, 1.e-5 * vol0 + 0.5) << "inflow " << water;
        EXPECT_NEAR(m->ressedi + sed0, m->ressedo + m->ressedc + m->res_sed(1) * vol, 1.e-4 * (sed0 + 1));
        EXPECT_GE(m->resev, 0);
        EXPECT_GE(m->resflwo, returned);
        EXPECT_FLOAT_EQ(m->varoute(slot::kWater, 7), m->resflwo);
        EXPECT_FLOAT_EQ(m->varoute(slot::kSediment, 7), m->ressedo);
        if (subdaily) {
          double steps = 0;
          for (int k = 1; k <= 24; ++k) steps += m->hhvaroute(slot::kWater, 7, k);
          EXPECT_NEAR(steps, m->resflwo, 1.e-5 * m->resflwo + 1.e-3);
        }
        released += m->resflwo - returned;
      }
      if (method != 6) {
        EXPECT_GT(released, 1.e4);
      }
    }
  }
}

// Inflows far beyond the spillways, day after day: whatever the method,
// the reservoir releases the water and its storage levels off.
TEST(Reservoir, StorageCannotGrowWithoutLimitInSubDailyRuns) {
  for (int method = 0; method <= 6; ++method) {
    SCOPED_TRACE(method);
    auto m = routing_model();
    hourly(*m);
    reservoir(*m);
    m->iresco(1) = method;
    m->oflowmx(1, 1) = 0;
    DailyOutflowFile file(*m);
    std::vector<double> volume;
    for (int day = 0; day < 15; ++day) {
      route_day(*m, 1.e6, 0);
      volume.push_back(m->res_vol(1));
    }
    EXPECT_LT(volume[14] - volume[13], 0.6 * (volume[1] - volume[0]) + 1);
  }
}

TEST(Reservoir, SpillwayReleasesAtMostTheAverageRateThenTheEmergencyExcess) {
  struct Case {
    float vol;
    float out;
  };
  // No inflow, no rain, evaporation or seepage: only the spillways.
  for (const Case& c : {Case{1.02e6f, 2.e4f}, Case{1.3e6f, 5.e4f}, Case{1.9e6f, 5.e4f + 3.e5f / 15}}) {
    auto m = routing_model();
    reservoir(*m);
    without_surface_fluxes(*m);
    m->res_vol(1) = c.vol;
    route_day(*m, 0, 0);
    EXPECT_NEAR(m->resflwo, c.out, 0.1) << c.vol;
  }
}

TEST(Reservoir, TargetStorageFollowsTheMonthsTargetOrTheFloodSeason) {
  struct Case {
    int first, last, month;
    float starg;
    float out;  // from 1.3e6 m3 with a target of 1.6e6 (flood season) or 1e6 (dry soils)
  };
  const Case cases[] = {
      {4, 7, 5, 0, 0}, {4, 7, 6, 0, 0}, {4, 7, 7, 0, 3.e5f / 15}, {4, 7, 4, 0, 3.e5f / 15},
      {10, 3, 11, 0, 0}, {10, 3, 2, 0, 0}, {10, 3, 3, 0, 3.e5f / 15}, {10, 3, 10, 0, 3.e5f / 15},
      {4, 7, 5, 1.15e6f, 1.5e5f / 15},  // a month's target wins over the season
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + "-" + std::to_string(c.last) + " month " + std::to_string(c.month));
    auto m = routing_model();
    reservoir(*m);
    m->iresco(1) = 2;
    without_surface_fluxes(*m);
    m->res_vol(1) = 1.3e6f;
    m->iflod1r(1) = c.first;
    m->iflod2r(1) = c.last;
    m->i_mo = c.month;
    m->starg(c.month, 1) = c.starg;
    m->sub_sw(2) = 300;  // the soil at field capacity or wetter: the target is the principal volume
    m->sub_sumfc(2) = 250;
    route_day(*m, 0, 0);
    EXPECT_NEAR(m->resflwo, c.out, 0.1);
  }
}

TEST(Reservoir, DrierSoilsRaiseTheTargetBetweenTheSpillways) {
  auto m = routing_model();
  reservoir(*m);
  m->iresco(1) = 2;
  m->starg.fill(0);
  without_surface_fluxes(*m);
  m->res_vol(1) = 1.5e6f;
  m->iflod1r(1) = 4;
  m->iflod2r(1) = 7;
  m->sub_sw(2) = 125;
  m->sub_sumfc(2) = 250;
  route_day(*m, 0, 0);
  const double target = 1.e6 + 0.5 * 0.5 * 6.e5;
  EXPECT_NEAR(m->resflwo, (1.5e6 - target) / 15, 0.1);
}

TEST(Reservoir, FloodTargetReleasesAtLeastItsMinimum) {
  auto m = routing_model();
  reservoir(*m);
  m->iresco(1) = 4;
  m->res_vol(1) = 5.e5f;
  route_day(*m, 0, 0);
  EXPECT_FLOAT_EQ(m->resflwo, 1.e4f);
}

TEST(Reservoir, WeirAtThePrincipalVolumeHasNoHeadAndNoFlow) {
  auto m = routing_model();
  reservoir(*m);
  m->iresco(1) = 5;
  m->res_vol(1) = 1.e6f;
  without_surface_fluxes(*m);
  route_day(*m, 0, 0);
  EXPECT_EQ(m->resflwo, 0);
  EXPECT_FLOAT_EQ(m->res_vol(1), 1.e6f);
  // A day's evaporation at that level comes off the principal area.
  m->sub_pet(2) = 1;
  routres(*m);
  EXPECT_NEAR(m->resev, 10 * 0.6 * 1 * 20, 0.01);
}

// The weir's day in sub-steps: the evaporation, seepage and rain booked
// for the day are the water the sub-steps moved, so the reservoir's
// balance closes and its subbasin's shallow aquifers receive the seepage
// booked, whether the weir runs, the emergency spillway adds to it, or the
// reservoir runs dry during the day.
TEST(Reservoir, WeirDayBooksTheWaterItsSubStepsMoved) {
  struct Case {
    const char* what;
    float vol, inflow, pet, res_k;
    bool dry;
  } cases[] = {
      {"above the crest", 1.2e6f, 2.e5f, 5, 0.05f, false},
      {"beyond the emergency spillway", 1.7e6f, 8.e5f, 5, 0.05f, false},
      {"below the crest", 5.e5f, 1.e4f, 5, 0.05f, false},
      {"dry by the evening", 2.e3f, 0, 400, 2.f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto m = routing_model();
    reservoir(*m);
    m->iresco(1) = 5;
    m->res_vol(1) = c.vol;
    m->sub_pet(2) = c.pet;
    m->res_k(1) = c.res_k;
    route_day(*m, c.inflow, 0);
    const double vol = m->res_vol(1);
    EXPECT_NEAR(vol, c.vol + c.inflow + m->respcp - m->resev - m->ressep - m->resflwo, 1.e-6 * c.vol + 0.05);
    EXPECT_GE(m->resev, 0);
    EXPECT_GE(m->ressep, 0);
    EXPECT_EQ(vol == 0, c.dry) << vol;
    EXPECT_GT(m->respcp, 0);
    const double mm = m->ressep / (m->sub_fr(2) * m->da_ha * 10);
    EXPECT_NEAR(m->shallst(2), mm, 1.e-6 * mm);
    EXPECT_NEAR(m->shallst(3), mm, 1.e-6 * mm);
    EXPECT_EQ(m->shallst(1), 0);
  }
}

TEST(Reservoir, WeirWithoutAQuadraticStageTermStaysFinite) {
  auto m = routing_model();
  reservoir(*m);
  m->iresco(1) = 5;
  m->ccoef(1) = 0;
  m->res_vol(1) = 1.4e6f;
  route_day(*m, 3.e5, 10);
  EXPECT_TRUE(std::isfinite(m->resflwo));
  EXPECT_TRUE(std::isfinite(m->res_vol(1)));
  EXPECT_TRUE(std::isfinite(m->res_sed(1)));
}

// A reservoir that loses more to evaporation and seepage than it holds
// ends the day empty, the loss booked as seepage before evaporation, and
// sends nothing on that it does not hold (not even a measured outflow).
TEST(Reservoir, EmptiedReservoirBooksTheDeficitAsSeepageFirst) {
  for (int method : {0, 1}) {
    SCOPED_TRACE(method);
    auto m = routing_model();
    reservoir(*m);
    m->iresco(1) = method;
    m->res_vol(1) = 100;
    m->br1(1) = 1;  // 1 ha whatever the volume
    m->br2(1) = 0;
    m->sub_subp(2) = 0;
    m->sub_pet(2) = 500.f / 6;  // 500 m3 of evaporation
    m->res_k(1) = 1.25f;        // 300 m3 of seepage
    route_day(*m, 0, 0.5);
    EXPECT_EQ(m->res_vol(1), 0);
    EXPECT_EQ(m->res_sed(1), 0);
    EXPECT_EQ(m->ressep, 0);
    EXPECT_FLOAT_EQ(m->resev, 100);
    EXPECT_EQ(m->resflwo, 0);
    EXPECT_EQ(m->ressedo, 0);
    EXPECT_FLOAT_EQ(m->ressedc, 0.5f + 5.e-5f * 100);
  }
}

TEST(Reservoir, MonthlyLimitsOfTheOutflow) {
  struct Case {
    const char* what;
    float vol, minimum, maximum, out;
  };
  const Case cases[] = {
      {"a maximum of 0 is none", 1.3e6f, 0, 0, 5.e4f},
      {"the maximum caps", 1.3e6f, 0, 2.e4f, 2.e4f},
      {"the minimum raises", 1.3e6f, 8.e4f, 0, 8.e4f},
      {"a minimum beyond the water is cut to it", 3.e4f, 8.e4f, 0, 3.e4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto m = routing_model();
    reservoir(*m);
    without_surface_fluxes(*m);
    m->res_vol(1) = c.vol;
    m->oflowmn(1, 1) = c.minimum;
    m->oflowmx(1, 1) = c.maximum;
    route_day(*m, 0, 0);
    EXPECT_FLOAT_EQ(m->resflwo, c.out);
  }
}

TEST(Reservoir, ReturnShareOfTheWaterUseFlowsOutWhenTheOutletIsShut) {
  auto m = routing_model();
  reservoir(*m);
  m->wuresn(1, 1) = 4000;
  m->wurtnf(1) = 0.3f;
  route_day(*m, 0, 0);
  EXPECT_FLOAT_EQ(m->resflwo, 1200);
}

// An overflow rate below the settling velocity: all the incoming
// sediment settles at once.
TEST(Reservoir, SlowOverflowSettlesTheIncomingSediment) {
  auto m = routing_model();
  reservoir(*m);
  m->velsetlr(1) = 10;
  m->res_nsed(1) = 1;  // no settling toward equilibrium
  const float vol0 = m->res_vol(1);
  route_day(*m, 1.e5, 50);
  EXPECT_FLOAT_EQ(m->res_sed(1), 5.e-5f * vol0 / m->res_vol(1));
}

TEST(ReservoirCommand, WaitsForItsStartPassingTheInflowAndTransfersOn) {
  auto m = routing_model();
  hourly(*m);
  reservoir(*m);
  m->iyres(1) = 2001;
  m->mores(1) = 2;  // starts in February
  set_inflow(*m, 5.e5, 30);
  m->varoute(slot::kPersistentBacteria, 2) = 40;
  m->vartran_res(slot::kWater, 1) = 1000;
  m->vartran_res(slot::kNitrate, 1) = 3;
  for (int k = 1; k <= 24; ++k) m->hhvaroute(slot::kWater, 7, k) = 9;
  set_command(*m);
  routres(*m);
  EXPECT_FLOAT_EQ(m->varoute(slot::kWater, 7), 501000);
  EXPECT_FLOAT_EQ(m->varoute(slot::kSediment, 7), 30);
  EXPECT_FLOAT_EQ(m->varoute(slot::kNitrate, 7), 3);
  EXPECT_FLOAT_EQ(m->varoute(slot::kPersistentBacteria, 7), 40);
  EXPECT_EQ(m->vartran_res(slot::kWater, 1), 0);
  EXPECT_FLOAT_EQ(m->res_vol(1), 9.e5f);
  EXPECT_EQ(m->hhvaroute(slot::kWater, 7, 1), 9);
  EXPECT_EQ(m->resoutm(1, 1), 0);
  m->i_mo = 2;  // from the first day of the start month on it operates
  set_command(*m);
  routres(*m);
  EXPECT_NE(m->res_vol(1), 9.e5f);
}

TEST(ReservoirCommand, OutputNumberOfTheInflowRoutesTheInflow) {
  for (bool subdaily : {false, true}) {
    SCOPED_TRACE(subdaily);
    auto apart = routing_model();
    auto same = routing_model();
    for (Model* m : {apart.get(), same.get()}) {
      if (subdaily) hourly(*m);
      reservoir(*m);
      for (int s = 1; s <= slot::kCount; ++s) m->varoute(s, 2) = 1 + s;
      set_inflow(*m, 7.e5, 20);
      m->curyr = 2;
    }
    set_command(*apart, 7);
    set_command(*same, 2);
    routres(*apart);
    routres(*same);
    EXPECT_GT(apart->resflwi, 6.e5);
    EXPECT_EQ(same->resflwi, apart->resflwi);
    EXPECT_EQ(same->res_vol(1), apart->res_vol(1));
    for (int s = 1; s <= slot::kCount; ++s) EXPECT_EQ(same->varoute(s, 2), apart->varoute(s, 7)) << "slot " << s;
    for (int e = 1; e <= 41; ++e) EXPECT_EQ(same->resoutm(e, 1), apart->resoutm(e, 1)) << "entry " << e;
    if (subdaily) {
      for (int k = 1; k <= 24; ++k)
        for (int s = 1; s <= slot::kCount; ++s) EXPECT_EQ(same->hhvaroute(s, 2, k), apart->hhvaroute(s, 7, k));
    }
  }
}

TEST(ReservoirCommand, OutflowHydrographPassesBacteriaAndMetalsOn) {
  auto m = routing_model();
  hourly(*m);
  reservoir(*m);
  for (int s = 1; s <= slot::kCount; ++s) m->varoute(s, 2) = 100.f + s;
  set_inflow(*m, 4.e5, 12);
  m->resorgno = 99;  // left over from an earlier reservoir: the reset clears it
  set_command(*m);
  routres(*m);
  for (int s = slot::kPersistentBacteria; s <= slot::kMetal3; ++s)
    EXPECT_FLOAT_EQ(m->varoute(s, 7), 100.f + s) << "slot " << s;
  const int empty[] = {slot::kTemperature, 8, 9, 10, slot::kCbod, slot::kDissolvedOxygen};  // 8 to 10 never used
  for (int s : empty) EXPECT_EQ(m->varoute(s, 7), 0) << "slot " << s;
  EXPECT_FLOAT_EQ(m->varoute(slot::kOrganicN, 7), m->resorgno);  // the lake's organic N leaving, not the stale value
  EXPECT_GT(m->resorgno, 0);
  EXPECT_LT(m->resorgno, 104);
  for (int s = slot::kSand; s <= slot::kCount; ++s) EXPECT_EQ(m->varoute(s, 7), 0) << "slot " << s;
  for (int k = 1; k <= 24; ++k) {
    EXPECT_FLOAT_EQ(m->hhvaroute(slot::kWater, 7, k), m->hhresflwo(k));
    EXPECT_FLOAT_EQ(m->hhvaroute(slot::kSediment, 7, k), m->hhressedo(k));
    for (int s = slot::kPersistentBacteria; s <= slot::kGravel; ++s)
      EXPECT_FLOAT_EQ(m->hhvaroute(s, 7, k), (100.f + s) / 24);
    for (int s = slot::kSurfaceRunoff; s <= slot::kCount; ++s) EXPECT_EQ(m->hhvaroute(s, 7, k), 0);
  }
}

TEST(ReservoirCommand, SeepageRechargesTheShallowAquifersOfItsSubbasin) {
  auto m = routing_model();
  reservoir(*m);
  route_day(*m, 0, 0);
  ASSERT_GT(m->ressep, 0);
  const float mm = m->ressep / (m->sub_fr(2) * m->da_ha * 10);
  EXPECT_EQ(m->shallst(1), 0);
  EXPECT_FLOAT_EQ(m->shallst(2), mm);
  EXPECT_FLOAT_EQ(m->shallst(3), mm);
  // A subbasin without area has no aquifer to spread the seepage over.
  m->sub_fr(2) = 0;
  route_day(*m, 0, 0);
  EXPECT_FLOAT_EQ(m->shallst(2), mm);
}

TEST(ReservoirCommand, MonthlySumsAndDailyLineOnlyInPrintedYears) {
  ScratchDir dir("rsv");
  auto m = routing_model();
  reservoir(*m);
  m->nyskip = 1;
  m->iprint = 1;
  m->iscen = 1;
  m->io.output_rsv.open((dir.path / "output.rsv").string());
  m->res_orgn(1) = 9;
  set_inflow(*m, 3.e5, 20);
  m->varoute(slot::kOrganicN, 2) = 7;
  set_command(*m);
  routres(*m);  // a skipped year: routed, seeping, not summed
  EXPECT_GT(m->shallst(2), 0);
  EXPECT_EQ(m->resoutm(20, 1), 0);
  m->curyr = 2;
  set_inflow(*m, 3.e5, 20);
  m->varoute(slot::kOrganicN, 2) = 7;
  routres(*m);
  EXPECT_FLOAT_EQ(m->resoutm(1, 1), 3.e5f / 86400);
  EXPECT_FLOAT_EQ(m->resoutm(20, 1), 3.e5f);
  EXPECT_FLOAT_EQ(m->resoutm(21, 1), m->resflwo);
  EXPECT_FLOAT_EQ(m->resoutm(17, 1), m->resev);
  EXPECT_FLOAT_EQ(m->resoutm(22, 1), 7);
  EXPECT_FLOAT_EQ(m->resoutm(23, 1), m->resorgno);
  EXPECT_FLOAT_EQ(m->resoutm(38, 1), 1000 * m->res_orgn(1) / (m->res_vol(1) + 0.1f));
  EXPECT_FLOAT_EQ(m->wshddayo(34), 3.e5f - m->resflwo);
  EXPECT_FLOAT_EQ(m->wshddayo(11), m->ressedc);
  m->io.output_rsv.close();
  const std::string text = slurp(dir.path / "output.rsv");
  std::string expected;
  format_to(expected, "(a,i8,1x,i4,3e12.4)", "RES   ", 1, 2, m->res_vol(1), 3.e5f / 86400, m->resflwo / 86400);
  ASSERT_EQ(text.size(), 6 + 8 + 1 + 4 + 41 * 12 + 1 + 4 + 1u);
  EXPECT_EQ(text.substr(0, 55), expected.substr(0, 55));
  EXPECT_EQ(text.substr(text.size() - 6), " 2001\n");
}

}  // namespace
}  // namespace ws

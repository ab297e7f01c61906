// Nutrients, chlorophyll a and pesticide of a reservoir: the pools close
// their mass balances, settle by their rates and give the published
// chlorophyll and clarity regressions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "routing/routing.h"
#include "routing/routing_fixture.h"
#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"

namespace ws {
namespace {

// Reservoir 1 of subbasin 2 after its water balance: vol m3 held, q m3
// released, 20 ha of surface; the inflow hydrograph is number 2.
void lake_day(Model& m, float vol, float q, float area = 20) {
  m.inum1 = 1;
  m.inum2 = 2;
  m.ihout = 7;
  m.res_sub(1) = 2;
  m.res_vol(1) = vol;
  m.resflwo = q;
  m.ressa = area;
  m.resorgno = m.resorgpo = m.resno3o = m.resno2o = m.resnh3o = m.ressolpo = m.reschlao = 0;
  m.reactw = m.volatpst = m.setlpst = m.resuspst = m.difus = m.reactb = m.bury = 0;
  m.solpesto = m.sorpesto = 0;
  m.chlar(1) = 1;
  m.seccir(1) = 1;
  m.theta_n(1) = m.theta_p(1) = 1.08f;
  m.tmpav(2) = 20;
}

// Nutrient loads of the inflow (kg): organic N, organic P, nitrate,
// soluble P, ammonia, nitrite.
struct Loads {
  float orgn = 0, orgp = 0, no3 = 0, solp = 0, nh3 = 0, no2 = 0;
};
void set_loads(Model& m, const Loads& l) {
  m.varoute(slot::kOrganicN, 2) = l.orgn;
  m.varoute(slot::kOrganicP, 2) = l.orgp;
  m.varoute(slot::kNitrate, 2) = l.no3;
  m.varoute(slot::kSolubleP, 2) = l.solp;
  m.varoute(slot::kAmmonium, 2) = l.nh3;
  m.varoute(slot::kNitrite, 2) = l.no2;
}

// The day's inflow record as the reservoir command keeps it.
ReservoirInflow inflow(const Model& m) {
  ReservoirInflow r{};
  for (int s = 1; s <= kSlots; ++s) r[s] = m.varoute(s, 2);
  return r;
}

double lake_n(const Model& m) { return double(m.res_orgn(1)) + m.res_no3(1) + m.res_nh3(1) + m.res_no2(1); }
double lake_p(const Model& m) { return double(m.res_orgp(1)) + m.res_solp(1); }
double out_n(const Model& m) { return double(m.resorgno) + m.resno3o + m.resnh3o + m.resno2o; }
double out_p(const Model& m) { return double(m.resorgpo) + m.ressolpo; }
double in_n(const Loads& l) { return double(l.orgn) + l.no3 + l.nh3 + l.no2; }
double in_p(const Loads& l) { return double(l.orgp) + l.solp; }

// Settled shares of the day for both settling forms, each chosen so the
// share is known: in = out + settled + stored change for nitrogen and
// phosphorus, and the outflow carries q / (vol + q) of what is left.
TEST(ReservoirNutrients, MassBalanceClosesWithTheSettledShare) {
  struct Case {
    const char* name;
    int ires_nut;
    float p_share, n_share;  // settled shares the rates are set for
  } cases[] = {{"no settling", 1, 0, 0}, {"rates over the lake", 1, 0.25f, 0.1f}, {"excess concentration", 0, 0.3f, 0.05f}};
  const Loads in{40, 8, 120, 5, 10, 2};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = routing_model();
    const float vol = 8.e5f, q = 2.e5f, area = 25;
    lake_day(*m, vol, q, area);
    m->ires_nut = c.ires_nut;
    m->i_mo = 6;
    m->ires1(1) = 4;
    m->ires2(1) = 9;
    m->res_orgn(1) = 300;
    m->res_no3(1) = 500;
    m->res_nh3(1) = 30;
    m->res_no2(1) = 6;
    m->res_orgp(1) = 20;
    m->res_solp(1) = 12;
    set_loads(*m, in);
    if (c.ires_nut != 0) {
      m->psetlr(1, 1) = c.p_share * (vol + q) / (area * 10000);
      m->nsetlr(1, 1) = c.n_share * (vol + q) / (area * 10000);
    } else {
      // No equilibrium concentration: the share is rate x area / volume,
      // the rate at 20 deg C needing no temperature correction.
      m->psetlr(1, 1) = c.p_share * vol / (area * 10000);
      m->nsetlr(1, 1) = c.n_share * vol / (area * 10000);
    }
    const double n0 = lake_n(*m) + in_n(in), p0 = lake_p(*m) + in_p(in);
    resnut(*m, inflow(*m));
    const double settled_n = c.n_share * n0, settled_p = c.p_share * p0;
    EXPECT_NEAR(n0, out_n(*m) + settled_n + lake_n(*m), 1e-5 * n0);
    EXPECT_NEAR(p0, out_p(*m) + settled_p + lake_p(*m), 1e-5 * p0);
    EXPECT_NEAR(out_n(*m), (n0 - settled_n) * q / (vol + q), 1e-5 * n0);
    EXPECT_NEAR(m->resno3o, (500 + 120) * (1 - c.n_share) * q / (vol + q), 1e-3);
    EXPECT_NEAR(m->ressolpo, (12 + 5) * (1 - c.p_share) * q / (vol + q), 1e-4);
  }
}

// Days of the whole reservoir command without settling: every kilogram
// that comes in leaves or is still in the lake.
TEST(ReservoirNutrients, ReservoirCommandKeepsEveryKilogramOverDays) {
  auto m = routing_model();
  const int k = 1;
  m->res_sub(k) = 2;
  m->res_pvol(k) = 1.e6f;
  m->res_evol(k) = 1.6e6f;
  m->br2(k) = 0.8f;
  m->br1(k) = static_cast<float>(20 / std::pow(1.e6, 0.8));
  m->res_vol(k) = 9.e5f;
  m->res_rr(k) = 5.e4f;
  m->ndtargr(k) = 15;
  m->iyres(k) = 2000;
  m->mores(k) = 1;
  m->evrsv(k) = 0.6f;
  m->sub_pet(2) = 4;
  m->chlar(k) = m->seccir(k) = 1;
  m->res_no3(k) = 200;
  m->res_solp(k) = 10;
  double in_total = 0, out_total = 0;
  const double start = m->res_no3(k) + m->res_solp(k);
  const std::vector<float> water = {2.e5f, 8.e5f, 5.e4f, 0, 6.e5f, 1.e5f};
  for (std::size_t d = 0; d < water.size(); ++d) {
    m->icode = 3;
    m->inum1 = k;
    m->inum2 = 2;
    m->ihout = 7;
    m->varoute(slot::kWater, 2) = water[d];
    set_loads(*m, Loads{0, 0, 15.f * d + 3, 2.f, 0, 0});
    in_total += m->varoute(slot::kNitrate, 2) + m->varoute(slot::kSolubleP, 2);
    routres(*m);
    out_total += m->varoute(slot::kNitrate, 7) + m->varoute(slot::kSolubleP, 7);
  }
  EXPECT_GT(out_total, 0);
  EXPECT_NEAR(start + in_total, out_total + m->res_no3(k) + m->res_solp(k), 1e-4 * (start + in_total));
}

// A lake with less than 1 m3 of water does not keep the day's loads: the
// outflow takes its share of the water there was and the rest lies on
// the bed; nothing shows as chlorophyll.
TEST(ReservoirNutrients, NearlyEmptyLakePassesTheInflowOn) {
  struct Case {
    float vol, q, out_share;
  } cases[] = {{0.5f, 9999.5f, 0.99995f}, {0, 500, 1}, {0.5f, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.vol) + " m3 held, " + std::to_string(c.q) + " m3 out");
    auto m = routing_model();
    lake_day(*m, c.vol, c.q, 0.01f);
    m->ires_nut = 1;
    m->res_no3(1) = 4;
    const Loads in{3, 1, 6, 2, 0.5f, 0.25f};
    set_loads(*m, in);
    resnut(*m, inflow(*m));
    EXPECT_NEAR(out_n(*m), c.out_share * (in_n(in) + 4), 1e-4);
    EXPECT_NEAR(out_p(*m), c.out_share * in_p(in), 1e-4);
    EXPECT_EQ(lake_n(*m) + lake_p(*m), 0);
    EXPECT_EQ(m->reschlao, 0);
    EXPECT_EQ(m->res_seci(1), 0);
  }
}

// With ires_nut 0 the settled share is a share of the mass: twice the
// mass settles twice the kilograms at the same share, a concentration at
// or below the equilibrium settles nothing, and warm water settles faster.
TEST(ReservoirNutrients, ExcessSettlingIsAShareOfTheMass) {
  const float vol = 1.e6f, area = 20;
  auto settle = [&](float no3, float solp, float ceq, float tmp, float month) {
    auto m = routing_model();
    lake_day(*m, vol, 0, area);
    m->ires_nut = 0;
    m->i_mo = static_cast<int>(month);
    m->ires1(1) = 5;
    m->ires2(1) = 9;
    m->tmpav(2) = tmp;
    m->res_no3(1) = no3;
    m->res_solp(1) = solp;
    m->con_nirr(1) = ceq;
    m->con_pirr(1) = ceq;
    m->nsetlr(1, 1) = m->psetlr(1, 1) = 0.01f;  // summer: 20 ha x 0.01 m/day = 2000 m3/day
    m->nsetlr(2, 1) = m->psetlr(2, 1) = 0.02f;
    set_loads(*m, Loads{});
    resnut(*m, inflow(*m));
    return std::pair<double, double>{1 - m->res_no3(1) / no3, 1 - m->res_solp(1) / solp};
  };
  // Share = rate x area / volume = 0.002 a day, whatever the mass (the
  // masses here, 500 and 5000 kg, are far above 1).
  for (float mass : {500.f, 5000.f}) {
    const auto [n, p] = settle(mass, mass / 10, 0, 20, 6);
    EXPECT_NEAR(n, 0.002, 1e-5) << mass;
    EXPECT_NEAR(p, 0.002, 1e-5) << mass;
  }
  // The months that open and close season 1 belong to it; month 4 is season 2.
  EXPECT_NEAR(settle(500, 50, 0, 20, 5).first, 0.002, 1e-5);
  EXPECT_NEAR(settle(500, 50, 0, 20, 9).first, 0.002, 1e-5);
  EXPECT_NEAR(settle(500, 50, 0, 20, 4).first, 0.004, 1e-5);
  // Half the concentration above the equilibrium settles half the share.
  EXPECT_NEAR(settle(500, 500, 2.5e-4f, 20, 6).first, 0.001, 1e-5);
  // At or below the equilibrium concentration nothing settles.
  EXPECT_EQ(settle(500, 50, 6.e-4f, 20, 6).first, 0);
  EXPECT_EQ(settle(500, 50, 1.e-3f, 20, 6).second, 0);
  // Ten degrees warmer: 1.08^10 times the share.
  EXPECT_NEAR(settle(500, 50, 0, 30, 6).first, 0.002 * std::pow(1.08, 10), 1e-5);
}

// Rates so high that the share passes 1 settle the whole element before
// the outflow; the other element is untouched.
TEST(ReservoirNutrients, ShareAboveOneSettlesTheWholeElement) {
  auto m = routing_model();
  lake_day(*m, 1.e5f, 1.e5f);
  m->ires_nut = 1;
  m->i_mo = 1;
  m->psetlr(2, 1) = 5;  // 5 m/day over 20 ha: 5 times the day's water
  m->res_solp(1) = 10;
  m->res_orgp(1) = 10;
  m->res_no3(1) = 100;
  set_loads(*m, Loads{});
  resnut(*m, inflow(*m));
  EXPECT_EQ(lake_p(*m), 0);
  EXPECT_EQ(out_p(*m), 0);
  EXPECT_NEAR(m->resno3o, 50, 1e-3);
  EXPECT_NEAR(m->res_no3(1), 50, 1e-3);
}

// Chlorophyll a = 0.551 TP^0.76 and Secchi depth = 6.35 chl^-0.473 (TP and
// chlorophyll in mg/m3, depth in m), scaled by the lake's coefficients;
// the lake keeps its concentration of chlorophyll and the outflow takes
// its share.
TEST(ReservoirNutrients, ChlorophyllAndSecchiDepthFollowTheLakeRegressions) {
  struct Case {
    float tp;      // total phosphorus of the day's water (mg/m3)
    float chlar, seccir;
    double chl, secchi;  // chlorophyll a (mg/m3), Secchi depth (m)
  } cases[] = {
      {10, 1, 1, 0.551 * std::pow(10.0, 0.76), 6.35 * std::pow(0.551 * std::pow(10.0, 0.76), -0.473)},
      {20, 1, 1, 5.37, 2.87},  // a mesotrophic lake
      {100, 1, 1, 0.551 * std::pow(100.0, 0.76), 6.35 * std::pow(0.551 * std::pow(100.0, 0.76), -0.473)},
      {20, 2, 0.5f, 2 * 5.37, 0.5 * 6.35 * std::pow(2 * 5.37, -0.473)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("TP " + std::to_string(c.tp) + " chlar " + std::to_string(c.chlar));
    auto m = routing_model();
    const float vol = 6.e5f, q = 2.e5f;
    lake_day(*m, vol, q);
    m->ires_nut = 1;
    m->chlar(1) = c.chlar;
    m->seccir(1) = c.seccir;
    // Total phosphorus of the day's water, half of it soluble.
    m->res_solp(1) = m->res_orgp(1) = c.tp * (vol + q) * 1.e-6f / 2;
    set_loads(*m, Loads{});
    resnut(*m, inflow(*m));
    const double tol = c.tp == 20 && c.chlar == 1 ? 0.01 : 1e-4;  // the published values to two decimals
    EXPECT_NEAR(m->res_chla(1) / vol * 1.e6, c.chl, tol * c.chl);
    EXPECT_NEAR(m->reschlao, c.chl * q * 1.e-6, tol * c.chl * q * 1.e-6);
    EXPECT_NEAR(m->res_seci(1), c.secchi, tol * c.secchi + 0.005);
  }
  // Phosphorus of at most 1e-4 mg/m3: no chlorophyll, no Secchi depth.
  auto m = routing_model();
  lake_day(*m, 1.e6f, 0);
  m->res_solp(1) = 5.e-5f;  // kg in 1e6 m3: 5e-5 mg/m3
  set_loads(*m, Loads{});
  resnut(*m, inflow(*m));
  EXPECT_EQ(m->res_chla(1), 0);
  EXPECT_EQ(m->res_seci(1), 0);
}

// ---- Lake pesticide

double pesticide_removed(const Model& m) {
  return double(m.reactw) + m.volatpst + m.reactb + m.bury + m.solpesto + m.sorpesto;
}
double lake_pesticide(const Model& m) { return double(m.lkpst_mass(1)) + m.lkspst_mass(1); }

void lake_pesticide_parameters(Model& m) {
  m.lkpst_rea(1) = 0.007f;
  m.lkpst_vol(1) = 0.01f;
  m.lkpst_koc(1) = 0.002f;
  m.lkpst_stl(1) = 1;
  m.lkpst_rsp(1) = 0.002f;
  m.lkpst_mix(1) = 0.001f;
  m.lkspst_rea(1) = 0.05f;
  m.lkspst_bry(1) = 0.002f;
  m.lkspst_act(1) = 0.03f;
}

// Day after day: what enters equals what reacts, volatilises, is buried
// or leaves plus the change in water and bed; settling, resuspension and
// diffusion only move it between them.
TEST(LakePesticide, MassBalanceOfWaterAndBedOverDays) {
  auto m = routing_model();
  lake_pesticide_parameters(*m);
  m->res_sed(1) = 5.e-5f;
  m->lkpst_mass(1) = 2.e5f;
  m->lkspst_mass(1) = 8.e5f;
  const std::vector<float> sol = {1.e5f, 0, 3.e4f, 5.e5f, 0, 2.e3f, 0, 7.e4f};
  const std::vector<float> vol = {9.e5f, 8.e5f, 1.2e6f, 1.e6f, 5.e5f, 3.e5f, 0.8f, 4.e5f};
  for (std::size_t d = 0; d < sol.size(); ++d) {
    SCOPED_TRACE("day " + std::to_string(d + 1));
    lake_day(*m, vol[d], vol[d] / 5, 15);
    m->solpesti = sol[d];
    m->sorpesti = sol[d] / 4;
    const double before = lake_pesticide(*m);
    lakeq(*m);
    EXPECT_FLOAT_EQ(m->respesti, sol[d] * 1.25f);
    EXPECT_NEAR(m->respesti + before, pesticide_removed(*m) + lake_pesticide(*m), 1e-5 * (m->respesti + before));
    if (vol[d] > 1) {
      EXPECT_GT(m->setlpst, 0);
      EXPECT_NEAR(m->lkpst_conc(1), m->lkpst_mass(1) / vol[d], 1e-6 * m->lkpst_conc(1));
    }
  }
}

// A lake of at most 1 m3 does not lose the day's pesticide: the outflow
// takes its share of the water there was, dissolved and sorbed as the
// sediment splits it, and the rest settles on the bed.
TEST(LakePesticide, NearlyEmptyLakeDoesNotLoseTheInflow) {
  struct Case {
    float vol, q;
  } cases[] = {{1, 999}, {0, 300}, {0.5f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.vol) + " m3 held");
    auto m = routing_model();
    lake_pesticide_parameters(*m);
    lake_day(*m, c.vol, c.q, 0);
    m->res_sed(1) = 1.e-4f;
    m->lkpst_mass(1) = 50;
    m->lkspst_mass(1) = 100;
    m->solpesti = 800;
    m->sorpesti = 150;
    lakeq(*m);
    const double share = c.vol + c.q > 0 ? c.q / (c.vol + c.q) : 0;
    const double fd1 = 1 / (1 + 1.e-4 * 0.002 * 1.e6);
    EXPECT_NEAR(m->solpesto, fd1 * share * 1000, 1e-3);
    EXPECT_NEAR(m->sorpesto, (1 - fd1) * share * 1000, 1e-3);
    EXPECT_NEAR(m->lkspst_mass(1), 100 + (1 - share) * 1000, 1e-3);
    EXPECT_EQ(m->lkpst_mass(1), 0);
    EXPECT_EQ(m->lkpst_conc(1), 0);
  }
}

// Diffusion larger than the bed holds moves the whole bed into the water;
// pulling the other way it moves at most what the water holds.
TEST(LakePesticide, DiffusionMovesAtMostWhatItsSourceHolds) {
  {
    auto m = routing_model();
    lake_pesticide_parameters(*m);
    lake_day(*m, 1.e5f, 0, 1);  // 10 m deep
    m->lkpst_koc(1) = 0;        // all of the bed's pesticide dissolved in its pore water
    m->lkpst_mix(1) = 10;
    m->lkspst_mass(1) = 1000;
    lakeq(*m);
    EXPECT_FLOAT_EQ(m->difus, 1000 - m->resuspst);
    EXPECT_EQ(m->lkspst_mass(1), 0);
    EXPECT_NEAR(m->lkpst_mass(1), 1000, 1e-3);
  }
  {
    auto m = routing_model();
    lake_pesticide_parameters(*m);
    lake_day(*m, 1.e4f, 0, 1);  // 1 m deep
    m->lkpst_mix(1) = 10;
    m->lkpst_rea(1) = 1.e-6f;
    m->lkpst_vol(1) = 1.e-6f;
    m->lkpst_mass(1) = 1000;
    lakeq(*m);
    EXPECT_LT(m->difus, 0);
    EXPECT_NEAR(-m->difus, 1000 - m->reactw - m->volatpst, 1e-2);
    EXPECT_EQ(m->lkpst_mass(1), 0);
  }
}

}  // namespace
}  // namespace ws

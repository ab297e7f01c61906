// Water routing through a reach: the route command's water balance with
// every routing method, the depth search, the Muskingum coefficients,
// canal and bank storage, and step lengths of sub-daily runs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "routing/routing.h"
#include "routing/routing_fixture.h"
#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"

namespace ws {
namespace {

// A flood wave over ten days (m3 per day), after a dry first day.
const std::vector<double> kWave = {0, 2.e4, 3.e5, 1.2e6, 2.5e6, 1.5e6, 6.e5, 2.e5, 6.e4, 1.e4, 0, 0};

// Puts the day's inflow into hydrograph h, spread over the steps in a
// sub-daily run with a peak in the afternoon.
void set_inflow(Model& m, int h, double water) {
  m.varoute(slot::kWater, h) = static_cast<float>(water);
  if (m.ievent <= 0) return;
  double weights = 0;
  for (int k = 1; k <= m.nstep; ++k) weights += 1 + std::sin(k * 3.14159 / m.nstep);
  for (int k = 1; k <= m.nstep; ++k)
    m.hhvaroute(slot::kWater, h, k) = static_cast<float>(water * (1 + std::sin(k * 3.14159 / m.nstep)) / weights);
}

// A reach that loses water to its bed and to the air, with a bank that
// returns part of it.
void lossy_reach(Model& m, int j) {
  Channel c;
  c.k = 2;
  set_channel(m, j, c);
  m.sub_pet(j) = 6;
  m.ch_revap(j) = 0.02f;
  m.alpha_bnke(j) = std::exp(-0.05f);
  m.trnsrch = 0.3f;
}

struct Method {
  const char* what;
  int irte;
  bool subdaily;
  float taken_off;
};
const Method kMethods[] = {
    {"daily variable storage", 0, false, 0},   {"daily Muskingum", 1, false, 0},
    {"hourly variable storage", 0, true, 0},   {"hourly Muskingum", 1, true, 0},
    {"daily, 30 % taken off first", 0, false, 0.3f},
};

TEST(RouteCommand, ReachWaterBalanceClosesEveryDayOfAFloodWave) {
  for (const Method& method : kMethods) {
    SCOPED_TRACE(method.what);
    auto m = routing_model();
    if (method.subdaily) hourly(*m);
    m->irte = method.irte;
    lossy_reach(*m, 1);
    double routed = 0;
    for (std::size_t day = 0; day < kWave.size(); ++day) {
      m->iida = static_cast<int>(day) + 1;
      set_inflow(*m, 1, kWave[day]);
      set_route(*m, 1, 1, 4, method.taken_off);
      const double stored0 = m->rchstor(1), bank0 = m->bankst(1), deep0 = m->deepst(1);
      route(*m);
      const double inflow = (1 - method.taken_off) * kWave[day];
      const double out = m->varoute(slot::kWater, 4);
      const double tolerance = 1.e-5 * (inflow + stored0 + bank0) + 1.e-3;
      // The channel: what came in and was stored leaves, stays, or is lost;
      // the outflow holds the bank's return flow besides.
      const double returned = bank0 + (1 - m->trnsrch) * m->rttlc - m->revapday - m->bankst(1);
      EXPECT_NEAR(inflow + stored0, out - returned + m->rchstor(1) + m->rttlc + m->rtevp, tolerance)
          << "day " << day;
      // With the bank and the deep aquifer: nothing is created or lost.
      const double deep = (m->deepst(1) - deep0) * m->da_ha * m->sub_fr(1) * 10;
      EXPECT_NEAR(inflow + stored0 + bank0, out + m->rchstor(1) + m->bankst(1) + m->rtevp + m->revapday + deep,
                  tolerance)
          << "day " << day;
      EXPECT_FLOAT_EQ(m->rchdy(1, 1), static_cast<float>(inflow / 86400));
      EXPECT_FLOAT_EQ(m->rchdy(2, 1), m->rtwtr / 86400);
      EXPECT_GE(m->rchstor(1), 0);
      EXPECT_GE(out, 0);
      if (method.subdaily) {
        double steps = 0;
        for (int k = 1; k <= m->nstep; ++k) {
          steps += m->hhvaroute(slot::kWater, 4, k);
          EXPECT_EQ(m->hrchwtr(k), k == 1 ? m->rchwtr : m->hhstor(k - 1));
        }
        EXPECT_NEAR(steps, out, 1.e-5 * out + 1.e-3);
      }
      routed += out;
    }
    EXPECT_GT(routed, 0.5 * (1 - method.taken_off) * 6.4e6);  // most of the wave got through
    EXPECT_GT(m->bankst(1), 0);
  }
}

TEST(RouteCommand, OutputNumberOfTheInflowRoutesTheInflow) {
  for (const Method& method : kMethods) {
    SCOPED_TRACE(method.what);
    auto apart = routing_model();
    auto same = routing_model();
    for (Model* m : {apart.get(), same.get()}) {
      if (method.subdaily) hourly(*m);
      m->irte = method.irte;
      lossy_reach(*m, 2);
      for (int s = 1; s <= slot::kCount; ++s) m->varoute(s, 2) = 1 + s;
      set_inflow(*m, 2, 8.e5);
    }
    set_route(*apart, 2, 2, 5, method.taken_off);
    set_route(*same, 2, 2, 2, method.taken_off);
    route(*apart);
    route(*same);
    EXPECT_GT(apart->varoute(slot::kWater, 5), 0);
    for (int s = 1; s <= slot::kCount; ++s) EXPECT_EQ(same->varoute(s, 2), apart->varoute(s, 5)) << "slot " << s;
    for (int e = 1; e <= 62; ++e) EXPECT_EQ(same->rchdy(e, 2), apart->rchdy(e, 2)) << "entry " << e;
    if (method.subdaily) {
      for (int k = 1; k <= 24; ++k)
        for (int s = 1; s <= slot::kCount; ++s) EXPECT_EQ(same->hhvaroute(s, 2, k), apart->hhvaroute(s, 5, k));
    }
  }
}

TEST(RouteCommand, EmptyReachRoutesNothingButItsBankReturnFlow) {
  auto m = routing_model();
  set_route(*m, 1, 1, 4);
  route(*m);
  EXPECT_EQ(m->varoute(slot::kWater, 4), 0);
  EXPECT_EQ(m->dep_chan(1), 0);
  EXPECT_EQ(m->vel_chan(1), 0);
  m->bankst(1) = 1000;
  m->alpha_bnke(1) = 0.9f;
  route(*m);
  EXPECT_FLOAT_EQ(m->varoute(slot::kWater, 4), 100);
  EXPECT_FLOAT_EQ(m->bankst(1), 900);
}

TEST(RouteCommand, CanalKeepsTheRoutedWaterAndSendsOnlyItsBankReturn) {
  for (bool subdaily : {false, true}) {
    SCOPED_TRACE(subdaily ? "hourly" : "daily");
    auto m = routing_model();
    if (subdaily) hourly(*m);
    m->icanal(1) = 1;
    m->bankst(1) = 2400;
    m->alpha_bnke(1) = 0.5f;
    set_inflow(*m, 1, 5.e5);
    set_route(*m, 1, 1, 4);
    route(*m);
    EXPECT_FLOAT_EQ(m->varoute(slot::kWater, 4), 1200);
    EXPECT_NEAR(m->rchstor(1), 5.e5, 1);
    if (subdaily) {
      for (int k = 1; k <= 24; ++k) EXPECT_FLOAT_EQ(m->hhvaroute(slot::kWater, 4, k), 50) << "step " << k;
    }
  }
}

TEST(RouteCommand, TransmissionLossGoesToBankAndDeepAquiferByTheBasinShare) {
  for (float share : {0.f, 1.f}) {
    SCOPED_TRACE(share);
    auto m = routing_model();
    lossy_reach(*m, 1);
    m->trnsrch = share;
    m->ch_revap(1) = 0;
    m->alpha_bnke(1) = 1;
    set_inflow(*m, 1, 3.e5);
    set_route(*m, 1, 1, 4);
    route(*m);
    ASSERT_GT(m->rttlc, 0);
    const double deep = m->deepst(1) * m->da_ha * m->sub_fr(1) * 10;
    EXPECT_NEAR(m->bankst(1), (1 - share) * m->rttlc, 1.e-3);
    EXPECT_NEAR(deep, share * m->rttlc, 1.e-2);
    EXPECT_EQ(m->deepst(2), 0);
  }
}

TEST(RouteCommand, BankRevapNeverExceedsTheBankStorage) {
  auto m = routing_model();
  m->bankst(1) = 50;
  m->ch_revap(1) = 1;
  m->sub_pet(1) = 8;  // 8 mm x 5 km x 10 m = 400 m3 of demand
  set_route(*m, 1, 1, 4);
  route(*m);
  EXPECT_FLOAT_EQ(m->revapday, 50);
  EXPECT_EQ(m->bankst(1), 0);
}

TEST(ReachOutflow, WaterTemperatureIsThatOfTheReachsOwnSubbasin) {
  auto m = routing_model();
  m->hru1(2) = 3;  // subbasin 2 starts at HRU 3
  m->tmpav(2) = -5;
  m->tmpav(3) = 20;
  set_inflow(*m, 2, 1.e5);
  set_route(*m, 2, 2, 5);
  route(*m);
  EXPECT_FLOAT_EQ(m->varoute(slot::kTemperature, 5), 20);
  EXPECT_FLOAT_EQ(m->rchdy(60, 2), 20);
}

TEST(VariableStorage, ShortTravelTimeReleasesTheWholeDay) {
  auto m = routing_model();
  Channel c;
  c.length = 1;
  c.slope = 0.01f;
  set_channel(*m, 1, c);
  set_inflow(*m, 1, 4.e5);
  set_route(*m, 1, 1, 4);
  rchinit(*m);
  rtday(*m);
  ASSERT_LE(m->rttime, 12);
  EXPECT_FLOAT_EQ(m->rtwtr, 4.e5);
  EXPECT_EQ(m->rchstor(1), 0);
}

TEST(VariableStorage, StorageBelowTenCubicMetresLeavesWithTheOutflow) {
  for (float water : {9.5f, 400.f}) {
    SCOPED_TRACE(water);
    auto m = routing_model();
    Channel c;
    c.length = 50;
    set_channel(*m, 1, c);
    set_inflow(*m, 1, water);
    set_route(*m, 1, 1, 4);
    rchinit(*m);
    rtday(*m);
    EXPECT_FLOAT_EQ(m->rtwtr + m->rchstor(1), water);
    if (water < 10)
      EXPECT_EQ(m->rchstor(1), 0);
    else
      EXPECT_GE(m->rchstor(1), 10);
  }
}

TEST(VariableStorage, TransmissionLossBeyondTheWaterEmptiesTheReachWithoutGoingNegative) {
  auto m = routing_model();
  Channel c;
  c.k = 1.e5;
  set_channel(*m, 1, c);
  m->rchstor(1) = 2000;
  set_inflow(*m, 1, 3000);
  set_route(*m, 1, 1, 4);
  rchinit(*m);
  rtday(*m);
  EXPECT_EQ(m->rtwtr, 0);
  EXPECT_EQ(m->rchstor(1), 0);
  EXPECT_FLOAT_EQ(m->rttlc, 5000);
}

// The depth of the first step of 0.01 m whose Manning flow reaches the flow.
TEST(DepthSearch, FindsTheFirstCentimetreThatCarriesTheFlow) {
  auto m = routing_model();
  const double z = 2, b = 6, n = 0.04, s = 0.001;
  for (double q : {0.05, 1.0, 4.0}) {
    SCOPED_TRACE(q);
    const ChannelFlow f = daily_depth(*m, 1, static_cast<float>(q));
    auto flow = [&](double d) {
      const double a = (b + z * d) * d;
      return manning(a, a / (b + 2 * d * std::sqrt(5.0)), n, s);
    };
    EXPECT_GE(flow(f.depth), q * (1 - 1.e-5));
    EXPECT_LT(flow(f.depth - 0.01), q);
    EXPECT_FLOAT_EQ(m->rchdep, f.depth);
    EXPECT_FLOAT_EQ(m->rcharea, static_cast<float>((b + z * f.depth) * f.depth));
    EXPECT_FLOAT_EQ(f.top_width, static_cast<float>(b + 2 * f.depth * z));
  }
}

// Just above bankfull the flood plain's perimeter comes in at once, so
// the first centimetre over the bank carries less than the full channel:
// the depth lands well above bankfull + 0.01 m.
TEST(DepthSearch, FlowJustOverTheBankFillsTheFloodPlainDeeperThanOneCentimetre) {
  auto m = routing_model();
  const double w = 10, d = 1, b = 6, n = 0.04, s = 0.001;
  const double full_area = m->phi(1, 1), full_perimeter = b + 2 * d * std::sqrt(5.0);
  const double capacity = manning(full_area, full_area / full_perimeter, n, s);
  const double q = capacity * 1.001;
  auto over = [&](double above) {
    const double a = full_area + (5 * w + 4 * above) * above;
    return manning(a, a / (full_perimeter + 4 * w + 2 * above * 4.1231055), n, s);
  };
  double expected = 0.01;
  while (over(expected) < q) expected += 0.01;
  const ChannelFlow f = daily_depth(*m, 1, static_cast<float>(q));
  EXPECT_NEAR(f.depth, d + expected, 1.e-4);
  EXPECT_GT(f.depth, d + 0.05);
  EXPECT_FLOAT_EQ(f.top_width, static_cast<float>(5 * w + 8 * (f.depth - d)));
}

TEST(DepthSearch, StopsOnAFlowThatIsNotANumber) {
  auto m = routing_model();
  m->ch_s(2, 1) = -0.001f;  // Manning's square root of a negative slope
  const ChannelFlow f = daily_depth(*m, 1, 3);
  EXPECT_FLOAT_EQ(f.depth, 0.01f);
}

// The textbook case of a storage constant of 2.3 h, a weighting factor
// of 0.15 and one-hour steps.
TEST(Muskingum, CoefficientsOfTheTextbookExample) {
  const MuskingumCoefficients c = muskingum_coefficients(2.3f, 0.15f, 1);
  EXPECT_NEAR(c.c1, 0.0631, 5.e-5);
  EXPECT_NEAR(c.c2, 0.3442, 5.e-5);
  EXPECT_NEAR(c.c3, 0.5927, 5.e-5);
  EXPECT_NEAR(c.c1 + c.c2 + c.c3, 1, 1.e-6);
}

TEST(Muskingum, DailyRunMakesTheStorageWeightsSumToOne) {
  auto m = routing_model();
  m->irte = 1;
  m->msk_co1 = 3;
  m->msk_co2 = 1;
  set_inflow(*m, 1, 1.e5);
  set_route(*m, 1, 1, 4);
  route(*m);
  EXPECT_FLOAT_EQ(m->msk_co1, 0.75f);
  EXPECT_FLOAT_EQ(m->msk_co2, 0.25f);
  route(*m);
  EXPECT_FLOAT_EQ(m->msk_co1, 0.75f);
}

// With steps of two hours the losses of a steady flow are those of the
// same flow in one-hour steps, not half of them.
TEST(SubDailyRouting, LossesScaleWithTheStepLength) {
  for (int irte : {0, 1}) {
    SCOPED_TRACE(irte);
    double loss[2] = {0, 0};
    for (int idt : {60, 120}) {
      auto m = routing_model();
      hourly(*m);
      m->idt = idt;
      m->nstep = 1440 / idt;
      m->irte = irte;
      Channel c;
      c.k = 1;
      c.length = 20;
      set_channel(*m, 1, c);
      m->sub_pet(1) = 5;
      for (int day = 0; day < 6; ++day) {
        for (int k = 1; k <= m->nstep; ++k) m->hhvaroute(slot::kWater, 1, k) = 8.64e5f / m->nstep;
        m->varoute(slot::kWater, 1) = 8.64e5f;
        set_route(*m, 1, 1, 4);
        route(*m);
      }
      loss[idt / 120] = m->rttlc + m->rtevp;
    }
    ASSERT_GT(loss[0], 0);
    EXPECT_NEAR(loss[1] / loss[0], 1, 0.1);
  }
}

TEST(SubDailyRouting, MuskingumReleasesALastStorageBelowTenCubicMetres) {
  auto m = routing_model();
  hourly(*m);
  m->irte = 1;
  for (int k = 1; k <= 24; ++k) m->hhvaroute(slot::kWater, 1, k) = k <= 3 ? 2.f : 0.f;
  m->varoute(slot::kWater, 1) = 6;
  set_route(*m, 1, 1, 4);
  route(*m);
  EXPECT_EQ(m->rchstor(1), 0);
  EXPECT_NEAR(m->varoute(slot::kWater, 4), 6, 1.e-4);
}

TEST(SubDailyRouting, VariableStorageKeepsWaterThatDoesNotFlow) {
  auto m = routing_model();
  hourly(*m);
  m->ch_n(2, 1) = std::numeric_limits<float>::infinity();  // no flow
  for (int k = 1; k <= 24; ++k) m->hhvaroute(slot::kWater, 1, k) = 100;
  m->varoute(slot::kWater, 1) = 2400;
  set_route(*m, 1, 1, 4);
  route(*m);
  EXPECT_FLOAT_EQ(m->rchstor(1) + m->varoute(slot::kWater, 4) + m->rttlc + m->rtevp, 2400);
}

}  // namespace
}  // namespace ws

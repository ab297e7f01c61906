// The transfer command: water and loads moved between reaches and
// reservoirs by season and rule, with nothing lost on the way.
#include <gtest/gtest.h>

#include <array>

#include "routing/routing.h"
#include "routing/routing_fixture.h"
#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"

namespace ws {
namespace {

// Outflow entries of the reach's daily record and the monthly sums that
// add them up.
constexpr std::array<std::array<int, 2>, 17> kOutflow = {{{2, 2},
                                                          {6, 4},
                                                          {9, 7},
                                                          {11, 9},
                                                          {13, 16},
                                                          {15, 33},
                                                          {17, 35},
                                                          {19, 18},
                                                          {21, 31},
                                                          {23, 37},
                                                          {25, 39},
                                                          {27, 20},
                                                          {29, 22},
                                                          {38, 40},
                                                          {39, 41},
                                                          {40, 12},
                                                          {41, 13}}};

// Reach 1 routed today with 86400 m3 (1 m3/s) into hydrograph 4, its
// daily record and monthly sums filled; transfer 1 takes from hydrograph 4.
void routed_source(Model& m) {
  m.varoute(slot::kWater, 4) = 86400;
  for (int s = slot::kSediment; s <= slot::kCount; ++s) m.varoute(s, 4) = static_cast<float>(s);
  for (int e = 1; e <= 62; ++e) m.rchdy(e, 1) = static_cast<float>(e);
  m.rchdy(2, 1) = 1;
  for (int e = 1; e <= 62; ++e) m.rchmono(e, 1) = 1000;
  m.mo_transb(1) = 1;
  m.mo_transe(1) = 12;
  m.ih_tran(1) = 4;
}

// Transfer 1 out of source n (reach unless from_reservoir) to
// destination d (reach unless to_reservoir) by rule and amount.
void set_transfer(Model& m, int rule, float amount, int d = 2, bool to_reservoir = false, bool from_reservoir = false,
                  int n = 1) {
  m.icode = 4;
  m.ihout = from_reservoir ? 2 : 1;
  m.inum1 = n;
  m.inum2 = to_reservoir ? 2 : 1;
  m.inum3 = d;
  m.inum4 = rule;
  m.inum5 = 1;
  m.rnum1 = amount;
}

TEST(Transfer, QuarterOfAReachOutflowMovesWithItsLoadsAndNothingIsLost) {
  auto m = routing_model();
  routed_source(*m);
  set_transfer(*m, 1, 0.25f);
  transfer(*m);
  EXPECT_FLOAT_EQ(m->varoute(slot::kWater, 4), 64800);
  EXPECT_FLOAT_EQ(m->vartran(slot::kWater, 2), 21600);
  for (int s = slot::kSediment; s <= slot::kCount; ++s) {
    EXPECT_FLOAT_EQ(m->varoute(s, 4), 0.75f * s) << s;
    EXPECT_FLOAT_EQ(m->varoute(s, 4) + m->vartran(s, 2), static_cast<float>(s)) << s;
  }
  for (const auto& e : kOutflow) {
    const float day = e[0] == 2 ? 1.f : static_cast<float>(e[0]);
    EXPECT_FLOAT_EQ(m->rchdy(e[0], 1), 0.75f * day) << e[0];
    EXPECT_FLOAT_EQ(m->rchmono(e[1], 1), 1000 - 0.25f * day) << e[1];
  }
  EXPECT_FLOAT_EQ(m->rchdy(42, 1), 0.75f * 42);
  // The inflow side of the record is left alone.
  EXPECT_FLOAT_EQ(m->rchdy(1, 1), 1);
  EXPECT_FLOAT_EQ(m->rchdy(8, 1), 8);
  EXPECT_FLOAT_EQ(m->rchmono(1, 1), 1000);
  // Nothing went to the reservoir of the same number.
  for (int s = 1; s <= slot::kCount; ++s) EXPECT_EQ(m->vartran_res(s, 2), 0);
}

TEST(Transfer, RulesAboveAVolumeAndAtMostAVolume) {
  struct Case {
    const char* what;
    int rule;
    float amount, moved;
  };
  const Case cases[] = {
      {"above 50000 m3", 2, 5.e4f, 36400},
      {"above more than the outflow: nothing", 2, 1.e5f, 0},
      {"at most 30000 m3", 3, 3.e4f, 3.e4f},
      {"at most more than the outflow: all of it", 3, 1.e6f, 86400},
      {"an unknown rule: nothing", 7, 0.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto m = routing_model();
    routed_source(*m);
    set_transfer(*m, c.rule, c.amount);
    transfer(*m);
    EXPECT_FLOAT_EQ(m->vartran(slot::kWater, 2), c.moved);
    EXPECT_FLOAT_EQ(m->varoute(slot::kWater, 4), 86400 - c.moved);
    if (c.moved == 86400) {
      for (int s = slot::kSediment; s <= slot::kCount; ++s) EXPECT_EQ(m->varoute(s, 4), 0) << s;
      EXPECT_EQ(m->rchdy(2, 1), 0);
    }
  }
}

TEST(Transfer, ActsOnlyInItsSeason) {
  struct Case {
    int first, last;
    std::array<bool, 12> acts;
  };
  const Case cases[] = {
      {11, 2, {true, true, false, false, false, false, false, false, false, false, true, true}},
      {4, 6, {false, false, false, true, true, true, false, false, false, false, false, false}},
      {5, 5, {true, true, true, true, true, true, true, true, true, true, true, true}},
  };
  for (const Case& c : cases) {
    for (int month = 1; month <= 12; ++month) {
      auto m = routing_model();
      routed_source(*m);
      m->mo_transb(1) = c.first;
      m->mo_transe(1) = c.last;
      m->i_mo = month;
      set_transfer(*m, 1, 0.5f);
      transfer(*m);
      EXPECT_EQ(m->vartran(slot::kWater, 2) > 0, c.acts[month - 1]) << c.first << "-" << c.last << " in " << month;
    }
  }
}

TEST(Transfer, DryReachSourceIsSkipped) {
  auto m = routing_model();
  routed_source(*m);
  m->rchdy(2, 1) = 0;
  set_transfer(*m, 3, 1000);
  transfer(*m);
  EXPECT_EQ(m->vartran(slot::kWater, 2), 0);
  EXPECT_FLOAT_EQ(m->varoute(slot::kWater, 4), 86400);
}

TEST(Transfer, StoresAddUpAndReachAndReservoirOfOneNumberKeepTheirOwn) {
  auto m = routing_model();
  routed_source(*m);
  set_transfer(*m, 3, 1000, 2);
  transfer(*m);
  set_transfer(*m, 3, 2000, 2);
  transfer(*m);
  set_transfer(*m, 3, 500, 2, true);
  transfer(*m);
  EXPECT_FLOAT_EQ(m->vartran(slot::kWater, 2), 3000);
  EXPECT_FLOAT_EQ(m->vartran_res(slot::kWater, 2), 500);
  EXPECT_FLOAT_EQ(m->varoute(slot::kWater, 4), 86400 - 3500);

  // Each takes its own on its next routing.
  m->varoute(slot::kWater, 6) = 10;
  take_transfers(*m, m->vartran, 2, 6);
  EXPECT_FLOAT_EQ(m->varoute(slot::kWater, 6), 3010);
  EXPECT_EQ(m->vartran(slot::kWater, 2), 0);
  EXPECT_FLOAT_EQ(m->vartran_res(slot::kWater, 2), 500);
}

TEST(Transfer, WaterFromAReservoirIsDeliveredWithItsLoads) {
  auto m = routing_model();
  m->mo_transb(1) = 1;
  m->mo_transe(1) = 12;
  m->res_vol(1) = 1.e6f;
  m->res_sed(1) = 2.e-5f;  // t/m3
  m->res_sil(1) = 2.e-5f;
  m->res_no3(1) = 400;
  m->res_solp(1) = 40;
  m->varoute(slot::kWater, 8) = 5000;  // the reservoir's outflow is left alone
  set_transfer(*m, 1, 0.1f, 3, false, true);
  transfer(*m);
  EXPECT_FLOAT_EQ(m->res_vol(1), 9.e5f);
  EXPECT_FLOAT_EQ(m->vartran(slot::kWater, 3), 1.e5f);
  EXPECT_FLOAT_EQ(m->vartran(slot::kSediment, 3), 2);
  EXPECT_FLOAT_EQ(m->vartran(slot::kSilt, 3), 2);
  EXPECT_FLOAT_EQ(m->vartran(slot::kNitrate, 3) + m->res_no3(1), 400);
  EXPECT_FLOAT_EQ(m->vartran(slot::kNitrate, 3), 40);
  EXPECT_FLOAT_EQ(m->vartran(slot::kSolubleP, 3), 4);
  EXPECT_FLOAT_EQ(m->varoute(slot::kWater, 8), 5000);

  // A fraction above 1 gives no more than the reservoir holds.
  set_transfer(*m, 1, 3, 2, true, true);
  transfer(*m);
  EXPECT_EQ(m->res_vol(1), 0);
  EXPECT_FLOAT_EQ(m->vartran_res(slot::kWater, 2), 9.e5f);
}

// In a sub-daily run the steps carry the water downstream: the source's
// steps lose what the day lost, and the destination's steps receive it.
TEST(Transfer, SubdailyStepsGiveAndReceiveTheWaterMoved) {
  auto m = routing_model();
  hourly(*m);
  routed_source(*m);
  for (int k = 1; k <= 24; ++k) {
    m->hhvaroute(slot::kWater, 4, k) = 3600;
    m->hhvaroute(slot::kNitrate, 4, k) = 0.5f;
    m->hhvaroute(slot::kWater, 6, k) = 100;
  }
  set_transfer(*m, 1, 0.25f);
  transfer(*m);
  double source = 0, moved = 0;
  for (int k = 1; k <= 24; ++k) source += m->hhvaroute(slot::kWater, 4, k);
  EXPECT_NEAR(source, m->varoute(slot::kWater, 4), 0.1);
  EXPECT_FLOAT_EQ(m->hhvaroute(slot::kNitrate, 4, 5), 0.375f);

  take_transfers(*m, m->vartran, 2, 6);
  for (int k = 1; k <= 24; ++k) moved += m->hhvaroute(slot::kWater, 6, k) - 100;
  EXPECT_NEAR(moved, 21600, 0.1);
  EXPECT_FLOAT_EQ(m->hhvaroute(slot::kNitrate, 6, 7), 6.f / 4 / 24);
}

// Water sent to a reach joins its inflow the next time it is routed.
TEST(Transfer, DestinationReachRoutesTheWaterSent) {
  auto m = routing_model();
  routed_source(*m);
  set_transfer(*m, 3, 4.e4f, 2);
  transfer(*m);
  m->varoute(slot::kWater, 1) = 1.e4f;
  set_route(*m, 2, 1, 5);
  route(*m);
  EXPECT_EQ(m->vartran(slot::kWater, 2), 0);
  EXPECT_NEAR(m->rchdy(1, 2) * 86400, 5.e4, 1);
  EXPECT_NEAR(m->varoute(slot::kWater, 5) + m->rchstor(2) + m->rttlc + m->rtevp, 5.e4, 1);
}

}  // namespace
}  // namespace ws

// The reach outflow step: outflow hydrograph, daily reach record, monthly
// sums and sub-daily step record.
#include <gtest/gtest.h>

#include "routing/routing_fixture.h"
#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"

namespace ws {
namespace {

// A routed day of reach 2 (inflow hydrograph 2, output 6): water,
// sediment by class, concentrations of the quality state, pesticide
// terms and the erosion entries a sediment method leaves.
void routed_day(Model& m) {
  // The last argument holds back 0.3 of the inflow, so the expected inflow amounts are 0.7 of
  // hydrograph 2.
  set_route(m, 2, 2, 6, 0.3f);
  for (int s = 1; s <= slot::kCount; ++s) m.varoute(s, 2) = 10 * s;
  // With 5000 m3 of outflow, a concentration in mg/l becomes a load in kg when multiplied by 5.
  m.rtwtr = 5000;
  // Over the 86400 s of a day these two losses are 0.001 and 0.002 m3/s.
  m.rtevp = 86.4f;
  m.rttlc = 172.8f;
  m.sedrch = 4;
  // The six size classes add up to the 4 of sedrch.
  m.rch_san = 0.5f;
  m.rch_sil = 1.5f;
  m.rch_cla = 1;
  m.rch_sag = 0.25f;
  m.rch_lag = 0.5f;
  m.rch_gra = 0.25f;
  m.organicn(2) = 1;
  m.organicp(2) = 2;
  m.nitraten(2) = 3;
  m.disolvp(2) = 4;
  m.chlora(2) = 5;
  m.ammonian(2) = 6;
  m.nitriten(2) = 7;
  m.rch_cbod(2) = 8;
  m.rch_dox(2) = 9;
  m.solpesto = 0.5f;
  m.sorpesto = 0.25f;
  m.ch_orgn(2) = 0.125f;
  m.ch_orgp(2) = 0.0625f;
  m.rch_bactp(2) = 11;
  m.rch_bactlp(2) = 12;
  // The seven pesticide terms run from 31 to 37 so that each can be recognised in daily entries 30
  // to 36, one above its entry number.
  m.reactw = 31;
  m.volatpst = 32;
  m.setlpst = 33;
  m.resuspst = 34;
  m.difus = 35;
  m.reactb = 36;
  m.bury = 37;
  m.sedpst_act(2) = 0.03f;
  m.sedpst_conc(2) = 2;
  m.tmpav(2) = 12;
  // These entries are set beforehand because the outflow step must leave them alone.
  for (int e = 55; e <= 59; ++e) m.rchdy(e, 2) = static_cast<float>(e);
}

TEST(ReachOutflow, DailyHydrographAndRecord) {
  auto m = routing_model();
  routed_day(*m);
  rtout(*m);
  auto out = [&](int s) { return m->varoute(s, 6); };
  // The share of an inflow slot that enters the reach: water in slot 2 gives 0.7 * 20 = 14.
  auto in = [&](int s) { return 0.7f * 10 * s; };
  auto r = [&](int e) { return m->rchdy(e, 2); };

  EXPECT_FLOAT_EQ(out(slot::kTemperature), 0.75f * 12 + 5);
  EXPECT_FLOAT_EQ(out(slot::kWater), 5000);
  EXPECT_FLOAT_EQ(out(slot::kSediment), 4);
  // The dissolved load of 5 kg and the 0.125 from eroded channel material leave together as 5.125.
  EXPECT_FLOAT_EQ(out(slot::kOrganicN), 1 * 5 + 0.125f);
  EXPECT_FLOAT_EQ(out(slot::kOrganicP), 2 * 5 + 0.0625f);
  const int conc_slot[] = {slot::kNitrate, slot::kSolubleP, slot::kChlorophyllA, slot::kAmmonium,
                           slot::kNitrite, slot::kCbod, slot::kDissolvedOxygen};
  const float conc[] = {3, 4, 5, 6, 7, 8, 9};
  for (int k = 0; k < 7; ++k) EXPECT_FLOAT_EQ(out(conc_slot[k]), conc[k] * 5) << "slot " << conc_slot[k];
  // The pesticide concentrations are multiplied by the full 5000 m3, without the division by 1000
  // used for the nutrients.
  EXPECT_FLOAT_EQ(out(slot::kSolublePesticide), 2500);
  EXPECT_FLOAT_EQ(out(slot::kSorbedPesticide), 1250);
  // Bacteria stay concentrations and are not scaled by the water.
  EXPECT_FLOAT_EQ(out(slot::kPersistentBacteria), 11);
  EXPECT_FLOAT_EQ(out(slot::kLessPersistentBacteria), 12);
  for (int s = slot::kMetal1; s <= slot::kMetal3; ++s) EXPECT_FLOAT_EQ(out(s), in(s)) << "metals pass unchanged";
  const float classes[] = {0.5f, 1.5f, 1, 0.25f, 0.5f, 0.25f};
  for (int s = slot::kSand; s <= slot::kGravel; ++s) EXPECT_FLOAT_EQ(out(s), classes[s - slot::kSand]);
  const int empty[] = {8, 9, 10, slot::kSurfaceRunoff, slot::kLateralFlow, slot::kTileFlow, slot::kGroundwaterFlow,
                       slot::kCount};  // slots 8 to 10 and the last are never used
  for (int s : empty) EXPECT_EQ(out(s), 0) << "slot " << s;

  EXPECT_FLOAT_EQ(r(1), in(slot::kWater) / 86400);
  EXPECT_FLOAT_EQ(r(2), 5000.f / 86400);
  EXPECT_FLOAT_EQ(r(3), 0.001f);
  EXPECT_FLOAT_EQ(r(4), 0.002f);
  EXPECT_FLOAT_EQ(r(5), in(slot::kSediment));
  EXPECT_FLOAT_EQ(r(6), 4);
  // 4 t in 5000 m3 is 4 / 5000 * 1e6 = 800 mg/l.
  EXPECT_FLOAT_EQ(r(7), 800);
  const int pair_slot[] = {slot::kOrganicN, slot::kOrganicP, slot::kNitrate, slot::kAmmonium,
                           slot::kNitrite, slot::kSolubleP, slot::kChlorophyllA, slot::kCbod,
                           slot::kDissolvedOxygen, slot::kSolublePesticide, slot::kSorbedPesticide};
  // Each quantity takes two entries, inflow first and outflow next: organic N has 8 and 9, sorbed
  // pesticide 28 and 29.
  for (int p = 0; p < 11; ++p) {
    EXPECT_FLOAT_EQ(r(8 + 2 * p), in(pair_slot[p])) << "entry " << 8 + 2 * p;
    EXPECT_FLOAT_EQ(r(9 + 2 * p), out(pair_slot[p])) << "entry " << 9 + 2 * p;
  }
  // Only entry 34, the diffusion term, is recorded with its sign reversed.
  for (int e = 30; e <= 36; ++e) EXPECT_FLOAT_EQ(r(e), e == 34 ? -35.f : static_cast<float>(e + 1));
  // 50000 * 0.03 * 2 = 3000.
  EXPECT_FLOAT_EQ(r(37), 10 * 5 * 1000 * 0.03f * 2);
  EXPECT_FLOAT_EQ(r(38), 11);
  EXPECT_FLOAT_EQ(r(39), 12);
  for (int e = 40; e <= 42; ++e) EXPECT_FLOAT_EQ(r(e), in(slot::kMetal1 + e - 40));
  // The simplified sediment method reports all its sediment as silt.
  for (int e = 43; e <= 54; ++e) {
    if (e == 45 || e == 46) continue;
    EXPECT_EQ(r(e), 0) << "entry " << e;
  }
  EXPECT_FLOAT_EQ(r(45), in(slot::kSediment));
  // The record shows the whole 4 t as silt, although the outflow hydrograph keeps its own silt
  // value of 1.5.
  EXPECT_FLOAT_EQ(r(46), 4);
  for (int e = 55; e <= 59; ++e) EXPECT_FLOAT_EQ(r(e), static_cast<float>(e)) << "left as the sediment step set it";
  EXPECT_FLOAT_EQ(r(60), out(slot::kTemperature));
}

// The water temperature the reach passes on and prints: 5 + 0.75 x the
// air's over the reach, never below freezing.
TEST(ReachOutflow, WaterTemperatureStaysAtFreezingInTheCold) {
  // The fourth air temperature lies just above the point where 5 + 0.75 * air reaches zero; the
  // last two would give -11.575 and -25 without the lower limit.
  const float air[] = {12, 0, -6, -6.6666f, -22.1f, -40};
  const float water[] = {14, 5, 0.5f, 0, 0, 0};
  for (int n = 0; n < 6; ++n) {
    SCOPED_TRACE(air[n]);
    auto m = routing_model();
    routed_day(*m);
    m->tmpav(2) = air[n];
    rtout(*m);
    EXPECT_NEAR(m->varoute(slot::kTemperature, 6), water[n], 1e-4);
    EXPECT_GE(m->varoute(slot::kTemperature, 6), 0);
    // Exact equality is required, since the record must carry the same limited value as the
    // hydrograph.
    EXPECT_EQ(m->rchdy(60, 2), m->varoute(slot::kTemperature, 6));
  }
}

TEST(ReachOutflow, SizeClassesOfTheOtherSedimentMethods) {
  auto m = routing_model();
  routed_day(*m);
  m->ch_eqn(2) = 2;
  rtout(*m);
  for (int s = slot::kSand; s <= slot::kGravel; ++s) {
    // The classes follow one another in slots and in entry pairs, from sand in 43 and 44 to gravel
    // in 53 and 54.
    EXPECT_FLOAT_EQ(m->rchdy(43 + 2 * (s - slot::kSand), 2), 0.7f * 10 * s);
    EXPECT_FLOAT_EQ(m->rchdy(44 + 2 * (s - slot::kSand), 2), m->varoute(s, 6));
  }
}

TEST(ReachOutflow, SedimentConcentrationIsCappedAndNeedsWater) {
  struct Case {
    float water, sediment, concentration;
  };
  // The first case has too little water for a concentration and gives 0. The second would be 3 /
  // 0.02 * 1e6 = 150 million and is capped at 200000. The third is the plain quotient, 3.
  for (const Case& c : {Case{0.01f, 3, 0}, Case{0.02f, 3, 200000}, Case{1.e6f, 3, 3}}) {
    auto m = routing_model();
    routed_day(*m);
    // Water and sediment are replaced after routed_day, which would otherwise set them back to
    // 5000 and 4.
    m->rtwtr = c.water;
    m->sedrch = c.sediment;
    rtout(*m);
    EXPECT_FLOAT_EQ(m->rchdy(7, 2), c.concentration) << c.water;
  }
}

// Each monthly sum takes its entry of the daily record, in the order of
// the reach totals; entry 37 (pesticide in the bed) is not summed.
TEST(ReachOutflow, MonthlySumsInTheOrderOfTheReachTotals) {
  // The index is the number of the monthly sum and the value its daily entry, with index 0 unused:
  // sum 3 takes entry 5, sum 10 takes entry 3. Entry 60, the water temperature, is left out as
  // well as 37.
  const int from[59] = {0,  1,  2,  5,  6,  7,  8,  9,  10, 11, 3,  4,  40, 41, 42, 12, 13, 18, 19, 26,
                        27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 20, 21, 14, 15, 16, 17, 22, 23, 24, 25,
                        38, 39, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59};
  auto m = routing_model();
  routed_day(*m);
  // The simplified method would leave ten of the entries 43 to 54 at zero, where a mixed-up order
  // would not show.
  m->ch_eqn(2) = 1;
  m->rchmono(3, 2) = 100;  // sums go on from what the month holds
  rtout(*m);
  for (int e = 1; e <= 58; ++e) {
    // Sum 3 is the sediment inflow, so it ends at 100 + 21 = 121.
    const float before = e == 3 ? 100.f : 0.f;
    EXPECT_FLOAT_EQ(m->rchmono(e, 2), before + m->rchdy(from[e], 2)) << "sum " << e;
  }
  // Sum 58 is the last one filled; the element after it must stay untouched.
  EXPECT_EQ(m->rchmono(59, 2), 0);
}

TEST(ReachOutflow, SubDailyStepsCarryTheLoadsAndTheDaySumsThem) {
  auto m = routing_model();
  hourly(*m);
  m->iprint = 3;
  routed_day(*m);
  for (int k = 1; k <= 24; ++k) {
    // The 24 step volumes add up to 2400 + 300 = 2700 m3, unlike the 5000 of the daily value, so a
    // day built from the wrong source is noticed.
    m->hrtwtr(k) = 100.f + k;
    m->hsedyld(k) = 0.01f * k;
    m->hrtevp(k) = 3.6f;
    m->hrttlc(k) = 7.2f;
    m->horgn(k) = 1;
    m->hno3(k) = 2;
    m->hsolpst(k) = 0.5f;
    m->hbactp(k) = 40;
    // Step temperatures come from the subbasin's step values, 11 to 34 here, not from the 14 that
    // the day's air temperature gives.
    m->sub_hhwtmp(2, k) = 10.f + k;
    for (int s = 1; s <= slot::kCount; ++s) m->hhvaroute(s, 2, k) = s + 0.5f * k;
  }
  rtout(*m);
  double orgn = 0, no3 = 0, pest = 0;
  for (int k = 1; k <= 24; ++k) {
    const float w = 100.f + k;
    EXPECT_FLOAT_EQ(m->hhvaroute(slot::kWater, 6, k), w);
    EXPECT_FLOAT_EQ(m->hhvaroute(slot::kSediment, 6, k), 0.01f * k);
    EXPECT_FLOAT_EQ(m->hhvaroute(slot::kTemperature, 6, k), 10.f + k);
    EXPECT_FLOAT_EQ(m->hhvaroute(slot::kPersistentBacteria, 6, k), 40);
    EXPECT_FLOAT_EQ(m->hhvaroute(slot::kMetal2, 6, k), 0.7f * (21 + 0.5f * k));
    // The size classes and the flow components are not carried in the steps.
    for (int s = slot::kSand; s <= slot::kCount; ++s) EXPECT_EQ(m->hhvaroute(s, 6, k), 0);
    orgn += m->hhvaroute(slot::kOrganicN, 6, k);
    no3 += m->hhvaroute(slot::kNitrate, 6, k);
    pest += m->hhvaroute(slot::kSolublePesticide, 6, k);
    // Step rates divide by the 3600 s of an hour: in step 1, 0.7 * 2.5 / 3600.
    EXPECT_FLOAT_EQ(m->rchhr(1, 2, k), 0.7f * (2 + 0.5f * k) / 3600);
    EXPECT_FLOAT_EQ(m->rchhr(2, 2, k), w / 3600);
    EXPECT_FLOAT_EQ(m->rchhr(3, 2, k), 0.001f);
    EXPECT_FLOAT_EQ(m->rchhr(4, 2, k), 0.002f);
    EXPECT_FLOAT_EQ(m->rchhr(5, 2, k), 0.7f * (3 + 0.5f * k));
    EXPECT_FLOAT_EQ(m->rchhr(6, 2, k), 0.01f * k);
    // In step 1 this is 0.01 / 101 * 1e6, about 99 mg/l.
    EXPECT_FLOAT_EQ(m->rchhr(7, 2, k), 0.01f * k / w * 1.e6f);
  }
  // The eroded material's organic N leaves spread over the steps.
  EXPECT_NEAR(orgn, 2700 / 1000.0 + 0.125, 1.e-5);
  // The day's loads are the sums over the steps: 2.825 for organic N, where the daily
  // concentration would have given 5.125. Nitrate is 2 * 2.7 = 5.4 and soluble pesticide 0.5 *
  // 2700 = 1350.
  EXPECT_FLOAT_EQ(m->varoute(slot::kOrganicN, 6), static_cast<float>(orgn));
  EXPECT_FLOAT_EQ(m->varoute(slot::kNitrate, 6), static_cast<float>(no3));
  EXPECT_FLOAT_EQ(m->varoute(slot::kSolublePesticide, 6), static_cast<float>(pest));
  // The daily record takes the summed load too, so it agrees with the hydrograph.
  EXPECT_FLOAT_EQ(m->rchdy(9, 2), m->varoute(slot::kOrganicN, 6));
}

}  // namespace
}  // namespace ws

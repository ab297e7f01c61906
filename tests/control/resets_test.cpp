// The start-of-day reset clears the day's values over their whole extent,
// the band weather of the HRUs with elevation bands, and leaves to the
// start of each HRU's and each reach's day the values written there; the
// start-of-year reset clears the monthly tables once per run, at the first
// printed year.
#include <gtest/gtest.h>

#include "control/run_control.h"
#include "control_fixture.h"
#include "land/hydrology/hydrology.h"
#include "routing/routing_steps.h"

namespace ws {
namespace {

TEST(StartOfDay, ClearsTheDaysValuesOverTheirWholeExtentAndSetsNoStress) {
  auto m = small_model();
  Model& s = *m;
  // Entries beyond the objects in use too: tmpav past the HRUs, sub_pet,
  // rchdy past the subbasins.
  for (auto* a : {&s.tmx, &s.subp, &s.surfq, &s.sedyld, &s.lagyld, &s.surqno3, &s.nplnt, &s.cbodu, &s.sedc_d,
                  &s.rspc_d, &s.strsa, &s.strstmp})
    a->fill(7);
  for (auto* a : {&s.tmpav, &s.sub_subp, &s.sub_pet, &s.sub_wtmp, &s.ubnrunoff, &s.ubntss}) a->fill(7);
  for (auto* a : {&s.sol_prk, &s.flat, &s.frad, &s.rainsub, &s.pst_surq, &s.sub_hhqd, &s.sub_hhwtmp,
                  &s.wpstdayo, &s.rchdy})
    a->fill(7);
  s.wshddayo.fill(7);
  s.irr_flag.fill(1);
  s.petmeas = 7;
  // Values that carry over from day to day.
  s.varoute.fill(5);
  s.strsw.fill(0.5f);
  s.hrumono.fill(5);
  s.i_mo = 4;
  s.mo_chk = 3;

  sim_initday(s);

  for (auto* a : {&s.tmx, &s.subp, &s.surfq, &s.sedyld, &s.lagyld, &s.surqno3, &s.nplnt, &s.cbodu, &s.sedc_d,
                  &s.rspc_d})
    EXPECT_TRUE(all_equal(*a, 0.0f)) << a->name();
  for (auto* a : {&s.tmpav, &s.sub_subp, &s.sub_pet, &s.sub_wtmp, &s.ubnrunoff, &s.ubntss})
    EXPECT_TRUE(all_equal(*a, 0.0f)) << a->name();
  for (auto* a : {&s.sol_prk, &s.flat, &s.frad, &s.rainsub, &s.pst_surq, &s.sub_hhqd, &s.sub_hhwtmp,
                  &s.wpstdayo, &s.rchdy})
    EXPECT_TRUE(all_equal(*a, 0.0f)) << a->name();
  EXPECT_TRUE(all_equal(s.wshddayo, 0.0f));
  EXPECT_TRUE(all_equal(s.irr_flag, 0));
  EXPECT_EQ(s.petmeas, 0);
  for (auto* a : {&s.strsa, &s.strsn, &s.strsp, &s.strstmp}) EXPECT_TRUE(all_equal(*a, 1.0f)) << a->name();
  EXPECT_EQ(s.tmpav.size(), 4u) << "tmpav reaches past the two HRUs";

  EXPECT_TRUE(all_equal(s.varoute, 5.0f));
  EXPECT_TRUE(all_equal(s.strsw, 0.5f));
  EXPECT_TRUE(all_equal(s.hrumono, 5.0f));
  EXPECT_EQ(s.mo_chk, 4);
}

// Yesterday's band precipitation must not fall again on a dry day: the
// weather step writes a band's precipitation on wet days only.
TEST(StartOfDay, ClearsTheBandWeatherOfTheHrusOfSubbasinsWithBands) {
  auto m = small_model();
  Model& s = *m;
  s.elevb(1, 1) = 300;
  s.elevb_fr(1, 1) = 0.6f;
  s.elevb(2, 1) = 500;
  s.elevb_fr(2, 1) = 0.4f;
  for (auto* a : {&s.tmxband, &s.tavband, &s.pcpband})
    for (long b = 1; b <= a->extent(1); ++b) (*a)(b, 1) = 7;

  sim_initday(s);

  for (auto* a : {&s.tmxband, &s.tavband, &s.pcpband})
    for (long b = 1; b <= a->extent(1); ++b) EXPECT_EQ((*a)(b, 1), 0.0f) << a->name() << " band " << b;
}

// Each HRU's pesticide loads of the day are cleared where its day begins:
// the loads of the HRUs whose day has run stay for the day's report.
TEST(StartOfHruDay, ClearsTheHrusOwnPesticideLoadsOnly) {
  auto m = small_model();
  Model& s = *m;
  s.hrupstd.fill(7);
  s.ihru = 2;

  varinit(s);

  for (long k = 1; k <= s.hrupstd.extent(1); ++k)
    for (long v = 1; v <= s.hrupstd.extent(2); ++v) {
      EXPECT_EQ(s.hrupstd(k, v, 2), 0.0f) << "pesticide " << k << " value " << v;
      EXPECT_EQ(s.hrupstd(k, v, 1), 7.0f) << "HRU 1, pesticide " << k << " value " << v;
    }
}

// A sub-daily run clears the step values of the reach being routed, and
// only its step records: the reaches routed before it keep theirs for the
// day's sub-daily report.
TEST(StartOfReachDay, ClearsTheStepRecordsOfTheReachInASubdailyRun) {
  auto m = small_model();
  Model& s = *m;
  s.ievent = 1;
  s.rchhr.fill(7);
  for (auto* a : {&s.hrtwtr, &s.hsedyld, &s.hbactlp}) a->fill(7);
  s.inum1 = 2;
  s.inum2 = 2;
  s.ihout = 2;

  rchinit(s);

  for (long k = 1; k <= s.rchhr.extent(3); ++k)
    for (long v = 1; v <= s.rchhr.extent(1); ++v) {
      EXPECT_EQ(s.rchhr(v, 2, k), 0.0f) << "value " << v << " step " << k;
      EXPECT_EQ(s.rchhr(v, 1, k), 7.0f) << "reach 1, value " << v << " step " << k;
    }
  for (auto* a : {&s.hrtwtr, &s.hsedyld, &s.hbactlp}) EXPECT_TRUE(all_equal(*a, 0.0f)) << a->name();
}

TEST(StartOfYear, ClearsTheMonthlyTablesOnceAtTheFirstPrintedYear) {
  auto m = small_model();
  Model& s = *m;
  s.nyskip = 2;
  auto fill_tables = [&s] {
    for (auto* a : {&s.hrumono, &s.wtrmon, &s.submono, &s.rchmono, &s.resoutm}) a->fill(3);
    for (auto* a : {&s.yldaa, &s.bio_aams, &s.lai_aamx, &s.anano3, &s.yldanu, &s.bio_yrms, &s.lai_yrmx})
      a->fill(3);
  };
  auto monthly_cleared = [&s] {
    bool all = true;
    for (auto* a : {&s.hrumono, &s.wtrmon, &s.submono, &s.rchmono, &s.resoutm}) all = all && all_equal(*a, 0.0f);
    for (auto* a : {&s.yldaa, &s.bio_aams, &s.lai_aamx}) all = all && all_equal(*a, 0.0f);
    return all;
  };
  const bool expected_clear[] = {false, false, true, false, false};
  for (int year = 1; year <= 5; ++year) {
    s.curyr = year;
    fill_tables();
    sim_inityr(s);
    EXPECT_EQ(monthly_cleared(), expected_clear[year - 1]) << "year " << year;
    EXPECT_EQ(s.iskip, year >= 3 ? 1 : 0);
    for (auto* a : {&s.anano3, &s.yldanu, &s.bio_yrms, &s.lai_yrmx}) EXPECT_TRUE(all_equal(*a, 0.0f)) << a->name();
  }

  // The next run of the execution starts with iskip 0 and clears again.
  s.iskip = 0;
  s.nyskip = 0;
  s.curyr = 1;
  fill_tables();
  sim_inityr(s);
  EXPECT_TRUE(monthly_cleared());
}

}  // namespace
}  // namespace ws

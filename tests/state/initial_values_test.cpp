// Initial values of the record after allocation: the non-zero start
// values, the resets of the counts that served as extents, zeros and
// blanks everywhere else, and the fixed-size tables that exist before.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "state/allocate.h"
#include "state/model.h"
#include "state_fixture.h"

namespace ws {
namespace {

// Four of the tests build a fresh record with counted_model, set the counts they care about, call
// allocate_parms once and then read the fields back. The last one looks at a Model that was never
// allocated. Counts must be set before the call, since the arrays take their extents from them.
// Where many fields are checked, the test walks a table of Expect rows, each pairing a text with a
// predicate on the model, and no test shares a record with another.
struct Expect {
  const char* what;
  std::function<bool(const Model&)> holds;
};

// Expands to both initialisers of one Expect row, the text and the predicate. all_equal starts
// from true and so holds for an array without elements; the size test makes a row fail if its
// array was never allocated or has a zero extent.
#define ALL(a, v) #a " is " #v, [](const Model& m) { return m.a.size() > 0 && all_equal(m.a, v); }
// The comparison is exact here and in ALL, so fractional values need their f suffix: a float set
// to 0.8f does not equal the double 0.8.
#define IS(x, v) #x " is " #v, [](const Model& m) { return m.x == v; }

TEST(InitialValues, NonZeroStartValues) {
  auto m = counted_model();
  // The last rows of the table index up to these counts, as idplrot(4, 3) does with mcr 4 and mhru
  // 3, and ifirstpcp(5) with mrg 5. Lowering a count here means changing those rows too.
  m->mhru = 3;
  m->msub = 2;
  m->mcr = 4;
  m->mrg = 5;
  m->mrech = 2;
  m->mrecd = 3;
  m->mpilo = 2;
  m->mhyd = 6;
  m->nstep = 25;
  allocate_parms(*m);
  const Expect table[] = {
      {IS(mvaro, 33)},
      {IS(mhruo, 78)},
      {IS(mrcho, 62)},
      {IS(msubo, 22)},
      {IS(mstdo, 113)},
      {IS(npmx, 1)},
      {IS(no_lup, 1)},
      {IS(iuh, 1)},
      {IS(ifirstatmo, 1)},
      {IS(ifirsth, 1)},
      {IS(ifirsts, 1)},
      {IS(ifirstw, 1)},
      {IS(ifirstpet, 1)},
      {IS(r2adj_bsn, 1.0f)},
      {IS(uhalpha, 1.0f)},
      {IS(dorm_hr, -1.0f)},
      {ALL(ranrns_hru, 20.0f)},
      {ALL(wtab, 0.8f)},
      {ALL(npcp, 1)},
      {ALL(idplrot, 1)},
      {ALL(nop, 1)},
      {ALL(ioper, 1)},
      {ALL(imp_trig, 1)},
      {ALL(strsw, 1.0f)},
      {ALL(irrefm, 1.0f)},
      {ALL(auto_nstrs, -1.0f)},
      {ALL(pot_k, -1.0f)},
      {ALL(ifirstpcp, 1)},
      {ALL(ifirstt, 1)},
      {ALL(ireg, 1)},
      {ALL(irelh, 1)},
      {ALL(pcf, 1.0f)},
      {ALL(ft_por, 0.4f)},
      {ALL(dtp_cdis, 1.0f)},
      {ALL(hrnopcp, 100.0f)},
      {ALL(ifirsthr, 1)},
      {ALL(ifirstr, 1)},
      {ALL(ifirsta, 1)},
      {ALL(inum8s, 1)},
      {"hrnopcp step 0 is 100", [](const Model& m) { return m.hrnopcp(2, 0) == 100.0f; }},
      {"idplrot covers every rotation entry", [](const Model& m) { return m.idplrot(4, 3) == 1; }},
      {"ifirstpcp covers every gage record", [](const Model& m) { return m.ifirstpcp(5) == 1; }},
  };
  // EXPECT rather than ASSERT, so one run reports every row that fails, each by its text.
  for (const Expect& e : table) EXPECT_TRUE(e.holds(*m)) << e.what;
}

TEST(InitialValues, MonthEndTables) {
  auto m = counted_model();
  allocate_parms(*m);
  // Days before the start of each month, with the length of the year as the 13th entry. The tables
  // count from 1 and this array from 0: k = 3 reads leap[2] = 60, the 31 + 29 days before March,
  // and 59 in a common year.
  const int leap[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
  for (int k = 1; k <= 13; ++k) {
    // The table in use starts out as the leap-year one; the example weather test copies
    // ndays_noleap over it before running common years.
    EXPECT_EQ(m->ndays(k), leap[k - 1]) << k;
    EXPECT_EQ(m->ndays_leap(k), leap[k - 1]) << k;
    // A common year ends each month from February on one day earlier.
    EXPECT_EQ(m->ndays_noleap(k), leap[k - 1] - (k >= 3 ? 1 : 0)) << k;
  }
}

TEST(InitialValues, EverythingElseIsZeroOrBlank) {
  auto m = counted_model();
  m->mhru = 3;
  m->mlyr = 5;
  allocate_parms(*m);
  const Expect table[] = {
      {ALL(sol_no3, 0.0f)},
      {ALL(tillage_switch, 0)},
      {ALL(tillage_depth, 0.0f)},
      {ALL(tillage_days, 0)},
      {ALL(tillage_factor, 0.0f)},
      {ALL(hqdsave, 0.0f)},
      {ALL(surf_bs, 0.0f)},
      {ALL(wgnold, 0.0f)},
      {ALL(sol_pst, 0.0f)},
      {ALL(nopmx, 0)},
      {ALL(dtp_weirtype, 0)},
      {ALL(orig_solno3, 0.0f)},
      {ALL(subnum, FixedString<5>())},
      {ALL(kirr, FixedString<1>())},
      {ALL(ri_nirr, FixedString<4>())},
      {ALL(cpnm, FixedString<4>())},
      {ALL(values, 0)},
      {ALL(ivar_orig, 0)},
      {IS(ogen, 0)},
      {IS(sftmp, 0.0f)},
  };
  for (const Expect& e : table) EXPECT_TRUE(e.holds(*m)) << e.what;
  EXPECT_TRUE(m->atmofile.blank());
  EXPECT_TRUE(m->septdb.blank());
}

// The schedule counts read 1 once they have sized their arrays; the
// control-file switches the counting pass has read are cleared for the
// control-file reader; the other counts and the title keep their values.
TEST(InitialValues, CountsAndSwitchesResetAfterAllocation) {
  auto m = counted_model();
  // Fields expected to be reset start at some other value, such as mcr at 6 against 1 afterwards;
  // otherwise a reset could not be told from a field left alone.
  m->mhru = 2;
  m->mcr = 6;
  m->iopera = 31;
  m->nstep = 25;
  m->idt = 60;
  m->nbyr = 5;
  m->myr = 7;
  m->nrgage = 2;
  m->nrtot = 12;
  m->nttot = 4;
  m->nwtot = 1;
  m->ia_b = 1;
  m->septdb = "septwq.dat";
  m->ievent = 1;
  m->title(1) = "Test";
  allocate_parms(*m);
  EXPECT_EQ(m->mcr, 1);
  EXPECT_EQ(m->iopera, 1);
  EXPECT_EQ(m->nstep, 0);
  EXPECT_EQ(m->idt, 0);
  EXPECT_EQ(m->nbyr, 0);
  EXPECT_EQ(m->nrgage, 0);
  EXPECT_EQ(m->nrtot, 0);
  EXPECT_EQ(m->nttot, 0);
  EXPECT_EQ(m->nwtot, 0);
  EXPECT_EQ(m->ia_b, 0);
  EXPECT_TRUE(m->septdb.blank());
  // The arrays keep the counted extents.
  EXPECT_EQ(m->ncrops.extent(1), 6);
  // The extent is 31 although iopera now reads 1, which shows that the count was used before it
  // was reset. After allocation the length has to come from the array, not from the count.
  EXPECT_EQ(m->phu_op.extent(1), 31);
  EXPECT_EQ(m->hhqday.extent(1), 25);
  // Sized by myr, which is 7, and not by nbyr, which was 5.
  EXPECT_EQ(m->floyr.extent(2), 7);
  EXPECT_EQ(m->myr, 7);
  EXPECT_EQ(m->mhru, 2);
  EXPECT_EQ(m->ievent, 1);
  EXPECT_EQ(m->title(1), "Test");
}

// The fixed-size tables exist before allocation, with their lengths.
TEST(InitialValues, FixedTablesExistFromTheStart) {
  Model m;
  // Writing and reading back the last entry shows that the index runs from 1 up to and including
  // the length.
  m.title(60) = "end";
  m.cpnm(5000) = "WATR";
  m.fname(50) = "lup_last.dat";
  EXPECT_EQ(m.title(60), "end");
  EXPECT_EQ(m.cpnm(5000), "WATR");
  EXPECT_EQ(m.fname(50), "lup_last.dat");
  EXPECT_EQ(m.pname.size(), 300u);
  EXPECT_EQ(m.fertnm.size(), 200u);
  EXPECT_EQ(m.tillnm.size(), 550u);
  EXPECT_EQ(m.urbname.size(), 1000u);
  EXPECT_EQ(m.rfile.size(), 18u);
  EXPECT_EQ(m.tfile.size(), 18u);
  EXPECT_EQ(m.ida_lup.size(), 100u);
  EXPECT_EQ(m.iyr_lup.size(), 100u);
  EXPECT_EQ(m.mo_transb.size(), 100u);
  EXPECT_EQ(m.ih_tran.size(), 100u);
  EXPECT_EQ(m.heds.size(), 78u);
  EXPECT_EQ(m.hedb.size(), 22u);
  EXPECT_EQ(m.hedr.size(), 46u);
  EXPECT_EQ(m.hedrsv.size(), 41u);
  EXPECT_EQ(m.hedwtr.size(), 40u);
  EXPECT_EQ(m.wshddayo.size(), 113u);
  EXPECT_EQ(m.fcstaao.size(), 16u);
  // By contrast, an array sized by the counts has no elements until allocate_parms runs.
  EXPECT_TRUE(m.sol_no3.empty());
#ifdef WS_INDEX_CHECKS
  // Caught by hand because the message matters as well as the type: it must name the table, the
  // index and the valid range. FAIL leaves the test at once if nothing is thrown.
  try {
    m.cpnm(5001) = "XXXX";
    FAIL() << "no error";
  } catch (const IndexError& e) {
    std::string msg = e.what();
    EXPECT_NE(msg.find("cpnm"), std::string::npos) << msg;
    EXPECT_NE(msg.find("index 5001"), std::string::npos) << msg;
    EXPECT_NE(msg.find("1..5000"), std::string::npos) << msg;
  }
  // Index 0 lies just below the first entry, and 51 in the next check just past the last, so both
  // ends of the range are covered.
  EXPECT_THROW(m.ndays(0), IndexError);
  EXPECT_THROW(m.fname(51), IndexError);
#endif
}

}  // namespace
}  // namespace ws

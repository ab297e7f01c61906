// Extents of the record's arrays for the dimension counts that matter:
// least counts, absent objects, daily and hourly steps, few HRUs, reach
// numbers beyond the route commands, schedule capacities.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "state/allocate.h"
#include "state/model.h"
#include "state_fixture.h"

namespace ws {
namespace {

using Shape = std::vector<long>;

// One expected shape. The shape is read through a function because the table of cases is built
// before the model it will be applied to exists.
struct Check {
  const char* array;
  std::function<Shape(const Model&)> shape_of;
  Shape expected;
};

// Expands to two initializers, the member's name as text and a lambda that reads its shape, so
// SHAPE(x) followed by a list of extents fills the three fields of a Check. The argument has to be
// the plain name of a Model member.
#define SHAPE(a) #a, [](const Model& m) { return shape(m.a); }

// The counts function changes just the dimension counts that matter to the case; the others keep
// the values counted_model gave them.
struct Case {
  const char* what;
  std::function<void(Model&)> counts;
  std::vector<Check> checks;
};

// The table is a function-local static, built on the first call and kept until the program ends,
// so the returned reference stays valid.
const std::vector<Case>& cases() {
  static const std::vector<Case> kCases = {
      {"no reservoirs, inflow records or routing units: one element each",
       [](Model&) {},
       {{SHAPE(res_vol), {1}},
        {SHAPE(res_out), {1, 12, 2}},
        {SHAPE(flomon), {1, 2, 12}},
        {SHAPE(cmtl3mon), {1, 2, 12}},
        {SHAPE(floyr), {1, 2}},
        {SHAPE(flocnst), {1}},
        {SHAPE(ifirsthr), {1}},
        {SHAPE(ifirstr), {1}},
        {SHAPE(daru_km), {1, 1}},
        {SHAPE(hru_rufr), {1, 1}}}},
      {"no external-model inflow command: empty arrays",
       [](Model&) {},
       {{SHAPE(ifirsta), {0}}, {SHAPE(flodaya), {0}}, {SHAPE(iypa), {0}}}},
      {"a count below 0 gives an empty array",
       [](Model& m) { m.mpilo = -3; },
       {{SHAPE(ifirsta), {0}}, {SHAPE(seddaya), {0}}}},
      {"no septic database: the septic tables have one element",
       [](Model& m) { m.msdb = 0; },
       {{SHAPE(sptqs), {1}}, {SHAPE(sptfcolis), {1}}, {SHAPE(sptbodconcs), {1}}}},
      {"septic types up to 7: eight elements",
       [](Model& m) { m.msdb = 7; },
       {{SHAPE(sptqs), {8}}, {SHAPE(sptorgps), {8}}}},
      {"daily run: sub-daily arrays for two steps",
       [](Model& m) { m.nstep = 2; },
       {{SHAPE(uh), {1, 7}},
        {SHAPE(hqdsave), {1, 8}},
        {SHAPE(hsdsave), {1, 8}},
        {SHAPE(precipdt), {3}},
        {SHAPE(hrnopcp), {1, 3}},
        {SHAPE(hhvaroute), {33, 2, 2}},
        {SHAPE(rainsub), {1, 2}},
        {SHAPE(hhsurf_bs), {2, 1, 2}},
        {SHAPE(ri_pmpvol), {10, 2}}}},
      {"hourly run (idt 60): 25 steps allocated",
       [](Model& m) {
         // With nstep 25, uh needs 3 x 25 + 1 = 76 entries per subbasin and hqdsave 4 x 25 = 100.
         // Arrays that also have a step 0, such as precipdt, need 26.
         m.nstep = 25;
         m.msub = 3;
       },
       {{SHAPE(uh), {3, 76}},
        {SHAPE(hqdsave), {3, 100}},
        {SHAPE(precipdt), {26}},
        {SHAPE(hrnopcp), {3, 26}},
        {SHAPE(rchhr), {62, 4, 25}},
        {SHAPE(hhqday), {25}}}},
      {"fewer than 20 HRUs: the HRU print list keeps 20 entries",
       [](Model& m) { m.mhru = 5; },
       {{SHAPE(ipdhru), {20}}, {SHAPE(sol_no3), {4, 5}}}},
      {"more than 20 HRUs: one entry per HRU", [](Model& m) { m.mhru = 31; }, {{SHAPE(ipdhru), {31}}}},
      {"more subbasins than route commands: reach arrays hold every subbasin number",
       [](Model& m) {
         // The reach extent is the larger of msub and mch, plus one: max(10, 4) + 1 = 11. vartran
         // takes the larger of that and mhyd, hence 11, while varoute follows mhyd alone and stays
         // at 3.
         m.msub = 10;
         m.mch = 4;
         m.mhru = 6;
         m.mhyd = 3;
       },
       {{SHAPE(ch_d), {11}},
        {SHAPE(ch_li), {11}},
        {SHAPE(ch_si), {11}},
        {SHAPE(phi), {13, 11}},
        {SHAPE(ch_erodmo), {11, 12}},
        {SHAPE(ch_k), {2, 11}},
        {SHAPE(wurch), {12, 11}},
        {SHAPE(rchdy), {62, 11}},
        {SHAPE(rchaao), {62, 11}},
        {SHAPE(sedpst_conc), {11}},
        {SHAPE(orig_sedpstconc), {11}},
        {SHAPE(tmpav), {11}},
        {SHAPE(dtp_onoff), {11}},
        {SHAPE(wtp_qi), {11}},
        {SHAPE(dtp_cdis), {11, 10}},
        {SHAPE(vartran), {33, 11}},
        {SHAPE(varoute), {33, 3}},
        {SHAPE(sf_im), {10, 10}}}},
      {"more route commands than subbasins; more HRUs than reaches",
       [](Model& m) {
         // Here mch decides the reach extent, 8 + 1 = 9. tmpav takes the larger of the HRU count
         // and the reach extent, so it grows to 40 while ch_d stays at 9.
         m.msub = 3;
         m.mch = 8;
         m.mhru = 40;
       },
       {{SHAPE(ch_d), {9}}, {SHAPE(rch_dakm), {9}}, {SHAPE(tmpav), {40}}}},
      {"schedules: rotation and operation tables by their counts, practices always 20",
       [](Model& m) {
         // Three different counts keep the tables apart: idplrot follows mcr (3), mgtop follows
         // iopera (5), and the practice tables stay at 20 whatever iopera is. The second extent is
         // mhru throughout.
         m.mhru = 2;
         m.mcr = 3;
         m.iopera = 5;
       },
       {{SHAPE(idplrot), {3, 2}},
        {SHAPE(yldkg), {3, 2}},
        {SHAPE(idop), {5, 2}},
        {SHAPE(mgtop), {5, 2}},
        {SHAPE(mgt10iop), {5, 2}},
        {SHAPE(iopday), {20, 2}},
        {SHAPE(iopyr), {20, 2}},
        {SHAPE(mgt_ops), {20, 2}},
        {SHAPE(terr_p), {20, 2}},
        {SHAPE(ro_bmp_sed), {20, 2}}}},
      {"schedules with more operations than 20 practices",
       [](Model& m) { m.iopera = 45; },
       {{SHAPE(mgtop), {45, 1}}, {SHAPE(iopday), {20, 1}}}},
      {"object-first index orders",
       [](Model& m) {
         // Extents within an array mostly differ, so a swapped index order shows up: sol_pst with
         // mpst and mhru exchanged would be 3, 2, 6 instead of 2, 3, 6.
         m.mhru = 3;
         m.mlyr = 6;
         m.mpst = 2;
         m.msub = 4;
         m.mres = 2;
         m.myr = 5;
         m.mrecm = 3;
         m.mru = 2;
       },
       {{SHAPE(sol_pst), {2, 3, 6}},
        {SHAPE(sol_kp), {2, 3, 6}},
        {SHAPE(res_out), {2, 12, 5}},
        {SHAPE(flomon), {3, 5, 12}},
        {SHAPE(ru_ktc), {4, 2}},
        {SHAPE(tmpinc), {4, 12}},
        {SHAPE(hrupstd), {2, 4, 3}},
        {SHAPE(pcp_stat), {12, 3, 4}},
        {SHAPE(pr_w), {3, 12, 4}},
        {SHAPE(ri_nirr), {4, 30}},
        {SHAPE(pst_lag), {2, 3, 3}}}},
      {"fixed extents with the counts",
       [](Model& m) {
         // The leading extents of hrumono (73) and submono (22) do not come from these counts;
         // their second extents follow mhru = 3 and msub = 2.
         m.mhru = 3;
         m.msub = 2;
         m.mcrdb = 7;
       },
       {{SHAPE(rammo_mo), {600, 2}},
        {SHAPE(surf_bs), {17, 3}},
        {SHAPE(hrumono), {73, 3}},
        {SHAPE(submono), {22, 2}},
        {SHAPE(pltnfr), {3, 7}},
        {SHAPE(rndseed), {10, 3}},
        {SHAPE(wshd_aamon), {12, 8}},
        {SHAPE(wpstdayo), {1, 5}}}},
  };
  return kCases;
}

TEST(Extents, ArraysTakeTheirExtentsFromTheCounts) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.what);
    // A new model for each case keeps one case's counts out of the next. The counts must be set
    // before allocate_parms, which sizes the arrays from them.
    auto m = counted_model();
    c.counts(*m);
    allocate_parms(*m);
    // EXPECT_EQ lets the remaining arrays be checked after a mismatch; the trace names the case
    // and the message names the array.
    for (const Check& k : c.checks) EXPECT_EQ(k.shape_of(*m), k.expected) << k.array;
  }
}

TEST(Extents, HrnopcpRunsFromStepZero) {
  auto m = counted_model();
  m->msub = 2;
  m->nstep = 25;
  allocate_parms(*m);
  // The second index runs from 0 to nstep, 0 to 25 here, which makes 26 entries, while the
  // subbasin index still starts at 1.
  EXPECT_EQ(m->hrnopcp.lower(1), 1);
  EXPECT_EQ(m->hrnopcp.lower(2), 0);
  EXPECT_EQ(m->hrnopcp.upper(2), 25);
  // Writes both ends of the range and reads the first again, so the test fails if step 25 shared
  // its element with step 0.
  m->hrnopcp(2, 0) = 3;
  m->hrnopcp(2, 25) = 4;
  EXPECT_EQ(m->hrnopcp(2, 0), 3);
#ifdef WS_INDEX_CHECKS
  // Tries the indices just outside the bounds: steps -1 and 26 around 0 to 25, and subbasin 3
  // where msub is 2. The exception is expected just in builds that define WS_INDEX_CHECKS.
  EXPECT_THROW(m->hrnopcp(1, -1), IndexError);
  EXPECT_THROW(m->hrnopcp(1, 26), IndexError);
  EXPECT_THROW(m->hrnopcp(3, 0), IndexError);
#endif
}

TEST(Extents, CapacitiesKeepTheAllocationTimeCounts) {
  auto m = counted_model();
  m->mcr = 7;
  m->iopera = 40;
  m->nstep = 25;
  m->msub = 6;
  m->mch = 2;
  allocate_parms(*m);
  EXPECT_EQ(m->mcr_alloc, 7);
  EXPECT_EQ(m->iopera_alloc, 40);
  EXPECT_EQ(m->nstep_alloc, 25);
  EXPECT_EQ(m->mops_alloc, 20);
  // max(msub, mch) + 1 = max(6, 2) + 1 = 7. The practice capacity above is 20 even though iopera
  // is 40.
  EXPECT_EQ(m->mreach_alloc, 7);
  // The stored capacities must equal the real array extents, since a bound taken from a capacity
  // that is too large would run past the array.
  EXPECT_EQ(m->idplrot.extent(1), m->mcr_alloc);
  EXPECT_EQ(m->mgtop.extent(1), m->iopera_alloc);
  EXPECT_EQ(m->mgt_ops.extent(1), m->mops_alloc);
  EXPECT_EQ(m->hhqday.extent(1), m->nstep_alloc);
  EXPECT_EQ(m->ch_w.extent(2), m->mreach_alloc);
}

// Calls extents_of directly, with no allocation, so the arithmetic is tested apart from the arrays
// that use it.
TEST(Extents, CombinedExtentsWorkedOutOnce) {
  auto m = counted_model();
  m->msub = 9;
  m->mch = 3;
  m->mhru = 4;
  m->mhyd = 30;
  m->msdb = 5;
  m->nstep = 97;
  Extents e = extents_of(*m);
  // mreach is max(9, 3) + 1 = 10. The next three are maxima: max(30, 10) = 30 for mhyd_reach,
  // max(4, 10) = 10 for mtmpav, and max(4, 20) = 20 for mipdhru.
  EXPECT_EQ(e.mreach, 10);
  EXPECT_EQ(e.mhyd_reach, 30);
  EXPECT_EQ(e.mtmpav, 10);
  EXPECT_EQ(e.mipdhru, 20);
  EXPECT_EQ(e.mseptic, 6);
  EXPECT_EQ(e.nstep, 97);
  EXPECT_EQ(e.nstep1, 98);
  EXPECT_EQ(e.nstep4, 388);
  // nuh is 3 x 97 + 1 = 292, next to nstep4 = 4 x 97 = 388.
  EXPECT_EQ(e.nuh, 292);
  EXPECT_EQ(e.mops, 20);
}

// Every snapshot array has exactly the extents of the variable it copies.
TEST(Extents, SnapshotCopiesHaveTheExtentsOfTheirVariables) {
  struct Pair {
    const char* copy;
    Shape a, b;
  };
  auto m = counted_model();
  // These counts all differ, and the reach extent is max(4, 9) + 1 = 10, so a copy sized by the
  // wrong count does not match its variable by chance.
  m->mhru = 7;
  m->mlyr = 6;
  m->mpst = 3;
  m->msub = 4;
  m->mch = 9;
  m->mres = 2;
  allocate_parms(*m);
// Reads both shapes from the local m at once, so the list of pairs has to come after
// allocate_parms.
#define PAIR(copy, of) \
  Pair { #copy, shape(m->copy), shape(m->of) }
  const Pair pairs[] = {
      PAIR(otmpmn, tmpmn),
      PAIR(otmpmx, tmpmx),
      PAIR(otmpstdmn, tmpstdmn),
      PAIR(otmpstdmx, tmpstdmx),
      PAIR(opcp_stat, pcp_stat),
      PAIR(opr_w, pr_w),
      PAIR(orig_snohru, sno_hru),
      PAIR(orig_snoeb, snoeb),
      PAIR(orig_alai, laiday),
      PAIR(orig_bioms, bio_ms),
      PAIR(orig_phuacc, phuacc),
      PAIR(orig_sumix, sumix),
      PAIR(orig_phu, phu_plt),
      PAIR(orig_pltpst, plt_pst),
      PAIR(orig_igro, igro),
      PAIR(orig_deepst, deepst),
      PAIR(orig_shallst, shallst),
      PAIR(orig_solno3, sol_no3),
      PAIR(orig_solorgn, sol_orgn),
      PAIR(orig_solorgp, sol_orgp),
      PAIR(orig_solsolp, sol_solp),
      PAIR(orig_solrsd, sol_rsd),
      PAIR(orig_soltmp, sol_tmp),
      PAIR(orig_solfon, sol_fon),
      PAIR(orig_solfop, sol_fop),
      PAIR(orig_solaorgn, sol_aorgn),
      PAIR(orig_solst, sol_st),
      PAIR(orig_solactp, sol_actp),
      PAIR(orig_solstap, sol_stap),
      PAIR(orig_volcr, volcr),
      PAIR(orig_solpst, sol_pst),
      PAIR(orig_solcov, sol_cov),
      PAIR(orig_solsw, sol_sw),
      PAIR(orig_potvol, pot_vol),
      PAIR(orig_pndsed, pnd_sed),
      PAIR(orig_pndvol, pnd_vol),
      PAIR(orig_pndno3, pnd_no3),
      PAIR(orig_pndsolp, pnd_solp),
      PAIR(orig_pndorgn, pnd_orgn),
      PAIR(orig_pndorgp, pnd_orgp),
      PAIR(orig_wetsed, wet_sed),
      PAIR(orig_wetvol, wet_vol),
      PAIR(orig_wetno3, wet_no3),
      PAIR(orig_wetsolp, wet_solp),
      PAIR(orig_wetorgn, wet_orgn),
      PAIR(orig_wetorgp, wet_orgp),
      PAIR(orig_potno3, pot_no3),
      PAIR(orig_potsed, pot_sed),
      PAIR(orig_sedpstconc, sedpst_conc),
      PAIR(orig_ressed, res_sed),
      PAIR(orig_resvol, res_vol),
      PAIR(orig_lkpstconc, lkpst_conc),
      PAIR(orig_lkspstconc, lkspst_conc),
      PAIR(orig_lkpstmass, lkpst_mass),
      PAIR(orig_lkspstmass, lkspst_mass),
      PAIR(orig_resorgp, res_orgp),
      PAIR(orig_ressolp, res_solp),
      PAIR(orig_resno2, res_no2),
      PAIR(orig_resno3, res_no3),
      PAIR(orig_resnh3, res_nh3),
      PAIR(orig_resorgn, res_orgn),
  };
#undef PAIR
  for (const Pair& p : pairs) {
    EXPECT_EQ(p.a, p.b) << p.copy;
    // Two arrays that were both left without elements would still compare equal, so a last extent
    // of 0 fails here. Testing empty() first keeps back() from being called on an empty vector.
    EXPECT_FALSE(p.a.empty() || p.a.back() == 0) << p.copy << " is not allocated";
  }
  // ivar_orig is not in the list of pairs, so its size is checked by itself.
  EXPECT_EQ(m->ivar_orig.size(), 10u);
}

}  // namespace
}  // namespace ws

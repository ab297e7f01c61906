// The snapshot and the restore between runs: a later run starts from the
// state the start-up built, with the daily input files back at the first
// day, while what the restore does not name carries over.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <type_traits>

#include "common/input_error.h"
#include "control/clear.h"
#include "control/run_control.h"
#include "control_fixture.h"
#include "weather/random_streams.h"

namespace ws {
namespace {

// A start-up state with something in every store the restore brings back.
void fill_initial_state(Model& m) {
  m.tmpmx.fill(15);
  m.pcp_stat.fill(8);
  m.pr_w.fill(0.5f);
  m.sno_hru.fill(20);
  m.snoeb.fill(2);
  m.laiday.fill(1.5f);
  m.igro.fill(1);
  m.sumix.fill(0.2f);
  m.plt_pst.fill(0.01f);
  m.sol_no3.fill(10);
  m.sol_pst.fill(0.3f);
  m.sol_st.fill(40);
  m.sol_sw.fill(120);
  m.shallst.fill(500);
  m.deepst.fill(1000);
  m.pot_vol.fill(4);
  m.pot_sed.fill(0.002f);
  m.pot_cla.copy_from(m.pot_sed);  // the HRU reader puts pothole sediment into clay
  m.pnd_vol.fill(3000);
  m.pnd_sed.fill(0.001f);
  m.pnd_sil.copy_from(m.pnd_sed);
  m.wet_vol.fill(2000);
  m.wet_sed.fill(0.003f);
  m.sedpst_conc.fill(0.7f);
  m.res_vol.fill(1e6f);
  m.res_sed.fill(0.004f);
  m.res_no3.fill(90);
  m.lkpst_mass.fill(250);
  m.lkspst_mass.fill(600);
  m.cn2.fill(75);
  m.sci.fill(30);
  m.nop.fill(1);
  m.sol_cbn.fill(2.5f);
  m.wtab.fill(0.97f);
  m.strsw.fill(1);
  for (int k = 1; k <= 3; ++k) {
    m.ch_si(k) = 0.01f * k;
    m.ch_wi(k) = 5.0f * k;
    m.ch_di(k) = 1.0f * k;
    m.ch_s(2, k) = m.ch_si(k);
    m.ch_w(2, k) = m.ch_wi(k);
    m.ch_d(k) = m.ch_di(k);
  }
}

// What a run does to the state: the processes change the stores and add
// into the accumulators.
void change_as_a_run_would(Model& m) {
  m.tmpmx.fill(-3);
  m.sno_hru.fill(0);
  m.laiday.fill(4);
  m.igro.fill(0);
  m.sol_no3.fill(2);
  m.sol_nh3.fill(5);
  m.sol_n.fill(7);
  m.sol_cbn.fill(1.25f);
  m.shallst.fill(10);
  m.pot_sed.fill(0.02f);
  m.pot_san.fill(0.01f);
  m.pot_cla.fill(0.01f);
  m.pnd_vol.fill(9);
  m.pnd_cla.fill(0.5f);
  m.pnd_chla.fill(2);
  m.wet_lag.fill(1);
  m.res_vol.fill(5);
  m.lkpst_mass.fill(1);
  m.lkspst_mass.fill(2);
  m.res_san.fill(0.1f);
  m.res_gra.fill(3);
  m.rchstor.fill(77);
  m.sedst.fill(8);
  m.silst.fill(5);
  m.grast.fill(3);
  m.depch.fill(12);
  m.depclach.fill(12);
  m.depfp.fill(4);
  m.depsilfp.fill(4);
  m.depprch.fill(12);
  m.varoute.fill(6);
  m.shyd.fill(6);
  m.vartran.fill(6);
  m.vartran_res.fill(6);
  m.hruaao.fill(1);
  m.wshdaao.fill(1);
  m.wshd_aamon.fill(1);
  m.wshd_raino3 = 4;
  m.sbactrop = 4;
  m.wshd_sepno3 = 4;
  m.basno3f = 4;
  m.fcstaao.fill(1);
  m.fcstcnt = 9;
  m.tnylda.fill(3);
  m.tnyld.fill(3);
  m.canstor.fill(1);
  m.icr.fill(2);
  m.irn.fill(4);
  m.bss.fill(1);
  m.surf_bs.fill(1);
  m.bactp_plt.fill(1);
  m.cklsp.fill(1);
  m.gw_q.fill(1);
  m.wgnold.fill(1);
  m.npcp.fill(2);
  m.ifirstpcp.fill(0);
  m.ifirstr.fill(0);
  m.ifirsta.fill(0);
  m.ifirsth = 0;
  m.ifirstatmo = 0;
  m.cn2.fill(82);  // planting and harvest changed it
  m.nop.fill(3);
  // Day-to-day state of the land phase and the reaches.
  m.gw_qdeep.fill(0.3f);
  m.eo_30d.fill(4);
  m.rfqeo_30d.fill(-2);
  m.wtab.fill(0.01f);
  m.strsw.fill(0.2f);
  m.auto_wstr.fill(40);
  m.nd_30 = 15;
  m.wattemp.fill(12);
  m.rch_bactp.fill(5);
  m.rch_bactlp.fill(2);
  for (int k = 1; k <= 3; ++k) {
    m.ch_s(2, k) = 0.001f;
    m.ch_w(2, k) = 50;
    m.ch_d(k) = 9;
    m.ch_s(1, k) = 0.5f;
  }
}

TEST(Restore, AProjectionsSecondPassStartsFromTheRestoredValues) {
  InScratchDir d("projection");
  d.write("lu.dat", "title\n1 0.6\n2 0.7\n");
  auto m = small_model();
  capture_screen(*m, d);
  fill_initial_state(*m);
  m->isproj = 1;
  m->igen = 3;
  m->fcstyr = 2001;
  m->fcstday = 50;
  m->fcst_reg.fill(1);
  m->ftmpmx.fill(25);
  m->iatmodep = 1;
  m->iyr_atmo1 = 2000;
  m->mo_atmo1 = 1;
  m->fname(1) = "lu.dat";
  m->ida_lup(1) = 20;
  m->iyr_lup(1) = 2001;
  m->scenario = run_count(*m);
  ASSERT_EQ(m->scenario, 2);
  storeinitial(*m);

  m->iscen = 1;
  simulate(*m);
  const int months = m->immo, deposition_month = m->mo_atmo, days = m->ndmo(6);
  EXPECT_EQ(m->ffcst, 1);
  EXPECT_EQ(m->tmpmx(3, 2), 25);
  EXPECT_EQ(m->no_lup, 2);
  change_as_a_run_would(*m);

  rewind_init(*m);
  // Run switches and the generator statistics of the start.
  EXPECT_EQ(m->iyr, 2001);
  EXPECT_EQ(m->pcpsim, 3);
  for (int s : {m->tmpsim, m->rhsim, m->slrsim, m->wndsim}) EXPECT_EQ(s, 1);
  EXPECT_EQ(m->igen, 3);
  EXPECT_TRUE(all_equal(m->tmpmx, 15.0f));
  EXPECT_EQ(m->ffcst, 0);
  EXPECT_EQ(m->immo, 0);
  EXPECT_TRUE(all_equal(m->ndmo, 0));
  EXPECT_EQ(m->mo_atmo, 0);
  EXPECT_EQ(m->ifirstatmo, 1);
  EXPECT_EQ(m->iskip, 0);
  // The saved stores.
  EXPECT_TRUE(all_equal(m->sno_hru, 20.0f));
  EXPECT_TRUE(all_equal(m->laiday, 1.5f));
  EXPECT_TRUE(all_equal(m->igro, 1));
  EXPECT_TRUE(all_equal(m->sol_no3, 10.0f));
  EXPECT_TRUE(all_equal(m->shallst, 500.0f));
  EXPECT_TRUE(all_equal(m->pnd_vol, 3000.0f));
  EXPECT_TRUE(all_equal(m->res_vol, 1e6f));
  // The accumulators and day values of the run.
  EXPECT_TRUE(all_equal(m->hruaao, 0.0f));
  EXPECT_TRUE(all_equal(m->wshdaao, 0.0f));
  EXPECT_TRUE(all_equal(m->wshd_aamon, 0.0f));
  EXPECT_TRUE(all_equal(m->fcstaao, 0.0f));
  EXPECT_EQ(m->fcstcnt, 0);
  EXPECT_EQ(m->wshd_raino3 + m->sbactrop + m->wshd_sepno3 + m->basno3f, 0);
  EXPECT_TRUE(all_equal(m->rchstor, 0.0f));
  for (const auto* a : {&m->sedst, &m->silst, &m->grast, &m->depch, &m->depclach, &m->depfp, &m->depsilfp,
                        &m->depprch})
    EXPECT_TRUE(all_equal(*a, 0.0f)) << a->name();
  EXPECT_TRUE(all_equal(m->varoute, 0.0f));
  EXPECT_TRUE(all_equal(m->shyd, 0.0f));
  // The reach water's temperature and bacteria, the deep-aquifer flow,
  // the 30-day windows and their position, the water table, the water
  // stress and the automatic-irrigation settings of the start.
  for (const auto* a : {&m->wattemp, &m->rch_bactp, &m->rch_bactlp})
    EXPECT_TRUE(all_equal(*a, 0.0f)) << a->name();
  for (const auto* a : {&m->gw_qdeep, &m->auto_wstr}) EXPECT_TRUE(all_equal(*a, 0.0f)) << a->name();
  EXPECT_TRUE(all_equal(m->eo_30d, 0.0f));
  EXPECT_TRUE(all_equal(m->rfqeo_30d, 0.0f));
  EXPECT_EQ(m->nd_30, 0);
  EXPECT_TRUE(all_equal(m->wtab, 0.97f));
  EXPECT_TRUE(all_equal(m->strsw, 1.0f));
  // Water a transfer of the first run sent is not delivered again.
  EXPECT_TRUE(all_equal(m->vartran, 0.0f));
  EXPECT_TRUE(all_equal(m->vartran_res, 0.0f));
  // CN2, the schedule position, the soil carbon, the land use and the
  // next land-use update are those of the start too.
  EXPECT_TRUE(all_equal(m->cn2, 75.0f));
  EXPECT_TRUE(all_equal(m->nop, 1));
  EXPECT_TRUE(all_equal(m->sol_cbn, 2.5f));
  EXPECT_FLOAT_EQ(m->hru_fr(1), 0.5f);
  EXPECT_EQ(m->no_lup, 1);

  m->iscen = 2;
  simulate(*m);
  // The second pass follows the calendar of the first, switches to the
  // forecast again on its day with other streams, and applies the
  // land-use update again.
  EXPECT_EQ(m->immo, months);
  EXPECT_EQ(m->mo_atmo, deposition_month);
  EXPECT_EQ(m->ndmo(6), days);
  EXPECT_EQ(m->ffcst, 1);
  EXPECT_EQ(m->igen, 3 + 2);
  EXPECT_EQ(m->tmpmx(3, 2), 25);
  EXPECT_EQ(m->no_lup, 2);
  EXPECT_FLOAT_EQ(m->hru_fr(1), 0.6f);
  EXPECT_EQ(m->iyr, 2002);
}

TEST(Restore, FixedStartValuesAndDerivedSedimentFractions) {
  auto m = small_model();
  fill_initial_state(*m);
  m->icr.fill(0);  // the input started the rotation at 0
  m->igen = 2;
  storeinitial(*m);
  change_as_a_run_would(*m);
  m->igen = 9;
  rewind_init(*m);

  EXPECT_TRUE(all_equal(m->icr, 0)) << "the rotation starts where the input started it";
  for (auto* a : {&m->tnylda, &m->tnyld, &m->canstor, &m->bactp_plt, &m->cklsp, &m->gw_q})
    EXPECT_TRUE(all_equal(*a, 0.0f)) << a->name();
  for (auto* a : {&m->sol_nh3, &m->sol_n, &m->bss, &m->surf_bs, &m->wgnold})
    EXPECT_TRUE(all_equal(*a, 0.0f)) << a->name();
  EXPECT_TRUE(all_equal(m->irn, 0));
  // Curve numbers are recomputed rather than cleared: the retention of
  // the plant-evapotranspiration method is never left at 0.
  for (int j = 1; j <= 2; ++j) EXPECT_GT(m->sci(j), 0) << j;

  // First-read flags and a dry first day.
  EXPECT_TRUE(all_equal(m->npcp, 1));
  EXPECT_TRUE(all_equal(m->ifirstpcp, 1));
  EXPECT_TRUE(all_equal(m->ifirstr, 1));
  EXPECT_TRUE(all_equal(m->ifirsta, 1));
  EXPECT_EQ(m->ifirsth, 1);
  EXPECT_EQ(m->ifirstatmo, 1);

  // Stored sediment starts as silt, the pothole's as clay, as the
  // start-up left them.
  EXPECT_TRUE(all_equal(m->pot_sed, 0.002f));
  EXPECT_TRUE(all_equal(m->pot_cla, 0.002f));
  for (auto* a : {&m->pot_san, &m->pot_sil, &m->pot_sag, &m->pot_lag, &m->pnd_cla, &m->wet_lag, &m->pnd_chla})
    EXPECT_TRUE(all_equal(*a, 0.0f)) << a->name();
  for (auto* a : {&m->res_san, &m->res_gra}) EXPECT_TRUE(all_equal(*a, 0.0f)) << a->name();
  EXPECT_TRUE(all_equal(m->pnd_sil, 0.001f));
  EXPECT_TRUE(all_equal(m->wet_sil, 0.003f));
  EXPECT_TRUE(all_equal(m->res_sil, 0.004f));
  EXPECT_TRUE(all_equal(m->res_no3, 90.0f));
  EXPECT_TRUE(all_equal(m->lkpst_mass, 250.0f));
  EXPECT_TRUE(all_equal(m->lkspst_mass, 600.0f));

  // The streams of the first run.
  auto reference = small_model();
  reference->igen = 2;
  gcycl(*reference);
  for (int j = 1; j <= 2; ++j)
    for (int s = 1; s <= 10; ++s) EXPECT_EQ(m->rndseed(s, j), reference->rndseed(s, j));
  EXPECT_EQ(m->rnd2(1), reference->rnd2(1));
}

// Stores of the carbon models, the water table, the septic systems and the
// urban practices, the parameters that scheduled practices and land-use
// updates change, and the plants' maximum root depth and tree age: the
// start-up sets them and a run changes them.
auto set_by_the_start_up(Model& s) {
  return std::tie(s.sol_bmc, s.sol_bmn, s.sol_hsc, s.sol_hsn, s.sol_hpc, s.sol_hpn, s.sol_lm, s.sol_lmc, s.sol_lmn,
                  s.sol_ls, s.sol_lsc, s.sol_lsl, s.sol_lslc, s.sol_lslnc, s.sol_lsn, s.wat_tbl, s.sol_stpwt,
                  s.curyr_mat, s.sol_zmx, s.isep_opt, s.hrupest, s.imp_trig, s.usle_ls, s.usle_mult, s.ddrain,
                  s.gdrain, s.tdrain, s.dep_imp, s.ldrain, s.tile_ttime, s.tconc, s.blai, s.hvsti, s.pnd_psa,
                  s.pnd_esa, s.pnd_pvol, s.pnd_evol, s.wupnd, s.wudeep, s.sp_qi, s.sp_sedi, s.ri_qi);
}
// State a run builds up from 0: tillage effects, the water table's last
// soil water, the sub-daily lag and unit-hydrograph tails, the pothole's
// seepage and the irrigation runoff the next day takes in, the urban
// practices' last step, the continuous pesticide period, the heat units
// and targets of the year's plants, a septic failure and what the
// conservation practices set.
auto built_from_zero(Model& s) {
  return std::tie(s.tillagef, s.tillage_switch, s.tillage_days, s.tillage_depth, s.tillage_factor, s.sol_swpwt,
                  s.b_days, s.hhsurf_bs, s.hqdsave, s.hsdsave, s.pot_seep, s.qird, s.ri_sedi, s.ft_qin, s.ft_qout,
                  s.ft_qpnd, s.bmp_recharge, s.cumei, s.cumeira, s.cumrai, s.cumrt, s.icpst, s.ndcpst, s.iday_pest,
                  s.strsa_sum, s.hi_targ, s.bio_targ, s.phubase, s.yr_skip, s.sep_tsincefail, s.failyr, s.vfsch,
                  s.grwat_i, s.grwat_n, s.grwat_l, s.grwat_w, s.grwat_d, s.grwat_s, s.grwat_spcon, s.tc_gwat,
                  s.wat_phi, s.min_res, s.bmp_flag, s.bmp_sed, s.bmp_pp, s.bmp_sp, s.bmp_pn, s.bmp_sn, s.bmp_bac);
}

TEST(Restore, TheStoresOfEveryOptionStartTheRunAsTheFirst) {
  auto m = small_model();
  fill_initial_state(*m);
  // A different start value for each array.
  std::apply([](auto&... a) {
    int k = 0;
    (set_all(a, ++k), ...);
  }, set_by_the_start_up(*m));
  storeinitial(*m);
  change_as_a_run_would(*m);
  std::apply([](auto&... a) { (set_all(a, 100), ...); }, set_by_the_start_up(*m));
  std::apply([](auto&... a) { (set_all(a, 7), ...); }, built_from_zero(*m));

  rewind_init(*m);
  auto holds = [](const auto& a, int v) {
    EXPECT_TRUE(all_equal(a, static_cast<typename std::decay_t<decltype(a)>::value_type>(v))) << a.name();
  };
  std::apply([&](auto&... a) {
    int k = 0;
    (holds(a, ++k), ...);
  }, set_by_the_start_up(*m));
  std::apply([&](auto&... a) { (holds(a, 0), ...); }, built_from_zero(*m));
}

TEST(Restore, ChannelsComeBackForEveryReachARouteCommandRoutes) {
  auto m = small_model();
  fill_initial_state(*m);
  // Two route commands, for reaches 2 and 3; reach 1 is routed by none.
  m->nrch = 2;
  m->mhyd_bsn = 3;
  m->icodes(1) = 1;
  m->inum1s(1) = 1;
  m->icodes(2) = 2;
  m->inum1s(2) = 3;
  m->icodes(3) = 2;
  m->inum1s(3) = 2;
  storeinitial(*m);
  change_as_a_run_would(*m);
  rewind_init(*m);
  for (int k = 2; k <= 3; ++k) {
    EXPECT_FLOAT_EQ(m->ch_s(2, k), 0.01f * k) << k;
    EXPECT_FLOAT_EQ(m->ch_w(2, k), 5.0f * k) << k;
    EXPECT_FLOAT_EQ(m->ch_s(1, k), 0.5f) << "the tributary channel is not touched";
  }
  EXPECT_FLOAT_EQ(m->ch_s(2, 1), 0.001f);
  for (int k = 1; k <= 3; ++k) EXPECT_FLOAT_EQ(m->ch_d(k), 1.0f * k);
}

std::string lines(const std::string& prefix, int n) {
  std::string s;
  for (int k = 1; k <= n; ++k) s += prefix + std::to_string(k) + "\n";
  return s;
}

TEST(Restore, DailyInputFilesGoBackToTheFirstRecord) {
  InScratchDir d("rewind");
  for (const char* f : {"p1.pcp", "p2.pcp", "t1.tmp", "in1.dat", "in2.dat", "day1.dat", "pilo1.dat", "res1.day",
                        "res2.day", "slr.slr", "atmo.dat"})
    d.write(f, lines("line ", 20));
  auto m = small_model();
  m->nrgage = 2;
  m->rfile(1) = "p1.pcp";  // the second precipitation slot has no name
  m->ntgage = 1;
  m->tfile(1) = "t1.tmp";
  m->slrfile = "slr.slr";
  m->iatmodep = 2;
  m->io.atmo_start_line = 7;
  m->iresco(1) = 3;
  // Commands: hourly inflow files 1 and 2, daily inflow file 1 twice, an
  // external-model inflow file, and a save command last in the table.
  const int table[][2] = {{6, 1}, {10, 1}, {10, 1}, {13, 1}, {6, 2}, {1, 1}, {2, 2}, {9, 5}};
  for (int n = 1; n <= 8; ++n) {
    m->icodes(n) = table[n - 1][0];
    m->inum1s(n) = table[n - 1][1];
    m->ihouts(n) = 40 + n;
  }
  m->mhyd_bsn = 7;
  m->io.pcp(1).open("p1.pcp");
  m->io.tmp(1).open("t1.tmp");
  m->io.slr.open("slr.slr");
  // Inflow-record files are kept by file number (entry 0 unused).
  m->io.rechour_files.resize(3);
  m->io.rechour_files[1].open("in1.dat");
  m->io.rechour_files[2].open("in2.dat");
  m->io.recday_files.resize(2);
  m->io.recday_files[1].open("day1.dat");
  m->io.pilo_files.resize(2);
  m->io.pilo_files[1].open("pilo1.dat");
  m->io.resdayo_files.resize(1);
  m->io.resdayo_files[0].open("res1.day");
  m->io.atmo_file.open("atmo.dat");
  for (TextReader* f : {&m->io.pcp(1), &m->io.tmp(1), &m->io.slr, &m->io.rechour_files[1], &m->io.rechour_files[2], &m->io.recday_files[1],
                        &m->io.pilo_files[1], &m->io.resdayo_files[0], &m->io.atmo_file})
    for (int k = 0; k < 12; ++k) f->skip();

  rewind_init(*m);
  EXPECT_EQ(m->io.pcp(1).line_number(), 4);
  EXPECT_EQ(m->io.tmp(1).line_number(), 4);
  EXPECT_EQ(m->io.slr.line_number(), 1);
  EXPECT_EQ(m->io.rechour_files[1].line_number(), 6);
  EXPECT_EQ(m->io.rechour_files[2].line_number(), 6);
  EXPECT_EQ(m->io.recday_files[1].line_number(), 6);
  EXPECT_EQ(m->io.pilo_files[1].line_number(), 9);
  EXPECT_EQ(m->io.resdayo_files[0].line_number(), 1);
  EXPECT_EQ(m->io.atmo_file.line_number(), 7);
  // The walk over the whole table leaves the last entry in hand.
  EXPECT_EQ(m->icode, 9);
  EXPECT_EQ(m->inum1, 5);
  EXPECT_EQ(m->ihout, 48);

  // A file shorter than its header ends the run.
  d.write("short.dat", lines("h ", 3));
  m->io.recday_files[1].open("short.dat");
  EXPECT_THROW(rewind_init(*m), InputError);
}

}  // namespace
}  // namespace ws

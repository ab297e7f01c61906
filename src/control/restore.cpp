// Restore before a later run of a projection or forecast execution: the
// saved initial state comes back, the run's accumulators, counters and
// day values start afresh, and every input file read day by day is
// brought back to where the first run began.  Every state the day's
// chain carries from one day to the next is either saved by the snapshot
// or set here to its start-up value, so each run repeats the first from
// the same initial state: the curve numbers, the management and practice
// schedules and the parameters the practices change, the land use and
// what it scales, the soil carbon and properties, the pools of the carbon
// models, the water table, the urban practices' stores, the sub-daily lag
// and unit-hydrograph tails and the 30-day windows among them.
#include <vector>

#include "common/text_input.h"
#include "control/clear.h"
#include "control/command_dispatcher.h"
#include "control/run_control.h"
#include "control/snapshot_pairs.h"
#include "coupling/coupling.h"
#include "land/land.h"
#include "routing/routing.h"
#include "state/command_codes.h"
#include "state/model.h"
#include "weather/weather.h"
#include "weather/random_streams.h"

namespace ws {
namespace {

void clear_accumulators(Model& m) {
  // HRU, subbasin, reach, reservoir, impoundment and pesticide reports.
  clear(m.aairr, m.hruaao, m.hrupsta, m.hrupstm, m.hrupsty, m.hruyro);
  clear(m.subaao, m.subyro, m.rchaao, m.rchyro, m.resouta, m.resouty, m.wtraa, m.wtryr);
  clear(m.wpstaao, m.wpstmono, m.wpstyro, m.wshd_pstdg, m.wshd_pstap);
  clear(m.wshdaao, m.wshdmono, m.wshdyro, m.wshd_aamon);

  // Watershed totals.
  clear(m.basminpf, m.basno3f, m.basorgnf, m.basorgpf);
  clear(m.sbactlchlp, m.sbactlchp, m.sbactrolp, m.sbactrop, m.sbactsedlp, m.sbactsedp, m.sdiegrolpq,
        m.sdiegrolps, m.sdiegropq, m.sdiegrops, m.sno3up, m.spadyev, m.spadyo, m.spadyosp, m.spadysp);
  clear(m.wshd_sepbod, m.wshd_sepfon, m.wshd_sepfop, m.wshd_sepmm, m.wshd_sepnh3, m.wshd_sepno3,
        m.wshd_seporgn, m.wshd_seporgp, m.wshd_sepsolp);
  clear(m.wshd_dnit, m.wshd_fixn, m.wshd_fminp, m.wshd_fnh3, m.wshd_fno3, m.wshd_forgn, m.wshd_forgp,
        m.wshd_ftotn, m.wshd_ftotp, m.wshd_hmn, m.wshd_hmp, m.wshd_nitn, m.wshd_nstrs, m.wshd_pal,
        m.wshd_pas, m.wshd_plch, m.wshd_pinlet, m.wshd_ptile, m.wshd_pstrs, m.wshd_astrs, m.wshd_pup,
        m.wshd_raino3, m.wshd_rmn, m.wshd_rmp, m.wshd_rwn, m.wshd_tstrs, m.wshd_voln, m.wshd_wstrs,
        m.wshd_yldn, m.wshd_yldp);

  // The first printed year clears the monthly tables again.
  m.iskip = 0;
  clear(m.fcstcnt, m.fcstaao);
}

// Back to the first line, then past the header lines again.  A file that
// was never opened has nothing to rewind.
void rewind_past_header(TextReader& f, int header_lines) {
  if (!f.is_open()) return;
  f.rewind();
  for (int k = 0; k < header_lines; ++k) f.skip();
}

// Files kept by number: entry `number` of the inflow-record tables
// (entry 0 unused), entry `number` - 1 of the reservoir outflow files.
void rewind_numbered(std::vector<TextReader>& files, int number, int first, int header_lines) {
  const int k = number - first;
  if (number >= 1 && k >= 0 && k < static_cast<int>(files.size()))
    rewind_past_header(files[static_cast<std::size_t>(k)], header_lines);
}

// Main-channel slope and width back to their input values, and the
// travel-time coefficients from them, for every reach a route command
// routes.  Channel degradation may have changed them.
void restore_channels(Model& m) {
  m.ch_d.copy_from(m.ch_di);
  for (int n = 1; n <= m.mhyd_bsn; ++n) {
    if (m.icodes(n) != command_code::kRoute) continue;
    const int k = m.inum1s(n);
    if (k < 1 || k > m.ch_si.upper(1)) continue;
    m.ch_s(2, k) = m.ch_si(k);
    m.ch_w(2, k) = m.ch_wi(k);
    ttcoef(m, k);
  }
}

void rewind_daily_inputs(Model& m) {
  // Inflow records of the routing commands; the current-command values
  // are left with those of the last table entry.
  for (int n = 1; n <= m.icodes.upper(1); ++n) {
    load_command_fields(m, n);
    if (m.icode == command_code::kRecordHour) rewind_numbered(m.io.rechour_files, m.inum1, 0, 6);
    if (m.icode == command_code::kRecordDay) rewind_numbered(m.io.recday_files, m.inum1, 0, 6);
    if (m.icode == command_code::kExternalInflow) rewind_numbered(m.io.pilo_files, m.inum1, 0, 9);
  }

  // Measured weather: past their header lines again.
  rewind_weather_files(m);

  // Daily reservoir outflows: one value a day without a date.
  for (int k = 1; k <= m.nres; ++k)
    if (m.iresco(k) == 3) rewind_numbered(m.io.resdayo_files, k, 1, 1);

  // Daily deposition: back to the record the first run started with.
  if (m.iatmodep == 2 && m.io.atmo_file.is_open()) {
    m.io.atmo_file.rewind();
    for (long k = 0; k < m.io.atmo_start_line; ++k) m.io.atmo_file.skip();
  }
}

}  // namespace

void rewind_init(Model& m) {
  clear_accumulators(m);
  m.iyr = m.ivar_orig(1);
  clear(m.immo, m.ndmo, m.ffcst);

  // Weather sources and their files' first-read flags, a dry first day.
  set_one(m.ifirstpcp, m.ifirstt, m.ifirsth, m.ifirstpet, m.ifirsts, m.ifirstw, m.npcp);
  m.pcpsim = m.ivar_orig(2);
  m.tmpsim = m.ivar_orig(3);
  m.rhsim = m.ivar_orig(4);
  m.slrsim = m.ivar_orig(5);
  m.wndsim = m.ivar_orig(6);
  m.igen = m.ogen;

  // Every saved array: generator statistics, snow, plants and their
  // management, soil layers, aquifers and the water table, impoundments,
  // urban practices, land use, reaches and reservoirs.
  for_each_saved_array(m, [](auto& live, auto& saved) { live.copy_from(saved); });
  // The calendar positions the day's chain reads before it sets them, and
  // the next land-use update.
  m.nd_30 = m.orig_nd30;
  m.mo_chk = m.orig_mochk;
  m.i_mo = m.orig_imo;
  m.no_lup = m.orig_nolup;
  m.irr_rch_year = m.irr_rch_day = m.irr_rch_command = 0;

  // HRU weather state, plant state and crop totals.
  clear(m.wgnold, m.snotmp, m.snotmpeb, m.tmp_hi, m.tmp_lo);
  clear(m.cht, m.canstor, m.pltfr_n, m.pltfr_p, m.plantn, m.plantp, m.bio_hv, m.bio_aahv, m.tnyld,
        m.yldkg, m.yldn, m.hvstiadj, m.laimxfr, m.olai, m.rwt, m.plt_et, m.plt_pet);
  for (int j = 1; j <= m.nhru; ++j) initial_plant_nutrients(m, j);

  // Management counters (the rotation position icr is saved), the
  // continuous pesticide period, the heat units and schedule flag of the
  // year, and the targets of the last planting.
  clear(m.icfrt, m.iday_fert, m.idorm, m.igrz, m.irn, m.ncrops, m.ndcfrt, m.ndeat);
  clear(m.icpst, m.iday_pest, m.ndcpst, m.phubase, m.yr_skip, m.hi_targ, m.bio_targ, m.strsa_sum);

  // What the scheduled conservation practices set that the start-up
  // leaves at 0 (their other values are saved).
  clear(m.vfsch, m.grwat_i, m.grwat_n, m.grwat_l, m.grwat_w, m.grwat_d, m.grwat_s, m.grwat_spcon, m.tc_gwat,
        m.wat_phi, m.min_res);
  clear(m.bmp_flag, m.bmp_sed, m.bmp_pp, m.bmp_sp, m.bmp_pn, m.bmp_sn, m.bmp_bac);

  // Soil pools the snapshot does not keep, the tillage effects of the
  // carbon models, the water table's last soil water, the phosphorus
  // release days and the lag stores, the sub-daily ones among them.
  clear(m.sol_nh3, m.sol_mn, m.sol_mp, m.sol_mc);
  clear(m.tillagef, m.tillage_switch, m.tillage_days, m.tillage_depth, m.tillage_factor);
  clear(m.sol_swpwt, m.b_days);
  clear(m.bss, m.newrti, m.pst_lag, m.surf_bs, m.hhsurf_bs);
  // The rain and erosion index since the last tillage.
  clear(m.cumei, m.cumeira, m.cumrai, m.cumrt);

  // Curve numbers from the restored CN2, computed as at start-up (year
  // counter 0), so the retention parameter sci starts at its start-up
  // share of the retention, not at 0.
  m.curyr = 0;
  for (int j = 1; j <= m.nhru; ++j) curno(m, m.cn2(j), j);

  // Bacteria pools and the other daily HRU values.
  clear(m.bactlp_plt, m.bactp_plt, m.bactlpq, m.bactlps, m.bactpq, m.bactps, m.rchrg, m.swtrg, m.cklsp,
        m.twash, m.zdb, m.aird);
  clear(m.gw_q, m.shallirr, m.deepirr, m.qird);

  // A septic system starts without a failure behind it.
  clear(m.sep_tsincefail, m.failyr);

  // Impoundment sediment starts as silt; the pothole's size classes, which
  // the HRU reader starts as clay, are saved.
  clear(m.pot_san, m.pot_sag, m.pot_lag, m.potflwi, m.potsedi, m.pot_seep);
  m.pnd_sil.copy_from(m.orig_pndsed);
  clear(m.pnd_san, m.pnd_cla, m.pnd_sag, m.pnd_lag);
  clear(m.pnd_chla, m.pnd_no3g, m.pnd_no3s, m.pnd_seci, m.pnd_psed, m.pnd_solpg);
  m.wet_sil.copy_from(m.orig_wetsed);
  clear(m.wet_san, m.wet_cla, m.wet_sag, m.wet_lag);
  clear(m.wet_chla, m.wet_no3g, m.wet_no3s, m.wet_seci, m.wet_psed, m.wet_solpg);

  // The urban practices' water of the last step and what they let into
  // the ground, the basins' sediment, and the unit-hydrograph tails of
  // the sub-daily subbasin outflow.
  clear(m.ft_qin, m.ft_qout, m.ft_qpnd, m.ri_sedi, m.bmp_recharge);
  clear(m.hqdsave, m.hsdsave);

  // Reaches: input dimensions, empty storages, no hydrographs.
  restore_channels(m);
  clear(m.rchstor, m.bankst, m.flwin, m.flwout, m.chpst_conc, m.ammonian, m.chlora, m.disolvp, m.nitraten,
        m.nitriten, m.organicn, m.organicp, m.sedst, m.algae, m.rch_cbod, m.rch_dox, m.wattemp);
  clear(m.shyd, m.varoute, m.hhvaroute, m.vartran, m.vartran_res);
  // The reaches' sediment by particle class and their channel and
  // floodplain deposits start empty too, with their suspended total.
  clear(m.sanst, m.silst, m.clast, m.sagst, m.lagst, m.grast, m.depch, m.depsanch, m.depsilch, m.depclach,
        m.depsagch, m.deplagch, m.depgrach, m.depfp, m.depsilfp, m.depclafp, m.depprch, m.depprfp);

  // Reservoirs.
  m.res_sil.copy_from(m.orig_ressed);
  clear(m.res_san, m.res_cla, m.res_sag, m.res_lag, m.res_gra, m.res_chla, m.res_seci);

  // The random streams of the first run, from the restored seed selector.
  clear(m.rndseed, m.rnd2, m.rnd3, m.rnd8, m.rnd9);
  gcycl(m);

  // Inflow files and the monthly deposition record are found again on
  // the first day.
  set_one(m.ifirsthr, m.ifirstr, m.ifirsta, m.ifirstatmo);
  m.mo_atmo = 0;

  rewind_daily_inputs(m);

  // The coupled program's predictions belong to the run that made them.
  if (m.coupled) kovel_new_run(m);
}

}  // namespace ws

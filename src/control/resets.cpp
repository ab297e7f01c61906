// The day's and the year's values cleared before each day and year, so
// that every routine of the new day or year can add into them.
#include <algorithm>

#include "control/clear.h"
#include "control/run_control.h"
#include "state/allocate.h"
#include "state/model.h"

namespace ws {
namespace {

// The weather of the elevation bands.  The weather step writes band values
// only for HRUs of subbasins with bands (a first band with an area
// fraction); every other HRU's band values stay 0 from the allocation on,
// so only the HRUs of such subbasins need clearing.
void clear_band_weather(Model& m) {
  const long bands = m.tmxband.extent(1);
  for (integer j = 1; j <= m.nhru; ++j) {
    if (!(m.elevb_fr(1, m.hru_sub(j)) > 0)) continue;
    for (Array<real, 2>* a : {&m.tmxband, &m.tavband, &m.pcpband}) {
      real* hru = &(*a)(1, j);  // the HRU's bands lie side by side
      std::fill(hru, hru + bands, real{0});
    }
  }
}

}  // namespace

void sim_initday(Model& m) {
  // Every HRU's weather, water balance, sediment, nutrient, quality and
  // carbon flows of the day, and no plant stress unless a growing plant
  // computes one (state/hru_day_values.def); tmpav over its whole length,
  // since the reach routines read it by reach number.
  start_hru_days(m);
  clear(m.tmpav, m.frad, m.rainsub, m.petmeas);
  clear_band_weather(m);
  clear(m.sol_prk, m.flat, m.pst_surq, m.pst_sed);

  // Subbasin sums of the day, which the HRUs of each subbasin add into.
  clear(m.sub_subp, m.sub_snom, m.sub_pet, m.sub_etday, m.sub_sw, m.sub_sumfc, m.sub_qd, m.sub_latq,
        m.sub_tileq, m.sub_gwq, m.sub_sep, m.sub_wyld, m.sub_sedy);
  clear(m.sub_dsan, m.sub_dsil, m.sub_dcla, m.sub_dsag, m.sub_dlag);
  clear(m.sub_no3, m.sub_latno3, m.sub_gwno3, m.sub_tileno3, m.sub_solp, m.sub_gwsolp);
  clear(m.sub_yorgn, m.sub_yorgp, m.sub_sedpa, m.sub_sedps, m.sub_solpst, m.sub_sorpst);
  clear(m.sub_bactp, m.sub_bactlp, m.sub_chl, m.sub_cbod, m.sub_dox, m.sub_wtmp);

  // Sub-daily values of the day.
  clear(m.sub_hhqd, m.sub_hhsedy, m.sub_ubnrunoff, m.sub_ubntss, m.sub_subp_dt, m.sub_atmp, m.sub_hhwtmp);
  clear(m.ubnrunoff, m.ubntss);

  // Daily report accumulators; each HRU's pesticide loads are cleared
  // where its day begins.
  clear(m.wshddayo, m.wpstdayo, m.rchdy);

  // The month of the day, kept through the day for the month-end step.
  m.mo_chk = m.i_mo;
}

void sim_inityr(Model& m) {
  clear(m.anano3, m.yldanu, m.bio_yrms, m.lai_yrmx);

  // The first printed year of the run starts its monthly tables and the
  // average-annual plant sums afresh: the reach totals have received the
  // skipped years' days.
  if (m.iskip == 0 && m.curyr > m.nyskip) {
    clear(m.hrumono, m.wtrmon, m.submono, m.rchmono, m.resoutm, m.yldaa, m.bio_aams, m.lai_aamx);
    m.iskip = 1;
  }
}

}  // namespace ws

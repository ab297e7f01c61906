// Initial values of the model-state record.  Every number starts at 0
// and every text blank (the allocation gives that); this sets the
// exceptions.
#include "state/allocate.h"
#include "state/model.h"

namespace ws {

void set_initial_values(Model& m) {
  // The schedule counts have served as extents; from now on mcr is the
  // repetition count of the year-end yield-target update and iopera is
  // read by nothing.
  m.mcr = 1;
  m.iopera = 1;

  // Control-file values the counting pass has read; the control-file
  // reader reads them again, and sets nstep to the steps of a day only in
  // a sub-daily run.
  m.nstep = 0;
  m.idt = 0;
  m.nbyr = 0;
  m.nrgage = 0;
  m.nrgfil = 0;
  m.nrtot = 0;
  m.ntgage = 0;
  m.ntgfil = 0;
  m.nttot = 0;
  m.nstot = 0;
  m.nhtot = 0;
  m.nwtot = 0;
  m.ia_b = 0;
  m.septdb.clear();

  // Day of year at the end of each month, day 0 first.
  static constexpr integer kLeap[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
  static constexpr integer kNoLeap[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
  for (int k = 1; k <= 13; ++k) {
    m.ndays(k) = kLeap[k - 1];
    m.ndays_leap(k) = kLeap[k - 1];
    m.ndays_noleap(k) = kNoLeap[k - 1];
  }

  // The scalars that start at other values than 0 (npmx, no_lup, iuh,
  // the first-read flags, r2adj_bsn, uhalpha, dorm_hr, the fixed report
  // sizes) have them as their initialisers in the record.

  // HRUs: surface roughness, slow water-table depth, a dry first day.
  m.ranrns_hru.fill(20);
  m.wtab.fill(0.8f);
  m.npcp.fill(1);

  // HRUs: the management schedule starts at its first operation and
  // rotation entry, with no stress, full irrigation efficiency, automatic
  // fertilisation off and the pothole switch on.
  m.idplrot.fill(1);
  m.nop.fill(1);
  m.ioper.fill(1);
  m.ncut.fill(1);
  m.imp_trig.fill(1);
  m.strsw.fill(1);
  m.irrefm.fill(1);
  m.auto_nstrs.fill(-1);

  // Pothole bottom conductivity unset: the top soil layer's is used.
  m.pot_k.fill(-1);

  // Subbasins and weather files.
  m.ifirstpcp.fill(1);
  m.ifirstt.fill(1);
  m.ireg.fill(1);
  m.irelh.fill(1);
  m.pcf.fill(1);

  // Urban structural practices: a long dry spell before the first step.
  m.ft_por.fill(0.4f);
  m.dtp_cdis.fill(1);
  m.hrnopcp.fill(100);

  // Inflow-record files not yet advanced to the first day; run-on flags.
  m.ifirsthr.fill(1);
  m.ifirstr.fill(1);
  m.ifirsta.fill(1);
  m.inum8s.fill(1);
}

}  // namespace ws

// The arrays of the initial state that the snapshot keeps, each with its
// copy: the snapshot copies the first into the second, the restore the
// second back into the first.
#pragma once

#include "state/model.h"

namespace ws {

template <class F>
void for_each_saved_array(Model& m, F&& f) {
  // Weather-generator statistics of the subbasins, which the forecast
  // switch replaces by those of the forecast region.
  f(m.tmpmx, m.otmpmx);
  f(m.tmpmn, m.otmpmn);
  f(m.tmpstdmx, m.otmpstdmx);
  f(m.tmpstdmn, m.otmpstdmn);
  f(m.pcp_stat, m.opcp_stat);
  f(m.pr_w, m.opr_w);

  // Snow.
  f(m.sno_hru, m.orig_snohru);
  f(m.snoeb, m.orig_snoeb);

  // Plant cover, tillage mixing and foliage pesticide.
  f(m.igro, m.orig_igro);
  f(m.laiday, m.orig_alai);
  f(m.bio_ms, m.orig_bioms);
  f(m.phuacc, m.orig_phuacc);
  f(m.phu_plt, m.orig_phu);
  f(m.sumix, m.orig_sumix);
  f(m.plt_pst, m.orig_pltpst);

  // Soil layers and surface.
  f(m.sol_pst, m.orig_solpst);
  f(m.sol_no3, m.orig_solno3);
  f(m.sol_orgn, m.orig_solorgn);
  f(m.sol_orgp, m.orig_solorgp);
  f(m.sol_solp, m.orig_solsolp);
  f(m.sol_tmp, m.orig_soltmp);
  f(m.sol_rsd, m.orig_solrsd);
  f(m.sol_cov, m.orig_solcov);
  f(m.sol_fon, m.orig_solfon);
  f(m.sol_fop, m.orig_solfop);
  f(m.sol_aorgn, m.orig_solaorgn);
  f(m.sol_actp, m.orig_solactp);
  f(m.sol_stap, m.orig_solstap);
  f(m.sol_st, m.orig_solst);
  f(m.sol_sw, m.orig_solsw);
  f(m.volcr, m.orig_volcr);

  // Aquifers.
  f(m.shallst, m.orig_shallst);
  f(m.deepst, m.orig_deepst);

  // Potholes, ponds and wetlands.
  f(m.pot_vol, m.orig_potvol);
  f(m.pot_sed, m.orig_potsed);
  f(m.pot_no3, m.orig_potno3);
  f(m.pnd_vol, m.orig_pndvol);
  f(m.pnd_sed, m.orig_pndsed);
  f(m.pnd_no3, m.orig_pndno3);
  f(m.pnd_solp, m.orig_pndsolp);
  f(m.pnd_orgn, m.orig_pndorgn);
  f(m.pnd_orgp, m.orig_pndorgp);
  f(m.wet_vol, m.orig_wetvol);
  f(m.wet_sed, m.orig_wetsed);
  f(m.wet_no3, m.orig_wetno3);
  f(m.wet_orgn, m.orig_wetorgn);
  f(m.wet_orgp, m.orig_wetorgp);
  f(m.wet_solp, m.orig_wetsolp);

  // Reach beds.
  f(m.sedpst_conc, m.orig_sedpstconc);

  // Reservoirs and lakes.
  f(m.res_vol, m.orig_resvol);
  f(m.res_sed, m.orig_ressed);
  f(m.lkpst_conc, m.orig_lkpstconc);
  f(m.lkspst_conc, m.orig_lkspstconc);
  f(m.lkpst_mass, m.orig_lkpstmass);
  f(m.lkspst_mass, m.orig_lkspstmass);
  f(m.res_solp, m.orig_ressolp);
  f(m.res_orgp, m.orig_resorgp);
  f(m.res_no3, m.orig_resno3);
  f(m.res_no2, m.orig_resno2);
  f(m.res_nh3, m.orig_resnh3);
  f(m.res_orgn, m.orig_resorgn);
}

}  // namespace ws

// Copies of the initial state taken before the first of several runs and restored before each later run; each
// array has the extents of the variable it copies.
#pragma once

#include "state/types.h"

namespace ws {

struct SnapshotState {
  // ---- Run switches and the seed selector of the random streams
  // Saved run switches: 1 iyr, 2 pcpsim, 3 tmpsim, 4 rhsim, 5 slrsim, 6 wndsim (7 to 10 unused)
  FixedArray<integer, 10> ivar_orig{"ivar_orig"};
  // Copy of the seed selector igen as read, before any forecast cycle has added to it
  integer ogen = 0;

  // ---- Weather-generator statistics of each subbasin (the forecast switch overwrites the live ones)
  // Copy of tmpmn: mean daily minimum temperature of the month (°C)
  Array<real, 2> otmpmn;
  // Copy of tmpmx: mean daily maximum temperature of the month (°C)
  Array<real, 2> otmpmx;
  // Copy of tmpstdmn: standard deviation of the daily minimum temperature of the month (°C)
  Array<real, 2> otmpstdmn;
  // Copy of tmpstdmx: standard deviation of the daily maximum temperature of the month (°C)
  Array<real, 2> otmpstdmx;
  // Copy of pcp_stat: daily rain statistics
  Array<real, 3> opcp_stat;
  // Copy of pr_w: wet-day probabilities
  Array<real, 3> opr_w;

  // ---- Snow of each HRU
  // Copy of sno_hru: snow water on the HRU (mm)
  Array<real, 1> orig_snohru;
  // Copy of snoeb: snow water in each of the 10 elevation bands of the HRU (mm)
  Array<real, 2> orig_snoeb;

  // ---- Plant cover, management totals and foliage pesticide of each HRU
  // Copy of laiday: leaf area index of the plant cover (m2/m2)
  Array<real, 1> orig_alai;
  // Copy of bio_ms: plant biomass (kg/ha)
  Array<real, 1> orig_bioms;
  // Copy of phuacc: fraction of the plant's potential heat units accumulated
  Array<real, 1> orig_phuacc;
  // Copy of sumix: sum of the mixing efficiencies of the tillage operations applied to the HRU
  Array<real, 1> orig_sumix;
  // Copy of phu_plt: heat units the HRU's plant needs to reach maturity
  Array<real, 1> orig_phu;
  // Copy of plt_pst: pesticide on the plant foliage (kg/ha)
  Array<real, 2> orig_pltpst;
  // Copy of igro: 1 when a plant is growing on the HRU, 0 when none
  Array<integer, 1> orig_igro;

  // ---- Groundwater of each HRU
  // Copy of deepst: water in the deep aquifer (mm)
  Array<real, 1> orig_deepst;
  // Copy of shallst: water in the shallow aquifer (mm)
  Array<real, 1> orig_shallst;

  // ---- Soil layers (first index layer) and soil surface of each HRU
  // Copy of sol_no3: nitrate N (kg N/ha)
  Array<real, 2> orig_solno3;
  // Copy of sol_orgn: stable humic organic N (kg N/ha)
  Array<real, 2> orig_solorgn;
  // Copy of sol_orgp: humic organic P (kg P/ha)
  Array<real, 2> orig_solorgp;
  // Copy of sol_solp: solution mineral P (kg P/ha)
  Array<real, 2> orig_solsolp;
  // Copy of sol_rsd: crop residue (kg/ha)
  Array<real, 2> orig_solrsd;
  // Copy of sol_tmp: soil temperature (°C)
  Array<real, 2> orig_soltmp;
  // Copy of sol_fon: fresh organic (residue) N (kg N/ha)
  Array<real, 2> orig_solfon;
  // Copy of sol_fop: fresh organic (residue) P (kg P/ha)
  Array<real, 2> orig_solfop;
  // Copy of sol_aorgn: active humic organic N (kg N/ha)
  Array<real, 2> orig_solaorgn;
  // Copy of sol_st: water stored above wilting point (mm)
  Array<real, 2> orig_solst;
  // Copy of sol_actp: active mineral P (kg P/ha)
  Array<real, 2> orig_solactp;
  // Copy of sol_stap: stable mineral P (kg P/ha)
  Array<real, 2> orig_solstap;
  // Copy of volcr: crack volume (mm)
  Array<real, 2> orig_volcr;
  // Copy of sol_pst: pesticide in the layer (kg/ha)
  Array<real, 3> orig_solpst;
  // Copy of sol_cov: cover on the soil surface (kg/ha)
  Array<real, 1> orig_solcov;
  // Copy of sol_sw: soil water of the whole profile (mm)
  Array<real, 1> orig_solsw;

  // ---- Potholes, ponds and wetlands of each HRU
  // Copy of pot_vol: water in the pothole (mm over the HRU)
  Array<real, 1> orig_potvol;
  // Copy of pnd_sed: sediment concentration of the pond water (t/m3)
  Array<real, 1> orig_pndsed;
  // Copy of pnd_vol: water in the pond (m3)
  Array<real, 1> orig_pndvol;
  // Copy of pnd_no3: nitrate N in the pond (kg N)
  Array<real, 1> orig_pndno3;
  // Copy of pnd_solp: soluble P in the pond (kg P)
  Array<real, 1> orig_pndsolp;
  // Copy of pnd_orgn: organic N in the pond (kg N)
  Array<real, 1> orig_pndorgn;
  // Copy of pnd_orgp: organic P in the pond (kg P)
  Array<real, 1> orig_pndorgp;
  // Copy of wet_sed: sediment concentration of the wetland water (t/m3)
  Array<real, 1> orig_wetsed;
  // Copy of wet_vol: water in the wetland (m3)
  Array<real, 1> orig_wetvol;
  // Copy of wet_no3: nitrate in the wetland (kg)
  Array<real, 1> orig_wetno3;
  // Copy of wet_solp: soluble P in the wetland (kg)
  Array<real, 1> orig_wetsolp;
  // Copy of wet_orgn: organic N in the wetland (kg)
  Array<real, 1> orig_wetorgn;
  // Copy of wet_orgp: organic P in the wetland (kg)
  Array<real, 1> orig_wetorgp;
  // Copy of pot_no3: nitrate in the pothole
  Array<real, 1> orig_potno3;
  // Copy of pot_sed: sediment in the pothole
  Array<real, 1> orig_potsed;

  // ---- Reach beds
  // Copy of sedpst_conc: pesticide concentration in the active bed-sediment layer of the reach
  Array<real, 1> orig_sedpstconc;

  // ---- Reservoirs and lakes
  // Copy of res_sed: sediment concentration in the reservoir (t/m3)
  Array<real, 1> orig_ressed;
  // Copy of res_vol: water in the reservoir (m3)
  Array<real, 1> orig_resvol;
  // Copy of lkpst_conc: pesticide concentration in the lake water
  Array<real, 1> orig_lkpstconc;
  // Copy of lkspst_conc: pesticide concentration in the lake bed sediment
  Array<real, 1> orig_lkspstconc;
  // Copy of lkpst_mass: pesticide in the lake water (mg)
  Array<real, 1> orig_lkpstmass;
  // Copy of lkspst_mass: pesticide in the lake's active bed layer (mg)
  Array<real, 1> orig_lkspstmass;
  // Copy of res_orgp: organic P in the reservoir (kg)
  Array<real, 1> orig_resorgp;
  // Copy of res_solp: soluble P in the reservoir (kg)
  Array<real, 1> orig_ressolp;
  // Copy of res_no2: nitrite N in the reservoir (kg)
  Array<real, 1> orig_resno2;
  // Copy of res_no3: nitrate N in the reservoir (kg)
  Array<real, 1> orig_resno3;
  // Copy of res_nh3: ammonia N in the reservoir (kg)
  Array<real, 1> orig_resnh3;
  // Copy of res_orgn: organic N in the reservoir (kg)
  Array<real, 1> orig_resorgn;
};

}  // namespace ws

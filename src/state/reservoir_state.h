// Reservoirs and lakes (last index the reservoir; the measured monthly outflow is reservoir, month, year).
#pragma once

#include "state/types.h"

namespace ws {

struct ReservoirState {
  // ---- Location, schedule, geometry and water balance
  // Lake evaporation coefficient: reservoir file line 38
  Array<real, 1> evrsv;
  // Hydraulic conductivity of the reservoir bottom (mm/h)
  Array<real, 1> res_k;
  // Volume at the emergency spillway (m3)
  Array<real, 1> res_evol;
  // Volume at the principal spillway (m3)
  Array<real, 1> res_pvol;
  // Water volume in the reservoir (m3)
  Array<real, 1> res_vol;
  // Surface area at the principal spillway (ha)
  Array<real, 1> res_psa;
  // Coefficient of the surface-area relation area (ha) = br1 × volume (m3)^br2, set by readres
  Array<real, 1> br1;
  // Exponent of that relation, set by readres
  Array<real, 1> br2;
  // Surface area at the emergency spillway (ha)
  Array<real, 1> res_esa;
  // Number of the subbasin the reservoir lies in
  Array<integer, 1> res_sub;
  // Year in which the reservoir begins to operate
  Array<integer, 1> iyres;
  // Month of the year iyres in which the reservoir begins to operate
  Array<integer, 1> mores;

  // ---- Outflow control
  // Average release rate of the principal spillway (m3/day)
  Array<real, 1> res_rr;
  // Fraction of the day's withdrawal (wuresn) that returns to the reservoir outflow
  Array<real, 1> wurtnf;
  // Minimum daily outflow of the flood-protection method (m3/day)
  Array<real, 1> oflowmn_fps;
  // Target storage of the flood-protection method (m3)
  Array<real, 1> starg_fps;
  // Discharge coefficient of the weir (method 5)
  Array<real, 1> weirc;
  // Weir unit coefficient (method 5)
  Array<real, 1> weirk;
  // Width of the weir (m, method 5)
  Array<real, 1> weirw;
  // Surface-area coefficient of the weir method
  Array<real, 1> acoef;
  // Coefficient of the head relation of the weir method
  Array<real, 1> bcoef;
  // Second coefficient of that relation
  Array<real, 1> ccoef;
  // Minimum daily outflow of each month (m3/day; first index month)
  Array<real, 2> oflowmn;
  // Maximum daily outflow of each month (m3/day)
  Array<real, 2> oflowmx;
  // Target storage of each month (m3) of the target-storage method
  Array<real, 2> starg;
  // Water withdrawn from the reservoir each day of the month (m3/day)
  Array<real, 2> wuresn;
  // Measured mean daily outflow of the month (m3/day; second index month, third simulated year)
  Array<real, 3> res_out;
  // Outflow method: 0 uncontrolled, 1 monthly outflow, 2 target storage, 3 daily outflow, 4 flood, 5 weir
  Array<integer, 1> iresco;
  // Month that opens the season in which the target-storage method fills to the emergency volume
  Array<integer, 1> iflod1r;
  // Month that closes that season
  Array<integer, 1> iflod2r;
  // Number of days over which the reservoir releases its volume above the target
  Array<integer, 1> ndtargr;

  // ---- Suspended sediment (t per m3 of reservoir water)
  // Clay concentration
  Array<real, 1> res_cla;
  // Sand concentration
  Array<real, 1> res_san;
  // Silt concentration
  Array<real, 1> res_sil;
  // Gravel concentration
  Array<real, 1> res_gra;
  // Large-aggregate concentration
  Array<real, 1> res_lag;
  // Small-aggregate concentration
  Array<real, 1> res_sag;
  // Settling velocity of the reservoir sediment (m/day)
  Array<real, 1> velsetlr;
  // Sediment concentration: line 10 in mg/L, times 1e-6
  Array<real, 1> res_sed;
  // Daily settling factor of the excess sediment concentration
  Array<real, 1> sed_stlr;
  // Equilibrium sediment concentration: line 11 in mg/L, times 1e-6
  Array<real, 1> res_nsed;

  // ---- Nutrients, chlorophyll-a and clarity of the lake (masses in kg of the whole reservoir)
  // Temperature correction factor of nitrogen settling (rate × theta_n^(T − 20), T = tmpav(res_sub))
  Array<real, 1> theta_n;
  // Temperature correction factor of phosphorus settling
  Array<real, 1> theta_p;
  // Equilibrium nitrogen concentration of the lake
  Array<real, 1> con_nirr;
  // Equilibrium phosphorus concentration: line 32
  Array<real, 1> con_pirr;
  // Chlorophyll-a production coefficient: line 9
  Array<real, 1> chlar;
  // Nitrate nitrogen in the lake (kg)
  Array<real, 1> res_no3;
  // Organic nitrogen (kg): initial concentration of line 13
  Array<real, 1> res_orgn;
  // Organic phosphorus (kg): initial concentration of line 11
  Array<real, 1> res_orgp;
  // Chlorophyll-a in the lake (kg), from chlar and the phosphorus concentration each day
  Array<real, 1> res_chla;
  // Secchi depth (m), 6.35 × seccir × chlorophyll-a (mg/m3)^−0.473, 0 when chlorophyll-a is not above 1e-4
  Array<real, 1> res_seci;
  // Dissolved phosphorus (kg): initial concentration of line 12
  Array<real, 1> res_solp;
  // Ammonium nitrogen (kg): initial concentration of line 15
  Array<real, 1> res_nh3;
  // Nitrite nitrogen (kg): initial concentration of line 16
  Array<real, 1> res_no2;
  // Water clarity coefficient of the Secchi depth
  Array<real, 1> seccir;
  // Nitrogen settling rate of season 1 and 2 (m/day; first index season)
  Array<real, 2> nsetlr;
  // Phosphorus settling rate of season 1 and 2 (m/day)
  Array<real, 2> psetlr;
  // First month of settling season 1
  Array<integer, 1> ires1;
  // Last month of settling season 1
  Array<integer, 1> ires2;

  // ---- Pesticide in the lake (one pesticide, in mg)
  // Pesticide concentration in the lake water (mg/m3)
  Array<real, 1> lkpst_conc;
  // Reaction (decay) coefficient of the pesticide in the lake water (1/day)
  Array<real, 1> lkpst_rea;
  // Volatilisation mass-transfer coefficient (m/day): line 20
  Array<real, 1> lkpst_vol;
  // Partition coefficient between water and suspended sediment (m3/g)
  Array<real, 1> lkpst_koc;
  // Settling velocity of sorbed pesticide (m/day)
  Array<real, 1> lkpst_stl;
  // Resuspension velocity from the bed (m/day)
  Array<real, 1> lkpst_rsp;
  // Mixing (diffusion) velocity between lake water and bed (m/day)
  Array<real, 1> lkpst_mix;
  // Pesticide concentration in the active bed layer (mg/m3)
  Array<real, 1> lkspst_conc;
  // Reaction (decay) coefficient of the pesticide in the bed (1/day)
  Array<real, 1> lkspst_rea;
  // Burial velocity of bed pesticide (m/day)
  Array<real, 1> lkspst_bry;
  // Depth of the active bed-sediment layer (m)
  Array<real, 1> lkspst_act;
  // Pesticide mass in the lake water (mg)
  Array<real, 1> lkpst_mass;
  // Pesticide mass in the active bed layer (mg)
  Array<real, 1> lkspst_mass;
};

}  // namespace ws

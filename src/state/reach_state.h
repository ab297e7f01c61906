// Reaches: geometry, bank storage, sediment, water quality, pesticide and bacteria. Reach arrays are indexed
// by reach number, which is the number of the reach's subbasin, and hold max(msub + 1, mch + 1) entries.
#pragma once

#include "state/types.h"

namespace ws {

struct ReachState {
  // ---- Channel geometry, hydraulics and water held in the reach
  // Bankfull depth of the main channel (m)
  Array<real, 1> ch_d;
  // Bankfull width of the main channel as read (m), copy of ch_w(2, j) made by readrte
  Array<real, 1> ch_wi;
  // Inflow (m3) of the previous Muskingum routing step of the reach, kept between days
  Array<real, 1> flwin;
  // Outflow (m3) of the previous Muskingum routing step, as flwin
  Array<real, 1> flwout;
  // Water stored in the reach at the end of the day (m3)
  Array<real, 1> rchstor;
  // Slope of the main channel as read (m/m), copy of ch_s(2, j)
  Array<real, 1> ch_si;
  // Bankfull depth as read (m), copy of ch_d kept unchanged
  Array<real, 1> ch_di;
  // Length of the main channel (km)
  Array<real, 1> ch_l2;
  // Length of the main channel as read (km), copy of ch_l2 kept unchanged
  Array<real, 1> ch_li;
  // Side slope of the main channel (horizontal distance per unit of depth)
  Array<real, 1> chside;
  // Width-to-depth ratio of the main channel
  Array<real, 1> ch_wdr;
  // Daily channel sediment routing method
  Array<integer, 1> ch_eqn;
  // Canal flag: reach file line 12
  Array<integer, 1> icanal;
  // Effective hydraulic conductivity of the channel alluvium (mm/h)
  Array<real, 2> ch_k;
  // Manning roughness coefficient
  Array<real, 2> ch_n;
  // Channel slope (m/m)
  Array<real, 2> ch_s;
  // Channel width (m)
  Array<real, 2> ch_w;
  // Drainage area (km2), set once by rteinit walking the routing commands in order after input
  Array<real, 1> rch_dakm;
  // Geometry and travel-time coefficients of the reach (first index coefficient 1 to 13)
  Array<real, 2> phi;
  // Mean flow velocity of the day in the reach (m/s), flow rate over cross-section area
  Array<real, 1> vel_chan;
  // Flow depth of the day in the reach (m), set after the water routing
  Array<real, 1> dep_chan;
  // In-bank depth step (0.01 m steps) found by the reach's last depth
  // search, where the next search starts (0: none yet); the step found
  // does not depend on it
  Array<integer, 1> depth_step_hint;
  // Average daily water withdrawal from the reach in each month (10^4 m3/day; first index month)
  Array<real, 2> wurch;
  // Potential evapotranspiration of subbasin j for the day (mm)
  Array<real, 1> sub_pet;
  // Mean air temperature of the day (°C), read by HRU number and by reach number
  Array<real, 1> tmpav;
  // Water temperature of the reach (deg C), used only by the second water-quality method (iwq 2)
  Array<real, 1> wattemp;

  // ---- Bank storage
  // Water stored in the channel bank (m3)
  Array<real, 1> bankst;
  // Bank-flow recession constant (1/day): reach file line 11
  Array<real, 1> alpha_bnk;
  // Daily bank-flow retention factor exp(−alpha_bnk)
  Array<real, 1> alpha_bnke;
  // Revaporation coefficient of the bank storage
  Array<real, 1> ch_revap;

  // ---- Channel erosion parameters and the particle make-up of bank and bed
  // Organic nitrogen concentration of the channel sediment (mg/kg)
  Array<real, 1> ch_onco;
  // Organic phosphorus concentration of the channel sediment (mg/kg)
  Array<real, 1> ch_opco;
  // Organic nitrogen (kg) carried off by the day's channel erosion
  Array<real, 1> ch_orgn;
  // Organic phosphorus (kg) carried off by the day's channel erosion, as ch_orgn with ch_opco
  Array<real, 1> ch_orgp;
  // Channel erodibility factor: reach file line 8
  Array<real, 1> ch_cov1;
  // Channel cover factor: reach file line 9 (the file may end anywhere from here on)
  Array<real, 1> ch_cov2;
  // Channel erodibility factor of each month (second index month)
  Array<real, 2> ch_erodmo;
  // Peak rate adjustment factor of sediment routing in the main channel
  Array<real, 1> prf;
  // Linear coefficient of the sediment concentration the flow can carry (t/m3)
  Array<real, 1> spcon;
  // Exponent of that relation: reach file line 28
  Array<real, 1> spexp;
  // Bulk density of the bank material (t/m3)
  Array<real, 1> ch_bnk_bd;
  // Bulk density of the bed material (t/m3)
  Array<real, 1> ch_bed_bd;
  // Erodibility coefficient of the bank (cm3/(N s))
  Array<real, 1> ch_bnk_kd;
  // Erodibility coefficient of the bed (cm3/(N s))
  Array<real, 1> ch_bed_kd;
  // Median particle size of the bank material (micrometres)
  Array<real, 1> ch_bnk_d50;
  // Median particle size of the bed material (micrometres)
  Array<real, 1> ch_bed_d50;
  // Critical shear stress of the bank (N/m2)
  Array<real, 1> tc_bnk;
  // Critical shear stress of the bed (N/m2)
  Array<real, 1> tc_bed;
  // Sand fraction of the bank material, from ch_bnk_d50
  Array<real, 1> ch_bnk_san;
  // Silt fraction of the bank material, from ch_bnk_d50
  Array<real, 1> ch_bnk_sil;
  // Clay fraction of the bank material, from ch_bnk_d50
  Array<real, 1> ch_bnk_cla;
  // Gravel fraction of the bank material, from ch_bnk_d50
  Array<real, 1> ch_bnk_gra;
  // Sand fraction of the bed material, from ch_bed_d50
  Array<real, 1> ch_bed_san;
  // Silt fraction of the bed material, from ch_bed_d50
  Array<real, 1> ch_bed_sil;
  // Clay fraction of the bed material, from ch_bed_d50
  Array<real, 1> ch_bed_cla;
  // Gravel fraction of the bed material, from ch_bed_d50
  Array<real, 1> ch_bed_gra;

  // ---- Sediment held by the reach from day to day (t)
  // Sediment in the water stored in the reach at the end of the day
  Array<real, 1> sedst;
  // Sand in the stored water (methods 1 to 4)
  Array<real, 1> sanst;
  // Silt in the stored water
  Array<real, 1> silst;
  // Clay in the stored water
  Array<real, 1> clast;
  // Small aggregates in the stored water
  Array<real, 1> sagst;
  // Large aggregates in the stored water
  Array<real, 1> lagst;
  // Gravel in the stored water
  Array<real, 1> grast;
  // Sediment deposited in the main channel, kept from day to day
  Array<real, 1> depch;
  // Sand part of depch (methods 1 to 4)
  Array<real, 1> depsanch;
  // Silt part of depch
  Array<real, 1> depsilch;
  // Clay part of depch
  Array<real, 1> depclach;
  // Small-aggregate part of depch
  Array<real, 1> depsagch;
  // Large-aggregate part of depch
  Array<real, 1> deplagch;
  // Gravel part of depch
  Array<real, 1> depgrach;
  // Sediment deposited on the floodplain, accumulated over the run (methods 1 to 4)
  Array<real, 1> depfp;
  // Silt part of depfp
  Array<real, 1> depsilfp;
  // Clay part of depfp
  Array<real, 1> depclafp;
  // Depch at the end of the previous routing of the reach (methods 1 to 4)
  Array<real, 1> depprch;
  // Depfp at the end of the previous routing
  Array<real, 1> depprfp;

  // ---- In-stream water quality: concentrations in the reach water (mg/L) and rate constants
  // Dissolved oxygen concentration
  Array<real, 1> rch_dox;
  // Algal biomass concentration
  Array<real, 1> algae;
  // Dissolved (mineral) phosphorus concentration
  Array<real, 1> disolvp;
  // Chlorophyll-a concentration, algae × ai0 / 1000
  Array<real, 1> chlora;
  // Organic nitrogen concentration
  Array<real, 1> organicn;
  // Organic phosphorus concentration
  Array<real, 1> organicp;
  // Nitrate nitrogen concentration
  Array<real, 1> nitraten;
  // Nitrite nitrogen concentration
  Array<real, 1> nitriten;
  // Carbonaceous biochemical oxygen demand
  Array<real, 1> rch_cbod;
  // Ammonium nitrogen concentration
  Array<real, 1> ammonian;
  // Local algal settling rate (m/day)
  Array<real, 1> rs1;
  // Benthic source rate of dissolved phosphorus (mg/m2/day)
  Array<real, 1> rs2;
  // Benthic source rate of ammonium nitrogen (mg/m2/day)
  Array<real, 1> rs3;
  // Rate coefficient of organic nitrogen settling (1/day)
  Array<real, 1> rs4;
  // Organic phosphorus settling rate (1/day)
  Array<real, 1> rs5;
  // Deoxygenation rate of carbonaceous biochemical oxygen demand (1/day)
  Array<real, 1> rk1;
  // Reaeration rate (1/day): line 11
  Array<real, 1> rk2;
  // Settling loss rate of carbonaceous biochemical oxygen demand (1/day)
  Array<real, 1> rk3;
  // Sediment oxygen demand rate (mg O2/m2/day)
  Array<real, 1> rk4;
  // Rate of biological oxidation of ammonium to nitrite (1/day)
  Array<real, 1> bc1;
  // Rate of biological oxidation of nitrite to nitrate (1/day)
  Array<real, 1> bc2;
  // Rate of hydrolysis of organic nitrogen to ammonium (1/day)
  Array<real, 1> bc3;
  // Mineralisation rate of organic phosphorus to dissolved phosphorus (1/day)
  Array<real, 1> bc4;

  // ---- Pesticide in the reach (one routed pesticide, in mg)
  // Pesticide concentration in the water stored in the reach at the end of the day (mg/m3)
  Array<real, 1> chpst_conc;
  // Reaction (decay) rate of the pesticide in the reach water (1/day)
  Array<real, 1> chpst_rea;
  // Volatilisation mass-transfer coefficient from the reach water (m/day)
  Array<real, 1> chpst_vol;
  // Partition coefficient of the pesticide between water and suspended sediment (m3/g)
  Array<real, 1> chpst_koc;
  // Settling velocity of sorbed pesticide (m/day)
  Array<real, 1> chpst_stl;
  // Resuspension velocity of pesticide from the bed (m/day)
  Array<real, 1> chpst_rsp;
  // Mixing (diffusion) velocity between reach water and bed sediment (m/day)
  Array<real, 1> chpst_mix;
  // Pesticide concentration in the active bed-sediment layer (mg/m3)
  Array<real, 1> sedpst_conc;
  // Reaction (decay) rate of the pesticide in the bed sediment (1/day)
  Array<real, 1> sedpst_rea;
  // Burial velocity of pesticide in the bed sediment (m/day)
  Array<real, 1> sedpst_bry;
  // Depth of the active bed-sediment layer (m)
  Array<real, 1> sedpst_act;

  // ---- Bacteria in the reach
  // Persistent bacteria concentration in the reach water at the end of the day
  Array<real, 1> rch_bactp;
  // Less-persistent bacteria concentration in the reach water
  Array<real, 1> rch_bactlp;
};

}  // namespace ws

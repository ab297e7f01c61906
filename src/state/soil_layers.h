// Soil layers of each HRU: first index the layer, second the HRU (pesticide arrays: pesticide, HRU, layer).
#pragma once

#include "state/types.h"

namespace ws {

struct SoilLayers {
  // ---- Geometry and physical properties of each layer
  // Available water capacity (mm water per mm soil)
  Array<real, 2> sol_awc;
  // Mass factor of the layer, 1e6 × thickness (mm) × bulk density / 100, set by soil_chem
  Array<real, 2> conv_wt;
  // Moist bulk density (Mg/m3): soil file line 9
  Array<real, 2> sol_bd;
  // Water content at field capacity (mm/mm)
  Array<real, 2> sol_up;
  // Depth from the surface to the bottom of the layer (mm)
  Array<real, 2> sol_z;
  // Denominator sol_z + exp(2.374 − 0.00713 sol_z) (mm) of the share of the
  // soil-evaporation demand met above the layer's bottom; derived from
  // sol_z by etact on the HRU's first day of soil evaporation (0 until then)
  Array<real, 2> sol_esden;
  // Clay content (%): soil file line 13
  Array<real, 2> sol_clay;
  // Percolation travel time through the layer (h)
  Array<real, 2> sol_hk;
  // Electrical conductivity: optional soil file line 19
  Array<real, 2> sol_ec;
  // Total porosity (fraction): 1 − bulk density / 2.65 (soil_phys)
  Array<real, 2> sol_por;
  // Water content at wilting point (mm/mm)
  Array<real, 2> sol_wp;
  // Saturated hydraulic conductivity (mm/h): soil file line 11
  Array<real, 2> sol_k;
  // Rock fragment content (%): soil file line 16, at most 98
  Array<real, 2> sol_rock;
  // Sand content (%): soil file line 15
  Array<real, 2> sol_sand;
  // Silt content (%): soil file line 14
  Array<real, 2> sol_silt;
  // Lateral saturated conductivity of the layer (mm/h)
  Array<real, 2> conk;
  // Fraction of the root mass in each layer of the HRU in hand (rootfr)
  Array<real, 1> rtfr;
  // Calcium carbonate content (%): optional soil file line 20
  Array<real, 2> sol_cal;
  // Soil pH: optional soil file line 21
  Array<real, 2> sol_ph;

  // ---- Water in each layer
  // Water-table change per mm of water gained or lost in the layer
  Array<real, 2> vwt;
  // Saturated thickness of each layer of the HRU in hand below the water table (mm)
  Array<real, 1> wnan;
  // Water in the layer at the last water-table update (mm)
  Array<real, 2> sol_stpwt;
  // Water percolating out of the bottom of the layer during the day (mm)
  Array<real, 2> sol_prk;
  // Crack volume of the layer (mm)
  Array<real, 2> volcr;
  // Largest crack volume of the layer (mm)
  Array<real, 2> crdep;
  // Water between wilting point and field capacity (mm)
  Array<real, 2> sol_fc;
  // Water between wilting point and saturation (mm)
  Array<real, 2> sol_ul;
  // Water stored in the layer above wilting point (mm)
  Array<real, 2> sol_st;
  // Lateral plus tile flow leaving the layer during the day (mm), set by percmain
  Array<real, 2> flat;
  // Water at wilting point in the layer (mm)
  Array<real, 2> sol_wpmm;

  // ---- Nitrogen in each layer (kg N/ha)
  // Active humic organic N: nactfr × the layer's humic N (soil_chem)
  Array<real, 2> sol_aorgn;
  // Fresh organic (residue) N: layer 1 starts at 0.0055 × sol_rsd(1) (soil_chem)
  Array<real, 2> sol_fon;
  // Ammonium N: added by deposition, fertiliser, manure, grazing, residue and septic effluent
  Array<real, 2> sol_nh3;
  // Stable humic organic N (kg N/ha)
  Array<real, 2> sol_orgn;
  // Nitrate N: chemistry file line 4 in mg/kg, 7 × exp(−sol_z / 1000) mg/kg when ≤ 0, converted by soil_chem
  Array<real, 2> sol_no3;

  // ---- Phosphorus in each layer
  // Phosphorus percolation coefficient of the layer
  Array<real, 2> pperco_sub;
  // Active mineral P (kg P/ha)
  Array<real, 2> sol_actp;
  // Stable mineral P (kg P/ha)
  Array<real, 2> sol_stap;
  // Solution (labile) mineral P (kg P/ha)
  Array<real, 2> sol_solp;
  // Humic organic P (kg P/ha)
  Array<real, 2> sol_orgp;
  // Fresh organic (residue) P (kg P/ha)
  Array<real, 2> sol_fop;
  // Running phosphorus sorption coefficient of the layer (pminrl2)
  Array<real, 2> psp_store;
  // Running stable-to-active P ratio of the layer (pminrl2)
  Array<real, 2> ssp_store;
  // Consecutive days on which solution P moved into the active pool (pminrl2)
  Array<integer, 2> a_days;
  // Consecutive days on which active P was released into solution (pminrl2)
  Array<integer, 2> b_days;

  // ---- Carbon, residue and the pools of the soil-carbon models
  // Organic carbon (%): soil file line 12
  Array<real, 2> sol_cbn;
  // Crop residue (kg/ha): layer 1 from the HRU's initial residue rsdin when above 0
  Array<real, 2> sol_rsd;
  // Carbon of the manure pool (kg C/ha), carbon model 1
  Array<real, 2> sol_mc;
  // Nitrogen of the manure pool (kg N/ha), carbon model 1
  Array<real, 2> sol_mn;
  // Phosphorus of the manure pool (kg P/ha), carbon model 1
  Array<real, 2> sol_mp;
  // Organic nitrogen of the layer for carbon model 1, in the unit of sol_cbn
  Array<real, 2> sol_n;
  // Tillage factor of the layer, carbon model 1
  Array<real, 2> tillagef;
  // Carbon of the microbial biomass (kg C/ha), carbon model 2
  Array<real, 2> sol_bmc;
  // Nitrogen of the microbial biomass (kg N/ha), carbon model 2
  Array<real, 2> sol_bmn;
  // Carbon of humus pool HS (kg C/ha), carbon model 2
  Array<real, 2> sol_hsc;
  // Carbon of humus pool HP (kg C/ha), carbon model 2
  Array<real, 2> sol_hpc;
  // Nitrogen of humus pool HP (kg N/ha), carbon model 2
  Array<real, 2> sol_hpn;
  // Nitrogen of humus pool HS (kg N/ha), carbon model 2
  Array<real, 2> sol_hsn;
  // Metabolic litter mass (kg/ha), carbon model 2
  Array<real, 2> sol_lm;
  // Carbon of the metabolic litter (kg C/ha), carbon model 2
  Array<real, 2> sol_lmc;
  // Nitrogen of the metabolic litter (kg N/ha), carbon model 2
  Array<real, 2> sol_lmn;
  // Structural litter mass (kg/ha), carbon model 2
  Array<real, 2> sol_ls;
  // Carbon of the structural litter (kg C/ha), carbon model 2
  Array<real, 2> sol_lsc;
  // Lignin mass in the structural litter (kg/ha), carbon model 2
  Array<real, 2> sol_lsl;
  // Nitrogen of the structural litter (kg N/ha), carbon model 2
  Array<real, 2> sol_lsn;
  // Net N mineralised in the layer on the day (kg N/ha), carbon model 2
  Array<real, 2> sol_rnmn;
  // Lignin carbon of the structural litter (kg C/ha), carbon model 2
  Array<real, 2> sol_lslc;
  // Non-lignin carbon of the structural litter (kg C/ha), carbon model 2
  Array<real, 2> sol_lslnc;
  // Total organic carbon of the layer (kg C/ha), carbon model 2
  Array<real, 2> sol_woc;

  // ---- Pesticides in each layer
  // Soil sorption coefficient of the pesticide in the layer
  Array<real, 3> sol_kp;
  // Pesticide in the layer (kg/ha)
  Array<real, 3> sol_pst;

  // ---- Temperature
  // Soil temperature of the layer (°C)
  Array<real, 2> sol_tmp;
};

}  // namespace ws

// HRU impoundments (ponds, wetlands, potholes), septic systems, filter strips and scheduled conservation
// practices (last index the HRU).
#pragma once

#include "state/types.h"

namespace ws {

struct HruImpoundments {
  // ---- Ponds (one pond file per subbasin gives the values of all its HRUs)
  // Clay concentration in the pond water (t/m3)
  Array<real, 1> pnd_cla;
  // Sand concentration in the pond water (t/m3)
  Array<real, 1> pnd_san;
  // Silt concentration in the pond water (t/m3)
  Array<real, 1> pnd_sil;
  // Large-aggregate concentration in the pond water (t/m3)
  Array<real, 1> pnd_lag;
  // Small-aggregate concentration in the pond water (t/m3)
  Array<real, 1> pnd_sag;
  // Settling velocity of pond sediment (m/day)
  Array<real, 1> velsetlp;
  // Secchi depth of the pond (m)
  Array<real, 1> pnd_seci;
  // Nitrate N that entered the pond with lateral flow (kg)
  Array<real, 1> pnd_no3s;
  // Fraction of the excess sediment concentration that stays suspended each day in pond and wetland
  Array<real, 1> sed_stl;
  // Nitrate N in the pond (kg)
  Array<real, 1> pnd_no3;
  // Soluble P in the pond (kg)
  Array<real, 1> pnd_solp;
  // Organic N in the pond (kg)
  Array<real, 1> pnd_orgn;
  // Organic P in the pond (kg)
  Array<real, 1> pnd_orgp;
  // Chlorophyll-a in the pond (kg)
  Array<real, 1> pnd_chla;
  // Fraction of the HRU area that drains into the pond
  Array<real, 1> pnd_fr;
  // Hydraulic conductivity of the pond bottom (mm/h)
  Array<real, 1> pnd_k;
  // Pond surface area at the principal spillway (ha)
  Array<real, 1> pnd_psa;
  // Pond volume at the principal spillway (m3)
  Array<real, 1> pnd_pvol;
  // Pond surface area at the emergency spillway (ha)
  Array<real, 1> pnd_esa;
  // Pond volume at the emergency spillway (m3)
  Array<real, 1> pnd_evol;
  // Water in the pond (m3)
  Array<real, 1> pnd_vol;
  // Equilibrium sediment concentration of the pond (t/m3)
  Array<real, 1> pnd_nsed;
  // Sediment concentration in the pond water (t/m3)
  Array<real, 1> pnd_sed;
  // Evaporation coefficient of the pond
  Array<real, 1> evpnd;
  // Coefficient of the pond's area-volume relation, area = bp1 × volume^bp2 × hru_fr
  Array<real, 1> bp1;
  // Exponent of that relation, from the principal and emergency spillway areas and volumes
  Array<real, 1> bp2;
  // Nitrate N that entered the pond with groundwater flow (kg)
  Array<real, 1> pnd_no3g;
  // Soluble P that entered the pond with groundwater flow (kg)
  Array<real, 1> pnd_solpg;
  // Chlorophyll-a production coefficient of the pond
  Array<real, 1> chlap;
  // Mineral P attached to sediment in the pond (kg)
  Array<real, 1> pnd_psed;
  // Water-clarity coefficient of the pond
  Array<real, 1> seccip;
  // Phosphorus settling rate of the pond (m/day), by season
  Array<real, 2> psetlp;
  // Nitrogen settling rate of the pond (m/day), by season
  Array<real, 2> nsetlp;
  // First month of the mid-year nutrient settling season of pond and wetland
  Array<integer, 1> ipnd1;
  // Last month of that season
  Array<integer, 1> ipnd2;
  // First month of the pond's non-flood season
  Array<integer, 1> iflod1;
  // Last month of the non-flood season
  Array<integer, 1> iflod2;
  // Number of days the pond takes to reach its target volume
  Array<integer, 1> ndtarg;

  // ---- Wetlands (from the wetland part of the pond file)
  // Clay concentration in the wetland water (t/m3)
  Array<real, 1> wet_cla;
  // Sand concentration in the wetland water (t/m3)
  Array<real, 1> wet_san;
  // Silt concentration in the wetland water (t/m3)
  Array<real, 1> wet_sil;
  // Large-aggregate concentration in the wetland water (t/m3)
  Array<real, 1> wet_lag;
  // Small-aggregate concentration in the wetland water (t/m3)
  Array<real, 1> wet_sag;
  // Evaporation coefficient of the wetland
  Array<real, 1> evwet;
  // Fraction of the HRU area that drains into the wetland
  Array<real, 1> wet_fr;
  // Hydraulic conductivity of the wetland bottom (mm/h)
  Array<real, 1> wet_k;
  // Wetland surface area at the normal water level (ha)
  Array<real, 1> wet_nsa;
  // Wetland volume at the normal water level (m3)
  Array<real, 1> wet_nvol;
  // Wetland surface area at the maximum water level (ha)
  Array<real, 1> wet_mxsa;
  // Wetland volume at the maximum water level (m3)
  Array<real, 1> wet_mxvol;
  // Water in the wetland (m3)
  Array<real, 1> wet_vol;
  // Equilibrium sediment concentration of the wetland (t/m3)
  Array<real, 1> wet_nsed;
  // Sediment concentration in the wetland water (t/m3)
  Array<real, 1> wet_sed;
  // Coefficient of the wetland's area-volume relation, surface area = bw1 × volume^bw2
  Array<real, 1> bw1;
  // Exponent of that relation, computed as bp2
  Array<real, 1> bw2;
  // Water-clarity coefficient of the wetland
  Array<real, 1> secciw;
  // Chlorophyll-a production coefficient of the wetland
  Array<real, 1> chlaw;
  // Organic N in the wetland (kg)
  Array<real, 1> wet_orgn;
  // Organic P in the wetland (kg)
  Array<real, 1> wet_orgp;
  // Nitrate N from surface runoff in the wetland (kg)
  Array<real, 1> wet_no3;
  // Chlorophyll-a in the wetland (kg), set daily by wetlan
  Array<real, 1> wet_chla;
  // Nitrate N that entered the wetland with lateral flow (kg)
  Array<real, 1> wet_no3s;
  // Soluble P from surface runoff and sediment mineral P in the wetland (kg)
  Array<real, 1> wet_solp;
  // Secchi depth of the wetland (m), set daily by wetlan
  Array<real, 1> wet_seci;
  // Soluble P that entered the wetland with groundwater flow (kg)
  Array<real, 1> wet_solpg;
  // Nitrate N that entered the wetland with groundwater flow (kg)
  Array<real, 1> wet_no3g;
  // Mineral P attached to sediment in the wetland (kg)
  Array<real, 1> wet_psed;
  // Phosphorus settling rate of the wetland (m/day), by season
  Array<real, 2> psetlw;
  // Nitrogen settling rate of the wetland (m/day), by season
  Array<real, 2> nsetlw;

  // ---- Potholes (from the HRU file)
  // Seepage from the pothole into the soil on the day (mm)
  Array<real, 1> pot_seep;
  // Soluble P in the pothole (kg)
  Array<real, 1> pot_solp;
  // Organic P in the pothole (kg)
  Array<real, 1> pot_orgp;
  // Organic N in the pothole (kg)
  Array<real, 1> pot_orgn;
  // Stable mineral P attached to sediment in the pothole (kg)
  Array<real, 1> pot_mps;
  // Active mineral P attached to sediment in the pothole (kg)
  Array<real, 1> pot_mpa;
  // Soluble P that has left the pothole through its tile outlet since the start of the run (kg)
  Array<real, 1> tile_solpo;
  // Clay in the pothole (t)
  Array<real, 1> pot_cla;
  // Sand in the pothole (t)
  Array<real, 1> pot_san;
  // Silt in the pothole (t)
  Array<real, 1> pot_sil;
  // Large aggregates in the pothole (t)
  Array<real, 1> pot_lag;
  // Small aggregates in the pothole (t)
  Array<real, 1> pot_sag;
  // Tile outlet capacity of the pothole (mm/day)
  Array<real, 1> pot_tilemm;
  // Initial water in the pothole (mm)
  Array<real, 1> pot_volmm;
  // Largest water volume of the pothole (mm)
  Array<real, 1> pot_volxmm;
  // Fraction of the HRU area that drains into the pothole
  Array<real, 1> pot_fr;
  // Water in the pothole (mm over the HRU)
  Array<real, 1> pot_vol;
  // Surface area of the pothole (ha), a cone on the HRU slope
  Array<real, 1> potsa;
  // Water that entered the pothole on the day (mm)
  Array<real, 1> potflwi;
  // Sediment that entered the pothole on the day (t), the pothole's share of the HRU's sediment yield
  Array<real, 1> potsedi;
  // Sand, silt, clay, small and large aggregates that entered the pothole on the day (t)
  Array<real, 1> potsani;
  Array<real, 1> potsili;
  Array<real, 1> potclai;
  Array<real, 1> potsagi;
  Array<real, 1> potlagi;
  // Fraction of the pothole's nitrate lost each day
  Array<real, 1> pot_no3l;
  // Sediment concentration of the pothole's initial water (mg/L)
  Array<real, 1> pot_nsed;
  // Nitrate N in the pothole (kg)
  Array<real, 1> pot_no3;
  // Sediment in the pothole (t)
  Array<real, 1> pot_sed;
  // Evaporation coefficient of the pothole
  Array<real, 1> evpot;
  // Fraction of the pothole's soluble P lost each day
  Array<real, 1> pot_solpl;
  // Hydraulic conductivity of the pothole bottom (mm/h)
  Array<real, 1> pot_k;

  // ---- Septic systems (from the HRU's septic file and the septic database)
  // 1 when the HRU's line in the subbasin file names a septic file
  Array<integer, 1> isep_hru;
  // Daily effluent depth over the biozone (mm)
  Array<real, 1> qstemm;
  // BOD in the biozone (kg/ha)
  Array<real, 1> bio_bod;
  // Live bacterial biomass in the biozone (kg/ha)
  Array<real, 1> biom;
  // Biomass growth of the day (kg/ha)
  Array<real, 1> rbiom;
  // Water percolating out of the biozone on the day (mm)
  Array<real, 1> bz_perc;
  // Fecal coliform concentration in the biozone water, after mixing with the effluent and die-off
  Array<real, 1> fcoli;
  // Area of the biozone (drain field) (m2)
  Array<real, 1> bz_area;
  // Plaque in the biozone (kg/ha)
  Array<real, 1> plqm;
  // Number of permanent residents served by the system
  Array<real, 1> sep_cap;
  // Time of the latest failure of the HRU's septic system
  Array<real, 1> failyr;
  // Thickness of the biozone layer (mm)
  Array<real, 1> bz_thk;
  // Depth to the top of the biozone (mm)
  Array<real, 1> bz_z;
  // Conversion of removed BOD into biomass
  Array<real, 1> coeff_bod_conv;
  // BOD decay rate coefficient: septic file line 13
  Array<real, 1> coeff_bod_dc;
  // Field-capacity clogging coefficient 1: septic file line 15
  Array<real, 1> coeff_fc1;
  // Field-capacity clogging exponent: septic file line 16
  Array<real, 1> coeff_fc2;
  // Fecal coliform die-off rate coefficient
  Array<real, 1> coeff_fecal;
  // Conversion of effluent suspended solids into plaque
  Array<real, 1> coeff_plq;
  // Biomass mortality rate: septic file line 19 × 0.01
  Array<real, 1> coeff_mrt;
  // Biomass respiration rate: septic file line 20 × 0.01
  Array<real, 1> coeff_rsp;
  // Sloughing coefficient: septic file line 21 × 0.001
  Array<real, 1> coeff_slg1;
  // Sloughing exponent: septic file line 22
  Array<real, 1> coeff_slg2;
  // Denitrification rate coefficient of the biozone
  Array<real, 1> coeff_denitr;
  // Nitrification rate coefficient of the biozone
  Array<real, 1> coeff_nitr;
  // Linear phosphorus sorption distribution coefficient of the biozone
  Array<real, 1> coeff_pdistrb;
  // Slope of the linear relation between sorbed and solution P used once the sorption limit is reached
  Array<real, 1> coeff_solpslp;
  // Largest phosphorus sorption of the biozone
  Array<real, 1> coeff_psorpmax;
  // Intercept of that linear relation
  Array<real, 1> coeff_solpintc;
  // Number of the soil layer that holds the biozone
  Array<integer, 1> i_sep;
  // Septic system type, a record number of the septic database
  Array<integer, 1> isep_typ;
  // State of the septic system
  Array<integer, 1> isep_opt;
  // First year of operation of the HRU's septic system, from the septic file
  Array<integer, 1> isep_iyr;
  // Days since the failing system's effluent first reached the surface
  Array<integer, 1> sep_tsincefail;
  // Days a failing system takes to be rehabilitated
  Array<integer, 1> isep_tfail;
  // Septic system density: septic file line 11
  Array<integer, 1> sep_den;
  // Distance of the system to the stream
  Array<integer, 1> sep_strm_dist;

  // ---- Filter strips and riparian buffers
  // Width of the edge-of-field filter strip (m)
  Array<real, 1> filterw;
  // Fraction of the flow in the strip's most concentrated 10 % that is channelised and passes untreated
  Array<real, 1> vfsch;
  // Fraction of the field's runoff that reaches the most concentrated 10 % of the strip
  Array<real, 1> vfscon;
  // Filter-strip switch of the HRU
  Array<real, 1> vfsi;
  // Ratio of field area to filter-strip area
  Array<real, 1> vfsratio;

  // ---- Scheduled conservation practices: slot k holds practice k (up to 20 per HRU); i1, i2 and r1 to r7
  //      name the integer and real fields of the practice line
  // Grassed waterway (code 7) switch
  Array<real, 2> gwati;
  // Grassed waterway length (km): r5
  Array<real, 2> gwatl;
  // Grassed waterway Manning's n: r1
  Array<real, 2> gwatn;
  // Grassed waterway depth (m): r3
  Array<real, 2> gwatd;
  // Grassed waterway width (m): r4
  Array<real, 2> gwatw;
  // Grassed waterway slope (m/m): r6
  Array<real, 2> gwats;
  // Grassed waterway sediment transport coefficient
  Array<real, 2> gwatspcon;
  // Curve number after terracing (code 1)
  Array<real, 2> terr_cn;
  // USLE practice factor of the terrace
  Array<real, 2> terr_p;
  // Terrace slope length (m): r4
  Array<real, 2> terr_sl;
  // Tile drain depth (mm) (code 2)
  Array<real, 2> drain_d;
  // Tile drain lag time (h)
  Array<real, 2> drain_g;
  // Time to drain the soil to field capacity (h)
  Array<real, 2> drain_t;
  // Depth to the impervious layer (mm)
  Array<real, 2> drain_idep;
  // Curve number after contouring (code 3)
  Array<real, 2> cont_cn;
  // USLE practice factor of contouring
  Array<real, 2> cont_p;
  // USLE cover factor of strip cropping (code 5)
  Array<real, 2> strip_c;
  // Curve number after strip cropping
  Array<real, 2> strip_cn;
  // Manning's n of strip cropping
  Array<real, 2> strip_n;
  // Curve number after a fire (code 6)
  Array<real, 2> fire_cn;
  // USLE practice factor of strip cropping
  Array<real, 2> strip_p;
  // Filter-strip (code 4) switch: i1
  Array<real, 2> filter_i;
  // Field-to-strip area ratio: r1
  Array<real, 2> filter_ratio;
  // Channelised fraction of the concentrated flow
  Array<real, 2> filter_ch;
  // Fraction of runoff in the concentrated 10 %
  Array<real, 2> filter_con;
  // Generic practice (code 10) switch
  Array<integer, 2> ro_bmp_flag;
  // Residue-management (code 9) switch: when 1 the practice sets min_res to so_res, else to 0
  Array<integer, 2> so_res_flag;
  // Minimum residue of the residue-management practice (kg/ha)
  Array<real, 2> so_res;
  // Bacteria removal efficiency (%) of the generic practice
  Array<real, 2> ro_bmp_bac;
  // Sediment removal efficiency (%): r1
  Array<real, 2> ro_bmp_sed;
  // Particulate P removal efficiency (%)
  Array<real, 2> ro_bmp_pp;
  // Soluble P removal efficiency (%)
  Array<real, 2> ro_bmp_sp;
  // Particulate N removal efficiency (%)
  Array<real, 2> ro_bmp_pn;
  // Soluble N removal efficiency (%)
  Array<real, 2> ro_bmp_sn;

  // ---- Fixed-efficiency practice: active values set by the generic practice
  // Bacteria removal of the fixed-efficiency practice (%)
  Array<real, 1> bmp_bac;
  // Sediment removal of the fixed-efficiency practice (%)
  Array<real, 1> bmp_sed;
  // Particulate P removal (%): active and stable mineral P on sediment and organic P
  Array<real, 1> bmp_pp;
  // Soluble P removal (%): soluble P in surface runoff and in groundwater
  Array<real, 1> bmp_sp;
  // 1 when the fixed efficiencies are on
  Array<real, 1> bmp_flag;
  // Particulate N removal (%): organic N on sediment
  Array<real, 1> bmp_pn;
  // Soluble N removal (%): nitrate in surface runoff, lateral flow and groundwater
  Array<real, 1> bmp_sn;

  // ---- Other HRU values kept with these structures
  // Biological mixing efficiency of the soil
  Array<real, 1> biomix;
  // Daily release fraction of stored tile flow
  Array<real, 1> tile_ttime;
  // Drainage coefficient (mm/day): subsurface-drainage file line 4
  Array<real, 1> drain_co;
  // Percolation out of the bottom of the soil profile on the day (mm)
  Array<real, 1> sepbtm;
  // Urban land type of the HRU (record of the urban database)
  Array<integer, 1> urblu;
  // Urban method: 0 none, 1 regression loads, 2 build-up and wash-off
  Array<integer, 1> iurban;
};

}  // namespace ws

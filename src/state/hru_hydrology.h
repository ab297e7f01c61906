// HRU hydrology: identity, soil profile summaries, snow, runoff, groundwater, drainage, erosion, water yield
// and weather of each HRU (last index the HRU).
#pragma once

#include "state/types.h"

namespace ws {

struct HruHydrology {
  // ---- Identity, area and topography of the HRU
  // Fraction of a routing unit's area taken by an HRU (first index unit, second the HRU): a unit
  // of one subbasin keeps its shares apart from the unit of that number in another subbasin
  Array<real, 2> hru_rufr;
  // Subbasin number of the HRU as five zero-padded digits (HRU labels)
  Array<FixedString<5>, 1> subnum;
  // Sequence number of the HRU within its subbasin as four zero-padded digits (HRU labels)
  Array<FixedString<4>, 1> hruno;
  // Average slope steepness (m/m): line 4 of the HRU file, bounded to 1e-4 … 1
  Array<real, 1> hru_slp;
  // Average slope length (m): line 3 of the HRU file, 0 or less becomes 50
  Array<real, 1> slsubbsn;
  // Slope length for lateral subsurface flow (m)
  Array<real, 1> slsoil;
  // Manning's n for overland flow
  Array<real, 1> ov_n;
  // Fraction of the subbasin area in the HRU
  Array<real, 1> hru_fr;
  // HRU area (km²) = hru_fr × subbasin area
  Array<real, 1> hru_km;
  // Time of concentration of the HRU (h)
  Array<real, 1> tconc;
  // Longest tributary channel length (km)
  Array<real, 1> ch_l1;
  // Fraction of the watershed area in the HRU
  Array<real, 1> hru_dafr;
  // HRU area (ha) = 100 × hru_km
  Array<real, 1> hru_ha;
  // Number of the subbasin that holds the HRU, set by readsub for each HRU it reads
  Array<integer, 1> hru_sub;
  // Landscape-routing flag of the HRU from the last field of its line in the subbasin file
  Array<integer, 1> ils2;
  // HRU numbers selected for the HRU report
  Array<integer, 1> ipdhru;
  // Management code of the HRU, line 2 of the management file
  Array<integer, 1> nmgt;
  // Sequence number of the HRU within its subbasin, set by readsub
  Array<integer, 1> hru_seq;
  // GIS code of the HRU's subbasin, copied to every HRU of the subbasin by readsub
  Array<integer, 1> hrugis;
  // Hydrologic soil group letter, line 3 of the soil file
  Array<FixedString<1>, 1> hydgrp;
  // Soil name, line 2 of the soil file
  Array<FixedString<16>, 1> snam;
  // Overland-flow time of concentration (h) = 0.0556 (slsubbsn × ov_n)^0.6 / hru_slp^0.3, set by hydroinit
  Array<real, 1> t_ov;

  // ---- Soil profile summaries, water tables and surface cover
  // Depth of the water table of the soil profile (mm)
  Array<real, 1> wat_tbl;
  // Cover on the soil surface (kg/ha)
  Array<real, 1> sol_cov;
  // Water held at saturation above wilting point over the profile (mm), sum of the layer values (soil_phys)
  Array<real, 1> sol_sumul;
  // Moist soil albedo of the top layer from the soil file, below 0.1 raised to 0.1
  Array<real, 1> sol_alb;
  // Depth to the impervious layer (mm)
  Array<real, 1> dep_imp;
  // Soil water of the profile (mm), sum of the layer contents
  Array<real, 1> sol_sw;
  // Water held at field capacity above wilting point over the profile (mm)
  Array<real, 1> sol_sumfc;
  // Initial soil water as a fraction of field capacity
  Array<real, 1> ffc;
  // Average bulk density of the profile (Mg/m³) = 2.65 × (1 − sol_avpor)
  Array<real, 1> sol_avbd;
  // Largest damping depth of soil temperature for sol_avbd (mm), and
  // log(500 / sol_dpmax); derived from sol_avbd by solt on the HRU's first
  // day (0 until then)
  Array<real, 1> sol_dpmax;
  Array<real, 1> sol_dplog;
  // Soil water of the profile at the start of the day (mm)
  Array<real, 1> sol_cnsw;
  // Climate-driven water-table depth (m), starts at 0.8
  Array<real, 1> wtab;
  // Shallowest and deepest climate-driven water-table depth (m), set to 0 and 2.5 by wattable
  Array<real, 1> wtab_mn;
  Array<real, 1> wtab_mx;
  // Soil water of the profile at the last water-table update (mm)
  Array<real, 1> sol_swpwt;
  // Potential evapotranspiration of each of the last 30 days (mm; first index the day slot nd_30)
  Array<real, 2> eo_30d;
  // Precipitation less surface runoff less PET of each of the last 30 days (mm; first index day slot nd_30)
  Array<real, 2> rfqeo_30d;
  // Number of soil layers of the HRU
  Array<integer, 1> sol_nly;
  // Depth-weighted average porosity of the profile (fraction), set by soil_phys
  Array<real, 1> sol_avpor;
  // Water held at wilting point over the profile (mm), sum of the layer values (soil_phys)
  Array<real, 1> sol_sumwp;
  // Maximum rooting depth (mm): line 4 of the soil file
  Array<real, 1> sol_zmx;
  // Fraction of porosity from which anions are excluded
  Array<real, 1> anion_excl;
  // Crack volume potential of the soil (fraction)
  Array<real, 1> sol_crk;

  // ---- Snow and canopy storage
  // Maximum canopy storage at full leaf area (mm water)
  Array<real, 1> canmx;
  // Snow water content (mm water)
  Array<real, 1> sno_hru;
  // Water held in the canopy (mm)
  Array<real, 1> canstor;
  // Snow pack temperature (°C), lagged towards the mean air temperature
  Array<real, 1> snotmp;
  // Snow water content of each elevation band (mm water; first index band 1 … 10)
  Array<real, 2> snoeb;
  // Snow pack temperature of each elevation band (°C; first index band)
  Array<real, 2> snotmpeb;

  // ---- Runoff generation: curve numbers, retention, infiltration carry-over and surface-runoff lag
  // Retention adjustment factor for the soil-moisture curve-number method
  Array<real, 1> r2adj;
  // Random roughness of the soil surface (mm), starts at 20
  Array<real, 1> ranrns_hru;
  // Rainfall erosion index and rainfall since the last tillage, before today (cumei, cumrt) and with
  // today's (cumeira, cumrai); cleared by tillage, accumulated by depstor while itill is 1
  Array<real, 1> cumei;
  Array<real, 1> cumeira;
  Array<real, 1> cumrai;
  Array<real, 1> cumrt;
  // Tillage flag of the HRU for the depressional storage (no routine sets it)
  Array<integer, 1> itill;
  // Wetting-front matric potential for the infiltration method (mm)
  Array<real, 1> wfsh;
  // Cumulative infiltration at the last step of a day with more than 12 mm of rain (mm)
  Array<real, 1> newrti;
  // Curve number for moisture condition I
  Array<real, 1> cn1;
  // Curve number for moisture condition II
  Array<real, 1> cn2;
  // Curve number for moisture condition III
  Array<real, 1> cn3;
  // Retention parameter of the plant-evapotranspiration curve-number method (mm, curve-number switch 1 or 2)
  Array<real, 1> sci;
  // Maximum retention parameter (mm)
  Array<real, 1> smx;
  // Curve number of the day (from the day's retention; reduced for frozen soil)
  Array<real, 1> cnday;
  // Fraction of the stored surface runoff released each day
  Array<real, 1> brt;
  // Maximum depression storage of the day for tile drainage (mm)
  Array<real, 1> stmaxd;
  // Shape coefficients of the retention curve (index 1 and 2)
  Array<real, 2> wrt;
  // Surface-lag storages of runoff, sediment, nutrients, bacteria and particle classes (first index quantity)
  Array<real, 2> surf_bs;
  // 1 when the day's rainfall exceeded 12 mm
  Array<integer, 1> swtrg;
  // Surface runoff lag coefficient: line 44 of the HRU file, 0 or less becomes the basin value surlag_bsn
  Array<real, 1> surlag;

  // ---- Evapotranspiration factors
  // Soil evaporation compensation factor (basin value unless the HRU file gives one)
  Array<real, 1> esco;
  // Plant uptake compensation factor (basin value unless the HRU file gives one)
  Array<real, 1> epco;

  // ---- Groundwater: shallow and deep aquifers, recharge, return flow and their nutrients
  // Water routed to the HRU's aquifer recharge by landscape routing (mm)
  Array<real, 1> gwq_ru;
  // Soluble P concentration in groundwater flow (mg P/L)
  Array<real, 1> gwminp;
  // Groundwater flow from the shallow aquifer to the reach on the day (mm)
  Array<real, 1> gw_q;
  // Groundwater height (m): initial value line 10 of the groundwater file
  Array<real, 1> gwht;
  // Baseflow recession constant (1/day): line 5 of the groundwater file
  Array<real, 1> alpha_bf;
  // Baseflow recession factor = exp(−alpha_bf)
  Array<real, 1> alpha_bfe;
  // Specific yield of the shallow aquifer (m³/m³)
  Array<real, 1> gw_spyld;
  // Deep-aquifer recession factor = exp(−alpha_bf_d)
  Array<real, 1> alpha_bfe_d;
  // Return flow from the deep aquifer on the day (mm)
  Array<real, 1> gw_qdeep;
  // Recharge delay factor exp(−1 / delay)
  Array<real, 1> gw_delaye;
  // Revap coefficient: line 7 of the groundwater file
  Array<real, 1> gw_revap;
  // Fraction of the day's recharge that goes to the deep aquifer
  Array<real, 1> rchrg_dp;
  // Recharge reaching the aquifers on the day (mm)
  Array<real, 1> rchrg;
  // Shallow-aquifer storage required for revap (mm)
  Array<real, 1> revapmn;
  // Water in the deep aquifer (mm)
  Array<real, 1> deepst;
  // Water in the shallow aquifer (mm)
  Array<real, 1> shallst;
  // Recharge added to the shallow aquifer on the day by a negative water use of the month (mm)
  Array<real, 1> rchrg_src;
  // Shallow-aquifer storage required for groundwater flow (mm)
  Array<real, 1> gwqmn;
  // Daily survival factor of shallow-aquifer nitrate = exp(−0.693 / half-life)
  Array<real, 1> gw_nloss;
  // Nitrate recharge reaching the shallow aquifer on the day (kg N/ha)
  Array<real, 1> rchrg_n;
  // Nitrate in the shallow aquifer (kg N/ha)
  Array<real, 1> shallst_n;
  // Organic N concentration in lateral and groundwater flow (mg/L)
  Array<real, 1> lat_orgn;
  // Organic P concentration in lateral and groundwater flow (mg/L)
  Array<real, 1> lat_orgp;
  // Nitrate concentration of groundwater printed in the input summary
  Array<real, 1> gwno3;
  // Groundwater delay (days): line 4 of the groundwater file, below 0.1 raised to 0.1
  Array<real, 1> delay;
  // Baseflow recession constant of the deep aquifer (1/day)
  Array<real, 1> alpha_bf_d;

  // ---- Lateral flow and subsurface (tile) drainage
  // Lateral-flow travel time (days) from line 6 of the HRU file
  Array<real, 1> lat_ttime;
  // Time to drain the soil to field capacity (h)
  Array<real, 1> tdrain;
  // Depth to the tile drain (mm)
  Array<real, 1> ddrain;
  // Effective radius of the drains (mm)
  Array<real, 1> re;
  // Distance between the drains (mm)
  Array<real, 1> sdrain;
  // Fixed maximum depression storage (mm)
  Array<real, 1> sstmaxd;
  // Multiplier of the layer conductivities for lateral saturated flow to the drains
  Array<real, 1> latksatf;
  // Pump capacity of the drainage system
  Array<real, 1> pc;
  // Tile outflow of the HRU's pothole (mm)
  Array<real, 1> tileq;
  // Lag storages of subsurface flow: 1 lateral flow (mm), 2 its nitrate, 3 tile flow (mm), 4 its nitrate
  Array<real, 2> bss;
  // Drain tile lag time (h)
  Array<real, 1> gdrain;
  // Soil layer that holds the tile drain
  Array<integer, 1> ldrain;

  // ---- Sediment yield, particle classes and erosion factors
  // Clay in the day's sediment yield (t), computed like sanyld with det_cla
  Array<real, 1> clayld;
  // Small aggregates in the day's sediment yield (t), computed like sanyld with det_sag
  Array<real, 1> sagyld;
  // Sand in the day's sediment yield (t) = det_san × sedyld, plus that share of lateral-flow sediment
  Array<real, 1> sanyld;
  // Silt in the day's sediment yield (t), computed like sanyld with det_sil
  Array<real, 1> silyld;
  // Large aggregates in the day's sediment yield (t), computed like sanyld with det_lag
  Array<real, 1> lagyld;
  // Sediment delivery ratio = min(0.95, (tconc / subbasin time of concentration)^0.5)
  Array<real, 1> dr_sub;
  // Sediment concentration in lateral and groundwater flow
  Array<real, 1> lat_sed;
  // USLE soil erodibility factor K
  Array<real, 1> usle_k;
  // USLE cover factor C of the day (cfactor)
  Array<real, 1> usle_cfac;
  // Rainfall erosion index of the HRU's last day with more than 1e-4 mm of rain (eiusle)
  Array<real, 1> usle_eifac;
  // Product of the fixed USLE factors (rock fragment, K, P and LS)
  Array<real, 1> usle_mult;
  // Combined erosion factor of the day = usle_mult × usle_cfac
  Array<real, 1> cklsp;
  // Sediment yield of the day (t)
  Array<real, 1> sedyld;
  // Clay fraction of detached sediment = 0.2 × clay fraction of the top layer
  Array<real, 1> det_cla;
  // Sand fraction of detached sediment = 2.49 × sand fraction × (1 − clay fraction) of the top layer
  Array<real, 1> det_san;
  // Silt fraction of detached sediment = 0.13 × silt fraction of the top layer
  Array<real, 1> det_sil;
  // Large-aggregate fraction of detached sediment = 1 − the other four
  Array<real, 1> det_lag;
  // Small-aggregate fraction of detached sediment
  Array<real, 1> det_sag;
  // USLE topographic (slope length and steepness) factor
  Array<real, 1> usle_ls;
  // USLE support practice factor: line 12 of the management file, bounded to 0 … 1
  Array<real, 1> usle_p;

  // ---- Filter strips and grassed waterways
  // Grassed-waterway switch of the HRU (1 = on), set by a grassed-waterway practice
  Array<real, 1> grwat_i;
  // Length of the grassed waterway (km), from its practice
  Array<real, 1> grwat_l;
  // Manning's n of the grassed waterway, from its practice
  Array<real, 1> grwat_n;
  // Depth of the grassed waterway (m), from its practice
  Array<real, 1> grwat_d;
  // Average width of the grassed waterway (m), from its practice
  Array<real, 1> grwat_w;
  // Slope of the grassed waterway (m/m), from its practice
  Array<real, 1> grwat_s;
  // Sediment transport coefficient of the grassed waterway, from its practice
  Array<real, 1> grwat_spcon;
  // Time of concentration of the grassed waterway (h)
  Array<real, 1> tc_gwat;
  // Filter-strip reduction factor of the loads (1 without a filter strip)
  Array<real, 1> fsred;
  // Filter-strip trapping efficiency (0 without a filter strip)
  Array<real, 1> trapeff;
  // Hydraulic values of the grassed waterway: cross-section, flow, width, depth, velocity, travel time
  Array<real, 2> wat_phi;

  // ---- Water yield and loads leaving the HRU on the day; concentration limits of urban HRUs
  // Limit of organic N in the water yield (mg/L)
  Array<real, 1> orgn_con;
  // Limit of organic plus sediment mineral P in the water yield (mg/L)
  Array<real, 1> orgp_con;
  // Limit of sediment in the water yield (mg/L)
  Array<real, 1> sed_con;
  // Limit of nitrate in surface, lateral and groundwater flow (mg/L)
  Array<real, 1> soln_con;
  // Limit of soluble P in surface runoff and groundwater flow (mg/L)
  Array<real, 1> solp_con;
  // Soluble P in surface runoff on the day (kg P/ha)
  Array<real, 1> surqsolp;
  // Dissolved oxygen concentration of the water yield (mg/L), 0 when the water yield is 1e-4 mm or less
  Array<real, 1> doxq;
  // Nitrate leached below the soil profile on the day (kg N/ha)
  Array<real, 1> percn;
  // Carbonaceous biochemical oxygen demand of the water yield (mg/L)
  Array<real, 1> cbodu;
  // Chlorophyll-a concentration of the HRU's water yield on the day, from the subbasin water-quality routine
  Array<real, 1> chl_a;
  // Water yield of the HRU on the day (mm)
  Array<real, 1> qdr;
  // Surface runoff of the HRU on the day after its impoundments (mm)
  Array<real, 1> qdayout;
  // Nitrate in lateral flow reaching the reach on the day (kg N/ha)
  Array<real, 1> latno3;
  // Lateral flow reaching the reach on the day (mm), after the lateral-flow lag and landscape routing
  Array<real, 1> latq;
  // Soluble P in groundwater flow on the day (kg P/ha) = gwminp × gw_q / 100
  Array<real, 1> minpgw;
  // Nitrate in groundwater flow on the day (kg N/ha)
  Array<real, 1> no3gw;
  // Nitrate in tile flow on the day (kg N/ha), after the tile lag
  Array<real, 1> tileno3;
  // Active mineral P carried with sediment on the day (kg P/ha)
  Array<real, 1> sedminpa;
  // Stable mineral P carried with sediment on the day (kg P/ha)
  Array<real, 1> sedminps;
  // Organic N carried with sediment on the day (kg N/ha), plus the lateral-flow organic N
  Array<real, 1> sedorgn;
  // Organic P carried with sediment on the day (kg P/ha), plus the lateral-flow organic P
  Array<real, 1> sedorgp;
  // Surface runoff generated on the day (mm)
  Array<real, 1> surfq;
  // Nitrate in surface runoff on the day (kg N/ha)
  Array<real, 1> surqno3;
  // Dissolved pesticide in surface runoff on the day (kg/ha; first index the simulated pesticide)
  Array<real, 2> pst_surq;
  // Sorbed pesticide carried with sediment on the day (kg/ha; first index the simulated pesticide)
  Array<real, 2> pst_sed;
  // Lag storages of pesticide (kg/ha; pesticide; 1 dissolved in runoff, 2 sorbed on sediment, 3 lateral flow)
  Array<real, 3> pst_lag;
  // 1 when the HRU's urban land type drains to the subbasin's urban structural practices
  Array<integer, 1> bmpdrain;

  // ---- Weather of the HRU for the day and the state of its random streams
  // Solar radiation of the day (MJ/m²)
  Array<real, 1> hru_ra;
  // Precipitation of the day (mm)
  Array<real, 1> subp;
  // Minimum air temperature of the day (°C)
  Array<real, 1> tmn;
  // Maximum temperature of the sub-daily temperature curve (°C)
  Array<real, 1> tmp_hi;
  // Minimum temperature of the sub-daily temperature curve (°C)
  Array<real, 1> tmp_lo;
  // Maximum air temperature of the day (°C)
  Array<real, 1> tmx;
  // Maximum possible solar radiation of the day (MJ/m²) at the subbasin's latitude
  Array<real, 1> hru_rmx;
  // Relative humidity of the day (fraction)
  Array<real, 1> rhd;
  // Wind speed of the day (m/s)
  Array<real, 1> u10;
  // Uniform random number of the radiation stream carried from the previous day
  Array<real, 1> rnd2;
  // Uniform random number of the precipitation stream carried from the previous day
  Array<real, 1> rnd3;
  // Uniform random number of the maximum-temperature stream carried from the previous day
  Array<real, 1> rnd8;
  // Uniform random number of the minimum-temperature stream carried from the previous day
  Array<real, 1> rnd9;
  // Standardised residuals of the day for maximum temperature, minimum temperature and radiation (index 1-3)
  Array<real, 2> wgncur;
  // Residuals of the previous day (index 1-3), the lag-1 input of the next day's residuals
  Array<real, 2> wgnold;
  // Precipitation of the day in each elevation band (mm; first index band)
  Array<real, 2> pcpband;
  // Mean air temperature of the day in each elevation band (°C; first index band)
  Array<real, 2> tavband;
  // Maximum air temperature of the day in each elevation band (°C; first index band)
  Array<real, 2> tmxband;
  // Minimum air temperature of the day in each elevation band (°C; first index band)
  Array<real, 2> tmnband;
  // Wet-day state of the HRU
  Array<integer, 1> npcp;
  // Seeds of the uniform random streams (first index the stream number 1 … 10)
  Array<integer, 2> rndseed;
  // Seed of the storm generator's time-to-peak stream, carried from storm to storm
  Array<integer, 1> itime;
  // Day length (h) at the subbasin's latitude
  Array<real, 1> dayl;

  // ---- Irrigation and water use
  // Part of the day's irrigation that becomes surface runoff (mm)
  Array<real, 1> qird;
  // Maximum daily irrigation diversion from the reach
  Array<real, 1> divmax;
  // Minimum reach flow for irrigation diversion (m³/s)
  Array<real, 1> flowmin;
  // Fraction of the reach flow above flowmin available for irrigation
  Array<real, 1> flowfr;
  // Irrigation water applied to the soil on the day (mm)
  Array<real, 1> aird;
  // Water withdrawn on the day from this HRU's deep aquifer for irrigation (mm)
  Array<real, 1> deepirr;
  // Water withdrawn on the day from this HRU's shallow aquifer for irrigation (mm)
  Array<real, 1> shallirr;
  // Irrigation source code: 1 reach, 2 reservoir, 3 shallow aquifer, 4 deep aquifer, 5 outside the watershed
  Array<integer, 1> irrsc;
  // Irrigation code letter printed in the input summary
  Array<FixedString<1>, 1> kirr;
  // Water taken from the HRU's pond each day of the month (10⁴ m³/day; first index month)
  Array<real, 2> wupnd;
  // Water taken from the deep aquifer each day of the month (10⁴ m³/day; first index month)
  Array<real, 2> wudeep;
  // Water taken from the shallow aquifer each day of the month (10⁴ m³/day; negative adds recharge)
  Array<real, 2> wushal;
  // Number of the source object (reach, reservoir, or subbasin for the aquifer sources)
  Array<integer, 1> irrno;
};

}  // namespace ws

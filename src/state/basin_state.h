// Basin parameters (basin file and watershed water-quality file) and watershed totals.
#pragma once

#include "state/types.h"

namespace ws {

struct BasinState {
  // ---- Snow parameters (basin file)
  // Snowfall temperature (°C): precipitation falls as snow at or below it
  real sftmp = 0;
  // Lowest melt factor of snow (mm water per °C per day), reached on day 355 of the year
  real smfmn = 0;
  // Highest melt factor of snow (mm water per °C per day), reached on day 172
  real smfmx = 0;
  // Snow melt base temperature (°C)
  real smtmp = 0;
  // Snow pack temperature lag factor (weight of the day's mean air temperature)
  real timp = 0;
  // First shape coefficient of the areal snow cover curve x / (x + exp(snocov1 − snocov2 × x))
  real snocov1 = 0;
  // Second shape coefficient of the snow cover curve
  real snocov2 = 0;
  // Snow water content (mm) at and above which the HRU is fully covered by snow
  real snocovmx = 0;
  // Fraction of snocovmx at which the snow cover is 50 %
  real sno50cov = 0;

  // ---- Runoff, evapotranspiration and sub-daily hydrograph parameters (basin file)
  // Basin value of the HRU factor r2adj on the retention parameter of the daily curve number
  real r2adj_bsn = 1.0f;
  // Initial soil water as a fraction of field capacity (0 or less: derived from the annual rainfall)
  real ffcb = 0;
  // Basin value of the HRU surface runoff lag coefficient surlag
  real surlag_bsn = 0;
  // Leaf area index at and above which no water evaporates from a pothole
  real evlai = 0;
  // Peak rate adjustment factor of the wettest half-hour rainfall fraction
  real adj_pkr = 0;
  // Basin value of the subbasin weight cncoef_sub of the plant-ET update of the retention parameter
  real cncoef = 0;
  // Frozen-soil parameter of the daily curve number (retention when layer 2 is frozen)
  real cn_froz = 0;
  // Cap factor of the plant-ET retention index (icn 2): at most smxco × the maximum retention
  real smxco = 0;
  // Adjustment (h) of the base time of the sub-daily unit hydrograph
  real tb_adj = 0;
  // Weight of rainfall in spreading the day's subsurface flow over the sub-daily steps
  real bf_flg = 0;
  // Shape exponent α of the gamma-function unit hydrograph (iuh 2)
  real uhalpha = 1.0f;
  // Initial abstraction of impervious urban cover in sub-daily runs (mm)
  real iabstr = 0;
  // Remaining initial abstraction of impervious cover in sub-daily runs (mm)
  real abstinit = 0;
  // Basin value of the HRU depth to an impervious layer (mm)
  real depimp_bsn = 0;

  // ---- Tile drainage: basin values of the HRU parameters named without _bsn, for HRUs that give none
  // Depth of tile drains (mm)
  real ddrain_bsn = 0;
  // Basin tile-drain lag time, basin file line 84; read and not used
  real gdrain_bsn = 0;
  // Basin time to drain to field capacity, basin file line 83; read and not used
  real tdrain_bsn = 0;
  // Effective radius of tile drains (mm)
  real re_bsn = 0;
  // Spacing of tile drains (mm)
  real sdrain_bsn = 0;
  // Static maximum depressional storage of drained land (mm), when ismax is not 1
  real sstmaxd_bsn = 0;
  // Drainage coefficient (mm/day): cap of the daily tile flow
  real drain_co_bsn = 0;
  // Multiplier of the layer saturated conductivity for lateral flow to drains
  real latksatf_bsn = 0;
  // Pump capacity of drained land (cap of the drain flow)
  real pc_bsn = 0;

  // ---- Erosion and channel sediment parameters (basin file)
  // Basin value of the reach peak rate adjustment factor prf of channel sediment routing
  real prf_bsn = 0;
  // Basin value of the reach coefficient spcon of the channel's sediment-carrying capacity
  real spcon_bsn = 0;
  // Basin value of the reach exponent spexp of the channel's sediment-carrying capacity
  real spexp_bsn = 0;
  // Basin value of the reach organic N concentration of eroded channel material ch_onco (mg/kg)
  real ch_onco_bsn = 0;
  // Basin value of the reach organic P concentration of eroded channel material ch_opco (mg/kg)
  real ch_opco_bsn = 0;
  // Residue cover factor of the daily USLE cover factor
  real rsd_covco = 0;
  // Critical velocity (m/s) at and above which the simplified channel sediment routing erodes
  real vcrit = 0;
  // Sediment settling rate coefficient of HRU ponds and wetlands
  real res_stlr_co = 0;
  // Splash erosion coefficient of sub-daily overland erosion (ovr_sed)
  real eros_spl = 0;
  // Multiplier of rill erosion in sub-daily overland erosion
  real rill_mult = 0;
  // Exponent of the flow shear stress in rill detachment
  real eros_expo = 0;
  // Scaling factor of rill detachment
  real c_factor = 0;
  // Median particle diameter of the channel bed (mm), for sub-daily channel sediment routing
  real ch_d50 = 0;
  // Geometric standard deviation of the channel bed particle sizes (Brownlie method)
  real sig_g = 0;

  // ---- Nutrient, residue and plant-uptake parameters (basin file and fixed constants)
  // Nitrogen fixation coefficient of legumes
  real fixco = 0;
  // Maximum daily nitrogen fixation of a legume (kg N/ha)
  real nfixmx = 0;
  // Pesticide percolation coefficient (runoff concentration in layer 1 relative to percolate)
  real percop = 0;
  // Basin value of the HRU nitrate percolation coefficient nperco
  real nperco_bsn = 0;
  // Basin value of the HRU phosphorus soil partitioning coefficient phoskd
  real phoskd_bsn = 0;
  // Basin value of the phosphorus percolation coefficient of the soil layers
  real pperco_bsn = 0;
  // Basin residue decomposition coefficient, for plants without their own
  real rsdco = 0;
  // Nitrogen uptake distribution parameter
  real n_updis = 0;
  // Fraction of humus organic N in the active pool
  real nactfr = 0;
  // Phosphorus uptake distribution parameter
  real p_updis = 0;
  // Basin value of the HRU phosphorus availability index psp
  real psp_bsn = 0;
  // Water uptake distribution parameter: set to 10 by readbsn
  real ubw = 0;
  // Normalisation of the N uptake distribution, 1 − exp(−n_updis) (readbsn)
  real uobn = 0;
  // Normalisation of the P uptake distribution, 1 − exp(−p_updis) (readbsn)
  real uobp = 0;
  // Normalisation of the water uptake distribution, set to 0.9999546 by readbsn
  real uobw = 0;
  // Basin value of the HRU humus mineralisation rate factor cmn
  real cmn_bsn = 0;
  // Basin value of the HRU denitrification rate coefficient cdn
  real cdn_bsn = 0;
  // Basin value of the HRU denitrification threshold sdnco of the soil-water factor
  real sdnco_bsn = 0;
  // Day-length threshold (h) added to the minimum day length for dormancy
  real dorm_hr = -1.0f;
  // Basin value of the half-life of nitrate in the shallow aquifer (days)
  real hlife_ngw_bsn = 0;
  // Basin value of the fraction of porosity from which anions are excluded
  real anion_excl_bsn = 0;
  // Lower bound of the daily residue decomposition rate in nminrl
  real decr_min = 0;
  // Nitrate concentration of rainfall (mg N/L) given to every subbasin before the deposition file
  real rcn_sub_bsn = 0;

  // ---- Bacteria (counts per ha; rates per day at 20 °C, corrected with thbact)
  // Die-off factor of persistent bacteria in soil solution
  real wdpq = 0;
  // Growth factor of persistent bacteria in soil solution
  real wgpq = 0;
  // Die-off factor of less persistent bacteria in soil solution
  real wdlpq = 0;
  // Growth factor of less persistent bacteria in soil solution
  real wglpq = 0;
  // Die-off factor of persistent bacteria sorbed to soil particles
  real wdps = 0;
  // Growth factor of persistent bacteria sorbed to soil particles
  real wgps = 0;
  // Die-off factor of less persistent bacteria sorbed to soil particles
  real wdlps = 0;
  // Growth factor of less persistent bacteria sorbed to soil particles
  real wglps = 0;
  // Bacteria soil partitioning coefficient of surface runoff
  real bactkdq = 0;
  // Temperature adjustment factor of bacteria die-off and growth
  real thbact = 0;
  // Fraction of persistent bacteria on foliage washed off on a day with at least 2.54 mm of rain
  real wof_p = 0;
  // The same for less persistent bacteria
  real wof_lp = 0;
  // Die-off factor of persistent bacteria on foliage
  real wdpf = 0;
  // Growth factor of persistent bacteria on foliage
  real wgpf = 0;
  // Die-off factor of less persistent bacteria on foliage
  real wdlpf = 0;
  // Growth factor of less persistent bacteria on foliage
  real wglpf = 0;
  // Net die-off rate of less persistent bacteria in soil solution, wdlpq − wglpq (readbsn)
  real wlpq20 = 0;
  // Net die-off rate of less persistent sorbed bacteria, wdlps − wglps
  real wlps20 = 0;
  // Net die-off rate of persistent bacteria in soil solution, wdpq − wgpq
  real wpq20 = 0;
  // Net die-off rate of persistent sorbed bacteria, wdps − wgps
  real wps20 = 0;
  // Net die-off rate of persistent bacteria on foliage, wdpf − wgpf
  real wp20p_plt = 0;
  // Net die-off rate of less persistent bacteria on foliage, wdlpf − wglpf
  real wp20lp_plt = 0;
  // Fraction of the manure bacteria of a fertiliser or grazing application that is active
  real bact_swf = 0;
  // Bacteria percolation coefficient of soil layer 1
  real bactmx = 0;
  // Daily minimum loss of less persistent bacteria from each of their pools
  real bactminlp = 0;
  // Daily minimum loss of persistent bacteria from each of their pools
  real bactminp = 0;
  // Die-off rate of less persistent bacteria in reaches
  real wdlprch = 0;
  // Die-off rate of persistent bacteria in reaches
  real wdprch = 0;
  // Die-off of less persistent bacteria in reservoirs, basin file line 78; read and not used
  real wdlpres = 0;
  // Die-off of persistent bacteria in reservoirs, basin file line 79; read and not used
  real wdpres = 0;

  // ---- Reach routing parameters (basin file)
  // Muskingum weighting factor X of inflow against outflow
  real msk_x = 0;
  // Weight of the bankfull storage time constant in the Muskingum storage constant K
  real msk_co1 = 0;
  // Weight of the 0.1 × bankfull storage time constant in the Muskingum storage constant K
  real msk_co2 = 0;
  // Fraction of reach transmission losses that goes to the deep aquifers of the reach's subbasin
  real trnsrch = 0;
  // Reach evaporation adjustment factor
  real evrch = 0;
  // Basin value of the reach rate of biological oxidation of ammonium bc1 (1/day at 20 °C)
  real bc1_bsn = 0;
  // Basin value of the reach rate of oxidation of nitrite bc2 (1/day at 20 °C)
  real bc2_bsn = 0;
  // Basin value of the reach rate of hydrolysis of organic N bc3 (1/day at 20 °C)
  real bc3_bsn = 0;
  // Basin value of the reach rate of mineralisation of organic P bc4 (1/day at 20 °C)
  real bc4_bsn = 0;

  // ---- In-stream algae and nutrient constants of every reach (watershed water-quality file)
  // Ratio of chlorophyll-a to algal biomass (µg chlorophyll-a per mg algae)
  real ai0 = 0;
  // Nitrogen fraction of algal biomass
  real ai1 = 0;
  // Phosphorus fraction of algal biomass
  real ai2 = 0;
  // Oxygen produced per unit of algal growth
  real ai3 = 0;
  // Oxygen taken up per unit of algal respiration
  real ai4 = 0;
  // Oxygen taken up per unit of ammonium oxidised
  real ai5 = 0;
  // Oxygen taken up per unit of nitrite oxidised
  real ai6 = 0;
  // Maximum specific algal growth rate (per day at 20 °C)
  real mumax = 0;
  // Algal respiration rate (per day at 20 °C)
  real rhoq = 0;
  // Fraction of solar radiation that is photosynthetically active
  real tfact = 0;
  // Half-saturation coefficient of light in the algal light factor
  real k_l = 0;
  // Half-saturation constant of inorganic N for algal growth (mg N/L)
  real k_n = 0;
  // Half-saturation constant of dissolved P for algal growth (mg P/L)
  real k_p = 0;
  // Non-algal light extinction coefficient (per m)
  real lambda0 = 0;
  // Linear algal self-shading coefficient of light extinction
  real lambda1 = 0;
  // Non-linear algal self-shading coefficient (see lambda1)
  real lambda2 = 0;
  // Algal preference factor for ammonium
  real p_n = 0;
  // Chlorophyll-a factor of HRU runoff
  real chla_subco = 0;

  // ---- Watershed area and soil-pool totals
  // Drainage area of the watershed (km2)
  real da_km = 0;
  // Drainage area of the watershed (ha) = 100 × da_km, set by rteinit
  real da_ha = 0;
  // Initial nitrate in all soil profiles (kg N/ha of watershed)
  real basno3i = 0;
  // Initial organic N in all soil profiles (kg N/ha of watershed)
  real basorgni = 0;
  // Initial mineral P (solution, active and stable) in all soil profiles (kg P/ha of watershed)
  real basminpi = 0;
  // Initial organic P in all soil profiles (kg P/ha of watershed)
  real basorgpi = 0;
  // Final nitrate in all soil profiles (kg N/ha of watershed)
  real basno3f = 0;
  // Final organic N in all soil profiles (kg N/ha of watershed)
  real basorgnf = 0;
  // Final mineral P (solution, active and stable) in all soil profiles (kg P/ha of watershed)
  real basminpf = 0;
  // Final organic P in all soil profiles (kg P/ha of watershed)
  real basorgpf = 0;
  // Reservoirs of the watershed: 1 added for each reservoir file read
  real wshd_resfr = 0;
  // Initial water of all reservoirs (m3)
  real wshd_resv = 0;
  // Initial sediment of all reservoirs (t)
  real wshd_ressed = 0;

  // ---- Average-annual totals of nutrient applications, uptake and stresses (kg/ha of watershed unless
  //      stated)
  // Nitrate applied with fertiliser and manure
  real wshd_fno3 = 0;
  // Ammonium N applied with fertiliser and manure
  real wshd_fnh3 = 0;
  // Organic N applied with fertiliser and manure
  real wshd_forgn = 0;
  // Mineral P applied with fertiliser and manure
  real wshd_fminp = 0;
  // Organic P applied with fertiliser and manure
  real wshd_forgp = 0;
  // Total N applied with fertiliser and manure
  real wshd_ftotn = 0;
  // Total P applied with fertiliser and manure
  real wshd_ftotp = 0;
  // N fixed by legumes
  real wshd_fixn = 0;
  // N removed with harvested yield
  real wshd_yldn = 0;
  // P removed with harvested yield
  real wshd_yldp = 0;
  // P taken up by plants
  real wshd_pup = 0;
  // Water stress days (1 − stress factor, weighted by the HRU's share of the watershed)
  real wshd_wstrs = 0;
  // Temperature stress days, added like wshd_wstrs
  real wshd_tstrs = 0;
  // Nitrogen stress days, added like wshd_wstrs
  real wshd_nstrs = 0;
  // Phosphorus stress days, added like wshd_wstrs
  real wshd_pstrs = 0;
  // Aeration stress days, added like wshd_wstrs
  real wshd_astrs = 0;

  // ---- Average-annual totals of soil N and P transformations and losses (kg/ha of watershed)
  // N lost by denitrification
  real wshd_dnit = 0;
  // N mineralised from active humus organic N
  real wshd_hmn = 0;
  // P mineralised from humus organic P
  real wshd_hmp = 0;
  // N moved from the active to the stable humus pool
  real wshd_rwn = 0;
  // N mineralised from fresh organic matter (residue)
  real wshd_rmn = 0;
  // P mineralised from fresh organic matter
  real wshd_rmp = 0;
  // Ammonium N nitrified
  real wshd_nitn = 0;
  // Ammonium N volatilised
  real wshd_voln = 0;
  // P moved between the solution and the active mineral pool
  real wshd_pal = 0;
  // P moved from the active to the stable mineral pool
  real wshd_pas = 0;
  // Nitrate added by rainfall
  real wshd_raino3 = 0;
  // Soluble P leached out of soil layer 1
  real wshd_plch = 0;
  // Soluble P carried by tile flow
  real wshd_ptile = 0;
  // Soluble P leaving potholes through the surface inlet riser
  real wshd_pinlet = 0;
  // Nitrate moved up from soil layer 2 to layer 1 with soil evaporation
  real sno3up = 0;

  // ---- Average-annual totals of septic effluent (kg/ha of watershed unless stated), every simulated day
  // Nitrate and nitrite N in septic effluent
  real wshd_sepno3 = 0;
  // Ammonium N in septic effluent
  real wshd_sepnh3 = 0;
  // Half of the organic N in septic effluent
  real wshd_seporgn = 0;
  // The other half of the organic N in septic effluent
  real wshd_sepfon = 0;
  // Half of the organic P in septic effluent
  real wshd_seporgp = 0;
  // The other half of the organic P in septic effluent
  real wshd_sepfop = 0;
  // Soluble P in septic effluent
  real wshd_sepsolp = 0;
  // BOD in septic effluent
  real wshd_sepbod = 0;
  // Septic effluent entering the soil (mm over the watershed)
  real wshd_sepmm = 0;

  // ---- Average-annual totals of bacteria (count per ha of watershed)
  // Decrease of the persistent bacteria in soil solution over the day
  real sdiegropq = 0;
  // Decrease of the less persistent bacteria in soil solution over the day
  real sdiegrolpq = 0;
  // Decrease of the persistent bacteria sorbed to soil over the day
  real sdiegrops = 0;
  // Decrease of the less persistent bacteria sorbed to soil over the day
  real sdiegrolps = 0;
  // Persistent bacteria in surface runoff
  real sbactrop = 0;
  // Less persistent bacteria in surface runoff
  real sbactrolp = 0;
  // Persistent bacteria carried with sediment
  real sbactsedp = 0;
  // Less persistent bacteria carried with sediment
  real sbactsedlp = 0;
  // Persistent bacteria leached out of soil layer 1
  real sbactlchp = 0;
  // Less persistent bacteria leached out of soil layer 1
  real sbactlchlp = 0;

  // ---- Average-annual totals of pothole water (mm over the watershed)
  // Water leaving potholes through their tile outlet
  real spadyo = 0;
  // Evaporation from potholes
  real spadyev = 0;
  // Seepage from potholes into the soil
  real spadysp = 0;
  // Overflow of potholes above their maximum volume
  real spadyosp = 0;
};

}  // namespace ws

// Subbasins: area and HRUs, routing units, weather gages and generator statistics, forecast regions,
// elevation bands, deposition and the day's subbasin results (last index the subbasin).
#pragma once

#include "state/types.h"

namespace ws {

struct SubbasinState {
  // ---- Area, position and HRUs of each subbasin
  // Number of ordinates of the subbasin's unit hydrograph in sub-daily runs (hydroinit)
  Array<integer, 1> itb;
  // Coefficient of the Hargreaves potential-evapotranspiration equation
  Array<real, 1> harg_petco;
  // Land fraction of the subbasin (HRUs with a growing plant type), divides its water depths
  Array<real, 1> subfr_nowtr;
  // Plant evapotranspiration curve-number coefficient: subbasin file line 3 in a run with isproj 2
  Array<real, 1> cncoef_sub;
  // Fraction of the watershed area in the subbasin, sub_km / da_km (rteinit)
  Array<real, 1> sub_fr;
  // Atmospheric CO2 concentration (ppmv): subbasin file line 35
  Array<real, 1> co2;
  // Subbasin area (km2): subbasin file line 2
  Array<real, 1> sub_km;
  // Time of concentration of the subbasin (h) (hydroinit)
  Array<real, 1> sub_tc;
  // Elevation of the weather-generator station (m)
  Array<real, 1> welev;
  // Cosine of the subbasin's latitude (readwgn)
  Array<real, 1> latcos;
  // Sine of the subbasin's latitude (readwgn)
  Array<real, 1> latsin;
  // Shortest day length of the year at the subbasin's latitude (h) (readwgn), the dormancy threshold
  Array<real, 1> daylmn;
  // Subbasin elevation (m): subbasin file line 6
  Array<real, 1> sub_elev;
  // Subbasin latitude (degrees, south negative)
  Array<real, 1> sub_lat;
  // Number of the subbasin's first HRU
  Array<integer, 1> hru1;
  // Number of HRUs in the subbasin
  Array<integer, 1> hrutot;
  // GIS code of the subbasin
  Array<integer, 1> subgis;
  // Sediment delivery ratio of the subbasin
  Array<real, 1> dratio;
  // Area-weighted curve number of the subbasin
  Array<real, 1> sub_cn2;
  // Urban area of the subbasin that drains to its urban structural practices (ha)
  Array<real, 1> sub_ha_urb;
  // Impervious part of sub_ha_urb (ha)
  Array<real, 1> sub_ha_imp;

  // ---- Landscape routing units inside a subbasin (first index subbasin, second routing unit)
  // Drainage area of the routing unit (km2)
  Array<real, 2> daru_km;
  // USLE soil erodibility of the routing unit
  Array<real, 2> ru_k;
  // Ratio of contributing area to overland slope length of a landscape routing unit
  Array<real, 2> ru_a;
  // USLE cover factor of the routing unit
  Array<real, 2> ru_c;
  // Overland slope length of the routing unit (m)
  Array<real, 2> ru_ovsl;
  // Sediment transport coefficient of the routing unit
  Array<real, 2> ru_ktc;
  // Overland slope of the routing unit (m/m)
  Array<real, 2> ru_ovs;
  // 1 when at least one HRU of the subbasin is marked for landscape routing
  Array<integer, 1> ils2flag;

  // ---- Measured-weather gages
  // First-read flag of each measured-precipitation file
  Array<integer, 1> ifirstpcp;
  // First-read flag of each measured-temperature file
  Array<integer, 1> ifirstt;
  // Elevation of each precipitation gage (m), numbered gage by gage across all precipitation files
  Array<integer, 1> elevp;
  // Elevation of each temperature gage (m)
  Array<integer, 1> elevt;
  // Relative-humidity gage of the subbasin (column of the humidity file)
  Array<integer, 1> ihgage;
  // Solar-radiation gage of the subbasin
  Array<integer, 1> isgage;
  // Wind-speed gage of the subbasin
  Array<integer, 1> iwgage;
  // Precipitation gage of the subbasin (gage number across all precipitation files)
  Array<integer, 1> irgage;
  // Temperature gage of the subbasin
  Array<integer, 1> itgage;

  // ---- Weather-generator statistics of each subbasin
  // Latitude of the weather-generator station (degrees)
  Array<real, 1> wlat;
  // Annual heat units of the subbasin (°C·day)
  Array<real, 1> phutot;
  // Mean annual air temperature (°C)
  Array<real, 1> tmp_an;
  // Mean number of wet days per year
  Array<real, 1> pcpdays;
  // Mean daily wind speed of the month (m/s)
  Array<real, 2> wndav;
  // Mean dew-point temperature of the month (°C), or mean relative humidity when all lie in 0 to 1
  Array<real, 2> dewpt;
  // Mean fraction of a day's rain that falls in its wettest half hour
  Array<real, 2> amp_r;
  // Mean daily solar radiation of the month (MJ/m2/day)
  Array<real, 2> solarav;
  // Standard deviation of the daily maximum temperature of the month (°C)
  Array<real, 2> tmpstdmx;
  // Correction factor of generated daily rain of the month, starts at 1
  Array<real, 2> pcf;
  // Mean daily minimum temperature of the month (°C)
  Array<real, 2> tmpmn;
  // Mean daily maximum temperature of the month (°C)
  Array<real, 2> tmpmx;
  // Standard deviation of the daily minimum temperature of the month (°C)
  Array<real, 2> tmpstdmn;
  // Daily rain statistics, first index month, second statistic
  Array<real, 3> pcp_stat;
  // Wet-day probabilities (first index 1 wet after dry, 2 wet after wet, 3 fraction of wet days; then month)
  Array<real, 3> pr_w;
  // Precipitation region of the subbasin for the urban load regression
  Array<integer, 1> ireg;
  // 1 while dewpt holds relative humidity; 0 when it holds dew-point temperatures
  Array<integer, 1> irelh;
  // Triangle of the generated relative humidity of the subbasin's last dry
  // (second index 1) and wet (2) generated day, kept while its statistics
  // repeat: 1 is 1 once set; 2-5 the statistics it came from (dewpt, mean
  // temperature of the month in °C, 1 if irelh is 1 else 0, fraction of
  // wet days); 6-8 lower bound, mode and upper bound (fraction)
  Array<real, 3> rh_triangle;

  // ---- Forecast regions (second index the forecast region)
  // Mean daily minimum temperature of the month in the forecast region (°C)
  Array<real, 2> ftmpmn;
  // Mean daily maximum temperature of the month in the forecast region (°C)
  Array<real, 2> ftmpmx;
  // Standard deviation of the daily minimum temperature (°C)
  Array<real, 2> ftmpstdmn;
  // Standard deviation of the daily maximum temperature (°C)
  Array<real, 2> ftmpstdmx;
  // Daily rain statistics of the forecast region, indices as in pcp_stat
  Array<real, 3> fpcp_stat;
  // Wet-day probabilities of the forecast region, indices as in pr_w
  Array<real, 3> fpr_w;
  // Forecast region of the subbasin
  Array<integer, 1> fcst_reg;

  // ---- Elevation bands (first index band), lapse rates and climate-change offsets (second index month)
  // Minimum snow-melt factor of the band (mm/°C/day)
  Array<real, 2> sub_smfmn;
  // Maximum snow-melt factor of the band (mm/°C/day)
  Array<real, 2> sub_smfmx;
  // Precipitation lapse rate (mm per km, per day of rain after the statistics are read)
  Array<real, 1> plaps;
  // Temperature lapse rate (°C per km)
  Array<real, 1> tlaps;
  // Snowfall temperature of the band (°C)
  Array<real, 2> sub_sftmp;
  // Snow-melt base temperature of the band (°C)
  Array<real, 2> sub_smtmp;
  // Snow-pack temperature lag factor of the band
  Array<real, 2> sub_timp;
  // Change of relative humidity in the month (fraction)
  Array<real, 2> huminc;
  // Change of solar radiation in the month (MJ/m2/day)
  Array<real, 2> radinc;
  // Change of rainfall in the month (%)
  Array<real, 2> rfinc;
  // Change of air temperature in the month (°C)
  Array<real, 2> tmpinc;
  // Mean elevation of each elevation band (m)
  Array<real, 2> elevb;
  // Fraction of the subbasin area in each band
  Array<real, 2> elevb_fr;

  // ---- Atmospheric deposition of nitrogen (wet in mg/L, dry in kg N/ha)
  // Ammonium N in rain (mg/L), average-annual deposition (iatmodep 0)
  Array<real, 1> rammo_sub;
  // Nitrate N in rain (mg/L), average-annual deposition
  Array<real, 1> rcn_sub;
  // Dry deposition of ammonium N (kg/ha per year), average-annual
  Array<real, 1> drydep_nh4;
  // Dry deposition of nitrate N (kg/ha per year), average-annual
  Array<real, 1> drydep_no3;
  // Ammonium N in rain (mg/L) by month of the deposition record (first index month from the first record)
  Array<real, 2> rammo_mo;
  // Nitrate N in rain (mg/L) by month of the record
  Array<real, 2> rcn_mo;
  // Dry deposition of ammonium N in the month of the record (kg/ha)
  Array<real, 2> drydep_nh4_mo;
  // Dry deposition of nitrate N in the month of the record (kg/ha)
  Array<real, 2> drydep_no3_mo;
  // Ammonium N in rain of the day (mg/L), daily deposition (iatmodep 2)
  Array<real, 1> rammo_d;
  // Nitrate N in rain of the day (mg/L), daily deposition
  Array<real, 1> rcn_d;
  // Dry deposition of ammonium N of the day (kg/ha), daily deposition
  Array<real, 1> drydep_nh4_d;
  // Dry deposition of nitrate N of the day (kg/ha), daily deposition
  Array<real, 1> drydep_no3_d;

  // ---- Subbasin results of the day, summed over its HRUs by their fraction of the subbasin; cleared daily
  // Soil water (mm), land: sum of sol_sw
  Array<real, 1> sub_sw;
  // Nitrate N in groundwater flow (kg N/ha)
  Array<real, 1> sub_gwno3;
  // Soluble P in groundwater flow (kg P/ha)
  Array<real, 1> sub_gwsolp;
  // Soil water at field capacity (mm), land
  Array<real, 1> sub_sumfc;
  // Active mineral P attached to sediment (kg P/ha)
  Array<real, 1> sub_sedpa;
  // Stable mineral P attached to sediment (kg P/ha)
  Array<real, 1> sub_sedps;
  // Water temperature of the outflow (°C)
  Array<real, 1> sub_wtmp;
  // Surface runoff reaching the channel (mm), land
  Array<real, 1> sub_qd;
  // Sediment yield (t), sum of the HRU yields without weighting
  Array<real, 1> sub_sedy;
  // Snowmelt (mm), land
  Array<real, 1> sub_snom;
  // Nitrate N in lateral flow (kg N/ha)
  Array<real, 1> sub_latno3;
  // Nitrate N in surface runoff (kg N/ha)
  Array<real, 1> sub_no3;
  // Nitrate N in tile flow (kg N/ha)
  Array<real, 1> sub_tileno3;
  // Actual evapotranspiration (mm)
  Array<real, 1> sub_etday;
  // Soluble P in surface runoff (kg P/ha)
  Array<real, 1> sub_solp;
  // Precipitation (mm)
  Array<real, 1> sub_subp;
  // Water yield (mm), land
  Array<real, 1> sub_wyld;
  // Chlorophyll-a in surface runoff (kg)
  Array<real, 1> sub_chl;
  // Groundwater flow to the channel (mm), land
  Array<real, 1> sub_gwq;
  // Percolation out of the soil profile (mm), land
  Array<real, 1> sub_sep;
  // Carbonaceous BOD in the water yield (kg), not weighted
  Array<real, 1> sub_cbod;
  // Dissolved oxygen in the water yield (kg), not weighted
  Array<real, 1> sub_dox;
  // Dissolved pesticide leaving in surface runoff and lateral flow (mg), routed pesticide only, not weighted
  Array<real, 1> sub_solpst;
  // Sorbed pesticide leaving with sediment (mg), routed pesticide only, not weighted
  Array<real, 1> sub_sorpst;
  // Organic N attached to sediment (kg N/ha)
  Array<real, 1> sub_yorgn;
  // Organic P attached to sediment (kg P/ha)
  Array<real, 1> sub_yorgp;
  // Less persistent bacteria carried by surface runoff and sediment
  Array<real, 1> sub_bactlp;
  // Persistent bacteria carried by surface runoff and sediment
  Array<real, 1> sub_bactp;
  // Lateral flow to the channel (mm), land
  Array<real, 1> sub_latq;
  // Tile flow of the subbasin (mm), land
  Array<real, 1> sub_tileq;
  // Clay in the sediment yield (t), not weighted
  Array<real, 1> sub_dcla;
  // Sand in the sediment yield (t), not weighted
  Array<real, 1> sub_dsan;
  // Silt in the sediment yield (t), not weighted
  Array<real, 1> sub_dsil;
  // Large aggregates in the sediment yield (t), not weighted
  Array<real, 1> sub_dlag;
  // Small aggregates in the sediment yield (t), not weighted
  Array<real, 1> sub_dsag;

  // ---- Prediction of the external script (coupled program only)
  // Predicted inflow of a reach, second index the reach number (at most msub)
  Array<real, 2> vol_kovel;
};

}  // namespace ws

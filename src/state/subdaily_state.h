// Sub-daily state: values of each step of the day (the step index has nstep_alloc entries, one more than the
// steps of a day).
#pragma once

#include "state/types.h"

namespace ws {

struct SubdailyState {
  // ---- Weather of each step
  // Precipitation of the HRU in each step (mm)
  Array<real, 2> rainsub;
  // Work buffer of the weather driver and the measured-precipitation reader
  Array<real, 1> rstpbsb;
  // Share of the day's solar radiation falling in each step (the shares of a day add up to 1)
  Array<real, 2> frad;
  // Precipitation reaching the soil surface of the HRU in hand in each step (mm)
  Array<real, 1> precipdt;

  // ---- Surface runoff and sediment of each step of an HRU
  // Surface runoff of the HRU in hand in each step (mm)
  Array<real, 1> hhqday;
  // Runoff from the impervious part of an urban HRU in hand in each step (mm)
  Array<real, 1> ubnrunoff;
  // Suspended solids washed off the impervious part of the urban HRU in each step (t)
  Array<real, 1> ubntss;
  // Retention-irrigation water applied to the HRU in hand in each step (mm)
  Array<real, 1> irmmdt;
  // Sediment yield of each HRU in each step after the surface lag (t)
  Array<real, 2> hhsedy;
  // Surface-lag storage of each HRU at the end of each step
  Array<real, 3> hhsurf_bs;

  // ---- Subbasin values of each step (HRU values weighted by their fraction of the subbasin)
  // Precipitation of the subbasin in each step (mm)
  Array<real, 2> sub_subp_dt;
  // Air temperature of the subbasin in each step (deg C), from the HRUs' sub-daily air temperature
  Array<real, 2> sub_atmp;
  // Water temperature of the subbasin outflow in each step
  Array<real, 2> sub_hhwtmp;
  // Surface runoff of the subbasin in each step (mm)
  Array<real, 2> sub_hhqd;
  // Sediment of the subbasin in each step (t), built and convolved in the same way
  Array<real, 2> sub_hhsedy;
  // Surface and impervious runoff of each step from HRUs that drain to urban structures (mm)
  Array<real, 2> sub_ubnrunoff;
  // Sediment of each step from the HRUs that drain to urban structures (t)
  Array<real, 2> sub_ubntss;
  // Ordinates of the subbasin's sub-daily unit hydrograph, one per step of its base time (sum 1)
  Array<real, 2> uh;
  // Runoff (mm) that the unit hydrograph carries beyond the day, by step of the following days
  Array<real, 2> hqdsave;
  // Sediment (t) that the unit hydrograph carries beyond the day, by step of the following days
  Array<real, 2> hsdsave;

  // ---- Reach values of each step of the route command in hand
  // Water in the reach at the start of each step (m3)
  Array<real, 1> hrchwtr;
  // Water in the reach at the end of each step (m3)
  Array<real, 1> hhstor;
  // Cross-sectional flow area in each step (m2)
  Array<real, 1> hharea;
  // Flow depth in each step (m)
  Array<real, 1> hdepth;
  // Hydraulic radius in each step (m)
  Array<real, 1> rhy;
  // Flow rate by Manning's equation in each step (m3/s)
  Array<real, 1> hsdti;
  // Travel time through the reach in each step (h)
  Array<real, 1> hhtime;
  // Water leaving the reach in each step (m3), after transmission losses and evaporation
  Array<real, 1> hrtwtr;
  // Transmission losses of the reach in each step (m3)
  Array<real, 1> hrttlc;
  // Evaporation from the reach in each step (m3)
  Array<real, 1> hrtevp;
  // Sediment leaving the reach in each step (t)
  Array<real, 1> hsedyld;
  // Sediment stored in the reach at the end of each step (t)
  Array<real, 1> hsedst;
  // Algal biomass concentration in the reach water at the end of each step (mg/L)
  Array<real, 1> halgae;
  // Chlorophyll-a concentration at the end of each step (mg/L)
  Array<real, 1> hchla;
  // Organic nitrogen concentration at the end of each step (mg N/L)
  Array<real, 1> horgn;
  // Ammonium concentration at the end of each step (mg N/L)
  Array<real, 1> hnh4;
  // Nitrite concentration at the end of each step (mg N/L)
  Array<real, 1> hno2;
  // Nitrate concentration at the end of each step (mg N/L)
  Array<real, 1> hno3;
  // Organic phosphorus concentration at the end of each step (mg P/L)
  Array<real, 1> horgp;
  // Dissolved mineral phosphorus concentration at the end of each step (mg P/L)
  Array<real, 1> hsolp;
  // Carbonaceous biochemical oxygen demand at the end of each step (mg/L)
  Array<real, 1> hbod;
  // Dissolved oxygen concentration at the end of each step (mg/L)
  Array<real, 1> hdisox;
  // Dissolved pesticide concentration in the reach water in each step (mg/m3)
  Array<real, 1> hsolpst;
  // Sorbed pesticide concentration in the reach water in each step (mg/m3)
  Array<real, 1> hsorpst;
  // Persistent bacteria in the reach water in each step (unit of the reach's daily bacteria)
  Array<real, 1> hbactp;
  // Less persistent bacteria in the reach water in each step (unit of the reach's daily bacteria)
  Array<real, 1> hbactlp;

  // ---- Reservoir values of each step of the reservoir command in hand
  // Water entering the reservoir in each step (m3), from the inflow hydrograph
  Array<real, 1> hhresflwi;
  // Water leaving the reservoir in each step (m3)
  Array<real, 1> hhresflwo;
  // Sediment entering the reservoir in each step (t)
  Array<real, 1> hhressedi;
  // Sediment leaving the reservoir in each step (t)
  Array<real, 1> hhressedo;

  // ---- Sub-daily reach report values
  // Values of each reach in each step for the sub-daily reach report (quantity, reach, step)
  Array<real, 3> rchhr;
};

}  // namespace ws

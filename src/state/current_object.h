// Values of the HRU, management operation, reach or reservoir in hand, passed between the processes of that
// object; a start routine of the object clears or sets them before its first process.
#pragma once

#include "state/types.h"

namespace ws {

struct CurrentObject {
  // ---- Water of the HRU's day
  // Water reaching the ground surface on the day (mm)
  real precipday = 0;
  // Precipitation that infiltrates (mm): precipday minus the HRU's surface runoff, at least 0
  real inflpcp = 0;
  // Precipitation falling as snow (mm water), set by snom (summed over elevation bands by band fraction)
  real snofall = 0;
  // Snow melt (mm water), set by snom and added to precipday
  real snomlt = 0;
  // Sublimation from the snow pack (mm water)
  real snoev = 0;
  // Evaporation of water held on the canopy (mm), set by etact
  real canev = 0;
  // Albedo of the day, set by albedo
  real albday = 0;
  // Fraction of the day's rain falling in the wettest half hour
  real al5 = 0;
  // Peak runoff rate of the HRU (m3/s)
  real peakr = 0;
  // Surface runoff of the HRU reaching the main channel on the day (mm)
  real qday = 0;
  // Transmission loss of the HRU's surface runoff in the tributary channel (mm), set by tran
  real tloss = 0;
  // Surface runoff's share of the HRU's water yield
  real qdfr = 0;
  // Water percolating out of the soil layer in hand (mm)
  real sepday = 0;
  // Water above field capacity in the soil layer in hand (mm)
  real sw_excess = 0;
  // Lateral flow out of the soil layer in hand (mm), set by percmicro
  real latlyr = 0;
  // Tile flow out of the soil layer in hand (mm), set by percmicro
  real lyrtile = 0;
  // Tile drainage flow of the day (mm)
  real qtile = 0;
  // Water entering soil cracks on the day (mm)
  real sepcrktot = 0;
  // Crack flow still to be placed in the profile (mm), set by percmacro
  real sepcrk = 0;
  // Total crack volume of the soil profile (mm), set by crackvol
  real voltot = 0;
  // Minimum crack volume of the profile (mm)
  real volcrmin = 0;
  // Water flowing through cracks past the profile on the day (mm), set by percmacro
  real crk = 0;
  // Depth from the surface to the water table perched above the impervious layer (mm)
  real wt_shall = 0;
  // Recharge of the deep aquifer (mm)
  real gwseep = 0;
  // Water moving up from the shallow aquifer to the soil (mm)
  real revapday = 0;
  // Pond seepage as a depth over the HRU (mm)
  real twlpnd = 0;
  // Wetland seepage as a depth over the HRU (mm), set by wetlan and used like twlpnd
  real twlwet = 0;
  // Potential evapotranspiration of the day (mm)
  real pet_day = 0;
  // Measured potential evapotranspiration of the day (mm)
  real petmeas = 0;
  // Maximum plant transpiration of the day (mm)
  real ep_max = 0;
  // Actual plant transpiration (mm), set by swu
  real ep_day = 0;
  // Actual soil evaporation (mm), set by etact
  real es_day = 0;
  // Actual evapotranspiration (mm): ep_day + es_day + canev
  real etday = 0;
  // Soil water, snow water, shallow and deep aquifer water of the HRU at the start of the day (mm)
  real swprev = 0;
  real snoprev = 0;
  real shallstp = 0;
  real deepstp = 0;
  // Surface-lag storage of runoff (mm), of sediment (t) and the sediment yield before the lag, at the start of the day
  real bsprev = 0;
  real bssprev = 0;
  real sedprev = 0;
  // Water temperature of the subbasin outflow of the day (deg C)
  real wtmp = 0;
  // Vapour pressure deficit (kPa), set by etpot
  real vpd = 0;

  // ---- Erosion, plant and nutrient values of the HRU's day
  // Rainfall erosion index of the day, set by eiusle
  real usle_ei = 0;
  // Soil loss of the day by the USLE (t/ha)
  real usle = 0;
  // Sediment enrichment ratio, set by enrsb
  real enratio = 0;
  // Potential biomass increase of the day (kg/ha)
  real bioday = 0;
  // Plant nitrogen demand of the day (kg N/ha), set by nup
  real uno3d = 0;
  // Current rooting depth (mm), set by swu (at least 10)
  real sol_rd = 0;
  // Nitrogen fixed by a legume on the day (kg N/ha), set by nfix and added to the plant by nup
  real fixn = 0;
  // Nitrate added by rain (kg N/ha)
  real no3pcp = 0;
  // N mineralised from active humus organic N, summed over the layers (kg N/ha)
  real hmntl = 0;
  // P mineralised from humus organic P, summed over the layers (kg P/ha)
  real hmptl = 0;
  // Fresh organic N decomposed, summed over the layers (kg N/ha)
  real rmn2tl = 0;
  // Organic N moved from the active to the stable humus pool, summed over the layers (kg N/ha)
  real rwntl = 0;
  // Fresh organic P decomposed, summed over the layers (kg P/ha)
  real rmptl = 0;
  // Nitrate N lost by denitrification, summed over the layers (kg N/ha)
  real wdntl = 0;
  // P moved from the solution to the active mineral pool (kg P/ha)
  real rmp1tl = 0;
  // P moved from the active to the stable mineral pool (kg P/ha), set like rmp1tl
  real roctl = 0;
  // N applied by fertiliser operations on the day, continuous fertilisation included (kg N/ha)
  real fertn = 0;
  // P applied by fertiliser operations on the day, continuous fertilisation included (kg P/ha)
  real fertp = 0;
  // N applied by continuous fertilisation on the day (kg N/ha), added by confert
  real cfertn = 0;
  // P applied by continuous fertilisation on the day (kg P/ha), added by confert
  real cfertp = 0;
  // N applied with grazing manure on the day (kg N/ha), added by graze
  real grazn = 0;
  // P applied with grazing manure on the day (kg P/ha), added by graze
  real grazp = 0;
  // N applied by automatic fertilisation on the day (kg N/ha), added by anfert
  real auton = 0;
  // P applied by automatic fertilisation on the day (kg P/ha), added by anfert
  real autop = 0;
  // Saturation concentration of dissolved oxygen (mg/L) at water temperature T (K)
  real soxy = 0;

  // ---- Bacteria of the HRU's day (counts per ha)
  // Persistent bacteria in surface runoff
  real bactrop = 0;
  // Persistent bacteria carried with sediment, from the sorbed pool, enratio and the sediment yield
  real bactsedp = 0;
  // Less persistent bacteria in surface runoff, computed like bactrop
  real bactrolp = 0;
  // Less persistent bacteria carried with sediment, computed like bactsedp
  real bactsedlp = 0;
  // Persistent and less persistent bacteria leached below the soil surface
  real bactlchp = 0;
  real bactlchlp = 0;

  // ---- Pond, wetland and pothole values of the HRU's day (pond and wetland water in m3, sediment in t)
  // Water flowing into the pond
  real pndflwi = 0;
  // Water leaving the pond (by the pond's release rules), set by the pond balance
  real pndflwo = 0;
  // Evaporation from the pond
  real pndev = 0;
  // Seepage from the pond
  real pndsep = 0;
  // Precipitation falling on the pond
  real pndpcp = 0;
  // Sediment entering the pond, removed from the HRU's sediment yield
  real pndsedin = 0;
  // Sediment leaving the pond with its outflow, returned to the HRU's sediment yield
  real pndsedo = 0;
  // Sediment settling in the pond on the day
  real pndsedc = 0;
  // Sand entering the pond (t), the pond's share of the HRU's sand yield (pond step)
  real pndsanin = 0;
  // Silt entering the pond (t), set like pndsanin
  real pndsilin = 0;
  // Clay entering the pond (t), set like pndsanin
  real pndclain = 0;
  // Small aggregates entering the pond (t), set like pndsanin
  real pndsagin = 0;
  // Large aggregates entering the pond (t), set like pndsanin
  real pndlagin = 0;
  // Sand leaving the pond (t), set by the pond balance and returned to the HRU's sand yield
  real pndsano = 0;
  // Silt leaving the pond (t), set like pndsano
  real pndsilo = 0;
  // Clay leaving the pond (t), set like pndsano
  real pndclao = 0;
  // Small aggregates leaving the pond (t), set like pndsano
  real pndsago = 0;
  // Large aggregates leaving the pond (t), set like pndsano
  real pndlago = 0;
  // Lateral flow captured by the pond (mm)
  real lpndloss = 0;
  // Water flowing into the wetland, set by wetlan
  real wetflwi = 0;
  // Water leaving the wetland, set by wetlan
  real wetflwo = 0;
  // Evaporation from the wetland
  real wetev = 0;
  // Seepage from the wetland
  real wetsep = 0;
  // Precipitation falling on the wetland
  real wetpcp = 0;
  // Sediment entering the wetland, removed from the HRU's sediment yield
  real wetsedi = 0;
  // Sediment leaving the wetland
  real wetsedo = 0;
  // Sediment settling in the wetland on the day, computed like pndsedc
  real wetsedc = 0;
  // Lateral flow captured by the wetland (mm)
  real lwetloss = 0;
  // Evaporation from the HRU's pothole (mm over the pothole area)
  real potevmm = 0;
  // Outflow of the HRU's pothole (mm over the pothole area)
  real potflwo = 0;
  // Precipitation on the HRU's pothole (mm)
  real potpcpmm = 0;
  // Seepage from the HRU's pothole (mm over the pothole area)
  real potsepmm = 0;
  // Sediment leaving the HRU's pothole with its outflow (t), summed by pothole over the day
  real potsedo = 0;
  // Sand, silt, clay, small and large aggregates leaving the HRU's pothole with its outflow (t)
  real potsano = 0;
  real potsilo = 0;
  real potclao = 0;
  real potsago = 0;
  real potlago = 0;

  // ---- Parameters of the management operation in hand (slots of its management-file line)
  // Leaf area index given to the crop at planting (planting, slot 5)
  real lai_init = 0;
  // Biomass given to the crop at planting (kg/ha; planting, slot 6)
  real bio_init = 0;
  // Curve number II set by the operation (planting slot 9; harvest-and-kill slot 4; tillage slot 4)
  real cnop = 0;
  // Amount of fertiliser applied (kg/ha; fertiliser operation, slot 4), used by fert
  real frt_kg = 0;
  // Fraction of the fertiliser placed in soil layer 1 (fertiliser operation, slot 5; 0.2 when 1e-6 or less)
  real frt_surface = 0;
  // Amount of pesticide applied (kg/ha; pesticide operation, slot 4)
  real pst_kg = 0;
  // Depth of pesticide incorporation (mm; pesticide operation, slot 5), used by apply
  real pst_dep = 0;
  // Fraction of the biomass left after the yield that a harvest-and-kill removes as stover (slot 6)
  real frac_harvk = 0;
  // Harvest index override of a harvest-and-kill operation (slot 5)
  real hi_ovr = 0;
  // Harvest efficiency of a harvest-only operation (slot 4; 1 when 0 or less)
  real harveff = 0;
  // Harvest index for biomass of a harvest-only operation (slot 5)
  real hi_bms = 0;
  // Fraction of the surface residue removed by a harvest-only operation (slot 6)
  real hi_rsd = 0;
  // Removal efficiency of a street-sweeping operation (slot 4), used by sweep
  real sweepeff = 0;
  // Fraction of biomass, plant N, surface residue and surface organic N that stays after a burn (slot 4)
  real burn_frlb = 0;
  // Yield removed by the last harvest (kg/ha), set by the harvest routines
  real yield = 0;
  // Grain part of the last harvest's yield (kg/ha), set by harvestop
  real yieldgrn = 0;
  // Biomass part of the last harvest's yield (kg/ha), set by harvestop
  real yieldbms = 0;
  // Tuber part of the last harvest's yield (kg/ha), set by harvestop
  real yieldtbr = 0;
  // Residue removed by the last harvest (kg/ha), set by harvestop (see hi_rsd)
  real yieldrsd = 0;
  // N removed with the last harvest's yield (kg N/ha), set by the harvest routines
  real yieldn = 0;
  // P removed with the last harvest's yield (kg P/ha), set by the harvest routines
  real yieldp = 0;
  // Nitrate applied by the last fertiliser operation (kg N/ha), set by fert
  real fertno3 = 0;
  // Ammonium N applied by the last fertiliser operation (kg N/ha), set by fert
  real fertnh3 = 0;
  // Organic N applied by the last fertiliser operation (kg N/ha), set by fert
  real fertorgn = 0;
  // Mineral P applied by the last fertiliser operation (kg P/ha), set by fert
  real fertsolp = 0;
  // Organic P applied by the last fertiliser operation (kg P/ha), set by fert
  real fertorgp = 0;
  // Share of an irrigation application that runs off
  real sq_rto = 0;

  // ---- Routing command and reach in hand (set while a route command routes the reach)
  // Real field of the routing command in hand, copied from the command table (rnum1s) by the dispatcher
  real rnum1 = 0;
  // Water leaving the reach on the day (m3)
  real rtwtr = 0;
  // Water stored in the reach at the start of the day (m3), set by rchinit from the reach's storage
  real rchwtr = 0;
  // Travel time of the flow through the reach (h), set by the water routing
  real rttime = 0;
  // Evaporation from the reach (m3)
  real rtevp = 0;
  // Transmission loss from the reach (m3)
  real rttlc = 0;
  // Flow rate in the reach (m3/s), set by the water routing from Manning's equation for the day's depth
  real sdti = 0;
  // Depth of flow in the reach (m), set by the water routing
  real rchdep = 0;
  // Cross-sectional area of flow in the reach (m2)
  real rcharea = 0;
  // Sediment leaving the reach (t)
  real sedrch = 0;
  // Sand leaving the reach (t), set like sedrch
  real rch_san = 0;
  // Silt leaving the reach (t), set like sedrch
  real rch_sil = 0;
  // Clay leaving the reach (t), set like sedrch
  real rch_cla = 0;
  // Small aggregates leaving the reach (t), set like sedrch
  real rch_sag = 0;
  // Large aggregates leaving the reach (t), set like sedrch
  real rch_lag = 0;
  // Gravel leaving the reach (t), set like sedrch
  real rch_gra = 0;
  // Solubility of the pesticide routed through reaches
  real pest_sol = 0;
  // Pesticide lost by reaction in the water column (mg), set by the reach or lake pesticide step
  real reactw = 0;
  // Pesticide lost by volatilisation (mg)
  real volatpst = 0;
  // Pesticide settling from the water to the bed sediment (mg)
  real setlpst = 0;
  // Pesticide resuspended from the bed into the water (mg)
  real resuspst = 0;
  // Pesticide diffusing from the bed sediment into the water (mg; negative when it moves the other way)
  real difus = 0;
  // Pesticide lost by reaction in the bed sediment (mg)
  real reactb = 0;
  // Pesticide buried in deep bed sediment (mg)
  real bury = 0;
  // Soluble pesticide leaving (reach: concentration in mg/m3; reservoir: amount in mg)
  real solpesto = 0;
  // Sorbed pesticide leaving, in the same units as solpesto
  real sorpesto = 0;

  // ---- Reservoir in hand (set by the reservoir steps, read by the reservoir command)
  // Water entering the reservoir (m3)
  real resflwi = 0;
  // Water leaving the reservoir (m3), set by the outflow method of the reservoir
  real resflwo = 0;
  // Evaporation from the reservoir (m3)
  real resev = 0;
  // Seepage from the reservoir (m3)
  real ressep = 0;
  // Precipitation on the reservoir (m3)
  real respcp = 0;
  // Surface area of the reservoir on the day (ha), set by the water balance
  real ressa = 0;
  // Sediment entering the reservoir (t)
  real ressedi = 0;
  // Sediment leaving the reservoir (t)
  real ressedo = 0;
  // Sediment settling in the reservoir on the day (t)
  real ressedc = 0;
  // Soluble pesticide entering the reservoir (mg), from slot 11 of the inflow hydrograph
  real solpesti = 0;
  // Sorbed pesticide entering the reservoir (mg), from slot 12 of the inflow hydrograph
  real sorpesti = 0;
  // Pesticide entering the reservoir (mg)
  real respesti = 0;
  // Organic N leaving the reservoir (kg), set by resnut
  real resorgno = 0;
  // Organic P leaving the reservoir (kg), set by resnut
  real resorgpo = 0;
  // Nitrate N leaving the reservoir (kg), set by resnut
  real resno3o = 0;
  // Nitrite N leaving the reservoir (kg), set by resnut
  real resno2o = 0;
  // Ammonium N leaving the reservoir (kg), set by resnut
  real resnh3o = 0;
  // Soluble P leaving the reservoir (kg), set by resnut
  real ressolpo = 0;
  // Chlorophyll-a leaving the reservoir (kg), set by resnut
  real reschlao = 0;

  // ---- Weather values
  // Exponent of the mixed exponential distribution of generated rain amounts (used when idist is 1)
  real rexp = 0;
  // Correction factor of mixed exponential rain amounts
  real rcor = 0;
};

}  // namespace ws

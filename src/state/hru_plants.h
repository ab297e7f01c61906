// HRU plants, management schedule, yields and nutrient pools (last index the HRU).
#pragma once

#include "state/types.h"

namespace ws {

// Codes of the scheduled conservation practices (mgt_ops), shared by their
// reader and the step that fires them.
namespace practice_code {
enum : integer {
  kTerrace = 1,
  kTileDrain = 2,
  kContour = 3,
  kFilterStrip = 4,
  kStripCrop = 5,
  kFire = 6,
  kGrassedWaterway = 7,
  kPlantUpdate = 8,
  kResidueManagement = 9,
  kGenericPractice = 10,
};
}  // namespace practice_code

struct HruPlants {
  // ---- Plant and growth: land cover, rotation, heat units, leaf area, biomass, plant nutrients, dormancy,
  //      tillage
  // Canopy height (m) = plant's maximum height × √laimxfr (trees: maximum height × age fraction)
  Array<real, 1> cht;
  // Plant database number of the land cover
  Array<integer, 1> idplt;
  // Fraction of the subbasin's annual base-zero heat units accumulated since the start of the year
  Array<real, 1> phubase;
  // Leaf area index of the cover
  Array<real, 1> laiday;
  // Growth status: 1 a plant grows on the HRU, 0 none
  Array<integer, 1> igro;
  // Position of the current crop in the HRU's planting rotation
  Array<integer, 1> icr;
  // Plant database number of each rotation entry (first index the rotation position), starts at 1
  Array<integer, 2> idplrot;
  // Tillage effect switch of carbon model 2
  Array<integer, 1> tillage_switch;
  // Days since the last tillage under carbon model 2
  Array<integer, 1> tillage_days;
  // Initial residue on the soil surface (kg/ha)
  Array<real, 1> rsdin;
  // Number of rotation entries of the HRU, counted like icrmx
  Array<integer, 1> mcrhru;
  // Biomass target of the planted crop (kg/ha) = 1000 × the planting's eighth parameter
  Array<real, 1> bio_targ;
  // Harvest index target of the planted crop
  Array<real, 1> hi_targ;
  // Nitrate plus ammonium N over the soil layers (kg N/ha), recomputed each day before the routing commands
  Array<real, 1> sol_sumno3;
  // Soluble P over the soil layers (kg P/ha), recomputed each day
  Array<real, 1> sol_sumsolp;
  // Number of plantings in the HRU's rotation
  Array<integer, 1> icrmx;
  // Fraction of phu_plt accumulated (0 … 1 and beyond)
  Array<real, 1> phuacc;
  // Sum of the mixing efficiencies of all tillage and biological mixing applied to the HRU
  Array<real, 1> sumix;
  // Plant biomass (kg/ha): line 7 of the management file
  Array<real, 1> bio_ms;
  // Leaf area index at the last day of development before senescence
  Array<real, 1> olai;
  // Fraction of the total biomass in the roots
  Array<real, 1> rwt;
  // Minimum plant biomass for grazing (kg/ha)
  Array<real, 1> bio_min;
  // Phosphorus taken up by the plant on the day (kg P/ha)
  Array<real, 1> pplnt;
  // Nitrogen taken up by the plant on the day (kg N/ha), fixation included
  Array<real, 1> nplnt;
  // Harvest index of the day adjusted for development
  Array<real, 1> hvstiadj;
  // Fraction of the plant's maximum LAI reached on the LAI curve for the current phuacc
  Array<real, 1> laimxfr;
  // Nitrogen in the plant biomass (kg N/ha)
  Array<real, 1> plantn;
  // Actual evapotranspiration summed while phuacc lies between 0.5 and the plant's senescence point (mm)
  Array<real, 1> plt_et;
  // Phosphorus in the plant biomass (kg P/ha)
  Array<real, 1> plantp;
  // Potential evapotranspiration summed over the same days as plt_et (mm)
  Array<real, 1> plt_pet;
  // Dormancy threshold of the HRU (h)
  Array<real, 1> dormhr;
  // Largest leaf area index reached in the current year
  Array<real, 1> lai_yrmx;
  // Nitrogen fraction of the plant biomass, set by the day's nitrogen uptake
  Array<real, 1> pltfr_n;
  // Phosphorus fraction of the plant biomass, set by the day's phosphorus uptake
  Array<real, 1> pltfr_p;
  // Heat units needed to bring the plant to maturity
  Array<real, 1> phu_plt;
  // Plant database number changed by each plant-parameter-update practice (first index the practice)
  Array<real, 2> cropno_upd;
  // New optimal harvest index of each plant-parameter-update practice (first index the practice)
  Array<real, 2> hi_upd;
  // New maximum LAI of each plant-parameter-update practice (first index the practice)
  Array<real, 2> laimx_upd;
  // 1 when a planting gave no age (third parameter 0)
  Array<integer, 1> igrotree;
  // Dormancy flag: 1 while the plant is dormant (no growth)
  Array<integer, 1> idorm;
  // Age of a tree cover (years)
  Array<integer, 1> curyr_mat;
  // Root depth of the plant on the last day of water uptake (mm)
  Array<real, 1> stsol_rd;
  // Root depth (mm) that rd_share was last computed for by swu (0: none)
  Array<real, 1> rd_kept;
  // Share 1 − exp(−ubw · min(rd_kept, sol_z) / rd_kept) of the plants'
  // water demand met above the bottom of each layer the roots reach, for
  // the root depth rd_kept; refreshed by swu when the root depth changes
  Array<real, 2> rd_share;
  // The same for the nitrate and the phosphorus supply of the root zone,
  // 1 − exp(−n_updis · min(rd, sol_z) / rd) and with p_updis, for the root
  // depth rdn_kept and rdp_kept; refreshed by nup and npup when it changes
  Array<real, 1> rdn_kept;
  Array<real, 2> rdn_share;
  Array<real, 1> rdp_kept;
  Array<real, 2> rdp_share;
  // Depth of the last tillage (mm)
  Array<real, 1> tillage_depth;
  // Decomposition multiplier of carbon model 2
  Array<real, 1> tillage_factor;

  // ---- Plant stress factors and their sums over the growing season
  // Sum of (1 − strstmp) kept like strsw_sum
  Array<real, 1> strstmp_sum;
  // Sum of (1 − strsw) over the growing days since the HRU's crop was planted
  Array<real, 1> strsw_sum;
  // Sum of (1 − strsn) kept like strsw_sum
  Array<real, 1> strsn_sum;
  // Sum of (1 − strsp) kept like strsw_sum
  Array<real, 1> strsp_sum;
  // Sum of (1 − strsa) kept like strsw_sum
  Array<real, 1> strsa_sum;
  // Water stress factor (1 = no stress)
  Array<real, 1> strsw;
  // Aeration stress factor (1 = no stress), set by the water uptake step
  Array<real, 1> strsa;
  // Nitrogen stress factor (1 = no stress), set by nitrogen uptake
  Array<real, 1> strsn;
  // Phosphorus stress factor (1 = no stress), set like strsn by phosphorus uptake
  Array<real, 1> strsp;
  // Temperature stress factor (1 = no stress)
  Array<real, 1> strstmp;

  // ---- Management schedule (operations and conservation practices) and its counters
  // 1 when the schedule has reached the end of the year's operations (code 17)
  Array<integer, 1> yr_skip;
  // Position of the next scheduled operation (1 … nopmx), starts at 1
  Array<integer, 1> nop;
  // Number of scheduled operations of the HRU, the end-of-year entries (code 17) included
  Array<integer, 1> nopmx;
  // Day of the year of each scheduled operation, from its month and day in non-leap numbering
  Array<integer, 2> idop;
  // Code of each scheduled operation (first index the position in the schedule)
  Array<integer, 2> mgtop;
  // First integer parameter of each scheduled operation (meaning by operation code)
  Array<integer, 2> mgt1iop;
  // Second integer parameter of each scheduled operation
  Array<integer, 2> mgt2iop;
  // Third integer parameter of each scheduled operation
  Array<integer, 2> mgt3iop;
  // First real parameter of each scheduled operation
  Array<real, 2> mgt4op;
  // Second real parameter of each scheduled operation
  Array<real, 2> mgt5op;
  // Third real parameter of each scheduled operation
  Array<real, 2> mgt6op;
  // Fourth real parameter of each scheduled operation
  Array<real, 2> mgt7op;
  // Fifth real parameter of each scheduled operation
  Array<real, 2> mgt8op;
  // Sixth real parameter of each scheduled operation
  Array<real, 2> mgt9op;
  // Last parameter of each scheduled operation, an integer held as a real (irrigation source object)
  Array<real, 2> mgt10iop;
  // Heat-unit fraction of each scheduled operation (0 for a date-scheduled one)
  Array<real, 2> phu_op;
  // Position of the next scheduled conservation practice of the HRU, starts at 1
  Array<integer, 1> ioper;
  // Number of irrigations applied to the HRU over the printed years
  Array<integer, 1> irn;
  // Day of the year of each scheduled conservation practice (first index the practice position)
  Array<integer, 2> iopday;
  // Year of each scheduled conservation practice of the HRU, from its conservation-practice file
  Array<integer, 2> iopyr;
  // Code of each scheduled conservation practice (first index the practice position)
  Array<integer, 2> mgt_ops;

  // ---- Settings left by scheduled operations while they run
  // 1 when pesticides are present or applied on the HRU
  Array<integer, 1> hrupest;
  // 1 while a grazing period runs on the HRU
  Array<integer, 1> igrz;
  // Days grazed so far in the current period
  Array<integer, 1> ndeat;
  // 1 while a continuous fertilisation period runs
  Array<integer, 1> icfrt;
  // Days of continuous fertilisation so far
  Array<integer, 1> ndcfrt;
  // 1 while a continuous pesticide period runs
  Array<integer, 1> icpst;
  // Days of continuous pesticide application so far
  Array<integer, 1> ndcpst;
  // Depth of the scheduled irrigation (mm)
  Array<real, 1> irramt;
  // Fertiliser database number of the continuous fertilisation (held as a real)
  Array<real, 1> cfrt_id;
  // Fertiliser amount of each continuous application (kg/ha)
  Array<real, 1> cfrt_kg;
  // Pesticide database number of the continuous application (held as a real)
  Array<real, 1> cpst_id;
  // Pesticide amount of each continuous application (kg/ha)
  Array<real, 1> cpst_kg;
  // Irrigation efficiency factor of the scheduled irrigation, starts at 1
  Array<real, 1> irrefm;
  // Surface-runoff ratio of the scheduled irrigation
  Array<real, 1> irrsq;
  // Salt concentration of the scheduled irrigation water, kept with the request
  Array<real, 1> irrsalt;
  // Dry biomass eaten each grazing day (kg/ha/day)
  Array<real, 1> bio_eat;
  // Dry biomass trampled each grazing day (kg/ha/day)
  Array<real, 1> bio_trmp;
  // Days between continuous fertiliser applications
  Array<integer, 1> ifrt_freq;
  // Days between continuous pesticide applications
  Array<integer, 1> ipst_freq;
  // Source object number of the scheduled irrigation
  Array<integer, 1> irr_no;
  // Source code of the scheduled irrigation
  Array<integer, 1> irr_sc;
  // Length of the continuous fertilisation period (days)
  Array<integer, 1> fert_days;
  // Release/impound switch of the HRU's pothole
  Array<integer, 1> imp_trig;
  // Length of the continuous pesticide period (days)
  Array<integer, 1> pest_days;
  // Build-up time of the urban impervious surface (days)
  Array<real, 1> twash;
  // Manure deposited each grazing day (kg/ha/day)
  Array<real, 1> manure_kg;
  // Length of the grazing period (days)
  Array<integer, 1> grz_days;
  // Day counter of continuous fertilisation
  Array<integer, 1> iday_fert;
  // Day counter of continuous pesticide application, kept like iday_fert with ipst_freq
  Array<integer, 1> iday_pest;
  // 1 on a day when a scheduled irrigation fired
  Array<integer, 1> irr_flag;
  // Scheduled irrigations served by a reach diversion over the run (count)
  Array<integer, 1> nirr;
  // HRUs whose current irrigation source is a reach, in HRU order, as the
  // reach diversions last found them (the first irr_rch_count entries)
  Array<integer, 1> irr_rch_hrus;
  // Number of entries of irr_rch_hrus
  integer irr_rch_count = 0;
  // Year, day of year and routing-command number at which irr_rch_hrus was found
  integer irr_rch_year = 0, irr_rch_day = 0, irr_rch_command = 0;
  // Runoff share of irrigation left by that search (the last HRU's)
  real irr_rch_sq = 0;
  // Fertiliser database number of the manure deposited by grazing
  Array<integer, 1> manure_id;
  // Minimum residue left on the surface by tillage (kg/ha), set by a residue-management practice
  Array<real, 1> min_res;

  // ---- Automatic irrigation and fertilisation
  // Water stress threshold of automatic irrigation
  Array<real, 1> auto_wstr;
  // Application efficiency of automatic fertilisation
  Array<real, 1> auto_eff;
  // Mineral N applied by automatic fertilisation in the current year (kg N/ha)
  Array<real, 1> anano3;
  // Largest automatic irrigation (mm): sixth parameter of the operation, below 1e-6 becomes 25.4
  Array<real, 1> irr_mx;
  // Surface-runoff ratio of automatic irrigation
  Array<real, 1> irr_asq;
  // Efficiency of automatic irrigation: fifth parameter of the operation
  Array<real, 1> irr_eff;
  // Source object number of automatic irrigation
  Array<integer, 1> irr_noa;
  // Source code of automatic irrigation
  Array<integer, 1> irr_sca;
  // Water stress indicator of automatic irrigation
  Array<integer, 1> wstrs_id;
  // 1 once an operation has set the HRU's automatic irrigation
  Array<integer, 1> irra_flag;
  // Fraction of automatic fertiliser placed in the top 10 mm
  Array<real, 1> afrt_surface;
  // Nitrogen expected in the crop yield (kg N/ha), target of automatic fertilisation
  Array<real, 1> tnylda;
  // Largest mineral N of one automatic application (kg N/ha)
  Array<real, 1> auto_napp;
  // Largest mineral nitrogen that automatic fertilisation may apply in a year (kg N/ha)
  Array<real, 1> auto_nyr;
  // Nitrogen stress threshold of automatic fertilisation
  Array<real, 1> auto_nstrs;
  // Fertiliser database number used by automatic fertilisation
  Array<integer, 1> iafrttyp;
  // Nitrogen target rule of automatic fertilisation
  Array<integer, 1> nstress;

  // ---- Yields and harvest, per year, per rotation crop and over the run
  // Sum of the yearly yields yldanu over the printed years, then the average-annual yield (t/ha)
  Array<real, 1> yldaa;
  // Sum of the yearly maximum LAI over the printed years, then its average-annual value
  Array<real, 1> lai_aamx;
  // Average biomass per harvest of each rotation crop
  Array<real, 2> bio_aahv;
  // Sum of the yearly biomass bio_yrms over the printed years, then its average-annual value (t/ha)
  Array<real, 1> bio_aams;
  // Average yield per harvest of each rotation crop
  Array<real, 2> yldn;
  // Nitrogen in the last harvested yield × auto_eff (kg N/ha)
  Array<real, 1> tnyld;
  // Biomass of each rotation crop summed over the run (kg/ha; first index the rotation position)
  Array<real, 2> bio_hv;
  // Yield of each rotation crop summed over the run (kg/ha; first index the rotation position)
  Array<real, 2> yldkg;
  // Crop yield harvested in the current year (t/ha)
  Array<real, 1> yldanu;
  // Irrigation water applied over the printed years (mm), then its average-annual value
  Array<real, 1> aairr;
  // Biomass harvested, killed or lost to dormancy in the current year (t/ha)
  Array<real, 1> bio_yrms;
  // Number of harvests of each rotation crop (first index the rotation position)
  Array<integer, 2> ncrops;
  // Harvest-only operations of the HRU, counted from 1
  Array<integer, 1> ncut;

  // ---- Nutrient, carbon, pesticide and bacteria parameters and pools of the HRU
  // Persistent bacteria in solution at the soil surface (count per m²)
  Array<real, 1> bactpq;
  // Less persistent bacteria on the plant foliage (count per m²), kept like bactp_plt
  Array<real, 1> bactlp_plt;
  // Persistent bacteria on the plant foliage (count per m²)
  Array<real, 1> bactp_plt;
  // Less persistent bacteria in solution at the soil surface (count per m²), kept like bactpq
  Array<real, 1> bactlpq;
  // Less persistent bacteria sorbed at the soil surface (count per m²), kept like bactpq
  Array<real, 1> bactlps;
  // Persistent bacteria sorbed at the soil surface (count per m²), kept like bactpq
  Array<real, 1> bactps;
  // Pesticide on the plant foliage (kg/ha; first index the simulated pesticide)
  Array<real, 2> plt_pst;
  // Denitrification exponential rate coefficient: line 47 of the HRU file, 0 or less becomes cdn_bsn
  Array<real, 1> cdn;
  // Nitrate percolation coefficient of the HRU
  Array<real, 1> nperco;
  // Rate factor for humus mineralisation of the active organic N
  Array<real, 1> cmn;
  // Phosphorus soil partitioning coefficient: line 49 of the HRU file, 0 or less becomes phoskd_bsn
  Array<real, 1> phoskd;
  // Phosphorus availability index: line 50 of the HRU file, 0 or less becomes psp_bsn
  Array<real, 1> psp;
  // Denitrification threshold: fraction of field capacity water above which denitrification occurs
  Array<real, 1> sdnco;
  // Density of the septic biozone (kg/m³)
  Array<real, 1> bio_bd;
  // Soil organic carbon of the profile (kg/ha), set each day by carbon model 1
  Array<real, 1> cmtot_kgh;
  // Soil organic carbon of the top layer (kg/ha), set each day by carbon model 1
  Array<real, 1> cmup_kgh;
  // Average distance to the stream (m)
  Array<real, 1> dis_stream;
  // Organic N enrichment ratio of sediment
  Array<real, 1> erorgn;
  // Organic P enrichment ratio of sediment
  Array<real, 1> erorgp;
  // Enrichment ratio of each pesticide in sediment (first index the simulated pesticide)
  Array<real, 2> pst_enr;
  // Partition divisor of each pesticide in the top layer (mm; first index the simulated pesticide)
  Array<real, 2> zdb;
  // Exponent on the combined soil temperature and moisture factor of decomposition in carbon model 1
  Array<real, 1> cf;
  // Annual decomposition rate of soil organic matter in carbon model 1 (applied as cfdec / 365 per day)
  Array<real, 1> cfdec;
  // Multiplier of residue humification in carbon model 1
  Array<real, 1> cfh;

  // ---- Daily carbon values of carbon model 2, printed for HRU 1 in the daily carbon report
  // Daily carbon value printed in the daily carbon report (HRU 1)
  Array<real, 1> foc_d;
  // Carbon removed in harvested yield on the day (kg C/ha) = 0.42 × yield
  Array<real, 1> grainc_d;
  // Net primary production of the day as carbon (kg C/ha) = 0.42 × the day's biomass growth
  Array<real, 1> nppc_d;
  // Carbon added to the soil as residue on the day (kg C/ha)
  Array<real, 1> rsdc_d;
  // Carbon removed as stover by a harvest-and-kill on the day (kg C/ha) = 0.42 × removed stover
  Array<real, 1> stoverc_d;
  // Biomass removed by grazing and burning on the day (kg/ha)
  Array<real, 1> emitc_d;
  // Dissolved organic carbon leaving in lateral flow on the day (kg C/ha)
  Array<real, 1> latc_d;
  // Organic carbon leaving with sediment on the day (kg C/ha)
  Array<real, 1> sedc_d;
  // Dissolved organic carbon leaving in surface runoff on the day (kg C/ha)
  Array<real, 1> surfqc_d;
  // Dissolved organic carbon leached below the profile on the day (kg C/ha)
  Array<real, 1> percc_d;
  // Carbon respired by decomposition on the day (kg C/ha)
  Array<real, 1> rspc_d;
};

}  // namespace ws

// Database tables: plants, tillage, pesticides, fertilisers, urban land types, septic systems. Entry numbers
// beyond the length of a fixed-size name table are rejected by the readers.
#pragma once

#include "state/types.h"

namespace ws {

struct Databases {
  // ---- Plant database (by plant number, 1 to mcrdb)
  // Plant name, four characters ("WATR" marks open water)
  FixedArray<FixedString<4>, 5000> cpnm{"cpnm"};
  // Land-cover class 1 to 7 (line 1)
  Array<integer, 1> idc;
  // Radiation-use efficiency of biomass production at the base carbon-dioxide concentration (line 2)
  Array<real, 1> bio_e;
  // Harvest index under optimal conditions (line 2)
  Array<real, 1> hvsti;
  // Maximum leaf area index (line 2), held within 0 to 13
  Array<real, 1> blai;
  // Fraction of the growing season (heat units) at which the leaf area starts to decline (line 2)
  Array<real, 1> dlai;
  // Maximum canopy height (line 2)
  Array<real, 1> chtmx;
  // Maximum root depth (line 2)
  Array<real, 1> rdmx;
  // First coefficient of the S-curve of leaf-area development
  Array<real, 1> leaf1;
  // Second coefficient of that S-curve
  Array<real, 1> leaf2;
  // Optimal temperature for growth, used by the temperature stress (line 3)
  Array<real, 1> t_opt;
  // Base temperature below which the plant does not grow (line 3)
  Array<real, 1> t_base;
  // Fraction of nitrogen in the yield (line 3)
  Array<real, 1> cnyld;
  // Fraction of phosphorus in the yield (line 3)
  Array<real, 1> cpyld;
  // Nitrogen fraction of the biomass at emergence, half maturity and maturity (line 3)
  Array<real, 2> pltnfr;
  // Phosphorus fraction of the biomass at the same three stages (line 3), adjusted as pltnfr
  Array<real, 2> pltpfr;
  // First S-curve coefficient of the plant's optimal N fraction against the growing-season fraction
  Array<real, 1> bio_n1;
  // Second coefficient of that S-curve
  Array<real, 1> bio_n2;
  // First coefficient of the S-curve of the optimal phosphorus fraction, built from pltpfr as bio_n1
  Array<real, 1> bio_p1;
  // Second coefficient of that S-curve
  Array<real, 1> bio_p2;
  // Lower limit of the harvest index under water stress (line 4)
  Array<real, 1> wsyf;
  // Natural logarithm of the minimum cover factor of the soil-loss equation (line 4)
  Array<real, 1> cvm;
  // Maximum stomatal conductance, used by the Penman-Monteith potential evapotranspiration (line 4)
  Array<real, 1> gsi;
  // Rate of decline of stomatal conductance with vapour-pressure deficit
  Array<real, 1> vpd2;
  // Rate of decline of the radiation-use efficiency per unit of vapour-pressure deficit (line 4)
  Array<real, 1> wavp;
  // First S-curve coefficient of the radiation-use efficiency against carbon-dioxide concentration
  Array<real, 1> wac21;
  // Second coefficient of that S-curve
  Array<real, 1> wac22;
  // Residue decomposition coefficient of the plant (line 4)
  Array<real, 1> rsdco_pl;
  // Minimum leaf area index during dormancy (line 4)
  Array<real, 1> alai_min;
  // Fraction of a tree's biomass that falls as leaves at dormancy
  Array<real, 1> bio_leaf;
  // Years a tree takes to reach maturity (line 5)
  Array<integer, 1> mat_yrs;
  // Maximum biomass of a mature tree stand
  Array<real, 1> bmx_trees;
  // Light extinction coefficient (line 5)
  Array<real, 1> ext_coef;
  // Biomass die-off fraction at dormancy (line 5)
  Array<real, 1> bm_dieoff;
  // Root-to-shoot ratio at the start of the growing season (line 5)
  Array<real, 1> rsr1;
  // Root-to-shoot ratio at the end of the growing season (line 5)
  Array<real, 1> rsr2;

  // ---- Tillage database (by tillage number, 1 to mtil)
  // Tillage implement name
  FixedArray<FixedString<8>, 550> tillnm{"tillnm"};
  // Depth of mixing of the implement
  Array<real, 1> deptil;
  // Mixing efficiency: fraction of the material of the tilled layers that the implement mixes
  Array<real, 1> effmix;
  // Random roughness that the implement leaves
  Array<real, 1> ranrns;

  // ---- Pesticide database (by pesticide number, 1 to mpdb)
  // Pesticide name
  FixedArray<FixedString<17>, 300> pname{"pname"};
  // Soil adsorption coefficient normalised for organic carbon
  Array<real, 1> skoc;
  // Fraction of the pesticide on foliage washed off by rain
  Array<real, 1> pst_wof;
  // Half-life on foliage, days
  Array<real, 1> hlife_f;
  // Half-life in the soil, days
  Array<real, 1> hlife_s;
  // Application efficiency: fraction of an applied amount that reaches foliage and soil
  Array<real, 1> ap_ef;
  // Solubility in water
  Array<real, 1> pst_wsol;
  // Daily decay factor on foliage
  Array<real, 1> decay_f;
  // Daily decay factor in the soil
  Array<real, 1> decay_s;
  // 1 for each pesticide number used by a management or soil-chemistry file (owned by the counting pass)
  Array<integer, 1> pstflg;

  // ---- Simulated pesticide list (by sequence number, 1 to mpst)
  // Sequence number of a database pesticide in the simulated list
  Array<integer, 1> nope;
  // Pesticide database number of the pesticide with this sequence number (inverse of nope)
  Array<integer, 1> npno;
  // Pesticide leached below the soil profile of the HRU in hand on the day
  Array<real, 1> pstsol;
  // Pesticide leaving the HRU in hand in lateral flow on the day (after the lateral lag)
  Array<real, 1> lat_pst;
  // Watershed total of the pesticide applied in the printed years (HRU amounts by their area share)
  Array<real, 1> wshd_pstap;
  // Watershed total of the pesticide degraded on foliage and in the soil (HRU amounts by their area share)
  Array<real, 1> wshd_pstdg;

  // ---- Fertiliser database (by fertiliser number, 1 to mfdb)
  // Fertiliser name
  FixedArray<FixedString<8>, 200> fertnm{"fertnm"};
  // Fraction of mineral nitrogen in the fertiliser
  Array<real, 1> fminn;
  // Fraction of mineral phosphorus
  Array<real, 1> fminp;
  // Fraction of organic nitrogen
  Array<real, 1> forgn;
  // Fraction of organic phosphorus
  Array<real, 1> forgp;
  // Fraction of the mineral nitrogen that is ammonium
  Array<real, 1> fnh3n;
  // Concentration of persistent bacteria in the fertiliser
  Array<real, 1> bactpdb;
  // Concentration of less-persistent bacteria
  Array<real, 1> bactlpdb;
  // Partition coefficient of the applied bacteria
  Array<real, 1> bactkddb;

  // ---- Urban land-type database (by urban number, 1 to mudb)
  // Urban land-type name
  FixedArray<FixedString<4>, 1000> urbname{"urbname"};
  // Fraction of the urban area that is impervious
  Array<real, 1> fimp;
  // Fraction of the urban area that is directly connected impervious
  Array<real, 1> fcimp;
  // Curb length density
  Array<real, 1> curbden;
  // Wash-off coefficient of the solids on impervious areas
  Array<real, 1> urbcoef;
  // Maximum amount of solids that can build up on impervious areas
  Array<real, 1> dirtmx;
  // Days for the solids to build up to half of dirtmx
  Array<real, 1> thalf;
  // Concentration of total nitrogen in the solids (amounts are solids × concentration / 1 000 000)
  Array<real, 1> tnconc;
  // Concentration of total phosphorus in the solids
  Array<real, 1> tpconc;
  // Concentration of nitrate in the solids
  Array<real, 1> tno3conc;
  // Curve number of the impervious area
  Array<real, 1> urbcn2;

  // ---- Septic database (by septic type number; msdb + 1 entries)
  // Effluent flow rate of the septic system type
  Array<real, 1> sptqs;
  // Biochemical oxygen demand of the effluent
  Array<real, 1> sptbodconcs;
  // Total suspended solids of the effluent
  Array<real, 1> spttssconcs;
  // Total nitrogen of the effluent
  Array<real, 1> spttnconcs;
  // Ammonium nitrogen of the effluent
  Array<real, 1> sptnh4concs;
  // Nitrate nitrogen of the effluent
  Array<real, 1> sptno3concs;
  // Nitrite nitrogen of the effluent
  Array<real, 1> sptno2concs;
  // Organic nitrogen of the effluent
  Array<real, 1> sptorgnconcs;
  // Total phosphorus of the effluent
  Array<real, 1> spttpconcs;
  // Mineral phosphorus of the effluent
  Array<real, 1> sptminps;
  // Organic phosphorus of the effluent
  Array<real, 1> sptorgps;
  // Fecal coliform concentration of the effluent
  Array<real, 1> sptfcolis;
};

}  // namespace ws

// Urban structural practices of the subbasins (first index subbasin, second structure) and the ponds at reach
// outlets.
#pragma once

#include "state/types.h"

namespace ws {

struct UrbanPractices {
  // ---- Shared by the practices inside a subbasin
  // Water that the subbasin's practices send into the ground during the day (mm)
  Array<real, 1> bmp_recharge;
  // Hours since the last step with rain, for each sub-daily step (index 0: the previous day's last step)
  Array<real, 2> hrnopcp;
  // Remaining initial abstraction of the subbasin's impervious surfaces (mm); abstinit holds it while the
  // subbasin's HRUs run
  Array<real, 1> sub_abstinit;
  // Potential evapotranspiration of the subbasin's last simulated day (mm), which dries its impervious surfaces
  Array<real, 1> sub_pet_last;

  // ---- Sedimentation-filtration systems (first index subbasin, second structure)
  // Month in which the system begins to operate
  Array<real, 2> sf_im;
  // Year in which the system begins to operate
  Array<real, 2> sf_iy;
  // Surface area of the sedimentation pond (m2)
  Array<real, 2> sp_sa;
  // Fraction of the filter's surface area that takes water
  Array<real, 2> ft_fsa;
  // Surface area of the sand filter (m2)
  Array<real, 2> ft_sa;
  // Diameter of the sedimentation pond's outlet orifice (mm)
  Array<real, 2> sp_pd;
  // Volume of the sedimentation pond at its overflow (m3)
  Array<real, 2> sp_pvol;
  // Equilibrium sediment concentration of the sedimentation pond (mg/L)
  Array<real, 2> sp_sede;
  // Sediment concentration in the sedimentation pond (mg/L)
  Array<real, 2> sp_sedi;
  // Diameter of the filter-medium grains (mm)
  Array<real, 2> ft_dc;
  // Depth of the filter medium (mm)
  Array<real, 2> ft_dep;
  // Diameter of the suspended particles (mm)
  Array<real, 2> ft_dp;
  // Maximum ponding depth above the filter (mm)
  Array<real, 2> ft_h;
  // Saturated hydraulic conductivity of the filter medium (mm/h)
  Array<real, 2> ft_k;
  // Diameter of the filter's underdrain pipe (mm)
  Array<real, 2> ft_pd;
  // Porosity of the filter medium
  Array<real, 2> ft_por;
  // Attachment efficiency of particles on the filter grains
  Array<real, 2> ft_alp;
  // Water ponded above the filter at the end of the last step (m3), carried into the next day
  Array<real, 2> ft_qpnd;
  // Fraction of the subbasin's drained urban area whose runoff and suspended solids go to the system
  Array<real, 2> sf_fr;
  // Saturated hydraulic conductivity of the sedimentation pond bottom (mm/h)
  Array<real, 2> sp_k;
  // Water stored in the sedimentation pond (m3)
  Array<real, 2> sp_qi;
  // Density of the suspended solids (g/cm3)
  Array<real, 2> tss_den;
  // Inflow to the filter in the last step of the day (m3), carried into the next day
  Array<real, 2> ft_qin;
  // Outflow of the filter in the last step of the day (m3), carried into the next day
  Array<real, 2> ft_qout;
  // Water held in the filter medium at the end of the last step (m3), carried into the next day
  Array<real, 2> ft_qsw;
  // Suspended sediment in the water ponded above the filter at the end of the day, carried into the next day
  Array<real, 2> ft_sedpnd;
  // Length of the sedimentation pond's overflow weir (m)
  Array<real, 2> sp_bpw;
  // Number of sedimentation-filtration systems of the subbasin
  Array<integer, 1> num_sf;
  // 0: the filter's underdrain pipe diameter is computed; otherwise it is read (row 22)
  Array<integer, 2> ft_qfg;
  // 0: the system's sizes are estimated; otherwise those of the file are used (row 6)
  Array<integer, 2> sf_dim;
  // Kind of system: 1 sedimentation pond and sand filter, 2 sand filter only, 3 pond only (row 5)
  Array<integer, 2> sf_typ;
  // Cumulative infiltration into the filter medium at the end of the day (mm), continued the next day
  Array<real, 2> ft_fc;
  // 1: the filter drains through its underdrain pipe into the outflow; 0: into the ground (row 7)
  Array<integer, 2> sf_ptp;
  // 0: the pond orifice diameter is computed; otherwise it is read (row 12)
  Array<integer, 2> sp_qfg;

  // ---- Rows of the day's routing through the practices of the subbasin in hand (row, step 0 .. nstep;
  // step 0 unused).  Rows: 1 inflow, 2 outflow through the outlet, 3 bypass or overflow (pumped water for a
  // retention-irrigation basin).
  // Water (mm over the area draining to the practice) and sediment (t) handed to a sedimentation-filtration
  // system or a retention-irrigation basin
  Array<real, 2> sfflw;
  Array<real, 2> sfsed;
  // The sedimentation pond's rows of the system in hand: water (m3) and sediment (t)
  Array<real, 2> spqm3;
  Array<real, 2> spsed;
  // The sand filter's rows of the system in hand: water (m3) and sediment (t)
  Array<real, 2> ftqm3;
  Array<real, 2> ftsed;
  // Row 1: water (mm over the subbasin) and sediment (t) taken from the collected urban runoff by all
  // sedimentation-filtration systems, row 2: what leaves them into the runoff
  Array<real, 2> sf_totalflw;
  Array<real, 2> sf_totaltss;
  // The same for all retention-irrigation basins
  Array<real, 2> ri_totalflw;
  Array<real, 2> ri_totaltss;

  // ---- Retention-irrigation basins (first index subbasin, second structure)
  // Pervious area of the subbasin's irrigated urban HRUs (km2)
  Array<real, 1> ri_subkm;
  // Water pumped in each sub-daily step from all retention-irrigation basins of the subbasin in hand (m3)
  Array<real, 1> ri_totpvol;
  // 0: the basin's sizes are estimated; otherwise those of the file are used (row 6)
  Array<real, 2> ri_dim;
  // Fraction of the subbasin's drained urban area whose runoff and suspended solids go to the basin
  Array<real, 2> ri_fr;
  // Drawdown time of the basin (h)
  Array<real, 2> ri_dd;
  // Evaporation coefficient of the basin
  Array<real, 2> ri_evrsv;
  // Month in which the basin begins to operate
  Array<real, 2> ri_im;
  // Year in which the basin begins to operate
  Array<real, 2> ri_iy;
  // Saturated hydraulic conductivity of the basin bottom (mm/h)
  Array<real, 2> ri_k;
  // Water stored in the basin (m3)
  Array<real, 2> ri_qi;
  // Surface area of the basin (m2)
  Array<real, 2> ri_sa;
  // Storage capacity of the basin (m3)
  Array<real, 2> ri_vol;
  // Depth of the basin (m), set by bmpinit
  Array<real, 2> ri_dep;
  // Water pumped from basin k of the subbasin in hand in each step (m3; first index basin, second step)
  Array<real, 2> ri_pmpvol;
  // Losses of basin k in one step (m3), as computed by its last basin step
  Array<real, 2> ri_qloss;
  // Water pumped from the basin per step (m3)
  Array<real, 2> ri_pumpv;
  // Suspended sediment in the basin (t), carried from step to step
  Array<real, 2> ri_sedi;
  // Names of the urban land types whose HRUs the basins of the subbasin do not irrigate
  Array<FixedString<4>, 2> ri_nirr;
  // Number of names on row 3 of the retention-irrigation basin file
  Array<integer, 1> num_noirr;
  // Number of retention-irrigation basins of the subbasin
  Array<integer, 1> num_ri;
  // 1 for an HRU irrigated by the retention-irrigation basins of its subbasin
  Array<integer, 1> ri_luflg;

  // ---- Detention ponds at reach outlets (by reach number; stages as second index)
  // Month in which the pond begins to operate
  Array<integer, 1> dtp_imo;
  // Year in which the pond begins to operate
  Array<integer, 1> dtp_iyr;
  // Number of stages: row 7
  Array<integer, 1> dtp_numstage;
  // Number of identical weirs of each stage
  Array<integer, 1> dtp_numweir;
  // 0: outflow from the stage weirs and orifices; 1: from the stage-discharge relation (row 10)
  Array<integer, 1> dtp_stagdis;
  // 1: the reach's route command applies the detention pond after routing (row 2)
  Array<integer, 1> dtp_onoff;
  // Form of the stage-discharge relation: 1 exponential, 2 linear, 3 logarithmic, 4 cubic, 5 power (row 11)
  Array<integer, 1> dtp_reltype;
  // Per stage, 0: sized from its design flow rate; otherwise width = dtp_wdratio × dtp_depweir (row 18)
  Array<integer, 2> dtp_weirdim;
  // Per stage, 1 rectangular weir, 2 circular orifice (row 17)
  Array<integer, 2> dtp_weirtype;
  // Evaporation coefficient of the pond
  Array<real, 1> dtp_evrsv;
  // Length-to-width ratio of the pond
  Array<real, 1> dtp_lwratio;
  // Total width of the pond's overflow weir (m)
  Array<real, 1> dtp_totwrwid;
  // First coefficient of the stage-discharge relation
  Array<real, 1> dtp_coef1;
  // Exponent of the exponential and power relations
  Array<real, 1> dtp_expont;
  // Intercept of the stage-discharge relation
  Array<real, 1> dtp_intcept;
  // Second coefficient (cubic relation): row 15
  Array<real, 1> dtp_coef2;
  // Third coefficient (cubic relation): row 16
  Array<real, 1> dtp_coef3;
  // Sediment held in the pond (t), carried from step to step and day to day
  Array<real, 1> dtp_ised;
  // Water stored in the pond (m3), carried from step to step and day to day
  Array<real, 1> dtp_ivol;
  // Per stage, its height (m)
  Array<real, 2> dtp_depweir;
  // Per stage, width-to-depth ratio of a rectangular weir
  Array<real, 2> dtp_wdratio;
  // Per stage, discharge coefficient: row 24
  Array<real, 2> dtp_cdis;
  // Per stage, diameter of an orifice (m)
  Array<real, 2> dtp_diaweir;
  // Per stage, design flow rate (m3/s)
  Array<real, 2> dtp_flowrate;
  // Per stage, precipitation of the design storm (mm)
  Array<real, 2> dtp_pcpret;
  // Per stage, height of the stage's bottom above the pond bottom (m)
  Array<real, 2> dtp_addon;
  // Per stage, width of a rectangular weir (m), set by bmpinit
  Array<real, 2> dtp_wrwid;

  // ---- Wet ponds at reach outlets (by reach number)
  // Month in which the pond begins to operate
  Array<integer, 1> wtp_imo;
  // 1: the reach's route command applies the wet pond after routing (row 2)
  Array<integer, 1> wtp_onoff;
  // 0: the pond's dimensions are estimated each time it acts; otherwise those of the file (row 12)
  Array<integer, 1> wtp_dim;
  // Year in which the pond begins to operate
  Array<integer, 1> wtp_iyr;
  // Form of the stage-discharge relation, coded as dtp_reltype (row 18)
  Array<integer, 1> wtp_sdtype;
  // 1: outflow from the stage-discharge relation; otherwise through the outlet pipe (row 17)
  Array<integer, 1> wtp_stagdis;
  // Depth of the permanent pool (m)
  Array<real, 1> wtp_pdepth;
  // Volume of the permanent pool (m3)
  Array<real, 1> wtp_pvol;
  // Side slope of the pond (horizontal per vertical)
  Array<real, 1> wtp_sdslope;
  // Evaporation coefficient: row 6
  Array<real, 1> wtp_evrsv;
  // Depth of the extended-detention zone above the permanent pool (m)
  Array<real, 1> wtp_extdepth;
  // Hydraulic efficiency factor of the pond, exponent of the sediment-removal relation
  Array<real, 1> wtp_hydeff;
  // Length-to-width ratio: row 16
  Array<real, 1> wtp_lenwdth;
  // Intercept of the stage-discharge relation
  Array<real, 1> wtp_sdintc;
  // Diameter of the outlet pipe (m)
  Array<real, 1> wtp_pdia;
  // Length of the outlet pipe (m)
  Array<real, 1> wtp_plen;
  // First coefficient of the stage-discharge relation
  Array<real, 1> wtp_sdc1;
  // Second coefficient: row 22
  Array<real, 1> wtp_sdc2;
  // Third coefficient: row 23
  Array<real, 1> wtp_sdc3;
  // Exponent of the stage-discharge relation
  Array<real, 1> wtp_sdexp;
  // Particle diameter of the suspended sediment, entering the settling velocity
  Array<real, 1> wtp_dp;
  // Saturated hydraulic conductivity of the pond bottom and sides (mm/h)
  Array<real, 1> wtp_k;
  // Minor loss coefficient of the outlet pipe
  Array<real, 1> wtp_ploss;
  // Manning roughness of the outlet pipe
  Array<real, 1> wtp_pmann;
  // Water stored in the pond (m3)
  Array<real, 1> wtp_qi;
  // Equilibrium sediment concentration (mg/L): row 11
  Array<real, 1> wtp_sede;
  // Sediment concentration in the pond (mg/L)
  Array<real, 1> wtp_sedi;
};

}  // namespace ws

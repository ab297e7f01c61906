// Hydrograph storage, routing command table, transfer table and inflow records.
#pragma once

#include "state/types.h"

namespace ws {

struct Hydrographs {
  // ---- Hydrograph storage (one place per hydrograph number 1 to mhyd)
  // Drainage area above each hydrograph number (km²), derived by rteinit
  Array<real, 1> hyd_dakm;
  // Running totals of each hydrograph number over the run (eight quantities)
  Array<real, 2> shyd;
  // The day's hydrograph (33 slots) of each hydrograph number
  Array<real, 2> varoute;
  // Water and loads sent by transfer commands to a reach, indexed by the reach number (same slots)
  Array<real, 2> vartran;
  // Water and loads sent by transfer commands to a reservoir, indexed by the reservoir number (same slots)
  Array<real, 2> vartran_res;
  // The same slots for each sub-daily step (third index, step 1 to nstep)
  Array<real, 3> hhvaroute;
  // Impervious area above each hydrograph number (km²)
  Array<real, 1> subdr_ickm;
  // Drainage area above each hydrograph number (km²) as summed by readfig command by command
  Array<real, 1> subdr_km;

  // ---- Command table, one entry per routing command
  // Real field of the command record (fraction, amount or drainage area, by command code)
  Array<real, 1> rnum1s;
  // Code of each routing command
  Array<integer, 1> icodes;
  // Output hydrograph number (for codes 9 and 14 the hydrograph written to file; for code 4 the source type)
  Array<integer, 1> ihouts;
  // First number field of the command record (subbasin, reach, reservoir, hydrograph or file number)
  Array<integer, 1> inum1s;
  // Second number field
  Array<integer, 1> inum2s;
  // Third number field
  Array<integer, 1> inum3s;
  // Fourth number field
  Array<integer, 1> inum4s;
  // Fifth number field
  Array<integer, 1> inum5s;
  // First flag field of the record
  Array<integer, 1> inum6s;
  // Second flag field: 1 when it reads "  1", otherwise 0
  Array<integer, 1> inum7s;
  // Third flag field: 0 when it reads "  0", otherwise 1
  Array<integer, 1> inum8s;
  // GIS number of a subbasin command (its fourth field), stored at its output hydrograph
  Array<integer, 1> subed;
  // Name of the monthly record file of a code-7 command up to its first "." (at its output hydrograph)
  Array<FixedString<10>, 1> recmonps;
  // Name of the constant record file of a code-11 command, likewise
  Array<FixedString<10>, 1> reccnstps;

  // ---- Transfer table, indexed by the transfer number of a transfer command
  // First month in which the transfer acts
  FixedArray<integer, 100> mo_transb{"mo_transb"};
  // Last month in which the transfer acts
  FixedArray<integer, 100> mo_transe{"mo_transe"};
  // Hydrograph from which a transfer out of a reach takes its water
  FixedArray<integer, 100> ih_tran{"ih_tran"};

  // ---- Monthly inflow records: daily load by record number, simulated year and month
  // Water (m³/day)
  Array<real, 3> flomon;
  // Soluble pesticide (mg/day)
  Array<real, 3> solpstmon;
  // Sorbed pesticide (mg/day)
  Array<real, 3> srbpstmon;
  // Organic N (kg/day)
  Array<real, 3> orgnmon;
  // Organic P (kg/day)
  Array<real, 3> orgpmon;
  // Sediment (t/day)
  Array<real, 3> sedmon;
  // Mineral P (kg/day)
  Array<real, 3> minpmon;
  // Ammonium (kg N/day)
  Array<real, 3> nh3mon;
  // Nitrate (kg N/day)
  Array<real, 3> no3mon;
  // Less persistent bacteria
  Array<real, 3> bactlpmon;
  // Persistent bacteria
  Array<real, 3> bactpmon;
  // Nitrite (kg N/day)
  Array<real, 3> no2mon;
  // Conservative metal 1 (kg/day)
  Array<real, 3> cmtl1mon;
  // Conservative metal 2 (kg/day)
  Array<real, 3> cmtl2mon;
  // Conservative metal 3 (kg/day)
  Array<real, 3> cmtl3mon;
  // Carbonaceous BOD (kg/day)
  Array<real, 3> cbodmon;
  // Chlorophyll a (kg/day)
  Array<real, 3> chlamon;
  // Dissolved oxygen (kg/day)
  Array<real, 3> disoxmon;

  // ---- Yearly inflow records: daily load by record number and simulated year
  // Water (m³/day)
  Array<real, 2> floyr;
  // Organic N (kg/day)
  Array<real, 2> orgnyr;
  // Organic P (kg/day)
  Array<real, 2> orgpyr;
  // Sediment (t/day)
  Array<real, 2> sedyr;
  // Mineral P (kg/day)
  Array<real, 2> minpyr;
  // Ammonium (kg N/day)
  Array<real, 2> nh3yr;
  // Nitrite (kg N/day)
  Array<real, 2> no2yr;
  // Nitrate (kg N/day)
  Array<real, 2> no3yr;
  // Less persistent bacteria
  Array<real, 2> bactlpyr;
  // Persistent bacteria
  Array<real, 2> bactpyr;
  // Conservative metal 1 (kg/day)
  Array<real, 2> cmtl1yr;
  // Chlorophyll a (kg/day)
  Array<real, 2> chlayr;
  // Conservative metal 2 (kg/day)
  Array<real, 2> cmtl2yr;
  // Conservative metal 3 (kg/day)
  Array<real, 2> cmtl3yr;
  // Carbonaceous BOD (kg/day)
  Array<real, 2> cbodyr;
  // Dissolved oxygen (kg/day)
  Array<real, 2> disoxyr;
  // Soluble pesticide (mg/day)
  Array<real, 2> solpstyr;
  // Sorbed pesticide (mg/day)
  Array<real, 2> srbpstyr;

  // ---- Constant inflow records: daily load by record number
  // Water (m³/day)
  Array<real, 1> flocnst;
  // Organic N (kg/day)
  Array<real, 1> orgncnst;
  // Sediment (t/day)
  Array<real, 1> sedcnst;
  // Mineral P (kg/day)
  Array<real, 1> minpcnst;
  // Nitrate (kg N/day)
  Array<real, 1> no3cnst;
  // Organic P (kg/day)
  Array<real, 1> orgpcnst;
  // Persistent bacteria
  Array<real, 1> bactpcnst;
  // Ammonium (kg N/day)
  Array<real, 1> nh3cnst;
  // Nitrite (kg N/day)
  Array<real, 1> no2cnst;
  // Less persistent bacteria
  Array<real, 1> bactlpcnst;
  // Conservative metal 1 (kg/day)
  Array<real, 1> cmtl1cnst;
  // Conservative metal 2 (kg/day)
  Array<real, 1> cmtl2cnst;
  // Chlorophyll a (kg/day)
  Array<real, 1> chlacnst;
  // Conservative metal 3 (kg/day)
  Array<real, 1> cmtl3cnst;
  // Dissolved oxygen (kg/day)
  Array<real, 1> disoxcnst;
  // Carbonaceous BOD (kg/day)
  Array<real, 1> cbodcnst;
  // Soluble pesticide (mg/day)
  Array<real, 1> solpstcnst;
  // Sorbed pesticide (mg/day)
  Array<real, 1> srbpstcnst;

  // ---- Reading state of the file-driven inflow commands
  // Per hourly record file: 1 until the file has been advanced to the first simulated day
  Array<integer, 1> ifirsthr;
  // Per daily record file: likewise
  Array<integer, 1> ifirstr;
  // Per external-model inflow file: water of the record in hand (slot 2)
  Array<real, 1> flodaya;
  // Organic N of the record in hand (slot 4)
  Array<real, 1> orgndaya;
  // Sediment of the record in hand (slot 3)
  Array<real, 1> seddaya;
  // Mineral P of the record in hand (slot 7)
  Array<real, 1> minpdaya;
  // Nitrate of the record in hand (slot 6)
  Array<real, 1> no3daya;
  // Organic P of the record in hand (slot 5)
  Array<real, 1> orgpdaya;
  // Day of year of the record in hand
  Array<integer, 1> idapa;
  // 1 until the file has been advanced to the first simulated day
  Array<integer, 1> ifirsta;
  // Year of the record in hand
  Array<integer, 1> iypa;
};

}  // namespace ws

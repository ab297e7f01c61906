// Run switches, dimension counts, counters, indexes of the object in hand, calendar values, report selections
// and file names of a run.
#pragma once

#include "state/types.h"

namespace ws {

struct RunState {
  // ---- Dimension counts, counting-pass values and fixed sizes
  // Counting-pass flag: 1 when any HRU is marked for landscape routing (widens mhyd and mru)
  integer ils_nofig = 0;
  // Dimension count: landscape routing units
  integer mru = 0;
  // Counting-pass working value: number of the first HRU of the subbasin being counted
  integer mhru1 = 0;
  // Dimension count: reaches (1 + route commands)
  integer mch = 0;
  // Dimension count: plantings per HRU schedule; 1 after allocation (year-end yield-target repetitions)
  integer mcr = 0;
  // Dimension count: largest plant number of the plant database
  integer mcrdb = 0;
  // Dimension count: largest fertiliser number
  integer mfdb = 0;
  // Dimension count: HRUs
  integer mhru = 0;
  // Dimension count: hydrograph storage numbers
  integer mhyd = 0;
  // Dimension count: entries of the routing command table (command records, plus 4 per subbasin with
  // landscape routing), so repeated hydrograph numbers cannot overflow it
  integer mcmd = 0;
  // Dimension count: largest pesticide number
  integer mpdb = 0;
  // Dimension count: measured-weather gage records (largest of the five gage totals, at least 1)
  integer mrg = 0;
  // Constant 62: quantities of a reach (reach accumulators, reach report loop bound)
  integer mrcho = 62;
  // Constant 22: columns of the subbasin report
  integer msubo = 22;
  // Dimension count: simulated years + 2
  integer myr = 0;
  // Dimension count: hourly inflow-record files
  integer mrech = 0;
  // Dimension count: constant inflow-record files
  integer mrecc = 0;
  // Dimension count: daily inflow-record files
  integer mrecd = 0;
  // Dimension count: monthly inflow-record files
  integer mrecm = 0;
  // Dimension count: largest tillage number
  integer mtil = 0;
  // Dimension count: largest urban land-type number
  integer mudb = 0;
  // Constant 33: quantities (slots) of a hydrograph storage location
  integer mvaro = 33;
  // Dimension count: operation lines of one HRU's management schedule + 1; 1 after allocation
  integer iopera = 0;
  // Dimension count: yearly inflow-record files
  integer mrecy = 0;
  // Constant 113: quantities of the watershed summary
  integer mstdo = 113;
  // Constant 78: columns of the HRU report
  integer mhruo = 78;
  // Dimension count: soil layers per HRU (largest layer count + 4)
  integer mlyr = 0;
  // Dimension count: pesticides in use + 1
  integer mpst = 0;
  // Dimension count: reservoirs
  integer mres = 0;
  // Dimension count: subbasins
  integer msub = 0;
  // Counting-pass value: number of transfer commands
  integer mtran = 0;
  // Dimension count: inflow files of the external model (command 13)
  integer mpilo = 0;
  // Dimension count: largest septic type number (0 without a septic database)
  integer msdb = 0;
  // Counting-pass value: number of save and concentration-save commands
  integer nsave = 0;
  // Sub-daily steps of a day (1440 / idt), 0 in a daily run; the arrays are sized by nstep_alloc
  integer nstep = 0;

  // ---- Run length and calendar
  // Month (1 to 12) of the day iida, set by xmon from ndays
  integer i_mo = 0;
  // Number of months simulated so far
  integer immo = 0;
  // Number of years to simulate, master control file line 8
  integer nbyr = 0;
  // Year counter of the run, 1 to nbyr
  integer curyr = 0;
  // Years at the start simulated without output, master control file line 60
  integer nyskip = 0;
  // First day of year simulated in the current year
  integer id1 = 0;
  // First day of year simulated in the first year, master control file line 10
  integer idaf = 0;
  // Last day of year simulated in the last year, master control file line 11
  integer idal = 0;
  // 0 in a leap year (year divisible by 4, no century rule), 1 otherwise
  integer leapyr = 0;
  // Month of the day being simulated, set from i_mo at the start of each day
  integer mo_chk = 0;
  // Calendar year being simulated (first year from master control file line 9, 1 added at each year end)
  integer iyr = 0;
  // Position (1 to 30) of the current day in the 30-day running windows
  integer nd_30 = 0;
  // Shared loop index: the day of year in the day loop
  integer i = 0;
  // Day of year being simulated
  integer iida = 0;
  // Days of the period closed by a monthly or yearly report (divides its sums into averages)
  integer idlast = 0;
  // Cumulative day of year at the end of each month, day 0 first (entry 13: days in the year)
  FixedArray<integer, 13> ndays{"ndays"};
  // Month-end days of a leap year: 0, 31, 60, ..., 366
  FixedArray<integer, 13> ndays_leap{"ndays_leap"};
  // Month-end days of a common year: 0, 31, 59, ..., 365
  FixedArray<integer, 13> ndays_noleap{"ndays_noleap"};

  // ---- Counts of objects read; the simulated pesticide list
  // Number of routing commands read from the routing configuration
  integer mhyd_bsn = 0;
  // Number of HRUs read so far; most HRU loops run 1 to nhru
  integer nhru = 0;
  // Number of route commands read (reaches)
  integer nrch = 0;
  // Number of reservoir commands read
  integer nres = 0;
  // Number of subbasin commands read
  integer subtot = 0;
  // Number of pesticides in the simulated list (next free position while the list is built)
  integer npmx = 1;

  // ---- The routing command, object and database entry in hand
  // Index of the routing command in hand
  integer idum = 0;
  // Subbasin in hand (subbasin command, route command, snow routine, routing-unit reader)
  integer isub = 0;
  // Reach number of the route command whose reach and reach-quality files are being read
  integer irch = 0;
  // Routing unit in hand (routing-unit command, or inum5 of a route command)
  integer iru = 0;
  // Pesticide number (pesticide database) of the pesticide operation in hand
  integer ipest = 0;
  // Fertiliser number of the fertiliser operation in hand
  integer ifrttyp = 0;
  // Tillage number of the tillage operation in hand
  integer idtill = 0;
  // Code of the routing command in hand (its entry of icodes)
  integer icode = 0;
  // Output hydrograph number of the command in hand (its entry of ihouts)
  integer ihout = 0;
  // HRU in hand: the index of every per-HRU array in the land-phase routines
  integer ihru = 0;
  // First argument of the command in hand (inum1s): subbasin, reach, reservoir, hydrograph or file number
  integer inum1 = 0;
  // Second argument (inum2s): inflow or second hydrograph, print flag of save, routing-unit subbasin
  integer inum2 = 0;
  // Third argument (inum3s): reach of a route command, transfer destination, save layout, run-on subbasin
  integer inum3 = 0;
  // Fourth argument (inum4s): transfer rule; on a coupled route command 1 runs the prediction coupling
  integer inum4 = 0;
  // Fifth argument (inum5s): routing unit of a route command, transfer index, run-on component flag
  integer inum5 = 0;
  // Sixth argument (inum6s): 0 lets lateral flow run on
  integer inum6 = 0;
  // Seventh argument (inum7s): 0 lets groundwater flow run on
  integer inum7 = 0;
  // Eighth argument (inum8s): 0 adds tile flow to the run-on; set to 1 before command 18
  integer inum8 = 0;
  // Position of the HRU in hand within its subbasin (1 to the subbasin's HRU count)
  integer iihru = 0;
  // Month field of the land-use schedule record; month counter of the channel-erodibility read
  integer mo = 0;
  // Number of the scheduled conservation practice being read for the HRU in hand
  integer iops = 0;
  // Soil layer whose bottom is the bottom of the septic biozone, found when the profile is split
  integer iseptic = 0;

  // ---- Time step, weather sources and measured-weather files
  // Time step of rainfall, runoff and routing: 0 daily, above 0 sub-daily (nstep steps of idt minutes)
  integer ievent = 0;
  // Length of the sub-daily step (minutes), master control file line 15
  integer idt = 0;
  // Precipitation source: 1 measured, 2 generated, 3 none (the day's weather is not fetched)
  integer pcpsim = 0;
  // Temperature source: 1 measured, 2 generated
  integer tmpsim = 0;
  // Solar-radiation source: 1 measured, 2 generated
  integer slrsim = 0;
  // Relative-humidity source: 1 measured, 2 generated
  integer rhsim = 0;
  // Wind-speed source: 1 measured, 2 generated
  integer wndsim = 0;
  // Rainfall-amount distribution of the generator: 0 skewed normal, 1 mixed exponential
  integer idist = 0;
  // Random-number cycling code: not 0 advances the generator seeds and shuffles their assignment
  integer igen = 0;
  // Seed slot (of the HRU's random seeds) used by each of the nine random-number streams
  FixedArray<integer, 9> idg{"idg"};
  // Number of measured-precipitation files (at most 18), master control file line 18
  integer nrgage = 0;
  // Gages per precipitation file, line 20 (below 1 means 10)
  integer nrgfil = 0;
  // Total precipitation gages, line 19 (below 1 means nrgfil × nrgage)
  integer nrtot = 0;
  // Number of measured-temperature files (at most 18), line 22
  integer ntgage = 0;
  // Gages per temperature file, line 24 (below 1 means 10)
  integer ntgfil = 0;
  // Total temperature gages, line 23 (below 1 means ntgage × ntgfil)
  integer nttot = 0;
  // Solar-radiation gages (values per record of the radiation file), line 26
  integer nstot = 0;
  // Relative-humidity gages, line 28
  integer nhtot = 0;
  // Wind-speed gages, line 30
  integer nwtot = 0;
  // First-read flag of the relative-humidity file: 1 until its first record has been read
  integer ifirsth = 1;
  // First-read flag of the solar-radiation file, as ifirsth
  integer ifirsts = 1;
  // First-read flag of the wind-speed file, as ifirsth
  integer ifirstw = 1;
  // First-read flag of the potential-evapotranspiration file, as ifirsth
  integer ifirstpet = 1;
  // Names of the measured-precipitation files, lower case; file k opens on channel 100 + k
  FixedArray<FixedString<13>, 18> rfile{"rfile"};
  // Names of the measured-temperature files, lower case; file k opens on channel 118 + k
  FixedArray<FixedString<13>, 18> tfile{"tfile"};
  // Name of the measured solar-radiation file, line 42
  FixedString<13> slrfile;
  // Name of the measured relative-humidity file, line 43
  FixedString<13> rhfile;
  // Name of the measured wind-speed file, line 44
  FixedString<13> wndfile;
  // Name of the measured potential-evapotranspiration file, basin file line 12
  FixedString<13> petfile;

  // ---- Runs: projection and forecast
  // Run mode: 1 projection (two runs), 2 alternative record layouts and a year field on report lines
  integer isproj = 0;
  // Calibration switch, master control file line 56: 4 suppresses the simulation
  integer iclb = 0;
  // Calendar year in which the forecast period starts, line 31
  integer fcstyr = 0;
  // Day of year of fcstyr on which the forecast period starts, line 32
  integer fcstday = 0;
  // Number of forecast runs, line 33 (1 unless fcstyr, fcstday and it are all at least 1)
  integer fcstcycles = 0;
  // 1 from the forecast start day on (forecast-region weather, forecast totals), else 0
  integer ffcst = 0;
  // Days counted in the forecast period (1 is added per day)
  integer fcstcnt = 0;
  // Number of runs: 2 in a projection run, fcstcycles in a forecast run, else 1
  integer scenario = 0;
  // Number of the run in progress (1 to scenario)
  integer iscen = 0;

  // ---- Process method switches
  // Subbasin algae and organic-matter loadings option, basin file line 38 (only echoed)
  integer isubwq = 0;
  // Headwater sediment switch: 0 passes a headwater reach's inflow sediment without channel routing
  integer i_subhw = 0;
  // Cover-factor method of the soil-loss equation: 0 minimum cover and residue, else residue and canopy
  integer icfac = 0;
  // Channel water routing: 0 variable storage, 1 Muskingum
  integer irte = 0;
  // 1 simulates crack flow (crack volume, crack flow, macropore percolation)
  integer icrk = 0;
  // Nutrient limitation of algal growth: 1 product, 2 minimum, 3 harmonic mean of the N and P factors
  integer igropt = 0;
  // Pesticide routed through reaches and reservoirs: its position in the simulated pesticide list
  integer irtpest = 0;
  // Light-averaging option of the algae model (always 2 after reading; read by nothing)
  integer lao = 0;
  // Reservoir nutrient settling: not 0 monthly settling fractions, 0 temperature-corrected settling
  integer ires_nut = 0;
  // 1 lets the water of every subbasin's HRUs leave only through landscape routing units
  integer iroutunit = 0;
  // Maximum depressional storage of tile-drained land: 1 dynamic, otherwise static
  integer ismax = 0;
  // Tile-drainage equations: 1 drain spacing, radius and conductivity, otherwise excess water with a lag
  integer itdrn = 0;
  // Water-table method of percolation: not 0 from the change of layer storage, 0 from water above capacity
  integer iwtdn = 0;
  // 1 lets channel dimensions change by degradation and deposition (with the year-end channel report)
  integer ideg = 0;
  // Potential-evapotranspiration method: 0 Priestley-Taylor, 1 Penman-Monteith, 2 Hargreaves, 3 petfile
  integer ipet = 0;
  // In-stream water-quality routine: 0 none, 1 QUAL2E kinetics (watqual), 2 watqual2
  integer iwq = 0;
  // Daily curve-number method: 0 soil-moisture retention, 1 plant-ET retention index, 2 that capped by smxco
  integer icn = 0;
  // Half-hour rainfall fraction of the peak rate: not 0 the subbasin's monthly value, 0 drawn from a triangle
  integer ised_det = 0;
  // Sub-steps per day of the weir outflow method of reservoirs
  integer nostep = 0;
  // Soil-carbon model: 0 static humus, 1 first carbon model, 2 litter, humus and microbial pools
  integer czenk = 0;
  // 1 while the year-end step fires the management operations still pending in the year
  integer dorm_flag = 0;
  // Shape of the sub-daily unit hydrograph: 1 triangular, 2 gamma function with uhalpha
  integer iuh = 1;
  // Sub-daily channel sediment method: 0 simplified Bagnold, 1 Brownlie, 2 Yang
  integer sed_ch = 0;
  // Soil phosphorus sorption: 1 equilibrium model, other values non-equilibrium model
  integer sol_p_model = 0;

  // ---- Atmospheric deposition
  // Current record of the monthly deposition table (mode 1), 1 added at each month end
  integer mo_atmo = 0;
  // Month of the first record of the monthly deposition file
  integer mo_atmo1 = 0;
  // 1 until the first year has positioned the monthly deposition record, then 0
  integer ifirstatmo = 1;
  // Year of the first record of the monthly deposition file
  integer iyr_atmo1 = 0;
  // Number of subbasin entries on each daily deposition record (mode 2)
  integer matmo = 0;
  // Name of the atmospheric-deposition file, master control file line 73 (optional)
  FixedString<13> atmofile;
  // Deposition input mode: 0 annual averages per subbasin, 1 monthly series, 2 daily records read each day
  integer iatmodep = 0;

  // ---- Land-use updates
  // Day of year of land-use update n, from the month and day of its schedule record
  FixedArray<integer, 100> ida_lup{"ida_lup"};
  // Calendar year of land-use update n
  FixedArray<integer, 100> iyr_lup{"iyr_lup"};
  // Number of the next land-use update; 1 is added when an update has been applied
  integer no_lup = 1;
  // Update number field of the land-use schedule record being read ("lup.dat")
  integer no_up = 0;
  // File name of land-use update n, opened when the update is due
  FixedArray<FixedString<17>, 50> fname{"fname"};
  // Urban land types whose HRUs do not drain to the subbasin's urban structural practices
  FixedArray<FixedString<4>, 30> lu_nodrain{"lu_nodrain"};

  // ---- Report options, column selections and headings
  // Date form of report lines: 1 prints month, day and year instead of the day of year
  integer icalen = 0;
  // 1 opens the management-operation report "output.mgt" (channel 143) and writes one line per operation
  integer imgt = 0;
  // 1 writes the impoundment report "output.wtr" and the pothole report "output.pot"
  integer iwtr = 0;
  // Report interval: 0 monthly, 1 daily, 2 yearly, 3 sub-daily reach lines
  integer iprint = 0;
  // Above 0 prints the base-10 logarithm of the reach inflow and outflow in the reach report
  integer ilog = 0;
  // 1 writes the pesticide report by HRU "output.pst" (channel 30)
  integer iprp = 0;
  // Number of reach report columns selected
  integer itotr = 0;
  // Number of subbasin report columns selected
  integer itotb = 0;
  // Number of HRUs printed in the HRU report
  integer itoth = 0;
  // Number of HRU report columns selected
  integer itots = 0;
  // 1 once the start-of-year reset has cleared the monthly and yearly report tables in the first printed year
  integer iskip = 0;
  // Above 0 writes the sub-daily hydrograph report "hourq.out" (channel 83)
  integer iphr = 0;
  // 1 opens the soil-nutrient report "output.snu" (channel 121), written daily
  integer isol = 0;
  // Above 0 writes the daily soil-water report "output.swr" for every layer of every HRU
  integer isto = 0;
  // 1 also writes the daily HRU, subbasin and reach values unformatted ("outputb.hru", ".sub", ".rch")
  integer ia_b = 0;
  // 1 writes the in-stream water-quality report "output.wql", a line per reach and day
  integer ihumus = 0;
  // 1 writes the snow-band report "output.snw" (snow water of the 10 bands of every HRU and day)
  integer isnow = 0;
  // 1 writes the daily flow velocity "output.vel" and depth "output.dep" of every reach
  integer itemp = 0;
  // Subbasin report columns to print (a first entry of 0 or less selects all 22)
  FixedArray<integer, 22> ipdvab{"ipdvab"};
  // Reach report columns to print (a first entry of 0 or less selects all 46)
  FixedArray<integer, 46> ipdvar{"ipdvar"};
  // HRU report columns to print (a first entry of 0 or less selects all 78)
  FixedArray<integer, 78> ipdvas{"ipdvas"};
  // Column headings of the subbasin report
  FixedArray<FixedString<13>, 22> hedb{"hedb"};
  // Column headings of the reach report
  FixedArray<FixedString<13>, 46> hedr{"hedr"};
  // Column headings of the reservoir report
  FixedArray<FixedString<13>, 41> hedrsv{"hedrsv"};
  // Column headings of the HRU report
  FixedArray<FixedString<13>, 78> heds{"heds"};
  // Column headings of the impoundment report
  FixedArray<FixedString<13>, 40> hedwtr{"hedwtr"};
  // Banner line (model name, date, version), written at the top of every report and summary file
  FixedString<80> prog;
  // Run title: master control file lines 3 to 5, twenty four-character words each
  FixedArray<FixedString<4>, 60> title{"title"};
  // Date and time fields of the report header line (1 year, 2 month, 3 day, 5 to 7 time); never set
  FixedArray<integer, 8> values{"values"};

  // ---- Other input file names
  // File name on master control file line 57; read and not used
  FixedString<13> calfile;
  // Name of the septic database, master control file line 78 (blank: none)
  FixedString<13> septdb;
  // Detention-pond file of the subbasin being read (named in its pond file)
  FixedString<13> dpd_file;
  // Wet-pond file of the subbasin being read
  FixedString<13> wpd_file;
  // Retention-irrigation basin file of the subbasin being read
  FixedString<13> rib_file;
  // Sedimentation-filtration basin file of the subbasin being read
  FixedString<13> sfb_file;

  // ---- Allocation-time capacities
  // Allocation-time step count of the sub-daily arrays (steps of a day + 1)
  integer nstep_alloc = 0;
  // Allocation-time planting capacity of an HRU schedule (extent of the rotation tables)
  integer mcr_alloc = 0;
  // Allocation-time operation capacity of an HRU schedule (extent of the operation tables)
  integer iopera_alloc = 0;
  // Capacity of the conservation-practice schedule of an HRU: 20 practices
  integer mops_alloc = 0;
  // Extent of the reach arrays: max(msub + 1, mch + 1), so any reach or subbasin number fits
  integer mreach_alloc = 0;
};

}  // namespace ws

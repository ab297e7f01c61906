// One-time allocation and initial values of the model-state record.
#pragma once

#include <cstddef>

namespace ws {

struct Model;

// Extents of the record's arrays, worked out once from the dimension
// counts.  The plain counts are copied; the others combine counts.
struct Extents {
  long mhru = 0, msub = 0, mres = 0, mlyr = 0, mhyd = 0, mpst = 0;
  long mcrdb = 0, mfdb = 0, mpdb = 0, mtil = 0, mudb = 0;
  long mrech = 0, mrecd = 0, mrecm = 0, mrecy = 0, mrecc = 0, mpilo = 0;
  long mru = 0, mrg = 0, myr = 0;
  long mcmd = 0;        // entries of the routing command table
  long mcr = 0;         // plantings of an HRU schedule (rotation tables)
  long iopera = 0;      // operations of an HRU schedule
  long mops = 0;        // conservation practices of an HRU schedule: always 20
  long mreach = 0;      // max(msub + 1, mch + 1): reach arrays, indexed by reach and by subbasin number
  long mhyd_reach = 0;  // max(mhyd, mreach): tables of hydrograph extent indexed by reach number
  long mtmpav = 0;      // max(mhru, mreach): tmpav, read by HRU number and by reach number
  long mipdhru = 0;     // max(mhru, 20): the HRU print list holds at least the 20 entries of the control file
  long mseptic = 0;     // msdb + 1: septic tables, one entry even without a septic database
  long nstep = 0;       // allocation-time steps: the steps of a day + 1 (2 in a daily run)
  long nstep1 = 0;      // nstep + 1: precipdt, and hrnopcp with its indexes 0 to nstep
  long nstep4 = 0;      // 4 × nstep: flow and sediment carried over by the unit hydrograph
  long nuh = 0;         // 3 × nstep + 1: unit-hydrograph ordinates of a subbasin
};

// Conservation practices an HRU's schedule can hold.
inline constexpr long kPracticeSlots = 20;

// The extents for the counts now in the record.  A combined extent that
// does not fit in an integer ends the run with the overflow message.
Extents extents_of(const Model& m);

// Called once, after the counting pass: sets the fixed constants,
// allocates every array from the counts, in the coupled program also
// vol_kovel and kovel_share and the removal of an earlier coupled run's
// work files, and sets the initial values.  Throws AllocationError when the memory cannot
// be had or its size cannot be represented.
void allocate_parms(Model& m);

// Allocates every array of the record but pstflg (the counting pass owns
// it) and vol_kovel and kovel_share (coupled program only); all
// elements 0 or blank.
void allocate_arrays(Model& m, const Extents& e);

// Sets the initial values that are not 0 or blank and resets the counts
// and control-file switches that served the allocation.
void set_initial_values(Model& m);

// Sets every HRU's values of the day (state/hru_day_values.def) as the
// start of a day finds them: 0, or 1 for the plant stresses.
void start_hru_days(Model& m);

// Bytes held by the elements of every array and table of the record.
std::size_t array_bytes(const Model& m);

}  // namespace ws

#include "state/allocate.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "state/model.h"

namespace ws {
namespace {

// A combined extent must stay within an integer index.
long checked(long extent) {
  if (extent > std::numeric_limits<integer>::max()) throw AllocationError(kAllocationOverflow);
  return extent;
}

// Work files an earlier run of the coupled program leaves in the working
// directory.  Each is removed when it exists and can be opened; a file
// that cannot be opened stays, and the start-up goes on regardless.
void remove_coupling_work_files() {
  static constexpr const char* kWorkFiles[] = {"Xsim.csv",        "Xsim_db.csv", "XwtrQlty.csv",
                                               "XwtrQlty_db.csv", "ySim.csv",    "ySim_db.csv"};
  for (const char* name : kWorkFiles) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(name, ec)) continue;
    std::FILE* f = std::fopen(name, "r");
    if (!f) continue;
    std::fclose(f);
    std::filesystem::remove(name, ec);
  }
}

}  // namespace

Extents extents_of(const Model& m) {
  Extents e;
  e.mhru = m.mhru;
  e.msub = m.msub;
  e.mres = m.mres;
  e.mlyr = m.mlyr;
  e.mhyd = m.mhyd;
  e.mcmd = m.mcmd;
  e.mpst = m.mpst;
  e.mcrdb = m.mcrdb;
  e.mfdb = m.mfdb;
  e.mpdb = m.mpdb;
  e.mtil = m.mtil;
  e.mudb = m.mudb;
  e.mrech = m.mrech;
  e.mrecd = m.mrecd;
  e.mrecm = m.mrecm;
  e.mrecy = m.mrecy;
  e.mrecc = m.mrecc;
  e.mpilo = m.mpilo;
  e.mru = m.mru;
  e.mrg = m.mrg;
  e.myr = m.myr;
  e.mcr = m.mcr;
  e.iopera = m.iopera;
  e.mops = kPracticeSlots;
  e.mreach = checked(std::max(long{m.msub} + 1, long{m.mch} + 1));
  e.mhyd_reach = std::max(long{m.mhyd}, e.mreach);
  e.mtmpav = std::max(long{m.mhru}, e.mreach);
  e.mipdhru = std::max(long{m.mhru}, 20L);
  e.mseptic = checked(long{m.msdb} + 1);
  e.nstep = m.nstep;
  e.nstep1 = checked(long{m.nstep} + 1);
  e.nstep4 = checked(4L * m.nstep);
  e.nuh = checked(3L * m.nstep + 1);
  return e;
}

void allocate_parms(Model& m) {
  // Fixed sizes of the hydrograph slots and the report tables.
  m.mvaro = 33;
  m.mhruo = 78;
  m.mrcho = 62;
  m.msubo = 22;
  m.mstdo = 113;

  // Every array, each element 0 or blank from the start (the tillage
  // state of carbon model 2 among them); the predictions last.
  const Extents e = extents_of(m);
  allocate_arrays(m, e);
  if (m.coupled) {
    m.vol_kovel.allocate("vol_kovel", 9, e.msub);
    m.kovel_share.allocate("kovel_share", e.msub);
    m.kovel_share.fill(-1);
  }
  m.nstep_alloc = static_cast<integer>(e.nstep);
  m.mcr_alloc = static_cast<integer>(e.mcr);
  m.iopera_alloc = static_cast<integer>(e.iopera);
  m.mops_alloc = static_cast<integer>(e.mops);
  m.mreach_alloc = static_cast<integer>(e.mreach);

  if (m.coupled) remove_coupling_work_files();

  set_initial_values(m);
}

}  // namespace ws

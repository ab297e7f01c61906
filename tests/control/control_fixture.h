// Small allocated models for the run-control tests, a scratch working
// directory, and the captured progress lines of a run.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "e2e/run_helpers.h"
#include "state/state_fixture.h"

namespace ws {

// The report files of a run, written to nowhere: the day loop and the
// end of a run write their report lines, which these tests do not read.
inline void discard_reports(Model& m) {
  IoState& io = m.io;
  for (ReportFile* f : {&io.input_std, &io.output_std, &io.output2_std, &io.output_hru, &io.output2_hru,
                        &io.output_pst, &io.output_sub, &io.output_rch, &io.output2_rch, &io.output_rsv,
                        &io.output2_rsv, &io.output_sed, &io.output_swr, &io.output_vel, &io.output_dep,
                        &io.output_snu, &io.output_wtr, &io.chan_deg, &io.hyd_out, &io.zenk_qst, &io.septic_out,
                        &io.czenk_profile, &io.czenk_daily, &io.bmp_sedfil, &io.bmp_ri})
    f->open("/dev/null");
  for (BinaryFile* f : {&io.outputb_hru, &io.outputb_sub, &io.outputb_rch}) f->open("/dev/null");
}

// Two HRUs, one in each of two subbasins; three reaches, so the reach
// arrays are longer than the subbasin count; one reservoir; three soil
// layers; a daily run of one common year from 2001.
inline std::unique_ptr<Model> small_model() {
  auto m = counted_model();
  m->mhru = 2;
  m->msub = 2;
  m->mch = 3;
  m->mlyr = 3;
  m->mhyd = 8;
  m->mcmd = 8;
  m->iopera = 4;
  m->mpst = 2;
  m->mcrdb = 3;
  m->mrech = 2;
  m->mrecd = 2;
  m->mpilo = 2;
  m->mrg = 2;
  m->myr = 4;
  allocate_parms(*m);

  m->nhru = 2;
  m->subtot = 2;
  m->nrch = 3;
  m->nres = 1;
  m->hru_sub(1) = 1;
  m->hru_sub(2) = 2;
  m->hru_seq(1) = 1;
  m->hru_seq(2) = 1;
  m->sol_nly(1) = 2;
  m->sol_nly(2) = 3;
  m->sub_km(1) = 4;
  m->sub_km(2) = 6;
  m->da_km = 10;
  m->hru_fr(1) = 0.5f;
  m->hru_fr(2) = 0.25f;
  m->nbyr = 1;
  m->iyr = 2001;
  m->pcpsim = m->tmpsim = m->rhsim = m->slrsim = m->wndsim = 1;
  // The run-control tests follow the calendar, not the weather.
  m->pcpsim = 3;
  discard_reports(*m);
  return m;
}

// A working directory of its own for a test; the previous one comes back
// at the end.
struct InScratchDir {
  ScratchDir dir;
  std::filesystem::path previous = std::filesystem::current_path();
  explicit InScratchDir(const std::string& name) : dir(name) { std::filesystem::current_path(dir.path); }
  ~InScratchDir() { std::filesystem::current_path(previous); }
  void write(const std::string& file, const std::string& text) const { std::ofstream(dir.path / file) << text; }
};

// Progress lines of a run written to a file of the scratch directory.
inline void capture_screen(Model& m, const InScratchDir& d) { m.io.screen.open((d.dir.path / "screen.txt").string()); }
inline std::string screen_text(Model& m, const InScratchDir& d) {
  m.io.screen.close();
  return slurp(d.dir.path / "screen.txt");
}

// A small model that runs in a scratch directory of its own.
struct ScratchRun {
  InScratchDir d;
  std::unique_ptr<Model> m = small_model();
  explicit ScratchRun(const std::string& name) : d(name) { capture_screen(*m, d); }
  std::string screen() { return screen_text(*m, d); }
};

inline int count_of(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

}  // namespace ws

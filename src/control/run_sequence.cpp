// The run sequence of an execution: the start-up in its fixed order, the
// HRU labels, and the runs, several of them from one initial state in a
// projection or forecast execution.
#include <algorithm>
#include <exception>
#include <string>
#include <string_view>

#include "common/report_writer.h"
#include "control/command_dispatcher.h"
#include "control/run_control.h"
#include "coupling/coupling.h"
#include "input/input.h"
#include "input/report_files.h"
#include "land/land.h"
#include "output/output.h"
#include "routing/routing.h"
#include "state/allocate.h"
#include "state/model.h"
#include "weather/weather.h"

namespace ws {

void read_inputs_before_routing(Model& m) {
  getallo(m);
  allocate_parms(m);
  readfile(m);
  readbsn(m);
  check_step_length(m);
  readwwq(m);
  if (m.fcstyr > 0 && m.fcstday > 0) readfcst(m);
  readplant(m);
  readtill(m);
  readpest(m);
  readfert(m);
  readurban(m);
  readseptwq(m);
  readlup(m);
}

namespace {

// The start-up values that the land phase and the routing compute from
// the prepared input: each HRU's curve numbers from its CN2 and the soil
// water it holds, the travel-time coefficients of the reach of every
// subbasin with a main channel, and the nutrients of the plants growing
// at the start.
void initialise_from_input(Model& m) {
  for (int j = 1; j <= m.nhru; ++j) curno(m, m.cn2(j), j);
  for (int j = 1; j <= m.nhru; ++j) {
    const int s = m.hru_sub(j);
    if (j == m.hru1(s) && m.ch_l2(s) > 0) ttcoef(m, s);
  }
  for (int j = 1; j <= m.nhru; ++j) initial_plant_nutrients(m, j);
}

}  // namespace

void startup(Model& m) {
  open_output(m);
  read_inputs_before_routing(m);
  readfig(m);
  if (m.coupled) kovel_reach_table(m);
  // Every input file of the run is named by now: the reports, opened held
  // since the master control file, are created.
  create_reports(m);
  readatmodep(m);
  readinpt(m);
  initialise_from_input(m);
  std1(m);
  std2(m);
  openwth(m);
  headout(m);

  // A later run reads the daily deposition records from here again.
  m.io.atmo_start_line = m.io.atmo_file.line_number();
}

namespace {

// A number in W digits with leading zeros, as an integer edit iW.W writes
// it, or W asterisks when it does not fit (a negative number never does).
template <std::size_t W>
void zero_padded(FixedString<W>& label, int value) {
  char text[W];
  long rest = value;
  for (std::size_t k = W; k-- > 0; rest /= 10) text[k] = static_cast<char>('0' + rest % 10);
  if (value < 0 || rest != 0) std::fill(text, text + W, '*');
  label = std::string_view(text, W);
}

}  // namespace

void label_hrus(Model& m) {
  m.subnum.fill(FixedString<5>());
  m.hruno.fill(FixedString<4>());
  for (int j = 1; j <= m.mhru; ++j) {
    zero_padded(m.subnum(j), m.hru_sub(j));
    zero_padded(m.hruno(j), m.hru_seq(j));
  }
}

int run_count(const Model& m) {
  if (m.isproj == 1) return 2;
  if (m.fcstcycles > 1) return m.fcstcycles;
  return 1;
}

void run_scenarios(Model& m) { run_scenarios(m, model_routines()); }

void run_scenarios(Model& m, const CommandRoutines& routines) {
  m.scenario = run_count(m);
  if (m.scenario > 1) storeinitial(m);
  if (m.iclb == 4) return;  // inputs and summaries only
  for (m.iscen = 1; m.iscen <= m.scenario; ++m.iscen) {
    simulate(m, routines);
    writeaa(m);
    pestw(m);
    if (m.iscen < m.scenario) rewind_init(m);
  }
}

void close_startup_inputs(Model& m) {
  for (TextReader* f : {&m.io.fig, &m.io.bsn, &m.io.plant, &m.io.till, &m.io.pest, &m.io.fert,
                        &m.io.urban, &m.io.fcst})
    f->close();
}

namespace {

// Closes every report file, the save files and the binary twins; a file
// that cannot be completed does not keep the others open.  Returns the
// first failure (null when every file was written).
std::exception_ptr close_all(Model& m) noexcept {
  std::exception_ptr first;
  auto close = [&first](auto& f) {
    try {
      f.close();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  };
  IoState& io = m.io;
  for (ReportFile* f : io.reports()) close(*f);
  for (ReportFile& f : io.save_files) close(f);
  for (BinaryFile* f : io.binary_reports()) close(*f);
  close(io.screen);
  return first;
}

}  // namespace

// Every report file is completed and closed here, where a failed write
// still ends the run with its message: the files' destructors could only
// print it while the run reported success.  A full disk fails many files
// at once; the run ends with the first.
void close_reports(Model& m) {
  if (std::exception_ptr e = close_all(m)) std::rethrow_exception(e);
}

void abandon_reports(Model& m) noexcept { close_all(m); }

}  // namespace ws

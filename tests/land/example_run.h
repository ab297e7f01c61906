// Runs the example project in-process with the subbasin command replaced,
// so a test can look at each HRU's day as it ends.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "control/command_dispatcher.h"
#include "control/run_control.h"
#include "e2e/run_helpers.h"
#include "land/land.h"
#include "state/model.h"

namespace ws {

// The HRU whose day closes its subbasin's day into the hydrograph.
inline int closing_hru = 0;

// The HRU-day report step, after which only the closing HRU's day goes on
// to close the subbasin: for any other HRU the count of the subbasin's
// HRUs done (iihru) is set off the one the close waits for.  The close
// turns the sums of the day into depths and a temperature by flow, so it
// must see every HRU's share once.
inline void sumv_then_close_at_last(Model& m) {
  subbasin_steps().sumv(m);
  if (m.ihru != closing_hru) m.iihru = 0;
}

// The day of HRU ihru of subbasin inum1 alone, as subbasin_hru_by_hru
// sets them up for day(m, j).
inline void hru_day(Model& m) {
  SubbasinSteps steps = subbasin_steps();
  steps.sumv = sumv_then_close_at_last;
  subbasin(m, steps);
}

// The subbasin command run one HRU at a time, so that the day values of
// each HRU are there to read after its day: day(m, j) runs HRU j's day
// by calling hru_day(m).  The subbasin's last HRU closes its day, with
// the sums of all its HRUs, as the subbasin command does.
template <class Day>
void subbasin_hru_by_hru(Model& m, Day day) {
  const int sb = m.inum1;
  const int first = m.hru1(sb);
  const int count = m.hrutot(sb);
  closing_hru = first + count - 1;
  for (int j = first; j < first + count; ++j) {
    m.inum1 = sb;
    m.hru1(sb) = j;
    m.hrutot(sb) = 1;
    day(m, j);
  }
  m.hru1(sb) = first;
  m.hrutot(sb) = count;
  m.inum1 = sb;
}

// HRU days of the execution, from the model as start-up leaves it: every
// HRU of the project, every day of its years, in each of its runs.
inline int hru_days(const Model& m) {
  int days = 0;
  for (int year = m.iyr; year < m.iyr + m.nbyr; ++year)
    days += (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 366 : 365;
  return days * m.nhru * run_count(m);
}

// Simulates a copy of examples/<project> in a scratch directory, the copy
// first changed by `edit` (handed its directory), with the command
// routines that `set_routines` changes; `started` sees the model after
// start-up and `finished` is handed it after the simulation (after its
// last run, when the execution makes several).
inline void simulate_edited_example(const std::string& name, const std::string& project,
                                    const std::function<void(const std::filesystem::path&)>& edit,
                                    const std::function<void(CommandRoutines&)>& set_routines,
                                    const std::function<void(const Model&)>& started = {},
                                    const std::function<void(Model&)>& finished = {}) {
  ScratchDir dir(name);
  dir.copy_project(std::filesystem::path(WS_SOURCE_DIR) / "examples" / project);
  if (edit) edit(dir.path);
  const std::filesystem::path home = std::filesystem::current_path();
  std::filesystem::current_path(dir.path);
  {
    auto owned = std::make_unique<Model>();
    Model& m = *owned;
    m.io.screen.open("screen.txt");
    startup(m);
    label_hrus(m);
    if (started) started(m);
    CommandRoutines routines = model_routines();
    set_routines(routines);
    // A projection or a forecast of several cycles makes every run of its
    // execution, each from the initial state.
    if (run_count(m) > 1)
      run_scenarios(m, routines);
    else
      simulate(m, routines);
    if (finished) finished(m);
  }
  std::filesystem::current_path(home);
}

// Simulates examples/<project> in a scratch directory with `subbasin` in
// place of the subbasin command, handed `context` each time it runs;
// `edit` may change the copied project's files before start-up,
// `started` sees the model after start-up and `finished` is handed it
// after the simulation.
inline void simulate_example(const std::string& name, CommandRoutines::Routine subbasin, void* context,
                             const std::function<void(const Model&)>& started = {},
                             const std::string& project = "small_watershed",
                             const std::function<void(const std::filesystem::path&)>& edit = {},
                             const std::function<void(Model&)>& finished = {}) {
  simulate_edited_example(
      name, project, edit,
      [&](CommandRoutines& r) {
        r.subbasin = subbasin;
        r.context = context;
      },
      started, finished);
}

}  // namespace ws

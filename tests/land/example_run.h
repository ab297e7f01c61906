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

// The subbasin command run one HRU at a time, so that the day values of
// each HRU are there to read after its day: day(m, j) runs HRU j's day
// by calling subbasin_command(m).  (Each call also closes the subbasin's
// hydrograph with the HRUs done so far; an HRU's own balances do not
// depend on it.)
template <class Day>
void subbasin_hru_by_hru(Model& m, Day day) {
  const int sb = m.inum1;
  const int first = m.hru1(sb);
  const int count = m.hrutot(sb);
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

// The run control offered to the rest of the model: the start-up order,
// the runs of an execution, the year and day loop with its resets, the
// land-use update, and the snapshot and restore between runs.
#pragma once

namespace ws {

struct Model;
struct CommandRoutines;

// The input readers, summaries, weather files and report headers, in
// their fixed start-up order, each once.
void startup(Model& m);
// The part of the start-up before the routing configuration: the counting
// pass, the allocation, the master control file, the basin files, the
// forecast statistics, the databases and the land-use schedule.
void read_inputs_before_routing(Model& m);
// subnum and hruno of every HRU: its subbasin number in five digits and
// its number within the subbasin in four, with leading zeros (asterisks
// when the number does not fit).
void label_hrus(Model& m);
// Number of runs of the execution: 2 for a projection, the forecast
// cycles when above 1, else 1.
int run_count(const Model& m);
// Sets scenario, takes the snapshot when more than one run follows, and
// unless iclb is 4 makes the runs, each followed by its average-annual
// reports and, but for the last, by the restore.
void run_scenarios(Model& m);
// The same with the commands' routines handed in (a test watching them).
void run_scenarios(Model& m, const CommandRoutines& routines);
// Closes the start-up input files that are still open.
void close_startup_inputs(Model& m);
// Completes and closes every report file; throws OutputError, naming the first file that could
// not be written, when one or more cannot be.
void close_reports(Model& m);
// Closes every report file of a run that has failed already, quietly: the run's own message is
// the one it ends with.
void abandon_reports(Model& m) noexcept;

// One run: the year and day loops.
void simulate(Model& m);
// The same with the commands' routines handed in (a test watching them).
void simulate(Model& m, const CommandRoutines& routines);
// Management-year change of HRU j: fires its pending operations unless
// the schedule stands on an end-of-year marker, moves the schedule on and
// clears phubase and yr_skip.
void change_management_year(Model& m, int j);

// The day's and the year's values cleared before each day and year.
void sim_initday(Model& m);
void sim_inityr(Model& m);

// Land-use update no_lup: the new fraction of every HRU from its file.
void resetlu(Model& m);

// Copies the initial state that the simulation changes (once, before the
// first of several runs).
void storeinitial(Model& m);
// Brings the state and the daily input files back to the start before a
// later run.
void rewind_init(Model& m);

}  // namespace ws

// External prediction coupling offered to the run control (coupled
// program only).
//
// A marked route command exports the day's predictors of its reach to
// comma-separated files in the working directory; when the prediction
// script "Kovel_Simulate_Run.R" is there and the predictor file holds a
// header and 30 data lines, the script is run (Rscript, found on PATH) and
// the flow and loads it writes to "ySim.csv" are stored, scaled by the
// share of each reach listed in "file_kovel.csv", in vol_kovel; the route
// command adds them to the reach inflow every day until the script runs
// again.
#pragma once

namespace ws {

struct Model;

// After a route command with inum4 = 1 has routed reach inum1: exports the
// day's predictor rows, runs the prediction script and updates vol_kovel.
void kovel(Model& m);

// Appends the day's predictor and water-quality records of reach inum1 to
// "Xsim.csv", "XwtrQlty.csv", "Xsim_db.csv" and "XwtrQlty_db.csv".
void kovel_predata(Model& m);

// At start-up: reads the reach table "file_kovel.csv" into kovel_share,
// the share of the prediction each listed reach gets (-1 for the others).
// A line that is not a reach of the project and a share of 0 or more is
// reported and skipped; the last line naming a reach wins.
void kovel_reach_table(Model& m);

// On a day the script ran: reads the prediction of "ySim.csv", gives each
// reach of the reach table its share of it in vol_kovel and appends every
// subbasin's prediction of the day to "ySim_db.csv".  A prediction that
// is too large a file, too short a line, or holds a value that is not
// finite, negative or beyond any river's is reported and leaves vol_kovel
// as it was.
void kovel_posdata(Model& m);

// Season code of a day of the year: 1 winter (days up to 79 and 356..366),
// 2 spring (80..171), 3 summer (172..265), 4 autumn (266..355), 0 above 366.
int funseason(int day);

// Before a later run of a repeated execution: the predictions of the run
// before are dropped (vol_kovel 0, its "ySim.csv" removed), so each run
// starts from the same state.
void kovel_new_run(Model& m);

}  // namespace ws

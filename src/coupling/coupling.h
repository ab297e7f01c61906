// External prediction coupling offered to the run control (coupled
// program only).
//
// A marked route command exports the day's predictors of its reach to
// comma-separated files in the working directory; when the prediction
// script "Kovel_Simulate_Run.R" is there and the predictor file holds a
// header and 30 data lines, the script is run (Rscript, found on PATH) and
// the flow and loads it writes to "ySim.csv" are stored, scaled by the
// share of each reach listed in "file_kovel.csv", in vol_kovel; the route
// command adds them to the reach inflow every day.
#pragma once

namespace ws {

struct Model;

// After a route command with inum4 = 1 has routed reach inum1: exports the
// day's predictor rows, runs the prediction script and updates vol_kovel.
void kovel(Model& m);

// Appends the day's predictor and water-quality records of reach inum1 to
// "Xsim.csv", "XwtrQlty.csv", "Xsim_db.csv" and "XwtrQlty_db.csv".
void kovel_predata(Model& m);

// Reads the prediction of "ySim.csv" and the reach table "file_kovel.csv",
// updates vol_kovel of the listed reaches and appends every subbasin's
// prediction of the day to "ySim_db.csv".
void kovel_posdata(Model& m);

// Season code of a day of the year: 1 winter (days up to 79 and 356..366),
// 2 spring (80..171), 3 summer (172..265), 4 autumn (266..355), 0 above 366.
int funseason(int day);

// Before a later run of a repeated execution: the predictions of the run
// before are dropped (vol_kovel 0, its "ySim.csv" removed), so each run
// starts from the same state.
void kovel_new_run(Model& m);

}  // namespace ws

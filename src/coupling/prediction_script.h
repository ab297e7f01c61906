// The external side of the prediction exchange: the line count of the
// predictor file and the run of the prediction script.
#pragma once

#include <string>

namespace ws {

struct Model;

inline constexpr const char* kPredictionScript = "Kovel_Simulate_Run.R";

// Counts the line ends of the named file (0 when it cannot be read),
// writes the count to "XsimRows.txt", reads it back and removes the file.
int count_predictor_rows(const char* name);

// Runs "Rscript --vanilla --default-packages=methods,stats,utils
// Kovel_Simulate_Run.R", Rscript found on PATH, with standard input from
// /dev/null and no file of the model open in it, and waits for it.
// Returns "" when it ran and exited with status 0, else what went wrong.
std::string run_prediction_script(Model& m);

}  // namespace ws

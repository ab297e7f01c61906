// External prediction coupling offered to the run control (coupled
// program only).
#pragma once

namespace ws {

struct Model;

// After a route command with inum4 = 1 has routed reach inum1: exports the
// day's predictor rows, runs the prediction script and updates vol_kovel.
void kovel(Model& m);

}  // namespace ws

// Coupling routines that are not built yet.
#include "coupling/coupling.h"
#include "state/model.h"

namespace ws {

// Will export the reach's predictors, run the prediction script and read back vol_kovel.
void kovel(Model&) {}

}  // namespace ws

// Soil profile helpers of the soil-file reader.
#pragma once

#include "state/types.h"

namespace ws {

struct Model;

// Inserts a layer boundary at depth dep_new (mm) into the profile of the
// HRU in hand and leaves in `iseptic` the layer whose bottom is at that
// depth.  A boundary less than 10 mm away moves to dep_new instead; a
// depth 10 mm or more below the profile inserts nothing.
void layersplit(Model& m, real dep_new);

// Saturated hydraulic conductivity (mm/h) estimated from the clay content (%).
real estimate_ksat(real perc_clay);

}  // namespace ws

// Structural practices of the land phase: the urban practices of a subbasin
// (sedimentation ponds, sand filters, retention-irrigation basins) and the
// design of a reach's wet pond.
#pragma once

#include "state/types.h"

namespace ws {

struct Model;

// Designs the extended-detention depth (m) of the wet pond of reach inum1
// from a design storm routed through the empty pond; stored into hmax.
void ext_dpth(Model& m, real& hmax);

// Route practice kk of subbasin inum1 through the steps of the day.  flw
// holds water in mm over the area draining to the practice and sed sediment
// in t, rows 1 inflow (rewritten), 2 outflow through the outlet, 3 bypass or
// overflow (water pumped out for ri_pond), steps 1 .. nstep.
void sed_pond(Model& m, integer kk, Array<real, 2>& flw, Array<real, 2>& sed);
void sand_filter(Model& m, integer kk, Array<real, 2>& flw, Array<real, 2>& sed);
void ri_pond(Model& m, integer kk, Array<real, 2>& flw, Array<real, 2>& sed);

// Outflow (m3/s) of an orifice of diameter d (mm) under head h (mm).
double pipeflow(double d, double h);

}  // namespace ws

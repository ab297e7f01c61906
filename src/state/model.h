// The model-state record: every parameter, state variable, switch, index
// and accumulator of a simulation under its own name, one record per
// domain.  Code reaches every member directly, m.sol_no3(k, j).
#pragma once

#include "state/basin_state.h"
#include "state/current_object.h"
#include "state/databases.h"
#include "state/hru_hydrology.h"
#include "state/hru_impoundments.h"
#include "state/hru_plants.h"
#include "state/hydrographs.h"
#include "state/io_state.h"
#include "state/reach_state.h"
#include "state/report_accumulators.h"
#include "state/reservoir_state.h"
#include "state/run_state.h"
#include "state/snapshot_state.h"
#include "state/soil_layers.h"
#include "state/subbasin_state.h"
#include "state/subdaily_state.h"
#include "state/types.h"
#include "state/urban_practices.h"

namespace ws {

struct Model : RunState,
               BasinState,
               CurrentObject,
               HruHydrology,
               HruPlants,
               HruImpoundments,
               SoilLayers,
               SubbasinState,
               UrbanPractices,
               ReachState,
               ReservoirState,
               Hydrographs,
               Databases,
               ReportAccumulators,
               SubdailyState,
               SnapshotState {
  // Out of line: the record has some two thousand members, and only the
  // few places that create one should pay for compiling that.
  Model();
  ~Model();
  // The record is never copied as a whole; the snapshot copies chosen arrays.
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  // Set by the coupled program's main before start-up; the record then
  // also holds the external predictions vol_kovel and the reaches' shares
  // of them, kovel_share.
  bool coupled = false;

  // Files held open by the run.
  IoState io;

  // The memory of the arrays that lie HRU by HRU (state/hru_slabs.h).
  HruSlabs hru_slabs;
};

}  // namespace ws

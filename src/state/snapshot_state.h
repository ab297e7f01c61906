// Copies of the initial state taken before the first of several runs and restored before each later run; each
// array has the type and extents of the variable it copies.
#pragma once

#include "state/table.h"
#include "state/hru_slabs.h"
#include "state/types.h"

namespace ws {

struct SnapshotState {
#include "state/table_declare.h"
#include "state/snapshot_state.def"
#include "state/table_undef.h"

  // The copy of every array a table marks kept(copy).
#define WS_DECLARE_COPY(copy, type, extents) Array<type, WS_RANK extents> copy;
#define WS_ARRAY(name, type, extents, unit, snapshot, meaning) WS_IF_KEPT(snapshot, WS_DECLARE_COPY, type, extents)
#define WS_OWNED(...)
#define WS_TABLE(...)
#define WS_SCALAR(...)
#include "state/all_groups.def"
#include "state/table_undef.h"
#undef WS_DECLARE_COPY
};

}  // namespace ws

// Allocation of every array of the model-state record from the extents
// worked out from the dimension counts, and the bytes the record's arrays
// hold: both expand the rows of the state tables (state/all_groups.def).
#include "state/allocate.h"
#include "state/model.h"

namespace ws {
namespace {

template <class A>
std::size_t bytes_of(const A& a) {
  return a.size() * sizeof(typename A::value_type);
}

// The tables write an array's extents by their names in Extents, so the
// rows expand inside a member function of a record derived from it.
struct Allocation : Extents {
  void arrays(Model& m) const {
    // Group by group in the order of the record's headers.
#define WS_ARRAY(name, type, extents, unit, snapshot, meaning) allocate_shape(m.name, #name, WS_EXTENTS extents);
#define WS_OWNED(...)
#define WS_TABLE(...)
#define WS_SCALAR(...)
#include "state/all_groups.def"
#include "state/table_undef.h"

    // The snapshot copies last, each with the extents of the array it keeps.
#define WS_ALLOCATE_COPY(copy, extents) allocate_shape(m.copy, #copy, WS_EXTENTS extents);
#define WS_ARRAY(name, type, extents, unit, snapshot, meaning) WS_IF_KEPT(snapshot, WS_ALLOCATE_COPY, extents)
#define WS_OWNED(...)
#define WS_TABLE(...)
#define WS_SCALAR(...)
#include "state/all_groups.def"
#include "state/table_undef.h"
#undef WS_ALLOCATE_COPY
  }
};

}  // namespace

void allocate_arrays(Model& m, const Extents& e) { Allocation{e}.arrays(m); }

std::size_t array_bytes(const Model& m) {
  std::size_t n = 0;
#define WS_ADD_COPY(copy, name) n += bytes_of(m.copy);
#define WS_ARRAY(name, type, extents, unit, snapshot, meaning) \
  n += bytes_of(m.name);                                       \
  WS_IF_KEPT(snapshot, WS_ADD_COPY, name)
#define WS_OWNED(name, ...) n += bytes_of(m.name);
#define WS_TABLE(name, ...) n += bytes_of(m.name);
#define WS_SCALAR(...)
#include "state/all_groups.def"
#include "state/table_undef.h"
#undef WS_ADD_COPY
  return n;
}

}  // namespace ws

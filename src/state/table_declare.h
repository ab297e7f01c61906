// Expands the rows of a state table (state/table.h) into the declarations
// of the group's record: included inside the record's struct, before the
// group's table and state/table_undef.h.  No include guard: every group
// header includes it.
#define WS_ARRAY(name, type, extents, unit, snapshot, meaning) \
  typename RowArray<type, WS_RANK extents, WS_IS_HRU extents>::array name;
#define WS_OWNED(name, type, rank, unit, meaning) Array<type, rank> name;
#define WS_TABLE(name, type, length, unit, meaning) FixedArray<type, length> name{#name};
#define WS_SCALAR(name, type, initial, unit, meaning) type name = initial;

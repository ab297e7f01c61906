// Ends an expansion of the state tables (state/table.h).  No include
// guard: included after every expansion.
#undef WS_ARRAY
#undef WS_OWNED
#undef WS_TABLE
#undef WS_SCALAR

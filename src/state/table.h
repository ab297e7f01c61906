// The model-state record is written as tables, one per group of
// variables (src/state/<group>.def), each row one variable:
//
//   WS_ARRAY (name, type, extents, unit, snapshot, meaning)
//       an array allocated once at start-up: Array<type, rank> with one
//       index per extent, the extents written with the names of Extents
//       (state/allocate.h); from0(n) is an index of n elements from 0.
//       snapshot is no, or kept(copy) when the snapshot of the initial
//       state keeps the array in the array named copy.
//   WS_OWNED (name, type, rank, unit, meaning)
//       an array that its owner allocates (the counting pass, the coupled
//       program), not the start-up allocation.
//   WS_TABLE (name, type, length, unit, meaning)
//       a table of constant length that exists from construction.
//   WS_SCALAR(name, type, initial, unit, meaning)
//       a single value with its initial value.
//
// A place that needs the variables defines the four macros, includes the
// tables and undefines the macros again (state/table_undef.h): the
// declarations of the group headers, the allocation and the byte count
// (allocate_arrays.cpp), the snapshot copies and their list.  Adding a
// variable is one row; the compiler checks every use of it.
#pragma once

namespace ws {

// An index of n elements whose first index is 0.
struct FromZero {
  long n;
};
constexpr FromZero from0(long n) { return {n}; }

constexpr long lower_of(long) { return 1; }
constexpr long lower_of(FromZero) { return 0; }
constexpr long extent_of(long n) { return n; }
constexpr long extent_of(FromZero z) { return z.n; }

// Allocates an array with the extents of a table row.
template <class A, class... E>
void allocate_shape(A& a, const char* name, E... extents) {
  a.allocate_bounds(name, {lower_of(extents)...}, {extent_of(extents)...});
}

}  // namespace ws

// Number of indexes of an extents list: WS_RANK (mlyr, mhru) is 2.
#define WS_RANK(...) WS_RANK_I(__VA_ARGS__, 4, 3, 2, 1, 0)
#define WS_RANK_I(a, b, c, d, n, ...) n
// 1 when the extents are the HRU count alone, WS_IS_HRU (mhru), else 0.
#define WS_IS_HRU(...) WS_IS_HRU_CAT(WS_IS_HRU_, WS_RANK(__VA_ARGS__))(__VA_ARGS__)
#define WS_IS_HRU_CAT(a, b) WS_IS_HRU_CAT_I(a, b)
#define WS_IS_HRU_CAT_I(a, b) a##b
#define WS_IS_HRU_1(x) WS_IS_HRU_SECOND(WS_IS_HRU_CAT(WS_IS_HRU_PROBE_, x), 0, )
#define WS_IS_HRU_2(...) 0
#define WS_IS_HRU_3(...) 0
#define WS_IS_HRU_4(...) 0
#define WS_IS_HRU_PROBE_mhru ~, 1
#define WS_IS_HRU_SECOND(...) WS_IS_HRU_SECOND_I(__VA_ARGS__)
#define WS_IS_HRU_SECOND_I(a, b, ...) b
// The extents of a row without their parentheses.
#define WS_EXTENTS(...) __VA_ARGS__

// WS_IF_KEPT(snapshot, F, args...) is F(copy, args...) for a row whose
// snapshot column is kept(copy), and nothing for one whose column is no.
#define WS_IF_KEPT(snapshot, F, ...) WS_IF_KEPT_CAT(WS_IF_KEPT_, snapshot) F, __VA_ARGS__)
#define WS_IF_KEPT_CAT(a, b) WS_IF_KEPT_CAT_I(a, b)
#define WS_IF_KEPT_CAT_I(a, b) a##b
#define WS_IF_KEPT_kept(copy) WS_IF_KEPT_APPLY(copy,
#define WS_IF_KEPT_no WS_IF_KEPT_DROP(
#define WS_IF_KEPT_APPLY(copy, F, ...) F(copy, __VA_ARGS__)
#define WS_IF_KEPT_DROP(...)

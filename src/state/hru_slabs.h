// The HRU slabs: the arrays of numbers whose only index is the HRU lie in
// one block, HRU j's values of all of them together in its slab, so that
// the day's pass over the HRUs reads memory in order instead of a line of
// each of some five hundred arrays per HRU.  The slab's size is fixed by
// the state tables, so the compiler knows the step between two HRUs'
// values (Array's Step).  The arrays with further indexes (layers,
// pesticides, operations) lie in a second block of slabs, whose size the
// extents of the run decide (state/allocate_arrays.cpp).
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <type_traits>

#include "state/table.h"
#include "state/types.h"

namespace ws {

// Above this many bytes of slabs, a day's pass over the HRUs finds them in
// memory rather than the caches (a few MB of cache per core).
inline constexpr std::size_t kSlabsInCache = std::size_t{16} << 20;

// Bytes of the HRU values a slab holds, in whole cache lines.
inline constexpr std::size_t kLineBytes = 64;
inline constexpr std::size_t kHruValueBytes =
    (std::size_t{0}
#define WS_ARRAY(name, type, extents, unit, snapshot, meaning) \
  +(WS_IS_HRU extents && std::is_arithmetic_v<type> ? sizeof(type) : 0)
#define WS_OWNED(...)
#define WS_TABLE(...)
#define WS_SCALAR(...)
#include "state/all_groups.def"
#include "state/table_undef.h"
     + kLineBytes - 1) /
    kLineBytes * kLineBytes;
// The step from one HRU's slab to the next: the values' bytes rounded up
// to a power of two where that adds at most an eighth, so that j slabs
// are a shift in every routine rather than a multiplication.  The lines
// after the values are never touched.
inline constexpr std::size_t kHruSlabBytes =
    std::bit_ceil(kHruValueBytes) - kHruValueBytes <= kHruValueBytes / 8 ? std::bit_ceil(kHruValueBytes) : kHruValueBytes;

// The array type of a table row: elements of a fixed step for the HRU
// values the slabs hold, the usual array otherwise.
template <class T, int Rank, bool ByHru, bool InSlab = ByHru && Rank == 1 && std::is_arithmetic_v<T>>
struct RowArray {
  using array = Array<T, Rank>;
};
template <class T, int Rank, bool ByHru>
struct RowArray<T, Rank, ByHru, true> {
  static_assert(kHruSlabBytes % sizeof(T) == 0, "the slab holds whole elements");
  using array = Array<T, 1, static_cast<long>(kHruSlabBytes / sizeof(T))>;
};

// The array type of an HRU value of type T (a row with the extents (mhru)).
template <class T>
using HruArray = typename RowArray<T, 1, true>::array;

// Asks the memory system for the cache line at p ahead of its use.  The
// compiler drops a loop of prefetch hints, which have no effect it can
// see; the instruction is kept as one that must be run.
inline void prefetch_line(const void* p) {
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(p)));
#else
  __builtin_prefetch(p);
#endif
}

// The two blocks of slabs of a run, owned by the model-state record.
struct HruSlabs {
  SharedMemory value_block, column_block;
  char* values = nullptr;         // HRU 1's slab of values; HRU j's lies (j - 1) slabs on
  char* columns = nullptr;        // HRU 1's slab of the arrays with further indexes
  std::size_t column_bytes = 0;   // bytes of one such slab, whole lines
  long hrus = 0;
  // The day's values at the head of each slab (state/hru_day_values.def):
  // the bytes of those cleared, then the number of reals set to 1.
  std::size_t day_zero_bytes = 0;
  std::size_t day_ones = 0;
  // Whether the slabs of all HRUs are more than the caches keep from one
  // day to the next, so that each HRU's slabs are asked for ahead.
  bool ahead = false;
  // The whole lines at the head of each slab that hold the values of the
  // day's passes over all HRUs (state/hru_pass_values.def).
  std::size_t pass_value_bytes = 0, pass_column_bytes = 0;
  // Where the line holding the first of the pass values begins.
  std::size_t pass_value_from = 0;
  // How many HRUs ahead such a pass asks for those lines: a pass spends
  // some tens of instructions on an HRU, a line takes several hundred
  // cycles to come from memory.
  static constexpr long kPassAhead = 16;

  // Asks the memory system for HRU j's slabs ahead of their use, when
  // they come from memory rather than the caches: all lines at once, for
  // the first HRUs of a subbasin, whose day is about to begin.
  void prefetch(long j) const {
    if (!ahead || j < 1 || j > hrus) return;
    prefetch_lines(value_slab(j), kHruValueBytes);
    prefetch_lines(column_slab(j), column_bytes);
  }

  // Asks for the lines of HRU j that hold the pass values alone, for the
  // searches of the irrigation sources, which read no day's value and no
  // column.
  void prefetch_pass_values(long j) const {
    if (!ahead || j < 1 || j > hrus) return;
    prefetch_lines(value_slab(j) + pass_value_from, pass_value_bytes - pass_value_from);
  }

  // The HRU loop's read-ahead, spread over an HRU's day: the lines of
  // HRU j are asked for in kAheadSteps parts (ask_ahead starts them and
  // asks for the first, ask_more for each further part).  A hundred lines
  // asked for at once fill the processor's queue of misses, and the day
  // stalls until most of them have come; a part at a time is taken up
  // while the day runs.  What is left of the HRU before is asked for
  // first, so no line is skipped where a day takes fewer steps.
  static constexpr long kAheadSteps = 7;
  void ask_ahead(long j) {
    while (pending_values + pending_columns > 0) ask_more();
    if (!ahead || j < 1 || j > hrus) return;
    next_value = value_slab(j);
    next_column = column_slab(j);
    pending_values = kHruValueBytes;
    pending_columns = column_bytes;
    part_bytes = ahead_part_bytes();
    ask_more();
  }
  // Asks for the next part of the lines ask_ahead started; returns the
  // bytes asked for (none once all are).
  std::size_t ask_more() {
    if ((pending_values | pending_columns) == 0) return 0;
    std::size_t left = part_bytes;
    const std::size_t v = std::min(left, pending_values);
    prefetch_lines(next_value, v);
    next_value += v;
    pending_values -= v;
    left -= v;
    const std::size_t c = std::min(left, pending_columns);
    prefetch_lines(next_column, c);
    next_column += c;
    pending_columns -= c;
    return v + c;
  }
  // The bytes of one part: an HRU's lines in kAheadSteps parts, whole lines.
  std::size_t ahead_part_bytes() const {
    const std::size_t lines = (kHruValueBytes + column_bytes) / kLineBytes;
    return (lines + kAheadSteps - 1) / kAheadSteps * kLineBytes;
  }

  // Asks for the lines of a pass over all HRUs of HRU j, when the slabs
  // come from memory.
  void prefetch_pass(long j) const {
    if (!ahead || j < 1 || j > hrus) return;
    prefetch_lines(value_slab(j), pass_value_bytes);
    prefetch_lines(column_slab(j), pass_column_bytes);
  }

 private:
  // HRU j's slab of values and its slab of columns.
  const char* value_slab(long j) const { return values + static_cast<std::size_t>(j - 1) * kHruSlabBytes; }
  const char* column_slab(long j) const { return columns + static_cast<std::size_t>(j - 1) * column_bytes; }

  // Where the lines still to be asked for by ask_more begin, and their bytes.
  const char* next_value = nullptr;
  const char* next_column = nullptr;
  std::size_t pending_values = 0, pending_columns = 0, part_bytes = 0;

  // The lines of n bytes from p, a whole number of lines, four at a time.
  static void prefetch_lines(const char* p, std::size_t n) {
    const char* e = p + n;
    for (; p + 4 * kLineBytes <= e; p += 4 * kLineBytes) {
      prefetch_line(p);
      prefetch_line(p + kLineBytes);
      prefetch_line(p + 2 * kLineBytes);
      prefetch_line(p + 3 * kLineBytes);
    }
    for (; p < e; p += kLineBytes) prefetch_line(p);
  }
};

}  // namespace ws

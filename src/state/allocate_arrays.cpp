// Allocation of every array of the model-state record from the extents
// worked out from the dimension counts, and the bytes the record's arrays
// hold: both expand the rows of the state tables (state/all_groups.def).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <sys/mman.h>

#include "state/allocate.h"
#include "state/model.h"

namespace ws {
namespace {

// The day's values at the head of each slab (state/hru_day_values.def).
constexpr std::size_t kDayZeros = 0
#define WS_DAY_ZERO(name) +1
#define WS_DAY_ONE(name)
#include "state/hru_day_values.def"
#undef WS_DAY_ZERO
#undef WS_DAY_ONE
    ;
constexpr std::size_t kDayOnes = 0
#define WS_DAY_ZERO(name)
#define WS_DAY_ONE(name) +1
#include "state/hru_day_values.def"
#undef WS_DAY_ZERO
#undef WS_DAY_ONE
    ;

std::size_t checked_sum(std::size_t a, std::size_t b) {
  std::size_t s;
  if (__builtin_add_overflow(a, b, &s)) throw AllocationError(kAllocationOverflow);
  return s;
}
std::size_t checked_product(std::size_t a, std::size_t b) {
  std::size_t p;
  if (__builtin_mul_overflow(a, b, &p)) throw AllocationError(kAllocationOverflow);
  return p;
}
std::size_t aligned(std::size_t at, std::size_t to) { return checked_sum(at, to - 1) / to * to; }

// Blocks of slabs of at least two huge pages lie in huge pages where the
// system gives them (2 MB on x86-64): a pass over all HRUs steps through
// tens of MB a slab at a time, which in pages of 4 KB is a new page, and a
// miss of the address translation, every one or two HRUs.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

// A zeroed block of `slabs` slabs of `bytes` each, starting on a cache
// line; `first` is set to the first slab.
SharedMemory slab_block(std::size_t bytes, long slabs, char*& first) {
  first = nullptr;
  const std::size_t total = checked_product(bytes, static_cast<std::size_t>(std::max(0L, slabs)));
  if (total == 0) return {};
  if (total >= 2 * kHugePage) {
    const std::size_t size = aligned(total, kHugePage);
    void* p = nullptr;
    if (posix_memalign(&p, kHugePage, size) != 0) throw AllocationError(kAllocationFailed);
#ifdef MADV_HUGEPAGE
    madvise(p, size, MADV_HUGEPAGE);  // only advice: small pages where the system declines
#endif
    std::memset(p, 0, size);
    first = static_cast<char*>(p);
    return SharedMemory(first);
  }
  SharedMemory block(static_cast<char*>(std::calloc(checked_sum(total, kLineBytes), 1)));
  if (!block) throw AllocationError(kAllocationFailed);
  const auto at = reinterpret_cast<std::uintptr_t>(block.get());
  first = block.get() + (aligned(at, kLineBytes) - at);
  return block;
}

template <class A>
std::size_t bytes_of(const A& a) {
  return a.size() * sizeof(typename A::value_type);
}

// The tables write an array's extents by their names in Extents, so the
// rows expand inside a member function of a record derived from it.
struct Allocation : Extents {
  explicit Allocation(const Extents& e) : Extents(e) {}

  // Whether the last of the extents is the HRU count itself (the rows
  // name their extents, so the HRU index is the one written mhru).
  template <class... E>
  bool by_hru(const E&... extents) const {
    const void* where[] = {static_cast<const void*>(&extents)...};
    return where[sizeof...(E) - 1] == static_cast<const void*>(&mhru);
  }
  // Whether an array of three indexes has the HRU in the middle (the
  // pesticides of the layers: (mpst, mhru, mlyr)).
  template <class... E>
  bool by_middle_hru(const E&... extents) const {
    const void* where[] = {static_cast<const void*>(&extents)...};
    return sizeof...(E) == 3 && where[0] == static_cast<const void*>(&mpst) && where[1] == static_cast<const void*>(&mhru);
  }
  // Elements of one HRU of an array in the column slabs.
  template <int Rank, class... E>
  long hru_elements(const E&... extents) const {
    const std::array<long, Rank> ext{extent_of(extents)...};
    if (by_middle_hru(extents...)) return std::max(0L, ext[0]) * std::max(0L, ext[Rank - 1]);
    return Array<real, Rank>::inner_count(ext);
  }

  // Whether an HRU array with further indexes lies in the slabs.  An
  // HRU's schedule tables (operations, plantings, conservation practices:
  // first extent iopera, mcr, mops or the practice slots), its routing-unit
  // shares and its year and average-annual report sums are read on the
  // days of an operation or a report only, the pesticide report sums of
  // the day and the month are added over all HRUs at once, and the day's
  // percolation, lateral flow and pesticide loads by layer or pesticide are
  // cleared over all HRUs at the start of the day; in the slabs they would
  // only lengthen what each HRU's day brings in or be cleared slab by slab,
  // so they keep blocks of their own.
  template <class First, class... E>
  bool in_slab(const char* name, const First& first, const E&... rest) const {
    if constexpr (sizeof...(E) == 0) {
      return false;
    } else {
      const void* f = &first;
      if (f == &iopera || f == &mcr || f == &mops || f == &mru) return false;
      // The practice tables write their slots as a number; the counts of
      // the run (a layer count of 20 among them) are named extents.
      if constexpr (std::is_same_v<First, int>)
        if (first == kPracticeSlots) return false;
      for (const char* own : {"hruyro", "hruaao", "wtryr", "wtraa", "hrupstd", "hrupstm", "hrupsty", "hrupsta",
                              "flat", "sol_prk", "pst_surq", "pst_sed"})
        if (std::strcmp(name, own) == 0) return false;
      return by_hru(first, rest...) || by_middle_hru(first, rest...);
    }
  }

  // Where the next array's slab part begins, in either block.
  mutable std::size_t value_at = 0, column_at = 0;
  mutable HruSlabs* slabs = nullptr;
  // The HRU values laid out ahead of the tables' order.
  mutable std::vector<const void*> first;

  // Lays out an HRU value of the day at the head of the slabs.
  template <class T, long Step>
  void lay_out_first(Array<T, 1, Step>& a, const char* name) const {
    static_assert(Step != 0 && sizeof(T) == sizeof(real), "a day's value is a real or an integer of the HRU");
    lay_out(a, name, mhru);
    first.push_back(&a);
  }

  template <class T, int Rank, long Step, class... E>
  void count(const Array<T, Rank, Step>&, const char* name, const E&... extents) const {
    if constexpr (Step == 0 && std::is_arithmetic_v<T>) {
      if (!in_slab(name, extents...)) return;
      const long inner = hru_elements<Rank>(extents...);
      column_at = checked_sum(aligned(column_at, alignof(T)), checked_product(static_cast<std::size_t>(inner), sizeof(T)));
    }
  }

  // Whether an array leads the column slabs (state/hru_pass_values.def).
  static bool leads_columns(const char* name) {
    for (const char* lead : {
#define WS_PASS_VALUE(name)
#define WS_PASS_COLUMN(name) #name,
#include "state/hru_pass_values.def"
#undef WS_PASS_VALUE
#undef WS_PASS_COLUMN
         })
      if (std::strcmp(name, lead) == 0) return true;
    return false;
  }

  // Lays out an array that leads the column slabs, ahead of the tables'
  // order; every other array waits for that order.
  template <class T, int Rank, long Step, class... E>
  void lay_out_leading(Array<T, Rank, Step>& a, const char* name, const E&... extents) const {
    if constexpr (Step == 0 && std::is_arithmetic_v<T>) {
      if (!slabs->columns || !leads_columns(name)) return;
      if (!in_slab(name, extents...)) throw std::logic_error(std::string("array ") + name + " does not lie in the column slabs");
      lay_out(a, name, extents...);
      first.push_back(&a);
    }
  }

  template <class T, int Rank, long Step, class... E>
  void lay_out(Array<T, Rank, Step>& a, const char* name, const E&... extents) const {
    if (std::find(first.begin(), first.end(), static_cast<const void*>(&a)) != first.end()) return;
    if constexpr (Step != 0) {
      value_at = aligned(value_at, alignof(T));
      if (value_at + sizeof(T) > kHruValueBytes || !by_hru(extents...))
        throw std::logic_error(std::string("array ") + name + " does not fit the HRU slab");
      if (slabs->values) {
        a.place_bounds(name, {lower_of(extents)...}, {extent_of(extents)...},
                       reinterpret_cast<T*>(slabs->values + value_at), Step);
        value_at += sizeof(T);
        return;
      }
      value_at += sizeof(T);
    } else if constexpr (std::is_arithmetic_v<T>) {
      if (slabs->columns && in_slab(name, extents...)) {
        column_at = aligned(column_at, alignof(T));
        const long inner = hru_elements<Rank>(extents...);
        T* const at = reinterpret_cast<T*>(slabs->columns + column_at);
        const auto step = static_cast<long>(slabs->column_bytes / sizeof(T));
        if constexpr (Rank == 3) {
          if (by_middle_hru(extents...)) {
            a.place_by_middle(name, {lower_of(extents)...}, {extent_of(extents)...}, at, step);
            column_at += static_cast<std::size_t>(inner) * sizeof(T);
            return;
          }
        }
        a.place_bounds(name, {lower_of(extents)...}, {extent_of(extents)...}, at, step);
        column_at += static_cast<std::size_t>(inner) * sizeof(T);
        return;
      }
    }
    allocate_shape(a, name, extents...);
  }

  void arrays(Model& m) const {
    // The slab of the arrays with further indexes: the bytes of one HRU's
    // elements of all of them, in whole lines (a multiple of every
    // element's size).
#define WS_ARRAY(name, type, extents, unit, snapshot, meaning) count(m.name, #name, WS_EXTENTS extents);
#define WS_OWNED(...)
#define WS_TABLE(...)
#define WS_SCALAR(...)
#include "state/all_groups.def"
#include "state/table_undef.h"
    HruSlabs fresh;
    fresh.column_bytes = aligned(column_at, kLineBytes);
    fresh.hrus = std::max(0L, mhru);
    fresh.value_block = slab_block(kHruSlabBytes, mhru, fresh.values);
    fresh.column_block = slab_block(fresh.column_bytes, mhru, fresh.columns);
    fresh.ahead = (kHruSlabBytes + fresh.column_bytes) * static_cast<std::size_t>(fresh.hrus) > kSlabsInCache;
    slabs = &fresh;

    // The values of the day first, the cleared ones, then those set to 1;
    // then group by group in the order of the record's headers, the HRU
    // arrays in their slabs in the order counted above.
#define WS_DAY_ZERO(name) lay_out_first(m.name, #name);
#define WS_DAY_ONE(name)
#include "state/hru_day_values.def"
#undef WS_DAY_ZERO
#undef WS_DAY_ONE
    fresh.day_zero_bytes = value_at;
#define WS_DAY_ZERO(name)
#define WS_DAY_ONE(name) lay_out_first(m.name, #name);
#include "state/hru_day_values.def"
#undef WS_DAY_ZERO
#undef WS_DAY_ONE
    fresh.day_ones = (value_at - fresh.day_zero_bytes) / sizeof(real);
    if (fresh.day_zero_bytes != kDayZeros * sizeof(real) || fresh.day_ones != kDayOnes)
      throw std::logic_error("the day's values do not lead the HRU slabs");
    // Then the values of the day's passes over all HRUs, and the arrays
    // of those passes that lead the column slabs.
    fresh.pass_value_from = value_at / kLineBytes * kLineBytes;
#define WS_PASS_VALUE(name) lay_out_first(m.name, #name);
#define WS_PASS_COLUMN(name)
#include "state/hru_pass_values.def"
#undef WS_PASS_VALUE
#undef WS_PASS_COLUMN
    column_at = 0;
#define WS_ARRAY(name, type, extents, unit, snapshot, meaning) lay_out_leading(m.name, #name, WS_EXTENTS extents);
#define WS_OWNED(...)
#define WS_TABLE(...)
#define WS_SCALAR(...)
#include "state/all_groups.def"
#include "state/table_undef.h"
    fresh.pass_value_bytes = aligned(value_at, kLineBytes);
    fresh.pass_column_bytes = aligned(column_at, kLineBytes);
#define WS_ARRAY(name, type, extents, unit, snapshot, meaning) lay_out(m.name, #name, WS_EXTENTS extents);
#define WS_OWNED(...)
#define WS_TABLE(...)
#define WS_SCALAR(...)
#include "state/all_groups.def"
#include "state/table_undef.h"
    m.hru_slabs = std::move(fresh);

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

void allocate_arrays(Model& m, const Extents& e) { Allocation(e).arrays(m); }

void start_hru_days(Model& m) {
  const HruSlabs& s = m.hru_slabs;
  if (!s.values) {
    // Arrays that a test allocated one by one.
#define WS_DAY_ZERO(name) m.name.fill(0);
#define WS_DAY_ONE(name) m.name.fill(1);
#include "state/hru_day_values.def"
#undef WS_DAY_ZERO
#undef WS_DAY_ONE
    return;
  }
  // Sizes known here, so each slab takes a few stores of 16 bytes (a
  // string instruction or a call would cost more than the clearing): the
  // zeros in whole words, the last of which may reach into the ones,
  // which are stored after them.
  constexpr std::size_t kWord = 16;
  constexpr std::size_t kZeroBytes = kDayZeros * sizeof(real);
  constexpr std::size_t kZeroWords = (kZeroBytes + kWord - 1) / kWord;
  constexpr std::size_t kOneBytes = kDayOnes * sizeof(real);
  static_assert(kZeroWords * kWord - kZeroBytes <= kOneBytes, "the last word of zeros stays within the ones");
  static_assert(kOneBytes % kWord == 0, "the ones are whole words");
  static constexpr real kOnes[kWord / sizeof(real)] = {1, 1, 1, 1};
  static_assert(sizeof kOnes == kWord);
  static constexpr char kZeros[kWord] = {};
  char* const first = s.values;
  const long hrus = s.hrus;
  for (long j = 0; j < hrus; ++j) {
    s.prefetch_pass(j + 1 + HruSlabs::kPassAhead);
    char* slab = first + static_cast<std::size_t>(j) * kHruSlabBytes;
#pragma GCC unroll 32
    for (std::size_t k = 0; k < kZeroWords; ++k) std::memcpy(slab + k * kWord, kZeros, kWord);
#pragma GCC unroll 32
    for (std::size_t k = 0; k < kOneBytes; k += kWord) std::memcpy(slab + kZeroBytes + k, kOnes, kWord);
  }
}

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

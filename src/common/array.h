// Multi-dimensional arrays of the model state.
//
// The first index varies fastest, every index from 1 unless a lower bound
// is given.  An array either holds its own contiguous buffer or lies in
// memory that another owns, one value of its last index beside the other
// arrays' values of that index (place_bounds: the HRU arrays of the state
// lie HRU by HRU, so that a day's pass over the HRUs reads memory in
// order); the elements of one value of the last index are contiguous in
// both.  Shapes are fixed once, at start-up; nothing is reallocated during
// a run.  In checked builds
// (WS_INDEX_CHECKS) every access is checked and an index out of range
// throws IndexError naming the array, the index and its bounds.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace ws {

template <class T>
class Column;

// An index outside an array's bounds: always a bug in the caller.
class IndexError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The run cannot obtain the memory for the model state.
class AllocationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kAllocationFailed = "Allocation would exceed memory limit";
inline constexpr const char* kAllocationOverflow =
    "Integer overflow when calculating the amount of memory to allocate";

namespace detail {
[[noreturn]] void index_failure(const char* name, int dim, long index, long lo, long hi);
// Number of elements of a shape, checked against overflow of the byte size.
std::size_t checked_element_count(const long* extents, int rank, std::size_t elem_size);
}  // namespace detail

// Memory that several arrays share (see Array::place_bounds), from calloc.
struct FreeMemory {
  void operator()(char* p) const { std::free(p); }
};
using SharedMemory = std::unique_ptr<char[], FreeMemory>;

// Step, when not 0, is the distance in elements from one element of an
// array of one index to the next, fixed at compile time: the arrays whose
// only index is the HRU lie in the HRUs' slabs of one block, a slab apart,
// and the compiler forms j times the slab once for all of them in a
// routine.  Step 0 is the usual array, whose first index has stride 1.
template <class T, int Rank, long Step = 0>
class Array {
  static_assert(Rank >= 1 && Rank <= 4, "arrays have one to four indexes");
  static_assert(Step == 0 || (Rank == 1 && std::is_arithmetic_v<T> && Step > 0),
                "a fixed step is for arrays of numbers with one index");
  template <class, int, long>
  friend class Array;

 public:
  using value_type = T;

  Array() = default;
  Array(const Array& o) { *this = o; }
  Array& operator=(const Array& o) {
    if (this == &o) return *this;
    // The copy holds its own buffer, whatever the layout of the original.
    shape(o.lay_->name, o.lay_->lo, o.lay_->ext, false);
    copy_from(o);
    return *this;
  }
  Array(Array&& o) noexcept : base_(o.base_), later_(o.later_), lay_(o.lay_) {
    o.lay_ = &unallocated_;
    o.base_ = nullptr;
  }
  Array& operator=(Array&& o) noexcept {
    if (this == &o) return *this;
    release();
    base_ = o.base_;
    later_ = o.later_;
    lay_ = o.lay_;
    o.lay_ = &unallocated_;
    o.base_ = nullptr;
    return *this;
  }
  ~Array() { release(); }

  // Allocates with every lower bound 1; an extent below 0 counts as 0.
  // The elements are value-initialised (0 for numbers).
  template <class... E>
  void allocate(const char* name, E... extents) {
    static_assert(sizeof...(E) == Rank, "one extent per index");
    std::array<long, Rank> lo;
    lo.fill(1);
    std::array<long, Rank> ext{static_cast<long>(extents)...};
    allocate_bounds(name, lo, ext);
  }

  // Allocates with explicit lower bounds: index k runs lo[k] .. lo[k]+ext[k]-1.
  void allocate_bounds(const char* name, const std::array<long, Rank>& lo,
                       const std::array<long, Rank>& ext) {
    shape(name, lo, ext, true);
  }

  // Elements of one value of the last index (all of them for an array of
  // one index, whose last index is its only one, one element).
  static long inner_count(const std::array<long, Rank>& ext) {
    long n = 1;
    for (int k = 0; k + 1 < Rank; ++k) n *= std::max(0L, ext[k]);
    return Rank == 1 ? 1 : n;
  }

  // Lays the array out in memory that another owns and that outlives it:
  // the elements of the last index's value lo[Rank-1] + v start at
  // at + v * step and lie together, in the usual order.  step is at least
  // inner_count(ext); the memory holds what it held (calloc'd: zeros).
  void place_bounds(const char* name, const std::array<long, Rank>& lo, const std::array<long, Rank>& ext,
                    T* at, long step) {
    static_assert(kNumbers, "only arrays of numbers are laid out in shared memory");
    if (Step != 0 && step != Step) throw IndexError(std::string("array ") + name + " placed at a step not its own");
    own();
    lay_->name = name;
    lay_->lo = lo;
    for (int k = 0; k < Rank; ++k) lay_->ext[k] = std::max(0L, ext[k]);
    lay_->size = detail::checked_element_count(lay_->ext.data(), Rank, sizeof(T));
    long s = 1;
    lay_->origin = 0;
    for (int k = 0; k < Rank; ++k) {
      lay_->stride[k] = k + 1 == Rank ? step : s;
      lay_->origin += lay_->lo[k] * lay_->stride[k];
      s *= lay_->ext[k];
    }
    lay_->run = inner_count(lay_->ext);
    lay_->run_step = step;
    lay_->runs = lay_->size ? lay_->ext[Rank - 1] : 0;
    lay_->by_middle = false;
    lay_->data.reset();
    lay_->first = lay_->size ? at : nullptr;
    base_ = lay_->size ? at - lay_->origin : nullptr;
    set_later_strides();
  }

  // Lays out an array of three indexes by its middle one as place_bounds
  // does by the last: the elements of the middle index's value lo[1] + v
  // start at at + v * step and lie together, the first index fastest, then
  // the last (the pesticides of an HRU's layers).
  void place_by_middle(const char* name, const std::array<long, Rank>& lo, const std::array<long, Rank>& ext, T* at,
                       long step) {
    static_assert(kNumbers && Rank == 3 && Step == 0, "only arrays of numbers of three indexes lie by the middle one");
    own();
    lay_->name = name;
    lay_->lo = lo;
    for (int k = 0; k < Rank; ++k) lay_->ext[k] = std::max(0L, ext[k]);
    lay_->size = detail::checked_element_count(lay_->ext.data(), Rank, sizeof(T));
    lay_->stride = {1, step, lay_->ext[0]};
    lay_->origin = 0;
    for (int k = 0; k < Rank; ++k) lay_->origin += lay_->lo[k] * lay_->stride[k];
    lay_->run = lay_->ext[0] * lay_->ext[2];
    lay_->run_step = step;
    lay_->runs = lay_->size ? lay_->ext[1] : 0;
    lay_->by_middle = true;
    lay_->data.reset();
    lay_->first = lay_->size ? at : nullptr;
    base_ = lay_->size ? at - lay_->origin : nullptr;
    set_later_strides();
  }

  template <class... I>
  T& operator()(I... idx) {
    return base_[offset(idx...)];
  }
  template <class... I>
  const T& operator()(I... idx) const {
    return base_[offset(idx...)];
  }

  // The elements (i, j, ...) for the given later indexes j, ... (none for
  // a one-index array), indexed by the first index i alone (see Column
  // below).  The view holds its own pointer, so that a loop over i keeps
  // it in a register where the array's stride and base would be loaded
  // again after every store through a float.
  template <class... J>
  Column<T> column(J... later) {
    return column_at<T>(base_, later...);
  }
  template <class... J>
  Column<const T> column(J... later) const {
    return column_at<const T>(base_, later...);
  }

  void fill(const T& v) {
    if (contiguous())
      std::fill(lay_->first, lay_->first + lay_->size, v);
    else
      fill_blocks(v);
  }
  // Copies the values of an array of the same shape, whatever the layout
  // of either.
  template <long S>
  void copy_from(const Array<T, Rank, S>& o) {
    if (o.lay_->lo != lay_->lo || o.lay_->ext != lay_->ext)
      throw IndexError(std::string("copy between arrays of different shape: ") + lay_->name);
    if (contiguous() && o.contiguous()) {
      std::copy(o.lay_->first, o.lay_->first + lay_->size, lay_->first);
      return;
    }
    if (lay_->by_middle || o.lay_->by_middle) {
      // Element by element, each at its own place in either layout.
      in_index_order([&](const long* ix) { base_[offset_of(ix)] = o.base_[o.offset_of(ix)]; });
      return;
    }
    // Runs of the one's last index against the other's: the shorter of
    // the two at a time (a contiguous array is one run).
    const long inner = inner_count(lay_->ext);
    for (long v = 0; v < (lay_->size ? lay_->ext[Rank - 1] : 0); ++v) {
      const T* from = o.at_last(v, inner);
      std::copy(from, from + inner, at_last(v, inner));
    }
  }

  // Calls f on every element, in index order, whatever the layout.
  template <class F>
  void each(F f) {
    if (lay_->by_middle) return in_index_order([&](const long* ix) { f(base_[offset_of(ix)]); });
    for (long r = 0; r < lay_->runs; ++r)
      for (T *p = lay_->first + r * lay_->run_step, *e = p + lay_->run; p != e; ++p) f(*p);
  }
  template <class F>
  void each(F f) const {
    if (lay_->by_middle) return in_index_order([&](const long* ix) { f(base_[offset_of(ix)]); });
    for (long r = 0; r < lay_->runs; ++r)
      for (const T *p = lay_->first + r * lay_->run_step, *e = p + lay_->run; p != e; ++p) f(*p);
  }

  // The elements of the last index's value lower(Rank) + v, which lie
  // together in either layout: inner_count() of them (1 for an array of
  // one index).
  long inner_count() const { return inner_count(lay_->ext); }
  T* last_block(long v) { return at_last(v, inner_count(lay_->ext)); }
  const T* last_block(long v) const { return at_last(v, inner_count(lay_->ext)); }

  // Whether the elements lie in one block in index order, as data(),
  // begin() and end() take them.
  bool contiguous() const { return lay_->runs <= 1; }

  std::size_t size() const { return lay_->size; }
  bool empty() const { return lay_->size == 0; }
  long extent(int dim) const { return lay_->ext[dim - 1]; }
  long lower(int dim) const { return lay_->lo[dim - 1]; }
  long upper(int dim) const { return lay_->lo[dim - 1] + lay_->ext[dim - 1] - 1; }
  const char* name() const { return lay_->name; }
  // The elements as one block: only for an array that holds its own
  // buffer (checked in checked builds).
  T* data() { return block(); }
  const T* data() const { return block(); }
  T* begin() { return block(); }
  T* end() { return block() + lay_->size; }
  const T* begin() const { return block(); }
  const T* end() const { return block() + lay_->size; }

 private:
  // Numbers are held in memory from calloc: the allocator hands fresh
  // pages (large blocks, the top of the heap) over already zeroed, where
  // new T[]() would write every element.  Other elements (texts) are made
  // by new[] and value-initialised.
  static constexpr bool kNumbers = std::is_arithmetic_v<T>;
  struct Release {
    void operator()(T* p) const {
      if constexpr (kNumbers)
        std::free(p);
      else
        delete[] p;
    }
  };
  // n elements, value-initialised when `zeroed` (numbers are left
  // indeterminate otherwise); AllocationError when the memory is not there.
  static T* new_elements(std::size_t n, bool zeroed) {
    if constexpr (kNumbers) {
      void* p = zeroed ? std::calloc(n, sizeof(T)) : std::malloc(n * sizeof(T));
      if (!p) throw AllocationError(kAllocationFailed);
      return static_cast<T*>(p);
    } else {
      try {
        return zeroed ? new T[n]() : new T[n];
      } catch (const std::bad_alloc&) {
        throw AllocationError(kAllocationFailed);
      }
    }
  }

  // Sets the name, bounds and the strides of a contiguous buffer of its
  // own, and takes the buffer (zeroed when `zeroed`).
  void shape(const char* name, const std::array<long, Rank>& lo, const std::array<long, Rank>& ext, bool zeroed) {
    own();
    lay_->by_middle = false;
    lay_->name = name;
    lay_->lo = lo;
    for (int k = 0; k < Rank; ++k) lay_->ext[k] = std::max(0L, ext[k]);
    lay_->size = detail::checked_element_count(lay_->ext.data(), Rank, sizeof(T));
    if constexpr (Step != 0) {
      // An array of a fixed step outside the slabs holds its elements
      // that step apart in a buffer of its own.
      const long with_gaps[1] = {lay_->ext[0] * Step};
      lay_->stride[0] = Step;
      lay_->origin = lay_->lo[0] * Step;
      lay_->run = 1;
      lay_->run_step = Step;
      lay_->runs = static_cast<long>(lay_->size);
      const std::size_t n = lay_->size ? detail::checked_element_count(with_gaps, 1, sizeof(T)) : 0;
      lay_->data.reset(n ? new_elements(n, true) : nullptr);
      (void)zeroed;
      lay_->first = lay_->data.get();
      base_ = lay_->size ? lay_->first - lay_->origin : nullptr;
      set_later_strides();
      return;
    }
    long s = 1;
    lay_->origin = 0;
    for (int k = 0; k < Rank; ++k) {
      lay_->stride[k] = s;
      lay_->origin += lay_->lo[k] * s;
      s *= lay_->ext[k];
    }
    lay_->run = static_cast<long>(lay_->size);
    lay_->run_step = lay_->run;
    lay_->runs = lay_->size ? 1 : 0;
    lay_->data.reset(lay_->size ? new_elements(lay_->size, zeroed) : nullptr);
    lay_->first = lay_->data.get();
    // The base points at the element whose indexes are all 0, so that an
    // element lies at base_ + sum of index times stride.
    base_ = lay_->size ? lay_->first - lay_->origin : nullptr;
    set_later_strides();
  }

  // fill() of an array that lies in slabs, out of line: a day's clears of
  // the arrays of their own stay short.
  [[gnu::noinline]] void fill_blocks(const T& v) {
    if (lay_->run == 1) {
      for (T *p = lay_->first, *e = lay_->first + lay_->runs * lay_->run_step; p != e; p += lay_->run_step) *p = v;
      return;
    }
    for (long r = 0; r < lay_->runs; ++r) std::fill(lay_->first + r * lay_->run_step, lay_->first + r * lay_->run_step + lay_->run, v);
  }

  // The first element of the last index's value lo + v, whose `inner`
  // elements lie together in either layout.
  T* at_last(long v, long inner) const {
    if (lay_->by_middle)
      throw std::logic_error(std::string("array ") + lay_->name + " lies by its middle index, not by its last");
    return lay_->first + (contiguous() ? v * inner : v * lay_->run_step);
  }

  // Calls f on the indexes of every element, the first fastest.
  template <class F>
  void in_index_order(F f) const {
    if (lay_->size == 0) return;
    long ix[Rank];
    for (int k = 0; k < Rank; ++k) ix[k] = lay_->lo[k];
    for (;;) {
      f(static_cast<const long*>(ix));
      int k = 0;
      while (k < Rank && ++ix[k] == lay_->lo[k] + lay_->ext[k]) {
        ix[k] = lay_->lo[k];
        ++k;
      }
      if (k == Rank) return;
    }
  }
  long offset_of(const long* ix) const {
    long off = 0;
    for (int k = 0; k < Rank; ++k) off += ix[k] * lay_->stride[k];
    return off;
  }

  T* block() const {
#ifdef WS_INDEX_CHECKS
    if (!contiguous())
      throw IndexError(std::string("array ") + lay_->name + " lies with other arrays' values and is no single block");
#endif
    return lay_->first;
  }

  template <class... I>
  long offset(I... idx) const {
    static_assert(sizeof...(I) == Rank, "one index per dimension");
    const long ix[Rank] = {static_cast<long>(idx)...};
#ifdef WS_INDEX_CHECKS
    for (int k = 0; k < Rank; ++k)
      if (ix[k] < lay_->lo[k] || ix[k] >= lay_->lo[k] + lay_->ext[k])
        detail::index_failure(lay_->name, k + 1, ix[k], lay_->lo[k], lay_->lo[k] + lay_->ext[k] - 1);
#endif
    // The first index has stride 1, or the fixed step.
    long off = Step != 0 ? ix[0] * Step : ix[0];
    if constexpr (Rank > 1)
      for (int k = 1; k < Rank; ++k) off += ix[k] * later_[k - 1];
    return off;
  }

  template <class E, class... J>
  Column<E> column_at(E* base, J... later) const;

  // The layout of an array, read by what walks or copies it whole, by
  // the index checks and by the start-up; an access reads only the base
  // and the strides beside it.
  struct Layout {
    const char* name = "(unallocated)";
    std::array<long, Rank> lo{};
    std::array<long, Rank> ext{};
    std::array<long, Rank> stride{};
    long origin = 0;
    std::size_t size = 0;
    long run = 0;       // elements of one block
    long run_step = 0;  // elements from one block to the next
    long runs = 0;      // blocks: 1 for an array with a buffer of its own
    bool by_middle = false;  // blocks by the middle index (place_by_middle)
    std::unique_ptr<T[], Release> data;  // empty for an array laid out in another's memory
    T* first = nullptr;                  // the first element
  };
  // The layout of every array not yet allocated; never written.
  inline static Layout unallocated_{};

  // The layout of its own, made on the first allocation.
  Layout& own() {
    if (lay_ == &unallocated_) lay_ = new Layout;
    return *lay_;
  }
  void release() {
    if (lay_ != &unallocated_) delete lay_;
    lay_ = &unallocated_;
    base_ = nullptr;
  }
  // The strides of the later indexes, beside the base.
  void set_later_strides() {
    if constexpr (Rank > 1)
      for (int k = 1; k < Rank; ++k) later_[k - 1] = lay_->stride[k];
  }

  // What an access reads lies together, a few words an array, so that the
  // arrays a day's chain touches share few cache lines: the element of
  // indexes all 0 and the strides of the indexes after the first.
  T* base_ = nullptr;
  struct NoLater {};
  [[no_unique_address]] std::conditional_t<(Rank > 1), std::array<long, Rank - 1>, NoLater> later_{};
  Layout* lay_ = &unallocated_;
};

// One column of an array: col(i) is the array's element (i, j, ...) for
// the later indexes j, ... the view was taken at.  In checked builds the
// later indexes are checked when the view is taken and every i when it is
// used, against the array's bounds, as the array itself checks them.  A view is taken for a
// loop and dropped after it; it never outlives its array.
template <class T>
class Column {
 public:
#ifdef WS_INDEX_CHECKS
  Column(T* at0, const char* name, long lo, long hi) : at0_(at0), name_(name), lo_(lo), hi_(hi) {}
#else
  Column(T* at0, const char*, long, long) : at0_(at0) {}
#endif

  T& operator()(long i) const {
#ifdef WS_INDEX_CHECKS
    if (i < lo_ || i > hi_) detail::index_failure(name_, 1, i, lo_, hi_);
#endif
    return at0_[i];
  }

 private:
  T* at0_;  // where the element of first index 0 would lie
#ifdef WS_INDEX_CHECKS
  const char* name_;
  long lo_, hi_;
#endif
};

template <class T, int Rank, long Step>
template <class E, class... J>
Column<E> Array<T, Rank, Step>::column_at(E* base, J... later) const {
  static_assert(sizeof...(J) == Rank - 1, "a column fixes every index but the first");
  const long ix[Rank] = {0, static_cast<long>(later)...};
  static_assert(Step == 0, "a column is indexed by a first index of stride 1");
  long off = 0;
  for (int k = 1; k < Rank; ++k) {
#ifdef WS_INDEX_CHECKS
    const Layout& l = *lay_;
    if (ix[k] < l.lo[k] || ix[k] >= l.lo[k] + l.ext[k])
      detail::index_failure(l.name, k + 1, ix[k], l.lo[k], l.lo[k] + l.ext[k] - 1);
#endif
    if constexpr (Rank > 1) off += ix[k] * later_[k - 1];
  }
#ifdef WS_INDEX_CHECKS
  return Column<E>(base + off, lay_->name, lay_->lo[0], lay_->lo[0] + lay_->ext[0] - 1);
#else
  return Column<E>(base + off, nullptr, 0, 0);
#endif
}

// A table of constant length N that exists from construction, indexed
// from 1 like the arrays above and checked the same way.  The elements
// are value-initialised (0 for numbers, blanks for text).
template <class T, std::size_t N>
class FixedArray {
 public:
  using value_type = T;
  static constexpr std::size_t length = N;

  explicit FixedArray(const char* name = "(table)") : name_(name) {}

  T& operator()(long i) { return data_[offset(i)]; }
  const T& operator()(long i) const { return data_[offset(i)]; }

  void fill(const T& v) { std::fill(data_, data_ + N, v); }

  static constexpr bool contiguous() { return true; }
  template <class F>
  void each(F f) {
    for (T& v : data_) f(v);
  }
  template <class F>
  void each(F f) const {
    for (const T& v : data_) f(v);
  }

  std::size_t size() const { return N; }
  const char* name() const { return name_; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T* begin() { return data_; }
  T* end() { return data_ + N; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + N; }

 private:
  std::size_t offset(long i) const {
#ifdef WS_INDEX_CHECKS
    if (i < 1 || i > static_cast<long>(N)) detail::index_failure(name_, 1, i, 1, static_cast<long>(N));
#endif
    return static_cast<std::size_t>(i - 1);
  }

  const char* name_;
  T data_[N]{};
};

}  // namespace ws

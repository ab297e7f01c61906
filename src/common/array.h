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
    shape(o.name_, o.lo_, o.ext_, false);
    copy_from(o);
    return *this;
  }
  Array(Array&&) noexcept = default;
  Array& operator=(Array&&) noexcept = default;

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
    name_ = name;
    lo_ = lo;
    for (int k = 0; k < Rank; ++k) ext_[k] = std::max(0L, ext[k]);
    size_ = detail::checked_element_count(ext_.data(), Rank, sizeof(T));
    long s = 1;
    origin_ = 0;
    for (int k = 0; k < Rank; ++k) {
      stride_[k] = k + 1 == Rank ? step : s;
      origin_ += lo_[k] * stride_[k];
      s *= ext_[k];
    }
    run_ = inner_count(ext_);
    run_step_ = step;
    runs_ = size_ ? ext_[Rank - 1] : 0;
    data_.reset();
    first_ = size_ ? at : nullptr;
    base_ = size_ ? at - origin_ : nullptr;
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
      std::fill(first_, first_ + size_, v);
    else
      fill_blocks(v);
  }
  // Copies the values of an array of the same shape, whatever the layout
  // of either.
  template <long S>
  void copy_from(const Array<T, Rank, S>& o) {
    if (o.lo_ != lo_ || o.ext_ != ext_)
      throw IndexError(std::string("copy between arrays of different shape: ") + name_);
    if (contiguous() && o.contiguous()) {
      std::copy(o.first_, o.first_ + size_, first_);
      return;
    }
    // Runs of the one's last index against the other's: the shorter of
    // the two at a time (a contiguous array is one run).
    const long inner = inner_count(ext_);
    for (long v = 0; v < (size_ ? ext_[Rank - 1] : 0); ++v) {
      const T* from = o.at_last(v, inner);
      std::copy(from, from + inner, at_last(v, inner));
    }
  }

  // Calls f on every element, in index order, whatever the layout.
  template <class F>
  void each(F f) {
    for (long r = 0; r < runs_; ++r)
      for (T *p = first_ + r * run_step_, *e = p + run_; p != e; ++p) f(*p);
  }
  template <class F>
  void each(F f) const {
    for (long r = 0; r < runs_; ++r)
      for (const T *p = first_ + r * run_step_, *e = p + run_; p != e; ++p) f(*p);
  }

  // The elements of the last index's value lower(Rank) + v, which lie
  // together in either layout: inner_count() of them (1 for an array of
  // one index).
  long inner_count() const { return inner_count(ext_); }
  T* last_block(long v) { return at_last(v, inner_count(ext_)); }
  const T* last_block(long v) const { return at_last(v, inner_count(ext_)); }

  // Whether the elements lie in one block in index order, as data(),
  // begin() and end() take them.
  bool contiguous() const { return runs_ <= 1; }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  long extent(int dim) const { return ext_[dim - 1]; }
  long lower(int dim) const { return lo_[dim - 1]; }
  long upper(int dim) const { return lo_[dim - 1] + ext_[dim - 1] - 1; }
  const char* name() const { return name_; }
  // The elements as one block: only for an array that holds its own
  // buffer (checked in checked builds).
  T* data() { return block(); }
  const T* data() const { return block(); }
  T* begin() { return block(); }
  T* end() { return block() + size_; }
  const T* begin() const { return block(); }
  const T* end() const { return block() + size_; }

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
    name_ = name;
    lo_ = lo;
    for (int k = 0; k < Rank; ++k) ext_[k] = std::max(0L, ext[k]);
    size_ = detail::checked_element_count(ext_.data(), Rank, sizeof(T));
    if constexpr (Step != 0) {
      // An array of a fixed step outside the slabs holds its elements
      // that step apart in a buffer of its own.
      const long with_gaps[1] = {ext_[0] * Step};
      stride_[0] = Step;
      origin_ = lo_[0] * Step;
      run_ = 1;
      run_step_ = Step;
      runs_ = static_cast<long>(size_);
      const std::size_t n = size_ ? detail::checked_element_count(with_gaps, 1, sizeof(T)) : 0;
      data_.reset(n ? new_elements(n, true) : nullptr);
      (void)zeroed;
      first_ = data_.get();
      base_ = size_ ? first_ - origin_ : nullptr;
      return;
    }
    long s = 1;
    origin_ = 0;
    for (int k = 0; k < Rank; ++k) {
      stride_[k] = s;
      origin_ += lo_[k] * s;
      s *= ext_[k];
    }
    run_ = static_cast<long>(size_);
    run_step_ = run_;
    runs_ = size_ ? 1 : 0;
    data_.reset(size_ ? new_elements(size_, zeroed) : nullptr);
    first_ = data_.get();
    // The base points at the element whose indexes are all 0, so that an
    // element lies at base_ + sum of index times stride.
    base_ = size_ ? first_ - origin_ : nullptr;
  }

  // fill() of an array that lies in slabs, out of line: a day's clears of
  // the arrays of their own stay short.
  [[gnu::noinline]] void fill_blocks(const T& v) {
    if (run_ == 1) {
      for (T *p = first_, *e = first_ + runs_ * run_step_; p != e; p += run_step_) *p = v;
      return;
    }
    for (long r = 0; r < runs_; ++r) std::fill(first_ + r * run_step_, first_ + r * run_step_ + run_, v);
  }

  // The first element of the last index's value lo + v, whose `inner`
  // elements lie together in either layout.
  T* at_last(long v, long inner) const { return first_ + (contiguous() ? v * inner : v * run_step_); }

  T* block() const {
#ifdef WS_INDEX_CHECKS
    if (!contiguous())
      throw IndexError(std::string("array ") + name_ + " lies with other arrays' values and is no single block");
#endif
    return first_;
  }

  template <class... I>
  long offset(I... idx) const {
    static_assert(sizeof...(I) == Rank, "one index per dimension");
    const long ix[Rank] = {static_cast<long>(idx)...};
#ifdef WS_INDEX_CHECKS
    for (int k = 0; k < Rank; ++k)
      if (ix[k] < lo_[k] || ix[k] >= lo_[k] + ext_[k])
        detail::index_failure(name_, k + 1, ix[k], lo_[k], lo_[k] + ext_[k] - 1);
#endif
    // The first index has stride 1, or the fixed step.
    long off = Step != 0 ? ix[0] * Step : ix[0];
    for (int k = 1; k < Rank; ++k) off += ix[k] * stride_[k];
    return off;
  }

  template <class E, class... J>
  Column<E> column_at(E* base, J... later) const;

  const char* name_ = "(unallocated)";
  std::array<long, Rank> lo_{};
  std::array<long, Rank> ext_{};
  std::array<long, Rank> stride_{};
  long origin_ = 0;
  std::size_t size_ = 0;
  long run_ = 0;       // elements of one block
  long run_step_ = 0;  // elements from one block to the next
  long runs_ = 0;      // blocks: 1 for an array with a buffer of its own
  std::unique_ptr<T[], Release> data_;  // empty for an array laid out in another's memory
  T* first_ = nullptr;                  // the first element
  T* base_ = nullptr;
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
    if (ix[k] < lo_[k] || ix[k] >= lo_[k] + ext_[k])
      detail::index_failure(name_, k + 1, ix[k], lo_[k], lo_[k] + ext_[k] - 1);
#endif
    off += ix[k] * stride_[k];
  }
  return Column<E>(base + off, name_, lo_[0], lo_[0] + ext_[0] - 1);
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

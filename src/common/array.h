// Multi-dimensional arrays of the model state.
//
// One contiguous buffer, the first index varying fastest, every index
// from 1 unless a lower bound is given.  Shapes are fixed once, at
// start-up; nothing is reallocated during a run.  In checked builds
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

template <class T, int Rank>
class Array {
  static_assert(Rank >= 1 && Rank <= 4, "arrays have one to four indexes");

 public:
  using value_type = T;

  Array() = default;
  Array(const Array& o) { *this = o; }
  Array& operator=(const Array& o) {
    if (this == &o) return *this;
    name_ = o.name_;
    lo_ = o.lo_;
    ext_ = o.ext_;
    stride_ = o.stride_;
    origin_ = o.origin_;
    size_ = o.size_;
    data_.reset(size_ ? new_elements(size_, false) : nullptr);
    std::copy(o.data_.get(), o.data_.get() + size_, data_.get());
    set_base();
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
    name_ = name;
    lo_ = lo;
    for (int k = 0; k < Rank; ++k) ext_[k] = std::max(0L, ext[k]);
    size_ = detail::checked_element_count(ext_.data(), Rank, sizeof(T));
    long s = 1;
    origin_ = 0;
    for (int k = 0; k < Rank; ++k) {
      stride_[k] = s;
      origin_ += lo_[k] * s;
      s *= ext_[k];
    }
    data_.reset(size_ ? new_elements(size_, true) : nullptr);
    set_base();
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

  void fill(const T& v) { std::fill(data_.get(), data_.get() + size_, v); }
  // Copies the values of an array of the same shape.
  void copy_from(const Array& o) {
    if (o.size_ != size_) throw IndexError(std::string("copy between arrays of different shape: ") + name_);
    std::copy(o.data_.get(), o.data_.get() + size_, data_.get());
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  long extent(int dim) const { return ext_[dim - 1]; }
  long lower(int dim) const { return lo_[dim - 1]; }
  long upper(int dim) const { return lo_[dim - 1] + ext_[dim - 1] - 1; }
  const char* name() const { return name_; }
  T* data() { return data_.get(); }
  const T* data() const { return data_.get(); }
  T* begin() { return data_.get(); }
  T* end() { return data_.get() + size_; }
  const T* begin() const { return data_.get(); }
  const T* end() const { return data_.get() + size_; }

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

  // The base points at the element whose indexes are all 0, so that an
  // element lies at base_ + sum of index times stride; the first index's
  // stride is 1 and needs no multiply.
  void set_base() { base_ = size_ ? data_.get() - origin_ : nullptr; }

  template <class... I>
  long offset(I... idx) const {
    static_assert(sizeof...(I) == Rank, "one index per dimension");
    const long ix[Rank] = {static_cast<long>(idx)...};
#ifdef WS_INDEX_CHECKS
    for (int k = 0; k < Rank; ++k)
      if (ix[k] < lo_[k] || ix[k] >= lo_[k] + ext_[k])
        detail::index_failure(name_, k + 1, ix[k], lo_[k], lo_[k] + ext_[k] - 1);
#endif
    long off = ix[0];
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
  std::unique_ptr<T[], Release> data_;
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

template <class T, int Rank>
template <class E, class... J>
Column<E> Array<T, Rank>::column_at(E* base, J... later) const {
  static_assert(sizeof...(J) == Rank - 1, "a column fixes every index but the first");
  const long ix[Rank] = {0, static_cast<long>(later)...};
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

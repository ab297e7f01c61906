/*
 * Raises index errors with readable bounds, and counts a shape's elements while refusing sizes
 * that overflow.
 */
#include "common/array.h"

#include <limits>

namespace ws::detail {

void index_failure(const char* name, int dim, long index, long lo, long hi) {
  throw IndexError(std::string("index ") + std::to_string(index) + " of dimension " + std::to_string(dim) +
                   " of array " + name + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
}

std::size_t checked_element_count(const long* extents, int rank, std::size_t elem_size) {
  std::size_t n = 1;
  for (int k = 0; k < rank; ++k) {
    if (__builtin_mul_overflow(n, static_cast<std::size_t>(extents[k]), &n))
      throw AllocationError(kAllocationOverflow);
  }
  std::size_t bytes;
  // The byte size must also fit ptrdiff_t, so pointer differences within the array stay
  // representable; extents 14 and 10000 of 4-byte elements give 560000 bytes.
  if (__builtin_mul_overflow(n, elem_size, &bytes) ||
      bytes > static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max()))
    throw AllocationError(kAllocationOverflow);
  return n;
}

}  // namespace ws::detail

// A run of values in memory that a read fills, or a write takes, as
// consecutive items of one record: n values starting at p, stride
// elements apart.  So a monthly column of an array is
// items(&m.tmpmx(1, i), 12), and a row of an array whose first index
// runs to 3 is items(&a(1, j), n, 3).
#pragma once

#include <type_traits>

namespace ws {

template <class T>
struct ItemList {
  T* p;
  long n;
  long stride;

  T& operator[](long k) const { return p[k * stride]; }
  long size() const { return n > 0 ? n : 0; }
};

template <class T>
ItemList<T> items(T* p, long n, long stride = 1) {
  return ItemList<T>{p, n, stride};
}

template <class T>
struct is_item_list : std::false_type {};
template <class T>
struct is_item_list<ItemList<T>> : std::true_type {};
template <class T>
inline constexpr bool is_item_list_v = is_item_list<std::remove_cvref_t<T>>::value;

}  // namespace ws

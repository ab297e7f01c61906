#pragma once

namespace ws {

template <class T> struct ItemList { T* p; long n; long stride; };
template <class T> ItemList<T> items(T* p, long n, long stride = 1) { return ItemList<T>{p, n, stride}; }   // n values from p, stride apart

}  // namespace ws

// Setting whole variables of the model state at once: arrays and tables
// over their whole allocated extent, scalars by value.
#pragma once

#include <type_traits>

namespace ws {

template <class T>
void set_all(T& v, int value) {
  if constexpr (std::is_arithmetic_v<T>)
    v = static_cast<T>(value);
  else
    v.fill(static_cast<typename T::value_type>(value));
}

// Every variable named becomes 0.
template <class... T>
void clear(T&... v) {
  (set_all(v, 0), ...);
}

// Every variable named becomes 1.
template <class... T>
void set_one(T&... v) {
  (set_all(v, 1), ...);
}

}  // namespace ws

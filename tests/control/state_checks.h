// Checks over whole arrays of the model state.
#pragma once

namespace ws {

// True when every element of an array or table holds the value.
template <class A, class V>
bool all_equal(const A& a, const V& v) {
  for (const auto& x : a)
    if (!(x == v)) return false;
  return true;
}

}  // namespace ws

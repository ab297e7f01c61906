// A model-state record with the dimension counts of a small project, as
// the counting pass would leave them, for the allocation tests.
#pragma once

#include <memory>
#include <vector>

#include "state/allocate.h"
#include "state/model.h"

namespace ws {

// One HRU in one subbasin, every other count at its least value.
inline std::unique_ptr<Model> counted_model() {
  auto m = std::make_unique<Model>();
  m->mhru = 1;
  m->msub = 1;
  m->mch = 1;
  m->mres = 1;
  m->mlyr = 4;
  m->mhyd = 2;
  m->mcmd = 2;
  m->mcr = 2;
  m->iopera = 1;
  m->mpst = 1;
  m->mcrdb = 1;
  m->mfdb = 1;
  m->mpdb = 1;
  m->mtil = 1;
  m->mudb = 1;
  m->msdb = 0;
  m->mrech = 1;
  m->mrecd = 1;
  m->mrecm = 1;
  m->mrecy = 1;
  m->mrecc = 1;
  m->mpilo = 0;
  m->mru = 1;
  m->mrg = 1;
  m->myr = 2;
  m->nstep = 2;
  return m;
}

// The extents of an array, first index first.
template <class T, int R, long S>
std::vector<long> shape(const Array<T, R, S>& a) {
  std::vector<long> s;
  for (int k = 1; k <= R; ++k) s.push_back(a.extent(k));
  return s;
}

// The elements of an array in index order, whatever its layout.
template <class A>
std::vector<typename A::value_type> elements(const A& a) {
  std::vector<typename A::value_type> v;
  a.each([&](const auto& x) { v.push_back(x); });
  return v;
}

// True when two arrays hold the same elements in the same order.
template <class A, class B>
bool same_elements(const A& a, const B& b) {
  return elements(a) == elements(b);
}

// True when every element of an array or table holds the value.
template <class A, class V>
bool all_equal(const A& a, const V& v) {
  bool all = true;
  a.each([&](const auto& x) { all = all && x == v; });
  return all;
}

}  // namespace ws

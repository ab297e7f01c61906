// The column views the soil layer loops take of the model arrays: the
// element col(i) is the array's element (i, j, ...) for reading and
// writing, for every rank and lower bound, and a checked build catches an
// index out of range when the view is taken and when it is used.
#include <gtest/gtest.h>

#include <string>

#include "common/array.h"

namespace ws {
namespace {

TEST(LayerColumn, ElementIsTheArraysElementForEveryRankAndLowerBound) {
  Array<float, 1> a1;
  a1.allocate("pstsol", 4);
  Array<float, 2> a2;
  a2.allocate("sol_no3", 5, 3);
  Array<int, 3> a3;
  a3.allocate_bounds("sol_pst", {1, 1, 0}, {2, 3, 4});  // last index from 0
  int v = 0;
  for (float& x : a1) x = static_cast<float>(++v);
  for (float& x : a2) x = static_cast<float>(++v);
  for (int& x : a3) x = ++v;

  const auto c1 = a1.column();
  for (long i = 1; i <= 4; ++i) EXPECT_EQ(&c1(i), &a1(i));
  for (long j = 1; j <= 3; ++j) {
    const auto c2 = a2.column(j);
    const Array<float, 2>& const_a2 = a2;
    const auto read_only = const_a2.column(j);
    for (long i = 1; i <= 5; ++i) {
      EXPECT_EQ(&c2(i), &a2(i, j)) << i << ' ' << j;
      EXPECT_EQ(read_only(i), a2(i, j));
    }
  }
  for (long j = 1; j <= 3; ++j) {
    for (long l = 0; l <= 3; ++l) {
      const auto c3 = a3.column(j, l);
      for (long i = 1; i <= 2; ++i) EXPECT_EQ(&c3(i), &a3(i, j, l)) << i << ' ' << j << ' ' << l;
    }
  }
  // A write through the view is the array's.
  a2.column(2)(4) = -7;
  EXPECT_EQ(a2(4, 2), -7);
}

#ifdef WS_INDEX_CHECKS
TEST(LayerColumn, CheckedBuildCatchesEveryIndexOutOfRange) {
  Array<float, 2> a2;
  a2.allocate("sol_no3", 5, 3);
  const auto c = a2.column(3);
  try {
    c(6) = 0;
    FAIL() << "no error";
  } catch (const IndexError& e) {
    const std::string msg = e.what();
    EXPECT_NE(msg.find("sol_no3"), std::string::npos) << msg;
    EXPECT_NE(msg.find("index 6 of dimension 1"), std::string::npos) << msg;
  }
  EXPECT_THROW(c(0), IndexError);
  EXPECT_THROW(a2.column(0), IndexError);
  EXPECT_THROW(a2.column(4), IndexError);

  Array<float, 3> a3;
  a3.allocate_bounds("sol_pst", {1, 1, 0}, {2, 3, 4});
  EXPECT_NO_THROW(a3.column(1, 0));
  EXPECT_THROW(a3.column(1, 4), IndexError);
  EXPECT_THROW(a3.column(0, 2), IndexError);
  try {
    a3.column(2, -1);
    FAIL() << "no error";
  } catch (const IndexError& e) {
    const std::string msg = e.what();
    EXPECT_NE(msg.find("index -1 of dimension 3"), std::string::npos) << msg;
  }
}
#endif

}  // namespace
}  // namespace ws

#include "common/array.h"

#include <gtest/gtest.h>

namespace ws {
namespace {

TEST(Array, FirstIndexVariesFastestFromOne) {
  Array<float, 2> a;
  a.allocate("sol_no3", 3, 4);
  EXPECT_EQ(a.size(), 12u);
  a(1, 1) = 1;
  a(2, 1) = 2;
  a(1, 2) = 4;
  a(3, 4) = 12;
  EXPECT_EQ(a.data()[0], 1);
  EXPECT_EQ(a.data()[1], 2);
  EXPECT_EQ(a.data()[3], 4);
  EXPECT_EQ(a.data()[11], 12);
}

TEST(Array, LowerBoundZeroOnSecondIndex) {
  Array<float, 2> h;
  h.allocate_bounds("hrnopcp", {1, 0}, {2, 3});
  EXPECT_EQ(h.lower(2), 0);
  EXPECT_EQ(h.upper(2), 2);
  h(1, 0) = 5;
  h(2, 2) = 7;
  EXPECT_EQ(h.data()[0], 5);
  EXPECT_EQ(h.data()[5], 7);
}

TEST(Array, ThreeIndexesAndNegativeExtent) {
  Array<int, 3> a;
  a.allocate("hrupstd", 2, 4, 3);
  a(2, 4, 3) = 9;
  EXPECT_EQ(a.data()[23], 9);
  Array<float, 1> e;
  e.allocate("empty", -5);
  EXPECT_EQ(e.size(), 0u);
  EXPECT_TRUE(e.empty());
}

TEST(Array, FillCopyAndValueInitialised) {
  Array<double, 2> a, b;
  a.allocate("a", 2, 2);
  b.allocate("b", 2, 2);
  for (double v : a) EXPECT_EQ(v, 0.0);
  a.fill(3.5);
  b.copy_from(a);
  EXPECT_EQ(b(2, 2), 3.5);
  Array<double, 2> c = a;
  a(1, 1) = 1;
  EXPECT_EQ(c(1, 1), 3.5);
}

#ifdef WS_INDEX_CHECKS
TEST(Array, IndexOutsideBoundsNamesArrayIndexAndExtent) {
  Array<float, 2> a;
  a.allocate("sol_no3", 3, 4);
  try {
    a(4, 1) = 0;
    FAIL() << "no error";
  } catch (const IndexError& e) {
    std::string msg = e.what();
    EXPECT_NE(msg.find("sol_no3"), std::string::npos) << msg;
    EXPECT_NE(msg.find("index 4 of dimension 1"), std::string::npos) << msg;
    EXPECT_NE(msg.find("1..3"), std::string::npos) << msg;
  }
  EXPECT_THROW(a(1, 0), IndexError);
  EXPECT_THROW(a(1, 5), IndexError);
}
#endif

TEST(Array, SizeOverflowAndExhaustedMemoryGiveTheirMessages) {
  Array<double, 3> a;
  try {
    a.allocate("huge", 1L << 40, 1L << 40, 1L << 20);
    FAIL();
  } catch (const AllocationError& e) {
    EXPECT_STREQ(e.what(), kAllocationOverflow);
  }
}

}  // namespace
}  // namespace ws

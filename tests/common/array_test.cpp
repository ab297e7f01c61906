#include "common/array.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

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

// What an access reads, the base and the later strides, is all an array
// holds beside a pointer to its layout; moves hand the layout over and
// leave an unallocated array, copies take one of their own.
TEST(Array, MovesHandTheLayoutOverAndCopiesTakeTheirOwn) {
  static_assert(sizeof(Array<float, 1>) == 2 * sizeof(void*));
  static_assert(sizeof(Array<float, 3>) == 4 * sizeof(void*));
  Array<float, 2> a;
  EXPECT_STREQ(a.name(), "(unallocated)");
  EXPECT_EQ(a.size(), 0u);
  a.allocate_bounds("sol_st", {1, 0}, {3, 2});
  a(3, 1) = 7;
  Array<float, 2> b(std::move(a));
  EXPECT_STREQ(b.name(), "sol_st");
  EXPECT_EQ(b.lower(2), 0);
  EXPECT_EQ(b(3, 1), 7);
  EXPECT_STREQ(a.name(), "(unallocated)");  // NOLINT(bugprone-use-after-move): moved-from arrays are empty
  EXPECT_TRUE(a.empty());
  Array<float, 2> c;
  c.allocate("other", 1, 1);
  c = std::move(b);
  EXPECT_EQ(c(3, 1), 7);
  EXPECT_EQ(c.extent(1), 3);
  Array<float, 2> d = c;
  d(3, 1) = 8;
  EXPECT_EQ(c(3, 1), 7);
  EXPECT_STREQ(d.name(), "sol_st");
  c = Array<float, 2>();
  EXPECT_TRUE(c.empty());
  EXPECT_EQ(d(3, 1), 8);
  a.allocate("again", 2, 2);  // a moved-from array takes a new shape
  a(2, 2) = 1;
  EXPECT_EQ(a.size(), 4u);
#ifdef WS_INDEX_CHECKS
  EXPECT_THROW(c(1, 0), IndexError);
#endif
}

#ifdef WS_INDEX_CHECKS
// Arrays laid out object by object in one shared block: three objects'
// slabs of 16 floats, a layer array of 3 per object at the slab's head and
// a value of a fixed step behind it.
TEST(Array, ArraysSharingSlabsKeepTheirIndexesFillsAndCopies) {
  constexpr long kSlab = 16;
  std::vector<float> block(3 * kSlab, -1.0f);
  Array<float, 2> layers;
  layers.place_bounds("sol_no3", {1, 1}, {3, 3}, block.data(), kSlab);
  Array<float, 1, kSlab> value;
  value.place_bounds("surfq", {1}, {3}, block.data() + 3, kSlab);
  EXPECT_FALSE(layers.contiguous());
  EXPECT_EQ(layers.inner_count(), 3);
  EXPECT_EQ(value.inner_count(), 1);

  for (int j = 1; j <= 3; ++j) {
    value(j) = 10.0f * j;
    for (int k = 1; k <= 3; ++k) layers(k, j) = static_cast<float>(10 * j + k);
  }
  // Object j's values lie together in its slab, its layers side by side.
  for (int j = 1; j <= 3; ++j) {
    EXPECT_EQ(&layers(1, j), block.data() + (j - 1) * kSlab);
    EXPECT_EQ(&layers(3, j), &layers(1, j) + 2);
    EXPECT_EQ(&value(j), block.data() + (j - 1) * kSlab + 3);
    EXPECT_EQ(layers.last_block(j - 1), &layers(1, j));
  }
  // Whole-array work leaves the rest of each slab alone.
  std::vector<float> seen;
  layers.each([&](float v) { seen.push_back(v); });
  EXPECT_EQ(seen, (std::vector<float>{11, 12, 13, 21, 22, 23, 31, 32, 33}));
  value.fill(0.5f);
  for (int j = 1; j <= 3; ++j) {
    EXPECT_EQ(value(j), 0.5f);
    EXPECT_EQ(block[(j - 1) * kSlab + 4], -1.0f);
  }
  // Copies to and from arrays of their own, either way.
  Array<float, 2> own;
  own.allocate("copy", 3, 3);
  own.copy_from(layers);
  EXPECT_EQ(own.data()[0], 11);
  EXPECT_EQ(own.data()[8], 33);
  own(2, 2) = -22;
  layers.copy_from(own);
  EXPECT_EQ(layers(2, 2), -22);
  EXPECT_EQ(block[kSlab + 1], -22);
  EXPECT_EQ(block[kSlab + 3], 0.5f);
  const Array<float, 2> copied = layers;  // a copy holds a buffer of its own
  EXPECT_TRUE(copied.contiguous());
  EXPECT_EQ(copied(3, 3), 33);
  Array<float, 1> plain;
  plain.allocate("plain", 3);
  plain.copy_from(value);
  EXPECT_EQ(plain(3), 0.5f);
  Array<float, 2> other;
  other.allocate("other", 3, 2);
  EXPECT_THROW(other.copy_from(layers), IndexError);

  // An array laid out by its middle index (pesticide, object, layer): each
  // object's pesticides of its layers lie together behind the other values
  // of its slab; whole-array work goes in index order all the same.
  Array<float, 3> pst;
  pst.place_by_middle("sol_pst", {1, 1, 1}, {2, 3, 2}, block.data() + 4, kSlab);
  for (int l = 1; l <= 2; ++l)
    for (int j = 1; j <= 3; ++j)
      for (int k = 1; k <= 2; ++k) pst(k, j, l) = static_cast<float>(100 * l + 10 * j + k);
  for (int j = 1; j <= 3; ++j) {
    EXPECT_EQ(&pst(1, j, 1), block.data() + (j - 1) * kSlab + 4);
    EXPECT_EQ(&pst(2, j, 2), &pst(1, j, 1) + 3);
    EXPECT_EQ(pst.column(j, 2)(2), pst(2, j, 2));
  }
  EXPECT_EQ(layers(3, 3), 33);  // the neighbours keep their values
  EXPECT_EQ(value(3), 0.5f);
  seen.clear();
  pst.each([&](float v) { seen.push_back(v); });
  EXPECT_EQ(seen, (std::vector<float>{111, 112, 121, 122, 131, 132, 211, 212, 221, 222, 231, 232}));
  Array<float, 3> pst_own = pst;
  EXPECT_TRUE(pst_own.contiguous());
  EXPECT_EQ(pst_own.data()[5], 132);
  pst_own(2, 3, 1) = -1;
  pst.copy_from(pst_own);
  EXPECT_EQ(pst(2, 3, 1), -1);
  EXPECT_EQ(block[2 * kSlab + 5], -1);
  pst.fill(0);
  EXPECT_EQ(pst(2, 3, 2), 0);
  EXPECT_EQ(block[2 * kSlab + 3], 0.5f);
  EXPECT_EQ(block[2 * kSlab + 8], -1.0f);
  EXPECT_THROW(pst.last_block(0), std::logic_error);

  // An array of a fixed step allocated by itself keeps the step.
  Array<int, 1, 4> alone;
  alone.allocate("alone", 5);
  alone.fill(3);
  alone(5) = 7;
  EXPECT_EQ(&alone(2) - &alone(1), 4);
  long sum = 0;
  alone.each([&](int v) { sum += v; });
  EXPECT_EQ(sum, 19);
#ifdef WS_INDEX_CHECKS
  EXPECT_THROW(value(4), IndexError);
  EXPECT_THROW(layers(1, 0), IndexError);
  EXPECT_THROW(static_cast<void>(layers.data()), IndexError);
#endif
}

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

/*
 * Pins down blank padding, cutting and comparison of fixed-width strings, and the in-place
 * lower-casing and left adjustment done by caps.
 */
#include "common/fixed_string.h"

#include <gtest/gtest.h>

namespace ws {
namespace {

TEST(FixedString, PadsCutsAndComparesBlankPadded) {
  FixedString<5> s("ab");
  EXPECT_EQ(s.view(), "ab   ");
  s = "abcdefg";
  EXPECT_EQ(s.view(), "abcde");
  EXPECT_TRUE(FixedString<4>("AGRL") == "AGRL  ");
  EXPECT_TRUE(FixedString<4>("AGRL") == FixedString<8>("AGRL"));
  // Blank padding makes the left side "AGR ", whose fourth character differs from L, so a shared
  // prefix is not enough.
  EXPECT_FALSE(FixedString<4>("AGR") == "AGRL");
  EXPECT_TRUE(FixedString<13>().blank());
}

TEST(Caps, LowerCasesAndLeftAdjusts) {
  // Each out spans all 13 columns because view() keeps trailing blanks; the bytes \xc3\x84 must
  // pass through unchanged.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"  Sub1.SUB   ", "sub1.sub     "},
      {"000010001.hru", "000010001.hru"},
      {"   abc123    ", "abc123       "},
      {"A_Z-\xc3\x84.TXT   ", "a_z-\xc3\x84.txt   "},
      {"             ", "             "},
  };
  for (const Case& c : cases) {
    FixedString<13> f(c.in);
    caps(f);
    EXPECT_EQ(f.view(), c.out) << c.in;
  }
}

}  // namespace
}  // namespace ws

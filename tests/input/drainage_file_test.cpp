/*
 * Feeds small subsurface-drainage texts to readsdr and compares the six parameters of HRU 1
 * afterwards. Each case writes its text to a scratch file, opens it on the record's stream and
 * runs the reader on a new record whose values start at 0. A block is a title and six values, and
 * a later block replaces values one by one, so a block cut short leaves the remaining ones as they
 * were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/hru_files_fixture.h"
#include "input/subbasin_readers.h"

namespace ws::hru_test {
namespace {

using Floats = std::vector<float>;

// The six drainage parameters of HRU 1: re, sdrain, drain_co, pc, latksatf, sstmaxd.
Floats drainage(const Model& m) {
  return {m.re(1), m.sdrain(1), m.drain_co(1), m.pc(1), m.latksatf(1), m.sstmaxd(1)};
}

TEST(DrainageFile, BlocksOfSevenLines) {
  const std::string block = fixture("drainage_file/tile_drains.sdr");
  struct Case {
    const char* name;
    std::string text;
    Floats expected;
  };
  const Case cases[] = {
      {"one block", block, {5.1f, 20000, 12.7f, 1, 1.5f, 10}},
      {"a title line after the block", block + " second block\n", {5.1f, 20000, 12.7f, 1, 1.5f, 10}},
      {"a second block cut off after its first value", block + " second block\n 8.0\n",
       {8, 20000, 12.7f, 1, 1.5f, 10}},
      {"a full second block of other values",
       block + " second block\n 6\n 15000\n 10\n 2\n 1.2\n 5\n", {6, 15000, 10, 2, 1.2f, 5}},
      {"a block cut off", first_lines(block, 4), {5.1f, 20000, 12.7f, 0, 0, 0}},
      {"a title only", first_lines(block, 1), {0, 0, 0, 0, 0, 0}},
      {"an empty file", "", {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = hru_model();
    ScratchFiles files;
    m->io.hru_sdr.open(files.write("test.sdr", c.text));
    readsdr(*m);
    EXPECT_EQ(drainage(*m), c.expected);
    EXPECT_FALSE(m->io.hru_sdr.is_open());
    // hru_model selects HRU 1, so the entry of HRU 2 must stay at 0.
    EXPECT_EQ(m->re(2), 0);
  }
}

}  // namespace
}  // namespace ws::hru_test

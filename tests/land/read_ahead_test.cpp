// The read-ahead of the HRU loop, which large projects take (their slabs
// come from memory): the example run with it gives the same state as
// without, and in checked builds every line it asks for is an element of
// its array.
#include <gtest/gtest.h>

#include <vector>

#include "control/command_dispatcher.h"
#include "land/example_run.h"
#include "state/state_fixture.h"

namespace ws {
namespace {

struct Ending {
  bool ahead = false;
  std::vector<real> soil_water, soil_no3, soil_pesticide, runoff, hru_years;
  std::vector<integer> operation, practice;
};

void subbasin_reading_ahead(Model& m, void* context) {
  m.hru_slabs.ahead = static_cast<Ending*>(context)->ahead;
  subbasin_command(m);
}

Ending run(bool ahead) {
  Ending e;
  e.ahead = ahead;
  simulate_example("read_ahead", subbasin_reading_ahead, &e, {}, "small_watershed", {}, [&](Model& m) {
    e.soil_water = elements(m.sol_st);
    e.soil_no3 = elements(m.sol_no3);
    e.soil_pesticide = elements(m.sol_pst);
    e.runoff = elements(m.surfq);
    e.hru_years = elements(m.hruyro);
    e.operation = elements(m.nop);
    e.practice = elements(m.ioper);
  });
  return e;
}

TEST(ReadAhead, TheExampleEndsAsWithout) {
  const Ending plain = run(false), ahead = run(true);
  ASSERT_FALSE(plain.soil_water.empty());
  EXPECT_EQ(ahead.soil_water, plain.soil_water);
  EXPECT_EQ(ahead.soil_no3, plain.soil_no3);
  EXPECT_EQ(ahead.soil_pesticide, plain.soil_pesticide);
  EXPECT_EQ(ahead.runoff, plain.runoff);
  EXPECT_EQ(ahead.hru_years, plain.hru_years);
  EXPECT_EQ(ahead.operation, plain.operation);
  EXPECT_EQ(ahead.practice, plain.practice);
}

}  // namespace
}  // namespace ws

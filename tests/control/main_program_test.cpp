// The set-up of an execution by the programs' entry point.
#include "control/main_program.h"

#include <gtest/gtest.h>

#include <cfenv>

#include "control_fixture.h"

namespace ws {
namespace {

// The checked build's programs stop at an invalid operation, a division
// by zero or an overflow: the run's set-up switches the traps on before
// anything else, so they hold for a run that ends at once as well.  The
// other builds leave the environment as it is.
TEST(RunProgram, TheCheckedBuildTrapsInvalidOperationsDivisionsByZeroAndOverflows) {
  fedisableexcept(FE_ALL_EXCEPT);
  int status = 0, traps = 0;
  {
    InScratchDir d("run_traps");  // no file.cio: the run ends on its first read
    status = run_program(false);
    traps = fegetexcept();
    fedisableexcept(FE_ALL_EXCEPT);
  }
  EXPECT_NE(status, 0);
#if WS_FLOATING_POINT_TRAPS
  EXPECT_EQ(traps, FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
#else
  EXPECT_EQ(traps, 0);
#endif
}

}  // namespace
}  // namespace ws

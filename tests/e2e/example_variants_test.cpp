// Whole runs of the example variants: the hourly Green-Ampt run of the
// small watershed with measured hourly rain, and the small watershed
// routed through landscape units.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/run_helpers.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

TEST(ExampleVariants, RunToTheEnd) {
  for (const char* name : {"small_watershed_subdaily", "landscape_units"}) {
    SCOPED_TRACE(name);
    ScratchDir dir(name);
    dir.copy_project(fs::path(WS_SOURCE_DIR) / "examples" / name);
    const RunResult r = run_in(dir.path, WS_MODEL_EXE);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(slurp(dir.path / "fin.fin"), " Execution successful\n");
    EXPECT_NE(r.out.find("  Executing year    3\n"), std::string::npos) << r.out;
    const std::string reach = slurp(dir.path / "output.rch");
    EXPECT_GT(reach.size(), 1000u);
    EXPECT_EQ(reach.find("NaN"), std::string::npos);
    EXPECT_EQ(reach.find("nan"), std::string::npos);
  }
}

}  // namespace
}  // namespace ws

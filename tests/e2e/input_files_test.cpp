// No run changes its input: a file named like a report, the completion
// marker or a save file ends the run at the line that names it, before
// any report is created, and every input is left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "e2e/mutations.h"
#include "e2e/run_helpers.h"

namespace ws {
namespace {

namespace fs = std::filesystem;
namespace mu = ws::mutation;

// Maps each regular file directly in the directory to its full bytes; subdirectories are not
// entered, so a change inside one would go unnoticed.
std::map<std::string, std::string> contents(const fs::path& dir) {
  std::map<std::string, std::string> c;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) c[e.path().filename().string()] = slurp(e.path());
  return c;
}

TEST(InputFiles, AnInputNamedLikeAFileTheRunWritesEndsTheRunUntouched) {
  struct Case {
    const char* project;
    // Applied to the scratch copy only. The rename helper changes the name in the file that refers
    // to it and moves the input itself if it exists, padding a shorter name with blanks: "hyd.out"
    // over "pcp1.pcp" gets one, so later columns stay put.
    std::function<void(const fs::path&)> edit;
    // The whole of standard error but its final line feed; the line number in it depends on the
    // example's layout, so adding lines to that example breaks the case.
    std::string message;
  } cases[] = {
      {"small_watershed", [](const fs::path& d) { mu::rename_input(d, "file.cio", "pcp1.pcp", "hyd.out"); },
       "file.cio, line 35: the file named here has the name of a report of the run, which would replace it: "
       "\"hyd.out\""},
      {"small_watershed", [](const fs::path& d) { mu::rename_input(d, "000030000.res", "res1mon.dat", "output.rsv"); },
       "000030000.res, line 24: the file named here has the name of a report of the run, which would replace it: "
       "\"output.rsv\""},
      {"small_watershed", [](const fs::path& d) { mu::rename_input(d, "000010000.sub", "000010000.pnd", "fin.fin"); },
       "000010000.sub, line 31: the file named here has the name of the completion marker of the run: "
       "\"fin.fin\""},
      {"small_watershed_subdaily",
       [](const fs::path& d) { mu::rename_input(d, "000020000.pnd", "000020000.rib", "bmp-ri.out"); },
       "000020000.pnd, line 55: the file named here has the name of a report of the run, which would replace it: "
       "\"bmp-ri.out\""},
      {"small_watershed", mu::save_named("000010000.pnd"),
       "fig.fig, line 26: the save file is an input file of the run and would be overwritten: \"000010000.pnd\""},
      {"small_watershed", mu::save_named("lup.dat"),
       "fig.fig, line 26: the save file is an input file of the run and would be overwritten: \"lup.dat\""},
      {"small_watershed", mu::save_named("res1mon.dat"),
       "fig.fig, line 26: the save file is an input file of the run and would be overwritten: \"res1mon.dat\""},
      {"small_watershed", mu::save_named("basins.wwq"),
       "fig.fig, line 26: the save file is an input file of the run and would be overwritten: \"basins.wwq\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ScratchDir dir("input_names");
    dir.copy_project(fs::path(WS_SOURCE_DIR) / "examples" / c.project);
    // Shortens the run to one year by overwriting a number in place, which leaves the line numbers
    // in the expected messages valid.
    mu::set_first_number(dir.path / "file.cio", 8, "1");
    c.edit(dir.path);
    // Taken after both edits, so that only what the program does can make a difference.
    const auto before = contents(dir.path);
    const RunResult r = run_in(dir.path, WS_MODEL_EXE);
    EXPECT_NE(r.status, 0);
    // Equality, not a search: a second message or a warning before this one fails the case too.
    EXPECT_EQ(r.err, c.message + "\n");
    // Comparing whole maps catches a new report as an extra name, a removed input as a lacking one
    // and an overwritten input by its bytes.
    EXPECT_EQ(contents(dir.path), before) << "the run created or changed a file";
  }
}

}  // namespace
}  // namespace ws

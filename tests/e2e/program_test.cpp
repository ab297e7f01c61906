// Whole runs of the two programs in scratch directories.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/run_helpers.h"

namespace ws {
namespace {

TEST(Program, EmptyDirectoryShowsBannerAndClearErrorWithoutFinFin) {
  for (const char* exe : {WS_MODEL_EXE, WS_COUPLED_EXE}) {
    ScratchDir dir("empty");
    // A marker of an earlier execution must not survive a failed run.
    std::ofstream(dir.path / "fin.fin") << " Execution successful\n";
    RunResult r = run_in(dir.path, exe);
    EXPECT_NE(r.status, 0) << exe;
    EXPECT_EQ(r.out.substr(0, std::string(kBanner).size()), kBanner) << exe;
    EXPECT_NE(r.err.find("file.cio"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("does not exist"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path / "fin.fin"));
    EXPECT_FALSE(std::filesystem::exists(dir.path / "file.cio")) << "a missing input must not be created";
  }
}

TEST(Program, BannerLinesHaveTheirExactWidths) {
  std::istringstream in(kBanner);
  std::string line;
  const std::size_t widths[] = {39, 37, 17, 38, 46, 0};
  for (std::size_t w : widths) {
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line.size(), w) << line;
  }
}

}  // namespace
}  // namespace ws

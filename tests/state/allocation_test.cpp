// The one-time allocation: the coupled program's extra array and the
// removal of its old work files, and the two allocation failures.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "state/allocate.h"
#include "state/model.h"
#include "state_fixture.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

// Runs the test in a scratch working directory.
class InScratchDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("ws_state_" + std::to_string(rd()));
    fs::create_directories(dir_);
    old_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  static void touch(const char* name) { std::ofstream(name) << "1,2,3\n"; }

  fs::path dir_, old_;
};

const char* const kWorkFiles[] = {"Xsim.csv",        "Xsim_db.csv", "XwtrQlty.csv",
                                  "XwtrQlty_db.csv", "ySim.csv",    "ySim_db.csv"};

TEST_F(InScratchDirectory, PlainProgramHasNoPredictionsAndKeepsWorkFiles) {
  for (const char* f : kWorkFiles) touch(f);
  auto m = counted_model();
  m->msub = 4;
  allocate_parms(*m);
  EXPECT_TRUE(m->vol_kovel.empty());
  for (const char* f : kWorkFiles) EXPECT_TRUE(fs::exists(f)) << f;
}

TEST_F(InScratchDirectory, CoupledProgramHasZeroPredictionsAndRemovesOldWorkFiles) {
  for (const char* f : kWorkFiles) touch(f);
  touch("Xsim.csv.keep");
  touch("file_kovel.csv");
  auto m = counted_model();
  m->msub = 4;
  m->coupled = true;
  allocate_parms(*m);
  EXPECT_EQ(shape(m->vol_kovel), (std::vector<long>{9, 4}));
  EXPECT_TRUE(all_equal(m->vol_kovel, 0.0f));
  for (const char* f : kWorkFiles) EXPECT_FALSE(fs::exists(f)) << f;
  EXPECT_TRUE(fs::exists("Xsim.csv.keep"));
  EXPECT_TRUE(fs::exists("file_kovel.csv"));
}

TEST_F(InScratchDirectory, CoupledStartUpGoesOnWithoutWorkFilesOrWithOnesItCannotOpen) {
  auto m = counted_model();
  m->coupled = true;
  allocate_parms(*m);  // none present: nothing to do
  EXPECT_EQ(m->vol_kovel.size(), 9u);

  touch("Xsim.csv");
  fs::create_directory("ySim.csv");      // not a file that can be opened
  const bool can_lock = geteuid() != 0;  // root opens every file
  if (can_lock) {
    touch("XwtrQlty.csv");
    ::chmod("XwtrQlty.csv", 0);
  }
  auto m2 = counted_model();
  m2->coupled = true;
  allocate_parms(*m2);
  EXPECT_FALSE(fs::exists("Xsim.csv"));
  EXPECT_TRUE(fs::is_directory("ySim.csv"));
  if (can_lock) {
    EXPECT_TRUE(fs::exists("XwtrQlty.csv")) << "a file that cannot be opened stays";
  }
}

// A combined extent that cannot be represented ends the run before any
// array is allocated.
TEST(AllocationFailure, ExtentOverflowGivesTheOverflowMessage) {
  struct Case {
    const char* what;
    void (*counts)(Model&);
  } cases[] = {
      {"4 x nstep", [](Model& m) { m.nstep = INT_MAX / 2; }},
      {"nstep + 1", [](Model& m) { m.nstep = INT_MAX; }},
      {"msdb + 1", [](Model& m) { m.msdb = INT_MAX; }},
      {"msub + 1", [](Model& m) { m.msub = INT_MAX; }},
  };
  for (const Case& c : cases) {
    auto m = counted_model();
    c.counts(*m);
    try {
      allocate_parms(*m);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const AllocationError& e) {
      EXPECT_STREQ(e.what(), "Integer overflow when calculating the amount of memory to allocate") << c.what;
    }
    EXPECT_TRUE(m->sol_no3.empty()) << c.what;
  }
}

// Counts whose arrays are representable but far beyond any memory: the
// monthly inflow records of 2^30 files over 2^20 years.
TEST(AllocationFailure, ExhaustedMemoryGivesTheMemoryMessage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer ends the process on a failed allocation instead of reporting it";
#else
  auto m = counted_model();
  m->mrecm = 1 << 30;
  m->myr = 1 << 20;
  try {
    allocate_parms(*m);
    FAIL() << "no error";
  } catch (const AllocationError& e) {
    EXPECT_STREQ(e.what(), "Allocation would exceed memory limit");
  }
#endif
}

}  // namespace
}  // namespace ws

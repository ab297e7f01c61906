// A model-state record with database tables of given lengths, and a
// scratch working directory for database files, for the database tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/input_error.h"
#include "e2e/run_helpers.h"
#include "state/allocate.h"
#include "state/model.h"
#include "state/state_fixture.h"

namespace ws {

// Largest entry numbers the counting pass found in each database.
struct DatabaseCounts {
  int mcrdb = 40, mtil = 40, mpdb = 40, mfdb = 40, mudb = 40, msdb = 10;
};

inline std::unique_ptr<Model> database_model(const DatabaseCounts& c = {}) {
  auto m = counted_model();
  m->mcrdb = c.mcrdb;
  m->mtil = c.mtil;
  m->mpdb = c.mpdb;
  m->mfdb = c.mfdb;
  m->mudb = c.mudb;
  m->msdb = c.msdb;
  allocate_parms(*m);
  return m;
}

// Each test runs in its own scratch directory, the readers' working
// directory, and returns to the former one at its end.
class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path);
  }
  void TearDown() override { std::filesystem::current_path(home_); }

  static void write(const std::string& name, const std::string& content) {
    std::ofstream(name, std::ios::binary) << content;
  }

  // Copies a file of the example project into the working directory.
  static void copy_example_file(const char* name) {
    std::filesystem::copy_file(std::filesystem::path(WS_SOURCE_DIR) / "examples" / "small_watershed" / name, name,
                               std::filesystem::copy_options::overwrite_existing);
  }

 private:
  ScratchDir dir_{"databases"};
  std::filesystem::path home_;
};

// What a reader printed on standard output, through the model's screen.
template <class F>
std::string screen_output(Model& m, F&& read) {
  m.io.screen.open_standard_output();
  ::testing::internal::CaptureStdout();
  try {
    read();
  } catch (...) {
    ::testing::internal::GetCapturedStdout();
    throw;
  }
  m.io.screen.flush();
  return ::testing::internal::GetCapturedStdout();
}

// The run-ending error of a read; a read that goes through fails the test.
template <class F>
InputError thrown_input_error(F&& read) {
  try {
    read();
  } catch (const InputError& e) {
    return e;
  }
  ADD_FAILURE() << "the read must end the run";
  return InputError("", 0, "", "");
}

}  // namespace ws

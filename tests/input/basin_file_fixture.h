// A model-state record and a scratch working directory for the tests of
// the basin and watershed water-quality readers, which open files
// relative to the working directory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "state/allocate.h"
#include "state/model.h"
#include "state/state_fixture.h"

namespace ws {

// The lines of an input file, numbered from 1, that a test edits before
// writing them out.
struct Lines {
  std::vector<std::string> lines;

  std::string& operator[](int k) { return lines.at(static_cast<std::size_t>(k - 1)); }
  int size() const { return static_cast<int>(lines.size()); }
  // Keeps the first n lines.
  void cut(int n) { lines.resize(static_cast<std::size_t>(n)); }
  std::string text() const {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
  }
};

class InScratchDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("ws_input_" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }

  // A record allocated for three HRUs, as after the counting pass.
  static std::unique_ptr<Model> three_hru_model() {
    auto m = counted_model();
    m->mhru = 3;
    allocate_parms(*m);
    return m;
  }
  static void write(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }
  static std::string slurp(const std::string& name) {
    std::ifstream f(name, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }
  static bool exists(const std::string& name) { return std::filesystem::exists(name); }

  std::filesystem::path dir_, old_;
};

}  // namespace ws

// A coupled model of three subbasins, each with one HRU and its reach, run
// in a scratch working directory with a stand-in for R's front end first
// on PATH.  The stand-in records how it was called and what it was given,
// and writes the prediction, the exit status and the shortened predictor
// file the test asks for.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "coupling/coupling.h"
#include "routing/routing_fixture.h"
#include "state/model.h"

namespace ws {

namespace fs = std::filesystem;

// The stand-in: says "stand-in Rscript ran" on standard output, writes
// "args.txt" one argument a line, "calls.txt" one line a
// run, "stdin.txt" what standard input is, "fds.txt" what every open
// descriptor names; it copies "next_ySim.csv" to "ySim.csv", puts
// "next_kovel.csv" in the place of the reach table, cuts "Xsim.csv" to its
// header when "shorten" exists and exits with the status held in
// "exit_code".
inline constexpr const char* kStandInRscript =
    "#!/bin/sh\n"
    "printf '%s\\n' \"$@\" > args.txt\n"
    "echo call >> calls.txt\n"
    "echo 'stand-in Rscript ran'\n"
    "readlink /proc/$$/fd/0 > stdin.txt\n"
    "for f in /proc/$$/fd/*; do readlink \"$f\"; done > fds.txt\n"
    "[ -f next_ySim.csv ] && cp next_ySim.csv ySim.csv\n"
    "[ -f next_kovel.csv ] && mv next_kovel.csv file_kovel.csv\n"
    "[ -f shorten ] && head -n 1 Xsim.csv > Xsim.tmp && mv Xsim.tmp Xsim.csv\n"
    "exit $(cat exit_code 2>/dev/null || echo 0)\n";

// Prediction lines no reach can receive (a value that is negative, not
// finite or beyond any river's), each with what its warning says.
struct UnsoundPrediction {
  const char* line;
  const char* message;
};
inline constexpr UnsoundPrediction kUnsoundPredictions[] = {
    {"-50,0,0,0,0,0,0,0,0", "predicted FLOW -50 m3/s is negative"},
    {"1e30,0,0,0,0,0,0,0,0", "predicted FLOW 1e+30 m3/s is above 1e+06 m3/s"},
    {"3.4e38,0,0,0,0,0,0,0,0", "predicted FLOW 3.4e+38 m3/s is above 1e+06 m3/s"},
    {"NaN,0,0,0,0,0,0,0,0", "predicted FLOW \"NaN\" is not a finite number"},
    {"2,0,-0.5,0,0,0,0,0,0", "predicted NH4 -0.5 kg is negative"},
    {"2, 1e30, 0,0,0,0,0,0,0", "predicted ORGN 1e+30 kg is above 1e+12 kg"},
    {"2,0,0,0,nan,0,0,0,0", "predicted NO3 \"nan\" is not a finite number"},
};

inline std::string read_file(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

inline std::vector<std::string> lines_of(const fs::path& p) {
  std::ifstream f(p);
  std::vector<std::string> out;
  for (std::string l; std::getline(f, l);) out.push_back(l);
  return out;
}

inline void write_file(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Puts the stand-in into dir/bin and returns that folder.
inline fs::path install_stand_in(const fs::path& dir) {
  const fs::path bin = dir / "bin";
  fs::create_directories(bin);
  write_file(bin / "Rscript", kStandInRscript);
  fs::permissions(bin / "Rscript", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
  return bin;
}

class CouplingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("ws_coupling_" + std::to_string(rd()));
    fs::create_directories(dir_);
    old_dir_ = fs::current_path();
    fs::current_path(dir_);
    const char* path = std::getenv("PATH");
    old_path_ = path ? path : "";
    bin_ = install_stand_in(dir_);
    setenv("PATH", (bin_.string() + ":" + old_path_).c_str(), 1);

    m_ = routing_model();
    m_->coupled = true;
    m_->vol_kovel.allocate("vol_kovel", 9, m_->msub);
    m_->kovel_share.allocate("kovel_share", m_->msub);
    m_->kovel_share.fill(-1);
    m_->iyr = 2001;
    m_->i_mo = 1;
    m_->iida = 1;
    m_->inum1 = 1;
  }
  void TearDown() override {
    setenv("PATH", old_path_.c_str(), 1);
    fs::current_path(old_dir_);
    fs::remove_all(dir_);
  }

  // Calls the coupling of reach 1 on n successive days from the current one.
  void days(int n) {
    for (int k = 0; k < n; ++k) {
      kovel_day();
      ++m_->iida;
      m_->i_mo = m_->iida > 31 ? 2 : 1;
    }
  }
  void kovel_day() { kovel(*m_); }

  int script_runs() const { return static_cast<int>(lines_of(dir_ / "calls.txt").size()); }

  fs::path dir_, old_dir_, bin_;
  std::string old_path_;
  std::unique_ptr<Model> m_;
};

}  // namespace ws

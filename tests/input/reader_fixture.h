// Model-state records, fixture files and scratch working directories for the tests of the
// subbasin and HRU readers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/input_error.h"
#include "state/allocate.h"
#include "state/model.h"
#include "weather/random_streams.h"

namespace ws::test {

namespace fs = std::filesystem;

inline fs::path fixture_path(const std::string& dir) { return fs::path(WS_SOURCE_DIR) / "tests" / "fixtures" / dir; }

// The lines of a text file, without their line ends.
class Lines {
 public:
  Lines() = default;
  explicit Lines(const fs::path& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in.good()) << "fixture " << file;
    for (std::string l; std::getline(in, l);) v_.push_back(l);
  }
  static Lines of_fixture(const std::string& dir, const std::string& file) { return Lines(fixture_path(dir) / file); }

  // Line n (from 1) replaced by text; lines are added when n lies past the end.
  Lines& set(std::size_t n, const std::string& text) {
    if (v_.size() < n) v_.resize(n);
    v_[n - 1] = text;
    return *this;
  }
  // Only the first n lines kept.
  Lines& first(std::size_t n) {
    if (v_.size() > n) v_.resize(n);
    return *this;
  }
  const std::string& at(std::size_t n) const { return v_.at(n - 1); }
  std::size_t size() const { return v_.size(); }
  std::string text() const {
    std::string s;
    for (const auto& l : v_) s += l + "\n";
    return s;
  }

 private:
  std::vector<std::string> v_;
};

// One case of a reader's case table: an edit of the fixture file (and of the record before the
// read), and what the record must hold afterwards.
struct Case {
  const char* what;
  std::function<void(Lines&, Model&)> edit;
  std::function<void(const Model&)> check;
};

// Runs a read that must end the run, and checks the file and the line that its message names.
template <class Read>
void expect_input_error(Read&& read, const std::string& file, long line) {
  try {
    read();
    ADD_FAILURE() << "the read did not end the run";
  } catch (const InputError& e) {
    EXPECT_EQ(e.file(), file) << e.what();
    EXPECT_EQ(e.line(), line) << e.what();
  }
}

// A value line as the fixture files write them: the value, then a label.
inline std::string value_line(const std::string& value) { return value + "    | value"; }

// The test runs in a scratch working directory, where the readers find the files it writes.
class WorkingDir {
 public:
  WorkingDir() {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("ws_input_" + std::to_string(rd()) + "_" + std::to_string(rd()));
    fs::create_directories(dir_);
    old_ = fs::current_path();
    fs::current_path(dir_);
  }
  ~WorkingDir() {
    std::error_code ec;
    fs::current_path(old_, ec);
    fs::remove_all(dir_, ec);
  }
  WorkingDir(const WorkingDir&) = delete;
  WorkingDir& operator=(const WorkingDir&) = delete;

  void write(const std::string& name, const std::string& text) const { std::ofstream(dir_ / name) << text; }
  void write(const std::string& name, const Lines& lines) const { write(name, lines.text()); }
  // Copies every file of a directory: a fixture directory, or a project of examples/.
  void copy_files(const fs::path& from) const {
    for (const auto& e : fs::directory_iterator(from))
      if (e.is_regular_file()) fs::copy_file(e.path(), dir_ / e.path().filename(), fs::copy_options::overwrite_existing);
  }
  void copy_fixture(const std::string& dir) const { copy_files(fixture_path(dir)); }
  std::string read(const std::string& name) const {
    std::ifstream in(dir_ / name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  const fs::path& path() const { return dir_; }

 private:
  fs::path dir_, old_;
};

// A record allocated for a small watershed: mhru HRUs in msub subbasins, soil profiles of up to 6
// layers, mru routing units, 3 urban land types and 3 septic types; the random streams seeded.
// The basin values the readers fall back on are set to typical values, and the input summary
// and standard output go to "input.std" and "screen.txt" of the working directory.
inline std::unique_ptr<Model> input_model(int mhru, int msub, int mru = 2) {
  auto m = std::make_unique<Model>();
  m->mhru = mhru;
  m->msub = msub;
  m->mch = msub;
  m->mres = 1;
  m->mlyr = 6;
  m->mhyd = 4 * msub + 4;
  m->mcr = 2;
  m->iopera = 1;
  m->mpst = 1;
  m->mcrdb = 1;
  m->mfdb = 1;
  m->mpdb = 1;
  m->mtil = 1;
  m->mudb = 3;
  m->msdb = 3;
  m->mrech = m->mrecd = m->mrecm = m->mrecy = m->mrecc = 1;
  m->mru = mru;
  m->mrg = 1;
  m->myr = 5;
  m->nstep = 2;
  allocate_parms(*m);
  gcycl(*m);

  m->iyr = 2001;
  m->idaf = 1;
  m->sftmp = 1.0f;
  m->smtmp = 0.5f;
  m->smfmx = 4.5f;
  m->smfmn = 1.5f;
  m->timp = 0.8f;
  m->cncoef = 1.2f;
  m->adj_pkr = 1.0f;
  m->surlag_bsn = 4;
  m->r2adj_bsn = 1;
  m->cmn_bsn = 0.0003f;
  m->cdn_bsn = 1.4f;
  m->nperco_bsn = 0.2f;
  m->phoskd_bsn = 175;
  m->psp_bsn = 0.4f;
  m->sdnco_bsn = 1.1f;
  m->depimp_bsn = 6000;
  m->hlife_ngw_bsn = 0;
  m->re_bsn = 50;
  m->sdrain_bsn = 15000;
  m->drain_co_bsn = 10;
  m->pc_bsn = 1;
  m->latksatf_bsn = 1;
  m->sstmaxd_bsn = 20;
  for (int j = 1; j <= mhru; ++j) {
    m->esco(j) = 0.85f;
    m->epco(j) = 0.9f;
  }
  m->io.input_std.open("input.std");
  m->io.screen.open("screen.txt");
  return m;
}

}  // namespace ws::test

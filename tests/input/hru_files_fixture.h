// What the tests of the HRU file readers share: a model-state record
// allocated for a small project with a few database entries, a scratch
// directory for input files, the test fixtures and helpers that edit the
// lines of a file.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/input_error.h"
#include "state/allocate.h"
#include "state/model.h"

namespace ws::hru_test {

namespace fs = std::filesystem;

// Dimension counts of the record, as the counting pass would leave them.
struct Counts {
  int mhru = 3;
  int mlyr = 10;
  int iopera = 40;
  int mcr = 6;
  int mpst = 5;
};

// Database numbers of the entries the test record holds (those of the example project).
enum Plants : int { kMaize = 4, kSoybean = 9, kWheat = 15, kPasture = 22, kForest = 31 };
enum Fertilisers : int { kUrea = 3, kDairyManure = 31 };
enum Tillages : int { kChisel = 9, kFieldCultivator = 22 };
enum Pesticides : int { kAtrazine = 2, kMetolachlor = 11, kGlyphosate = 27, kAmine24D = 40 };
enum UrbanTypes : int { kTestUrban = 1, kLowDensity = 3, kCommercial = 6 };

inline void add_plant(Model& m, int n, const char* name, int idc, float rdmx, float hvsti, float cnyld,
                      float bio_e, int mat_yrs) {
  m.cpnm(n) = name;
  m.idc(n) = idc;
  m.rdmx(n) = rdmx;
  m.hvsti(n) = hvsti;
  m.cnyld(n) = cnyld;
  m.bio_e(n) = bio_e;
  m.mat_yrs(n) = mat_yrs;
}

// A record allocated from the counts, with plants, fertilisers, tillage
// implements, pesticides and urban land types under some of their
// numbers (the numbers in between are not in the databases).
inline std::unique_ptr<Model> hru_model(const Counts& c = {}) {
  auto m = std::make_unique<Model>();
  m->mhru = c.mhru;
  m->msub = 1;
  m->mch = 1;
  m->mres = 1;
  m->mlyr = c.mlyr;
  m->mhyd = 2;
  m->mcr = c.mcr;
  m->iopera = c.iopera;
  m->mpst = c.mpst;
  m->mcrdb = 40;
  m->mfdb = 40;
  m->mpdb = 45;
  m->mtil = 40;
  m->mudb = 12;
  m->mrech = m->mrecd = m->mrecm = m->mrecy = m->mrecc = 1;
  m->mru = 1;
  m->mrg = 1;
  m->myr = 3;
  m->nstep = 2;
  allocate_parms(*m);

  add_plant(*m, kMaize, "MAIZ", 4, 1.8f, 0.5f, 0.0144f, 35, 0);
  add_plant(*m, kSoybean, "SOYB", 1, 1.5f, 0.42f, 0.061f, 23, 0);
  add_plant(*m, kWheat, "WWHE", 5, 1.3f, 0.43f, 0.021f, 29, 0);
  add_plant(*m, kPasture, "PAST", 6, 1.5f, 0.9f, 0.022f, 27, 0);
  add_plant(*m, kForest, "FDEC", 7, 2.9f, 0.05f, 0.002f, 15, 30);
  m->fertnm(kUrea) = "UREA";
  m->fertnm(8) = "AMNITRAT";
  m->fertnm(15) = "DAP18-46";
  m->fertnm(kDairyManure) = "DAIRYMAN";
  m->tillnm(kChisel) = "CHISEL";
  m->tillnm(15) = "DISKTAND";
  m->tillnm(kFieldCultivator) = "FIELDCUL";
  m->tillnm(30) = "ROWCULT";
  m->pname(kAtrazine) = "ATRAZINE";
  m->pname(kMetolachlor) = "METOLACHLOR";
  m->pname(kGlyphosate) = "GLYPHOSATE-IPA";
  m->pname(kAmine24D) = "AMINE-2,4-D";
  m->urbname(kTestUrban) = "TEST";
  m->fimp(kTestUrban) = 0.2f;
  m->fcimp(kTestUrban) = 0.1f;
  m->urbcn2(kTestUrban) = 98;
  m->urbname(kLowDensity) = "RESL";
  m->fimp(kLowDensity) = 0.25f;
  m->fcimp(kLowDensity) = 0.12f;
  m->urbcn2(kLowDensity) = 98;
  m->urbname(kCommercial) = "COMM";
  m->fimp(kCommercial) = 0.85f;
  m->fcimp(kCommercial) = 0.75f;
  m->urbcn2(kCommercial) = 98;
  m->ihru = 1;
  return m;
}

// A scratch directory of input files, removed at the end of the test.
class ScratchFiles {
 public:
  ScratchFiles() {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("ws_hru_files_" + std::to_string(rd()));
    fs::create_directories(dir_);
  }
  ~ScratchFiles() { fs::remove_all(dir_); }
  ScratchFiles(const ScratchFiles&) = delete;
  ScratchFiles& operator=(const ScratchFiles&) = delete;

  std::string write(const std::string& name, const std::string& content) const {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

 private:
  fs::path dir_;
};

inline std::string read_file(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Writes the text to a scratch file, opens it on `in` and runs the reader.
inline void read_text(Model& m, TextReader& in, void (*reader)(Model&), const std::string& text) {
  ScratchFiles files;
  in.open(files.write("input.txt", text));
  reader(m);
}

// A file of tests/fixtures.
inline std::string fixture(const std::string& name) {
  const fs::path p = fs::path(WS_SOURCE_DIR) / "tests" / "fixtures" / name;
  if (!fs::exists(p)) ADD_FAILURE() << "missing fixture " << p;
  return read_file(p);
}

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream s(text);
  for (std::string line; std::getline(s, line);) v.push_back(line);
  return v;
}

inline std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// The text with line n (from 1) replaced.
inline std::string with_line(const std::string& text, int n, const std::string& line) {
  auto v = lines_of(text);
  v.at(n - 1) = line;
  return joined(v);
}

// The first n lines of the text.
inline std::string first_lines(const std::string& text, int n) {
  auto v = lines_of(text);
  v.resize(n);
  return joined(v);
}

// A layer row: a 27-column label, then one 12-column field per value.
inline std::string layer_row(const std::vector<double>& values, const char* label = " layer row") {
  std::string s = label;
  s.resize(27, ' ');
  char buf[32];
  for (double v : values) {
    std::snprintf(buf, sizeof buf, "%12.2f", v);
    s += buf;
  }
  return s;
}

// The InputError that running f throws; a failure when there is none.
inline InputError input_error(const std::function<void()>& f) {
  try {
    f();
  } catch (const InputError& e) {
    return e;
  }
  ADD_FAILURE() << "the run went on where it should have ended";
  return InputError("", 0, "", "no error");
}

// Layers 1 .. n of a layer table of HRU j.
inline std::vector<float> layers(const Array<real, 2>& a, int j, int n) {
  std::vector<float> v;
  for (int k = 1; k <= n; ++k) v.push_back(a(k, j));
  return v;
}

}  // namespace ws::hru_test

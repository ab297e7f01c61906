// Helpers of the input tests: a scratch working directory, a master
// control file built line by line, and an allocated model-state record.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "state/allocate.h"
#include "state/model.h"
#include "state/state_fixture.h"

namespace ws {

// Makes a fresh directory the working directory for the life of the
// object; the readers open their files relative to it.
class ScratchCwd {
 public:
  explicit ScratchCwd(const std::string& name) {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("ws_input_" + name + "_" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  ~ScratchCwd() {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  ScratchCwd(const ScratchCwd&) = delete;
  ScratchCwd& operator=(const ScratchCwd&) = delete;

  const std::filesystem::path& path() const { return dir_; }

  // The names of the files in the directory.
  std::set<std::string> files() const {
    std::set<std::string> s;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) s.insert(e.path().filename().string());
    return s;
  }

 private:
  std::filesystem::path dir_, old_;
};

inline void write_file(const std::string& name, const std::string& text) {
  std::ofstream(name, std::ios::binary) << text;
}

inline std::string read_file(const std::string& name) {
  std::ifstream f(name, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The lines of a file, without their line ends.
inline std::vector<std::string> file_lines(const std::string& name) {
  std::istringstream in(read_file(name));
  std::vector<std::string> v;
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

// A master control file of a plain daily run, one value or name a line
// with a label after it, every line of the optional tail present and 0.
// Lines are numbered from 1 as in the file.
struct ControlFile {
  std::vector<std::string> lines;

  ControlFile() {
    auto value = [](const std::string& v, const char* label) { return v + "    | " + label; };
    auto name = [](const std::string& n) {
      return n + std::string(n.size() < 13 ? 13 - n.size() : 0, ' ') + "| name";
    };
    const std::string zeros20 = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
    const std::string zeros15 = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
    lines = {
        "file.cio of a test",  // 1
        "project",
        "Title line one",
        "Title line two",
        "Title line three",
        "General",  // 6
        name("fig.fig"),
        value("2", "NBYR"),
        value("2001", "IYR"),
        value("1", "IDAF"),
        value("365", "IDAL"),  // 11
        "Climate",
        value("0", "IGEN"),
        value("1", "PCPSIM"),
        value("0", "IDT"),
        value("0", "IDIST"),  // 16
        value("1.3", "REXP"),
        value("1", "NRGAGE"),
        value("1", "NRTOT"),
        value("1", "NRGFIL"),
        value("1", "TMPSIM"),  // 21
        value("1", "NTGAGE"),
        value("1", "NTTOT"),
        value("1", "NTGFIL"),
        value("2", "SLRSIM"),
        value("0", "NSTOT"),  // 26
        value("2", "RHSIM"),
        value("0", "NHTOT"),
        value("2", "WNDSIM"),
        value("0", "NWTOT"),
        value("0", "FCSTYR"),  // 31
        value("0", "FCSTDAY"),
        value("0", "FCSTCYCLES"),
        "Precipitation files",
        "pcp1.pcp",
        "",  // 36
        "",
        "Temperature files",
        "tmp1.tmp",
        "",
        "",  // 41
        name(""),
        name(""),
        name(""),
        name(""),
        "Basin",  // 46
        name("basins.bsn"),
        "Databases",
        name("plant.dat"),
        name("till.dat"),
        name("pest.dat"),  // 51
        name("fert.dat"),
        name("urban.dat"),
        "Special projects",
        value("0", "ISPROJ"),
        value("0", "ICLB"),  // 56
        name(""),
        "Output",
        value("0", "IPRINT"),
        value("0", "NYSKIP"),
        value("0", "ILOG"),  // 61
        value("0", "IPRP"),
        "Report columns",
        "Reach",
        zeros20,
        "Subbasin",  // 66
        zeros15,
        "HRU",
        zeros20,
        "HRUs printed",
        zeros20,  // 71
        "Deposition",
        name(""),
        value("0", "IPHR"),
        value("0", "ISTO"),
        value("0", "ISOL"),  // 76
        value("0", "I_SUBHW"),
        name(""),
        value("0", "IA_B"),
        value("0", "IHUMUS"),
        value("0", "ITEMP"),  // 81
        value("0", "ISNOW"),
        value("0", "IMGT"),
        value("0", "IWTR"),
        value("0", "ICALEN"),  // 85
    };
  }

  std::string& operator[](int line) { return lines.at(static_cast<std::size_t>(line - 1)); }
  ControlFile& set(int line, const std::string& text) {
    (*this)[line] = text;
    return *this;
  }
  // Keeps the first n lines.
  ControlFile& keep(int n) {
    lines.resize(static_cast<std::size_t>(n));
    return *this;
  }
  void write() const {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    write_file("file.cio", s);
  }
};

// A record allocated for a project of `mhru` HRUs, with standard output
// open for warnings.
inline std::unique_ptr<Model> allocated_model(int mhru = 3) {
  auto m = counted_model();
  m->mhru = mhru;
  allocate_parms(*m);
  m->io.screen.open_standard_output();
  return m;
}

}  // namespace ws

// A scratch project directory that a test works in, and the text of the
// project files the counting pass and the routing-configuration reader
// walk.  The readers open their files relative to the working directory,
// so the test changes into the directory and back.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "e2e/run_helpers.h"

namespace ws::test {

class ProjectDir {
 public:
  explicit ProjectDir(const std::string& name) : dir_(name), back_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir_.path);
  }
  ~ProjectDir() { std::filesystem::current_path(back_); }
  ProjectDir(const ProjectDir&) = delete;
  ProjectDir& operator=(const ProjectDir&) = delete;

  void write(const std::string& file, const std::string& text) const {
    std::ofstream(dir_.path / file, std::ios::binary) << text;
  }
  std::string read(const std::string& file) const { return slurp(dir_.path / file); }
  bool exists(const std::string& file) const { return std::filesystem::exists(dir_.path / file); }
  const std::filesystem::path& path() const { return dir_.path; }

 private:
  ScratchDir dir_;
  std::filesystem::path back_;
};

// Lines joined into a file, each ended by a line feed.
inline std::string lines(std::initializer_list<std::string> l) {
  std::string s;
  for (const std::string& x : l) s += x + "\n";
  return s;
}
inline std::string lines(const std::vector<std::string>& l) {
  std::string s;
  for (const std::string& x : l) s += x + "\n";
  return s;
}

// printf into a string.
template <class... T>
std::string fmt(const char* f, T... v) {
  char buf[512];
  std::snprintf(buf, sizeof buf, f, v...);
  return buf;
}

// A text padded with blanks, or cut, to n columns.
inline std::string col(const std::string& s, std::size_t n) {
  std::string r = s.substr(0, n);
  r.resize(n, ' ');
  return r;
}

// The master control file, with the values the counting pass reads.
struct ControlFile {
  int nbyr = 3, idt = 0;
  int nrgage = 1, nrtot = 1, nrgfil = 1, ntgage = 1, nttot = 1, ntgfil = 1;
  int nstot = 0, nhtot = 0, nwtot = 0;
  std::string fig = "fig.fig", fcst, bsn = "basins.bsn";
  std::string plant = "plant.dat", till = "till.dat", pest = "pest.dat", fert = "fert.dat", urban = "urban.dat";
  bool tail = true;  // lines 54 to 79
  std::string septdb;
  int ia_b = 0;

  std::string text() const {
    auto v = [](int x, const char* label) { return fmt("%16d    | %s", x, label); };
    std::vector<std::string> l = {
        "Master watershed file: file.cio",
        "Project: scratch",
        col("Scratch watershed for the input tests", 80),
        col("second title line", 80),
        col("third title line", 80),
        "General Information/Watershed Configuration:",
        fig,
        v(nbyr, "NBYR"),
        v(2001, "IYR"),
        v(1, "IDAF"),
        v(365, "IDAL"),
        "Climate:",
        v(0, "IGEN"),
        v(1, "PCPSIM"),
        v(idt, "IDT"),
        v(0, "IDIST"),
        "           1.300    | REXP",
        v(nrgage, "NRGAGE"),
        v(nrtot, "NRTOT"),
        v(nrgfil, "NRGFIL"),
        v(1, "TMPSIM"),
        v(ntgage, "NTGAGE"),
        v(nttot, "NTTOT"),
        v(ntgfil, "NTGFIL"),
        v(2, "SLRSIM"),
        v(nstot, "NSTOT"),
        v(2, "RHSIM"),
        v(nhtot, "NHTOT"),
        v(2, "WNDSIM"),
        v(nwtot, "NWTOT"),
        v(0, "FCSTYR"),
        v(0, "FCSTDAY"),
        v(0, "FCSTCYCLES"),
        "Precipitation Files:",
        "pcp1.pcp",
        "",
        "",
        "Temperature Files:",
        "tmp1.tmp",
        "",
        "",
        "",
        "",
        "",
        fcst,
        "Watershed Modeling Options:",
        bsn,
        "Database Files:",
        plant,
        till,
        pest,
        fert,
        urban};
    if (tail) {
      const std::vector<std::string> t = {
          "Special Projects:", v(0, "ISPROJ"), v(0, "ICLB"), "", "Output Information:", v(1, "IPRINT"),
          v(0, "NYSKIP"), v(0, "ILOG"), v(0, "IPRP"), "Reach output variables:", "",
          "   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0",
          "Subbasin output variables:", "   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0",
          "HRU output variables:",
          "   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0",
          "HRU data to be printed:",
          "   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0",
          "Atmospheric deposition:", "", v(0, "IPHR"), v(0, "ISTO"), v(0, "ISOL"), v(0, "I_SUBHW"), septdb,
          v(ia_b, "IA_B")};
      l.insert(l.end(), t.begin(), t.end());
    }
    return lines(l);
  }
};

// One HRU line of a subbasin file: the eight file names and the
// landscape-unit value in columns 105-110.
struct HruLine {
  std::string hru, mgt, sol, chm, gw, ops, sep, sdr;
  int unit = 0;
  std::string text() const {
    return col(hru, 13) + col(mgt, 13) + col(sol, 13) + col(chm, 13) + col(gw, 13) + col(ops, 13) +
           col(sep, 13) + col(sdr, 13) + fmt("%6d", unit);
  }
};

// A subbasin file: 52 lines the counting pass passes over, the HRU count
// on line 53, eight title lines, then the HRU lines.
inline std::string subbasin_file(int hru_count, const std::vector<HruLine>& hrus) {
  std::vector<std::string> l;
  l.push_back(" .sub file Subbasin: scratch");
  l.push_back("       2.500    | SUB_KM : Subbasin area [km2]");
  for (int k = 3; k <= 52; ++k) l.push_back(fmt("subbasin line %d", k));
  l.push_back(fmt("%12d    | HRUTOT : Total number of HRUs modeled in subbasin", hru_count));
  for (int k = 54; k <= 61; ++k) l.push_back(fmt("HRU heading line %d", k));
  for (const HruLine& h : hrus) l.push_back(h.text());
  return lines(l);
}

}  // namespace ws::test

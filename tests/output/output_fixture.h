// Small allocated models for the report tests, with the report files open
// in a scratch directory of their own, and readers of what was written.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "e2e/run_helpers.h"
#include "output/output.h"
#include "state/calendar.h"
#include "state/state_fixture.h"

namespace ws::test {

// Three HRUs (two in subbasin 1, one in subbasin 2), two subbasins and
// (unless given) two reaches, one reservoir, four soil layers, two (or the
// number given) simulated pesticides; every column of every report
// selected and every HRU printed.
struct ReportModel {
  ScratchDir dir;
  std::unique_ptr<Model> m;

  explicit ReportModel(const std::string& name, int reaches = 2, int pesticides = 2, int crops = 2)
      : dir(name), m(counted_model()) {
    Model& s = *m;
    s.mhru = 3;
    s.msub = 2;
    s.mch = reaches;
    s.mres = 1;
    s.mlyr = 4;
    s.mhyd = 4;
    s.mcmd = 4;
    s.mpst = pesticides + 1;
    s.mcr = crops;
    s.mpdb = 5;
    s.mcrdb = 5;
    s.nstep = 3;  // room for two sub-daily steps
    allocate_parms(s);

    s.nhru = 3;
    s.subtot = 2;
    s.nrch = reaches;
    s.nres = 1;
    s.npmx = pesticides;
    s.nbyr = 1;
    s.curyr = 1;
    s.iscen = 1;
    s.iyr = 2001;
    s.leapyr = 1;
    for (int k = 1; k <= 13; ++k) s.ndays(k) = s.ndays_noleap(k);
    const int subbasin[3] = {1, 1, 2};
    for (int j = 1; j <= 3; ++j) {
      s.hru_sub(j) = subbasin[j - 1];
      s.hru_km(j) = 0.5f * static_cast<float>(j);
      s.hru_ha(j) = 100 * s.hru_km(j);
      s.hru_dafr(j) = s.hru_km(j) / 3;
      s.sol_nly(j) = 2;
      s.nmgt(j) = 10 + j;
      s.hrugis(j) = 100 + j;
      char label[8];
      std::snprintf(label, sizeof label, "%05d", subbasin[j - 1]);
      s.subnum(j) = label;
      std::snprintf(label, sizeof label, "%04d", j == 3 ? 1 : j);
      s.hruno(j) = label;
    }
    s.da_km = 3;
    s.da_ha = 300;
    for (int k = 1; k <= 2; ++k) {
      s.sub_km(k) = 1.5f;
      s.sub_fr(k) = 0.5f;
      s.subgis(k) = 1000 * k;
      s.rch_dakm(k) = k == 1 ? 1.5f : 3;
    }
    select_all();
    open_reports();
  }

  void select_all() {
    Model& s = *m;
    s.itots = 78;
    for (int k = 1; k <= 78; ++k) s.ipdvas(k) = k;
    s.itotb = 22;
    for (int k = 1; k <= 22; ++k) s.ipdvab(k) = k;
    s.itotr = 46;
    for (int k = 1; k <= 46; ++k) s.ipdvar(k) = k;
    s.itoth = 3;
    for (int k = 1; k <= 3; ++k) s.ipdhru(k) = k;
  }

  std::string path(const std::string& file) const { return (dir.path / file).string(); }

  void open_reports() {
    IoState& io = m->io;
    struct Named {
      ReportFile* f;
      const char* name;
    };
    const Named files[] = {
        {&io.input_std, "input.std"},     {&io.output_std, "output.std"},   {&io.output2_std, "output2.std"},
        {&io.output_hru, "output.hru"},   {&io.output2_hru, "output2.hru"}, {&io.output_pst, "output.pst"},
        {&io.output_sub, "output.sub"},   {&io.output_rch, "output.rch"},   {&io.output2_rch, "output2.rch"},
        {&io.output_rsv, "output.rsv"},   {&io.output2_rsv, "output2.rsv"}, {&io.output_sed, "output.sed"},
        {&io.output_swr, "output.swr"},   {&io.output_vel, "output.vel"},   {&io.output_dep, "output.dep"},
        {&io.output_wtr, "output.wtr"},   {&io.chan_deg, "chan.deg"},       {&io.hyd_out, "hyd.out"},
        {&io.zenk_qst, "zenk.qst"},       {&io.septic_out, "septic.out"},   {&io.bmp_sedfil, "bmp-sedfil.out"},
        {&io.bmp_ri, "bmp-ri.out"},       {&io.czenk_profile, "czenk_profile.txt"},
        {&io.czenk_daily, "czenk_daily.txt"}, {&io.output_snu, "output.snu"}, {&io.screen, "screen.txt"}};
    for (const Named& n : files) n.f->open(path(n.name));
    io.outputb_hru.open(path("outputb.hru"));
    io.outputb_sub.open(path("outputb.sub"));
    io.outputb_rch.open(path("outputb.rch"));
  }

  // What a report file holds so far.
  std::string text(ReportFile& f) const {
    f.flush();
    return slurp(f.name());
  }
  // How many lines a report file holds so far.
  std::size_t line_count(ReportFile& f) const;
  std::string bytes(BinaryFile& f) const {
    f.flush();
    return slurp(f.name());
  }
};

// Selects the given columns, in order, of the HRU, subbasin or reach
// report.
inline void select_hru_columns(Model& m, std::initializer_list<int> columns) {
  m.itots = 0;
  for (int c : columns) m.ipdvas(++m.itots) = c;
}
inline void select_subbasin_columns(Model& m, std::initializer_list<int> columns) {
  m.itotb = 0;
  for (int c : columns) m.ipdvab(++m.itotb) = c;
}
inline void select_reach_columns(Model& m, std::initializer_list<int> columns) {
  m.itotr = 0;
  for (int c : columns) m.ipdvar(++m.itotr) = c;
}

// A banner and a run title of known text, and the lines the title blocks
// of the reports make of them.
struct RunTitle {
  std::string prog = "WATERSHED MODEL test banner";

  explicit RunTitle(Model& m) {
    m.prog = prog;
    prog.resize(80, ' ');
    const char* words[] = {"Smal", "l wa", "ters", "hed "};
    for (int k = 1; k <= 60; ++k) m.title(k) = k <= 4 ? words[k - 1] : (k <= 20 ? "...." : "    ");
  }
  // An empty line and the three title lines.
  std::string title_lines() const {
    return "\n    Small watershed " + std::string(64, '.') + "\n" + std::string(84, ' ') + "\n" +
           std::string(84, ' ') + "\n";
  }
  // "1", the banner with the (never set) date and time, the title lines.
  std::string title_block() const {
    return "1\n    " + prog + std::string(20, ' ') + " 0/ 0/   0      0: 0: 0\n" + title_lines();
  }
  // "1", the banner alone, the title lines.
  std::string banner_block() const { return "1\n    " + prog + "\n" + title_lines(); }
};

// The report calls of the day loop on a run of nbyr years from day idaf
// of the first year to day idal of the last: each day the start-of-day
// reset of the day's tables, the HRU days summed, the daily step, the
// next day and the month-end step.  `day` fills the HRUs' day.
inline void run_days(Model& m, int first_year, const std::function<void(Model&, int)>& day,
                     const std::function<void(Model&)>& after_month = nullptr) {
  m.iyr = first_year;
  for (m.curyr = 1; m.curyr <= m.nbyr; ++m.curyr) {
    m.leapyr = m.iyr % 4 == 0 ? 0 : 1;
    for (int k = 1; k <= 13; ++k) m.ndays(k) = m.leapyr == 0 ? m.ndays_leap(k) : m.ndays_noleap(k);
    m.id1 = m.curyr == 1 && m.idaf > 0 ? m.idaf : 1;
    const int last = m.curyr == m.nbyr && m.idal > 0 ? m.idal : 366 - m.leapyr;
    m.iida = m.id1;
    xmon(m);
    for (int d = m.id1; d <= last; ++d) {
      m.i = m.iida = d;
      if (m.mo_chk != m.i_mo) ++m.immo;
      m.mo_chk = m.i_mo;
      m.wshddayo.fill(0);
      m.wpstdayo.fill(0);
      m.hrupstd.fill(0);
      const bool printed = m.curyr > m.nyskip;
      if (printed) ++m.ndmo(m.i_mo);
      for (int j = 1; j <= m.nhru; ++j) {
        m.ihru = j;
        day(m, j);
        sumv(m);
      }
      if (printed) writed(m);
      m.iida = d + 1;
      xmon(m);
      if (printed) {
        const bool closing = m.mo_chk != m.i_mo || (m.curyr == m.nbyr && d == m.idal);
        writem(m);
        if (closing && after_month) after_month(m);
      }
    }
    ++m.iyr;
  }
}

inline std::string blanks(std::size_t n) { return std::string(n, ' '); }

// A line holding each text from its column (counted from 1).
inline std::string columns(std::initializer_list<std::pair<std::size_t, std::string>> texts) {
  std::string s;
  for (const auto& [col, text] : texts) {
    if (s.size() < col - 1 + text.size()) s.resize(col - 1 + text.size(), ' ');
    s.replace(col - 1, text.size(), text);
  }
  return s;
}

// The lines of a text, without their line ends.
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

inline std::size_t ReportModel::line_count(ReportFile& f) const { return lines_of(text(f)).size(); }

// A run of a forecast or projection set-up and how many lines it leaves
// in a report file and in the file's projection copy.
struct RunLines {
  const char* what;
  int iscen, isproj;
  int first, second;
};

// The records of a record-framed binary file, each checked to end with
// the same length it starts with.
inline std::vector<std::string> binary_records(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t p = 0;
  while (p + 4 <= bytes.size()) {
    std::uint32_t n = 0, m = 0;
    std::memcpy(&n, bytes.data() + p, 4);
    if (p + 8 + n > bytes.size()) break;
    std::memcpy(&m, bytes.data() + p + 4 + n, 4);
    if (m != n) break;
    out.push_back(bytes.substr(p + 4, n));
    p += 8 + n;
  }
  if (p != bytes.size()) out.push_back("<bad framing>");
  return out;
}

inline std::int32_t int_at(const std::string& rec, std::size_t k) {
  std::int32_t v = 0;
  std::memcpy(&v, rec.data() + 4 * k, 4);
  return v;
}
inline float real_at(const std::string& rec, std::size_t k) {
  float v = 0;
  std::memcpy(&v, rec.data() + 4 * k, 4);
  return v;
}

}  // namespace ws::test

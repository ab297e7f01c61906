// The report files created while the master control file is read: which
// of them the switches of its tail open, and their header lines.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "input/input.h"
#include "input/input_fixture.h"
#include "input/report_files.h"

namespace ws {
namespace {

// Runs the creation of the reports in scratch directories and compares the file names and contents
// left there with literal expectations. A test writes file.cio, readfile takes its switches into
// the model, create_reports opens the files, and destroying the model completes them. That order
// matters: contents are compared after m.reset(), since text may still sit in a stream's buffer
// before then. The working directory is the state that these steps share, so a test makes its
// ScratchCwd before it writes anything.
const std::set<std::string> kInputs = {"file.cio"};

// The files every run creates.
const std::set<std::string> kAlways = {"input.std",  "output.std",     "output.hru", "output.pst",
                                       "output.sub", "output.rch",     "output.rsv", "output.sed",
                                       "bmp-sedfil.out", "bmp-ri.out", "hyd.out",    "chan.deg",
                                       "zenk.qst",   "septic.out"};

// The set comes in by value, so adding names leaves kAlways itself unchanged. A name already
// present is kept once: the 14 files of every run plus the three outputb files give 17.
std::set<std::string> with(std::set<std::string> s, std::initializer_list<const char*> more) {
  for (const char* f : more) s.insert(f);
  return s;
}

TEST(ReportFiles, OpenedByTheirSwitches) {
  // The expected names leave out file.cio, which the comparison adds.
  struct Case {
    std::vector<std::pair<int, const char*>> lines;  // control-file lines set
    std::set<std::string> files;                      // report files created
  };
  const Case cases[] = {
      {{}, kAlways},
      {{{79, "1"}}, with(kAlways, {"outputb.hru", "outputb.sub", "outputb.rch"})},
      {{{79, "2"}}, kAlways},
      // Sub-daily hydrographs and soil water open on any positive value ...
      {{{74, "2"}, {75, "3"}}, with(kAlways, {"hourq.out", "output.swr"})},
      // ... the other switches only on 1.
      {{{76, "2"}, {80, "2"}, {81, "2"}, {82, "2"}, {83, "2"}, {84, "2"}}, kAlways},
      {{{55, "2"}}, kAlways},
      {{{55, "1"}}, with(kAlways, {"output2.std", "output2.rch", "output2.hru", "output2.rsv"})},
      {{{76, "1"}, {80, "1"}, {81, "1"}, {82, "1"}, {83, "1"}, {84, "1"}},
       with(kAlways, {"output.snu", "output.wql", "output.vel", "output.dep", "output.snw", "output.mgt",
                      "output.wtr", "output.pot"})},
  };
  // A new directory for each case keeps the reports of one case from being counted in the next.
  for (const Case& c : cases) {
    ScratchCwd dir("reports");
    ControlFile cio;
    std::string what;
    for (const auto& [line, text] : c.lines) {
      cio.set(line, text);
      what += " line " + std::to_string(line) + "=" + text;
    }
    cio.write();
    auto m = allocated_model();
    readfile(*m);
    // Named, not created: the run does not know every input file yet.
    EXPECT_EQ(dir.files(), kInputs) << what;
    // Opening the reports is a separate step after readfile, so the directory must change here and
    // not before.
    create_reports(*m);
    m.reset();  // completes every file
    // Comparing whole sets makes an unexpected file fail as surely as a missing one. The control
    // file is still in the directory and has to be counted.
    EXPECT_EQ(dir.files(), with(c.files, {"file.cio"})) << what;
  }
}

TEST(ReportFiles, SeventyOneLinesOpenOnlyTheFilesOfEveryRun) {
  ScratchCwd dir("reports71");
  ControlFile cio;
  cio.keep(71).write();
  auto m = allocated_model();
  readfile(*m);
  create_reports(*m);
  m.reset();
  EXPECT_EQ(dir.files(), with(kAlways, {"file.cio"}));
  // Reports without header lines are empty until the run writes them.
  for (const char* f : {"input.std", "output.std", "output.hru", "output.pst", "output.sub", "output.rch",
                        "output.rsv", "hyd.out", "chan.deg", "zenk.qst"})
    EXPECT_EQ(read_file(f), "") << f;
}

// Old reports must survive the reading of the control file and lose their text once the reports
// are created. One file of every run and one behind a switch are tried.
TEST(ReportFiles, ReplaceTheContentOfAnEarlierRun) {
  ScratchCwd dir("replace");
  write_file("output.std", "earlier run\n");
  write_file("outputb.rch", "earlier run\n");
  ControlFile().set(79, "1").write();
  auto m = allocated_model();
  readfile(*m);
  // The old text is still there after readfile, which shows that reading the switches does not
  // truncate a report.
  EXPECT_EQ(read_file("output.std"), "earlier run\n");
  create_reports(*m);
  m.reset();
  // Neither report has a header line, so a replaced file is exactly empty; text left from the
  // earlier run would show up here.
  EXPECT_EQ(read_file("output.std"), "");
  EXPECT_EQ(read_file("outputb.rch"), "");
}

// n must not be negative: the cast would turn it into a huge size and the string constructor would
// throw. For right() this means that a text may not be wider than its field.
std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// A text right-justified in a field of w columns.
std::string right(const std::string& s, int w) { return sp(w - static_cast<int>(s.size())) + s; }

TEST(ReportFiles, HeaderLines) {
  ScratchCwd dir("headers");
  ControlFile cio;
  for (int line : {74, 75, 76, 80, 81, 82, 83, 84}) cio.set(line, "1");
  cio.write();
  auto m = allocated_model();
  readfile(*m);
  create_reports(*m);
  m.reset();

  // The underscore groups and the gaps between them add up to 63 + 60 + 66 + 60 + 66 + 60 + 66 +
  // 60 + 32 = 533 columns.
  const std::string mgt_rule = std::string(63, '_') + sp(60) + std::string(66, '_') + sp(60) + std::string(66, '_') +
                               sp(60) + std::string(66, '_') + sp(60) + std::string(32, '_');
  // Three columns of 5 and seventeen of 15 make 15 + 255 = 270 characters.
  std::string septic1 = right("HRU", 5) + right("YEAR", 5) + right("DAY", 5);
  for (const char* t : {"Precip", "PERC", "sol_ul", "sol_st", "sol_fc", "nh3init", "nh3bgn", "nh3end", "no3init",
                        "no3bgn", "no3end", "nitrN", "denitrN", "solpinit", "solpbgn", "solpend", "solpconc"})
    septic1 += right(t, 15);
  // The units stand under the names of the first line: "#" below HRU, ten blanks below YEAR and
  // DAY, then one 15-wide field per name. The eleven (kg/ha) fields run from nh3init to solpend,
  // and the total is again 270.
  std::string septic2 = right("#", 5) + sp(10) + right("(mm)", 15) + right("(m3)", 15);
  for (int k = 0; k < 3; ++k) septic2 += right("(mm)", 15);
  for (int k = 0; k < 11; ++k) septic2 += right("(kg/ha)", 15);
  septic2 += right("(mg/l)", 15);

  // Blanks count, also at the end of a line: the second line of both bmp files is 46 blanks, and
  // the last entry of output.mgt is an empty line.
  const std::pair<const char*, std::vector<std::string>> expected[] = {
      {"output.snu",
       {sp(24) + "SURFACE" + sp(7) + "-------  SOIL PROFILE  -------",
        sp(7) + "DAY" + sp(4) + "GISnum" + sp(4) + "SOL_RSD" + sp(5) + "SOL_P" + sp(6) + "NO3" + sp(6) + "ORG_N" +
            sp(5) + "ORG_P" + sp(8) + "CN",
        sp(25) + "(t/ha)" + sp(3) + "(kg/ha)" + sp(3) + "(kg/ha)" + sp(3) + "(kg/ha)" + sp(4) + "(kg/ha)"}},
      {"output.snw",
       {sp(32) + "SNOW(mm) at ELEVATION BAND (1-10)",
        sp(1) + "DAY" + sp(3) + "YR" + sp(4) + "GISnum" + sp(8) + "1" + sp(7) + "2" + sp(7) + "3" + sp(7) + "4" +
            sp(7) + "5" + sp(7) + "6" + sp(7) + "7" + sp(7) + "8" + sp(7) + "9" + sp(6) + "10"}},
      {"output.sed",
       {sp(7) + "RCH" + sp(6) + "GIS" + sp(3) + "MON" + sp(5) + "AREAkm2" + sp(2) + "SED_INtons" + sp(1) +
        "SED_OUTtons" + sp(1) + "SAND_INtons" + "SAND_OUTtons" + sp(1) + "SILT_INtons" + "SILT_OUTtons" + sp(1) +
        "CLAY_INtons" + "CLAY_OUTtons" + sp(1) + "SMAG_INtons" + "SMAG_OUTtons" + sp(2) + "LAG_INtons" + sp(1) +
        "LAG_OUTtons" + sp(2) + "GRA_INtons" + sp(1) + "GRA_OUTtons" + sp(2) + "CH_BNKtons" + sp(2) + "CH_BEDtons" +
        sp(2) + "CH_DEPtons" + sp(2) + "FP_DEPtons" + sp(5) + "TSSmg/L"}},
      {"bmp-sedfil.out", {sp(18) + "Sed-Fil Basins Configuration", sp(46)}},
      {"bmp-ri.out", {sp(5) + "Retention-Irrigation Basins Configuration", sp(46)}},
      {"output.wql",
       {sp(18) + "WTEMP(C)" + sp(1) + "ALGAE_INppm" + sp(2) + "ALGAE_Oppm" + sp(2) + "ORGN_INppm" + sp(1) +
        "ORGN_OUTppm" + sp(3) + "NH4_INppm" + sp(2) + "NH4_OUTppm" + sp(3) + "NO2_INppm" + sp(2) + "NO2_OUTppm" +
        sp(3) + "NO3_INppm" + sp(2) + "NO3_OUTppm" + sp(2) + "ORGP_INppm" + sp(1) + "ORGP_OUTppm" + sp(2) +
        "SOLP_INppm" + sp(1) + "SOLP_OUTppm" + sp(2) + "CBOD_INppm" + sp(1) + "CBOD_OUTppm" + sp(3) + "SAT_OXppm" +
        sp(1) + "DISOX_INppm" + sp(2) + "DISOX_Oppm" + sp(1) + "H20VOLUMEm3" + sp(1) + "TRVL_TIMEhr"}},
      {"hourq.out",
       {sp(28) + "TOTAL", sp(26) + "WATER YLD",
        sp(2) + "YEAR" + sp(3) + "DAY" + sp(2) + "HOUR" + sp(3) + "HYD" + sp(4) + "(m**3)"}},
      {"output.swr",
       {sp(19) + "Soil Storage (mm)", sp(14) + "Layer #",
        sp(2) + "Day" + sp(7) + "HRU" + sp(12) + "1" + sp(11) + "2" + sp(11) + "3" + sp(11) + "4" + sp(11) + "5" +
            sp(10) + "6" + sp(12) + "7" + sp(11) + "8" + sp(11) + "9" + sp(10) + "10"}},
      {"output.vel", {sp(16) + "CH_VEL", sp(2) + "Day" + sp(1) + "Year" + sp(7) + "(m/s)"}},
      {"output.dep", {sp(16) + "AVE WATER", sp(2) + "Day" + sp(1) + "Year" + sp(7) + "DEPTH(m)"}},
      {"output.mgt",
       {sp(2) + "Sub" + sp(2) + "Hru" + sp(2) + "Year" + sp(3) + "Mon" + sp(3) + "Day" + sp(3) + "AREAkm2" + sp(3) +
            "crop/fert/pest" + sp(4) + "Operation" + sp(4) + "phubase" + sp(3) + "phuacc" + sp(4) + "sol_sw" +
            sp(4) + "bio_ms" + sp(3) + "sol_rsd" + sp(7) + "sol" + sp(7) + "sol" + sp(5) + "yield" + sp(3) +
            "irr amt" + sp(5) + "amt" + sp(5) + "mix eff" + sp(5) + "strsn" + sp(5) + "strsp" + sp(3) + "strstmp" +
            sp(5) + "strsw" + sp(5) + "strsa" + sp(2) + "irrsc" + sp(2) + "irrno" + sp(5) + "grain" + sp(3) +
            "biomass" + sp(5) + "tuber" + sp(3) + "residue" + sp(7) + "nit" + sp(6) + "phos",
        sp(112) + "sumno3" + sp(3) + "sumsolp" + sp(23) + "frt-kg" + sp(18) + "sum" + sp(7) + "sum" + sp(7) + "sum" +
            sp(7) + "sum" + sp(7) + "sum" + sp(20) + "yld" + sp(6) + "yld" + sp(8) + "yld" + sp(6) + "yld" + sp(9) +
            "yld" + sp(6) + "yld",
        sp(85) + "mm" + sp(6) + "kg/ha" + sp(5) + "kg/ha" + sp(5) + "kg/ha" + sp(5) + "kg/ha" + sp(5) + "kg/ha" +
            sp(5) + "mm" + sp(4) + "or dwfert" + sp(3) + "frac" + sp(6) + "fertno3" + sp(7) + "nh3" + sp(6) + "orgn" +
            sp(6) + "solp" + sp(6) + "orgp" + sp(19) + "kg/ha" + sp(4) + "kg/ha" + sp(6) + "kg/ha" + sp(4) +
            "kg/ha" + sp(7) + "kg/ha" + sp(5) + "kg/ha",
        mgt_rule, ""}},
      {"output.pot",
       {sp(1) + "SUB" + sp(1) + "HRU" + sp(3) + "DAY" + sp(2) + "YEAR" + sp(5) + "VOL-I" + sp(6) + "SA-I" + sp(5) +
            "SPILLO" + sp(4) + "POTSEP" + sp(4) + "POTEV" + sp(4) + "SOL_SW" + sp(4) + "TILE-O" + sp(5) + "VOL-F" +
            sp(5) + "SA-F",
        sp(26) + "(mm)" + sp(6) + "(ha)" + sp(6) + "(mm)" + sp(6) + "(mm)" + sp(6) + "(mm)" + sp(6) + "(mm)" +
            sp(6) + "(mm)" + sp(6) + "(mm)" + sp(6) + "(ha)"}},
      {"septic.out", {septic1, septic2}},
  };
  // Each line gets its line end, and the whole file is compared, so a surplus line or a missing
  // final line end fails too.
  for (const auto& [file, lines] : expected) {
    std::string want;
    for (const std::string& l : lines) want += l + "\n";
    EXPECT_EQ(read_file(file), want) << file;
  }
  // These widths check the expected strings built above, so that a slip in their assembly is told
  // apart from a wrong report.
  EXPECT_EQ(mgt_rule.size(), 533u);
  EXPECT_EQ(septic1.size(), 270u);
  EXPECT_EQ(septic2.size(), 270u);
  // output.wtr is switched on by the same lines but gets no header.
  EXPECT_EQ(read_file("output.wtr"), "");
}

}  // namespace
}  // namespace ws

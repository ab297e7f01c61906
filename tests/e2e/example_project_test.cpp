// Whole runs of the example project examples/small_watershed in a scratch
// directory: the start-up reads every input, the run goes through its
// years, and the report files of the start are there with their headings.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_helpers.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

const fs::path kExample = fs::path(WS_SOURCE_DIR) / "examples" / "small_watershed";

const char* kCompletion = "\n Execution successfully completed \n";

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

std::string padded(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

// One line of a project file replaced (lines counted from 1).
struct Edit {
  std::string file;
  std::size_t line;
  std::string text;
};

// The example copied into a scratch directory, edited and run.
struct ExampleRun {
  ScratchDir dir{"example"};
  RunResult result;

  explicit ExampleRun(const std::vector<Edit>& edits) {
    dir.copy_project(kExample);
    for (const Edit& e : edits) {
      std::vector<std::string> l = lines_of(slurp(dir.path / e.file));
      l.at(e.line - 1) = e.text;
      std::ofstream(dir.path / e.file, std::ios::binary) << joined(l);
    }
    result = run_in(dir.path, WS_MODEL_EXE);
  }
  std::string read(const std::string& file) const { return slurp(dir.path / file); }
  std::vector<std::string> lines(const std::string& file) const { return lines_of(read(file)); }
};

// Line 56 of "file.cio", the calibration code, set to `iclb`.
Edit calibration_code(int iclb) {
  std::string line = lines_of(slurp(kExample / "file.cio")).at(55);
  EXPECT_NE(line.find("ICLB"), std::string::npos) << line;
  return {"file.cio", 56, "            " + std::to_string(iclb) + line.substr(line.find("    |"))};
}

// The first lines of a report, as its heading starts them.
void expect_heading(const ExampleRun& run, const char* file, const std::vector<std::string>& starts) {
  SCOPED_TRACE(file);
  ASSERT_TRUE(fs::exists(run.dir.path / file));
  const std::vector<std::string> l = run.lines(file);
  ASSERT_GE(l.size(), starts.size());
  for (std::size_t k = 0; k < starts.size(); ++k)
    EXPECT_EQ(l[k].substr(0, starts[k].size()), starts[k]) << "line " << k + 1;
}

TEST(ExampleProjectRun, RunsThroughStartUpAndItsYears) {
  struct Case {
    int iclb;
    bool simulates;
  } cases[] = {{0, true}, {4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("iclb " + std::to_string(c.iclb));
    ExampleRun run({calibration_code(c.iclb)});
    const RunResult& r = run.result;
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(run.read("fin.fin"), " Execution successful\n");

    // Standard output: the banner, one line for each simulated year, the
    // completion line; nothing else (no warning about the input).
    std::string years;
    if (c.simulates)
      for (int y = 1; y <= 3; ++y) years += "  Executing year    " + std::to_string(y) + "\n";
    EXPECT_EQ(r.out, std::string(kBanner) + years + kCompletion);

    // Reports the start creates, whatever the run writes into them later.
    for (const char* f : {"input.std", "output.std", "output.hru", "output.pst", "output.sub", "output.rch",
                          "output.rsv", "hyd.out", "chan.deg", "zenk.qst"})
      EXPECT_TRUE(fs::exists(run.dir.path / f)) << f;
    // Reports the control file does not ask for: no soil, snow-band,
    // water-quality, sub-daily, soil-water, channel, impoundment,
    // projection or binary reports.
    for (const char* f : {"output.snu", "output.snw", "output.wql", "hourq.out", "output.swr", "output.vel",
                          "output.dep", "output.wtr", "output.pot", "output2.std", "outputb.hru", "outputb.sub",
                          "outputb.rch"})
      EXPECT_FALSE(fs::exists(run.dir.path / f)) << f;

    expect_heading(run, "output.sed",
                   {"       RCH      GIS   MON     AREAkm2  SED_INtons SED_OUTtons SAND_INtonsSAND_OUTtons "
                    "SILT_INtonsSILT_OUTtons CLAY_INtonsCLAY_OUTtons SMAG_INtonsSMAG_OUTtons  LAG_INtons "
                    "LAG_OUTtons  GRA_INtons GRA_OUTtons  CH_BNKtons  CH_BEDtons  CH_DEPtons  FP_DEPtons     TSSmg/L"});
    expect_heading(run, "bmp-sedfil.out",
                   {padded("                  Sed-Fil Basins Configuration", 46), padded("", 46)});
    expect_heading(run, "bmp-ri.out", {padded("     Retention-Irrigation Basins Configuration", 46), padded("", 46)});
    expect_heading(run, "septic.out",
                   {"  HRU YEAR  DAY         Precip           PERC         sol_ul",
                    "    #                     (mm)           (m3)           (mm)"});
    // The management report (line 83 of "file.cio" asks for it): three
    // heading lines, the rules under the column groups and a blank line.
    expect_heading(run, "output.mgt",
                   {"  Sub  Hru  Year   Mon   Day   AREAkm2   crop/fert/pest    Operation    phubase   phuacc",
                    std::string(112, ' ') + "sumno3   sumsolp", std::string(85, ' ') + "mm      kg/ha     kg/ha",
                    std::string(63, '_') + std::string(60, ' ') + std::string(66, '_'), ""});
    // The save command's file: the run title of "file.cio", two blank
    // lines and the column heading.
    const std::vector<std::string> cio = run.lines("file.cio");
    expect_heading(run, "watout.dat",
                   {padded(cio.at(2), 80), padded(cio.at(3), 80), padded(cio.at(4), 80), "", "",
                    " DAY YEAR HR   WATER m^3    SED tons     ORGN kg     ORGP kg    NO3-N kg"});
    // The input summaries and the page headers of the reports are written
    // whether or not the run simulates.
    const std::string summary = run.read("input.std");
    EXPECT_NE(summary.find("Subbasin Input Summary:"), std::string::npos);
    EXPECT_NE(summary.find("HRU Input Summary Table 1:"), std::string::npos);
    for (const char* f : {"output.hru", "output.sub", "output.rch", "output.std"})
      EXPECT_NE(run.read(f).find(padded(cio.at(2), 80)), std::string::npos) << f;
    if (c.simulates) {
      // One line a day of 2001-2003 below the heading of the saved hydrograph.
      EXPECT_EQ(run.lines("watout.dat").size(), 6u + 1095u);
    }
    if (!c.simulates) {
      // No day of the run: the reports of the operations and of the saved
      // hydrograph hold their headings only.
      EXPECT_EQ(run.lines("output.mgt").size(), 5u);
      EXPECT_EQ(run.lines("watout.dat").size(), 6u);
    }

    // The run reads the project and writes beside it: every file of the
    // example is there, unchanged but for the edited control-file line.
    for (const auto& e : fs::directory_iterator(kExample)) {
      const std::string name = e.path().filename().string();
      if (name == "file.cio") continue;
      EXPECT_EQ(run.read(name), slurp(e.path())) << name;
    }
  }
}

// Input the pieces of the project disagree on ends the run at start-up
// with one message naming the file, the line and the value, and no
// "fin.fin".
TEST(ExampleProjectRun, DisagreeingInputEndsTheRun) {
  struct Case {
    Edit edit;
    std::string message;
  } cases[] = {
      {{"000030000.sub", 7, "               4    | precipitation gage"},
       "000030000.sub, line 7: precipitation gage 4 is not among the 3 precipitation gages of the weather files "
       "(NRTOT, file.cio line 19): \"4\""},
      {{"000010001.mgt", 31, "  5  2           6   17"},
       "000010001.mgt, line 31: tillage number that the tillage database does not hold: \"17\""},
      {{"000020002.mgt", 31, "  4 20           4   12             0.80000"},
       "000020002.mgt, line 31: pesticide number that the pesticide database does not hold: \"12\""},
      {{"000020002.mgt", 31, "  4 20           4   45             0.80000"},
       "000020002.mgt, line 31: pesticide number 45 is not in the pesticide database (largest number 40): \"45\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit.file);
    ExampleRun run({c.edit});
    EXPECT_NE(run.result.status, 0);
    EXPECT_EQ(run.result.out, kBanner);
    EXPECT_EQ(run.result.err, c.message + "\n");
    EXPECT_FALSE(fs::exists(run.dir.path / "fin.fin"));
  }
}

// Values outside the range their formulas need end the run at start-up
// or on the day they are read, naming the file, the line and the value,
// where they would otherwise run to the end as NaN or asterisks.
TEST(ExampleProjectRun, ImpossibleParametersEndTheRun) {
  const std::string measured = " (a missing value is below -97): ";
  struct Case {
    Edit edit;
    std::string message;
  } cases[] = {
      {{"basins.bsn", 8, "           1.500    | TIMP"},
       "basins.bsn, line 8: TIMP: the snow-pack temperature lag factor must be at most 1 (0 or less takes 1): \"1.5\""},
      {{"000010001.gw", 17, "         -0.0100    | deep aquifer recession constant"},
       "000010001.gw, line 17: a negative deep-aquifer recession constant: \"-0.01\""},
      {{"000010001.hru", 5, "          -0.140    | Manning n of overland flow"},
       "000010001.hru, line 5: a negative Manning's n of overland flow: \"-0.14\""},
      {{"000010000.sub", 5, "        99999999    | latitude (degrees)"},
       "000010000.sub, line 5: latitude outside -90 to 90 degrees: \"1e+08\""},
      {{"000010000.wgn", 2, "latitude      99.50  (degrees north)"},
       "000010000.wgn, line 2: latitude outside -90 to 90 degrees: \"99.5\""},
      {{"000010000.wgn", 5, " 1e30  1.35  7.85 15.65 21.95 26.95 29.05 27.85 23.85 17.05  8.65  1.05"},
       "000010000.wgn, line 5: mean daily maximum temperature (deg C) outside -90 to 65: \"1e+28\""},
      {{"000010000.wgn", 12, "  0.21  1.21  0.27  0.34  0.36  0.35  0.27  0.27  0.25  0.24  0.26  0.23"},
       "000010000.wgn, line 12: probability of a wet day after a dry day above 1: \"1.21\""},
      {{"pcp1.pcp", 6, "2001  2 1e30  0.0  0.0"},
       "pcp1.pcp, line 6: precipitation (mm) outside 0 to 2000" + measured + "\"1e+29\""},
      {{"pcp1.pcp", 6, "2001  2 -5.0  0.0  0.0"},
       "pcp1.pcp, line 6: precipitation (mm) outside 0 to 2000" + measured + "\"-5\""},
      {{"tmp1.tmp", 6, "2001  2 1e30 -4.9  1.5 -5.3  1.8 -4.4"},
       "tmp1.tmp, line 6: temperature (deg C) outside -90 to 65" + measured + "\"1e+29\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit.file);
    ExampleRun run({c.edit});
    EXPECT_NE(run.result.status, 0);
    EXPECT_EQ(run.result.err, c.message + "\n");
    EXPECT_FALSE(fs::exists(run.dir.path / "fin.fin"));
  }
  // Missing measurements are still generated.
  ExampleRun missing({{"pcp1.pcp", 6, "2001  2-99.0  0.0  0.0"}, {"tmp1.tmp", 6, "2001  2-99.0-99.0  1.5 -5.3  1.8 -4.4"}});
  EXPECT_EQ(missing.result.status, 0) << missing.result.err;
}

// A subbasin file without an area gives the subbasin and its HRUs the
// area of 1 km2: the run ends normally, with numbers in every report.
TEST(ExampleProjectRun, ASubbasinWithoutAreaTakesOneSquareKilometre) {
  ExampleRun run({{"000010000.sub", 2, "           0.000    | subbasin area (km2)"}});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  for (const char* report : {"output.hru", "output.sub", "output.std", "output.rch"}) {
    std::istringstream text(run.read(report));
    for (std::string line; std::getline(text, line);) {
      EXPECT_EQ(line.find("nan"), std::string::npos) << report << ": " << line;
      // The watershed's bacteria die-off of a manured year runs to more
      // counts per hectare than its field of eight columns holds.
      if (line.find("DIE-GRO") != std::string::npos) continue;
      EXPECT_EQ(line.find("*****"), std::string::npos) << report << ": " << line;
    }
  }
}

// A report that cannot be written (here a full disk) ends the run with a
// message naming it and no "fin.fin": whether the failure shows during the
// run (the daily HRU report, many buffers long) or only when the last
// buffer is written at the end (the small monthly reach report).
TEST(ExampleProjectRun, AReportThatCannotBeWrittenEndsTheRun) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  struct Case {
    const char* report;
    bool daily;
  } cases[] = {{"output.rch", false}, {"output.hru", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    ScratchDir dir("full_disk");
    dir.copy_project(kExample);
    if (c.daily) {
      std::vector<std::string> l = lines_of(slurp(dir.path / "file.cio"));
      ASSERT_NE(l.at(58).find("IPRINT"), std::string::npos) << l.at(58);
      l.at(58) = "            1" + l.at(58).substr(13);
      std::ofstream(dir.path / "file.cio", std::ios::binary) << joined(l);
    }
    fs::create_symlink("/dev/full", dir.path / c.report);
    const RunResult r = run_in(dir.path, WS_MODEL_EXE);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find(std::string("cannot write report file ") + c.report + ": "), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir.path / "fin.fin"));
  }
}

// A full disk fails every report at once: the run ends with one message,
// naming the first report that could not be written.
TEST(ExampleProjectRun, AFullDiskEndsTheRunWithOneMessage) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ScratchDir dir("full_disk_all");
  dir.copy_project(kExample);
  for (const char* report : {"output.rch", "output.sub", "output.rsv", "output.std"})
    fs::create_symlink("/dev/full", dir.path / report);
  const RunResult r = run_in(dir.path, WS_MODEL_EXE);
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(r.err.rfind("cannot write report file output.std: ", 0), 0u) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_EQ(r.out.find(kCompletion), std::string::npos);
  EXPECT_FALSE(fs::exists(dir.path / "fin.fin"));
}

// A completion marker that cannot be created (a directory of that name)
// ends the run as failed, without the completion line.
TEST(ExampleProjectRun, AMarkerThatCannotBeWrittenFailsTheRun) {
  ScratchDir dir("no_marker");
  dir.copy_project(kExample);
  fs::create_directories(dir.path / "fin.fin" / "held");
  const RunResult r = run_in(dir.path, WS_MODEL_EXE);
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(r.err.rfind("cannot create fin.fin: ", 0), 0u) << r.err;
  EXPECT_EQ(r.out.find(kCompletion), std::string::npos) << r.out;
  EXPECT_TRUE(fs::is_directory(dir.path / "fin.fin" / "held"));
}

}  // namespace
}  // namespace ws

// The counting pass over small projects written in a scratch directory:
// each case changes one file of a base project and checks the counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "common/input_error.h"
#include "common/text_input.h"
#include "input/input.h"
#include "input/management_schedule.h"
#include "input/scratch_project.h"
#include "state/allocate.h"
#include "state/model.h"

namespace ws::test {
namespace {

// A command record of the routing configuration (code and four numbers).
std::string record(const char* name, int code, int ihout = 0, int n1 = 0, int n2 = 0, int n3 = 0) {
  return fmt("%-10s%6d%6d%6d%6d%6d", name, code, ihout, n1, n2, n3);
}
// A file-name line of a command.
std::string names(const std::string& a, const std::string& b = "") { return col("", 10) + col(a, 13) + b; }

// Soil file with the given layer depths on line 8.
std::string soil_file(const std::vector<double>& depths) {
  std::string depth_line = col(" Depth                [mm]:", 27);
  for (double d : depths) depth_line += fmt("%12.4f", d);
  return lines({" .Sol file", " Soil Name: SCRATCH LOAM", " Soil Hydrologic Group: B",
                " Maximum rooting depth(m) :     1500.00", " Porosity fraction from which anions are excluded: 0.500",
                " Crack volume potential of soil: 0.500", " Texture 1       :", depth_line,
                " Bulk Density Moist [g/cc]:        1.40        1.50"});
}

// One operation line: code in columns 17-18, first integer in 20-23.
struct Op {
  int code = 0, first = 0;
};
// Management file: 30 heading lines, then the operation lines; an operation
// of code 0 is a blank line.
std::string management_file(const std::vector<Op>& ops) {
  std::vector<std::string> l;
  for (int k = 1; k <= 30; ++k) l.push_back(fmt("management heading line %d", k));
  for (const Op& op : ops)
    l.push_back(op.code == 0 ? "" : fmt("  4 15 %8.3f %2d %4d", 0.0, op.code, op.first));
  return lines(l);
}

// Soil-chemistry file: 11 heading lines, then the pesticide lines.
std::string chemistry_file(const std::vector<int>& pesticides) {
  std::vector<std::string> l;
  for (int k = 1; k <= 11; ++k) l.push_back(fmt("chemistry line %d", k));
  for (int p : pesticides) l.push_back(fmt("%7d       0.00       1.20       0.00", p));
  return lines(l);
}

// Pesticide database entries numbered 1 .. n, one line each.
std::string pesticide_db(int n) {
  std::vector<std::string> l;
  for (int k = 1; k <= n; ++k) l.push_back(fmt("%3d PEST%-13d     100.0  0.75  0.50", k, k));
  return lines(l);
}

// The base project: file.cio, one subbasin with two HRUs (the soil,
// management and chemistry files of each), a route, a save and finish.
class CountingPass : public ::testing::Test {
 public:
  CountingPass() : dir_("counting") {
    dir_.write("file.cio", cio.text());
    write_fig({record("subbasin", 1, 1, 1), names("sub1.sub"), record("route", 2, 2, 1, 1), names("r1.rte"),
               record("save", 9, 2, 1), names("out.dat"), record("finish", 0)});
    dir_.write("sub1.sub", subbasin_file(2, {hru(1), hru(2)}));
    for (int k = 1; k <= 2; ++k) {
      dir_.write(fmt("h%d.sol", k), soil_file({300, 1000}));
      dir_.write(fmt("h%d.mgt", k), management_file({{1, 19}, {5, 0}}));
      dir_.write(fmt("h%d.chm", k), chemistry_file({}));
    }
    dir_.write("pest.dat", pesticide_db(20));
  }

  static HruLine hru(int k, int unit = 0) {
    return HruLine{fmt("h%d.hru", k), fmt("h%d.mgt", k), fmt("h%d.sol", k), fmt("h%d.chm", k),
                   fmt("h%d.gw", k),  "",                 "",                 "",
                   unit};
  }
  void write_fig(const std::vector<std::string>& l) { dir_.write("fig.fig", lines(l)); }
  void write(const std::string& f, const std::string& text) { dir_.write(f, text); }
  void rewrite_control() { dir_.write("file.cio", cio.text()); }

  // Runs the pass on a fresh record.
  Model& count() {
    m_ = std::make_unique<Model>();
    getallo(*m_);
    return *m_;
  }
  // The message of the run-ending error the pass throws.
  std::string failure() {
    try {
      count();
    } catch (const InputError& e) {
      return e.what();
    }
    return "(no error)";
  }

  ControlFile cio;
  ProjectDir dir_;
  std::unique_ptr<Model> m_;
};

TEST_F(CountingPass, BaseProject) {
  Model& m = count();
  EXPECT_EQ(m.myr, 5);
  EXPECT_EQ(m.nstep, 2);
  EXPECT_EQ(m.msub, 1);
  EXPECT_EQ(m.mhru, 2);
  EXPECT_EQ(m.mch, 2);
  EXPECT_EQ(m.mres, 1);
  EXPECT_EQ(m.mlyr, 6);
  EXPECT_EQ(m.nsave, 1);
  EXPECT_EQ(m.mhyd, 4);  // largest output 2 + 1 save + 0 transfers + 1
  EXPECT_EQ(m.mcmd, 4);
  EXPECT_EQ(m.mcr, 2);     // one planting + 1
  EXPECT_EQ(m.iopera, 3);  // two operation lines + 1
  EXPECT_EQ(m.mpst, 1);
  EXPECT_EQ(m.mpdb, 20);
  EXPECT_EQ(m.pstflg.extent(1), 20);
  EXPECT_EQ(m.mcrdb, 1);  // no plant database: least value
  EXPECT_EQ(m.msdb, 0);
  EXPECT_EQ(m.mru, 1);
  EXPECT_EQ(m.mrg, 1);
  for (integer c : {m.mrech, m.mrecd, m.mrecm, m.mrecy, m.mrecc}) EXPECT_EQ(c, 1);
  EXPECT_EQ(m.mpilo, 0);
  EXPECT_EQ(m.title(1), "Scra");
  EXPECT_EQ(m.title(21), "seco");
}

// Steps of a day and years, as the allocation needs them.
TEST_F(CountingPass, StepsAndYears) {
  struct Case {
    int idt, nbyr, nstep, myr;
  } cases[] = {{0, 3, 2, 5}, {60, 1, 25, 3}, {7, 10, 206, 12}, {-5, 0, 2, 2}, {2000, -4, 2, 2}};
  for (const Case& c : cases) {
    cio.idt = c.idt;
    cio.nbyr = c.nbyr;
    rewrite_control();
    Model& m = count();
    EXPECT_EQ(m.nstep, c.nstep) << "idt " << c.idt;
    EXPECT_EQ(m.myr, c.myr) << "nbyr " << c.nbyr;
  }
}

// The gage extent holds the totals the run uses: a precipitation or
// temperature total below 1 is files x gages per file (10 per file when
// that is below 1 too).
TEST_F(CountingPass, GageExtentAfterTheDefaults) {
  struct Case {
    const char* what;
    int nrgage, nrtot, nrgfil, ntgage, nttot, ntgfil, nstot, nhtot, nwtot, mrg;
  } cases[] = {
      {"two precipitation files of the default 10 gages", 2, 0, 0, 1, 1, 1, 0, 0, 0, 20},
      {"three temperature files of 5 gages", 1, 1, 1, 3, 0, 5, 0, 0, 0, 15},
      {"totals as written", 1, 4, 1, 1, 1, 1, 0, 0, 0, 4},
      {"radiation gages", 1, 1, 1, 1, 1, 1, 30, 0, 0, 30},
      {"humidity and wind gages", 1, 1, 1, 1, 1, 1, 0, 7, 9, 9},
      {"no gages at all", 0, 0, 1, 0, 0, 1, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    cio.nrgage = c.nrgage, cio.nrtot = c.nrtot, cio.nrgfil = c.nrgfil;
    cio.ntgage = c.ntgage, cio.nttot = c.nttot, cio.ntgfil = c.ntgfil;
    cio.nstot = c.nstot, cio.nhtot = c.nhtot, cio.nwtot = c.nwtot;
    rewrite_control();
    EXPECT_EQ(count().mrg, c.mrg) << c.what;
  }
}

// The optional tail of file.cio: the septic database on line 78 and the
// binary-report switch on line 79; a file that ends at line 53 leaves both.
TEST_F(CountingPass, ControlFileTail) {
  cio.septdb = "  SeptWQ.DAT";
  cio.ia_b = 1;
  rewrite_control();
  write("septwq.dat", lines({"septic database", "h2", "h3", "h4", "  1 conventional", "a", "b", "  4 advanced", "a",
                             "b", "  9 incomplete", "a"}));
  Model& m = count();
  EXPECT_EQ(m.septdb, "septwq.dat");
  EXPECT_EQ(m.ia_b, 1);
  EXPECT_EQ(m.msdb, 4);  // record 9 lacks its third line

  cio.tail = false;
  rewrite_control();
  Model& m2 = count();
  EXPECT_TRUE(m2.septdb.blank());
  EXPECT_EQ(m2.ia_b, 0);
  EXPECT_EQ(m2.msdb, 0);
}

TEST_F(CountingPass, RequiredFilesEndTheRun) {
  struct Case {
    const char* what;
    std::function<void(CountingPass&)> spoil;
    std::string message;
  } cases[] = {
      {"no file.cio", [](CountingPass&) { std::filesystem::remove("file.cio"); },
       "file.cio: the file does not exist"},
      {"file.cio short of line 53",
       [](CountingPass& t) { t.write("file.cio", t.cio.text().substr(0, t.cio.text().find("urban.dat"))); },
       "file.cio, line 53"},
      {"a septic database without its heading lines",
       [](CountingPass& t) {
         t.cio.septdb = "sept.dat";
         t.rewrite_control();
         t.write("sept.dat", lines({"one", "two"}));
       },
       "sept.dat, line 3"},
      {"no record of code 0",
       [](CountingPass& t) { t.write_fig({record("route", 2, 2, 1, 1), names("r1.rte")}); }, "fig.fig, line 3"},
      {"no routing configuration", [](CountingPass&) { std::filesystem::remove("fig.fig"); },
       "file.cio, line 7: the file named here does not exist: \"fig.fig\""},
      {"no subbasin file", [](CountingPass&) { std::filesystem::remove("sub1.sub"); },
       "fig.fig, line 2: the file named here does not exist: \"sub1.sub\""},
      {"a negative HRU count", [](CountingPass& t) { t.write("sub1.sub", subbasin_file(-1, {})); },
       "sub1.sub, line 53: a subbasin needs at least one HRU: \"-1\""},
      {"no HRUs", [](CountingPass& t) { t.write("sub1.sub", subbasin_file(0, {})); },
       "sub1.sub, line 53: a subbasin needs at least one HRU: \"0\""},
      {"more HRUs than HRU lines", [](CountingPass& t) { t.write("sub1.sub", subbasin_file(5, {hru(1)})); },
       "sub1.sub, line 53: the subbasin file holds 1 HRU lines (from line 62), fewer than the number of HRUs: \"5\""},
      {"an HRU count near the largest integer",
       [](CountingPass& t) { t.write("sub1.sub", subbasin_file(2147483647, {hru(1)})); },
       "sub1.sub, line 53: the subbasin file holds 1 HRU lines"},
      {"no soil file", [](CountingPass&) { std::filesystem::remove("h2.sol"); },
       "sub1.sub, line 63: the file named here does not exist: \"h2.sol\""},
      {"no management file", [](CountingPass&) { std::filesystem::remove("h1.mgt"); },
       "sub1.sub, line 62: the file named here does not exist: \"h1.mgt\""},
      {"a plant number beyond what a schedule can name",
       [](CountingPass& t) {
         t.write("plant.dat", lines({"99999999 CORN", "2", "3", "4", "5"}));
       },
       "plant.dat, line 1: the plant number is above 9999: \"99999999\""},
      {"a hydrograph number beyond the largest",
       [](CountingPass& t) { t.write_fig({record("subbasin", 1, 100000, 1), names("sub1.sub"), record("finish", 0)}); },
       "fig.fig, line 1: the output hydrograph number is above 99999: \"100000\""},
      {"an inflow-record file number beyond the largest",
       [](CountingPass& t) {
         t.write_fig({record("recmon", 7, 1, 999999), names("rec.mon"), record("finish", 0)});
       },
       "fig.fig, line 1: the inflow-record file number is above 1000: \"999999\""},
      {"an HRU line without a soil file name",
       [](CountingPass& t) {
         HruLine h = hru(1);
         h.sol = "";
         t.write("sub1.sub", subbasin_file(1, {h}));
       },
       "sub1.sub, line 62: the HRU line names no soil file"},
      {"a management file short of its heading",
       [](CountingPass& t) { t.write("h1.mgt", lines({"only", "three", "lines"})); }, "h1.mgt, line 4"},
      {"a forecast file with its first line only",
       [](CountingPass& t) {
         t.cio.fcst = "fcst.dat";
         t.rewrite_control();
         t.write("fcst.dat", lines({"forecast regions"}));
       },
       "fcst.dat, line 2"},
  };
  for (const Case& c : cases) {
    cio = ControlFile();
    rewrite_control();
    std::filesystem::remove("plant.dat");
    write_fig({record("subbasin", 1, 1, 1), names("sub1.sub"), record("finish", 0)});
    write("sub1.sub", subbasin_file(2, {hru(1), hru(2)}));
    for (int k = 1; k <= 2; ++k) {
      write(fmt("h%d.sol", k), soil_file({300}));
      write(fmt("h%d.mgt", k), management_file({}));
    }
    c.spoil(*this);
    EXPECT_NE(failure().find(c.message), std::string::npos) << c.what << ": " << failure();
  }
}

// Counts of file.cio that size tables are checked against what they can
// be before anything is allocated: a run of at most 1000 years, at most
// 18 gage files and 1800 gage columns a record.  Values near the largest
// integer would overflow the sums and products made of them.
TEST_F(CountingPass, ControlFileCountsAboveWhatTheyCanBe) {
  struct Case {
    const char* what;
    std::function<void(ControlFile&)> set;
    std::string message;
  } cases[] = {
      {"years", [](ControlFile& c) { c.nbyr = 2147483647; }, "file.cio, line 8: the number of years is above 1000"},
      {"years just above", [](ControlFile& c) { c.nbyr = 1001; }, "file.cio, line 8: the number of years"},
      {"precipitation files", [](ControlFile& c) { c.nrgage = 19; },
       "file.cio, line 18: the number of precipitation files is above 18: \"19\""},
      {"precipitation gages", [](ControlFile& c) { c.nrtot = 99999999; }, "file.cio, line 19: the number of precipitation gages"},
      {"precipitation gages per file", [](ControlFile& c) { c.nrgfil = 2147483647; },
       "file.cio, line 20: the number of precipitation gages in one file is above 1800"},
      {"temperature gages per file", [](ControlFile& c) { c.ntgfil = 1801; }, "file.cio, line 24:"},
      {"solar radiation gages", [](ControlFile& c) { c.nstot = 99999999; },
       "file.cio, line 26: the number of solar radiation gages is above 1800: \"99999999\""},
      {"humidity gages", [](ControlFile& c) { c.nhtot = 99999999; }, "file.cio, line 28:"},
      {"wind gages", [](ControlFile& c) { c.nwtot = 99999999; }, "file.cio, line 30:"},
  };
  for (const Case& c : cases) {
    cio = ControlFile();
    c.set(cio);
    rewrite_control();
    EXPECT_NE(failure().find(c.message), std::string::npos) << c.what << ": " << failure();
  }
  // The largest values that can be are counted.
  cio = ControlFile();
  cio.nbyr = 1000;
  cio.nstot = 1800;
  rewrite_control();
  Model& m = count();
  EXPECT_EQ(m.myr, 1002);
  EXPECT_EQ(m.mrg, 1800);
}

// Files the pass reads with optional reads only count nothing when they
// are missing, and a named forecast file that is missing or empty is no
// error.
TEST_F(CountingPass, OptionalFiles) {
  std::filesystem::remove("h1.chm");
  cio.fcst = "fcst.dat";
  cio.bsn = "none.bsn";
  rewrite_control();
  Model& m = count();
  EXPECT_EQ(m.mhru, 2);
  EXPECT_EQ(m.ievent, 0);
  write("fcst.dat", "");
  EXPECT_EQ(count().mhru, 2);
}

TEST_F(CountingPass, EventSwitchFromLine18OfTheBasinFile) {
  std::vector<std::string> l;
  for (int k = 1; k <= 17; ++k) l.push_back(fmt("basin line %d", k));
  l.push_back("               1    | IEVENT");
  write("basins.bsn", lines(l));
  EXPECT_EQ(count().ievent, 1);
}

// Database entry counts: the largest number of a complete record; a record
// cut short by the end of the file does not count.
TEST_F(CountingPass, DatabaseEntries) {
  write("plant.dat", lines({"   1  CORN  1", "a", "b", "c", "d", "   7  SOYB  1", "a", "b", "c", "d",
                            "  99  CUT   1", "a", "b"}));
  write("urban.dat", lines({"  1 URHD high density", "x", " 12 UIDU industrial", "x", " 40 UCOM", ""}));
  write("fert.dat", lines({"   1 Elem-N", "  54 11-52-00", "", " 300 bad"}));
  write("till.dat", lines({"   1 FALLSU", "   3 ROTATE", "xxxx heading"}));
  write("pest.dat", lines({"  1 A", "  7 B"}));
  Model& m = count();
  EXPECT_EQ(m.mcrdb, 7);
  EXPECT_EQ(m.mudb, 40);  // its second line is blank, but present
  EXPECT_EQ(m.mfdb, 300);
  EXPECT_EQ(m.mtil, 3);
  EXPECT_EQ(m.mpdb, 7);
}

// Counts of the commands of the routing configuration.
TEST_F(CountingPass, RoutingCommands) {
  struct Case {
    const char* what;
    std::vector<std::string> fig;
    std::function<void(const Model&)> check;
  } cases[] = {
      {"three route commands and nothing else",
       {record("route", 2, 1, 1, 1), names("a.rte"), record("route", 2, 2, 2, 2), names("b.rte"),
        record("route", 2, 3, 3, 3), names("c.rte"), record("finish", 0)},
       [](const Model& m) {
         EXPECT_EQ(m.mch, 4);
         EXPECT_EQ(m.msub, 1);
         EXPECT_EQ(m.mhru, 1);
         EXPECT_EQ(m.mres, 1);
         EXPECT_EQ(m.mrech + m.mrecd + m.mrecm + m.mrecy + m.mrecc, 5);
         EXPECT_EQ(m.mhyd, 4);
         EXPECT_EQ(m.mcmd, 4);
       }},
      {"hourly record files 5, 1 and 2",
       {record("rechour", 6, 1, 5), names("a.dat"), record("rechour", 6, 2, 1), names("b.dat"),
        record("rechour", 6, 3, 2), names("c.dat"), record("recday", 10, 4, 1), names("d.dat"),
        record("pilo", 13, 5, 3), names("e.dat"), record("finish", 0)},
       [](const Model& m) {
         EXPECT_EQ(m.mrech, 7);
         EXPECT_EQ(m.mrecd, 1);
         EXPECT_EQ(m.mpilo, 3);
       }},
      {"largest output 40, two saves and a transfer",
       {record("recmon", 7, 40, 2), names("a.dat"), record("save", 9, 40, 1), names("s1.dat"),
        record("saveconc", 14, 40, 1), names("s2.dat"), record("transfer", 4, 1, 1, 0, 2), "           1  12  40",
        record("finish", 0)},
       [](const Model& m) {
         EXPECT_EQ(m.mhyd, 44);
         EXPECT_EQ(m.mrecm, 2);
         EXPECT_EQ(m.mtran, 1);
         EXPECT_EQ(m.nsave, 2);
       }},
      {"one hydrograph number written again and again, and no-operation commands",
       {record("add", 5, 1, 1, 1), record("add", 5, 1, 1, 1), record("add", 5, 1, 1, 1), record("noop", 15, 1),
        record("noop", 16, 1), record("noop", 15, 1), record("noop", 16, 1), record("finish", 0)},
       [](const Model& m) {
         EXPECT_EQ(m.mhyd, 2);
         EXPECT_EQ(m.mcmd, 8);
       }},
      {"comment lines are not records; the finish record's number counts",
       {"* a comment", record("routeunit", 17, 3, 1, 1), names("a.ru"), "*", record("routeunit", 17, 4, 2, 1),
        names("b.ru"), record("finish", 0, 9)},
       [](const Model& m) {
         EXPECT_EQ(m.mru, 3);
         EXPECT_EQ(m.mcmd, 3);
         EXPECT_EQ(m.mhyd, 10);
       }},
      {"a blank line ends the list",
       {record("reservoir", 3, 2, 1, 1), names("a.res"), "", record("reservoir", 3, 3, 2, 2), names("b.res")},
       [](const Model& m) {
         EXPECT_EQ(m.mres, 1);
         EXPECT_EQ(m.mcmd, 2);
       }},
      {"a negative code ends the list too",
       {record("reservoir", 3, 2, 1, 1), names("a.res"), record("end", -1), record("reservoir", 3, 3, 2, 2),
        names("b.res")},
       [](const Model& m) {
         EXPECT_EQ(m.mres, 1);
         EXPECT_EQ(m.mcmd, 2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_fig(c.fig);
    c.check(count());
  }
}

// One HRU marked for landscape routing widens the routing units, the
// hydrograph storage and the command table.
TEST_F(CountingPass, LandscapeRouting) {
  write_fig({record("subbasin", 1, 1, 1), names("sub1.sub"), record("subbasin", 1, 2, 2), names("sub2.sub"),
             record("subbasin", 1, 3, 3), names("sub3.sub"), record("finish", 0)});
  write("sub2.sub", subbasin_file(1, {hru(1, 2)}));
  write("sub3.sub", subbasin_file(1, {hru(2)}));
  Model& m = count();
  EXPECT_EQ(m.ils_nofig, 1);
  EXPECT_EQ(m.msub, 3);
  EXPECT_EQ(m.mhru, 4);
  EXPECT_EQ(m.mru, 6);                  // 2 x msub
  EXPECT_EQ(m.mhyd, 3 + 0 + 0 + 1 + 18);  // + 6 x msub
  EXPECT_EQ(m.mcmd, 4 + 12);            // the four steps of each subbasin above the records

  write("sub2.sub", subbasin_file(1, {hru(1, -1)}));
  EXPECT_EQ(count().ils_nofig, 1) << "any value other than 0 is unit 2";
}

// Layers of a soil file: the depths before the first one of 0.001 mm or
// less, at most 25.
TEST_F(CountingPass, SoilLayers) {
  std::vector<double> deep, deeper;
  for (int k = 1; k <= 30; ++k) {
    if (k <= 25) deep.push_back(100.0 * k);
    deeper.push_back(100.0 * k);
  }
  struct Case {
    std::vector<double> depths;
    int mlyr;
  } cases[] = {
      {{300, 1000}, 6},
      {{300}, 5},
      {{}, 4},
      {{300, 0.001, 500}, 5},
      {{300, 0.002, 500}, 7},
      {{300, -1, 500}, 5},
      {deep, 29},
      {deeper, 29},
  };
  for (const Case& c : cases) {
    write("h1.sol", soil_file(c.depths));
    write("h2.sol", soil_file({}));
    EXPECT_EQ(count().mlyr, c.mlyr) << c.depths.size() << " depths";
  }
}

// Operation lines of a management file: every line after the heading
// counts, blank lines and lines after two blank lines included.
TEST_F(CountingPass, ManagementLines) {
  std::vector<Op> twelve(12, Op{3, 1});
  twelve[0] = {1, 19};
  twelve[6] = {1, 52};
  std::vector<Op> too_many(1005, Op{6, 1});
  too_many[1004] = {1, 19};  // beyond the 1000 lines counted
  struct Case {
    const char* what;
    std::vector<Op> ops;
    int iopera, mcr;
  } cases[] = {
      {"12 lines, two plantings", twelve, 13, 3},
      {"no planting", {{3, 1}, {6, 2}}, 3, 2},
      {"no operation line", {}, 3, 2},  // the other HRU's file has two
      {"a year's end blank line", {{1, 19}, {5, 0}, {}, {1, 19}, {5, 0}}, 6, 3},
      {"plantings after two blank lines count", {{1, 19}, {}, {}, {1, 19}, {1, 20}, {}}, 7, 4},
      {"the first 1000 lines only", too_many, 1001, 2},
  };
  for (const Case& c : cases) {
    write("h1.mgt", management_file(c.ops));
    Model& m = count();
    EXPECT_EQ(m.iopera, c.iopera) << c.what;
    EXPECT_EQ(m.mcr, c.mcr) << c.what;
  }
}

// The counting pass reads only the head of an operation line: on every
// line, good, short, blank or with a malformed character in any column,
// the head holds what the whole line's read gives it, and both reads take
// the same lines.  Where the code and the first parameter are taken from
// the columns of a plain head, they are the values of the head's read.
TEST(OperationLines, HeadReadsAsTheWholeLine) {
  const std::string good =
      "  4 15    0.150  4    5   1  2     12.50000 100.00     0.50000 0.80  10.00  1.50           7";
  std::vector<std::string> variants = {good, "", "    ", "  4 15", "  4 15    0.150  4", "  4 15    0.150  4    5",
                                       "  4 15    0.150  4   12", " 1 2 3  1 . 5 1  1 2 3 4", "\t4 15           1   7"};
  for (std::size_t col = 0; col < good.size(); ++col) {
    for (char c : {'x', '.', '-', ' ', '7', '\t'}) {
      std::string v = good;
      v[col] = c;
      variants.push_back(v);
    }
  }
  // Heads of random characters, most of them digits and blanks.
  std::uint32_t seed = 12345;
  const std::string chars = "0123456789          ..-+ex\t";
  for (int k = 0; k < 3000; ++k) {
    std::string v;
    for (int c = 0; c < 24; ++c) {
      seed = seed * 1664525u + 1013904223u;
      v += chars[(seed >> 16) % chars.size()];
    }
    v.resize(1 + (seed >> 8) % 24);
    variants.push_back(v);
  }
  std::string text;
  for (const std::string& v : variants) text += v + "\n";
  ProjectDir dir("operation_head");
  dir.write("ops.mgt", text);
  TextReader whole("ops.mgt"), head("ops.mgt");
  int plain = 0, misspelt_after_head = 0;
  for (const std::string& v : variants) {
    OperationLine a, b;
    // A number misspelt ends the run; in the head it does so for both
    // reads alike, after the head only for the reader of the whole line.
    std::string whole_error, head_error;
    bool read_whole = false, read_head = false;
    try {
      read_whole = read_operation(whole, a);
    } catch (const InputError& e) {
      whole_error = e.what();
      whole.skip();
    }
    try {
      read_head = read_operation_head(head, b);
    } catch (const InputError& e) {
      head_error = e.what();
      head.skip();
    }
    if (!head_error.empty()) {
      EXPECT_EQ(whole_error, head_error) << "[" << v << "]";
      continue;
    }
    if (!whole_error.empty()) {
      ++misspelt_after_head;
      continue;
    }
    EXPECT_EQ(read_whole, read_head) << "[" << v << "]";
    EXPECT_EQ(whole.line_number(), head.line_number()) << "[" << v << "]";
    EXPECT_EQ(std::tie(a.month, a.day, a.code, a.i1), std::tie(b.month, b.day, b.code, b.i1)) << "[" << v << "]";
    EXPECT_EQ(std::bit_cast<std::uint32_t>(a.heat_units), std::bit_cast<std::uint32_t>(b.heat_units))
        << "[" << v << "]";
    int code = -1, i1 = -1;
    if (plain_operation_head(v, code, i1)) {
      ++plain;
      EXPECT_EQ(std::tie(code, i1), std::tie(b.code, b.i1)) << "[" << v << "]";
    }
  }
  EXPECT_GT(plain, 500) << "the shortcut is tried on plain heads";
  EXPECT_GT(misspelt_after_head, 10) << "numbers misspelt after the head are tried";
  OperationLine a, b;
  EXPECT_FALSE(read_operation(whole, a));
  EXPECT_FALSE(read_operation_head(head, b));
}

// Pesticides in use: named by a pesticide operation (4 or 15) of a
// management file or by a line of a soil-chemistry file; each counts once.
TEST_F(CountingPass, PesticidesInUse) {
  struct Case {
    const char* what;
    std::vector<Op> mgt1;
    std::vector<int> chm1, chm2;
    int mpst;
  } cases[] = {
      {"pesticide 5 in a schedule and two chemistry files", {{4, 5}}, {5}, {5}, 2},
      {"a continuous pesticide operation flags too", {{15, 3}}, {}, {}, 2},
      {"operations of other codes do not", {{3, 5}, {1, 6}}, {}, {}, 1},
      {"three distinct pesticides", {{4, 5}, {15, 6}}, {0, 7, 5}, {}, 4},
      // The schedule ends where the management reader stops reading it: a
      // pesticide after that end is never registered.
      {"pesticide lines after two blank operation lines do not count", {{4, 5}, {}, {}, {4, 8}}, {}, {}, 2},
      {"nor after a blank first line", {{}, {4, 8}}, {}, {}, 1},
      {"nor after a blank line that follows an end of year", {{4, 5}, {17, 0}, {}, {4, 8}}, {}, {}, 2},
      {"one blank line between two years keeps the schedule", {{4, 5}, {}, {4, 8}}, {}, {}, 3},
  };
  for (const Case& c : cases) {
    write("h1.mgt", management_file(c.mgt1));
    write("h1.chm", chemistry_file(c.chm1));
    write("h2.chm", chemistry_file(c.chm2));
    Model& m = count();
    EXPECT_EQ(m.mpst, c.mpst) << c.what;
  }
}

// A pesticide the database does not hold would flag past the table.
TEST_F(CountingPass, PesticideBeyondTheDatabase) {
  write("h2.mgt", management_file({{1, 19}, {4, 21}}));
  EXPECT_NE(failure().find("h2.mgt, line 32: pesticide number 21 is not in the pesticide database (largest number 20)"),
            std::string::npos)
      << failure();
  write("h2.mgt", management_file({}));
  write("h1.chm", chemistry_file({2, 25}));
  EXPECT_NE(failure().find("h1.chm, line 13: pesticide number 25"), std::string::npos) << failure();
}

// The counts size the record: the allocation that follows the pass holds
// the command table at the number of command records.
TEST_F(CountingPass, CountsSizeTheRecord) {
  Model& m = count();
  allocate_parms(m);
  EXPECT_EQ(m.icodes.extent(1), 4);
  EXPECT_EQ(m.inum8s.extent(1), 4);
  EXPECT_EQ(m.rnum1s.extent(1), 4);
  EXPECT_EQ(m.varoute.extent(2), 4);
  EXPECT_EQ(m.sol_no3.extent(1), 6);
  EXPECT_EQ(m.sol_no3.extent(2), 2);
}

}  // namespace
}  // namespace ws::test

// The routing-configuration reader on small configurations written in a
// scratch directory, and on the example project's configuration.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/input_error.h"
#include "control/run_control.h"
#include "input/input.h"
#include "input/routing_config.h"
#include "input/scratch_project.h"
#include "state/allocate.h"
#include "state/model.h"
#include "state/state_fixture.h"

namespace ws::test {
namespace {

// A command record in the full layout: code, output hydrograph and three
// numbers in 6 columns each, the real field as written (6 columns), the
// fourth number in 9, the fifth in 3 and the three flag texts.
std::string record(const char* name, int code, int ihout, int n1 = 0, int n2 = 0, int n3 = 0,
                   const std::string& real = "", int n4 = 0, int n5 = 0, const std::string& flags = "") {
  return fmt("%-10s%6d%6d%6d%6d%6d", name, code, ihout, n1, n2, n3) + col(real, 6) + fmt("%9d%3d", n4, n5) + flags;
}
std::string names(const std::string& a, const std::string& b = "") { return col("", 10) + col(a, 13) + b; }
const std::string kFinish = record("finish", 0, 0);

// Commands that write hydrographs 1, 2 and 3 (each its own sum) for the
// commands that take them in.
const std::string kWrites1 = record("add", 5, 1, 1, 1);
const std::string kWrites2 = record("add", 5, 2, 2, 2);
const std::string kWrites3 = record("add", 5, 3, 3, 3);

// Subbasin commands of subbasins 1 to n, each to its own hydrograph: the
// reaches and the other objects that name a subbasin need them.
std::vector<std::string> subbasins(int n) {
  std::vector<std::string> fig;
  for (int k = 1; k <= n; ++k) {
    fig.push_back(record("subbasin", 1, k, k));
    fig.push_back(names(fmt("s%d.sub", k)));
  }
  return fig;
}
// The configuration with those commands before its last line.
std::vector<std::string> with_subbasins(std::vector<std::string> fig, int n) {
  const std::vector<std::string> more = subbasins(n);
  fig.insert(fig.end() - 1, more.begin(), more.end());
  return fig;
}

// The title the save files repeat: three lines of 80 columns.
const std::string kTitle[3] = {"Routing configuration test", "second line", "third line"};

using Prepare = std::function<void(Model&)>;

// What the configuration gave the readers of its commands' files: the
// reader, the object index it was set for and the file open for it.
std::vector<std::string> calls;

void record(Model& m, const char* reader, int index, const TextReader& file) {
  (void)m;
  calls.push_back(fmt("%s %d %s", reader, index, file.is_open() ? file.name().c_str() : "(not open)"));
}

// Readers that only record their calls: the tests of the configuration's
// own behaviour need none of the files its commands name.
const FigReaders kRecorder{
    [](Model& m) { record(m, "readsub", m.i, m.io.sub); },
    [](Model& m) { record(m, "readrte", m.irch, m.io.rte); },
    [](Model& m) { record(m, "readswq", m.irch, m.io.swq); },
    [](Model& m) { record(m, "readres", m.i, m.io.res); },
    [](Model& m) { record(m, "readlwq", m.i, m.io.lwq); },
    [](Model& m) { calls.push_back(fmt("lwqdef %d", m.i)); },
    [](Model& m) { record(m, "readmon", m.i, m.io.rec_mon); },
    [](Model& m) { record(m, "readyr", m.i, m.io.rec_yr); },
    [](Model& m) { record(m, "readcnst", m.i, m.io.rec_cnst); },
    [](Model& m) { record(m, "readru", 100 * m.isub + m.iru, m.io.ru); },
};

class RoutingConfig : public ::testing::Test {
 public:
  RoutingConfig() : dir_("fig") {}

  // Reads the configuration into a record allocated for 3 subbasins, 4
  // reaches, 2 reservoirs, 3 routing units and 12 hydrograph numbers;
  // `before` changes the record after its allocation.  The readers of the
  // commands' files only record what they were given.
  Model& read(const std::vector<std::string>& fig, const Prepare& before = {}) {
    dir_.write("fig.fig", lines(fig));
    m_ = counted_model();
    m_->msub = 3;
    m_->mhru = 6;
    m_->mch = 4;
    m_->mres = 2;
    m_->mru = 3;
    m_->mhyd = 12;
    m_->mcmd = 20;
    m_->mrech = m_->mrecd = m_->mpilo = 3;
    m_->mrecm = m_->mrecy = m_->mrecc = 2;
    allocate_parms(*m_);
    m_->iyr = 2001;
    m_->idaf = 1;
    for (int l = 0; l < 3; ++l)
      for (int w = 0; w < 20; ++w) m_->title(20 * l + w + 1) = col(kTitle[l], 80).substr(4 * w, 4);
    // The master control file names itself and the configuration.
    m_->io.inputs.add("file.cio", "", 0);
    m_->io.inputs.add("fig.fig", "file.cio", 7);
    if (before) before(*m_);
    m_->io.fig.open("fig.fig");
    calls.clear();
    readfig(*m_, kRecorder);
    return *m_;
  }
  std::string failure(const std::vector<std::string>& fig, const Prepare& before = {}) {
    try {
      read(fig, before);
    } catch (const InputError& e) {
      return e.what();
    }
    return "(no error)";
  }

  ProjectDir dir_;
  std::unique_ptr<Model> m_;
};

#define EXPECT_HAS(text, part) EXPECT_NE(std::string(text).find(part), std::string::npos) << (text)

// The fields of a command record, by the record layout.
TEST_F(RoutingConfig, RecordFields) {
  struct Case {
    const char* what;
    std::string line;
    bool alternative;  // the record layout of run mode 2
    int n3, n4, n5, n6, n7, n8;
    float rnum1;
  } cases[] = {
      {"three implied decimals", record("add", 5, 3, 1, 2, 4, "   500", 7, 9), false, 4, 7, 9, 0, 0, 1, 0.5f},
      {"a written point", record("add", 5, 3, 1, 2, 0, "  0.5 "), false, 0, 0, 0, 0, 0, 1, 0.5f},
      {"right-aligned flag texts", record("add", 5, 3, 1, 2, 0, "", 0, 0, "  1  1  0"), false, 0, 0, 0, 1, 1, 0, 0},
      {"left-aligned flag texts", record("add", 5, 3, 1, 2, 0, "", 0, 0, "1  1  0  "), false, 0, 0, 0, 0, 0, 1, 0},
      {"a record that ends at column 40", record("add", 5, 3, 1, 2, 8).substr(0, 40), false, 8, 0, 0, 0, 0, 1, 0},
      {"run mode 2: I5, F8.0 and I8, no fifth number and blank flags",
       fmt("%-10s%6d%6d%6d%6d%5d%8s%8d", "add", 5, 3, 1, 2, 4, "     500", 7) + "  1  1  0  1  1  0", true, 4, 7, 0,
       0, 0, 1, 500.0f},
  };
  for (const Case& c : cases) {
    Model& m = read({c.line, kWrites1, kWrites2, kFinish}, [&](Model& m) { m.isproj = c.alternative ? 2 : 0; });
    SCOPED_TRACE(c.what);
    EXPECT_EQ(m.mhyd_bsn, 4);
    EXPECT_EQ(m.icodes(1), 5);
    EXPECT_EQ(m.ihouts(1), 3);
    EXPECT_EQ(m.inum1s(1), 1);
    EXPECT_EQ(m.inum2s(1), 2);
    EXPECT_EQ(m.inum3s(1), c.n3);
    EXPECT_EQ(m.inum4s(1), c.n4);
    EXPECT_EQ(m.inum5s(1), c.n5);
    EXPECT_EQ(m.inum6s(1), c.n6);
    EXPECT_EQ(m.inum7s(1), c.n7);
    EXPECT_EQ(m.inum8s(1), c.n8);
    EXPECT_FLOAT_EQ(m.rnum1s(1), c.rnum1);
    EXPECT_EQ(m.icodes(4), 0);
  }
}

// Column 1 decides: "*" makes a comment line, anything else a record.
TEST_F(RoutingConfig, CommentLines) {
  const std::string starred_route = "*" + record("route", 2, 3, 1, 1).substr(1);
  const std::string starred_names = "*" + names("r1.rte").substr(1);
  const std::string route_in_column_2 = " *" + record("route", 2, 5, 2, 2).substr(2);
  Model& m = read(with_subbasins({"* comment", starred_route, starred_names, "*", record("xroute", 2, 4, 1, 1),
                                  names("r1.rte"), route_in_column_2, names("r2.rte"), "* comment before the end",
                                  kFinish},
                                 2));
  EXPECT_EQ(m.mhyd_bsn, 5);
  EXPECT_EQ(m.nrch, 2);
  EXPECT_EQ(m.ihouts(1), 4);
  EXPECT_EQ(m.ihouts(2), 5);
  EXPECT_EQ(m.icodes(5), 0);
}

// The list ends at the finish record, or quietly at the end of the file;
// a blank line reads as a finish record.
TEST_F(RoutingConfig, EndOfTheList) {
  struct Case {
    const char* what;
    std::vector<std::string> fig;
    int records, reaches;
  } cases[] = {
      {"records after the finish record are not read",
       {record("route", 2, 5, 1, 1), names("a.rte"), record("subbasin", 1, 1, 1), names("s1.sub"), kFinish,
        record("route", 2, 6, 2, 2), names("b.rte")},
       3, 1},
      {"no finish record", {record("route", 2, 5, 1, 1), names("a.rte"), record("subbasin", 1, 1, 1), names("s1.sub")},
       2, 1},
      {"a blank line",
       {record("route", 2, 5, 1, 1), names("a.rte"), record("subbasin", 1, 1, 1), names("s1.sub"), "",
        record("route", 2, 6, 2, 2), names("b.rte")},
       3, 1},
  };
  for (const Case& c : cases) {
    Model& m = read(c.fig);
    EXPECT_EQ(m.mhyd_bsn, c.records) << c.what;
    EXPECT_EQ(m.nrch, c.reaches) << c.what;
    EXPECT_FALSE(m.io.fig.is_open()) << c.what;
  }
}

// The third number field of a route record is the coupling mark: the
// coupled program keeps it as the fourth number and takes the reach as the
// third; the plain program keeps the record's fourth number and takes the
// reach only when the field is 0.
TEST_F(RoutingConfig, RouteRecordCouplingMark) {
  struct Case {
    bool coupled, alternative;
    int mark, fourth, n3, n4;
  } cases[] = {
      {false, false, 1, 7, 1, 7}, {true, false, 1, 7, 2, 1}, {false, false, 0, 7, 2, 7},
      {true, false, 0, 7, 2, 0},  {false, true, 1, 7, 1, 7}, {true, true, 1, 7, 2, 1},
  };
  for (const Case& c : cases) {
    const std::string line = c.alternative ? fmt("%-10s%6d%6d%6d%6d%5d%8s%8d", "route", 2, 6, 2, 2, c.mark, "", c.fourth)
                                           : record("route", 2, 6, 2, 2, c.mark, "", c.fourth);
    Model& m = read(with_subbasins({line, names("a.rte", "a.swq"), kFinish}, 2), [&](Model& m) {
      m.coupled = c.coupled;
      m.isproj = c.alternative ? 2 : 0;
    });
    SCOPED_TRACE(fmt("coupled %d, run mode 2 %d, mark %d", c.coupled, c.alternative, c.mark));
    EXPECT_EQ(m.inum3s(1), c.n3);
    EXPECT_EQ(m.inum4s(1), c.n4);
    EXPECT_EQ(m.irch, 2);
  }
}

// Subbasin, reach and reservoir counts, the GIS numbers, the HRUs the
// subbasin readers add, and the object index and the file (as opened:
// lower case) each reader is given.
TEST_F(RoutingConfig, CountsAndIndexes) {
  Model& m = read(
      {record("subbasin", 1, 1, 1, 0, 0, "", 101), names("s1.sub"), record("subbasin", 1, 2, 3, 0, 0, "", 103),
       names("S3.sub"), record("subbasin", 1, 3, 2, 0, 0, "", 102), names("s2.sub"), record("route", 2, 4, 1, 1),
       names("r1.rte", "r1.swq"), record("route", 2, 5, 3, 3), names("r3.rte"), record("reservoir", 3, 9, 1, 5),
       names("z.res"), record("reservoir", 3, 6, 2, 5), names("x.res", "x.lwq"), record("recyear", 8, 7, 1),
       names("y.dat"), record("routeunit", 17, 8, 1, 3, 0, " 1.500"), names("u.ru"), kFinish},
      [](Model& m) {
        m.hrutot(1) = 2;
        m.hrutot(2) = 1;
        m.hrutot(3) = 3;
      });
  EXPECT_EQ(m.subtot, 3);
  EXPECT_EQ(m.nhru, 6);
  EXPECT_EQ(m.nrch, 2);
  EXPECT_EQ(m.nres, 2);
  EXPECT_EQ(m.subgis(1), 101);
  EXPECT_EQ(m.subgis(3), 103);
  EXPECT_EQ(m.subgis(2), 102);
  EXPECT_EQ(m.subed(2), 103);
  EXPECT_EQ(m.irch, 3);
  EXPECT_EQ(m.i, 1);  // the yearly record, the last reader given i
  EXPECT_EQ(m.iru, 1);
  EXPECT_EQ(m.isub, 3);
  EXPECT_FLOAT_EQ(m.daru_km(3, 1), 1.5f);
  EXPECT_EQ(m.mhyd_bsn, 10);
  // A reach without a water-quality file is given a file that is not
  // there; a reservoir without a lake water-quality file gets only the
  // defaults.
  const std::vector<std::string> expected = {
      "readsub 1 s1.sub", "readsub 3 s3.sub", "readsub 2 s2.sub", "readrte 1 r1.rte", "readswq 1 r1.swq",
      "readrte 3 r3.rte",
      "readswq 3 ",       "readres 1 z.res",  "lwqdef 1",         "readres 2 x.res",  "readlwq 2 x.lwq",
      "lwqdef 2",         "readyr 1 y.dat",   "readru 301 u.ru",
  };
  EXPECT_EQ(calls, expected);
  for (const TextReader* f : {&m.io.sub, &m.io.rte, &m.io.swq, &m.io.res, &m.io.lwq, &m.io.rec_yr, &m.io.ru})
    EXPECT_FALSE(f->is_open()) << f->name();
}

// The drainage area above each output hydrograph, command by command.
TEST_F(RoutingConfig, DrainageAreas) {
  Model& m = read({record("subbasin", 1, 1, 1), names("s1.sub"), record("subbasin", 1, 2, 2), names("s2.sub"),
                   record("subbasin", 1, 3, 3), names("s3.sub"), record("route", 2, 4, 1, 1), names("r1.rte"),
                   record("route", 2, 5, 2, 2), names("r2.rte"), record("add", 5, 6, 4, 5),
                   record("route", 2, 7, 3, 6), names("r3.rte"), record("routeunit", 17, 8, 1, 1, 0, " 0.750"),
                   names("u.ru"), record("routels", 18, 9, 1, 7, 1, " 1.000"), kFinish},
                  [](Model& m) {
                    m.sub_km(1) = 2;
                    m.sub_km(2) = 3;
                    m.sub_km(3) = 5;
                    m.subdr_ickm(1) = 0.25f;
                    m.subdr_ickm(2) = 0.5f;
                    m.subdr_ickm(3) = 1;
                    m.ru_ovsl(1, 1) = 40;
                  });
  const float km[] = {2, 3, 5, 2, 3, 5, 10, 0.75f, 10};
  const float ickm[] = {0.25f, 0.5f, 1, 0.25f, 0.5f, 0.75f, 1.75f, 0, 0};
  for (int h = 1; h <= 9; ++h) {
    EXPECT_FLOAT_EQ(m.subdr_km(h), km[h - 1]) << "hydrograph " << h;
    EXPECT_FLOAT_EQ(m.subdr_ickm(h), ickm[h - 1]) << "hydrograph " << h;
  }
  EXPECT_FLOAT_EQ(m.ru_a(1, 1), 10 * 100 / 40.0f);
}

TEST_F(RoutingConfig, TransferTable) {
  Model& m = read(with_subbasins({record("transfer", 4, 1, 3, 0, 2, " 0.300", 1, 17), "          10   3   5",
                                  record("route", 2, 4, 2, 2), names("r2.rte"), record("route", 2, 5, 3, 3),
                                  names("r3.rte"), kFinish},
                                 3));
  EXPECT_EQ(m.mo_transb(17), 10);
  EXPECT_EQ(m.mo_transe(17), 3);
  EXPECT_EQ(m.ih_tran(17), 5);
  EXPECT_EQ(m.inum5s(1), 17);
}

// The monthly and constant records name their row of the hydrograph report
// by the file name as written, up to its first point.
TEST_F(RoutingConfig, RecordFileNames) {
  Model& m = read({record("recmon", 7, 3, 1), names("Point5.DAT"), record("recmon", 7, 4, 2), names("noext"),
                   record("reccnst", 11, 5, 1), names("abcdefghijk.x"), kFinish});
  EXPECT_EQ(m.recmonps(3).view(), "Point5    ");
  EXPECT_TRUE(m.recmonps(4).blank());
  EXPECT_EQ(m.reccnstps(5).view(), "abcdefghij");
}

// Values that would index past a table end the run with the file, the
// line and the value.
TEST_F(RoutingConfig, Rejects) {
  struct Case {
    std::vector<std::string> fig;
    std::string message;
  } cases[] = {
      {{record("transfer", 4, 1, 3, 0, 2, "", 1, 101), "           1  12   5", kFinish},
       "fig.fig, line 1: transfer number 101 is outside 1 to 100"},
      {{"* the transfer number missing", record("transfer", 4, 1, 3, 0, 2), "           1  12   5", kFinish},
       "fig.fig, line 2: transfer number 0 is outside 1 to 100"},
      {{kWrites1, record("add", 5, 0, 1, 1), kFinish}, "fig.fig, line 2: output hydrograph 0 is outside 1 to 12"},
      {{kWrites1, record("add", 5, 3, 1, 13), kFinish}, "hydrograph 13 is outside 1 to 12"},
      // More subbasin commands than the tables were counted for.
      {with_subbasins({kFinish}, 4), "fig.fig, line 7: subbasin number 4 is outside 1 to 3: \"subbasin"},
      {{record("routels", 18, 7, 1, 8, 1), record("routeunit", 17, 8, 1, 1), names("u.ru"), record("subbasin", 1, 1, 1),
        names("s1.sub"), kFinish},
       "no overland slope length"},
  };
  for (const Case& c : cases) EXPECT_HAS(failure(c.fig), c.message);
}

// Every number that names a subbasin, a reach, a reservoir or a routing
// unit is one of the objects the configuration defines, however large the
// tables are (here 3 subbasins, 5 reaches, 2 reservoirs and 3 routing
// units); the message names the line and how many there are.
TEST_F(RoutingConfig, NumbersBeyondTheObjectsOfTheConfiguration) {
  const std::string transfer_line = "           1  12   5";
  // Two subbasins, both routed, and a reservoir.
  auto watershed = [](std::vector<std::string> fig) {
    const std::vector<std::string> objects = {
        record("subbasin", 1, 1, 1), names("s1.sub"), record("subbasin", 1, 2, 2), names("s2.sub"),
        record("route", 2, 4, 1, 1), names("r1.rte"), record("route", 2, 5, 2, 2), names("r2.rte"),
        record("reservoir", 3, 6, 1, 5), names("z.res")};
    fig.insert(fig.begin(), objects.begin(), objects.end());
    fig.push_back(kFinish);
    return fig;
  };
  struct Case {
    const char* what;
    std::vector<std::string> fig;
    std::string message;
  } cases[] = {
      {"a subbasin read twice, so that another is never read",
       {record("subbasin", 1, 1, 1), names("s1.sub"), record("subbasin", 1, 2, 1), names("s1.sub"), kFinish},
       "fig.fig, line 3: subbasin 1 is read a second time: the command on line 1 reads it: \"subbasin"},
      {"a subbasin number beyond the subbasin commands",
       {record("subbasin", 1, 1, 1), names("s1.sub"), record("subbasin", 1, 2, 3), names("s3.sub"), kFinish},
       "fig.fig, line 3: subbasin number 3 is outside 1 to 2: the routing configuration has 2 subbasins"},
      {"reach 3 of 2 subbasins", watershed({record("route", 2, 7, 3, 5), names("r3.rte")}),
       "fig.fig, line 11: reach number 3 is outside 1 to 2: the routing configuration has 2 subbasins"},
      {"a reservoir read twice", watershed({record("reservoir", 3, 7, 1, 6), names("z.res")}),
       "fig.fig, line 11: reservoir 1 is read a second time: the command on line 9 reads it"},
      {"a reservoir's number beyond the reservoir commands",
       {record("reservoir", 3, 7, 2, 6), names("y.res"), kFinish},
       "fig.fig, line 1: reservoir number 2 is outside 1 to 1: the routing configuration has 1 reservoir: "},
      {"a transfer to reach 3", watershed({record("transfer", 4, 1, 1, 0, 3, "", 1, 1), transfer_line}),
       "fig.fig, line 11: destination reach 3 is not routed by the routing configuration's 2 route commands"},
      {"a transfer from reach 3", watershed({record("transfer", 4, 1, 3, 0, 2, "", 1, 1), transfer_line}),
       "fig.fig, line 11: source reach 3 is not routed"},
      {"a transfer from a subbasin without a reach",
       {record("subbasin", 1, 1, 1), names("s1.sub"), record("subbasin", 1, 2, 2), names("s2.sub"),
        record("route", 2, 4, 1, 1), names("r1.rte"), record("transfer", 4, 1, 2, 0, 1, "", 1, 1), transfer_line,
        kFinish},
       "fig.fig, line 7: source reach 2 is not routed by the routing configuration's 1 route command: "},
      {"a transfer to reservoir 2", watershed({record("transfer", 4, 1, 1, 2, 2, "", 1, 1), transfer_line}),
       "fig.fig, line 11: destination reservoir 2 is outside 1 to 1: the routing configuration has 1 reservoir"},
      {"a transfer from reservoir 2", watershed({record("transfer", 4, 2, 2, 0, 1, "", 1, 1), transfer_line}),
       "fig.fig, line 11: source reservoir 2 is outside 1 to 1"},
      {"a transfer from a hydrograph beyond the storage",
       watershed({record("transfer", 4, 1, 1, 0, 2, "", 1, 1), "           1  12  13"}),
       "fig.fig, line 12: source hydrograph 13 is outside 1 to 12"},
      {"routing unit 3 of 2 on a table of 3",
       watershed({record("routeunit", 17, 7, 1, 1), names("u.ru"), record("routeunit", 17, 8, 3, 1), names("v.ru")}),
       "fig.fig, line 13: routing unit 3 is outside 1 to 2: the routing configuration has 2 routing units"},
      {"a routing unit of subbasin 3", watershed({record("routeunit", 17, 7, 1, 3), names("u.ru")}),
       "fig.fig, line 11: subbasin number 3 is outside 1 to 2"},
      {"a routing unit before its subbasin",
       {record("routeunit", 17, 7, 1, 1), names("u.ru"), record("subbasin", 1, 1, 1), names("s1.sub"), kFinish},
       "fig.fig, line 1: routing unit 1 of subbasin 1, whose HRUs are not read yet"},
      {"a routing unit of subbasin 0", watershed({record("routeunit", 17, 7, 1, 0), names("u.ru")}),
       "fig.fig, line 11: subbasin number 0 is outside 1 to 2"},
      {"landscape routing onto unit 2 of 1",
       watershed({record("routeunit", 17, 7, 1, 1), names("u.ru"), record("routels", 18, 8, 2, 7, 1)}),
       "fig.fig, line 13: routing unit 2 is outside 1 to 1: the routing configuration has 1 routing unit"},
      {"landscape routing onto subbasin 3",
       watershed({record("routeunit", 17, 7, 1, 1), names("u.ru"), record("routels", 18, 8, 1, 7, 3)}),
       "fig.fig, line 13: subbasin number 3 is outside 1 to 2"},
      {"landscape routing onto subbasin 0",
       watershed({record("routeunit", 17, 7, 1, 1), names("u.ru"), record("routels", 18, 8, 1, 7, 0)}),
       "fig.fig, line 13: subbasin number 0 is outside 1 to 2"},
      // Hydrographs taken in are written by a command of the configuration
      // (here 1, 2, 4, 5 and 6), wherever it stands.
      {"a reach's inflow no command writes", watershed({record("route", 2, 7, 2, 8), names("r2.rte")}),
       "fig.fig, line 11: inflow hydrograph 8 is written by none of the commands of the routing configuration"},
      {"a reservoir's inflow no command writes", {record("reservoir", 3, 7, 1, 3), names("z.res"), kFinish},
       "fig.fig, line 1: inflow hydrograph 3 is written by none"},
      {"an addition of a hydrograph no command writes", watershed({record("add", 5, 7, 6, 9)}),
       "fig.fig, line 11: hydrograph 9 is written by none"},
      {"a saved hydrograph no command writes", watershed({record("save", 9, 11, 1), names("w.dat")}),
       "fig.fig, line 11: saved hydrograph 11 is written by none"},
      {"a transfer from a hydrograph no command writes",
       watershed({record("transfer", 4, 1, 1, 0, 2, "", 1, 1), "           1  12   3"}),
       "fig.fig, line 12: source hydrograph 3 is written by none"},
      {"an inflow file number beyond the counted files", {record("recday", 10, 7, 0), names("d.dat"), kFinish},
       "file number 0 is outside 1 to 3"},
      {"a record number beyond the counted records", {record("recmon", 7, 7, 3), names("m.dat"), kFinish},
       "record number 3 is outside 1 to 2"},
  };
  for (const Case& c : cases) EXPECT_HAS(failure(c.fig), c.message) << c.what;
}

// A hydrograph may be taken in before the command that writes it (it then
// holds that command's value of the day before).
TEST_F(RoutingConfig, InflowWrittenFurtherDown) {
  Model& m = read({record("add", 5, 3, 1, 2), record("subbasin", 1, 1, 1), names("s1.sub"),
                   record("subbasin", 1, 2, 2), names("s2.sub"), kFinish});
  EXPECT_EQ(m.subtot, 2);
  EXPECT_EQ(m.inum2s(1), 2);
}

// Reaches and reservoirs the configuration routes take a transfer's water.
TEST_F(RoutingConfig, TransfersBetweenRoutedReachesAndReservoirs) {
  Model& m = read({record("subbasin", 1, 1, 1), names("s1.sub"), record("subbasin", 1, 2, 2), names("s2.sub"),
                   record("route", 2, 4, 2, 2), names("r2.rte"), record("reservoir", 3, 5, 1, 4), names("z.res"),
                   record("transfer", 4, 1, 2, 2, 1, "", 1, 1), "           1  12   4",
                   record("transfer", 4, 2, 1, 0, 2, "", 1, 2), "           1  12   5", kFinish});
  EXPECT_EQ(m.ih_tran(1), 4);
  EXPECT_EQ(m.ih_tran(2), 5);
}

// A save file that cannot be created ends the run naming the line of its
// name, and no save file is created.
TEST_F(RoutingConfig, SaveFileInAMissingFolder) {
  EXPECT_HAS(failure({record("save", 9, 3, 1), names("first.dat"), record("save", 9, 3, 2), names("sub/w.dat"),
                      kWrites3, kFinish}),
             "fig.fig, line 4: the save file cannot be created: its folder sub does not exist: \"sub/w.dat\"");
  EXPECT_FALSE(dir_.exists("first.dat"));
  // A folder that is there takes the file.
  std::filesystem::create_directory(dir_.path() / "sub");
  read({record("save", 9, 3, 1), names("sub/w.dat"), kWrites3, kFinish});
  for (auto& f : m_->io.save_files) f.close();
  EXPECT_TRUE(dir_.exists("sub/w.dat"));
}

// The command table holds as many records as the counting pass found.
TEST_F(RoutingConfig, MoreRecordsThanCounted) {
  std::vector<std::string> fig(25, kWrites3);
  fig.push_back(kFinish);
  EXPECT_HAS(failure(fig), "fig.fig, line 21: more command records than the counting pass found (20)");
}

// Files of the inflow-record commands 6, 10 and 13 stay open, past their
// heading lines, under their file numbers.
TEST_F(RoutingConfig, InflowRecordFiles) {
  auto heading = [](int n) {
    std::vector<std::string> l;
    for (int k = 1; k <= n; ++k) l.push_back(fmt("heading %d", k));
    l.push_back("2001   1   4.5");
    return lines(l);
  };
  dir_.write("hour.dat", heading(6));
  dir_.write("day.dat", heading(6));
  dir_.write("model.dat", heading(9));
  Model& m = read({record("rechour", 6, 3, 2), names("HOUR.dat"), record("recday", 10, 4, 3), names("day.dat"),
                   record("pilo", 13, 5, 1), names("model.dat"), kFinish});
  for (TextReader* f : {&m.io.rechour_files.at(2), &m.io.recday_files.at(3), &m.io.pilo_files.at(1)}) {
    int year = 0, day = 0;
    ASSERT_TRUE(f->is_open()) << f->name();
    f->free(year, day);
    EXPECT_EQ(year, 2001) << f->name();
    EXPECT_EQ(day, 1) << f->name();
  }
  EXPECT_EQ(m.io.rechour_files[2].name(), "hour.dat");

  dir_.write("model.dat", lines({"h1", "h2", "h3", "h4", "h5", "h6", "h7"}));
  EXPECT_HAS(failure({record("pilo", 13, 5, 1), names("model.dat"), kFinish}),
             "model.dat, line 8: end of file where a line is required");
}

// The headers of the save and concentration-save files.
TEST_F(RoutingConfig, SaveFileHeaders) {
  std::string heading9 =
      " DAY YEAR HR   WATER m^3    SED tons     ORGN kg     ORGP kg    NO3-N kg    NH3-N kg    NO2-N kg     MINP kg "
      "    CBOD kg    DISOX kg     CHLA kg   SOLPST mg   SORPST mg     BACTP #    BACTLP # CMETAL#1 kg CMETAL#2 kg "
      "CMETAL#3 kg   TEMP degC ";
  std::string heading14 =
      " Year  Day Step  FLOWm^3/s    SEDmg/L   ORGNmg/L   ORGPmg/L    NO3mg/L    NH3mg/L    NO2mg/L   MINPmg/L   "
      "CBODmg/L  DISOXmg/L   CHLAug/L SOLPSTmg/L SORPSTmg/L  BACTPct/L BACTLPct/LCMETAL1mg/LCMETAL2mg/LCMETAL3mg/L   "
      "TEMPdegC";
  ASSERT_EQ(heading9.size(), 241u);
  ASSERT_EQ(heading14.size(), 224u);
  const std::string title = col(kTitle[0], 80) + "\n" + col(kTitle[1], 80) + "\n" + col(kTitle[2], 80) + "\n\n\n";

  Model& m = read({record("save", 9, 3, 1), names("Watout.dat"), record("save", 9, 3, 2, 0, 1), names("point.dat"),
                   record("saveconc", 14, 3, 50), names("conc.dat"), record("save", 9, 3, 11), names("none.dat"),
                   record("saveconc", 14, 3, 51), names("none2.dat"), kWrites3, kFinish},
                  [](Model& m) { m.idaf = 61; });
  ASSERT_EQ(m.io.save_files.size(), 5u);
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(m.io.save_files[k].is_open()) << k;
  for (int k = 3; k < 5; ++k) EXPECT_FALSE(m.io.save_files[k].is_open()) << k;
  for (auto& f : m.io.save_files) f.close();
  EXPECT_EQ(dir_.read("watout.dat"), title + heading9 + "\n");
  // Day 61 on the month-end table of the input (a leap year's): 1 March.
  EXPECT_EQ(dir_.read("point.dat"), "2001 3 1, Point Discharge File created with Save Comand\n");
  EXPECT_EQ(dir_.read("conc.dat"), title + heading14 + "\n");
  EXPECT_FALSE(dir_.exists("none.dat"));
  EXPECT_FALSE(dir_.exists("none2.dat"));
}

// A save file may not overwrite a file the run reads.
TEST_F(RoutingConfig, SaveFileOnAnInputFile) {
  struct Case {
    const char* what;
    std::string name;
    std::vector<std::string> more;  // commands after the save command
    Prepare setup;
  } cases[] = {
      {"the routing configuration", "fig.fig", {}, {}},
      {"the routing configuration by another path", "./Fig.fig", {}, {}},
      {"the master control file", "FILE.CIO", {}, {}},
      {"a reach file named after the save command", "r1.rte",
       {record("route", 2, 4, 1, 1), names("r1.rte"), record("subbasin", 1, 1, 1), names("s1.sub")}, {}},
      {"a lake water-quality file", "x.lwq", {record("reservoir", 3, 4, 1, 3), names("x.res", "x.lwq")}, {}},
      {"a monthly record file, as opened", "point5.dat", {record("recmon", 7, 4, 1), names("Point5.DAT")}, {}},
      {"a daily record file", "day.dat", {record("recday", 10, 4, 1), names("day.dat")}, {}},
      {"a file named before the configuration", "basins.bsn", {},
       [](Model& m) { m.io.inputs.add("basins.bsn", "file.cio", 47); }},
  };
  dir_.write("day.dat", lines({"1", "2", "3", "4", "5", "6"}));
  for (const Case& c : cases) {
    std::vector<std::string> fig = {record("save", 9, 3, 1), names(c.name)};
    fig.insert(fig.end(), c.more.begin(), c.more.end());
    fig.push_back(kWrites3);
    fig.push_back(kFinish);
    const std::string message = failure(fig, c.setup);
    EXPECT_HAS(message, "fig.fig, line 2: the save file is an input file of the run and would be overwritten") << c.what;
  }
  EXPECT_EQ(dir_.read("fig.fig").substr(0, 4), "save");  // untouched

  EXPECT_HAS(failure({record("save", 9, 3, 1), names(""), kWrites3, kFinish}),
             "fig.fig, line 2: the save command names no file");
}

// A save file stays inside the project directory and takes no report,
// marker or other save file of the run; the message names the line of
// its file name.
TEST_F(RoutingConfig, SaveFileOnAReportOutsideOrTwice) {
  const std::string outside = "fig.fig, line 2: the save file would be written outside the project directory";
  const std::string report =
      "fig.fig, line 2: the save file is a report or the completion marker of the run and would overwrite it";
  struct Case {
    std::string name;
    std::string message;
  } cases[] = {
      {"../escape.dat", outside},
      {"/tmp/abs.dat", outside},
      {"a/../../e.dat", outside},
      {"..", outside},
      {"output.rch", report},
      {"./Input.std", report},
      {"outputb.hru", report},
      {"fin.fin", report},
  };
  auto reports = [](Model& m) {
    m.io.output_rch.open("output.rch");
    m.io.input_std.open("input.std");
    m.io.outputb_hru.open("outputb.hru");
  };
  for (const Case& c : cases) {
    EXPECT_HAS(failure({record("save", 9, 3, 1), names(c.name), kWrites3, kFinish}, reports), c.message + ": \"")
        << c.name;
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / ".." / "escape.dat"));
  }
  // A report the run does not write may be a save file, and a command
  // that opens no file names nothing that could be overwritten.
  read({record("save", 9, 3, 1), names("output.rch"), record("save", 9, 3, 11), names("../escape.dat"), kWrites3,
        kFinish});
  for (auto& f : m_->io.save_files) f.close();

  EXPECT_HAS(failure({record("save", 9, 3, 1), names("flow.dat"), record("saveconc", 14, 3, 2), names("FLOW.DAT"),
                      kWrites3, kFinish}),
             "fig.fig, line 4: the save file is that of the save command on line 2: \"flow.dat\"");
}

// The counting pass, the allocation and the reader together: repeated
// hydrograph numbers and no-operation commands fit the command table.
TEST_F(RoutingConfig, CountedTableHoldsEveryRecord) {
  dir_.write("file.cio", ControlFile().text());
  std::vector<std::string> fig;
  for (int k = 0; k < 30; ++k) fig.push_back(record(k % 3 ? "add" : "noop", k % 3 ? 5 : 15 + k % 2, 1, 1, 1));
  fig.push_back(kFinish);
  dir_.write("fig.fig", lines(fig));
  auto owned = std::make_unique<Model>();
  Model& m = *owned;
  getallo(m);
  EXPECT_LT(m.mhyd, 31);
  allocate_parms(m);
  m.io.fig.open("fig.fig");
  readfig(m);
  EXPECT_EQ(m.mhyd_bsn, 31);
  EXPECT_EQ(m.icodes(30), 5);
}

// The example project's routing configuration: three subbasins, the first
// two routed through their reaches into the third reach, a reservoir below
// it and a save file of the reservoir's outflow.
TEST_F(RoutingConfig, ExampleProject) {
  const std::filesystem::path example = std::filesystem::path(WS_SOURCE_DIR) / "examples" / "small_watershed";
  std::filesystem::copy(example, dir_.path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  auto owned = std::make_unique<Model>();
  Model& m = *owned;
  read_inputs_before_routing(m);
  EXPECT_EQ(m.msub, 3);
  EXPECT_EQ(m.mch, 4);
  EXPECT_EQ(m.mres, 1);
  EXPECT_EQ(m.nsave, 1);
  // Largest hydrograph number 13, one save command, one transfer and one more.
  EXPECT_EQ(m.mhyd, 16);
  EXPECT_EQ(m.mcmd, 16);
  readfig(m);

  EXPECT_EQ(m.mhyd_bsn, 16);
  // Subbasins, two routes, a summer transfer from reach 2 to reach 3, a
  // point source added to reach 2's outflow, the adds into reach 3 with a
  // constant point source, the reservoir, its save file and the finish.
  const int codes[] = {1, 1, 1, 2, 2, 4, 7, 5, 5, 5, 11, 5, 2, 3, 9, 0};
  const int outputs[] = {1, 2, 3, 4, 5, 1, 10, 11, 6, 7, 12, 13, 8, 9, 9, 0};
  for (int k = 1; k <= 16; ++k) {
    EXPECT_EQ(m.icodes(k), codes[k - 1]) << k;
    EXPECT_EQ(m.ihouts(k), outputs[k - 1]) << k;
  }
  // Reaches 1 and 2 route their own subbasins; reach 3 takes both routed
  // flows added to its subbasin's.
  EXPECT_EQ(m.inum2s(4), 1);
  EXPECT_EQ(m.inum2s(5), 2);
  EXPECT_EQ(m.inum2s(13), 13);
  for (int k : {4, 5, 13}) EXPECT_EQ(m.inum3s(k), m.inum1s(k)) << "route " << k;
  EXPECT_EQ(m.inum2s(14), 8);
  // The transfer moves a fifth of reach 2's outflow (hydrograph 5) from
  // June to September; the constant record is read whole.
  EXPECT_EQ(m.inum3s(6), 3);
  EXPECT_EQ(m.mo_transb(1), 6);
  EXPECT_EQ(m.mo_transe(1), 9);
  EXPECT_EQ(m.ih_tran(1), 5);
  EXPECT_FLOAT_EQ(m.flocnst(1), 250);
  EXPECT_FLOAT_EQ(m.bactlpcnst(1), 5);
  EXPECT_EQ(m.subtot, 3);
  EXPECT_EQ(m.nrch, 3);
  EXPECT_EQ(m.nres, 1);
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(m.subgis(s), s);
  // Every HRU of the subbasin files, as the counting pass counted them.
  EXPECT_EQ(m.nhru, m.mhru);
  EXPECT_EQ(m.nhru, 8);
  ASSERT_EQ(m.io.save_files.size(), 1u);
  EXPECT_TRUE(m.io.save_files[0].is_open());
  m.io.save_files[0].close();
  EXPECT_NE(dir_.read("watout.dat").find(" DAY YEAR HR   WATER m^3"), std::string::npos);
}

}  // namespace
}  // namespace ws::test

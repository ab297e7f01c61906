// The master control file reader: every derived value, the optional tail,
// the files it opens for the later readers, its rejects, and the example
// project's file.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "common/input_error.h"
#include "input/input.h"
#include "input/input_fixture.h"
#include "weather/random_streams.h"

namespace ws {
namespace {

// Reads the control file written from `cio` in a fresh record.
std::unique_ptr<Model> read(const ControlFile& cio, int mhru = 3) {
  cio.write();
  auto m = allocated_model(mhru);
  readfile(*m);
  return m;
}

// The routing configuration, basin file and databases that the test file
// and the example project name, left open for their readers.
void expect_project_files_open(const Model& m) {
  const std::pair<const TextReader*, const char*> files[] = {
      {&m.io.fig, "fig.fig"},     {&m.io.bsn, "basins.bsn"}, {&m.io.plant, "plant.dat"}, {&m.io.till, "till.dat"},
      {&m.io.pest, "pest.dat"},   {&m.io.fert, "fert.dat"},  {&m.io.urban, "urban.dat"},
  };
  for (const auto& [reader, name] : files) {
    EXPECT_TRUE(reader->is_open()) << name;
    EXPECT_EQ(reader->name(), name);
  }
}

TEST(ControlFileFixture, HasEveryLine) { EXPECT_EQ(ControlFile().lines.size(), 85u); }

TEST(Readfile, PlainRunValuesAndTheFilesLeftOpen) {
  ScratchCwd dir("plain");
  ControlFile cio;
  cio.set(3, "Upper Creek " + std::string(68, '.'))
      .set(7, "  FIG.Fig     | routing")
      .set(35, "PCP1.pcp     P2.PCP")
      .set(39, "Tmp1.TMP")
      .set(42, " Slr.SLR")
      .set(47, "Basins.BSN")
      .set(49, "Plant.DAT")
      .set(57, "Cal.DAT")
      .set(72, "Deposition")
      .set(73, "ATMO.dat")
      .set(78, "  SEPTWQ.DAT");
  write_file("fig.fig", "routing\n");
  auto m = read(cio);

  EXPECT_EQ(m->title(1), "Uppe");
  EXPECT_EQ(m->title(2), "r Cr");
  EXPECT_EQ(m->title(21), "Titl");  // the second title line starts piece 21
  EXPECT_EQ(m->nbyr, 2);
  EXPECT_EQ(m->iyr, 2001);
  EXPECT_EQ(m->idaf, 1);
  EXPECT_EQ(m->idal, 365);
  EXPECT_EQ(m->pcpsim, 1);
  EXPECT_EQ(m->slrsim, 2);

  // Names are lower-cased and left-adjusted, except the calibration and
  // deposition file names and the gage names beyond the gage count.
  EXPECT_EQ(m->rfile(1), "pcp1.pcp");
  EXPECT_EQ(m->rfile(2), "P2.PCP");
  EXPECT_EQ(m->tfile(1), "tmp1.tmp");
  EXPECT_EQ(m->slrfile, "slr.slr");
  EXPECT_EQ(m->calfile, "Cal.DAT");
  EXPECT_EQ(m->atmofile, "ATMO.dat");
  EXPECT_EQ(m->septdb, "septwq.dat");

  // The later readers' files, under their normalised names.
  expect_project_files_open(*m);
  EXPECT_TRUE(m->io.fig.exists());
  EXPECT_FALSE(m->io.bsn.exists());  // missing: its reader's first read ends the run
  EXPECT_FALSE(m->io.fcst.is_open());
  EXPECT_TRUE(m->io.lup.is_open());
  EXPECT_EQ(m->io.lup.name(), "lup.dat");
  EXPECT_FALSE(std::filesystem::exists("lup.dat")) << "a missing schedule must not be created";
}

// The run period: at least one year, a first day that is a day of the
// first year (0 for day 1) and a last day that is a day of the last year
// not before the first day of a one-year run (0 or less for its last day).
TEST(Readfile, RunPeriodThatIsNoPeriodIsRefused) {
  struct Case {
    const char* nbyr;
    const char* iyr;
    const char* idaf;
    const char* idal;
    long line;  // of the refused value, 0 when the period is sound
    const char* text;
  };
  const Case cases[] = {
      {"1", "2001", "1", "365", 0, ""},    {"1", "2004", "0", "366", 0, ""},    {"2", "2003", "200", "0", 0, ""},
      {"2", "2003", "366", "10", 10, "366"}, {"0", "2001", "1", "365", 8, "0"}, {"-1", "2001", "1", "365", 8, "-1"},
      {"1", "2001", "367", "365", 10, "367"}, {"1", "2001", "-5", "365", 10, "-5"}, {"1", "2001", "1", "400", 11, "400"},
      {"1", "2001", "1", "366", 11, "366"}, {"2", "2003", "1", "366", 0, ""},     {"1", "2001", "200", "100", 11, "100"},
  };
  for (const Case& c : cases) {
    ScratchCwd dir("period");
    ControlFile cio;
    cio.set(8, c.nbyr).set(9, c.iyr).set(10, c.idaf).set(11, c.idal);
    write_file("fig.fig", "routing\n");
    const std::string what = std::string(c.nbyr) + " years from " + c.iyr + ", days " + c.idaf + " to " + c.idal;
    try {
      read(cio);
      EXPECT_EQ(c.line, 0) << what << ": not refused";
    } catch (const InputError& e) {
      EXPECT_EQ(e.file(), "file.cio") << what;
      EXPECT_EQ(e.line(), c.line) << what << ": " << e.what();
      EXPECT_EQ(e.text(), c.text) << what;
    }
  }
}

TEST(Readfile, SubDailySteps) {
  struct Case {
    const char* idt;
    int nstep;
  } cases[] = {{"0", 0}, {"60", 24}, {"7", 205}, {"1440", 1}, {"-5", 0}};
  for (const Case& c : cases) {
    ScratchCwd dir("idt");
    auto m = read(ControlFile().set(15, std::string(c.idt) + " | IDT"));
    EXPECT_EQ(m->nstep, c.nstep) << "idt " << c.idt;
  }
}

// The correction factor computed here from the published seed of the
// rain-amount stream: gcycl leaves it one draw on, and the factor's
// draws run on a copy.
float expected_rcor(int seed, float rexp) {
  float sum = 0.0f;
  for (int k = 0; k < 10000; ++k) sum += std::pow(-std::log(aunif(seed)), rexp);
  return 10100.0f / sum;
}

TEST(Readfile, MixedExponentialCorrectionFromTheRainStream) {
  int seed = 1631331038;  // slot 3 of every HRU
  aunif(seed);            // the draw of rnd3
  const int stream_after_gcycl = seed;

  {
    ScratchCwd dir("rcor");
    auto m = read(ControlFile().set(16, "1 | IDIST").set(17, "0. | REXP"));
    EXPECT_FLOAT_EQ(m->rexp, 1.3f);
    EXPECT_FLOAT_EQ(m->rcor, expected_rcor(stream_after_gcycl, 1.3f));
    // The mean of (-ln u)^1.3 is Gamma(2.3) = 1.1667, so the factor is
    // close to 1.01 / 1.1667.
    EXPECT_NEAR(m->rcor, 1.01 / 1.16671, 0.02);
    EXPECT_EQ(m->rndseed(3, 1), stream_after_gcycl) << "the stream itself is not advanced";
    EXPECT_EQ(m->rndseed(3, 2), stream_after_gcycl);
  }
  {
    ScratchCwd dir("rcor_exp");
    auto m = read(ControlFile().set(16, "1 | IDIST").set(17, "1.0 | REXP"));
    EXPECT_FLOAT_EQ(m->rexp, 1.0f);
    EXPECT_FLOAT_EQ(m->rcor, expected_rcor(stream_after_gcycl, 1.0f));
    EXPECT_NEAR(m->rcor, 1.01, 0.03);  // mean of -ln u is 1
  }
  {
    ScratchCwd dir("rcor_none");
    auto m = read(ControlFile().set(16, "0 | IDIST").set(17, "0. | REXP"));
    EXPECT_EQ(m->rcor, 0.0f);
    EXPECT_EQ(m->rexp, 0.0f);
    EXPECT_EQ(m->rndseed(3, 1), stream_after_gcycl) << "both cases start the weather from the same seeds";
  }
  {
    // With cycled seeds the copy is taken from the slot the shuffled map
    // gives the rain-amount role, on HRU 1.
    ScratchCwd dir("rcor_igen");
    auto m = read(ControlFile().set(13, "3 | IGEN").set(16, "1 | IDIST"));
    ASSERT_NE(m->rndseed(m->idg(3), 1), stream_after_gcycl);
    EXPECT_FLOAT_EQ(m->rcor, expected_rcor(m->rndseed(m->idg(3), 1), 1.3f));
  }
}

TEST(Readfile, GageDefaults) {
  struct Case {
    int nrgage, nrtot, nrgfil, ntgage, nttot, ntgfil;
    int want_nrtot, want_nrgfil, want_nttot, want_ntgfil;
  } cases[] = {
      {2, 0, 0, 3, 0, 5, 20, 10, 15, 5},
      {2, 7, 4, 3, 9, 2, 7, 4, 9, 2},
      {1, -1, 3, 1, 0, -2, 3, 3, 10, 10},
      {0, 0, 0, 0, 0, 0, 0, 10, 0, 10},
  };
  for (const Case& c : cases) {
    ScratchCwd dir("gages");
    ControlFile cio;
    cio.set(18, std::to_string(c.nrgage))
        .set(19, std::to_string(c.nrtot))
        .set(20, std::to_string(c.nrgfil))
        .set(22, std::to_string(c.ntgage))
        .set(23, std::to_string(c.nttot))
        .set(24, std::to_string(c.ntgfil));
    auto m = read(cio);
    EXPECT_EQ(m->nrtot, c.want_nrtot) << c.nrgage << " " << c.nrtot << " " << c.nrgfil;
    EXPECT_EQ(m->nrgfil, c.want_nrgfil);
    EXPECT_EQ(m->nttot, c.want_nttot) << c.ntgage << " " << c.nttot << " " << c.ntgfil;
    EXPECT_EQ(m->ntgfil, c.want_ntgfil);
  }
}

TEST(Readfile, ForecastSettings) {
  struct Case {
    const char *year, *day, *cycles, *file;
    int want_year, want_day, want_cycles;
    bool opened;
  } cases[] = {
      {"2010", "0", "5", "fcst.dat", 2010, 0, 1, true},
      {"2010", "150", "5", "FCST.DAT", 2010, 150, 5, true},
      {"0", "150", "5", "fcst.dat", 0, 150, 1, true},
      {"2010", "150", "0", "fcst.dat", 2010, 150, 1, true},
      {"2010", "150", "5", "", 0, 0, 1, false},  // no statistics: no forecast period, one run
  };
  for (const Case& c : cases) {
    ScratchCwd dir("fcst");
    ControlFile cio;
    cio.set(31, c.year).set(32, c.day).set(33, c.cycles).set(45, c.file);
    auto m = read(cio);
    EXPECT_EQ(m->fcstyr, c.want_year) << c.year << " " << c.day << " " << c.cycles << " '" << c.file << "'";
    EXPECT_EQ(m->fcstday, c.want_day);
    EXPECT_EQ(m->fcstcycles, c.want_cycles);
    EXPECT_EQ(m->io.fcst.is_open(), c.opened);
    if (c.opened) {
      EXPECT_EQ(m->io.fcst.name(), "fcst.dat");
    }
  }
}

TEST(Readfile, YearsSkipped) {
  struct Case {
    int nbyr, nyskip, want;
  } cases[] = {{5, 7, 4}, {5, 5, 4}, {5, 2, 2}, {1, 1, 0}};
  for (const Case& c : cases) {
    ScratchCwd dir("nyskip");
    auto m = read(ControlFile().set(8, std::to_string(c.nbyr)).set(60, std::to_string(c.nyskip)));
    EXPECT_EQ(m->nyskip, c.want) << c.nbyr << " " << c.nyskip;
  }
}

std::string list_line(const std::vector<int>& first, int entries) {
  std::string s;
  int n = 0;
  for (int v : first) {
    s += std::to_string(v) + " ";
    ++n;
  }
  for (; n < entries; ++n) s += "0 ";
  return s;
}

TEST(Readfile, ReportColumnLists) {
  ScratchCwd dir("lists");
  struct Case {
    int line;  // 65 reach, 67 subbasin, 69 HRU columns, 71 HRUs printed
    std::vector<int> entries;
    std::vector<int> want;  // the list's leading entries after reading
    int count;              // -1: the default list
    bool warned;
  };
  const Case cases[] = {
      {65, {0, 3, 5}, {}, -1, false},
      {65, {3, 0, 5}, {3, 5, 0}, 2, true},
      {65, {3, 47, 5, -2}, {3, 5, 0, 0}, 2, true},
      {65, {1, 2, 46}, {1, 2, 46, 0}, 3, false},
      {65, {-1, 4}, {}, -1, false},
      {67, {22, 23, 4}, {22, 4, 0}, 2, true},
      {67, {0}, {}, -1, false},
      {69, {78, 79}, {78, 0}, 1, true},
      {69, {5, 0, 0, 0}, {5, 0}, 1, false},
      {71, {2, 0, 3}, {2, 3, 0}, 2, true},
      {71, {3, 4}, {3, 0}, 1, true},  // 3 HRUs in the project
      {71, {0, 2}, {}, -1, false},
  };
  for (const Case& c : cases) {
    const int entries = c.line == 67 ? 15 : 20;
    testing::internal::CaptureStdout();
    auto m = read(ControlFile().set(c.line, list_line(c.entries, entries)));
    const std::string out = testing::internal::GetCapturedStdout();
    std::string what = "line " + std::to_string(c.line) + ":";
    for (int v : c.entries) what += " " + std::to_string(v);

    const integer* list = c.line == 65   ? m->ipdvar.data()
                          : c.line == 67 ? m->ipdvab.data()
                          : c.line == 69 ? m->ipdvas.data()
                                         : &m->ipdhru(1);
    const int count = c.line == 65 ? m->itotr : c.line == 67 ? m->itotb : c.line == 69 ? m->itots : m->itoth;
    const int fallback = c.line == 65 ? 46 : c.line == 67 ? 22 : c.line == 69 ? 78 : 3;
    if (c.count < 0) {
      EXPECT_EQ(count, fallback) << what;
      for (int i = 0; i < fallback; ++i) EXPECT_EQ(list[i], i + 1) << what;
    } else {
      EXPECT_EQ(count, c.count) << what;
      for (std::size_t i = 0; i < c.want.size(); ++i) EXPECT_EQ(list[i], c.want[i]) << what << " entry " << i;
      for (int i = 0; i < count; ++i) EXPECT_GE(list[i], 1) << what;
    }
    if (c.warned) {
      EXPECT_EQ(out.rfind(" WARNING: file.cio, line " + std::to_string(c.line), 0), 0u) << what << "\n" << out;
    } else {
      EXPECT_EQ(out, "") << what;
    }
    // The other lists keep their defaults.
    if (c.line != 65) {
      EXPECT_EQ(m->itotr, 46);
    }
    if (c.line != 71) {
      EXPECT_EQ(m->itoth, 3);
    }
  }
}

TEST(Readfile, WarningNamesTheListAndWhatIsKept) {
  ScratchCwd dir("warning");
  testing::internal::CaptureStdout();
  read(ControlFile().set(65, list_line({3, 0, 5}, 20)));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            " WARNING: file.cio, line 65: reach report column list 3 0 5 holds 0 or numbers outside 1 to 46;"
            " using 3 5\n");
}

TEST(Readfile, WithoutTheOptionalTail) {
  ScratchCwd dir("tail");
  ControlFile cio;
  cio.keep(71).write();
  auto m = allocated_model();
  // Switches of the tail that have a preset lose what they held; the
  // others keep their start values.
  m->iphr = 5;
  m->isto = 5;
  m->isol = 5;
  m->i_subhw = 5;
  m->ia_b = 5;
  m->ihumus = 7;
  m->isnow = 7;
  m->icalen = 7;
  m->septdb = "stale.dat";
  readfile(*m);
  EXPECT_TRUE(m->atmofile.blank());
  EXPECT_TRUE(m->septdb.blank());
  EXPECT_EQ(m->iphr, 0);
  EXPECT_EQ(m->isto, 0);
  EXPECT_EQ(m->isol, 0);
  EXPECT_EQ(m->i_subhw, 0);
  EXPECT_EQ(m->ia_b, 0);
  EXPECT_EQ(m->ihumus, 7);
  EXPECT_EQ(m->isnow, 7);
  EXPECT_EQ(m->icalen, 7);
  EXPECT_EQ(m->imgt, 0);
  EXPECT_TRUE(m->io.lup.is_open());
  EXPECT_TRUE(m->io.septic_out.is_open());
}

TEST(Readfile, TailEndingAnywhere) {
  // Line 72 present and nothing after it: no deposition file name.
  {
    ScratchCwd dir("tail72");
    auto m = read(ControlFile().keep(72));
    EXPECT_TRUE(m->atmofile.blank());
    EXPECT_TRUE(m->io.lup.is_open());
  }
  // Ending after the septic database name.
  {
    ScratchCwd dir("tail78");
    auto m = read(ControlFile().set(74, "2").set(78, "Sept.DAT").keep(78));
    EXPECT_EQ(m->iphr, 2);
    EXPECT_EQ(m->septdb, "sept.dat");
    EXPECT_EQ(m->ia_b, 0);
  }
}

TEST(Readfile, CalendarDatesForceDailyPrinting) {
  struct Case {
    const char *iprint, *icalen;
    int want;
  } cases[] = {{"0", "1", 1}, {"2", "1", 1}, {"2", "0", 2}, {"0", "2", 0}};
  for (const Case& c : cases) {
    ScratchCwd dir("icalen");
    auto m = read(ControlFile().set(59, c.iprint).set(85, c.icalen));
    EXPECT_EQ(m->iprint, c.want) << c.iprint << " " << c.icalen;
  }
}

TEST(Readfile, EmptyLinesAmongTheValues) {
  {
    // An empty line before a value is passed over: every later line is
    // read one line late, and the values come out as written.
    ScratchCwd dir("empty_before");
    ControlFile cio;
    cio.lines.insert(cio.lines.begin() + 7, "");
    auto m = read(cio.set(9, "4 | NBYR").set(12, "300 | IDAL"));
    EXPECT_EQ(m->nbyr, 4);
    EXPECT_EQ(m->idal, 300);
    EXPECT_EQ(m->icalen, 0);
  }
  {
    // An empty line after a value: the heading that follows is taken as
    // the next value.
    ScratchCwd dir("empty_after");
    ControlFile cio;
    cio.lines.insert(cio.lines.begin() + 11, "");
    cio.write();
    auto m = allocated_model();
    try {
      readfile(*m);
      ADD_FAILURE() << "the shifted heading was taken as a number";
    } catch (const InputError& e) {
      EXPECT_EQ(e.line(), 13);
      EXPECT_EQ(e.text(), "Climate");
    }
  }
}

// Runs readfile expecting it to end the run.
InputError read_error(const ControlFile& cio) {
  cio.write();
  auto m = allocated_model();
  try {
    readfile(*m);
  } catch (const InputError& e) {
    return e;
  }
  ADD_FAILURE() << "readfile accepted the file";
  return InputError("", 0, "", "");
}

// Every file the master control file names is among the run's inputs,
// with its line; a weather file named for two kinds of weather, or twice,
// ends the run naming both lines, and a file named like a report or the
// completion marker ends it at its line, before any report is created.
TEST(Readfile, NamesItsInputsAndRefusesNamesThatWouldBeOverwrittenOrReadTwice) {
  {
    ScratchCwd dir("named");
    auto m = read(ControlFile().set(44, "Wind.dat     | WNDFILE"));
    const std::pair<const char*, long> named[] = {{"fig.fig", 7},   {"pcp1.pcp", 35},  {"tmp1.tmp", 39},
                                                  {"wind.dat", 44}, {"basins.bsn", 47}, {"urban.dat", 53}};
    for (const auto& [name, line] : named) {
      const InputFiles::Entry* e = m->io.inputs.find(name);
      ASSERT_NE(e, nullptr) << name;
      EXPECT_EQ(e->by, "file.cio") << name;
      EXPECT_EQ(e->line, line) << name;
    }
    EXPECT_NE(m->io.inputs.find("file.cio"), nullptr);
    EXPECT_NE(m->io.inputs.find("lup.dat"), nullptr);
  }
  struct Case {
    std::vector<std::pair<int, std::string>> lines;
    std::string message;
  } cases[] = {
      {{{39, "PCP1.pcp"}},
       "file.cio, line 39: the file named here as the temperature file is also named on file.cio line 35 as the "
       "precipitation file: \"pcp1.pcp\""},
      {{{42, "tmp1.tmp     | SLRFILE"}},
       "file.cio, line 42: the file named here as the solar radiation file is also named on file.cio line 39 as the "
       "temperature file: \"tmp1.tmp\""},
      {{{43, "w.dat        | RHFILE"}, {44, "./w.dat      | WNDFILE"}},
       "file.cio, line 44: the file named here as the wind speed file is also named on file.cio line 43 as the "
       "relative humidity file: \"./w.dat\""},
      {{{18, "2    | NRGAGE"}, {35, "p.pcp        p.pcp"}},
       "file.cio, line 35: the file named here as the precipitation file is also named on file.cio line 35 as the "
       "precipitation file: \"p.pcp\""},
      {{{35, "hyd.out"}},
       "file.cio, line 35: the file named here has the name of a report of the run, which would replace it: "
       "\"hyd.out\""},
      {{{49, "Output.STD   | PLANTDB"}},
       "file.cio, line 49: the file named here has the name of a report of the run, which would replace it: "
       "\"output.std\""},
      {{{47, "fin.fin      | BSNFILE"}},
       "file.cio, line 47: the file named here has the name of the completion marker of the run: \"fin.fin\""},
  };
  for (const Case& c : cases) {
    ScratchCwd dir("refused");
    ControlFile cio;
    for (const auto& [line, text] : c.lines) cio.set(line, text);
    EXPECT_STREQ(read_error(cio).what(), c.message.c_str());
  }
  // Names beyond the count of files are not read, and blank names none.
  ScratchCwd dir("unread");
  auto m = read(ControlFile().set(35, "pcp1.pcp     tmp1.tmp"));
  EXPECT_EQ(m->io.inputs.find("tmp1.tmp")->line, 39);
}

// In a sub-daily run the time step must divide the day; a daily run
// leaves it unused.
TEST(Readfile, TheSubdailyTimeStepMustDivideTheDay) {
  auto owned = std::make_unique<Model>();
  Model& m = *owned;
  const struct {
    int ievent, idt;
    bool refused;
  } cases[] = {{1, 60, false},   {1, 1, false},   {1, 1440, false}, {1, 15, false},        {1, 59, true},
               {1, 0, true},     {1, -60, true},  {1, 2880, true},  {1, 2147483647, true}, {0, 59, false},
               {0, 0, false}};
  for (const auto& c : cases) {
    m.ievent = c.ievent;
    m.idt = c.idt;
    if (!c.refused) {
      EXPECT_NO_THROW(check_step_length(m)) << c.idt;
      continue;
    }
    try {
      check_step_length(m);
      ADD_FAILURE() << "IDT " << c.idt << " taken";
    } catch (const InputError& e) {
      EXPECT_EQ(e.file(), "file.cio");
      EXPECT_EQ(e.line(), 15);
      EXPECT_EQ(e.text(), std::to_string(c.idt));
    }
  }
}

TEST(Readfile, MoreThan18GageFilesAreRejected) {
  {
    ScratchCwd dir("nrgage");
    InputError e = read_error(ControlFile().set(18, "19    | NRGAGE"));
    EXPECT_EQ(e.file(), "file.cio");
    EXPECT_EQ(e.line(), 18);
    EXPECT_EQ(e.text(), "19");
    EXPECT_STREQ(e.what(), "file.cio, line 18: more than 18 precipitation files: \"19\"");
  }
  {
    ScratchCwd dir("ntgage");
    InputError e = read_error(ControlFile().set(22, "25    | NTGAGE"));
    EXPECT_EQ(e.line(), 22);
    EXPECT_EQ(e.text(), "25");
    EXPECT_STREQ(e.what(), "file.cio, line 22: more than 18 temperature files: \"25\"");
  }
  {
    // 18 files, three lines of six names, are accepted.
    ScratchCwd dir("eighteen");
    std::string names[3];
    for (int k = 1; k <= 18; ++k) names[(k - 1) / 6] += ("P" + std::to_string(k) + ".pcp          ").substr(0, 13);
    auto m = read(ControlFile().set(18, "18").set(35, names[0]).set(36, names[1]).set(37, names[2]));
    EXPECT_EQ(m->nrtot, 1);
    EXPECT_EQ(m->rfile(18), "p18.pcp");
  }
}

// The seed offset IGEN advances each of the nine streams by up to 100 x
// IGEN numbers at start-up (and 100 x IGEN must not overflow): it is
// bounded at 10000 either way, and the bounds themselves are accepted.
TEST(Readfile, SeedOffsetIsBounded) {
  for (const char* igen : {"10001", "-10001", "20000000", "2147483647"}) {
    ScratchCwd dir("igen_bad");
    InputError e = read_error(ControlFile().set(13, std::string(igen) + " | IGEN"));
    EXPECT_EQ(e.line(), 13) << igen;
    EXPECT_EQ(e.text(), igen);
    EXPECT_NE(std::string(e.what()).find("IGEN must lie between -10000 and 10000"), std::string::npos) << e.what();
  }
  for (const char* igen : {"10000", "-10000"}) {
    ScratchCwd dir("igen_bound");
    auto m = read(ControlFile().set(13, std::string(igen) + " | IGEN"));
    EXPECT_EQ(m->igen, std::stoi(igen));
  }
}

TEST(Readfile, MissingOrBrokenRequiredLinesEndTheRun) {
  {
    ScratchCwd dir("missing");
    auto m = allocated_model();
    try {
      readfile(*m);
      ADD_FAILURE() << "a missing file.cio was accepted";
    } catch (const InputError& e) {
      EXPECT_EQ(e.file(), "file.cio");
      EXPECT_NE(std::string(e.what()).find("does not exist"), std::string::npos) << e.what();
    }
  }
  {
    ScratchCwd dir("malformed");
    InputError e = read_error(ControlFile().set(8, "three | NBYR"));
    EXPECT_EQ(e.line(), 8);
    EXPECT_EQ(e.file(), "file.cio");
  }
  {
    // A report list short of its 20 entries runs into the heading line.
    ScratchCwd dir("short_list");
    InputError e = read_error(ControlFile().set(65, "1 2 3"));
    EXPECT_EQ(e.line(), 66);
  }
  {
    ScratchCwd dir("seventy");
    InputError e = read_error(ControlFile().keep(70));
    EXPECT_NE(std::string(e.what()).find("end of file"), std::string::npos) << e.what();
  }
}

TEST(Readfile, ExampleProject) {
  ScratchCwd dir("example");
  std::filesystem::copy_file(std::filesystem::path(WS_SOURCE_DIR) / "examples/small_watershed/file.cio", "file.cio");
  auto m = allocated_model(6);
  readfile(*m);
  EXPECT_EQ(m->nbyr, 3);
  EXPECT_EQ(m->iyr, 2001);
  EXPECT_EQ(m->idaf, 1);
  EXPECT_EQ(m->idal, 365);
  EXPECT_EQ(m->nstep, 0);
  EXPECT_EQ(m->pcpsim, 1);
  EXPECT_EQ(m->tmpsim, 1);
  EXPECT_EQ(m->slrsim, 2);
  EXPECT_EQ(m->rhsim, 2);
  EXPECT_EQ(m->wndsim, 2);
  EXPECT_EQ(m->nrgage, 1);
  EXPECT_EQ(m->ntgage, 1);
  EXPECT_EQ(m->rfile(1), "pcp1.pcp");
  EXPECT_EQ(m->tfile(1), "tmp1.tmp");
  EXPECT_TRUE(m->slrfile.blank());
  EXPECT_EQ(m->fcstyr, 0);
  EXPECT_EQ(m->fcstcycles, 1);
  EXPECT_FALSE(m->io.fcst.is_open());
  expect_project_files_open(*m);
  EXPECT_EQ(m->septdb, "septwq.dat");
  EXPECT_EQ(m->iprint, 0);
  EXPECT_EQ(m->isproj, 0);
  EXPECT_EQ(m->iclb, 0);
  EXPECT_EQ(m->itotr, 46);
  EXPECT_EQ(m->itotb, 22);
  EXPECT_EQ(m->itots, 78);
  EXPECT_EQ(m->itoth, 6);
  EXPECT_EQ(m->imgt, 1);
  EXPECT_EQ(m->icalen, 0);
  EXPECT_TRUE(m->io.output_mgt.is_open());
  EXPECT_FALSE(m->io.output_wtr.is_open());
  EXPECT_FALSE(m->io.outputb_hru.is_open());
}

}  // namespace
}  // namespace ws

// The urban structural-practice files of a subbasin.
#include <gtest/gtest.h>

#include <string>

#include "input/urban_practice_files.h"
#include "startup_input_fixture.h"

namespace ws {
namespace {

// A detention pond of `stages` stages: lines 1-16, then lines 17-26 of per-stage values.
Lines detention_pond(int stages) {
  // Line numbers count from 1: f[n] in these tests means line n of the file, while f.lines is an
  // ordinary container counted from 0.
  Lines f;
  f.lines = {"Detention pond",
             "1    | DTP_ONOFF",
             "5    | DTP_IMO",
             "2002 | DTP_IYR",
             "0.2  | DTP_EVRSV",
             "2    | DTP_NUMWEIR",
             std::to_string(stages) + "    | DTP_NUMSTAGE",
             "0.5  | DTP_LWRATIO",
             "6.0  | DTP_TOTWRWID",
             "0    | DTP_STAGDIS",
             "2    | DTP_RELTYPE",
             "0.1  | DTP_INTCEPT",
             "1.5  | DTP_EXPONT",
             "0.2  | DTP_COEF1",
             "0.3  | DTP_COEF2",
             "0.4  | DTP_COEF3"};
  const char* rows[] = {"1 2 1", "0 1 0", "2.0 2.5 3.0", "0.5 0.6 0.7", "0.1 0.2 0.3",
                        "0 0.5 1.1", "1.2 2.4 3.6", "0.6 0.61 0.62", "2 10 100", "25 50 100"};
  for (const char* r : rows) {
    std::string line;
    int taken = 0;
    for (const char* p = r; *p != '\0' && taken < stages;) {
      std::string word;
      while (*p == ' ') ++p;
      while (*p != '\0' && *p != ' ') word += *p++;
      line += (line.empty() ? "" : " ") + word;
      ++taken;
    }
    // With no stages the ten lines stay in place but hold words instead of numbers, so they can
    // only be passed over, not read as values.
    f.lines.push_back(stages > 0 ? line + "   | per stage" : "no stages");
  }
  return f;
}

Lines wet_pond() {
  Lines f;
  f.lines.push_back("Wet pond");
  for (int k = 2; k <= 28; ++k) f.lines.push_back(std::to_string(k) + ".5   | value of line " + std::to_string(k));
  f[2] = "1";
  f[3] = "4";
  f[4] = "2003";
  f[12] = "1";
  f[17] = "0";
  f[18] = "3";
  return f;
}

Lines retention_irrigation(int basins, const std::string& names) {
  Lines f;
  f.lines = {"Retention irrigation", std::to_string(basins) + "   | NUM_RI", names, "Basin values"};
  for (int k = 5; k <= 14; ++k) {
    std::string line;
    for (int b = 1; b <= basins; ++b) line += std::to_string(k) + "." + std::to_string(b) + " ";
    f.lines.push_back(line + "  | line " + std::to_string(k));
  }
  return f;
}

Lines sedimentation_filtration(int systems) {
  Lines f;
  f.lines = {"Sed-fil systems", std::to_string(systems) + "   | NUM_SF", "System values"};
  for (int k = 4; k <= 32; ++k) {
    std::string line;
    for (int s = 1; s <= systems; ++s) line += std::to_string(k) + (s == 1 ? " " : "0 ");
    f.lines.push_back(line + "  | line " + std::to_string(k));
  }
  return f;
}

// Fixture for read_urban_practice_files. A test writes the files with files(), may blank or change
// a name in the model, then runs the reader. Loops over cases call fresh_model() each time so that
// values of one case cannot satisfy the next.
class UrbanPracticeFiles : public InScratchDirectory {
 protected:
  void SetUp() override {
    InScratchDirectory::SetUp();
    fresh_model();
  }
  // Subbasin 2 of a sub-daily run, its pond file naming the four files.
  void fresh_model() {
    // The subbasin under test is the second of two, which lets a test notice values stored under
    // the wrong subbasin.
    m = sized_model({.msub = 2});
    m->i = 2;
    m->ievent = 1;
    m->dpd_file = "dpd.dat";
    m->wpd_file = "wpd.dat";
    m->rib_file = "rib.dat";
    m->sfb_file = "sfb.dat";
  }
  // Writes under the names that fresh_model() puts in the model. An empty Lines still creates a
  // file, so a practice is left out by blanking its name, not by passing Lines{}.
  void files(const Lines& dpd, const Lines& wpd, const Lines& rib, const Lines& sfb) {
    write("dpd.dat", dpd.text());
    write("wpd.dat", wpd.text());
    write("rib.dat", rib.text());
    write("sfb.dat", sfb.text());
  }
  std::unique_ptr<Model> m;
};

TEST_F(UrbanPracticeFiles, EveryValueOfTheFourFilesForTheSubbasin) {
  files(detention_pond(3), wet_pond(), retention_irrigation(2, "COMM,RESI INDU"), sedimentation_filtration(2));
  read_urban_practice_files(*m);

  EXPECT_EQ(m->dtp_onoff(2), 1);
  EXPECT_EQ(m->dtp_imo(2), 5);
  EXPECT_EQ(m->dtp_iyr(2), 2002);
  EXPECT_FLOAT_EQ(m->dtp_evrsv(2), 0.2f);
  EXPECT_EQ(m->dtp_numweir(2), 2);
  EXPECT_EQ(m->dtp_numstage(2), 3);
  EXPECT_FLOAT_EQ(m->dtp_coef3(2), 0.4f);
  EXPECT_EQ(m->dtp_weirtype(2, 2), 2);
  EXPECT_EQ(m->dtp_weirdim(2, 2), 1);
  EXPECT_FLOAT_EQ(m->dtp_wdratio(2, 3), 3);
  EXPECT_FLOAT_EQ(m->dtp_depweir(2, 1), 0.5f);
  EXPECT_FLOAT_EQ(m->dtp_addon(2, 3), 1.1f);
  EXPECT_FLOAT_EQ(m->dtp_cdis(2, 2), 0.61f);
  // The return periods of line 25 are passed over; line 26 is the design storm.
  EXPECT_FLOAT_EQ(m->dtp_pcpret(2, 3), 100);
  // Subbasin 1 must stay untouched while subbasin 2 is filled.
  EXPECT_EQ(m->dtp_onoff(1), 0);

  EXPECT_EQ(m->wtp_onoff(2), 1);
  EXPECT_EQ(m->wtp_imo(2), 4);
  EXPECT_FLOAT_EQ(m->wtp_k(2), 5.5f);
  EXPECT_EQ(m->wtp_dim(2), 1);
  EXPECT_EQ(m->wtp_sdtype(2), 3);
  EXPECT_FLOAT_EQ(m->wtp_ploss(2), 28.5f);

  EXPECT_EQ(m->num_ri(2), 2);
  EXPECT_EQ(m->num_noirr(2), 3);
  EXPECT_EQ(m->ri_nirr(2, 1), "COMM");
  EXPECT_EQ(m->ri_nirr(2, 2), "RESI");
  EXPECT_EQ(m->ri_nirr(2, 3), "INDU");
  EXPECT_FLOAT_EQ(m->ri_fr(2, 1), 5.1f);
  EXPECT_FLOAT_EQ(m->ri_fr(2, 2), 5.2f);
  EXPECT_FLOAT_EQ(m->ri_evrsv(2, 2), 14.2f);

  EXPECT_EQ(m->num_sf(2), 2);
  EXPECT_FLOAT_EQ(m->sf_fr(2, 2), 40);
  EXPECT_EQ(m->sf_typ(2, 1), 5);
  EXPECT_EQ(m->sp_qfg(2, 2), 120);
  EXPECT_FLOAT_EQ(m->sp_k(2, 1), 16);
  // Line 17 (a particle size the model does not keep) is passed over.
  EXPECT_FLOAT_EQ(m->sp_sedi(2, 1), 18);
  EXPECT_FLOAT_EQ(m->ft_dep(2, 2), 240);
  EXPECT_FLOAT_EQ(m->ft_k(2, 1), 26);
  EXPECT_FLOAT_EQ(m->ft_alp(2, 2), 320);
}

TEST_F(UrbanPracticeFiles, PerStageValuesMaySpillOverOntoTheNextLine) {
  Lines dpd = detention_pond(3);
  dpd[19] = "2.0 2.5";  // the width ratios continue on the next line
  dpd.lines.insert(dpd.lines.begin() + 19, "3.0");
  files(dpd, wet_pond(), retention_irrigation(1, ""), sedimentation_filtration(1));
  read_urban_practice_files(*m);
  EXPECT_FLOAT_EQ(m->dtp_wdratio(2, 3), 3);
  EXPECT_FLOAT_EQ(m->dtp_depweir(2, 3), 0.7f);
  EXPECT_FLOAT_EQ(m->dtp_pcpret(2, 1), 25);
}

TEST_F(UrbanPracticeFiles, AFileThatEndsEarlyEndsTheReadingOfTheSubbasin) {
  struct Case {
    const char* what;
    Lines dpd;
    bool later_read;
  };
  // Ends inside the single-value part, before the stage lines are reached.
  Lines short_dpd = detention_pond(3);
  short_dpd.cut(10);
  Lines no_stages = detention_pond(0);
  // The stage lines are consumed even when there are no stages, so leaving them out counts as an
  // early end of the file.
  Lines no_stage_lines = detention_pond(0);
  no_stage_lines.cut(16);
  const Case cases[] = {
      {"ends after line 10", short_dpd, false},
      {"no stages: lines 17 to 26 are still there, one each", no_stages, true},
      {"no stages and no lines after 16", no_stage_lines, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_model();
    files(c.dpd, wet_pond(), retention_irrigation(1, "COMM"), sedimentation_filtration(1));
    read_urban_practice_files(*m);
    EXPECT_EQ(m->dtp_iyr(2), 2002);
    EXPECT_EQ(m->dtp_stagdis(2), 0);
    // The wet pond and the sedimentation-filtration systems come from later files, so they show
    // whether reading went on past the detention pond.
    EXPECT_EQ(m->wtp_onoff(2), c.later_read ? 1 : 0);
    EXPECT_EQ(m->num_sf(2), c.later_read ? 1 : 0);
  }
  EXPECT_FLOAT_EQ(m->dtp_lwratio(2), 0.5f);  // the last case read line 8
}

TEST_F(UrbanPracticeFiles, LandUseNamesWithoutIrrigation) {
  struct Case {
    std::string line;
    int count;
    const char* first;
    const char* last;
  };
  // Commas and blanks both separate names, and a run of them counts as one, so "UCOM,,UIDU" gives
  // two names. A longer name is cut to four characters: RESIDENTIAL is kept as RESI.
  const Case cases[] = {
      {"COMM,RESI INDU", 3, "COMM", "INDU"},
      {"COMM, RESI", 2, "COMM", "RESI"},
      {"  URHD   URLD,", 2, "URHD", "URLD"},
      {"UCOM,,UIDU", 2, "UCOM", "UIDU"},
      {"RESIDENTIAL UCOM", 2, "RESI", "UCOM"},
      {"", 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    fresh_model();
    // A blank name skips that practice and reading goes on, unlike a named file that turns out
    // empty.
    m->dpd_file = "";
    m->wpd_file = "";
    files(Lines{}, Lines{}, retention_irrigation(1, c.line), sedimentation_filtration(1));
    read_urban_practice_files(*m);
    EXPECT_EQ(m->num_noirr(2), c.count);
    EXPECT_EQ(m->ri_nirr(2, 1), c.first);
    // Names count from 1, so with no names there is no last one to look up.
    if (c.count > 0) {
      EXPECT_EQ(m->ri_nirr(2, c.count), c.last);
    }
    EXPECT_FLOAT_EQ(m->ri_fr(2, 1), 5.1f);
  }
}

TEST_F(UrbanPracticeFiles, SedimentationFiltrationFileMayEndAfterItsCount) {
  Lines sfb = sedimentation_filtration(2);
  sfb.cut(20);
  m->dpd_file = "";
  m->wpd_file = "";
  m->rib_file = "";
  files(Lines{}, Lines{}, Lines{}, sfb);
  read_urban_practice_files(*m);
  EXPECT_FLOAT_EQ(m->sf_fr(2, 1), 4);
  EXPECT_FLOAT_EQ(m->ft_sa(2, 2), 200);
  EXPECT_EQ(m->ft_fsa(2, 1), 0);
  EXPECT_FLOAT_EQ(m->ft_por(2, 2), 0.4f);  // its starting value
}

TEST_F(UrbanPracticeFiles, NamesAreOpenedAsWrittenAndOnlyInSubdailyRuns) {
  files(Lines{}, wet_pond(), Lines{}, Lines{});
  // The name has mixed case, so on a case-sensitive file system changing its case before opening
  // would miss the file.
  write("DETPOND.Dat", detention_pond(1).text());
  m->dpd_file = "DETPOND.Dat";
  m->rib_file = "";
  m->sfb_file = "";
  m->ievent = 0;
  read_urban_practice_files(*m);
  EXPECT_EQ(m->dtp_onoff(2), 0);
  EXPECT_EQ(m->wtp_onoff(2), 0);

  m->ievent = 1;
  read_urban_practice_files(*m);
  EXPECT_EQ(m->dtp_onoff(2), 1);
  EXPECT_EQ(m->wtp_onoff(2), 1);

  // A named file that does not exist reads as empty: nothing after it is read.
  fresh_model();
  files(Lines{}, wet_pond(), Lines{}, Lines{});
  m->dpd_file = "none.dat";
  read_urban_practice_files(*m);
  EXPECT_EQ(m->wtp_onoff(2), 0);
}

// A negative share, size, rate or concentration of a sedimentation-filtration
// system has no meaning and no replacement: it ends the run with the line
// and the value.  Values with replacements for out-of-range input (the
// filter coefficients, porosity, solids' density) are left to the set-up.
TEST_F(UrbanPracticeFiles, NegativeAmountsOfASedimentationFiltrationSystemAreRejected) {
  struct Case {
    int line;
    const char* what;
  } cases[] = {{4, "share of the urban runoff"}, {10, "pond surface area"},   {11, "pond volume"},
               {18, "pond sediment concentration at start"}, {20, "filter surface area"},
               {24, "filter medium depth"},       {29, "ponding depth above the filter"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    fresh_model();
    m->dpd_file = m->wpd_file = m->rib_file = "";
    Lines sfb = sedimentation_filtration(2);
    // The first system stays valid and only the second is negative, so the check has to cover each
    // system on the line, and the message has to quote the text "-2.5".
    sfb[c.line] = "5 -2.5   | a negative second system";
    files(Lines{}, Lines{}, Lines{}, sfb);
    const InputError e = input_error_of([&] { read_urban_practice_files(*m); });
    EXPECT_EQ(std::string(e.what()), "sfb.dat, line " + std::to_string(c.line) + ": a negative " + c.what + ": \"-2.5\"");
  }
  fresh_model();
  m->dpd_file = m->wpd_file = m->rib_file = "";
  Lines sfb = sedimentation_filtration(2);
  sfb[30] = "-0.3 -0.3   | porosity: replaced at set-up";
  files(Lines{}, Lines{}, Lines{}, sfb);
  read_urban_practice_files(*m);
  EXPECT_FLOAT_EQ(m->ft_por(2, 2), -0.3f);
}

TEST_F(UrbanPracticeFiles, CountsBeyondTheTablesAreRejected) {
  std::string names;
  // Gives N101 to N131: distinct names of exactly four characters, so cutting to four does not
  // merge them.
  for (int k = 1; k <= 31; ++k) names += "N" + std::to_string(100 + k) + " ";
  struct Case {
    const char* what;
    Lines dpd, rib, sfb;
    const char* file;
    long line;
  };
  const Case cases[] = {
      {"11 detention-pond stages", detention_pond(11), Lines{}, Lines{}, "dpd.dat", 7},
      {"11 retention-irrigation basins", Lines{}, retention_irrigation(11, "COMM"), Lines{}, "rib.dat", 2},
      {"31 land-use names", Lines{}, retention_irrigation(1, names), Lines{}, "rib.dat", 3},
      {"11 sedimentation-filtration systems", Lines{}, Lines{}, sedimentation_filtration(11), "sfb.dat", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_model();
    m->wpd_file = "";
    // Without this an empty file would end the reading before the file under test is reached.
    if (c.dpd.lines.empty()) m->dpd_file = "";
    if (c.rib.lines.empty()) m->rib_file = "";
    files(c.dpd, Lines{}, c.rib, c.sfb);
    const InputError e = input_error_of([&] { read_urban_practice_files(*m); });
    EXPECT_EQ(e.file(), c.file);
    EXPECT_EQ(e.line(), c.line);
    EXPECT_NE(e.problem().find("more than"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace ws

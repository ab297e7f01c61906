/*
 * Exercises the readers of the tillage, pesticide, fertiliser, urban and septic databases against
 * small fixed-column texts written to a scratch directory. A test builds a model whose tables are
 * sized from given counts, writes a file and runs the reader on it, then checks the table entries
 * or the InputError that ended the read. Four readers take their file from a handle opened
 * beforehand, while the septic reader opens it by the name stored in the model. Table sizes are
 * fixed when the model is built, so a test that needs other sizes or empty tables builds a new
 * model first. The last test reads the example project's files and checks relations between the
 * stored values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/input_error.h"
#include "input/database_test_support.h"
#include "input/input.h"

namespace ws {
namespace {

// Adds to the scratch directory a model with the default table sizes, which a test may replace
// through m.
class Databases : public DatabaseTest {
 protected:
  void SetUp() override {
    // Must run, because it switches to the scratch directory; without it db.dat would land in the
    // directory the tests were started from, and TearDown would have no stored path to return to.
    DatabaseTest::SetUp();
    m = database_model();
  }
  // Writes a database file, opens it on its handle and reads it.
  void read(TextReader& handle, void (*reader)(Model&), const std::string& content) {
    // Each call overwrites db.dat, so the file holds just the content of the latest read.
    write("db.dat", content);
    handle.open("db.dat");
    reader(*m);
  }
  // Unlike read, this opens no handle: readseptwq finds its file through the name in septdb, so
  // the name has to be set before the call.
  void read_septic(const std::string& content) {
    write("septwq.dat", content);
    m->septdb = "septwq.dat";
    readseptwq(*m);
  }

  // Replaced by a fresh model inside the loops below; otherwise entries left by one case could
  // satisfy the checks of the next.
  std::unique_ptr<Model> m;
};

const char* kSepticTitles = "title 1\ntitle 2\ntitle 3\nNUM CODE DESCRIPTION\n";

TEST_F(Databases, TillageRecordsInTheirColumns) {
  // The words mixing, depth, rough and extra sit between the fields, which shows that the reader
  // goes by column and not by blank-separated items.
  read(m->io.till, readtill,
       //  1-4 8-15       24-31          40-47          56-63
       "   4   MOLDBORD mixing    0.950 depth   180.000 rough    45.000\n"
       "  17   DISKTAND              55  extra      100              20\n");
  EXPECT_EQ(m->tillnm(4), "MOLDBORD");
  EXPECT_FLOAT_EQ(m->effmix(4), 0.95f);
  EXPECT_FLOAT_EQ(m->deptil(4), 180);
  EXPECT_FLOAT_EQ(m->ranrns(4), 45);
  // Fields without a decimal point have three implied decimals; the
  // skipped columns may hold anything.
  EXPECT_EQ(m->tillnm(17), "DISKTAND");
  // Written as 55 with no point, so it is read as 55 / 1000 = 0.055; likewise 100 gives 0.1 and 20
  // gives 0.02.
  EXPECT_FLOAT_EQ(m->effmix(17), 0.055f);
  EXPECT_FLOAT_EQ(m->deptil(17), 0.1f);
  EXPECT_FLOAT_EQ(m->ranrns(17), 0.02f);
  // The reader closes its handle itself once the file has been read.
  EXPECT_FALSE(m->io.till.is_open());
}

TEST_F(Databases, PesticideDecayAndRoutedSolubility) {
  // Chosen before the read, because pest_sol is set during it, from the record whose number equals
  // irtpest.
  m->irtpest = 27;
  read(m->io.pest, readpest,
       // 1-3 4-20           21-30     31-35 36-43   44-51   52-56 57-67
       "  2ATRAZINE              100.0 0.45     5.0    60.0 0.75     33.000\n"
       " 27GLYPHOSATE-IPA      24000.0 0.60     3.0    10.0 0.75 900000.000\n"
       " 31NO HALF-LIFE              5   45       0       0   75      12500\n");
  EXPECT_EQ(m->pname(2), "ATRAZINE");
  EXPECT_FLOAT_EQ(m->skoc(2), 100);
  EXPECT_FLOAT_EQ(m->pst_wof(2), 0.45f);
  EXPECT_FLOAT_EQ(m->hlife_f(2), 5);
  EXPECT_FLOAT_EQ(m->hlife_s(2), 60);
  EXPECT_FLOAT_EQ(m->ap_ef(2), 0.75f);
  EXPECT_FLOAT_EQ(m->pst_wsol(2), 33);
  // The daily factor is exp(-0.693 / half-life), 0.693 being ln 2 rounded: a half-life of 5 days
  // gives exp(-0.1386), about 0.871.
  EXPECT_FLOAT_EQ(m->decay_f(2), std::exp(-0.693f / 5));
  EXPECT_NEAR(m->decay_s(27), 0.93305, 1e-5);  // half-life 10 days
  // The routed pesticide's solubility, times 1000.
  EXPECT_FLOAT_EQ(m->pest_sol, 9.0e8f);
  // Implied decimals; half-lives of 0 give no decay factor.
  EXPECT_EQ(m->pname(31), "NO HALF-LIFE");
  // The number of implied decimals differs by field here: one for this field, so 5 becomes 0.5,
  // two for 45 and 75, which become 0.45 and 0.75, and three for the solubility, where 12500
  // becomes 12.5.
  EXPECT_FLOAT_EQ(m->skoc(31), 0.5f);
  EXPECT_FLOAT_EQ(m->pst_wof(31), 0.45f);
  EXPECT_FLOAT_EQ(m->ap_ef(31), 0.75f);
  EXPECT_FLOAT_EQ(m->pst_wsol(31), 12.5f);
  EXPECT_EQ(m->decay_f(31), 0);
  EXPECT_EQ(m->decay_s(31), 0);
}

TEST_F(Databases, FertiliserFieldsAndTheirWidths) {
  // Record 31 stands before record 3: the number in the first columns picks the table entry, not
  // the position in the file.
  read(m->io.fert, readfert,
       // 1-4 6-13    14-21   22-29   30-37   38-45   46-53   54-61      62-72      73-83
       "  31 DAIRYMAN   0.013   0.004   0.038   0.005   0.990  1.0E+5    1.0E+07       0.90\n"
       "   3 UREA         460                            1000       7         12          3\n");
  EXPECT_EQ(m->fertnm(31), "DAIRYMAN");
  EXPECT_FLOAT_EQ(m->fminn(31), 0.013f);
  EXPECT_FLOAT_EQ(m->fminp(31), 0.004f);
  EXPECT_FLOAT_EQ(m->forgn(31), 0.038f);
  EXPECT_FLOAT_EQ(m->forgp(31), 0.005f);
  EXPECT_FLOAT_EQ(m->fnh3n(31), 0.99f);
  // An exponent is accepted in the eight-column field, and the written decimal point overrides the
  // implied decimals.
  EXPECT_FLOAT_EQ(m->bactpdb(31), 1.0e5f);
  EXPECT_FLOAT_EQ(m->bactlpdb(31), 1.0e7f);
  EXPECT_FLOAT_EQ(m->bactkddb(31), 0.9f);
  // Three implied decimals in the eight-column fields, none in the two
  // eleven-column ones.
  EXPECT_FLOAT_EQ(m->fminn(3), 0.46f);
  // 1000 / 1000 = 1. The blank columns between this field and the first one are blank fields, and
  // they do not shift it.
  EXPECT_FLOAT_EQ(m->fnh3n(3), 1);
  EXPECT_FLOAT_EQ(m->bactpdb(3), 0.007f);
  EXPECT_FLOAT_EQ(m->bactlpdb(3), 12);
  EXPECT_FLOAT_EQ(m->bactkddb(3), 3);
}

TEST_F(Databases, UrbanReplacements) {
  struct Case {
    const char* line1_fractions;  // columns 65-80
    const char* line2;            // columns 5-66
    float fimp, fcimp, dirtmx, thalf, urbcn2;
  };
  // The first case is stored as read. In the others a fraction of 0 or below becomes 0.05 and one
  // of 1 or above becomes 0.99, a dirtmx of 0 or below becomes 1000, a thalf of 0 or below becomes
  // 1, and a curve number of 0 becomes 98, while 85 is kept.
  const Case cases[] = {
      {"   0.650   0.480", "       0.240   0.180 225.000   0.750 550.000 220.000   8.000  98.0", 0.65f, 0.48f, 225,
       0.75f, 98},
      {"   0.000   1.000", "       0.240   0.180   0.000  -2.000 550.000 220.000   8.000   0.0", 0.05f, 0.99f,
       1000, 1, 98},
      {"   1.200  -0.100", "       0.240   0.180  -5.000   0.000 550.000 220.000   8.000  85.0", 0.99f, 0.05f,
       1000, 1, 85},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line1_fractions);
    m = database_model();
    // The literal is padded to exactly 64 columns so that the two fractions fall in columns 65 to
    // 80; a change to its text must keep that length.
    read(m->io.urban, readurban,
         std::string("  8 INDU Industrial, free text up to column 64                  ") +
             c.line1_fractions + "\n" + c.line2 + "\n");
    EXPECT_EQ(m->urbname(8), "INDU");
    EXPECT_FLOAT_EQ(m->fimp(8), c.fimp);
    EXPECT_FLOAT_EQ(m->fcimp(8), c.fcimp);
    EXPECT_FLOAT_EQ(m->curbden(8), 0.24f);
    EXPECT_FLOAT_EQ(m->urbcoef(8), 0.18f);
    EXPECT_FLOAT_EQ(m->dirtmx(8), c.dirtmx);
    EXPECT_FLOAT_EQ(m->thalf(8), c.thalf);
    EXPECT_FLOAT_EQ(m->tnconc(8), 550);
    EXPECT_FLOAT_EQ(m->tpconc(8), 220);
    EXPECT_FLOAT_EQ(m->tno3conc(8), 8);
    EXPECT_FLOAT_EQ(m->urbcn2(8), c.urbcn2);
  }
}

// Builds one three-line septic record. The arguments are pasted in unchecked, so each value must
// be exactly eight columns wide: three in tn_nh4_no3, two in tp_minp and one in orgp. A shorter
// one would shift the fields after it.
std::string septic_record(int ist, const std::string& tn_nh4_no3, const std::string& tp_minp, const char* orgp) {
  // The line takes 3 + 6 + 70 + 4 columns plus the newline, 84 characters, which fits with room to
  // spare.
  char line1[128];
  std::snprintf(line1, sizeof line1, "%3d CONV %-70s%4d\n", ist, "Conventional septic tank", 1);
  // flow, BOD, TSS, then the nitrogen fields, nitrite and organic N, then phosphorus
  return std::string(line1) + "       0.227 155.000  70.000" + tn_nh4_no3 + "   0.050  11.750" + tp_minp + "\n" +
         "    " + orgp + "  1000000.0\n";
}

TEST_F(Databases, SepticRecordsAndTheirNutrientSplits) {
  read_septic(std::string(kSepticTitles) +
              septic_record(1, "  60.000  48.000   0.200", "  10.000   8.500", "   1.500") +
              septic_record(2, "  40.000   0.000   0.000", "   0.000   0.000", "   0.000") +
              septic_record(3, "  40.000   0.000   5.000", "   6.000   0.000", "   0.000"));
  // Type 1 gives its nitrogen and phosphorus forms in full, so they are stored as read. They also
  // add up: 48 + 0.2 + 0.05 + 11.75 = 60 for nitrogen and 8.5 + 1.5 = 10 for phosphorus.
  EXPECT_FLOAT_EQ(m->sptqs(1), 0.227f);
  EXPECT_FLOAT_EQ(m->sptbodconcs(1), 155);
  EXPECT_FLOAT_EQ(m->spttssconcs(1), 70);
  EXPECT_FLOAT_EQ(m->spttnconcs(1), 60);
  EXPECT_FLOAT_EQ(m->sptnh4concs(1), 48);
  EXPECT_FLOAT_EQ(m->sptno3concs(1), 0.2f);
  EXPECT_FLOAT_EQ(m->sptno2concs(1), 0.05f);
  EXPECT_FLOAT_EQ(m->sptorgnconcs(1), 11.75f);
  EXPECT_FLOAT_EQ(m->spttpconcs(1), 10);
  EXPECT_FLOAT_EQ(m->sptminps(1), 8.5f);
  EXPECT_FLOAT_EQ(m->sptorgps(1), 1.5f);
  EXPECT_FLOAT_EQ(m->sptfcolis(1), 1.0e6f);
  // Total nitrogen only: 80 % ammonium, 20 % nitrate; no phosphorus at
  // all: 5.1 mineral and 0.9 organic, total left at 0.
  EXPECT_FLOAT_EQ(m->sptnh4concs(2), 32);
  // The nitrate part of the split is 0.2 * 40 = 8, next to 0.8 * 40 = 32 for ammonium.
  EXPECT_FLOAT_EQ(m->sptno3concs(2), 8);
  EXPECT_EQ(m->spttpconcs(2), 0);
  EXPECT_FLOAT_EQ(m->sptminps(2), 5.1f);
  EXPECT_FLOAT_EQ(m->sptorgps(2), 0.9f);
  // A nitrate value keeps the split as read; a total phosphorus value
  // keeps mineral and organic phosphorus at 0.
  EXPECT_EQ(m->sptnh4concs(3), 0);
  EXPECT_FLOAT_EQ(m->sptno3concs(3), 5);
  EXPECT_EQ(m->sptminps(3), 0);
  EXPECT_EQ(m->sptorgps(3), 0);
}

TEST_F(Databases, SepticDatabaseNamedOrNot) {
  // No name: nothing is read, and the tables keep their 0 entries.
  m = database_model(DatabaseCounts{40, 40, 40, 40, 40, 0});
  // The file exists but septdb is not set, so the test shows that the name decides and not the
  // presence of a file.
  write("septwq.dat", std::string(kSepticTitles) +
                          septic_record(1, "  40.000   0.000   0.000", "   0.000   0.000", "   0.000"));
  readseptwq(*m);
  // With msdb at 0 the table still has one entry. The assertion stops the test here if that
  // changes, before entry 1 is indexed below.
  ASSERT_EQ(m->sptnh4concs.size(), 1u);
  // Had the record been read, its total nitrogen of 40 would have given 32 here, and its absent
  // phosphorus 5.1 in sptminps.
  EXPECT_EQ(m->sptnh4concs(1), 0);
  EXPECT_EQ(m->sptminps(1), 0);

  // A named database must hold its four title lines.
  m = database_model();
  m->septdb = "septwq.dat";
  // The first part of the test left this file in the directory, so it has to go before the case of
  // the file that does not exist.
  std::filesystem::remove("septwq.dat");
  const InputError missing = thrown_input_error([&] { readseptwq(*m); });
  EXPECT_EQ(missing.file(), "septwq.dat");
  EXPECT_EQ(missing.problem(), "the file does not exist");
  write("septwq.dat", "title 1\ntitle 2\ntitle 3\n");
  EXPECT_EQ(thrown_input_error([&] { readseptwq(*m); }).line(), 4);
  // Four title lines and no record: an empty database.
  write("septwq.dat", kSepticTitles);
  readseptwq(*m);
  EXPECT_EQ(m->sptqs(1), 0);
}

TEST_F(Databases, EndOfEachDatabase) {
  // Lists the entries from 1 to 10 for which the test holds. The upper bound equals the default
  // msdb, the smallest of the default table sizes, so the indices stay within each table.
  auto numbers = [](auto has) {
    std::vector<int> n;
    for (int k = 1; k <= 10; ++k)
      if (has(k)) n.push_back(k);
    return n;
  };
  // Takes the handle as a pointer to member, because each row below runs on its own model; a
  // reference to a handle would stay tied to a model that has since been replaced.
  auto opener = [this](TextReader IoState::*handle, void (*reader)(Model&)) {
    return [this, handle, reader](Model& mm, const std::string& content) {
      write("db.dat", content);
      (mm.io.*handle).open("db.dat");
      reader(mm);
    };
  };
  auto septic = [this](Model& mm, const std::string& content) {
    write("septwq.dat", std::string(kSepticTitles) + content);
    mm.septdb = "septwq.dat";
    readseptwq(mm);
  };
  const std::string till1 = "   1   ZEROTILL           0.050          25.000           6.000\n";
  const std::string till2 = "   2   CHISEL             0.500         150.000          25.000\n";
  const std::string pest1 = "  1ATRAZINE              100.0 0.45     5.0    60.0 0.75     33.000\n";
  const std::string pest2 = "  2METOLACHLOR           200.0 0.50     5.0    90.0 0.75    530.000\n";
  const std::string fert1 = "   1 UREA       0.460   0.000   0.000   0.000   1.000   0.000         0.         0.\n";
  const std::string fert2 = "   2 AMNITRAT   0.340   0.000   0.000   0.000   0.500   0.000         0.         0.\n";
  const std::string urb1 =
      "  1 RESH Residential, high density                                 0.650   0.480\n"
      "       0.240   0.180 225.000   0.750 550.000 220.000   8.000  98.0\n";
  const std::string urb2 =
      "  2 COMM Commercial                                                0.850   0.750\n"
      "       0.200   0.180 110.000   0.750 420.000 170.000   6.000  98.0\n";
  const std::string sep1 = septic_record(1, "  60.000  48.000   0.200", "  10.000   8.500", "   1.500");
  const std::string sep2 = septic_record(2, "  30.000   5.000  20.000", "   8.000   7.000", "   1.000");

  auto tills = [&](const Model& s) { return numbers([&](int k) { return !s.tillnm(k).blank(); }); };
  auto pests = [&](const Model& s) { return numbers([&](int k) { return !s.pname(k).blank(); }); };
  auto ferts = [&](const Model& s) { return numbers([&](int k) { return !s.fertnm(k).blank(); }); };
  auto urbs = [&](const Model& s) { return numbers([&](int k) { return !s.urbname(k).blank(); }); };
  // Septic entries are recognised by their flow: septic_record writes 0.227, and an entry that was
  // not stored keeps 0.
  auto seps = [&](const Model& s) { return numbers([&](int k) { return s.sptqs(k) > 0; }); };
  auto till = opener(&IoState::till, readtill);
  auto pest = opener(&IoState::pest, readpest);
  auto fert = opener(&IoState::fert, readfert);
  auto urban = opener(&IoState::urban, readurban);

  // One database text, the way to read it and the entry numbers that must be filled afterwards.
  struct Row {
    const char* what;
    std::function<void(Model&, const std::string&)> read;
    std::string content;
    std::function<std::vector<int>(const Model&)> stored;
    std::vector<int> expected;
  };
  // The number of blank lines matches the lines of a record: one for tillage, two for urban types,
  // three for septic types. The cut records drop their last line: find keeps the first of two
  // urban lines, and rfind, started before the final newline, keeps the first two of three septic
  // lines.
  const Row rows[] = {
      {"tillage to the end of the file", till, till1 + till2, tills, {1, 2}},
      {"tillage: a blank line ends it", till, till1 + "\n" + till2, tills, {1}},
      {"tillage: number 0 ends it", till, till1 + "   0   ZERO\n" + till2, tills, {1}},
      {"pesticides: a blank line ends them", pest, pest1 + "\n" + pest2, pests, {1}},
      {"pesticides to the end of the file", pest, pest1 + pest2, pests, {1, 2}},
      {"fertilisers: a blank line ends them", fert, fert1 + "\n" + fert2, ferts, {1}},
      {"fertilisers to the end of the file", fert, fert1 + fert2, ferts, {1, 2}},
      {"urban types: a blank line ends them", urban, urb1 + "\n\n" + urb2, urbs, {1}},
      {"urban types: a record without its second line is not stored", urban,
       urb1 + urb2.substr(0, urb2.find('\n') + 1), urbs, {1}},
      {"urban types to the end of the file", urban, urb1 + urb2, urbs, {1, 2}},
      {"septic types: a blank line ends them", septic, sep1 + "\n\n\n" + sep2, seps, {1}},
      {"septic types: a record of two lines is not stored", septic,
       sep1 + sep2.substr(0, sep2.rfind('\n', sep2.size() - 2) + 1), seps, {1}},
      {"septic types to the end of the file", septic, sep1 + sep2, seps, {1, 2}},
      {"an empty tillage database", till, "", tills, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    m = database_model();
    r.read(*m, r.content);
    EXPECT_EQ(r.stored(*m), r.expected);
  }

  // A missing database other than the septic one is an empty one.
  m = database_model();
  // Opening a file that does not exist raises no error here, and the reader then leaves the table
  // blank.
  m->io.fert.open("no_such_file.dat");
  readfert(*m);
  EXPECT_TRUE(m->fertnm(1).blank());
}

TEST_F(Databases, NumbersOutsideTheTablesAreRejected) {
  struct Case {
    // Given in the order mcrdb, mtil, mpdb, mfdb, mudb, msdb, so the second number in a case sizes
    // the tillage table and the last the septic one.
    DatabaseCounts counts;
    std::function<void(Model&)> read;
    std::string content;
    const char* message;
  };
  // Only opens db.dat; the loop at the end writes the content first, since a case carries it
  // separately.
  auto via = [this](TextReader IoState::*handle, void (*reader)(Model&)) {
    return [this, handle, reader](Model& mm) {
      (mm.io.*handle).open("db.dat");
      reader(mm);
    };
  };
  auto septic = [](Model& mm) {
    mm.septdb = "db.dat";
    readseptwq(mm);
  };
  const std::string till = "   1   ZEROTILL           0.050          25.000           6.000\n";
  const std::string urb_line2 = "       0.240   0.180 225.000   0.750 550.000 220.000   8.000  98.0\n";
  const std::string urb = "  1 RESH Residential, high density                                 0.650   0.480\n" +
                          urb_line2 +
                          "  2 COMM Commercial                                                0.850   0.750\n" +
                          urb_line2;
  // Two upper limits are told apart: a fixed table length and the count in the model. To reach the
  // fixed one the count is set above it, as with mtil 600 and number 551 against 550; number 41
  // with mtil 40 meets the other. The reported line is the first of the offending record: 3 for
  // the second urban type, and 4 + 3 + 1 = 8 for the second septic type.
  const Case cases[] = {
      {{40, 600, 40, 40, 40, 10}, via(&IoState::till, readtill),
       till + " 551   CHISEL             0.500         150.000          25.000\n",
       "db.dat, line 2: tillage number above 550, the length of the tillage table: \"551\""},
      {{40, 40, 40, 40, 40, 10}, via(&IoState::till, readtill),
       till + "  41   CHISEL             0.500         150.000          25.000\n",
       "db.dat, line 2: tillage number above 40, the largest one the counting pass found (mtil): \"41\""},
      {{40, 40, 40, 40, 40, 10}, via(&IoState::till, readtill), till + "  -3   CHISEL\n",
       "db.dat, line 2: tillage number below 1: \"-3\""},
      {{40, 40, 400, 40, 40, 10}, via(&IoState::pest, readpest),
       "301ATRAZINE              100.0 0.45     5.0    60.0 0.75     33.000\n",
       "db.dat, line 1: pesticide number above 300, the length of the pesticide table: \"301\""},
      {{40, 40, 12, 40, 40, 10}, via(&IoState::pest, readpest),
       " 13ATRAZINE              100.0 0.45     5.0    60.0 0.75     33.000\n",
       "db.dat, line 1: pesticide number above 12, the largest one the counting pass found (mpdb): \"13\""},
      {{40, 40, 40, 250, 40, 10}, via(&IoState::fert, readfert),
       " 201 UREA       0.460   0.000   0.000   0.000   1.000   0.000         0.         0.\n",
       "db.dat, line 1: fertiliser number above 200, the length of the fertiliser table: \"201\""},
      {{40, 40, 40, 3, 40, 10}, via(&IoState::fert, readfert),
       "   4 UREA       0.460   0.000   0.000   0.000   1.000   0.000         0.         0.\n",
       "db.dat, line 1: fertiliser number above 3, the largest one the counting pass found (mfdb): \"4\""},
      {{40, 40, 40, 40, 1, 10}, via(&IoState::urban, readurban), urb,
       "db.dat, line 3: urban land-type number above 1, the largest one the counting pass found (mudb): \"2\""},
      {{40, 40, 40, 40, 40, 1}, septic,
       std::string(kSepticTitles) + septic_record(1, "  60.000  48.000   0.200", "  10.000   8.500", "   1.500") +
           septic_record(2, "  60.000  48.000   0.200", "  10.000   8.500", "   1.500"),
       "db.dat, line 8: septic type number above 1, the largest one the counting pass found (msdb): \"2\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    m = database_model(c.counts);
    write("db.dat", c.content);
    const InputError e = thrown_input_error([&] { c.read(*m); });
    // Compares the whole message, including file, line and offending text, so a change of wording
    // in a reader must be made here too.
    EXPECT_STREQ(e.what(), c.message);
  }
}

// An implement mixes a share of the tilled soil, 0 to 1.
TEST_F(Databases, TillageMixingEfficiencyOutsideZeroToOneIsRefused) {
  // One value above 1, one below 0 and one far out of range. Each is eight columns wide to fill
  // columns 24 to 31.
  for (const char* emix : {"   1.500", "   -0.10", "    1e30"}) {
    SCOPED_TRACE(emix);
    m = database_model();
    const InputError e = thrown_input_error([&] {
      read(m->io.till, readtill,
           std::string("   1   ZEROTILL           0.050          25.000           6.000\n") +
               "   4   MOLDBORD        " + emix + "         180.000          45.000\n");
    });
    EXPECT_EQ(e.file(), "db.dat");
    // The first record is valid and passes, so the error must name the second line.
    EXPECT_EQ(e.line(), 2);
    EXPECT_NE(e.problem().find("mixing efficiency"), std::string::npos) << e.what();
  }
}

TEST_F(Databases, MalformedFieldEndsTheRun) {
  // The second record has the letter O in place of the zeros in 2OO.0, which makes the field
  // unreadable as a number.
  const InputError e = thrown_input_error([&] {
    read(m->io.pest, readpest,
         "  2ATRAZINE              100.0 0.45     5.0    60.0 0.75     33.000\n"
         " 11METOLACHLOR           2OO.0 0.50     5.0    90.0 0.75    530.000\n");
  });
  EXPECT_EQ(e.file(), "db.dat");
  EXPECT_EQ(e.line(), 2);
  // The error carries the field without the blanks that pad it to its ten columns.
  EXPECT_EQ(e.text(), "2OO.0");
}

TEST_F(Databases, ExampleProject) {
  // Each count equals the highest number in its file, 30 for tillage and 4 for septic types for
  // example, so the last record also tests the upper limit. A record added with a higher number
  // needs a higher count here.
  m = database_model(DatabaseCounts{31, 30, 40, 36, 12, 4});
  m->irtpest = 2;
  for (const char* name : {"till.dat", "pest.dat", "fert.dat", "urban.dat", "septwq.dat"}) copy_example_file(name);
  m->io.till.open("till.dat");
  m->io.pest.open("pest.dat");
  m->io.fert.open("fert.dat");
  m->io.urban.open("urban.dat");
  m->septdb = "septwq.dat";
  readtill(*m);
  readpest(*m);
  readfert(*m);
  readurban(*m);
  readseptwq(*m);

  std::vector<int> tills, pests, ferts, urbs, seps;
  // The loop bounds repeat the counts given to database_model above and must change with them, or
  // entries would be skipped or indexed past the table.
  for (int k = 1; k <= 30; ++k)
    if (!m->tillnm(k).blank()) tills.push_back(k);
  for (int k = 1; k <= 40; ++k)
    if (!m->pname(k).blank()) pests.push_back(k);
  for (int k = 1; k <= 36; ++k)
    if (!m->fertnm(k).blank()) ferts.push_back(k);
  for (int k = 1; k <= 12; ++k)
    if (!m->urbname(k).blank()) urbs.push_back(k);
  for (int k = 1; k <= 4; ++k)
    if (m->sptqs(k) > 0) seps.push_back(k);
  EXPECT_EQ(tills, (std::vector<int>{1, 4, 9, 15, 22, 30}));
  EXPECT_EQ(pests, (std::vector<int>{2, 11, 27, 40}));
  EXPECT_EQ(ferts, (std::vector<int>{3, 8, 14, 15, 31, 36}));
  EXPECT_EQ(urbs, (std::vector<int>{1, 3, 6, 8, 12}));
  EXPECT_EQ(seps, (std::vector<int>{1, 4}));

  // Mixing efficiencies are fractions; the mouldboard plough mixes most.
  for (int k : tills) {
    EXPECT_GT(m->effmix(k), 0);
    EXPECT_LE(m->effmix(k), 1);
    // Entry 4 is the mouldboard plough, which equals itself, hence the comparison allows equality.
    EXPECT_LE(m->effmix(k), m->effmix(4));
  }
  // Atrazine is the routed pesticide; every half-life gives a decay factor.
  EXPECT_EQ(m->pname(2), "ATRAZINE");
  // The file's solubility of 33 times 1000.
  EXPECT_FLOAT_EQ(m->pest_sol, 33000);
  for (int k : pests) {
    // A half-life of 0 would leave the factor at 0 and fail here, so this also shows that the
    // listed pesticides have a positive soil half-life.
    EXPECT_GT(m->decay_s(k), 0);
    EXPECT_LT(m->decay_s(k), 1);
  }
  // Fertiliser fractions from the chemical composition: urea 46 % N,
  // diammonium phosphate 18-46-0 (P2O5) holds 20.1 % P.
  EXPECT_FLOAT_EQ(m->fminn(3), 0.46f);
  // Phosphorus makes up 2 * 30.974 / 141.94 = 0.436 of P2O5, so 46 % P2O5 holds about 0.2008 P.
  // The tolerance leaves room for the three decimals of the file, such as 0.201.
  EXPECT_NEAR(m->fminp(15), 0.46 * 2 * 30.974 / 141.94, 5e-4);
  // The four are fractions of the same product, so together they cannot exceed the whole.
  for (int k : ferts) EXPECT_LE(m->fminn(k) + m->fminp(k) + m->forgn(k) + m->forgp(k), 1);
  // Impervious areas, the connected part within the whole.
  for (int k : urbs) {
    EXPECT_GT(m->fimp(k), 0);
    EXPECT_LE(m->fcimp(k), m->fimp(k));
    // A curve number of 0 in the file would also end up as 98, so this checks the stored value and
    // not what the file says.
    EXPECT_FLOAT_EQ(m->urbcn2(k), 98);
  }
  // Septic effluents: the nitrogen and phosphorus forms add up to the totals.
  for (int k : seps) {
    // Also guards against the 80/20 split: that hands the whole total to ammonium and nitrate, so
    // the sum would be too high for a record with nitrite or organic nitrogen.
    EXPECT_NEAR(m->sptnh4concs(k) + m->sptno3concs(k) + m->sptno2concs(k) + m->sptorgnconcs(k), m->spttnconcs(k),
                1e-4);
    // A record without any phosphorus would fail, since it keeps a total of 0 beside the default
    // parts 5.1 + 0.9 = 6.
    EXPECT_NEAR(m->sptminps(k) + m->sptorgps(k), m->spttpconcs(k), 1e-4);
  }
  // Checks just the order of the two types, so the example values may be adjusted as long as type
  // 4 stays the lower.
  EXPECT_LT(m->sptbodconcs(4), m->sptbodconcs(1));
}

}  // namespace
}  // namespace ws

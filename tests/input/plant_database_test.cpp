/*
 * Checks readplant against plant.dat text that the tests build themselves. PlantRecord holds a
 * valid record that prints itself, so a test changes just the fields it is about, and
 * PlantDatabase::read writes the text, opens it on the model and returns the screen output. The
 * results are then looked up in the model's arrays under the plant number, with s_curve evaluating
 * derived coefficient pairs at the points they should pass through. The tests work on the
 * fixture's model m, and those that read several databases replace it before each one, so that
 * earlier values cannot satisfy a later check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/input_error.h"
#include "input/database_test_support.h"
#include "input/input.h"

namespace ws {
namespace {

// One plant record as the database holds it: five lines, the first four
// free-format, the fifth in fixed columns.
struct PlantRecord {
  // Checks on a record whose number is left alone look at entry 5 of the tables.
  int ic = 5;
  std::string code = "TEST";
  // Text rather than a number, so that a test can put a slash here, which ends the line for a
  // free-format read.
  std::string idtype = "4";
  // line 2
  float bioe = 30, hvstc = 0.5f, blaic = 4, frgrw1 = 0.15f, laimx1 = 0.05f, frgrw2 = 0.5f, laimx2 = 0.95f,
        dlaic = 0.7f, chtmxc = 2, rdmxc = 1.5f;
  // line 3
  float topt = 25, tbase = 8, cnyldc = 0.015f, cpyldc = 0.0025f, bn1 = 0.06f, bn2 = 0.0231f, bn3 = 0.0134f,
        bp1 = 0.006f, bp2 = 0.003f, bp3 = 0.0022f;
  // line 4
  float wsyfc = 0.3f, usle_c = 0.2f, gsic = 0.008f, vpdfr = 4, frgmax = 0.75f, wavpc = 7, co2hi = 660,
        bioehi = 40, rsdcopl = 0.04f, alaimin = 0.5f;
  // line 5
  float bioleaf = 0.1f;
  int yrsmat = 12;
  float biomx = 180, extcoef = 0.6f, bmdieoff = 0.2f, rsr1c = 0.35f, rsr2c = 0.15f;

  // The order of the arguments is the layout of the file, so a value moved here lands in another
  // field of the reader. %g drops trailing zeros and keeps six significant digits: bn3 comes out
  // as 0.0134, which MalformedValueEndsTheRun searches for literally.
  std::string text() const {
    char b[512];
    std::string s;
    std::snprintf(b, sizeof b, "%d %s %s\n", ic, code.c_str(), idtype.c_str());
    s += b;
    std::snprintf(b, sizeof b, "%g %g %g %g %g %g %g %g %g %g\n", bioe, hvstc, blaic, frgrw1, laimx1, frgrw2,
                  laimx2, dlaic, chtmxc, rdmxc);
    s += b;
    std::snprintf(b, sizeof b, "%g %g %g %g %g %g %g %g %g %g\n", topt, tbase, cnyldc, cpyldc, bn1, bn2, bn3, bp1,
                  bp2, bp3);
    s += b;
    std::snprintf(b, sizeof b, "%g %g %g %g %g %g %g %g %g %g\n", wsyfc, usle_c, gsic, vpdfr, frgmax, wavpc, co2hi,
                  bioehi, rsdcopl, alaimin);
    s += b;
    std::snprintf(b, sizeof b, "%8.3f%5d%8.3f%8.3f%8.3f%8.3f%8.3f\n", bioleaf, yrsmat, biomx, extcoef, bmdieoff,
                  rsr1c, rsr2c);
    s += b;
    return s;
  }
};

// The S-curve whose coefficients the reader derives.
double s_curve(double x, double c1, double c2) { return x / (x + std::exp(c1 - c2 * x)); }

// GoogleTest builds a new fixture object for every test, so no test sees the model of another.
class PlantDatabase : public DatabaseTest {
 protected:
  void SetUp() override {
    // The override replaces the base version, so the base set-up has to be called by name.
    DatabaseTest::SetUp();
    m = database_model();
    // The basin value that a record with rsdcopl 0 falls back on. A model made later in a test
    // does not have it until it is set again.
    m->rsdco = 0.05f;
  }
  // Writes the database, reads it and returns what the reader printed.
  std::string read(const std::string& content) {
    write("plant.dat", content);
    // readplant takes a stream that is already open and closes it itself, as EndOfTheDatabase
    // checks.
    m->io.plant.open("plant.dat");
    // An InputError from readplant passes out through this call; the tests of rejected input catch
    // it outside read.
    return screen_output(*m, [&] { readplant(*m); });
  }

  // Assigning a new model destroys the old one, so a reference taken from *m must not be used
  // after that.
  std::unique_ptr<Model> m;
};

TEST_F(PlantDatabase, RecordStoredUnderItsNumberWithItsCurvesThroughTheirPoints) {
  PlantRecord p;
  p.ic = 12;
  p.code = "MAIZ";
  // A line may hold a label after its values, and a free-format read may
  // go on over a second line.
  std::string text = p.text();
  text.replace(text.find(" MAIZ 4\n"), 8, " MAIZ\n4 class of warm-season annuals\n");
  // Empty output means that a sound record gives no warning.
  EXPECT_EQ(read(text), "");

  const Model& s = *m;
  EXPECT_EQ(s.cpnm(12), "MAIZ");
  EXPECT_EQ(s.idc(12), 4);
  EXPECT_FLOAT_EQ(s.bio_e(12), 30);
  EXPECT_FLOAT_EQ(s.hvsti(12), 0.5f);
  EXPECT_FLOAT_EQ(s.blai(12), 4);
  EXPECT_FLOAT_EQ(s.dlai(12), 0.7f);
  EXPECT_FLOAT_EQ(s.chtmx(12), 2);
  EXPECT_FLOAT_EQ(s.rdmx(12), 1.5f);
  EXPECT_FLOAT_EQ(s.t_opt(12), 25);
  EXPECT_FLOAT_EQ(s.t_base(12), 8);
  EXPECT_FLOAT_EQ(s.cnyld(12), 0.015f);
  EXPECT_FLOAT_EQ(s.cpyld(12), 0.0025f);
  // The first index runs over emergence, half maturity and maturity, the second over the plants.
  EXPECT_FLOAT_EQ(s.pltpfr(1, 12), 0.006f);
  EXPECT_FLOAT_EQ(s.pltpfr(3, 12), 0.0022f);
  EXPECT_FLOAT_EQ(s.wsyf(12), 0.3f);
  EXPECT_FLOAT_EQ(s.gsi(12), 0.008f);
  EXPECT_FLOAT_EQ(s.wavp(12), 7);
  EXPECT_FLOAT_EQ(s.rsdco_pl(12), 0.04f);
  EXPECT_FLOAT_EQ(s.alai_min(12), 0.5f);
  EXPECT_FLOAT_EQ(s.bio_leaf(12), 0.1f);
  EXPECT_EQ(s.mat_yrs(12), 12);
  // The record gives 180; the model holds a thousand times that.
  EXPECT_FLOAT_EQ(s.bmx_trees(12), 180000);
  EXPECT_FLOAT_EQ(s.ext_coef(12), 0.6f);
  EXPECT_FLOAT_EQ(s.bm_dieoff(12), 0.2f);
  EXPECT_FLOAT_EQ(s.rsr1(12), 0.35f);
  EXPECT_FLOAT_EQ(s.rsr2(12), 0.15f);
  // Nothing else was touched.
  EXPECT_TRUE(s.cpnm(5).blank());
  EXPECT_EQ(s.bio_e(5), 0);

  // Leaf area: through (frgrw, laimx).
  EXPECT_NEAR(s_curve(0.15, s.leaf1(12), s.leaf2(12)), 0.05, 1e-5);
  EXPECT_NEAR(s_curve(0.5, s.leaf1(12), s.leaf2(12)), 0.95, 1e-5);
  // Radiation-use efficiency: through bio_e / 100 at 330 ppm and bioehi / 100 at co2hi.
  EXPECT_NEAR(s_curve(330, s.wac21(12), s.wac22(12)), 0.30, 1e-5);
  EXPECT_NEAR(s_curve(660, s.wac21(12), s.wac22(12)), 0.40, 1e-5);
  // Nitrogen: fractions already decreasing stay; the curve goes through
  // (0.5, 1 - (f2 - f3) / (f1 - f3)) and (1, 1 - 0.00001 / (f1 - f3)).
  EXPECT_FLOAT_EQ(s.pltnfr(1, 12), 0.06f);
  EXPECT_FLOAT_EQ(s.pltnfr(2, 12), 0.0231f);
  EXPECT_FLOAT_EQ(s.pltnfr(3, 12), 0.0134f);
  // With the record's fractions, 1 - (0.0231 - 0.0134) / (0.06 - 0.0134) = 1 - 0.0097 / 0.0466 =
  // 0.79185.
  EXPECT_NEAR(s_curve(0.5, s.bio_n1(12), s.bio_n2(12)), 0.79185, 1e-5);
  EXPECT_NEAR(s_curve(1, s.bio_n1(12), s.bio_n2(12)), 0.99979, 1e-5);
  // The optimal fraction at half maturity is the record's middle fraction.
  const double d = 0.006 - 0.0022;
  // Turns the curve back into a fraction: it is 0.78947 at 0.5, and 0.0038 * 0.21053 + 0.0022
  // gives 0.003 again.
  EXPECT_NEAR(d * (1 - s_curve(0.5, s.bio_p1(12), s.bio_p2(12))) + 0.0022, 0.003, 1e-7);
  EXPECT_NEAR(s_curve(1, s.bio_p1(12), s.bio_p2(12)), 1 - 0.00001 / d, 1e-5);
  // The model keeps the natural logarithm of the cover factor, here ln 0.2 = -1.609.
  EXPECT_FLOAT_EQ(s.cvm(12), std::log(0.2f));
  // Agrees with (1 - frgmax) / (vpdfr - 1) for the record's 0.75 and 4.
  EXPECT_FLOAT_EQ(s.vpd2(12), 0.25f / 3);
}

// One record with one change, and what the reader must have stored.
struct PlantCase {
  const char* what;
  // Applied to a fresh default record before it becomes text, so changes do not add up from case
  // to case.
  std::function<void(PlantRecord&)> change;
  std::function<void(const Model&)> check;
};

TEST_F(PlantDatabase, DefaultsClampsAndAdjustments) {
  const PlantCase cases[] = {
      {"blai above 13 held at 13", [](PlantRecord& p) { p.blaic = 15; },
       [](const Model& s) { EXPECT_EQ(s.blai(5), 13); }},
      {"negative blai held at 0", [](PlantRecord& p) { p.blaic = -1; },
       [](const Model& s) { EXPECT_EQ(s.blai(5), 0); }},
      {"ext_coef 0 is 0.65", [](PlantRecord& p) { p.extcoef = 0; },
       [](const Model& s) { EXPECT_FLOAT_EQ(s.ext_coef(5), 0.65f); }},
      {"rsdco_pl 0 takes the basin value", [](PlantRecord& p) { p.rsdcopl = 0; },
       [](const Model& s) { EXPECT_FLOAT_EQ(s.rsdco_pl(5), 0.05f); }},
      {"root-to-shoot ratios 0 are 0.4 and 0.2", [](PlantRecord& p) { p.rsr1c = p.rsr2c = 0; },
       [](const Model& s) {
         EXPECT_FLOAT_EQ(s.rsr1(5), 0.4f);
         EXPECT_FLOAT_EQ(s.rsr2(5), 0.2f);
       }},
      {"bm_dieoff 0 is 1", [](PlantRecord& p) { p.bmdieoff = 0; },
       [](const Model& s) { EXPECT_EQ(s.bm_dieoff(5), 1); }},
      {"cover factor 0 gives ln 0.001", [](PlantRecord& p) { p.usle_c = 0; },
       [](const Model& s) { EXPECT_FLOAT_EQ(s.cvm(5), -6.9077554f); }},
      {"cover factor 0.00005 gives ln 0.001", [](PlantRecord& p) { p.usle_c = 0.00005f; },
       [](const Model& s) { EXPECT_FLOAT_EQ(s.cvm(5), -6.9077554f); }},
      {"cover factor 1.5 held at 1", [](PlantRecord& p) { p.usle_c = 1.5f; },
       [](const Model& s) { EXPECT_EQ(s.cvm(5), 0); }},
      {"equal nitrogen fractions made to decrease",
       [](PlantRecord& p) { p.bn1 = p.bn2 = p.bn3 = 0.03f; },
       [](const Model& s) {
         EXPECT_FLOAT_EQ(s.pltnfr(1, 5), 0.03f);
         // The middle fraction is put 0.0001 below the first: 0.03 - 0.0001.
         EXPECT_FLOAT_EQ(s.pltnfr(2, 5), 0.0299f);
         // The last fraction is cut to three quarters of its own value: 0.75 * 0.03 = 0.0225.
         EXPECT_FLOAT_EQ(s.pltnfr(3, 5), 0.0225f);
         // The curve is fitted to the adjusted fractions, not to those in the file: (0.0299 -
         // 0.0225) / (0.03 - 0.0225) = 0.0074 / 0.0075.
         EXPECT_NEAR(s_curve(0.5, s.bio_n1(5), s.bio_n2(5)), 1 - 0.0074 / 0.0075, 1e-4);
       }},
      {"equal phosphorus fractions made to decrease",
       [](PlantRecord& p) { p.bp1 = p.bp2 = p.bp3 = 0.004f; },
       [](const Model& s) {
         EXPECT_FLOAT_EQ(s.pltpfr(2, 5), 0.0039f);
         // Three quarters again: 0.75 * 0.004.
         EXPECT_FLOAT_EQ(s.pltpfr(3, 5), 0.003f);
       }},
      {"raised carbon dioxide of 330 counts as 660", [](PlantRecord& p) { p.co2hi = 330; },
       [](const Model& s) { EXPECT_NEAR(s_curve(660, s.wac21(5), s.wac22(5)), 0.40, 1e-5); }},
      {"tree values of line 5 in their columns",
       [](PlantRecord& p) {
         p.idtype = "7";
         p.yrsmat = 30;
         p.biomx = 250;
       },
       [](const Model& s) {
         EXPECT_EQ(s.idc(5), 7);
         EXPECT_EQ(s.mat_yrs(5), 30);
         EXPECT_FLOAT_EQ(s.bmx_trees(5), 250000);
       }},
      {"open water: values and defaults stored, no curves",
       [](PlantRecord& p) {
         p.code = "WATR";
         p.bioe = 0;
         p.extcoef = 0;
         p.usle_c = 0;
       },
       [](const Model& s) {
         EXPECT_EQ(s.cpnm(5), "WATR");
         EXPECT_FLOAT_EQ(s.ext_coef(5), 0.65f);
         EXPECT_FLOAT_EQ(s.blai(5), 4);
         // The derived coefficients keep the zeros of a new model, although the cover factor of 0
         // would give ln 0.001 for a land plant.
         for (float v : {s.leaf1(5), s.leaf2(5), s.wac21(5), s.wac22(5), s.cvm(5), s.bio_n1(5), s.bio_n2(5),
                         s.bio_p1(5), s.bio_p2(5), s.vpd2(5)})
           EXPECT_EQ(v, 0);
       }},
      {"named WATR with a growth rate: still no curves", [](PlantRecord& p) { p.code = "WATR"; },
       [](const Model& s) {
         // The name alone is enough to suppress the curves: the growth rate of 30 is stored, but
         // nothing is derived from it.
         EXPECT_FLOAT_EQ(s.bio_e(5), 30);
         EXPECT_EQ(s.leaf1(5), 0);
         EXPECT_EQ(s.vpd2(5), 0);
       }},
      {"no growth rate: no curves", [](PlantRecord& p) { p.bioe = -1; },
       [](const Model& s) {
         EXPECT_EQ(s.wac21(5), 0);
         EXPECT_EQ(s.bio_n1(5), 0);
       }},
  };
  for (const PlantCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share plant 5, so a zero or a default expected by one could be left over from
    // another without a new model.
    m = database_model();
    m->rsdco = 0.05f;
    PlantRecord p;
    c.change(p);
    EXPECT_EQ(read(p.text()), "");
    c.check(*m);
  }
}

TEST_F(PlantDatabase, EndOfTheDatabase) {
  PlantRecord a, b, zero;
  a.ic = 3;
  b.ic = 7;
  zero.ic = 0;
  // The last record lacks its fifth line.
  std::string cut = b.text();
  cut.erase(cut.rfind('\n', cut.size() - 2) + 1);
  struct Case {
    const char* what;
    std::string content;
    // In rising order, because the loop below collects the numbers that way.
    std::vector<int> stored;
  };
  const Case cases[] = {
      {"end of file after the records", a.text() + b.text(), {3, 7}},
      {"number 0 ends even when records follow", a.text() + zero.text() + b.text(), {3}},
      {"negative number ends too", a.text() + "-2 XX 4\n1 1 1 1 1 1 1 1 1 1\n1 1 1 1 1 1 1 1 1 1\n"
                                              "1 1 1 1 1 1 1 1 1 1\n\n" + b.text(), {3}},
      {"end of file within a record", a.text() + cut, {3}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m = database_model();
    read(c.content);
    std::vector<int> stored;
    for (int ic = 1; ic <= 40; ++ic)
      if (!m->cpnm(ic).blank()) stored.push_back(ic);
    // For the record that is cut off, this means that plant 7 has no name although its first line
    // was complete.
    EXPECT_EQ(stored, c.stored);
    // The stream is closed whichever way the reading ends.
    EXPECT_FALSE(m->io.plant.is_open());
  }

  // A missing database reads as empty.
  m = database_model();
  // The open fails without stopping the test, and readplant has to treat the stream as one with no
  // records.
  m->io.plant.open("nothing.dat");
  readplant(*m);
  EXPECT_TRUE(m->cpnm(1).blank());
}

TEST_F(PlantDatabase, LaterRecordOverwritesAndKeepsTheLandCoverTypeWhenLineOneStopsEarly) {
  PlantRecord a, b;
  a.ic = 5;
  a.code = "MAIZ";
  b.ic = 5;
  b.code = "WATR";
  b.bioe = 0;
  b.idtype = "/";  // the slash ends line 1: the type of the record before stays
  read(a.text() + b.text());
  EXPECT_EQ(m->cpnm(5), "WATR");
  // The second record's name has replaced the first one's, but the 4 comes from the MAIZ record.
  EXPECT_EQ(m->idc(5), 4);
  EXPECT_EQ(m->bio_e(5), 0);
  // The overwritten record's curves do not survive.
  EXPECT_EQ(m->leaf1(5), 0);
  // The reader has to clear these itself, since WATR gets no new curves to write over them.
  EXPECT_EQ(m->bio_n1(5), 0);
}

TEST_F(PlantDatabase, MalformedValueEndsTheRun) {
  PlantRecord a, b;
  b.ic = 6;
  std::string text = a.text() + b.text();
  // The first match lies in the first record; the same value in the second record stays valid.
  text.replace(text.find("0.0134"), 6, "0.01x4");
  const InputError e = thrown_input_error([&] { read(text); });
  EXPECT_EQ(e.file(), "plant.dat");
  // The nitrogen fractions stand on the third line of a record, and this record opens the file.
  EXPECT_EQ(e.line(), 3);
  EXPECT_EQ(e.text(), "0.01x4");
}

TEST_F(PlantDatabase, NumbersBeyondTheTablesAreRejected) {
  struct Case {
    int mcrdb;
    int ic;
    const char* message;
  };
  const Case cases[] = {
      {40, 41, "plant.dat, line 6: plant number above 40, the largest one the counting pass found (mcrdb): \"41\""},
      {6000, 5001, "plant.dat, line 6: plant number above 5000, the length of the plant table: \"5001\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    DatabaseCounts counts;
    counts.mcrdb = c.mcrdb;
    // The counts go in when the model is made, so mcrdb must be set before this call.
    m = database_model(counts);
    PlantRecord a, b;
    b.ic = c.ic;
    const InputError e = thrown_input_error([&] { read(a.text() + b.text()); });
    EXPECT_STREQ(e.what(), c.message);
  }
  // The last entries of the tables take records.
  DatabaseCounts counts;
  // The number 5000 lies exactly on both limits, and neither may reject it.
  counts.mcrdb = 5000;
  m = database_model(counts);
  PlantRecord last;
  last.ic = 5000;
  read(last.text());
  EXPECT_EQ(m->cpnm(5000), "TEST");
}

TEST_F(PlantDatabase, DegenerateParametersWarnAndKeepFiniteCurves) {
  struct Case {
    const char* what;
    std::function<void(PlantRecord&)> change;
    // The whole screen output, compared character by character with its leading blank and line
    // end.
    const char* warning;
    std::function<void(const Model&)> check;
  };
  const Case cases[] = {
      {"stomatal threshold at 1 kPa", [](PlantRecord& p) { p.vpdfr = 1; },
       " Warning: plant 5 (TEST) of plant.dat: vpdfr = 1 gives no slope of stomatal conductance against vapour "
       "pressure deficit; vpd2 = 0 (no decline)\n",
       [](const Model& s) { EXPECT_EQ(s.vpd2(5), 0); }},
      {"two leaf-area points at one season fraction", [](PlantRecord& p) { p.frgrw2 = 0.15f; },
       " Warning: plant 5 (TEST) of plant.dat: no leaf-area curve passes through (0.15, 0.05) and (0.15, 0.95); "
       "the curve through (0.15, 0.05) alone is used: leaf1 = 1.0473189, leaf2 = 0\n",
       [](const Model& s) {
         // With a slope of 0 one point fixes the other coefficient: ln(0.15 / 0.05 - 0.15) = ln
         // 2.85 = 1.0473.
         EXPECT_EQ(s.leaf2(5), 0);
         EXPECT_NEAR(s_curve(0.15, s.leaf1(5), s.leaf2(5)), 0.05, 1e-6);
       }},
      {"no raised carbon dioxide given",
       [](PlantRecord& p) { p.co2hi = p.bioehi = 0; },
       " Warning: plant 5 (TEST) of plant.dat: no carbon dioxide curve passes through (330, 0.3) and (0, 0); "
       "the curve through (330, 0.3) alone is used: wac21 = 6.6463904, wac22 = 0\n",
       [](const Model& s) { EXPECT_NEAR(s_curve(330, s.wac21(5), s.wac22(5)), 0.3, 1e-6); }},
      {"a leaf-area point at the full maximum", [](PlantRecord& p) { p.laimx1 = 1; p.laimx2 = 1; },
       " Warning: plant 5 (TEST) of plant.dat: no leaf-area curve passes through (0.15, 1) and (0.5, 1); "
       "the curve y = x / (x + 1) is used: leaf1 = 0, leaf2 = 0\n",
       [](const Model& s) {
         // Two zeros make the exponential 1, which is the curve x / (x + 1) named in the warning.
         EXPECT_EQ(s.leaf1(5), 0);
         EXPECT_EQ(s.leaf2(5), 0);
       }},
      {"no nitrogen fractions", [](PlantRecord& p) { p.bn1 = p.bn2 = p.bn3 = 0; },
       " Warning: plant 5 (TEST) of plant.dat: the nitrogen fractions at emergence and at maturity are both 0, "
       "so the nitrogen uptake curve is flat; bio_n1 = 0, bio_n2 = 0\n",
       [](const Model& s) {
         EXPECT_EQ(s.bio_n1(5), 0);
         EXPECT_EQ(s.bio_n2(5), 0);
         EXPECT_FLOAT_EQ(s.pltnfr(2, 5), -0.0001f);
       }},
      {"phosphorus fraction rising to maturity",
       [](PlantRecord& p) {
         // The middle value 0.002 is below the first and stays. The last, 0.004, is above it and
         // is cut to 0.75 * 0.004 = 0.003, which equals the first, so no difference is left to
         // divide by.
         p.bp1 = 0.003f;
         p.bp2 = 0.002f;
         p.bp3 = 0.004f;
       },
       " Warning: plant 5 (TEST) of plant.dat: the phosphorus fractions at emergence and at maturity are both "
       "0.003, so the phosphorus uptake curve is flat; bio_p1 = 0, bio_p2 = 0\n",
       [](const Model& s) { EXPECT_FLOAT_EQ(s.pltpfr(3, 5), 0.003f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m = database_model();
    PlantRecord p;
    c.change(p);
    EXPECT_EQ(read(p.text()), c.warning);
    c.check(*m);
    // Checks the other curves too, since one degenerate parameter must not spoil the rest.
    for (float v : {m->leaf1(5), m->leaf2(5), m->wac21(5), m->wac22(5), m->cvm(5), m->bio_n1(5), m->bio_n2(5),
                    m->bio_p1(5), m->bio_p2(5), m->vpd2(5)})
      EXPECT_TRUE(std::isfinite(v));
  }
}

TEST_F(PlantDatabase, ExampleProject) {
  DatabaseCounts counts;
  // The example's highest plant number is 31; with a smaller count the reader would reject that
  // record.
  counts.mcrdb = 31;
  m = database_model(counts);
  m->rsdco = 0.05f;
  copy_example_file("plant.dat");
  m->io.plant.open("plant.dat");
  EXPECT_EQ(screen_output(*m, [&] { readplant(*m); }), "");

  // Must rise and match codes entry by entry, because the loop steps through both with the single
  // index k.
  const int numbers[] = {1, 4, 9, 15, 22, 31};
  const char* codes[] = {"WATR", "MAIZ", "SOYB", "WWHE", "PAST", "FDEC"};
  int k = 0;
  for (int ic = 1; ic <= 31; ++ic) {
    // The test on k comes first, so numbers is not read past its end once all six plants are
    // found.
    if (k < 6 && ic == numbers[k]) {
      EXPECT_EQ(m->cpnm(ic), codes[k]) << ic;
      ++k;
    } else {
      EXPECT_TRUE(m->cpnm(ic).blank()) << ic;
    }
  }
  EXPECT_EQ(m->bio_e(1), 0);
  EXPECT_EQ(m->leaf1(1), 0);
  EXPECT_EQ(m->idc(31), 7);
  EXPECT_EQ(m->mat_yrs(31), 30);
  EXPECT_FLOAT_EQ(m->bmx_trees(31), 250000);
  // Winter wheat gives no root-to-shoot ratios: the defaults hold.
  EXPECT_FLOAT_EQ(m->rsr1(15), 0.4f);

  for (int ic : {4, 9, 15, 22, 31}) {
    // Turns the plant number into its position in codes, so that a failure names the crop.
    SCOPED_TRACE(codes[ic == 4 ? 1 : ic == 9 ? 2 : ic == 15 ? 3 : ic == 22 ? 4 : 5]);
    // Leaf area grows through the season; the growth rate rises with
    // carbon dioxide; the optimal nutrient fractions fall from emergence
    // through the middle fraction at half maturity to near the last one.
    EXPECT_LT(s_curve(0.1, m->leaf1(ic), m->leaf2(ic)), s_curve(0.6, m->leaf1(ic), m->leaf2(ic)));
    EXPECT_LT(s_curve(330, m->wac21(ic), m->wac22(ic)), s_curve(660, m->wac21(ic), m->wac22(ic)));
    EXPECT_NEAR(100 * s_curve(330, m->wac21(ic), m->wac22(ic)), m->bio_e(ic), 1e-3);
    for (int nutrient = 0; nutrient < 2; ++nutrient) {
      // Both choices are arrays of the model, so this binds a reference and copies nothing.
      const auto& fr = nutrient == 0 ? m->pltnfr : m->pltpfr;
      const double c1 = nutrient == 0 ? m->bio_n1(ic) : m->bio_p1(ic);
      const double c2 = nutrient == 0 ? m->bio_n2(ic) : m->bio_p2(ic);
      // The fraction falls from the first value towards the third as the curve rises from 0 to 1.
      auto optimal = [&](double x) { return (fr(1, ic) - fr(3, ic)) * (1 - s_curve(x, c1, c2)) + fr(3, ic); };
      EXPECT_NEAR(optimal(0.5), fr(2, ic), 1e-6);
      // The curve stops 0.00001 / (f1 - f3) short of 1, which leaves the fraction 0.00001 above
      // the last one; the tolerance has to be wider than that.
      EXPECT_NEAR(optimal(1), fr(3, ic), 2e-5);
      EXPECT_GT(optimal(0.05), optimal(0.5));
    }
    EXPECT_GT(m->vpd2(ic), 0);
    // Negative because the cover factors lie below 1.
    EXPECT_LT(m->cvm(ic), 0);
  }
}

}  // namespace
}  // namespace ws

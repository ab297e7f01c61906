// The pond and wetland file: the subbasin's values copied to each of its HRUs, the caps on the
// initial volumes, concentrations turned into masses, the line that is read twice, the names of
// the urban structural-practice files, and a file that ends anywhere.
#include <gtest/gtest.h>

#include <functional>

#include "input/reader_fixture.h"
#include "input/subbasin_readers.h"

namespace ws {
namespace {

using test::Case;
using test::Lines;
using test::value_line;

// Writes an edited copy of the fixture file and runs readpnd on it. read always sets the same
// subbasin, so a test that needs another position opens the file by hand.
class PondFile : public ::testing::Test {
 protected:
  // Subbasin 2 with HRUs 3 and 4, after two HRUs of subbasin 1.
  void read(const Lines& lines) {
    m->i = 2;
    // The HRUs of the subbasins before this one. The reader goes on from this count, so two more
    // HRUs are numbers 3 and 4.
    m->nhru = 2;
    m->hrutot(2) = 2;
    dir.write("t.pnd", lines);
    m->io.sub_pnd.open("t.pnd");
    readpnd(*m);
  }
  static Lines full() { return Lines::of_fixture("subbasin_input", "sub1.pnd"); }

  test::WorkingDir dir;
  // Leaves room for HRU 13, the highest one the tests fill, and for subbasin 2.
  std::unique_ptr<Model> m = test::input_model(13, 2);
};

TEST_F(PondFile, FullFileGivesEveryHruOfTheSubbasinTheSameValues) {
  read(full());
  for (int j = 3; j <= 4; ++j) {
    SCOPED_TRACE(j);
    const Model& s = *m;
    EXPECT_FLOAT_EQ(s.pnd_fr(j), 0.1f);
    EXPECT_FLOAT_EQ(s.pnd_psa(j), 2);
    EXPECT_FLOAT_EQ(s.pnd_evol(j), 4);
    EXPECT_FLOAT_EQ(s.pnd_vol(j), 2);  // 3 given, capped at the principal spillway's 2
    EXPECT_FLOAT_EQ(s.pnd_sed(j), 50);
    EXPECT_FLOAT_EQ(s.pnd_k(j), 0.5f);
    EXPECT_EQ(s.iflod1(j), 4);
    EXPECT_EQ(s.iflod2(j), 10);
    EXPECT_EQ(s.ndtarg(j), 15);
    EXPECT_FLOAT_EQ(s.psetlp(1, j), 0.1f);  // 36.5 m/year
    EXPECT_FLOAT_EQ(s.psetlp(2, j), 10.0f / 365);
    // Settling rates are given in metres per year and held per day, hence the division by 365.
    EXPECT_FLOAT_EQ(s.nsetlp(1, j), 5.5f / 365);
    EXPECT_FLOAT_EQ(s.chlap(j), 1);
    EXPECT_FLOAT_EQ(s.seccip(j), 1.2f);
    // mg/L x 10^4 m3 x 10 = kg, on the capped volume.
    EXPECT_FLOAT_EQ(s.pnd_no3(j), 100);
    EXPECT_FLOAT_EQ(s.pnd_solp(j), 10);
    EXPECT_FLOAT_EQ(s.pnd_orgn(j), 20);
    EXPECT_FLOAT_EQ(s.pnd_orgp(j), 4);
    EXPECT_FLOAT_EQ(s.velsetlp(j), 98.64f);  // 100 um
    EXPECT_EQ(s.ipnd1(j), 5);
    EXPECT_EQ(s.ipnd2(j), 9);
    EXPECT_FLOAT_EQ(s.wet_fr(j), 0.5f);
    EXPECT_FLOAT_EQ(s.wet_nvol(j), 2);
    // A volume above the normal one is set to 0.95 of the normal volume: 0.95 x 2 = 1.9. The
    // pond's cap differs, as it stops at the spillway volume itself.
    EXPECT_FLOAT_EQ(s.wet_vol(j), 1.9f);  // 3 given, above the normal volume 2
    EXPECT_FLOAT_EQ(s.wet_k(j), 0.3f);
    EXPECT_FLOAT_EQ(s.psetlw(2, j), 10.0f / 365);
    EXPECT_FLOAT_EQ(s.chlaw(j), 1);
    EXPECT_FLOAT_EQ(s.secciw(j), 1);
    // The mass follows the reduced volume: 5 mg/L x 1.9 x 10 = 95.
    EXPECT_FLOAT_EQ(s.wet_no3(j), 95);
    EXPECT_FLOAT_EQ(s.wet_orgn(j), 9.5f);
    EXPECT_FLOAT_EQ(s.evpnd(j), 0.6f);
    EXPECT_FLOAT_EQ(s.evwet(j), 0.7f);
  }
  // HRU 1 belongs to the subbasin before and HRU 5 lies past the last one filled; neither may
  // change.
  EXPECT_EQ(m->pnd_fr(1), 0);
  EXPECT_EQ(m->pnd_fr(5), 0);
  // The reader leaves the model's current HRU at the last one it filled.
  EXPECT_EQ(m->ihru, 4);
  // The names stand exactly as written: capitals and a leading blank kept.
  EXPECT_EQ(m->dpd_file.view(), "DPond1.dat   ");
  EXPECT_TRUE(m->wpd_file.blank());
  // Names have a fixed length of 13 characters, filled up with blanks.
  EXPECT_EQ(m->rib_file.view(), "rib1.dat     ");
  EXPECT_EQ(m->sfb_file.view(), " sfb1.dat    ");
  EXPECT_FALSE(m->io.sub_pnd.is_open());
}

TEST_F(PondFile, Cases) {
  const auto particle_line_skipped = [](const Model& s) {
    EXPECT_EQ(s.velsetlp(3), 0);
    EXPECT_EQ(s.ipnd1(3), 5);
    EXPECT_EQ(s.ipnd2(3), 9);
    EXPECT_FLOAT_EQ(s.wet_fr(3), 0.5f);
  };
  const Case cases[] = {
      {"a title only: zeros and the defaults, no structural-practice files",
       [](Lines& l, Model& s) {
         l.first(1);
         // A name from an earlier subbasin must be blanked even when the file ends before the
         // names.
         s.rib_file = "left over";
       },
       [](const Model& s) {
         EXPECT_EQ(s.pnd_fr(3), 0);
         EXPECT_EQ(s.pnd_vol(4), 0);
         EXPECT_EQ(s.ndtarg(3), 15);
         EXPECT_EQ(s.chlap(3), 1);
         EXPECT_EQ(s.seccip(4), 1);
         EXPECT_EQ(s.chlaw(3), 1);
         EXPECT_FLOAT_EQ(s.evpnd(3), 0.6f);
         EXPECT_FLOAT_EQ(s.evwet(4), 0.6f);
         EXPECT_EQ(s.velsetlp(3), 0);
         EXPECT_TRUE(s.rib_file.blank());
       }},
      {"a wetland volume equal to the normal volume stays",
       [](Lines& l, Model&) { l.set(34, value_line("2.0")); },
       [](const Model& s) {
         // The cut to 0.95 applies above the normal volume only, so 2 against 2 is kept, and the
         // mass below is 5 x 2 x 10 = 100.
         EXPECT_FLOAT_EQ(s.wet_vol(3), 2);
         EXPECT_FLOAT_EQ(s.wet_no3(3), 100);
       }},
      {"a blank particle line is passed over", [](Lines& l, Model&) { l.set(25, ""); }, particle_line_skipped},
      {"the heading in place of the particle line is passed over",
       [](Lines& l, Model&) { l.set(25, "Inputs used in"); }, particle_line_skipped},
      {"text that is no number on the particle line gives no settling",
       [](Lines& l, Model&) { l.set(25, "diameter unknown"); }, particle_line_skipped},
      {"projection runs have no wetlands", [](Lines&, Model& s) { s.isproj = 2; },
       [](const Model& s) {
         // The fraction is cleared, yet the wetland's lines are still read, as its normal volume
         // shows.
         EXPECT_EQ(s.wet_fr(3), 0);
         EXPECT_FLOAT_EQ(s.wet_nvol(3), 2);
       }},
      {"a file that ends inside the wetland block",
       [](Lines& l, Model& s) {
         // The cut falls between the settling rates: the first phosphorus rate is read, the second
         // nitrogen rate is not.
         l.first(40);
         s.dpd_file = "left over";
       },
       [](const Model& s) {
         EXPECT_FLOAT_EQ(s.psetlw(1, 3), 10.0f / 365);
         EXPECT_EQ(s.nsetlw(2, 3), 0);
         EXPECT_EQ(s.chlaw(3), 1);
         EXPECT_FLOAT_EQ(s.evwet(3), 0.6f);
         EXPECT_EQ(s.wet_no3(3), 0);
         EXPECT_TRUE(s.dpd_file.blank());
       }},
      {"a file that ends before the last name", [](Lines& l, Model&) { l.first(56); },
       [](const Model& s) {
         EXPECT_EQ(s.rib_file.view(), "rib1.dat     ");
         EXPECT_TRUE(s.sfb_file.blank());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new model per case, since edits may also change the model.
    m = test::input_model(13, 2);
    Lines l = full();
    // Must come before read, so that what the case puts into the model is there when readpnd
    // starts.
    c.edit(l, *m);
    read(l);
    c.check(*m);
  }
}

TEST_F(PondFile, HrusAfterEarlierSubbasinsAreTheOnesFilled) {
  m->i = 2;
  // Ten HRUs come before, although this is only the second subbasin: the start depends on the
  // count, not on the subbasin number.
  m->nhru = 10;
  m->hrutot(2) = 3;
  dir.write("t.pnd", full());
  m->io.sub_pnd.open("t.pnd");
  readpnd(*m);
  EXPECT_EQ(m->pnd_fr(10), 0);
  for (int j = 11; j <= 13; ++j) EXPECT_FLOAT_EQ(m->pnd_fr(j), 0.1f);
  EXPECT_EQ(m->ihru, 13);
}

TEST_F(PondFile, MissingFileGivesTheDefaults) {
  // The count of earlier HRUs is left as the new model has it, and the values go to HRU 1.
  m->i = 1;
  m->hrutot(1) = 1;
  // A failed open has to give the same defaults as a file that holds a title only.
  m->io.sub_pnd.open("missing.pnd");
  readpnd(*m);
  EXPECT_EQ(m->pnd_fr(1), 0);
  EXPECT_EQ(m->ndtarg(1), 15);
  EXPECT_FLOAT_EQ(m->evwet(1), 0.6f);
}

}  // namespace
}  // namespace ws

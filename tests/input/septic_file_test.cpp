// The septic file: type, state and size of the system, the biozone and its coefficients with
// their scales and defaults, the daily effluent depth; a type the database does not describe, or
// a biozone without area, leaves the HRU without a septic system.
#include <gtest/gtest.h>

#include <functional>

#include "common/input_error.h"
#include "input/reader_fixture.h"
#include "input/subbasin_readers.h"

namespace ws {
namespace {

using test::Case;
using test::Lines;
using test::value_line;

class SepticFile : public ::testing::Test {
 protected:
  void SetUp() override { with_database(*m); }
  // A septic database of three types of which type 2 was never written.
  static void with_database(Model& s) {
    s.septdb = "septwq.dat";
    s.sptqs(1) = 0.2f;
    s.spttnconcs(1) = 60;
    s.sptqs(3) = 0.3f;
  }
  void read(const Lines& lines) {
    m->ihru = 2;
    m->isep_hru(2) = 1;  // the subbasin reader marks the HRU before it calls the septic reader
    dir.write("t.sep", lines);
    m->io.hru_sep.open("t.sep");
    readsepticbz(*m);
  }
  std::string screen() {
    m->io.screen.flush();
    return dir.read("screen.txt");
  }
  static Lines full() { return Lines::of_fixture("subbasin_input", "hru1.sep"); }

  test::WorkingDir dir;
  std::unique_ptr<Model> m = test::input_model(3, 1);
};

TEST_F(SepticFile, FullFile) {
  read(full());
  const Model& s = *m;
  EXPECT_EQ(s.isep_typ(2), 1);
  EXPECT_EQ(s.isep_iyr(2), 1995);
  EXPECT_EQ(s.isep_opt(2), 1);
  EXPECT_FLOAT_EQ(s.sep_cap(2), 4);
  EXPECT_FLOAT_EQ(s.bz_area(2), 100);
  EXPECT_EQ(s.isep_tfail(2), 70);
  EXPECT_FLOAT_EQ(s.bz_z(2), 500);
  EXPECT_FLOAT_EQ(s.bz_thk(2), 50);
  EXPECT_EQ(s.sep_strm_dist(2), 50);
  EXPECT_EQ(s.sep_den(2), 2);
  EXPECT_FLOAT_EQ(s.coeff_bod_dc(2), 9.33f);
  EXPECT_FLOAT_EQ(s.coeff_fc2(2), 0.7f);
  EXPECT_FLOAT_EQ(s.coeff_mrt(2), 0.025f);
  EXPECT_FLOAT_EQ(s.coeff_rsp(2), 0.0156f);
  EXPECT_FLOAT_EQ(s.coeff_slg1(2), 4e-8f);
  EXPECT_FLOAT_EQ(s.coeff_slg2(2), 1.5f);
  EXPECT_FLOAT_EQ(s.coeff_nitr(2), 0.086f);
  EXPECT_FLOAT_EQ(s.coeff_denitr(2), 0.00432f);
  EXPECT_FLOAT_EQ(s.coeff_pdistrb(2), 128);
  EXPECT_FLOAT_EQ(s.coeff_psorpmax(2), 850);
  EXPECT_FLOAT_EQ(s.coeff_solpslp(2), 0.04f);
  EXPECT_FLOAT_EQ(s.coeff_solpintc(2), 3.4f);
  // 0.2 of flow per unit of capacity, capacity 4, over 100 m2: 8 mm a day.
  EXPECT_FLOAT_EQ(s.qstemm(2), 8);
  EXPECT_EQ(s.isep_hru(2), 1);
  EXPECT_FALSE(s.io.hru_sep.is_open());
}

TEST_F(SepticFile, Cases) {
  const Case cases[] = {
      {"type 0: no system, nothing else read", [](Lines& l, Model&) { l.set(2, value_line("0")); },
       [](const Model& s) {
         EXPECT_EQ(s.isep_typ(2), 0);
         EXPECT_EQ(s.isep_opt(2), 0);
         EXPECT_EQ(s.sep_cap(2), 0);
         EXPECT_EQ(s.qstemm(2), 0);
         EXPECT_EQ(s.bz_z(2), 0);
       }},
      {"the file ends after the biozone area: defaults for the rest",
       [](Lines& l, Model&) {
         l.first(6);
         l.set(2, value_line("3"));
         l.set(3, value_line("0"));
       },
       [](const Model& s) {
         EXPECT_EQ(s.isep_typ(2), 3);
         EXPECT_EQ(s.isep_iyr(2), 2001);
         EXPECT_EQ(s.isep_opt(2), 1);
         EXPECT_EQ(s.isep_tfail(2), 0);
         EXPECT_FLOAT_EQ(s.bz_z(2), 500);
         EXPECT_FLOAT_EQ(s.bz_thk(2), 20);
         EXPECT_FLOAT_EQ(s.bio_bd(2), 1000);
         EXPECT_FLOAT_EQ(s.coeff_bod_dc(2), 9.33f);
         EXPECT_FLOAT_EQ(s.coeff_bod_conv(2), 0.42f);
         EXPECT_FLOAT_EQ(s.coeff_fc1(2), 30);
         EXPECT_FLOAT_EQ(s.coeff_fecal(2), 0.11f);
         EXPECT_FLOAT_EQ(s.coeff_plq(2), 0.1f);
         EXPECT_FLOAT_EQ(s.coeff_mrt(2), 0.025f);
         EXPECT_FLOAT_EQ(s.coeff_rsp(2), 0.0156f);
         EXPECT_FLOAT_EQ(s.coeff_slg1(2), 4e-8f);
         EXPECT_FLOAT_EQ(s.coeff_nitr(2), 0.086f);
         EXPECT_FLOAT_EQ(s.coeff_denitr(2), 0.00432f);
         EXPECT_EQ(s.coeff_pdistrb(2), 0);
         EXPECT_EQ(s.coeff_solpintc(2), 0);
         EXPECT_FLOAT_EQ(s.qstemm(2), 0.3f * 4 / 100 * 1000);
       }},
      {"a mortality rate of 0 takes the default", [](Lines& l, Model&) { l.set(19, value_line("0")); },
       [](const Model& s) { EXPECT_FLOAT_EQ(s.coeff_mrt(2), 0.025f); }},
      {"a biozone depth of -1 becomes 500 mm", [](Lines& l, Model&) { l.set(8, value_line("-1")); },
       [](const Model& s) { EXPECT_FLOAT_EQ(s.bz_z(2), 500); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m = test::input_model(3, 1);
    with_database(*m);
    Lines l = full();
    c.edit(l, *m);
    read(l);
    c.check(*m);
  }
}

// A type the database does not describe, no database, or a biozone without area: a warning, and
// the HRU is left without a septic system rather than reading past the database or dividing by 0.
TEST_F(SepticFile, UnusableSystemsAreWarnedAboutAndDropped) {
  struct Bad {
    const char* what;
    std::function<void(Lines&, Model&)> edit;
    const char* message;
  };
  const Bad bad[] = {
      {"type beyond the database", [](Lines& l, Model&) { l.set(2, value_line("7")); },
       "the septic database does not hold septic type 7"},
      {"type never written", [](Lines& l, Model&) { l.set(2, value_line("2")); },
       "the septic database does not hold septic type 2"},
      {"no database", [](Lines&, Model& s) { s.septdb.clear(); }, "no septic database is named for septic type 1"},
      {"biozone area 0", [](Lines& l, Model&) { l.set(6, value_line("0")); }, "the biozone area is 0"},
      {"file ends before the area", [](Lines& l, Model&) { l.first(5); }, "the biozone area is 0"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    dir.write("screen.txt", "");
    m = test::input_model(3, 1);
    with_database(*m);
    Lines l = full();
    b.edit(l, *m);
    read(l);
    EXPECT_EQ(m->isep_hru(2), 0);
    EXPECT_EQ(m->isep_typ(2), 0);
    EXPECT_EQ(m->isep_opt(2), 0);
    EXPECT_EQ(m->qstemm(2), 0);
    EXPECT_EQ(m->bz_z(2), 0);
    EXPECT_EQ(m->sep_cap(2), 0);
    EXPECT_EQ(screen(), std::string(" Septic file t.sep: ") + b.message +
                            "; HRU           2 is treated as having no septic system\n");
  }
}

TEST_F(SepticFile, EmptyFileEndsTheRun) {
  EXPECT_THROW(read(Lines()), InputError);
}

}  // namespace
}  // namespace ws

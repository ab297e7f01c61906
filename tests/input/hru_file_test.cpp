// The HRU file: the required head, the optional tail, the defaults and the derived topographic
// factor, areas and pothole sediment.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "common/input_error.h"
#include "input/reader_fixture.h"
#include "input/subbasin_readers.h"

namespace ws {
namespace {

using test::Case;
using test::Lines;
using test::value_line;

class HruFile : public ::testing::Test {
 protected:
  // Selects HRU 1 of subbasin 1 and gives the subbasin 5 km2. The area must be there before the
  // read, because the HRU's area is derived from it.
  void SetUp() override {
    m->i = 1;
    m->ihru = 1;
    m->sub_km(1) = 5;
  }
  void read(const Lines& lines) {
    dir.write("t.hru", lines);
    m->io.hru_hru.open("t.hru");
    readhru(*m);
  }
  static Lines full() { return Lines::of_fixture("subbasin_input", "hru1.hru"); }

  test::WorkingDir dir;
  std::unique_ptr<Model> m = test::input_model(2, 1);
};

TEST_F(HruFile, FullFileReadsEveryLineAndDerivesAreasAndPothole) {
  read(full());
  const Model& s = *m;
  EXPECT_FLOAT_EQ(s.hru_fr(1), 0.6f);
  EXPECT_FLOAT_EQ(s.slsubbsn(1), 60.98f);
  EXPECT_FLOAT_EQ(s.hru_slp(1), 0.035f);
  EXPECT_FLOAT_EQ(s.ov_n(1), 0.14f);
  EXPECT_FLOAT_EQ(s.lat_sed(1), 0.05f);  // mg/L times 0.001
  EXPECT_FLOAT_EQ(s.slsoil(1), 60.98f);  // not given: the slope length
  EXPECT_FLOAT_EQ(s.canmx(1), 1.5f);
  EXPECT_FLOAT_EQ(s.esco(1), 0.9f);
  EXPECT_FLOAT_EQ(s.epco(1), 0.8f);
  EXPECT_FLOAT_EQ(s.rsdin(1), 1000);
  EXPECT_FLOAT_EQ(s.pot_fr(1), 0.1f);
  EXPECT_FLOAT_EQ(s.pot_tilemm(1), 5);
  EXPECT_FLOAT_EQ(s.pot_volxmm(1), 40);
  EXPECT_FLOAT_EQ(s.pot_no3l(1), 0.5f);
  EXPECT_FLOAT_EQ(s.dep_imp(1), 6000);  // basin value
  EXPECT_FLOAT_EQ(s.evpot(1), 0.5f);
  EXPECT_FLOAT_EQ(s.dis_stream(1), 50);
  EXPECT_FLOAT_EQ(s.cf(1), 1);
  EXPECT_FLOAT_EQ(s.cfh(1), 1);
  EXPECT_FLOAT_EQ(s.cfdec(1), 0.06f);
  EXPECT_FLOAT_EQ(s.pot_solpl(1), 0.01f);
  EXPECT_FLOAT_EQ(s.pot_k(1), 0.5f);
  EXPECT_FLOAT_EQ(s.surlag(1), 2);
  EXPECT_FLOAT_EQ(s.r2adj(1), 1);
  EXPECT_FLOAT_EQ(s.cmn(1), 0.0005f);
  EXPECT_FLOAT_EQ(s.cdn(1), 1.4f);
  EXPECT_FLOAT_EQ(s.nperco(1), 0.3f);
  EXPECT_FLOAT_EQ(s.phoskd(1), 175);
  EXPECT_FLOAT_EQ(s.psp(1), 0.5f);
  EXPECT_FLOAT_EQ(s.sdnco(1), 1.1f);
  // (60.98 / 22.128)^m x (65.41 sin^2 + 4.56 sin + 0.065) at a slope of 0.035, worked by hand.
  EXPECT_NEAR(s.usle_ls(1), 0.470348, 1e-5);
  // A share of 0.6 of the subbasin's 5 km2 is 3 km2, or 300 ha.
  EXPECT_FLOAT_EQ(s.hru_km(1), 3);
  EXPECT_FLOAT_EQ(s.hru_ha(1), 300);
  // 20 mm over 300 ha is 60000 m3 at 100 mg/L: 6 t, all of it clay.
  EXPECT_FLOAT_EQ(s.pot_vol(1), 20);
  EXPECT_FLOAT_EQ(s.pot_sed(1), 6);
  EXPECT_FLOAT_EQ(s.pot_cla(1), 6);
  EXPECT_EQ(s.pot_san(1) + s.pot_sil(1) + s.pot_sag(1) + s.pot_lag(1), 0);
  EXPECT_FALSE(s.io.hru_hru.is_open());
}

TEST_F(HruFile, Cases) {
  const Case cases[] = {
      {"eight lines: the tail takes its defaults and the basin values",
       [](Lines& l, Model&) { l.first(8); },
       [](const Model& s) {
         EXPECT_FLOAT_EQ(s.esco(1), 0.85f);
         EXPECT_FLOAT_EQ(s.epco(1), 0.9f);
         EXPECT_FLOAT_EQ(s.cfdec(1), 0.055f);
         EXPECT_FLOAT_EQ(s.dis_stream(1), 35);
         EXPECT_FLOAT_EQ(s.evpot(1), 0.5f);
         EXPECT_FLOAT_EQ(s.surlag(1), 4);
         EXPECT_FLOAT_EQ(s.cmn(1), 0.0003f);
         EXPECT_FLOAT_EQ(s.nperco(1), 0.2f);
         EXPECT_FLOAT_EQ(s.psp(1), 0.4f);
         EXPECT_FLOAT_EQ(s.dep_imp(1), 6000);
         EXPECT_FLOAT_EQ(s.pot_sed(1), 0);
       }},
      {"a compensation factor of 0.00005 does not replace the basin value",
       [](Lines& l, Model&) { l.set(10, value_line("0.00005")); },
       [](const Model& s) { EXPECT_FLOAT_EQ(s.esco(1), 0.85f); }},
      {"an uptake factor above 1 becomes 1", [](Lines& l, Model&) { l.set(11, value_line("1.2")); },
       [](const Model& s) { EXPECT_FLOAT_EQ(s.epco(1), 1.0f); }},
      {"an unreadable tail line keeps the value and reading goes on",
       [](Lines& l, Model&) { l.set(10, "not a number"); },
       [](const Model& s) {
         EXPECT_FLOAT_EQ(s.esco(1), 0.85f);
         EXPECT_FLOAT_EQ(s.epco(1), 0.8f);
         EXPECT_FLOAT_EQ(s.sdnco(1), 1.1f);
       }},
      {"slope 0 counts as 0.0001", [](Lines& l, Model&) { l.set(4, value_line("0")); },
       [](const Model& s) {
         EXPECT_FLOAT_EQ(s.hru_slp(1), 0.0001f);
         // The exponent is 0.6 x (1 - exp(-35.835 x 0.0001)) = 0.002146, and the slope factor is
         // 0.065 + 4.56 x 0.0001 plus a negligible square term, 0.065457. Both use the raised
         // slope, not the 0 of the file.
         EXPECT_NEAR(s.usle_ls(1), std::pow(60.98 / 22.128, 0.002146) * 0.065457, 1e-6);
       }},
      {"slope 1.5 is stored as 1, slope length 0 as 50 m", [](Lines& l, Model&) {
         l.set(3, value_line("0"));
         l.set(4, value_line("1.5"));
       },
       [](const Model& s) {
         EXPECT_FLOAT_EQ(s.hru_slp(1), 1);
         EXPECT_FLOAT_EQ(s.slsubbsn(1), 50);
         // The soil slope length takes the corrected 50 m and not the 0 from the file, so the
         // slope length has to be corrected before it is copied.
         EXPECT_FLOAT_EQ(s.slsoil(1), 50);
         // At a slope of 1 the exponent is 0.6 and the sine 0.7071: (50 / 22.128)^0.6 = 1.6309
         // times 35.994 gives 58.70. The stored slope counts, not the 1.5 given.
         EXPECT_NEAR(s.usle_ls(1), 58.7018, 1e-3);
       }},
      {"a share of 0 becomes 1e-7", [](Lines& l, Model&) { l.set(2, value_line("0")); },
       [](const Model& s) { EXPECT_FLOAT_EQ(s.hru_fr(1), 1e-7f); }},
      {"a file ending inside the pothole block leaves the rest at the record's values",
       [](Lines& l, Model&) { l.first(20); },
       [](const Model& s) {
         EXPECT_FLOAT_EQ(s.pot_volxmm(1), 40);
         EXPECT_FLOAT_EQ(s.pot_volmm(1), 0);
         EXPECT_FLOAT_EQ(s.pot_k(1), -1);  // its initial value
         EXPECT_FLOAT_EQ(s.surlag(1), 4);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m = test::input_model(2, 1);
    // The test framework ran SetUp once on the record that was just replaced, so the new one needs
    // its indices and subbasin area set again before the edit and the read.
    SetUp();
    Lines l = full();
    c.edit(l, *m);
    read(l);
    c.check(*m);
  }
}

TEST_F(HruFile, SubbasinAreaOfZeroGivesNoArea) {
  // Replaces the 5 km2 from SetUp before the read; an area of 0 is accepted and gives an HRU area
  // of exactly 0.
  m->sub_km(1) = 0;
  read(full());
  EXPECT_EQ(m->hru_km(1), 0);
  EXPECT_EQ(m->hru_ha(1), 0);
}

TEST_F(HruFile, MissingOrMalformedHeadEndsTheRunNamingFileAndLine) {
  struct Bad {
    Lines lines;
    long line;
  };
  const Bad bad[] = {{Lines(full()).first(6), 7},   {Lines(full()).set(3, "sixty"), 3}, {Lines(), 1},
                     // Values no HRU can have: a fraction outside 0 to 1, a Manning's n above 1.
                     {Lines(full()).set(2, "1.5"), 2}, {Lines(full()).set(2, "-0.1"), 2},
                     {Lines(full()).set(5, "1e19"), 5}};
  for (const Bad& b : bad) test::expect_input_error([&] { read(b.lines); }, "t.hru", b.line);
}

}  // namespace
}  // namespace ws

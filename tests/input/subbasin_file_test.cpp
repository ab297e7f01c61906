// The subbasin file: its lines, the HRU list with the files of each HRU, the numbering of the
// HRUs through the watershed, the subbasin's totals and defaults, and the files read after the
// list.  The fixture is subbasin 2 of a watershed whose subbasin 1 holds one HRU.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "common/input_error.h"
#include "control/run_control.h"
#include "input/reader_fixture.h"
#include "input/subbasin_readers.h"

namespace ws {
namespace {

using test::Case;
using test::Lines;
using test::value_line;

constexpr int kLine3 = 3, kBandFractions = 18, kTempLapse = 22, kSnowFile = 34, kHruCount = 53, kFirstHru = 62;
// Line of a management file with the urban method; the urban land type follows.
constexpr int kUrbanMethod = 16;

// An HRU line: five to eight names in 13 columns each, the landscape-unit flag in columns 105-110.
std::string hru_line(const std::vector<std::string>& names, int flag) {
  std::string s;
  for (std::size_t k = 0; k < 8; ++k) {
    std::string n = k < names.size() ? names[k] : "";
    n.resize(13, ' ');
    s += n;
  }
  char buf[8];
  std::snprintf(buf, sizeof buf, "%6d", flag);
  return s + buf;
}

class SubbasinFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.copy_fixture("subbasin_input");
    prepare(*m);
  }
  // Values the septic database and the routing configuration would have set.
  static void prepare(Model& s) {
    s.septdb = "septwq.dat";
    s.sptqs(1) = 0.2f;
    s.subgis(2) = 2002;
  }
  // The fixture's management file of an HRU with another urban method and land type.
  void write_urban_mgt(const std::string& file, int method, int type) const {
    dir.write(file, Lines::of_fixture("subbasin_input", file)
                        .set(kUrbanMethod, value_line(std::to_string(method)))
                        .set(kUrbanMethod + 1, value_line(std::to_string(type))));
  }
  void read(const Lines& sub) {
    dir.write("sub1.sub", sub);
    m->i = 2;
    m->nhru = 1;
    m->io.sub.open("sub1.sub");
    readsub(*m);
  }
  static Lines sub() { return Lines::of_fixture("subbasin_input", "sub1.sub"); }
  std::string input_std() {
    m->io.input_std.flush();
    return dir.read("input.std");
  }

  test::WorkingDir dir;
  std::unique_ptr<Model> m = test::input_model(4, 2);
};

TEST_F(SubbasinFile, FixtureSubbasinWithTwoHrus) {
  read(sub());
  const Model& s = *m;
  // The head of the file.
  EXPECT_FLOAT_EQ(s.sub_km(2), 5);
  EXPECT_FLOAT_EQ(s.sub_lat(2), 42);
  EXPECT_FLOAT_EQ(s.sub_elev(2), 280);
  EXPECT_EQ(s.irgage(2) + s.itgage(2) + s.isgage(2) + s.ihgage(2) + s.iwgage(2), 5);
  EXPECT_FLOAT_EQ(s.elevb(2, 2), 350);
  EXPECT_FLOAT_EQ(s.elevb_fr(1, 2), 0.6f);
  EXPECT_FLOAT_EQ(s.tlaps(2), -6);
  EXPECT_NEAR(s.plaps(2), 20 / 81.19171, 1e-6);  // per wet day of the generator statistics
  EXPECT_FLOAT_EQ(s.ch_w(1, 2), 8);
  EXPECT_FLOAT_EQ(s.ch_k(1, 2), 1);
  for (int mon = 1; mon <= 12; ++mon) EXPECT_FLOAT_EQ(s.rfinc(2, mon), mon);
  EXPECT_FLOAT_EQ(s.tmpinc(2, 6), 0.5f);
  EXPECT_FLOAT_EQ(s.tmpinc(2, 7), 1.5f);
  EXPECT_FLOAT_EQ(s.huminc(2, 1), -0.1f);
  EXPECT_EQ(s.huminc(2, 7), 0);
  EXPECT_EQ(s.radinc(2, 3), 0);
  // Subbasin defaults.
  EXPECT_FLOAT_EQ(s.harg_petco(2), 0.0023f);
  EXPECT_FLOAT_EQ(s.cncoef_sub(2), 1.2f);
  EXPECT_EQ(s.fcst_reg(2), 1);
  EXPECT_FLOAT_EQ(s.co2(2), 330);
  EXPECT_FLOAT_EQ(s.ch_s(1, 2), 0.0001f);
  EXPECT_FLOAT_EQ(s.ch_n(1, 2), 0.7f);
  for (int b = 1; b <= 10; ++b) {
    EXPECT_FLOAT_EQ(s.sub_sftmp(b, 2), 1.0f);
    EXPECT_FLOAT_EQ(s.sub_smtmp(b, 2), 0.5f);
    EXPECT_FLOAT_EQ(s.sub_smfmx(b, 2), 4.5f);
    EXPECT_FLOAT_EQ(s.sub_smfmn(b, 2), 1.5f);
    EXPECT_FLOAT_EQ(s.sub_timp(b, 2), 0.8f);
  }
  EXPECT_NEAR(s.dratio(2), 0.343461, 1e-6);  // 0.42 x 5^-0.125
  EXPECT_FLOAT_EQ(s.da_km, 5);

  // The HRU list: HRUs 2 and 3 of the watershed, their files read.
  EXPECT_EQ(s.hrutot(2), 2);
  EXPECT_EQ(s.hru1(2), 2);
  EXPECT_EQ(s.hru_sub(2), 2);
  EXPECT_EQ(s.hru_sub(3), 2);
  EXPECT_EQ(s.hru_seq(2), 1);
  EXPECT_EQ(s.hru_seq(3), 2);
  EXPECT_EQ(s.hrugis(3), 2002);
  EXPECT_EQ(s.hru_sub(1) + s.hru_sub(4), 0);
  EXPECT_FLOAT_EQ(s.hru_km(2), 3);  // file name in capitals, opened lower-cased
  EXPECT_FLOAT_EQ(s.hru_km(3), 2);
  EXPECT_FLOAT_EQ(s.gw_revap(2), 0.02f);
  EXPECT_FLOAT_EQ(s.ch_revap(2), 0.05f);  // the last HRU's
  EXPECT_EQ(s.isep_hru(2), 1);
  EXPECT_FLOAT_EQ(s.qstemm(2), 8);
  EXPECT_EQ(s.isep_hru(3), 0);
  // The soil profiles: a 10 mm top layer added to each, and HRU 1's cut at the top and the
  // bottom of its septic biozone (500 to 550 mm), which the septic file read first placed.
  EXPECT_EQ(s.sol_nly(2), 5);
  EXPECT_FLOAT_EQ(s.sol_z(3, 2), 500);
  EXPECT_FLOAT_EQ(s.sol_z(4, 2), 550);
  EXPECT_EQ(s.i_sep(2), 4);
  EXPECT_EQ(s.sol_nly(3), 2);
  EXPECT_FLOAT_EQ(s.sol_z(2, 3), 250);
  for (int j = 2; j <= 3; ++j) {
    EXPECT_FLOAT_EQ(s.sno_hru(j), 14) << "the bands' snow 0.6 x 10 + 0.4 x 20, not the subbasin's 5";
    EXPECT_FLOAT_EQ(s.ch_l1(j), 3.5f);
    EXPECT_FLOAT_EQ(s.snoeb(1, j), 10);
    EXPECT_FLOAT_EQ(s.snoeb(2, j), 20);
    EXPECT_EQ(s.snoeb(3, j), 0);
    // No drainage file: every drainage value is the basin's.
    EXPECT_FLOAT_EQ(s.re(j), 50);
    EXPECT_FLOAT_EQ(s.sdrain(j), 15000);
    EXPECT_FLOAT_EQ(s.drain_co(j), 10);
    EXPECT_FLOAT_EQ(s.pc(j), 1);
    EXPECT_FLOAT_EQ(s.latksatf(j), 1);
    EXPECT_FLOAT_EQ(s.sstmaxd(j), 20);
  }

  // Subbasin totals: landscape units by the HRUs' flags, the area-weighted curve number.
  EXPECT_EQ(s.ils2flag(2), 1);
  EXPECT_FLOAT_EQ(s.daru_km(2, 1), 3);
  EXPECT_FLOAT_EQ(s.daru_km(2, 2), 2);
  const int first = s.hru1(2);
  EXPECT_FLOAT_EQ(s.hru_rufr(1, first), 1);
  EXPECT_FLOAT_EQ(s.hru_rufr(2, first), 0);
  EXPECT_FLOAT_EQ(s.hru_rufr(1, first + 1), 0);
  EXPECT_FLOAT_EQ(s.hru_rufr(2, first + 1), 1);
  EXPECT_FLOAT_EQ(s.sub_cn2(2), 75 * 0.6f + 60 * 0.4f);
  EXPECT_EQ(s.sub_ha_urb(2) + s.sub_ha_imp(2) + s.subdr_ickm(2) + s.ri_subkm(2), 0);

  // The files read after the list.
  EXPECT_NEAR(s.pcpdays(2), 81.19171, 1e-3);
  EXPECT_FLOAT_EQ(s.sol_tmp(3, 2), -6.25f);
  EXPECT_FLOAT_EQ(s.pnd_fr(3), 0.1f);
  EXPECT_FLOAT_EQ(s.wupnd(4, 2), 4);
  EXPECT_FLOAT_EQ(s.wurch(4, 2), 40);
  EXPECT_EQ(s.ihru, 3);
  EXPECT_EQ(input_std(), "");
  for (const TextReader* f : {&s.io.sub, &s.io.sub_wgn, &s.io.sub_pnd, &s.io.sub_wus, &s.io.hru_hru, &s.io.hru_gw,
                              &s.io.hru_sep})
    EXPECT_FALSE(f->is_open()) << f->name();
}

TEST_F(SubbasinFile, Cases) {
  const char* band_warning =
      "ERROR: Elevation Band Fractions in Subbasin    2 do not add up to 100% of subbasin area!\n";
  const Case cases[] = {
      // HRUs without area would divide by it in every daily sum.
      {"an area of 0 takes 1 km2, for the watershed and for the HRUs",
       [](Lines& l, Model&) { l.set(2, value_line("0")); },
       [](const Model& s) {
         EXPECT_FLOAT_EQ(s.da_km, 1);
         EXPECT_FLOAT_EQ(s.sub_km(2), 1);
         EXPECT_FLOAT_EQ(s.dratio(2), 0.42f);
         EXPECT_FLOAT_EQ(s.hru_km(2), 0.6f);
         EXPECT_FLOAT_EQ(s.hru_ha(2), 60);
         EXPECT_FLOAT_EQ(s.daru_km(2, 1), 0.6f);
         EXPECT_FLOAT_EQ(s.hru_rufr(1, 2), 1);
       }},
      {"band fractions of 0.98 are reported",
       [](Lines& l, Model&) { l.set(kBandFractions, "     0.6    0.38"); },
       [&](const Model&) { EXPECT_EQ(input_std(), band_warning); }},
      // A sum a little above 1 is the rounding of the fields; more is refused.
      {"band fractions of 1.005 pass", [](Lines& l, Model&) { l.set(kBandFractions, "     0.6   0.405"); },
       [&](const Model&) { EXPECT_EQ(input_std(), ""); }},
      {"a lapse rate of 50 deg C/km passes", [](Lines& l, Model&) { l.set(kTempLapse, value_line("-50")); },
       [](const Model& s) { EXPECT_FLOAT_EQ(s.tlaps(2), -50); }},
      {"no bands pass", [](Lines& l, Model&) { l.set(kBandFractions, ""); },
       [&](const Model& s) {
         EXPECT_EQ(input_std(), "");
         EXPECT_FLOAT_EQ(s.sno_hru(2), 5) << "without bands the subbasin's initial snow";
       }},
      {"a first band without area uses no bands: the subbasin's initial snow",
       [](Lines& l, Model&) { l.set(kBandFractions, "     0.0     1.0"); },
       [](const Model& s) { EXPECT_FLOAT_EQ(s.sno_hru(3), 5); }},
      {"a snow file named as written, capitals kept",
       [](Lines& l, Model&) { l.set(kSnowFile, "Snow1.SNO"); },
       [](const Model& s) {
         EXPECT_FLOAT_EQ(s.sub_sftmp(1, 2), 1.5f);
         EXPECT_FLOAT_EQ(s.sub_smfmx(1, 2), 6.0f);
         EXPECT_FLOAT_EQ(s.sub_smfmx(6, 2), 4.5f);
         EXPECT_FLOAT_EQ(s.co2(2), 330);
       }},
      {"the climate-change heading with trailing blanks names no snow file",
       [](Lines& l, Model&) { l.set(kSnowFile, "Climate Change      "); },
       [](const Model& s) { EXPECT_FLOAT_EQ(s.sub_sftmp(1, 2), 1.0f); }},
      {"projection values on line 3; a melt temperature of -1 takes the basin's",
       [](Lines& l, Model& s) {
         s.isproj = 2;
         l.set(kLine3, "  0.00301.10   5.000   2.000   1.500  -1.000   0.900");
       },
       [](const Model& s) {
         EXPECT_FLOAT_EQ(s.harg_petco(2), 0.003f);
         EXPECT_FLOAT_EQ(s.cncoef_sub(2), 1.1f);
         for (int b = 1; b <= 10; ++b) {
           EXPECT_FLOAT_EQ(s.sub_smfmx(b, 2), 5.0f);
           EXPECT_FLOAT_EQ(s.sub_smfmn(b, 2), 2.0f);
           EXPECT_FLOAT_EQ(s.sub_sftmp(b, 2), 1.5f);
           EXPECT_FLOAT_EQ(s.sub_smtmp(b, 2), 0.5f);
           EXPECT_FLOAT_EQ(s.sub_timp(b, 2), 0.9f);
         }
       }},
      {"an HRU line that ends after the groundwater name: no optional files, flag 0",
       [](Lines& l, Model&) { l.set(kFirstHru + 1, l.at(kFirstHru + 1).substr(0, 65)); },
       [](const Model& s) {
         EXPECT_EQ(s.ils2(3), 0);
         EXPECT_EQ(s.ils2flag(2), 0);
         EXPECT_FLOAT_EQ(s.daru_km(2, 1), 5);
         EXPECT_EQ(s.hru_rufr(1, 1), 0) << "no landscape units, no shares";
         EXPECT_FLOAT_EQ(s.re(3), 50);
       }},
      {"urban HRU draining to the structural practices",
       [&](Lines&, Model& s) {
         write_urban_mgt("hru1.mgt", 1, 1);
         s.urbname(1) = "URML";
         s.urbcn2(1) = 98;
         s.fimp(1) = 0.3f;
         s.lu_nodrain(2) = "URML";  // after a blank entry: not looked at
       },
       [](const Model& s) {
         EXPECT_EQ(s.bmpdrain(2), 1);
         EXPECT_FLOAT_EQ(s.sub_ha_imp(2), 90);
         EXPECT_FLOAT_EQ(s.sub_ha_urb(2), 300);
         EXPECT_FLOAT_EQ(s.subdr_ickm(2), 0.9f);
       }},
      {"urban HRU of a land type listed as not draining",
       [&](Lines&, Model& s) {
         write_urban_mgt("hru1.mgt", 1, 1);
         s.urbname(1) = "URML";
         s.urbcn2(1) = 98;
         s.fimp(1) = 0.3f;
         s.lu_nodrain(1) = "URHD";
         s.lu_nodrain(2) = "URML";
       },
       [](const Model& s) {
         EXPECT_EQ(s.bmpdrain(2), 0);
         EXPECT_EQ(s.sub_ha_urb(2), 0);
         EXPECT_FLOAT_EQ(s.subdr_ickm(2), 0.9f);
       }},
      {"retention-irrigation basins irrigate deep, permeable, flat urban HRUs (HRU 1: 1200 mm, 14 mm/h)",
       [&](Lines&, Model& s) {
         s.num_ri(2) = 1;
         write_urban_mgt("hru1.mgt", 0, 1);
         s.urbname(1) = "URML";
         s.fimp(1) = 0.3f;
       },
       [](const Model& s) {
         EXPECT_EQ(s.ri_luflg(2), 1);
         EXPECT_FLOAT_EQ(s.ri_subkm(2), 2.1f);
       }},
      {"but not urban HRUs on shallow, steep land (HRU 2: 250 mm, slope 1)",
       [&](Lines&, Model& s) {
         s.num_ri(2) = 1;
         write_urban_mgt("hru2.mgt", 0, 1);
         s.urbname(1) = "URML";
       },
       [](const Model& s) {
         EXPECT_EQ(s.ri_luflg(3), 0);
         EXPECT_EQ(s.ri_subkm(2), 0);
       }},
      {"unless their land type is listed as not irrigated",
       [&](Lines&, Model& s) {
         s.num_ri(2) = 1;
         s.num_noirr(2) = 1;
         s.ri_nirr(2, 1) = "URML";
         write_urban_mgt("hru1.mgt", 0, 1);
         s.urbname(1) = "URML";
       },
       [](const Model& s) {
         EXPECT_EQ(s.ri_luflg(2), 0);
         EXPECT_EQ(s.ri_subkm(2), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.copy_fixture("subbasin_input");
    dir.write("input.std", "");
    m = test::input_model(4, 2);
    prepare(*m);
    Lines l = sub();
    c.edit(l, *m);
    read(l);
    c.check(*m);
  }
}

// Every HRU of a landscape unit gets its share of the unit's area, whether or not it is the last
// HRU.
TEST_F(SubbasinFile, LandscapeUnitSharesForEveryHru) {
  dir.write("hru3.hru", Lines::of_fixture("subbasin_input", "hru2.hru").set(2, value_line("0.2")));
  dir.write("hru1.hru", Lines::of_fixture("subbasin_input", "hru1.hru").set(2, value_line("0.5")));
  dir.write("hru2.hru", Lines::of_fixture("subbasin_input", "hru2.hru").set(2, value_line("0.3")));
  Lines l = sub();
  l.set(kHruCount, value_line("3"));
  l.set(kFirstHru, hru_line({"hru1.hru", "hru1.mgt", "hru1.sol", "hru1.chm", "hru1.gw"}, 1));
  l.set(kFirstHru + 1, hru_line({"hru2.hru", "hru2.mgt", "hru2.sol", "hru2.chm", "hru2.gw"}, 0));
  l.set(kFirstHru + 2, hru_line({"hru3.hru", "hru2.mgt", "hru2.sol", "hru2.chm", "hru2.gw"}, 1));
  read(l);
  EXPECT_FLOAT_EQ(m->daru_km(2, 1), 1.5f);
  EXPECT_FLOAT_EQ(m->daru_km(2, 2), 3.5f);
  const float unit1[] = {0, 1, 0};
  const float unit2[] = {0.5f / 0.7f, 0, 0.2f / 0.7f};
  for (int k = 1; k <= 3; ++k) {
    const int j = m->hru1(2) + k - 1;
    EXPECT_NEAR(m->hru_rufr(1, j), unit1[k - 1], 1e-6) << "position " << k;
    EXPECT_NEAR(m->hru_rufr(2, j), unit2[k - 1], 1e-6) << "position " << k;
  }
  EXPECT_EQ(m->hru_seq(4), 3);
  EXPECT_EQ(m->ihru, 4);
}

TEST_F(SubbasinFile, BadInputEndsTheRunNamingFileAndLine) {
  struct Bad {
    const char* what;
    std::function<void(Lines&, Model&)> edit;
    std::string file;
    long line;
  };
  const Bad bad[] = {
      {"more HRUs than counted", [](Lines& l, Model&) { l.set(kHruCount, value_line("4")); }, "sub1.sub",
       kHruCount},
      {"a negative HRU count", [](Lines& l, Model&) { l.set(kHruCount, value_line("-1")); }, "sub1.sub",
       kHruCount},
      {"no HRUs: a subbasin without land", [](Lines& l, Model&) { l.set(kHruCount, value_line("0")); },
       "sub1.sub", kHruCount},
      {"more HRUs than HRU lines", [](Lines& l, Model&) { l.first(kFirstHru); }, "sub1.sub", kHruCount},
      {"landscape routing without routing units", [](Lines&, Model& s) { s.mru = 1; }, "sub1.sub", kFirstHru + 1},
      {"a septic file that does not exist",
       [](Lines& l, Model&) {
         l.set(kFirstHru, hru_line({"hru1.hru", "hru1.mgt", "hru1.sol", "hru1.chm", "hru1.gw", "", "none.sep"}, 0));
       },
       "sub1.sub", kFirstHru},
      {"an urban land type the database does not hold", [&](Lines&, Model&) { write_urban_mgt("hru2.mgt", 0, 5); },
       "sub1.sub", kFirstHru + 1},
      {"a measured-precipitation gage beyond the gages", [](Lines& l, Model& s) {
         s.pcpsim = 1;
         l.set(7, value_line("2"));
       },
       "sub1.sub", 7},
      // The tables hold the gages of every kind (here 3); each kind has the gages
      // that "file.cio" counts for it.
      {"a precipitation gage beyond NRTOT", [](Lines& l, Model& s) {
         s.pcpsim = 1;
         s.nrtot = 1;
         s.mrg = 3;
         l.set(7, value_line("2"));
       },
       "sub1.sub", 7},
      {"a temperature gage beyond NTTOT", [](Lines& l, Model& s) {
         s.tmpsim = 1;
         s.nttot = 2;
         s.mrg = 3;
         l.set(8, value_line("3"));
       },
       "sub1.sub", 8},
      {"a forecast region beyond the forecast tables", [](Lines& l, Model& s) {
         s.fcstyr = 2002;
         s.fcstday = 100;
         l.set(13, value_line("3"));
       },
       "sub1.sub", 13},
      {"a file that ends inside the head", [](Lines& l, Model&) { l.first(40); }, "sub1.sub", 41},
      {"a value that is no number", [](Lines& l, Model&) { l.set(6, value_line("high")); }, "sub1.sub", 6},
      // Elevation bands beyond the subbasin's area, and lapse rates no air has.
      {"four bands of half the area each",
       [](Lines& l, Model&) { l.set(kBandFractions, "     0.5     0.5     0.5     0.5"); }, "sub1.sub",
       kBandFractions},
      {"band fractions of 1.02", [](Lines& l, Model&) { l.set(kBandFractions, "     0.6    0.42"); }, "sub1.sub",
       kBandFractions},
      {"a band fraction of 1e30", [](Lines& l, Model&) { l.set(kBandFractions, "     0.6    1e30"); }, "sub1.sub",
       kBandFractions},
      {"a negative band fraction", [](Lines& l, Model&) { l.set(kBandFractions, "     0.8    -0.2"); }, "sub1.sub",
       kBandFractions},
      {"a lapse rate of 1e6 deg C/km", [](Lines& l, Model&) { l.set(kTempLapse, value_line("1e6")); }, "sub1.sub",
       kTempLapse},
      {"a lapse rate of -51 deg C/km", [](Lines& l, Model&) { l.set(kTempLapse, value_line("-51")); }, "sub1.sub",
       kTempLapse},
      {"a snow-file line with a leading blank is a file name",
       [](Lines& l, Model&) { l.set(kSnowFile, " Climate Change"); }, "sub1.sub", kSnowFile},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    dir.copy_fixture("subbasin_input");
    m = test::input_model(4, 2);
    prepare(*m);
    Lines l = sub();
    b.edit(l, *m);
    test::expect_input_error([&] { read(l); }, b.file, b.line);
  }
}

// The message of a gage number beyond its kind's count names the count and where "file.cio"
// gives it.
TEST_F(SubbasinFile, GageBeyondItsKindNamesTheCountOfTheControlFile) {
  dir.copy_fixture("subbasin_input");
  m = test::input_model(4, 2);
  prepare(*m);
  m->pcpsim = 1;
  m->nrtot = 1;
  m->mrg = 3;
  Lines l = sub();
  l.set(7, value_line("2"));
  try {
    read(l);
    ADD_FAILURE() << "the read did not end the run";
  } catch (const InputError& e) {
    EXPECT_EQ(std::string(e.what()),
              "sub1.sub, line 7: precipitation gage 2 is not among the 1 precipitation gages of the weather files "
              "(NRTOT, file.cio line 19): \"2\"");
  }
}

}  // namespace
}  // namespace ws

namespace ws {
namespace {

// The example project's three subbasins read as the routing configuration reads them: each
// subbasin file opened, read with every file it names, and its HRUs counted on.
TEST(ExampleProject, ThreeSubbasinsReadEndToEnd) {
  test::WorkingDir dir;
  dir.copy_files(test::fs::path(WS_SOURCE_DIR) / "examples" / "small_watershed");
  auto m = std::make_unique<Model>();
  m->io.screen.open("screen.txt");
  read_inputs_before_routing(*m);
  EXPECT_EQ(m->mhru, 8);
  EXPECT_EQ(m->mrg, 3);
  for (int s = 1; s <= 3; ++s) {
    m->i = s;
    m->io.sub.open("0000" + std::to_string(s) + "0000.sub");
    readsub(*m);
    m->nhru += m->hrutot(s);
  }
  const Model& s = *m;

  EXPECT_EQ(s.nhru, 8);
  const int count[] = {3, 3, 2}, first[] = {1, 4, 7};
  const float area[] = {12, 11, 9};
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.hrutot(i), count[i - 1]);
    EXPECT_EQ(s.hru1(i), first[i - 1]);
    EXPECT_FLOAT_EQ(s.sub_km(i), area[i - 1]);
    float fr = 0, km = 0;
    for (int j = s.hru1(i); j < s.hru1(i) + s.hrutot(i); ++j) {
      EXPECT_EQ(s.hru_sub(j), i);
      EXPECT_EQ(s.hru_seq(j), j - s.hru1(i) + 1);
      fr += s.hru_fr(j);
      km += s.hru_km(j);
    }
    EXPECT_NEAR(fr, 1, 1e-6) << "the HRUs cover the subbasin";
    EXPECT_NEAR(km, area[i - 1], 1e-5);
    EXPECT_NEAR(s.daru_km(i, 1), area[i - 1], 1e-5);
    EXPECT_EQ(s.ils2flag(i), 0);
    EXPECT_NEAR(s.dratio(i), 0.42 * std::pow(area[i - 1], -0.125), 1e-6);
    // Each subbasin on its own gage of the one precipitation and one temperature file.
    EXPECT_EQ(s.irgage(i), i);
    EXPECT_EQ(s.itgage(i), i);
    EXPECT_EQ(s.ireg(i), 2);   // about 870 mm a year
    EXPECT_EQ(s.irelh(i), 0);  // dew points
    EXPECT_FLOAT_EQ(s.co2(i), 370);
  }
  EXPECT_FLOAT_EQ(s.da_km, 32);
  const float hru_km[] = {6.6f, 3.0f, 2.4f, 5.5f, 3.3f, 2.2f, 5.85f, 3.15f};
  for (int j = 1; j <= 8; ++j) {
    EXPECT_NEAR(s.hru_km(j), hru_km[j - 1], 1e-5) << "HRU " << j;
    EXPECT_NEAR(s.hru_ha(j), 100 * hru_km[j - 1], 1e-3) << "HRU " << j;
  }
  // Wet days of the statistics of subbasin 2: the sum of days x P(W|D) / (1 + P(W|D) - P(W|W)).
  EXPECT_NEAR(s.pcpdays(2), 114.1335, 1e-3);
  EXPECT_NEAR(s.tmp_an(2), (182.8 + 49.7) / 24, 1e-4);
  // The residential HRU's septic systems: 0.227 m3 per person a day for 2.5 persons over 100 m2.
  for (int j = 1; j <= 8; ++j) EXPECT_EQ(s.isep_hru(j), j == 6 ? 1 : 0) << "HRU " << j;
  EXPECT_FLOAT_EQ(s.qstemm(6), 5.675f);
  EXPECT_FLOAT_EQ(s.bz_z(6), 600);
  EXPECT_EQ(s.isep_iyr(6), 2001);
  // Ponds in subbasin 1, a wetland in subbasin 2, withdrawals in 2 and 3.
  EXPECT_FLOAT_EQ(s.pnd_fr(3), 0.05f);
  EXPECT_FLOAT_EQ(s.wet_fr(5), 0.03f);
  EXPECT_EQ(s.pnd_fr(7) + s.wet_fr(8), 0);
  EXPECT_FLOAT_EQ(s.wushal(7, 6), 0.015f);
  EXPECT_FLOAT_EQ(s.wurch(7, 3), 0.012f);
  EXPECT_FLOAT_EQ(s.ch_revap(1), 0.10f);  // the woodland HRU read last
  EXPECT_FLOAT_EQ(s.ch_revap(2), 0.03f);

  m->io.input_std.flush();
  m->io.screen.flush();
  EXPECT_EQ(dir.read("input.std"), "") << "no warning";
  EXPECT_EQ(dir.read("screen.txt"), "") << "no warning";
}

}  // namespace
}  // namespace ws

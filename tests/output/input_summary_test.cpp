// The input summary "input.std" byte for byte: the run options in their
// variants, the subbasin, HRU and channel tables, and the opening lines
// of the watershed summary, the hydrograph report and "chan.deg".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/output.h"
#include "output/output_fixture.h"

namespace ws {
namespace {

using test::blanks;
using test::columns;
using test::lines_of;
using test::ReportModel;
using test::RunTitle;

// Runs std1 and std2 on a small model and compares the text they leave in the input summary, the
// watershed summary, the hydrograph report and chan.deg. Summary builds the model with its open
// files, run title and random seeds, and Tables adds the subbasin, HRU and channel parameters. A
// test sets the run switches, calls the report step and then reads the file back, which flushes it
// first. The two steps are tested apart, so the std2 tests start from files without the blocks of
// std1.
const std::string kIndent = blanks(9);  // the tables stand from column 10

// The member order matters: r allocates the model, m then refers to it, and title writes the
// banner and title words through m. Moving r down would bind m to a model that does not exist yet.
struct Summary {
  ReportModel r{"input_summary"};
  Model& m = *r.m;
  RunTitle title{m};
  Summary() {
    // Overrides the single year of the fixture, so that the "Number of years in run" line shows a
    // value set here.
    m.nbyr = 3;
    for (int k = 1; k <= 9; ++k) {
      // Role 1 takes stream 9 and role 9 takes stream 1. A report that skipped idg and read the
      // seeds by role would print 1001 first instead of 1009.
      m.idg(k) = 10 - k;  // the roles take the streams in reverse
      m.rndseed(k, 1) = 1000 + k;
    }
    m.rndseed(1, 2) = 7;  // another HRU's seed: not printed
  }
  std::string text(ReportFile& f) const { return r.text(f); }
};

// Monthly precipitation and simulated temperature, Penman-Monteith,
// daily curve-number runoff, variable storage routing with degradation,
// in-stream nutrients and cracks.
TEST(InputSummary, RunOptions) {
  // Switches that are not set below, such as igen, ievent, irte and isubwq, keep their value from
  // the allocated model and give the default number, daily rainfall, variable storage and "not
  // modeled" lines.
  Summary s;
  Model& m = s.m;
  m.pcpsim = 1;
  m.tmpsim = 2;
  m.ipet = 1;
  m.ideg = 1;
  m.iwq = 1;
  m.icrk = 1;
  std1(m);

  std::string seeds;
  // The role names are padded to 18 characters, so the seeds line up in one column; the order is
  // that of the index of idg.
  const char* roles[] = {"wet/dry day prob  ", "radiation         ", "precipitation     ",
                         "0.5 hr rainfall   ", "wind speed        ", "irrigation        ",
                         "relative humidity ", "max temperature   ", "min temperature   "};
  // The seed follows from idg: k = 0 is role 1, stream 9, seed 1009, and k = 8 is role 9, stream
  // 1, seed 1001.
  for (int k = 0; k < 9; ++k)
    seeds += kIndent + "Initial random number seed: " + roles[k] + " " + blanks(10) + std::to_string(1009 - k) + "\n";
  // The whole file is compared, so an extra line, a missing blank or a changed order of the blocks
  // fails, not just a wrong option text.
  EXPECT_EQ(s.text(m.io.input_std),
            s.title.title_block() + kIndent + "Number of years in run:    3\n" + kIndent +
                "Area of watershed:        3.000 km2\n" + kIndent +
                "Random number generator cycles: 0, use default number" + blanks(60) + "s\n\n" + seeds +
                "\n" + kIndent + "Precipitation data used in run:\n" + blanks(10) +
                "Multiple gages read for watershed\n" + blanks(13) + "Daily rainfall data used\n\n" + kIndent +
                "Temperature data used in run:\n" + blanks(10) + "Multiple gages simulated for watershed\n\n" +
                kIndent + "PET method used: Penman-Monteith\n\n" + kIndent + "Rainfall/Runoff/Routing Option:\n" +
                blanks(10) + "Daily rainfall data\n" + blanks(10) + "Runoff estimated with curve number method\n" +
                blanks(10) + "Daily stream routing\n" + blanks(11) + "Variable Storage routing method\n" +
                blanks(11) + "Channel dimensions change due to deposition/degradation\n" + blanks(11) +
                "Subbasin algae/CBOD loadings not modeled\n" + blanks(11) +
                "In-stream nutrient transformations modeled using QUAL2E equations\n\n" + kIndent +
                "Crack flow modeled\n");

  // The watershed summary starts with the title block and the run's
  // extent; without a projection there is no second summary.
  EXPECT_EQ(s.text(m.io.output_std), s.title.title_block() + kIndent + "Number of years in run:    3\n" + kIndent +
                                         "Area of watershed:        3.000 km2\n");
  // The fixture opens this file in any case, so an empty text shows that std1 wrote nothing to it
  // while isproj is unset.
  EXPECT_TRUE(s.text(m.io.output2_std).empty());
  // The headings are given by their starting column: "  icode" fills columns 1 to 7 and "ic"
  // starts at 11, which leaves three blanks between them. The line ends with its last heading,
  // without padding.
  EXPECT_EQ(s.text(m.io.hyd_out),
            columns({{1, "  icode"},
                     {11, "ic"},
                     {14, "inum1"},
                     {20, "inum2"},
                     {26, "inum3"},
                     {34, "subed"},
                     {41, "recmonps"},
                     {50, "reccnstps"},
                     {61, "flow(m^3)"},
                     {73, "sed(t)"},
                     {85, "orgn(kg)"},
                     {97, "orgp(kg)"},
                     {109, "nitrate(kg)"},
                     {121, "sol.p(kg)"},
                     {133, "sol.pst(mg)"},
                     {145, "sor.pst(mg)"}}) +
                "\n");
  // std1 writes the headings alone; the rows with the dimensions of the reaches come from std2.
  EXPECT_EQ(s.text(m.io.chan_deg),
            "\n Initial Dimen Channel Dimensions \n Reach    Depth (m)  Width (m)  Slope (m/m)\n");
}

// The lines of the options that change with the switches, from the
// random number line to the end.
TEST(InputSummary, OptionVariants) {
  // The rows below fill these fields by position. The switches are all int, so two swapped values
  // would still compile and quietly test another variant.
  struct Case {
    const char* what;
    int igen, pcpsim, ievent, idt, tmpsim, ipet, irte, ideg, isubwq, iwq, isproj;
    // Starts with the empty line that closes the seed list, which is why each list below begins
    // with an empty string.
    std::vector<std::string> lines;  // after the seeds
  } cases[] = {
      {"sub-daily measured rain every 15 minutes, Muskingum, no PET line for method 4",
       5, 1, 1, 15, 1, 4, 1, 0, 1, 0, 1,
       {"", kIndent + "Precipitation data used in run:", blanks(10) + "Multiple gages read for watershed",
        blanks(13) + "Subdaily rainfall data used, summarized every 15min", "",
        kIndent + "Temperature data used in run:", blanks(10) + "Multiple gages read for watershed", "",
        kIndent + "Rainfall/Runoff/Routing Option:", blanks(10) + "Subdaily rainfall data",
        blanks(10) + "Runoff estimated with Green & Ampt method", blanks(10) + "Hourly stream routing",
        blanks(11) + "Muskingum routing method", blanks(11) + "Channel dimensions remain constant",
        blanks(11) + "Subbasin algae/CBOD loadings modeled",
        blanks(11) + "In-stream nutrient transformations not modeled"}},
      {"simulated rain, read temperature, Hargreaves; other switch values print nothing",
       0, 2, 2, 0, 3, 2, 2, 2, 2, 2, 0,
       {"", kIndent + "Precipitation data used in run:", blanks(10) + "Multiple gages simulated for watershed", "",
        kIndent + "Temperature data used in run:", "", kIndent + "PET method used: Hargreaves", "",
        kIndent + "Rainfall/Runoff/Routing Option:"}},
      {"other sources print no source line; PET read in", 0, 3, 0, 0, 0, 3, 0, 0, 0, 0, 0,
       {"", kIndent + "Precipitation data used in run:", "", kIndent + "Temperature data used in run:", "",
        kIndent + "PET method used: read in values", "", kIndent + "Rainfall/Runoff/Routing Option:",
        blanks(10) + "Daily rainfall data", blanks(10) + "Runoff estimated with curve number method",
        blanks(10) + "Daily stream routing", blanks(11) + "Variable Storage routing method",
        blanks(11) + "Channel dimensions remain constant", blanks(11) + "Subbasin algae/CBOD loadings not modeled",
        blanks(11) + "In-stream nutrient transformations not modeled"}},
  };
  // A new Summary per case gives a new model, so no switch of one case carries over into the next.
  for (const Case& c : cases) {
    Summary s;
    Model& m = s.m;
    m.igen = c.igen;
    m.pcpsim = c.pcpsim;
    m.ievent = c.ievent;
    m.idt = c.idt;
    m.tmpsim = c.tmpsim;
    m.ipet = c.ipet;
    m.irte = c.irte;
    m.ideg = c.ideg;
    m.isubwq = c.isubwq;
    m.iwq = c.iwq;
    m.isproj = c.isproj;
    // The switches must be in place by now, as std1 turns them into text during this call.
    std1(m);
    const auto l = lines_of(s.text(m.io.input_std));
    // Guards the accesses below: l[8] has to exist and begin() + 19 must not pass the end. A
    // failed ASSERT leaves the test, so later cases are then not run.
    ASSERT_GE(l.size(), 20u) << c.what;
    EXPECT_EQ(l[8], c.igen ? kIndent + "Random number generator cycles:    5"
                           : kIndent + "Random number generator cycles: 0, use default number" + blanks(60) + "s")
        << c.what;
    EXPECT_EQ(std::vector<std::string>(l.begin() + 19, l.end()), c.lines) << c.what;
    // A projection opens its second summary as the first.
    EXPECT_EQ(s.text(m.io.output2_std), c.isproj == 1 ? s.text(m.io.output_std) : "") << c.what;
  }
}

// Two subbasins and three HRUs of known parameters.
struct Tables : Summary {
  // The base constructor has run by now, so the arrays are allocated for the fixture's three HRUs
  // and two subbasins. Values not set here are expected to print as zeros or blanks.
  Tables() {
    m.sub_lat(1) = 42.05f;
    m.sub_elev(1) = 310;
    m.hrutot(1) = 2;
    // First HRU of the subbasin; with hrutot it spans HRUs 1 and 2 for subbasin 1 and HRU 3 for
    // subbasin 2. This has to agree with the hru_sub of the fixture.
    m.hru1(1) = 1;
    m.sub_lat(2) = -1.5f;
    m.sub_elev(2) = 95.5f;
    m.hrutot(2) = 1;
    m.hru1(2) = 3;
    m.pnd_fr(1) = 0.1f;
    m.pnd_fr(2) = 0.2f;  // a pond in the second HRU of a subbasin is not marked
    // The second index is the subbasin, so this puts the Elevbnds mark on subbasin 2.
    m.elevb_fr(1, 2) = 0.3f;
    // HRU 3 is the first HRU of subbasin 2, so unlike the pond of HRU 2 this one does mark its
    // subbasin.
    m.wet_fr(3) = 0.2f;

    // The rows are filled by position, so a new field needs a value at the same place in all
    // three. The field fc shows up in two tables: 150.5 as field capacity and 150.500 as
    // ProfileAWC.
    struct Hru {
      float slp, slsubbsn, ov_n, cn2, tconc, esco, epco;
      int idplt;
      const char* snam;
      float cn1, cn3, wp, fc, ul;
      const char* hydgrp;
      float zmx, alb, usle_k, usle_p, usle_ls, sw;
    } h[3] = {
        {0.03f, 60, 0.14f, 83, 1.25f, 0.95f, 1, 4, "SILTLOAM-CROP", 67, 93.1f, 100, 150.5f, 400, "C", 1500, 0.14f,
         0.25f, 1, 0.5f, 75.25f},
        {0.06f, 45, 0.25f, 69, 0.5f, 0.9f, 0.5f, 0, "LOAM", 50, 85, 80, 200, 450, "B", 1400, 0.5f, 0.5f, 0.75f, 2.5f,
         100},
        {0.12f, 30, 0.4f, 55.5f, 2, 1, 0, 9, "SANDYLOAM-FOREST", 35.5f, 74.5f, 60.5f, 120, 300, "A", 1200, 0.25f, 0.2f,
         1, 1.25f, 60},
    };
    m.cpnm(4) = "MAIZ";
    m.cpnm(9) = "SOYB";
    for (int j = 1; j <= 3; ++j) {
      // The model counts HRUs from 1 and the C++ array from 0, so HRU 1 takes h[0].
      const Hru& x = h[j - 1];
      m.hru_slp(j) = x.slp;
      m.slsubbsn(j) = x.slsubbsn;
      m.ov_n(j) = x.ov_n;
      m.cn2(j) = x.cn2;
      m.tconc(j) = x.tconc;
      m.esco(j) = x.esco;
      m.epco(j) = x.epco;
      // Plant 4 prints as MAIZ and plant 9 as SOYB through cpnm, while the 0 of HRU 2 stands for
      // no plant and prints as BARR.
      m.idplt(j) = x.idplt;
      m.snam(j) = x.snam;
      m.cn1(j) = x.cn1;
      m.cn3(j) = x.cn3;
      m.sol_sumwp(j) = x.wp;
      m.sol_sumfc(j) = x.fc;
      m.sol_sumul(j) = x.ul;
      m.hydgrp(j) = x.hydgrp;
      m.sol_zmx(j) = x.zmx;
      m.sol_alb(j) = x.alb;
      m.usle_k(j) = x.usle_k;
      m.usle_p(j) = x.usle_p;
      m.usle_ls(j) = x.usle_ls;
      m.sol_sw(j) = x.sw;
    }
    // The marks of Table 3 are spread over the HRUs so that a shifted column shows: HRU 1 has
    // tiles and pesticide, HRU 2 urban, pothole and septic, and HRU 3 none.
    m.ddrain(1) = 1000;
    m.hrupest(1) = 1;
    m.biomix(1) = 0.2f;
    m.iurban(2) = 1;
    m.pot_fr(2) = 0.3f;
    m.isep_hru(2) = 1;
    m.biomix(3) = 0.5f;
    m.isep_hru(3) = 2;  // only a septic code of 1 is marked
    // Groundwater values are given for HRU 1 alone; the rows of HRUs 2 and 3 still have to appear,
    // filled with zeros.
    m.delay(1) = 31;
    m.alpha_bf(1) = 0.048f;
    m.gwqmn(1) = 1000;
    m.gw_revap(1) = 0.02f;
    m.revapmn(1) = 750;
    m.rchrg_dp(1) = 0.05f;
    m.shallst_n(1) = 2.5f;
    m.gwminp(1) = 0.01f;

    // The tributary length is that of the subbasin's first HRU over its
    // share of the subbasin.
    m.ch_l1(1) = 2;
    // Length 2 over a share of 0.5 prints as 4.00 for subbasin 1. Subbasin 2 starts at HRU 3,
    // where 1.5 over 1 stays 1.50.
    m.hru_fr(1) = 0.5f;
    m.ch_l1(3) = 1.5f;
    m.hru_fr(3) = 1;
    // The first index picks the channel, 1 for the tributary and 2 for the main one; the second is
    // the subbasin or reach.
    m.ch_s(1, 1) = 0.008f;
    m.ch_w(1, 1) = 3;
    m.ch_k(1, 1) = 1;
    m.ch_n(1, 1) = 0.045f;
    m.ch_l2(1) = 6.2f;
    m.ch_s(2, 1) = 0.004f;
    m.ch_w(2, 1) = 6;
    m.ch_d(1) = 0.7f;
    m.ch_k(2, 1) = 2;
    m.ch_n(2, 1) = 0.04f;
    // MSK_K of reach 1 is 0.75 * 4 + 0.25 * 8 = 5.00. Swapped weights would give 7.00, so the
    // values also check which weight goes with which phi.
    m.msk_co1 = 0.75f;
    m.msk_co2 = 0.25f;
    m.phi(10, 1) = 4;
    m.phi(13, 1) = 8;
  }
};

TEST(InputSummary, SubbasinAndHruTables) {
  Tables t;
  Model& m = t.m;
  // Called without std1, so the input summary opens with the subbasin table and chan.deg holds
  // rows without their headings.
  std2(m);
  const std::string i = kIndent;
  // The areas of 50, 100 and 150 ha come from the fixture, which gives HRU j an area of 50 * j ha.
  const std::string expected =
      "\n" + i + "Subbasin Input Summary:\n" + i + " Sub Latitude  Elev(m) #HRUs Ponds Elevbnds Wetlnd\n" + i +
      "   1    42.05   310.00     2   x" + blanks(15) + "\n" + i + "   2    -1.50    95.50     1" + blanks(10) + "x" +
      blanks(7) + "x\n" +
      // Table 1
      "\n" + i + "HRU Input Summary Table 1:\n" + i +
      " Sub   HRU   Area(ha) Slope SlpLgth(m) Ovrlnd_N CondII_CN TimeConc(hr) ESCO EPCO\n" + i +
      "   1      1      50.00 0.030      60.00    0.140     83.00        1.250 0.95 1.00\n" + i +
      "   1      2     100.00 0.060      45.00    0.250     69.00        0.500 0.90 0.50\n" + i +
      "   2      3     150.00 0.120      30.00    0.400     55.50        2.000 1.00 0.00\n" +
      // Curve numbers: the plant (BARR without one), the soil name cut to 8.
      "\n" + i + "HRU CN Input Summary Table:\n" + i +
      " Sub   HRU   Area(ha)  LULC      Soil    CN1    CN2    CN3  Wilting Point (mm H2O)  Field Capacity (mm H2O)"
      "  Saturation (mm H2O)\n" +
      i + "   1      1      50.00  MAIZ  SILTLOAM   67.0   83.0   93.1" + blanks(18) + " 100.0" + blanks(19) +
      " 150.5" + blanks(15) + " 400.0\n" + i + "   1      2     100.00  BARR  LOAM       50.0   69.0   85.0" +
      blanks(18) + "  80.0" + blanks(19) + " 200.0" + blanks(15) + " 450.0\n" + i +
      "   2      3     150.00  SOYB  SANDYLOA   35.5   55.5   74.5" + blanks(18) + "  60.5" + blanks(19) + " 120.0" +
      blanks(15) + " 300.0\n" +
      // Table 2: the soil name whole.
      "\n" + i + "HRU Input Summary Table 2:\n" + i +
      " Sub   HRU   Area(ha)         SoilName Hydgrp MaxRtDpth(mm) Albedo USLE_K USLE_P USLE_LS ProfileAWC(mm)"
      " IniSoilH2O(mm)\n" +
      i + "   1      1      50.00 SILTLOAM-CROP      C          1500.00   0.14   0.25   1.00    0.50    150.500" +
      "         75.250\n" + i + "   1      2     100.00 LOAM               B          1400.00   0.50   0.50   0.75" +
      "    2.50    200.000        100.000\n" + i +
      "   2      3     150.00 SANDYLOAM-FOREST   A          1200.00   0.25   0.20   1.00    1.25    120.000" +
      "         60.000\n" +
      // Table 3: marks; the irrigation mark stays blank.
      "\n" + i + "HRU Input Summary Table 3:\n" + i +
      " Sub   HRU   Area(ha) Urban Irrig DrainTiles Pothole Pstcide Biomix Septic\n" + i + "   1      1      50.00" +
      blanks(18) + "x" + blanks(15) + "x       0.20  \n" + i + "   1      2     100.00   x" + blanks(23) + "x" +
      blanks(12) + "  0.00 x\n" + i + "   2      3     150.00" + blanks(40) + "  0.50  \n" +
      // Table 4
      "\n" + i + "HRU Input Summary Table 4 (Groundwater):\n" + i +
      " Sub   HRU   Area(ha) GWdelay(days), GWalpha(days) GWQmin(mm) GWrevap Revapmin(mm) Deepfr NO3(ppm)"
      " SolP(ppm)\n" +
      i + "   1      1      50.00        31.000         0.048   1000.000   0.020      750.000  0.050    2.500" +
      "     0.010\n" + i + "   1      2     100.00         0.000         0.000      0.000   0.000        0.000" +
      "  0.000    0.000     0.000\n" + i + "   2      3     150.00         0.000         0.000      0.000   0.000" +
      "        0.000  0.000    0.000     0.000\n";
  const std::string text = t.text(m.io.input_std);
  // The channel table follows these tables in the file, so just the leading part is compared here;
  // the channel test compares the end.
  ASSERT_GE(text.size(), expected.size());
  EXPECT_EQ(text.substr(0, expected.size()), expected);

  // The initial channel dimensions of every reach.
  EXPECT_EQ(t.text(m.io.chan_deg),
            "   1      0.7000      6.0000      0.0040\n"
            "   2      0.0000      0.0000      0.0000\n");
}

// The channel table in its two layouts.
TEST(InputSummary, ChannelTableByRoutingMethod) {
  const std::string i = kIndent;
  const std::string tributary = "     |--------------Tributary--------------------|";
  const std::string main = "---------------------Main---------------------------";
  // Shared by both layouts; Muskingum routing appends the MSK_K heading to it.
  const std::string names =
      " Sub  Length(km) Slope Width(m) Cond(mm/hr)     N Length(km) Slope Width(m) Depth(m) Cond(mm/hr)     N";
  // Everything after the subbasin number, which both layouts share. The number itself stands two
  // columns further right in the Muskingum layout, so it is added per case.
  const std::string reach1 =
      "      4.00 0.008     3.00      1.0000 0.045       6.20 0.004     6.00     0.70      2.0000 0.040";
  // Apart from the tributary length nothing is set for subbasin 2, so its row checks that zeros
  // are printed and not left blank.
  const std::string reach2 =
      "      1.50 0.000     0.00      0.0000 0.000       0.00 0.000     0.00     0.00      0.0000 0.000";
  struct Case {
    int irte;
    std::string expected;
  } cases[] = {
      {0, "\n" + i + "Tributary/Main Channel Characteristics\n" + i + tributary + main + "|\n" + i + names + "\n" + i +
              "   1  " + reach1 + "\n" + i + "   2  " + reach2 + "\n"},
      {1, "\n" + i + "Tributary/Main Channel Characteristics\n" + i + tributary + main + "----------|\n" + i + names +
              "      MSK_K\n" + i + "     1  " + reach1 + "     5.00\n" + i + "     2  " + reach2 + "     0.00\n"},
  };
  for (const Case& c : cases) {
    Tables t;
    Model& m = t.m;
    // Has to precede std2, since the routing method decides the width of the rule, the extra
    // heading and the extra column.
    m.irte = c.irte;
    std2(m);
    const std::string text = t.text(m.io.input_std);
    // Without this check a text shorter than expected would make the unsigned subtraction below
    // wrap around, and substr would throw.
    ASSERT_GE(text.size(), c.expected.size());
    // The channel table is the last block of the file, so it is compared from the end and the
    // tables before it do not matter here.
    EXPECT_EQ(text.substr(text.size() - c.expected.size()), c.expected) << "irte " << c.irte;
  }
}

}  // namespace
}  // namespace ws

// The watershed summary byte for byte: the year heading, the whole
// average-annual summary of a known state, its variants by run, and the
// pesticide summary.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "output/output.h"
#include "output/output_fixture.h"
#include "output/report_steps.h"

namespace ws {
namespace {

using test::blanks;
using test::columns;
using test::lines_of;
using test::ReportModel;
using test::RunTitle;

// A value in fixed notation, w columns with d decimals (values of the
// tests are exact in binary, so no rounding rule is involved).
std::string fixed(double v, int w, int d) {
  // The width is a minimum, so a value too wide for its field makes the text longer instead of
  // being cut. The longest value in these tests takes 12 characters, far inside the 64-byte
  // buffer.
  char b[64];
  std::snprintf(b, sizeof b, "%*.*f", w, d, v);
  return b;
}

// The title object is built on the model before std3 runs, and its banner text then opens the
// expected heading. curyr = 2 must come out right-justified in "year    2".
TEST(WatershedSummary, YearHeading) {
  ReportModel r("std3");
  Model& m = *r.m;
  RunTitle title(m);
  m.curyr = 2;
  std3(m);
  // Each pair gives a column and the text that starts there, so a moved heading shows up as a
  // shifted column. In the units line the nutrient text comes in two pieces, at columns 97 and
  // 186, with the tile unit at 152 between them.
  const std::string expected =
      title.banner_block() + "Annual Summary for Watershed in year    2 of simulation\n\n" +
      columns({{1, "UNIT"},
               {41, "PERCO"},
               {50, "TILE"},
               {81, "WATER"},
               {91, "SED"},
               {99, "NO3"},
               {107, "NO3"},
               {115, "NO3"},
               {123, "NO3"},
               {134, "N"},
               {142, "P"},
               {150, "P"}}) +
      "\n" +
      columns({{1, "TIME"},    {10, "PREC"},     {18, "SURQ"},     {26, "LATQ"},     {35, "GWQ"},
               {42, "LATE"},   {53, "Q"},        {59, "SW"},       {68, "ET"},       {75, "PET"},
               {81, "YIELD"},  {89, "YIELD"},    {98, "SURQ"},     {106, "LATQ"},    {114, "PERC"},
               {122, "CROP"},  {128, "ORGANIC"}, {136, "SOLUBLE"}, {144, "ORGANIC"}, {152, "TILENO3"}}) +
      "\n" +
      columns({{10, "(mm)"},
               {18, "(mm)"},
               {26, "(mm)"},
               {34, "(mm)"},
               {42, "(mm)"},
               {50, "(mm)"},
               {58, "(mm)"},
               {66, "(mm)"},
               {74, "(mm)"},
               {82, "(mm)"},
               {90, "(mm)"},
               {97, "------------------(kg nutrien"},
               {152, "(kg/ha)"},
               {186, "t/ha)--------------------"}}) +
      "\n";
  // The whole file is compared, so missing trailing text, extra blanks or a second heading also
  // fail the test.
  EXPECT_EQ(r.text(m.io.output_std), expected);
}

// Which file the year heading goes to in each run.
TEST(WatershedSummary, YearHeadingOfEachRun) {
  // The first case has isproj = 1 as well, which shows that run 1 writes to the first file
  // whatever that flag says. For run 2 the flag decides between the second file and no heading at
  // all.
  struct Case {
    int iscen, isproj;
    bool first, second;
  } cases[] = {{1, 1, true, false}, {2, 1, false, true}, {2, 0, false, false}, {3, 2, false, false}};
  for (const Case& c : cases) {
    // A fresh model for each case keeps the text of one run from being counted as output of the
    // next.
    ReportModel r("std3_runs");
    Model& m = *r.m;
    m.iscen = c.iscen;
    m.isproj = c.isproj;
    std3(m);
    // Only the presence of text matters here; the wording is pinned by the YearHeading test. The
    // two numbers in the failure message identify the case.
    EXPECT_EQ(!r.text(m.io.output_std).empty(), c.first) << c.iscen << " " << c.isproj;
    EXPECT_EQ(!r.text(m.io.output2_std).empty(), c.second) << c.iscen << " " << c.isproj;
  }
}

// A labelled value of the basin blocks: the text from column `col`, the
// value in w columns with d decimals, the unit text.
struct Row {
  // The label carries its own blanks on both sides of the equals sign, because the spacing differs
  // from row to row and counts in the comparison.
  const char* text;
  double value;
  int w, d;
  // Any blank between the value and the unit belongs to this string; it is empty for rows that
  // print no unit.
  const char* unit;
};

// Columns count from 1, and `col` must be at least 1 because `col - 1` is unsigned and would wrap
// around at 0. For example, column 15 with "PRECIP = ", 1.5, width 8 and one decimal gives 14
// blanks, the label, "     1.5" and the unit.
std::string rows(std::size_t col, const std::vector<Row>& list) {
  std::string s;
  for (const Row& r : list) s += blanks(col - 1) + r.text + fixed(r.value, r.w, r.d) + r.unit + "\n";
  return s;
}

// Three HRUs: the first irrigated with two crops, the second bare and
// irrigated by no more than 0.0001 mm, the third with eight crops; every
// table entry and watershed value distinct.
struct Summary {
  // Members are initialized in declaration order: the fixture first, then the reference into it,
  // then the title that takes the reference. Moving this member below the other two would make
  // them use a model that does not exist yet.
  ReportModel r{"stdaa", 2, 2, 8};
  Model& m = *r.m;
  RunTitle title{m};
  Summary() {
    m.aairr(1) = 12.5f;
    m.irn(1) = 2;
    // This volume sits on the threshold, and the expected table has no row for HRU 2 even though
    // it has one application. The volume decides whether an HRU is listed, not the count in irn.
    m.aairr(2) = 0.0001f;
    m.irn(2) = 1;
    m.cpnm(4) = "MAIZ";
    m.cpnm(9) = "SOYB";
    // HRU 2 gets no crop count, and its expected plant line says BARE. For the other HRUs,
    // idplrot(k, j) gives the crop number under which cpnm holds the name, so the first crop of
    // HRU 1 leads through 4 to MAIZ.
    m.mcrhru(1) = 2;
    m.idplrot(1, 1) = 4;
    m.yldn(1, 1) = 8500.5f;
    m.bio_aahv(1, 1) = 15000;
    m.idplrot(2, 1) = 9;
    m.yldn(2, 1) = 2800;
    m.bio_aahv(2, 1) = 6000.5f;
    m.mcrhru(3) = 8;
    // Eight crops are more than the six groups that fit on a plant line, so this HRU forces a line
    // break. The three-letter names also show the padding to four characters.
    for (int k = 1; k <= 8; ++k) {
      m.cpnm(100 + k) = "CR" + std::to_string(k);
      m.idplrot(k, 3) = 100 + k;
      m.yldn(k, 3) = 100.0f * static_cast<float>(k);
      m.bio_aahv(k, 3) = 1000.0f * static_cast<float>(k);
    }
    // Thirteen characters, of which the HRU table prints the first eight, "SILTLOAM"; the shorter
    // names of the other soils are padded to eight.
    m.snam(1) = "SILTLOAM-CROP";
    m.snam(2) = "LOAM";
    m.snam(3) = "SAND";
    for (int j = 1; j <= 3; ++j) {
      // The value tells both the entry and the HRU: entry 22 of HRU 3 is 222. A report that picks
      // the wrong entry or the wrong HRU therefore prints a visibly different number.
      for (int k = 1; k <= 73; ++k) m.hruaao(k, j) = static_cast<float>(k + 100 * (j - 1));
      m.cn2(j) = 60.5f + static_cast<float>(j);
      m.sol_sumfc(j) = 100.25f * static_cast<float>(j);
      m.usle_ls(j) = 0.5f * static_cast<float>(j);
      m.sumix(j) = 0.25f * static_cast<float>(j);
      m.bio_aams(j) = 5.5f * static_cast<float>(j);
      m.yldaa(j) = 2.5f * static_cast<float>(j);
    }
    // With c no greater than 8, no two cells share a value: month 3, column 2 holds 32 and month
    // 12, column 8 holds 128. Swapped months or columns cannot go unnoticed.
    for (int mon = 1; mon <= 12; ++mon)
      for (int c = 1; c <= 8; ++c) m.wshd_aamon(mon, c) = static_cast<float>(10 * mon + c);
    // aa() repeats this formula for the expected text, so the two must change together.
    for (int k = 1; k <= 113; ++k) m.wshdaao(k) = static_cast<float>(k) + 0.5f;

    // The watershed scalars, numbered in the order they are printed.
    real* scalars[] = {&m.wshd_wstrs,  &m.wshd_tstrs,  &m.wshd_nstrs,  &m.wshd_pstrs,  &m.wshd_astrs,
                       &m.wshd_sepmm,  &m.spadyo,      &m.spadyev,     &m.spadysp,     &m.spadyosp,
                       &m.wshd_ptile,  &m.wshd_pinlet, &m.wshd_plch,   &m.wshd_pup,    &m.wshd_pal,
                       &m.wshd_pas,    &m.wshd_ftotn,  &m.wshd_ftotp,  &m.wshd_fixn,   &m.wshd_dnit,
                       &m.wshd_hmn,    &m.wshd_rwn,    &m.wshd_hmp,    &m.wshd_rmn,    &m.wshd_rmp,
                       &m.wshd_raino3, &m.basno3i,     &m.basno3f,     &m.basorgni,    &m.basorgnf,
                       &m.basminpi,    &m.basminpf,    &m.basorgpi,    &m.basorgpf,    &m.wshd_fno3,
                       &m.wshd_fnh3,   &m.wshd_forgn,  &m.wshd_fminp,  &m.wshd_forgp,  &m.wshd_yldn,
                       &m.wshd_yldp,   &m.wshd_voln,   &m.wshd_nitn,   &m.sno3up,      &m.sdiegropq,
                       &m.sdiegrolpq,  &m.sdiegrops,   &m.sdiegrolps,  &m.sbactrop,    &m.sbactrolp,
                       &m.sbactsedp,   &m.sbactsedlp,  &m.sbactlchp,   &m.sbactlchlp,  &m.wshd_sepno3,
                       &m.wshd_sepnh3, &m.wshd_seporgn, &m.wshd_sepfon, &m.wshd_seporgp, &m.wshd_sepfop,
                       &m.wshd_sepsolp, &m.wshd_sepbod};
    // The counter is raised before it is used, so the first scalar gets 201.5 and the 62nd gets
    // 262.5. scalar(n) relies on the position in the list: a pointer inserted in the middle shifts
    // the number of every later one, and the calls in summary() and septic() must follow.
    int n = 0;
    for (real* v : scalars) *v = 200.5f + static_cast<float>(++n);
  }
  // The value of the n-th scalar above.
  static double scalar(int n) { return 200.5 + n; }
  // Expected value of entry k of wshdaao, so aa(39), the snowfall, is 39.5.
  static double aa(int k) { return k + 0.5; }

  // The name must arrive already padded to four characters, since nothing is padded here; plants()
  // passes "CR1 " for that reason.
  std::string crop_group(const char* name, double yld, double bio) const {
    return std::string(name) + "  Yld =" + fixed(yld, 8, 1) + " BIOM = " + fixed(bio, 8, 1);
  }

  // The septic loads are kept apart from summary() because in later runs they go to a different
  // file from the rest, or are written alone.
  std::string septic() const {
    return rows(20, {{"NITRATE SEPTIC = ", scalar(55), 12, 2, " (kg/ha)"},
                     {"AMMONIA SEPTIC = ", scalar(56), 12, 2, " (kg/ha)"},
                     {"ORG N SEPTIC = ", scalar(57), 12, 2, " (kg/ha)"},
                     {"FRESH ORGN SEPTIC = ", scalar(58), 12, 2, " (kg/ha)"},
                     {"ORG P SEPTIC = ", scalar(59), 12, 2, " (kg/ha)"},
                     {"FRESH ORGP SEPTIC = ", scalar(60), 12, 2, " (kg/ha)"},
                     {"SOL P SEPTIC = ", scalar(61), 12, 2, " (kg/ha)"},
                     {"BOD SEPTIC = ", scalar(62), 12, 2, " (kg/ha)"}});
  }

  // Everything before the septic loads; `plants` holds the plant lines.
  std::string summary(const std::string& plants) const {
    // The blocks are joined in the order of the report: irrigation, plants, HRU table, monthly
    // values, stress days, water balance, nutrients and bacteria. The plant lines come from the
    // caller because their form depends on the run.
    std::string s = title.banner_block() + "    FINAL VALUES\n\n";
    // The table has one row, for HRU 1 with its 2 applications and 12.500 mm. The two line ends in
    // front belong to this block and vanish with it when nothing is irrigated.
    s += "\n\n" + columns({{21, "IRRIGATION - AVE. ANNUAL"}}) + "\n" +
         columns({{14, "HRU"}, {27, "NO.OF "}, {44, "VOLUME"}}) + "\n" +
         columns({{14, "NO."}, {24, "APPLICATIONS"}, {42, "APPLIED(MM)"}}) + "\n\n" + blanks(11) + "     1" +
         blanks(9) + "   2" + blanks(13) + "  12.500\n";
    s += title.banner_block() + blanks(44) + "Average Plant Values (kg/ha)\n\n" + plants;

    s += "\n    HRU STATISTICS\n\n" + blanks(16) + "AVE ANNUAL VALUES\n\n" +
         columns({{1, "   HRU"},       {8, " SUB"},      {14, "SOIL"},      {25, "AREAkm2"},  {36, "CN"},
                  {43, "AWCmm"},       {51, "USLE_LS"},  {60, "IRRmm"},     {67, "AUTONkh "}, {75, "AUTOPkh "},
                  {84, "MIXEF"},       {90, "PRECmm"},   {97, "SURQGENmm"}, {109, "GWQmm"},   {118, "ETmm"},
                  {125, "SEDth "},     {132, "NO3kgh "}, {140, "ORGNkgh "}, {148, "BIOMth"},  {157, "YLDth"},
                  {164, "SURQmm"}}) +
         "\n";
    // The areas are written out as text because the report prints them without a zero before the
    // point, which printf formats do not produce.
    const char* soils[] = {"SILTLOAM", "LOAM    ", "SAND    "};
    const char* areas[] = {".500E+00", ".100E+01", ".150E+01"};
    for (int j = 1; j <= 3; ++j) {
      const double o = 100.0 * (j - 1);  // the HRU's offset in its table
      // The 17 values follow the headings from CN to SURQmm. Terms with `2 * o` carry the HRU's
      // offset twice, as the sum of two table entries does: the groundwater column of HRU 2 is 11
      // + 200 = 211, and its nitrate column is 75 + 200 = 275.
      const double v[17] = {60.5 + j,   100.25 * j, 0.5 * j, 22 + o, 28 + o,        29 + o,  0.25 * j, 1 + o, 19 + o,
                            11 + 2 * o, 12 + o,     14 + o,  75 + 2 * o, 35 + o, 5.5 * j, 2.5 * j, 4 + o};
      // With no decimals, fixed() prints plain integers without a point. HRUs 1 and 2 lie in
      // subbasin 1 and HRU 3 in subbasin 2, as in the plant lines.
      s += fixed(j, 7, 0) + fixed(j == 3 ? 2 : 1, 4, 0) + "   " + soils[j - 1] + "   " + areas[j - 1];
      for (double x : v) s += fixed(x, 8, 2);
      s += "\n";
    }

    s += "\n\n\n" + columns({{17, "AVE MONTHLY BASIN VALUES"}}) + "\n" +
         columns({{20, "SNOW"}, {46, "WATER"}, {66, "SED"}}) + "\n" +
         columns({{3, "MON"},
                  {11, "RAIN"},
                  {20, "FALL"},
                  {27, "SURF Q"},
                  {37, "LAT Q"},
                  {46, "YIELD"},
                  {58, "ET"},
                  {64, "YIELD"},
                  {75, "PET"}}) +
         "\n" +
         columns({{11, "(MM)"},
                  {20, "(MM)"},
                  {29, "(MM)"},
                  {38, "(MM)"},
                  {47, "(MM)"},
                  {56, "(MM)"},
                  {63, "(T/HA)"},
                  {74, "(MM)"}}) +
         "\n";
    for (int mon = 1; mon <= 12; ++mon) {
      s += fixed(mon, 5, 0);
      // This repeats the formula that filled wshd_aamon, so month 3 starts with 31.00 in nine
      // columns.
      for (int c = 1; c <= 8; ++c) s += fixed(10 * mon + c, 9, 2);
      s += "\n";
    }

    // These labels begin with a blank of their own, so the text starts one column to the right of
    // column 15. No unit follows the values.
    s += "\n" + blanks(4) + " AVE ANNUAL BASIN STRESS DAYS\n" +
         rows(15, {{" WATER STRESS DAYS = ", scalar(1), 8, 2, ""},
                   {" TEMPERATURE STRESS DAYS = ", scalar(2), 8, 2, ""},
                   {" NITROGEN STRESS DAYS = ", scalar(3), 8, 2, ""},
                   {" PHOSPHORUS STRESS DAYS = ", scalar(4), 8, 2, ""},
                   {" AERATION STRESS DAYS = ", scalar(5), 8, 2, ""}});

    // The rows do not follow the numbering of wshdaao, so each one names its entry: snowfall is
    // entry 39 and comes second. Blanks around the equals signs and before the units vary and are
    // part of the expected bytes, as in the PET row, where the unit touches the value.
    s += title.banner_block() + blanks(9) + "AVE ANNUAL BASIN VALUES\n\n" +
         rows(15, {{"PRECIP = ", aa(1), 8, 1, " MM"},
                   {"SNOW FALL =", aa(39), 8, 2, " MM"},
                   {"SNOW MELT = ", aa(36), 8, 2, " MM"},
                   {"SUBLIMATION = ", aa(37), 8, 2, " MM"},
                   {"SURFACE RUNOFF Q = ", aa(3), 8, 2, " MM"},
                   {"LATERAL SOIL Q =", aa(4), 8, 2, " MM"},
                   {"TILE Q = ", aa(109), 8, 2, " MM"},
                   {"GROUNDWATER (SHAL AQ) Q = ", aa(104), 8, 2, " MM"},
                   {"GROUNDWATER (DEEP AQ) Q = ", aa(113), 8, 2, " MM"},
                   {"REVAP (SHAL AQ => SOIL/PLANTS) =", aa(105), 8, 2, " MM"},
                   {"DEEP AQ RECHARGE = ", aa(106), 8, 2, " MM"},
                   {"TOTAL AQ RECHARGE =", aa(107), 8, 2, " MM"},
                   {"TOTAL WATER YLD = ", aa(6), 8, 2, " MM"},
                   {"PERCOLATION OUT OF SOIL =", aa(5), 8, 2, " MM"},
                   {"ET = ", aa(7), 8, 1, " MM"},
                   {"PET = ", aa(108), 8, 1, "MM"},
                   {"TRANSMISSION LOSSES = ", aa(38), 8, 2, " MM"},
                   {"SEPTIC INFLOW = ", scalar(6), 10, 2, " MM"},
                   {"TOTAL SEDIMENT LOADING =  ", aa(12), 8, 3, " T/HA"},
                   {"TILE FROM IMPOUNDED WATER =  ", scalar(7), 8, 3, " (MM)"},
                   {"EVAPORATION FROM IMPOUNDED WATER =  ", scalar(8), 8, 3, " (MM)"},
                   {"SEEPAGE INTO SOIL FROM IMPOUNDED WATER = ", scalar(9), 8, 3, " (MM)"},
                   {"OVERFLOW FROM IMPOUNDED WATER = ", scalar(10), 8, 3, " (MM)"}});

    // The field widths change between 8, 9, 10 and 12 within this block, so they cannot be made
    // uniform. Final nitrate, 228.5, comes out as five blanks and "228.500" in 12 columns, while
    // initial nitrate, 227.5, has three blanks in 10.
    s += title.banner_block() + blanks(14) + "AVE ANNUAL BASIN VALUES\n\n\n" + blanks(14) + "NUTRIENTS\n" +
         rows(20, {{"ORGANIC N =  ", aa(40), 8, 3, " (KG/HA)"},
                   {"ORGANIC P =  ", aa(41), 8, 3, " (KG/HA)"},
                   {"NO3 YIELD (SQ) =  ", aa(42), 8, 3, " (KG/HA)"},
                   {"NO3 YIELD (LAT) = ", aa(45), 8, 3, " (KG/HA)"},
                   {"NO3 YIELD (TILE) = ", aa(111), 8, 3, " (KG/HA)"},
                   {"SOLP YIELD (TILE) = ", scalar(11), 8, 3, "(KG/HA)"},
                   {"SOLP YIELD (SURF INLET RISER) = ", scalar(12), 8, 3, " (KG/HA)"},
                   {"SOL P YIELD = ", aa(43), 8, 3, " (KG/HA)"},
                   {"NO3 LEACHED =  ", aa(46), 8, 3, " (KG/HA)"},
                   {"P LEACHED =  ", scalar(13), 8, 3, " (KG/HA)"},
                   {"N UPTAKE =  ", aa(44), 8, 3, " (KG/HA)"},
                   {"P UPTAKE = ", scalar(14), 8, 3, " (KG/HA)"},
                   {"NO3 YIELD (GWQ) =  ", aa(110), 8, 3, " (KG/HA)"},
                   {"ACTIVE TO SOLUTION P FLOW =  ", scalar(15), 12, 3, " (KG/HA)"},
                   {"ACTIVE TO STABLE P FLOW =  ", scalar(16), 12, 3, " (KG/HA)"},
                   {"N FERTILIZER APPLIED = ", scalar(17), 9, 3, " (KG/HA)"},
                   {"P FERTILIZER APPLIED = ", scalar(18), 9, 3, " (KG/HA)"},
                   {"N FIXATION = ", scalar(19), 9, 3, " (KG/HA)"},
                   {"DENITRIFICATION = ", scalar(20), 9, 3, " (KG/HA)"},
                   {"HUMUS MIN ON ACTIVE ORG N =  ", scalar(21), 8, 3, " (KG/HA)"},
                   {"ACTIVE TO STABLE ORG N =  ", scalar(22), 8, 3, " (KG/HA)"},
                   {"HUMUS MIN ON ACTIVE ORG P = ", scalar(23), 8, 3, " (KG/HA)"},
                   {"MIN FROM FRESH ORG N = ", scalar(24), 8, 3, " (KG/HA)"},
                   {"MIN FROM FRESH ORG P = ", scalar(25), 8, 3, " (KG/HA)"},
                   {"NO3 IN RAINFALL =  ", scalar(26), 8, 3, " (KG/HA)"},
                   {"INITIAL NO3 IN SOIL =  ", scalar(27), 10, 3, " (KG/HA)"},
                   {"FINAL NO3 IN SOIL =  ", scalar(28), 12, 3, " (KG/HA)"},
                   {"INITIAL ORG N IN SOIL =  ", scalar(29), 10, 3, " (KG/HA)"},
                   {"FINAL ORG N IN SOIL =  ", scalar(30), 12, 3, " (KG/HA)"},
                   {"INITIAL MIN P IN SOIL =  ", scalar(31), 10, 3, " (KG/HA)"},
                   {"FINAL MIN P IN SOIL =  ", scalar(32), 12, 3, " (KG/HA)"},
                   {"INITIAL ORG P IN SOIL =  ", scalar(33), 10, 3, " (KG/HA)"},
                   {"FINAL ORG P IN SOIL =  ", scalar(34), 10, 3, " (KG/HA)"},
                   {"NO3 IN FERT =  ", scalar(35), 8, 3, " (KG/HA)"},
                   {"AMMONIA IN FERT =  ", scalar(36), 8, 3, " (KG/HA)"},
                   {"ORG N IN FERT =  ", scalar(37), 8, 3, " (KG/HA)"},
                   {"MINERAL P IN FERT =  ", scalar(38), 8, 3, " (KG/HA)"},
                   {"ORG P IN FERT =  ", scalar(39), 8, 3, " (KG/HA)"},
                   {"N REMOVED IN YIELD =  ", scalar(40), 8, 3, " (KG/HA)"},
                   {"P REMOVED IN YIELD =  ", scalar(41), 8, 3, " (KG/HA)"},
                   {"AMMONIA VOLATILIZATION =  ", scalar(42), 8, 3, " (KG/HA)"},
                   {"AMMONIA NITRIFICATION = ", scalar(43), 10, 3, " (KG/HA)"},
                   {"NO3 EVAP-LAYER 2 TO 1 = ", scalar(44), 8, 3, ""}});

    // A blank line stands before and after the bacteria rows. The closing one is the end of
    // summary(), so in the first run the septic rows follow it directly.
    s += "\n" + rows(20, {{"DIE-GRO P Q =  ", scalar(45), 8, 1, " (No/HA)"},
                          {"DIE-GRO LP Q =  ", scalar(46), 8, 1, " (No/HA)"},
                          {"DIE-GRO P SED = ", scalar(47), 8, 1, " (No/HA)"},
                          {"DIE-GRO LP SED = ", scalar(48), 8, 1, " (No/HA)"},
                          {"BACT P RUNOFF = ", scalar(49), 8, 1, " (No/HA)"},
                          {"BACT LP RUNOFF = ", scalar(50), 8, 1, " (No/HA)"},
                          {"BACT P SEDIMENT = ", scalar(51), 8, 1, " (No/HA)"},
                          {"BACT LP SEDIMENT = ", scalar(52), 8, 1, " (No/HA)"},
                          {"BACT P INCORP = ", scalar(53), 8, 1, " (No/HA)"},
                          {"BACT LP INCORP = ", scalar(54), 8, 1, " (No/HA)"}}) +
         "\n";
    return s;
  }

  // The plant lines of the first summary: six crop groups to a line.
  std::string plants() const {
    std::string hru3 = "  HRU       3 SUB   2 ";
    for (int k = 1; k <= 8; ++k) {
      // The seventh group starts a new line at the first column, without repeating the HRU and
      // without the two blanks that separate groups on the same line.
      if (k == 7) hru3 += "\n";
      else if (k > 1) hru3 += "  ";
      const std::string name = "CR" + std::to_string(k) + " ";
      hru3 += crop_group(name.c_str(), 100.0 * k, 1000.0 * k);
    }
    // The bare HRU gets neither a subbasin number nor crop groups, only the word BARE.
    return "  HRU       1 SUB   1 " + crop_group("MAIZ", 8500.5, 15000) + "  " + crop_group("SOYB", 2800, 6000.5) +
           "\n  HRU       2 BARE\n" + hru3 + "\n";
  }
};

TEST(WatershedSummary, AverageAnnualSummaryOfTheFirstRun) {
  Summary s;
  Model& m = s.m;
  stdaa(m);
  // In the first run the septic loads follow the summary in the same file.
  EXPECT_EQ(s.r.text(m.io.output_std), s.summary(s.plants()) + s.septic());
  EXPECT_TRUE(s.r.text(m.io.output2_std).empty());
}

// The second run of a projection writes its summary, with the short
// plant lines, to the second file and its septic loads to the first; a
// later forecast cycle writes its septic loads only.
TEST(WatershedSummary, AverageAnnualSummaryOfLaterRuns) {
  {
    Summary s;
    Model& m = s.m;
    m.iscen = 2;
    m.isproj = 1;
    stdaa(m);
    // The short form drops the subbasin and the yield and biomass labels, leaving the name and two
    // values of eight columns each. It still breaks after six groups.
    std::string hru3 = " HRU      3 ";
    for (int k = 1; k <= 8; ++k) {
      if (k == 7) hru3 += "\n";
      else if (k > 1) hru3 += "  ";
      hru3 += "CR" + std::to_string(k) + " " + fixed(100.0 * k, 8, 1) + fixed(1000.0 * k, 8, 1);
    }
    // The line of the bare HRU keeps the long form here too, with two blanks in front and the
    // number in eight columns.
    const std::string plants = " HRU      1 MAIZ  8500.5 15000.0  SOYB  2800.0  6000.5\n  HRU       2 BARE\n" + hru3 + "\n";
    EXPECT_EQ(s.r.text(m.io.output2_std), s.summary(plants));
    EXPECT_EQ(s.r.text(m.io.output_std), s.septic());
  }
  {
    Summary s;
    Model& m = s.m;
    m.iscen = 3;
    stdaa(m);
    // The second call must append the same block again, which shows that the file is not started
    // anew and that the septic values are not changed by printing them.
    stdaa(m);
    EXPECT_EQ(s.r.text(m.io.output_std), s.septic() + s.septic());
    EXPECT_TRUE(s.r.text(m.io.output2_std).empty());
  }
}

// Without irrigation there is no irrigation block.
TEST(WatershedSummary, NoIrrigationBlockWithoutIrrigation) {
  Summary s;
  Model& m = s.m;
  // The application counts stay at 2 and 1, so zero volumes alone must be enough to suppress the
  // block.
  m.aairr(1) = 0;
  m.aairr(2) = 0;
  stdaa(m);
  const auto l = lines_of(s.r.text(m.io.output_std));
  // The banner takes the first six lines, 0 to 5, which puts the heading at index 6. With an
  // irrigation block, index 8 would be one of its leading blank lines.
  EXPECT_EQ(l[6], "    FINAL VALUES");
  EXPECT_EQ(l[7], "");
  EXPECT_EQ(l[8], "1");  // the plant block's banner follows
  for (const std::string& line : l) EXPECT_EQ(line.find("IRRIGATION"), std::string::npos);

}

// The average-annual pesticide summary: the conversion to mg/ha, the name
// cut to 16 characters, and what is left on the plants and in the soil
// of the HRUs with pesticides.
struct Pesticides {
  ReportModel r{"pestw"};
  Model& m = *r.m;
  Pesticides() {
    // The slot and the pesticide number differ here, so a report that looked up the name by slot
    // would miss it. The name has 17 characters and loses its last one in print.
    m.npno(1) = 11;
    m.pname(11) = "METOLACHLOR-LONGN";
    m.npno(2) = 2;
    m.pname(2) = "ATRAZINE";
    // Amounts applied and decayed are scaled by a million for the report: 1.5 is printed as
    // 1500000.0000.
    m.wshd_pstap(1) = 1.5f;
    m.wshd_pstdg(1) = 0.75f;
    // Entries 1 and 2, the dissolved and sorbed runoff, are printed as they stand, while entries 3
    // and 4, leaching and lateral flow, are scaled by a million like the applied amount.
    m.wpstaao(1, 1) = 1500.5f;
    m.wpstaao(1, 2) = 20.25f;
    m.wpstaao(1, 3) = 0.5f;
    m.wpstaao(1, 4) = 0.25f;
    // The area fractions add up to 1 and weight each HRU's remaining pesticide in the final
    // amounts.
    m.hru_dafr(1) = 0.25f;
    m.hru_dafr(2) = 0.25f;
    m.hru_dafr(3) = 0.5f;
    m.hrupest(1) = 1;
    m.hrupest(3) = 1;
    // On the plants the expected amount is 0.5 x 0.25 from HRU 1 plus 0.25 x 0.5 from HRU 3,
    // together 0.25, printed as 0.25e6. Counting the unflagged HRU 2 would add 8 x 0.25 = 2.
    m.plt_pst(1, 1) = 0.5f;
    m.plt_pst(1, 2) = 8;  // an HRU without the pesticide flag
    m.sol_pst(1, 2, 1) = 8;
    m.plt_pst(1, 3) = 0.25f;
    // The indices are pesticide, HRU and layer. The soil amount is (1 + 0.5) x 0.25 plus (0.5 +
    // 0.25) x 0.5, together 0.75, printed as 0.75e6. The third layer of HRU 3 would add another 50
    // if it were read.
    m.sol_pst(1, 1, 1) = 1;
    m.sol_pst(1, 1, 2) = 0.5f;
    m.sol_pst(1, 3, 1) = 0.5f;
    m.sol_pst(1, 3, 2) = 0.25f;
    m.sol_pst(1, 3, 3) = 100;  // below the HRU's two layers
  }
  // The amounts are passed in printing order and already in the printed unit; the heading holds
  // the number, the colon and the name padded or cut to 16 characters.
  std::string block(const std::string& heading, double ap, double dg, double surq, double sed, double leach,
                    double lat, double plant, double ground) const {
    const std::string c = blanks(19);
    return "\nAVERAGE ANNUAL PESTICIDE SUMMARY DATA, PESTICIDE #" + heading + "\n" + c + "APPLIED = " +
           fixed(ap, 15, 4) + " mg/ha\n" + c + "DECAYED = " + fixed(dg, 15, 4) + " mg/ha\n" + c +
           "IN SURFACE RUNOFF ENTERING STREAM (DISSOLVED) = " + fixed(surq, 15, 4) + " mg/ha\n" + c +
           "IN SURFACE RUNOFF ENTERING STREAM (SORBED) = " + fixed(sed, 15, 4) + " mg/ha\n" + c +
           "LEACHED OUT OF SOIL PROFILE = " + fixed(leach, 15, 4) + " mg/ha\n" + c +
           "IN LATERAL FLOW ENTERING STREAM = " + fixed(lat, 15, 4) + " mg/ha\n\n" + c +
           "FINAL AMOUNT OF PESTICIDE ON PLANT = " + fixed(plant, 15, 4) + " mg/ha\n" + c +
           "FINAL AMOUNT OF PESTICIDE IN GROUND = " + fixed(ground, 15, 4) + " mg/ha\n";
  }
};

TEST(PesticideSummary, BlockOfEachPesticide) {
  Pesticides p;
  Model& m = p.m;
  pestw(m);
  // Blocks follow the slots, so number 11 comes before number 2. The second pesticide has no
  // amounts and still gets a full block of zeros.
  EXPECT_EQ(p.r.text(m.io.output_std),
            p.block(" 11: METOLACHLOR-LONG", 1.5e6, 0.75e6, 1500.5, 20.25, 0.5e6, 0.25e6, 0.25e6, 0.75e6) +
                p.block("  2: ATRAZINE        ", 0, 0, 0, 0, 0, 0, 0, 0));
  // The conversion is made in the model itself, so code that runs after pestw finds the scaled
  // values there.
  EXPECT_FLOAT_EQ(m.wpstaao(1, 3), 0.5e6f);
}

TEST(PesticideSummary, FilesOfEachRun) {
  // The conversion does not depend on whether the run writes: the forecast cycle scales the
  // amounts without printing them. With npmx = 0 neither happens, although the pesticide data are
  // set.
  struct Case {
    const char* what;
    int iscen, isproj, npmx;
    bool first, second, converted;
  } cases[] = {
      {"second run of a projection", 2, 1, 2, false, true, true},
      {"later forecast cycle: converted, not written", 2, 0, 2, false, false, true},
      {"no simulated pesticides", 1, 0, 0, false, false, false},
  };
  for (const Case& c : cases) {
    Pesticides p;
    Model& m = p.m;
    m.iscen = c.iscen;
    m.isproj = c.isproj;
    m.npmx = c.npmx;
    pestw(m);
    EXPECT_EQ(!p.r.text(m.io.output_std).empty(), c.first) << c.what;
    EXPECT_EQ(!p.r.text(m.io.output2_std).empty(), c.second) << c.what;
    // One applied amount and one entry of wpstaao are checked, because both tables are scaled in
    // place.
    EXPECT_FLOAT_EQ(m.wshd_pstap(1), c.converted ? 1.5e6f : 1.5f) << c.what;
    EXPECT_FLOAT_EQ(m.wpstaao(1, 4), c.converted ? 0.25e6f : 0.25f) << c.what;
    // Dissolved runoff keeps its value in all three cases, including those that convert the other
    // amounts.
    EXPECT_FLOAT_EQ(m.wpstaao(1, 1), 1500.5f) << c.what;
  }
}

}  // namespace
}  // namespace ws

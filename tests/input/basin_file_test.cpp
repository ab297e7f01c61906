// The basin parameter file reader.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "basin_file_fixture.h"
#include "common/input_error.h"
#include "input/input.h"
#include "state/model.h"

namespace ws {
namespace {

// Where each value of the basin file stands.
struct RealLine {
  int line;
  real Model::*v;
};
struct IntLine {
  int line;
  integer Model::*v;
  int value;  // the value the test file gives: a valid switch that is not the start value
};

const RealLine kRealLines[] = {
    {4, &Model::sftmp},           {5, &Model::smtmp},          {6, &Model::smfmx},
    {7, &Model::smfmn},           {8, &Model::timp},           {9, &Model::snocovmx},
    {10, &Model::sno50cov},       {15, &Model::evlai},         {16, &Model::ffcb},
    {20, &Model::surlag_bsn},     {21, &Model::adj_pkr},       {22, &Model::prf_bsn},
    {23, &Model::spcon_bsn},      {24, &Model::spexp_bsn},     {26, &Model::rcn_sub_bsn},
    {27, &Model::cmn_bsn},        {28, &Model::n_updis},       {29, &Model::p_updis},
    {30, &Model::nperco_bsn},     {31, &Model::pperco_bsn},    {32, &Model::phoskd_bsn},
    {33, &Model::psp_bsn},        {34, &Model::rsdco},         {36, &Model::percop},
    {40, &Model::wdpq},           {41, &Model::wgpq},          {42, &Model::wdlpq},
    {43, &Model::wglpq},          {44, &Model::wdps},          {45, &Model::wgps},
    {46, &Model::wdlps},          {47, &Model::wglps},         {48, &Model::bactkdq},
    {49, &Model::thbact},         {50, &Model::wof_p},         {51, &Model::wof_lp},
    {52, &Model::wdpf},           {53, &Model::wgpf},          {54, &Model::wdlpf},
    {55, &Model::wglpf},          {59, &Model::msk_co1},       {60, &Model::msk_co2},
    {61, &Model::msk_x},          {65, &Model::trnsrch},       {66, &Model::evrch},
    {69, &Model::cncoef},         {70, &Model::cdn_bsn},       {71, &Model::sdnco_bsn},
    {72, &Model::bact_swf},       {73, &Model::bactmx},        {74, &Model::bactminlp},
    {75, &Model::bactminp},       {76, &Model::wdlprch},       {77, &Model::wdprch},
    {78, &Model::wdlpres},        {79, &Model::wdpres},        {80, &Model::tb_adj},
    {81, &Model::depimp_bsn},     {82, &Model::ddrain_bsn},    {83, &Model::tdrain_bsn},
    {84, &Model::gdrain_bsn},     {85, &Model::cn_froz},       {86, &Model::dorm_hr},
    {87, &Model::smxco},          {88, &Model::fixco},         {89, &Model::nfixmx},
    {90, &Model::anion_excl_bsn}, {91, &Model::ch_onco_bsn},   {92, &Model::ch_opco_bsn},
    {93, &Model::hlife_ngw_bsn},  {95, &Model::bc1_bsn},       {96, &Model::bc2_bsn},
    {97, &Model::bc3_bsn},        {98, &Model::bc4_bsn},       {99, &Model::decr_min},
    {101, &Model::rsd_covco},     {102, &Model::vcrit},        {104, &Model::res_stlr_co},
    {105, &Model::bf_flg},        {107, &Model::uhalpha},      {111, &Model::eros_spl},
    {112, &Model::rill_mult},     {113, &Model::eros_expo},    {115, &Model::c_factor},
    {116, &Model::ch_d50},        {117, &Model::sig_g},        {118, &Model::re_bsn},
    {119, &Model::sdrain_bsn},    {120, &Model::drain_co_bsn}, {121, &Model::pc_bsn},
    {122, &Model::latksatf_bsn},  {126, &Model::iabstr},       {128, &Model::r2adj_bsn},
    {129, &Model::sstmaxd_bsn},
};

const IntLine kIntLines[] = {
    {11, &Model::ipet, 3},   {18, &Model::ievent, 1},       {19, &Model::icrk, 1},
    {38, &Model::isubwq, 1}, {56, &Model::ised_det, 1},     {58, &Model::irte, 1},
    {62, &Model::ideg, 1},   {63, &Model::iwq, 2},          {67, &Model::irtpest, 1},
    {68, &Model::icn, 2},    {100, &Model::icfac, 1},       {103, &Model::czenk, 3},
    {106, &Model::iuh, 2},   {114, &Model::sed_ch, 2},      {123, &Model::itdrn, 1},
    {124, &Model::iwtdn, 1}, {125, &Model::sol_p_model, 1}, {127, &Model::iatmodep, 2},
    {130, &Model::ismax, 1}, {131, &Model::iroutunit, 1},
};

const std::set<int> kHeadingLines = {1, 2, 3, 17, 25, 35, 37, 39, 57, 94, 108, 110};

// The value the test file gives on a real line: small, positive and
// different on every line, so a value read from the wrong line shows,
// and no default replaces it.
std::string real_text(int line) { return std::to_string(line * 0.001 + 0.0001).substr(0, 6); }
real real_value(int line) { return std::strtof(real_text(line).c_str(), nullptr); }

// A complete basin file with a label after every value.
Lines basin_file() {
  Lines f;
  f.lines.assign(131, "");
  for (int k : kHeadingLines) f[k] = "Heading of line " + std::to_string(k);
  for (const RealLine& r : kRealLines)
    f[r.line] = "    " + real_text(r.line) + "    | label of line " + std::to_string(r.line);
  for (const IntLine& i : kIntLines) f[i.line] = "   " + std::to_string(i.value) + "    | switch";
  f[56] = "   1    | ISED_DET read in columns 1-4";
  f[12] = "  PET1.Dat   | PETFILE";
  f[13] = "0.81 | ESCO";
  f[14] = "0.92 | EPCO";
  f[64] = "WQ.DAT       | WWQFILE";
  f[109] = "URHD, UCOM UIDU,UTRN";
  return f;
}

class BasinFile : public InScratchDirectory {
 protected:
  // Writes the file and the potential-evapotranspiration file it names,
  // opens it as the control-file reader does, and reads it into a new
  // record.
  void read(const Lines& f) {
    m = three_hru_model();
    write("basins.bsn", f.text());
    write("pet1.dat", "potential evapotranspiration\n");
    m->io.bsn.open("basins.bsn");
    readbsn(*m);
  }
  // The test file with one line replaced.
  void read_with(int line, const std::string& text) {
    Lines f = basin_file();
    f[line] = text;
    read(f);
  }
  // The same, returning what the reader printed on standard output.
  std::string read_printing(const Lines& f) {
    ::testing::internal::CaptureStdout();
    read(f);
    return ::testing::internal::GetCapturedStdout();
  }
  std::vector<std::string> no_drain_list() const {
    std::vector<std::string> codes;
    for (const auto& c : m->lu_nodrain) {
      if (c.blank()) break;
      codes.push_back(c.str());
    }
    return codes;
  }

  std::unique_ptr<Model> m;
};

TEST_F(BasinFile, EveryLineLandsInItsVariable) {
  write("wq.dat", "title\n");
  std::string out = read_printing(basin_file());
  EXPECT_EQ(out, "");
  for (const RealLine& r : kRealLines) EXPECT_EQ((*m).*r.v, real_value(r.line)) << "line " << r.line;
  for (const IntLine& i : kIntLines) EXPECT_EQ((*m).*i.v, i.value) << "line " << i.line;
  for (int j = 1; j <= 3; ++j) {
    EXPECT_FLOAT_EQ(m->esco(j), 0.81f);
    EXPECT_FLOAT_EQ(m->epco(j), 0.92f);
  }
  EXPECT_EQ(m->petfile, "pet1.dat");
  EXPECT_EQ(no_drain_list(), (std::vector<std::string>{"URHD", "UCOM", "UIDU", "UTRN"}));
  EXPECT_FALSE(m->io.bsn.is_open());
  ASSERT_TRUE(m->io.wwq.is_open());
  EXPECT_EQ(m->io.wwq.name(), "wq.dat");
  EXPECT_FALSE(exists("czenk_profile.txt"));
}

// The values of the optional tail when the file does not reach them.
TEST_F(BasinFile, FileOfSeventyTwoLinesGivesTheTailItsDefaults) {
  Lines f = basin_file();
  f.cut(72);
  read(f);
  const struct {
    real Model::*v;
    real expected;
  } tail[] = {
      {&Model::bactmx, 10.f},         {&Model::bactminlp, 0.f},      {&Model::bactminp, 0.f},
      {&Model::wdlprch, 0.f},         {&Model::tb_adj, 0.f},         {&Model::depimp_bsn, 6000.f},
      {&Model::ddrain_bsn, 0.f},      {&Model::cn_froz, 0.000862f},  {&Model::dorm_hr, -1.f},
      {&Model::smxco, 1.f},           {&Model::fixco, 0.5f},         {&Model::nfixmx, 20.f},
      {&Model::anion_excl_bsn, 0.2f}, {&Model::ch_onco_bsn, 0.f},    {&Model::hlife_ngw_bsn, 5.f},
      {&Model::bc1_bsn, 0.1f},        {&Model::bc2_bsn, 0.1f},       {&Model::bc3_bsn, 0.02f},
      {&Model::bc4_bsn, 0.35f},       {&Model::decr_min, 0.01f},     {&Model::rsd_covco, 0.3f},
      {&Model::vcrit, 0.f},           {&Model::res_stlr_co, 0.184f}, {&Model::bf_flg, 0.f},
      {&Model::uhalpha, 1.f},         {&Model::eros_spl, 0.f},       {&Model::sig_g, 0.f},
      {&Model::drain_co_bsn, 10.f},   {&Model::latksatf_bsn, 0.f},   {&Model::iabstr, 0.f},
      {&Model::abstinit, 0.f},        {&Model::r2adj_bsn, 1.f},      {&Model::sstmaxd_bsn, 20.f},
  };
  for (const auto& t : tail) EXPECT_EQ((*m).*t.v, t.expected) << "expected " << t.expected;
  EXPECT_EQ(m->iuh, 1);
  EXPECT_EQ(m->czenk, 0);
  EXPECT_EQ(m->icfac, 0);
  EXPECT_EQ(m->sed_ch, 0);
  EXPECT_EQ(m->iroutunit, 0);
  EXPECT_TRUE(no_drain_list().empty());
  EXPECT_FALSE(exists("czenk_profile.txt"));
  // Line 72 itself was read.
  EXPECT_EQ(m->bact_swf, real_value(72));
}

// From line 73 on the file may end anywhere, headings and the no-drain
// line included: what was read stays, the rest takes its defaults.
TEST_F(BasinFile, FileMayEndAtAnyLineOfTheTail) {
  for (int last : {73, 93, 94, 107, 108, 109, 110, 130}) {
    SCOPED_TRACE("file of " + std::to_string(last) + " lines");
    Lines f = basin_file();
    f.cut(last);
    read(f);
    EXPECT_EQ(m->bactmx, real_value(73));
    EXPECT_EQ(m->hlife_ngw_bsn, last >= 93 ? real_value(93) : 5.f);
    EXPECT_EQ(m->bc1_bsn, last >= 95 ? real_value(95) : 0.1f);
    EXPECT_EQ(m->uhalpha, last >= 107 ? real_value(107) : 1.f);
    EXPECT_EQ(no_drain_list().size(), last >= 109 ? 4u : 0u);
    EXPECT_EQ(m->eros_spl, last >= 111 ? real_value(111) : 0.f);
    EXPECT_EQ(m->sstmaxd_bsn, last >= 129 ? real_value(129) : 20.f);
    EXPECT_EQ(m->iroutunit, 0);
  }
}

TEST_F(BasinFile, MissingOrMalformedLineBeforeTheTailEndsTheRun) {
  struct Case {
    const char* what;
    int cut;       // lines kept (0: all)
    int bad_line;  // line replaced by a malformed value (0: none)
    long expected_line;
  };
  const Case cases[] = {
      {"file ends after line 50", 50, 0, 51},         {"file ends after line 71", 71, 0, 72},
      {"real line holds a word", 0, 20, 20},          {"integer line holds a decimal number", 0, 18, 18},
      {"integer columns 1-4 hold a word", 0, 56, 56},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lines f = basin_file();
    if (c.bad_line == 56)
      f[56] = "  no";
    else if (c.bad_line == 18)
      f[18] = "1.5   | IEVENT";
    else if (c.bad_line)
      f[c.bad_line] = "four  | SURLAG";
    if (c.cut) f.cut(c.cut);
    try {
      read(f);
      ADD_FAILURE() << "no error";
    } catch (const InputError& e) {
      EXPECT_EQ(e.file(), "basins.bsn");
      EXPECT_EQ(e.line(), c.expected_line);
      EXPECT_NE(std::string(e.what()).find("basins.bsn, line " + std::to_string(c.expected_line)),
                std::string::npos)
          << e.what();
    }
  }
  m = three_hru_model();
  m->io.bsn.open("absent.bsn");  // the control-file reader opens a missing file as empty
  try {
    readbsn(*m);
    ADD_FAILURE() << "no error";
  } catch (const InputError& e) {
    EXPECT_EQ(e.file(), "absent.bsn");
    EXPECT_NE(std::string(e.what()).find("does not exist"), std::string::npos) << e.what();
  }
}

// A potential-evapotranspiration file that is not there ends the run when
// the basin file is read, naming the line that names it.
TEST_F(BasinFile, MissingPetFileNamesItsLine) {
  m = three_hru_model();
  write("basins.bsn", basin_file().text());
  m->io.bsn.open("basins.bsn");
  try {
    readbsn(*m);
    ADD_FAILURE() << "no error";
  } catch (const InputError& e) {
    EXPECT_EQ(std::string(e.what()), "basins.bsn, line 12: the file named here does not exist: \"pet1.dat\"");
  }
}

// A channel routing method other than variable storage (0) and
// Muskingum (1) would route no water at all.
TEST_F(BasinFile, ChannelRoutingMethodOutsideItsRangeEndsTheRun) {
  for (const char* value : {"2", "-1"}) {
    SCOPED_TRACE(value);
    try {
      read_with(58, std::string("   ") + value + "    | IRTE");
      ADD_FAILURE() << "no error";
    } catch (const InputError& e) {
      EXPECT_EQ(e.file(), "basins.bsn");
      EXPECT_EQ(e.line(), 58);
      EXPECT_EQ(e.text(), value);
      EXPECT_NE(e.problem().find("IRTE"), std::string::npos) << e.what();
    }
  }
  read_with(58, "   0    | IRTE");
  EXPECT_EQ(m->irte, 0);
}

// Values of 0 or less (below 1e-6, or 1e-6 or less, where so marked)
// take their defaults; the others are kept as read.
TEST_F(BasinFile, DefaultsReplaceNonPositiveValues) {
  const struct {
    int line;
    const char* text;
    real Model::*v;
    real expected;
  } cases[] = {
      {6, "0", &Model::smfmx, 4.5f},
      {6, "-2", &Model::smfmx, 4.5f},
      {7, "0", &Model::smfmn, 4.5f},
      {8, "0", &Model::timp, 1.f},
      {9, "-1", &Model::snocovmx, 1.f},
      {10, "0", &Model::sno50cov, 0.5f},
      {15, "0", &Model::evlai, 3.f},
      {20, "0", &Model::surlag_bsn, 4.f},
      {21, "0", &Model::adj_pkr, 1.f},
      {22, "0", &Model::prf_bsn, 1.f},
      {23, "0", &Model::spcon_bsn, 0.0001f},
      {24, "0", &Model::spexp_bsn, 1.f},
      {26, "1e-6", &Model::rcn_sub_bsn, 1.f},
      {27, "0", &Model::cmn_bsn, 0.0003f},
      {28, "0", &Model::n_updis, 20.f},
      {29, "0", &Model::p_updis, 20.f},
      {30, "0", &Model::nperco_bsn, 0.2f},
      {31, "0", &Model::pperco_bsn, 10.f},
      {32, "0", &Model::phoskd_bsn, 175.f},
      {33, "0", &Model::psp_bsn, 0.4f},
      {34, "0", &Model::rsdco, 0.05f},
      {36, "0", &Model::percop, 0.5f},
      {48, "0", &Model::bactkdq, 75.f},
      {49, "0", &Model::thbact, 1.07f},
      {61, "0", &Model::msk_x, 0.2f},
      {66, "0", &Model::evrch, 0.6f},
      {69, "0", &Model::cncoef, 1.f},
      {70, "0", &Model::cdn_bsn, 1.4f},
      {71, "0", &Model::sdnco_bsn, 1.3f},
      {72, "5e-7", &Model::bact_swf, 0.15f},
      {72, "1e-6", &Model::bact_swf, 1e-6f},
      {73, "0", &Model::bactmx, 10.f},
      {74, "-1", &Model::bactminlp, 0.f},
      {75, "-1", &Model::bactminp, 0.f},
      {81, "5e-7", &Model::depimp_bsn, 6000.f},
      {81, "1e-6", &Model::depimp_bsn, 1e-6f},
      {85, "0", &Model::cn_froz, 0.000862f},
      {87, "0", &Model::smxco, 1.f},
      {88, "0", &Model::fixco, 0.5f},
      {89, "0", &Model::nfixmx, 20.f},
      {90, "1e-6", &Model::anion_excl_bsn, 0.2f},
      {91, "1e-6", &Model::ch_onco_bsn, 0.f},
      {92, "1e-6", &Model::ch_opco_bsn, 0.f},
      {93, "1e-6", &Model::hlife_ngw_bsn, 5.f},
      {95, "0", &Model::bc1_bsn, 0.1f},
      {96, "0", &Model::bc2_bsn, 0.1f},
      {97, "0", &Model::bc3_bsn, 0.02f},
      {98, "0", &Model::bc4_bsn, 0.35f},
      {99, "1e-6", &Model::decr_min, 0.01f},
      {101, "1e-6", &Model::rsd_covco, 0.3f},
      {104, "5e-7", &Model::res_stlr_co, 0.184f},
      {104, "1e-6", &Model::res_stlr_co, 1e-6f},
      {120, "5e-7", &Model::drain_co_bsn, 10.f},
      {128, "5e-7", &Model::r2adj_bsn, 1.f},
      {128, "1e-6", &Model::r2adj_bsn, 1e-6f},
      {129, "0", &Model::sstmaxd_bsn, 20.f},
      // no default: kept as read
      {4, "-3", &Model::sftmp, -3.f},
      {16, "-1", &Model::ffcb, -1.f},
      {86, "-1", &Model::dorm_hr, -1.f},
      {80, "-2", &Model::tb_adj, -2.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line) + " holding " + c.text);
    read_with(c.line, std::string(c.text) + "   | label");
    EXPECT_EQ((*m).*c.v, c.expected);
  }
  // A negative compensation factor reaches every HRU as read.
  read_with(13, "-0.5   | ESCO");
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(m->esco(j), -0.5f);
}

TEST_F(BasinFile, SwitchesAndPairedDefaults) {
  const struct {
    int line;
    const char* text;
    integer Model::*v;
    int expected;
  } switches[] = {
      {106, "0", &Model::iuh, 1},        {106, "3", &Model::iuh, 1},     {106, "2", &Model::iuh, 2},
      {106, "1", &Model::iuh, 1},        {100, "-2", &Model::icfac, 0},  {100, "4", &Model::icfac, 4},
      {56, "   2", &Model::ised_det, 2}, {56, "2", &Model::ised_det, 2},  // columns 1-4
  };
  for (const auto& c : switches) {
    SCOPED_TRACE("line " + std::to_string(c.line) + " holding " + c.text);
    read_with(c.line, c.text);
    EXPECT_EQ((*m).*c.v, c.expected);
  }
  // The Muskingum weights are replaced only together.
  const struct {
    const char *co1, *co2;
    real e1, e2;
  } muskingum[] = {
      {"0", "0.3", 0.f, 0.3f}, {"0", "0", 0.75f, 0.25f}, {"-1", "0", 0.75f, 0.25f}, {"0.6", "0", 0.6f, 0.f}};
  for (const auto& c : muskingum) {
    SCOPED_TRACE(std::string("msk_co1 ") + c.co1 + ", msk_co2 " + c.co2);
    Lines f = basin_file();
    f[59] = c.co1;
    f[60] = c.co2;
    read(f);
    EXPECT_EQ(m->msk_co1, c.e1);
    EXPECT_EQ(m->msk_co2, c.e2);
  }
}

TEST_F(BasinFile, DerivedConstants) {
  Lines f = basin_file();
  f[10] = "0.5    | SNO50COV";
  f[28] = "2.0    | N_UPDIS";
  f[29] = "20.0   | P_UPDIS";
  read(f);
  EXPECT_NEAR(m->snocov1, 1.86528f, 1e-5);
  EXPECT_NEAR(m->snocov2, 5.11686f, 1e-5);
  // The curve passes through its two points.
  auto cover = [&](float x) { return x / (x + std::exp(m->snocov1 - m->snocov2 * x)); };
  EXPECT_NEAR(cover(0.5f), 0.5f, 1e-5);
  EXPECT_NEAR(cover(0.95f), 0.95f, 1e-5);
  EXPECT_FLOAT_EQ(m->uobn, 0.8646647f);
  EXPECT_FLOAT_EQ(m->uobp, 1.f);
  EXPECT_EQ(m->ubw, 10.f);
  EXPECT_EQ(m->uobw, 0.9999546f);
  EXPECT_EQ(m->nactfr, 0.02f);
  EXPECT_EQ(m->wpq20, real_value(40) - real_value(41));
  EXPECT_EQ(m->wlpq20, real_value(42) - real_value(43));
  EXPECT_EQ(m->wps20, real_value(44) - real_value(45));
  EXPECT_EQ(m->wlps20, real_value(46) - real_value(47));
  EXPECT_EQ(m->wp20p_plt, real_value(52) - real_value(53));
  EXPECT_EQ(m->wp20lp_plt, real_value(54) - real_value(55));
  EXPECT_EQ(m->abstinit, real_value(126));

  // Another curve worked by hand: 50 % cover at 0.3 of snocovmx.
  f[10] = "0.3";
  read(f);
  EXPECT_NEAR(m->snocov2, (std::log(0.3) - std::log(0.05)) / 0.65, 1e-5);
  EXPECT_NEAR(m->snocov1, std::log(0.3) + 0.3 * m->snocov2, 1e-5);
}

// 50 % cover asked for at the abscissa of the 95 % point admits no
// curve: the reader warns and uses the curve of 0.5.
TEST_F(BasinFile, SnowCoverAtTheNinetyFivePercentPointFallsBackToTheStandardCurve) {
  Lines f = basin_file();
  f[10] = "0.95   | SNO50COV";
  std::string out = read_printing(f);
  EXPECT_EQ(out,
            " Snow cover of 50 % at SNO50COV =  0.9500 and of 95 % at 0.95 give no snow cover curve:\n"
            " the curve of SNO50COV = 0.5 is used (check *.bsn file)\n");
  EXPECT_TRUE(std::isfinite(m->snocov1) && std::isfinite(m->snocov2));
  EXPECT_NEAR(m->snocov1, 1.86528f, 1e-5);
  EXPECT_NEAR(m->snocov2, 5.11686f, 1e-5);
  EXPECT_EQ(m->sno50cov, 0.5f);
}

TEST_F(BasinFile, OutOfRangeValuesAreReportedAndKept) {
  const struct {
    const char *bf_flg, *sed_ch, *printed;
  } cases[] = {
      {"1.5", "2", " The range of BFLO_DIST in bsn file should be 0-1\n"},
      {"-0.1", "0", " The range of BFLO_DIST in bsn file should be 0-1\n"},
      {"1.0", "3",
       " Error in choosing channel erosion model:                                                            "
       "             "
       "\t0-Bagnold, 1-Brownlie, 2-Yang\n"
       " Check *.bsn file to correct the error\n"},
      {"1.5", "3",
       " The range of BFLO_DIST in bsn file should be 0-1\n"
       " Error in choosing channel erosion model:                                                            "
       "             "
       "\t0-Bagnold, 1-Brownlie, 2-Yang\n"
       " Check *.bsn file to correct the error\n"},
      {"0", "2", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("bf_flg ") + c.bf_flg + ", sed_ch " + c.sed_ch);
    Lines f = basin_file();
    f[105] = c.bf_flg;
    f[114] = c.sed_ch;
    EXPECT_EQ(read_printing(f), c.printed);
    EXPECT_EQ(m->bf_flg, std::strtof(c.bf_flg, nullptr));
    EXPECT_EQ(m->sed_ch, std::atoi(c.sed_ch));
  }
}

TEST_F(BasinFile, NoDrainList) {
  const struct {
    const char* line;
    std::vector<std::string> codes;
  } cases[] = {
      {"", {}},
      {"URH", {}},
      {" UR   ", {}},
      {"  UR   ", {"UR"}},  // leading blanks count towards the length
      {"URHD", {"URHD"}},
      {"URHD,UCOM", {"URHD", "UCOM"}},
      {"URHD UCOM", {"URHD", "UCOM"}},
      {"URHD, UCOM", {"URHD", "UCOM"}},
      {"URHD ,\tUCOM", {"URHD", "UCOM"}},
      {"URLDX,UCOM", {"URLD", "UCOM"}},  // a longer code keeps its first four characters
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("no-drain line \"") + c.line + "\"");
    read_with(109, c.line);
    EXPECT_EQ(no_drain_list(), c.codes);
    // Reading goes on with the heading of line 110.
    EXPECT_EQ(m->eros_spl, real_value(111));
    EXPECT_EQ(m->iroutunit, 1);
  }
}

// The line is looked at in its first 130 columns, which hold up to 33
// codes of three characters.
TEST_F(BasinFile, NoDrainListHoldsThirtyCodes) {
  auto codes = [](int n) {
    std::string s;
    for (int k = 1; k <= n; ++k) s += (k > 1 ? "," : "") + std::string("U") + std::to_string(10 + k);
    return s;
  };
  Lines f = basin_file();
  f[109] = codes(30);
  read(f);
  ASSERT_EQ(no_drain_list().size(), 30u);
  EXPECT_EQ(no_drain_list().back(), "U40");

  f[109] = codes(31);
  try {
    read(f);
    ADD_FAILURE() << "31 codes accepted";
  } catch (const InputError& e) {
    EXPECT_EQ(e.file(), "basins.bsn");
    EXPECT_EQ(e.line(), 109);
    EXPECT_EQ(e.text(), codes(31));
    EXPECT_NE(e.problem().find("31 land-use codes"), std::string::npos) << e.problem();
    EXPECT_NE(e.problem().find("at most 30"), std::string::npos) << e.problem();
  }
}

// The headings of lines 108 and 110 are free-format reads: an empty line
// in their place gives no token, so the next line is taken as the heading
// and every later value comes one line late.
TEST_F(BasinFile, EmptyLineInPlaceOfAFreeFormatHeadingShiftsTheTail) {
  Lines f = basin_file();
  f[110] = "";
  // The shifted tail reads a real number where an integer stands: the run
  // ends there rather than going on with the tail's values out of place.
  try {
    read(f);
    FAIL() << "the shifted tail must end the run";
  } catch (const InputError& e) {
    EXPECT_EQ(e.line(), 115);
    EXPECT_EQ(e.text(), "0.1151");
  }
  EXPECT_EQ(no_drain_list().size(), 4u);
  EXPECT_EQ(m->eros_spl, real_value(112));
  EXPECT_EQ(m->rill_mult, real_value(113));

  // The heading of line 94 is a text line: an empty one changes nothing.
  f = basin_file();
  f[94] = "";
  read(f);
  EXPECT_EQ(m->bc1_bsn, real_value(95));
  EXPECT_EQ(m->iroutunit, 1);
}

TEST_F(BasinFile, WaterQualityFileNameIsLowerCasedAndLeftAdjusted) {
  write("basins.wwq", "title\n");
  Lines f = basin_file();
  f[64] = "  BASINS.WWQ | WWQFILE";
  read(f);
  ASSERT_TRUE(m->io.wwq.is_open());
  EXPECT_EQ(m->io.wwq.name(), "basins.wwq");
  EXPECT_TRUE(m->io.wwq.exists());

  // No name: no file is opened, and the water-quality reader reads nothing.
  f[64] = "             | WWQFILE";
  read(f);
  EXPECT_FALSE(m->io.wwq.is_open());
}

std::string right(const std::string& s, std::size_t w) { return std::string(w - s.size(), ' ') + s; }

TEST_F(BasinFile, CarbonReportHeaders) {
  Lines f = basin_file();
  f[103] = "1";
  read(f);
  // Held until every input of the run is known.
  EXPECT_FALSE(exists("czenk_profile.txt"));
  m->io.czenk_profile.create_held();
  m->io.czenk_profile.close();
  EXPECT_EQ(slurp("czenk_profile.txt"), " year;day;hru;cmass;sol_rsd;mancmass\n");
  EXPECT_FALSE(exists("czenk_daily.txt"));

  std::remove("czenk_profile.txt");
  f[103] = "2";
  read(f);
  m->io.czenk_profile.create_held();
  m->io.czenk_daily.create_held();
  m->io.czenk_profile.close();
  m->io.czenk_daily.close();
  std::string profile = right("year", 5) + right("day", 5) + right("lay", 5);
  for (const char* n :
       {"hru",     "sol_mass", "sol_cmass", "sol_nmass", "sol_LS",   "sol_LM",  "sol_LSC", "sol_LMC",
        "sol_HSC", "sol_HPC",  "sol_BMC",   "sol_LSN",   "sol_LMN",  "sol_HPN", "sol_HSN", "sol_BMN",
        "sol_no3", "sol_fop",  "sol_orgp",  "sol_actp",  "sol_stap", "sol_solp"})
    profile += right(n, 15);
  EXPECT_EQ(slurp("czenk_profile.txt"), profile + "\n");
  std::string daily = "year" + right("day", 4) + right("hru", 8);
  for (const char* n :
       {"rsdc",        "sedc",    "percc",   "latc",      "emitc",    "grainc",    "surfq_c",
        "stoverc",     "NPPC",    "foc",     "rspc",      "tot_mass", "tot_cmass", "tot_nmass",
        "tot_LSC",     "tot_LMC", "tot_HSC", "tot_HPC",   "tot_BMC",  "Biom_C",    "rwtf",
        "tot_no3_nh3", "wdntl",   "ET",      "Tillfactor"})
    daily += right(n, 16);
  for (int k = 1; k <= 11; ++k) daily += right("SW" + std::to_string(k), 16);
  for (int k = 1; k <= 11; ++k) daily += right("WFSC" + std::to_string(k), 16);
  EXPECT_EQ(daily.size(), 16u + 47u * 16u);
  EXPECT_EQ(slurp("czenk_daily.txt"), daily + "\n");

  std::remove("czenk_profile.txt");
  std::remove("czenk_daily.txt");
  for (const char* other : {"0", "3", "-1"}) {
    f[103] = other;
    read(f);
    EXPECT_FALSE(exists("czenk_profile.txt")) << "czenk " << other;
    EXPECT_FALSE(exists("czenk_daily.txt")) << "czenk " << other;
  }
}

// The example project's basin and water-quality files read whole, with
// no warning, and the values of a temperate agricultural watershed.
TEST_F(BasinFile, ExampleProject) {
  const std::filesystem::path project = std::filesystem::path(WS_SOURCE_DIR) / "examples" / "small_watershed";
  for (const char* name : {"basins.bsn", "basins.wwq"}) std::filesystem::copy_file(project / name, name);
  m = three_hru_model();
  m->io.bsn.open("basins.bsn");
  EXPECT_EQ(m->io.bsn.line_count(), 131);
  ::testing::internal::CaptureStdout();
  readbsn(*m);
  ASSERT_TRUE(m->io.wwq.is_open());
  EXPECT_EQ(m->io.wwq.line_count(), 21);
  readwwq(*m);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");

  // Snow: falls at 1 deg C, melts above 0.5 deg C, 4 to 5 mm/deg C/day.
  EXPECT_EQ(m->sftmp, 1.f);
  EXPECT_EQ(m->smtmp, 0.5f);
  EXPECT_EQ(m->smfmx, 5.f);
  EXPECT_EQ(m->smfmn, 4.f);
  EXPECT_NEAR(m->snocov1, 1.86528f, 1e-5);
  // Methods: Hargreaves PET, daily curve number, variable-storage routing.
  EXPECT_EQ(m->ipet, 2);
  EXPECT_TRUE(m->petfile.blank());
  EXPECT_EQ(m->ievent, 0);
  EXPECT_EQ(m->icn, 0);
  EXPECT_EQ(m->irte, 0);
  EXPECT_EQ(m->iwq, 1);
  EXPECT_EQ(m->czenk, 0);
  EXPECT_EQ(m->surlag_bsn, 4.f);
  EXPECT_FLOAT_EQ(m->esco(1), 0.95f);
  EXPECT_FLOAT_EQ(m->epco(3), 1.f);
  // Values from the far end of the file: a line out of place would show.
  EXPECT_EQ(m->hlife_ngw_bsn, 180.f);
  EXPECT_FLOAT_EQ(m->bc1_bsn, 0.55f);
  EXPECT_FLOAT_EQ(m->bc2_bsn, 1.1f);
  EXPECT_FLOAT_EQ(m->vcrit, 0.6f);
  EXPECT_EQ(m->iuh, 1);
  EXPECT_TRUE(no_drain_list().empty());
  EXPECT_FLOAT_EQ(m->sig_g, 1.57f);
  EXPECT_EQ(m->latksatf_bsn, 1.f);
  EXPECT_EQ(m->iabstr, 1.f);
  EXPECT_EQ(m->r2adj_bsn, 1.f);
  EXPECT_EQ(m->sstmaxd_bsn, 20.f);
  // Water quality: QUAL2E constants.
  EXPECT_EQ(m->igropt, 2);
  EXPECT_EQ(m->ai0, 50.f);
  EXPECT_FLOAT_EQ(m->rhoq, 0.3f);
  EXPECT_FLOAT_EQ(m->tfact, 0.45f);
  EXPECT_FLOAT_EQ(m->k_l, 0.045f);
  EXPECT_EQ(m->chla_subco, 40.f);
  EXPECT_FALSE(m->io.wwq.is_open());
}

}  // namespace
}  // namespace ws

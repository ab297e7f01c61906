// Reach file and reach water-quality file.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "command_files_fixture.h"
#include "input/input.h"
#include "routing/routing.h"

namespace ws {
namespace {

using Lines = std::vector<std::string>;
using Edits = std::map<int, std::string>;

// A complete reach file; every value differs from its default.
Lines reach_file() {
  return {
      "Reach 2: lowland stream below the western tributary",
      "5.000    | CH_W2 : bankfull width (m)",
      "0.600    | CH_D : bankfull depth (m)",
      "0.0030   | CH_S2 : slope (m/m)",
      "4.500    | CH_L2 : length (km)",
      "0.040    | CH_N2 : Manning's n",
      "2.000    | CH_K2 : alluvium conductivity (mm/h)",
      "0.500    | CH_COV1 : erodibility factor",
      "0.300    | CH_COV2 : cover factor",
      "8.000    | CH_WDR : width-to-depth ratio",
      "0.050    | ALPHA_BNK : bank-storage recession (1/day)",
      "1        | ICANAL",
      "120.0    | CH_ONCO : organic N of channel sediment (mg/kg)",
      "60.0     | CH_OPCO : organic P of channel sediment (mg/kg)",
      "1.500    | CHSIDE : bank side slope",
      "1.300    | CH_BNK_BD : bank bulk density",
      "1.600    | CH_BED_BD : bed bulk density",
      "0.150    | CH_BNK_KD : bank erodibility",
      "0.080    | CH_BED_KD : bed erodibility",
      "35.0     | CH_BNK_D50 : bank median diameter (um)",
      "800.0    | CH_BED_D50 : bed median diameter (um)",
      "4.500    | TC_BNK : bank critical shear stress (N/m2)",
      "7.000    | TC_BED : bed critical shear stress (N/m2)",
      "  0.10  0.20  0.30  0.40  0.50  0.60  0.70  0.80  0.90  1.00  1.10  1.20",
      "0        | CH_EQN : sediment routing method",
      "1.200    | PRF : peak-rate adjustment",
      "0.0002   | SPCON : re-entrainment coefficient",
      "1.400    | SPEXP : re-entrainment exponent",
  };
}

// A reach other than the first, so that a value stored under the wrong index shows up in entry 1.
constexpr int kReach = 2;

// Holds a model with its arrays allocated and runs either reader on lines given as text. The two
// read functions select the reach through irch, which the readers use as the index to store under.
class ReachFiles : public CommandFileTest {
 protected:
  // GoogleTest calls only the overriding SetUp, so the base version has to be called by hand, and
  // it comes before anything touches the model.
  void SetUp() override {
    CommandFileTest::SetUp();
    allocate();
    // Basin-wide values that a reach falls back on when its own file leaves them out. They differ
    // from the 1.2, 0.0002, 1.4, 120 and 60 of reach_file(), so a check can tell which source was
    // used.
    m->prf_bsn = 1.0f;
    m->spcon_bsn = 0.0001f;
    m->spexp_bsn = 1.0f;
    m->ch_onco_bsn = 40.0f;
    m->ch_opco_bsn = 20.0f;
  }
  void read_reach(const Lines& f) {
    open_as(m->io.rte, "000020000.rte", f);
    m->irch = kReach;
    readrte(*m);
  }
  // ievent is set before the read because readswq converts the rates while reading: 0 keeps them
  // per day, 1 makes them per hour.
  void read_quality(const Lines& f, int ievent = 0) {
    m->ievent = ievent;
    open_as(m->io.swq, "000020000.swq", f);
    m->irch = kReach;
    readswq(*m);
  }
  // A const view for the checks, so that an expectation cannot change the model it looks at.
  const Model& s() const { return *m; }
};

TEST_F(ReachFiles, EveryLineLandsInItsVariable) {
  read_reach(reach_file());
  const int j = kReach;
  EXPECT_EQ(s().ch_w(2, j), 5.0f);
  EXPECT_EQ(s().ch_d(j), 0.6f);
  EXPECT_EQ(s().ch_s(2, j), 0.003f);
  EXPECT_EQ(s().ch_l2(j), 4.5f);
  EXPECT_EQ(s().ch_n(2, j), 0.04f);
  EXPECT_EQ(s().ch_k(2, j), 2.0f);
  EXPECT_EQ(s().ch_cov1(j), 0.5f);
  EXPECT_EQ(s().ch_cov2(j), 0.3f);
  EXPECT_EQ(s().ch_wdr(j), 8.0f);
  EXPECT_EQ(s().alpha_bnk(j), 0.05f);
  EXPECT_EQ(s().icanal(j), 1);
  EXPECT_EQ(s().ch_onco(j), 120.0f);
  EXPECT_EQ(s().ch_opco(j), 60.0f);
  EXPECT_EQ(s().chside(j), 1.5f);
  EXPECT_EQ(s().ch_bnk_bd(j), 1.3f);
  EXPECT_EQ(s().ch_bed_bd(j), 1.6f);
  EXPECT_EQ(s().ch_bnk_kd(j), 0.15f);
  EXPECT_EQ(s().ch_bed_kd(j), 0.08f);
  EXPECT_EQ(s().ch_bnk_d50(j), 35.0f);
  EXPECT_EQ(s().ch_bed_d50(j), 800.0f);
  EXPECT_EQ(s().tc_bnk(j), 4.5f);
  EXPECT_EQ(s().tc_bed(j), 7.0f);
  // The product can differ from the parsed decimal in its last bit, so this comparison allows for
  // rounding while the others are exact.
  for (int mo = 1; mo <= 12; ++mo) EXPECT_FLOAT_EQ(s().ch_erodmo(j, mo), 0.1f * static_cast<float>(mo));
  EXPECT_EQ(s().ch_eqn(j), 0);
  EXPECT_EQ(s().prf(j), 1.2f);
  EXPECT_EQ(s().spcon(j), 0.0002f);
  EXPECT_EQ(s().spexp(j), 1.4f);
  // The channel as read, kept for the restore after degradation.
  EXPECT_EQ(s().ch_di(j), 0.6f);
  EXPECT_EQ(s().ch_li(j), 4.5f);
  EXPECT_EQ(s().ch_si(j), 0.003f);
  EXPECT_EQ(s().ch_wi(j), 5.0f);
  // Only the main channel's row and the reach's own entry change.
  EXPECT_EQ(s().ch_w(1, j), 0.0f);
  EXPECT_EQ(s().ch_d(1), 0.0f);
  EXPECT_FALSE(m->io.rte.is_open());
}

// The eight required lines alone: the tail takes its defaults and the
// derived values follow from them.
TEST_F(ReachFiles, EightLineFileTakesTheDefaultsOfItsTail) {
  // The title and the seven values up to CH_COV1, which stays 0.5 and feeds the bank shear stress
  // and the monthly erodibility below. One line fewer is an error, as a later test shows.
  read_reach(first_lines(reach_file(), 8));
  const int j = kReach;
  EXPECT_EQ(s().ch_eqn(j), 0);
  EXPECT_EQ(s().ch_cov2(j), 0.0f);
  EXPECT_EQ(s().ch_wdr(j), 3.5f);
  EXPECT_EQ(s().chside(j), 2.0f);
  EXPECT_EQ(s().ch_bnk_bd(j), 1.4f);
  EXPECT_EQ(s().ch_bed_bd(j), 1.5f);
  EXPECT_EQ(s().ch_bnk_d50(j), 50.0f);
  EXPECT_EQ(s().ch_bed_d50(j), 500.0f);
  // Bank of 50 um is silt, bed of 500 um sand.
  EXPECT_EQ(s().ch_bnk_sil(j), 0.65f);
  EXPECT_EQ(s().ch_bnk_cla(j), 0.15f);
  EXPECT_EQ(s().ch_bnk_san(j), 0.15f);
  EXPECT_EQ(s().ch_bnk_gra(j), 0.05f);
  EXPECT_EQ(s().ch_bed_san(j), 0.65f);
  // Silt and clay 80 %: 0.1 + 0.1779*80 + 0.0028*80^2 - 0.0000234*80^3 = 20.2712, times the cover 0.5.
  EXPECT_NEAR(s().tc_bnk(j), 10.1356, 1e-3);
  EXPECT_EQ(s().tc_bed(j), 0.0f);  // a bed cover factor of 0
  // Derived from the shear stress just computed, 0.2 / sqrt(10.1356), about 0.0628, so the stress
  // has to be settled before the erodibility.
  EXPECT_NEAR(s().ch_bnk_kd(j), 0.2 / std::sqrt(10.1356), 1e-5);
  // With a shear stress of 0 the same formula would divide by zero, so the plain 0.2 is stored
  // instead.
  EXPECT_EQ(s().ch_bed_kd(j), 0.2f);
  for (int mo = 1; mo <= 12; ++mo) EXPECT_EQ(s().ch_erodmo(j, mo), 0.5f);
  // From here to ch_opco the values are the basin-wide ones of SetUp.
  EXPECT_EQ(s().prf(j), 1.0f);
  EXPECT_EQ(s().spcon(j), 0.0001f);
  EXPECT_EQ(s().spexp(j), 1.0f);
  EXPECT_EQ(s().ch_onco(j), 40.0f);
  EXPECT_EQ(s().ch_opco(j), 20.0f);
  EXPECT_EQ(s().icanal(j), 0);
  EXPECT_EQ(s().alpha_bnk(j), 0.0f);  // taken from the subbasin later
}

// The default, limit and range rules, one edit of the complete file each.
TEST_F(ReachFiles, DefaultsLimitsAndRanges) {
  struct Case {
    const char* name;
    // Replacement lines keyed by line number, counted from 1; lines not named keep the text of
    // reach_file().
    Edits edits;
    std::function<void(const Model&)> expect;
  };
  // A const int initialised from a constant can be read inside the lambdas below without being
  // captured.
  const int j = kReach;
  const Case cases[] = {
      {"roughness below 0.01", {{6, "0.005"}}, [](const Model& m) { EXPECT_EQ(m.ch_n(2, j), 0.01f); }},
      {"roughness above 0.70", {{6, "0.9"}}, [](const Model& m) { EXPECT_EQ(m.ch_n(2, j), 0.70f); }},
      {"slope 0", {{4, "0"}},
       [](const Model& m) {
         // Both the slope in use and the copy kept for the restore hold the raised value, so the
         // copy has to be taken after the limits are applied. The length behaves the same way.
         EXPECT_EQ(m.ch_s(2, j), 0.0001f);
         EXPECT_EQ(m.ch_si(j), 0.0001f);
       }},
      {"length 0", {{5, "0"}},
       [](const Model& m) {
         EXPECT_EQ(m.ch_l2(j), 0.001f);
         EXPECT_EQ(m.ch_li(j), 0.001f);
       }},
      {"method 3 with covers 0 and 40", {{25, "3"}, {8, "0"}, {9, "40"}},
       [](const Model& m) {
         // Under method 3 the cover factors are held between 1 and 25, so 0 rises to 1 and 40
         // drops to 25.
         EXPECT_EQ(m.ch_eqn(j), 3);
         EXPECT_EQ(m.ch_cov1(j), 1.0f);
         EXPECT_EQ(m.ch_cov2(j), 25.0f);
       }},
      {"method -2 with cover 3", {{25, "-2"}, {8, "3"}},
       [](const Model& m) {
         // A negative method number becomes method 0, whose upper limit for the cover factor is 1,
         // so 3 drops to 1. The limit applied depends on the method, although the method stands on
         // a later line than the covers.
         EXPECT_EQ(m.ch_eqn(j), 0);
         EXPECT_EQ(m.ch_cov1(j), 1.0f);
       }},
      {"bank of 3 um is clay", {{20, "3"}},
       [](const Model& m) {
         EXPECT_EQ(m.ch_bnk_cla(j), 0.65f);
         EXPECT_EQ(m.ch_bnk_gra(j), 0.05f);
       }},
      {"bank of 20000 um is capped and gravel", {{20, "20000"}},
       [](const Model& m) {
         // The diameter is capped at 10000 um, which is still above the 2000 um where gravel
         // begins.
         EXPECT_EQ(m.ch_bnk_d50(j), 10000.0f);
         EXPECT_EQ(m.ch_bnk_gra(j), 0.65f);
         EXPECT_EQ(m.ch_bnk_cla(j), 0.05f);
       }},
      {"bank of exactly 50 um is silt", {{20, "50"}}, [](const Model& m) { EXPECT_EQ(m.ch_bnk_sil(j), 0.65f); }},
      {"bed of exactly 2000 um is sand", {{21, "2000"}}, [](const Model& m) { EXPECT_EQ(m.ch_bed_san(j), 0.65f); }},
      {"bed of 2001 um is gravel", {{21, "2001"}}, [](const Model& m) { EXPECT_EQ(m.ch_bed_gra(j), 0.65f); }},
      {"given shear stress, derived erodibility", {{22, "5"}, {18, "0"}},
       [](const Model& m) {
         // A positive shear stress is kept as given, and the zero erodibility is then derived from
         // it: 0.2 / sqrt(5), about 0.089.
         EXPECT_EQ(m.tc_bnk(j), 5.0f);
         EXPECT_FLOAT_EQ(m.ch_bnk_kd(j), 0.2f / std::sqrt(5.0f));
       }},
      {"negative bed shear stress is derived with the bed cover", {{23, "-3"}, {21, "40"}},
       [](const Model& m) { EXPECT_NEAR(m.tc_bed(j), 20.2712 * 0.3, 1e-3); }},
      {"twelve zero months take the erodibility factor",
       {{24, "  0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.00"}},
       [](const Model& m) {
         for (int mo = 1; mo <= 12; ++mo) EXPECT_EQ(m.ch_erodmo(j, mo), 0.5f);
       }},
      {"one non-zero month keeps all twelve; two implied decimals", {{24, "                                    75"}},
       [](const Model& m) {
         // Each month has six columns, so 36 blanks skip six months and 75 falls to July. Without
         // a decimal point its last two digits are decimals, giving 0.75. The blank months stay 0
         // because one non-zero month is enough to count as data.
         for (int mo = 1; mo <= 12; ++mo) EXPECT_EQ(m.ch_erodmo(j, mo), mo == 7 ? 0.75f : 0.0f);
       }},
      {"missing widths, ratios and nutrient concentrations", {{10, "0"}, {13, "0"}, {14, "-1"}, {15, "0"}},
       [](const Model& m) {
         // Zero and negative values both count as missing here; the two nutrient concentrations
         // then come from the basin, the ratio and side slope from constants.
         EXPECT_EQ(m.ch_wdr(j), 3.5f);
         EXPECT_EQ(m.ch_onco(j), 40.0f);
         EXPECT_EQ(m.ch_opco(j), 20.0f);
         EXPECT_EQ(m.chside(j), 2.0f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The model is shared by the cases, but each reads a complete file again, so an edit does not
    // carry over to the next one.
    read_reach(edited(reach_file(), c.edits));
    c.expect(*m);
  }
}

TEST_F(ReachFiles, RejectsAChannelTheRoutingCannotUse) {
  struct Case {
    const char* name;
    Lines file;
    // Counted from 1 with the title. A file that is too short reports the line that could not be
    // read, 8 for a file of seven lines.
    long line;
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {"unknown sediment method", edited(reach_file(), {{25, "7        | CH_EQN"}}), 25, "7",
       "sediment routing method must be 0 to 4"},
      {"no bankfull width", edited(reach_file(), {{2, "0.0      | CH_W2"}}), 2, "0", "bankfull width"},
      {"negative bankfull depth", edited(reach_file(), {{3, "-0.5"}}), 3, "-0.5", "bankfull depth"},
      {"malformed slope", edited(reach_file(), {{4, "steep"}}), 4, "steep", ""},
      {"negative length", edited(reach_file(), {{5, "-6.2"}}), 5, "-6.2", "negative length"},
      {"Manning's n of 1e19", edited(reach_file(), {{6, "1e19"}}), 6, "1e+19", "Manning's n"},
      {"file of seven lines", first_lines(reach_file(), 7), 8, "", "end of file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const InputError e = thrown([&] { read_reach(c.file); });
    EXPECT_EQ(e.file(), "000020000.rte");
    EXPECT_EQ(e.line(), c.line) << e.what();
    EXPECT_NE(e.text().find(c.text), std::string::npos) << e.what();
    EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
  }
}

// A water-quality file with a different value on every line.
Lines quality_file() {
  Lines f = {"Reach 2 water quality", "QUAL2E rate constants"};
  for (int line = 3; line <= 19; ++line) f.push_back(std::to_string(line) + ".5    | rate");
  f.push_back("Pesticide");
  for (int line = 21; line <= 30; ++line) f.push_back("0." + std::to_string(line) + "    | pesticide");
  return f;
}

TEST_F(ReachFiles, WaterQualityLinesLandInTheirRates) {
  read_quality(quality_file());
  const int j = kReach;
  const std::pair<const Array<real, 1>*, int> rates[] = {
      {&m->rs1, 3},  {&m->rs2, 4},  {&m->rs3, 5},  {&m->rs4, 6},  {&m->rs5, 7},  {&m->rk1, 10}, {&m->rk2, 11},
      {&m->rk3, 12}, {&m->rk4, 13}, {&m->bc1, 16}, {&m->bc2, 17}, {&m->bc3, 18}, {&m->bc4, 19}};
  for (const auto& [rate, line] : rates)
    EXPECT_EQ((*rate)(j), static_cast<real>(line) + 0.5f) << rate->name();
  const std::pair<const Array<real, 1>*, real> pesticide[] = {
      {&m->chpst_rea, 0.21f},   {&m->chpst_vol, 0.22f},  {&m->chpst_koc, 0.23f},  {&m->chpst_stl, 0.24f},
      {&m->chpst_rsp, 0.25f},   {&m->chpst_mix, 0.26f},  {&m->sedpst_conc, 0.27f}, {&m->sedpst_rea, 0.28f},
      {&m->sedpst_bry, 0.29f},  {&m->sedpst_act, 0.30f}};
  // The array's own name goes into the failure message, since the loop would otherwise not show
  // which rate was wrong.
  for (const auto& [value, expected] : pesticide) EXPECT_EQ((*value)(j), expected) << value->name();
  EXPECT_FALSE(m->io.swq.is_open());
}

TEST_F(ReachFiles, WaterQualityDefaultsDailyAndSubDaily) {
  struct Expect {
    // A pointer to member names the array without tying it to a model, so the table can be built
    // once and applied to m after each allocate().
    Array<real, 1> Model::*rate;
    real daily;
    bool per_hour;  // divided by 24 in a sub-daily run
  };
  const Expect defaults[] = {
      {&Model::rs1, 1.0f, true},        {&Model::rs2, 0.05f, true},       {&Model::rs3, 0.5f, true},
      {&Model::rs4, 0.05f, true},       {&Model::rs5, 0.05f, true},       {&Model::rk1, 1.71f, true},
      {&Model::rk2, 1.0f, true},        {&Model::rk3, 0.0f, true},        {&Model::rk4, 2.0f, true},
      {&Model::bc1, 0.55f, true},       {&Model::bc2, 1.1f, true},        {&Model::bc3, 0.21f, true},
      {&Model::bc4, 0.35f, true},       {&Model::chpst_rea, 0.007f, false}, {&Model::chpst_vol, 0.01f, false},
      {&Model::chpst_koc, 0.0f, false}, {&Model::chpst_stl, 1.0f, false}, {&Model::chpst_rsp, 0.002f, false},
      {&Model::chpst_mix, 0.001f, false}, {&Model::sedpst_conc, 0.0f, false}, {&Model::sedpst_rea, 0.05f, false},
      {&Model::sedpst_bry, 0.002f, false}, {&Model::sedpst_act, 0.03f, false}};
  // The sub-daily pass expects rk1 to be 1.71 / 24 = 0.07125, while chpst_rea keeps its 0.007 in
  // both passes.
  for (int ievent : {0, 1}) {
    SCOPED_TRACE(ievent ? "sub-daily" : "daily");
    allocate();
    // Unlike the reach file, a water-quality file may stop after its title; each rate then takes
    // its default.
    read_quality({"Reach 2 water quality: title only"}, ievent);
    for (const Expect& d : defaults)
      EXPECT_FLOAT_EQ(((*m).*d.rate)(kReach), ievent && d.per_hour ? d.daily / 24.0f : d.daily)
          << ((*m).*d.rate).name();
  }
  // No file at all reads as an empty one.
  allocate();
  m->irch = kReach;
  readswq(*m);
  // The loop ended with a sub-daily run, yet the daily 0.55 is expected rather than 0.55 / 24, so
  // this check depends on allocate() setting ievent back to 0.
  EXPECT_EQ(m->bc1(kReach), 0.55f);
}

TEST_F(ReachFiles, SubDailyRunTakesRatesPerHourButNotTheUnusedOnes) {
  Lines f = quality_file();
  f[10] = "2.4   | RK2";  // line 11
  f[13] = "2.4   | RK5";  // line 14, not used by any process
  read_quality(f, 1);
  EXPECT_FLOAT_EQ(m->rk2(kReach), 0.1f);
  EXPECT_FLOAT_EQ(m->bc4(kReach), 19.5f / 24.0f);  // the unused rates keep the later lines in step
  EXPECT_EQ(m->chpst_rea(kReach), 0.21f);          // pesticide rates stay per day
}

// The example project's three reaches: lowland streams of a few metres'
// width whose bankfull flows and travel times follow from their geometry.
TEST_F(ReachFiles, ExampleReachesAreLowlandStreams) {
  for (int j = 1; j <= 3; ++j) {
    SCOPED_TRACE(j);
    // For reach 2 this gives 000020000, the name shared by its two files.
    const std::string name = "0000" + std::to_string(j) + "0000";
    copy_example(name + ".rte");
    copy_example(name + ".swq");
    m->irch = j;
    m->io.rte.open(name + ".rte");
    m->io.swq.open(name + ".swq");
    readrte(*m);
    readswq(*m);
    // Runs after readrte because it derives the entries of phi checked below from the channel
    // geometry just stored.
    ttcoef(*m, j);
    EXPECT_EQ(m->ch_eqn(j), 0);
    EXPECT_EQ(m->chside(j), 2.0f);
    // The file gives width, depth and their ratio separately, so this checks that the three agree.
    EXPECT_NEAR(m->ch_w(2, j) / m->ch_d(j), m->ch_wdr(j), 0.01);
    // Banks of slope 2 take 2 * 2 * depth off the top width, so a bottom remains only where the
    // width is more than four times the depth.
    EXPECT_GT(m->phi(6, j), 0.0f);                            // a bottom under the 2:1 banks
    EXPECT_GT(m->phi(5, j), 1.0f);                            // bankfull flow (m3/s)
    EXPECT_LT(m->phi(5, j), 10.0f);
    EXPECT_GT(m->phi(8, j), 0.5f);                            // bankfull velocity (m/s)
    EXPECT_LT(m->phi(8, j), 1.5f);
    EXPECT_GT(m->phi(10, j), 0.5f);                           // hours through the reach
    EXPECT_LT(m->phi(10, j), 5.0f);
    EXPECT_GT(m->tc_bnk(j), m->tc_bed(j));                    // cohesive silt banks, sandy bed
    EXPECT_GT(m->rk2(j), 1.0f);
  }
  // The valley reach below the confluence carries the most.
  EXPECT_GT(m->phi(5, 3), m->phi(5, 1));
  EXPECT_GT(m->phi(5, 3), m->phi(5, 2));
}

}  // namespace
}  // namespace ws

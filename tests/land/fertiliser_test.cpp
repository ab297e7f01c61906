// Fertiliser, manure and pesticide on a field: what is applied reaches
// the pools of each carbon model, the canopy and the injection layer;
// bacteria land in the right pools; automatic and continuous applications
// count what they apply; operations naming what the databases do not
// hold are skipped with a warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "e2e/run_helpers.h"
#include "land/hru_chain.h"
#include "land/land.h"
#include "plants_fixture.h"
#include "state/operation_codes.h"

namespace ws {
namespace {

// Fertiliser 1: a urea-ammonium blend; 2: a dairy manure.
void set_products(Model& m) {
  m.fertnm(1) = "UREA";
  m.fminn(1) = 0.4f;
  m.fnh3n(1) = 0.5f;
  m.forgn(1) = 0.1f;
  m.fminp(1) = 0.05f;
  m.forgp(1) = 0.02f;
  m.fertnm(2) = "DAIRYMAN";
  m.fminn(2) = 0.01f;
  m.fnh3n(2) = 0.9f;
  m.forgn(2) = 0.03f;
  m.fminp(2) = 0.004f;
  m.forgp(2) = 0.006f;
  // Only product 2 is given bacteria here. Of what reaches the soil, the share 0.6 goes to bactpq
  // and bactlpq and the other 0.4 to bactps and bactlps, as the bacteria test expects.
  m.bactpdb(2) = 1000;
  m.bactlpdb(2) = 3000;
  m.bactkddb(2) = 0.6f;
  m.bact_swf = 0.5f;
}

// Nitrogen and phosphorus of the profile in the pools that the carbon
// model in force keeps (kg/ha).  Under carbon model 2 the fresh and the
// active humus nitrogen only mirror the litter and humus pools.
double soil_n(const Model& m, int j = 1) {
  double n = 0;
  for (int l = 1; l <= m.sol_nly(j); ++l) {
    n += m.sol_no3(l, j) + m.sol_nh3(l, j);
    // Adding both sets of pools would count the organic nitrogen twice. For 500 kg/ha of product
    // 1, 50 kg/ha is organic: 25 in sol_hsn and 25 in sol_lmn + sol_lsn, and the mirrors repeat
    // the same 50.
    if (m.czenk == 2)
      n += m.sol_hsn(l, j) + m.sol_lmn(l, j) + m.sol_lsn(l, j);
    else
      n += m.sol_fon(l, j) + m.sol_aorgn(l, j) + m.sol_mn(l, j);
  }
  return n;
}
// Unlike nitrogen, phosphorus is summed from the same four pools under every carbon model, so no
// branch is needed.
double soil_p(const Model& m, int j = 1) {
  double p = 0;
  for (int l = 1; l <= m.sol_nly(j); ++l)
    p += m.sol_solp(l, j) + m.sol_fop(l, j) + m.sol_orgp(l, j) + m.sol_mp(l, j);
  return p;
}

// Share of a spray that a canopy of leaf area lai catches.
double canopy(double lai) { return std::max(0.0, (1.99532 - std::erfc(1.333 * lai - 2)) / 2.1); }

// SetUp runs once per test, not once per loop pass. A test that replaces m with a new
// plant_model() loses the products and must call set_products again if it needs them.
struct FertilisedField : ::testing::Test {
  std::unique_ptr<Model> m = plant_model();
  void SetUp() override { set_products(*m); }
};

// The pools are read before and after fert and compared with the product's content. For 500 kg/ha
// of product 1 that is 500 x (0.4 + 0.1) = 250 of nitrogen and 500 x 0.07 = 35 of phosphorus; for
// product 2 it is 20 and 5.
TEST_F(FertilisedField, FertiliserNitrogenAndPhosphorusReachThePoolsOfEachCarbonModel) {
  for (int czenk : {0, 1, 2}) {
    for (int product : {1, 2}) {
      // A new model for each combination: the counters below are compared as whole amounts, not as
      // differences, so a total left from the last pass would break them.
      m = plant_model();
      set_products(*m);
      m->czenk = czenk;
      m->ifrttyp = product;
      m->frt_kg = 500;
      // The first layer takes 0.3 x 500 = 150 kg/ha of product and the second the remaining 350.
      m->frt_surface = 0.3f;
      const double n0 = soil_n(*m), p0 = soil_p(*m);
      const real no3_1 = m->sol_no3(1, 1), no3_3 = m->sol_no3(3, 1);
      fert(*m);
      const std::string what = "carbon model " + std::to_string(czenk) + ", fertiliser " + std::to_string(product);
      const Model& s = *m;
      const double n = 500.0 * (s.fminn(product) + s.forgn(product));
      const double p = 500.0 * (s.fminp(product) + s.forgp(product));
      EXPECT_NEAR(soil_n(s) - n0, n, 1e-3) << what;
      EXPECT_NEAR(soil_p(s) - p0, p, 1e-3) << what;
      // Nitrate is the mineral nitrogen less its ammonium share: 150 x 0.4 x 0.5 = 30 kg/ha for
      // product 1, and 150 x 0.01 x 0.1 = 0.15 for product 2.
      EXPECT_NEAR(s.sol_no3(1, 1) - no3_1, 0.3 * 500 * s.fminn(product) * (1 - s.fnh3n(product)), 1e-4) << what;
      EXPECT_EQ(s.sol_no3(3, 1), no3_3) << what << ": the third layer gets nothing";
      EXPECT_NEAR(s.fertn, n, 1e-3) << what;
      EXPECT_NEAR(s.fertp, p, 1e-3) << what;
      // The split counters must add up to the total, so an amount booked under the wrong form
      // twice or not at all shows up even when fertn itself is right.
      EXPECT_NEAR(s.fertno3 + s.fertnh3 + s.fertorgn, n, 1e-3) << what;
      EXPECT_NEAR(s.fertsolp + s.fertorgp, p, 1e-3) << what;
      EXPECT_NEAR(s.wshd_ftotn, n, 1e-3) << what;
      EXPECT_NEAR(s.wshd_fno3 + s.wshd_fnh3 + s.wshd_forgn, n, 1e-3) << what;
      EXPECT_NEAR(s.wshd_ftotp, p, 1e-3) << what;
      EXPECT_NEAR(s.wshd_fminp + s.wshd_forgp, p, 1e-3) << what;
      if (czenk == 2) {
        // Half of the organic nitrogen is humus, half litter.
        EXPECT_NEAR(s.sol_hsn(1, 1) + s.sol_hsn(2, 1), 0.5 * 500 * s.forgn(product), 1e-4) << what;
        EXPECT_FLOAT_EQ(s.sol_aorgn(2, 1), s.sol_hsn(2, 1)) << what;
        EXPECT_FLOAT_EQ(s.sol_fon(2, 1), s.sol_lmn(2, 1) + s.sol_lsn(2, 1)) << what;
        // The whole mass of product enters the litter, not just its organic part: 150 kg/ha in the
        // first layer.
        EXPECT_NEAR(s.sol_lm(1, 1) + s.sol_ls(1, 1), 0.3 * 500, 1e-3) << what;
      }
    }
  }
}

// With one layer, the 80 percent that would go below the surface must stay in layer 1. soil_n
// stops at sol_nly, so anything put in layer 2 would be missing from the expected 100 x 0.5 = 50;
// the last check looks at layer 2 directly.
TEST_F(FertilisedField, FertiliserOnAProfileOfOneLayerStaysInIt) {
  m->sol_nly(1) = 1;
  m->ifrttyp = 1;
  m->frt_kg = 100;
  m->frt_surface = 0.2f;
  const real no3_2 = m->sol_no3(2, 1);
  const double n0 = soil_n(*m);
  fert(*m);
  EXPECT_NEAR(soil_n(*m) - n0, 50, 1e-4);
  EXPECT_EQ(m->sol_no3(2, 1), no3_2);
}

TEST_F(FertilisedField, ManureBacteriaLandOnFoliageAndInTheSoilPools) {
  // Each application of 1000 kg/ha of manure brings 100 x 1000 x 0.5 of
  // persistent and three times as many less persistent bacteria.
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; the model comes in
    // as the argument, so one table can drive three different routines.
    void (*apply)(Model&);
  } routines[] = {
      {"scheduled", [](Model& s) {
         s.ifrttyp = 2;
         s.frt_kg = 1000;
         s.frt_surface = 1;
         fert(s);
       }},
      {"continuous", [](Model& s) {
         s.cfrt_id(1) = 2;
         s.cfrt_kg(1) = 1000;
         // The day counter starts equal to the interval, which makes the very first call of
         // confert an application.
         s.ifrt_freq(1) = s.iday_fert(1) = 1;
         s.fert_days(1) = 10;
         confert(s);
       }},
      {"grazing", [](Model& s) {
         // graze leaves no manure when there is nothing to graze, so the field needs biomass above
         // its minimum.
         s.bio_ms(1) = 2000;
         s.manure_id(1) = 2;
         s.manure_kg(1) = 1000;
         graze(s);
       }},
  };
  for (const Case& c : routines) {
    for (real lai : {0.0f, 8.0f}) {
      m = plant_model();
      set_products(*m);
      Model& s = *m;
      s.laiday(1) = lai;
      // The starting values differ from pool to pool, so a routine that overwrites a pool instead
      // of adding to it, or swaps two pools, fails.
      s.bactpq(1) = 10;
      s.bactps(1) = 20;
      s.bactlpq(1) = 30;
      s.bactlps(1) = 40;
      s.bactp_plt(1) = 5;
      c.apply(s);
      const double gc = canopy(lai);
      // p is 50000 and lp 150000. At leaf area 8 the canopy holds about 47508 of p; of the 2492
      // that reach the soil, about 1495 go to bactpq and 997 to bactps.
      const double p = 100 * 1000 * 0.5, lp = 3 * p;
      const std::string what = std::string(c.what) + ", leaf area " + std::to_string(lai);
      EXPECT_NEAR(s.bactp_plt(1), 5 + gc * p, 0.05) << what;
      EXPECT_NEAR(s.bactlp_plt(1), gc * lp, 0.1) << what;
      EXPECT_NEAR(s.bactpq(1), 10 + 0.6 * (1 - gc) * p, 0.05) << what;
      EXPECT_NEAR(s.bactps(1), 20 + 0.4 * (1 - gc) * p, 0.05) << what;
      EXPECT_NEAR(s.bactlpq(1), 30 + 0.6 * (1 - gc) * lp, 0.1) << what;
      EXPECT_NEAR(s.bactlps(1), 40 + 0.4 * (1 - gc) * lp, 0.1) << what;
    }
  }
  // These two lines check the helper, not the model. At leaf area 0, erfc(-2) is about 1.995322,
  // slightly more than 1.99532, so the share would be just below zero without the max.
  EXPECT_NEAR(canopy(0), 0, 1e-4) << "bare soil catches nothing";
  EXPECT_NEAR(canopy(8), 0.9502, 1e-4) << "a dense canopy catches 95 percent";
}

TEST_F(FertilisedField, PesticideAppliedIsOnTheFoliageOrInTheLayerOfItsDepth) {
  struct Case {
    const char* what;
    // A depth of 0 means a spray, a positive one an injection. A depth equal to a layer's bottom
    // belongs to the next layer, as 10 does here, and one below the profile goes to the last
    // layer.
    real lai, depth;
    int layer;  // the layer that takes an injection; 0 for a spray
  } cases[] = {
      {"spray on bare soil", 0, 0, 0},
      {"spray on a dense canopy", 6, 0, 0},
      {"injected in the surface layer", 3, 5, 1},
      {"injected at the surface layer's bottom", 3, 10, 2},
      {"injected in the bottom layer", 0, 999, 3},
      {"injected below the profile", 0, 2000, 3},
  };
  for (const Case& c : cases) {
    m = plant_model();
    Model& s = *m;
    s.nope(1) = 1;
    s.ap_ef(1) = 0.75f;
    s.ipest = 1;
    s.pst_kg = 2;
    s.pst_dep = c.depth;
    // The injections at depths 5 and 10 run under a canopy of leaf area 3, so the foliage must
    // stay at 0 because of the depth and not for want of leaves.
    s.laiday(1) = c.lai;
    s.hru_dafr(1) = 0.4f;
    apply(s);
    // The layer is the last index of sol_pst, while the nutrient pools such as sol_no3 take it
    // first.
    const double soil = s.sol_pst(1, 1, 1) + s.sol_pst(1, 1, 2) + s.sol_pst(1, 1, 3);
    // The efficiency scales the rate before it is shared out: 2 x 0.75 = 1.5 kg/ha. The watershed
    // total then weights it by the HRU's area fraction, 1.5 x 0.4 = 0.6.
    EXPECT_NEAR(s.plt_pst(1, 1) + soil, 1.5, 1e-6) << c.what;
    EXPECT_NEAR(s.wshd_pstap(1), 0.6, 1e-6) << c.what;
    if (c.layer == 0) {
      EXPECT_NEAR(s.plt_pst(1, 1), canopy(c.lai) * 1.5, 1e-5) << c.what;
    } else {
      EXPECT_EQ(s.plt_pst(1, 1), 0) << c.what;
      EXPECT_FLOAT_EQ(s.sol_pst(1, 1, c.layer), 1.5) << c.what;
    }
  }
  // Skipped years count nothing in the watershed total.
  m = plant_model();
  m->nope(1) = 1;
  m->ap_ef(1) = 1;
  m->ipest = 1;
  m->pst_kg = 1;
  m->nyskip = 1;
  apply(*m);
  // The soil still receives the full amount; what a skipped year leaves out is the statistics.
  EXPECT_FLOAT_EQ(m->sol_pst(1, 1, 1), 1);
  EXPECT_EQ(m->wshd_pstap(1), 0);
}

// A run of days of the land phase's continuous steps on HRU 1.
void continuous_days(Model& m, int days) {
  for (int d = 0; d < days; ++d) {
    // The date moves on before the steps run, so from day 130 the first application falls on day
    // 131. The day counts are also raised before the calls, since confert and conapply end the
    // period by them.
    ++m.iida;
    if (m.icfrt(1) == 1) {
      m.ndcfrt(1) += 1;
      confert(m);
    }
    if (m.icpst(1) == 1) {
      m.ndcpst(1) += 1;
      conapply(m);
    }
  }
}

TEST(ContinuousApplication, RepeatsAtItsIntervalForItsDaysWithALogLineEach) {
  ScratchDir dir("continuous");
  auto m = plant_model();
  Model& s = *m;
  set_products(s);
  s.imgt = 1;
  s.io.output_mgt.open((dir.path / "output.mgt").string());
  s.nope(1) = 1;
  s.ap_ef(1) = 0.8f;
  // As operations 14 and 15 set them: fertiliser every third day for 6
  // days (the operation's day counts), pesticide every second day for 5.
  s.cfrt_id(1) = 1;
  // An amount of 0 still runs as an application: the soil stays as it was, but the log gets its
  // line.
  s.cfrt_kg(1) = 0;
  s.fert_days(1) = 6;
  s.ifrt_freq(1) = s.iday_fert(1) = 3;
  s.icfrt(1) = 1;
  s.ndcfrt(1) = 1;
  s.cpst_id(1) = 1;
  s.cpst_kg(1) = 0.5f;
  s.pest_days(1) = 5;
  s.ipst_freq(1) = s.iday_pest(1) = 2;
  s.icpst(1) = 1;
  // From 0 the count reaches 5 on day 135, so pesticide goes out on days 131, 133 and 135. The
  // fertiliser count starts at 1 and reaches 6 on that same day, after applications on days 131
  // and 134.
  s.ndcpst(1) = 0;
  const double n0 = soil_n(s);
  continuous_days(s, 10);
  // Ten days outlast both periods. Had the switches stayed on, pesticide would go out again on
  // days 137 and 139 and fertiliser on 137 and 140.
  EXPECT_EQ(s.icfrt(1), 0);
  EXPECT_EQ(s.icpst(1), 0);
  EXPECT_EQ(s.iday_fert(1), 0);
  EXPECT_EQ(s.iday_pest(1), 0);
  EXPECT_EQ(soil_n(s), n0) << "an amount of 0 applies nothing";
  // Three pesticide applications of 0.5 x 0.8 on bare soil.
  EXPECT_NEAR(s.sol_pst(1, 1, 1), 1.2, 1e-6);
  EXPECT_NEAR(s.wshd_pstap(1), 1.2, 1e-6);
  // The stream is still open, so its buffer must be written out before the file is read.
  s.io.output_mgt.flush();
  // The log is compared character by character, including the different spacing of the two kinds
  // of line. It gives the pesticide rate before the efficiency, 0.50, while the soil receives 0.40
  // each time.
  const std::string log = slurp(dir.path / "output.mgt");
  // clang-format off
  const std::string expected =
      "00001 0001  2001     5   131 .10000E+01                      CONT FERT      0.00      0.00    100.00      0.00      0.00      0.00      0.00                          0.00\n"
      "00001    0001  2001     5   131 .10000E+01                      CONT PEST      0.00      0.00    100.00      0.00      0.00      0.00      0.00                          0.50\n"
      "00001    0001  2001     5   133 .10000E+01                      CONT PEST      0.00      0.00    100.00      0.00      0.00      0.00      0.00                          0.50\n"
      "00001 0001  2001     5   134 .10000E+01                      CONT FERT      0.00      0.00    100.00      0.00      0.00      0.00      0.00                          0.00\n"
      "00001    0001  2001     5   135 .10000E+01                      CONT PEST      0.00      0.00    100.00      0.00      0.00      0.00      0.00                          0.50\n";
  // clang-format on
  EXPECT_EQ(log, expected);
}

TEST(ContinuousApplication, FertiliserReachesTheSurfacePoolsOfEachCarbonModel) {
  for (int czenk : {0, 1, 2}) {
    auto m = plant_model();
    Model& s = *m;
    set_products(s);
    s.czenk = czenk;
    s.cfrt_id(1) = 2;
    s.cfrt_kg(1) = 2000;
    s.fert_days(1) = 10;
    // Interval and counter of 1 give an application on both days: 2 x 80 of nitrogen and 2 x 20 of
    // phosphorus in total.
    s.ifrt_freq(1) = s.iday_fert(1) = 1;
    s.icfrt(1) = 1;
    s.ndcfrt(1) = 1;
    const double n0 = soil_n(s), p0 = soil_p(s);
    const real no3_2 = s.sol_no3(2, 1);
    continuous_days(s, 2);
    const std::string what = "carbon model " + std::to_string(czenk);
    EXPECT_NEAR(soil_n(s) - n0, 2 * 2000 * 0.04, 1e-3) << what;
    EXPECT_NEAR(soil_p(s) - p0, 2 * 2000 * 0.01, 1e-3) << what;
    EXPECT_NEAR(s.cfertn, 2 * 2000 * 0.04, 1e-3) << what;
    EXPECT_NEAR(s.cfertp, 2 * 2000 * 0.01, 1e-3) << what;
    EXPECT_NEAR(s.wshd_ftotn, 2 * 2000 * 0.04, 1e-3) << what;
    EXPECT_EQ(s.sol_no3(2, 1), no3_2) << what << ": only the surface layer";
    if (czenk == 2) {
      EXPECT_NEAR(s.sol_lm(1, 1) + s.sol_ls(1, 1), 4000, 1e-2) << what;
      // The carbon of this litter pool is kept both as a total and in two parts, which must still
      // agree after two additions.
      EXPECT_NEAR(s.sol_lsc(1, 1), s.sol_lslc(1, 1) + s.sol_lslnc(1, 1), 1e-3) << what;
      EXPECT_FLOAT_EQ(s.sol_fon(1, 1), s.sol_lmn(1, 1) + s.sol_lsn(1, 1)) << what;
    }
  }
}

// A corn crop short of nitrogen under automatic fertilisation with the
// blend: the expected yield wants 200 kg/ha of nitrogen, the soil holds 30
// and the plant 40; at most 100 a time and 150 a year.
struct AutoFertilisation : ::testing::Test {
  std::unique_ptr<Model> m = plant_model();
  // The loop below calls this by hand after replacing m, so everything a case relies on has to be
  // set here.
  void SetUp() override {
    set_products(*m);
    Model& s = *m;
    grow_crop(s, 1, kCorn, 0.6f, 3000, 2);
    s.plantn(1) = 40;
    // Fertilising starts when strsn is below auto_nstrs: 0.5 against 0.9 triggers it, while the
    // case with 0.95 applies nothing.
    s.strsn(1) = 0.5f;
    s.strsp(1) = 1;
    s.auto_nstrs(1) = 0.9f;
    s.iafrttyp(1) = 1;
    s.nstress(1) = 0;
    s.auto_napp(1) = 100;
    s.auto_nyr(1) = 150;
    s.afrt_surface(1) = 0.8f;
    s.tnylda(1) = 200;
  }
};

TEST_F(AutoFertilisation, AppliesTheTargetUpToTheYearsAllowanceAndCountsWhatItApplied) {
  struct Case {
    const char* what;
    // 0 takes the target from the expected yield, 200 - 30 - 40 = 130, cut to 100 by the largest
    // application; 1 takes it from the growth stage.
    int nstress;
    // anano3 is the year's total so far. At 120, the allowance of 150 leaves 30 to apply. With
    // fminn at 0.0001, bringing 100 kg/ha would take a million kg/ha of product, and nothing is
    // applied.
    real anano3, strsn, strsp, fminn;
    real applied_n;  // mineral nitrogen applied
    real year_n;     // the year's total afterwards
    bool p_short;
  } cases[] = {
      {"yield target above the largest application", 0, 0, 0.5f, 1, 0.4f, 100, 100, false},
      {"the year's allowance nearly used", 0, 120, 0.5f, 1, 0.4f, 30, 150, false},
      {"the year's allowance used", 0, 150, 0.5f, 1, 0.4f, 0, 150, false},
      {"a product without mineral nitrogen", 0, 20, 0.5f, 1, 0.0001f, 0, 20, false},
      {"growth-stage target", 1, 0, 0.5f, 1, 0.4f, 40, 40, false},
      {"a plant short of phosphorus", 1, 0, 0.5f, 0.5f, 0.4f, 40, 40, true},
      {"no nitrogen stress", 0, 0, 0.95f, 1, 0.4f, 0, 0, false},
  };
  for (const Case& c : cases) {
    m = plant_model();
    SetUp();
    Model& s = *m;
    s.auton = s.autop = 0;
    s.wshd_ftotn = s.wshd_ftotp = 0;
    s.nstress(1) = c.nstress;
    s.anano3(1) = c.anano3;
    s.strsn(1) = c.strsn;
    s.strsp(1) = c.strsp;
    s.fminn(1) = c.fminn;
    const double n0 = soil_n(s), p0 = soil_p(s);
    real mineral0 = 0;
    for (int l = 1; l <= 3; ++l) mineral0 += s.sol_no3(l, 1) + s.sol_nh3(l, 1);
    anfert(s);
    real mineral = 0;
    for (int l = 1; l <= 3; ++l) mineral += s.sol_no3(l, 1) + s.sol_nh3(l, 1);
    // Mass of product behind the mineral nitrogen: 100 / 0.4 = 250 kg/ha.
    const double product = c.applied_n > 0 ? c.applied_n / c.fminn : 0;
    // For a plant short of phosphorus the product's mineral phosphorus is raised to a seventh of
    // its mineral nitrogen, 0.4 / 7 = 0.057 instead of 0.05.
    const double pf = c.p_short ? c.fminn / 7 : 0.05;
    EXPECT_NEAR(mineral - mineral0, c.applied_n, 1e-3) << c.what;
    EXPECT_NEAR(s.anano3(1), c.year_n, 1e-4) << c.what;
    // auton includes the organic nitrogen, 250 x (0.4 + 0.1) = 125, whereas anano3 and the yearly
    // allowance count the mineral 100 alone.
    EXPECT_NEAR(s.auton, product * (c.fminn + 0.1), 1e-3) << c.what;
    EXPECT_NEAR(soil_n(s) - n0, s.auton, 1e-3) << c.what;
    EXPECT_NEAR(s.autop, product * (pf + 0.02), 1e-3) << c.what;
    EXPECT_NEAR(soil_p(s) - p0, s.autop, 1e-3) << c.what;
    EXPECT_NEAR(s.wshd_ftotn, s.auton, 1e-3) << c.what;
    EXPECT_NEAR(s.wshd_ftotp, s.autop, 1e-3) << c.what;
    if (c.applied_n > 0) {
      // Layer 1 starts with 10 of the soil's 30 kg/ha of mineral nitrogen and gains 0.8 x 100 =
      // 80.
      EXPECT_NEAR(s.sol_no3(1, 1) + s.sol_nh3(1, 1) - 10, 0.8 * c.applied_n, 1e-3) << c.what << ": surface share";
    }
  }
}

TEST_F(AutoFertilisation, WritesTheApplicationToTheManagementLog) {
  ScratchDir dir("autofert");
  m->imgt = 1;
  m->io.output_mgt.open((dir.path / "output.mgt").string());
  anfert(*m);
  m->io.output_mgt.flush();
  // 250 kg/ha of the blend: 50 + 50 of mineral, 25 of organic nitrogen, 12.5 + 5 of phosphorus.
  // clang-format off
  EXPECT_EQ(slurp(dir.path / "output.mgt"),
            "00001 0001  2001     5   130 .10000E+01                       AUTOFERT      0.00      0.60    100.00   3000.00      0.00      0.00      0.00                        250.00               50.00     50.00     25.00     12.50      5.00\n");
  // clang-format on
}

// One entry of the schedule of HRU 1, then an end of year.
struct Op {
  // Cases fill these by position and leave trailing ones at 0. Their meaning depends on the code:
  // the product number is s2 for codes 9 and 14 but s1 for 11 and 15.
  int code = 0, s1 = 0, s2 = 0;
  real s4 = 0, s6 = 0;
};
// Every entry is dated with the model's current day, so a single call of operatn finds them due.
// Entries count from 1.
void schedule(Model& m, std::initializer_list<Op> ops) {
  int n = 0;
  for (const Op& op : ops) {
    ++n;
    m.idop(n, 1) = m.iida;
    m.mgtop(n, 1) = op.code;
    m.mgt1iop(n, 1) = op.s1;
    m.mgt2iop(n, 1) = op.s2;
    m.mgt3iop(n, 1) = 1;
    m.mgt4op(n, 1) = op.s4;
    m.mgt6op(n, 1) = op.s6;
  }
  // The closing entry lies one past the operations and is counted in nopmx; reaching it is what
  // sets yr_skip, which the test uses as proof that a skipped operation does not block the
  // schedule.
  m.mgtop(n + 1, 1) = operation_code::kEndOfYear;
  m.idop(n + 1, 1) = m.iida;
  m.nopmx(1) = n + 1;
  m.nop(1) = 1;
}

// A product number of 0 is refused only when there is something to apply. Grazing that eats
// nothing and has no manure rate, or continuous fertiliser with amount 0, runs without a warning.
TEST(OperationSchedule, ManureContinuousAndAutomaticProductsTheDatabasesDoNotHoldAreSkipped) {
  struct Case {
    const char* what;
    Op op;
    const char* warning;  // nullptr: the operation runs
  } cases[] = {
      {"grazing with an unknown manure", {9, 5, 3, 100}, "(code 9) names manure number 3"},
      {"grazing with a manure rate and no manure", {9, 5, 0, 0, 40}, "(code 9) names manure number 0"},
      {"grazing that leaves no manure", {9, 5, 0, 0, 0}, nullptr},
      {"continuous fertiliser without a name", {14, 5, 0, 20}, "(code 14) names fertiliser number 0"},
      {"continuous fertiliser of nothing", {14, 5, 0, 0}, nullptr},
      {"continuous pesticide without a name", {15, 2, 5, 0.2f}, "(code 15) names pesticide number 2"},
      {"continuous pesticide beyond the database", {15, 7, 5, 0.2f}, "(code 15) names pesticide number 7"},
      {"automatic fertiliser beyond the database", {11, 9, 0, 0.9f}, "(code 11) names fertiliser number 9"},
      {"automatic fertiliser", {11, 1, 0, 0.9f}, nullptr},
  };
  for (const Case& c : cases) {
    ScratchDir dir("mgt_products");
    auto m = plant_model();
    set_products(*m);
    // Warnings go to this stream, so sending it to a file lets the test read them.
    m->io.screen.open((dir.path / "screen.txt").string());
    schedule(*m, {c.op});
    operatn(*m);
    m->io.screen.flush();
    const std::string screen = slurp(dir.path / "screen.txt");
    // Each operation leaves its own mark: codes 9, 14 and 15 set a switch and code 11 a stress
    // threshold. A new model per case keeps an earlier mark from counting.
    const bool ran = m->igrz(1) == 1 || m->icfrt(1) == 1 || m->icpst(1) == 1 || m->auto_nstrs(1) > 0;
    if (c.warning == nullptr) {
      EXPECT_EQ(screen, "") << c.what;
      EXPECT_TRUE(ran) << c.what;
    } else {
      // The position in the schedule, the code and the product number must all appear, for example
      // "operation 1 (code 9) names manure number 3".
      EXPECT_NE(screen.find(std::string("operation 1 ") + c.warning + ", which the database does not hold; not done"),
                std::string::npos)
          << c.what << ": " << screen;
      EXPECT_FALSE(ran) << c.what;
    }
    EXPECT_EQ(m->yr_skip(1), 1) << c.what << ": the schedule goes on";
  }
}

}  // namespace
}  // namespace ws

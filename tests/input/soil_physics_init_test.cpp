// Soil physical initialisation of an HRU.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "input/post_input_init.h"
#include "startup_input_fixture.h"

namespace ws {
namespace {

// One soil layer, filled by position in the tests: all fields are float, so a field inserted in
// the middle would shift the values without a compile error. bottom is the depth of the lower edge
// in mm, not the thickness, so 300 followed by 900 makes a second layer of 600 mm. awc is a
// fraction of the volume; clay, silt, sand and rock are percentages.
struct Layer {
  float bottom, bd, awc, k, clay, silt, sand, rock;
};

// Each call of soil() replaces the model, so a test can run several profiles in turn. Values that
// differ from the plain ones must be set after soil() and before soil_phys, or they are lost with
// the old model. Until the first call m is null.
class SoilPhysics : public ::testing::Test {
 protected:
  // HRU 1 with the given layers; the other HRU values plain.
  void soil(const std::vector<Layer>& layers) {
    m = sized_model({.mhru = 1, .mlyr = 6});
    m->i = 1;
    m->sol_nly(1) = static_cast<int>(layers.size());
    for (std::size_t k = 0; k < layers.size(); ++k) {
      const int l = static_cast<int>(k) + 1;
      const Layer& y = layers[k];
      m->sol_z(l, 1) = y.bottom;
      m->sol_bd(l, 1) = y.bd;
      m->sol_awc(l, 1) = y.awc;
      m->sol_k(l, 1) = y.k;
      m->sol_clay(l, 1) = y.clay;
      m->sol_silt(l, 1) = y.silt;
      m->sol_sand(l, 1) = y.sand;
      m->sol_rock(l, 1) = y.rock;
    }
    m->ffc(1) = 1;
    m->cn2(1) = 75;
    // These three factors multiply to 0.288 in the erosion test; a zero in any of them would hide
    // the rest of the product.
    m->usle_k(1) = 0.3f;
    m->usle_p(1) = 0.8f;
    m->usle_ls(1) = 1.2f;
  }
  std::unique_ptr<Model> m;
};

// A silt loam: clay 20 %, bulk density 1.5, available water 0.15.
const Layer kLoam = {300, 1.5f, 0.15f, 20, 20, 40, 40, 10};

TEST_F(SoilPhysics, WaterCapacitiesOfAKnownLayer) {
  soil({kLoam, {900, 1.5f, 0.15f, 20, 20, 40, 40, 0}});
  soil_phys(*m);
  // Wilting point 0.4 x 20 x 1.5 / 100, field capacity that plus 0.15, porosity 1 - 1.5 / 2.65.
  EXPECT_NEAR(m->sol_wp(1, 1), 0.12, 1e-6);
  EXPECT_NEAR(m->sol_up(1, 1), 0.27, 1e-6);
  EXPECT_NEAR(m->sol_por(1, 1), 0.43396, 1e-5);
  // Both capacities count from the wilting point: saturation is 0.31396 x 300 = 94.19 mm and field
  // capacity (0.27 - 0.12) x 300 = 45 mm. The water below it is kept apart in sol_wpmm, 0.12 x 300
  // = 36 mm.
  EXPECT_NEAR(m->sol_ul(1, 1), (0.43396 - 0.12) * 300, 1e-3);
  EXPECT_NEAR(m->sol_ul(1, 1), 94.19, 0.01);
  EXPECT_NEAR(m->sol_fc(1, 1), 45, 1e-4);
  EXPECT_NEAR(m->sol_wpmm(1, 1), 36, 1e-4);
  // The second layer is 600 mm thick.
  EXPECT_NEAR(m->sol_fc(2, 1), 90, 1e-3);
  EXPECT_NEAR(m->sol_sumfc(1), 135, 1e-3);
  EXPECT_NEAR(m->sol_sumwp(1), 108, 1e-3);
  EXPECT_NEAR(m->sol_sumul(1), 3 * 94.19, 0.03);
  // With ffc 1 the profile starts at field capacity.
  EXPECT_NEAR(m->sol_sw(1), 135, 1e-3);
  EXPECT_EQ(m->sol_st(2, 1), m->sol_fc(2, 1));
  EXPECT_EQ(m->sol_stpwt(2, 1), m->sol_st(2, 1));
  // Drainable water (ul - fc) over the conductivity: 49.19 mm / 20 mm/h.
  EXPECT_NEAR(m->sol_hk(1, 1), (94.19 - 45) / 20, 1e-3);
  // The pore space above field capacity, 0.16396, goes into a quadratic that gives about 4.42
  // here.
  const double d = 0.43396 - 0.27;
  EXPECT_NEAR(m->vwt(1, 1), 437.13 * d * d - 95.08 * d + 8.257, 1e-3);
  EXPECT_NEAR(m->sol_avpor(1), 0.43396, 1e-5);
  EXPECT_NEAR(m->sol_avbd(1), 1.5, 1e-5);
}

TEST_F(SoilPhysics, WiltingPointAndFieldCapacityRules) {
  struct Case {
    const char* what;
    Layer layer;
    double wp, up;
  };
  // The last case starts from a wilting point of 0.272 and a field capacity of 0.572, above the
  // porosity of 0.3585. Field capacity drops to porosity less 0.05, 0.3085, and 0.0085 remains for
  // the wilting point. Where that remainder would be negative, as in the second case, the two
  // become 0.75 and 0.25 of the porosity.
  const Case cases[] = {
      {"no clay", {300, 1.5f, 0.15f, 20, 0, 50, 50, 0}, 0.005, 0.155},
      // Porosity 0.2453: field capacity 0.38 would exceed it, and porosity
      // less 0.05 leaves no room for the available water.
      {"field capacity above porosity", {300, 2.0f, 0.3f, 20, 10, 40, 50, 0}, 0.25 * (1 - 2 / 2.65),
       0.75 * (1 - 2 / 2.65)},
      {"field capacity just below saturation", {300, 1.7f, 0.3f, 20, 40, 40, 20, 0},
       (1 - 1.7 / 2.65) - 0.05 - 0.3, (1 - 1.7 / 2.65) - 0.05},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    soil({c.layer});
    soil_phys(*m);
    EXPECT_NEAR(m->sol_wp(1, 1), c.wp, 1e-5);
    EXPECT_NEAR(m->sol_up(1, 1), c.up, 1e-5);
  }
  EXPECT_NEAR(0.75 * (1 - 2 / 2.65), 0.1840, 1e-4);
  EXPECT_NEAR(0.25 * (1 - 2 / 2.65), 0.0613, 1e-4);
}

TEST_F(SoilPhysics, TravelTimeIsAtLeastOneHour) {
  soil({{300, 1.5f, 0.15f, 250, 20, 40, 40, 0}});  // 49.19 mm / 250 mm/h = 0.2 h
  soil_phys(*m);
  EXPECT_EQ(m->sol_hk(1, 1), 1);
}

TEST_F(SoilPhysics, ErosionFactorOfAKnownHru) {
  soil({kLoam});
  soil_phys(*m);
  const double rock = std::exp(-0.053 * 10);
  // soil_phys replaces the rock percentage by its erosion factor in the same table: 10 becomes
  // about 0.589. The field therefore has a different meaning before and after the call.
  EXPECT_NEAR(m->sol_rock(1, 1), rock, 1e-6);
  EXPECT_NEAR(m->usle_mult(1), rock * 0.3 * 0.8 * 1.2 * 11.8, 1e-5);
  EXPECT_NEAR(m->usle_mult(1), 2.0003, 1e-4);
}

TEST_F(SoilPhysics, DetachedSedimentClasses) {
  struct Case {
    float clay, silt, sand;
    double cla, sil, san, sag, lag;
  };
  // Clay 30 %: the classes add up to 1.1489 and are scaled back to 1.
  const double total = 0.06 + 0.052 + 0.5229 + 0.514;
  // Large aggregates are what the other four classes leave of 1. If those exceed 1, the large
  // class is 0 and the four are divided by their sum, as with 1.1489 and 1.6036. The third case
  // stays below 1 and keeps about 0.208 as large aggregates.
  const Case cases[] = {
      {30, 40, 30, 0.06 / total, 0.052 / total, 0.5229 / total, 0.514 / total, 0},
      // Sand alone would be 1.3446 of the whole.
      {10, 30, 60, 0.02 / 1.6036, 0.039 / 1.6036, 1.3446 / 1.6036, 0.2 / 1.6036, 0},
      {5, 70, 25, 0.01, 0.091, 2.49 * 0.25 * 0.95, 0.1, 1 - 0.01 - 0.091 - 2.49 * 0.25 * 0.95 - 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clay);
    soil({{300, 1.4f, 0.15f, 20, c.clay, c.silt, c.sand, 0}});
    soil_phys(*m);
    const double sum = m->det_cla(1) + m->det_sil(1) + m->det_san(1) + m->det_sag(1) + m->det_lag(1);
    EXPECT_NEAR(sum, 1, 1e-5);
    EXPECT_NEAR(m->det_cla(1), c.cla, 1e-5);
    EXPECT_NEAR(m->det_sil(1), c.sil, 1e-5);
    EXPECT_NEAR(m->det_san(1), c.san, 1e-5);
    EXPECT_NEAR(m->det_sag(1), c.sag, 1e-5);
    EXPECT_NEAR(m->det_lag(1), c.lag, 1e-5);
  }
  // Clay above half: small aggregates 0.57, the rest large aggregates.
  soil({{300, 1.4f, 0.15f, 20, 60, 20, 20, 0}});
  soil_phys(*m);
  EXPECT_NEAR(m->det_sag(1), 0.57, 1e-6);
  EXPECT_NEAR(m->det_lag(1), 1 - 0.12 - 0.026 - 2.49 * 0.2 * 0.4 - 0.57, 1e-5);
}

TEST_F(SoilPhysics, InitialWaterCracksAndWaterTable) {
  soil({kLoam, {900, 1.5f, 0.15f, 20, 20, 40, 40, 0}});
  m->ffc(1) = 0.5f;
  m->sol_crk(1) = 0.3f;
  m->dep_imp(1) = 2500;
  m->shallst(1) = 100;
  soil_phys(*m);
  EXPECT_NEAR(m->sol_st(1, 1), 22.5, 1e-4);
  EXPECT_NEAR(m->sol_sw(1), 67.5, 1e-3);
  const double crdep = 0.916 * 0.3 * std::exp(-0.0012 * 300) * 300;
  EXPECT_NEAR(m->crdep(1, 1), crdep, 1e-3);
  // The soil is at half of field capacity, so half of the potential crack depth of about 57.5 mm
  // is open.
  EXPECT_NEAR(m->volcr(1, 1), crdep * 0.5, 1e-3);
  // 100 mm of water fills about 230 mm of soil at this porosity, which puts the table at about
  // 2270 mm, measured up from dep_imp.
  EXPECT_NEAR(m->wat_tbl(1), 2500 - 100 / 0.43396, 1e-2);
}

TEST_F(SoilPhysics, DrainLayer) {
  struct Case {
    float ddrain;
    int before, after;
  };
  // A drain exactly on a boundary belongs to the layer below, so 900 gives layer 3. A depth below
  // the profile leaves the earlier value alone, while zero or a negative depth clears it.
  const Case cases[] = {{1000, 0, 3}, {900, 0, 3}, {200, 0, 1}, {2000, 2, 2}, {0, 2, 0}, {-5, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ddrain);
    soil({{300, 1.5f, 0.15f, 20, 20, 40, 40, 0},
          {900, 1.5f, 0.15f, 20, 20, 40, 40, 0},
          {1500, 1.5f, 0.15f, 20, 20, 40, 40, 0}});
    m->ddrain(1) = c.ddrain;
    m->ldrain(1) = c.before;
    soil_phys(*m);
    EXPECT_EQ(m->ldrain(1), c.after);
  }
}

TEST_F(SoilPhysics, SuctionHeadOnlyInSubdailyRuns) {
  // Clay, silt and sand add up to 95 on purpose: in the sub-daily run sand is reset to the
  // remainder, 100 - 20 - 40 = 40, while the daily run keeps 35.
  soil({{300, 1.5f, 0.15f, 20, 20, 40, 35, 0}});
  soil_phys(*m);
  EXPECT_EQ(m->sol_sand(1, 1), 35);
  EXPECT_EQ(m->wfsh(1), 0);

  soil({{300, 1.5f, 0.15f, 20, 20, 40, 35, 0}});
  m->ievent = 1;
  soil_phys(*m);
  EXPECT_EQ(m->sol_sand(1, 1), 40);
  // s is the reset 40, not the 35 put in, so the sand must be corrected before the head is
  // computed. The exponent is about 3.12 and the head about 227 mm.
  const double p = 1 - 1.5 / 2.65, c = 20, s = 40;
  const double head = 10 * std::exp(6.5309 - 7.32561 * p + 3.809479 * p * p + 0.001583 * c * c + 0.000344 * s * c -
                                    0.049837 * s * p + 0.001608 * s * s * p * p + 0.001602 * c * c * p * p -
                                    0.0000136 * s * s * c - 0.003479 * c * c * p - 0.000799 * s * s * p);
  EXPECT_NEAR(m->wfsh(1), head, head * 1e-5);
  // A silt loam's suction head lies in the published range of some 100 to 300 mm.
  EXPECT_GT(m->wfsh(1), 100);
  EXPECT_LT(m->wfsh(1), 300);
}

}  // namespace
}  // namespace ws

// Soil chemical initialisation of an HRU.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "input/post_input_init.h"
#include "state/soil_pools.h"
#include "startup_input_fixture.h"

namespace ws {
namespace {

// A layer as the soil and soil-chemistry files give it (concentrations in mg/kg).
struct Layer {
  float bottom, bd, carbon, clay;
  float no3 = 0, orgn = 0, orgp = 0, solp = 0;
  float rock = 0;
};

class SoilChemistry : public ::testing::Test {
 protected:
  void soil(const std::vector<Layer>& layers, int hrus = 1) {
    m = sized_model({.mhru = hrus, .mlyr = 6, .mpst = 2, .mpdb = 30});
    m->nactfr = 0.02f;
    m->da_km = 10;
    for (int j = 1; j <= hrus; ++j) {
      m->hru_km(j) = 10.0f / hrus;
      m->psp(j) = 0.4f;
      m->sol_nly(j) = static_cast<int>(layers.size());
      for (std::size_t k = 0; k < layers.size(); ++k) {
        const int l = static_cast<int>(k) + 1;
        const Layer& y = layers[k];
        m->sol_z(l, j) = y.bottom;
        m->sol_bd(l, j) = y.bd;
        m->sol_cbn(l, j) = y.carbon;
        m->sol_clay(l, j) = y.clay;
        m->sol_no3(l, j) = y.no3;
        m->sol_orgn(l, j) = y.orgn;
        m->sol_orgp(l, j) = y.orgp;
        m->sol_solp(l, j) = y.solp;
        m->sol_rock(l, j) = y.rock;
      }
    }
    m->i = 1;
  }
  std::unique_ptr<Model> m;
};

// Layer 0-300 mm of bulk density 1.5: 4.5 kg/ha per mg/kg.
TEST_F(SoilChemistry, NutrientPoolsOfAKnownLayerFromTheirDefaults) {
  soil({{300, 1.5f, 1, 0}});
  m->sol_p_model = 1;
  soil_chem(*m);
  EXPECT_FLOAT_EQ(m->conv_wt(1, 1), 4.5e6f);
  EXPECT_NEAR(m->sol_no3(1, 1), 7 * std::exp(-0.3) * 4.5, 1e-4);
  EXPECT_NEAR(m->sol_no3(1, 1), 23.34, 0.01);
  // Humus N at a carbon to nitrogen ratio of 14: 1 / 14 x 10000 x 4.5.
  const double humus = 1.0 / 14 * 10000 * 4.5;
  EXPECT_NEAR(humus, 3214.3, 0.1);
  EXPECT_NEAR(m->sol_aorgn(1, 1), 0.02 * humus, 1e-2);
  EXPECT_NEAR(m->sol_orgn(1, 1), 0.98 * humus, 0.1);
  EXPECT_NEAR(m->sol_orgp(1, 1), 0.125 * 0.98 * humus, 0.02);
  EXPECT_NEAR(m->sol_solp(1, 1), 22.5, 1e-5);
  // Availability index 0.4: active P 1.5 times, stable P 4 times that.
  EXPECT_NEAR(m->sol_actp(1, 1), 1.5 * 22.5, 1e-4);
  EXPECT_NEAR(m->sol_stap(1, 1), 6 * 22.5, 1e-3);
}

TEST_F(SoilChemistry, GivenConcentrationsAreConvertedToMasses) {
  soil({{300, 1.5f, 1, 20, 10, 800, 100, 12}, {800, 1.4f, 0.5f, 25, 4, 400, 50, 6}});
  m->sol_p_model = 1;
  soil_chem(*m);
  EXPECT_NEAR(m->sol_no3(1, 1), 45, 1e-4);
  EXPECT_NEAR(m->sol_no3(2, 1), 4 * 7.0, 1e-4);
  EXPECT_NEAR(m->sol_aorgn(1, 1) + m->sol_orgn(1, 1), 800 * 4.5, 1e-2);
  EXPECT_NEAR(m->sol_orgp(2, 1), 50 * 7.0, 1e-3);
  EXPECT_NEAR(m->sol_solp(1, 1), 12 * 4.5, 1e-4);
  EXPECT_FLOAT_EQ(m->conv_wt(2, 1), 7e6f);
}

// The non-equilibrium phosphorus model derives the availability index of each layer.
TEST_F(SoilChemistry, PhosphorusAvailabilityOfTheNonEquilibriumModel) {
  soil({{300, 1.5f, 1.2f, 20, 0, 0, 0, 12}, {600, 1.5f, 0.5f, 0, 0, 0, 0, 12}});
  m->sol_p_model = 0;
  soil_chem(*m);
  const double p = 12 * 4.5;
  double psp = 0.001 * 12 - 0.045 * std::log(20.0) - 0.035 * 1.2 + 0.43;
  psp = std::clamp(psp, 0.05, 0.9);
  const double act = p * (1 - psp) / psp;
  const double ratio = std::clamp(25.044 * std::pow((act + p) / 4.5, -0.3833), 1.0, 7.0);
  EXPECT_NEAR(m->sol_actp(1, 1), act, 1e-3);
  EXPECT_NEAR(m->sol_stap(1, 1), (act + p) * ratio, 1e-2);
  // The second layer has no clay: index 0.4, and it is the index that remains.
  EXPECT_NEAR(m->sol_actp(2, 1), 1.5 * p, 1e-3);
  EXPECT_FLOAT_EQ(m->psp(1), 0.4f);
}

TEST_F(SoilChemistry, CarbonOfDeepLayersWithoutIt) {
  soil({{200, 1.4f, 1.2f, 20}, {500, 1.4f, 0.8f, 20}, {1000, 1.4f, 0, 20}, {1500, 1.4f, 0, 20}});
  soil_chem(*m);
  EXPECT_NEAR(m->sol_cbn(3, 1), 0.8 * std::exp(-0.5), 1e-6);
  EXPECT_NEAR(m->sol_cbn(3, 1), 0.485, 1e-3);
  // Each filled layer takes the one above it, always measured from the bottom of layer 2.
  EXPECT_NEAR(m->sol_cbn(4, 1), m->sol_cbn(3, 1) * std::exp(-1.0), 1e-6);

  soil({{200, 1.4f, 1.2f, 20}, {500, 1.4f, 0.8f, 20}, {1000, 1.4f, 0.6f, 20}, {1500, 1.4f, 0, 20}});
  soil_chem(*m);
  EXPECT_EQ(m->sol_cbn(3, 1), 0.6f);
  EXPECT_EQ(m->sol_cbn(4, 1), 0);
}

TEST_F(SoilChemistry, CarbonMassesResidueAndWatershedTotals) {
  soil({{300, 1.5f, 1, 20, 10, 800, 100, 12, 10}, {800, 1.4f, 0.5f, 20, 4, 400, 50, 6}}, 2);
  m->sol_p_model = 1;
  m->sol_rsd(1, 1) = 1000;
  soil_chem(*m);
  // Fine earth of the top layer: 0.3 m x 10000 m2 x 1500 kg/m3 less 10 % rock.
  EXPECT_NEAR(m->cmup_kgh(1), 0.3 * 10000 * 1500 * 0.9 * 0.01, 0.5);
  EXPECT_NEAR(m->cmtot_kgh(1), 40500 + 0.5 * 10000 * 1400 * 0.005, 0.5);
  EXPECT_FLOAT_EQ(m->sol_fon(1, 1), 5.5f);
  EXPECT_FLOAT_EQ(m->sol_fop(1, 1), 1);
  EXPECT_FLOAT_EQ(m->sol_cov(1), 1000);

  // The HRU covers half the watershed.
  const double no3 = 45 + 28;
  const double orgn = 800 * 4.5 + 400 * 7.0 + 5.5;
  const double minp = (12 * 4.5 + 6 * 7.0) * (1 + 1.5 + 6);
  const double orgp = 100 * 4.5 + 50 * 7.0 + 1;
  EXPECT_NEAR(m->basno3i, no3 / 2, 1e-3);
  // The organic nitrogen joins the totals after the physical
  // initialisation; the profile holds it.
  EXPECT_EQ(m->basorgni, 0);
  EXPECT_NEAR(profile_organic_n(*m, 1), orgn, 0.1);
  EXPECT_NEAR(m->basminpi, minp / 2, 0.01);
  EXPECT_NEAR(m->basorgpi, orgp / 2, 0.01);
  m->i = 2;
  soil_chem(*m);
  EXPECT_NEAR(m->basno3i, no3, 1e-3);
}

TEST_F(SoilChemistry, PesticideOfTheTopLayerThroughTheProfile) {
  soil({{300, 1.4f, 1, 20}, {800, 1.4f, 0.5f, 20}});
  m->hrupest(1) = 1;
  m->npmx = 1;
  m->npno(1) = 27;
  m->skoc(27) = 100;
  m->sol_pst(1, 1, 1) = 2;
  soil_chem(*m);
  EXPECT_NEAR(m->sol_pst(1, 1, 1), 8.4, 1e-5);
  EXPECT_NEAR(m->sol_pst(1, 1, 2), 14, 1e-5);
  EXPECT_FLOAT_EQ(m->sol_kp(1, 1, 1), 1);
  EXPECT_FLOAT_EQ(m->sol_kp(1, 1, 2), 0.5f);
}

TEST_F(SoilChemistry, PoolsOfTheLitterHumusMicrobialModel) {
  soil({{300, 1.5f, 1, 20, 10, 800}, {800, 1.4f, 0.5f, 20, 4, 400}});
  m->czenk = 2;
  m->rsdin(1) = 1000;
  m->sol_rsd(1, 1) = 200;  // replaced by the initial residue
  soil_chem(*m);
  EXPECT_FLOAT_EQ(m->sol_rsd(1, 1), 1000);

  const double oc = 0.3 * 10000 * 1500 * 0.01;  // 45000 kg C/ha
  const double n = 800 * 4.5;                   // humus N
  const double bmc = 0.04 * oc, hpc = 0.67493516 * (oc - bmc), hsc = oc - bmc - hpc;
  EXPECT_NEAR(m->sol_bmc(1, 1), bmc, 0.05);
  EXPECT_NEAR(m->sol_bmn(1, 1), bmc * n / oc, 1e-3);
  EXPECT_NEAR(m->sol_hpc(1, 1), hpc, 0.5);
  EXPECT_NEAR(m->sol_hsc(1, 1), hsc, 0.5);
  // The humus N is redistributed over the two humus pools.
  EXPECT_NEAR(m->sol_orgn(1, 1), hpc * n / oc, 0.05);
  EXPECT_NEAR(m->sol_aorgn(1, 1), hsc * n / oc, 0.05);
  EXPECT_NEAR(m->sol_lmc(1, 1), 0.42 * 500, 1e-3);
  EXPECT_NEAR(m->sol_lsl(1, 1), 400, 1e-3);
  EXPECT_NEAR(m->sol_woc(1, 1), oc + 0.42 * 500 * 2, 0.5);
  // The layer below has no residue, so no litter.
  EXPECT_EQ(m->sol_lmn(2, 1), 0);
  // The top layer's fresh N is its own litter's: 0.1 x 210 + 210 / 150.
  EXPECT_NEAR(m->sol_fon(1, 1), 21 + 1.4, 1e-4);
}

}  // namespace
}  // namespace ws

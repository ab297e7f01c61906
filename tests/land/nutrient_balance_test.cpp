// The nitrogen and phosphorus balance of the HRU days of the example
// project: what the soil layers, the plant and the HRU's lag stores hold
// changes each day by exactly what entered (deposition, fertiliser and
// manure, fixation, septic effluent, organic nutrients of lateral and
// groundwater flow) less what left (harvested yield, denitrification,
// volatilisation, the loads in runoff, lateral, tile and percolating
// water, and the lateral nitrate lost on its way to the stream).
// Mineralisation, nitrification, sorption, residue decay, tillage and
// uptake only move nutrients between the pools and must not show.  The
// organic nitrogen held is that of the soil-carbon model in use: the
// static humus and fresh pools, carbon model 1's humus, residue and
// manure, or carbon model 2's litter, biomass and humus.  Days
// whose losses the model records nowhere (grazing, an urban HRU's
// wash-off, a filter strip's trapping) are left out.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "land/example_run.h"
#include "land/hru_nutrient_balance.h"
#include "land/land.h"
#include "land/soil/soil.h"
#include "output/output.h"
#include "state/model.h"

namespace ws {
namespace {

using namespace nutrient_balance;

// The balance of every HRU-day under the given soil-carbon model.
void example_closes(int czenk) {
  Residuals residuals;
  simulate_example(
      "nutrient_balance_" + std::to_string(czenk), balance_by_hru, &residuals,
      [czenk](const Model& m) {
        ASSERT_EQ(m.czenk, czenk);
        ASSERT_EQ(m.iatmodep, 0);
        ASSERT_EQ(m.nyskip, 0);  // the day sums the balance reads are kept from the first day
      },
      "small_watershed",
      [czenk](const std::filesystem::path& dir) { set_project_value(dir / "basins.bsn", "| CZENK", czenk); });

  EXPECT_EQ(residuals.open_days, 0) << "HRU-days whose nitrogen or phosphorus does not close";
  EXPECT_EQ(residuals.days + residuals.skipped, 8 * 3 * 365);
  EXPECT_LT(residuals.skipped, residuals.days / 5);
  // The septic HRU's effluent days are checked like every other day.
  EXPECT_GT(residuals.effluent_days, 300);
  ::testing::Test::RecordProperty("worst_n_residual", std::to_string(residuals.worst_n) + " at " + residuals.worst_n_at);
  ::testing::Test::RecordProperty("worst_p_residual", std::to_string(residuals.worst_p) + " at " + residuals.worst_p_at);
  // Every way out carried nutrients over the three years (kg/ha of watershed).
  EXPECT_GT(residuals.denitrified, czenk == 0 ? 1 : 0.01);
  EXPECT_GT(residuals.volatilised, 0.1);
  EXPECT_GT(residuals.leached, 1);
  EXPECT_GT(residuals.runoff_n, 1);
  EXPECT_GT(residuals.sediment_p, 0.01);
  EXPECT_GT(residuals.soluble_p, 0.01);
}

// The septic biozone of the example's housing HRU moved to the bottom of
// its profile (1750 to 1800 mm): the ammonium it sends down leaves the
// profile with the percolation, and the day's percolated nitrogen holds it
// beside the nitrate percolated from the layers, every day anew.
TEST(HruNutrientBalance, ABottomLayerSepticBiozoneLeachesWhatLeavesTheProfile) {
  Residuals residuals;
  simulate_example(
      "nutrient_balance_bottom_biozone", balance_by_hru, &residuals,
      [](const Model& m) {
        const int j = m.hru1(2) + 2;  // subbasin 2, HRU 3
        ASSERT_EQ(m.isep_opt(j), 1);
        ASSERT_EQ(m.i_sep(j), m.sol_nly(j));
        ASSERT_FLOAT_EQ(m.sol_z(m.sol_nly(j), j), 1800);
      },
      "small_watershed",
      [](const std::filesystem::path& d) {
        std::ifstream in(d / "000020003.sep");
        std::string text, line;
        for (int n = 1; std::getline(in, line); ++n)
          text += (n == 8 ? std::string("          1750.0    | depth of the biozone top (mm)") : line) + "\n";
        in.close();
        std::ofstream(d / "000020003.sep", std::ios::trunc) << text;
      });
  EXPECT_GT(residuals.bottom_biozone_days, 500);
  EXPECT_EQ(residuals.days + residuals.skipped, 8 * 3 * 365);
}

TEST(HruNutrientBalance, EveryHruOfTheExampleProjectClosesEveryDay) { example_closes(0); }

TEST(HruNutrientBalance, EveryHruClosesEveryDayUnderCarbonModel1) { example_closes(1); }

TEST(HruNutrientBalance, EveryHruClosesEveryDayUnderCarbonModel2) { example_closes(2); }

// The watershed summary's initial and final organic nitrogen in the soil
// are the pools of the soil-carbon model in use at the start and at the
// end of the run, so their difference is what those pools gained or lost.
TEST(SoilNitrogenTotals, InitialAndFinalOrganicNitrogenAreTheCarbonModelsPools) {
  for (int czenk : {0, 1, 2}) {
    SCOPED_TRACE("carbon model " + std::to_string(czenk));
    auto watershed_organic_n = [](const Model& m) {
      double n = 0;
      for (int j = 1; j <= m.nhru; ++j)
        for (int l = 1; l <= m.sol_nly(j); ++l) n += organic_n(m, l, j) * m.hru_dafr(j);
      return n;
    };
    double start = 0, initial = 0;
    simulate_example(
        "soil_nitrogen_totals_" + std::to_string(czenk), [](Model& m, void*) { subbasin_command(m); }, nullptr,
        [&](const Model& m) {
          start = watershed_organic_n(m);
          initial = m.basorgni;
        },
        "small_watershed",
        [czenk](const std::filesystem::path& dir) { set_project_value(dir / "basins.bsn", "| CZENK", czenk); },
        [&](Model& m) {
          // The end of the run, which writes the summary.
          writeaa(m);
          const double end = watershed_organic_n(m);
          EXPECT_NEAR(initial, start, 1e-5 * start);
          EXPECT_NEAR(m.basorgnf, end, 1e-5 * end);
          EXPECT_NEAR(m.basorgnf - initial, end - start, 0.05) << "start " << start << ", end " << end;
        });
  }
}

}  // namespace
}  // namespace ws

// The soil-nutrient report "output.snu": its three header lines and the
// daily line of every HRU under each soil-carbon model.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "input/report_files.h"
#include "output/output.h"
#include "output/output_fixture.h"

namespace ws {
namespace {

using test::columns;
using test::lines_of;
using test::ReportModel;

TEST(SoilNutrientReport, ThreeHeaderLines) {
  ReportModel r("snu_header");
  Model& m = *r.m;
  m.isol = 1;
  const std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(r.dir.path);
  m.io.output_snu.close();
  open_soil_nutrient_report(m);
  m.io.output_snu.create_held();
  m.io.output_snu.close();
  std::filesystem::current_path(cwd);
  EXPECT_EQ(slurp(r.dir.path / "output.snu"),
            columns({{25, "SURFACE"}, {39, "-------  SOIL PROFILE  -------"}}) + "\n" +
                columns({{8, "DAY"},
                         {15, "GISnum"},
                         {25, "SOL_RSD"},
                         {37, "SOL_P"},
                         {48, "NO3"},
                         {57, "ORG_N"},
                         {67, "ORG_P"},
                         {80, "CN"}}) +
                "\n" + columns({{26, "(t/ha)"}, {35, "(kg/ha)"}, {45, "(kg/ha)"}, {55, "(kg/ha)"}, {66, "(kg/ha)"}}) +
                "\n");
}

// Two layers of known pools in HRU 1, none in HRU 3; the organic
// nitrogen column sums the pools of the soil-carbon model in kg/ha:
// carbon model 1 keeps its humus nitrogen as a content (%) of the soil.
TEST(SoilNutrientReport, DailyLinesByCarbonModel) {
  struct Case {
    int czenk;
    const char* hru1;
  } cases[] = {
      // Active and stable humus and fresh residue: 2 x (100 + 1000 + 20).
      {0, "SNU    123 000010001    1500.25     12.50     30.00   2240.00    250.00     78.50"},
      // 0.1 % of 1.5e6 and 3e6 kg/ha of soil, and 2 x (20 residue + 5 manure).
      {1, "SNU    123 000010001    1500.25     12.50     30.00   4550.00    250.00     78.50"},
      // Metabolic and structural litter, passive and slow humus, microbes.
      {2, "SNU    123 000010001    1500.25     12.50     30.00   1360.00    250.00     78.50"},
      {3, "SNU    123 000010001    1500.25      0.00      0.00      0.00      0.00     78.50"},
  };
  for (const Case& c : cases) {
    ReportModel r("snu_lines");
    Model& m = *r.m;
    m.czenk = c.czenk;
    m.i = 123;
    m.sol_rsd(1, 1) = 1500.25f;
    m.cnday(1) = 78.5f;
    // Layers of 100 and 200 mm of a soil of 1.5 Mg/m3 without rock.
    m.sol_z(1, 1) = 100;
    m.sol_z(2, 1) = 300;
    for (int ly = 1; ly <= 2; ++ly) {
      m.sol_bd(ly, 1) = 1.5f;
      m.sol_solp(ly, 1) = 6.25f;
      m.sol_no3(ly, 1) = 15;
      m.sol_orgp(ly, 1) = 125;
      m.sol_aorgn(ly, 1) = 100;
      m.sol_orgn(ly, 1) = 1000;
      m.sol_fon(ly, 1) = 20;
      m.sol_mn(ly, 1) = 5;
      m.sol_n(ly, 1) = 0.1f;
      m.sol_lmn(ly, 1) = 30;
      m.sol_lsn(ly, 1) = 40;
      m.sol_hpn(ly, 1) = 50;
      m.sol_hsn(ly, 1) = 500;
      m.sol_bmn(ly, 1) = 60;
    }
    m.sol_no3(3, 1) = 999;  // below the HRU's layers
    m.sol_nly(3) = 0;
    m.sol_no3(1, 3) = 5;
    m.cnday(3) = 60;
    soil_write(m);
    const auto l = lines_of(r.text(m.io.output_snu));
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0], c.hru1) << "czenk " << c.czenk;
    EXPECT_EQ(l[1], "SNU    123 000010002       0.00      0.00      0.00      0.00      0.00      0.00");
    EXPECT_EQ(l[2], "SNU    123 000020001       0.00      0.00      0.00      0.00      0.00     60.00");
  }
}

}  // namespace
}  // namespace ws

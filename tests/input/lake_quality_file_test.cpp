// Lake water-quality file of a reservoir and its defaults.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "command_files_fixture.h"
#include "input/input.h"

namespace ws {
namespace {

using Lines = std::vector<std::string>;

// Thirty-two lines, one value a line under the two headings. A vector index is the file line less
// one, and the tests change values by index: f[9] is SECCIR, f[27] LKSPST_ACT, f[30] CON_NIRR.
// Inserting a line here shifts those indexes.
Lines lake_file() {
  return {
      "Reservoir 1 lake water quality",
      "nutrients",
      "5        | IRES1 : first month of the mid-year settling period",
      "9        | IRES2 : last month",
      "36.5     | PSETLR1 (1/year)",
      "3.65     | PSETLR2",
      "18.25    | NSETLR1",
      "7.3      | NSETLR2",
      "0.8      | CHLAR",
      "1.2      | SECCIR",
      "0.05     | ORGPI (mg/l)",
      "0.02     | SOLPI",
      "0.5      | ORGNI",
      "1.0      | NO3I",
      "0.1      | NH3I",
      "0.01     | NO2I",
      "pesticide",
      "2.0      | LKPST_CONC (mg/m3)",
      "0.01     | LKPST_REA",
      "0.02     | LKPST_VOL",
      "0.03     | LKPST_KOC",
      "0.9      | LKPST_STL",
      "0.003    | LKPST_RSP",
      "0.002    | LKPST_MIX",
      "5.0      | LKSPST_CONC (mg/m3)",
      "0.06     | LKSPST_REA",
      "0.003    | LKSPST_BRY",
      "0.05     | LKSPST_ACT (m)",
      "1.05     | THETA_N",
      "1.06     | THETA_P",
      "0.3      | CON_NIRR",
      "0.05     | CON_PIRR",
  };
}

class LakeQuality : public CommandFileTest {
 protected:
  void SetUp() override {
    CommandFileTest::SetUp();
    // The arrays written below get their room from the allocation, so it has to come first.
    allocate();
    // A lake of 1.2e6 m3 whose surface is 0.01 * V^0.5 ha: about 10.95 ha.
    m->res_vol(1) = 1.2e6f;
    // Surface = br1 * V^br2: 0.01 * sqrt(1.2e6) = 10.954 ha. The bed pesticide mass depends on it.
    m->br1(1) = 0.01f;
    m->br2(1) = 0.5f;
    m->i = 1;
  }
  // Runs the reader and then the defaults, in that order: initial masses come from the values as
  // read, and lwqdef afterwards replaces what is zero or too small. The tests therefore see the
  // state after both steps.
  void read(const Lines& f) {
    open_as(m->io.lwq, "000030000.lwq", f);
    readlwq(*m);
    lwqdef(*m);
  }
  // The fixture's surface in double precision, 10.954 ha * 10000 = about 109545 m2.
  double surface_m2() const { return 0.01 * std::sqrt(1.2e6) * 10000.0; }
};

TEST_F(LakeQuality, RatesPerDayAndInitialMassesFromTheInitialVolume) {
  read(lake_file());
  const Model& r = *m;
  EXPECT_EQ(r.ires1(1), 5);
  EXPECT_EQ(r.ires2(1), 9);
  // Settling rates are given per year and kept per day: 36.5 / 365 = 0.1, and for nitrogen 18.25 /
  // 365 = 0.05.
  EXPECT_FLOAT_EQ(r.psetlr(1, 1), 0.1f);
  EXPECT_FLOAT_EQ(r.psetlr(2, 1), 0.01f);
  EXPECT_FLOAT_EQ(r.nsetlr(1, 1), 0.05f);
  EXPECT_FLOAT_EQ(r.nsetlr(2, 1), 0.02f);
  EXPECT_EQ(r.chlar(1), 0.8f);
  EXPECT_EQ(r.seccir(1), 1.2f);
  // mg/l x m3 / 1000 = kg
  EXPECT_FLOAT_EQ(r.res_orgp(1), 60.0f);
  // 0.02 mg/l * 1.2e6 m3 / 1000 = 24 kg.
  EXPECT_FLOAT_EQ(r.res_solp(1), 24.0f);
  EXPECT_FLOAT_EQ(r.res_orgn(1), 600.0f);
  EXPECT_FLOAT_EQ(r.res_no3(1), 1200.0f);
  EXPECT_FLOAT_EQ(r.res_nh3(1), 120.0f);
  EXPECT_FLOAT_EQ(r.res_no2(1), 12.0f);
  // Pesticide concentrations are per m3, so there is no division by 1000: 2 mg/m3 * 1.2e6 m3 =
  // 2.4e6 mg.
  EXPECT_FLOAT_EQ(r.lkpst_mass(1), 2.4e6f);
  // Bed pesticide: surface x active depth 0.05 m x 5 mg/m3.
  EXPECT_NEAR(r.lkspst_mass(1), surface_m2() * 0.05 * 5.0, 1.0);
  EXPECT_EQ(r.lkpst_conc(1), 2.0f);
  EXPECT_EQ(r.lkpst_rea(1), 0.01f);
  EXPECT_EQ(r.lkpst_vol(1), 0.02f);
  EXPECT_EQ(r.lkpst_koc(1), 0.03f);
  EXPECT_EQ(r.lkpst_stl(1), 0.9f);
  EXPECT_EQ(r.lkpst_rsp(1), 0.003f);
  EXPECT_EQ(r.lkpst_mix(1), 0.002f);
  EXPECT_EQ(r.lkspst_rea(1), 0.06f);
  EXPECT_EQ(r.lkspst_bry(1), 0.003f);
  EXPECT_EQ(r.lkspst_act(1), 0.05f);
  EXPECT_EQ(r.theta_n(1), 1.05f);
  EXPECT_EQ(r.theta_p(1), 1.06f);
  EXPECT_EQ(r.con_nirr(1), 0.3f);
  EXPECT_EQ(r.con_pirr(1), 0.05f);
  // The reader closes its unit when it is done.
  EXPECT_FALSE(m->io.lwq.is_open());
}

// Values of a reservoir whose file gave nothing. The settling rates are not checked here because
// they have no default and stay 0.
void expect_defaults(const Model& r) {
  EXPECT_EQ(r.chlar(1), 1.0f);
  EXPECT_EQ(r.seccir(1), 1.0f);
  EXPECT_EQ(r.lkpst_conc(1), 0.0f);
  EXPECT_EQ(r.lkpst_rea(1), 0.007f);
  EXPECT_EQ(r.lkpst_vol(1), 0.01f);
  EXPECT_EQ(r.lkpst_koc(1), 0.0f);
  EXPECT_EQ(r.lkpst_stl(1), 1.0f);
  EXPECT_EQ(r.lkpst_rsp(1), 0.002f);
  EXPECT_EQ(r.lkpst_mix(1), 0.001f);
  EXPECT_EQ(r.lkspst_conc(1), 0.0f);
  EXPECT_EQ(r.lkspst_rea(1), 0.05f);
  EXPECT_EQ(r.lkspst_bry(1), 0.002f);
  EXPECT_EQ(r.lkspst_act(1), 0.03f);
  EXPECT_EQ(r.theta_n(1), 1.08f);
  EXPECT_EQ(r.theta_p(1), 1.08f);
  EXPECT_EQ(r.con_nirr(1), 0.0f);
  EXPECT_EQ(r.con_pirr(1), 0.0f);
}

TEST_F(LakeQuality, ReservoirWithoutAFileTakesTheDefaults) {
  lwqdef(*m);
  expect_defaults(*m);
  EXPECT_EQ(m->psetlr(1, 1), 0.0f);
  EXPECT_EQ(m->nsetlr(2, 1), 0.0f);
}

TEST_F(LakeQuality, FileEndingAfterTheClarityCoefficientLeavesNoMasses) {
  Lines f = lake_file();
  // Ten lines end with SECCIR at index 9. The missing concentrations count as 0, so the masses are
  // 0, and the remaining coefficients come from lwqdef.
  f.resize(10);
  read(f);
  EXPECT_FLOAT_EQ(m->psetlr(1, 1), 0.1f);
  EXPECT_EQ(m->chlar(1), 0.8f);
  for (real mass : {m->res_orgp(1), m->res_solp(1), m->res_orgn(1), m->res_no3(1), m->res_nh3(1), m->res_no2(1),
                    m->lkpst_mass(1), m->lkspst_mass(1)})
    EXPECT_EQ(mass, 0.0f);
  EXPECT_EQ(m->lkpst_rea(1), 0.007f);
  EXPECT_EQ(m->theta_p(1), 1.08f);
}

TEST_F(LakeQuality, DefaultsReplaceValuesAtOrBelowTheirThresholds) {
  Lines f = lake_file();
  // The threshold for clarity lies above zero: 1e-6 is positive and still gives way to 1.0.
  f[9] = "1e-6     | SECCIR";
  f[27] = "0        | LKSPST_ACT";
  f[28] = "0        | THETA_N";
  f[30] = "-1       | CON_NIRR";
  read(f);
  EXPECT_EQ(m->seccir(1), 1.0f);
  // The bed mass is taken from the active depth as read, before its default.
  EXPECT_EQ(m->lkspst_mass(1), 0.0f);
  EXPECT_EQ(m->lkspst_act(1), 0.03f);
  // The concentration read is kept although the mass made from it is 0, since 5 mg/m3 was
  // multiplied by a depth of 0.
  EXPECT_EQ(m->lkspst_conc(1), 5.0f);
  EXPECT_EQ(m->theta_n(1), 1.08f);
  EXPECT_EQ(m->con_nirr(1), 0.0f);
}

}  // namespace
}  // namespace ws

// The soil, soil-chemistry, management, conservation-practice and
// subsurface-drainage files of the example project's HRUs, read in the
// order the subbasin reader reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "input/hru_files_fixture.h"
#include "input/subbasin_readers.h"
#include "state/operation_codes.h"

namespace ws::hru_test {
namespace {

struct Expected {
  const char* name;  // file name without extension
  int layers;        // after the top layer and the septic boundaries
  int operations;    // schedule entries, ends of year included
  int plant;         // the plant the soil reader sees
};

TEST(ExampleHruFiles, ReadInTheSubbasinReadersOrder) {
  const Expected hrus[] = {
      {"000010001", 5, 14, kSoybean}, {"000010002", 5, 8, kPasture}, {"000010003", 5, 0, kForest},
      {"000020001", 5, 8, kWheat},    {"000020002", 4, 6, kPasture}, {"000020003", 7, 6, kPasture},
      {"000030001", 6, 11, kMaize},    {"000030002", 4, 0, kForest},
  };
  const fs::path dir = fs::path(WS_SOURCE_DIR) / "examples" / "small_watershed";

  // The counts of these files: at most 5 layers, 14 schedule entries, 2 plantings, 4 pesticides.
  Counts counts;
  counts.mhru = 8;
  counts.mlyr = 5 + 4;
  counts.iopera = 14 + 1;
  counts.mcr = 2 + 1;
  counts.mpst = 4 + 1;
  auto m = hru_model(counts);
  m->pperco_bsn = 10;
  // The residential HRU's septic drain field lies 600 to 650 mm deep.
  m->isep_opt(6) = 1;
  m->bz_z(6) = 600;
  m->bz_thk(6) = 50;

  for (int j = 1; j <= 8; ++j) {
    const Expected& e = hrus[j - 1];
    SCOPED_TRACE(e.name);
    const fs::path base = dir / e.name;
    m->ihru = j;
    auto file = [&](const char* ext) { return base.string() + ext; };
    if (fs::exists(file(".sdr"))) {
      m->io.hru_sdr.open(file(".sdr"));
      readsdr(*m);
    }
    m->io.hru_chm.open(file(".chm"));
    readchm(*m);
    m->io.hru_mgt.open(file(".mgt"));
    readmgt(*m);
    m->io.hru_sol.open(file(".sol"));
    readsol(*m);
    if (fs::exists(file(".ops"))) {
      m->io.hru_ops.open(file(".ops"));
      readops(*m);
    }

    EXPECT_EQ(m->sol_nly(j), e.layers);
    EXPECT_EQ(m->nopmx(j), e.operations);
    EXPECT_EQ(m->idplt(j), e.plant);
    EXPECT_FLOAT_EQ(m->sol_z(1, j), 10);
    // Plausible profiles: layers deepen, densities and water capacities of mineral soils.
    for (int k = 1; k <= m->sol_nly(j); ++k) {
      if (k > 1) {
        EXPECT_GT(m->sol_z(k, j), m->sol_z(k - 1, j));
      }
      EXPECT_GE(m->sol_bd(k, j), 1.0f);
      EXPECT_LE(m->sol_bd(k, j), 1.7f);
      EXPECT_GT(m->sol_awc(k, j), 0.05f);
      EXPECT_LT(m->sol_awc(k, j), 0.3f);
      EXPECT_NEAR(m->sol_clay(k, j) + m->sol_silt(k, j) + m->sol_sand(k, j), 100, 1e-3);
    }
    EXPECT_GT(m->usle_k(j), 0.01f);
    EXPECT_LT(m->usle_k(j), 0.07f);
    if (e.operations > 0) {
      EXPECT_EQ(m->mgtop(e.operations, j), operation_code::kEndOfYear);
    }
  }

  // The tile-drained field, its rotation and the filter strip below the wheat.
  EXPECT_FLOAT_EQ(m->re(1), 5.1f);
  EXPECT_FLOAT_EQ(m->sdrain(1), 20000);
  EXPECT_FLOAT_EQ(m->ddrain(1), 1000);
  EXPECT_EQ(m->icrmx(1), 2);
  EXPECT_EQ(m->iops, 1);
  EXPECT_EQ(m->mgt_ops(1, 4), 4);
  EXPECT_FLOAT_EQ(m->filter_ratio(1, 4), 40);
  // The septic drain field is layer 4 of the residential profile; its lawns drain partly impervious land.
  EXPECT_EQ(m->i_sep(6), 4);
  EXPECT_GT(m->cn2(6), 61);
  // Atrazine, glyphosate, 2,4-D and metolachlor, in the order the files name them.
  ASSERT_EQ(m->npmx, 5);
  EXPECT_EQ(m->npno(1), kAtrazine);
  EXPECT_EQ(m->npno(2), kGlyphosate);
  EXPECT_EQ(m->npno(3), kAmine24D);
  EXPECT_EQ(m->npno(4), kMetolachlor);
  EXPECT_FLOAT_EQ(m->sol_pst(1, 7, 1), 0.05f);
}

}  // namespace
}  // namespace ws::hru_test

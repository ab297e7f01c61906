#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/hru_files_fixture.h"
#include "input/subbasin_readers.h"

namespace ws::hru_test {
namespace {

using Floats = std::vector<float>;

// Three layers of nutrients; atrazine and glyphosate lines around a line of pesticide 0.
std::string base_chemistry() { return fixture("soil_chemistry_file/three_layers.chm"); }

// The values go to the HRU that m.ihru selects, so a test that fills a second HRU sets it before
// calling again.
void read_chemistry(Model& m, const std::string& text) { read_text(m, m.io.hru_chm, readchm, text); }

TEST(SoilChemistryFile, LayersAndPesticides) {
  auto m = hru_model();
  m->pperco_bsn = 10;
  read_chemistry(*m, base_chemistry());
  EXPECT_FALSE(m->io.hru_chm.is_open());
  EXPECT_EQ(layers(m->sol_no3, 1, 4), (Floats{12, 6, 3, 0}));
  EXPECT_EQ(layers(m->sol_orgn, 1, 4), (Floats{900, 400, 150, 0}));
  EXPECT_EQ(layers(m->sol_solp, 1, 4), (Floats{20, 8, 3, 0}));
  EXPECT_EQ(layers(m->sol_orgp, 1, 4), (Floats{60, 30, 10, 0}));
  // Layers the file leaves without a coefficient take the basin value.
  EXPECT_EQ(layers(m->pperco_sub, 1, 4), (Floats{10, 12, 15, 10}));
  // The basin value reaches layer 10 too, well below the layers the file describes.
  EXPECT_EQ(m->pperco_sub(10, 1), 10);

  EXPECT_EQ(m->hrupest(1), 1);
  // npmx ends one above the number of listed pesticides: two give 3, and a file without any gives
  // 1. The pesticide 0 line takes no position.
  ASSERT_EQ(m->npmx, 3);
  EXPECT_EQ(m->npno(1), kAtrazine);
  EXPECT_EQ(m->npno(2), kGlyphosate);
  EXPECT_EQ(m->nope(kAtrazine), 1);
  EXPECT_EQ(m->nope(kGlyphosate), 2);
  EXPECT_FLOAT_EQ(m->plt_pst(1, 1), 0.25f);
  // Indices are list position, HRU, layer.
  EXPECT_FLOAT_EQ(m->sol_pst(1, 1, 1), 1.5f);
  EXPECT_FLOAT_EQ(m->pst_enr(1, 1), 2.0f);
  EXPECT_FLOAT_EQ(m->sol_pst(2, 1, 1), 0.4f);
  EXPECT_EQ(m->sol_pst(1, 1, 2), 0);  // only the top layer
}

TEST(SoilChemistryFile, WhatTheFileLeavesOut) {
  struct Case {
    const char* name;
    std::string text;
    Floats no3;
    Floats pperco;
    int hrupest;
    int npmx;
  };
  // The basin coefficient is 7 here, which differs from the file's 10, 12 and 15, so a filled-in
  // layer can be told from one that was read.
  const std::string base = base_chemistry();
  const Case cases[] = {
      {"missing file", "", {0, 0, 0, 0}, {7, 7, 7, 7}, 0, 1},
      {"titles only", first_lines(base, 3), {0, 0, 0, 0}, {7, 7, 7, 7}, 0, 1},
      {"rows with fewer values than layers", with_line(first_lines(base, 8), 8, layer_row({10})),
       {12, 6, 3, 0}, {10, 7, 7, 7}, 0, 1},
      {"no pesticide lines", first_lines(base, 11), {12, 6, 3, 0}, {10, 12, 15, 7}, 0, 1},
      {"only a pesticide 0 line", with_line(first_lines(base, 12), 12, "   0  1.0  1.0  1.0"), {12, 6, 3, 0},
       {10, 12, 15, 7}, 0, 1},
      {"an unreadable row", with_line(base, 4, std::string(27, ' ') + "         abc"), {0, 0, 0, 0}, {10, 12, 15, 7}, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = hru_model();
    m->pperco_bsn = 7;
    // Empty text stands for a file that does not exist; the reader then has to cope with a stream
    // that failed to open.
    if (c.text.empty()) {
      m->io.hru_chm.open("no_such_file.chm");
      readchm(*m);
    } else {
      read_chemistry(*m, c.text);
    }
    EXPECT_EQ(layers(m->sol_no3, 1, 4), c.no3);
    EXPECT_EQ(layers(m->pperco_sub, 1, 4), c.pperco);
    EXPECT_EQ(m->hrupest(1), c.hrupest);
    EXPECT_EQ(m->npmx, c.npmx);
  }
}

TEST(SoilChemistryFile, ALayerRowHoldsTenLayers) {
  Counts counts;
  counts.mlyr = 14;
  auto m = hru_model(counts);
  std::string text = base_chemistry();
  // Twelve values are given and the model has room for 14 layers, yet layers 11 and 12 stay 0.
  text = with_line(text, 4, layer_row({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  read_chemistry(*m, text);
  EXPECT_EQ(layers(m->sol_no3, 1, 12), (Floats{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0}));
  // The next row is read from its own line.
  EXPECT_EQ(layers(m->sol_orgn, 1, 3), (Floats{900, 400, 150}));

  // A record with fewer layers reads only as many fields.
  counts.mlyr = 2;
  auto small = hru_model(counts);
  read_chemistry(*small, text);
  EXPECT_EQ(layers(small->sol_no3, 1, 2), (Floats{1, 2}));
  EXPECT_EQ(layers(small->sol_orgn, 1, 2), (Floats{900, 400}));
}

TEST(SoilChemistryFile, PesticideListSharedByTheHrus) {
  auto m = hru_model();
  read_chemistry(*m, base_chemistry());
  m->ihru = 2;
  read_chemistry(*m, with_line(first_lines(base_chemistry(), 12), 12, "  27   0.10   0.90   1.5"));
  // Glyphosate keeps its position; the second HRU's amounts go there.
  EXPECT_EQ(m->npmx, 3);
  EXPECT_EQ(m->nope(kGlyphosate), 2);
  EXPECT_EQ(m->hrupest(2), 1);
  EXPECT_FLOAT_EQ(m->plt_pst(2, 2), 0.1f);
  EXPECT_FLOAT_EQ(m->sol_pst(2, 2, 1), 0.9f);
  EXPECT_FLOAT_EQ(m->pst_enr(2, 2), 1.5f);
  // HRU 2's file does not list atrazine, so its amount at position 1 stays 0.
  EXPECT_EQ(m->plt_pst(1, 2), 0);
}

TEST(SoilChemistryFile, ReadsAtMostOneLinePerSimulatedPesticide) {
  // Room for two pesticides: the third pesticide line is not read.
  Counts counts;
  // The pesticide 0 line uses up one of the two reads, so only atrazine is listed and npmx stops
  // at 2.
  counts.mpst = 2;
  auto m = hru_model(counts);
  read_chemistry(*m, base_chemistry() + "  40   0.0   0.2   0.0\n");
  EXPECT_EQ(m->npmx, 2);
  EXPECT_EQ(m->npno(1), kAtrazine);
}

TEST(SoilChemistryFile, RejectsPesticidesTheDatabaseDoesNotHold) {
  struct Case {
    const char* line;
    const char* value;
  };
  // 5 is a gap in the test database, 46 lies beyond it.
  const Case cases[] = {{"   5  0.0  1.0  0.0", "5"}, {"  46  0.0  1.0  0.0", "46"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto m = hru_model();
    ScratchFiles files;
    const std::string path = files.write("000010001.chm", with_line(base_chemistry(), 13, c.line));
    m->io.hru_chm.open(path);
    const InputError e = input_error([&] { readchm(*m); });
    EXPECT_EQ(e.file(), path);
    EXPECT_EQ(e.line(), 13);
    EXPECT_EQ(e.text(), c.value);
    EXPECT_NE(e.problem().find("pesticide database does not hold"), std::string::npos) << e.what();
    EXPECT_FALSE(m->io.hru_chm.is_open());
  }
}

}  // namespace
}  // namespace ws::hru_test

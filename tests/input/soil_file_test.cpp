/*
 * Tests readsol, which fills the layer tables of one HRU from a soil file, and layersplit, which
 * cuts a further boundary into a profile. Most tests build a model, swap one row of the
 * three-layer text by its line number, read it and compare the tables, indexed by layer and then
 * HRU from 1. A first layer deeper than 10.1 mm gets a 10 mm layer above it, so the second layer
 * as read is then found at index 3. Septic, plant, basin and chemistry values that the read uses
 * must be in the model before it.
 */
#include "input/soil_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/hru_files_fixture.h"
#include "input/subbasin_readers.h"

namespace ws::hru_test {
namespace {

using Floats = std::vector<float>;

// The three-layer silt loam: depths 300, 600 and 1200 mm, group B,
// rooting depth 2000 mm, every optional row present.
std::string base_soil() { return fixture("soil_file/three_layers.sol"); }

// Reads a soil file as the soil of HRU 1.
void read_soil(Model& m, const std::string& text) { read_text(m, m.io.hru_sol, readsol, text); }

TEST(SoilFile, ProfileAsReadWithTheThinTopLayer) {
  auto m = hru_model();
  read_soil(*m, base_soil());
  EXPECT_FALSE(m->io.hru_sol.is_open());
  EXPECT_EQ(m->snam(1), "TEST-SILTLOAM");
  EXPECT_EQ(m->hydgrp(1), "B");
  EXPECT_FLOAT_EQ(m->anion_excl(1), 0.5f);
  EXPECT_FLOAT_EQ(m->sol_crk(1), 0.1f);
  EXPECT_FLOAT_EQ(m->sol_alb(1), 0.13f);
  EXPECT_FLOAT_EQ(m->usle_k(1), 0.043f);
  EXPECT_FLOAT_EQ(m->sol_zmx(1), 2000);  // no plant on the HRU

  // A 10 mm layer on top with the properties of the first layer as read.
  ASSERT_EQ(m->sol_nly(1), 4);
  EXPECT_EQ(layers(m->sol_z, 1, 4), (Floats{10, 300, 600, 1200}));
  EXPECT_EQ(layers(m->sol_bd, 1, 4), (Floats{1.35f, 1.35f, 1.45f, 1.55f}));
  EXPECT_EQ(layers(m->sol_awc, 1, 4), (Floats{0.20f, 0.20f, 0.18f, 0.15f}));
  EXPECT_EQ(layers(m->sol_k, 1, 4), (Floats{14, 14, 6, 3}));
  EXPECT_EQ(layers(m->sol_cbn, 1, 4), (Floats{1.8f, 1.8f, 0.6f, 0.2f}));
  // Nitrogen follows from the layer's carbon as carbon / 11, so 1.8 gives about 0.164. The vectors
  // compare exactly, without tolerance, so another order of the float arithmetic in the reader may
  // fail here by the last bit.
  EXPECT_EQ(layers(m->sol_n, 1, 4), (Floats{1.8f / 11, 1.8f / 11, 0.6f / 11, 0.2f / 11}));
  EXPECT_EQ(layers(m->sol_clay, 1, 4), (Floats{18, 18, 28, 30}));
  EXPECT_EQ(layers(m->sol_silt, 1, 4), (Floats{64, 64, 58, 50}));
  EXPECT_EQ(layers(m->sol_sand, 1, 4), (Floats{18, 18, 14, 20}));
  EXPECT_EQ(layers(m->sol_rock, 1, 4), (Floats{0, 0, 2, 5}));
  EXPECT_EQ(layers(m->sol_ec, 1, 4), (Floats{0.5f, 0.5f, 0.4f, 0.3f}));
  EXPECT_EQ(layers(m->sol_cal, 1, 4), (Floats{0.5f, 0.5f, 1.0f, 2.0f}));
  EXPECT_EQ(layers(m->sol_ph, 1, 4), (Floats{6.2f, 6.2f, 6.4f, 7.0f}));
  // Nothing below the profile.
  EXPECT_EQ(m->sol_z(5, 1), 0);
  EXPECT_EQ(m->sol_bd(5, 1), 0);
  // HRU 2 must stay empty: a count here would mean that the read wrote under the wrong HRU index.
  EXPECT_EQ(m->sol_nly(2), 0);
}

// The depth row alone sets the layer count: the other rows keep their three values while the
// depths run from one to fifteen.
TEST(SoilFile, LayerCountAndTopLayer) {
  struct Case {
    const char* name;
    std::vector<double> depths;
    int mlyr;
    Floats expected;
  };
  // The limit is strict: a first depth of 10.1 stays the top layer and three depths give three
  // layers, while 100 gets the 10 mm layer above it and six depths give seven. Each mlyr leaves
  // room for that extra layer, as in 19 for the sixteen layers of the last case.
  const Case cases[] = {
      {"first layer deeper than 10.1 mm", {300, 600, 1200}, 10, {10, 300, 600, 1200}},
      {"first layer of 10 mm", {10, 600, 1200}, 10, {10, 600, 1200}},
      {"first layer of 10.1 mm", {10.1, 600, 1200}, 10, {10.1f, 600, 1200}},
      {"one layer", {1500}, 5, {10, 1500}},
      {"the layers the record was counted for, plus the top layer", {100, 200, 300, 400, 500, 600}, 10,
       {10, 100, 200, 300, 400, 500, 600}},
      {"fifteen layers",
       {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200, 1300, 1400, 1500},
       19,
       {10, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200, 1300, 1400, 1500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Counts counts;
    counts.mlyr = c.mlyr;
    auto m = hru_model(counts);
    const std::string text = with_line(base_soil(), 8, layer_row(c.depths));
    read_soil(*m, text);
    const int n = static_cast<int>(c.expected.size());
    // A wrong count has to stop the test here, because the next line reads n layers from the
    // table.
    ASSERT_EQ(m->sol_nly(1), n);
    EXPECT_EQ(layers(m->sol_z, 1, n), c.expected);
  }
}

TEST(SoilFile, RejectsProfilesTheLayerTablesCannotHold) {
  struct Case {
    const char* name;
    std::string depth_row;
    int mlyr;
    long line;
    const char* problem;
  };
  std::string blank_first = layer_row({0, 600, 1200});
  // The label fills the first 27 characters and each value 12, so this blanks the first depth and
  // leaves 600 and 1200 in their columns.
  blank_first.replace(27, 12, 12, ' ');
  // Each case isolates one limit. Sixteen depths get a record of 20 layers so that the limit of
  // 15, not the table size, stops them. Four depths with mlyr 4 fail because the 10 mm top layer
  // would be the fifth.
  const Case cases[] = {
      {"blank first depth", blank_first, 10, 8, "first layer depth is blank or zero"},
      {"zero first depth", layer_row({0, 600, 1200}), 10, 8, "first layer depth is blank or zero"},
      {"no depths", layer_row({}), 10, 8, "first layer depth is blank or zero"},
      {"sixteen layers",
       layer_row({100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200, 1300, 1400, 1500, 1600}), 20, 8,
       "more than 15 layers does not fit"},
      {"more layers than the record was counted for", layer_row({100, 200, 300, 400, 500}), 4, 8,
       "does not fit the 4 layers per HRU"},
      {"as many layers as the record holds", layer_row({100, 200, 300, 400}), 4, 8,
       "does not fit the 4 layers per HRU"},
      {"a depth after the end of the profile", layer_row({300, 0, 600}), 10, 8,
       "after the blank or zero depth"},
      {"depths that do not increase", layer_row({300, 300, 600}), 10, 8, "must increase"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Counts counts;
    counts.mlyr = c.mlyr;
    auto m = hru_model(counts);
    ScratchFiles files;
    const std::string path = files.write("000010001.sol", with_line(base_soil(), 8, c.depth_row));
    m->io.hru_sol.open(path);
    // Calls readsol directly instead of through read_soil, since the path is needed to check the
    // file that the error names.
    const InputError e = input_error([&] { readsol(*m); });
    EXPECT_EQ(e.file(), path);
    EXPECT_EQ(e.line(), c.line);
    EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
    // The file must be closed on the error path as well as after a good read.
    EXPECT_FALSE(m->io.hru_sol.is_open());
  }

  // Three layers, the top layer and two biozone boundaries need six.
  Counts counts;
  // The profile as read fits, with 4 of 5 layers. One biozone boundary, 500 or 550, takes the
  // fifth place and the other finds none, so the error arises while splitting, yet it must still
  // name the soil file.
  counts.mlyr = 5;
  auto m = hru_model(counts);
  m->isep_opt(1) = 1;
  m->bz_z(1) = 500;
  m->bz_thk(1) = 50;
  ScratchFiles files;
  m->io.hru_sol.open(files.write("septic.sol", base_soil()));
  const InputError e = input_error([&] { readsol(*m); });
  EXPECT_NE(e.problem().find("soil layer beyond the 5"), std::string::npos) << e.what();
  EXPECT_EQ(e.file(), files.path("septic.sol"));
}

TEST(SoilFile, OptionalChemistryRows) {
  struct Case {
    int lines;
    float ec, cal, ph;
  };
  // Layer 3 of the profile is the second layer as read.
  const Case cases[] = {
      {18, 0.0f, 2.8f, 6.5f},
      {19, 0.4f, 2.8f, 6.5f},
      {20, 0.4f, 1.0f, 6.5f},
      {21, 0.4f, 1.0f, 6.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    auto m = hru_model();
    read_soil(*m, first_lines(base_soil(), c.lines));
    EXPECT_FLOAT_EQ(m->sol_ec(3, 1), c.ec);
    EXPECT_FLOAT_EQ(m->sol_cal(3, 1), c.cal);
    EXPECT_FLOAT_EQ(m->sol_ph(3, 1), c.ph);
  }
}

TEST(SoilFile, RequiredLinesEndTheRunWhenMissing) {
  for (int lines : {0, 7, 12, 17}) {
    SCOPED_TRACE(lines);
    auto m = hru_model();
    ScratchFiles files;
    const std::string path = files.write("short.sol", first_lines(base_soil(), lines));
    m->io.hru_sol.open(path);
    const InputError e = input_error([&] { readsol(*m); });
    EXPECT_EQ(e.file(), path);
    EXPECT_EQ(e.line(), lines + 1);
  }
  auto m = hru_model();
  // Opening a missing file must not throw, as this call stands outside input_error; the error is
  // expected from readsol.
  m->io.hru_sol.open("no_such_file.sol");
  EXPECT_NE(input_error([&] { readsol(*m); }).problem().find("does not exist"), std::string::npos);
}

TEST(SoilFile, LimitsAndDefaultsOfTheLayers) {
  struct Case {
    const char* name;
    int line;
    std::string row;
    // A pointer to member lets one loop check a different table in each case. It can be applied to
    // the model directly because Model derives from SoilLayers.
    Array<real, 2> SoilLayers::*table;
    float expected;  // in layer 3, the second layer as read
  };
  // Each row changes the middle value, which lands in layer 3 under the added top layer. The two
  // carbon cases belong together: the default of 0.1 must be set before nitrogen is derived, or
  // nitrogen would be 0 instead of 0.1 / 11.
  const Case cases[] = {
      {"rock above 98", 16, layer_row({0, 99.5, 5}), &SoilLayers::sol_rock, 98},
      {"tiny water capacity", 10, layer_row({0.2, 0.005, 0.15}), &SoilLayers::sol_awc, 0.01f},
      {"water capacity of 0.8 or more", 10, layer_row({0.2, 0.85, 0.15}), &SoilLayers::sol_awc, 0.8f},
      {"no organic carbon", 12, layer_row({1.8, 0, 0.2}), &SoilLayers::sol_cbn, 0.1f},
      {"no organic carbon: nitrogen", 12, layer_row({1.8, 0, 0.2}), &SoilLayers::sol_n, 0.1f / 11},
      {"no bulk density", 9, layer_row({1.35, 0, 1.55}), &SoilLayers::sol_bd, 1.3f},
      {"bulk density above 2", 9, layer_row({1.35, 2.5, 1.55}), &SoilLayers::sol_bd, 2.0f},
      {"no conductivity in group B", 11, layer_row({14, 0, 3}), &SoilLayers::sol_k, 20},
      {"no calcium carbonate", 20, layer_row({0.5, 0, 2}), &SoilLayers::sol_cal, 2.8f},
      {"no pH", 21, layer_row({6.2, 0, 7}), &SoilLayers::sol_ph, 6.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = hru_model();
    read_soil(*m, with_line(base_soil(), c.line, c.row));
    EXPECT_FLOAT_EQ(((*m).*c.table)(3, 1), c.expected);
  }
}

TEST(SoilFile, ConductivityOfLayersWithoutOneByHydrologicGroup) {
  struct Case {
    char group;
    float k;
  };
  // Only upper-case letters name a group.
  const Case cases[] = {{'A', 50}, {'B', 20}, {'C', 5}, {'D', 2}, {'b', 10}, {'X', 10}, {' ', 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.group));
    auto m = hru_model();
    // Zeros in the first and third values ask for the group's value, while the 6 between them has
    // to survive. The first value fills layers 1 and 2, hence three replaced layers in the result.
    std::string text = with_line(base_soil(), 11, layer_row({0, 6, 0}));
    std::string group_line = " Hydrologic soil group:  ";
    // The group letter is the 25th character, the last of this line, so it must be set at index 24
    // to be found.
    group_line[24] = c.group;
    read_soil(*m, with_line(text, 3, group_line));
    EXPECT_EQ(layers(m->sol_k, 1, 4), (Floats{c.k, c.k, 6, c.k}));
  }
}

TEST(SoilFile, AlbedoAndAnionExclusion) {
  struct Case {
    const char* albedo;
    const char* anion;
    float anion_bsn;
    float expected_albedo, expected_anion;
  };
  // An albedo below 0.1 is raised to 0.1. A zero anion fraction takes the basin's value, and the
  // limit of 0.99 applies after that: in the third case 0 becomes 1.0 and then 0.99.
  const Case cases[] = {
      {"0.05", "0.000", 0.3f, 0.1f, 0.3f},
      {"0.13", "1.000", 0.3f, 0.13f, 0.99f},
      {"0.13", "0.000", 1.0f, 0.13f, 0.99f},
      {"0.10", "0.400", 0.3f, 0.1f, 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anion);
    auto m = hru_model();
    m->anion_excl_bsn = c.anion_bsn;
    std::string text = base_soil();
    text = with_line(text, 5, std::string(51, ' ') + c.anion);
    // Eight blanks and a four-character albedo fill the 12-character field after the label, so a
    // longer text in the table above would run past the field.
    text = with_line(text, 17, std::string(27, ' ') + "        " + c.albedo);
    read_soil(*m, text);
    EXPECT_FLOAT_EQ(m->sol_alb(1), c.expected_albedo);
    EXPECT_FLOAT_EQ(m->anion_excl(1), c.expected_anion);
  }
}

// The plant limit is in metres and the soil's in mm: 1.5 becomes 1500, and the smaller depth wins.
// A zero is first replaced by the profile depth, 1200 here. Without a plant, or with idc 0, no
// limit applies, and 2000 stays even though the profile ends at 1200.
TEST(SoilFile, RootingDepthLimitedByThePlant) {
  struct Case {
    const char* name;
    double zmx;
    int plant;
    int idc;
    float expected;
  };
  // The maize of the test databases roots to 1.5 m here; the profile is 1200 mm deep.
  const Case cases[] = {
      {"deeper than the roots", 2000, kMaize, 4, 1500},
      {"shallower than the roots", 500, kMaize, 4, 500},
      {"not given: the profile depth", 0, kMaize, 4, 1200},
      {"no plant", 2000, 0, 0, 2000},
      {"no plant and not given", 0, 0, 0, 1200},
      {"a plant without a land-cover class", 2000, kMaize, 0, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = hru_model();
    m->rdmx(kMaize) = 1.5f;
    m->idc(kMaize) = c.idc;
    m->idplt(1) = c.plant;
    char line[64];
    // The empty string pads 28 blanks, so the depth stands in characters 29 to 40 of the line.
    std::snprintf(line, sizeof line, "%28s%12.2f", "", c.zmx);
    read_soil(*m, with_line(base_soil(), 4, line));
    EXPECT_FLOAT_EQ(m->sol_zmx(1), c.expected);
  }
}

TEST(SoilFile, ProjectionRunEstimatesMissingConductivityInTheProfile) {
  // The estimate depends on clay percent alone and falls from about 13 without clay to 1 at pure
  // clay.
  EXPECT_NEAR(estimate_ksat(0), 13.00893f, 1e-4);
  EXPECT_NEAR(estimate_ksat(18), 10.05697f, 1e-4);
  EXPECT_NEAR(estimate_ksat(30), 6.06160f, 1e-4);
  EXPECT_NEAR(estimate_ksat(100), 1.0f, 1e-6);

  auto m = hru_model();
  m->isproj = 2;
  read_soil(*m, with_line(base_soil(), 11, layer_row({0, 6, 0})));
  // Clay 18 % in the top two layers, the measured value kept, clay 30 % in the last layer.
  ASSERT_EQ(m->sol_nly(1), 4);
  EXPECT_NEAR(m->sol_k(1, 1), 10.05697f, 1e-4);
  EXPECT_NEAR(m->sol_k(2, 1), 10.05697f, 1e-4);
  EXPECT_FLOAT_EQ(m->sol_k(3, 1), 6);
  EXPECT_NEAR(m->sol_k(4, 1), 6.06160f, 1e-4);
  // Layer 5 lies below the profile. With its clay of 0 the estimate would be about 13, so a zero
  // shows that the estimate stops at the last layer.
  EXPECT_EQ(m->sol_k(5, 1), 0);

  // Other run modes take the hydrologic group's value.
  auto other = hru_model();
  read_soil(*other, with_line(base_soil(), 11, layer_row({0, 6, 0})));
  EXPECT_EQ(layers(other->sol_k, 1, 4), (Floats{20, 20, 6, 20}));
}

// The chemistry is set before the soil is read, so its layer k still means layer k of the file.
// When readsol adds the top layer it has to move these tables down by one and copy the first
// value, or 12 would end up beside the soil of the first layer as read.
TEST(SoilFile, ChemistryOfTheFirstLayerMovesWithTheTopLayer) {
  auto m = hru_model();
  const float no3[] = {11, 12, 13}, orgn[] = {900, 400, 150}, solp[] = {20, 8, 3}, orgp[] = {60, 30, 10};
  for (int k = 1; k <= 3; ++k) {
    m->sol_no3(k, 1) = no3[k - 1];
    m->sol_orgn(k, 1) = orgn[k - 1];
    m->sol_solp(k, 1) = solp[k - 1];
    m->sol_orgp(k, 1) = orgp[k - 1];
    // Gives 5, 6 and 7, distinct values that would show a shift of this table.
    m->pperco_sub(k, 1) = static_cast<float>(k + 4);
  }
  m->sol_pst(1, 1, 1) = 0.5f;
  m->rsdin(1) = 1500;
  read_soil(*m, base_soil());
  EXPECT_EQ(layers(m->sol_no3, 1, 4), (Floats{11, 11, 12, 13}));
  EXPECT_EQ(layers(m->sol_orgn, 1, 4), (Floats{900, 900, 400, 150}));
  EXPECT_EQ(layers(m->sol_solp, 1, 4), (Floats{20, 20, 8, 3}));
  EXPECT_EQ(layers(m->sol_orgp, 1, 4), (Floats{60, 60, 30, 10}));
  // The percolation coefficients and the pesticides stay where they were.
  EXPECT_EQ(layers(m->pperco_sub, 1, 4), (Floats{5, 6, 7, 0}));
  EXPECT_EQ(m->sol_pst(1, 1, 1), 0.5f);
  EXPECT_EQ(m->sol_pst(1, 1, 2), 0);
  // The initial residue goes to the top layer.
  EXPECT_EQ(m->sol_rsd(1, 1), 1500);
  EXPECT_EQ(m->sol_rsd(2, 1), 0);
}

TEST(SoilFile, SepticBiozoneBoundaries) {
  struct Case {
    const char* name;
    std::string depth_row;
    float bz_z, bz_thk;
    Floats depths;
    int i_sep;
    float final_bz_z;
  };
  // i_sep is the layer that ends at bz_z + bz_thk, such as layer 4 ending at 550. A top at 295
  // replaces the boundary at 300 instead of leaving a 5 mm layer. A biozone below an 800 mm
  // profile moves up to 750, so its bottom meets the existing one. A profile of 40 mm, thinner
  // than the biozone, grows to 90 and the biozone starts at 40.
  const Case cases[] = {
      {"biozone inside the profile", layer_row({300, 600, 1200}), 500, 50, {10, 300, 500, 550, 600, 1200}, 4, 500},
      {"top 5 mm from a boundary moves it", layer_row({300, 600, 1200}), 295, 50, {10, 295, 345, 600, 1200}, 3,
       295},
      {"biozone below the profile moves up", layer_row({300, 800}), 900, 50, {10, 300, 750, 800}, 4, 750},
      {"shallow profile is deepened", layer_row({40}), 500, 50, {10, 40, 90}, 3, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = hru_model();
    m->isep_opt(1) = 1;
    m->bz_z(1) = c.bz_z;
    m->bz_thk(1) = c.bz_thk;
    read_soil(*m, with_line(base_soil(), 8, c.depth_row));
    const int n = static_cast<int>(c.depths.size());
    ASSERT_EQ(m->sol_nly(1), n);
    EXPECT_EQ(layers(m->sol_z, 1, n), c.depths);
    EXPECT_EQ(m->i_sep(1), c.i_sep);
    EXPECT_FLOAT_EQ(m->bz_z(1), c.final_bz_z);
  }

  // The layers cut from the second layer as read keep its properties.
  auto m = hru_model();
  m->isep_opt(1) = 1;
  m->bz_z(1) = 500;
  m->bz_thk(1) = 50;
  read_soil(*m, base_soil());
  EXPECT_EQ(layers(m->sol_bd, 1, 6), (Floats{1.35f, 1.35f, 1.45f, 1.45f, 1.45f, 1.55f}));
  EXPECT_EQ(layers(m->sol_clay, 1, 6), (Floats{18, 18, 28, 28, 28, 30}));
  EXPECT_EQ(layers(m->sol_ph, 1, 6), (Floats{6.2f, 6.2f, 6.4f, 6.4f, 6.4f, 7.0f}));

  // Without a septic system the profile is not split.
  auto none = hru_model();
  // The biozone depths are set but isep_opt is not, which shows that the option, not the depths,
  // turns the split on.
  none->bz_z(1) = 500;
  none->bz_thk(1) = 50;
  read_soil(*none, base_soil());
  EXPECT_EQ(none->sol_nly(1), 4);
  EXPECT_EQ(none->i_sep(1), 0);
}

TEST(SoilFile, LayerSplit) {
  struct Case {
    const char* name;
    float depth;
    Floats depths;
    int iseptic;
  };
  // A profile with boundaries at 10, 300 and 600 mm.
  const Case cases[] = {
      {"inside a layer", 450, {10, 300, 450, 600}, 3},
      {"close to a boundary", 605, {10, 300, 605}, 3},
      {"just over 10 mm below the profile", 610, {10, 300, 600}, 4},
      {"far below the profile", 1000, {10, 300, 600}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = hru_model();
    m->sol_nly(1) = 3;
    m->sol_z(1, 1) = 10;
    m->sol_z(2, 1) = 300;
    m->sol_z(3, 1) = 600;
    m->sol_bd(3, 1) = 1.5f;
    layersplit(*m, c.depth);
    const int n = static_cast<int>(c.depths.size());
    ASSERT_EQ(m->sol_nly(1), n);
    EXPECT_EQ(layers(m->sol_z, 1, n), c.depths);
    EXPECT_EQ(m->iseptic, c.iseptic);
    // The last layer keeps its density: after the cut at 450 the old layer 3 continues as layer 4.
    EXPECT_EQ(m->sol_bd(n, 1), 1.5f);
  }

  auto one = hru_model();
  one->sol_nly(1) = 1;
  one->sol_z(1, 1) = 300;
  // A profile of one layer is not cut, though 100 lies inside its 300 mm. iseptic becomes sol_nly
  // + 1 = 2, and the 7 set here proves that the call overwrites an old value.
  one->iseptic = 7;
  layersplit(*one, 100);
  EXPECT_EQ(one->sol_nly(1), 1);
  EXPECT_EQ(one->iseptic, 2);

  // A full profile takes no further boundary.
  Counts counts;
  counts.mlyr = 3;
  auto full = hru_model(counts);
  full->sol_nly(1) = 3;
  full->sol_z(1, 1) = 10;
  full->sol_z(2, 1) = 300;
  full->sol_z(3, 1) = 600;
  EXPECT_NE(input_error([&] { layersplit(*full, 450); }).problem().find("soil layer"), std::string::npos);
  // The room must be checked before the count is raised, so that a refused cut leaves the profile
  // at three layers.
  EXPECT_EQ(full->sol_nly(1), 3);
}

}  // namespace
}  // namespace ws::hru_test

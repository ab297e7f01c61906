// The watershed water-quality file reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "basin_file_fixture.h"
#include "input/input.h"
#include "state/model.h"

namespace ws {
namespace {

// The values of the water-quality file, lines 4 to 21.
struct RealLine {
  int line;
  // A pointer to member lets one table both write the file and check the model, through (*m).*r.v.
  real Model::*v;
};
const RealLine kConstants[] = {
    {4, &Model::ai0},   {5, &Model::ai1},         {6, &Model::ai2},      {7, &Model::ai3},
    {8, &Model::ai4},   {9, &Model::ai5},         {10, &Model::ai6},     {11, &Model::mumax},
    {12, &Model::rhoq}, {13, &Model::tfact},      {14, &Model::k_l},     {15, &Model::k_n},
    {16, &Model::k_p},  {17, &Model::lambda0},    {18, &Model::lambda1}, {19, &Model::lambda2},
    {20, &Model::p_n},  {21, &Model::chla_subco},
};

// A value different on every line.
std::string value_text(int line) { return std::to_string(line) + ".25"; }
real value(int line) { return std::strtof(value_text(line).c_str(), nullptr); }

// Builds a complete file of 21 lines, indexed by line number, as the starting point that other
// tests cut short or alter.
Lines water_quality_file() {
  Lines f;
  f.lines.assign(21, "");
  f[1] = "Watershed water quality";
  // The reader does not keep this 1: the tests expect lao to be 2 whatever the line holds.
  f[2] = "1      | LAO";
  // Differs from the default of 2, so finding 3 in the model proves that the line was read.
  f[3] = "3      | IGROPT";
  for (const RealLine& r : kConstants) f[r.line] = value_text(r.line) + "   | label";
  return f;
}

class WaterQualityFile : public InScratchDirectory {
 protected:
  // Reads the lines as the water-quality file of a daily (ievent 0) or
  // sub-daily run, opened as the basin-file reader leaves it.
  void read(const Lines& f, int ievent = 0) {
    // A new model for each read keeps values of an earlier case from passing as results of this
    // one.
    m = std::make_unique<Model>();
    // Must be set before readwwq, which divides mumax and rhoq by 24 in a sub-daily run.
    m->ievent = ievent;
    write("basins.wwq", f.text());
    m->io.wwq.open("basins.wwq");
    readwwq(*m);
  }
  std::unique_ptr<Model> m;
};

TEST_F(WaterQualityFile, EveryLineLandsInItsVariable) {
  read(water_quality_file());
  for (const RealLine& r : kConstants) {
    // k_l is stored in another unit than the file's, so it gets its own check below.
    if (r.line == 14) continue;
    EXPECT_EQ((*m).*r.v, value(r.line)) << "line " << r.line;
  }
  // From kJ per minute to MJ per hour is 60 / 1000 = 0.06, so 14.25 becomes 0.855.
  EXPECT_FLOAT_EQ(m->k_l, value(14) * 0.06f);
  EXPECT_EQ(m->lao, 2);
  EXPECT_EQ(m->igropt, 3);
  EXPECT_FALSE(m->io.wwq.is_open());
}

// Every line may be missing; a missing value takes its default.
TEST_F(WaterQualityFile, EmptyMissingOrUnnamedFileGivesTheDefaults) {
  // Only mumax and rhoq depend on the time step, so they alone are parameters; m is captured by
  // reference and therefore names the model of the latest read.
  auto expect_defaults = [&](float mumax, float rhoq) {
    EXPECT_EQ(m->lao, 2);
    EXPECT_EQ(m->igropt, 2);
    EXPECT_EQ(m->ai0, 50.f);
    EXPECT_EQ(m->ai1, 0.08f);
    EXPECT_EQ(m->ai2, 0.015f);
    EXPECT_EQ(m->ai3, 1.6f);
    EXPECT_EQ(m->ai4, 2.f);
    EXPECT_EQ(m->ai5, 3.5f);
    EXPECT_EQ(m->ai6, 1.07f);
    EXPECT_FLOAT_EQ(m->mumax, mumax);
    EXPECT_FLOAT_EQ(m->rhoq, rhoq);
    EXPECT_EQ(m->tfact, 0.3f);
    // Already in MJ per hour: it equals 0.75 x 0.06, and converting it again would give 0.0027.
    EXPECT_EQ(m->k_l, 0.045f);
    EXPECT_EQ(m->k_n, 0.02f);
    EXPECT_EQ(m->k_p, 0.025f);
    EXPECT_EQ(m->lambda0, 1.f);
    EXPECT_EQ(m->lambda1, 0.03f);
    EXPECT_EQ(m->lambda2, 0.054f);
    EXPECT_EQ(m->p_n, 0.5f);
    EXPECT_EQ(m->chla_subco, 40.f);
  };
  {
    SCOPED_TRACE("empty file, daily run");
    read(Lines{});
    expect_defaults(2.f, 2.5f);
  }
  {
    SCOPED_TRACE("empty file, sub-daily run");
    read(Lines{}, 1);
    expect_defaults(2.f / 24.f, 2.5f / 24.f);  // 0.0833333 and 0.1041667
  }
  {
    SCOPED_TRACE("file named but absent");
    // Set up by hand, because read() would first write the file that has to be absent here.
    m = std::make_unique<Model>();
    m->io.wwq.open("absent.wwq");
    readwwq(*m);
    expect_defaults(2.f, 2.5f);
    // Trying to open a missing input must not leave an empty file behind.
    EXPECT_FALSE(exists("absent.wwq"));
  }
  {
    SCOPED_TRACE("no file named");
    m = std::make_unique<Model>();
    readwwq(*m);
    expect_defaults(2.f, 2.5f);
  }
}

TEST_F(WaterQualityFile, FileMayEndAtAnyLine) {
  Lines f = water_quality_file();
  f.cut(10);
  read(f);
  EXPECT_EQ(m->igropt, 3);
  EXPECT_EQ(m->ai6, value(10));
  EXPECT_EQ(m->mumax, 2.f);
  EXPECT_EQ(m->chla_subco, 40.f);
}

TEST_F(WaterQualityFile, Replacements) {
  const struct {
    int line;
    const char* text;
    int ievent;
    real Model::*v;  // null: the integer switch of the line
    // Holds the expected switch values too; they are cast back to int for the comparison.
    real expected;
  } cases[] = {
      {14, "0.75", 0, &Model::k_l, 0.045f},  // kJ/(m2 min) to MJ/(m2 h)
      {14, "0", 0, &Model::k_l, 0.045f},     // the default is not converted
      {14, "-1", 0, &Model::k_l, 0.045f},
      {14, "2.0", 0, &Model::k_l, 0.12f},
      {11, "1.2", 1, &Model::mumax, 0.05f},  // per hour in sub-daily runs
      {12, "0.3", 1, &Model::rhoq, 0.0125f},
      {11, "1.2", 0, &Model::mumax, 1.2f},
      {4, "-5", 0, &Model::ai0, 50.f},
      {21, "0", 0, &Model::chla_subco, 40.f},
      {2, "1", 0, nullptr, 2},  // lao
      {2, "7", 0, nullptr, 2},
      {3, "3", 0, nullptr, 3},  // igropt
      {3, "1", 0, nullptr, 1},
      {3, "0", 0, nullptr, 2},
      {3, "-1", 0, nullptr, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line) + " holding " + c.text + (c.ievent ? ", sub-daily" : ""));
    Lines f = water_quality_file();
    // Only this line differs from the complete file, and it carries no label after the value.
    f[c.line] = c.text;
    read(f, c.ievent);
    if (c.v) {
      EXPECT_FLOAT_EQ((*m).*c.v, c.expected);
    } else {
      // A case without a member pointer is checked against igropt unless its line is 2.
      EXPECT_EQ(c.line == 2 ? m->lao : m->igropt, static_cast<int>(c.expected));
    }
  }
}

}  // namespace
}  // namespace ws

// The elevation-band snow file: five rows of ten band values, each row optional, values of 0 or
// below replaced by the basin's.
#include <gtest/gtest.h>

#include "common/input_error.h"
#include "input/reader_fixture.h"
#include "input/subbasin_readers.h"

namespace ws {
namespace {

using test::Lines;

class SnowBandFile : public ::testing::Test {
 protected:
  void read(const Lines& lines) {
    m->i = 2;
    dir.write("t.sno", lines);
    m->io.sub_sno.open("t.sno");
    readsno(*m);
  }
  static Lines full() { return Lines::of_fixture("subbasin_input", "Snow1.SNO"); }

  test::WorkingDir dir;
  std::unique_ptr<Model> m = test::input_model(2, 2);
};

TEST_F(SnowBandFile, FullFile) {
  read(full());
  EXPECT_FLOAT_EQ(m->sub_sftmp(1, 2), 1.5f);
  EXPECT_FLOAT_EQ(m->sub_sftmp(2, 2), 1.0f);  // -1.5: the basin's snowfall temperature
  EXPECT_FLOAT_EQ(m->sub_sftmp(3, 2), 0.5f);
  for (int b = 1; b <= 10; ++b) {
    EXPECT_FLOAT_EQ(m->sub_smtmp(b, 2), 0.5f);
    EXPECT_FLOAT_EQ(m->sub_smfmx(b, 2), b <= 5 ? 6.0f : 4.5f);  // five fields given
    EXPECT_FLOAT_EQ(m->sub_smfmn(b, 2), 2.0f);
    EXPECT_FLOAT_EQ(m->sub_timp(b, 2), 0.8f);
  }
  EXPECT_EQ(m->sub_sftmp(1, 1), 0) << "another subbasin";
  EXPECT_FALSE(m->io.sub_sno.is_open());
}

TEST_F(SnowBandFile, TitleAndTwoRowsGiveTheTemperaturesOnly) {
  m->sub_smfmx(4, 2) = 7;  // a value the subbasin reader set stays
  read(full().first(3));
  EXPECT_FLOAT_EQ(m->sub_sftmp(1, 2), 1.5f);
  EXPECT_FLOAT_EQ(m->sub_smtmp(7, 2), 0.5f);
  EXPECT_FLOAT_EQ(m->sub_smfmx(1, 2), 4.5f);
  EXPECT_FLOAT_EQ(m->sub_smfmx(4, 2), 7);
  EXPECT_FLOAT_EQ(m->sub_smfmn(10, 2), 1.5f);
  EXPECT_FLOAT_EQ(m->sub_timp(5, 2), 0.8f);
}

TEST_F(SnowBandFile, MissingTitleEndsTheRun) { EXPECT_THROW(read(Lines()), InputError); }

}  // namespace
}  // namespace ws

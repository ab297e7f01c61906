// Routing-unit file of a landscape routing unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_files_fixture.h"
#include "input/input.h"

namespace ws {
namespace {

using Lines = std::vector<std::string>;

Lines unit_file(const std::string& slope_length, const Lines& hru_lines) {
  Lines f = {"Routing unit 2 of subbasin 1: upland fields",
             "0.750    | drainage area (km2)",
             slope_length + "    | overland slope length (m)",
             "0.045    | overland slope (m/m)",
             "0.15     | overland Manning's n",
             "0.8      | channel length (km)",
             "0.01     | channel slope",
             "1.5      | channel width (m)",
             "2.0      | channel conductivity (mm/h)",
             "0.05     | channel Manning's n"};
  f.insert(f.end(), hru_lines.begin(), hru_lines.end());
  return f;
}

class RoutingUnit : public CommandFileTest {
 protected:
  void SetUp() override {
    CommandFileTest::SetUp();
    allocate();
    // Subbasin 1 holds HRUs 1 and 2, subbasin 3 HRUs 5 and 6; subbasin 2 is
    // not read yet.
    m->hru1(1) = 1;
    m->hrutot(1) = 2;
    m->hru1(3) = 5;
    m->hrutot(3) = 2;
    m->usle_k(1) = 0.2f;
    m->usle_k(2) = 0.3f;
    m->usle_k(5) = 0.4f;
    m->usle_k(6) = 0.1f;
  }
  void read(const Lines& f, int unit, int subbasin) {
    open_as(m->io.ru, "ru2.dat", f);
    m->iru = unit;
    m->isub = subbasin;
    readru(*m);
  }
};

TEST_F(RoutingUnit, FractionsAndTheAreaWeightedErodibility) {
  read(unit_file("120.0", {"1  0.6", "2  0.3"}), 2, 1);
  EXPECT_EQ(m->hru_rufr(2, 1), 0.6f);
  EXPECT_EQ(m->hru_rufr(2, 2), 0.3f);
  EXPECT_FLOAT_EQ(m->ru_k(1, 2), 0.21f);  // 0.2 * 0.6 + 0.3 * 0.3; the shares need not sum to 1
  EXPECT_EQ(m->ru_ovsl(1, 2), 120.0f);
  EXPECT_EQ(m->ru_ovs(1, 2), 0.045f);
  EXPECT_EQ(m->ru_ktc(1, 2), 0.0f);
  EXPECT_EQ(m->ru_k(1, 1), 0.0f);
  // The caller closes the file.
  EXPECT_TRUE(m->io.ru.is_open());
}

TEST_F(RoutingUnit, ThirdSubbasinUsesItsOwnHrus) {
  read(unit_file("0", {"5  0.6", "6  0.3"}), 1, 3);
  EXPECT_FLOAT_EQ(m->ru_k(3, 1), 0.4f * 0.6f + 0.1f * 0.3f);
  EXPECT_EQ(m->ru_ovsl(3, 1), 50.0f);  // a slope length of 0 becomes 50 m
}

// Units of one number in two subbasins keep their own shares: the second
// file read leaves the first subbasin's shares as they were.
TEST_F(RoutingUnit, UnitsOfOneNumberInTwoSubbasinsKeepTheirShares) {
  read(unit_file("120.0", {"1  0.6", "2  0.3"}), 1, 1);
  read(unit_file("90.0", {"5  0.1", "6  0.9"}), 1, 3);
  EXPECT_EQ(m->hru_rufr(1, 1), 0.6f);
  EXPECT_EQ(m->hru_rufr(1, 2), 0.3f);
  EXPECT_EQ(m->hru_rufr(1, 5), 0.1f);
  EXPECT_EQ(m->hru_rufr(1, 6), 0.9f);
  EXPECT_FLOAT_EQ(m->ru_k(1, 1), 0.21f);
  EXPECT_FLOAT_EQ(m->ru_k(3, 1), 0.4f * 0.1f + 0.1f * 0.9f);
}

TEST_F(RoutingUnit, SubbasinNotReadYetHasNoHruLines) {
  read(unit_file("80", {}), 1, 2);
  EXPECT_EQ(m->ru_k(2, 1), 0.0f);
  EXPECT_EQ(m->ru_ovsl(2, 1), 80.0f);
}

TEST_F(RoutingUnit, ShortHeaderLeavesZerosButEveryHruLineIsRequired) {
  read({"title only"}, 1, 2);
  EXPECT_EQ(m->ru_ovsl(2, 1), 50.0f);
  EXPECT_EQ(m->ru_ovs(2, 1), 0.0f);

  const InputError missing = thrown([&] { read(unit_file("80", {"1  0.6"}), 2, 1); });
  EXPECT_EQ(missing.file(), "ru2.dat");
  EXPECT_EQ(missing.line(), 12);
  const InputError malformed = thrown([&] { read(unit_file("80", {"1  0.6", "2  most"}), 2, 1); });
  EXPECT_EQ(malformed.line(), 12);
  EXPECT_EQ(malformed.text(), "most");
}

}  // namespace
}  // namespace ws

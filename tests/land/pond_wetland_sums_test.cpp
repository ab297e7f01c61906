// The daily sums pass by the pond and wetland columns of an HRU whose pond
// or wetland day is all +0.  Over days of every kind (all +0, -0 among the
// zeros, real days) the tables end bit for bit where adding every value
// would have left them; an HRU of no area, whose quotients are not
// numbers, ends the run.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <random>

#include "common/non_finite_error.h"
#include "land/land_fixture.h"
#include "output/output.h"

namespace ws {
namespace {

bool same_bits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// The pond's and the wetland's values of the day, in the order of the
// monthly impoundment columns 1..14, and whether each is a volume (m3,
// summed as a depth) or sediment (t, summed per hectare).
struct Column {
  float Model::*value;
  bool volume;
};
constexpr std::array<Column, 14> kMonth = {{{&Model::pndev, true},
                                            {&Model::pndsep, true},
                                            {&Model::pndpcp, true},
                                            {&Model::pndflwi, true},
                                            {&Model::pndsedin, false},
                                            {&Model::pndflwo, true},
                                            {&Model::pndsedo, false},
                                            {&Model::wetpcp, true},
                                            {&Model::wetflwi, true},
                                            {&Model::wetsedi, false},
                                            {&Model::wetev, true},
                                            {&Model::wetsep, true},
                                            {&Model::wetflwo, true},
                                            {&Model::wetsedo, false}}};
// The watershed-day columns that take the values as they are.
struct DayColumn {
  int k;
  float Model::*value;
};
constexpr std::array<DayColumn, 16> kDay = {{{13, &Model::pndsedin},
                                             {14, &Model::pndsedo},
                                             {15, &Model::pndsedc},
                                             {16, &Model::wetsedi},
                                             {17, &Model::wetsedo},
                                             {18, &Model::wetsedc},
                                             {19, &Model::pndev},
                                             {20, &Model::pndsep},
                                             {21, &Model::pndpcp},
                                             {22, &Model::pndflwi},
                                             {23, &Model::pndflwo},
                                             {24, &Model::wetev},
                                             {25, &Model::wetsep},
                                             {26, &Model::wetpcp},
                                             {27, &Model::wetflwi},
                                             {28, &Model::wetflwo}}};

TEST(PondWetlandSums, ZeroDaysPassedByLeaveTheTablesAsAddingThemWould) {
  constexpr int kHrus = 2;
  auto owner = land_model(kHrus);
  Model* m = owner.get();
  m->nyskip = 0;
  m->ffcst = 0;
  m->iscen = 1;
  std::array<std::array<float, 14>, kHrus + 1> month{};
  std::array<float, 34> day{};
  std::mt19937 gen(11);
  std::uniform_real_distribution<float> amount(-50, 500), pick(0, 1);
  float Model::*const all[] = {&Model::pndev,  &Model::pndsep,  &Model::pndpcp,  &Model::pndflwi, &Model::pndsedin,
                               &Model::pndflwo, &Model::pndsedo, &Model::pndsedc, &Model::wetpcp,  &Model::wetflwi,
                               &Model::wetsedi, &Model::wetev,   &Model::wetsep,  &Model::wetflwo, &Model::wetsedo,
                               &Model::wetsedc};
  for (int d = 1; d <= 400; ++d) {
    for (int j = 1; j <= kHrus; ++j) {
      m->ihru = j;
      for (float Model::*v : all) {
        const float p = pick(gen);
        // Mostly zero days, some with -0 among the zeros, some real ones.
        (*m).*v = p < 0.6f ? 0.0f : p < 0.75f ? -0.0f : amount(gen);
      }
      if (pick(gen) < 0.4f)
        for (float Model::*v : all) (*m).*v = 0.0f;

      const float ha = m->hru_ha(j), cnv = 10 * ha;
      for (int c = 0; c < 14; ++c) month[j][c] += (*m).*kMonth[c].value / (kMonth[c].volume ? cnv : ha);
      for (const DayColumn& c : kDay) day[c.k] += (*m).*c.value;
      day[33] += m->pndflwi - m->pndflwo;

      sumv(*m);
      for (int c = 0; c < 14; ++c)
        ASSERT_TRUE(same_bits(m->wtrmon(c + 1, j), month[j][c])) << "day " << d << " HRU " << j << " column " << c + 1;
      for (const DayColumn& c : kDay) ASSERT_TRUE(same_bits(m->wshddayo(c.k), day[c.k])) << "day " << d << " " << c.k;
      ASSERT_TRUE(same_bits(m->wshddayo(33), day[33])) << "day " << d;
    }
  }

  m->hru_ha(2) = 0;
  m->ihru = 2;
  EXPECT_THROW(sumv(*m), NonFiniteValue);
}

}  // namespace
}  // namespace ws

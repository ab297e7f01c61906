// Planting: a fresh growth state, the initial cover, the season's rooting
// depth, the rotation position and the curve number of the operation.
#include <gtest/gtest.h>

#include "plants_fixture.h"

namespace ws {
namespace {

// Every carry-over field starts nonzero, so a reset that plantop skips shows up as a failed
// comparison with zero. Cover and curve number get values of their own, to tell a kept value from
// an overwritten one.
struct Planting : ::testing::Test {
  std::unique_ptr<Model> m = plant_model();
  void SetUp() override {
    m->idplt(1) = kCorn;
    m->laiday(1) = 0.4f;
    m->bio_ms(1) = 300;
    m->cn2(1) = 70;
    // What the last crop left.
    m->idorm(1) = 1;
    m->phuacc(1) = 1.1f;
    m->plantn(1) = 12;
    m->plantp(1) = 2;
    m->plt_et(1) = 300;
    m->plt_pet(1) = 400;
    m->laimxfr(1) = 0.9f;
    m->olai(1) = 4;
    m->hvstiadj(1) = 0.4f;
    m->rwt(1) = 0.2f;
    m->strsw_sum(1) = m->strstmp_sum(1) = m->strsn_sum(1) = m->strsp_sum(1) = m->strsa_sum(1) = 5;
  }
};

TEST_F(Planting, StartsAFreshCropOnTheCoverInPlace) {
  m->lai_init = 0;
  m->cnop = 0;
  plantop(*m);
  EXPECT_EQ(m->igro(1), 1);
  // A braced list in a range-for needs one element type, hence the cast on the dormancy flag.
  for (const real v : {real(m->idorm(1)), m->phuacc(1), m->plantn(1), m->plantp(1), m->plt_et(1), m->plt_pet(1),
                       m->laimxfr(1), m->olai(1), m->hvstiadj(1), m->rwt(1), m->strsw_sum(1), m->strstmp_sum(1),
                       m->strsn_sum(1), m->strsp_sum(1), m->strsa_sum(1)})
    EXPECT_EQ(v, 0);
  EXPECT_EQ(m->laiday(1), 0.4f) << "no initial leaf area keeps the cover";
  EXPECT_EQ(m->bio_ms(1), 300);
  EXPECT_EQ(m->cn2(1), 70) << "no curve number in the operation";
  EXPECT_EQ(m->sol_zmx(1), 1000) << "the corn's 2 m of roots end at the bottom of the profile";
}

TEST_F(Planting, InitialCoverRootingDepthAndCurveNumberOfTheOperation) {
  m->idplt(1) = kPotato;
  m->lai_init = 0.2f;
  m->bio_init = 50;
  m->cnop = 77;
  plantop(*m);
  EXPECT_EQ(m->laiday(1), 0.2f);
  EXPECT_EQ(m->bio_ms(1), 50);
  // The potato's 0.6 m of roots is 600 mm, less than the 1000 mm profile, so here the plant and
  // not the soil sets the depth.
  EXPECT_EQ(m->sol_zmx(1), 600);
  EXPECT_EQ(m->cn2(1), 77);
}

TEST_F(Planting, RotationCountsRoundItsCrops) {
  // The fixture sets icrmx to 2, so starting from 0 the position runs 1, 2 and then wraps to 1,
  // never back to 0.
  m->icr(1) = 0;
  m->lai_init = 0;
  int seen[5];
  for (int& s : seen) {
    plantop(*m);
    s = m->icr(1);
  }
  EXPECT_EQ(seen[0], 1);
  EXPECT_EQ(seen[1], 2);
  EXPECT_EQ(seen[2], 1);
  EXPECT_EQ(seen[3], 2);
  EXPECT_EQ(seen[4], 1);
}

TEST(PlantingOfTwoHrus, OtherHrusKeepTheirSeason) {
  auto m = plant_model(2);
  // plant_model leaves ihru at 1, so plantop works on the first HRU and the second one's sums must
  // survive.
  m->idplt(1) = kCorn;
  m->strsw_sum(2) = 3;
  m->phuacc(2) = 0.5f;
  plantop(*m);
  EXPECT_EQ(m->strsw_sum(2), 3);
  EXPECT_EQ(m->phuacc(2), 0.5f);
}

}  // namespace
}  // namespace ws

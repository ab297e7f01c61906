// Grazing and burning: what the animals eat and trample is what the plant
// loses, the trampled part and the manure reach the soil with their
// nitrogen and phosphorus, the grazing period lasts its days; a fire
// leaves the stated fraction.
#include <gtest/gtest.h>

#include <string>

#include "land/hru_chain.h"
#include "land/land.h"
#include "plants_fixture.h"
#include "state/operation_codes.h"

namespace ws {
namespace {

// Pasture of 3 t/ha grazed down to at most 500 kg/ha by animals that eat
// 200 and trample 100 kg/ha a day and leave 150 kg/ha of dairy manure.
std::unique_ptr<Model> pasture(int czenk) {
  auto m = plant_model();
  Model& s = *m;
  s.czenk = czenk;
  s.fertnm(2) = "DAIRYMAN";
  s.fminn(2) = 0.01f;
  s.fnh3n(2) = 0.9f;
  s.forgn(2) = 0.03f;
  s.fminp(2) = 0.004f;
  s.forgp(2) = 0.006f;
  grow_crop(s, 1, kGrass, 0.5f, 3000, 3);
  s.bio_min(1) = 500;
  s.plantn(1) = 60;
  s.plantp(1) = 9;
  s.pltfr_n(1) = 0.02f;
  s.pltfr_p(1) = 0.003f;
  s.sol_rsd(1, 1) = 1000;
  s.grz_days(1) = 10;
  s.manure_id(1) = 2;
  s.bio_eat(1) = 200;
  s.bio_trmp(1) = 100;
  s.manure_kg(1) = 150;
  s.igrz(1) = 1;
  return m;
}

double soil_n(const Model& m) {
  double n = 0;
  for (int l = 1; l <= 3; ++l) {
    n += m.sol_no3(l, 1) + m.sol_nh3(l, 1) + m.sol_mn(l, 1);
    n += m.czenk == 2 ? m.sol_lmn(l, 1) + m.sol_lsn(l, 1) : m.sol_fon(l, 1);
  }
  return n;
}
double soil_p(const Model& m) {
  double p = 0;
  for (int l = 1; l <= 3; ++l) p += m.sol_solp(l, 1) + m.sol_fop(l, 1) + m.sol_mp(l, 1);
  return p;
}

TEST(Grazing, EatenAndTrampledIsWhatThePlantLosesManureAsGiven) {
  struct Case {
    int czenk;
    real trampled;
  } cases[] = {{0, 100}, {1, 100}, {2, 0}};  // the litter of trampled plants is the litter split's
  for (const Case& c : cases) {
    auto m = pasture(c.czenk);
    Model& s = *m;
    s.bio_trmp(1) = c.trampled;
    const double n0 = soil_n(s), p0 = soil_p(s);
    graze(s);
    const std::string what = "carbon model " + std::to_string(c.czenk);
    const double removed = 200 + c.trampled;
    EXPECT_FLOAT_EQ(s.bio_ms(1), 3000 - removed) << what;
    EXPECT_FLOAT_EQ(s.sol_rsd(1, 1), 1000 + c.trampled) << what;
    EXPECT_NEAR(s.plantn(1), 60 - 0.02 * removed, 1e-4) << what;
    EXPECT_NEAR(s.plantp(1), 9 - 0.003 * removed, 1e-5) << what;
    // The manure's 6 kg/ha of nitrogen and 1.5 of phosphorus, with the trampled plants'.
    EXPECT_NEAR(s.grazn, 6, 1e-5) << what;
    EXPECT_NEAR(s.grazp, 1.5, 1e-5) << what;
    EXPECT_NEAR(soil_n(s) - n0, 6 + 0.02 * c.trampled, 1e-4) << what;
    EXPECT_NEAR(soil_p(s) - p0, 1.5 + 0.003 * c.trampled, 1e-5) << what;
    EXPECT_NEAR(s.wshd_ftotn, 6, 1e-5) << what;
    EXPECT_NEAR(s.wshd_fno3 + s.wshd_fnh3 + s.wshd_forgn, 6, 1e-5) << what;
    EXPECT_NEAR(s.wshd_ftotp, 1.5, 1e-5) << what;
    EXPECT_NEAR(s.wshd_fminp + s.wshd_forgp, 1.5, 1e-5) << what;
    EXPECT_FLOAT_EQ(s.yldkg(1, 1), removed) << what;
    EXPECT_FLOAT_EQ(s.laiday(1), 3 * (3000 - removed) / 3000) << what;
    if (c.czenk == 2) {
      EXPECT_FLOAT_EQ(s.emitc_d(1), 200) << what;
      EXPECT_FLOAT_EQ(s.sol_fon(1, 1), s.sol_lmn(1, 1) + s.sol_lsn(1, 1)) << what;
      EXPECT_NEAR(s.sol_lm(1, 1) + s.sol_ls(1, 1), 150, 1e-4) << what;
    }
  }
}

TEST(Grazing, StopsAtTheLeastBiomass) {
  struct Case {
    const char* what;
    real bio, eaten, trampled;
    bool manured;
  } cases[] = {
      {"eating stops at the least biomass", 600, 100, 0, true},
      {"trampling stops at it", 750, 200, 50, true},
      {"nothing to graze", 500, 0, 0, false},
  };
  for (const Case& c : cases) {
    auto m = pasture(0);
    Model& s = *m;
    s.bio_ms(1) = c.bio;
    graze(s);
    EXPECT_FLOAT_EQ(s.bio_ms(1), c.bio - c.eaten - c.trampled) << c.what;
    EXPECT_FLOAT_EQ(s.sol_rsd(1, 1), 1000 + c.trampled) << c.what;
    EXPECT_NEAR(s.grazn, c.manured ? 6 : 0, 1e-5) << c.what;
    EXPECT_FLOAT_EQ(s.yldkg(1, 1), c.eaten + c.trampled) << c.what;
  }
  // A grazing on less than 1 kg/ha leaves the leaf area of a bare field.
  auto m = pasture(0);
  m->bio_min(1) = 0;
  m->bio_ms(1) = 0.5f;
  graze(*m);
  EXPECT_EQ(m->bio_ms(1), 0);
  EXPECT_FLOAT_EQ(m->laiday(1), 0.05f);
  EXPECT_EQ(m->phuacc(1), 0);
}

// Under carbon model 2 the manure's metabolic share falls as its nitrogen
// (mineral and organic) gets scarce against its lignin: 0.85 - 0.018 x
// 0.06125 / (N + 1e-5).  A dilute manure rich in phosphorus shows that the
// share follows the nitrogen, not the phosphorus, which would give the
// upper bound 0.7.
TEST(Grazing, ManureLitterUnderCarbonModel2FollowsTheManuresNitrogen) {
  struct Case {
    real fminn, forgn, fminp, forgp;
  } cases[] = {{0.002f, 0.003f, 0.03f, 0.003f}, {0.001f, 0.0015f, 0.02f, 0.01f}};
  for (const Case& c : cases) {
    auto m = pasture(2);
    Model& s = *m;
    s.fminn(2) = c.fminn;
    s.forgn(2) = c.forgn;
    s.fminp(2) = c.fminp;
    s.forgp(2) = c.forgp;
    s.bio_trmp(1) = 0;  // only the manure enters the litter
    const double lm0 = s.sol_lm(1, 1), ls0 = s.sol_ls(1, 1), lmn0 = s.sol_lmn(1, 1), lsn0 = s.sol_lsn(1, 1);
    graze(s);
    const double n = double{c.fminn} + c.forgn;
    const double metabolic = 0.85 - 0.018 * 0.06125 / (n + 1e-5);
    ASSERT_GT(metabolic, 0.01);
    ASSERT_LT(metabolic, 0.7);
    const std::string what = "manure of " + std::to_string(n) + " N";
    EXPECT_NEAR(s.sol_lm(1, 1) - lm0, metabolic * 150, 1e-3) << what;
    EXPECT_NEAR(s.sol_ls(1, 1) - ls0, (1 - metabolic) * 150, 1e-3) << what;
    EXPECT_NEAR(s.sol_lmn(1, 1) - lmn0, metabolic * 150 * c.forgn, 1e-5) << what;
    EXPECT_NEAR(s.sol_lsn(1, 1) - lsn0, (1 - metabolic) * 150 * c.forgn, 1e-5) << what;
  }
}

TEST(Grazing, APeriodGrazesOnTheOperationDayAndOnEachOfItsDays) {
  auto m = pasture(0);
  Model& s = *m;
  s.igrz(1) = 0;
  s.bio_ms(1) = 10000;
  // Operation 9: three days of grazing, manure 1 of the default rate.
  s.mgtop(1, 1) = operation_code::kGraze;
  s.idop(1, 1) = s.iida;
  s.mgt1iop(1, 1) = 3;
  s.mgt2iop(1, 1) = 2;
  s.mgt4op(1, 1) = 200;
  s.mgt5op(1, 1) = 100;
  s.nopmx(1) = 1;
  s.nop(1) = 1;
  operatn(s);
  EXPECT_FLOAT_EQ(s.manure_kg(1), 190) << "0.95 of what the animals eat";
  int calls = 1;
  for (int d = 0; d < 5; ++d)
    if (s.igrz(1) == 1) {
      s.ndeat(1) += 1;
      graze(s);
      ++calls;
    }
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(s.igrz(1), 0);
  EXPECT_EQ(s.ndeat(1), 0);
  EXPECT_FLOAT_EQ(s.bio_ms(1), 10000 - 4 * 300);
}

TEST(Burning, LeavesTheStatedFraction) {
  for (int czenk : {0, 2}) {
    for (real left : {1.0f, 0.3f, 0.0f}) {
      auto m = pasture(czenk);
      Model& s = *m;
      s.sol_fon(1, 1) = 20;
      s.sol_aorgn(1, 1) = 200;
      s.sol_orgn(1, 1) = 800;
      s.sol_orgp(1, 1) = 100;
      s.sol_fon(2, 1) = 7;
      real* litter[] = {&s.sol_lm(1, 1),  &s.sol_ls(1, 1),  &s.sol_lsc(1, 1),  &s.sol_lsn(1, 1),  &s.sol_lmc(1, 1),
                        &s.sol_lmn(1, 1), &s.sol_lsl(1, 1), &s.sol_lslc(1, 1), &s.sol_lslnc(1, 1)};
      for (real* pool : litter) *pool = 50;
      // Carbon model 2's slow and passive humus, which the active and
      // static humus pools mirror, with their carbon.
      real* humus[] = {&s.sol_hsn(1, 1), &s.sol_hpn(1, 1), &s.sol_hsc(1, 1), &s.sol_hpc(1, 1)};
      for (real* pool : humus) *pool = 400;
      s.burn_frlb = left;
      burnop(s);
      const std::string what = "carbon model " + std::to_string(czenk) + ", " + std::to_string(left) + " left";
      EXPECT_FLOAT_EQ(s.bio_ms(1), 3000 * left) << what;
      EXPECT_FLOAT_EQ(s.plantn(1), 60 * left) << what;
      EXPECT_FLOAT_EQ(s.plantp(1), 9 * left) << what;
      EXPECT_FLOAT_EQ(s.sol_orgp(1, 1), 100 + 9 * (1 - left)) << what << ": the ash keeps the plant's phosphorus";
      EXPECT_FLOAT_EQ(s.sol_rsd(1, 1), 1000 * left) << what;
      EXPECT_FLOAT_EQ(s.sol_fon(1, 1), 20 * left) << what;
      EXPECT_FLOAT_EQ(s.sol_aorgn(1, 1), 200 * left) << what;
      EXPECT_FLOAT_EQ(s.sol_orgn(1, 1), 800 * left) << what;
      EXPECT_FLOAT_EQ(s.sol_fon(2, 1), 7) << what << ": the fire stays at the surface";
      for (real* pool : litter) EXPECT_FLOAT_EQ(*pool, czenk == 2 ? 50 * left : 50) << what;
      for (real* pool : humus) EXPECT_FLOAT_EQ(*pool, czenk == 2 ? 400 * left : 400) << what;
      // What burnt: the biomass and residue that are gone.
      EXPECT_FLOAT_EQ(s.emitc_d(1), czenk == 2 ? 4000 * (1 - left) : 0) << what;
    }
  }
}

}  // namespace
}  // namespace ws

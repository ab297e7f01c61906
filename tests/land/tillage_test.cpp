// Tillage and biological mixing: every mixed amount is conserved over the
// profile, contents average by soil mass, a complete mixing evens the
// mixed layers out, carbon model 2's pools keep their carbon with their
// nitrogen; residue protection, roughness, curve number, bacteria and the
// carbon models' tillage records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "land/land.h"
#include "plants_fixture.h"

namespace ws {
namespace {

using Pool = Array<real, 2> Model::*;

const Pool kAmounts[] = {&Model::sol_no3, &Model::sol_orgn, &Model::sol_nh3,   &Model::sol_solp, &Model::sol_orgp,
                         &Model::sol_aorgn, &Model::sol_actp, &Model::sol_fon, &Model::sol_fop, &Model::sol_stap,
                         &Model::sol_rsd, &Model::sol_mc,   &Model::sol_mn,    &Model::sol_mp,   &Model::sol_lsc,
                         &Model::sol_lslc, &Model::sol_lslnc, &Model::sol_lmc, &Model::sol_lm,   &Model::sol_lsl,
                         &Model::sol_ls,  &Model::sol_lsn,  &Model::sol_lmn,   &Model::sol_bmc,  &Model::sol_bmn,
                         &Model::sol_hsc, &Model::sol_hsn,  &Model::sol_hpc,   &Model::sol_hpn};
constexpr std::size_t kCarbonModel2First = 14;  // the litter, microbial and humus pools follow
const Pool kContents[] = {&Model::sol_cbn, &Model::sol_n, &Model::sol_clay, &Model::sol_silt, &Model::sol_sand};

// Bulk density and rock of the three layers.
constexpr real kBulkDensity[3] = {1.3f, 1.4f, 1.5f};
constexpr real kRock[3] = {0, 10, 20};

// Soil mass of layer l of HRU 1 (kg/ha).
double layer_mass(const Model& m, int l) {
  const double top = l == 1 ? 0 : m.sol_z(l - 1, 1);
  return (m.sol_z(l, 1) - top) * 10000 * m.sol_bd(l, 1) * (1 - m.sol_rock(l, 1) / 100);
}

// A field of three layers whose every pool holds a different amount in
// each layer, two pesticides, and implement 1 of the given efficiency and
// depth.
std::unique_ptr<Model> tilled_field(real effmix, real deptil, real bottom1 = 10) {
  auto m = plant_model();
  Model& s = *m;
  s.npmx = 2;
  s.sol_z(1, 1) = bottom1;
  for (int l = 1; l <= 3; ++l) {
    s.sol_bd(l, 1) = kBulkDensity[l - 1];
    s.sol_rock(l, 1) = kRock[l - 1];
    int p = 0;
    for (const Pool pool : kAmounts) (s.*pool)(l, 1) = static_cast<real>(1 + p++) * static_cast<real>(4 - l) * 7;
    s.sol_cbn(l, 1) = 3.0f / static_cast<real>(l);
    s.sol_n(l, 1) = 0.3f / static_cast<real>(l);
    s.sol_clay(l, 1) = 10.0f * static_cast<real>(l);
    s.sol_silt(l, 1) = 40;
    s.sol_sand(l, 1) = 60 - 10.0f * static_cast<real>(l);
    s.sol_pst(1, 1, l) = 0.5f / static_cast<real>(l);
    s.sol_pst(2, 1, l) = 0.1f * static_cast<real>(l);
  }
  s.idtill = 1;
  s.effmix(1) = effmix;
  s.deptil(1) = deptil;
  s.ranrns(1) = 25;
  s.cnop = 0;
  return m;
}

struct Profile {
  double amount[std::size(kAmounts)] = {};
  double content_mass[std::size(kContents)] = {};
  double pesticide[2] = {};
};
Profile profile(const Model& m) {
  Profile p;
  for (int l = 1; l <= 3; ++l) {
    for (std::size_t k = 0; k < std::size(kAmounts); ++k) p.amount[k] += (m.*kAmounts[k])(l, 1);
    for (std::size_t k = 0; k < std::size(kContents); ++k) p.content_mass[k] += (m.*kContents[k])(l, 1) * layer_mass(m, l);
    for (int k = 0; k < 2; ++k) p.pesticide[k] += m.sol_pst(k + 1, 1, l);
  }
  return p;
}

TEST(SoilMixing, ConservesEveryMixedAmountOverTheProfile) {
  struct Case {
    const char* what;
    int czenk;
    real effmix, deptil, bmix, bottom1;
    int untouched;  // a layer that the mixing does not reach (0: none)
  } cases[] = {
      {"deeper than the profile, complete", 0, 1, 2000, 0, 10, 0},
      {"into the second layer", 0, 0.6f, 150, 0, 10, 3},
      {"shallower than 10 mm", 1, 0.8f, 5, 0, 10, 3},
      {"inside the first layer", 0, 0.5f, 50, 0, 100, 2},
      {"yearly biological mixing", 1, 0, 0, 0.2f, 10, 3},
      {"carbon model 2, into the third layer", 2, 0.7f, 400, 0, 10, 0},
  };
  for (const Case& c : cases) {
    auto m = tilled_field(c.effmix, c.deptil, c.bottom1);
    m->czenk = c.czenk;
    const Profile before = profile(*m);
    real layer[std::size(kAmounts)] = {};
    if (c.untouched > 0)
      for (std::size_t k = 0; k < std::size(kAmounts); ++k) layer[k] = ((*m).*kAmounts[k])(c.untouched, 1);
    newtillmix(*m, 1, c.bmix);
    const Profile after = profile(*m);
    const std::size_t mixed = c.czenk == 2 ? std::size(kAmounts) : kCarbonModel2First;
    for (std::size_t k = 0; k < mixed; ++k) {
      EXPECT_NEAR(after.amount[k], before.amount[k], 2e-6 * before.amount[k]) << c.what << ", amount " << k;
      if (c.untouched > 0) {
        EXPECT_EQ(((*m).*kAmounts[k])(c.untouched, 1), layer[k]) << c.what << ", amount " << k;
      }
    }
    for (std::size_t k = 0; k < std::size(kContents); ++k)
      EXPECT_NEAR(after.content_mass[k], before.content_mass[k], 2e-6 * before.content_mass[k])
          << c.what << ", content " << k;
    for (int k = 0; k < 2; ++k)
      EXPECT_NEAR(after.pesticide[k], before.pesticide[k], 1e-6) << c.what << ", pesticide " << k;
    // Mixing within one layer moves nothing; across layers it does.
    if (c.untouched != 2) {
      EXPECT_NE(m->sol_no3(1, 1), 3 * 7) << c.what << ": the surface layer was mixed";
    }
  }
}

TEST(SoilMixing, ACompleteMixingEvensOutTheProfile) {
  auto m = tilled_field(1, 2000);
  newtillmix(*m, 1, 0);
  const double mass = layer_mass(*m, 1) + layer_mass(*m, 2) + layer_mass(*m, 3);
  for (int l = 1; l <= 3; ++l) {
    for (std::size_t k = 0; k < kCarbonModel2First; ++k) {
      const Pool pool = kAmounts[k];
      double total = 0;
      for (int i = 1; i <= 3; ++i) total += ((*m).*pool)(i, 1);
      EXPECT_NEAR(((*m).*pool)(l, 1), total * layer_mass(*m, l) / mass, 1e-5 * total) << "amount " << k << ", layer " << l;
    }
    for (const Pool pool : kContents) EXPECT_NEAR(((*m).*pool)(l, 1), ((*m).*pool)(1, 1), 1e-5) << "layer " << l;
  }
  // The same implement 5 mm deep works as if 11 mm deep.
  auto a = tilled_field(0.8f, 5);
  auto b = tilled_field(0.8f, 11);
  newtillmix(*a, 1, 0);
  newtillmix(*b, 1, 0);
  for (int l = 1; l <= 3; ++l) EXPECT_EQ(a->sol_no3(l, 1), b->sol_no3(l, 1));
}

TEST(SoilMixing, ResidueProtectionLowersTheEfficiency) {
  struct Case {
    real min_res, residue, effmix;
  } cases[] = {{2000, 2500, 0.2f}, {2000, 1000, 0.05f}, {2000, 0, 0.05f}, {0, 2500, 0.9f}, {2000, 20000, 0.9f}};
  for (const Case& c : cases) {
    auto m = tilled_field(0.9f, 100);
    m->min_res(1) = c.min_res;
    m->sol_rsd(1, 1) = c.residue;
    newtillmix(*m, 1, 0);
    EXPECT_NEAR(m->sumix(1), c.effmix, 1e-6) << c.min_res << " kg/ha to keep of " << c.residue;
  }
  // Skipped years do not count the efficiency.
  auto m = tilled_field(0.9f, 100);
  m->nyskip = 1;
  newtillmix(*m, 1, 0);
  EXPECT_EQ(m->sumix(1), 0);
}

TEST(SoilMixing, TillageRoughensTheSurfaceAndSetsTheCurveNumberBiologicalMixingDoesNot) {
  for (real bmix : {0.0f, 0.3f}) {
    auto m = tilled_field(0, 100);
    Model& s = *m;
    curno(s, 70, 1);
    s.cnop = 82;
    s.ranrns_hru(1) = 5;
    s.cumei(1) = s.cumeira(1) = s.cumrt(1) = s.cumrai(1) = 40;
    s.bactpq(1) = s.bactps(1) = s.bactlpq(1) = s.bactlps(1) = 1000;
    const real no3 = s.sol_no3(1, 1);
    newtillmix(s, 1, bmix);
    const bool tillage = bmix == 0;
    EXPECT_FLOAT_EQ(s.ranrns_hru(1), tillage ? 25 : 5) << bmix;
    EXPECT_FLOAT_EQ(s.cumei(1) + s.cumeira(1) + s.cumrt(1) + s.cumrai(1), tillage ? 0 : 160) << bmix;
    EXPECT_FLOAT_EQ(s.cn2(1), tillage ? 82 : 70) << bmix;
    // Surface bacteria mixed below the surface leave its pools.
    EXPECT_FLOAT_EQ(s.bactpq(1) + s.bactps(1) + s.bactlpq(1) + s.bactlps(1), tillage ? 4000 : 2800) << bmix;
    if (tillage) {
      EXPECT_EQ(s.sol_no3(1, 1), no3) << "an implement of efficiency 0 mixes nothing";
    }
  }
}

TEST(SoilMixing, RecordsTheTillageForTheCarbonModels) {
  // Carbon model 1: the tillage factor of the tilled layers, a known value
  // for a first tillage of a soil of 10 % clay.
  auto m = tilled_field(0.5f, 150);
  m->czenk = 1;
  for (int l = 1; l <= 3; ++l) m->sol_clay(l, 1) = 10;
  newtillmix(*m, 1, 0);
  const double scale = 3 + 5 * std::exp(-0.55);
  EXPECT_NEAR(m->tillagef(1, 1), scale / 3, 1e-5);
  const double e2 = 0.5 * 140 / 290;
  EXPECT_NEAR(m->tillagef(2, 1), e2 / (std::exp(1 - 2 * e2) + e2) * scale, 1e-5);
  EXPECT_EQ(m->tillagef(3, 1), 0);
  // A second pass raises it further, never beyond its bound.
  const real first = m->tillagef(1, 1);
  newtillmix(*m, 1, 0);
  EXPECT_GT(m->tillagef(1, 1), first);
  EXPECT_LT(m->tillagef(1, 1), scale);
  // Biological mixing is no tillage.
  const real second = m->tillagef(1, 1);
  newtillmix(*m, 1, 0.3f);
  EXPECT_EQ(m->tillagef(1, 1), second);

  // Carbon model 2: the day count restarts and the depth is kept, for both kinds of mixing.
  for (real bmix : {0.0f, 0.3f}) {
    auto c = tilled_field(0.5f, 150);
    c->czenk = 2;
    c->tillage_days(1) = 12;
    newtillmix(*c, 1, bmix);
    EXPECT_EQ(c->tillage_days(1), 0);
    EXPECT_EQ(c->tillage_switch(1), 1);
    EXPECT_FLOAT_EQ(c->tillage_depth(1), bmix == 0 ? 150 : 50);
  }
}

TEST(SoilMixing, CarbonModel2PoolsKeepTheirCarbonWithTheirNitrogen) {
  // Each pool's carbon and nitrogen, and the layers' ratios of the two
  // (wider with depth for some pools, narrower for others).
  struct PoolPair {
    Pool c, n;
    real ratio[3];
  } pairs[] = {{&Model::sol_bmc, &Model::sol_bmn, {8, 12, 20}},
               {&Model::sol_hsc, &Model::sol_hsn, {10, 11, 14}},
               {&Model::sol_hpc, &Model::sol_hpn, {9, 10, 12}},
               {&Model::sol_lsc, &Model::sol_lsn, {150, 100, 60}},
               {&Model::sol_lmc, &Model::sol_lmn, {10, 7, 5}}};
  const real carbon[3] = {1500, 900, 400};
  struct Case {
    const char* what;
    real effmix, deptil;
    int layers;  // the layers the implement reaches
  } cases[] = {{"into the second layer", 0.6f, 150, 2}, {"through the profile", 0.9f, 2000, 3}};
  for (const Case& c : cases) {
    auto m = tilled_field(c.effmix, c.deptil);
    m->czenk = 2;
    for (const PoolPair& p : pairs)
      for (int l = 1; l <= 3; ++l) {
        (m.get()->*p.c)(l, 1) = carbon[l - 1];
        (m.get()->*p.n)(l, 1) = carbon[l - 1] / p.ratio[l - 1];
      }
    newtillmix(*m, 1, 0);
    for (const PoolPair& p : pairs) {
      double c_total = 0, n_total = 0, c_after = 0, n_after = 0;
      real low = p.ratio[0], high = p.ratio[0];
      for (int l = 1; l <= 3; ++l) {
        c_total += carbon[l - 1];
        n_total += carbon[l - 1] / p.ratio[l - 1];
        c_after += (m.get()->*p.c)(l, 1);
        n_after += (m.get()->*p.n)(l, 1);
        if (l <= c.layers) {
          low = std::min(low, p.ratio[l - 1]);
          high = std::max(high, p.ratio[l - 1]);
        }
      }
      EXPECT_NEAR(c_after, c_total, 2e-6 * c_total) << c.what << ", carbon of pool " << &p - pairs;
      EXPECT_NEAR(n_after, n_total, 2e-6 * n_total) << c.what << ", nitrogen of pool " << &p - pairs;
      for (int l = 1; l <= 3; ++l) {
        const real ratio = (m.get()->*p.c)(l, 1) / (m.get()->*p.n)(l, 1);
        if (l <= c.layers) {
          EXPECT_GE(ratio, low * (1 - 1e-6f)) << c.what << ", pool " << &p - pairs << ", layer " << l;
          EXPECT_LE(ratio, high * (1 + 1e-6f)) << c.what << ", pool " << &p - pairs << ", layer " << l;
        } else {
          EXPECT_FLOAT_EQ(ratio, p.ratio[l - 1]) << c.what << ": a layer below the implement keeps its pools";
        }
      }
    }
  }
}

}  // namespace
}  // namespace ws

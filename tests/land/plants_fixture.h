// A field for the plant and management tests: one HRU (or a few) of
// 1 km2 on a three-layer soil, a plant database of four covers written
// from agronomic values, and the basin constants of uptake and fixation.
#pragma once

#include <cmath>
#include <memory>

#include "common/numeric.h"
#include "land/plants/plants.h"
#include "state/state_fixture.h"

namespace ws {

// Plant database numbers of the test covers.
enum TestPlant : int { kCorn = 1, kBean = 2, kOak = 3, kGrass = 4, kPotato = 5 };

struct PlantRecord {
  const char* name;
  int idc;
  real bio_e, hvsti, blai, frgrw1, laimx1, frgrw2, laimx2, dlai, chtmx, rdmx;
  real t_opt, t_base, cnyld, cpyld, n1, n3, p1, p3;
  real wsyf, alai_min, bio_leaf, bmx_trees, ext_coef, bm_dieoff, rsr1, rsr2;
  int mat_yrs;
};

inline void set_plant(Model& m, int n, const PlantRecord& r) {
  m.cpnm(n) = r.name;
  m.idc(n) = r.idc;
  m.bio_e(n) = r.bio_e;
  m.hvsti(n) = r.hvsti;
  m.blai(n) = r.blai;
  m.dlai(n) = r.dlai;
  m.chtmx(n) = r.chtmx;
  m.rdmx(n) = r.rdmx;
  m.t_opt(n) = r.t_opt;
  m.t_base(n) = r.t_base;
  m.cnyld(n) = r.cnyld;
  m.cpyld(n) = r.cpyld;
  m.pltnfr(1, n) = r.n1;
  m.pltnfr(2, n) = (r.n1 + r.n3) / 2;
  m.pltnfr(3, n) = r.n3;
  m.pltpfr(1, n) = r.p1;
  m.pltpfr(2, n) = (r.p1 + r.p3) / 2;
  m.pltpfr(3, n) = r.p3;
  m.wsyf(n) = r.wsyf;
  m.alai_min(n) = r.alai_min;
  m.bio_leaf(n) = r.bio_leaf;
  m.bmx_trees(n) = r.bmx_trees;
  m.ext_coef(n) = r.ext_coef;
  m.bm_dieoff(n) = r.bm_dieoff;
  m.rsr1(n) = r.rsr1;
  m.rsr2(n) = r.rsr2;
  m.mat_yrs(n) = r.mat_yrs;
  ascrv(r.laimx1, r.laimx2, r.frgrw1, r.frgrw2, m.leaf1(n), m.leaf2(n));
  // Radiation-use efficiency rising by a fifth when the CO2 doubles.
  ascrv(r.bio_e / 100, 1.2f * r.bio_e / 100, 330, 660, m.wac21(n), m.wac22(n));
  // Nutrient fractions falling half way by half maturity.
  ascrv(0.5f, 0.99f, 0.5f, 1, m.bio_n1(n), m.bio_n2(n));
  m.bio_p1(n) = m.bio_n1(n);
  m.bio_p2(n) = m.bio_n2(n);
}

// Layer bottoms at 10, 300 and 1000 mm.
inline constexpr real kLayerBottom[3] = {10, 300, 1000};

inline std::unique_ptr<Model> plant_model(int hrus = 1) {
  auto m = counted_model();
  m->mhru = hrus;
  m->mlyr = 3;
  m->mcr = 3;
  m->iopera = 40;
  m->mpst = 2;
  m->mcrdb = 6;
  m->mfdb = 2;
  m->mpdb = 2;
  m->mtil = 2;
  allocate_parms(*m);

  Model& s = *m;
  s.nhru = hrus;
  s.subtot = 1;
  s.npmx = 1;
  s.curyr = 1;
  s.iyr = 2001;
  s.i_mo = 5;
  s.iida = 130;
  s.ihru = 1;
  s.leapyr = 1;
  for (int k = 1; k <= 13; ++k) s.ndays(k) = s.ndays_noleap(k);
  s.ubw = 10;
  s.uobw = 1 - std::exp(-10.0f);
  s.n_updis = s.p_updis = 20;
  s.uobn = s.uobp = 1 - std::exp(-20.0f);
  s.fixco = 0.5f;
  s.nfixmx = 20;
  s.co2(1) = 330;
  s.tmp_an(1) = 9;
  s.daylmn(1) = 9;

  // Three lines per plant: name, type, radiation use, harvest index, leaf
  // area (largest, two points of its curve, decline point), height, roots;
  // optimal and base temperature, nutrient fractions of the yield and of
  // the biomass at emergence and maturity; least harvest index and leaf
  // area, tree leaf share and mature biomass, light extinction, die-off,
  // root fractions and years of a tree to maturity.
  // clang-format off
  set_plant(s, kCorn,   {"CORN", 4, 39, 0.5f,  6, 0.15f, 0.05f, 0.5f,  0.95f, 0.7f,  2.5f, 2,
                         25, 8,  0.014f,  0.0016f, 0.047f,  0.0138f, 0.0048f, 0.0018f,
                         0.3f,  0,     0,    0,      0.65f, 1,    0.4f, 0.2f, 0});
  set_plant(s, kBean,   {"SOYB", 1, 25, 0.31f, 3, 0.15f, 0.05f, 0.5f,  0.95f, 0.6f,  0.8f, 1.7f,
                         25, 10, 0.065f,  0.0091f, 0.0524f, 0.0227f, 0.0074f, 0.0035f,
                         0.01f, 0,     0,    0,      0.45f, 1,    0.4f, 0.2f, 0});
  set_plant(s, kOak,    {"FRSD", 7, 15, 0.76f, 5, 0.05f, 0.05f, 0.4f,  0.95f, 0.99f, 6,    3.5f,
                         30, 10, 0.0015f, 0.0003f, 0.006f,  0.0015f, 0.0007f, 0.0003f,
                         0.01f, 0.75f, 0.3f, 500000, 0.65f, 0.1f, 0.3f, 0.2f, 30});
  set_plant(s, kGrass,  {"PAST", 6, 35, 0.9f,  4, 0.05f, 0.05f, 0.49f, 0.95f, 0.99f, 0.5f, 2,
                         25, 0,  0.0234f, 0.0033f, 0.066f,  0.0165f, 0.0053f, 0.0025f,
                         0.9f,  0.75f, 0,    0,      0.65f, 0.1f, 0.4f, 0.2f, 0});
  set_plant(s, kPotato, {"POTA", 5, 25, 1.25f, 4, 0.15f, 0.01f, 0.5f,  0.95f, 0.6f,  0.6f, 0.6f,
                         22, 7,  0.025f,  0.0022f, 0.055f,  0.0157f, 0.006f,  0.0022f,
                         0.95f, 0,     0,    0,      0.65f, 1,    0.4f, 0.2f, 0});
  // clang-format on
  s.fertnm(1) = "UREA";
  s.pname(1) = "ATRAZINE-DESETHYL";  // 17 characters, of which the log shows 15
  s.tillnm(1) = "FLDCULT";
  s.effmix(1) = 0.3f;

  for (int j = 1; j <= hrus; ++j) {
    s.hru_sub(j) = 1;
    s.hru_km(j) = 1;
    s.hru_ha(j) = 100;
    s.hru_dafr(j) = 1.0f / static_cast<float>(hrus);
    s.subnum(j) = "00001";
    s.hruno(j) = "0001";
    s.sol_nly(j) = 3;
    for (int l = 1; l <= 3; ++l) {
      s.sol_z(l, j) = kLayerBottom[l - 1];
      s.sol_st(l, j) = 0.1f * (l == 1 ? 10 : kLayerBottom[l - 1] - kLayerBottom[l - 2]);
      s.sol_no3(l, j) = 10;
      s.sol_solp(l, j) = 5;
    }
    s.sol_sw(j) = s.sol_st(1, j) + s.sol_st(2, j) + s.sol_st(3, j);
    s.sol_sumfc(j) = 1.2f * s.sol_sw(j);
    s.sol_sumul(j) = 2 * s.sol_sw(j);
    s.sol_zmx(j) = 1000;
    s.epco(j) = 1;
    s.icr(j) = 1;
    s.icrmx(j) = 2;
    s.auto_eff(j) = 1;
    s.tmpav(j) = 20;
    s.tmn(j) = 12;
    s.hru_ra(j) = 20;
    s.dayl(j) = 14;
    s.dormhr(j) = 1;
    // The stress factors as the start of every day leaves them.
    s.strsa(j) = s.strsn(j) = s.strsp(j) = s.strstmp(j) = 1;
  }
  return m;
}

// A growing crop of plant p on HRU j at growth stage phu.
inline void grow_crop(Model& m, int j, int p, real phu, real bio, real lai) {
  m.idplt(j) = p;
  m.igro(j) = 1;
  m.idorm(j) = 0;
  m.phu_plt(j) = 1500;
  m.phuacc(j) = phu;
  m.bio_ms(j) = bio;
  m.laiday(j) = lai;
  m.rwt(j) = m.rsr1(p) - (m.rsr1(p) - m.rsr2(p)) * phu;
}

}  // namespace ws

// Harvests and kills: the yield with its nitrogen and phosphorus, the
// residue and roots returned to the soil, the pesticide on the plant, the
// rotation's yield statistics and the root distribution over the layers.
#include <algorithm>
#include <cmath>

#include "land/land.h"
#include "land/plants/plants.h"
#include "state/model.h"

namespace ws {
namespace {

// Harvest index above which the yield is a below-ground organ, given as
// the ratio of that organ to the rest of the plant.
constexpr real kBelowGroundIndex = 1.001f;
// Share of the plant's nitrogen and phosphorus that a yield may carry at most.
constexpr real kYieldNutrientShare = 0.8f;
// Carbon share of dry plant mass.
constexpr real kCarbonShare = 0.42f;

bool below_ground_yield(const Model& m, integer p) { return m.hvsti(p) > kBelowGroundIndex; }

// Harvest index of the season after water stress: the potential index
// reached by growth, lowered towards the plant's least index when the
// crop got less water than it could use in the second half of the season.
real water_stressed_index(const Model& m, integer j, integer p) {
  // 100 / (100 + exp(6.13 - 0.0883 x 100))
  real factor = 0.9993284f;  // the value of the curve at no stress
  if (m.plt_pet(j) >= 10) {
    const real w = 100 * m.plt_et(j) / m.plt_pet(j);
    factor = w / (w + std::exp(6.13f - 0.0883f * w));
  }
  const real hi = std::min(m.hvsti(p), (m.hvstiadj(j) - m.wsyf(p)) * factor + m.wsyf(p));
  return std::max(hi, 0.0f);
}

// The harvest index of a harvest that ends the crop: the planting's target when it set one.
real final_index(const Model& m, integer j, integer p) {
  return m.hi_targ(j) > 0 ? m.hi_targ(j) : water_stressed_index(m, j, p);
}

integer simulated_pesticides(const Model& m) {
  return std::min<integer>(m.npmx, static_cast<integer>(m.plt_pst.extent(1)));
}

bool printed_year(const Model& m) { return m.curyr > m.nyskip; }

// A sum that is below 0 or not a number becomes 0.
void add_not_negative(real& pool, real amount) {
  pool += amount;
  if (!(pool >= 0)) pool = 0;
}

// Nitrogen and phosphorus leaving the plant with a part of it.
struct Nutrients {
  real n = 0, p = 0;
};

// The nitrogen and phosphorus of a yield, at most kYieldNutrientShare of
// the plant's, taken from the plant.
Nutrients take_yield_nutrients(Model& m, integer j, integer p, real yield) {
  const Nutrients y{std::min(m.cnyld(p) * yield, kYieldNutrientShare * m.plantn(j)),
                    std::min(m.cpyld(p) * yield, kYieldNutrientShare * m.plantp(j))};
  m.plantn(j) -= y.n;
  m.plantp(j) -= y.p;
  return y;
}

// The nitrogen and phosphorus of clippings at the given fractions, at most
// what the plant holds, taken from the plant.
Nutrients take_clipping_nutrients(Model& m, integer j, real clip, real fn, real fp) {
  const Nutrients c{std::clamp(fn * clip, 0.0f, std::max(m.plantn(j), 0.0f)),
                    std::clamp(fp * clip, 0.0f, std::max(m.plantp(j), 0.0f))};
  m.plantn(j) -= c.n;
  m.plantp(j) -= c.p;
  return c;
}

// The plant is gone: nothing grows until the next planting.
void end_plant(Model& m, integer j) {
  m.igro(j) = 0;
  m.idorm(j) = 0;
  m.bio_ms(j) = 0;
  m.rwt(j) = 0;
  m.plantn(j) = 0;
  m.plantp(j) = 0;
  m.laiday(j) = 0;
  m.hvstiadj(j) = 0;
  m.strsw(j) = 1;
  m.rtfr.fill(0);
}

// Litter of carbon model 2 from residue put into layer l: the surface
// and the layers below take different shares of the mineral nitrogen.
LitterSplit layer_split(integer l, bool scaled, bool by_structural) {
  return l == 1 ? LitterSplit{0.05f, 0.95f, scaled, by_structural} : LitterSplit{0.1f, 0.9f, scaled, by_structural};
}

}  // namespace

integer rotation_entry(const Model& m, integer j) {
  return std::clamp<integer>(m.icr(j), 1, static_cast<integer>(m.yldkg.extent(1)));
}

void rootfr(Model& m) {
  const integer j = m.ihru;
  const real rd = m.stsol_rd(j);
  if (rd < 1e-6f) {
    m.rtfr(1) = 1;
    return;
  }
  m.rtfr.fill(0);
  const integer nly = m.sol_nly(j);
  real total = 0;
  integer last = 0;
  auto e = [](real x) { return -11.7f * x > 20 ? std::exp(20.0f) : std::exp(-11.7f * x); };
  for (integer l = 1; l <= nly; ++l) {
    const real depth = m.sol_z(l, j);
    const real thick = l == 1 ? depth : depth - m.sol_z(l - 1, j);
    const real d = std::min(depth, rd);
    const real x1 = (d - thick) / rd;
    const real x2 = d / rd;
    // 0.0982906 = 1.15 / 11.7; 0.12029 is the whole profile's integral,
    // 1.15 / 11.7 (1 - exp(-11.7)) + 0.022, rounded to five digits.
    const real fraction = ((e(x1) - e(x2)) * 0.0982906f + (x2 - x1) * 0.022f) / 0.12029f;
    if (total + fraction > 1) {
      m.rtfr(l) = 1 - total;
      total = 1;
    } else {
      m.rtfr(l) = fraction;
      total += fraction;
    }
    last = l;
    if (depth >= rd) break;
  }
  if (total > 0)
    for (integer l = 1; l <= last; ++l) m.rtfr(l) /= total;
}

void harvestop(Model& m) {
  const integer j = m.ihru;
  const integer p = m.idplt(j);
  const real bio = m.bio_ms(j);
  const real ab = (1 - m.rwt(j)) * bio;
  m.yieldgrn = m.yieldbms = m.yieldtbr = m.yieldrsd = 0;
  m.tnyld(j) = ab * m.pltfr_n(j) * m.auto_eff(j);
  const real hiad1 = water_stressed_index(m, j, p);

  real clip = 0;
  Nutrients yield_nutrients, clip_nutrients;
  auto harvest_part = [&](real gross, real& part, real clip_n_fraction, real clip_p_fraction) {
    part = m.harveff * gross;
    const real c = gross * (1 - m.harveff);
    m.bio_ms(j) = std::max(0.0f, m.bio_ms(j) - part - c);
    const Nutrients y = take_yield_nutrients(m, j, p, part);
    const Nutrients cn = take_clipping_nutrients(m, j, c, clip_n_fraction, clip_p_fraction);
    yield_nutrients.n += y.n;
    yield_nutrients.p += y.p;
    clip_nutrients.n += cn.n;
    clip_nutrients.p += cn.p;
    clip += c;
  };

  // A below-ground organ first, then the grain or biomass of what is left.
  if (below_ground_yield(m, p)) harvest_part((1 - 1 / (1 + hiad1)) * bio, m.yieldtbr, m.pltfr_n(j), m.pltfr_p(j));
  // No harvest takes more than the above-ground biomass present.
  const real above = (1 - m.rwt(j)) * m.bio_ms(j);
  if (m.hi_bms > 0) {
    harvest_part(std::min(m.hi_bms, 1.0f) * above, m.yieldbms, m.cnyld(p), m.cpyld(p));
  } else {
    harvest_part(std::min(hiad1, 1.0f) * above, m.yieldgrn, m.cnyld(p), m.cpyld(p));
  }

  m.sol_rsd(1, j) += clip;
  m.sol_fon(1, j) += clip_nutrients.n;
  m.sol_fop(1, j) += clip_nutrients.p;

  Nutrients removed;
  real left_on_field = 1;  // share of the surface residue the removal leaves
  if (m.hi_rsd > 0) {
    const real f = std::min(m.hi_rsd, 1.0f);
    left_on_field = 1 - f;
    m.yieldrsd = f * m.sol_rsd(1, j);
    // Carbon model 2 holds the residue's nitrogen in its surface litter.
    const real residue_n = m.czenk == 2 ? m.sol_lmn(1, j) + m.sol_lsn(1, j) + clip_nutrients.n : m.sol_fon(1, j);
    removed = {f * residue_n, f * m.sol_fop(1, j)};
    m.sol_rsd(1, j) -= m.yieldrsd;
    m.sol_fon(1, j) -= removed.n;
    m.sol_fop(1, j) -= removed.p;
  }

  m.yield = m.yieldgrn + m.yieldbms + m.yieldtbr + m.yieldrsd;
  m.yieldn = yield_nutrients.n + removed.n;
  m.yieldp = yield_nutrients.p + removed.p;

  if (m.czenk == 2) {
    m.grainc_d(j) += kCarbonShare * m.yield;
    m.rsdc_d(j) += kCarbonShare * (m.yield + clip);
    // The removal takes its share of the surface litter and of the clippings.
    if (left_on_field < 1)
      for (Array<real, 2>* pool : {&m.sol_lm, &m.sol_ls, &m.sol_lmc, &m.sol_lsc, &m.sol_lsl, &m.sol_lslc, &m.sol_lslnc,
                                   &m.sol_lmn, &m.sol_lsn})
        (*pool)(1, j) *= left_on_field;
    litter_split(m, j, 1, left_on_field * clip, left_on_field * clip_nutrients.n, {0.05f, 0.95f, true, false});
  }

  // The canopy shrinks with the share of the above-ground plant taken.
  const real ff = ab > 1e-6f ? std::min(1.0f, (clip + m.yield) / ab) : 1.0f;
  if (bio > 0.001f) {
    m.laiday(j) = std::max(m.alai_min(p), m.laiday(j) * (1 - ff));
    m.phuacc(j) *= 1 - ff;
    m.rwt(j) = 0.4f - 0.2f * m.phuacc(j);
  } else {
    m.bio_ms(j) = 0;
    m.laiday(j) = 0;
    m.phuacc(j) = 0;
  }

  if (m.czenk == 2)
    for (integer l = 1; l <= m.sol_nly(j); ++l) litter_split(m, j, l, 0, 0, {0.05f, 0.95f, true, true});
  m.rtfr.fill(0);

  if (m.hrupest(j) == 1) {
    for (integer k = 1; k <= simulated_pesticides(m); ++k) {
      real& plant = m.plt_pst(k, j);
      if (below_ground_yield(m, p)) {
        m.sol_pst(k, j, 1) += std::max(0.0f, plant * (1 - m.harveff));
        plant = 0;
      } else {
        const real x = hiad1 * plant;
        plant = std::max(0.0f, plant - x);
        m.sol_pst(k, j, 1) += std::max(0.0f, x * (1 - m.harveff));
      }
    }
  }

  if (printed_year(m)) {
    const integer c = rotation_entry(m, j);
    m.wshd_yldn += m.yieldn * m.hru_dafr(j);
    m.wshd_yldp += m.yieldp * m.hru_dafr(j);
    m.yldkg(c, j) += m.yield;
    m.yldanu(j) += m.yield / 1000;
    m.ncrops(c, j) += 1;
    m.bio_hv(c, j) += m.yield + clip;
    m.bio_yrms(j) += (m.yield + clip) / 1000;
  }
  m.ncut(j) += 1;
}

void harvkillop(Model& m) {
  const integer j = m.ihru;
  const integer p = m.idplt(j);
  const real bio = m.bio_ms(j);
  const real r = m.rwt(j);
  const real ab = (1 - r) * bio;
  m.tnyld(j) = m.pltfr_n(j) * ab * m.auto_eff(j);
  // No yield takes more than the above-ground plant, or the whole plant
  // for an override.
  const real hiad1 = std::min(final_index(m, j, p), 1.0f);
  const real ff = m.frac_harvk < 1e-6f ? m.hi_ovr : m.frac_harvk;

  real yield = 0, resnew = 0, rtres = 0;
  if (m.hi_ovr > 1e-6f) {
    yield = std::min(m.hi_ovr, 1.0f) * bio;
    resnew = bio - yield;
  } else if (m.idc(p) == 7) {
    yield = (1 - m.bio_leaf(p)) * bio;
    resnew = bio - yield;
  } else if (below_ground_yield(m, p)) {
    const real hi = final_index(m, j, p);
    yield = (1 - 1 / (1 + hi)) * bio;
    resnew = bio / (1 + hi) * (1 - ff);
  } else {
    yield = ab * hiad1;
    resnew = (1 - r) * (1 - hiad1) * bio * (1 - ff);
    rtres = r * bio;
  }
  yield = std::max(yield, 0.0f);
  resnew = std::max(resnew, 0.0f);
  rtres = std::max(rtres, 0.0f);
  m.yield = yield;

  if (m.czenk == 2) {
    m.grainc_d(j) += kCarbonShare * yield;
    m.stoverc_d(j) += kCarbonShare * (bio - yield - rtres) * ff;
    m.rsdc_d(j) += kCarbonShare * resnew + kCarbonShare * rtres;
  }

  m.yieldn = std::min(m.cnyld(p) * yield, kYieldNutrientShare * m.plantn(j));
  m.yieldp = std::min(m.cpyld(p) * yield, kYieldNutrientShare * m.plantp(j));

  rootfr(m);
  // Share of the nutrients left in the plant that stays on the surface;
  // a plant without roots and without stover puts all of it there.
  const real denominator = (1 - hiad1) + r;
  const real ff3 = denominator > 0 ? (1 - hiad1) / denominator : 1.0f;
  const real rest_n = m.plantn(j) - m.yieldn;
  const real rest_p = m.plantp(j) - m.yieldp;

  m.sol_rsd(1, j) += resnew;
  add_not_negative(m.sol_fon(1, j), rest_n * ff3);
  add_not_negative(m.sol_fop(1, j), rest_p * ff3);
  if (m.czenk == 2) litter_split(m, j, 1, resnew, rest_n * ff3, {0, 0.95f, false, false});

  for (integer l = 1; l <= m.sol_nly(j); ++l) {
    const real layer_n = rest_n * m.rtfr(l) * (1 - ff3);
    m.sol_rsd(l, j) += rtres * m.rtfr(l);
    m.sol_fon(l, j) += layer_n;
    m.sol_fop(l, j) += rest_p * m.rtfr(l) * (1 - ff3);
    if (m.czenk == 2) litter_split(m, j, l, rtres * m.rtfr(l), layer_n, layer_split(l, true, true));
  }

  if (m.hrupest(j) == 1) {
    for (integer k = 1; k <= simulated_pesticides(m); ++k) {
      if (!below_ground_yield(m, p)) m.sol_pst(k, j, 1) += std::max(0.0f, (1 - hiad1) * m.plt_pst(k, j));
      m.plt_pst(k, j) = 0;
    }
  }

  if (printed_year(m)) {
    const integer c = rotation_entry(m, j);
    m.wshd_yldn += m.yieldn * m.hru_dafr(j);
    m.wshd_yldp += m.yieldp * m.hru_dafr(j);
    m.yldkg(c, j) += yield;
    m.bio_hv(c, j) += bio;
    m.yldanu(j) += yield / 1000;
    m.bio_yrms(j) += bio / 1000;
    m.ncrops(c, j) += 1;
  }

  if (m.cnop > 0) curno(m, m.cnop, j);
  end_plant(m, j);
}

void killop(Model& m) {
  const integer j = m.ihru;
  const real bio = m.bio_ms(j);
  const real r = m.rwt(j);

  rootfr(m);
  // The shoots go to the surface and the roots to the layers they reach,
  // each with its share of the plant's nitrogen and phosphorus; carbon
  // model 2 holds that nitrogen in its litter.
  const real shoot_n = m.plantn(j) * (1 - r);
  m.sol_rsd(1, j) += (1 - r) * bio;
  add_not_negative(m.sol_fon(1, j), shoot_n);
  add_not_negative(m.sol_fop(1, j), m.plantp(j) * (1 - r));
  if (m.czenk == 2) litter_split(m, j, 1, (1 - r) * bio, shoot_n, {0, 0.95f, false, true});

  for (integer l = 1; l <= m.sol_nly(j); ++l) {
    const real root_n = m.rtfr(l) * m.plantn(j) * r;
    m.sol_rsd(l, j) += bio * r * m.rtfr(l);
    m.sol_fon(l, j) += root_n;
    m.sol_fop(l, j) += m.rtfr(l) * m.plantp(j) * r;
    if (m.czenk == 2) litter_split(m, j, l, bio * r * m.rtfr(l), root_n, layer_split(l, true, false));
  }

  if (m.hrupest(j) == 1) {
    for (integer k = 1; k <= simulated_pesticides(m); ++k) {
      m.sol_pst(k, j, 1) += m.plt_pst(k, j);
      m.plt_pst(k, j) = 0;
    }
  }

  m.bio_hv(rotation_entry(m, j), j) += bio;
  end_plant(m, j);
  m.phuacc(j) = 0;
}

void harvgrainop(Model& m) {
  const integer j = m.ihru;
  const integer p = m.idplt(j);
  const real bio = m.bio_ms(j);
  const real r = m.rwt(j);
  const real hiad1 = final_index(m, j, p);
  const real yield0 = below_ground_yield(m, p) ? (1 - 1 / (1 + hiad1)) * bio : std::min(hiad1, 1.0f) * (1 - r) * bio;
  m.yield = m.harveff * std::max(0.0f, yield0);
  if (m.czenk == 2) m.grainc_d(j) += kCarbonShare * m.yield;

  constexpr real share = 0.85f;  // a grain harvest may carry a little more of the plant's nutrients
  m.yieldn = std::min(m.cnyld(p) * m.yield, share * m.plantn(j));
  m.yieldp = std::min(m.cpyld(p) * m.yield, share * m.plantp(j));
  m.plantn(j) = std::max(0.0f, m.plantn(j) - m.yieldn);
  m.plantp(j) = std::max(0.0f, m.plantp(j) - m.yieldp);
  m.tnyld(j) = (1 - r) * bio * m.pltfr_n(j) * m.auto_eff(j);

  // The roots keep their mass; a plant left without any has a root
  // fraction of 1.
  const real left = std::max(0.0f, bio - m.yield);
  m.bio_ms(j) = left;
  m.rwt(j) = left > 0 ? bio * r / left : 1.0f;

  if (printed_year(m)) {
    const integer c = rotation_entry(m, j);
    m.wshd_yldn += m.yieldn * m.hru_dafr(j);
    m.wshd_yldp += m.yieldp * m.hru_dafr(j);
    m.yldkg(c, j) += m.yield;
    m.bio_hv(c, j) += m.yield;
    m.yldanu(j) += m.yield / 1000;
    m.bio_yrms(j) += left / 1000;
    m.ncrops(c, j) += 1;
  }
  if (m.cnop > 0) curno(m, m.cnop, j);
  m.ncut(j) += 1;
}

}  // namespace ws

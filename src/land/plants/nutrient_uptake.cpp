// Plant nitrogen and phosphorus uptake: the day's demand from the optimal
// nutrient fraction of the biomass, taken from the root zone with a
// supply that falls off with depth, nitrogen fixation by legumes, and
// the nutrient stress factors.
#include <algorithm>
#include <cmath>

#include "land/plants/plants.h"
#include "state/model.h"

namespace ws {
namespace {

bool legume(integer idc) { return idc >= 1 && idc <= 3; }

// Optimal nutrient fraction of the biomass at the growth stage phu: from
// the emergence fraction f1 down to the maturity fraction f3.
real optimal_fraction(real f1, real f3, real b1, real b2, real phu) {
  return (f1 - f3) * (1 - phu / (phu + std::exp(b1 - b2 * phu))) + f3;
}

// The shares 1 - exp(-u gx / rd) of a nutrient's supply above each
// layer's bottom gx, kept for the root depth rd they were computed for:
// the distribution parameter u is the basin's, fixed for the run.
struct RootShares {
  HruArray<real>& kept;
  Array<real, 2>& share;
};

// What the roots down to the bottom gx of layer l of a root zone rd deep
// may supply of the day's demand, for the distribution parameter u and
// its normaliser uo = 1 - exp(-u).  A parameter so small that uo vanishes
// in single precision spreads the supply evenly over the root depth, the
// limit of the curve, instead of dividing by zero.  The layer's share is
// computed when not kept, and kept.
real root_zone_supply(real demand, real gx, real rd, real u, real uo, real& share, bool kept) {
  if (uo < 1e-6f) return rd <= 0.01f ? demand : demand * gx / rd;
  if (rd <= 0.01f) return demand / uo;
  if (!kept) share = 1 - std::exp(-u * gx / rd);
  return demand * share / uo;
}

// Takes the demand from a pool of the root zone's layers, each layer
// giving what the roots down to its bottom may supply less what the
// layers above gave; returns what was taken.
real take_from_root_zone(Model& m, integer j, Array<real, 2>& pool, real demand, real u, real uo, RootShares s) {
  const real rd = m.sol_rd;
  const bool kept = rd == s.kept(j);
  s.kept(j) = rd;
  real taken = 0;
  for (integer l = 1; l <= m.sol_nly(j); ++l) {
    const real gx = std::min(rd, m.sol_z(l, j));
    const real cumulative = root_zone_supply(demand, gx, rd, u, uo, s.share(l, j), kept);
    const real give = std::clamp(cumulative - taken, 0.0f, std::max(pool(l, j), 0.0f));
    pool(l, j) -= give;
    taken += give;
    if (m.sol_z(l, j) >= rd) break;
  }
  return taken;
}

}  // namespace

void initial_plant_nutrients(Model& m, integer j) {
  const integer p = m.idplt(j);
  if (m.igro(j) != 1 || p < 1 || p > m.pltnfr.extent(2) || !(m.bio_ms(j) > 0)) return;
  m.pltfr_n(j) = optimal_fraction(m.pltnfr(1, p), m.pltnfr(3, p), m.bio_n1(p), m.bio_n2(p), m.phuacc(j));
  m.pltfr_p(j) = optimal_fraction(m.pltpfr(1, p), m.pltpfr(3, p), m.bio_p1(p), m.bio_p2(p), m.phuacc(j));
  m.plantn(j) = m.pltfr_n(j) * m.bio_ms(j);
  m.plantp(j) = m.pltfr_p(j) * m.bio_ms(j);
}

void nuts(real u1, real u2, real& uu) {
  if (u2 <= 1e-6f) {
    uu = 1;
    return;
  }
  uu = 200 * (u1 / (u2 + 0.0001f) - 0.5f);
  if (uu <= 0) {
    uu = 0;
  } else if (uu < 99) {
    uu = uu / (uu + std::exp(3.535f - 0.02597f * uu));
  } else {
    uu = 1;
  }
}

void nfix(Model& m) {
  const integer j = m.ihru;
  const real d = m.uno3d - m.nplnt(j);
  if (d <= 0) {
    m.fixn = 0;
    return;
  }
  // Plenty of soil nitrate suppresses fixation.
  real sumn = 0;
  for (integer l = 1; l <= m.sol_nly(j); ++l) sumn += m.sol_no3(l, j);
  real fxn = 0;
  if (sumn <= 100) {
    fxn = 1;
  } else if (sumn <= 300) {
    fxn = 1.5f - 0.0005f * sumn;
  }
  // Fixation works from early growth to pod fill.
  const real phu = m.phuacc(j);
  real fxg = 0;
  if (phu > 0.15f && phu <= 0.30f) {
    fxg = 6.67f * phu - 1;
  } else if (phu > 0.30f && phu <= 0.55f) {
    fxg = 1;
  } else if (phu > 0.55f && phu <= 0.75f) {
    fxg = 3.75f - 5 * phu;
  }
  const real fxw = m.sol_sumfc(j) > 1e-6f ? m.sol_sw(j) / (0.85f * m.sol_sumfc(j)) : 0.0f;
  const real fxr = std::min({1.0f, fxw, fxn});

  real fixn = std::max(0.0f, fxr * fxg) * d;
  fixn = m.fixco * std::min(6.0f, fixn) + (1 - m.fixco) * d;
  m.fixn = std::min({fixn, d, m.nfixmx});
  if (m.curyr > m.nyskip) m.wshd_fixn += m.fixn * m.hru_dafr(j);
}

void nup(Model& m) {
  const integer j = m.ihru;
  const integer p = m.idplt(j);
  m.pltfr_n(j) = optimal_fraction(m.pltnfr(1, p), m.pltnfr(3, p), m.bio_n1(p), m.bio_n2(p), m.phuacc(j));
  const real un2 = std::max(m.pltfr_n(j) * m.bio_ms(j), m.plantn(j));
  m.uno3d = std::min(un2 - m.plantn(j), 4 * m.pltnfr(3, p) * m.bioday);
  m.strsn(j) = 1;
  if (m.uno3d < 1e-6f) return;

  const real taken = take_from_root_zone(m, j, m.sol_no3, m.uno3d, m.n_updis, m.uobn, {m.rdn_kept, m.rdn_share});
  m.nplnt(j) += taken;
  if (legume(m.idc(p))) nfix(m);
  m.nplnt(j) += m.fixn;
  m.plantn(j) += taken + m.fixn;
  // A legume makes up what the soil does not give.
  if (legume(m.idc(p))) return;

  nuts(m.plantn(j), un2, m.strsn(j));
  m.strsn(j) = m.uno3d > 1e-5f ? std::min(1.0f, std::max(m.strsn(j), m.nplnt(j) / m.uno3d)) : 1.0f;
}

void npup(Model& m) {
  const integer j = m.ihru;
  const integer p = m.idplt(j);
  m.pltfr_p(j) = optimal_fraction(m.pltpfr(1, p), m.pltpfr(3, p), m.bio_p1(p), m.bio_p2(p), m.phuacc(j));
  const real up2 = std::max(m.pltfr_p(j) * m.bio_ms(j), m.plantp(j));
  m.strsp(j) = 1;
  const real upmx = 1.5f * (up2 - m.plantp(j));
  if (upmx < 1e-6f) return;

  const real taken = take_from_root_zone(m, j, m.sol_solp, upmx, m.p_updis, m.uobp, {m.rdp_kept, m.rdp_share});
  m.pplnt(j) += taken;
  m.plantp(j) += taken;
  nuts(m.plantp(j), up2, m.strsp(j));
  if (m.curyr > m.nyskip) m.wshd_pup += m.pplnt(j) * m.hru_dafr(j);
}

}  // namespace ws

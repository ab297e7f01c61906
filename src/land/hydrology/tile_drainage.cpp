// Tile drainage of an HRU after the day's percolation: the height of the
// water table perched above the impervious layer, and, when it stands
// above the drains, the day's tile flow by a storage lag of the water
// above field capacity or by the steady-state drain-spacing equations
// (water table below the surface, or ponded water above the drains).
#include <algorithm>
#include <cmath>

#include "land/hydrology/hydrology.h"
#include "state/model.h"

namespace ws {
namespace {

// Pi as the drain-spacing equations take it.
// 22 / 7
constexpr double kPi = 3.142857;

// Geometry factor of ponded drainage between drains of radius r, spacing
// s and height ad above an impervious layer h below the surface; 1 to 12.
double geometry_factor(double ad, double s, double r, double h) {
  const double t1 = std::tan(kPi * (2 * ad - r) / (4 * h));
  const double t2 = std::tan(kPi * r / (4 * h));
  const double ratio = t1 / t2;
  if (!(ratio >= 1)) return 1;
  const double c1 = std::cos(kPi * r / (2 * h));
  const double c2 = std::cos(kPi * (2 * ad - r) / (2 * h));
  double g = 2 * std::log(ratio);
  for (int n = 1; n <= 2; ++n) {
    const double cm = std::cosh(n * kPi * s / (2 * h));
    // Far-apart drains: the term vanishes.
    if (std::isfinite(cm)) g += 2 * std::log(((cm + c1) / (cm - c1)) * ((cm - c2) / (cm + c2)));
  }
  if (!(g >= 1)) return 1;
  return std::min(g, 12.0);
}

// Equivalent depth of the drains above the impervious layer, correcting
// the flow for its convergence towards the drains.
double equivalent_depth(double ad, double s, double r) {
  if (ad / s >= 0.3) return ad;
  const double a = ad / s;
  // 2.5454545 = 8 / (22 / 7), 8 / kPi
  return ad / (1 + a * (2.5454545 * std::log(ad / r) - (3.55 - 1.6 * a + 2 * (2 / s) * (2 / s))));
}

}  // namespace

void depstor(Model& m) {
  const integer j = m.ihru;
  if (m.itill(j) == 1) {
    m.cumeira(j) += 18.7633f * m.usle_ei;
    m.cumei(j) = m.cumeira(j) - 18.7633f * m.usle_ei;
    m.cumrai(j) += m.precipday;
    m.cumrt(j) = m.cumrai(j) - m.precipday;
  }
  const real om = m.sol_cbn(1, j) / 0.58f;
  const real c = m.sol_clay(1, j);
  const real ei = 0.943f - 0.07f * c + 0.0011f * c * c - 0.67f * om + 0.12f * om * om;
  const real df = ei > 1 ? 1.0f : std::exp(ei);
  // The roughness a tillage left decays with the rain and its erosivity since.
  const real rrr = 0.1f * m.ranrns_hru(j) * std::exp(df * (-0.0009f * m.cumei(j) - 0.0007f * m.cumrt(j)));
  m.stmaxd(j) = 0.112f * rrr + 0.031f * rrr * rrr - 0.012f * rrr * (100 * m.hru_slp(j));
}

void origtile(Model& m, real d) {
  const integer j = m.ihru;
  if (m.sol_sw(j) <= m.sol_sumfc(j)) {
    m.qtile = 0;
    return;
  }
  // Only the water above field capacity that stands above the drains.
  m.sw_excess = (m.sol_sw(j) - m.sol_sumfc(j)) * (m.wt_shall - d) / m.wt_shall;
  m.qtile = std::min(m.drain_co_bsn, m.sw_excess * (1.0f - std::exp(-24.0f / m.tdrain(j))));
}

void drains(Model& m) {
  const integer j = m.ihru;
  const real dep = m.dep_imp(j);
  const real y1 = std::min(dep, dep - m.wt_shall);  // depth of the water table below the surface

  integer nlayer = 0;
  for (integer l = 1; l <= m.mlyr; ++l)
    if (m.sol_z(l, j) > 0) nlayer = l;

  // Conductivity of the saturated part of the profile.
  double wet = 0, wet_k = 0, all = 0, all_k = 0;
  m.wnan.fill(0);
  for (integer l = 1; l <= nlayer; ++l) {
    const real top = l > 1 ? m.sol_z(l - 1, j) : 0.0f;
    const real thickness = m.sol_z(l, j) - top;
    m.wnan(l) = y1 > m.sol_z(l, j) ? 0.0f : std::min(thickness, m.sol_z(l, j) - y1);
    m.conk(l, j) = m.sol_k(l, j) * m.latksatf(j);
    wet += m.wnan(l);
    wet_k += m.conk(l, j) * m.wnan(l);
    all += thickness;
    all_k += m.conk(l, j) * thickness;
  }
  const double cone = wet <= 0.001 || wet_k <= 0.001 ? all_k / (all + 0.001) : wet_k / wet;

  const double ad = static_cast<double>(dep) - m.ddrain(j);
  const double s = m.sdrain(j);
  const double r = m.re(j);
  m.qtile = 0;
  if (!(s > 0)) return;  // without a spacing there is no drain system to compute
  const double de = equivalent_depth(ad, s, r);
  const double g = geometry_factor(ad, s, r, dep);

  if (m.ismax == 1) {
    depstor(m);
  } else {
    m.stmaxd(j) = m.sstmaxd(j);
  }

  // Water standing on the surface.
  real stor = 0;
  if (m.potsa(j) > 0) {
    stor = m.pot_vol(j) / (m.potsa(j) * 1000);
  } else if (m.surfq(j) > 0) {
    stor = m.stmaxd(j);
  } else {
    stor = m.precipday - m.inflpcp - m.etday;
  }

  if (stor > 0.2f * m.stmaxd(j) && y1 < 5) {
    // Ponded water drains through the whole soil into the drains.
    const double q = 301.5929 * cone * (stor + m.ddrain(j)) / (g * s);
    m.qtile = static_cast<real>(std::min<double>(m.drain_co(j), q));
    return;
  }
  // Hooghoudt's steady-state drainage of a water table standing mm above
  // the drains midway between them.
  const double mm = static_cast<double>(m.ddrain(j)) - y1;
  if (mm < 0) return;
  const double q = 96 * cone * mm * (2 * de + mm) / (s * s);
  m.qtile = static_cast<real>(std::max(0.0, std::min<double>(m.drain_co(j), q)));
}

void tile_drainage(Model& m) {
  const integer j = m.ihru;
  const integer nly = m.sol_nly(j);
  m.qtile = 0;
  m.wt_shall = m.dep_imp(j);

  // The second layer decides whether the soil is frozen (a one-layer
  // profile has only its own).
  const integer frost_layer = nly >= 2 ? 2 : 1;
  if (nly >= 1 && m.sol_tmp(frost_layer, j) > 0) {
    const real d = m.dep_imp(j) - m.ddrain(j);  // height of the drains above the impervious layer

    if (m.iwtdn != 0) {
      for (integer l = 1; l <= nly; ++l) {
        m.wat_tbl(j) += (m.sol_stpwt(l, j) - m.sol_st(l, j)) * m.vwt(l, j);
        m.wat_tbl(j) = std::clamp(m.wat_tbl(j), 0.0f, std::max(0.0f, m.dep_imp(j)));
        m.sol_stpwt(l, j) = m.sol_st(l, j);
      }
      m.wt_shall = m.dep_imp(j) - m.wat_tbl(j);
      m.sol_swpwt(j) = m.sol_sw(j);
    } else if (m.sol_sw(j) > m.sol_sumfc(j)) {
      const real yy = std::max(1.1f * m.sol_sumfc(j), 0.5f * m.sol_sumul(j));
      m.wt_shall = m.dep_imp(j) * std::min(1.0f, (m.sol_sw(j) - m.sol_sumfc(j)) / (yy - m.sol_sumfc(j)));
    }

    if (m.ddrain(j) > 0 && d < m.wt_shall) {
      if (m.itdrn == 1) {
        drains(m);
      } else {
        origtile(m, d);
        if (m.qtile < 0) m.qtile = 0;
      }
    }

    // The drains take water above field capacity, from the top layer down.
    if (m.qtile > 0) {
      real left = m.qtile;
      for (integer l = 1; l <= nly && left > 0; ++l) {
        const real above = m.sol_st(l, j) - m.sol_fc(l, j);
        if (above <= 0) continue;
        const real taken = std::min(above, left);
        m.sol_st(l, j) -= taken;
        left -= taken;
      }
      m.qtile = std::max(0.0f, m.qtile - left);
    }
  }

  real sw = 0;
  for (integer l = 1; l <= nly; ++l) sw += m.sol_st(l, j);
  m.sol_sw(j) = sw;
}

}  // namespace ws

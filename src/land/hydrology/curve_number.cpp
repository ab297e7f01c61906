// Surface runoff by the SCS curve-number method: the curve numbers and
// retention parameters of an HRU, the day's curve number from the soil
// water or the plant-ET retention index, and the day's runoff.
#include <algorithm>
#include <cmath>

#include "common/numeric.h"
#include "land/hydrology/hydrology.h"
#include "land/land.h"
#include "state/model.h"

namespace ws {
namespace {

// Retention (mm) of a curve number.
real retention(real cn) { return 254.0f * (100.0f / cn - 1.0f); }

// Runoff (mm) of rain p on retention s; none while the rain stays within
// the initial abstraction 0.2 s.
real scs_runoff(real p, real s) {
  const real excess = p - 0.2f * s;
  return excess > 0 ? excess * excess / (p + 0.8f * s) : 0.0f;
}

}  // namespace

void curno(Model& m, real cnn, integer h) {
  m.cn2(h) = cnn;
  real smxold = 0;
  if (m.cn1(h) > 1e-6f) smxold = retention(m.cn1(h));

  // Dry and wet curve numbers.
  const real c2 = 100.0f - cnn;
  real cn1 = cnn - 20.0f * c2 / (c2 + std::exp(2.533f - 0.0636f * c2));
  if (!(cn1 >= 0.4f * cnn)) cn1 = 0.4f * cnn;
  m.cn1(h) = cn1;
  m.cn3(h) = cnn * std::exp(0.006729f * c2);
  m.smx(h) = retention(m.cn1(h));

  // Retention against profile water: the wet retention at field capacity
  // and 2.54 mm at saturation.  A profile through which no such curve
  // passes keeps its previous shape.
  const real s3 = retention(m.cn3(h));
  const real rto3 = 1.0f - s3 / m.smx(h);
  const real rtos = 1.0f - 2.54f / m.smx(h);
  ascrv(rto3, rtos, m.sol_sumfc(h), m.sol_sumul(h), m.wrt(1, h), m.wrt(2, h));

  // The plant-ET index keeps its fraction of the retention parameter.
  if (m.curyr == 0 || !(smxold > 0)) {
    m.sci(h) = 0.9f * m.smx(h);
  } else {
    m.sci(h) = (1.0f - (smxold - m.sci(h)) / smxold) * m.smx(h);
  }
}

void dailycn(Model& m) {
  const integer j = m.ihru;
  const real sw = m.sol_sw(j);
  const real xx = std::clamp(m.wrt(1, j) - m.wrt(2, j) * sw, -20.0f, 20.0f);
  real r2 = 0;
  if (m.icn <= 0) {
    const real ex = std::exp(xx);
    if (ex + sw > 0.001f) r2 = m.r2adj(j) * m.smx(j) * (1.0f - sw / (sw + ex));
  } else {
    r2 = m.sci(j) > 3.0f ? m.sci(j) : 3.0f;  // a value that is not a number gives 3
  }
  // Frozen soil.
  if (m.sol_tmp(2, j) <= 0) r2 = m.smx(j) * (1.0f - std::exp(-m.cn_froz * r2));
  // 98.83269 = 25400 / (3 + 254)
  m.cnday(j) = r2 > 3.0f ? 25400.0f / (r2 + 254.0f) : 98.83269f;
  m.sol_cnsw(j) = sw;
}

void volq(Model& m) {
  if (m.ievent == 0) {
    surq_daycn(m);
  } else if (m.ievent == 1) {
    surq_greenampt(m);
  }
}

void surq_daycn(Model& m) {
  const integer j = m.ihru;
  const real p = m.precipday;
  const real r2 = 25400.0f / m.cnday(j) - 254.0f;
  if (p - 0.2f * r2 > 0) m.surfq(j) = scs_runoff(p, r2);
  if (m.iurban(j) > 0) {
    // The directly connected impervious part runs off with curve number 98.
    const real s_imp = 25400.0f / 98.0f - 254.0f;
    const real q_imp = scs_runoff(p, s_imp);
    const real f = m.fcimp(m.urblu(j));
    m.surfq(j) = m.surfq(j) * (1.0f - f) + q_imp * f;
  }
}

}  // namespace ws

// Plant water uptake: the root depth of the day, the aeration stress of a
// profile wetter than field capacity, and the transpiration taken from
// the layers with a demand that falls off exponentially with depth.
#include <algorithm>
#include <cmath>

#include "land/plants/plants.h"
#include "state/model.h"

namespace ws {
namespace {

// Annual crops root deeper as they develop; perennials and trees root
// over the whole rooting depth.
bool annual(integer idc) { return idc == 1 || idc == 2 || idc == 4 || idc == 5; }

// Aeration stress of a profile wetter than field capacity: none up to 85 %
// of the way from field capacity to saturation, then rising steeply.
real aeration_stress(real sw, real fc, real ul) {
  const real room = ul - fc;
  const real satco = room > 1e-6f ? (sw - fc) / room : 1.0f;
  const real scparm = 100 * (satco - 0.85f) / 0.1501f;
  if (scparm <= 0) return 1;
  return 1 - scparm / (scparm + std::exp(2.9014f - 0.03867f * scparm));
}

}  // namespace

void swu(Model& m) {
  const integer j = m.ihru;
  const integer p = m.idplt(j);
  if (annual(m.idc(p))) {
    m.sol_rd = std::min(m.sol_zmx(j), 2.5f * m.phuacc(j) * m.sol_zmx(j));
    if (m.sol_rd < 10) m.sol_rd = 10;
  } else {
    m.sol_rd = m.sol_zmx(j);
  }
  m.stsol_rd(j) = m.sol_rd;

  if (m.ep_max <= 0.01f) {
    m.strsw(j) = 1;
    return;
  }

  if (m.sol_sw(j) > m.sol_sumfc(j)) m.strsa(j) = aeration_stress(m.sol_sw(j), m.sol_sumfc(j), m.sol_sumul(j));

  // Cumulative demand from the surface down to each layer bottom; a layer
  // also makes up part of what the layers above could not give.  The
  // shares of the demand depend on the root depth alone: they are kept
  // for the layers the roots reach and computed again when it changes.
  const integer nly = m.sol_nly(j);
  const bool shares_kept = m.sol_rd == m.rd_kept(j);
  m.rd_kept(j) = m.sol_rd;
  // The day's demand and root depth, held in locals over the layer loop.
  const real ep_max = m.ep_max;
  const real uobw = m.uobw;
  const real ubw = m.ubw;
  const real root_depth = m.sol_rd;
  const real epco = m.epco(j);
  real sump = 0, xx = 0;
  for (integer k = 1; k <= nly; ++k) {
    real sum = ep_max / uobw;
    if (!(root_depth <= 0.01f)) {
      if (!shares_kept) {
        const real gx = std::min(root_depth, m.sol_z(k, j));
        m.rd_share(k, j) = 1 - std::exp(-ubw * gx / root_depth);
      }
      sum = ep_max * m.rd_share(k, j) / uobw;
    }
    real wuse = sum - sump + (sump - xx) * epco;
    const real st = m.sol_st(k, j);
    wuse = std::min(wuse, st);
    m.sol_st(k, j) = std::max(1e-6f, st - wuse);
    xx += wuse;
    sump = sum;
    if (m.sol_z(k, j) >= root_depth) break;
  }

  real sw = 0;
  for (integer k = 1; k <= nly; ++k) sw += m.sol_st(k, j);
  m.sol_sw(j) = sw;
  m.ep_day = xx;
  m.strsw(j) = xx / ep_max;
}

}  // namespace ws

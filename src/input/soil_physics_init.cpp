// Soil physical initialisation of one HRU: the water contents at wilting
// point, field capacity and saturation of each layer from its bulk
// density, clay and available water, the storages and travel times the
// daily water balance uses, the initial soil water, the size classes of
// detached sediment, the water table and drain layer, the suction head of
// the infiltration model (the run control's start-up then computes the
// curve numbers from them).
#include <cmath>

#include "input/post_input_init.h"
#include "state/model.h"

namespace ws {
namespace {

// Particle density of mineral soil (g/cm3).
constexpr real kParticleDensity = 2.65f;

// Size classes of the sediment detached from the top layer, from its clay,
// silt and sand fractions.
void detached_sediment(Model& m, int i) {
  const real c = m.sol_clay(1, i) / 100, s = m.sol_silt(1, i) / 100, n = m.sol_sand(1, i) / 100;
  real cla = 0.20f * c;
  real sil = 0.13f * s;
  real san = 2.49f * n * (1 - c);
  real sag = 0;
  if (c < 0.25f) {
    sag = 2.0f * c;
  } else if (c <= 0.5f) {
    sag = 0.28f * (c - 0.25f) + 0.5f;
  } else {
    sag = 0.57f;
  }
  real lag = 1 - san - sil - cla - sag;
  // Classes that add up to more than the whole are scaled back to it.
  if (lag < 0) {
    const real total = 1 - lag;
    san /= total;
    sil /= total;
    cla /= total;
    sag /= total;
    lag = 0;
  }
  m.det_san(i) = san;
  m.det_sil(i) = sil;
  m.det_cla(i) = cla;
  m.det_sag(i) = sag;
  m.det_lag(i) = lag;
}

// Wetting-front suction head (mm) of the top layer from its porosity, clay
// and sand, for the infiltration model of sub-daily runs.
real suction_head(real p, real c, real s) {
  return 10 * std::exp(6.5309f - 7.32561f * p + 3.809479f * p * p + 0.001583f * c * c + 0.000344f * s * c -
                       0.049837f * s * p + 0.001608f * s * s * p * p + 0.001602f * c * c * p * p -
                       0.0000136f * s * s * c - 0.003479f * c * c * p - 0.000799f * s * s * p);
}

}  // namespace

void soil_phys(Model& m) {
  const int i = m.i;
  const int nly = m.sol_nly(i);

  // Coarse fragments shelter the soil: the top layer's rock content is
  // replaced by the factor it puts on erosion.
  m.sol_rock(1, i) = std::exp(-0.053f * m.sol_rock(1, i));
  m.usle_mult(i) = m.sol_rock(1, i) * m.usle_k(i) * m.usle_p(i) * m.usle_ls(i) * 11.8f;

  for (int l = 1; l <= nly; ++l) {
    real wp = 0.40f * m.sol_clay(l, i) * m.sol_bd(l, i) / 100;
    if (wp <= 0) wp = 0.005f;
    real up = wp + m.sol_awc(l, i);
    const real por = 1 - m.sol_bd(l, i) / kParticleDensity;
    // Field capacity stays below saturation.
    if (up >= por) {
      up = por - 0.05f;
      wp = up - m.sol_awc(l, i);
      if (wp <= 0) {
        up = 0.75f * por;
        wp = 0.25f * por;
      }
    }
    m.sol_wp(l, i) = wp;
    m.sol_up(l, i) = up;
    m.sol_por(l, i) = por;
    const real drainable = por - up;
    m.vwt(l, i) = 437.13f * drainable * drainable - 95.08f * drainable + 8.257f;
  }

  detached_sediment(m, i);

  real sumwp = 0, sumfc = 0, sumul = 0, sw = 0, pores = 0;
  for (int l = 1; l <= nly; ++l) {
    const real d = m.sol_z(l, i) - (l > 1 ? m.sol_z(l - 1, i) : 0);
    const real wp = m.sol_wp(l, i), up = m.sol_up(l, i), por = m.sol_por(l, i);
    m.sol_ul(l, i) = (por - wp) * d;
    m.sol_fc(l, i) = (up - wp) * d;
    m.sol_st(l, i) = m.ffc(i) * m.sol_fc(l, i);
    m.sol_wpmm(l, i) = wp * d;

    // Travel time of the water above field capacity through the layer.
    m.sol_hk(l, i) = (m.sol_ul(l, i) - m.sol_fc(l, i)) / m.sol_k(l, i);
    if (m.sol_hk(l, i) < 1) m.sol_hk(l, i) = 1;

    // Cracks open in the part of field capacity that is dry.
    m.crdep(l, i) = 0.916f * m.sol_crk(i) * std::exp(-0.0012f * m.sol_z(l, i)) * d;
    m.volcr(l, i) =
        m.sol_fc(l, i) > 0 ? m.crdep(l, i) * (m.sol_fc(l, i) - m.sol_st(l, i)) / m.sol_fc(l, i) : 0;

    sumwp += m.sol_wpmm(l, i);
    sumfc += m.sol_fc(l, i);
    sumul += m.sol_ul(l, i);
    sw += m.sol_st(l, i);
    pores += d * por;
    m.sol_stpwt(l, i) = m.sol_st(l, i);
  }
  m.sol_sumwp(i) += sumwp;
  m.sol_sumfc(i) += sumfc;
  m.sol_sumul(i) += sumul;
  m.sol_sw(i) += sw;

  if (nly > 0) {
    const real bottom = m.sol_z(nly, i);
    m.wat_tbl(i) = m.dep_imp(i) - m.shallst(i) / m.sol_por(nly, i);
    m.sol_avpor(i) = bottom > 0 ? pores / bottom : 0;
    m.sol_avbd(i) = kParticleDensity * (1 - m.sol_avpor(i));
  }

  // The layer that holds the tile drain; a drain below the profile leaves it as it was.
  if (m.ddrain(i) > 0) {
    for (int l = 1; l <= nly; ++l) {
      if (m.ddrain(i) < m.sol_z(l, i)) {
        m.ldrain(i) = l;
        break;
      }
    }
  } else {
    m.ldrain(i) = 0;
  }

  if (m.ievent > 0) {
    m.sol_sand(1, i) = 100 - m.sol_clay(1, i) - m.sol_silt(1, i);
    m.wfsh(i) = suction_head(m.sol_por(1, i), m.sol_clay(1, i), m.sol_sand(1, i));
  }
}

}  // namespace ws

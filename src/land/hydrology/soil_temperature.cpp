// Soil temperature of an HRU's layers: each layer's centre relaxes towards
// a value between the day's soil-surface temperature and the annual mean
// air temperature, by its depth against a damping depth that grows with
// bulk density and shrinks with soil water.  Cover and snow insulate the
// surface; an operating septic system keeps its biozone and the soil
// below it from cooling far below 10 deg C.
#include <cmath>

#include "land/hydrology/hydrology.h"
#include "state/model.h"

namespace ws {

void solt(Model& m) {
  const integer j = m.ihru;
  const integer nly = m.sol_nly(j);
  if (nly <= 0) return;

  // Damping depth (mm): its largest value for the bulk density, scaled
  // by the soil water.  The largest value and its logarithm depend on the
  // bulk density alone and are kept from the HRU's first day.
  const real bd = m.sol_avbd(j);
  if (m.sol_dpmax(j) == 0) {
    m.sol_dpmax(j) = 1000 + 2500 * bd / (bd + 686 * std::exp(-5.63f * bd));
    m.sol_dplog(j) = std::log(500 / m.sol_dpmax(j));
  }
  const real dp = m.sol_dpmax(j);
  const real ww = 0.356f - 0.144f * bd;
  const real wc = m.sol_sw(j) / (ww * m.sol_z(nly, j));
  const real b = m.sol_dplog(j);
  const real f = ((1 - wc) / (1 + wc)) * ((1 - wc) / (1 + wc));
  const real dd = dp * std::exp(b * f);

  // Insulation by residue and plants, or by snow when it insulates more.
  const real cov = m.sol_cov(j);
  real bcv = cov / (cov + std::exp(7.563f - 1.297e-4f * cov));
  const real sno = m.sno_hru(j);
  if (sno != 0) {
    const real bcvs = sno > 120 ? 1.0f : sno / (sno + std::exp(6.055f - 0.3002f * sno));
    bcv = std::fmax(bcv, bcvs);
  }

  // Surface temperature: the bare soil warmed by net radiation, under
  // cover drawn towards yesterday's temperature of the second layer.
  const real tbare =
      m.tmpav(j) + 0.5f * (m.tmx(j) - m.tmn(j)) * ((1 - m.albday) * m.hru_ra(j) - 14) / 20;
  const integer covered = nly >= 2 ? 2 : 1;
  const real tmp_srf = 0.5f * (tbare + (1 - bcv) * tbare + bcv * m.sol_tmp(covered, j));
  const real df = m.tmp_an(m.hru_sub(j)) - tmp_srf;

  const bool septic = m.isep_opt(j) != 0 && m.iyr >= m.isep_iyr(j);
  for (integer k = 1; k <= nly; ++k) {
    const real top = k > 1 ? m.sol_z(k - 1, j) : 0.0f;
    const real zd = 0.5f * (top + m.sol_z(k, j)) / dd;
    const real xx = zd / (zd + std::exp(-0.8669f - 2.0775f * zd));
    // 0.19999999 = 1 - 0.8 in single precision
    real t = 0.8f * m.sol_tmp(k, j) + 0.19999999f * (xx * df + tmp_srf);
    if (septic && k >= m.i_sep(j) && t < 10) t = 10 - 0.1f * (10 - t);
    m.sol_tmp(k, j) = t;
  }
}

}  // namespace ws

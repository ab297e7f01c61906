// Overland erosion of the sub-daily steps: soil detached by raindrop
// splash (damped by the water film on the surface) and by the shear of
// overland flow in rills, delivered to the subbasin outlet.
#include <cmath>

#include "land/hydrology/hydrology.h"
#include "state/model.h"

namespace ws {

// Detachability of the soil by raindrop impact (g/J) from the texture of
// the top layer (clay, silt and sand in %): the first class that holds.
real splash_detachability(real clay, real silt) {
  const real sand = 100 - clay - silt;
  if (clay >= 40 && sand >= 20 && sand <= 45) return 2.0f;
  if (clay >= 27 && sand >= 20 && sand <= 45) return 1.7f;
  if (silt <= 40 && sand <= 20) return 2.0f;
  if (silt > 40 && clay >= 40) return 1.6f;
  if (clay >= 35 && sand >= 45) return 1.9f;
  if (clay >= 27 && sand < 20) return 1.6f;
  if (clay <= 10 && silt >= 80) return 1.2f;
  if (silt >= 50) return 1.5f;
  if (clay >= 7 && sand <= 52 && silt >= 28) return 2.0f;
  if (clay >= 20) return 2.1f;
  if (clay >= sand - 70) return 2.6f;
  if (clay >= 2 * sand - 170) return 3.0f;
  return 1.9f;
}

void ovr_sed(Model& m) {
  if (m.nstep < 1) return;
  const integer j = m.ihru;
  const real erod_k = splash_detachability(m.sol_clay(1, j), m.sol_silt(1, j));
  const real canopy_cover = std::fmin(1.0f, m.laiday(j));
  const integer p = m.idplt(j);
  const real cvm = p > 0 ? m.cvm(p) : 0.0f;
  // -0.2231 is ln 0.8 to four decimals, as in the daily cover factor.
  const real c = std::exp((-0.2231f - cvm) * std::exp(-0.00115f * m.sol_cov(j)) + cvm);
  const real pervious = m.urblu(j) > 0 ? 1 - m.fimp(m.urblu(j)) : 1.0f;
  const real idt = static_cast<real>(m.idt);
  // Sediment per unit of shear: whole days, or the steps' minutes.
  const real time_area = m.ievent <= 0 ? 24000.0f * m.hru_km(j) : 16.667f * m.hru_km(j) * idt;
  const real ke_leaf = std::fmax(0.0f, 15.8f * std::sqrt(0.5f * m.cht(j)) - 5.87f);

  for (integer k = 1; k <= m.nstep; ++k) {
    const real rain = m.rainsub(j, k);
    const real depth = m.hhqday(k);  // runoff depth of the step (mm)
    const real rintnsty = 60 * rain / idt;
    const real rain_d50 = 0.188f * std::pow(rintnsty, 0.182f);

    real ke_total = 0;
    if (rintnsty > 0) {
      const real ke_direct = std::fmax(0.0f, 8.95f + 8.44f * std::log10(rintnsty));
      const real rdepth_tot = rain / (60 * idt);
      const real rdepth_leaf = rdepth_tot * canopy_cover;
      const real rdepth_direct = rdepth_tot - rdepth_leaf;
      ke_total = 0.001f * (rdepth_direct * ke_direct + rdepth_leaf * ke_leaf);
    }
    real sedspl = erod_k * ke_total * std::exp(-m.eros_spl * depth / 1000) * m.hru_km(j) * pervious;
    if (depth >= 3 * rain_d50 || depth <= 0.001f) sedspl = 0;

    const real bed_shear = 9807 * (depth / 1000) * m.hru_slp(j);
    const real sedov = 11.02f * m.rill_mult * m.usle_k(j) * m.c_factor * c * std::pow(bed_shear, m.eros_expo) *
                       time_area * pervious;

    real sed = (sedov + sedspl) * m.dratio(m.inum1);
    if (sed < 1e-10f) sed = 0;
    m.hhsedy(j, k) = sed;
  }
}

}  // namespace ws

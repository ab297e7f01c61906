// Soil profiles and the water stores of an HRU for the tests of the
// subsurface processes and of the HRU water balance.
#pragma once

#include <cmath>
#include <initializer_list>

#include "land/land.h"
#include "land/soil/soil.h"
#include "state/model.h"

namespace ws {

// One soil layer: depth of its bottom (mm), water held at field capacity
// and at saturation above wilting point (mm), its water (mm) and its
// saturated conductivity (mm/h).
struct Layer {
  float bottom, fc, ul, st, k;
};

// Gives HRU j the layers, their profile sums and curve numbers for cn2,
// every layer at 10 deg C.
inline void set_profile(Model& m, int j, std::initializer_list<Layer> layers, float cn2 = 75) {
  int l = 0;
  float fc = 0, ul = 0, sw = 0;
  for (const Layer& y : layers) {
    ++l;
    m.sol_z(l, j) = y.bottom;
    m.sol_fc(l, j) = y.fc;
    m.sol_ul(l, j) = y.ul;
    m.sol_st(l, j) = y.st;
    m.sol_stpwt(l, j) = y.st;
    m.sol_k(l, j) = y.k;
    m.sol_tmp(l, j) = 10;
    fc += y.fc;
    ul += y.ul;
    sw += y.st;
  }
  m.sol_nly(j) = l;
  m.sol_sumfc(j) = fc;
  m.sol_sumul(j) = ul;
  m.sol_sw(j) = sw;
  curno(m, cn2, j);
}

inline double profile_water(const Model& m, int j) {
  double s = 0;
  for (int l = 1; l <= m.sol_nly(j); ++l) s += m.sol_st(l, j);
  return s;
}

// Every store of water of HRU j, read from the state (mm): canopy, snow,
// soil layers, the surface-runoff lag (of the last step in sub-daily
// runs), the lateral and tile lags, the pothole, both aquifers, the
// recharge on its way to them and the runoff of an irrigation that joins
// the next day's surface runoff.  The recharge delay is a linear store that
// releases 1 - delay of its content a day, so it holds delay / (1 -
// delay) times today's recharge.
inline double stored_water(const Model& m, int j) {
  const double surface_lag = m.ievent > 0 && m.nstep > 0 ? m.hhsurf_bs(1, j, m.nstep) : m.surf_bs(1, j);
  const double delay = m.gw_delaye(j);
  const double in_transit = delay < 1 ? delay / (1 - delay) * m.rchrg(j) : 0.0;
  return m.canstor(j) + m.sno_hru(j) + profile_water(m, j) + surface_lag + m.bss(1, j) + m.bss(3, j) +
         m.pot_vol(j) + m.shallst(j) + m.deepst(j) + in_transit + m.qird(j);
}

// The size of the stores, for the rounding of single-precision values.
inline double store_size(const Model& m, int j) {
  return std::fabs(m.canstor(j)) + std::fabs(m.sno_hru(j)) + profile_water(m, j) + std::fabs(m.shallst(j)) +
         std::fabs(m.deepst(j)) + std::fabs(m.bss(1, j)) + std::fabs(m.bss(3, j));
}

// Whether HRU j is open water: its plant is named "WATR".
inline bool is_water_hru(const Model& m, int j) {
  const int p = m.idplt(j);
  return p != 0 && m.cpnm(p).view().substr(0, 4) == "WATR";
}

// Water that left HRU j today, from the day values its chain leaves:
// evaporation from canopy, snow and soil, transpiration, surface runoff
// after the channel losses, lateral, tile and groundwater flow from both
// aquifers, and revap.
inline double water_out(const Model& m, int j) {
  return m.canev + m.es_day + m.ep_day + m.qday + m.latq(j) + m.qtile + m.gw_q(j) + m.gw_qdeep(j) + m.revapday;
}

// Septic effluent that reached the soil of HRU j today (mm), for a
// septic state `state` at the start of the day.
inline double septic_effluent(const Model& m, int j, int state) {
  const int l = m.i_sep(j);
  if (state == 0 || l < 1 || l > m.sol_nly(j)) return 0;
  return m.sol_tmp(l, j) > 0 ? septic_inflow(m, j) : 0.0;
}

// The biozone of HRU j as the septic reader leaves it without values of
// its own: 20 mm thick at 500 mm, the default coefficients, a soil of
// porosity 0.45 between wilting point 0.1 and field capacity 0.3.
inline void set_biozone(Model& m, int j) {
  m.bz_z(j) = 500;
  m.bz_thk(j) = 20;
  m.bio_bd(j) = 1000;
  m.coeff_bod_dc(j) = 9.33f;
  m.coeff_bod_conv(j) = 0.42f;
  m.coeff_fc1(j) = 30;
  m.coeff_fc2(j) = 0.7f;
  m.coeff_fecal(j) = 0.11f;
  m.coeff_plq(j) = 0.1f;
  m.coeff_mrt(j) = 0.025f;
  m.coeff_rsp(j) = 0.0156f;
  m.coeff_slg1(j) = 4e-8f;
  m.coeff_slg2(j) = 1.5f;
  m.coeff_nitr(j) = 0.086f;
  m.coeff_denitr(j) = 0.00432f;
  m.coeff_pdistrb(j) = 128;
  m.coeff_psorpmax(j) = 850;
  m.coeff_solpslp(j) = 0.04f;
  m.coeff_solpintc(j) = 3.4f;
  m.isep_tfail(j) = 70;
  if (m.thbact <= 0) m.thbact = 1.07f;
}

}  // namespace ws

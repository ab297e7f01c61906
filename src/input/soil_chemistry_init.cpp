// Soil chemical initialisation of one HRU: organic carbon where the soil
// file leaves deep layers without it, the carbon masses of the HRU
// report, the pesticide in every layer, and the nitrogen, phosphorus and
// residue pools in kg/ha from the concentrations of the soil-chemistry
// file (or their defaults); for the litter-humus-microbial carbon model
// also its pools.  The HRU's nitrate and phosphorus are added to the
// watershed's starting totals (its organic nitrogen once its soil's
// physical properties are set).
#include <algorithm>
#include <cmath>

#include "input/post_input_init.h"
#include "state/model.h"

namespace ws {
namespace {

// Below this a concentration of the soil-chemistry file counts as not given (mg/kg).
constexpr real kNotGiven = 0.0001f;

// Thickness of layer l of HRU i (mm).
real thickness(const Model& m, int l, int i) { return m.sol_z(l, i) - (l > 1 ? m.sol_z(l - 1, i) : 0); }

// Mass of the fine earth of layer l of HRU i (kg/ha): its volume per
// hectare times its bulk density, less the rock fragments.
real fine_earth(const Model& m, int l, int i) {
  return thickness(m, l, i) / 1000 * 10000 * m.sol_bd(l, i) * 1000 * (1 - m.sol_rock(l, i) / 100);
}

// The pools of the litter-humus-microbial carbon model of layer l, from
// the layer's organic carbon, humus nitrogen and residue.
void carbon_pools(Model& m, int l, int i) {
  const real oc = fine_earth(m, l, i) * m.sol_cbn(l, i) / 100;
  const real cn = oc > 0 ? (m.sol_aorgn(l, i) + m.sol_orgn(l, i)) / oc : 0;  // N per unit of carbon

  m.sol_bmc(l, i) = 0.04f * oc;
  m.sol_bmn(l, i) = m.sol_bmc(l, i) * cn;
  // 0.67493516 = 0.7 - 0.4 exp(-2.77) in single precision
  m.sol_hpc(l, i) = 0.67493516f * (oc - m.sol_bmc(l, i));
  m.sol_hsc(l, i) = oc - m.sol_bmc(l, i) - m.sol_hpc(l, i);
  m.sol_hpn(l, i) = m.sol_hpc(l, i) * cn;
  m.sol_hsn(l, i) = m.sol_hsc(l, i) * cn;

  // Half of the residue is metabolic and half structural litter.
  m.sol_lm(l, i) = 0.5f * m.sol_rsd(l, i);
  m.sol_ls(l, i) = m.sol_lm(l, i);
  m.sol_lsl(l, i) = 0.8f * m.sol_ls(l, i);
  m.sol_lmc(l, i) = 0.42f * m.sol_lm(l, i);
  m.sol_lmn(l, i) = 0.1f * m.sol_lmc(l, i);
  m.sol_lsc(l, i) = 0.42f * m.sol_ls(l, i);
  m.sol_lslc(l, i) = 0.8f * m.sol_lsc(l, i);
  m.sol_lslnc(l, i) = 0.2f * m.sol_lsc(l, i);
  m.sol_lsn(l, i) = m.sol_lsc(l, i) / 150;
  m.sol_woc(l, i) = oc + m.sol_lmc(l, i) + m.sol_lsc(l, i);

  // The humus nitrogen of the model's two humus pools.
  m.sol_orgn(l, i) = m.sol_hpn(l, i);
  m.sol_aorgn(l, i) = m.sol_hsn(l, i);
}

}  // namespace

void soil_chem(Model& m) {
  const int i = m.i;
  const int n = m.sol_nly(i);

  // Deep layers without carbon take that of the layer above, decreasing
  // with depth below the second layer.
  if (n > 2 && m.sol_cbn(3, i) <= 0) {
    for (int l = 3; l <= n; ++l)
      if (m.sol_cbn(l, i) == 0)
        m.sol_cbn(l, i) = m.sol_cbn(l - 1, i) * std::exp(-0.001f * (m.sol_z(l, i) - m.sol_z(2, i)));
  }

  m.cmup_kgh(i) = 0;
  m.cmtot_kgh(i) = 0;
  for (int l = 1; l <= n; ++l) {
    const real c = fine_earth(m, l, i) * m.sol_cbn(l, i) / 100;
    if (l == 1) m.cmup_kgh(i) = c;
    m.cmtot_kgh(i) += c;
  }

  // The initial concentration of the top layer holds through the profile.
  if (m.hrupest(i) == 1) {
    const int listed = std::min<int>(m.npmx, static_cast<int>(m.npno.extent(1)));
    for (int k = 1; k <= listed; ++k) {
      const int number = m.npno(k);
      if (number <= 0) continue;
      const real c0 = m.sol_pst(k, i, 1);
      for (int l = 1; l <= n; ++l) {
        const real w = thickness(m, l, i) * m.sol_bd(l, i) / 100;
        m.sol_kp(k, i, l) = m.sol_cbn(l, i) * m.skoc(number) / 100;
        m.sol_pst(k, i, l) = w * c0;
      }
    }
  }

  m.sol_fop(1, i) = 0.001f * m.sol_rsd(1, i);
  m.sol_fon(1, i) = 0.0055f * m.sol_rsd(1, i);
  m.sol_cov(i) = m.sol_rsd(1, i);

  real no3 = 0, minp = 0, orgp = 0;
  for (int l = 1; l <= n; ++l) {
    // mg/kg times w gives kg/ha.
    const real w = thickness(m, l, i) * m.sol_bd(l, i) / 100;
    m.conv_wt(l, i) = 1e6f * w;

    if (m.sol_no3(l, i) <= 0) m.sol_no3(l, i) = 7 * std::exp(-m.sol_z(l, i) / 1000);
    m.sol_no3(l, i) *= w;

    // Humus nitrogen, from the carbon at a C:N ratio of 14 when not given.
    const real humus_n = m.sol_orgn(l, i) > kNotGiven ? m.sol_orgn(l, i) * w : m.sol_cbn(l, i) / 14 * 10000 * w;
    m.sol_aorgn(l, i) = m.nactfr * humus_n;
    m.sol_orgn(l, i) = (1 - m.nactfr) * humus_n;

    m.sol_orgp(l, i) = m.sol_orgp(l, i) > kNotGiven ? m.sol_orgp(l, i) * w : 0.125f * m.sol_orgn(l, i);
    m.sol_solp(l, i) = m.sol_solp(l, i) > kNotGiven ? m.sol_solp(l, i) * w : 5 * w;

    // Mineral phosphorus in equilibrium with the solution.
    const real p = m.sol_solp(l, i);
    if (m.sol_p_model != 0) {
      m.sol_actp(l, i) = p * (1 - m.psp(i)) / m.psp(i);
      m.sol_stap(l, i) = 4 * m.sol_actp(l, i);
    } else {
      if (m.sol_clay(l, i) > 0) {
        m.psp(i) = 0.001f * (p / w) - 0.045f * std::log(m.sol_clay(l, i)) - 0.035f * m.sol_cbn(l, i) + 0.43f;
        m.psp(i) = std::clamp(m.psp(i), 0.05f, 0.9f);
      } else {
        m.psp(i) = 0.4f;
      }
      m.sol_actp(l, i) = p * (1 - m.psp(i)) / m.psp(i);
      const real ratio = std::clamp(25.044f * std::pow((m.sol_actp(l, i) + p) / w, -0.3833f), 1.0f, 7.0f);
      m.sol_stap(l, i) = (m.sol_actp(l, i) + p) * ratio;
    }

    no3 += m.sol_no3(l, i);
    minp += m.sol_actp(l, i) + m.sol_solp(l, i) + m.sol_stap(l, i);
    orgp += m.sol_orgp(l, i) + m.sol_fop(l, i);
  }

  // The organic nitrogen joins the starting totals once the soil's
  // physical properties are set (post_input_init).
  if (m.da_km > 0) {
    const real share = m.hru_km(i) / m.da_km;
    m.basno3i += no3 * share;
    m.basminpi += minp * share;
    m.basorgpi += orgp * share;
  }

  if (m.czenk == 2) {
    if (m.rsdin(i) > 0) m.sol_rsd(1, i) = m.rsdin(i);
    for (int l = 1; l <= n; ++l) carbon_pools(m, l, i);
    // The top layer's fresh organic nitrogen is its own litter's.
    if (n > 0) m.sol_fon(1, i) = m.sol_lmn(1, i) + m.sol_lsn(1, i);
  }
}

}  // namespace ws

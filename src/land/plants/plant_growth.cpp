// Daily plant growth: ground cover, heat units, temperature stress,
// biomass from intercepted radiation, the leaf-area curve, canopy height,
// root fraction, harvest index and the season's stress days.
#include <algorithm>
#include <cmath>

#include "land/hru_chain.h"
#include "land/plants/plants.h"
#include "state/model.h"

namespace ws {
namespace {

constexpr integer kTree = 7;
// CO2 concentration (ppmv) at which the plant's radiation-use efficiency is given.
constexpr real kBaseCo2 = 330;

// Radiation-use efficiency of the day: raised by CO2 above the base
// concentration, lowered by a vapour-pressure deficit above 1 kPa.
real radiation_use_efficiency(const Model& m, integer p, real co2, real vpd) {
  real beadj = co2 > kBaseCo2 ? 100 * co2 / (co2 + std::exp(m.wac21(p) - co2 * m.wac22(p))) : m.bio_e(p);
  if (vpd > 1) beadj = std::max(beadj - m.wavp(p) * (vpd - 1), 0.27f * m.bio_e(p));
  return beadj;
}

void add_stress_days(Model& m, integer j) {
  m.strsw_sum(j) += 1 - m.strsw(j);
  m.strstmp_sum(j) += 1 - m.strstmp(j);
  m.strsn_sum(j) += 1 - m.strsn(j);
  m.strsp_sum(j) += 1 - m.strsp(j);
  m.strsa_sum(j) += 1 - m.strsa(j);
  if (m.curyr > m.nyskip) {
    const real fr = m.hru_dafr(j);
    m.wshd_wstrs += (1 - m.strsw(j)) * fr;
    m.wshd_tstrs += (1 - m.strstmp(j)) * fr;
    m.wshd_nstrs += (1 - m.strsn(j)) * fr;
    m.wshd_pstrs += (1 - m.strsp(j)) * fr;
    m.wshd_astrs += (1 - m.strsa(j)) * fr;
  }
}

}  // namespace

void tstr(Model& m) {
  const integer j = m.ihru;
  const integer p = m.idplt(j);
  const real t = m.tmpav(j);
  const real tbase = m.t_base(p), topt = m.t_opt(p);
  real tgx = t - tbase;
  if (tgx <= 0) {
    m.strstmp(j) = 0;
  } else {
    // Above the optimum the stress mirrors the curve below it.
    if (t > topt) tgx = 2 * topt - tbase - t;
    const real rto = (topt - t) / (tgx + 1e-6f);
    const real r2 = rto * rto;
    m.strstmp(j) = r2 <= 200 && tgx > 0 ? std::exp(-0.1054f * r2) : 0.0f;
  }
  // A night far colder than the year's mean stops growth.
  if (m.tmn(j) <= m.tmp_an(m.hru_sub(j)) - 15) m.strstmp(j) = 0;
}

void grow(Model& m) {
  const integer j = m.ihru;
  const integer p = m.idplt(j);
  if (m.idorm(j) == 1) return;

  const real delg = m.phu_plt(j) > 0.1f ? std::max(0.0f, (m.tmpav(j) - m.t_base(p)) / m.phu_plt(j)) : 0.0f;
  m.phuacc(j) += delg;

  if (m.phuacc(j) > 1) {
    // Past maturity only the leaves of a plant that declines late keep falling.
    if (m.dlai(p) > 1 && m.phuacc(j) > m.dlai(p)) {
      m.laiday(j) = m.olai(j) * (1 - (m.phuacc(j) - m.dlai(p)) / (1.2f - m.dlai(p)));
      if (m.laiday(j) < 0) m.laiday(j) = 0;
    }
    return;
  }

  tstr(m);
  const real par = 0.5f * m.hru_ra(j) * (1 - std::exp(-m.ext_coef(p) * (m.laiday(j) + 0.05f)));
  const real beadj = radiation_use_efficiency(m, p, m.co2(m.hru_sub(j)), m.vpd);
  m.bioday = std::max(0.0f, beadj * par);

  if (std::min({m.strsw(j), m.strstmp(j), m.strsa(j)}) > 0) {
    nup(m);
    npup(m);
  } else {
    m.strsn(j) = 1;
    m.strsp(j) = 1;
  }
  if (m.idc(p) >= 4 && m.idc(p) <= 7 && m.auto_nstrs(j) > 0) anfert(m);

  real reg = std::clamp(std::min({m.strsw(j), m.strstmp(j), m.strsn(j), m.strsp(j), m.strsa(j)}), 0.0f, 1.0f);
  // A biomass target overrides the stresses: growth slows towards it.
  if (m.bio_targ(j) > 0.01f) {
    m.bioday = m.bioday * (m.bio_targ(j) - m.bio_ms(j)) / m.bio_targ(j);
    reg = 1;
  }
  m.bio_ms(j) += m.bioday * reg;

  // A young tree stand grows towards the biomass of its age.
  real rto = 1;
  if (m.idc(p) == kTree && m.igrotree(j) == 0 && m.mat_yrs(p) >= 1) {
    rto = static_cast<real>(m.curyr_mat(j)) / static_cast<real>(m.mat_yrs(p));
    m.bio_ms(j) = std::min(m.bio_ms(j), rto * m.bmx_trees(p));
  }
  if (m.bio_ms(j) < 0) m.bio_ms(j) = 0;
  if (m.czenk == 2) m.nppc_d(j) += 0.42f * m.bioday * reg;

  m.rwt(j) = m.rsr1(p) - (m.rsr1(p) - m.rsr2(p)) * m.phuacc(j);

  const real phu = m.phuacc(j);
  const real f = phu / (phu + std::exp(m.leaf1(p) - m.leaf2(p) * phu));
  const real ff = f - m.laimxfr(j);
  m.laimxfr(j) = f;
  m.cht(j) = m.idc(p) == kTree ? rto * m.chtmx(p) : std::sqrt(f) * m.chtmx(p);

  if (phu <= m.dlai(p)) {
    const real laimax = m.idc(p) == kTree ? rto * m.blai(p) : m.blai(p);
    if (m.laiday(j) > laimax) m.laiday(j) = laimax;
    const real deltalai = ff * laimax * (1 - std::exp(5 * (m.laiday(j) - laimax))) * std::sqrt(reg);
    m.laiday(j) = std::min(laimax, m.laiday(j) + deltalai);
    m.olai(j) = m.laiday(j);
    m.lai_yrmx(j) = std::max(m.lai_yrmx(j), m.laiday(j));
  } else {
    // After the decline point the leaves fall linearly to nothing at maturity.
    m.laiday(j) = m.olai(j) * (1 - phu) / (1 - m.dlai(p));
  }
  if (m.laiday(j) < m.alai_min(p)) m.laiday(j) = m.alai_min(p);

  if (phu > 0.5f && phu < m.dlai(p)) {
    m.plt_et(j) += m.ep_day + m.es_day;
    m.plt_pet(j) += m.pet_day;
  }
  m.hvstiadj(j) = m.hvsti(p) * 100 * phu / (100 * phu + std::exp(11.1f - 10 * phu));
  add_stress_days(m, j);
}

void plantmod(Model& m) {
  const integer j = m.ihru;
  m.sol_cov(j) = std::max(0.0f, 0.8f * m.bio_ms(j) + m.sol_rsd(1, j));
  if (m.igro(j) != 1 || !plant_exists(m, m.idplt(j))) return;
  swu(m);
  grow(m);
}

}  // namespace ws

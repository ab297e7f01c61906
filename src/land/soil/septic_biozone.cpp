// Septic biozone: the soil layer that takes an on-site system's effluent.
// A bacterial biomass grows on the effluent's BOD and clogs the pores with
// plaque; BOD and fecal coliform decay, ammonium is nitrified and nitrate
// denitrified, and phosphorus sorbs to the soil below the biozone.  When
// the clogging closes the gap between saturation and field capacity the
// system fails; after its set days of surfacing effluent it is restored.
#include <algorithm>
#include <cmath>

#include "common/items.h"
#include "land/hru_chain.h"
#include "land/soil/soil.h"
#include "state/model.h"

namespace ws {
namespace {

// Fraction removed by a first-order process of argument x; the BOD decay
// levels off at its value at x = 4.
double decayed(double x) { return x > 0 ? 1 - std::exp(-x) : 0.0; }
double bod_decayed(double x) {
  if (x <= 0) return 0;
  if (x <= 4) return 1 - std::exp(-x);
  // 1 - exp(-4)
  return 0.9816843611112658;
}

// A failing system counts the days its effluent surfaces; once it has
// failed long enough the biozone is restored as new.
void failing_day(Model& m, integer j, integer k) {
  if (m.sep_tsincefail(j) > 0) ++m.sep_tsincefail(j);
  if (m.sep_tsincefail(j) < m.isep_tfail(j)) return;
  m.isep_opt(j) = 1;
  m.sol_ul(k, j) = (m.sol_por(k, j) - m.sol_wp(k, j)) * m.bz_thk(j);
  m.sol_fc(k, j) = (m.sol_up(k, j) - m.sol_wp(k, j)) * m.bz_thk(j);
  for (Array<real, 2>* p : {&m.sol_no3, &m.sol_nh3, &m.sol_orgp, &m.sol_solp, &m.sol_fop, &m.sol_actp}) (*p)(k, j) = 0;
  // The humus nitrogen goes as well, from the pools of the carbon model
  // in use.
  add_organic_n(m, k, j, -organic_n_held(m, k, j).humus, 0);
  m.sep_tsincefail(j) = 0;
  m.biom(j) = 0;
  m.plqm(j) = 0;
  m.bio_bod(j) = 0;
  m.fcoli(j) = 0;
}

// The day's effluent loads over the watershed (kg/ha of the watershed):
// depth / 100 x concentration, as the effluent enters the biozone.
void effluent_sums(Model& m, integer j) {
  const integer t = m.isep_typ(j);
  const real xx = septic_inflow(m, j) / 100 * m.hru_dafr(j);
  const real orgn = 0.5f * m.sptorgnconcs(t) * xx;
  const real orgp = 0.5f * m.sptorgps(t) * xx;
  m.wshd_sepno3 += (m.sptno3concs(t) + m.sptno2concs(t)) * xx;
  m.wshd_sepnh3 += m.sptnh4concs(t) * xx;
  m.wshd_seporgn += orgn;
  m.wshd_sepfon += orgn;
  m.wshd_seporgp += orgp;
  m.wshd_sepfop += orgp;
  m.wshd_sepsolp += m.sptminps(t) * xx;
  m.wshd_sepbod += m.sptbodconcs(t) * xx;
}

}  // namespace

void add_organic_n(Model& m, integer l, integer j, real humus, real fresh) {
  switch (m.czenk) {
    case 1: {
      // The humus nitrogen is a content (percent of the soil mass).
      const real mass = layer_soil_mass(m, l, j);
      const real n = std::max(0.0f, m.sol_n(l, j) / 100 * mass + humus);
      m.sol_n(l, j) = 100 * n / mass;
      m.sol_orgn(l, j) = n;
      m.sol_fon(l, j) = std::max(0.0f, m.sol_fon(l, j) + fresh);
      break;
    }
    case 2:
      m.sol_hpn(l, j) = std::max(0.0f, m.sol_hpn(l, j) + humus);
      m.sol_lmn(l, j) = std::max(0.0f, m.sol_lmn(l, j) + fresh);
      m.sol_orgn(l, j) = m.sol_hpn(l, j);
      m.sol_fon(l, j) = m.sol_lmn(l, j) + m.sol_lsn(l, j);
      break;
    default:
      m.sol_orgn(l, j) += humus;
      m.sol_fon(l, j) += fresh;
      break;
  }
}

OrganicN organic_n_held(const Model& m, integer l, integer j) {
  switch (m.czenk) {
    case 1:
      return {m.sol_n(l, j) / 100 * layer_soil_mass(m, l, j), m.sol_fon(l, j)};
    case 2:
      return {m.sol_hpn(l, j), m.sol_lmn(l, j)};
    default:
      return {m.sol_orgn(l, j), m.sol_fon(l, j)};
  }
}

real septic_inflow(const Model& m, integer j) {
  if (m.sep_den(j) <= 0) return m.qstemm(j);
  const real share = std::min(1.0f, m.bz_area(j) * static_cast<real>(m.sep_den(j)) / 10000);
  return m.qstemm(j) * share;
}

void biozone(Model& m) {
  const integer j = m.ihru;
  const integer k = m.i_sep(j);
  const integer nly = m.sol_nly(j);
  const integer t = m.isep_typ(j);
  // The effluent of today entered the soil with the percolation (its
  // depth is summed there); its loads are summed here.
  effluent_sums(m, j);
  if (m.isep_opt(j) == 2) {
    failing_day(m, j, k);
    return;
  }

  const double a = m.hru_ha(j);
  const double ctmp = std::pow(static_cast<double>(m.thbact), m.sol_tmp(k, j) - 20.0);
  const double qout = m.bz_perc(j) * a * 10;
  const double inflow = septic_inflow(m, j);
  const double qin = inflow * a * 10;
  const double above = k > 1 ? m.sol_prk(k - 1, j) : 0.0;
  const double hvol = (above + m.sol_st(k, j) + inflow) * a * 10;
  const real nh3_begin = m.sol_nh3(k, j);
  const real no3_begin = m.sol_no3(k, j);
  const real solp_begin = m.sol_solp(k, j);
  const double st = m.sol_st(k, j);
  const double por = m.sol_por(k, j);
  const double bio_bd = m.bio_bd(j);

  double bodi = m.bio_bod(j) * a / hvol * 1000;

  // Clogging: the new biomass raises field capacity, the plaque lowers
  // saturation; when they meet the system fails.
  const double gap = std::max(0.0, static_cast<double>(m.sol_ul(k, j)) - m.sol_fc(k, j));
  m.sol_fc(k, j) = static_cast<real>(m.sol_fc(k, j) +
                                     m.coeff_fc1(j) * std::pow(gap, m.coeff_fc2(j)) * m.rbiom(j) / (bio_bd * 10));
  m.sol_ul(k, j) = static_cast<real>(m.bz_thk(j) * por - m.plqm(j) / (bio_bd * 10));
  if (m.sol_fc(k, j) >= m.sol_ul(k, j)) {
    m.sol_ul(k, j) = m.sol_fc(k, j);
    m.isep_opt(j) = 2;
    m.failyr(j) = static_cast<real>(m.iida / 365.0 + m.curyr - 1);
  }

  // Biomass losses and plaque.
  const double biom = m.biom(j);
  const double rmort = m.coeff_mrt(j) * ctmp * biom;
  const double rrsp = m.coeff_rsp(j) * ctmp * biom;
  const double rslg = m.coeff_slg1(j) * std::pow(static_cast<double>(m.bz_perc(j)), m.coeff_slg2(j)) * biom;
  const double rplqm = std::max(0.0, m.coeff_plq(j) * qin * m.spttssconcs(t) / (a * 1000) + rmort - rslg);
  m.plqm(j) = static_cast<real>(m.plqm(j) + rplqm);

  // Share of the water already held, and the biomass density.
  const double rtof = 10 * st * a / (qin + 10 * st * a);
  const double xx = biom * a / (m.bz_thk(j) * a * 10 * por);

  // BOD and fecal coliform decay.
  bodi *= 1 - bod_decayed(m.coeff_bod_dc(j) * xx);
  m.bio_bod(j) = static_cast<real>(10 * st * bodi / 1000);
  const double fc_mixed = m.sptfcolis(t) * (1 - rtof) + m.fcoli(j) * rtof;
  m.fcoli(j) = static_cast<real>(fc_mixed * (1 - decayed(m.coeff_fecal(j) * xx)));

  // Nitrification; part of the ammonium left moves down with the water.
  // Below a biozone in the bottom layer it leaves the profile with the
  // percolation into the aquifer.
  const double rnit = decayed(m.coeff_nitr(j) * xx) * m.sol_nh3(k, j);
  const double n_left = m.sol_nh3(k, j) - rnit;
  const double nperc = std::min(0.2 * qout / hvol * n_left, 0.5 * n_left);
  if (k < nly) {
    m.sol_nh3(k + 1, j) = static_cast<real>(m.sol_nh3(k + 1, j) + nperc);
  } else {
    m.percn(j) = static_cast<real>(m.percn(j) + nperc);
  }
  m.sol_nh3(k, j) = static_cast<real>(n_left - nperc);

  // Denitrification of the nitrate with what was nitrified.
  const double no3 = m.sol_no3(k, j) + rnit;
  const double rdenit = decayed(m.coeff_denitr(j) * xx) * no3;
  m.sol_no3(k, j) = static_cast<real>(no3 - rdenit);

  // Phosphorus: sorption onto the soil below the biozone top, then
  // leaching of the solution with the percolating water.
  const double v = (1 - por) * (m.sol_z(nly, j) - m.bz_z(j)) * a * 10;
  double solpconc = a * solp_begin / hvol * 1000;
  const double capacity = std::min(m.coeff_pdistrb(j) * solpconc, static_cast<double>(m.coeff_psorpmax(j)));
  if (a * solp_begin < capacity * 0.0016 * v) {
    const double p = static_cast<double>(solp_begin) + m.sol_actp(k, j);
    const double share = std::min(
        static_cast<double>(solp_begin),
        ((a * p * 1000 / (v * 1.6)) * m.coeff_solpslp(j) + m.coeff_solpintc(j)) * 0.0016 * v / a);
    m.sol_actp(k, j) = static_cast<real>(p - share);
    m.sol_solp(k, j) = static_cast<real>(share);
    solpconc = a * share / hvol * 1000;
  }
  // Never more than the layer holds.
  const double plch = std::min(qout * solpconc / a * 0.001, std::max(0.0, static_cast<double>(m.sol_solp(k, j))));
  m.sol_solp(k, j) = static_cast<real>(m.sol_solp(k, j) - plch);
  if (k < nly) {
    m.sol_solp(k + 1, j) = static_cast<real>(m.sol_solp(k + 1, j) + plch);
  } else if (m.curyr > m.nyskip) {
    m.wshd_plch = static_cast<real>(m.wshd_plch + plch * m.hru_dafr(j));
  }

  // Biomass growth on the BOD taken up.
  const double rbiom = std::max(
      1e-6, m.coeff_bod_conv(j) * ctmp * (qin * m.sptbodconcs(t) - qout * bodi) / (a * 1000) - (rrsp + rmort + rslg));
  m.rbiom(j) = static_cast<real>(rbiom);
  m.biom(j) = static_cast<real>(biom + rbiom);

  if (m.curyr > m.nyskip) {
    m.wshd_nitn = static_cast<real>(m.wshd_nitn + rnit * m.hru_dafr(j));
    m.wshd_dnit = static_cast<real>(m.wshd_dnit + rdenit * m.hru_dafr(j));
    m.wdntl = static_cast<real>(m.wdntl + rdenit);
    const real line[17] = {m.precipday,
                           static_cast<real>(qout),
                           m.sol_ul(k, j),
                           m.sol_st(k, j),
                           m.sol_fc(k, j),
                           nh3_begin,
                           nh3_begin,
                           m.sol_nh3(k, j),
                           no3_begin,
                           no3_begin,
                           m.sol_no3(k, j),
                           static_cast<real>(rnit),
                           static_cast<real>(rdenit),
                           solp_begin,
                           solp_begin,
                           m.sol_solp(k, j),
                           static_cast<real>(solpconc)};
    if (m.io.septic_out.is_open()) m.io.septic_out.write("(3i5,50es15.4)", j, m.iyr, m.iida, items(line, 17));
  }
}

}  // namespace ws

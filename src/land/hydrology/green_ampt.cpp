// Infiltration-excess runoff of the sub-daily steps by the Green-Ampt
// equation: the rain of each step that the soil cannot take in at its
// current infiltration capacity runs off.  A day with more than 12 mm of
// rain leaves the soil wet for the next runoff day.
#include <cmath>

#include "land/hydrology/hydrology.h"
#include "state/model.h"

namespace ws {
namespace {

// Cumulative infiltration at the end of a step that starts at f0 (mm): the
// implicit Green-Ampt equation F = f0 + K dt + psi ln((F + psi) / (f0 + psi))
// solved by repeated substitution to within 0.001 mm.
double green_ampt_infiltration(double f0, double k_dt, double psidt) {
  if (!(psidt > 0)) return f0 + k_dt;  // no suction: the conductivity alone
  double tst = k_dt;
  double f1 = tst;
  for (int n = 0; n < 1000; ++n) {
    f1 = f0 + k_dt + psidt * std::log((tst + psidt) / (f0 + psidt));
    if (std::fabs(f1 - tst) <= 0.001) break;
    tst = f1;
  }
  return f1;
}

}  // namespace

void surq_greenampt(Model& m) {
  const integer j = m.ihru;
  const integer n = m.nstep;
  if (n <= 0) return;
  const double dt_h = static_cast<double>(m.idt) / 60.0;  // step length (h)

  // Effective conductivity of the surface, lowered by the curve number.
  double adj_hc =
      56.82 * std::pow(static_cast<double>(m.sol_k(1, j)), 0.286) / (1 + 0.051 * std::exp(0.062 * m.cnday(j))) - 2;
  if (adj_hc <= 0) adj_hc = 0.001;

  // Moisture deficit of the wetting front and the rate of the first step.
  double dthet = 0, rate = 0;
  if (m.swtrg(j) == 1) {
    m.swtrg(j) = 0;
    dthet = 0.001 * m.sol_por(1, j) * 0.95;
    rate = m.newrti(j);
    m.newrti(j) = 0;
  } else {
    double soilw = m.sol_sw(j);
    if (m.sol_sw(j) >= m.sol_sumfc(j)) soilw = 0.999 * m.sol_sumfc(j);
    dthet = (1 - soilw / m.sol_sumfc(j)) * m.sol_por(1, j) * 0.95;
    rate = 2000;
  }
  const double psidt = dthet * m.wfsh(j);

  const bool urban = m.iurban(j) >= 1;
  const double fcimp = urban ? m.fcimp(m.urblu(j)) : 0;

  // Running values at the start of step k: cumulative rain, infiltration
  // and runoff, and the infiltration rate and rain intensity of the step.
  double cumr = 0, cuminf = 0, excum = 0;
  double rintns = 60.0 * m.precipdt(2) / m.idt;
  double rate_last_step = rate;
  for (integer k = 1; k <= n; ++k) {
    rate_last_step = rate;
    const double cumr_next = cumr + m.precipdt(k + 1);
    const double rintns_next = k < n ? 60.0 * m.precipdt(k + 2) / m.idt : 0.0;
    double step_runoff = m.hhqday(k);
    double cuminf_next = 0, excum_next = 0;
    if (rate >= rintns) {
      // The soil takes in all the rain of the step.
      cuminf_next = cuminf + rintns * dt_h;
      excum_next = std::fmax(0.0, excum);
    } else {
      cuminf_next = green_ampt_infiltration(cuminf, adj_hc * dt_h, psidt);
      excum_next = cumr_next - cuminf_next;
      step_runoff = std::fmax(0.0, excum_next - excum);
    }
    m.hhqday(k) = static_cast<real>(step_runoff);
    if (urban) {
      m.hhqday(k) = static_cast<real>(step_runoff * (1 - fcimp));
      m.ubnrunoff(k) = static_cast<real>(std::fmax(0.0, (m.precipdt(k + 1) - m.abstinit) * fcimp));
    }
    m.surfq(j) += m.hhqday(k) + m.ubnrunoff(k);
    rate = adj_hc * (psidt / (cuminf_next + 1e-6) + 1);
    cumr = cumr_next;
    cuminf = cuminf_next;
    excum = excum_next;
    rintns = rintns_next;
  }

  // A wet day leaves the next runoff day starting wet, at the rate of the last step.
  double rain = 0;
  for (long e = 1; e <= m.precipdt.extent(1); ++e) rain += m.precipdt(e);
  if (rain > 12) {
    m.swtrg(j) = 1;
    m.newrti(j) = static_cast<real>(rate_last_step);
  }
}

}  // namespace ws

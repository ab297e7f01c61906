// The groundwater file: the HRU's initial aquifer storages, recession, delay, revap and recharge
// parameters and an optional tail of water-table and nutrient values, turned into the daily
// exponential factors of the aquifer routines.
#include <cmath>

#include "common/text_input.h"
#include "input/subbasin_readers.h"
#include "input/value_checks.h"
#include "state/model.h"

namespace ws {

void readgw(Model& m) {
  TextReader& in = m.io.hru_gw;
  const int j = m.ihru;

  in.skip();
  in.free(m.shallst(j));
  in.free(m.deepst(j));
  in.free(m.delay(j));
  in.free(m.alpha_bf(j));
  in.free(m.gwqmn(j));
  in.free(m.gw_revap(j));
  in.free(m.revapmn(j));
  in.free(m.rchrg_dp(j));
  require_value(in, m.rchrg_dp(j) >= 0 && m.rchrg_dp(j) <= 1, m.rchrg_dp(j),
                "the fraction of recharge to the deep aquifer must lie between 0 and 1");

  real hlife_ngw = 0;
  in.free_opt(m.gwht(j));
  in.free_opt(m.gw_spyld(j));
  in.free_opt(m.shallst_n(j));
  in.free_opt(m.gwminp(j));
  in.free_opt(hlife_ngw);
  in.free_opt(m.lat_orgn(j));
  in.free_opt(m.lat_orgp(j));
  in.free_opt(m.alpha_bf_d(j));
  require_value(in, m.alpha_bf_d(j) >= 0, m.alpha_bf_d(j), "a negative deep-aquifer recession constant");

  if (hlife_ngw <= 0) hlife_ngw = m.hlife_ngw_bsn;
  if (m.deepst(j) <= 0) m.deepst(j) = 1000;
  // Nitrate decays in the shallow aquifer with its half-life, a year when none is given.
  // 0.998103 = exp(-0.693 / 365)
  m.gw_nloss(j) = hlife_ngw <= 0 ? 0.998103f : std::exp(-0.693f / hlife_ngw);
  if (m.lat_orgn(j) <= 1e-6f) m.lat_orgn(j) = 0;
  if (m.lat_orgp(j) <= 1e-6f) m.lat_orgp(j) = 0;
  m.alpha_bfe(j) = std::exp(-m.alpha_bf(j));
  if (m.delay(j) < 0.1f) {
    m.delay(j) = 0.1f;
    // exp(-1 / (0.1 + 1e-6)) in double precision, rounded to single (the
    // single-precision expression below gives 1 ulp more)
    m.gw_delaye(j) = 4.540447e-05f;
  } else {
    m.gw_delaye(j) = std::exp(-1 / (m.delay(j) + 1e-6f));
  }
  m.shallst_n(j) = m.shallst(j) * m.shallst_n(j) / 100;
  m.alpha_bfe_d(j) = std::exp(-m.alpha_bf_d(j));
  // The subbasin's channel revap coefficient is that of its HRU read last.
  m.ch_revap(m.i) = m.gw_revap(j);
  in.close();
}

}  // namespace ws

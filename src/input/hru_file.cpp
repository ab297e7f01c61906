// The HRU file: the HRU's share of its subbasin, its topography and lateral flow, and an optional
// tail of canopy, residue, pothole, impervious-layer, carbon and nutrient parameters, with the
// HRU's own values of basin parameters.
#include <cmath>

#include "common/text_input.h"
#include "input/hru_file_checks.h"
#include "input/subbasin_readers.h"
#include "input/value_checks.h"
#include "state/model.h"

namespace ws {
namespace {

// A value of 0 or less is not given: the fallback stands.
void default_if_unset(real& v, real fallback) {
  if (v <= 0) v = fallback;
}

}  // namespace

void readhru(Model& m) {
  TextReader& in = m.io.hru_hru;
  const int j = m.ihru;

  in.skip();
  in.free(m.hru_fr(j));
  require_hru_fraction(in, m.hru_fr(j));
  in.free(m.slsubbsn(j));
  in.free(m.hru_slp(j));
  in.free(m.ov_n(j));
  require_value(in, m.ov_n(j) >= 0, m.ov_n(j), "a negative Manning's n of overland flow");
  require_value(in, m.ov_n(j) <= 1, m.ov_n(j), "a Manning's n of overland flow above 1, rougher than any surface");
  in.free(m.lat_ttime(j));
  in.free(m.lat_sed(j));
  in.free(m.slsoil(j));

  // From here on the file may end at any line; a value not given keeps what the record holds.
  real escohru = 0, epcohru = 0;
  real unused = 0;  // floodplain and riparian fractions
  in.free_opt(m.canmx(j));
  in.free_opt(escohru);
  in.free_opt(epcohru);
  in.free_opt(m.rsdin(j));
  in.free_opt(m.erorgn(j));
  in.free_opt(m.erorgp(j));
  in.free_opt(m.pot_fr(j));
  in.free_opt(unused);
  in.free_opt(unused);
  in.skip_opt();
  in.free_opt(m.pot_tilemm(j));
  in.free_opt(m.pot_volxmm(j));
  in.free_opt(m.pot_volmm(j));
  in.free_opt(m.pot_nsed(j));
  in.free_opt(m.pot_no3l(j));
  in.free_opt(m.dep_imp(j));
  in.skip_opt();
  in.skip_opt();
  in.skip_opt();
  in.free_opt(m.evpot(j));
  in.free_opt(m.dis_stream(j));
  in.free_opt(m.cf(j));
  in.free_opt(m.cfh(j));
  in.free_opt(m.cfdec(j));
  in.free_opt(m.sed_con(j));
  in.free_opt(m.orgn_con(j));
  in.free_opt(m.orgp_con(j));
  in.free_opt(m.soln_con(j));
  in.free_opt(m.solp_con(j));
  in.free_opt(m.pot_solpl(j));
  in.free_opt(m.pot_k(j));
  real n_reduc = 0, n_lag = 0, n_ln = 0, n_lnco = 0;  // nitrogen parameters no process uses
  in.free_opt(n_reduc);
  in.free_opt(n_lag);
  in.free_opt(n_ln);
  in.free_opt(n_lnco);
  in.free_opt(m.surlag(j));
  in.free_opt(m.r2adj(j));
  in.free_opt(m.cmn(j));
  in.free_opt(m.cdn(j));
  in.free_opt(m.nperco(j));
  in.free_opt(m.phoskd(j));
  in.free_opt(m.psp(j));
  in.free_opt(m.sdnco(j));

  if (escohru > 0.0001f) m.esco(j) = escohru;
  if (epcohru > 0.0001f) m.epco(j) = epcohru;

  default_if_unset(m.dep_imp(j), m.depimp_bsn);
  default_if_unset(m.surlag(j), m.surlag_bsn);
  default_if_unset(m.cdn(j), m.cdn_bsn);
  default_if_unset(m.nperco(j), m.nperco_bsn);
  default_if_unset(m.cmn(j), m.cmn_bsn);
  default_if_unset(m.phoskd(j), m.phoskd_bsn);
  default_if_unset(m.psp(j), m.psp_bsn);
  default_if_unset(m.sdnco(j), m.sdnco_bsn);
  default_if_unset(m.r2adj(j), m.r2adj_bsn);

  default_if_unset(m.hru_fr(j), 1e-7f);
  default_if_unset(m.slsubbsn(j), 50);
  if (m.hru_slp(j) <= 0.0001f) m.hru_slp(j) = 0.0001f;
  if (m.hru_slp(j) >= 1) m.hru_slp(j) = 1;
  default_if_unset(m.slsoil(j), m.slsubbsn(j));

  default_if_unset(m.esco(j), 0.95f);
  if (m.epco(j) <= 0 || m.epco(j) > 1) m.epco(j) = 1.0f;

  default_if_unset(m.evpot(j), 0.5f);
  default_if_unset(m.dis_stream(j), 35);
  default_if_unset(m.cf(j), 1.0f);
  default_if_unset(m.cfh(j), 1.0f);
  default_if_unset(m.cfdec(j), 0.055f);

  // USLE topographic factor of the slope length and steepness.
  const real s = m.hru_slp(j);
  const real xm = 0.6f * (1 - std::exp(-35.835f * s));
  const real sin_t = std::sin(std::atan(s));
  m.usle_ls(j) = std::pow(m.slsubbsn(j) / 22.128f, xm) * (65.41f * sin_t * sin_t + 4.56f * sin_t + 0.065f);

  m.hru_km(j) = m.hru_fr(j) * m.sub_km(m.i);
  m.hru_ha(j) = 100 * m.hru_km(j);
  m.lat_sed(j) *= 0.001f;

  // The pothole starts with the sediment of its initial water, all of it clay.
  m.pot_vol(j) = m.pot_volmm(j);
  m.pot_sed(j) = m.pot_volmm(j) * 10 * m.hru_ha(j) / 1000000 * m.pot_nsed(j);
  m.pot_cla(j) = m.pot_sed(j);
  m.pot_san(j) = 0;
  m.pot_sil(j) = 0;
  m.pot_sag(j) = 0;
  m.pot_lag(j) = 0;
  in.close();
}

}  // namespace ws

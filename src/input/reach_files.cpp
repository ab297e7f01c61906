// Reach file and reach water-quality file of a route command: the main
// channel's geometry, hydraulics and erodibility, and the rate constants of
// the in-stream water-quality and pesticide processes.
//
// The reach file's first eight lines are required; every later line and
// the whole water-quality file may be missing, and what they leave unset
// takes its default.  A channel without bankfull width or depth and a
// sediment routing method the routing does not know are rejected here,
// with the file, the line and the value, rather than leaving a reach that
// routes no water or no sediment.
#include <charconv>
#include <cmath>
#include <string>

#include "common/input_error.h"
#include "common/items.h"
#include "common/text_input.h"
#include "input/input.h"
#include "state/model.h"

namespace ws {

namespace {

// Highest channel sediment routing method: 0 simplified stream power,
// 1 Bagnold, 2 Kodatie, 3 Molinas and Wu, 4 Yang.
constexpr int kLastSedimentMethod = 4;

void default_at_most(real& v, real limit, real d) {
  if (v <= limit) v = d;
}

// A value as the shortest text that reads back to it.
std::string value_text(real v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// A bankfull dimension of the channel, read from its own line; a channel
// without one has no cross-section to route through.
void read_positive(TextReader& in, real& v, const char* what) {
  in.free(v);
  if (!(v > 0))
    throw InputError(in.name(), in.line_number(), value_text(v),
                     std::string("the bankfull ") + what + " of the main channel must be above 0");
}

// Size fractions of bank or bed material (clay, silt, sand, gravel) from
// its median particle diameter in micrometres.
void size_fractions(real d50, real& clay, real& silt, real& sand, real& gravel) {
  clay = silt = sand = gravel = 0.15f;
  if (d50 <= 5.0f) {
    clay = 0.65f;
    gravel = 0.05f;
  } else if (d50 <= 50.0f) {
    silt = 0.65f;
    gravel = 0.05f;
  } else if (d50 <= 2000.0f) {
    sand = 0.65f;
    gravel = 0.05f;
  } else {
    clay = 0.05f;
    gravel = 0.65f;
  }
}

// Critical shear stress (N/m2) of cohesive material from its silt and clay
// percentage, scaled by the cover factor.
real critical_shear(real silt, real clay, real cover) {
  const real sc = 100.0f * (silt + clay);
  return (0.1f + 0.1779f * sc + 0.0028f * sc * sc - 0.0000234f * sc * sc * sc) * cover;
}

// Erodibility coefficient (cm3/(N s)) from the critical shear stress.
real erodibility(real tc) { return tc > 1.e-6f ? 0.2f / std::sqrt(tc) : 0.2f; }

// The cover factors' range depends on the sediment routing method: 0 to 1
// for the simplified method, 1 to 25 for the physically based ones.
void limit_cover(real& v, int ch_eqn) {
  const real low = ch_eqn == 0 ? 0.0f : 1.0f;
  const real high = ch_eqn == 0 ? 1.0f : 25.0f;
  if (v <= 0) v = low;
  if (v >= high) v = high;
}

}  // namespace

void readrte(Model& m) {
  TextReader& in = m.io.rte;
  const int j = m.irch;

  in.skip();
  read_positive(in, m.ch_w(2, j), "width");
  read_positive(in, m.ch_d(j), "depth");
  in.free(m.ch_s(2, j));
  in.free(m.ch_l2(j));
  if (m.ch_l2(j) < 0)
    throw InputError(in.name(), in.line_number(), value_text(m.ch_l2(j)), "a negative length of the main channel (km)");
  in.free(m.ch_n(2, j));
  if (m.ch_n(2, j) > 1)
    throw InputError(in.name(), in.line_number(), value_text(m.ch_n(2, j)),
                     "a Manning's n of the main channel above 1, rougher than any channel");
  in.free(m.ch_k(2, j));
  in.free(m.ch_cov1(j));
  in.free_opt(m.ch_cov2(j));
  in.free_opt(m.ch_wdr(j));
  in.free_opt(m.alpha_bnk(j));
  in.free_opt(m.icanal(j));
  in.free_opt(m.ch_onco(j));
  in.free_opt(m.ch_opco(j));
  in.free_opt(m.chside(j));
  in.free_opt(m.ch_bnk_bd(j));
  in.free_opt(m.ch_bed_bd(j));
  in.free_opt(m.ch_bnk_kd(j));
  in.free_opt(m.ch_bed_kd(j));
  in.free_opt(m.ch_bnk_d50(j));
  in.free_opt(m.ch_bed_d50(j));
  in.free_opt(m.tc_bnk(j));
  in.free_opt(m.tc_bed(j));
  in.fixed_opt("(12f6.2)", items(&m.ch_erodmo(j, 1), 12, m.ch_erodmo.extent(1)));
  if (in.free_opt(m.ch_eqn(j)) && m.ch_eqn(j) > kLastSedimentMethod)
    throw InputError(in.name(), in.line_number(), std::to_string(m.ch_eqn(j)),
                     "the channel sediment routing method must be 0 to " + std::to_string(kLastSedimentMethod));
  in.free_opt(m.prf(j));
  in.free_opt(m.spcon(j));
  in.free_opt(m.spexp(j));

  default_at_most(m.ch_s(2, j), 0.0f, 0.0001f);
  default_at_most(m.ch_n(2, j), 0.01f, 0.01f);
  if (m.ch_n(2, j) >= 0.70f) m.ch_n(2, j) = 0.70f;
  default_at_most(m.ch_l2(j), 0.0f, 0.001f);
  default_at_most(m.ch_wdr(j), 0.0f, 3.5f);
  default_at_most(m.chside(j), 1.e-6f, 2.0f);
  default_at_most(m.tc_bnk(j), 0.0f, 0.0f);
  default_at_most(m.tc_bed(j), 0.0f, 0.0f);
  default_at_most(m.prf(j), 0.0f, m.prf_bsn);
  default_at_most(m.spcon(j), 0.0f, m.spcon_bsn);
  default_at_most(m.spexp(j), 0.0f, m.spexp_bsn);
  if (m.ch_eqn(j) < 1) m.ch_eqn(j) = 0;
  limit_cover(m.ch_cov1(j), m.ch_eqn(j));
  limit_cover(m.ch_cov2(j), m.ch_eqn(j));

  // Bank and bed material: median diameter, then its size classes.
  default_at_most(m.ch_bnk_d50(j), 1.e-6f, 50.0f);
  if (m.ch_bnk_d50(j) > 10000.0f) m.ch_bnk_d50(j) = 10000.0f;
  size_fractions(m.ch_bnk_d50(j), m.ch_bnk_cla(j), m.ch_bnk_sil(j), m.ch_bnk_san(j), m.ch_bnk_gra(j));
  default_at_most(m.ch_bed_d50(j), 1.e-6f, 500.0f);
  if (m.ch_bed_d50(j) > 10000.0f) m.ch_bed_d50(j) = 10000.0f;
  size_fractions(m.ch_bed_d50(j), m.ch_bed_cla(j), m.ch_bed_sil(j), m.ch_bed_san(j), m.ch_bed_gra(j));
  default_at_most(m.ch_bnk_bd(j), 1.e-6f, 1.40f);
  default_at_most(m.ch_bed_bd(j), 1.e-6f, 1.50f);

  if (m.tc_bnk(j) <= 1.e-6f) m.tc_bnk(j) = critical_shear(m.ch_bnk_sil(j), m.ch_bnk_cla(j), m.ch_cov1(j));
  if (m.tc_bed(j) <= 1.e-6f) m.tc_bed(j) = critical_shear(m.ch_bed_sil(j), m.ch_bed_cla(j), m.ch_cov2(j));
  if (m.ch_bnk_kd(j) <= 1.e-6f) m.ch_bnk_kd(j) = erodibility(m.tc_bnk(j));
  if (m.ch_bed_kd(j) <= 1.e-6f) m.ch_bed_kd(j) = erodibility(m.tc_bed(j));

  // No monthly erodibility given: every month takes the channel's factor.
  real sum = 0;
  for (int mo = 1; mo <= 12; ++mo) sum += m.ch_erodmo(j, mo);
  if (sum < 1.e-6f)
    for (int mo = 1; mo <= 12; ++mo) m.ch_erodmo(j, mo) = m.ch_cov1(j);

  default_at_most(m.ch_onco(j), 0.0f, m.ch_onco_bsn);
  default_at_most(m.ch_opco(j), 0.0f, m.ch_opco_bsn);

  // The channel as read, kept beside the values that degradation changes.
  m.ch_di(j) = m.ch_d(j);
  m.ch_li(j) = m.ch_l2(j);
  m.ch_si(j) = m.ch_s(2, j);
  m.ch_wi(j) = m.ch_w(2, j);
  in.close();
}

void readswq(Model& m) {
  TextReader& in = m.io.swq;
  const int j = m.irch;
  // Rates of an arbitrary non-conservative constituent and of coliform
  // die-off, which no in-stream process uses: read only to keep the lines
  // in step.
  real rs6 = 0, rs7 = 0, rk5 = 0, rk6 = 0;

  // A route command without a water-quality file reads as an empty one.
  if (in.is_open()) {
    in.skip_opt();
    in.skip_opt();
    in.free_opt(m.rs1(j));
    in.free_opt(m.rs2(j));
    in.free_opt(m.rs3(j));
    in.free_opt(m.rs4(j));
    in.free_opt(m.rs5(j));
    in.free_opt(rs6);
    in.free_opt(rs7);
    in.free_opt(m.rk1(j));
    in.free_opt(m.rk2(j));
    in.free_opt(m.rk3(j));
    in.free_opt(m.rk4(j));
    in.free_opt(rk5);
    in.free_opt(rk6);
    in.free_opt(m.bc1(j));
    in.free_opt(m.bc2(j));
    in.free_opt(m.bc3(j));
    in.free_opt(m.bc4(j));
    in.skip_opt();
    in.free_opt(m.chpst_rea(j));
    in.free_opt(m.chpst_vol(j));
    in.free_opt(m.chpst_koc(j));
    in.free_opt(m.chpst_stl(j));
    in.free_opt(m.chpst_rsp(j));
    in.free_opt(m.chpst_mix(j));
    in.free_opt(m.sedpst_conc(j));
    in.free_opt(m.sedpst_rea(j));
    in.free_opt(m.sedpst_bry(j));
    in.free_opt(m.sedpst_act(j));
  }

  default_at_most(m.rs1(j), 0.0f, 1.0f);
  default_at_most(m.rs2(j), 0.0f, 0.05f);
  default_at_most(m.rs3(j), 0.0f, 0.5f);
  default_at_most(m.rs4(j), 0.0f, 0.05f);
  default_at_most(m.rs5(j), 0.0f, 0.05f);
  default_at_most(m.rk1(j), 0.0f, 1.71f);
  default_at_most(m.rk2(j), 0.0f, 1.0f);
  default_at_most(m.rk4(j), 0.0f, 2.0f);
  default_at_most(m.bc1(j), 0.0f, 0.55f);
  default_at_most(m.bc2(j), 0.0f, 1.1f);
  default_at_most(m.bc3(j), 0.0f, 0.21f);
  default_at_most(m.bc4(j), 0.0f, 0.35f);
  default_at_most(m.chpst_rea(j), 1.e-6f, 0.007f);
  default_at_most(m.chpst_vol(j), 1.e-6f, 0.01f);
  default_at_most(m.chpst_koc(j), 1.e-6f, 0.0f);
  default_at_most(m.chpst_stl(j), 1.e-6f, 1.0f);
  default_at_most(m.chpst_rsp(j), 1.e-6f, 0.002f);
  default_at_most(m.chpst_mix(j), 1.e-6f, 0.001f);
  default_at_most(m.sedpst_conc(j), 1.e-6f, 0.0f);
  default_at_most(m.sedpst_rea(j), 1.e-6f, 0.05f);
  default_at_most(m.sedpst_bry(j), 1.e-6f, 0.002f);
  default_at_most(m.sedpst_act(j), 1.e-6f, 0.03f);

  // Sub-daily runs take the in-stream kinetics' rates per hour.
  if (m.ievent > 0) {
    for (Array<real, 1>* rate : {&m.rs1, &m.rs2, &m.rs3, &m.rs4, &m.rs5, &m.rk1, &m.rk2, &m.rk3, &m.rk4, &m.bc1,
                                 &m.bc2, &m.bc3, &m.bc4})
      (*rate)(j) = (*rate)(j) / 24.0f;
  }
  in.close();
}

}  // namespace ws

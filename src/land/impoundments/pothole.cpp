// The HRU's pothole: a closed depression (a prairie pothole or an
// impounded field) that collects a share of the HRU's surface runoff,
// sediment and loads, spills over its rim, drains through a tile outlet,
// seeps into the soil and evaporates.  Its water is a depth over the
// whole HRU (mm).
#include <algorithm>
#include <cmath>

#include "land/hru_chain.h"
#include "land/impoundments/impoundments.h"
#include "state/model.h"

namespace ws {
namespace {

// Surface area (ha) of water v (mm over the HRU of a ha) in a pothole
// taken as an inverted cone on the HRU's slope, at least 0.001 ha and at
// most the HRU.  On flat land the water spreads over the whole HRU.
real cone_area(real v, real a, real slope) {
  if (!(slope > 0)) return v > 0 ? a : std::min(0.001f, a);
  real sa = 3.1416f * std::pow(3 * 10 * a * v / (3.1416f * slope), 0.6666f) / 10000;
  if (sa <= 1e-6f) sa = 0.001f;
  return std::min(sa, a);
}

}  // namespace

void pothole(Model& m) {
  const integer j = m.ihru;
  const real f = m.pot_fr(j);
  const real a = m.hru_ha(j);
  m.potpcpmm = m.potevmm = m.potsepmm = m.potflwo = 0;
  m.potsedo = m.potsano = m.potsilo = m.potclao = m.potsago = m.potlago = 0;

  // A released pothole is frozen for the day and the runoff stays with the HRU.
  if (m.imp_trig(j) == 1) return;

  const real q = f * m.qday;
  m.qday *= 1 - f;
  m.qdr(j) -= q;
  m.pot_vol(j) += q;
  m.potflwi(j) += q * 10 * a;
  m.potsa(j) = cone_area(m.pot_vol(j), a, m.hru_slp(j));
  const real vol_in = m.pot_vol(j), sa_in = m.potsa(j);

  // Sediment and loads of the runoff that drains in.  The share of the
  // lateral flow's nitrate taken from the HRU stays in the pothole.
  m.potsedi(j) = f * m.sedyld(j);
  m.potsani(j) = f * m.sanyld(j);
  m.potsili(j) = f * m.silyld(j);
  m.potclai(j) = f * m.clayld(j);
  m.potsagi(j) = f * m.sagyld(j);
  m.potlagi(j) = f * m.lagyld(j);
  m.pot_sed(j) += m.potsedi(j);
  m.pot_san(j) += m.potsani(j);
  m.pot_sil(j) += m.potsili(j);
  m.pot_cla(j) += m.potclai(j);
  m.pot_sag(j) += m.potsagi(j);
  m.pot_lag(j) += m.potlagi(j);
#pragma GCC unroll 12  // the list's pointers fold into direct accesses
  for (HruArray<real>* y : {&m.sedyld, &m.sanyld, &m.silyld, &m.clayld, &m.sagyld, &m.lagyld}) (*y)(j) *= 1 - f;

  const real mass = a * f;
  m.pot_no3(j) += (m.surqno3(j) + m.latno3(j)) * mass;
  m.pot_solp(j) += m.surqsolp(j) * mass;
  m.pot_orgn(j) += m.sedorgn(j) * mass;
  m.pot_orgp(j) += m.sedorgp(j) * mass;
  m.pot_mps(j) += m.sedminps(j) * mass;
  m.pot_mpa(j) += m.sedminpa(j) * mass;
#pragma GCC unroll 12  // the list's pointers fold into direct accesses
  for (HruArray<real>* y : {&m.surqno3, &m.latno3, &m.surqsolp, &m.sedorgn, &m.sedorgp, &m.sedminps, &m.sedminpa})
    (*y)(j) *= 1 - f;
  const real classes_in = m.pot_san(j) + m.pot_sil(j) + m.pot_cla(j) + m.pot_sag(j) + m.pot_lag(j);

  // Water above the rim spills into the HRU's water yield with its share
  // of every pool.
  real spillo = 0;
  if (m.pot_vol(j) > m.pot_volxmm(j)) {
    spillo = m.pot_vol(j) - m.pot_volxmm(j);
    m.qdr(j) += spillo;
    m.pot_vol(j) = m.pot_volxmm(j);
    const real r = spillo / (spillo + m.pot_volxmm(j));
    m.potsedo = r * m.pot_sed(j);
    m.potsano = r * m.pot_san(j);
    m.potsilo = r * m.pot_sil(j);
    m.potclao = r * m.pot_cla(j);
    m.potsago = r * m.pot_sag(j);
    m.potlago = r * m.pot_lag(j);
    m.sedyld(j) += m.potsedo;
    m.sanyld(j) += m.potsano;
    m.silyld(j) += m.potsilo;
    m.clayld(j) += m.potclao;
    m.sagyld(j) += m.potsago;
    m.lagyld(j) += m.potlago;
    m.surqno3(j) += r * m.pot_no3(j) / a;
    m.surqsolp(j) += r * m.pot_solp(j) / a;
    m.sedorgn(j) += r * m.pot_orgn(j) / a;
    m.sedorgp(j) += r * m.pot_orgp(j) / a;
    m.sedminps(j) += r * m.pot_mps(j) / a;
    m.sedminpa(j) += r * m.pot_mpa(j) / a;
#pragma GCC unroll 12  // the list's pointers fold into direct accesses
    for (real* c : {&m.pot_sed(j), &m.pot_san(j), &m.pot_sil(j), &m.pot_cla(j), &m.pot_sag(j), &m.pot_lag(j),
                    &m.pot_no3(j), &m.pot_solp(j), &m.pot_orgn(j), &m.pot_orgp(j), &m.pot_mps(j), &m.pot_mpa(j)})
      *c *= 1 - r;
  }

  real tileo = 0, potsep = 0, potev = 0, solp_tileo = 0;
  if (m.pot_vol(j) > 1e-6f) {
    const real v = m.pot_vol(j);

    // Sand and aggregates settle at once; clay and silt settle as the
    // water is shallow.
    const real clay_kept = v > 10 ? 1 - 5 / v : 0.5f * v / 10;
    const real silt_kept = v > 1000 ? 1 - 500 / v : 0.5f * v / 1000;
    m.pot_cla(j) *= clay_kept;
    m.pot_sil(j) *= silt_kept;
    m.pot_san(j) = m.pot_sag(j) = m.pot_lag(j) = 0;
    m.pot_sed(j) = classes_in > 0 ? m.pot_sed(j) * (m.pot_cla(j) + m.pot_sil(j)) / classes_in : 0;
#pragma GCC unroll 12  // the list's pointers fold into direct accesses
    for (real* c : {&m.pot_orgn(j), &m.pot_orgp(j), &m.pot_mps(j), &m.pot_mpa(j)}) *c *= 0.75f * clay_kept;
    m.pot_no3(j) *= 1 - m.pot_no3l(j);
    m.pot_solp(j) *= 1 - m.pot_solpl(j);

    tileo = std::min(m.pot_tilemm(j), v);
    m.qdr(j) += tileo;
    m.tileq(j) += tileo;

    const real k = m.pot_k(j) > 0 ? m.pot_k(j) : m.sol_k(1, j);
    potsep = std::min(k * m.potsa(j) * 240 / (10 * a), v - tileo);
    m.pot_vol(j) = v - tileo - potsep;
    m.pot_seep(j) = potsep;
    real sw = 0;
    for (integer l = 1; l <= m.sol_nly(j); ++l) sw += m.sol_st(l, j);
    m.sol_sw(j) = sw;

    if (m.evlai > m.laiday(j)) {
      potev = std::min(m.pet_day * (1 - m.laiday(j) / m.evlai), m.pot_vol(j));
      m.pot_vol(j) -= potev;
    }

    // Loads leaving with the tile flow, then with the seepage.
    auto tile_share = [&](real& c) {
      const real out = std::min(c, tileo * c / v);
      c -= out;
      return out;
    };
    const real sed_out = tile_share(m.pot_sed(j));
    const real sil_out = tileo * m.pot_sil(j) / v, cla_out = tileo * m.pot_cla(j) / v;
    m.pot_sil(j) -= sil_out;
    m.pot_cla(j) -= cla_out;
    m.sedyld(j) += sed_out;
    m.silyld(j) += sil_out;
    m.clayld(j) += cla_out;
    m.potsedo += sed_out;
    m.potsilo += sil_out;
    m.potclao += cla_out;
    m.surqno3(j) += tile_share(m.pot_no3(j)) / a;
    solp_tileo = tile_share(m.pot_solp(j));
    m.surqsolp(j) += solp_tileo / a;
    m.sedorgn(j) += tile_share(m.pot_orgn(j)) / a;
    m.sedorgp(j) += tile_share(m.pot_orgp(j)) / a;
    m.sedminps(j) += tile_share(m.pot_mps(j)) / a;
    m.sedminpa(j) += tile_share(m.pot_mpa(j)) / a;

    const real left = v - tileo;
    if (left > 1e-6f) {
#pragma GCC unroll 12  // the list's pointers fold into direct accesses
      for (real* c : {&m.pot_sed(j), &m.pot_san(j), &m.pot_sil(j), &m.pot_cla(j), &m.pot_sag(j), &m.pot_lag(j),
                      &m.pot_no3(j), &m.pot_solp(j), &m.pot_orgn(j), &m.pot_orgp(j), &m.pot_mps(j), &m.pot_mpa(j)})
        *c -= std::min(*c, *c * potsep / left);
    }
  }

  release_over_steps(m, f, spillo + tileo, m.potsedo);

  if (m.curyr > m.nyskip) {
    const real fr = m.hru_dafr(j);
    m.spadyo += tileo * fr;
    m.spadyev += potev * fr;
    m.spadysp += potsep * fr;
    m.spadyosp += spillo * fr;
    m.wshd_pinlet += solp_tileo / a * fr;
  }

  // The day's evaporation, seepage and outflow (spill and tile) for the
  // impoundment report, in mm over the HRU.  Rain reaches the pothole only
  // as the runoff it collects, so it has no precipitation of its own.
  m.potevmm = potev;
  m.potsepmm = potsep;
  m.potflwo = spillo + tileo;

  m.potsa(j) = cone_area(m.pot_vol(j), a, m.hru_slp(j));
  if (m.iwtr == 1) {
    m.io.output_pot.write("(a5,a4,1x,2i5,9f10.2)", m.subnum(j), m.hruno(j), m.i, m.iyr, vol_in, sa_in, spillo, potsep,
                          potev, m.sol_sw(j), tileo, m.pot_vol(j), m.potsa(j));
  }
}

}  // namespace ws

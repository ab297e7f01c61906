// Physically based daily sediment routing of a reach by particle class
// (sand, silt, clay, small and large aggregates, gravel).  When the flow
// can carry more than it brings it takes up the deposits of earlier days
// first, finest first, and then erodes its banks and bed by their excess
// shear stress; each class settles by its fall velocity over the reach's
// length, and above bankfull part of the settling silt and clay stays on
// the floodplain.  The four methods differ only in the peak flow and the
// transport capacity of the day.
#include <algorithm>
#include <array>
#include <cmath>

#include "routing/routing.h"
#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"
#include "state/model.h"

namespace ws {

namespace {

constexpr real kSmall = 1.e-6f;   // t: smaller amounts are none
constexpr real kMaxVelocity = 5;  // m/s

enum class Capacity { bagnold, kodatie, molinas_wu, yang };

// Particle classes in the order of hydrograph slots slot::kSand to slot::kGravel.
enum Class { sand, silt, clay, small_agg, large_agg, gravel, kClasses };
using Amounts = std::array<real, kClasses>;

// Fall velocities of the classes (m/s): 411 d^2 / 3600 for the class
// diameters 0.2, 0.01, 0.002, 0.03, 0.5 and 2 mm.
constexpr Amounts kFallVelocity = {0.0045666667f, 1.1416666e-5f, 4.5666673e-7f,
                                   1.0275e-4f,    0.028541667f,  0.45666668f};

// Order in which a partial take-up empties the class deposits.
constexpr Class kTakeUpOrder[kClasses] = {clay, silt, small_agg, sand, large_agg, gravel};

struct ClassStores {
  real* total;
  std::array<real*, kClasses> by_class;
};

ClassStores suspended(Model& m, integer j) {
  return {&m.sedst(j), {&m.sanst(j), &m.silst(j), &m.clast(j), &m.sagst(j), &m.lagst(j), &m.grast(j)}};
}

ClassStores deposited(Model& m, integer j) {
  return {&m.depch(j),
          {&m.depsanch(j), &m.depsilch(j), &m.depclach(j), &m.depsagch(j), &m.deplagch(j), &m.depgrach(j)}};
}

void set_all(const ClassStores& s, real total, const Amounts& c) {
  *s.total = total;
  for (int k = 0; k < kClasses; ++k) *s.by_class[k] = c[k];
}

// Sediment a reach without flow cannot route today stays in it: in
// suspension while it holds water, else settled on its bed (a deposit of
// the day), where later flows can take it up again.
void keep_sediment(Model& m, integer j, real total, const Amounts& c) {
  const ClassStores water = suspended(m, j);
  if (m.rchstor(j) > 0.01f) {
    *water.total += total;
    for (int k = 0; k < kClasses; ++k) *water.by_class[k] += c[k];
    return;
  }
  const ClassStores bed = deposited(m, j);
  const real settled = *water.total + total;
  *bed.total += settled;
  for (int k = 0; k < kClasses; ++k) *bed.by_class[k] += *water.by_class[k] + c[k];
  set_all(water, 0, Amounts{});
  m.rchdy(57, j) = settled;
  m.depprch(j) += settled;
}

struct CrossSection {
  real topw = 0;     // top width of the flow (m)
  real bottom = 0;   // bottom width of the channel (m)
  real side = 0;     // sqrt(z^2 + 1) of the bank slope z
  real watdep = 0;   // height of the wetted bank (m)
  real fpratio = 0;  // share of the flow area over the floodplain
};

CrossSection cross_section(const Model& m, integer j) {
  CrossSection x;
  const real z = m.chside(j);
  x.bottom = m.phi(6, j);
  x.side = std::sqrt(z * z + 1);
  if (m.rchdep <= m.ch_d(j)) {
    x.topw = x.bottom + 2 * m.rchdep * z;
    x.watdep = m.rchdep;
  } else {
    x.topw = 5 * m.ch_w(2, j) + 8 * (m.rchdep - m.ch_d(j));
    x.watdep = m.ch_d(j);
    x.fpratio = (m.rcharea - m.phi(1, j) - m.ch_w(2, j) * (m.rchdep - m.ch_d(j))) / m.rcharea;
    if (!(x.fpratio > 0)) x.fpratio = 0;
  }
  return x;
}

// Erosion potentials of the day (t) of the banks and the bed from their
// excess shear stress.
struct ErosionPotential {
  real bank = 0, bed = 0;
};

ErosionPotential erosion_potential(const Model& m, integer j, const CrossSection& x) {
  const real b = x.bottom, a = x.side, dep = m.rchdep;
  const real sfbank = std::pow(real{10}, 2.247f - 1.4026f * std::log10(b / (2 * dep * a) + 1.5f)) / 100;
  const real tou = 9800 * dep * m.ch_s(2, j);
  const real tbank = tou * sfbank * (x.topw + b) / (4 * dep * a);
  const real tbed = tou * (1 - sfbank) * (0.5f + x.topw / (2 * b));
  ErosionPotential e;
  e.bank = std::max(real{0}, m.ch_bnk_kd(j) * (tbank - m.tc_bnk(j)) * 1.e-6f) * m.ch_l2(j) * 1000 * x.watdep * a *
           m.ch_bnk_bd(j) * 86400;
  e.bed = std::max(real{0}, m.ch_bed_kd(j) * (tbed - m.tc_bed(j)) * 1.e-6f) * m.ch_l2(j) * 1000 * b *
          m.ch_bed_bd(j) * 86400;
  return e;
}

real capacity(const Model& m, integer j, Capacity method, real vc, const CrossSection& x, real qdin) {
  switch (method) {
    case Capacity::bagnold: return m.spcon(j) * std::pow(vc, m.spexp(j));
    case Capacity::kodatie:
      return kodatie_capacity(m.ch_bed_d50(j), vc, m.rchdep, m.ch_s(2, j), x.topw, x.bottom, qdin);
    case Capacity::molinas_wu: return molinas_wu_capacity(m.ch_bed_d50(j), vc, m.rchdep);
    case Capacity::yang:
      return yang_sand_capacity(m.ch_bed_d50(j), vc, m.rchdep, m.ch_s(2, j), m.rcharea, x.bottom, x.side);
  }
  return 0;
}

// Sand, silt, clay and gravel of eroded material with the class
// fractions of the bank or bed; erosion brings no aggregates.
Amounts eroded(real mass, real san, real sil, real cla, real gra) {
  return {mass * san, mass * sil, mass * cla, 0, 0, mass * gra};
}

void route_by_class(Model& m, Capacity method) {
  const integer j = m.inum1, in = m.inum2;
  const real share = 1 - m.rnum1;
  Amounts inflow;
  for (int k = 0; k < kClasses; ++k) inflow[k] = m.varoute(slot::kSand + k, in) * share;
  const real sediment_in = m.varoute(slot::kSediment, in) * share;

  if (m.rtwtr <= 0 || m.rchdep <= 0) {
    keep_sediment(m, j, sediment_in, inflow);
    return;
  }

  const ClassStores water = suspended(m, j);
  const ClassStores bed = deposited(m, j);
  const real qdin = m.rtwtr + m.rchstor(j);
  const real sedin = sediment_in + *water.total;
  Amounts cin;
  for (int k = 0; k < kClasses; ++k) cin[k] = inflow[k] + *water.by_class[k];
  if (qdin <= 0.01f) {
    set_all(water, sedin, cin);
    return;
  }

  m.peakr = method == Capacity::bagnold ? m.prf(j) * m.sdti : m.sdti;
  real vc = 0.01f;
  if (m.rcharea >= 0.01f) vc = std::min(m.peakr / m.rcharea, kMaxVelocity);

  const CrossSection x = cross_section(m, j);
  const ErosionPotential pot = erosion_potential(m, j, x);
  real pbank = 1, pbed = 0;
  if (pot.bank + pot.bed > kSmall) {
    const real p = pot.bank / (pot.bank + pot.bed);
    if (p < 1) {
      pbank = p;
      pbed = 1 - p;
    }
  }

  const real cych = capacity(m, j, method, vc, x, qdin);
  const real depnet = qdin * (cych - sedin / qdin);

  // Take-up of earlier deposits (by class) and bank and bed erosion.
  real deg1 = 0, bnkrt = 0, bedrt = 0;
  Amounts taken{};
  if (depnet > kSmall) {
    if (depnet >= *bed.total) {
      deg1 = *bed.total;
      for (int k = 0; k < kClasses; ++k) taken[k] = *bed.by_class[k];
      set_all(bed, 0, Amounts{});
      const real degremain = depnet - deg1;
      bnkrt = std::min(pot.bank, pbank * degremain);
      bedrt = std::min(pot.bed, pbed * degremain);
    } else {
      *bed.total -= depnet;
      deg1 = depnet;
      real needed = depnet;
      for (Class k : kTakeUpOrder) {
        real& d = *bed.by_class[k];
        taken[k] = std::min(needed, d);
        d -= taken[k];
        needed -= taken[k];
      }
    }
  }
  if (*bed.total < kSmall) set_all(bed, 0, Amounts{});

  // Settling of each class over the reach's length.
  Amounts settled;
  real dep = 0;
  for (int k = 0; k < kClasses; ++k) {
    const real xk = kFallVelocity[k] * m.ch_l2(j) * 1055 / (vc * m.rchdep);
    real frac = xk > 20 ? 1 : 1 - std::exp(-xk);
    if (!(frac <= 1)) frac = 1;
    settled[k] = frac * cin[k];
    dep += settled[k];
  }

  const real fines = settled[silt] + settled[clay];
  m.depfp(j) += fines * x.fpratio;
  m.depsilfp(j) += x.fpratio * settled[silt];
  m.depclafp(j) += x.fpratio * settled[clay];
  *bed.total = *bed.total + dep - fines * x.fpratio;
  for (int k = 0; k < kClasses; ++k)
    *bed.by_class[k] += k == silt || k == clay ? (1 - x.fpratio) * settled[k] : settled[k];

  // Sediment in the water, leaving and staying.
  real total = sedin + bedrt + bnkrt + deg1 - dep;
  Amounts c{};
  if (total < kSmall) {
    total = 0;
  } else {
    const Amounts from_bank = eroded(bnkrt, m.ch_bnk_san(j), m.ch_bnk_sil(j), m.ch_bnk_cla(j), m.ch_bnk_gra(j));
    const Amounts from_bed = eroded(bedrt, m.ch_bed_san(j), m.ch_bed_sil(j), m.ch_bed_cla(j), m.ch_bed_gra(j));
    for (int k = 0; k < kClasses; ++k) c[k] = cin[k] + from_bed[k] + from_bank[k] + taken[k] - settled[k];
  }

  const real outfract = std::min(real{1}, m.rtwtr / qdin);
  Amounts out;
  m.sedrch = total * outfract;
  for (int k = 0; k < kClasses; ++k) out[k] = c[k] * outfract;
  if (m.sedrch < kSmall) {
    m.sedrch = 0;
    out = Amounts{};
  }
  m.rch_san = out[sand];
  m.rch_sil = out[silt];
  m.rch_cla = out[clay];
  m.rch_sag = out[small_agg];
  m.rch_lag = out[large_agg];
  m.rch_gra = out[gravel];

  Amounts left;
  for (int k = 0; k < kClasses; ++k) left[k] = c[k] - out[k];
  const real stored = total - m.sedrch;
  if (stored < kSmall)
    set_all(water, 0, Amounts{});
  else
    set_all(water, stored, left);

  m.rchdy(55, j) = bnkrt;
  m.rchdy(56, j) = bedrt;
  m.rchdy(57, j) = std::max(real{0}, m.depch(j) - m.depprch(j));
  m.rchdy(58, j) = std::max(real{0}, m.depfp(j) - m.depprfp(j));
  m.depprch(j) = m.depch(j);
  m.depprfp(j) = m.depfp(j);
  m.rchdy(59, j) = (m.rch_sil + m.rch_cla) / m.rtwtr * 1.e6f;

  m.ch_orgn(j) = m.ch_onco(j) * bnkrt / 1000;
  m.ch_orgp(j) = m.ch_opco(j) * bnkrt / 1000;

  if (m.ideg == 1) channel_degradation(m, j, qdin);
}

}  // namespace

void rtsed_bagnold(Model& m) { route_by_class(m, Capacity::bagnold); }
void rtsed_kodatie(Model& m) { route_by_class(m, Capacity::kodatie); }
void rtsed_molinas_wu(Model& m) { route_by_class(m, Capacity::molinas_wu); }
void rtsed_yangsand(Model& m) { route_by_class(m, Capacity::yang); }

}  // namespace ws

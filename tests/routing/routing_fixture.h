// Small allocated models for the routing tests: three subbasins with one
// HRU each, their reaches, one reservoir, hydrograph numbers to spare and
// room for 24 sub-daily steps; channel geometry set by hand with its
// coefficients worked out here from the trapezoid and Manning's equation.
#pragma once

#include <cmath>
#include <memory>

#include "state/allocate.h"
#include "state/model.h"
#include "state/state_fixture.h"

namespace ws {

// Manning's equation with the exponent 0.6666 of the routing code (m3/s,
// or m/s for a unit area).
inline double manning(double area, double radius, double n, double slope) {
  return area * std::pow(radius, 0.6666) * std::sqrt(slope) / n;
}

struct Channel {
  float width = 10;     // top width at bankfull depth (m)
  float depth = 1;      // bankfull depth (m)
  float side = 2;       // side slope (horizontal per vertical)
  float n = 0.04f;      // roughness
  float slope = 0.001f;  // m/m
  float length = 5;     // km
  float k = 0;          // conductivity of the channel bed (mm/h)
};

// Sets the geometry of reach j and its travel-time coefficients.
inline void set_channel(Model& m, int j, const Channel& c) {
  m.ch_w(2, j) = c.width;
  m.ch_d(j) = c.depth;
  m.chside(j) = c.side;
  m.ch_n(2, j) = c.n;
  m.ch_s(2, j) = c.slope;
  m.ch_l2(j) = c.length;
  m.ch_k(2, j) = c.k;
  const double z = c.side, d = c.depth, b = c.width - 2 * d * z;
  const double a = b * d + z * d * d;
  const double p = b + 2 * d * std::sqrt(z * z + 1);
  for (int e = 1; e <= 13; ++e) m.phi(e, j) = 0;
  m.phi(1, j) = static_cast<float>(a);
  m.phi(5, j) = static_cast<float>(manning(a, a / p, c.n, c.slope));
  m.phi(6, j) = static_cast<float>(b);
  m.phi(7, j) = c.depth;
  const double v = manning(1, a / p, c.n, c.slope);
  m.phi(8, j) = static_cast<float>(v);
  m.phi(9, j) = static_cast<float>(5 * v / 3);
  m.phi(10, j) = static_cast<float>(c.length / (5 * v / 3) / 3.6);
  const double d1 = 0.1 * d, a1 = z * d1 * d1 + b * d1, p1 = b + 2 * d1 * std::sqrt(z * z + 1);
  const double v1 = manning(1, a1 / p1, c.n, c.slope);
  m.phi(11, j) = static_cast<float>(v1);
  m.phi(12, j) = static_cast<float>(5 * v1 / 3);
  m.phi(13, j) = static_cast<float>(c.length / (5 * v1 / 3) / 3.6);
}

// Reach j = subbasin j = HRU j for j = 1 to 3; hydrographs 1 to 10; a
// daily run on the second day of its first year (not the first simulated
// day); basin routing parameters at their usual defaults.
inline std::unique_ptr<Model> routing_model() {
  auto m = counted_model();
  m->mhru = 3;
  m->msub = 3;
  m->mch = 3;
  m->mhyd = 10;
  m->mcmd = 10;
  m->mres = 2;
  m->nstep = 25;
  // Two of each inflow record over two years.
  m->mrech = m->mrecd = m->mrecm = m->mrecy = m->mrecc = m->mpilo = 2;
  m->myr = 2;
  allocate_parms(*m);
  m->nhru = 3;
  m->subtot = 3;
  for (int j = 1; j <= 3; ++j) {
    m->hru1(j) = j;
    m->hrutot(j) = 1;
    m->hru_sub(j) = j;
    m->sub_fr(j) = 1.f / 3;
    set_channel(*m, j, Channel{});
    m->alpha_bnke(j) = 1;  // no bank return flow unless a test sets one
    m->ch_wdr(j) = 10;
  }
  m->da_ha = 3000;
  m->evrch = 0.6f;
  m->msk_co1 = 0.75f;
  m->msk_co2 = 0.25f;
  m->msk_x = 0.2f;
  m->iyr = 2001;
  m->curyr = 1;
  m->id1 = 1;
  m->iida = 2;
  m->i = 2;
  m->i_mo = 1;
  m->i_subhw = 1;
  m->irte = 0;
  m->ievent = 0;
  return m;
}

// Switches the model to a sub-daily run of 24 one-hour steps.
inline void hourly(Model& m) {
  m.ievent = 1;
  m.idt = 60;
  m.nstep = 24;
}

// The route command of reach j with inflow hydrograph in and output out.
inline void set_route(Model& m, int j, int in, int out, float taken_off = 0) {
  m.icode = 2;
  m.inum1 = j;
  m.inum2 = in;
  m.ihout = out;
  m.rnum1 = taken_off;
}

}  // namespace ws

// Sub-daily routing of a reach, step by step over the day: the flow depth
// follows from the water in the reach, the outflow from a storage
// coefficient (variable storage) or the Muskingum equation, and every
// step keeps its outflow, storage, geometry, losses and evaporation.
#include <algorithm>
#include <cmath>

#include "common/numeric.h"
#include "routing/routing.h"
#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"
#include "state/model.h"

namespace ws {

namespace {

constexpr real kTiny = 1.e-12f;          // a step outflow below this is none

enum class Method { VariableStorage, Muskingum };

// Flow depth for the flow area a: the trapezoid of the main channel, and
// above bankfull the flood plain of 5 top widths w with 4:1 sides. Above
// the bankfull area ab a height h adds (5 w + 4 h) h, so
// h = sqrt((a - ab) / 4 + 25 w^2 / 64) - 5 w / 8 (0.015625 = 1 / 64, 0.125 = 1 / 8).
real depth_for_area(const Model& m, integer j, real a) {
  const real z = m.chside(j), b = m.phi(6, j), w = m.ch_w(2, j);
  if (a <= m.phi(1, j)) return std::max(real{0}, std::sqrt(a / z + b * b / (4 * z * z)) - b / (2 * z));
  return m.ch_d(j) + std::max(real{0}, std::sqrt((a - m.phi(1, j)) * 0.25f + 25 * w * w * 0.015625f) - 5 * w * 0.125f);
}

real wetted_perimeter(const Model& m, integer j, real d) {
  const real z = m.chside(j), b = m.phi(6, j), dd = m.ch_d(j);
  const real side = std::sqrt(z * z + 1);
  if (d <= dd) return b + 2 * d * side;
  return b + 2 * dd * side + 4 * m.ch_w(2, j) + 2 * (d - dd) * kFloodSide;
}

real top_width(const Model& m, integer j, real d) {
  if (d <= m.ch_d(j)) return m.phi(6, j) + 2 * d * m.chside(j);
  return 5 * m.ch_w(2, j) + 8 * (d - m.ch_d(j));
}

void route_steps(Model& m, Method method) {
  const integer j = m.inum1;
  const int n = m.nstep;
  const real h = m.idt / real{60};  // step length (h)
  const real length = m.ch_l2(j);
  const bool muskingum = method == Method::Muskingum;

  MuskingumCoefficients c;
  real y = 0;
  if (muskingum) {
    const real k = muskingum_storage_time(m, j);
    y = 2 * k * (1 - m.msk_x);
    c = muskingum_coefficients(k, m.msk_x, h);
  }
  const bool first_day = m.curyr == 1 && m.iida == m.id1;

  for (int k = 1; k <= n; ++k) {
    const real inflow = (1 - m.rnum1) * m.hhvaroute(slot::kWater, m.inum2, k);
    const real before = k == 1 ? m.rchstor(j) : m.hhstor(k - 1);

    real out = 0;
    if (muskingum) {
      if (first_day && k == 1)
        out = c.c1 * inflow + (c.c2 + c.c3) * m.rchstor(j) + m.phi(5, j) * length * h / (h + y);
      else
        out = c.c1 * inflow + c.c2 * m.flwin(j) + c.c3 * m.flwout(j);
      if (out < kTiny) out = 0;
      m.flwin(j) = inflow;
      m.flwout(j) = out;
    }

    m.hrchwtr(k) = before;
    const real volume = std::max(before + inflow, real{1.e-14f});
    const real area = volume / (length * 1000);
    m.hharea(k) = area;
    const real d = depth_for_area(m, j, area);
    m.hdepth(k) = d;
    const real perimeter = wetted_perimeter(m, j, d);
    m.rhy(k) = perimeter > 0.01f ? area / perimeter : 0;
    m.hsdti(k) = qman(area, m.rhy(k), m.ch_n(2, j), m.ch_s(2, j));

    m.hrttlc(k) = 0;
    m.hrtevp(k) = 0;
    if (m.hsdti(k) > (muskingum ? 1.e-4f : 0)) {
      m.hhtime(k) = area * length / (m.hsdti(k) * 3.6f);
      m.rttime += std::min(m.hhtime(k), h);
    } else if (!muskingum) {
      // Water that does not flow stays in the reach.
      m.hrtwtr(k) = 0;
      m.hhstor(k) = before + inflow;
      continue;
    } else {
      m.hhtime(k) = 0;
    }

    if (!muskingum) {
      out = std::min(real{1}, 2 * h / (2 * m.hhtime(k) + h)) * volume;
      if (out < kTiny) out = 0;
    }

    // Hours of the step the water spends in the reach.
    const real hours = std::min(m.hhtime(k), h);
    real loss = std::min(std::max(real{0}, m.ch_k(2, j) * length * perimeter * hours), out);
    out -= loss;
    real evap = 0;
    if (out > 0) {
      evap = m.evrch * m.pet_day / n * length * top_width(m, j, d) * (hours / h);
      evap = std::min(std::max(real{0}, evap), out);
      out -= evap;
    }

    // More water out than there was: the outflow gives way first, then
    // the evaporation and the loss.
    real stored = inflow + before - out - evap - loss;
    if (stored < 0) {
      real deficit = -stored;
      stored = 0;
      for (real* part : {&out, &evap, &loss}) {
        const real cut = std::min(deficit, *part);
        *part -= cut;
        deficit -= cut;
      }
      if (!muskingum && out < kTiny) out = 0;
    }
    m.hrtwtr(k) = out;
    m.hrttlc(k) = loss;
    m.hrtevp(k) = evap;
    m.hhstor(k) = stored;
    m.rttlc += loss;
    m.rtevp += evap;
  }

  if (muskingum && m.hhstor(n) < kLeftoverStorage) {
    m.hrtwtr(n) += m.hhstor(n);
    m.hhstor(n) = 0;
  }
  if (m.hrtwtr(n) < 0) m.hrtwtr(n) = 0;
  m.rchstor(j) = m.hhstor(n);

  real water = 0, area = 0, depth = 0, flow = 0;
  for (int k = 1; k <= n; ++k) {
    water += m.hrtwtr(k);
    area += m.hharea(k);
    depth += m.hdepth(k);
    flow += m.hsdti(k);
  }
  m.rtwtr = water;
  m.rcharea = area / n;
  m.rchdep = depth / n;
  m.sdti = flow / n;
}

}  // namespace

void rtdt(Model& m) { route_steps(m, Method::VariableStorage); }

void rthmusk(Model& m) { route_steps(m, Method::Muskingum); }

}  // namespace ws

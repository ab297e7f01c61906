// Sub-daily in-stream water quality of a reach: each step's inflow mixes
// with the water the reach holds at the start of the step and, with the
// kinetics switched on, the step's share of the day's processes acts on
// it.  The water of the reach carries its constituents from step to step
// and into the next day; a step whose outflow is 0.01 m3/s or less sends
// none of them downstream.
#include <algorithm>
#include <cmath>

#include "common/numeric.h"
#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"
#include "state/model.h"

namespace ws {

namespace {

void floor_all(Quality& q) {
  for (real* v : {&q.algae, &q.orgn, &q.nh3, &q.no2, &q.no3, &q.orgp, &q.solp, &q.cbod, &q.dox}) *v = floor6(*v);
}

// One step of the kinetics of reach j on water c at depth (m), the rates
// read per hour and the step hours long.
Quality step_kinetics(Model& m, integer j, integer hru, int step, const Quality& c, real depth, real hours) {
  const WaterTemperature wt = water_temperature(water_temperature_of_air(reach_air_temperature(m, j)));
  m.soxy = wt.soxy;
  const real cordo = c.dox < 1.e-6f ? 0 : 1 - std::exp(-0.6f * c.dox);
  const real lambda = light_extinction(m, c.algae);
  const real algi = m.frad(hru, step) * m.hru_ra(hru) * m.tfact;
  const real fll = light_limitation(m, algi, lambda, depth);
  const ReachRates r = reach_rates(m, j, wt.t, algal_growth(m, fll, c.nh3, c.no3, c.solp), cordo, hours);

  const bool bed = depth > kBedDepth;
  const real settling = bed ? r.rs1 / depth * c.algae : 0;
  const real sod = bed ? r.rk4 / (1000 * depth) : 0;
  const real nh3_source = bed ? r.rs3 / (1000 * depth) : 0;
  const real solp_source = bed ? r.rs2 / (1000 * depth) : 0;
  const real f1 = ammonium_preference(m, c.nh3, c.no3);
  const real uptake = r.gra * c.algae;

  Quality q;
  q.algae = c.algae + r.gra * c.algae - r.rhoq * c.algae - settling;
  q.cbod = c.cbod - (r.rk3 + r.rk1) * c.cbod;
  q.dox = c.dox + (m.soxy - c.dox) * r.rk2 + c.algae * (m.ai3 * r.gra - m.ai4 * r.rhoq) - r.rk1 * c.cbod - sod -
          m.ai5 * r.bc1 * c.nh3 - m.ai6 * r.bc2 * c.no2;
  q.orgn = c.orgn + m.ai1 * r.rhoq * c.algae - r.bc3 * c.orgn - r.rs4 * c.orgn;
  q.nh3 = c.nh3 + r.bc3 * c.orgn - r.bc1 * c.nh3 + nh3_source - f1 * m.ai1 * uptake;
  q.no2 = c.no2 + r.bc1 * c.nh3 - r.bc2 * c.no2;
  q.no3 = c.no3 + r.bc2 * c.no2 - (1 - f1) * m.ai1 * uptake;
  q.orgp = c.orgp + m.ai2 * r.rhoq * c.algae - r.bc4 * c.orgp - r.rs5 * c.orgp;
  q.solp = c.solp + r.bc4 * c.orgp + solp_source - m.ai2 * uptake;
  for (real* v : {&q.algae, &q.orgn, &q.nh3, &q.no2, &q.no3, &q.orgp, &q.solp, &q.cbod, &q.dox}) *v = std::max(*v, 0.0f);
  return q;
}

// The step's outflow concentrations, none when it flows at 0.01 m3/s or less.
void store_step(Model& m, int step, const Quality& q, bool flows) {
  const Quality out = flows ? q : Quality{};
  m.halgae(step) = out.algae;
  m.hchla(step) = out.algae * m.ai0 / 1000;
  m.horgn(step) = out.orgn;
  m.hnh4(step) = out.nh3;
  m.hno2(step) = out.no2;
  m.hno3(step) = out.no3;
  m.horgp(step) = out.orgp;
  m.hsolp(step) = out.solp;
  m.hbod(step) = out.cbod;
  m.hdisox(step) = out.dox;
}

// The day's steps of reach inum1; the inflow counts where it is more than
// in_min m3.
void route_step_quality(Model& m, bool kinetics, real in_min) {
  const integer j = m.inum1;
  const integer h = m.inum2;
  const integer hru = reach_weather_hru(m, j);
  const real share = 1 - m.rnum1;
  // The reach rates are read per hour; a step applies its own length of them.
  const real hours = static_cast<real>(m.idt) / 60;
  const real seconds = static_cast<real>(m.idt) * 60;
  Quality c = reach_quality(m, j);
  for (int ii = 1; ii <= m.nstep; ++ii) {
    const real wtrin = share * m.hhvaroute(slot::kWater, h, ii);
    const real held = m.hrchwtr(ii);
    Quality in = wtrin > in_min ? inflow_quality(m, &m.hhvaroute(kFirstSlot, h, ii), share, wtrin) : Quality{};
    floor_all(in);
    if (wtrin + held <= kNoWater) {
      c = Quality{};
    } else {
      c = mix_quality(in, wtrin, c, held);
      floor_all(c);
      if (kinetics) c = step_kinetics(m, j, hru, ii, c, m.hdepth(ii), hours);
    }
    floor_all(c);
    if (kinetics) m.soxy = floor6(m.soxy);
    store_step(m, ii, c, m.hrtwtr(ii) / seconds > 0.01f);
  }
  store_reach_quality(m, j, c);
}

}  // namespace

void hhwatqual(Model& m) { route_step_quality(m, true, 0.001f); }

void hhnoqual(Model& m) { route_step_quality(m, false, 0.01f); }

}  // namespace ws

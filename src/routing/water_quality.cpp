// Daily in-stream water quality of a reach: algae and chlorophyll a,
// organic N, ammonium, nitrite, nitrate, organic and dissolved P, CBOD and
// dissolved oxygen, mixed from the day's inflow and the water the reach
// holds and changed by the QUAL2E kinetics (algal growth and respiration,
// settling, hydrolysis and mineralisation, nitrification, benthic sources,
// deoxygenation, reaeration and sediment oxygen demand).  The reach keeps
// its constituents for as long as it holds water; only a reach left with
// no water at all loses them.
#include <algorithm>
#include <cmath>

#include "common/items.h"
#include "common/numeric.h"
#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"
#include "state/model.h"

namespace ws {

namespace {

// Saturation of dissolved oxygen in water at 0.1 deg C (mg/L), the
// temperature the rates take for water at or below freezing:
// oxygen_saturation(0.1) below, in single precision.
constexpr real kColdSaturation = 14.578534f;



// Oxygen limitation of nitrification for oxygen o2 (mg/L), held to 0.001..30.
real nitrification_limit(real& o2) {
  o2 = std::clamp(o2, 0.001f, 30.0f);
  return 1 - std::exp(-0.6f * o2);
}

// Light at the water surface over the daylight hours of HRU h, and the
// day-length share of the light limitation.
real daily_light_limitation(const Model& m, integer h, real lambda, real depth, real no_day) {
  const real dayl = m.dayl(h);
  const real algi = dayl > 0 ? m.hru_ra(h) * m.tfact / dayl : no_day;
  return 0.92f * (dayl / 24) * light_limitation(m, algi, lambda, depth);
}

// The day's line of the reach water-quality report.
void write_quality_line(Model& m, integer j, const Quality& in, real wtrin) {
  if (m.ihumus != 1) return;
  const bool inflow = wtrin > 0.001f;
  const real values[22] = {water_temperature_of_air(reach_air_temperature(m, j)),
                           inflow ? in.chla : 0,
                           m.chlora(j),
                           inflow ? in.orgn : 0,
                           m.organicn(j),
                           inflow ? in.nh3 : 0,
                           m.ammonian(j),
                           inflow ? in.no2 : 0,
                           m.nitriten(j),
                           inflow ? in.no3 : 0,
                           m.nitraten(j),
                           inflow ? in.orgp : 0,
                           m.organicp(j),
                           inflow ? in.solp : 0,
                           m.disolvp(j),
                           inflow ? in.cbod : 0,
                           m.rch_cbod(j),
                           m.soxy,
                           inflow ? in.dox : 0,
                           m.rch_dox(j),
                           m.varoute(slot::kWater, m.inum2),
                           m.rttime};
  m.io.output_wql.write("('REACH',i4,i5,22e12.4)", j, m.i, items(values, 22));
}

void clear_reach_quality(Model& m, integer j) { store_reach_quality(m, j, Quality{}); }

}  // namespace

WaterTemperature water_temperature(real wtmp) {
  if (wtmp <= 0) return {0.1f, kColdSaturation};
  return {wtmp, floor6(oxygen_saturation(wtmp))};
}

Quality reach_quality(const Model& m, integer j) {
  Quality q;
  q.algae = m.algae(j);
  q.orgn = m.organicn(j);
  q.nh3 = m.ammonian(j);
  q.no2 = m.nitriten(j);
  q.no3 = m.nitraten(j);
  q.orgp = m.organicp(j);
  q.solp = m.disolvp(j);
  q.cbod = m.rch_cbod(j);
  q.dox = m.rch_dox(j);
  return q;
}

void store_reach_quality(Model& m, integer j, const Quality& q) {
  m.algae(j) = q.algae;
  m.chlora(j) = q.algae * m.ai0 / 1000;
  m.organicn(j) = q.orgn;
  m.ammonian(j) = q.nh3;
  m.nitriten(j) = q.no2;
  m.nitraten(j) = q.no3;
  m.organicp(j) = q.orgp;
  m.disolvp(j) = q.solp;
  m.rch_cbod(j) = q.cbod;
  m.rch_dox(j) = q.dox;
}

Quality inflow_quality(const Model& m, const real* record, real share, real wtrin) {
  auto conc = [&](int k) { return 1000 * record[k - kFirstSlot] * share / wtrin; };
  Quality in;
  in.chla = conc(slot::kChlorophyllA);
  in.algae = m.ai0 > 0 ? in.chla * 1000 / m.ai0 : 0;
  in.orgn = conc(slot::kOrganicN);
  in.nh3 = conc(slot::kAmmonium);
  in.no2 = conc(slot::kNitrite);
  in.no3 = conc(slot::kNitrate);
  in.orgp = conc(slot::kOrganicP);
  in.solp = conc(slot::kSolubleP);
  in.cbod = conc(slot::kCbod);
  in.dox = conc(slot::kDissolvedOxygen);
  return in;
}

Quality mix_quality(const Quality& in, real win, const Quality& c, real vol) {
  auto mix = [&](real a, real b) { return (a * win + b * vol) / (win + vol); };
  Quality q;
  q.algae = mix(in.algae, c.algae);
  q.orgn = mix(in.orgn, c.orgn);
  q.nh3 = mix(in.nh3, c.nh3);
  q.no2 = mix(in.no2, c.no2);
  q.no3 = mix(in.no3, c.no3);
  q.orgp = mix(in.orgp, c.orgp);
  q.solp = mix(in.solp, c.solp);
  q.cbod = mix(in.cbod, c.cbod);
  q.dox = mix(in.dox, c.dox);
  return q;
}

// Benson and Krause's fit of the oxygen solubility in fresh water at one
// atmosphere.
real oxygen_saturation(real celsius) {
  const real tk = celsius + 273.15f;
  return std::exp(157570.1f / tk - 139.3441f - 66423080.f / (tk * tk) + 1.2438e10f / (tk * tk * tk) -
                  8.621949e11f / (tk * tk * tk * tk));
}

// The published form adds the algal self-shading to the extinction of the
// water itself, so light falls off faster in water rich in algae.
real light_extinction(const Model& m, real algae) {
  const real chla = m.ai0 * algae;
  if (chla <= 1.e-6f) return m.lambda0;
  // 0.66667: 2 / 3 to five places
  return m.lambda0 + m.lambda1 * chla + m.lambda2 * std::pow(chla, 0.66667f);
}

real light_limitation(const Model& m, real algi, real lambda, real depth) {
  if (algi <= 0) return 0;
  const real ld = lambda * depth;
  if (ld <= 1.e-6f) return algi / (m.k_l + algi);
  return std::log((m.k_l + algi) / (m.k_l + algi * std::exp(-lambda * depth))) / ld;
}

real algal_growth(const Model& m, real fll, real nh3, real no3, real solp) {
  const real n = nh3 + no3 + m.k_n;
  const real p = solp + m.k_p;
  const real fnn = n > 0 ? (nh3 + no3) / n : 0;
  const real fpp = p > 0 ? solp / p : 0;
  switch (m.igropt) {
    case 1: return m.mumax * fll * fnn * fpp;
    case 2: return m.mumax * fll * std::min(fnn, fpp);
    case 3: return fnn > 1.e-6f && fpp > 1.e-6f ? m.mumax * fll * 2 / (1 / fnn + 1 / fpp) : 0;
    default: return 0;
  }
}

real ammonium_preference(const Model& m, real nh3, real no3) {
  return m.p_n * nh3 / ((1 - m.p_n) * no3 + m.p_n * nh3 + 1.e-6f);
}

integer reach_weather_hru(const Model& m, integer j) {
  if (j >= 1 && j <= m.hru1.extent(1) && m.hru1(j) >= 1 && m.hru1(j) <= m.dayl.extent(1)) return m.hru1(j);
  return j;
}

ReachRates reach_rates(const Model& m, integer j, real t, real gra, real cordo, real scale) {
  // The temperature factor thk^(t-20) of each adjustment factor in use,
  // raised once for all the rates that share it.
  static_assert(kThetaRespiration == 1.047f);
  const real f1024 = theta(1.0f, 1.024f, t);
  const real f1047 = theta(1.0f, 1.047f, t);
  const real f1060 = theta(1.0f, 1.060f, t);
  const real f1074 = theta(1.0f, 1.074f, t);
  const real f1083 = theta(1.0f, 1.083f, t);
  auto th = [&](real r, real factor) { return r * factor * scale; };
  ReachRates r;
  r.at20_rk2 = f1024;
  r.at20_rhoq = f1047;
  r.gra = th(gra, f1047);
  r.rhoq = th(m.rhoq, f1047);
  r.rs1 = th(m.rs1(j), f1024);
  r.rs2 = th(m.rs2(j), f1074);
  r.rs3 = th(m.rs3(j), f1074);
  r.rs4 = th(m.rs4(j), f1024);
  r.rs5 = th(m.rs5(j), f1024);
  r.rk1 = th(m.rk1(j), f1047);
  r.rk2 = th(m.rk2(j), f1024);
  r.rk3 = th(m.rk3(j), f1024);
  r.rk4 = th(m.rk4(j), f1060);
  r.bc1 = th(m.bc1(j) * cordo, f1083);
  r.bc2 = th(m.bc2(j) * cordo, f1047);
  r.bc3 = th(m.bc3(j), f1047);
  r.bc4 = th(m.bc4(j), f1047);
  return r;
}

bool quality_leaves_reach(const Model& m) {
  if (m.ievent > 0 || (m.iwq != 0 && m.iwq != 2)) return true;
  return m.rtwtr / 86400 > 0.01f;
}

// Mixes the day's inflow with the water in the reach and applies the
// kinetics for the time the water spends in the reach.
void watqual(Model& m) {
  const integer j = m.inum1;
  const real share = 1 - m.rnum1;
  const real wtrin = m.varoute(slot::kWater, m.inum2) * share;
  const real held = m.rchwtr;
  const Quality in =
      wtrin > 0.001f ? inflow_quality(m, &m.varoute(kFirstSlot, m.inum2), share, wtrin) : Quality{};
  if (wtrin + held <= kNoWater) {
    clear_reach_quality(m, j);
    m.soxy = 0;
    write_quality_line(m, j, in, wtrin);
    return;
  }
  m.rch_cbod(j) = std::max(1.e-6f, m.rch_cbod(j));

  Quality c = mix_quality(in, wtrin, reach_quality(m, j), held);
  for (real* v : {&c.orgn, &c.nh3, &c.no2, &c.no3, &c.orgp, &c.solp, &c.cbod, &c.dox}) *v = floor6(*v);

  const WaterTemperature wt = water_temperature(water_temperature_of_air(reach_air_temperature(m, j)));
  m.soxy = wt.soxy;
  real o2con = c.dox;
  const real cordo = nitrification_limit(o2con);

  const real depth = m.rchdep;
  const bool bed = depth > kBedDepth;
  const real lambda = light_extinction(m, c.algae);
  const real fll = daily_light_limitation(m, reach_weather_hru(m, j), lambda, depth, 0);
  const ReachRates r = reach_rates(m, j, wt.t, algal_growth(m, fll, c.nh3, c.no3, c.solp), cordo, 1);
  const real tday = std::min(1.0f, m.rttime / 24);

  Quality q;
  const real settling = bed ? r.rs1 / depth * c.algae : 0;
  q.algae = c.algae + (r.gra * c.algae - r.rhoq * c.algae - settling) * tday;
  q.algae = std::min({floor6(q.algae), 5000.0f, 3 * c.algae});

  q.cbod = c.cbod * std::exp(-r.rk1 * tday) * std::exp(-r.rk3 * tday);
  q.cbod = std::min(floor6(q.cbod), 3 * c.cbod);

  // Past the algae the method takes reaeration and respiration at 1 per
  // day at 20 deg C, whatever the input gives.
  const real rk2 = r.at20_rk2;
  const real rhoq = r.at20_rhoq;

  const real base = m.soxy * std::exp(-0.1f * r.rk1 * c.cbod) * (1 - r.rk4 / 100) *
                    std::exp(-0.05f * m.ai5 * r.bc1 * c.nh3) * std::exp(-0.05f * m.ai6 * r.bc2 * c.no2);
  // Reaeration brings the water towards saturation whatever oxygen it
  // came with, so the result is held to the saturation only.
  q.dox = base + rk2 / 100 * (m.soxy - base);
  q.dox = std::min(floor6(q.dox), m.soxy);

  // Nitrogen and phosphorus change only by the kinetics: no cap on the
  // day's result, so what one species loses another gains.
  const real f1 = ammonium_preference(m, c.nh3, c.no3);
  const real uptake = r.gra * c.algae;
  const real nh3_source = bed ? r.rs3 / (1000 * depth) : 0;
  const real solp_source = bed ? r.rs2 / (1000 * depth) : 0;
  q.orgn = floor6(c.orgn + (m.ai1 * rhoq * c.algae - r.bc3 * c.orgn - r.rs4 * c.orgn) * tday);
  q.nh3 = floor6(c.nh3 + (r.bc3 * c.orgn - r.bc1 * c.nh3 + nh3_source - f1 * m.ai1 * uptake) * tday);
  q.no2 = floor6(c.no2 + (r.bc1 * c.nh3 - r.bc2 * c.no2) * tday);
  q.no3 = floor6(c.no3 + (r.bc2 * c.no2 - (1 - f1) * m.ai1 * uptake) * tday);
  q.orgp = floor6(c.orgp + (m.ai2 * rhoq * c.algae - r.bc4 * c.orgp - r.rs5 * c.orgp) * tday);
  q.solp = floor6(c.solp + (r.bc4 * c.orgp + solp_source - m.ai2 * uptake) * tday);

  store_reach_quality(m, j, q);
  write_quality_line(m, j, in, wtrin);
}

// Applies a whole day of kinetics to the water the reach held and then
// mixes it with the day's inflow; keeps the reach's water temperature.
void watqual2(Model& m) {
  const integer j = m.inum1;
  const real share = 1 - m.rnum1;
  const real wtrin = m.varoute(slot::kWater, m.inum2) * share;
  const real held = m.rchwtr;
  if (wtrin + held <= kNoWater) {
    clear_reach_quality(m, j);
    m.soxy = 0;
    return;
  }
  const Quality in =
      wtrin > 0.001f ? inflow_quality(m, &m.varoute(kFirstSlot, m.inum2), share, wtrin) : Quality{};

  Quality c = reach_quality(m, j);
  const WaterTemperature wt = water_temperature(m.wattemp(j));
  m.soxy = wt.soxy;
  real o2con = c.dox;
  const real cordo = nitrification_limit(o2con);
  c.dox = o2con;

  const real depth = m.rchdep;
  const bool bed = depth > kBedDepth;
  const real lambda = light_extinction(m, c.algae);
  const real fll = daily_light_limitation(m, reach_weather_hru(m, j), lambda, depth, 1.e-5f);
  const ReachRates r = reach_rates(m, j, wt.t, algal_growth(m, fll, c.nh3, c.no3, c.solp), cordo, 1);

  Quality q;
  const real settled = bed ? std::min(1.0f, r.rs1 / depth) : 1.0f;
  q.algae = std::max(1.e-5f, c.algae + r.gra * c.algae - r.rhoq * c.algae - settled * c.algae);
  q.cbod = std::max(1.e-5f, c.cbod - (r.rk3 + r.rk1) * c.cbod);

  // Near-empty pools are taken at 0.001 mg/L and give no oxygen term.
  const bool algal_o2 = c.algae > 0.001f, nh3_o2 = c.nh3 > 0.001f, no2_o2 = c.no2 > 0.001f;
  c.algae = std::max(c.algae, 0.001f);
  c.nh3 = std::max(c.nh3, 0.001f);
  c.no2 = std::max(c.no2, 0.001f);

  real dox = c.dox + (m.soxy - c.dox) * r.rk2;
  if (algal_o2) dox += c.algae * (m.ai3 * r.gra - m.ai4 * r.rhoq);
  dox -= r.rk1 * c.cbod;
  if (bed) dox -= r.rk4 / (1000 * depth);
  if (nh3_o2) dox -= m.ai5 * r.bc1 * c.nh3;
  if (no2_o2) dox -= m.ai6 * r.bc2 * c.no2;
  q.dox = std::max(1.e-5f, dox);

  const real f1 = ammonium_preference(m, c.nh3, c.no3);
  const real uptake = r.gra * c.algae;
  const real nh3_source = bed ? r.rs3 / (1000 * depth) : 0;
  const real solp_source = bed ? r.rs2 / (1000 * depth) : 0;
  q.orgn = std::max(1.e-5f, c.orgn + m.ai1 * r.rhoq * c.algae - r.bc3 * c.orgn - r.rs4 * c.orgn);
  q.nh3 = floor6(c.nh3 + r.bc3 * c.orgn - r.bc1 * c.nh3 + nh3_source - f1 * m.ai1 * uptake);
  q.no2 = floor6(c.no2 + r.bc1 * c.nh3 - r.bc2 * c.no2);
  q.no3 = floor6(c.no3 + r.bc2 * c.no2 - (1 - f1) * m.ai1 * uptake);
  q.orgp = floor6(c.orgp + m.ai2 * r.rhoq * c.algae - r.bc4 * c.orgp - r.rs5 * c.orgp);
  q.solp = floor6(c.solp + r.bc4 * c.orgp + solp_source - m.ai2 * uptake);

  store_reach_quality(m, j, mix_quality(in, wtrin, q, held));
  // The inflow brings its own temperature, by volume.
  m.wattemp(j) = (m.varoute(slot::kTemperature, m.inum2) * wtrin + m.wattemp(j) * held) / (wtrin + held);
}

// Mixes the day's inflow with the water in the reach, without kinetics.
void noqual(Model& m) {
  const integer j = m.inum1;
  const integer h = m.inum2;
  const real share = 1 - m.rnum1;
  const real wtrin = m.varoute(slot::kWater, h) * share;
  const real held = m.rchwtr;
  if (wtrin + held <= kNoWater) {
    clear_reach_quality(m, j);
    return;
  }
  for (int k : {slot::kChlorophyllA, slot::kCbod, slot::kDissolvedOxygen})
    if (m.varoute(k, h) < 1.e-6f) m.varoute(k, h) = 0;
  const Quality in = wtrin > 0.01f ? inflow_quality(m, &m.varoute(kFirstSlot, h), share, wtrin) : Quality{};
  Quality c = reach_quality(m, j);
  for (real* v : {&c.algae, &c.orgn, &c.nh3, &c.no2, &c.no3, &c.orgp, &c.solp, &c.cbod, &c.dox}) *v = floor6(*v);
  Quality q = mix_quality(in, wtrin, c, held);
  for (real* v : {&q.algae, &q.orgn, &q.nh3, &q.no2, &q.no3, &q.orgp, &q.solp, &q.cbod, &q.dox}) *v = floor6(*v);
  store_reach_quality(m, j, q);
}

}  // namespace ws

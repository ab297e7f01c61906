// The subbasin outflow: each HRU's day added into the subbasin's daily
// (and step) totals, and at the subbasin's last HRU the outflow
// hydrograph, the sub-daily hydrograph routed through the subbasin's unit
// hydrograph, the running totals and the monthly subbasin sums.
#include <algorithm>
#include <array>
#include <cmath>

#include "common/numeric.h"
#include "land/hru_chain.h"
#include "land/hydrology/hydrology.h"
#include "land/land.h"
#include "state/hydrograph_slots.h"
#include "state/model.h"
#include "weather/weather.h"

namespace ws {
namespace {

// Steps of a day at the shortest step of one minute.
constexpr long kMaxSteps = 1440;
// A day's steps with the tail the unit hydrograph carries into the
// following days (its base time is at most three days and a step).
constexpr long kMaxSpread = kMaxSteps + 3 * (kMaxSteps + 1) + 1;

void floor_load(real& v) { v = std::max(v, 1e-12f); }

void add_step(real& total, real v) {
  total += v;
  if (total < 1e-20f) total = 0;
}

// Adds the day of HRU j into the totals of subbasin isub.
void add_hru(Model& m, integer j, integer isub) {
  floor_load(m.surqno3(j));
  floor_load(m.latno3(j));
  floor_load(m.no3gw(j));
  floor_load(m.surqsolp(j));
  floor_load(m.minpgw(j));
  floor_load(m.sedorgn(j));
  floor_load(m.sedorgp(j));
  floor_load(m.sedminpa(j));
  floor_load(m.sedminps(j));
  if (m.latno3(j) < 1e-6f) m.latno3(j) = 0;

  const real fr = m.hru_fr(j);
  const real cnv = 10 * m.hru_ha(j);
  m.sub_subp(isub) += m.subp(j) * fr;
  m.sub_snom(isub) += m.snomlt * fr;
  m.sub_pet(isub) += m.pet_day * fr;
  m.sub_etday(isub) += m.etday * fr;
  m.sub_sumfc(isub) += m.sol_sumfc(j) * fr;
  m.sub_sw(isub) += m.sol_sw(j) * fr;
  m.sub_sep(isub) += m.sepbtm(j) * fr;
  m.sub_qd(isub) += m.qday * fr;
  m.sub_latq(isub) += m.latq(j) * fr;
  m.sub_gwq(isub) += m.gw_q(j) * fr;
  // Tile flow enters like lateral flow, as the HRU's tile drainage of the day.
  m.sub_tileq(isub) += m.qtile * fr;
  m.sub_wyld(isub) += m.qdr(j) * fr;
  m.sub_sedy(isub) += m.sedyld(j);
  m.sub_dsan(isub) += m.sanyld(j);
  m.sub_dsil(isub) += m.silyld(j);
  m.sub_dcla(isub) += m.clayld(j);
  m.sub_dsag(isub) += m.sagyld(j);
  m.sub_dlag(isub) += m.lagyld(j);
  m.sub_no3(isub) += m.surqno3(j) * fr;
  m.sub_latno3(isub) += m.latno3(j) * fr;
  m.sub_tileno3(isub) += m.tileno3(j) * fr;
  m.sub_gwno3(isub) += m.no3gw(j) * fr;
  m.sub_solp(isub) += m.surqsolp(j) * fr;
  m.sub_gwsolp(isub) += m.minpgw(j) * fr;
  m.sub_yorgn(isub) += m.sedorgn(j) * fr;
  m.sub_yorgp(isub) += m.sedorgp(j) * fr;
  m.sub_sedpa(isub) += m.sedminpa(j) * fr;
  m.sub_sedps(isub) += m.sedminps(j) * fr;
  if (m.irtpest > 0) {
    m.sub_solpst(isub) += m.hrupstd(m.irtpest, 1, j) + m.hrupstd(m.irtpest, 4, j);
    m.sub_sorpst(isub) += m.hrupstd(m.irtpest, 2, j);
  }
  m.sub_bactp(isub) += (m.bactrop + m.bactsedp) * fr;
  m.sub_bactlp(isub) += (m.bactrolp + m.bactsedlp) * fr;
  m.sub_chl(isub) += m.chl_a(j) * m.qday * m.qdfr * cnv * 1e-6f;
  m.sub_cbod(isub) += m.cbodu(j) * m.qdfr * m.qdr(j) * cnv * 0.001f;
  m.sub_dox(isub) +=
      (m.doxq(j) * m.qdfr * m.qdr(j) * cnv + m.soxy * (1 - m.qdfr) * m.qdr(j) * cnv) * 0.001f;
  m.sub_wtmp(isub) += m.qdr(j) * water_temperature_of_air(m.tmpav(j)) * fr;

  for (integer k = 1; k <= m.nstep; ++k) m.sub_subp_dt(isub, k) += m.rainsub(j, k) * fr;
  if (m.ievent <= 0 || m.nstep <= 0) return;
  match_steps_to_day(m, j);
  for (integer k = 1; k <= m.nstep; ++k) {
    // Runoff is a depth and takes the HRU's share; sediment is in tons.
    const real q = (m.hhqday(k) + m.ubnrunoff(k)) * fr;
    const real sed = m.hhsedy(j, k) + m.ubntss(k);
    if (m.bmpdrain(j) == 1) {
      add_step(m.sub_ubnrunoff(isub, k), q);
      add_step(m.sub_ubntss(isub, k), sed);
    } else {
      add_step(m.sub_hhqd(isub, k), q);
      add_step(m.sub_hhsedy(isub, k), sed);
    }
    m.sub_atmp(isub, k) += tair(m, static_cast<real>(k * m.idt) / 60.0f, j) * fr;
  }
}

// Spreads the step runoff and sediment of the subbasin over today's and
// later steps by the unit hydrograph; yesterday's tail joins today's
// steps, and the part beyond today is kept for tomorrow.
void unit_hydrograph(Model& m, integer isub) {
  const integer n = m.nstep;
  const long itb = std::min({long{m.itb(isub)}, m.uh.extent(2), m.hqdsave.extent(2)});
  if (itb < 1) {
    for (integer k = 1; k <= n; ++k) {
      m.sub_hhqd(isub, k) = 0;
      m.sub_hhsedy(isub, k) = 0;
    }
    return;
  }
  const long spread = std::min<long>(n + itb, kMaxSpread);
  std::array<real, kMaxSpread> hqd;
  std::array<real, kMaxSpread> hsd;
  std::fill(hqd.begin(), hqd.begin() + spread, 0.0f);
  std::fill(hsd.begin(), hsd.begin() + spread, 0.0f);
  for (integer k = 1; k <= n; ++k) {
    const real q = m.sub_hhqd(isub, k);
    const real s = m.sub_hhsedy(isub, k);
    for (long o = 1; o <= itb && k + o - 1 <= spread; ++o) {
      hqd[k + o - 2] += q * m.uh(isub, o);
      hsd[k + o - 2] += s * m.uh(isub, o);
    }
  }
  for (long o = 1; o <= itb; ++o) {
    hqd[o - 1] += m.hqdsave(isub, o);
    hsd[o - 1] += m.hsdsave(isub, o);
  }
  for (integer k = 1; k <= n; ++k) {
    m.sub_hhqd(isub, k) = at_least_zero(hqd[k - 1]);
    m.sub_hhsedy(isub, k) = at_least_zero(hsd[k - 1]);
  }
  for (long o = 1; o <= itb; ++o) {
    const long at = n + o;
    m.hqdsave(isub, o) = at <= spread ? hqd[at - 1] : 0;
    m.hsdsave(isub, o) = at <= spread ? hsd[at - 1] : 0;
  }
}

// The subbasin's water yield of each step as a volume (m3): the day's
// base flow spread over the steps, partly by the step rain, plus the
// routed step runoff.  Both depths are over the whole subbasin.
real step_volume(const Model& m, integer isub, integer k, real baseflow, real rain, real sub_ha) {
  real share = 1.0f / static_cast<real>(m.nstep);
  if (baseflow > 0.1f && rain > 0.1f)
    share = m.precipdt(k + 1) * m.bf_flg / rain + (1 - m.bf_flg) / static_cast<real>(m.nstep);
  return (share * baseflow + m.sub_hhqd(isub, k)) * sub_ha * 10;
}

// Depths of the subbasin over its whole area, kept before the daily
// totals become depths over the land.
struct SubbasinDepths {
  real wyld, qd, latq, tileq, gwq;
};

void close_subbasin(Model& m, integer isub, const SubbasinSteps& steps) {
  const real sub_ha = m.sub_fr(isub) * m.da_ha;
  const SubbasinDepths whole{m.sub_wyld(isub), m.sub_qd(isub), m.sub_latq(isub), m.sub_tileq(isub),
                             m.sub_gwq(isub)};

  // Depths of the report over the land of the subbasin (not its water).
  const real land = m.subfr_nowtr(isub);
#pragma GCC unroll 12  // the list's pointers fold into direct accesses
  for (Array<real, 1>* total : {&m.sub_snom, &m.sub_sumfc, &m.sub_sw, &m.sub_sep, &m.sub_qd, &m.sub_gwq,
                                &m.sub_wyld, &m.sub_latq, &m.sub_tileq}) {
    real& v = (*total)(isub);
    v = land > 1e-6f ? v / land : 0;
  }

  // The HRUs' steps carry their water yield less the lateral, tile and
  // groundwater flow (the deep aquifer's return flow among it); that base
  // flow is the rest of the subbasin's yield.
  real base_flow = 0;
  real wyld = whole.wyld, qd = whole.qd;  // the water the subbasin sends on
  if (m.ievent > 0) {
    real step_runoff = 0, practice_water = 0, practice_sediment = 0;
    for (integer k = 1; k <= m.nstep; ++k) {
      step_runoff += m.sub_hhqd(isub, k) + m.sub_ubnrunoff(isub, k);
      practice_water += m.sub_ubnrunoff(isub, k);
      practice_sediment += m.sub_ubntss(isub, k);
    }
    base_flow = at_least_zero(wyld - step_runoff);
    distributed_bmps(m);
    // What the urban practices keep of the runoff and sediment draining to
    // them (or give back of earlier days') leaves the day's yield too.
    for (integer k = 1; k <= m.nstep; ++k) {
      practice_water -= m.sub_ubnrunoff(isub, k);
      practice_sediment -= m.sub_ubntss(isub, k);
    }
    if (practice_water != 0) {
      wyld = at_least_zero(wyld - practice_water);
      qd = at_least_zero(qd - practice_water);
      if (land > 1e-6f) {
        m.sub_wyld(isub) = at_least_zero(m.sub_wyld(isub) - practice_water / land);
        m.sub_qd(isub) = at_least_zero(m.sub_qd(isub) - practice_water / land);
      }
    }
    if (practice_sediment != 0 && m.sub_sedy(isub) > 0) {
      const real share = at_least_zero(m.sub_sedy(isub) - practice_sediment) / m.sub_sedy(isub);
#pragma GCC unroll 12  // the list's pointers fold into direct accesses
      for (Array<real, 1>* t : {&m.sub_sedy, &m.sub_dsan, &m.sub_dsil, &m.sub_dcla, &m.sub_dsag, &m.sub_dlag})
        (*t)(isub) *= share;
    }
    for (integer k = 1; k <= m.nstep; ++k) {
      m.sub_hhqd(isub, k) += m.sub_ubnrunoff(isub, k);
      m.sub_hhsedy(isub, k) += m.sub_ubntss(isub, k);
    }
    unit_hydrograph(m, isub);
  }

  // Flow-weighted water temperature of the yield.
  if (whole.wyld > 0.1f) {
    m.sub_wtmp(isub) /= whole.wyld;
  } else {
    m.sub_wtmp(isub) = 0;
  }
  m.wtmp = m.sub_wtmp(isub);

  // The day's hydrograph.  Volumes come from the depths over the whole
  // subbasin, on the same area basis as the loads.
  const integer h = m.ihout;
  for (integer s = 1; s <= m.mvaro; ++s) m.varoute(s, h) = 0;
  m.varoute(slot::kTemperature, h) = m.wtmp;
  m.varoute(slot::kWater, h) = wyld * sub_ha * 10;
  m.varoute(slot::kSediment, h) = m.sub_sedy(isub);
  m.varoute(slot::kOrganicN, h) = m.sub_yorgn(isub) * sub_ha;
  m.varoute(slot::kOrganicP, h) = (m.sub_yorgp(isub) + m.sub_sedps(isub) + m.sub_sedpa(isub)) * sub_ha;
  m.varoute(slot::kNitrate, h) =
      (m.sub_no3(isub) + m.sub_latno3(isub) + m.sub_tileno3(isub) + m.sub_gwno3(isub)) * sub_ha;
  m.varoute(slot::kSolubleP, h) = (m.sub_gwsolp(isub) + m.sub_solp(isub)) * sub_ha;
  m.varoute(slot::kSolublePesticide, h) = m.sub_solpst(isub);
  m.varoute(slot::kSorbedPesticide, h) = m.sub_sorpst(isub);
  m.varoute(slot::kChlorophyllA, h) = m.sub_chl(isub);
  m.varoute(slot::kCbod, h) = m.sub_cbod(isub);
  m.varoute(slot::kDissolvedOxygen, h) = m.sub_dox(isub);
  if (m.varoute(slot::kWater, h) > 0.1f) {
    m.varoute(slot::kPersistentBacteria, h) = m.sub_bactp(isub) * sub_ha / m.varoute(slot::kWater, h);
    m.varoute(slot::kLessPersistentBacteria, h) = m.sub_bactlp(isub) * sub_ha / m.varoute(slot::kWater, h);
  }
  m.varoute(slot::kSand, h) = m.sub_dsan(isub);
  m.varoute(slot::kSilt, h) = m.sub_dsil(isub);
  m.varoute(slot::kClay, h) = m.sub_dcla(isub);
  m.varoute(slot::kSmallAggregates, h) = m.sub_dsag(isub);
  m.varoute(slot::kLargeAggregates, h) = m.sub_dlag(isub);
  m.varoute(slot::kSurfaceRunoff, h) = qd * sub_ha * 10;
  m.varoute(slot::kLateralFlow, h) = whole.latq * sub_ha * 10;
  m.varoute(slot::kTileFlow, h) = whole.tileq * sub_ha * 10;
  m.varoute(slot::kGroundwaterFlow, h) = whole.gwq * sub_ha * 10;

  sumhyd(m);

  if (m.ievent > 0) {
    real rain = 0;
    for (long e = 1; e <= m.nstep + 1; ++e) rain += m.precipdt(e);
    const real day_volume = m.varoute(slot::kWater, h);
    // The unit hydrograph moves water between days, so the day's steps
    // need not hold the day's water: the day's loads go out with its
    // steps in proportion to their water, and so leave whole whenever
    // the steps carry water.
    real steps_volume = 0;
    for (integer k = 1; k <= m.nstep; ++k) {
      m.sub_hhwtmp(isub, k) = water_temperature_of_air(m.sub_atmp(isub, k));
      for (integer s = 1; s <= m.mvaro; ++s) m.hhvaroute(s, h, k) = 0;
      steps_volume += at_least_zero(step_volume(m, isub, k, base_flow, rain, sub_ha));
    }
    for (integer k = 1; k <= m.nstep; ++k) {
      const real volume = step_volume(m, isub, k, base_flow, rain, sub_ha);
      if (volume <= 0) continue;
      const real share = volume / steps_volume;
      m.hhvaroute(slot::kTemperature, h, k) = m.sub_hhwtmp(isub, k);
      m.hhvaroute(slot::kWater, h, k) = volume;
      m.hhvaroute(slot::kSediment, h, k) = m.sub_hhsedy(isub, k);
      for (integer s : {slot::kOrganicN, slot::kOrganicP, slot::kNitrate, slot::kSolubleP, slot::kSolublePesticide,
                        slot::kSorbedPesticide, slot::kChlorophyllA, slot::kCbod, slot::kDissolvedOxygen})
        m.hhvaroute(s, h, k) = m.varoute(s, h) * share;
      // The bacteria, counts per m3, keep the step's share of the day's water.
      const real ratio = wyld > 0.001f && day_volume > 0 ? volume / day_volume : 0;
      for (integer s : {slot::kPersistentBacteria, slot::kLessPersistentBacteria})
        m.hhvaroute(s, h, k) = m.varoute(s, h) * ratio;
    }
  }

  if (m.curyr > m.nyskip) {
    const real sed_per_ha = sub_ha > 0 ? m.sub_sedy(isub) / sub_ha : 0;
    const real month[18] = {m.sub_subp(isub),
                            m.sub_snom(isub),
                            m.sub_qd(isub),
                            m.sub_wyld(isub),
                            m.sub_pet(isub),
                            m.sub_etday(isub),
                            sed_per_ha,
                            m.sub_yorgn(isub),
                            m.sub_yorgp(isub),
                            m.sub_no3(isub),
                            m.sub_solp(isub),
                            m.sub_gwq(isub),
                            m.sub_sep(isub),
                            m.sub_sedpa(isub) + m.sub_sedps(isub),
                            m.sub_latq(isub),
                            m.sub_latno3(isub),
                            m.sub_gwno3(isub),
                            m.sub_tileno3(isub)};
    for (int k = 1; k <= 18; ++k) m.submono(k, isub) += month[k - 1];
    if (m.iprint == 1) steps.subday(m);
  }
}

}  // namespace

void sumhyd(Model& m) {
  const integer h = m.ihout;
  static constexpr int kSlots[8] = {slot::kWater,   slot::kSediment, slot::kOrganicN,         slot::kOrganicP,
                                    slot::kNitrate, slot::kSolubleP, slot::kSolublePesticide, slot::kSorbedPesticide};
  for (int t = 1; t <= 8; ++t) m.shyd(t, h) += m.varoute(kSlots[t - 1], h);
}

void virtual_(Model& m, const SubbasinSteps& steps) {
  const integer j = m.ihru;
  const integer isub = m.inum1;
  if ((m.iprint == 1 || m.iprint == 3) && m.curyr > m.nyskip) {
    steps.hruday(m);
    steps.impndday(m);
  }
  add_hru(m, j, isub);
  if (m.iihru == m.hrutot(isub)) close_subbasin(m, isub, steps);

  m.shallirr(j) = 0;
  m.deepirr(j) = 0;
  m.potflwi(j) = 0;
  m.potsedi(j) = 0;
  m.potsani(j) = 0;
  m.potsili(j) = 0;
  m.potclai(j) = 0;
  m.potsagi(j) = 0;
  m.potlagi(j) = 0;
}

}  // namespace ws

// The route command: one day's inflow through one reach, from the
// reach's reset to its outflow hydrograph, with canal storage,
// transmission losses to the bank and the deep aquifer, and the bank's
// revap and return flow.
#include <algorithm>

#include "routing/routing.h"
#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"
#include "state/model.h"

namespace ws {

namespace {

// Whether reach j drains a subbasin of the record (its HRUs and area).
bool has_subbasin(const Model& m, integer j) { return j >= 1 && j <= m.hru1.extent(1); }

void clear_step_work(Model& m) {
  for (auto* a : {&m.hrtwtr, &m.hhstor, &m.hrchwtr, &m.hdepth, &m.hharea, &m.hsdti, &m.hhtime, &m.hsedyld,
                  &m.hsedst, &m.halgae, &m.hbod, &m.hchla, &m.hdisox, &m.hnh4, &m.hno2, &m.hno3, &m.horgn,
                  &m.horgp, &m.hsolp, &m.hsolpst, &m.hsorpst, &m.hbactp, &m.hbactlp})
    a->fill(0);
}

// The reach's step records for the sub-daily report, which the outflow
// step writes.
void clear_step_record(Model& m, integer j) {
  for (long k = 1; k <= m.rchhr.extent(3); ++k) {
    real* step = &m.rchhr(1, j, k);  // the step's values lie side by side
    std::fill(step, step + m.rchhr.extent(1), real{0});
  }
}

void clear_reach_day(Model& m) {
  m.rtwtr = m.rttlc = m.rtevp = m.rchwtr = 0;
  m.rchdep = m.rcharea = m.sdti = m.rttime = m.revapday = 0;
  m.sedrch = m.rch_san = m.rch_sil = m.rch_cla = m.rch_sag = m.rch_lag = m.rch_gra = 0;
  m.peakr = m.soxy = m.reactw = m.reactb = m.volatpst = m.setlpst = m.resuspst = 0;
  m.difus = m.bury = m.solpesto = m.sorpesto = 0;
}

void clear_erosion_record(Model& m, integer j) {
  for (int e = 55; e <= 59; ++e) m.rchdy(e, j) = 0;
}

// The coupled program's predicted flow and loads of the reach join its inflow.
void add_prediction(Model& m, integer j, integer in) {
  if (!m.coupled || j > m.vol_kovel.extent(2)) return;
  // Slot of each predicted quantity e (entry 0 unused, entry 1 the flow).
  static constexpr int kSlot[10] = {0, slot::kWater, slot::kOrganicN, slot::kAmmonium, slot::kNitrite,
      slot::kNitrate, slot::kOrganicP, slot::kSolubleP, slot::kCbod, slot::kDissolvedOxygen};
  m.varoute(slot::kWater, in) += 86400 * m.vol_kovel(1, j);
  for (int e = 2; e <= 9; ++e) m.varoute(kSlot[e], in) += m.vol_kovel(e, j);
}

void route_water(Model& m) {
  const bool subdaily = m.ievent > 0;
  if (m.irte == 0) subdaily ? rtdt(m) : rtday(m);
  if (m.irte == 1) subdaily ? rthmusk(m) : rtmusk(m);
}

// A canal keeps the day's routed water; in a sub-daily run its steps send
// none of it on either.
void keep_in_canal(Model& m, integer j) {
  if (m.icanal(j) != 1) return;
  m.rchstor(j) += m.rtwtr;
  m.rtwtr = 0;
  if (m.ievent > 0)
    for (int k = 1; k <= m.nstep; ++k) m.hrtwtr(k) = 0;
}

// The transmission loss recharges the bank storage and, by the basin
// share trnsrch, the deep aquifers of the subbasin's HRUs as a depth over
// the subbasin (10 m3 per mm and ha).
void recharge_from_losses(Model& m, integer j) {
  if (m.rttlc <= 0) return;
  m.bankst(j) += (1 - m.trnsrch) * m.rttlc;
  if (m.da_ha <= 1.e-9f || !has_subbasin(m, j)) return;
  const real area = m.da_ha * m.sub_fr(j) * 10;
  if (!(area > 0)) return;
  const real mm = m.rttlc * m.trnsrch / area;
  const integer first = m.hru1(j);
  for (integer h = first; h < first + m.hrutot(j); ++h) m.deepst(h) += mm;
}

// Revap from the bank storage and its return flow to the reach.
void bank_storage(Model& m, integer j) {
  real bank = m.bankst(j);
  m.revapday = std::min(m.ch_revap(j) * m.pet_day * m.ch_l2(j) * m.ch_w(2, j), bank);
  const real qdbank = (1 - m.alpha_bnke(j)) * (bank - m.revapday);
  m.bankst(j) = bank - m.revapday - qdbank;
  m.rtwtr += qdbank;
  if (m.ievent > 0)
    for (int k = 1; k <= m.nstep; ++k) m.hrtwtr(k) += qdbank / m.nstep;
}

// Sediment of a headwater reach passed on as it came from its own
// subbasin, carried by the flowing days (or steps); a day (step) without
// flow keeps its sediment in the reach for the next flow.
void pass_headwater_sediment(Model& m, integer j) {
  const real share = 1 - m.rnum1;
  const integer in = m.inum2;
  if (m.ievent > 0) {
    real held = m.sedst(j);
    real total = 0;
    for (int k = 1; k <= m.nstep; ++k) {
      held += share * m.hhvaroute(slot::kSediment, in, k);
      if (m.hrtwtr(k) > 0 && m.hdepth(k) > 0) {
        m.hsedyld(k) = held;
        total += held;
        held = 0;
      }
    }
    m.sedst(j) = held;
    m.sedrch = m.rch_sil = total;
    return;
  }
  if (m.rtwtr > 0 && m.rchdep > 0) {
    m.sedrch = share * m.varoute(slot::kSediment, in) + m.sedst(j);
    m.rch_san = share * m.varoute(slot::kSand, in);
    m.rch_sil = share * m.varoute(slot::kSilt, in) + m.sedst(j);
    m.rch_cla = share * m.varoute(slot::kClay, in);
    m.rch_sag = share * m.varoute(slot::kSmallAggregates, in);
    m.rch_lag = share * m.varoute(slot::kLargeAggregates, in);
    m.rch_gra = share * m.varoute(slot::kGravel, in);
    m.sedst(j) = 0;
  } else {
    m.sedst(j) += share * m.varoute(slot::kSediment, in);
  }
}

void route_sediment(Model& m, integer j) {
  if (m.i_subhw == 0 && m.inum1 == m.inum2) {
    pass_headwater_sediment(m, j);
    return;
  }
  if (m.ievent > 0) {
    rthsed(m);
    return;
  }
  switch (m.ch_eqn(j)) {
    case 0: rtsed(m); break;
    case 1: rtsed_bagnold(m); break;
    case 2: rtsed_kodatie(m); break;
    case 3: rtsed_molinas_wu(m); break;
    case 4: rtsed_yangsand(m); break;
    default: break;
  }
}

// The second daily quality method has no sub-daily form of its own: a
// sub-daily run takes the sub-daily kinetics for it.
void route_quality(Model& m) {
  if (m.ievent > 0) {
    if (m.iwq == 1 || m.iwq == 2) hhwatqual(m);
    if (m.iwq == 0) hhnoqual(m);
    return;
  }
  if (m.iwq == 2) watqual2(m);
  if (m.iwq == 1) watqual(m);
  if (m.iwq == 0) noqual(m);
}

}  // namespace

real reach_air_temperature(const Model& m, integer j) {
  if (has_subbasin(m, j) && m.hru1(j) >= 1 && m.hru1(j) <= m.tmpav.extent(1)) return m.tmpav(m.hru1(j));
  return m.tmpav(j);
}

void rchinit(Model& m) {
  const integer j = m.inum1;
  take_transfers(m, m.vartran, j, m.inum2);
  // The outflow record is written whole by the outflow step; it is
  // cleared here only when it is not the inflow being routed.
  if (m.ihout != m.inum2) {
    clear_hydrograph(m, m.ihout);
    if (m.ievent > 0) clear_step_hydrographs(m, m.ihout);
  }
  // The step values exist in a sub-daily run only: in a daily run no
  // routine writes them, and they stay 0 from the allocation on.
  if (m.ievent > 0) {
    clear_step_work(m);
    clear_step_record(m, j);
  }
  clear_reach_day(m);
  m.vel_chan(j) = 0;
  clear_erosion_record(m, j);
  m.pet_day = m.sub_pet(j);
  m.rchwtr = m.rchstor(j);
}

void route(Model& m) {
  const integer j = m.inum1;
  rchinit(m);
  m.vel_chan(j) = 0;
  m.dep_chan(j) = 0;
  add_prediction(m, j, m.inum2);

  route_water(m);
  m.dep_chan(j) = m.rchdep;
  keep_in_canal(m, j);
  recharge_from_losses(m, j);
  bank_storage(m, j);

  m.sedrch = m.rch_san = m.rch_sil = m.rch_cla = m.rch_sag = m.rch_lag = m.rch_gra = 0;
  m.ch_orgn(j) = 0;
  m.ch_orgp(j) = 0;
  clear_erosion_record(m, j);
  route_sediment(m, j);

  route_quality(m);
  if (m.ievent > 0)
    rthpest(m);
  else
    rtpest(m);
  rtbact(m);
  irr_rch(m);
  rchuse(m);
  rtout(m);
}

}  // namespace ws

// The reach's day turned into its outflow hydrograph, its daily record,
// its monthly sums and, in sub-daily runs, its step record.
#include <algorithm>
#include <array>

#include "common/numeric.h"
#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"
#include "state/model.h"

namespace ws {

namespace {

using Record = std::array<real, kSlots + 1>;  // slots kFirstSlot to kSlots of a hydrograph

// Slots of the quality loads, which a sub-daily run sums over the steps.
constexpr int kLoadSlots[] = {slot::kOrganicN, slot::kOrganicP, slot::kNitrate, slot::kSolubleP,
    slot::kSolublePesticide, slot::kSorbedPesticide, slot::kChlorophyllA, slot::kAmmonium, slot::kNitrite,
    slot::kCbod, slot::kDissolvedOxygen};

// Highest sediment concentration the daily record reports (mg/L).
constexpr real kMaxConcentration = 200000;

// The day's outflow record of the reach in hand, from the routed values
// and the inflow in (the share routed; its conservative metals pass on
// as they came).
Record daily_outflow(Model& m, integer j, const Record& in) {
  Record out{};
  out[slot::kTemperature] = water_temperature_of_air(reach_air_temperature(m, j));
  out[slot::kWater] = m.rtwtr;
  out[slot::kSediment] = m.sedrch;
  out[slot::kPersistentBacteria] = m.rch_bactp(j);
  out[slot::kLessPersistentBacteria] = m.rch_bactlp(j);
  for (int s = slot::kMetal1; s <= slot::kMetal3; ++s) out[s] = in[s];
  out[slot::kSand] = m.rch_san;
  out[slot::kSilt] = m.rch_sil;
  out[slot::kClay] = m.rch_cla;
  out[slot::kSmallAggregates] = m.rch_sag;
  out[slot::kLargeAggregates] = m.rch_lag;
  out[slot::kGravel] = m.rch_gra;
  if (m.ievent > 0) return out;  // the loads are the sums of the steps
  // Quality constituents of an outflow too small to carry them stay in
  // the reach's water.
  const real w = quality_leaves_reach(m) ? m.rtwtr / 1000 : 0;
  out[slot::kOrganicN] = m.organicn(j) * w + m.ch_orgn(j);
  out[slot::kOrganicP] = m.organicp(j) * w + m.ch_orgp(j);
  out[slot::kNitrate] = m.nitraten(j) * w;
  out[slot::kSolubleP] = m.disolvp(j) * w;
  out[slot::kSolublePesticide] = m.solpesto * m.rtwtr;
  out[slot::kSorbedPesticide] = m.sorpesto * m.rtwtr;
  out[slot::kChlorophyllA] = m.chlora(j) * w;
  out[slot::kAmmonium] = m.ammonian(j) * w;
  out[slot::kNitrite] = m.nitriten(j) * w;
  out[slot::kCbod] = m.rch_cbod(j) * w;
  out[slot::kDissolvedOxygen] = m.rch_dox(j) * w;
  return out;
}

// Step records of the outflow, written in place step by step (a step of
// the inflow is read before the same step of the outflow is written, so
// the two may be one hydrograph number).  The loads of the steps add up
// to the day's loads; the organic nutrients of the eroded channel
// material leave in equal shares over the steps, and each step carries
// the water temperature of the subbasin's step.
void step_outflows(Model& m, integer j, Record& day, real share) {
  const integer in = m.inum2, o = m.ihout;
  const int n = m.nstep;
  const bool has_step_temperature = j <= m.sub_hhwtmp.extent(1);
  const bool step_record = m.ievent == 1 && m.iprint == 3;
  const real seconds = m.idt * real{60};
  for (int s : kLoadSlots) day[s] = 0;
  for (int k = 1; k <= n; ++k) {
    const real water_in = share * m.hhvaroute(slot::kWater, in, k);
    const real sediment_in = share * m.hhvaroute(slot::kSediment, in, k);
    real metals[3];
    for (int s = 0; s < 3; ++s) metals[s] = share * m.hhvaroute(slot::kMetal1 + s, in, k);

    const real w = m.hrtwtr(k);
    Record step{};
    step[slot::kTemperature] = has_step_temperature ? m.sub_hhwtmp(j, k) : day[slot::kTemperature];
    step[slot::kWater] = w;
    step[slot::kSediment] = m.hsedyld(k);
    step[slot::kOrganicN] = m.horgn(k) * w / 1000 + m.ch_orgn(j) / n;
    step[slot::kOrganicP] = m.horgp(k) * w / 1000 + m.ch_orgp(j) / n;
    step[slot::kNitrate] = m.hno3(k) * w / 1000;
    step[slot::kSolubleP] = m.hsolp(k) * w / 1000;
    step[slot::kSolublePesticide] = m.hsolpst(k) * w;
    step[slot::kSorbedPesticide] = m.hsorpst(k) * w;
    step[slot::kChlorophyllA] = m.hchla(k) * w / 1000;
    step[slot::kAmmonium] = m.hnh4(k) * w / 1000;
    step[slot::kNitrite] = m.hno2(k) * w / 1000;
    step[slot::kCbod] = m.hbod(k) * w / 1000;
    step[slot::kDissolvedOxygen] = m.hdisox(k) * w / 1000;
    step[slot::kPersistentBacteria] = m.hbactp(k);
    step[slot::kLessPersistentBacteria] = m.hbactlp(k);
    for (int s = 0; s < 3; ++s) step[slot::kMetal1 + s] = metals[s];
    for (int s = kFirstSlot; s <= kSlots; ++s) m.hhvaroute(s, o, k) = step[s];
    for (int s : kLoadSlots) day[s] += step[s];

    if (!step_record) continue;
    m.rchhr(1, j, k) = water_in / seconds;
    m.rchhr(2, j, k) = w / seconds;
    m.rchhr(3, j, k) = m.hrtevp(k) / seconds;
    m.rchhr(4, j, k) = m.hrttlc(k) / seconds;
    m.rchhr(5, j, k) = sediment_in;
    m.rchhr(6, j, k) = m.hsedyld(k);
    m.rchhr(7, j, k) = w > 0.01f ? m.hsedyld(k) / w * 1.e6f : 0;
  }
}

void daily_record(Model& m, integer j, const Record& in, const Record& out) {
  auto r = [&m, j](int e) -> real& { return m.rchdy(e, j); };
  r(1) = in[slot::kWater] / 86400;
  r(2) = m.rtwtr / 86400;
  r(3) = m.rtevp / 86400;
  r(4) = m.rttlc / 86400;
  r(5) = in[slot::kSediment];
  r(6) = m.sedrch;
  r(7) = m.rtwtr > 0.01f ? std::min(m.sedrch / m.rtwtr * 1.e6f, kMaxConcentration) : 0;
  // In and out pairs of the loads, by hydrograph slot.
  static constexpr int kPairs[11] = {slot::kOrganicN, slot::kOrganicP, slot::kNitrate, slot::kAmmonium,
      slot::kNitrite, slot::kSolubleP, slot::kChlorophyllA, slot::kCbod, slot::kDissolvedOxygen,
      slot::kSolublePesticide, slot::kSorbedPesticide};
  for (int p = 0; p < 11; ++p) {
    r(8 + 2 * p) = in[kPairs[p]];
    r(9 + 2 * p) = out[kPairs[p]];
  }
  r(30) = m.reactw;
  r(31) = m.volatpst;
  r(32) = m.setlpst;
  r(33) = m.resuspst;
  r(34) = -m.difus;
  r(35) = m.reactb;
  r(36) = m.bury;
  r(37) = m.ch_w(2, j) * m.ch_l2(j) * 1000 * m.sedpst_act(j) * m.sedpst_conc(j);
  r(38) = out[slot::kPersistentBacteria];
  r(39) = out[slot::kLessPersistentBacteria];
  for (int s = slot::kMetal1; s <= slot::kMetal3; ++s) r(40 + (s - slot::kMetal1)) = out[s];
  for (int e = 43; e <= 54; ++e) r(e) = 0;
  if (m.ch_eqn(j) != 0) {
    for (int s = slot::kSand; s <= slot::kGravel; ++s) {
      r(43 + 2 * (s - slot::kSand)) = in[s];
      r(44 + 2 * (s - slot::kSand)) = out[s];
    }
  } else {
    r(45) = in[slot::kSediment];
    r(46) = m.sedrch;
  }
  r(60) = out[slot::kTemperature];
}

// Monthly sums: the entry of rchmono fed by each entry of the daily record.
void monthly_sums(Model& m, integer j) {
  static constexpr int kFrom[59] = {
      1,  2,  5,  6,  7,  8,  9,  10, 11, 3,  4,  40, 41, 42, 12, 13, 18, 19, 26, 27,
      28, 29, 30, 31, 32, 33, 34, 35, 36, 20, 21, 14, 15, 16, 17, 22, 23, 24, 25, 38,
      39, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 0};
  for (int e = 1; e <= 58; ++e) m.rchmono(e, j) += m.rchdy(kFrom[e - 1], j);
}

void write_outflow(Model& m, integer j, bool with_record) {
  const real share = 1 - m.rnum1;
  const integer i = m.inum2, o = m.ihout;
  // The inflow is read whole before the outflow record is written, so
  // the two may be one hydrograph number.
  Record in{};
  for (int s = kFirstSlot; s <= kSlots; ++s) in[s] = share * m.varoute(s, i);
  Record out = daily_outflow(m, j, in);
  if (m.ievent > 0) step_outflows(m, j, out, share);
  for (int s = kFirstSlot; s <= kSlots; ++s) m.varoute(s, o) = out[s];
  if (!with_record) return;
  daily_record(m, j, in, out);
  monthly_sums(m, j);
}

}  // namespace

void rtout(Model& m) { write_outflow(m, m.inum1, true); }

void reachout(Model& m) { write_outflow(m, m.inum1, false); }

}  // namespace ws

// The reach's day turned into its outflow hydrograph, its daily record,
// its monthly sums and, in sub-daily runs, its step record.
#include <algorithm>
#include <array>

#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"
#include "state/model.h"

namespace ws {

namespace {

using Record = std::array<real, kSlots + 1>;  // slots 1 to 33 of a hydrograph

// Highest sediment concentration the daily record reports (mg/L).
constexpr real kMaxConcentration = 200000;

// The day's outflow record of the reach in hand, from the routed values
// and the inflow in (the share routed; its conservative metals, slots 20
// to 22, pass on as they came).
Record daily_outflow(Model& m, integer j, const Record& in) {
  Record out{};
  out[1] = 0.75f * reach_air_temperature(m, j) + 5;
  out[2] = m.rtwtr;
  out[3] = m.sedrch;
  out[18] = m.rch_bactp(j);
  out[19] = m.rch_bactlp(j);
  for (int s = 20; s <= 22; ++s) out[s] = in[s];
  out[23] = m.rch_san;
  out[24] = m.rch_sil;
  out[25] = m.rch_cla;
  out[26] = m.rch_sag;
  out[27] = m.rch_lag;
  out[28] = m.rch_gra;
  if (m.ievent > 0) return out;  // the loads are the sums of the steps
  // Quality constituents of an outflow too small to carry them stay in
  // the reach's water.
  const real w = quality_leaves_reach(m) ? m.rtwtr / 1000 : 0;
  out[4] = m.organicn(j) * w + m.ch_orgn(j);
  out[5] = m.organicp(j) * w + m.ch_orgp(j);
  out[6] = m.nitraten(j) * w;
  out[7] = m.disolvp(j) * w;
  out[11] = m.solpesto * m.rtwtr;
  out[12] = m.sorpesto * m.rtwtr;
  out[13] = m.chlora(j) * w;
  out[14] = m.ammonian(j) * w;
  out[15] = m.nitriten(j) * w;
  out[16] = m.rch_cbod(j) * w;
  out[17] = m.rch_dox(j) * w;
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
  for (int s : {4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17}) day[s] = 0;
  for (int k = 1; k <= n; ++k) {
    const real water_in = share * m.hhvaroute(slot::kWater, in, k);
    const real sediment_in = share * m.hhvaroute(slot::kSediment, in, k);
    real metals[3];
    for (int s = 0; s < 3; ++s) metals[s] = share * m.hhvaroute(20 + s, in, k);

    const real w = m.hrtwtr(k);
    Record step{};
    step[1] = has_step_temperature ? m.sub_hhwtmp(j, k) : day[1];
    step[2] = w;
    step[3] = m.hsedyld(k);
    step[4] = m.horgn(k) * w / 1000 + m.ch_orgn(j) / n;
    step[5] = m.horgp(k) * w / 1000 + m.ch_orgp(j) / n;
    step[6] = m.hno3(k) * w / 1000;
    step[7] = m.hsolp(k) * w / 1000;
    step[11] = m.hsolpst(k) * w;
    step[12] = m.hsorpst(k) * w;
    step[13] = m.hchla(k) * w / 1000;
    step[14] = m.hnh4(k) * w / 1000;
    step[15] = m.hno2(k) * w / 1000;
    step[16] = m.hbod(k) * w / 1000;
    step[17] = m.hdisox(k) * w / 1000;
    step[18] = m.hbactp(k);
    step[19] = m.hbactlp(k);
    for (int s = 0; s < 3; ++s) step[20 + s] = metals[s];
    for (int s = 1; s <= kSlots; ++s) m.hhvaroute(s, o, k) = step[s];
    for (int s : {4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17}) day[s] += step[s];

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
  r(1) = in[2] / 86400;
  r(2) = m.rtwtr / 86400;
  r(3) = m.rtevp / 86400;
  r(4) = m.rttlc / 86400;
  r(5) = in[3];
  r(6) = m.sedrch;
  r(7) = m.rtwtr > 0.01f ? std::min(m.sedrch / m.rtwtr * 1.e6f, kMaxConcentration) : 0;
  // In and out pairs of the loads, by hydrograph slot.
  static constexpr int kPairs[11] = {4, 5, 6, 14, 15, 7, 13, 16, 17, 11, 12};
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
  r(38) = out[18];
  r(39) = out[19];
  for (int s = 20; s <= 22; ++s) r(20 + s) = out[s];
  for (int e = 43; e <= 54; ++e) r(e) = 0;
  if (m.ch_eqn(j) != 0) {
    for (int s = 23; s <= 28; ++s) {
      r(43 + 2 * (s - 23)) = in[s];
      r(44 + 2 * (s - 23)) = out[s];
    }
  } else {
    r(45) = in[3];
    r(46) = m.sedrch;
  }
  r(60) = out[1];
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
  for (int s = 1; s <= kSlots; ++s) in[s] = share * m.varoute(s, i);
  Record out = daily_outflow(m, j, in);
  if (m.ievent > 0) step_outflows(m, j, out, share);
  for (int s = 1; s <= kSlots; ++s) m.varoute(s, o) = out[s];
  if (!with_record) return;
  daily_record(m, j, in, out);
  monthly_sums(m, j);
}

}  // namespace

void rtout(Model& m) { write_outflow(m, m.inum1, true); }

void reachout(Model& m) { write_outflow(m, m.inum1, false); }

}  // namespace ws

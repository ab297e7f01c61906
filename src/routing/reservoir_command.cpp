// The reservoir command: one day's inflow through one reservoir, from the
// reset of the reservoir day to its outflow hydrograph, its seepage into
// the subbasin's shallow aquifers, its monthly sums and its daily line.
#include <array>

#include "routing/routing.h"
#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"
#include "state/model.h"

namespace ws {

namespace {

using Record = ReservoirInflow;  // slots kFirstSlot to kSlots

// In an almost empty lake lakeq sets only the settling and the outflow of the pesticide, so its
// reaction, volatilization, resuspension, diffusion and burial terms keep these zeros. Without the
// reset, values of an earlier command would enter the sums.
void clear_reservoir_day(Model& m) {
  m.resflwi = m.resflwo = m.ressedi = m.ressedo = m.ressedc = 0;
  m.respcp = m.resev = m.ressep = m.ressa = 0;
  m.solpesti = m.sorpesti = m.respesti = 0;
  m.reactw = m.volatpst = m.setlpst = m.resuspst = m.difus = m.reactb = m.bury = 0;
  m.solpesto = m.sorpesto = 0;
  m.resorgno = m.resorgpo = m.resno3o = m.resno2o = m.resnh3o = m.ressolpo = m.reschlao = 0;
}

// The reservoir day's reset: the transfers join the inflow, whose record
// is kept here before the outflow record is cleared (the two may be one
// hydrograph number).
Record resinit(Model& m) {
  const integer k = m.inum1, i = m.inum2;
  take_transfers(m, m.vartran_res, k, i);
  // Done before the copy, so that the kept record and ressedi both see the trace, or a negative
  // load, as 0.
  if (m.varoute(slot::kSediment, i) < 1.e-6f) m.varoute(slot::kSediment, i) = 0;
  Record in{};
  for (int s = kFirstSlot; s <= kSlots; ++s) in[s] = m.varoute(s, i);
  clear_hydrograph(m, m.ihout);
  clear_reservoir_day(m);
  m.pet_day = m.sub_pet(m.res_sub(k));
  // These four follow clear_reservoir_day because it zeroes the same fields.
  m.resflwi = in[slot::kWater];
  m.ressedi = in[slot::kSediment];
  m.solpesti = in[slot::kSolublePesticide];
  m.sorpesti = in[slot::kSorbedPesticide];
  return in;
}

// In the starting year the month decides, in later years it is ignored: with iyres 1990 and mores
// 4, March 1990 gives false, April 1990 and January 1991 give true.
bool operating(const Model& m, integer k) {
  return m.iyr > m.iyres(k) || (m.iyr == m.iyres(k) && m.i_mo >= m.mores(k));
}

// Seepage through the bottom recharges the shallow aquifers of the
// reservoir's subbasin, spread as a depth over the subbasin (10 m3 per mm
// and ha).
void recharge_shallow_aquifers(Model& m, integer k) {
  if (m.ressep <= 0) return;
  const integer sub = m.res_sub(k);
  if (sub < 1 || sub > m.sub_fr.extent(1)) return;
  const real area = m.sub_fr(sub) * m.da_ha * 10;
  // Written as a negation so that a NaN area returns too.
  if (!(area > 0)) return;
  // For example, 5000 m3 under a subbasin of 0.1 * 10000 ha gives 5000 / 10000 = 0.5 mm. Being a
  // depth, it goes undivided to each HRU of the subbasin.
  const real mm = m.ressep / area;
  for (integer j = 1; j <= m.nhru; ++j)
    if (m.hru_sub(j) == sub) m.shallst(j) += mm;
}

void write_outflow(Model& m, const Record& in) {
  const integer o = m.ihout;
  Record out{};
  out[slot::kWater] = m.resflwo;
  out[slot::kSediment] = m.ressedo;
  out[slot::kOrganicN] = m.resorgno;
  out[slot::kOrganicP] = m.resorgpo;
  out[slot::kNitrate] = m.resno3o;
  out[slot::kSolubleP] = m.ressolpo;
  out[slot::kSolublePesticide] = m.solpesto;
  out[slot::kSorbedPesticide] = m.sorpesto;
  out[slot::kChlorophyllA] = m.reschlao;
  out[slot::kAmmonium] = m.resnh3o;
  out[slot::kNitrite] = m.resno2o;
  // These constituents pass through unchanged. They come from the kept copy, since the inflow's
  // own record may already have been cleared as the outflow; slots not set here leave as 0.
  for (int s = slot::kPersistentBacteria; s <= slot::kMetal3; ++s) out[s] = in[s];
  for (int s = kFirstSlot; s <= kSlots; ++s) m.varoute(s, o) = out[s];

  if (m.ievent <= 0 || m.nstep <= 0) return;
  const real n = static_cast<real>(m.nstep);
  for (int k = 1; k <= m.nstep; ++k) {
    for (int s = kFirstSlot; s <= kSlots; ++s) m.hhvaroute(s, o, k) = 0;
    m.hhvaroute(slot::kWater, o, k) = m.hhresflwo(k);
    m.hhvaroute(slot::kSediment, o, k) = m.hhressedo(k);
    // Only water and sediment have step values of their own. The other loads are spread evenly, so
    // 48 kg over 24 steps is 2 kg in each.
    for (int s : {slot::kOrganicN, slot::kOrganicP, slot::kNitrate, slot::kSolubleP, slot::kSolublePesticide,
                  slot::kSorbedPesticide, slot::kChlorophyllA, slot::kAmmonium, slot::kNitrite})
      m.hhvaroute(s, o, k) = out[s] / n;
    for (int s = slot::kPersistentBacteria; s <= slot::kGravel; ++s) m.hhvaroute(s, o, k) = in[s] / n;
  }
}

// Concentration of a pool of the reservoir (kg) in its end-of-day water (mg/L).
real concentration(const Model& m, integer k, real pool) { return 1000 * pool / (m.res_vol(k) + 0.1f); }

void accumulate(Model& m, integer k, const Record& in) {
  auto a = [&m, k](int e) -> real& { return m.resoutm(e, k); };
  // Daily volume to mean flow: 864000 m3 adds 10 m3/s. Entries 20 and 21 sum the same flows as
  // volumes.
  a(1) += m.resflwi / 86400;
  a(2) += m.resflwo / 86400;
  a(3) += m.ressedi;
  a(4) += m.ressedo;
  a(5) += 1.e6f * m.res_sed(k);
  a(6) += m.respesti;
  a(7) += m.reactw;
  a(8) += m.volatpst;
  a(9) += m.setlpst;
  a(10) += m.resuspst;
  a(11) -= m.difus;
  a(12) += m.reactb;
  // lakeq counts diffusion positive from the bed into the water; subtracting it makes this sum
  // positive towards the bed, while the daily line keeps lakeq's sign.
  a(13) += m.bury;
  a(14) += m.solpesto + m.sorpesto;
  a(15) += m.lkpst_conc(k);
  a(16) += m.lkspst_conc(k);
  a(17) += m.resev;
  a(18) += m.ressep;
  a(19) += m.respcp;
  a(20) += m.resflwi;
  a(21) += m.resflwo;
  // Must stay in the order of kInSlot, as the loop pairs them by index: p = 0 fills entries 22 and
  // 23, p = 6 fills 34 and 35.
  const real outs[7] = {m.resorgno, m.resorgpo, m.resno3o, m.resno2o, m.resnh3o, m.ressolpo, m.reschlao};
  static constexpr int kInSlot[7] = {slot::kOrganicN, slot::kOrganicP, slot::kNitrate, slot::kNitrite,
      slot::kAmmonium, slot::kSolubleP, slot::kChlorophyllA};
  for (int p = 0; p < 7; ++p) {
    a(22 + 2 * p) += in[kInSlot[p]];
    a(23 + 2 * p) += outs[p];
  }
  const real pools[6] = {m.res_orgp(k), m.res_solp(k), m.res_orgn(k), m.res_no3(k), m.res_no2(k), m.res_nh3(k)};
  // Sums of daily concentrations, not of masses. The 0.1 m3 added to the volume keeps an empty
  // reservoir from dividing by zero.
  for (int p = 0; p < 6; ++p) a(36 + p) += concentration(m, k, pools[p]);
  m.wshddayo(11) += m.ressedc;
  m.wshddayo(34) += m.resflwi - m.resflwo;
}

void daily_line(Model& m, integer k, const Record& in) {
  ReportFile* f = nullptr;
  if (m.isproj == 1)
    f = &m.io.output2_rsv;
  else if (m.iscen == 1 && (m.isproj == 0 || m.isproj == 2))
    f = &m.io.output_rsv;
  if (f == nullptr || !f->is_open()) return;
  // The order here is the column order of the report. The count 41 recurs in the items call and in
  // the format, so the three change together.
  const real v[41] = {
      m.res_vol(k), m.resflwi / 86400, m.resflwo / 86400, m.respcp, m.resev, m.ressep, m.ressedi, m.ressedo,
      1.e6f * m.res_sed(k),
      in[slot::kOrganicN], m.resorgno, concentration(m, k, m.res_orgn(k)),
      in[slot::kOrganicP], m.resorgpo, concentration(m, k, m.res_orgp(k)),
      in[slot::kNitrate], m.resno3o, concentration(m, k, m.res_no3(k)),
      in[slot::kNitrite], m.resno2o, concentration(m, k, m.res_no2(k)),
      in[slot::kAmmonium], m.resnh3o, concentration(m, k, m.res_nh3(k)),
      in[slot::kSolubleP], m.ressolpo, concentration(m, k, m.res_solp(k)),
      in[slot::kChlorophyllA], m.reschlao, m.res_seci(k),
      m.respesti, m.reactw, m.volatpst, m.setlpst, m.resuspst, m.difus, m.reactb, m.bury,
      m.solpesto + m.sorpesto, m.lkpst_conc(k), m.lkspst_conc(k)};
  f->write("('RES   ',i8,1x,i4,41e12.4,1x,i4)", k, m.iida, items(v, 41), m.iyr);
}

}  // namespace

void routres(Model& m) {
  const integer k = m.inum1;
  const Record in = resinit(m);
  // Before its start the reservoir hands its inflow on whole, restoring what resinit cleared, and
  // adds nothing to the monthly sums.
  if (!operating(m, k)) {
    for (int s = kFirstSlot; s <= kSlots; ++s) m.varoute(s, m.ihout) = in[s];
    return;
  }
  irr_res(m);
  if (m.ievent != 0)
    reshr(m);
  else
    res(m);
  // resnut and lakeq read the stored volume and resflwo left by the water balance, and
  // write_outflow needs the loads they compute.
  resnut(m, in);
  lakeq(m);
  recharge_shallow_aquifers(m, k);
  write_outflow(m, in);
  // Skipped years are still routed, so the storage and pools carry on; only sums and report lines
  // are left out.
  if (m.curyr <= m.nyskip) return;
  accumulate(m, k, in);
  if (m.iprint == 1) daily_line(m, k, in);
}

}  // namespace ws

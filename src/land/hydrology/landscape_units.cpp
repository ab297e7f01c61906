// Landscape routing units: the day's outputs of the HRU areas of a unit
// summed into a hydrograph, and the water of an upslope hydrograph run on
// to the HRUs of a downslope unit.  Surface run-on infiltrates through the
// soil profile of each receiving HRU, lateral run-on enters its soil
// layers, groundwater run-on recharges its aquifer, and sediment is
// limited by the unit's transport capacity.
//
// Run-on is spread over the receiving unit as one uniform depth, so each
// HRU takes its share of the unit's area and the water routed equals the
// water that left the upslope unit.
#include <algorithm>
#include <cmath>

#include "common/numeric.h"
#include "land/hydrology/hydrology.h"
#include "land/land.h"
#include "state/hydrograph_slots.h"
#include "state/model.h"

namespace ws {
namespace {

constexpr real kNoShare = 1e-9f;

void clear_hydrograph(Model& m, integer h) {
  for (integer s = 1; s <= m.mvaro; ++s) m.varoute(s, h) = 0;
}

// The receiving area of routels: the unit's HRU shares and area, or the
// HRUs' subbasin fractions and the subbasin area.
struct Receiver {
  const Model& m;
  integer isub, iru;
  bool by_unit;
  real area() const { return by_unit ? m.daru_km(isub, iru) : m.sub_km(isub); }
  real share(integer k) const {
    const integer j = m.hru1(isub) + k - 1;
    return by_unit ? m.hru_rufr(iru, j) : m.hru_fr(j);
  }
};

// The day values of the HRU chain that a percolation pass reads and
// writes, kept so that the pass works on its HRU's own values and leaves
// the chain as it found it.
struct ChainValues {
  integer ihru, inum1;
  real inflpcp, qtile, precipday, etday, voltot;
  explicit ChainValues(const Model& m)
      : ihru(m.ihru), inum1(m.inum1), inflpcp(m.inflpcp), qtile(m.qtile), precipday(m.precipday),
        etday(m.etday), voltot(m.voltot) {}
  void restore(Model& m) const {
    m.ihru = ihru;
    m.inum1 = inum1;
    m.inflpcp = inflpcp;
    m.qtile = qtile;
    m.precipday = precipday;
    m.etday = etday;
    m.voltot = voltot;
  }
};

// Percolation pass of HRU j for run-on water `infl` (mm) standing as
// `runon` (mm) on its surface; sets latq(j), sepbtm(j) and qtile.  The
// HRU's pothole seepage and septic effluent of the day have already
// entered its profile, and its crack volume is its own.
void runon_percolation(Model& m, integer j, integer isub, real infl, real runon) {
  m.ihru = j;
  m.inum1 = isub;  // the urban-practice recharge of the HRU's own subbasin
  m.latq(j) = 0;
  m.qtile = 0;
  m.sepbtm(j) = 0;
  m.inflpcp = infl;
  m.precipday = runon;
  m.etday = 0;
  m.voltot = 0;
  for (integer l = 1; l <= m.sol_nly(j); ++l) m.voltot += m.volcr(l, j);
  const real seep = m.pot_seep(j), effluent = m.qstemm(j), irrigation = m.aird(j);
  m.pot_seep(j) = 0;
  m.qstemm(j) = 0;
  m.aird(j) = 0;
  percmain(m);
  m.pot_seep(j) = seep;
  m.qstemm(j) = effluent;
  m.aird(j) = irrigation;
}

// Surface (and tile) run-on of `water` m3 through the receiving HRUs; the
// sediment and organic nutrients are limited by the unit's transport capacity.
void surface_runon(Model& m, const Receiver& rc, real water) {
  const integer up = m.inum2, out = m.ihout, isub = rc.isub, iru = rc.iru;
  const real area = rc.area();
  const real sed = m.rnum1 * m.varoute(slot::kSediment, up);

  real trancap = sed;  // with no unit there is no transport limit
  if (rc.by_unit) {
    const real e = area > 0 ? water / (area * 1000) : 0.0f;
    trancap = m.ru_ktc(isub, iru) * m.ru_c(isub, iru) * e * m.ru_k(isub, iru) *
              std::pow(m.ru_a(isub, iru), 1.4f) * std::pow(m.ru_ovs(isub, iru), 1.4f) * area * 100;
  }
  m.varoute(slot::kSediment, out) = std::min(sed, trancap);
  const real conc = m.varoute(slot::kSediment, up) / (1e-6f + m.varoute(slot::kWater, up));
  m.enratio = conc <= 0.01f ? 3.0f : std::min(3.0f, 0.78f * std::pow(conc, -0.2468f));
  const real dr = sed > trancap ? trancap / sed : 1.0f;
  const real dr_er = std::min(1.0f, m.enratio * dr);
  m.varoute(slot::kOrganicN, out) = m.rnum1 * m.varoute(slot::kOrganicN, up) * dr_er;
  m.varoute(slot::kOrganicP, out) = m.rnum1 * m.varoute(slot::kOrganicP, up) * dr_er;

  if (water <= 1e-6f || area <= 0) return;
  const real qs = water / (area * 1000);  // uniform run-on depth (mm)
  for (integer k = 1; k <= m.hrutot(isub); ++k) {
    const real fr = rc.share(k);
    if (fr <= kNoShare) continue;
    const integer j = m.hru1(isub) + k - 1;
    const real ha = fr * area * 100;
    if (m.pot_volxmm(j) > 1e-6f) {
      m.pot_vol(j) += qs;  // the pothole swallows the run-on
      continue;
    }
    const real vs = std::pow(qs / 24, 0.4f) * std::pow(m.hru_slp(j), 0.3f) / std::pow(m.ov_n(j), 0.6f);
    const real travel_h = vs > 0 ? m.slsubbsn(j) / (3600 * vs) : 0.0f;
    const real infl = std::min(qs, travel_h * m.sol_k(1, j));
    runon_percolation(m, j, isub, infl, qs);
    const real surface = (qs - infl) * 10 * ha;
    const real lateral = m.latq(j) * 10 * ha;
    const real ground = m.sepbtm(j) * 10 * ha;
    const real tile = m.qtile * 10 * ha;
    m.varoute(slot::kSurfaceRunoff, out) += surface;
    m.varoute(slot::kLateralFlow, out) += lateral;
    m.varoute(slot::kGroundwaterFlow, out) += ground;
    m.varoute(slot::kTileFlow, out) += tile;
    m.varoute(slot::kWater, out) += surface + lateral + ground + tile;
  }
}

// Lateral run-on of `water` m3 into the soil layers of the receiving HRUs,
// by layer thickness; what the layers cannot hold flows on laterally.
void lateral_runon(Model& m, const Receiver& rc, real water) {
  const integer out = m.ihout, isub = rc.isub;
  const real area = rc.area();
  if (area <= 0) return;
  const real depth = water / (area * 1000);
  for (integer k = 1; k <= m.hrutot(isub); ++k) {
    const real fr = rc.share(k);
    if (fr <= kNoShare) continue;
    const integer j = m.hru1(isub) + k - 1;
    const real ha = fr * area * 100;
    const integer nly = m.sol_nly(j);
    const real bottom = m.sol_z(nly, j);
    real excess = 0, sw = 0;
    for (integer l = 1; l <= nly; ++l) {
      const real top = l > 1 ? m.sol_z(l - 1, j) : 0.0f;
      m.sol_st(l, j) += bottom > 0 ? (m.sol_z(l, j) - top) / bottom * depth : 0.0f;
      if (m.sol_st(l, j) > m.sol_ul(l, j)) {
        excess += m.sol_st(l, j) - m.sol_ul(l, j);
        m.sol_st(l, j) = m.sol_ul(l, j);
      }
      sw += m.sol_st(l, j);
    }
    m.sol_sw(j) = sw;
    m.varoute(slot::kLateralFlow, out) += excess * 10 * ha;
    m.varoute(slot::kWater, out) += excess * 10 * ha;
  }
}

// Groundwater run-on of `water` m3: tomorrow's recharge of the receiving aquifers.
void groundwater_runon(Model& m, const Receiver& rc, real water) {
  const integer isub = rc.isub;
  const real area = rc.area();
  if (area <= 0) return;
  for (integer k = 1; k <= m.hrutot(isub); ++k)
    if (rc.share(k) > kNoShare) m.gwq_ru(m.hru1(isub) + k - 1) = water / (area * 1000);
}

// The run-on share r of the upslope loads that the surface and soil
// passes do not route: the dissolved loads go on with the water, the
// sediment's size classes and sorbed pesticide in the proportion of the
// sediment that reached the output, and the bacteria, which the store
// holds as concentrations, as counts spread over the output's water.
void pass_loads(Model& m, integer up, integer out, real r) {
  for (integer s : {slot::kNitrate, slot::kSolubleP, slot::kSolublePesticide, slot::kChlorophyllA, slot::kAmmonium,
                    slot::kNitrite, slot::kCbod, slot::kDissolvedOxygen, slot::kMetal1, slot::kMetal2, slot::kMetal3})
    m.varoute(s, out) += r * m.varoute(s, up);
  const real sed = r * m.varoute(slot::kSediment, up);
  const real delivered = sed > 0 ? std::min(1.0f, m.varoute(slot::kSediment, out) / sed) : 0.0f;
  m.varoute(slot::kSorbedPesticide, out) += r * m.varoute(slot::kSorbedPesticide, up) * delivered;
  for (integer s = slot::kSand; s <= slot::kGravel; ++s) m.varoute(s, out) += r * m.varoute(s, up) * delivered;
  const real water = m.varoute(slot::kWater, out);
  for (integer s : {slot::kPersistentBacteria, slot::kLessPersistentBacteria})
    m.varoute(s, out) = water > 0.1f ? r * m.varoute(s, up) * m.varoute(slot::kWater, up) / water : 0.0f;
}

}  // namespace

void carry_unrouted_loads(Model& m, integer from, integer to) {
  m.varoute(slot::kDissolvedOxygen, to) = m.varoute(slot::kDissolvedOxygen, from);
  const real water = m.varoute(slot::kWater, to);
  for (integer s : {slot::kPersistentBacteria, slot::kLessPersistentBacteria})
    m.varoute(s, to) = water > 0.1f ? m.varoute(s, from) * m.varoute(slot::kWater, from) / water : 0.0f;
}

void routeunit(Model& m) {
  const integer iru = m.inum1, isub = m.inum2, out = m.ihout;
  clear_hydrograph(m, out);
  real c = 0;
  for (integer k = 1; k <= m.hrutot(isub); ++k) {
    const integer j = m.hru1(isub) + k - 1;
    const real fr = m.hru_rufr(iru, j);
    const real ha = fr * m.daru_km(isub, iru) * 100;  // the HRU's hectares in the unit
    if (ha <= kNoShare) continue;
    m.varoute(slot::kTemperature, out) = water_temperature_of_air(m.tmpav(j));
    m.varoute(slot::kWater, out) += m.qdr(j) * ha * 10;
    m.varoute(slot::kSurfaceRunoff, out) += m.qdayout(j) * ha * 10;
    m.varoute(slot::kLateralFlow, out) += m.latq(j) * ha * 10;
    m.varoute(slot::kTileFlow, out) += m.tileq(j) * ha * 10;
    m.varoute(slot::kGroundwaterFlow, out) += m.gw_q(j) * ha * 10;
    // Sediment in t and pesticide in mg are the HRU's whole load: its part
    // in the unit.  The phosphorus and nitrate slots hold what the
    // subbasin's own hydrograph holds: mineral with organic sediment
    // phosphorus, and tile nitrate with the other nitrate.
    const real part = m.hru_ha(j) > 0 ? ha / m.hru_ha(j) : 0.0f;
    m.varoute(slot::kSediment, out) += m.sedyld(j) * part;
    const real classes[] = {m.sanyld(j), m.silyld(j), m.clayld(j), m.sagyld(j), m.lagyld(j)};
    for (integer c5 = 0; c5 < 5; ++c5) m.varoute(slot::kSand + c5, out) += classes[c5] * part;
    m.varoute(slot::kOrganicN, out) += m.sedorgn(j) * ha;
    m.varoute(slot::kOrganicP, out) += (m.sedorgp(j) + m.sedminpa(j) + m.sedminps(j)) * ha;
    m.varoute(slot::kNitrate, out) += (m.latno3(j) + m.no3gw(j) + m.surqno3(j) + m.tileno3(j)) * ha;
    m.varoute(slot::kSolubleP, out) += (m.surqsolp(j) + m.minpgw(j)) * ha;
    if (m.irtpest > 0) {
      m.varoute(slot::kSolublePesticide, out) += (m.hrupstd(m.irtpest, 1, j) + m.hrupstd(m.irtpest, 4, j)) * part;
      m.varoute(slot::kSorbedPesticide, out) += m.hrupstd(m.irtpest, 2, j) * part;
    }
    // Chlorophyll a and CBOD of the HRU's yield, as the subbasin sums them.
    const real q = m.qdayout(j), q_share = m.qdr(j) > 0 ? q / m.qdr(j) : 0.0f;
    m.varoute(slot::kChlorophyllA, out) += m.chl_a(j) * q * q_share * 10 * ha * 1e-6f;
    m.varoute(slot::kCbod, out) += m.cbodu(j) * q_share * m.qdr(j) * 10 * ha * 0.001f;
    c += m.usle_cfac(j) * fr;
  }
  m.ru_c(isub, iru) = c;
}

void routels(Model& m, integer iru_sub) {
  const integer up = m.inum2, out = m.ihout;
  const Receiver rc{m, m.inum3, m.inum1, iru_sub != 0};
  const ChainValues chain(m);
  clear_hydrograph(m, out);
  m.varoute(slot::kTemperature, out) = m.varoute(slot::kTemperature, up);

  const real r = m.rnum1;
  const bool surface = m.inum5 == 0, lateral = m.inum6 == 0, ground = m.inum7 == 0, tile = m.inum8 == 0;
  if (surface || tile) {
    const real water =
        r * ((surface ? m.varoute(slot::kSurfaceRunoff, up) : 0) + (tile ? m.varoute(slot::kTileFlow, up) : 0));
    surface_runon(m, rc, water);
  }
  if (lateral) {
    const real v = r * m.varoute(slot::kLateralFlow, up);
    if (v > kNoShare) lateral_runon(m, rc, v);
  }
  if (ground) {
    const real g = r * m.varoute(slot::kGroundwaterFlow, up);
    if (g > 1e-6f) groundwater_runon(m, rc, g);
  }

  // The run-on share of the flows that do not run on, and of the water the
  // components do not hold (deep groundwater), goes on to the channel.
  real components = 0;
  for (integer s = slot::kSurfaceRunoff; s <= slot::kGroundwaterFlow; ++s) components += m.varoute(s, up);
  real passing = std::max(0.0f, m.varoute(slot::kWater, up) - components);
  const std::pair<integer, bool> flows[] = {{slot::kSurfaceRunoff, surface},
                                            {slot::kLateralFlow, lateral},
                                            {slot::kTileFlow, tile},
                                            {slot::kGroundwaterFlow, ground}};
  for (const auto& [slot, runs_on] : flows) {
    if (runs_on) continue;
    m.varoute(slot, out) += r * m.varoute(slot, up);
    passing += m.varoute(slot, up);
  }
  m.varoute(slot::kWater, out) += r * passing;

  pass_loads(m, up, out, r);

  // The upslope components are routed once.
  for (integer s = slot::kSurfaceRunoff; s <= slot::kCount && s <= m.mvaro; ++s) m.varoute(s, up) = 0;
  chain.restore(m);
}

}  // namespace ws

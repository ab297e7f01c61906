// The initialisation that needs every input file: the simulated
// pesticides, the soil profiles, the area fractions and drainage areas,
// the water use of each HRU, the flow timing of HRUs, reaches and
// subbasins, and the ponds and wetlands of the HRUs.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/input_error.h"
#include "input/input.h"
#include "input/post_input_init.h"
#include "state/command_codes.h"
#include "state/model.h"
#include "state/soil_pools.h"

namespace ws {
namespace {

using namespace command_code;

void warn(Model& m, const std::string& text) {
  if (!m.io.screen.is_open()) m.io.screen.open_standard_output();
  m.io.screen.line(text);
}

// Number of entries of the command table up to its first end command.
long commands(const Model& m) {
  const long n = m.icodes.extent(1);
  for (long k = 1; k <= n; ++k)
    if (m.icodes(k) == kFinish) return k - 1;
  return n;
}

// Adds the shares of routing unit p of subbasin q to the fractions of the
// subbasin's HRUs: of the subbasin and of the watershed.
void add_routing_unit(Model& m, int p, int q) {
  const real area = m.daru_km(q, p);
  for (int k = 1; k <= m.hrutot(q); ++k) {
    const int h = m.hru1(q) + k - 1;
    const real share = m.hru_rufr(p, h) * area;
    if (m.sub_km(q) > 0) m.hru_fr(h) += share / m.sub_km(q);
    if (m.da_km > 0) m.hru_dafr(h) += share / m.da_km;
  }
}

// Line of the basin file that holds the landscape routing-unit switch IROUTUNIT.
constexpr long kRoutingUnitSwitchLine = 131;

// With the routing units switched off the HRUs keep the fractions their
// files give, while the routing-unit commands still route each unit's
// shares of the HRUs.  Those shares must then give every HRU of a
// subbasin with units its own area, or the units would route more or
// less land than the subbasin report accounts for.
void check_unit_shares(const Model& m, long commands) {
  std::vector<double> unit_km(static_cast<std::size_t>(m.nhru) + 1, 0.0);
  std::vector<char> has_units(static_cast<std::size_t>(m.subtot) + 1, 0);
  for (long k = 1; k <= commands; ++k) {
    if (m.icodes(k) != kRoutingUnit) continue;
    const int p = m.inum1s(k), q = m.inum2s(k);
    if (q < 1 || q > m.subtot) continue;
    has_units[static_cast<std::size_t>(q)] = 1;
    for (int h = m.hru1(q); h < m.hru1(q) + m.hrutot(q); ++h)
      unit_km[static_cast<std::size_t>(h)] += static_cast<double>(m.hru_rufr(p, h)) * m.daru_km(q, p);
  }
  for (int q = 1; q <= m.subtot; ++q) {
    if (!has_units[static_cast<std::size_t>(q)]) continue;
    for (int h = m.hru1(q); h < m.hru1(q) + m.hrutot(q); ++h) {
      const double own = static_cast<double>(m.hru_fr(h)) * m.sub_km(q);
      const double routed = unit_km[static_cast<std::size_t>(h)];
      if (std::fabs(routed - own) <= 0.001 * m.sub_km(q)) continue;
      char areas[96];
      std::snprintf(areas, sizeof areas, "%.4f km2 of the subbasin's %.4f km2, its routing units give it %.4f km2", own,
                    static_cast<double>(m.sub_km(q)), routed);
      throw InputError(m.io.bsn_name, kRoutingUnitSwitchLine, std::to_string(m.iroutunit),
                       "landscape routing units are switched off (IROUTUNIT not 1) while the routing configuration " +
                           m.io.fig_name + " routes subbasin " + std::to_string(q) +
                           " through routing units that do not cover its HRUs as their files give them: HRU " +
                           std::to_string(h - m.hru1(q) + 1) + " has " + areas +
                           "; set IROUTUNIT to 1 or give the units the HRUs' areas");
    }
  }
}

// Travel time (h) of a channel of length l (km), roughness n and slope s
// draining an area (km2); no channel, or no area behind it, takes no time.
real channel_time(real l, real n, real area, real s) {
  if (l <= 0 || area <= 0) return 0;
  return 0.62f * l * std::pow(n, 0.75f) / (std::pow(area, 0.125f) * std::pow(s, 0.375f));
}

// Largest saturated conductivity of the HRU's layers (mm/h), 0 when none is positive.
real largest_conductivity(const Model& m, int j) {
  real k = 0;
  for (int l = 1; l <= m.sol_nly(j); ++l) k = std::max(k, m.sol_k(l, j));
  return k;
}

// Ordinates of the triangular unit hydrograph with its peak at step p
// and its base at step b.
void triangular_hydrograph(Model& m, int s, int b, int p) {
  real previous = 0;
  for (int l = 1; l <= b; ++l) {
    real q = l < p ? static_cast<real>(l) / p : static_cast<real>(b - l) / (b - p);
    if (q < 0) q = 0;
    m.uh(s, l) = (previous + q) / 2;
    previous = q;
  }
  m.itb(s) = b;
}

// Ordinates of the gamma-function unit hydrograph peaking at step p, up
// to the first step whose ordinate is negligible or to the room of 3 days.
void gamma_hydrograph(Model& m, int s, int p) {
  const real a = m.uhalpha;
  const long room = std::min<long>(3L * m.nstep, m.uh.extent(2));
  real previous = 0;
  int l = 1;
  for (;; ++l) {
    const real x = static_cast<real>(l) / p;
    real q = std::pow(x, a) * std::exp(a * (1 - x));
    if (q < 0) q = 0;
    m.uh(s, l) = (previous + q) / 2;
    if (q <= 0.0001f || l + 1 > room) break;
    previous = q;
  }
  m.itb(s) = l;
}

// The sub-daily unit hydrograph of subbasin s, from its time of concentration.
void unit_hydrograph(Model& m, int s) {
  const real tb = 0.6f * m.sub_tc(s) + 0.5f + m.tb_adj;  // base time (h)
  real base = 2880, peak = 1080;                          // minutes
  if (tb <= 48) {
    base = 60 * tb;
    peak = 0.375f * 60 * tb;
  }
  int b = static_cast<int>(std::ceil(base / m.idt));
  int p = static_cast<int>(std::floor(peak / m.idt));
  // A base time that the adjustment makes vanish still spreads the runoff
  // over the first step.
  if (b < 1) b = 1;
  if (p < 1) p = 1;
  if (p == b) ++b;
  b = static_cast<int>(std::min<long>(b, m.uh.extent(2)));

  for (long l = 1; l <= m.uh.extent(2); ++l) m.uh(s, l) = 0;
  if (m.iuh == 2) {
    gamma_hydrograph(m, s, p);
  } else {
    triangular_hydrograph(m, s, b, p);
  }
  real sum = 0;
  for (int l = 1; l <= m.itb(s); ++l) sum += m.uh(s, l);
  if (sum > 0)
    for (int l = 1; l <= m.itb(s); ++l) m.uh(s, l) /= sum;
}

// Exponent and coefficient of area = c * volume^e through the points of
// the normal (v1, a1) and the full (v2, a2) water level.
struct AreaVolume {
  real c, e;
};

// The exponent from the two points when both grow from the first to the second.
bool log_slope(real a1, real v1, real a2, real v2, real& e) {
  if (!(a2 - a1 > 0 && v2 - v1 > 0)) return false;
  real d = std::log10(v2) - std::log10(v1);
  if (d <= 0.0001f) d = 0.001f;
  e = (std::log10(a2) - std::log10(a1)) / d;
  return true;
}

// A pond's relation: through the full point unless the slope is steeper
// than 0.9, in which case the slope is 0.9 through the normal point.
AreaVolume pond_relation(real a1, real v1, real a2, real v2) {
  real e = 0;
  if (log_slope(a1, v1, a2, v2, e) && e <= 0.9f) return {a2 / std::pow(v2, e), e};
  return {a1 / std::pow(v1, 0.9f), 0.9f};
}

// A wetland's relation: the slope is limited to 0.9 and the curve goes
// through the full point.
AreaVolume wetland_relation(real a1, real v1, real a2, real v2) {
  real e = 0;
  if (log_slope(a1, v1, a2, v2, e)) {
    e = std::min(e, 0.9f);
    return {a2 / std::pow(v2, e), e};
  }
  return {a1 / std::pow(v1, 0.9f), 0.9f};
}

// The sizes, sediment and area-volume relation of a pond (normal level
// at the principal spillway, full level at the emergency spillway) or of
// a wetland (normal and maximum level), as the pond file gives them for
// the whole subbasin: volumes in 10^4 m3, areas in ha, sediment in mg/L.
struct Impoundment {
  bool pond;
  real &fr, &sa1, &vol1, &sa2, &vol2, &vol, &sed, &nsed, &san, &sil, &cla, &sag, &lag, &c, &e;
};

Impoundment pond_of(Model& m, int j) {
  return {true,          m.pnd_fr(j),  m.pnd_psa(j), m.pnd_pvol(j), m.pnd_esa(j), m.pnd_evol(j),
          m.pnd_vol(j),  m.pnd_sed(j), m.pnd_nsed(j), m.pnd_san(j), m.pnd_sil(j), m.pnd_cla(j),
          m.pnd_sag(j),  m.pnd_lag(j), m.bp1(j),     m.bp2(j)};
}

Impoundment wetland_of(Model& m, int j) {
  return {false,         m.wet_fr(j),  m.wet_nsa(j), m.wet_nvol(j), m.wet_mxsa(j), m.wet_mxvol(j),
          m.wet_vol(j),  m.wet_sed(j), m.wet_nsed(j), m.wet_san(j), m.wet_sil(j),  m.wet_cla(j),
          m.wet_sag(j),  m.wet_lag(j), m.bw1(j),     m.bw2(j)};
}

// Completes an impoundment of the HRU with fraction f of its subbasin:
// defaults, units, starting water, and the HRU's share of its size.
void impoundment_init(Impoundment w, real f) {
  if (w.fr != 0) {
    if (w.vol2 + w.vol1 <= 0) {
      w.fr = 0;  // without volume there is no impoundment
    } else {
      if (w.vol2 <= 0) w.vol2 = 1.11f * w.vol1;
      if (w.vol1 <= 0) w.vol1 = 0.9f * w.vol2;
      if (w.sa1 <= 0) w.sa1 = 0.08f * w.vol1;
      if (w.sa2 <= 0) w.sa2 = 1.5f * w.sa1;

      // A pond starts at most a tenth of the way from the principal to the
      // emergency spillway; a wetland at its normal level when no water is
      // given, and never above its maximum.
      if (w.pond) {
        w.vol = std::min(w.vol, w.vol1 + 0.1f * (w.vol2 - w.vol1));
      } else {
        if (w.vol <= 0) w.vol = w.vol1;
        w.vol = std::min(w.vol, w.vol2);
      }

      // Sediment concentrations from mg/L to t/m3; the initial sediment is silt.
      w.sed *= 1e-6f;
      w.sil = w.sed;
      w.san = w.cla = w.sag = w.lag = 0;
      w.nsed *= 1e-6f;

      w.vol1 *= 10000;
      w.vol2 *= 10000;
      w.vol *= 10000;
      const AreaVolume r = w.pond ? pond_relation(w.sa1, w.vol1, w.sa2, w.vol2)
                                  : wetland_relation(w.sa1, w.vol1, w.sa2, w.vol2);
      w.c = r.c;
      w.e = r.e;
    }
    // The HRU's share of the subbasin's impoundment.
    w.sa1 *= f;
    w.sa2 *= f;
    w.vol1 *= f;
    w.vol2 *= f;
    w.vol *= f;
  }
  if (w.fr == 0) w.vol = 0;
}

}  // namespace

void readinpt(Model& m) {
  m.sol_woc.fill(0);

  // The routed pesticide by its place in the list of simulated pesticides.
  if (m.irtpest > 0) {
    if (m.irtpest <= m.nope.extent(1)) {
      m.irtpest = m.nope(m.irtpest);
    } else {
      warn(m, " Warning: the routed pesticide " + std::to_string(m.irtpest) +
                  " of the basin file is not in the pesticide database; no pesticide is routed");
      m.irtpest = 0;
    }
  }
  // The simulated pesticides are those the management and soil-chemistry
  // readers registered, each with its database number.  The counting pass
  // flags the same ones in files as they are meant to be written; a
  // pesticide it flagged on a line that the reader read otherwise (a
  // short soil-chemistry line whose values go on over the next line) has
  // no database number and takes no position.
  m.npmx -= 1;

  // The chemical step sees the soil values as the soil file gave them.
  for (int j = 1; j <= m.nhru; ++j) {
    m.i = j;
    soil_chem(m);
    soil_phys(m);
    // The organic nitrogen of the pools of the soil-carbon model in use, in
    // the layers' soil masses as the simulation reckons them.
    if (m.da_km > 0) m.basorgni += profile_organic_n(m, j) * (m.hru_km(j) / m.da_km);
  }

  rteinit(m);
  h2omgt_init(m);
  hydroinit(m);
  impnd_init(m);
}

void rteinit(Model& m) {
  m.da_ha = 100 * m.da_km;
  for (int s = 1; s <= m.subtot; ++s) m.sub_fr(s) = m.da_km > 0 ? m.sub_km(s) / m.da_km : 0;

  for (int j = 1; j <= m.nhru; ++j) {
    m.hru_dafr(j) = m.da_km > 0 ? m.hru_km(j) / m.da_km : 0;
    // Land with a growing plant, not open water.
    const int plant = m.idplt(j);
    if (plant > 0 && plant <= m.bio_e.extent(1) && m.bio_e(plant) > 1e-6f) m.subfr_nowtr(m.hru_sub(j)) += m.hru_fr(j);
  }

  const long n = commands(m);
  // Inflow records first: their areas are given, and any later command may take them in.
  for (long k = 1; k <= n; ++k) {
    switch (m.icodes(k)) {
      case kRecordHour:
      case kRecordMonth:
      case kRecordYear:
      case kRecordDay:
      case kRecordConstant:
        m.hyd_dakm(m.ihouts(k)) = m.rnum1s(k);
        break;
      default:
        break;
    }
  }
  for (long k = 1; k <= n; ++k) {
    const int out = m.ihouts(k), p = m.inum1s(k), q = m.inum2s(k);
    switch (m.icodes(k)) {
      case kSubbasin:
        m.hyd_dakm(out) = m.sub_fr(p) * m.da_km;
        m.rch_dakm(p) = m.hyd_dakm(out);
        // With routing units the subbasin's HRUs have only the shares the units give them.
        if (m.iroutunit == 1) {
          for (int h = m.hru1(p); h < m.hru1(p) + m.hrutot(p); ++h) {
            m.hru_fr(h) = 0;
            m.hru_dafr(h) = 0;
          }
        }
        break;
      case kRoute:
        m.hyd_dakm(out) = m.hyd_dakm(q);
        m.rch_dakm(p) = m.hyd_dakm(q);
        break;
      case kReservoir:
      case kLandscape:
        m.hyd_dakm(out) = m.hyd_dakm(q);
        break;
      case kAdd:
        m.hyd_dakm(out) = m.hyd_dakm(p) + m.hyd_dakm(q);
        break;
      case kRoutingUnit:
        m.hyd_dakm(out) = m.rnum1s(k);
        // Switched off, the units leave the HRUs' own fractions alone.
        if (m.iroutunit == 1) add_routing_unit(m, p, q);
        break;
      default:
        break;
    }
  }
  if (m.iroutunit != 1) check_unit_shares(m, n);
}

void h2omgt_init(Model& m) {
  for (int j = 1; j <= m.nhru; ++j) {
    // The water-use file gives the subbasin's withdrawals.
    const real f = m.hru_fr(j);
    for (int mon = 1; mon <= 12; ++mon) {
      m.wupnd(mon, j) *= f;
      m.wushal(mon, j) *= f;
      m.wudeep(mon, j) *= f;
    }
    if (m.divmax(j) > -1e-6f && m.divmax(j) < 1e-6f) m.divmax(j) = m.sol_sumfc(j);
  }
}

void hydroinit(Model& m) {
  for (int j = 1; j <= m.nhru; ++j) {
    const int s = m.hru_sub(j);
    const real n = m.ch_n(1, s), slope = m.ch_s(1, s);
    const real longest = m.ch_l1(j);

    m.t_ov(j) = 0.0556f * std::pow(m.slsubbsn(j) * m.ov_n(j), 0.6f) / std::pow(m.hru_slp(j), 0.3f);
    m.sub_tc(s) = channel_time(longest, n, m.sub_fr(s) * m.da_km, slope) + m.t_ov(j);
    // The HRU's share of the tributary channel.
    m.ch_l1(j) = m.sub_fr(s) > 0 ? longest * m.hru_dafr(j) / m.sub_fr(s) : 0;
    m.tconc(j) = channel_time(m.ch_l1(j), n, m.hru_dafr(j) * m.da_km, slope) + m.t_ov(j);
    m.dr_sub(j) = m.sub_tc(s) > 0 ? std::min(0.95f, std::sqrt(m.tconc(j) / m.sub_tc(s))) : 0.95f;

    // Surface runoff released per day, or per step in sub-daily runs.
    real t = m.tconc(j);
    if (m.ievent > 0 && m.idt > 0) t = m.tconc(j) / (static_cast<real>(m.idt) / 60);
    m.brt(j) = t > 0 ? 1 - std::exp(-m.surlag(j) / t) : 1;
    if (m.isproj == 2) m.brt(j) = 1;

    // Lateral flow released per day: from the travel time given, else
    // from the slope length and the most conductive layer.
    if (m.lat_ttime(j) > 0) {
      m.lat_ttime(j) = 1 - std::exp(-1 / m.lat_ttime(j));
    } else {
      const real k = largest_conductivity(m, j);
      if (k <= 0) {
        m.lat_ttime(j) = 0;
      } else if (m.slsoil(j) <= 0) {
        m.lat_ttime(j) = 1;
      } else {
        m.lat_ttime(j) = 1 - std::exp(-k / (10.4f * m.slsoil(j)));
      }
    }

    m.tile_ttime(j) = m.ldrain(j) > 0 && m.gdrain(j) > 0.01f ? 1 - std::exp(-24 / m.gdrain(j)) : 0;

    // Once per subbasin: the bank storage of the reach that carries its number.
    if (j == m.hru1(s)) {
      if (m.alpha_bnk(s) <= 0) m.alpha_bnk(s) = m.alpha_bf(j);
      m.alpha_bnke(s) = std::exp(-m.alpha_bnk(s));
    }
  }

  if (m.ievent > 0 && m.idt > 0)
    for (int s = 1; s <= m.msub; ++s) unit_hydrograph(m, s);
}

void impnd_init(Model& m) {
  for (int j = 1; j <= m.nhru; ++j) {
    const real clay = m.sol_clay(1, j), silt = m.sol_silt(1, j), sand = m.sol_sand(1, j);
    m.sed_stl(j) = std::exp(-m.res_stlr_co * std::exp(0.41f * clay / 100 + 2.71f * silt / 100 + 5.7f * sand / 100));
    impoundment_init(pond_of(m, j), m.hru_fr(j));
    impoundment_init(wetland_of(m, j), m.hru_fr(j));
  }
}

}  // namespace ws

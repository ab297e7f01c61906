// The nitrogen and phosphorus balance of an HRU day, checked as each HRU
// of a whole run ends its day: what the soil layers, the plant and the
// HRU's lag stores hold changes by exactly what entered (deposition,
// fertiliser and manure, fixation, septic effluent, organic nutrients of
// lateral and groundwater flow) less what left (harvested yield, burnt
// nitrogen, denitrification, volatilisation, the loads in runoff,
// lateral, tile and percolating water, and the lateral nitrate lost on
// its way to the stream).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "land/example_run.h"
#include "land/hydrology_fixture.h"
#include "land/land.h"
#include "land/soil/soil.h"
#include "state/model.h"

namespace ws {
namespace nutrient_balance {

// Slots of the surface lag store: organic N, organic P, nitrate, soluble
// P, active and stable mineral P of the runoff waiting to reach the channel.
inline constexpr int kLagOrgN = 3, kLagOrgP = 4, kLagNo3 = 5, kLagSolP = 6, kLagMinPa = 7, kLagMinPs = 8;
// Slots of the subsurface lag store: lateral flow, its nitrate, tile flow, its
// nitrate.
inline constexpr int kLagLatq = 1, kLagLatNo3 = 2, kLagTileNo3 = 4;

struct Held {
  double n = 0, p = 0, size = 0;
};

// Soil mass of layer l (kg/ha), in which carbon model 1 gives its humus
// nitrogen as a percentage.
inline double layer_mass(const Model& m, int l, int j) {
  const double thickness = l == 1 ? m.sol_z(1, j) : m.sol_z(l, j) - m.sol_z(l - 1, j);
  return thickness / 1000 * 10000 * m.sol_bd(l, j) * 1000 * (1 - m.sol_rock(l, j) / 100.0);
}

// Organic nitrogen of layer l in the pools of the soil-carbon model in use.
inline double organic_n(const Model& m, int l, int j) {
  switch (m.czenk) {
    case 1:
      return m.sol_n(l, j) / 100.0 * layer_mass(m, l, j) + m.sol_fon(l, j) + m.sol_mn(l, j);
    case 2:
      return double{m.sol_lmn(l, j)} + m.sol_lsn(l, j) + m.sol_bmn(l, j) + m.sol_hsn(l, j) + m.sol_hpn(l, j);
    default:
      return double{m.sol_orgn(l, j)} + m.sol_aorgn(l, j) + m.sol_fon(l, j);
  }
}

inline Held held(const Model& m, int j) {
  Held h;
  for (int l = 1; l <= m.sol_nly(j); ++l) {
    const double n = double{m.sol_no3(l, j)} + m.sol_nh3(l, j) + organic_n(m, l, j);
    const double p = double{m.sol_solp(l, j)} + m.sol_actp(l, j) + m.sol_stap(l, j) + m.sol_orgp(l, j) +
                     m.sol_fop(l, j) + m.sol_mp(l, j);
    h.n += n;
    h.p += p;
    h.size += n + p;
  }
  h.n += double{m.plantn(j)} + m.surf_bs(kLagOrgN, j) + m.surf_bs(kLagNo3, j) + m.bss(kLagLatNo3, j) +
         m.bss(kLagTileNo3, j);
  h.p += double{m.plantp(j)} + m.surf_bs(kLagOrgP, j) + m.surf_bs(kLagSolP, j) + m.surf_bs(kLagMinPa, j) +
         m.surf_bs(kLagMinPs, j);
  return h;
}

// Watershed sums the day's routines add to, weighted by the HRU's share
// of the watershed: their growth over one HRU's day is that HRU's flow.
struct WatershedSums {
  double voln, yldn, yldp, plch, ptile;
  explicit WatershedSums(const Model& m)
      : voln(m.wshd_voln), yldn(m.wshd_yldn), yldp(m.wshd_yldp), plch(m.wshd_plch), ptile(m.wshd_ptile) {}
};

// Rain and dry deposition of the day on the HRU (kg/ha): of the year's
// values, of the month's record (its dry deposition spread over the
// month's days) or of the day's record.  Open water, whose nutrients are
// not followed, takes none.
inline double deposition(const Model& m, int j) {
  if (is_water_hru(m, j)) return 0;
  const int s = m.hru_sub(j);
  const double rain = 0.01 * m.precipday;
  switch (m.iatmodep) {
    case 1: {
      const int mo = m.mo_atmo;
      const double days = m.ndays(m.i_mo + 1) - m.ndays(m.i_mo);
      return rain * (double{m.rcn_mo(mo, s)} + m.rammo_mo(mo, s)) +
             (double{m.drydep_no3_mo(mo, s)} + m.drydep_nh4_mo(mo, s)) / days;
    }
    case 2:
      return rain * (double{m.rcn_d(s)} + m.rammo_d(s)) + m.drydep_no3_d(s) + m.drydep_nh4_d(s);
    default:
      return rain * (double{m.rcn_sub(s)} + m.rammo_sub(s)) + (double{m.drydep_no3(s)} + m.drydep_nh4(s)) / 365;
  }
}

// Nitrogen that a burn dated today takes from the plant and the surface
// organic pools of the carbon model in use (kg/ha), from the HRU as its
// day starts: the fire leaves the fraction its operation gives, and the
// plant's phosphorus stays in the soil.
inline double burnt_n(const Model& m, int j) {
  const int n = m.nop(j);
  if (m.yr_skip(j) != 0 || m.nopmx(j) < n || m.mgtop(n, j) != 16 || m.idop(n, j) != m.iida) return 0;
  double pools = m.plantn(j);
  switch (m.czenk) {
    case 1:
      pools += m.sol_fon(1, j);
      break;
    case 2:
      pools += double{m.sol_lmn(1, j)} + m.sol_lsn(1, j) + m.sol_hsn(1, j) + m.sol_hpn(1, j);
      break;
    default:
      pools += double{m.sol_fon(1, j)} + m.sol_aorgn(1, j) + m.sol_orgn(1, j);
  }
  return (1 - std::clamp(double{m.mgt4op(n, j)}, 0.0, 1.0)) * pools;
}

struct Septic {
  double n = 0, p = 0;
};

// Effluent the HRU's septic system put into its biozone today.
inline Septic effluent(const Model& m, int j, int state_before) {
  Septic e;
  if (state_before == 0 || m.isep_iyr(j) > m.iyr) return e;
  const int k = m.isep_typ(j);
  const double xx = septic_inflow(m, j) * 0.01;
  e.n = (double{m.sptno3concs(k)} + m.sptno2concs(k) + m.sptnh4concs(k) + m.sptorgnconcs(k)) * xx;
  e.p = (double{m.sptorgps(k)} + m.sptminps(k)) * xx;
  return e;
}

struct Residuals {
  int days = 0, skipped = 0, open_days = 0, effluent_days = 0;
  double worst_n = 0, worst_p = 0;
  std::string worst_n_at, worst_p_at;
  double denitrified = 0, volatilised = 0, leached = 0, runoff_n = 0, sediment_p = 0, soluble_p = 0;
  // Days checked of an HRU whose operating septic biozone is its bottom layer.
  int bottom_biozone_days = 0;
};

inline void balance_by_hru(Model& m, void* context) {
  Residuals& r = *static_cast<Residuals*>(context);
  subbasin_hru_by_hru(m, [&r](Model& m, int j) {
    const Held before = held(m, j);
    const WatershedSums sums_before(m);
    const int septic_state = m.isep_opt(j);
    const double latq_lag = m.bss(kLagLatq, j), latno3_lag = m.bss(kLagLatNo3, j);
    // Edge-of-field practices keep what they trap, which the model holds
    // nowhere: the balance is of the HRU's own stores, so its practices
    // are taken away for this run (a practice dated today comes back for
    // its day, which is not checked).
    m.vfsi(j) = 0;
    m.filterw(j) = 0;
    m.grwat_i(j) = 0;
    m.bmp_flag(j) = 0;
    // Ponds, wetlands and potholes settle part of what they catch, which
    // the model does not record either: they are taken away as well.
    m.pnd_fr(j) = 0;
    m.wet_fr(j) = 0;
    m.pot_fr(j) = 0;
    // Grazing animals take away what they eat, which no day value of the
    // model records; the balance skips the days they graze.
    const bool grazing = m.igrz(j) == 1;
    const double burnt = burnt_n(m, j);
    hru_day(m);
    if (m.vfsi(j) > 0 || m.filterw(j) > 0 || m.grwat_i(j) == 1 || m.bmp_flag(j) == 1) {
      ++r.skipped;
      return;
    }
    if (grazing || m.igrz(j) == 1) {
      ++r.skipped;
      return;
    }
    // On an urban HRU's runoff days the impervious area's wash-off replaces
    // part of the soil's loads.
    if (m.urblu(j) > 0 && m.surfq(j) > 0) {
      ++r.skipped;
      return;
    }
    // A restored septic biozone starts anew: the nutrients of the clogged
    // one go with it, which no value of the model records.
    if (septic_state == 2 && m.isep_opt(j) == 1) {
      ++r.skipped;
      return;
    }
    const Held after = held(m, j);
    const WatershedSums sums_after(m);
    const double fr = m.hru_dafr(j);

    // Lateral flow and its nitrate as they left the soil, before the lag.
    const double latq = m.latq(j) + m.bss(kLagLatq, j) - latq_lag;
    const double nloss = (2.18 * m.dis_stream(j) - 8.63) / 100;
    const double delivered = nloss <= 0 ? 1 : 1 - nloss;
    ASSERT_GT(delivered, 0) << "HRU " << j << " sends no lateral nitrate to the stream";
    const Septic sep = effluent(m, j, septic_state);
    const double applied_n = double{m.fertn} + m.cfertn + m.auton + m.grazn;
    const double applied_p = double{m.fertp} + m.cfertp + m.autop + m.grazp;
    const double lateral_organic = (latq + m.gw_q(j)) / 100;

    const double n_in = deposition(m, j) + applied_n + m.fixn + sep.n + lateral_organic * m.lat_orgn(j);
    const double volatilised = (sums_after.voln - sums_before.voln) / fr;
    const double yield_n = (sums_after.yldn - sums_before.yldn) / fr;
    const double yield_p = (sums_after.yldp - sums_before.yldp) / fr;
    // Soluble phosphorus leached below the profile and into the tile drains.
    const double leached_p = (sums_after.plch - sums_before.plch + sums_after.ptile - sums_before.ptile) / fr;
    // The lateral nitrate that left the soil beyond what was sent on to
    // the stream (through the lag store).
    const double sent = m.latno3(j) + m.bss(kLagLatNo3, j) - latno3_lag;
    const double lateral_lost = sent * (1 / delivered - 1);
    const double n_out = burnt + m.wdntl + volatilised + yield_n + m.surqno3(j) + m.sedorgn(j) + m.latno3(j) +
                         m.tileno3(j) + m.percn(j) + lateral_lost;
    const double p_in = applied_p + sep.p + lateral_organic * m.lat_orgp(j);
    const double p_out = yield_p + m.surqsolp(j) + m.sedorgp(j) + m.sedminpa(j) + m.sedminps(j) + leached_p;

    // Single-precision pools round by about 6e-8 of their size at each update.
    const double tolerance = 1e-4 + 2 * 6e-8 * std::max(before.size, after.size);
    const double rn = n_in - n_out - (after.n - before.n);
    const double rp = p_in - p_out - (after.p - before.p);
    ++r.days;
    if (septic_state == 1 && m.i_sep(j) == m.sol_nly(j)) ++r.bottom_biozone_days;
    if (sep.n > 0) ++r.effluent_days;
    const std::string at = "HRU " + std::to_string(j) + ", " + std::to_string(m.iyr) + " day " + std::to_string(m.i);
    if (std::fabs(rn) > r.worst_n) {
      r.worst_n = std::fabs(rn);
      r.worst_n_at = at;
    }
    if (std::fabs(rp) > r.worst_p) {
      r.worst_p = std::fabs(rp);
      r.worst_p_at = at;
    }
    // The first days that do not close are shown; the rest are counted.
    const bool n_open = std::fabs(rn) > tolerance, p_open = std::fabs(rp) > tolerance;
    if ((n_open || p_open) && ++r.open_days <= 20) {
      EXPECT_LE(std::fabs(rn), tolerance) << "nitrogen, " << at << ": in " << n_in << ", out " << n_out << ", held "
                                          << after.n - before.n;
      EXPECT_LE(std::fabs(rp), tolerance) << "phosphorus, " << at << ": in " << p_in << ", out " << p_out
                                          << ", held " << after.p - before.p;
    }
    r.denitrified += m.wdntl * fr;
    r.volatilised += volatilised * fr;
    r.leached += m.percn(j) * fr;
    r.runoff_n += (m.surqno3(j) + m.latno3(j) + m.tileno3(j)) * fr;
    r.sediment_p += (m.sedorgp(j) + m.sedminpa(j) + m.sedminps(j)) * fr;
    r.soluble_p += m.surqsolp(j) * fr;
  });
}

}  // namespace nutrient_balance
}  // namespace ws

// Surface processes of an HRU day: the day's precipitation through the
// canopy, the snow pack and the soil cracks into surface runoff, the
// surface-runoff lag, and the peak rate and erosion of the runoff.
#include <algorithm>
#include <array>

#include "land/hydrology/hydrology.h"
#include "state/model.h"

namespace ws {
namespace {

// Steps of a day at the shortest step of one minute.
constexpr long kMaxSteps = 1440;

// Water pumped from the subbasin's retention-irrigation basins onto the
// pervious part of HRU j, step by step, filling the soil from the top.
// Water the profile cannot hold at saturation is left in excess(k), to
// run off.
void retention_irrigation(Model& m, integer j, std::array<real, kMaxSteps>& excess) {
  const integer sb = m.hru_sub(j);
  const integer u = m.urblu(j);
  const real impervious = u > 0 ? m.fimp(u) : 0.0f;
  const real pervious_km = (1 - impervious) * m.hru_km(j);
  // Without pervious area, or without an irrigated area in the subbasin,
  // the HRU has no share of the pumped water.
  if (!(pervious_km > 0) || !(m.ri_subkm(sb) > 0)) return;
  const real share = pervious_km / m.ri_subkm(sb);
  const integer nly = m.sol_nly(j);
  for (integer k = 1; k <= m.nstep && k <= kMaxSteps; ++k) {
    const real depth = m.ri_totpvol(k) * share / (1000 * pervious_km);
    m.irmmdt(k) = depth;
    // The soil's stores are depths over the whole HRU: the pervious part's
    // water spread over it, so the volume pumped is the volume received.
    real left = depth * (1 - impervious);
    for (integer l = 1; l <= nly && left > 0; ++l) {
      const real room = m.sol_ul(l, j) - m.sol_st(l, j);
      const real take = room > left ? left : std::max(0.0f, room);
      m.sol_st(l, j) += take;
      m.sol_sw(j) += take;
      left -= take;
    }
    excess[k - 1] = std::max(0.0f, left);
  }
}

}  // namespace

void canopyint(Model& m) {
  const integer j = m.ihru;
  const integer p = m.idplt(j);
  if (m.blai(p) < 0.001f) return;
  const real capacity = m.canmx(j) * m.laiday(j) / m.blai(p);

  // Fills the canopy from one amount of precipitation; a canopy holding
  // more than today's capacity lets the excess down.
  auto intercept = [&](real& precip) {
    const real xx = precip;
    precip -= capacity - m.canstor(j);
    if (precip < 0) {
      m.canstor(j) += xx;
      precip = 0;
    } else {
      m.canstor(j) = capacity;
    }
  };

  if (m.ievent == 0) {
    intercept(m.precipday);
  } else if (m.ievent == 1 && m.nstep > 0) {
    // The steps in time order; what the canopy takes from them it takes
    // from the day's precipitation too, so it never also infiltrates.
    const real before = m.canstor(j);
    for (integer k = 1; k <= m.nstep; ++k) intercept(m.precipdt(k + 1));
    m.precipday = std::max(0.0f, m.precipday - (m.canstor(j) - before));
  }
}

void crackvol(Model& m) {
  const integer j = m.ihru;
  m.voltot = 0;
  const integer nly = m.sol_nly(j);
  if (nly <= 0) return;
  const bool dry = m.sol_sw(j) < 0.9f * m.sol_sumfc(j);
  // Cracks open slowly and close at once.
  const real lag = 0.99f;
  for (integer l = 1; l <= nly; ++l) {
    const real fc = m.sol_fc(l, j);
    const real fresh = fc > 0 ? m.crdep(l, j) * (fc - m.sol_st(l, j)) / fc : 0.0f;
    real& v = m.volcr(l, j);
    if (dry && fresh > v) {
      v = lag * v + (1.0f - lag) * fresh;
    } else {
      v = fresh;
    }
    if (v < 0) v = 0;
    m.voltot += v;
  }
}

void crackflow(Model& m) {
  const integer j = m.ihru;
  if (m.surfq(j) > m.voltot) {
    m.surfq(j) -= m.voltot;
  } else {
    m.surfq(j) = 0;
  }
  if (m.ievent <= 0) return;
  // The cracks fill from the earliest runoff of the day.
  real room = m.voltot;
  for (integer k = 1; k <= m.nstep; ++k) {
    if (m.hhqday(k) > room) {
      m.hhqday(k) -= room;
      room = 0;
    } else {
      room -= m.hhqday(k);
      m.hhqday(k) = 0;
    }
  }
}

void surfst_h2o(Model& m) {
  const integer j = m.ihru;
  if (m.ievent == 0) {
    m.bsprev = m.surf_bs(1, j);
    const real storage = std::max(1e-6f, m.bsprev + m.surfq(j));
    m.qday = m.brt(j) * storage;
    m.surf_bs(1, j) = storage - m.qday;
    return;
  }
  const integer n = m.nstep;
  real storage = n > 0 ? m.hhsurf_bs(1, j, n) : m.surf_bs(1, j);
  m.bsprev = storage;
  for (integer k = 1; k <= n; ++k) {
    storage = std::max(0.0f, storage + m.hhqday(k));
    m.hhqday(k) = storage * m.brt(j);
    storage -= m.hhqday(k);
    m.hhsurf_bs(1, j, k) = storage;
  }
  m.bsprev = storage;
  // Runoff of the impervious area does not pass the lag.
  real q = 0;
  for (integer k = 1; k <= n; ++k) q += m.hhqday(k) + m.ubnrunoff(k);
  m.qday = q;
}

real surface(Model& m) {
  const integer j = m.ihru;
  m.irmmdt.fill(0);
  if (m.idplt(j) > 0) canopyint(m);
  snom(m);
  if (m.isnow == 1) snow_band_line(m);
  if (m.icrk == 1) crackvol(m);

  std::array<real, kMaxSteps> irrigation_excess;
  const bool watered = m.nstep > 0 && m.ri_luflg(j) == 1;
  if (watered) {
    std::fill(irrigation_excess.begin(), irrigation_excess.end(), 0.0f);
    retention_irrigation(m, j, irrigation_excess);
  }

  dailycn(m);
  if (m.precipday > 0.1f) {
    volq(m);
    if (m.surfq(j) > 0 && m.icrk == 1) crackflow(m);
  }

  // Irrigation water that runs off: the retention irrigation's water above
  // saturation, and yesterday's irrigation runoff.  In sub-daily runs the
  // lag works on the steps, so the water joins the steps too.
  real irrigation_runoff = m.qird(j);
  if (watered) {
    for (integer k = 1; k <= m.nstep && k <= kMaxSteps; ++k) {
      m.hhqday(k) += irrigation_excess[k - 1];
      irrigation_runoff += irrigation_excess[k - 1];
      m.surfq(j) += irrigation_excess[k - 1];
    }
  }
  if (m.ievent > 0 && m.nstep > 0 && m.qird(j) > 0) {
    const real per_step = m.qird(j) / static_cast<real>(m.nstep);
    for (integer k = 1; k <= m.nstep; ++k) m.hhqday(k) += per_step;
  }
  m.surfq(j) += m.qird(j);
  m.qird(j) = 0;

  surfst_h2o(m);
  if (m.precipday > 0.01f) alph(m);
  if (m.qday > 1e-4f) pkq(m);
  if (m.qday > 1e-4f && m.peakr > 0) {
    tran(m);
    eiusle(m);
    ovr_sed(m);
  }
  cfactor(m);
  if (m.surfq(j) > 1e-6f && m.peakr > 1e-6f) ysed(m);
  if (m.qday < 0) m.qday = 0;
  return irrigation_runoff;
}

}  // namespace ws

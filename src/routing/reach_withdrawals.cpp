// Water taken out of a reach before its outflow is recorded: the
// irrigation diversions of the HRUs that draw on the reach and the
// month's consumptive water use.
#include <algorithm>
#include <cmath>

#include "land/land.h"
#include "routing/routing_steps.h"
#include "state/command_codes.h"
#include "state/model.h"

namespace ws {

namespace {

// Irrigation source code of a reach.
constexpr integer kReachSource = 1;
// Irrigation modes of an HRU on the day: scheduled and automatic.
constexpr integer kScheduled = 1, kAutomatic = 2;
// Whether HRU h asks for automatic irrigation today.
bool automatic_due(const Model& m, integer h) { return m.auto_wstr(h) > 0 && irrigation_wanted(m, h); }

// The sediment leaving the reach follows the water that still leaves it.
void scale_sediment_out(Model& m, real q0) {
  if (m.rtwtr == q0 || q0 <= 0.01f) return;
  const real ratio = m.rtwtr / q0;
  real* sed[] = {&m.sedrch, &m.rch_san, &m.rch_sil, &m.rch_cla, &m.rch_sag, &m.rch_lag, &m.rch_gra};
  for (real* s : sed) *s *= ratio;
  if (m.sedrch < 1.e-6f)
    for (real* s : sed) *s = 0;
  if (m.ievent > 0)
    for (int k = 1; k <= m.nstep; ++k) m.hsedyld(k) *= ratio;
}

// Takes the part of the day's outflow that the diversion removed, from
// before to rtwtr, from the step outflows in proportion to each, so the
// steps still sum to the day's outflow.
void take_from_steps(Model& m, real before) {
  if (m.ievent <= 0 || before <= 0) return;
  const real taken = before - m.rtwtr;
  if (taken == 0) return;
  for (int k = 1; k <= m.nstep; ++k) m.hrtwtr(k) = std::max(0.0f, m.hrtwtr(k) - taken * m.hrtwtr(k) / before);
}

// The day's irrigation mode of HRU h (0 none, 1 scheduled, 2 automatic)
// and the source and runoff share of that mode.
integer set_source(Model& m, integer h) {
  const integer mode = automatic_due(m, h) ? kAutomatic : m.irr_flag(h);
  if (mode == kScheduled) {
    m.sq_rto = m.irrsq(h);
    m.irrsc(h) = m.irr_sc(h);
    m.irrno(h) = m.irr_no(h);
  } else {
    m.sq_rto = m.irr_asq(h);
    m.irrsc(h) = m.irr_sca(h);
    m.irrno(h) = m.irr_noa(h);
  }
  return mode;
}

// The diversion of HRU h, which draws on reach j, in the given mode.
void divert(Model& m, integer h, integer j, integer mode) {
  m.aird(h) = 0;
  if (mode <= 0 || m.rtwtr <= m.flowmin(h) * 86400) return;

  // Largest diversion (mm over the HRU): the HRU's limit, the share of
  // the flow above the minimum that may be diverted, and the demand.
  const real c = m.hru_ha(h) * 10;
  real depth = m.divmax(h) < 0 ? std::fabs(m.divmax(h)) * 10000 / c : m.divmax(h);
  real avail = (m.rtwtr + m.rchstor(j) - m.flowmin(h) * 86400) * m.flowfr(h);
  depth = std::min(depth, avail / c);
  if (mode == kScheduled)
    depth = std::min(depth, m.irramt(h) < 1.e-6f ? m.sol_sumfc(h) : m.irramt(h));
  else
    depth = std::min(depth, m.irr_mx(h));

  if (depth > 0) {
    // The HRU (or, for a scheduled application, its pothole) gets the
    // depth; the reach gives that volume and what conveyance loses on the
    // way, from its storage first.
    irrigate(m, h, depth, mode == kScheduled ? Irrigation::kScheduled : Irrigation::kAutomatic);
    real v = depth * c;
    v = v / irrigation_efficiency(m.irr_eff(h));
    avail = std::min(avail, v);
    const real before = m.rtwtr;
    if (avail <= m.rchstor(j)) {
      m.rchstor(j) -= avail;
    } else {
      const real stored = m.rchstor(j);
      m.rchstor(j) = 0;
      if (v - stored > 0) m.rtwtr = std::max(0.0f, m.rtwtr - (v - stored));
    }
    take_from_steps(m, before);
    if (mode == kScheduled) m.nirr(h) += 1;
  }
  if (m.imgt == 1) log_automatic_irrigation(m, h, m.aird(h));
}

// Whether the HRUs found drawing on a reach by the last full search still
// are all of them: the same day, and no command since that runs HRUs
// (subbasin, routing unit, landscape routing) or a reservoir (which
// irrigates them).  Nothing else changes the modes of the day.
bool sources_unchanged(const Model& m) {
  if (m.irr_rch_year != m.iyr || m.irr_rch_day != m.iida || m.irr_rch_command >= m.idum) return false;
  for (int n = m.irr_rch_command + 1; n < m.idum; ++n) {
    const integer code = m.icodes(n);
    if (code == command_code::kSubbasin || code == command_code::kReservoir || code == command_code::kRoutingUnit ||
        code == command_code::kLandscape)
      return false;
  }
  return true;
}

}  // namespace

void irr_rch(Model& m) {
  const integer j = m.inum1;
  const real q0 = m.rtwtr;

  if (sources_unchanged(m)) {
    for (int i = 1; i <= m.irr_rch_count; ++i) {
      const integer h = m.irr_rch_hrus(i);
      const integer mode = set_source(m, h);
      if (m.irrsc(h) == kReachSource && m.irrno(h) == j) divert(m, h, j, mode);
    }
    m.sq_rto = m.irr_rch_sq;
  } else {
    m.irr_rch_count = 0;
    for (integer h = 1; h <= m.nhru; ++h) {
      m.hru_slabs.prefetch_pass_values(h + HruSlabs::kPassAhead);
      const integer mode = set_source(m, h);
      if (m.irrsc(h) != kReachSource) continue;
      m.irr_rch_hrus(++m.irr_rch_count) = h;
      if (m.irrno(h) == j) divert(m, h, j, mode);
    }
    m.irr_rch_sq = m.sq_rto;
    m.irr_rch_year = m.iyr;
    m.irr_rch_day = m.iida;
  }
  m.irr_rch_command = m.idum;

  scale_sediment_out(m, q0);
}

void rchuse(Model& m) {
  const integer j = m.inum1;
  const real q0 = m.rtwtr;
  const real use = 10000 * m.wurch(m.i_mo, j);
  m.rtwtr = std::max(0.0f, q0 - use);
  if (m.ievent > 0) {
    real steps = 0;
    for (int k = 1; k <= m.nstep; ++k) {
      m.hrtwtr(k) = std::max(0.0f, m.hrtwtr(k) - use / m.nstep);
      steps += m.hrtwtr(k);
    }
    // A step holding less than its share leaves the rest of it to the
    // others, so the steps still sum to the day's outflow.
    if (steps > m.rtwtr && steps > 0)
      for (int k = 1; k <= m.nstep; ++k) m.hrtwtr(k) *= m.rtwtr / steps;
  }
  scale_sediment_out(m, q0);
  if (m.ievent > 0 && m.rtwtr != q0 && q0 > 0.01f)
    for (int k = 1; k <= m.nstep; ++k)
      if (m.hrtwtr(k) == 0) m.hsedyld(k) = 0;
}

}  // namespace ws

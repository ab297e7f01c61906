// Irrigation of an HRU: the one application step every source uses, the
// scheduled irrigation and the automatic irrigation on water stress from
// the aquifers of a subbasin or from outside the watershed.
#include <algorithm>
#include <string>

#include "land/hru_chain.h"
#include "land/land.h"
#include "land/plants/plants.h"
#include "state/model.h"

namespace ws {
namespace {

// Irrigation sources served on the land: the shallow and the deep aquifer
// of a subbasin's HRUs, and water from outside the watershed.
enum : integer { kShallowAquifer = 3, kDeepAquifer = 4, kOutside = 5 };

// The aquifer water of HRU k that a source draws on (mm over the HRU).
real& aquifer(Model& m, integer source, integer k) {
  return source == kShallowAquifer ? m.shallst(k) : m.deepst(k);
}
real& withdrawn(Model& m, integer source, integer k) {
  return source == kShallowAquifer ? m.shallirr(k) : m.deepirr(k);
}

// Whether subbasin s, the source of an aquifer irrigation of HRU j,
// exists; a warning when it does not, and nothing is irrigated.
bool source_subbasin(Model& m, integer j, integer s, const char* what) {
  if (s >= 1 && s <= m.subtot && s <= m.hru1.extent(1)) return true;
  mgt_warning(m, j,
              std::string(what) + " draws on the aquifers of subbasin " + std::to_string(s) +
                  ", which the watershed does not hold; not done");
  return false;
}

// Water in the aquifer of the HRUs of subbasin s (m3).
real aquifer_volume(Model& m, integer source, integer s) {
  real v = 0;
  const integer first = m.hru1(s);
  for (integer k = first; k < first + m.hrutot(s); ++k) v += 10 * m.hru_ha(k) * aquifer(m, source, k);
  return v;
}

// Takes volume v (m3), divided by the efficiency eff, from the aquifers of
// subbasin s holding a (m3), each HRU in proportion to the water it holds
// and none more than it has.
void withdraw(Model& m, integer source, integer s, real v, real a, real eff) {
  const integer first = m.hru1(s);
  for (integer k = first; k < first + m.hrutot(s); ++k) {
    real& stored = aquifer(m, source, k);
    real w = stored * v / a / eff;
    stored -= w;
    if (stored < 0) {
      w += stored;
      stored = 0;
    }
    withdrawn(m, source, k) += w;
  }
}

}  // namespace

void irrigate(Model& m, integer jj, real volmm, Irrigation kind) {
  real applied = volmm;
  if (kind == Irrigation::kScheduled && m.pot_fr(jj) > 1e-6f) {
    // The pothole holds its water as a depth over the whole HRU.
    m.pot_vol(jj) += volmm;
  } else {
    m.aird(jj) = volmm * (1 - m.sq_rto);
    m.qird(jj) = volmm * m.sq_rto;
    applied = m.aird(jj);
  }
  if (m.curyr > m.nyskip) {
    m.irn(jj) += 1;
    m.aairr(jj) += applied;
    m.hrumono(22, jj) += applied;
  }
}

void irrsub(Model& m) {
  const integer j = m.ihru;
  m.irrsc(j) = m.irr_sc(j);
  m.irrno(j) = m.irr_no(j);
  const integer source = m.irrsc(j);
  const integer s = m.irrno(j);
  const real eff = irrigation_efficiency(m.irrefm(j));

  // What the source can give, as a depth over the HRU: at most the
  // profile's field capacity.
  real a = 0;
  real vmm = 0;
  if (source == kShallowAquifer || source == kDeepAquifer) {
    if (!source_subbasin(m, j, s, "a scheduled irrigation")) return;
    if (source == kShallowAquifer) {
      const integer first = m.hru1(s);
      for (integer k = first; k < first + m.hrutot(s); ++k)
        if (m.shallst(k) < 1e-6f) m.shallst(k) = 0;
    }
    a = aquifer_volume(m, source, s) * eff;
    vmm = std::min(m.sol_sumfc(j), a / (10 * m.hru_ha(j)));
  } else if (source == kOutside) {
    vmm = m.sol_sumfc(j);
  }
  if (vmm <= 0) return;

  vmm = std::min(vmm, m.irramt(j) < 1e-6f ? m.sol_sumfc(j) : m.irramt(j));
  const real v = 10 * m.hru_ha(j) * vmm;
  m.sq_rto = m.auto_wstr(j) > 0 ? m.irr_asq(j) : m.irrsq(j);
  irrigate(m, j, vmm, Irrigation::kScheduled);
  if ((source == kShallowAquifer || source == kDeepAquifer) && a > 0.01f) withdraw(m, source, s, v, a, 1);
}

void autoirr(Model& m) {
  const integer j = m.ihru;
  m.irrsc(j) = m.irr_sca(j);
  m.irrno(j) = m.irr_noa(j);
  const integer source = m.irrsc(j);
  const integer s = m.irrno(j);

  if (!irrigation_wanted(m, j)) return;

  // What the source can give after the losses on the way, as a depth over
  // the HRU: at most the profile's field capacity.
  const real eff = irrigation_efficiency(m.irr_eff(j));
  const bool from_aquifer = source == kShallowAquifer || source == kDeepAquifer;
  real a = 0;
  real vmm = 0;
  if (from_aquifer) {
    if (!source_subbasin(m, j, s, "an automatic irrigation")) return;
    a = aquifer_volume(m, source, s);
    vmm = std::min(m.sol_sumfc(j), a * eff / (10 * m.hru_ha(j)));
  } else if (source == kOutside) {
    vmm = m.sol_sumfc(j);
  } else {
    return;
  }
  if (vmm <= 0) return;

  m.sq_rto = m.irr_asq(j);
  const real depth = std::min(vmm, m.irr_mx(j));
  irrigate(m, j, depth, Irrigation::kAutomatic);
  // The whole application is taken from the source, its runoff share too.
  const real v = 10 * m.hru_ha(j) * depth;
  if (from_aquifer && a > 1e-4f) withdraw(m, source, s, v, a, eff);

  if (m.imgt == 1) log_automatic_irrigation(m, j, m.aird(j));
}

bool irrigation_wanted(const Model& m, integer j) {
  switch (m.wstrs_id(j)) {
    case 1:  // the plant's water stress
      return m.strsw(j) < m.auto_wstr(j);
    case 2:  // the soil's water deficit (mm)
      return m.sol_sumfc(j) - m.sol_sw(j) > m.auto_wstr(j);
    default:
      return false;
  }
}

void log_automatic_irrigation(Model& m, integer j, real applied) {
  const integer where[2] = {m.irrsc(j), m.irrno(j)};
  mgt_record(m, j,
             {.format = mgt_format::kAutoIrrigate,
              .label = " AUTOIRR",
              .values = &applied,
              .nvalues = 1,
              .ints = where,
              .nints = 2});
}

}  // namespace ws

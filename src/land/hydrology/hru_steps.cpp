// The step runoff and sediment of an HRU brought to its day: what the
// impoundments, filter strips and load caps take from or give to the
// day's surface water and sediment yield is taken from or given to the
// steps in proportion, so that the steps carry the day's yield.  What the
// wetland and pothole release leaves evenly over the day's steps.
#include <cmath>
#include <limits>

#include "common/numeric.h"
#include "land/hydrology/hydrology.h"
#include "state/model.h"

namespace ws {
namespace {

// The factor f that brings parts summing to `have` to the sum `want`.
// Parts summing to nothing or to less than the smallest normal number
// have no shape to keep, and a factor beyond the largest number none that
// can be kept: false for both.  Parts or a sum that are not numbers give
// a factor that is not one, so that the fault stays in the steps.
bool proportion(real want, real have, real& f) {
  if (have < std::numeric_limits<real>::min()) return false;
  // In double, which holds the quotient of any two floats, and rounded
  // once: the float quotient itself.
  const double q = static_cast<double>(want) / static_cast<double>(have);
  if (std::fabs(q) > std::numeric_limits<real>::max()) return false;
  f = static_cast<real>(q);
  return true;
}

}  // namespace

real step_runoff_of_day(const Model& m, integer j) {
  const real base = m.latq(j) + m.gw_q(j) + m.qtile + m.gw_qdeep(j);
  return at_least_zero(m.qdr(j) - base);
}

void match_steps_to_day(Model& m, integer j) {
  const integer n = m.nstep;
  if (m.ievent <= 0 || n <= 0) return;
  const real even = 1.0f / static_cast<real>(n);

  real water = 0, sediment = 0;
  for (integer k = 1; k <= n; ++k) {
    water += m.hhqday(k) + m.ubnrunoff(k);
    sediment += m.hhsedy(j, k) + m.ubntss(k);
  }

  // The stores' release leaves evenly; the steps keep the rest of the
  // day's step runoff in their shape.
  const real quick = step_runoff_of_day(m, j);
  real released = m.qstore_rel;
  real storm = quick - released;
  if (storm < 0) {
    released = quick;
    storm = 0;
  }
  m.qstore_rel = 0;
  if (storm != water) {
    real f;
    if (proportion(storm, water, f)) {
      for (integer k = 1; k <= n; ++k) {
        m.hhqday(k) *= f;
        m.ubnrunoff(k) *= f;
      }
    } else {
      // A day without step runoff: its water leaves evenly.
      for (integer k = 1; k <= n; ++k) {
        m.hhqday(k) = storm * even;
        m.ubnrunoff(k) = 0;
      }
    }
  }
  if (released != 0)
    for (integer k = 1; k <= n; ++k) m.hhqday(k) += released * even;

  const real yield = at_least_zero(m.sedyld(j));
  real released_sed = m.sedstore_rel;
  real eroded = yield - released_sed;
  if (eroded < 0) {
    released_sed = yield;
    eroded = 0;
  }
  m.sedstore_rel = 0;
  if (eroded != sediment) {
    real f;
    if (proportion(eroded, sediment, f)) {
      for (integer k = 1; k <= n; ++k) {
        m.hhsedy(j, k) *= f;
        m.ubntss(k) *= f;
      }
    } else if (quick >= std::numeric_limits<real>::min()) {
      // Sediment without eroded steps goes with the water.
      for (integer k = 1; k <= n; ++k) {
        m.hhsedy(j, k) = eroded * (m.hhqday(k) + m.ubnrunoff(k)) / quick;
        m.ubntss(k) = 0;
      }
    } else {
      for (integer k = 1; k <= n; ++k) {
        m.hhsedy(j, k) = eroded * even;
        m.ubntss(k) = 0;
      }
    }
  }
  if (released_sed != 0)
    for (integer k = 1; k <= n; ++k) m.hhsedy(j, k) += released_sed * even;
}

}  // namespace ws

// Daily flow depth in a trapezoidal main channel with a wide flood plain,
// and the day's transmission loss and evaporation of a reach.
#include <algorithm>
#include <cmath>

#include "common/numeric.h"
#include "routing/routing.h"
#include "routing/routing_steps.h"
#include "state/model.h"

namespace ws {

namespace {

// Depth step of the search (m).
constexpr real kDepthStep = 0.01f;
// A search that has not met the flow by this many steps (1000 m of
// depth: a reach without slope or with unbounded roughness) stops there.
constexpr int kMaxDepthSteps = 100000;

// Whether the flow of a trapezoidal channel of bottom width b and side
// slope z, as computed in single precision, rises strictly from one depth
// step to the next over the whole search.  The area then grows by at least
// the relative depth step (1e-5 at the deepest step), far above the few
// rounding errors of the area and the hydraulic radius, and the radius
// cannot fall by more than those.  Outside these bounds (no bottom width,
// a negative or absurd side slope, values that are not numbers) the search
// walks the steps one by one.
bool flow_rises_with_depth(real b, real z) {
  return b >= 0.001f && b <= 1.0e6f && z >= 0 && z <= 1.0e4f;
}

}  // namespace

// The depth grows by centimetres until Manning's flow is no longer below
// q; a flow that is not a number ends the search at once.
ChannelFlow daily_depth(Model& m, integer j, real q) {
  const real z = m.chside(j), b = m.phi(6, j), w = m.ch_w(2, j), d = m.ch_d(j);
  const real n = m.ch_n(2, j), s = m.ch_s(2, j);
  const real side = std::sqrt(z * z + 1);
  const real full_area = m.phi(1, j);
  const real full_perimeter = b + 2 * d * side;

  ChannelFlow f;
  m.sdti = q;
  const real capacity = qman(full_area, full_area / full_perimeter, n, s);
  if (q > capacity) {
    // Over bank: the flood plain of 5 top widths takes the rest.
    real above = 0;
    for (int k = 1; k <= kMaxDepthSteps; ++k) {
      above = k * kDepthStep;
      f.area = full_area + (5 * w + 4 * above) * above;
      f.perimeter = full_perimeter + 4 * w + 2 * above * kFloodSide;
      if (!(qman(f.area, f.area / f.perimeter, n, s) < q)) break;
    }
    f.depth = d + above;
  } else if (q > 0) {
    // The in-bank step is the first k at which the flow is no longer below
    // q, or the last step.
    auto at_step = [&](int k) {
      f.depth = k * kDepthStep;
      f.area = (b + z * f.depth) * f.depth;
      f.perimeter = b + 2 * f.depth * side;
      return !(qman(f.area, f.area / f.perimeter, n, s) < q) || k == kMaxDepthSteps;
    };
    if (flow_rises_with_depth(b, z)) {
      // The flow rises with each step, so the step is found by doubling
      // the step count, then halving the interval between the last two.
      int below = 0, reached = 1;
      while (!at_step(reached)) {
        below = reached;
        reached = std::min(2 * reached, kMaxDepthSteps);
      }
      while (reached - below > 1) {
        const int mid = below + (reached - below) / 2;
        if (at_step(mid))
          reached = mid;
        else
          below = mid;
      }
      at_step(reached);
    } else {
      for (int k = 1; !at_step(k); ++k) {
      }
    }
  }
  m.rchdep = f.depth;
  m.rcharea = f.area;
  f.top_width = f.depth <= d ? b + 2 * f.depth * z : 5 * w + 8 * (f.depth - d);
  return f;
}

ReachLosses take_daily_losses(Model& m, integer j, const ChannelFlow& f, real hours, real& outflow,
                              real& storage) {
  // Each loss falls on the stored water and the outflow in proportion to
  // them, never more than either holds.
  auto share = [&outflow, &storage](real loss) {
    const real from_storage = std::min(loss * storage / (outflow + storage), storage);
    storage -= from_storage;
    const real from_outflow = std::min(loss - from_storage, outflow);
    outflow -= from_outflow;
    return from_storage + from_outflow;
  };

  ReachLosses lost;
  const real length = m.ch_l2(j);
  if (outflow > 0) {
    const real loss = std::max(real{0}, hours * m.ch_k(2, j) * length * f.perimeter);
    lost.transmission = share(loss);
  }
  if (outflow > 0) {
    const real depth = std::max(real{0}, m.evrch * m.pet_day / 1000 * hours / 24);
    real width = f.top_width;
    // Water that barely covers the flood plain evaporates from the channel.
    const real d = m.ch_d(j);
    if (f.depth > d && depth > f.depth - d) width = m.phi(6, j) + 2 * d * m.chside(j);
    lost.evaporation = share(depth * length * 1000 * width);
  }
  return lost;
}

}  // namespace ws

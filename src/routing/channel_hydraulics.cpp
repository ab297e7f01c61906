// Hydraulics of a reach's main channel (its Manning flow is qman of
// common/numeric.h): the bankfull geometry, flow, velocity, wave celerity and storage time constants of
// the trapezoidal channel that the reach routing methods read from phi.
#include <cmath>

#include "common/numeric.h"
#include "routing/routing.h"
#include "state/model.h"

namespace ws {

// phi(1..13, k):
//   1 bankfull cross-section area (m2)     8 velocity at bankfull depth (m/s)
//   2-4 0                                  9 wave celerity at bankfull depth (m/s)
//   5 flow rate at bankfull depth (m3/s)  10 storage time constant at bankfull depth (h)
//   6 bottom width (m)                    11-13 velocity, celerity and storage time
//   7 bankfull depth (m)                        constant at a tenth of bankfull depth
void ttcoef(Model& m, integer k) {
  for (int e = 1; e <= 13; ++e) m.phi(e, k) = 0;

  const real d = m.ch_d(k);
  const real w = m.ch_w(2, k);
  const real n = m.ch_n(2, k);
  const real s = m.ch_s(2, k);
  const real length = m.ch_l2(k);
  // A channel without a cross-section, roughness or slope has no flow to
  // describe; its coefficients stay 0.  The reach reader rejects or
  // replaces such values, so only a reach that was never read gets here.
  if (!(d > 0 && w > 0 && n > 0 && s > 0)) return;

  // Side slope (horizontal per vertical) and bottom width; banks too flat
  // for the top width give a bottom of half the top width and the side
  // slope that goes with it, for these coefficients only.
  real z = m.chside(k) <= 1.e-6f ? 2.0f : m.chside(k);
  real b = w - 2.0f * d * z;
  if (b <= 0) {
    b = 0.5f * w;
    z = (w - b) / (2.0f * d);
  }
  m.phi(6, k) = b;
  m.phi(7, k) = d;

  const real bank = std::sqrt(z * z + 1.0f);  // wetted length of a bank per unit of depth

  const real area = b * d + z * d * d;
  const real radius = area / (b + 2.0f * d * bank);
  m.phi(1, k) = area;
  m.phi(5, k) = qman(area, radius, n, s);
  m.phi(8, k) = qman(1.0f, radius, n, s);
  // Kinematic wave celerity of a wide channel: 5/3 of the velocity; the
  // storage time constant is the time the wave takes through the reach (km
  // over m/s, in hours).
  m.phi(9, k) = 5.0f * m.phi(8, k) / 3.0f;
  m.phi(10, k) = length / m.phi(9, k) / 3.6f;

  const real d1 = 0.1f * d;
  const real area1 = z * d1 * d1 + b * d1;
  const real radius1 = area1 / (b + 2.0f * d1 * bank);
  m.phi(11, k) = qman(1.0f, radius1, n, s);
  m.phi(12, k) = 5.0f * m.phi(11, k) / 3.0f;
  m.phi(13, k) = length / m.phi(12, k) / 3.6f;
}

}  // namespace ws

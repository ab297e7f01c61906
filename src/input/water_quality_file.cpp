// Watershed water-quality file: the algal, nutrient and light constants
// of the in-stream kinetics shared by every reach, and the chlorophyll-a
// factor of HRU runoff.  Every line may be missing; what the file does not
// give takes its default.
#include "common/text_input.h"
#include "input/input.h"
#include "state/model.h"

namespace ws {

namespace {

void default_if_not_positive(real& v, real d) {
  if (v <= 0) v = d;
}

}  // namespace

void readwwq(Model& m) {
  TextReader& in = m.io.wwq;
  // The basin file may name no water-quality file: that reads as an empty one.
  if (in.is_open()) {
    in.skip_opt();
    in.free_opt(m.lao);
    in.free_opt(m.igropt);
    in.free_opt(m.ai0);
    in.free_opt(m.ai1);
    in.free_opt(m.ai2);
    in.free_opt(m.ai3);
    in.free_opt(m.ai4);
    in.free_opt(m.ai5);
    in.free_opt(m.ai6);
    in.free_opt(m.mumax);
    in.free_opt(m.rhoq);
    in.free_opt(m.tfact);
    in.free_opt(m.k_l);
    in.free_opt(m.k_n);
    in.free_opt(m.k_p);
    in.free_opt(m.lambda0);
    in.free_opt(m.lambda1);
    in.free_opt(m.lambda2);
    in.free_opt(m.p_n);
    in.free_opt(m.chla_subco);
  }

  if (m.igropt <= 0) m.igropt = 2;
  default_if_not_positive(m.ai0, 50.0f);
  default_if_not_positive(m.ai1, 0.08f);
  default_if_not_positive(m.ai2, 0.015f);
  default_if_not_positive(m.ai3, 1.6f);
  default_if_not_positive(m.ai4, 2.0f);
  default_if_not_positive(m.ai5, 3.5f);
  default_if_not_positive(m.ai6, 1.07f);
  default_if_not_positive(m.mumax, 2.0f);
  default_if_not_positive(m.rhoq, 2.5f);
  default_if_not_positive(m.tfact, 0.3f);
  // The file gives the light half-saturation in kJ/(m2 min); the kinetics
  // use MJ/(m2 h).  The default is already in those units.
  if (m.k_l <= 0) {
    m.k_l = 0.045f;
  } else {
    m.k_l = m.k_l * 0.001f;
    m.k_l = m.k_l * 60.0f;
  }
  default_if_not_positive(m.k_n, 0.02f);
  default_if_not_positive(m.k_p, 0.025f);
  default_if_not_positive(m.lambda0, 1.0f);
  default_if_not_positive(m.lambda1, 0.03f);
  default_if_not_positive(m.lambda2, 0.054f);
  default_if_not_positive(m.p_n, 0.5f);
  default_if_not_positive(m.chla_subco, 40.0f);
  m.lao = 2;

  // Sub-daily runs use growth and respiration rates per hour.
  if (m.ievent > 0) {
    m.mumax = m.mumax / 24.0f;
    m.rhoq = m.rhoq / 24.0f;
  }
  in.close();
}

}  // namespace ws

// Lag storages of an HRU's loads: sediment and organic nutrients carried
// by lateral and groundwater flow join the yields; what travels with the
// surface runoff is held back with the runoff's own release fraction;
// lateral flow, tile flow, their nitrate and the lateral-flow pesticide
// leave their storages by their travel-time fractions.
#include <algorithm>
#include <cmath>

#include "land/hydrology/hydrology.h"
#include "state/model.h"

namespace ws {
namespace {

// Slots of the surface lag storage surf_bs.
constexpr integer kSediment = 2;
constexpr integer kFirstNutrient = 3;   // 3 .. 8
constexpr integer kFirstBacteria = 9;   // 9 .. 12
constexpr integer kFirstParticle = 13;  // 13 .. 17

// Adds the day's amount to its storage slot (kept at least `floor`) and
// returns the share released today; the slot keeps the rest.
void lag(real& storage, real& day, real floor, real release) {
  const real held = std::max(floor, storage + day);
  const real out = held * release;
  day = out;
  storage = held - out;
}

// Bacteria pass through with the day's runoff: the slot takes the day's
// amount, which leaves it again at once, kept at least 0.
void pass_bacteria(real& storage, real& day) {
  const real held = std::max(0.0f, storage + day);
  const real out = std::max(0.0f, day);
  day = out;
  storage = held - out;
}

real nonnegative(real v) { return v < 0 ? 0.0f : v; }

// Adds the day's flow to its storage and releases the travel-time
// fraction `release` of it; amounts below 1e-6 count as none.
void travel(real& storage, real& flow, real release) {
  real held = storage + flow;
  if (held < 1e-6f) held = 0;
  real out = held * release;
  if (out < 1e-6f) out = 0;
  flow = out;
  storage = held - out;
}

void lag_sediment(Model& m, integer j) {
  const real release = m.brt(j);
  if (m.ievent == 0) {
    const real x = std::max(1e-9f, m.surf_bs(kSediment, j) + m.sedyld(j));
    const real out = x * release;
    m.sedyld(j) = out;
    m.surf_bs(kSediment, j) = x - out;
    return;
  }
  // Step by step, from the storage that the last step of yesterday left.
  const integer n = m.nstep;
  if (n <= 0) return;
  m.sedprev = m.hhsurf_bs(2, j, n);
  real total = 0;
  for (integer k = 1; k <= n; ++k) {
    m.sedprev = std::max(0.0f, m.sedprev + m.hhsedy(j, k));
    m.hhsedy(j, k) = m.sedprev * release;
    m.sedprev -= m.hhsedy(j, k);
    m.hhsurf_bs(2, j, k) = m.sedprev;
    // The solids washed off the impervious area do not pass the lag, as
    // its runoff does not, but are part of the day's yield as that is.
    total += m.hhsedy(j, k) + m.ubntss(k);
  }
  m.sedyld(j) = total;
}

}  // namespace

void latsed(Model& m) {
  const integer j = m.ihru;
  const real qq = m.latq(j) + m.gw_q(j);
  const real sedin = m.hru_km(j) * qq * m.lat_sed(j);  // t
  // The yields with the lateral and groundwater loads, kept at least 0.
  m.sedyld(j) = nonnegative(m.sedyld(j) + sedin);
  m.sanyld(j) = nonnegative(m.sanyld(j) + m.det_san(j) * sedin);
  m.silyld(j) = nonnegative(m.silyld(j) + m.det_sil(j) * sedin);
  m.clayld(j) = nonnegative(m.clayld(j) + m.det_cla(j) * sedin);
  m.sagyld(j) = nonnegative(m.sagyld(j) + m.det_sag(j) * sedin);
  m.lagyld(j) = nonnegative(m.lagyld(j) + m.det_lag(j) * sedin);
  m.sedorgn(j) = nonnegative(m.sedorgn(j) + qq * m.lat_orgn(j) / 100);
  m.sedorgp(j) = nonnegative(m.sedorgp(j) + qq * m.lat_orgp(j) / 100);
}

void surfstor(Model& m) {
  PesticideLagDecay decay;
  surfstor(m, decay);
}

void surfstor(Model& m, PesticideLagDecay& decay) {
  const integer j = m.ihru;
  const real release = m.brt(j);
  lag_sediment(m, j);

  lag(m.surf_bs(kFirstParticle, j), m.sanyld(j), 1e-6f, release);
  lag(m.surf_bs(kFirstParticle + 1, j), m.silyld(j), 1e-6f, release);
  lag(m.surf_bs(kFirstParticle + 2, j), m.clayld(j), 1e-6f, release);
  lag(m.surf_bs(kFirstParticle + 3, j), m.sagyld(j), 1e-6f, release);
  lag(m.surf_bs(kFirstParticle + 4, j), m.lagyld(j), 1e-6f, release);

  lag(m.surf_bs(kFirstNutrient, j), m.sedorgn(j), 1e-9f, release);
  lag(m.surf_bs(kFirstNutrient + 1, j), m.sedorgp(j), 1e-9f, release);
  lag(m.surf_bs(kFirstNutrient + 2, j), m.surqno3(j), 1e-9f, release);
  lag(m.surf_bs(kFirstNutrient + 3, j), m.surqsolp(j), 1e-9f, release);
  lag(m.surf_bs(kFirstNutrient + 4, j), m.sedminpa(j), 1e-9f, release);
  lag(m.surf_bs(kFirstNutrient + 5, j), m.sedminps(j), 1e-9f, release);

  pass_bacteria(m.surf_bs(kFirstBacteria, j), m.bactrolp);
  pass_bacteria(m.surf_bs(kFirstBacteria + 1, j), m.bactrop);
  pass_bacteria(m.surf_bs(kFirstBacteria + 2, j), m.bactsedlp);
  pass_bacteria(m.surf_bs(kFirstBacteria + 3, j), m.bactsedp);

  if (m.hrupest(j) != 1) return;
  if (!decay.known) {
    const integer reach = m.inum1;
    decay = {true, std::exp(-m.chpst_rea(reach)), std::exp(-m.sedpst_rea(reach))};
  }
  const real keep_water = decay.keep_water;
  const real keep_sediment = decay.keep_sediment;
  for (integer p = 1; p <= m.npmx; ++p) {
    real water = m.pst_lag(p, 1, j) * keep_water + m.pst_surq(p, j);
    real sediment = m.pst_lag(p, 2, j) * keep_sediment + m.pst_sed(p, j);
    if (water < 1e-10f) water = 0;
    if (sediment < 1e-10f) sediment = 0;
    const real water_out = water * release;
    const real sediment_out = sediment * release;
    m.pst_surq(p, j) = water_out;
    m.pst_sed(p, j) = sediment_out;
    m.pst_lag(p, 1, j) = water - water_out;
    m.pst_lag(p, 2, j) = sediment - sediment_out;
  }
}

void substor(Model& m) {
  const integer j = m.ihru;
  const real lat_release = m.lat_ttime(j);
  const real tile_release = m.tile_ttime(j);
  travel(m.bss(1, j), m.latq(j), lat_release);
  travel(m.bss(2, j), m.latno3(j), lat_release);
  travel(m.bss(3, j), m.qtile, tile_release);
  travel(m.bss(4, j), m.tileno3(j), tile_release);

  if (m.hrupest(j) != 1) return;
  for (integer p = 1; p <= m.npmx; ++p) {
    real lagged = m.pst_lag(p, 3, j);
    if (lagged < 1e-6f) lagged = 0;
    lagged = lagged * m.decay_s(m.npno(p)) + m.lat_pst(p);
    const real out = lagged * lat_release;
    m.lat_pst(p) = out;
    m.pst_lag(p, 3, j) = lagged - out;
  }
}

}  // namespace ws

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
  storage = std::max(floor, storage + day);
  day = storage * release;
  storage -= day;
}

void lag_sediment(Model& m, integer j) {
  const real release = m.brt(j);
  if (m.ievent == 0) {
    const real x = std::max(1e-9f, m.surf_bs(kSediment, j) + m.sedyld(j));
    m.sedyld(j) = x * release;
    m.surf_bs(kSediment, j) = x - m.sedyld(j);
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
    total += m.hhsedy(j, k);
  }
  m.sedyld(j) = total;
}

}  // namespace

void latsed(Model& m) {
  const integer j = m.ihru;
  const real qq = m.latq(j) + m.gw_q(j);
  const real sedin = m.hru_km(j) * qq * m.lat_sed(j);  // t
  m.sedyld(j) += sedin;
  m.sanyld(j) += m.det_san(j) * sedin;
  m.silyld(j) += m.det_sil(j) * sedin;
  m.clayld(j) += m.det_cla(j) * sedin;
  m.sagyld(j) += m.det_sag(j) * sedin;
  m.lagyld(j) += m.det_lag(j) * sedin;
  m.sedorgn(j) += qq * m.lat_orgn(j) / 100;
  m.sedorgp(j) += qq * m.lat_orgp(j) / 100;
  for (real* v : {&m.sedyld(j), &m.sanyld(j), &m.silyld(j), &m.clayld(j), &m.sagyld(j), &m.lagyld(j),
                  &m.sedorgn(j), &m.sedorgp(j)})
    if (*v < 0) *v = 0;
}

void surfstor(Model& m) {
  PesticideLagDecay decay;
  surfstor(m, decay);
}

void surfstor(Model& m, PesticideLagDecay& decay) {
  const integer j = m.ihru;
  const real release = m.brt(j);
  lag_sediment(m, j);

  real* particles[] = {&m.sanyld(j), &m.silyld(j), &m.clayld(j), &m.sagyld(j), &m.lagyld(j)};
  for (integer k = 0; k < 5; ++k) lag(m.surf_bs(kFirstParticle + k, j), *particles[k], 1e-6f, release);

  real* nutrients[] = {&m.sedorgn(j), &m.sedorgp(j), &m.surqno3(j), &m.surqsolp(j), &m.sedminpa(j),
                       &m.sedminps(j)};
  for (integer k = 0; k < 6; ++k) lag(m.surf_bs(kFirstNutrient + k, j), *nutrients[k], 1e-9f, release);

  // Bacteria pass through with the day's runoff.
  real* bacteria[] = {&m.bactrolp, &m.bactrop, &m.bactsedlp, &m.bactsedp};
  for (integer k = 0; k < 4; ++k) {
    real& storage = m.surf_bs(kFirstBacteria + k, j);
    storage = std::max(0.0f, storage + *bacteria[k]);
    *bacteria[k] = std::max(0.0f, *bacteria[k]);
    storage -= *bacteria[k];
  }

  if (m.hrupest(j) != 1) return;
  if (!decay.known) {
    const integer reach = m.inum1;
    decay = {true, std::exp(-m.chpst_rea(reach)), std::exp(-m.sedpst_rea(reach))};
  }
  const real keep_water = decay.keep_water;
  const real keep_sediment = decay.keep_sediment;
  for (integer p = 1; p <= m.npmx; ++p) {
    real& water = m.pst_lag(p, 1, j);
    real& sediment = m.pst_lag(p, 2, j);
    water = water * keep_water + m.pst_surq(p, j);
    sediment = sediment * keep_sediment + m.pst_sed(p, j);
    if (water < 1e-10f) water = 0;
    if (sediment < 1e-10f) sediment = 0;
    m.pst_surq(p, j) = water * release;
    m.pst_sed(p, j) = sediment * release;
    water -= m.pst_surq(p, j);
    sediment -= m.pst_sed(p, j);
  }
}

void substor(Model& m) {
  const integer j = m.ihru;
  real* flows[] = {&m.latq(j), &m.latno3(j), &m.qtile, &m.tileno3(j)};
  const real release[] = {m.lat_ttime(j), m.lat_ttime(j), m.tile_ttime(j), m.tile_ttime(j)};
  for (integer k = 0; k < 4; ++k) {
    real& storage = m.bss(k + 1, j);
    storage += *flows[k];
    if (storage < 1e-6f) storage = 0;
    real out = storage * release[k];
    if (out < 1e-6f) out = 0;
    *flows[k] = out;
    storage -= out;
  }

  if (m.hrupest(j) != 1) return;
  for (integer p = 1; p <= m.npmx; ++p) {
    real& lagged = m.pst_lag(p, 3, j);
    if (lagged < 1e-6f) lagged = 0;
    lagged = lagged * m.decay_s(m.npno(p)) + m.lat_pst(p);
    m.lat_pst(p) = lagged * m.lat_ttime(j);
    lagged -= m.lat_pst(p);
  }
}

}  // namespace ws

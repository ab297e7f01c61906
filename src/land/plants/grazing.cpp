// Grazing and burning.  Grazing animals eat and trample the plant down to
// its least biomass, the trampled part becomes surface residue, and their
// manure is an organic fertiliser with its bacteria.  A fire leaves a
// fraction of the plant, the surface residue and the surface organic
// pools; the phosphorus of the burnt plant stays in the soil as ash.
#include <algorithm>
#include <cmath>

#include "land/hru_chain.h"
#include "land/plants/plants.h"
#include "state/model.h"

namespace ws {
namespace {

// A pool below 0 or not a number becomes 0.
void not_negative(real& pool) {
  if (!(pool >= 0)) pool = 0;
}

// Takes nitrogen and phosphorus of a biomass removed from the plant, at
// the plant's fractions, leaving the plant none below 0.
void take_plant_nutrients(Model& m, integer j, real removed) {
  m.plantn(j) = std::max(0.0f, m.plantn(j) - removed * m.pltfr_n(j));
  m.plantp(j) = std::max(0.0f, m.plantp(j) - removed * m.pltfr_p(j));
}

// The day's manure m (kg/ha) of entry it onto the surface layer.
void manure(Model& md, integer j, integer it, real m) {
  md.sol_no3(1, j) += m * md.fminn(it) * (1 - md.fnh3n(it));
  md.sol_nh3(1, j) += m * md.fminn(it) * md.fnh3n(it);
  switch (md.czenk) {
    case 1:
      md.sol_mn(1, j) += m * md.forgn(it);
      md.sol_mc(1, j) += 10 * m * md.forgn(it);
      md.sol_solp(1, j) += m * md.fminp(it);
      md.sol_mp(1, j) += m * md.forgp(it);
      break;
    case 2:
      manure_litter(md, j, it, m);
      md.sol_solp(1, j) += m * md.fminp(it);
      md.sol_fop(1, j) += m * md.forgp(it);
      break;
    default:
      md.sol_fon(1, j) += m * md.forgn(it);
      md.sol_solp(1, j) += m * md.fminp(it);
      md.sol_fop(1, j) += m * md.forgp(it);
      break;
  }
  manure_bacteria(md, j, it, m);

  md.grazn += m * (md.fminn(it) + md.forgn(it));
  md.grazp += m * (md.fminp(it) + md.forgp(it));
  if (md.curyr > md.nyskip) {
    const real f = md.hru_dafr(j);
    md.wshd_ftotn += (md.fminn(it) + md.forgn(it)) * m * f;
    md.wshd_forgn += md.forgn(it) * m * f;
    md.wshd_fno3 += md.fminn(it) * (1 - md.fnh3n(it)) * m * f;
    md.wshd_fnh3 += md.fminn(it) * md.fnh3n(it) * m * f;
    md.wshd_ftotp += (md.fminp(it) + md.forgp(it)) * m * f;
    md.wshd_fminp += md.fminp(it) * m * f;
    md.wshd_forgp += md.forgp(it) * m * f;
  }
}

}  // namespace

void graze(Model& m) {
  const integer j = m.ihru;
  const real b0 = m.bio_ms(j);
  const real bmin = m.bio_min(j);
  if (b0 > bmin) {
    // Eaten: gone from the field.
    const real b1 = std::max(bmin, b0 - m.bio_eat(j));
    m.bio_ms(j) = b1;
    if (m.czenk == 2) m.emitc_d(j) += b0 - b1;
    take_plant_nutrients(m, j, b0 - b1);

    // Trampled: onto the surface as residue.
    real trampled = m.bio_trmp(j);
    if (b1 - trampled < bmin) {
      m.bio_ms(j) = bmin;
      trampled = b1 - bmin;
    } else {
      m.bio_ms(j) = b1 - trampled;
    }
    m.sol_rsd(1, j) += trampled;
    if (m.czenk == 2) m.rsdc_d(j) += trampled;
    not_negative(m.sol_rsd(1, j));
    not_negative(m.bio_ms(j));

    const real dmi = b1 - m.bio_ms(j);
    take_plant_nutrients(m, j, dmi);
    if (dmi > 0) {
      m.sol_fon(1, j) += dmi * m.pltfr_n(j);
      if (m.czenk == 2) litter_split(m, j, 1, dmi, dmi * m.pltfr_n(j), {0.05f, 0.95f, true, false});
      m.sol_fop(1, j) += dmi * m.pltfr_p(j);
    }

    if (m.manure_kg(j) > 0) manure(m, j, m.manure_id(j), m.manure_kg(j));

    if (b0 > 1) {
      m.laiday(j) *= m.bio_ms(j) / b0;
      m.phuacc(j) *= m.bio_ms(j) / b0;
    } else {
      m.laiday(j) = 0.05f;
      m.phuacc(j) = 0;
    }
    if (m.curyr > m.nyskip) m.yldkg(rotation_entry(m, j), j) += b0 - m.bio_ms(j);
  }
  if (m.ndeat(j) == m.grz_days(j)) {
    m.ndeat(j) = 0;
    m.igrz(j) = 0;
  }
}

void burnop(Model& m) {
  const integer j = m.ihru;
  // The fraction left after the fire.
  const real c = std::clamp(m.burn_frlb, 0.0f, 1.0f);
  const real burnt = (1 - c) * (m.bio_ms(j) + m.sol_rsd(1, j));
  m.bio_ms(j) *= c;
  m.plantn(j) *= c;
  m.sol_orgp(1, j) += (1 - c) * m.plantp(j);
  m.plantp(j) *= c;
  m.sol_rsd(1, j) *= c;
  m.sol_fon(1, j) *= c;
  m.sol_aorgn(1, j) *= c;
  m.sol_orgn(1, j) *= c;
  if (m.czenk == 2) {
    m.sol_lm(1, j) *= c;
    m.sol_ls(1, j) *= c;
    m.sol_lsc(1, j) *= c;
    m.sol_lsn(1, j) *= c;
    m.sol_lmc(1, j) *= c;
    m.sol_lmn(1, j) *= c;
    m.sol_lsl(1, j) *= c;
    // The structural litter's lignin and other carbon burn with it.
    m.sol_lslc(1, j) *= c;
    m.sol_lslnc(1, j) *= c;
    // The surface humus burns as its static pools do: the model's slow and
    // passive humus, which those pools mirror, with their carbon.
    m.sol_hsn(1, j) *= c;
    m.sol_hpn(1, j) *= c;
    m.sol_hsc(1, j) *= c;
    m.sol_hpc(1, j) *= c;
    m.emitc_d(j) += burnt;
  }
}

}  // namespace ws

// Dormancy: a growing plant rests while the days are short; perennials
// lose part of their biomass and trees their leaves to the surface
// residue when they go dormant.
#include <algorithm>

#include "land/hru_chain.h"
#include "land/plants/plants.h"
#include "state/model.h"

namespace ws {
namespace {

// Residue dropped at dormancy, with its nitrogen and phosphorus, onto the
// surface layer.
void drop_residue(Model& m, integer j, real resnew, real n, real p, bool lignin_by_structural) {
  if (m.czenk == 2) {
    m.rsdc_d(j) += 0.42f * resnew;
    litter_split(m, j, 1, resnew, n, {0.05f, 0.95f, true, lignin_by_structural});
  }
  m.sol_rsd(1, j) = std::max(0.0f, m.sol_rsd(1, j) + resnew);
  m.sol_fon(1, j) += n;
  m.sol_fop(1, j) += p;
}

void enter(Model& m, integer j, integer p) {
  const integer c = rotation_entry(m, j);
  switch (m.idc(p)) {
    case 2:
    case 5:
      // A winter annual well on in its season does not rest.
      if (m.phuacc(j) < 0.75f) {
        m.idorm(j) = 1;
        m.strsw(j) = 1;
      }
      break;
    case 3:
    case 6: {
      m.idorm(j) = 1;
      const real f = m.bm_dieoff(p);
      const real resnew = f * m.bio_ms(j);
      drop_residue(m, j, resnew, f * m.plantn(j), f * m.plantp(j), false);
      m.bio_hv(c, j) += resnew;
      m.bio_yrms(j) += resnew / 1000;
      m.bio_ms(j) *= 1 - f;
      m.plantn(j) *= 1 - f;
      m.plantp(j) *= 1 - f;
      m.strsw(j) = 1;
      m.phuacc(j) = 0;
      m.laiday(j) = m.alai_min(p);
      break;
    }
    case 7: {
      m.idorm(j) = 1;
      const real resnew = m.bio_leaf(p) * m.bio_ms(j);
      const real n = resnew * m.pltfr_n(j), ph = resnew * m.pltfr_p(j);
      drop_residue(m, j, resnew, n, ph, true);
      m.bio_hv(c, j) += m.bio_ms(j);
      m.bio_yrms(j) += m.bio_ms(j) / 1000;
      m.bio_ms(j) *= 1 - m.bio_leaf(p);
      m.plantn(j) -= n;
      m.plantp(j) -= ph;
      m.phuacc(j) = 0;
      m.laimxfr(j) = 0;
      m.strsw(j) = 1;
      m.ncrops(c, j) += 1;
      m.laiday(j) = m.alai_min(p);
      break;
    }
    default:
      break;
  }
}

void log_dormancy(Model& m, integer j, integer p, std::string_view label) {
  if (m.imgt == 1) mgt_record(m, j, {.format = mgt_format::kState, .name = m.cpnm(p).view(), .label = label});
}

}  // namespace

void dormant(Model& m) {
  const integer j = m.ihru;
  const integer p = m.idplt(j);
  if (!plant_exists(m, p)) return;
  const integer type = m.idc(p);
  // Warm-season annuals never rest.
  if (type == 1 || type == 4) return;

  const real threshold = m.daylmn(m.hru_sub(j));
  const real day = m.dayl(j) - m.dormhr(j);
  if (m.idorm(j) == 0 && day < threshold) {
    enter(m, j, p);
    log_dormancy(m, j, p, "START-DORM");
  }
  if (m.idorm(j) == 1 && day >= threshold) {
    if (type == 2 || type == 5) {
      m.idorm(j) = 0;
      m.phuacc(j) = 0;  // the crop starts its heat units again
    } else if (type == 3 || type == 6 || type == 7) {
      m.idorm(j) = 0;
    }
    log_dormancy(m, j, p, "END-DORM");
  }
}

}  // namespace ws

// Conservation practices of an HRU, each dated by year and day: terraces,
// tile drains, contouring, filter strips, strip cropping, fire, grassed
// waterways, plant-parameter updates, residue management and a generic
// practice with fixed removal fractions.  A practice changes the HRU's
// parameters from its day on; the practices wait in list order.
#include <algorithm>
#include <cmath>
#include <string>

#include "land/hru_chain.h"
#include "land/hydrology/hydrology.h"
#include "land/land.h"
#include "land/plants/plants.h"
#include "state/model.h"

namespace ws {
namespace {

using namespace practice_code;

// Terraces shorten the slope length: the USLE topographic factor of the
// terrace interval, and the factor product with the terrace's support
// practice factor.
void terrace(Model& m, integer k, integer j) {
  const real s = m.hru_slp(j);
  const real xm = 0.6f * (1 - std::exp(-35.835f * s));
  const real a = std::sin(std::atan(s));
  m.usle_ls(j) = std::pow(m.terr_sl(k, j) / 22.128f, xm) * (65.41f * (a * a) + 4.56f * a + 0.065f);
  m.usle_mult(j) = m.sol_rock(1, j) * m.usle_k(j) * m.terr_p(k, j) * m.usle_ls(j) * 11.8f;
  if (m.terr_cn(k, j) > 1e-6f) curno(m, m.terr_cn(k, j), j);
}

void tile_drain(Model& m, integer k, integer j) {
  m.ddrain(j) = m.drain_d(k, j);
  m.gdrain(j) = m.drain_g(k, j);
  m.tdrain(j) = m.drain_t(k, j);
  m.dep_imp(j) = m.drain_idep(k, j);
  if (m.ddrain(j) > 0) {
    // The drains lie in the first layer reaching below them; a drain
    // deeper than the profile leaves the drained layer as it was.
    for (integer l = 1; l <= m.sol_nly(j); ++l) {
      if (m.sol_z(l, j) > m.ddrain(j)) {
        m.ldrain(j) = l;
        break;
      }
    }
  } else {
    m.ldrain(j) = 0;
  }
  m.tile_ttime(j) = m.ldrain(j) > 0 && m.gdrain(j) > 0.01f ? 1 - std::exp(-24 / m.gdrain(j)) : 0.0f;
}

void contour(Model& m, integer k, integer j) {
  m.usle_mult(j) = m.cont_p(k, j) * m.usle_mult(j) / m.usle_p(j);
  curno(m, m.cont_cn(k, j), j);
}

void filter_strip(Model& m, integer k, integer j) {
  m.vfsi(j) = m.filter_i(k, j);
  const real ratio = m.filter_ratio(k, j);
  m.vfsratio(j) = ratio <= 0 ? 0.0f : std::min(ratio, 300.0f);
  // Share of the runoff in the strip's most concentrated tenth.
  const real con = m.filter_con(k, j);
  m.vfscon(j) = con <= 0 ? 0.5f : con <= 0.1f ? 0.1f : std::min(con, 0.95f);
  const real ch = m.filter_ch(k, j);
  m.vfsch(j) = ch <= 0 ? 0.0f : std::min(ch, 0.95f);
}

// Strips of dense cover slow the overland flow: the overland part of the
// time of concentration is taken again with the strips' roughness.
void strip_crop(Model& m, integer k, integer j) {
  curno(m, m.strip_cn(k, j), j);
  m.usle_mult(j) = m.strip_p(k, j) * m.usle_mult(j) / m.usle_p(j);
  m.tconc(j) = m.tconc(j) + 0.0556f * std::pow(m.strip_n(k, j) * m.slsubbsn(j), 0.6f) / std::pow(m.hru_slp(j), 0.3f) -
               m.t_ov(j);
}

void grassed_waterway(Model& m, integer k, integer j) {
  m.grwat_n(j) = m.gwatn(k, j);
  m.grwat_i(j) = m.gwati(k, j);
  m.grwat_l(j) = m.gwatl(k, j);
  m.grwat_w(j) = m.gwatw(k, j);
  m.grwat_d(j) = m.gwatd(k, j);
  m.grwat_s(j) = m.gwats(k, j);
  m.grwat_spcon(j) = m.gwatspcon(k, j);
  m.tc_gwat(j) = 0.62f * m.grwat_l(j) * std::pow(m.grwat_n(j), 0.6f) /
                     (std::pow(m.hru_km(j), 0.125f) * std::pow(m.grwat_s(j), 0.375f)) +
                 m.t_ov(j);
  // A waterway too narrow for its side slopes is 3/64 of its width deep.
  if (8 * m.grwat_d(j) * (m.grwat_w(j) - 2) <= 0) m.grwat_d(j) = 0.046875f * m.grwat_w(j);
  ttcoef_wway(m);
}

// New leaf-area maximum and harvest index of a plant of the database:
// every HRU growing it sees them.
void plant_update(Model& m, integer k, integer j) {
  const integer p = static_cast<integer>(m.cropno_upd(k, j));
  if (!plant_exists(m, p)) {
    mgt_warning(m, j,
                "conservation practice " + std::to_string(k) + " (code 8) updates plant number " + std::to_string(p) +
                    ", which the database does not hold; not done");
    return;
  }
  m.blai(p) = m.laimx_upd(k, j);
  m.hvsti(p) = m.hi_upd(k, j);
}

void generic_practice(Model& m, integer k, integer j) {
  const bool on = m.ro_bmp_flag(k, j) == 1;
  m.bmp_flag(j) = on ? 1.0f : 0.0f;
  m.bmp_sed(j) = on ? m.ro_bmp_sed(k, j) : 0.0f;
  m.bmp_pp(j) = on ? m.ro_bmp_pp(k, j) : 0.0f;
  m.bmp_sp(j) = on ? m.ro_bmp_sp(k, j) : 0.0f;
  m.bmp_pn(j) = on ? m.ro_bmp_pn(k, j) : 0.0f;
  m.bmp_sn(j) = on ? m.ro_bmp_sn(k, j) : 0.0f;
  m.bmp_bac(j) = on ? m.ro_bmp_bac(k, j) : 0.0f;
}

void apply_practice(Model& m, integer k, integer j) {
  switch (m.mgt_ops(k, j)) {
    case kTerrace:
      terrace(m, k, j);
      break;
    case kTileDrain:
      tile_drain(m, k, j);
      break;
    case kContour:
      contour(m, k, j);
      break;
    case kFilterStrip:
      filter_strip(m, k, j);
      break;
    case kStripCrop:
      strip_crop(m, k, j);
      break;
    case kFire:
      curno(m, m.fire_cn(k, j), j);
      break;
    case kGrassedWaterway:
      grassed_waterway(m, k, j);
      break;
    case kPlantUpdate:
      plant_update(m, k, j);
      break;
    case kResidueManagement:
      m.min_res(j) = m.so_res_flag(k, j) == 1 ? m.so_res(k, j) : 0.0f;
      break;
    case kGenericPractice:
      generic_practice(m, k, j);
      break;
    default:
      break;  // an unknown code changes nothing
  }
}

// Whether practice k of HRU j is dated before today: it can never apply,
// and it must not hold up the practices behind it.
bool dated_before_today(const Model& m, integer k, integer j) {
  if (m.iopday(k, j) <= 0) return false;  // no further practice
  return m.iopyr(k, j) < m.iyr || (m.iopyr(k, j) == m.iyr && m.iopday(k, j) < m.iida);
}

}  // namespace

void schedule_ops(Model& m) {
  const integer j = m.ihru;
  const integer slots = static_cast<integer>(m.iopday.extent(1));
  while (m.ioper(j) <= slots && dated_before_today(m, m.ioper(j), j)) {
    const integer k = m.ioper(j);
    mgt_warning(m, j,
                "conservation practice " + std::to_string(k) + " (code " + std::to_string(m.mgt_ops(k, j)) +
                    ") is dated day " + std::to_string(m.iopday(k, j)) + " of " + std::to_string(m.iopyr(k, j)) +
                    ", which has passed; not done");
    m.ioper(j) += 1;
  }
  m.iops = m.ioper(j);
  while (m.iops <= slots && m.iopday(m.iops, j) == m.iida) {
    // A practice of a later year waits for its day of that year.
    if (m.iopyr(m.iops, j) != m.iyr) return;
    apply_practice(m, m.iops, j);
    m.ioper(j) += 1;
    m.iops = m.ioper(j);
  }
}

}  // namespace ws

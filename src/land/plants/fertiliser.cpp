// Fertiliser and manure on an HRU: a scheduled application split between
// the surface layer and the layer below, automatic fertilisation when the
// plant is short of nitrogen, and continuous applications at a fixed
// interval.  The organic part enters the pools of the soil-carbon model
// in force; manure bacteria land on the foliage and the soil surface.
#include <algorithm>
#include <cmath>

#include "land/hru_chain.h"
#include "land/plants/plants.h"
#include "state/model.h"

namespace ws {
namespace {

bool printed_year(const Model& m) { return m.curyr > m.nyskip; }

// The layer below the surface that takes the rest of an application: the
// second, or the surface layer itself on a profile of one layer.
integer subsurface_layer(const Model& m, integer j) { return m.sol_nly(j) >= 2 ? 2 : 1; }

// Mineral nitrogen of a product amount x (kg/ha) into layer l: the
// ammonium share of it as ammonium, the rest as nitrate.
void add_mineral_n(Model& m, integer j, integer l, real x, integer it) {
  m.sol_no3(l, j) += x * m.fminn(it) * (1 - m.fnh3n(it));
  m.sol_nh3(l, j) += x * m.fminn(it) * m.fnh3n(it);
}

// The organic nitrogen and phosphorus of a product amount x (kg/ha) into
// layer l, by carbon model: half fresh and half humus without a carbon
// model; the manure pools of carbon model 1; half humus and half litter
// under carbon model 2.  A mineral fertiliser carries no carbon, so its
// litter is the most easily decomposed kind (a metabolic share of 0.7).
void add_organic(Model& m, integer j, integer l, real x, integer it) {
  switch (m.czenk) {
    case 1:
      m.sol_mn(l, j) += x * m.forgn(it);
      m.sol_mc(l, j) += 10 * x * m.forgn(it);
      m.sol_mp(l, j) += x * m.forgp(it);
      break;
    case 2: {
      const real half_n = 0.5f * x * m.forgn(it);
      m.sol_hsn(l, j) += half_n;
      m.sol_aorgn(l, j) = m.sol_hsn(l, j);
      m.sol_fop(l, j) += 0.5f * x * m.forgp(it);
      m.sol_orgp(l, j) += 0.5f * x * m.forgp(it);
      m.sol_lm(l, j) += 0.7f * x;
      m.sol_ls(l, j) += 0.3f * x;
      m.sol_lsl(l, j) += 0.175f * 0.3f * x;
      // The other half of the organic nitrogen is litter: metabolic and
      // structural in the proportion of their nitrogen demand.
      const real metabolic_n = 0.35f * half_n;
      m.sol_lmn(l, j) += metabolic_n;
      m.sol_lsn(l, j) += half_n - metabolic_n;
      m.sol_fon(l, j) = m.sol_lmn(l, j) + m.sol_lsn(l, j);
      break;
    }
    default:
      m.sol_fon(l, j) += 0.5f * x * m.forgn(it);
      m.sol_aorgn(l, j) += 0.5f * x * m.forgn(it);
      m.sol_fop(l, j) += 0.5f * x * m.forgp(it);
      m.sol_orgp(l, j) += 0.5f * x * m.forgp(it);
      break;
  }
}

// The seven watershed fertiliser sums for a product amount x (kg/ha) of
// entry it on HRU j, mineral phosphorus at fraction pf.
void add_watershed_fertiliser(Model& m, integer j, integer it, real x, real pf) {
  const real xw = x * m.hru_dafr(j);
  m.wshd_ftotn += (m.fminn(it) + m.forgn(it)) * xw;
  m.wshd_forgn += m.forgn(it) * xw;
  m.wshd_ftotp += (pf + m.forgp(it)) * xw;
  m.wshd_fno3 += (1 - m.fnh3n(it)) * m.fminn(it) * xw;
  m.wshd_fminp += pf * xw;
  m.wshd_fnh3 += m.fminn(it) * m.fnh3n(it) * xw;
  m.wshd_forgp += m.forgp(it) * xw;
}

}  // namespace

// 1.99532 is erfc(-2) to five decimals: the share is 0 at a leaf area index of 0.
real canopy_share(real lai) { return std::max(0.0f, (1.99532f - std::erfc(1.333f * lai - 2)) / 2.1f); }

void manure_bacteria(Model& m, integer j, integer it, real kg) {
  const real gc = canopy_share(m.laiday(j));
  const real gc1 = 1 - gc;
  const real frt_t = m.bact_swf * kg / 1000;
  m.bactp_plt(j) += 100 * gc * m.bactpdb(it) * frt_t;
  m.bactlp_plt(j) += 100 * gc * m.bactlpdb(it) * frt_t;
  // What reaches the soil parts between solution and sorbed; the bacteria
  // already there keep their places.
  const real kd = m.bactkddb(it);
  const real p = 100 * gc1 * m.bactpdb(it) * frt_t;
  const real lp = 100 * gc1 * m.bactlpdb(it) * frt_t;
  m.bactpq(j) += kd * p;
  m.bactps(j) += (1 - kd) * p;
  m.bactlpq(j) += kd * lp;
  m.bactlps(j) += (1 - kd) * lp;
}

void manure_litter(Model& m, integer j, integer it, real kg) {
  // Manure holds about 0.35 of its mass as organic carbon, a sixth of it lignin.
  const real rln = 0.175f * 0.35f / (m.fminn(it) + m.forgn(it) + 1e-5f);
  const real lmf = std::clamp(0.85f - 0.018f * rln, 0.01f, 0.7f);
  m.sol_lmc(1, j) += 0.35f * lmf * kg;
  m.sol_lm(1, j) += lmf * kg;
  const real yy = kg * m.forgn(it) * lmf;
  m.sol_lmn(1, j) += yy;
  m.sol_lsn(1, j) += kg * m.forgn(it) - yy;
  const real zc = 0.35f * kg * (1 - lmf);
  m.sol_lsc(1, j) += zc;
  m.sol_lslc(1, j) += 0.175f * zc;
  m.sol_lslnc(1, j) += 0.825f * zc;
  m.sol_ls(1, j) += kg * (1 - lmf);
  m.sol_lsl(1, j) += 0.175f * kg * (1 - lmf);
  m.sol_fon(1, j) = m.sol_lsn(1, j) + m.sol_lmn(1, j);
}

void fert(Model& m) {
  const integer j = m.ihru;
  const integer it = m.ifrttyp;
  const real x = m.frt_kg;
  const integer layer[2] = {1, subsurface_layer(m, j)};
  const real share[2] = {m.frt_surface, 1 - m.frt_surface};
  for (int n = 0; n < 2; ++n) {
    const integer l = layer[n];
    const real x1 = share[n] * x;
    add_mineral_n(m, j, l, x1, it);
    m.sol_solp(l, j) += x1 * m.fminp(it);
    add_organic(m, j, l, x1, it);
  }
  manure_bacteria(m, j, it, x);

  m.fertno3 = x * m.fminn(it) * (1 - m.fnh3n(it));
  m.fertnh3 = x * m.fminn(it) * m.fnh3n(it);
  m.fertorgn = x * m.forgn(it);
  m.fertsolp = x * m.fminp(it);
  m.fertorgp = x * m.forgp(it);
  m.fertn += x * (m.fminn(it) + m.forgn(it));
  m.fertp += x * (m.fminp(it) + m.forgp(it));
  if (printed_year(m)) add_watershed_fertiliser(m, j, it, x, m.fminp(it));
}

void anfert(Model& m) {
  const integer j = m.ihru;
  const integer it = m.iafrttyp(j);
  if (!(m.strsn(j) < m.auto_nstrs(j)) || !fertiliser_exists(m, it)) return;

  // The mineral nitrogen wanted: what the expected yield takes beyond the
  // soil's and the plant's, or a share of the largest application that
  // falls as the crop matures; never beyond the year's allowance.
  real targn = 0;
  if (m.nstress(j) == 0) {
    real soil_n = 0;
    for (integer l = 1; l <= m.sol_nly(j); ++l) soil_n += m.sol_no3(l, j) + m.sol_nh3(l, j);
    targn = std::max(std::min(m.tnylda(j) - soil_n - m.plantn(j), m.auto_napp(j)), 0.0f);
  } else if (m.nstress(j) == 1) {
    targn = std::min(m.auto_napp(j) * (1 - m.phuacc(j)), m.auto_napp(j));
  }
  const real before = m.anano3(j);
  real year_n = before + targn;
  if (year_n >= m.auto_nyr(j)) {
    year_n = m.auto_nyr(j);
    targn = std::max(0.0f, m.auto_nyr(j) - before);
  }
  // A product without mineral nitrogen cannot meet the target: nothing is
  // applied, and the year's total counts only what was.
  if (targn <= 1e-6f || m.fminn(it) <= 0.0001f) return;
  m.anano3(j) = year_n;
  const real dwfert = targn / m.fminn(it);

  const real kd = m.bactkddb(it);
  m.bactpq(j) += kd * m.bactpdb(it) * dwfert;
  m.bactlpq(j) += kd * m.bactlpdb(it) * dwfert;
  m.bactps(j) += (1 - kd) * m.bactpdb(it) * dwfert;
  m.bactlps(j) += (1 - kd) * m.bactlpdb(it) * dwfert;

  // A plant short of phosphorus gets phosphorus with the nitrogen.
  const real pf = m.strsp(j) > 0.75f ? m.fminp(it) : m.fminn(it) / 7;
  const integer layer[2] = {1, subsurface_layer(m, j)};
  const real share[2] = {m.afrt_surface(j), 1 - m.afrt_surface(j)};
  for (int n = 0; n < 2; ++n) {
    const integer l = layer[n];
    const real x1 = share[n] * dwfert;
    add_mineral_n(m, j, l, x1, it);
    add_organic(m, j, l, x1, it);
    m.sol_solp(l, j) += x1 * pf;
  }
  m.auton += (m.fminn(it) + m.forgn(it)) * dwfert;
  m.autop += (pf + m.forgp(it)) * dwfert;
  if (printed_year(m)) add_watershed_fertiliser(m, j, it, dwfert, pf);

  if (m.imgt == 1) {
    const real v[6] = {dwfert,
                       dwfert * m.fminn(it) * (1 - m.fnh3n(it)),
                       dwfert * m.fminn(it) * m.fnh3n(it),
                       dwfert * m.forgn(it),
                       dwfert * pf,
                       dwfert * m.forgp(it)};
    mgt_record(m, j, {.format = mgt_format::kFertilise, .label = "AUTOFERT", .values = v, .nvalues = 6});
  }
}

void confert(Model& m) {
  const integer j = m.ihru;
  if (m.iday_fert(j) == m.ifrt_freq(j)) {
    m.iday_fert(j) = 1;
    const integer it = static_cast<integer>(m.cfrt_id(j));
    const real x = m.cfrt_kg(j);
    if (x > 0) {
      add_mineral_n(m, j, 1, x, it);
      if (m.czenk == 2) {
        m.sol_solp(1, j) += x * m.fminp(it);
        m.sol_fop(1, j) += x * m.forgp(it);
        manure_litter(m, j, it, x);
      } else {
        m.sol_fon(1, j) += x * m.forgn(it);
        m.sol_solp(1, j) += x * m.fminp(it);
        m.sol_fop(1, j) += x * m.forgp(it);
      }
      manure_bacteria(m, j, it, x);
      m.cfertn += x * (m.fminn(it) + m.forgn(it));
      m.cfertp += x * (m.forgp(it) + m.fminp(it));
      if (printed_year(m)) add_watershed_fertiliser(m, j, it, x, m.fminp(it));
    }
    if (m.imgt == 1)
      mgt_record(m, j, {.format = mgt_format::kAmount, .label = "CONT FERT", .values = &m.cfrt_kg(j), .nvalues = 1});
  } else {
    m.iday_fert(j) += 1;
  }
  if (m.ndcfrt(j) == m.fert_days(j)) {
    m.ndcfrt(j) = 0;
    m.icfrt(j) = 0;
    m.iday_fert(j) = 0;
  }
}

}  // namespace ws

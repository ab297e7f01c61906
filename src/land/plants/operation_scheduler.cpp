// The management schedule of an HRU: which operations fire today, by
// date or by heat units, and the execution of the operation at the
// schedule pointer with its record in the management log.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "land/hru_chain.h"
#include "land/land.h"
#include "land/plants/plants.h"
#include "state/model.h"
#include "state/operation_codes.h"

namespace ws {
namespace {

using namespace operation_code;

// Heat units below which a planting's value is taken for a mistake.
constexpr real kLeastPlantHeatUnits = 700;
constexpr real kDefaultPlantHeatUnits = 1700;

// The fraction of heat units that heat-unit operations compare with: the
// plant's own once a plant grows, the year's base-zero fraction before;
// at the year end every pending heat-unit operation is due.
real heat_units_reached(const Model& m, integer j) {
  if (m.dorm_flag == 1) return 999;
  return m.igro(j) != 0 ? m.phuacc(j) : m.phubase(j);
}

// Source of a scheduled or automatic irrigation: the operation's, else the
// HRU's default; the source number likewise, else the HRU's subbasin.
integer irrigation_source_number(const Model& m, integer j, real slot) {
  integer n = static_cast<integer>(slot);
  if (n < 1) n = m.irrno(j);
  if (n < 1) n = m.hru_sub(j);
  return n;
}

std::string_view plant_name(const Model& m, integer j) { return m.cpnm(m.idplt(j)).view(); }

// Whether the database entry that the operation of entry n names exists;
// a warning when it does not, and the operation is skipped.
bool named_entry(Model& m, integer j, integer n, bool exists, const char* what, integer number) {
  if (exists) return true;
  mgt_warning(m, j,
              "operation " + std::to_string(n) + " (code " + std::to_string(m.mgtop(n, j)) + ") names " + what +
                  " number " + std::to_string(number) + ", which the database does not hold; not done");
  return false;
}

// Whether the reach, reservoir or subbasin that automatic irrigation from
// source `source` draws on exists; a warning when it does not.
bool irrigation_source_exists(Model& m, integer j, integer n, integer source, integer number) {
  const char* what = nullptr;
  integer count = 0;
  switch (source) {
    case 1:
      what = "reach", count = m.nrch;
      break;
    case 2:
      what = "reservoir", count = m.nres;
      break;
    case 3:
    case 4:
      what = "subbasin", count = m.subtot;
      break;
    default:
      return true;
  }
  if (number >= 1 && number <= count) return true;
  mgt_warning(m, j,
              "operation " + std::to_string(n) + " (code " + std::to_string(m.mgtop(n, j)) + ") irrigates from " +
                  what + " number " + std::to_string(number) + ", which the watershed does not hold; not done");
  return false;
}

// Whether the operation at entry n can run: its database entry exists,
// a harvest or kill has a plant to work on, and automatic irrigation a
// source to draw on.
bool runnable(Model& m, integer j, integer n) {
  const integer s1 = m.mgt1iop(n, j);
  switch (m.mgtop(n, j)) {
    case kAutoIrrigation: {
      const integer source = m.mgt2iop(n, j) < 1 ? m.irrsc(j) : m.mgt2iop(n, j);
      return irrigation_source_exists(m, j, n, source, irrigation_source_number(m, j, m.mgt10iop(n, j)));
    }
    case kPlant:
      return named_entry(m, j, n, plant_exists(m, s1), "plant", s1);
    case kFertilise:
      return named_entry(m, j, n, fertiliser_exists(m, s1), "fertiliser", s1);
    case kPesticide:
      return named_entry(m, j, n, pesticide_exists(m, s1), "pesticide", s1);
    case kTillage:
      return named_entry(m, j, n, tillage_exists(m, s1), "tillage implement", s1);
    case kAutoFertilisation:
      return named_entry(m, j, n, fertiliser_exists(m, s1), "fertiliser", s1);
    case kGraze:
      // The animals leave manure whenever they eat or a manure rate is given.
      if (!(m.mgt4op(n, j) > 0 || m.mgt6op(n, j) > 0)) return true;
      return named_entry(m, j, n, fertiliser_exists(m, m.mgt2iop(n, j)), "manure", m.mgt2iop(n, j));
    case kContinuousFertiliser:
      if (!(m.mgt4op(n, j) > 0)) return true;
      return named_entry(m, j, n, fertiliser_exists(m, m.mgt2iop(n, j)), "fertiliser", m.mgt2iop(n, j));
    case kContinuousPesticide:
      return named_entry(m, j, n, pesticide_exists(m, s1), "pesticide", s1);
    case kHarvestKill:
    case kHarvestOnly:
    case kKill:
      if (plant_exists(m, m.idplt(j))) return true;
      mgt_warning(m, j,
                  "operation " + std::to_string(n) + " (code " + std::to_string(m.mgtop(n, j)) +
                      ") harvests or kills before anything was planted; not done");
      return false;
    default:
      return true;
  }
}

void plant(Model& m, integer j, integer n) {
  m.igro(j) = 1;
  m.idplt(j) = m.mgt1iop(n, j);
  m.curyr_mat(j) = m.mgt3iop(n, j);
  if (m.curyr_mat(j) == 0) m.igrotree(j) = 1;
  if (m.mgt4op(n, j) < kLeastPlantHeatUnits) m.mgt4op(n, j) = kDefaultPlantHeatUnits;
  m.phu_plt(j) = m.mgt4op(n, j);
  m.lai_init = m.mgt5op(n, j);
  m.bio_init = m.mgt6op(n, j);
  m.hi_targ(j) = m.mgt7op(n, j);
  m.bio_targ(j) = 1000 * m.mgt8op(n, j);
  m.cnop = m.mgt9op(n, j);
  plantop(m);
  if (m.imgt == 1) mgt_record(m, j, {.name = plant_name(m, j), .label = " PLANT"});
}

void irrigate_scheduled(Model& m, integer j, integer n) {
  m.irr_sc(j) = m.mgt2iop(n, j) < 1 ? m.irrsc(j) : m.mgt2iop(n, j);
  m.irr_no(j) = irrigation_source_number(m, j, m.mgt10iop(n, j));
  m.irramt(j) = m.mgt4op(n, j);
  m.irrsalt(j) = m.mgt5op(n, j);
  m.irrefm(j) = m.mgt6op(n, j) < 1e-6f ? 1.0f : m.mgt6op(n, j);
  m.irrsq(j) = m.mgt7op(n, j);
  m.irr_flag(j) = 1;
  // Reaches and reservoirs serve their irrigations while routing.
  if (m.irr_sc(j) > 2) irrsub(m);
  if (m.imgt == 1) {
    const integer source[2] = {m.irr_sc(j), m.irr_no(j)};
    mgt_record(m, j,
               {.format = mgt_format::kIrrigate,
                .label = "IRRIGATE",
                .values = &m.irramt(j),
                .nvalues = 1,
                .ints = source,
                .nints = 2});
  }
}

void fertilise(Model& m, integer j, integer n) {
  m.ifrttyp = m.mgt1iop(n, j);
  m.frt_kg = m.mgt4op(n, j);
  m.frt_surface = m.mgt5op(n, j) <= 1e-6f ? 0.2f : m.mgt5op(n, j);
  fert(m);
  if (m.imgt == 1) {
    const real v[6] = {m.frt_kg, m.fertno3, m.fertnh3, m.fertorgn, m.fertsolp, m.fertorgp};
    mgt_record(m, j,
               {.format = mgt_format::kFertilise,
                .name = m.fertnm(m.ifrttyp).view(),
                .label = "   FERT",
                .values = v,
                .nvalues = 6});
  }
}

void pesticide(Model& m, integer j, integer n) {
  m.hrupest(j) = 1;
  m.ipest = m.mgt1iop(n, j);
  m.pst_kg = m.mgt4op(n, j);
  m.pst_dep = m.mgt5op(n, j);
  apply(m);
  if (m.imgt == 1)
    mgt_record(m, j,
               {.format = mgt_format::kFertilise,
                .name = m.pname(m.ipest).view(),
                .label = "   PEST",
                .values = &m.pst_kg,
                .nvalues = 1});
}

// The management-log record of a harvest: the yield and the season's
// stress sums, then (when nvalues is 12) the yield's parts.
void harvest_record(Model& m, integer j, const char* label, std::optional<real> bio_ms, int nvalues) {
  const real v[12] = {m.yield,    m.strsn_sum(j), m.strsp_sum(j), m.strstmp_sum(j), m.strsw_sum(j), m.strsa_sum(j),
                      m.yieldgrn, m.yieldbms,     m.yieldtbr,     m.yieldrsd,       m.yieldn,       m.yieldp};
  mgt_record(m, j,
             {.format = mgt_format::kHarvest,
              .name = plant_name(m, j),
              .label = label,
              .bio_ms = bio_ms,
              .values = v,
              .nvalues = nvalues});
}

void end_of_season(Model& m, integer j) {
  m.phubase(j) = 0;
  m.phuacc(j) = 0;
}

void harvest_and_kill(Model& m, integer j, integer n) {
  m.cnop = m.mgt4op(n, j);
  m.hi_ovr = m.mgt5op(n, j);
  m.frac_harvk = m.mgt6op(n, j);
  const real before = m.bio_ms(j);
  harvkillop(m);
  if (m.imgt == 1) harvest_record(m, j, "HARV/KILL", before, 6);
  end_of_season(m, j);
}

void tillage(Model& m, integer j, integer n) {
  m.idtill = m.mgt1iop(n, j);
  m.cnop = m.mgt4op(n, j);
  newtillmix(m, j, 0);
  if (m.imgt == 1)
    mgt_record(m, j,
               {.format = mgt_format::kTillage,
                .name = m.tillnm(m.idtill).view(),
                .label = "TILLAGE",
                .values = &m.effmix(m.idtill),
                .nvalues = 1});
}

void harvest_only(Model& m, integer j, integer n) {
  // An efficiency of 0 or less means a complete harvest; none takes more
  // than the harvested part.
  m.harveff = m.mgt4op(n, j) <= 0 ? 1.0f : std::min(m.mgt4op(n, j), 1.0f);
  m.hi_bms = m.mgt5op(n, j);
  m.hi_rsd = m.mgt6op(n, j);
  harvestop(m);
  if (m.imgt == 1) harvest_record(m, j, "HARVEST ONLY", std::nullopt, 12);
}

void kill(Model& m, integer j) {
  killop(m);
  if (m.imgt == 1) mgt_record(m, j, {.label = "    KILL"});
  end_of_season(m, j);
}

void graze_start(Model& m, integer j, integer n) {
  m.grz_days(j) = m.mgt1iop(n, j);
  m.manure_id(j) = m.mgt2iop(n, j);
  m.bio_eat(j) = m.mgt4op(n, j);
  m.bio_trmp(j) = m.mgt5op(n, j);
  m.manure_kg(j) = m.mgt6op(n, j) <= 0 ? 0.95f * m.mgt4op(n, j) : m.mgt6op(n, j);
  m.ndeat(j) = 0;
  m.igrz(j) = 1;
  graze(m);
  if (m.imgt == 1)
    mgt_record(m, j, {.format = mgt_format::kAmount, .label = "   GRAZE", .values = &m.manure_kg(j), .nvalues = 1});
}

void auto_irrigation(Model& m, integer j, integer n) {
  m.wstrs_id(j) = m.mgt1iop(n, j) < 1 ? 1 : m.mgt1iop(n, j);
  m.irr_sca(j) = m.mgt2iop(n, j) < 1 ? m.irrsc(j) : m.mgt2iop(n, j);
  m.auto_wstr(j) = m.mgt4op(n, j);
  const real eff = m.mgt5op(n, j);
  m.irr_eff(j) = eff > 1 || eff == 0 ? 1.0f : eff;
  m.irr_mx(j) = m.mgt6op(n, j) < 1e-6f ? 25.4f : m.mgt6op(n, j);
  m.irr_asq(j) = m.mgt7op(n, j);
  m.irr_noa(j) = irrigation_source_number(m, j, m.mgt10iop(n, j));
  m.irra_flag(j) = 1;
  if (m.imgt == 1) mgt_record(m, j, {.format = mgt_format::kState, .label = "SCHED AUTORR"});
}

void auto_fertilisation(Model& m, integer j, integer n) {
  m.iafrttyp(j) = m.mgt1iop(n, j);
  m.nstress(j) = m.mgt2iop(n, j);
  m.auto_nstrs(j) = m.mgt4op(n, j);
  m.auto_napp(j) = m.mgt5op(n, j) < 1e-6f ? 250.0f : m.mgt5op(n, j);
  m.auto_nyr(j) = m.mgt6op(n, j) < 1e-6f ? 350.0f : m.mgt6op(n, j);
  m.auto_eff(j) = m.mgt7op(n, j) <= 0 ? 1.3f : m.mgt7op(n, j);
  m.afrt_surface(j) = m.mgt8op(n, j) <= 1e-6f ? 0.8f : m.mgt8op(n, j);
  // The nitrogen target of a crop not yet harvested: what its yield would carry.
  const integer p = m.idplt(j);
  if (m.tnylda(j) < 1e-6f && plant_exists(m, p)) m.tnylda(j) = 150 * m.cnyld(p) * m.bio_e(p);
}

void continuous_fertiliser(Model& m, integer j, integer n) {
  m.fert_days(j) = m.mgt1iop(n, j);
  m.cfrt_id(j) = static_cast<real>(m.mgt2iop(n, j));
  m.ifrt_freq(j) = m.mgt3iop(n, j);
  m.iday_fert(j) = m.mgt3iop(n, j);
  m.cfrt_kg(j) = m.mgt4op(n, j);
  m.icfrt(j) = 1;
  m.ndcfrt(j) = 1;
}

void continuous_pesticide(Model& m, integer j, integer n) {
  m.cpst_id(j) = static_cast<real>(m.mgt1iop(n, j));
  m.pest_days(j) = m.mgt2iop(n, j);
  m.ipst_freq(j) = m.mgt3iop(n, j);
  m.iday_pest(j) = m.mgt3iop(n, j);
  m.cpst_kg(j) = m.mgt4op(n, j);
  m.icpst(j) = 1;
  m.ndcpst(j) = 0;
}

void execute(Model& m, integer j, integer n) {
  switch (m.mgtop(n, j)) {
    case kPlant:
      plant(m, j, n);
      break;
    case kIrrigate:
      irrigate_scheduled(m, j, n);
      break;
    case kFertilise:
      fertilise(m, j, n);
      break;
    case kPesticide:
      pesticide(m, j, n);
      break;
    case kHarvestKill:
      harvest_and_kill(m, j, n);
      break;
    case kTillage:
      tillage(m, j, n);
      break;
    case kHarvestOnly:
      harvest_only(m, j, n);
      break;
    case kKill:
      kill(m, j);
      break;
    case kGraze:
      graze_start(m, j, n);
      break;
    case kAutoIrrigation:
      auto_irrigation(m, j, n);
      break;
    case kAutoFertilisation:
      auto_fertilisation(m, j, n);
      break;
    case kStreetSweeping:
      // One removal efficiency for the whole basin: the last sweeping sets
      // it.  No sweep runs on the operation's day, so none is logged.
      m.sweepeff = m.mgt4op(n, j);
      break;
    case kReleaseImpound:
      m.imp_trig(j) = m.mgt1iop(n, j);
      if (m.imgt == 1) mgt_record(m, j, {.label = "RELEASE/IMPOUND"});
      break;
    case kContinuousFertiliser:
      continuous_fertiliser(m, j, n);
      break;
    case kContinuousPesticide:
      continuous_pesticide(m, j, n);
      break;
    case kBurn:
      m.burn_frlb = m.mgt4op(n, j);
      burnop(m);
      if (m.imgt == 1) mgt_record(m, j, {.label = "      BURN"});
      break;
    case kEndOfYear:
      m.yr_skip(j) = 1;
      break;
    default:
      break;  // an unknown code only moves the pointer on
  }
}

}  // namespace

void sched_mgt(Model& m) {
  const integer j = m.ihru;
  const integer n = m.nop(j);
  const integer code = m.mgtop(n, j);
  if (runnable(m, j, n)) execute(m, j, n);
  // The end of the year keeps the pointer on itself until the
  // management-year change moves it on.
  if (code != kEndOfYear) m.nop(j) += 1;
  if (m.nop(j) > m.nopmx(j)) m.nop(j) = 1;
}

void operatn(Model& m) {
  const integer j = m.ihru;
  if (m.nopmx(j) < 1) return;
  // No day fires more than the whole schedule: a schedule without an end
  // of year cannot go round and round.
  integer budget = m.nopmx(j);
  auto fire = [&] {
    sched_mgt(m);
    return --budget > 0;
  };

  integer c = m.nop(j);
  while (m.idop(c, j) > 0 && m.idop(c, j) == m.iida) {
    if (!fire()) return;
    c = m.nop(j);
    if (m.mgtop(c, j) == kEndOfYear) {
      if (!fire()) return;
      c = m.nop(j);
    }
    if (m.yr_skip(j) == 1) break;
  }

  real aphu = heat_units_reached(m, j);
  for (;;) {
    if (!(m.phu_op(c, j) > 0) || !(aphu > m.phu_op(c, j))) return;
    if (!fire()) return;
    aphu = heat_units_reached(m, j);
    if (m.mgtop(m.nop(j), j) == kEndOfYear && !fire()) return;
    if (m.yr_skip(j) == 1) return;
    c = m.nop(j);
  }
}

}  // namespace ws

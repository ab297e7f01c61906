// The subbasin command: the day of every HRU of a subbasin through the
// fixed land-phase chain, and the routing of a subbasin split into two
// landscape units.
#include <cmath>

#include "land/hru_chain.h"
#include "land/hydrology/hydrology.h"
#include "land/land.h"
#include "state/model.h"

namespace ws {
namespace {

// Retention index of the plant-ET curve-number method, driven by the day's
// potential evapotranspiration and the water that left the soil surface.
void update_retention_index(Model& m, integer j) {
  if (m.icn != 1 && m.icn != 2) return;
  const integer sb = m.hru_sub(j);
  real sci = m.sci(j) + m.pet_day * std::exp(-m.cncoef_sub(sb) * m.sci(j) / m.smx(j)) - m.precipday + m.qday +
             m.qtile + m.latq(j) + m.sepbtm(j);
  if (m.icn == 2) {
    const real cap = m.smxco * m.smx(j);
    if (!(sci <= cap)) sci = cap;  // a value that is not a number takes the cap as well
  }
  m.sci(j) = sci;
}

// Water yield of the HRU and the surface runoff's share of it.
void water_yield(Model& m, integer j) {
  m.qdr(j) = m.latq(j) + m.qday + m.gw_q(j) + m.qtile + m.gw_qdeep(j);
  if (m.qdr(j) < 0) {
    m.qdr(j) = 0;
    m.qdfr = 0;
  } else if (m.qdr(j) > 0) {
    m.qdfr = m.qday / m.qdr(j);
  } else {
    m.qdfr = 0;
  }
}

// The size classes split the HRU's sediment yield: the ponds, wetlands
// and potholes settle and release the total and the classes each by their
// own concentrations, so the classes are brought back to their share of
// the total (all silt when none is left), which the reaches route by class.
void classes_of_total_sediment(Model& m, integer j) {
  const real san = m.sanyld(j), sil = m.silyld(j), cla = m.clayld(j), sag = m.sagyld(j), lag = m.lagyld(j);
  real sum = 0;
  for (real c : {san, sil, cla, sag, lag}) sum += c;
  const real total = m.sedyld(j);
  if (sum > 0) {
    if (sum == total) return;
    const real share = total / sum;
    m.sanyld(j) = san * share;
    m.silyld(j) = sil * share;
    m.clayld(j) = cla * share;
    m.sagyld(j) = sag * share;
    m.lagyld(j) = lag * share;
  } else if (total > 0) {
    m.silyld(j) = total;
  }
}

// Sediment-attached pesticide, organic N and phosphorus of a day with runoff.
void sediment_constituents(Model& m, integer j) {
  enrsb(m, 0);
  if (m.sedyld(j) > 0) pesty(m, 0);
  if (m.czenk == 0) orgn(m, 0);
  if (m.czenk == 1) orgnczenk(m, 0);
  if (m.czenk == 2) orgnczenk2(m, 0);
  psed(m, 0);
}

// The chain of a land HRU, in its fixed order.  Six of its steps ask for
// a part of the read-ahead of the HRU two on (HruSlabs::ask_more), which
// with the part asked for at the start of the day makes all of it.
void land_hru(Model& m, integer j, PesticideLagDecay& lag_decay) {
  const integer sb = m.hru_sub(j);
  if (m.tmpav(j) > 0 && m.phutot(sb) > 0.01f) m.phubase(j) += m.tmpav(j) / m.phutot(sb);
  schedule_ops(m);
  // The soil-cover factor holds for the day: the residue changes only as the plants grow.
  const real cover = albedo(m);
  solt(m);
  m.hru_slabs.ask_more();
  const real irrigation_runoff = surface(m);
  // Infiltrated rain: the runoff that came from irrigation was never rain.
  m.inflpcp = std::fmax(0.0f, m.precipday - (m.surfq(j) - irrigation_runoff));
  if (m.yr_skip(j) == 0) operatn(m);
  if (m.auto_wstr(j) > 1e-6f && m.irrsc(j) > 2) autoirr(m);
  percmain(m);
  m.hru_slabs.ask_more();
  etpot(m);
  etact(m, cover);
  wattable(m);
  update_retention_index(m, j);
  if (m.icfrt(j) == 1) {
    m.ndcfrt(j) += 1;
    confert(m);
  }
  if (m.icpst(j) == 1) {
    m.ndcpst(j) += 1;
    conapply(m);
  }
  if (m.igrz(j) == 1) {
    m.ndeat(j) += 1;
    graze(m);
  }
  plantmod(m);
  m.hru_slabs.ask_more();
  if (m.igro(j) == 1) dormant(m);
  m.etday = m.ep_day + m.es_day + m.canev;
  if (m.czenk == 0) nminrl(m);
  if (m.czenk == 1) carbon(m);
  if (m.czenk == 2) carbon_dravik2(m);
  nitvol(m);
  m.hru_slabs.ask_more();
  if (m.sol_p_model == 1) {
    pminrl(m);
  } else {
    pminrl2(m);
  }
  if (m.isep_opt(j) != 0 && m.isep_iyr(j) <= m.iyr && m.sol_tmp(m.i_sep(j), j) > 0) biozone(m);
  gwmod(m);
  gwmod_deep(m);
  if (m.precipday >= 2.54f) washp(m);
  decay(m);
  pestlch(m);
  if (m.surfq(j) > 0 && m.peakr > 1e-6f && m.precipday > 0) sediment_constituents(m, j);
  nrain(m);
  nlch(m);
  solp(m);
  m.hru_slabs.ask_more();
  subwq(m);
  bacteria(m);
  if (m.urblu(j) > 0) {
    if (m.ievent == 0) {
      urban(m);
    } else {
      urbanhr(m);
    }
  }
  latsed(m);
  gwnutr(m);
  gw_no3(m);
  surfstor(m, lag_decay);
  m.hru_slabs.ask_more();
  substor(m);
  if (m.vfsi(j) > 0) {
    filter(m);
    if (m.filterw(j) > 0) buffer(m);
  }
  if (m.vfsi(j) == 0 && m.filterw(j) > 0) {
    filtw(m);
    buffer(m);
  }
  if (m.grwat_i(j) == 1) grass_wway(m);
  if (m.bmp_flag(j) == 1) bmpfixed(m);
  water_yield(m, j);
  wetlan(m);
  if (m.ievent == 0) {
    hrupond(m);
  } else {
    hrupondhr(m);
  }
  if (m.pot_fr(j) > 0) pothole(m);
  classes_of_total_sediment(m, j);
  if (m.sed_con(j) + m.soln_con(j) + m.solp_con(j) + m.orgn_con(j) + m.orgp_con(j) > 1e-6f) urb_bmp(m);
  watuse(m);
  m.qdayout(j) = m.qday;
}

bool is_water_hru(const Model& m, integer j) {
  const integer p = m.idplt(j);
  return p != 0 && m.cpnm(p).view().substr(0, 4) == "WATR";
}

// Records a step of the landscape routing in the command table, where the
// end-of-run hydrograph report finds it.
void record_command(Model& m, integer h, integer n1, integer n2) {
  m.inum1s(h) = n1;
  m.inum2s(h) = n2;
  m.ihouts(h) = h;
}

// A subbasin split into two landscape units: unit 1, unit 2, the unit-1
// run-on routed through unit 2 and their sum, in the four extra
// hydrograph numbers of the subbasin; the sum becomes the subbasin's own
// hydrograph.
void landscape_units(Model& m, const SubbasinSteps& steps) {
  const integer isub = m.inum1;
  const integer own = m.ihout;  // the subbasin's sum of its HRUs
  const integer ihout1 = m.mhyd_bsn + 4 * isub - 4;
  const integer first = m.hru1(isub);
  const integer count = m.hrutot(isub);
  m.isub = isub;

  m.inum2 = isub;
  m.inum1 = 1;
  m.ihout = ihout1;
  routeunit(m);
  sumhyd(m);
  record_command(m, ihout1, 1, isub);
  m.inum1 = 2;
  m.ihout = ihout1 + 1;

  // Unit 2 holds the subbasin's HRUs marked for it; the HRUs' shares of the
  // unit were taken against that area, so it must not grow to the whole
  // subbasin.
  real area = 0;
  for (integer h = first; h < first + count; ++h)
    if (m.ils2(h) != 0) area += m.hru_km(h);
  m.daru_km(isub, 2) = area;
  routeunit(m);
  sumhyd(m);
  record_command(m, ihout1 + 1, 2, isub);
  m.inum1 = 2;
  m.rnum1 = 1;
  m.inum2 = ihout1;
  m.ihout = ihout1 + 2;
  m.inum3 = isub;

  real k = 0, slope_length = 0, slope = 0;
  for (integer n = 1; n <= count; ++n) {
    const integer h = first + n - 1;
    k += m.usle_k(h) * m.hru_rufr(2, h);
    slope_length += m.slsubbsn(h);
    slope += m.hru_slp(h);
  }
  m.ru_k(isub, 2) = k;
  m.ru_ovsl(isub, 2) = slope_length / static_cast<real>(count);
  m.ru_ovs(isub, 2) = slope / static_cast<real>(count);
  m.ru_ktc(isub, 2) = 50;
  // Upslope area (ha) over slope length, as for a landscape routing command.
  m.ru_a(isub, 2) = m.daru_km(isub, 1) * 100 / m.ru_ovsl(isub, 2);
  routels(m, 1);
  sumhyd(m);
  record_command(m, ihout1 + 2, 2, ihout1);
  m.inum3s(ihout1 + 2) = isub;

  m.inum1 = ihout1 + 2;
  m.inum2 = ihout1 + 1;
  m.ihout = ihout1 + 3;
  steps.addh(m);
  sumhyd(m);
  record_command(m, ihout1 + 3, ihout1 + 2, ihout1 + 1);
  carry_unrouted_loads(m, own, ihout1 + 3);

  for (integer s = 1; s <= m.mvaro; ++s) m.varoute(s, isub) = m.varoute(s, ihout1 + 3);
}

// Asks for the lines of HRU j's operation and practice schedules that its
// day reads first (its slab being at hand).
void prefetch_schedule_lines(const Model& m, integer j) {
  if (j < 1 || j > m.hru_slabs.hrus) return;
  const integer c = m.nop(j);
  if (c >= 1 && c <= m.idop.extent(1)) {
    prefetch_line(&m.idop(c, j));
    prefetch_line(&m.phu_op(c, j));
    prefetch_line(&m.mgtop(c, j));
  }
  const integer k = m.ioper(j);
  if (k >= 1 && k <= m.iopday.extent(1)) {
    prefetch_line(&m.iopday(k, j));
    prefetch_line(&m.iopyr(k, j));
  }
}

// Asks for the lines of HRU j's column of a table of its own block (the
// HRU its last index), from the first element to the last.
void prefetch_column(const Array<real, 2>& a, integer j) {
  if (a.extent(1) < 1) return;
  prefetch_line(&a(a.lower(1), j));
  prefetch_line(&a(a.upper(1), j));
}
void prefetch_column(const Array<real, 3>& a, integer j) {
  if (a.extent(1) < 1 || a.extent(2) < 1) return;
  prefetch_line(&a(a.lower(1), a.lower(2), j));
  prefetch_line(&a(a.upper(1), a.upper(2), j));
}

// Asks for the lines of HRU j that its day writes in blocks of their own,
// outside the slabs: the day's percolation and lateral flow by layer, its
// pesticide in runoff and on sediment and its pesticide loads, cleared
// over all HRUs at the start of the day, and its step sediment.  A store
// that misses holds up the stores behind it, and the day stalls.
void prefetch_own_block_lines(const Model& m, integer j) {
  if (j < 1 || j > m.hru_slabs.hrus) return;
  prefetch_column(m.sol_prk, j);
  prefetch_column(m.flat, j);
  prefetch_column(m.pst_surq, j);
  prefetch_column(m.pst_sed, j);
  prefetch_column(m.hrupstd, j);
  if (m.hhsedy.extent(2) >= 1 && j <= m.hhsedy.upper(1)) {
    prefetch_line(&m.hhsedy(j, m.hhsedy.lower(2)));
    prefetch_line(&m.hhsedy(j, m.hhsedy.upper(2)));
  }
}

}  // namespace

void water_hru(Model& m) {
  const integer j = m.ihru;
  m.albday = 0.08f;
  const real tk = m.tmpav(j) + 273.15f;
  const real d = 5304.0f * std::exp(21.255f - 5304.0f / tk) / (tk * tk);
  m.pet_day = 1.28f * (0.92f * m.hru_ra(j) / 2.44f) * d / (d + 0.68f);
  m.etday = 0.7f * m.pet_day;
}

void subbasin(Model& m, const SubbasinSteps& steps) {
  const integer sb = m.inum1;
  m.ihru = m.hru1(sb);
  sub_subbasin(m);
  m.iihru = 1;
  const integer count = m.hrutot(sb);
  PesticideLagDecay lag_decay;  // the same for all the subbasin's HRUs today
  for (integer n = 1; n <= count; ++n) {
    const integer j = m.ihru;
    // When the HRUs' values come from memory rather than the caches, the
    // slabs two HRUs ahead are on their way while this one's day runs (a
    // part at each of the chain's steps that call ask_more), and the
    // schedule lines of the next, whose slab came in meanwhile.
    if (m.hru_slabs.ahead) {
      if (n == 1) m.hru_slabs.prefetch(j + 1);
      m.hru_slabs.ask_ahead(j + 2);
      prefetch_own_block_lines(m, j + 2);
      prefetch_schedule_lines(m, j + 1);
    }
    // The tillage effect of carbon model 2 lasts 30 days.
    if (m.czenk == 2 && m.tillage_switch(j) == 1) {
      if (m.tillage_days(j) <= 29) {
        m.tillage_days(j) += 1;
      } else {
        m.tillage_switch(j) = 0;
        m.tillage_days(j) = 0;
      }
    }
    varinit(m);
    if (m.icr(j) < 1) m.icr(j) = 1;
    m.idplrot(m.icr(j), j) = m.idplt(j);
    if (is_water_hru(m, j)) {
      water_hru(m);
    } else {
      land_hru(m, j, lag_decay);
    }
    steps.sumv(m);
    virtual_(m, steps);
    m.aird(j) = 0;
    m.ihru += 1;
    m.iihru += 1;
  }
  // The subbasin's evaporation of the day dries its impervious surfaces tomorrow.
  if (count > 0) m.sub_pet_last(sb) = m.sub_pet(sb);
  if (count > 0 && m.ils2flag(sb) > 0) landscape_units(m, steps);
}

}  // namespace ws

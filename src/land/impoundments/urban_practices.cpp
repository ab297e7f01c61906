// The urban structural practices of a subbasin in a sub-daily run: shares
// of the runoff and sediment collected from the HRUs that drain to them pass
// through the sedimentation-filtration systems and retention-irrigation
// basins step by step, and what leaves the practices takes their place.
#include <algorithm>

#include "land/hru_chain.h"
#include "land/impoundments/structural_practices.h"
#include "state/model.h"

namespace ws {

namespace {

// Rain within the last 96 hours wakes the practices for the day.
constexpr real kDryHours = 96;
constexpr const char* kRecord = "(5i6,30f12.3)";

void clear_rows(Array<real, 2>& a) { a.fill(0); }

// True once the practice exists: from month im of year iy on (kept as reals).
bool built(const Model& m, real iy, real im) {
  const real year = static_cast<real>(m.iyr);
  return year > iy || (year == iy && im <= static_cast<real>(m.i_mo));
}

// Rows of `from` times factor into `to`, steps 1 .. nstep.
void scaled_copy(const Model& m, const Array<real, 2>& from, real factor, Array<real, 2>& to) {
  for (integer ii = 1; ii <= m.nstep; ++ii)
    for (int r = 1; r <= 3; ++r) to(r, ii) = from(r, ii) * factor;
}

// Adds row `row` of flw and sed into row `into` of the totals, the water
// times `to_sub` (from mm over the practice's drainage area to mm over the
// subbasin).
void add_row(const Model& m, const Array<real, 2>& flw, const Array<real, 2>& sed, int row, Array<real, 2>& tflw,
             Array<real, 2>& tsed, int into, real to_sub = 1) {
  for (integer ii = 1; ii <= m.nstep; ++ii) {
    tflw(into, ii) += flw(row, ii) * to_sub;
    tsed(into, ii) += sed(row, ii);
  }
}

// Share of the collected runoff given to each practice: its fraction, all
// fractions together scaled down to the whole runoff when they add up to more.
real share_scale(const Model& m, integer sb, bool sf, bool ri) {
  real total = 0;
  if (sf)
    for (integer kk = 1; kk <= m.num_sf(sb); ++kk) total += std::max(m.sf_fr(sb, kk), 0.0f);
  if (ri)
    for (integer kk = 1; kk <= m.num_ri(sb); ++kk) total += std::max(m.ri_fr(sb, kk), 0.0f);
  return total > 1 ? 1 / total : 1;
}

// The runoff and sediment of practice kk: share fr of the collected runoff of
// subbasin sb into row 1 of flw and sed, and into row 1 of the totals.
void take_share(Model& m, integer sb, real fr, Array<real, 2>& tflw, Array<real, 2>& tsed) {
  clear_rows(m.sfflw);
  clear_rows(m.sfsed);
  for (integer ii = 1; ii <= m.nstep; ++ii) {
    m.sfflw(1, ii) = m.sub_ubnrunoff(sb, ii) * fr;
    m.sfsed(1, ii) = m.sub_ubntss(sb, ii) * fr;
    tflw(1, ii) += m.sfflw(1, ii);
    tsed(1, ii) += m.sfsed(1, ii);
  }
}

void sedimentation_filtration_systems(Model& m, integer sb, real scale, real sub_ha) {
  for (integer kk = 1; kk <= m.num_sf(sb); ++kk) {
    take_share(m, sb, std::max(m.sf_fr(sb, kk), 0.0f) * scale, m.sf_totalflw, m.sf_totaltss);
    clear_rows(m.spqm3);
    clear_rows(m.spsed);
    clear_rows(m.ftqm3);
    clear_rows(m.ftsed);
    const real f_sp = (sub_ha - m.sp_sa(sb, kk) / 10000) * 10;
    const real f_ft = (sub_ha - m.ft_sa(sb, kk) / 10000) * 10;
    const real sp_sub = sub_ha > 0 ? f_sp / (10 * sub_ha) : 0;
    const real ft_sub = sub_ha > 0 ? f_ft / (10 * sub_ha) : 0;
    const integer type = m.sf_typ(sb, kk);

    if (!built(m, m.sf_iy(sb, kk), m.sf_im(sb, kk))) {
      add_row(m, m.sfflw, m.sfsed, 1, m.sf_totalflw, m.sf_totaltss, 2);
    } else if (type == 2) {
      sand_filter(m, kk, m.sfflw, m.sfsed);
      scaled_copy(m, m.sfflw, f_ft, m.ftqm3);
      scaled_copy(m, m.sfsed, 1, m.ftsed);
      add_row(m, m.sfflw, m.sfsed, 2, m.sf_totalflw, m.sf_totaltss, 2, ft_sub);
      add_row(m, m.sfflw, m.sfsed, 3, m.sf_totalflw, m.sf_totaltss, 2, ft_sub);
    } else if (type == 1) {
      sed_pond(m, kk, m.sfflw, m.sfsed);
      scaled_copy(m, m.sfflw, f_sp, m.spqm3);
      scaled_copy(m, m.sfsed, 1, m.spsed);
      add_row(m, m.sfflw, m.sfsed, 3, m.sf_totalflw, m.sf_totaltss, 2, sp_sub);
      // The pond's outflow is the filter's inflow, in mm over the filter's drainage area.
      for (integer ii = 1; ii <= m.nstep; ++ii) {
        m.sfflw(1, ii) = f_ft > 0 ? m.spqm3(2, ii) / f_ft : 0;
        m.sfsed(1, ii) = m.sfsed(2, ii);
      }
      sand_filter(m, kk, m.sfflw, m.sfsed);
      scaled_copy(m, m.sfflw, f_ft, m.ftqm3);
      scaled_copy(m, m.sfsed, 1, m.ftsed);
      add_row(m, m.sfflw, m.sfsed, 2, m.sf_totalflw, m.sf_totaltss, 2, ft_sub);
      add_row(m, m.sfflw, m.sfsed, 3, m.sf_totalflw, m.sf_totaltss, 2, ft_sub);
    } else {
      sed_pond(m, kk, m.sfflw, m.sfsed);
      scaled_copy(m, m.sfflw, f_sp, m.spqm3);
      scaled_copy(m, m.sfsed, 1, m.spsed);
      add_row(m, m.sfflw, m.sfsed, 2, m.sf_totalflw, m.sf_totaltss, 2, sp_sub);
      add_row(m, m.sfflw, m.sfsed, 3, m.sf_totalflw, m.sf_totaltss, 2, sp_sub);
    }

    for (integer ii = 1; ii <= m.nstep; ++ii) {
      m.io.bmp_sedfil.write(kRecord, m.iyr, m.iida, ii, sb, kk, m.spqm3(1, ii), m.spqm3(2, ii), m.spqm3(3, ii),
                            m.spsed(1, ii) * 1000, m.spsed(2, ii) * 1000, m.spsed(3, ii) * 1000, m.ftqm3(1, ii),
                            m.ftqm3(2, ii), m.ftqm3(3, ii), m.ftsed(1, ii) * 1000, m.ftsed(2, ii) * 1000,
                            m.ftsed(3, ii) * 1000);
    }
  }
}

void retention_irrigation_basins(Model& m, integer sb, real scale, real sub_ha) {
  for (integer kk = 1; kk <= m.num_ri(sb); ++kk) {
    if (m.ri_fr(sb, kk) == 0) continue;
    take_share(m, sb, std::max(m.ri_fr(sb, kk), 0.0f) * scale, m.ri_totalflw, m.ri_totaltss);
    const bool exists = built(m, m.ri_iy(sb, kk), m.ri_im(sb, kk));
    if (exists) {
      ri_pond(m, kk, m.sfflw, m.sfsed);
    }
    // A basin not built yet passes its share as overflow, and its record
    // shows no water in the basin.
    const real f_ri = exists ? (sub_ha - m.ri_sa(sb, kk) / 10000) * 10 : 0;
    if (!exists) {
      for (integer ii = 1; ii <= m.nstep; ++ii) {
        m.sfflw(2, ii) = m.sfflw(1, ii);
        m.sfsed(2, ii) = m.sfsed(1, ii);
      }
    }
    add_row(m, m.sfflw, m.sfsed, 2, m.ri_totalflw, m.ri_totaltss, 2,
            exists ? (sub_ha > 0 ? f_ri / (10 * sub_ha) : 0) : 1);

    for (integer ii = 1; ii <= m.nstep; ++ii) {
      const real s1 = exists ? m.sfsed(1, ii) : 0, s2 = exists ? m.sfsed(2, ii) : 0;
      m.io.bmp_ri.write(kRecord, m.iyr, m.iida, ii, sb, kk, m.sfflw(1, ii) * f_ri, m.sfflw(2, ii) * f_ri,
                        m.sfflw(3, ii) * f_ri, s1 * 1000, s2 * 1000, m.sfsed(3, ii) * 1000);
    }
  }
}

}  // namespace

void distributed_bmps(Model& m) {
  const integer sb = m.inum1;
  const real sub_ha = m.sub_fr(sb) * m.da_ha;
  for (Array<real, 2>* a : {&m.sf_totalflw, &m.sf_totaltss, &m.ri_totalflw, &m.ri_totaltss}) clear_rows(*a);
  m.bmp_recharge(sb) = 0;
  if (m.nstep <= 0) return;

  const bool wet = m.hrnopcp(sb, m.nstep) < kDryHours;
  const bool sf = wet && m.num_sf(sb) >= 1;
  const bool ri = wet && m.num_ri(sb) >= 1;
  const real scale = share_scale(m, sb, sf, ri);
  if (sf) sedimentation_filtration_systems(m, sb, scale, sub_ha);
  if (ri) retention_irrigation_basins(m, sb, scale, sub_ha);

  for (integer ii = 1; ii <= m.nstep; ++ii) {
    m.sub_ubnrunoff(sb, ii) = m.sub_ubnrunoff(sb, ii) - m.sf_totalflw(1, ii) - m.ri_totalflw(1, ii) +
                              m.sf_totalflw(2, ii) + m.ri_totalflw(2, ii);
    m.sub_ubntss(sb, ii) = m.sub_ubntss(sb, ii) - m.sf_totaltss(1, ii) - m.ri_totaltss(1, ii) +
                           m.sf_totaltss(2, ii) + m.ri_totaltss(2, ii);
  }
}

}  // namespace ws

// The end-of-run step: the number of printed years, the average-annual
// means of every table, and the average-annual reports, the hydrograph
// report, the forecast totals and the septic failure table of the run.
#include <algorithm>

#include "output/output.h"
#include "output/report_steps.h"
#include "state/hydrograph_slots.h"
#include "state/model.h"
#include "state/soil_pools.h"

namespace ws {
namespace {

int year_length(int calendar_year) { return calendar_year % 4 == 0 ? 366 : 365; }

// Printed years of the run without its last `left_out` printed days: each
// printed year counts the share of its days that were printed and not
// left out.
real printed_years_without(const Model& m, int left_out) {
  // The year loop has moved iyr past the run's last year.
  const int first_year = m.iyr - m.nbyr;
  double years = 0;
  for (int k = m.nbyr; k > m.nyskip && k >= 1; --k) {
    const int len = year_length(first_year + k - 1);
    const int first = k == 1 && m.idaf > 0 ? m.idaf : 1;
    const int last = k == m.nbyr && m.idal > 0 ? m.idal : len;
    int days = last - first + 1;
    const int out = left_out < days ? left_out : days;
    days -= out;
    left_out -= out;
    if (days > 0) years += static_cast<double>(days) / len;
  }
  return static_cast<real>(years);
}

int forecast_days(const Model& m) { return m.fcstcnt > 0 ? m.fcstcnt : 0; }

// Days of the forecast period, the run's last printed days, in each
// calendar month (index 1 to 12).
void forecast_days_by_month(const Model& m, int (&days)[13]) {
  int left = forecast_days(m);
  const int first_year = m.iyr - m.nbyr;
  for (int k = m.nbyr; k > m.nyskip && k >= 1 && left > 0; --k) {
    const int year = first_year + k - 1;
    const auto& month_end = year_length(year) == 366 ? m.ndays_leap : m.ndays_noleap;
    const int first = k == 1 && m.idaf > 0 ? m.idaf : 1;
    int mon = 12;
    for (int d = k == m.nbyr && m.idal > 0 ? m.idal : year_length(year); d >= first && left > 0; --d, --left) {
      while (mon > 1 && d <= month_end(mon)) --mon;
      ++days[mon];
    }
  }
}

}  // namespace

real printed_years(const Model& m) { return printed_years_without(m, 0); }

real printed_years_before_forecast(const Model& m) { return printed_years_without(m, forecast_days(m)); }

namespace {

// Turns the HRU tables and run totals into yearly means.
void hru_means(Model& m, real yrs) {
  divide_all(m.hruaao, yrs);
  divide_all(m.wtraa, yrs);
  for (int j = 1; j <= m.nhru; ++j) {
    m.bio_aams(j) /= yrs;
    m.lai_aamx(j) /= yrs;
    m.yldaa(j) /= yrs;
    m.irn(j) = static_cast<integer>(static_cast<real>(m.irn(j)) / yrs);
    m.aairr(j) /= yrs;
    const int crops = std::min<int>(m.mcrhru(j), static_cast<int>(m.ncrops.extent(1)));
    for (int k = 1; k <= crops; ++k) {
      if (m.ncrops(k, j) >= 1) {
        m.yldn(k, j) = m.yldkg(k, j) / static_cast<real>(m.ncrops(k, j));
        m.bio_aahv(k, j) = m.bio_hv(k, j) / static_cast<real>(m.ncrops(k, j));
      } else {
        m.yldn(k, j) = 0;
        m.bio_aahv(k, j) = 0;
      }
    }
  }
  divide_all(m.hrupsta, yrs);
  divide_all(m.sumix, yrs);
}

// Evaporation, seepage, precipitation, inflow, sediment in, outflow and
// sediment out of all reservoirs, as depths and loads over the watershed.
void reservoir_totals(Model& m) {
  constexpr int kEntry[7] = {17, 18, 19, 20, 3, 21, 4};
  m.resdata.fill(0);
  for (int j = 1; j <= m.nres; ++j)
    for (int k = 1; k <= 7; ++k) m.resdata(k) += m.resouta(kEntry[k - 1], j);
  for (int k : {1, 2, 3, 4, 6}) m.resdata(k) /= 10 * m.da_ha;
  for (int k : {5, 7}) m.resdata(k) /= m.da_ha;
}

// Watershed means: the impoundment sums become depths (mm) and loads
// (t/ha) over the watershed.  The watershed day and its monthly means stop
// at the forecast day, save the reservoirs' sediment and storage change,
// which the reservoirs add on every day of the run, as every other total
// here is added.
void watershed_means(Model& m, real yrs) {
  const real watershed_yrs = printed_years_before_forecast(m);
  const real reservoir_sediment = m.wshdaao(11), reservoir_storage = m.wshdaao(34);
  if (watershed_yrs > 0) divide_all(m.wshdaao, watershed_yrs);
  m.wshdaao(11) = reservoir_sediment / yrs;
  m.wshdaao(34) = reservoir_storage / yrs;
  for (int k : {11, 13, 14, 15, 16, 17, 18}) m.wshdaao(k) /= m.da_ha;
  for (int k = 19; k <= 34; ++k) m.wshdaao(k) /= 10 * m.da_ha;
  divide_all(m.wpstaao, yrs);
  for (int k = 1; k <= m.npmx; ++k) {
    m.wshd_pstap(k) /= yrs;
    m.wshd_pstdg(k) /= yrs;
  }
  // Per calendar month, the sums over the printed years become means over
  // the printed months before the forecast period.
  int forecast[13] = {};
  forecast_days_by_month(m, forecast);
  for (int mon = 1; mon <= 12; ++mon) {
    const real f =
        static_cast<real>(m.ndmo(mon) - forecast[mon]) / static_cast<real>(m.ndays(mon + 1) - m.ndays(mon));
    if (f > 0)
      for (int c = 1; c <= 8; ++c) m.wshd_aamon(mon, c) /= f;
  }
  real* totals[] = {
      &m.wshd_wstrs, &m.wshd_tstrs,  &m.wshd_nstrs,  &m.wshd_pstrs,  &m.wshd_astrs, &m.spadyo,     &m.spadyosp,
      &m.spadyev,    &m.spadysp,     &m.wshd_pup,    &m.wshd_plch,  &m.wshd_pinlet, &m.wshd_ptile,
      &m.wshd_pal,   &m.wshd_pas,    &m.wshd_ftotn,  &m.wshd_ftotp,  &m.wshd_dnit,  &m.wshd_fixn,   &m.wshd_hmn,
      &m.wshd_rwn,   &m.wshd_hmp,    &m.wshd_rmn,    &m.wshd_rmp,    &m.wshd_raino3, &m.wshd_fno3,  &m.wshd_fnh3,
      &m.wshd_forgn, &m.wshd_fminp,  &m.wshd_forgp,  &m.wshd_yldn,   &m.wshd_yldp,  &m.wshd_voln,   &m.wshd_nitn,
      &m.sno3up,     &m.sdiegropq,   &m.sdiegrolpq,  &m.sdiegrops,   &m.sdiegrolps, &m.sbactrop,    &m.sbactrolp,
      &m.sbactsedp,  &m.sbactsedlp,  &m.sbactlchp,   &m.sbactlchlp};
  for (real* v : totals) *v /= yrs;
}

// Nitrate, organic N, mineral P and organic P left in the soil profiles at
// the end of the run, per hectare of watershed; the organic N is that of
// the soil-carbon model's pools, as at the start.
void final_soil_pools(Model& m) {
  for (int j = 1; j <= m.nhru; ++j) {
    real no3 = 0, minp = 0, orgp = 0;
    const real orgn = profile_organic_n(m, j);
    for (int l = 1; l <= m.sol_nly(j); ++l) {
      no3 += m.sol_no3(l, j);
      minp += m.sol_actp(l, j) + m.sol_solp(l, j) + m.sol_stap(l, j);
      orgp += m.sol_orgp(l, j) + m.sol_fop(l, j);
    }
    const real fr = m.hru_dafr(j);
    m.basno3f += no3 * fr;
    m.basorgnf += orgn * fr;
    m.basminpf += minp * fr;
    m.basorgpf += orgp * fr;
  }
}

// Run totals of every hydrograph number, by the command that writes it.
void hydrograph_report(Model& m) {
  const long hyd = m.shyd.extent(2);
  for (long j = 1; j <= static_cast<long>(m.icodes.size()); ++j) {
    const int h = m.ihouts(j);
    if (h <= 0 || h > hyd) continue;
    m.io.hyd_out.write("(6(i8,1x),2(a10,1x),8e12.4)", m.icodes(j), h, m.inum1s(j), m.inum2s(j), m.inum3s(j),
                       m.subed(h), m.recmonps(h), m.reccnstps(h), items(&m.shyd(hydrograph_total::kWater, h), 8));
  }
}

void septic_failures(Model& m) {
  ReportFile& f = m.io.septic_out;
  f.write("(a50)", "Year the first failure occured");
  f.write("(1/,a5,a7)", "HRU", "Failyr");
  for (int j = 1; j <= m.nhru; ++j) {
    if (m.isep_opt(j) == 0) continue;
    if (m.failyr(j) == 0)
      f.write("(i5,a7)", j, "No Fail");
    else
      f.write("(i5,f7.3)", j, m.failyr(j));
  }
}

}  // namespace

void writeaa(Model& m) {
  if (m.nbyr < 1) return;
  const real yrs = printed_years(m);
  if (yrs <= 0) return;

  if (m.da_ha < 1e-9f) {
    // A watershed without land: only the reaches report the run.
    divide_all(m.rchaao, yrs);
    if (m.iprint != 1) {
      rchaa(m, yrs);
      rsedaa(m, yrs);
    }
    return;
  }

  hru_means(m, yrs);
  divide_all(m.rchaao, yrs);
  divide_all(m.subaao, yrs);
  divide_all(m.resouta, yrs);
  reservoir_totals(m);
  watershed_means(m, yrs);
  final_soil_pools(m);

  if (m.iprint != 1) {
    hruaa(m, yrs);
    impndaa(m, yrs);
    if (m.iprint != 3) rchaa(m, yrs);
    rsedaa(m, yrs);
    subaa(m, yrs);
  }

  pesticide_average_lines(m, yrs);
  hydrograph_report(m);

  for (real* v : {&m.wshd_sepno3, &m.wshd_sepnh3, &m.wshd_seporgn, &m.wshd_sepfon, &m.wshd_seporgp, &m.wshd_sepfop,
                  &m.wshd_sepsolp, &m.wshd_sepbod, &m.wshd_sepmm})
    *v /= yrs;
  stdaa(m);

  if (m.ffcst == 1 && m.fcstcnt > 0)
    m.io.zenk_qst.write("(i6,16es15.6)", m.iscen, items(&m.fcstaao(1), 16));

  septic_failures(m);
}

}  // namespace ws

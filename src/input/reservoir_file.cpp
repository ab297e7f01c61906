// Reservoir file of a reservoir command: spillway geometry, initial water
// and sediment, the outflow method with its monthly tables, water use, the
// weir and the nutrient settling switch.  Every line may be missing; what
// the file leaves unset takes its default.  Values are stored in the units
// of the reservoir routing: m3, m3/day and t/m3.
//
// The measured outflow of methods 1 and 3 comes from a file the reservoir
// file names: the monthly one is read whole, one record of twelve monthly
// outflows per simulated year; the daily one stays open for the run, past
// its title line, in m.io.resdayo_files (reservoir k at k - 1).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/fixed_string.h"
#include "common/input_error.h"
#include "common/items.h"
#include "common/text_input.h"
#include "input/input.h"
#include "input/input_names.h"
#include "input/value_checks.h"
#include "state/model.h"

namespace ws {

namespace {

// Outflow methods: 0 uncontrolled, 1 measured monthly outflow, 2 target
// storage, 3 measured daily outflow, 4 flood protection, 5 weir.
constexpr int kMonthlyOutflow = 1;
constexpr int kDailyOutflow = 3;
constexpr int kLastOutflowMethod = 5;

// Sub-steps a day of the weir: one a minute is finer than any weir's
// stage record resolves.
constexpr int kMostWeirSteps = 1440;

// Spillway areas (ha) and volumes (10^4 m3) beyond any lake a dam holds:
// 100,000 km2 and 10,000 km3, above Lake Victoria behind its dam (about
// 68,800 km2 and 2,750 km3).
constexpr real kMostArea = 1.e7f;
constexpr real kMostVolume = 1.e9f;

constexpr real kSecondsPerDay = 86400.0f;
constexpr real kM3Per10e4 = 10000.0f;  // the file's volumes are in 10^4 m3

using FileName = FixedString<13>;

void default_at_most(real& v, real limit, real d) {
  if (v <= limit) v = d;
}

// An area or volume of the lake: never negative, and within any lake's.
void read_extent(TextReader& in, real& v, real most, const char* what) {
  if (!in.free_opt(v) || (v >= 0 && v <= most)) return;
  require_value(in, v >= 0, v, std::string("a negative ") + what);
  require_value(in, false, v, std::string("a ") + what + " beyond any lake's");
}

// Twelve monthly values of reservoir i, January to June on one line and
// July to December on another, each line after a heading line.
void read_half_years(TextReader& in, Array<real, 2>& monthly, int i) {
  in.skip_opt();
  in.free_opt(items(&monthly(1, i), 6));
  in.skip_opt();
  in.free_opt(items(&monthly(7, i), 6));
}

void scale_months(Array<real, 2>& monthly, int i, real factor) {
  for (int mo = 1; mo <= 12; ++mo) monthly(mo, i) = monthly(mo, i) * factor;
}

// The outflow file that a measured-outflow method needs, named on `line`
// of the reservoir file; a blank name ends the run.
std::string outflow_file(const TextReader& res, int method, FileName name, const char* what, int line) {
  if (name.blank())
    throw InputError(res.name(), line, "",
                     "outflow method " + std::to_string(method) + " needs the name of the " + what +
                         " file on this line");
  caps(name);
  return name.str();
}

// Method 1: the measured outflow of each month (m3/s in the file, m3/day
// stored), one record of twelve months per simulated year, for the run's
// years and two more at most; the years after the end of the file keep 0.
void read_monthly_outflow(Model& m, const std::string& file, int i, const TextReader& res, long line) {
  name_input(m, file, res.name(), line);
  TextReader in(file, res.name(), line);
  in.skip();
  const long years = std::min<long>(static_cast<long>(m.nbyr) + 2, m.res_out.extent(3));
  const long month_stride = m.res_out.extent(1);
  for (int k = 1; k <= years; ++k) {
    if (!in.free_to_end(items(&m.res_out(i, 1, k), 12, month_stride))) break;
    for (int mo = 1; mo <= 12; ++mo) m.res_out(i, mo, k) = m.res_out(i, mo, k) * kSecondsPerDay;
  }
}

// Method 3: the daily outflow file stays open for the run, past its title.
void open_daily_outflow(Model& m, const std::string& file, int i, const TextReader& res, long line) {
  std::vector<TextReader>& files = m.io.resdayo_files;
  const auto k = static_cast<std::size_t>(i);
  if (files.size() < k) files.resize(k);
  TextReader& in = files[k - 1];
  name_input(m, file, res.name(), line);
  in.open(file, res.name(), line);
  in.skip();
}

}  // namespace

void readres(Model& m) {
  TextReader& in = m.io.res;
  const int i = m.i;
  // Values the reservoir routing does not keep.
  real res_d50 = 0;
  FileName resmono, resdayo;

  in.skip_opt();
  // The subbasin whose evaporation the reservoir takes: a number below 1
  // means the first, one beyond the subbasins of the routing configuration
  // (as many as its subbasin commands) ends the run.
  if (in.free_opt(m.res_sub(i)) && m.res_sub(i) > m.msub)
    throw InputError(in.name(), in.line_number(), std::to_string(m.res_sub(i)),
                     "the reservoir's subbasin is not one of the " + std::to_string(m.msub) +
                         " subbasins of the routing configuration");
  in.free_opt(m.mores(i));
  in.free_opt(m.iyres(i));
  read_extent(in, m.res_esa(i), kMostArea, "surface area at the emergency spillway (ha)");
  read_extent(in, m.res_evol(i), kMostVolume, "volume at the emergency spillway (10^4 m3)");
  read_extent(in, m.res_psa(i), kMostArea, "surface area at the principal spillway (ha)");
  read_extent(in, m.res_pvol(i), kMostVolume, "volume at the principal spillway (10^4 m3)");
  read_extent(in, m.res_vol(i), kMostVolume, "initial volume (10^4 m3)");
  in.free_opt(m.res_sed(i));
  in.free_opt(m.res_nsed(i));
  in.free_opt(res_d50);
  in.free_opt(m.res_k(i));
  const int method_line = in.free_opt(m.iresco(i)) ? static_cast<int>(in.line_number()) : 0;
  if (method_line > 0 && (m.iresco(i) < 0 || m.iresco(i) > kLastOutflowMethod))
    throw InputError(in.name(), method_line, std::to_string(m.iresco(i)),
                     "the reservoir outflow method must be 0 to " + std::to_string(kLastOutflowMethod));
  read_half_years(in, m.oflowmx, i);
  read_half_years(in, m.oflowmn, i);
  in.free_opt(m.res_rr(i));
  in.fixed_opt("(a13)", resmono);
  in.free_opt(m.iflod1r(i));
  in.free_opt(m.iflod2r(i));
  in.free_opt(m.ndtargr(i));
  read_half_years(in, m.starg, i);
  in.fixed_opt("(a13)", resdayo);
  read_half_years(in, m.wuresn, i);
  in.free_opt(m.wurtnf(i));
  in.free_opt(m.evrsv(i));
  in.free_opt(m.oflowmn_fps(i));
  in.free_opt(m.starg_fps(i));
  // One sub-step count of the weir and one nutrient settling method for
  // every reservoir: the last file that gives them decides.
  if (in.free_opt(m.nostep) && m.nostep > kMostWeirSteps)
    throw InputError(in.name(), in.line_number(), std::to_string(m.nostep),
                     "more than " + std::to_string(kMostWeirSteps) + " weir sub-steps a day (one a minute)");
  in.free_opt(m.weirc(i));
  in.free_opt(m.weirk(i));
  in.free_opt(m.weirw(i));
  in.free_opt(m.acoef(i));
  in.free_opt(m.bcoef(i));
  in.free_opt(m.ccoef(i));
  in.free_opt(m.ires_nut);

  if (m.res_sub(i) < 1) m.res_sub(i) = 1;
  if (m.ndtargr(i) < 1) m.ndtargr(i) = 15;
  default_at_most(res_d50, 0.0f, 10.0f);
  // Settling velocity (m/day) of the median particle, by Stokes' law.
  const real d_mm = res_d50 / 1000.0f;
  m.velsetlr(i) = 9864.0f * d_mm * d_mm;
  if (m.nostep < 1) m.nostep = 24;
  default_at_most(m.weirc(i), 0.0f, 1.0f);
  default_at_most(m.weirk(i), 0.0f, 150000.0f);
  default_at_most(m.weirw(i), 0.0f, 2.0f);
  default_at_most(m.acoef(i), 0.0f, 1.0f);
  default_at_most(m.bcoef(i), 0.0f, 1.75f);
  default_at_most(m.ccoef(i), 0.0f, 1.0f);

  // Spillway volumes and areas (10^4 m3 and ha), each missing one from the others.
  if (m.res_pvol(i) + m.res_evol(i) <= 0) {
    default_at_most(m.res_pvol(i), 0.0f, 60000.0f);
  } else {
    default_at_most(m.res_pvol(i), 0.0f, 0.9f * m.res_evol(i));
  }
  default_at_most(m.res_evol(i), 0.0f, 1.11f * m.res_pvol(i));
  default_at_most(m.res_psa(i), 0.0f, 0.08f * m.res_pvol(i));
  default_at_most(m.res_esa(i), 0.0f, 1.5f * m.res_psa(i));

  // The lake starts at most a tenth of the way from the principal to the emergency spillway.
  const real vol_max = m.res_pvol(i) + 0.1f * (m.res_evol(i) - m.res_pvol(i));
  if (m.res_vol(i) > vol_max) m.res_vol(i) = vol_max;
  default_at_most(m.evrsv(i), 0.0f, 0.6f);

  m.res_pvol(i) = m.res_pvol(i) * kM3Per10e4;
  m.res_evol(i) = m.res_evol(i) * kM3Per10e4;
  m.res_vol(i) = m.res_vol(i) * kM3Per10e4;
  m.res_rr(i) = m.res_rr(i) * kSecondsPerDay;
  m.res_sed(i) = m.res_sed(i) * 1.e-6f;
  m.res_nsed(i) = m.res_nsed(i) * 1.e-6f;
  m.res_sil(i) = m.res_sed(i);
  m.res_san(i) = 0;
  m.res_cla(i) = 0;
  m.res_sag(i) = 0;
  m.res_lag(i) = 0;
  m.res_gra(i) = 0;
  scale_months(m.wuresn, i, kM3Per10e4);
  scale_months(m.starg, i, kM3Per10e4);
  scale_months(m.oflowmx, i, kSecondsPerDay);
  scale_months(m.oflowmn, i, kSecondsPerDay);
  if (m.starg_fps(i) < 1.e-6f) m.starg_fps(i) = 1.0f;
  m.starg_fps(i) = m.starg_fps(i) * m.res_pvol(i);
  m.oflowmn_fps(i) = m.oflowmn_fps(i) * m.res_pvol(i);

  if (m.iresco(i) == kDailyOutflow) open_daily_outflow(m, outflow_file(in, kDailyOutflow, resdayo, "daily outflow", 32), i, in, 32);

  m.wshd_resfr += 1.0f;
  m.wshd_resv += m.res_vol(i);
  m.wshd_ressed += m.res_vol(i) * m.res_sed(i);

  // Surface area (ha) of a volume V (m3): br1 × V^br2, through the two
  // spillway points where they differ, else a fixed exponent of 0.9.
  if (m.res_esa(i) - m.res_psa(i) <= 0 || m.res_evol(i) - m.res_pvol(i) <= 0) {
    m.br2(i) = 0.9f;
    m.br1(i) = m.res_psa(i) / std::pow(m.res_pvol(i), 0.9f);
  } else {
    real d = std::log10(m.res_evol(i)) - std::log10(m.res_pvol(i));
    if (d <= 0.0001f) d = 0.001f;
    m.br2(i) = (std::log10(m.res_esa(i)) - std::log10(m.res_psa(i))) / d;
    if (m.br2(i) <= 0.9f) {
      m.br1(i) = m.res_esa(i) / std::pow(m.res_evol(i), m.br2(i));
    } else {
      m.br2(i) = 0.9f;
      m.br1(i) = m.res_psa(i) / std::pow(m.res_pvol(i), 0.9f);
    }
  }

  // Share of the excess sediment concentration left after a day (a step
  // of a sub-daily run).
  real exponent = -0.184f * res_d50;
  if (m.ievent != 0 && m.nstep > 0) exponent = exponent / static_cast<real>(m.nstep);
  m.sed_stlr(i) = std::exp(exponent);

  if (m.iresco(i) == kMonthlyOutflow)
    read_monthly_outflow(m, outflow_file(in, kMonthlyOutflow, resmono, "monthly outflow", 24), i, in, 24);
  in.close();
}

}  // namespace ws

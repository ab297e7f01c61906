// Forecast statistics: per forecast region the monthly temperature and
// precipitation statistics that replace a subbasin's own generator
// statistics from the forecast day on, with the wet-day probabilities and
// the mean precipitation of a wet day derived as for the generator.
#include <string>

#include "common/input_error.h"
#include "common/items.h"
#include "common/text_input.h"
#include "input/input.h"
#include "input/wet_spells.h"
#include "state/model.h"

namespace ws {
namespace {

// The line of the master control file that names the forecast file.
constexpr const char* kControlFile = "file.cio";
constexpr long kForecastFileLine = 45;

// Twelve monthly values, January first, in fields of 6 columns.
constexpr const char* kMonthly = "(12f6.2)";

// Derives, month by month, the wet-day probabilities when the file gives
// none that make sense, the fraction of wet days and the mean
// precipitation of a wet day of region r.  The month lengths are those of
// a leap year, the calendar in force while the input is read.
void derive_wet_days(Model& m, int r, const real (&pcpmm)[12], real (&pcpd)[12]) {
  for (int mon = 1; mon <= 12; ++mon) {
    const real mdays = static_cast<real>(m.ndays(mon + 1) - m.ndays(mon));
    real& wet = pcpd[mon - 1];
    real& p_dry = m.fpr_w(1, mon, r);  // wet day after a dry day
    real& p_wet = m.fpr_w(2, mon, r);  // wet day after a wet day
    wet_spells(p_dry, p_wet, wet, mdays);
    m.fpr_w(3, mon, r) = wet / mdays;
    m.fpcp_stat(mon, 1, r) = pcpmm[mon - 1] / wet;
    if (m.fpcp_stat(mon, 3, r) < 0.2f) m.fpcp_stat(mon, 3, r) = 0.2f;
  }
}

}  // namespace

void readfcst(Model& m) {
  TextReader& in = m.io.fcst;
  if (!in.is_open()) return;
  // A file that is not there ends the run at its first read, naming the
  // line of "file.cio" that names it.
  if (!in.exists()) in.open(std::string(in.name()), kControlFile, kForecastFileLine);

  m.i = 0;
  in.skip();
  int regions = 0;
  in.fixed("(i6)", regions);

  const long tables = m.ftmpmx.extent(2);
  for (int n = 1; n <= regions; ++n) {
    in.skip();
    int r = 0;
    in.fixed("(i6)", r);
    if (r < 1) r = 1;
    if (r > tables) {
      throw InputError(in.name(), in.line_number(), std::to_string(r),
                       "forecast region beyond the " + std::to_string(tables) +
                           " regions the forecast tables hold (one per subbasin)");
    }
    m.i = r;

    real pcpmm[12] = {}, pcpd[12] = {};
    in.fixed(kMonthly, items(&m.ftmpmx(1, r), 12));
    in.fixed(kMonthly, items(&m.ftmpmn(1, r), 12));
    in.fixed(kMonthly, items(&m.ftmpstdmx(1, r), 12));
    in.fixed(kMonthly, items(&m.ftmpstdmn(1, r), 12));
    in.fixed(kMonthly, items(pcpmm, 12));
    in.fixed(kMonthly, items(&m.fpcp_stat(1, 2, r), 12));
    in.fixed(kMonthly, items(&m.fpcp_stat(1, 3, r), 12));
    in.fixed(kMonthly, items(&m.fpr_w(1, 1, r), 12, 3));
    in.fixed(kMonthly, items(&m.fpr_w(2, 1, r), 12, 3));
    in.fixed(kMonthly, items(pcpd, 12));
    derive_wet_days(m, r, pcpmm, pcpd);
  }
  in.close();
}

}  // namespace ws

// Conservation-practice file of an HRU: a title, then one scheduled
// practice per line with its date, its code and its parameters.  Every
// line may be left out.
#include <cmath>
#include <string>

#include "input/hru_file_checks.h"
#include "input/subbasin_readers.h"
#include "input/value_checks.h"
#include "state/calendar.h"
#include "state/model.h"

namespace ws {
namespace {

using namespace practice_code;

// The fields of a practice line; the second integer is read and used by no practice.
struct PracticeLine {
  int month = 0, day = 0, year = 0, code = 0;
  int i1 = 0, i2 = 0;
  real r3 = 0, r4 = 0, r5 = 0, r6 = 0, r7 = 0, r8 = 0, r9 = 0;
};

constexpr const char* kPracticeFormat =
    "(1x,i2,1x,i2,5x,i4,1x,i2,1x,i4,1x,i3,1x,f6.2,1x,f12.5,1x,"
    "f6.2,1x,f11.5,1x,f8.2,1x,f6.2,1x,2f5.2)";

// A grassed waterway's values, with defaults for those not given.
void store_waterway(Model& m, int k, int j, const PracticeLine& p) {
  m.gwati(k, j) = static_cast<real>(p.i1);
  m.gwatn(k, j) = p.r3 > 0 ? p.r3 : 0.35f;
  m.gwatspcon(k, j) = p.r4 > 0 ? p.r4 : 0.005f;
  m.gwatw(k, j) = p.r6;
  // Without a depth the waterway is 3/64 of its width deep.
  m.gwatd(k, j) = p.r5 > 0 ? p.r5 : 0.046875f * p.r6;
  m.gwatl(k, j) = p.r7 > 0 ? p.r7 : std::sqrt(m.hru_km(j));
  m.gwats(k, j) = p.r8 > 0 ? p.r8 : 0.75f * m.hru_slp(j);
}

// A support-practice factor of the soil-loss equation: the share of the
// soil loss without the practice that remains.
void require_support_factor(const TextReader& in, real p, const char* practice) {
  if (p >= 0 && p <= 1) return;
  require_value(in, false, p, std::string("the support-practice factor of ") + practice + " must lie between 0 and 1");
}

// A Manning's n from bare soil to the roughest cover (0 or less takes the
// default where the practice has one).
void require_roughness(const TextReader& in, real n, const char* practice) {
  if (n <= 1) return;
  require_value(in, false, n, std::string("a Manning's n of ") + practice + " above 1, rougher than any surface");
}

// The values that the practice's formulas are defined for; curve numbers
// and the filter strip's and generic practice's shares are brought into
// their ranges where the practice takes effect.
void check_values(const TextReader& in, const PracticeLine& p) {
  switch (p.code) {
    case kTerrace:
      require_support_factor(in, p.r4, "a terrace");
      // The length-slope factor takes a power of the slope length.
      require_value(in, p.r6 > 0, p.r6, "a terrace needs the slope length between its terraces (m)");
      break;
    case kTileDrain:
      require_value(in, p.r4 >= 0, p.r4, "a negative depth of the tile drains (mm)");
      require_value(in, p.r5 >= 0, p.r5, "a negative time for the drains to empty the soil (h)");
      require_value(in, p.r6 >= 0, p.r6, "a negative lag of the drain flow (h)");
      require_value(in, p.r7 >= 0, p.r7, "a negative depth of the impervious layer (mm)");
      break;
    case kContour:
      require_support_factor(in, p.r5, "contouring");
      break;
    case kStripCrop:
      // The overland flow time takes a power of the strips' roughness.
      require_value(in, p.r4 >= 0, p.r4, "a negative Manning's n of the strips");
      require_roughness(in, p.r4, "the strips");
      require_support_factor(in, p.r7, "strip cropping");
      break;
    case kGrassedWaterway:
      // The channel's geometry and flow divide by its width.
      require_value(in, p.r6 > 0, p.r6, "a grassed waterway needs its width (m)");
      require_roughness(in, p.r3, "a grassed waterway");
      break;
    default:
      break;
  }
}

// A practice's date is a day of the calendar (29 February among them); a
// practice has no heat-unit schedule, so month 0 names no day either.  A
// line without a practice code, such as a blank line at the end of the
// file, schedules nothing, and its date is not looked at.
void check_date(const TextReader& in, const PracticeLine& p) {
  if (p.code == 0 || calendar_day(p.month, p.day)) return;
  reject(in, std::to_string(p.month) + "/" + std::to_string(p.day), "the practice's month/day is no day of the year");
}

void store_practice(Model& m, const TextReader& in, int k, int j, const PracticeLine& p) {
  check_date(in, p);
  check_values(in, p);
  m.iopday(k, j) = jdt(m.ndays, p.day, p.month);
  m.iopyr(k, j) = p.year;
  m.mgt_ops(k, j) = p.code;
  switch (p.code) {
    case kTerrace:
      m.terr_p(k, j) = p.r4;
      m.terr_cn(k, j) = p.r5;
      m.terr_sl(k, j) = p.r6;
      break;
    case kTileDrain:
      m.drain_d(k, j) = p.r4;
      m.drain_t(k, j) = p.r5;
      m.drain_g(k, j) = p.r6;
      m.drain_idep(k, j) = p.r7 >= 1e-6f ? p.r7 : 6000.0f;
      break;
    case kContour:
      m.cont_cn(k, j) = p.r4;
      m.cont_p(k, j) = p.r5;
      break;
    case kFilterStrip:
      m.filter_i(k, j) = static_cast<real>(p.i1);
      m.filter_ratio(k, j) = p.r3;
      m.filter_con(k, j) = p.r4;
      m.filter_ch(k, j) = p.r5;
      break;
    case kStripCrop:
      m.strip_n(k, j) = p.r4;
      m.strip_cn(k, j) = p.r5;
      m.strip_c(k, j) = p.r6;
      m.strip_p(k, j) = p.r7;
      break;
    case kFire:
      m.fire_cn(k, j) = p.r4;
      break;
    case kGrassedWaterway:
      store_waterway(m, k, j, p);
      break;
    case kPlantUpdate:
      // The update changes the parameters of a plant of the database.
      require_entry(m, in, Database::Plant, p.i1);
      m.cropno_upd(k, j) = static_cast<real>(p.i1);
      m.hi_upd(k, j) = p.r4;
      m.laimx_upd(k, j) = p.r5;
      break;
    case kGenericPractice:
      m.ro_bmp_flag(k, j) = p.i1;
      m.ro_bmp_sed(k, j) = p.r3;
      m.ro_bmp_pp(k, j) = p.r4;
      m.ro_bmp_sp(k, j) = p.r5;
      m.ro_bmp_pn(k, j) = p.r7;
      m.ro_bmp_sn(k, j) = p.r8;
      m.ro_bmp_bac(k, j) = p.r9;
      break;
    case kResidueManagement:
    default:
      break;
  }
}

}  // namespace

void readops(Model& m) {
  const int j = m.ihru;
  TextReader& in = m.io.hru_ops;
  CloseOnExit closing(in);
  if (!in.skip_opt()) return;
  m.iops = 0;
  for (;;) {
    PracticeLine p;
    if (!in.fixed_opt(kPracticeFormat, p.month, p.day, p.year, p.code, p.i1, p.i2, p.r3, p.r4, p.r5, p.r6,
                      p.r7, p.r8, p.r9))
      return;
    m.iops += 1;
    if (m.iops > m.mops_alloc)
      reject(in, std::to_string(m.iops),
             "more than " + std::to_string(m.mops_alloc) + " conservation practices in one HRU");
    store_practice(m, in, m.iops, j, p);
  }
}

}  // namespace ws

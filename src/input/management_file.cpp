// Management file of an HRU: the initial land cover, curve number, support
// practice, filter strip, urban, irrigation and tile-drain settings of its
// 30 header lines, then the schedule of operations, one line each, with a
// blank line closing each year's operations.
#include <algorithm>
#include <cmath>
#include <string>

#include "input/hru_file_checks.h"
#include "input/management_schedule.h"
#include "input/subbasin_readers.h"
#include "input/value_checks.h"
#include "state/calendar.h"
#include "state/model.h"
#include "state/operation_codes.h"

namespace ws {
namespace {

using namespace operation_code;

// An HRU's schedule holds at most this many operations.
constexpr int kMaxOperations = 1000;

// Header lines 1-30, every one required; returns the plant of line 5.
int read_header(Model& m, TextReader& in, int j) {
  in.skip();
  in.free(m.nmgt(j));
  in.skip();
  in.free(m.igro(j));
  int plant = 0;
  in.free(plant);
  if (m.igro(j) == 1 || plant != 0) require_entry(m, in, Database::Plant, plant);
  in.free(m.laiday(j));
  in.free(m.bio_ms(j));
  in.free(m.phu_plt(j));
  in.skip();
  in.free(m.biomix(j));
  // The share of the soil that the soil's fauna mix in a year; 0 or less takes the default.
  require_value(in, m.biomix(j) <= 1, m.biomix(j), "a biological mixing efficiency above 1, more than the whole soil");
  in.free(m.cn2(j));
  in.free(m.usle_p(j));
  in.free(m.bio_min(j));
  in.free(m.filterw(j));
  in.skip();
  in.free(m.iurban(j));
  in.free(m.urblu(j));
  if (m.iurban(j) > 0 && m.urblu(j) != 0) require_entry(m, in, Database::Urban, m.urblu(j));
  in.skip();
  in.free(m.irrsc(j));
  in.free(m.irrno(j));
  in.free(m.flowmin(j));
  in.free(m.divmax(j));
  in.free(m.flowfr(j));
  in.skip();
  in.free(m.ddrain(j));
  in.free(m.tdrain(j));
  in.free(m.gdrain(j));
  in.skip();
  in.skip();
  in.skip();
  return plant;
}

// Adds a plant to the HRU's rotation.
void add_to_rotation(Model& m, const TextReader& in, int j, int plant) {
  m.icrmx(j) += 1;
  require_room(in, m.icrmx(j), m.mcr_alloc, "planting");
  m.idplrot(m.icrmx(j), j) = plant;
  m.mcrhru(j) += 1;
}

// Urban curve number: the pervious curve number weighted with that of the
// impervious area of the HRU's urban land type.
void urban_curve_number(Model& m, int j) {
  const int u = m.urblu(j);
  const real f = m.fimp(u), fc = m.fcimp(u), cn = m.urbcn2(u);
  real& cn2 = m.cn2(j);
  if (f >= 0.3f) {
    cn2 = cn2 + f * (cn - cn2);
  } else if (f > 0) {
    cn2 = cn2 + f * (cn - cn2) * (1 - (f - fc) / (2 * f));
  } else {
    // Without impervious area the weight f (1 - (f - fc) / 2f) tends to fc / 2.
    cn2 = cn2 + fc / 2 * (cn - cn2);
  }
}

// Defaults, limits and derived values of the header.
void process_header(Model& m, const TextReader& in, int j, int plant) {
  m.imp_trig(j) = 0;
  m.cn2(j) = std::clamp(m.cn2(j), 35.0f, 98.0f);
  m.usle_p(j) = std::clamp(m.usle_p(j), 0.0f, 1.0f);
  if (m.biomix(j) <= 0) m.biomix(j) = 0.2f;
  if (m.urblu(j) == 0) m.iurban(j) = 0;
  if (m.irrsc(j) < 1) m.irrsc(j) = 5;
  if (m.irrno(j) < 1) m.irrno(j) = j;
  if (m.flowfr(j) <= 0) m.flowfr(j) = 1.0f;
  if (m.ddrain(j) < 1e-6f) m.ddrain(j) = m.ddrain_bsn;
  if (m.ddrain(j) > 0.001f) {
    if (m.tdrain(j) <= 0.001f) m.tdrain(j) = 24;
    if (m.gdrain(j) <= 0.001f) m.gdrain(j) = 96;
  }
  m.idplt(j) = plant;

  if (m.igro(j) == 1) {
    m.phuacc(j) = 0.1f;
    m.icr(j) = 1;
    add_to_rotation(m, in, j, plant);
    m.curyr_mat(j) = m.mat_yrs(plant);
    const real c = m.hvsti(plant) < 1 ? 350.0f : 1000.0f;
    m.tnylda(j) = c * m.cnyld(plant) * m.bio_e(plant);
  }

  if (m.iurban(j) > 0) urban_curve_number(m, j);

  const real w = m.filterw(j);
  if (w > 0) {
    m.fsred(j) = std::clamp(1 - (12 + 4.5f * w) / 100, 0.0f, 1.0f);
    m.trapeff(j) = std::clamp(0.367f * std::pow(w, 0.2967f), 0.0f, 1.0f);
  } else {
    m.trapeff(j) = 0;
    m.fsred(j) = 1;
  }
}

// The database entries that an operation names must exist.
void check_entries(const Model& m, const TextReader& in, const OperationLine& op) {
  switch (op.code) {
    case kPlant:
      require_entry(m, in, Database::Plant, op.i1);
      break;
    case kFertilise:
    case kAutoFertilisation:
      require_entry(m, in, Database::Fertiliser, op.i1);
      break;
    case kTillage:
      require_entry(m, in, Database::Tillage, op.i1);
      break;
    case kGraze:
      // Grazing leaves manure whenever the animals eat or a manure rate is given.
      if (op.r4 > 0 || op.r6 > 0) require_entry(m, in, Database::Fertiliser, op.i2);
      break;
    case kContinuousFertiliser:
      if (op.r4 > 0) require_entry(m, in, Database::Fertiliser, op.i2);
      break;
    default:
      break;
  }
}

// The end of a year's operations, at the date and heat units of the entry before it.
void store_end_of_year(Model& m, int j, int iop) {
  m.mgtop(iop, j) = kEndOfYear;
  m.idop(iop, j) = m.idop(iop - 1, j);
  m.phu_op(iop, j) = m.phu_op(iop - 1, j);
}

// An operation's month and day name a day of the calendar (February 29 is
// one); month 0 schedules the operation by heat units, its day unused.
void check_date(const TextReader& in, const OperationLine& op) {
  if (op.month == 0 || calendar_day(op.month, op.day)) return;
  reject(in, std::to_string(op.month) + "/" + std::to_string(op.day),
         "the operation's month/day is no day of the year (month 0 schedules it by heat units)");
}

void store_operation(Model& m, const TextReader& in, int j, int iop, OperationLine op) {
  check_date(in, op);
  if (op.code == kIrrigate || op.code == kAutoIrrigation) {
    if (op.i2 < 1) op.i2 = m.irrsc(j);
    if (op.i10 < 1) op.i10 = m.irrno(j);
  }
  check_entries(m, in, op);
  m.idop(iop, j) = jdt(m.ndays, op.day, op.month);
  m.phu_op(iop, j) = op.heat_units;
  m.mgtop(iop, j) = op.code;
  m.mgt1iop(iop, j) = op.i1;
  m.mgt2iop(iop, j) = op.i2;
  m.mgt3iop(iop, j) = op.i3;
  m.mgt4op(iop, j) = op.r4;
  m.mgt5op(iop, j) = op.r5;
  m.mgt6op(iop, j) = op.r6;
  m.mgt7op(iop, j) = op.r7;
  m.mgt8op(iop, j) = op.r8;
  m.mgt9op(iop, j) = op.r9;
  m.mgt10iop(iop, j) = static_cast<real>(op.i10);
  if (op.code == kPlant) {
    m.idplt(j) = op.i1;
    add_to_rotation(m, in, j, op.i1);
  }
  if (applies_pesticide(op.code)) {
    m.hrupest(j) = 1;
    register_pesticide(m, in, op.i1);
  }
}

// Operation lines to the end of the list: the end of the file, two blank
// lines in a row, or a blank line after an explicit end of year.  A blank
// line after an operation ends the year; so does the end of the file.
void read_schedule(Model& m, TextReader& in, int j) {
  int iop = 1;
  int previous = 0;
  for (;;) {
    OperationLine op;
    if (!read_operation(in, op)) {
      if (previous != 0 && previous != kEndOfYear) {
        require_room(in, iop, m.iopera_alloc, "management operation");
        store_end_of_year(m, j, iop);
        m.nopmx(j) += 1;
      }
      return;
    }
    if (ends_schedule(op.code, previous)) return;
    if (iop > kMaxOperations)
      reject(in, std::to_string(iop),
             "more than " + std::to_string(kMaxOperations) + " management operations in one HRU");
    require_room(in, iop, m.iopera_alloc, "management operation");
    if (op.code == 0)
      store_end_of_year(m, j, iop);
    else
      store_operation(m, in, j, iop, op);
    ++iop;
    m.nopmx(j) += 1;
    previous = op.code;
  }
}

}  // namespace

void readmgt(Model& m) {
  const int j = m.ihru;
  TextReader& in = m.io.hru_mgt;
  CloseOnExit closing(in);
  const int plant = read_header(m, in, j);
  process_header(m, in, j, plant);
  read_schedule(m, in, j);
}

}  // namespace ws

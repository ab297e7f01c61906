// Inflow record commands: point sources and measured inflows that enter
// the routing from daily, step, monthly, yearly and constant records and
// from the daily output of an external model.
#include <array>
#include <string>

#include "common/input_error.h"
#include "routing/routing.h"
#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"
#include "state/model.h"

namespace ws {

namespace {

// The 18 quantities of an inflow record, in record order.
constexpr int kQuantities = 18;
using Quantities = std::array<real, kQuantities>;
// Hydrograph slot of each quantity: water, sediment, organic N and P,
// nitrate, ammonium, nitrite, mineral P, CBOD, dissolved oxygen,
// chlorophyll a, soluble and sorbed pesticide, the two bacteria and the
// three conservative metals.
constexpr int kSlotOf[kQuantities] = {slot::kWater, slot::kSediment, slot::kOrganicN, slot::kOrganicP,
    slot::kNitrate, slot::kAmmonium, slot::kNitrite, slot::kSolubleP, slot::kCbod, slot::kDissolvedOxygen,
    slot::kChlorophyllA, slot::kSolublePesticide, slot::kSorbedPesticide, slot::kPersistentBacteria,
    slot::kLessPersistentBacteria, slot::kMetal1, slot::kMetal2, slot::kMetal3};

// Slots an inflow record fills: water to soluble P and soluble pesticide
// to the last metal.
bool record_slot(int s) {
  return (s >= slot::kWater && s <= slot::kSolubleP) || (s >= slot::kSolublePesticide && s <= slot::kMetal3);
}

void clear_output(Model& m) {
  clear_hydrograph(m, m.ihout);
  clear_step_hydrographs(m, m.ihout);
}

// The day's record of the output from the 18 quantities, and in
// sub-daily runs every step an equal share of it.
void put_day(Model& m, const Quantities& q) {
  const integer o = m.ihout;
  for (int p = 0; p < kQuantities; ++p) m.varoute(kSlotOf[p], o) = q[p];
  m.varoute(slot::kSilt, o) = q[1];  // the silt carries the whole sediment of a record
  if (m.ievent <= 0) return;
  for (int k = 1; k <= m.nstep; ++k)
    for (int s = slot::kWater; s <= slot::kMetal3; ++s)
      if (record_slot(s)) m.hhvaroute(s, o, k) = m.varoute(s, o) / m.nstep;
}

// The open record file n of a command's file list.
TextReader& record_file(Model& m, std::vector<TextReader>& files, integer n) {
  if (n < 1 || static_cast<std::size_t>(n) >= files.size() || !files[static_cast<std::size_t>(n)].is_open())
    throw InputError("routing configuration", 0, std::to_string(n),
                     "inflow record command " + std::to_string(m.icode) + " names file " + std::to_string(n) +
                         ", which is not open");
  return files[static_cast<std::size_t>(n)];
}

[[noreturn]] void wrong_date(const TextReader& f, integer day, integer year, const Model& m) {
  throw InputError(f.name(), f.line_number(), std::to_string(day) + " " + std::to_string(year),
                   "the record is dated day " + std::to_string(day) + " of " + std::to_string(year) +
                       " where day " + std::to_string(m.iida) + " of " + std::to_string(m.iyr) +
                       " is simulated");
}

// Whether a record's date is the first simulated day, or the record has
// no date (day and year summing to less than 1).
bool starts_run(const Model& m, integer day, integer year) {
  return (year == m.iyr && day == m.id1) || year + day < 1;
}

// The next record of a daily or step file.  The first read of a file
// passes over the records before the first simulated day; every later
// record must be dated the day simulated, when it has a date.  A file that
// ends first ends the run at that read.
template <class... Extra>
void read_record(Model& m, TextReader& f, integer& first, Quantities& q, Extra&... extra) {
  integer day = 0, year = 0;
  if (first == 1) {
    first = 0;
    do {
      f.free(day, year, extra..., items(q.data(), kQuantities));
    } while (!starts_run(m, day, year));
    require_record_water(f, q[0]);
    return;
  }
  f.free(day, year, extra..., items(q.data(), kQuantities));
  if (year + day >= 1 && (year != m.iyr || day != m.iida)) wrong_date(f, day, year, m);
  require_record_water(f, q[0]);
}

bool last_day_of_run(const Model& m) {
  const integer last = m.curyr == m.nbyr && m.idal > 0 ? m.idal : 366 - m.leapyr;
  return m.curyr == m.nbyr && m.iida == last;
}

// The next record of an external-model file n into its held record.
void hold_next(Model& m, TextReader& f, integer n) {
  f.free(m.idapa(n), m.iypa(n), m.flodaya(n), m.seddaya(n), m.orgndaya(n), m.orgpdaya(n), m.no3daya(n),
         m.minpdaya(n));
}

}  // namespace

void recday(Model& m) {
  const integer n = m.inum1;
  TextReader& f = record_file(m, m.io.recday_files, n);
  clear_output(m);
  Quantities q{};
  read_record(m, f, m.ifirstr(n), q);
  put_day(m, q);
}

void rechour(Model& m) {
  const integer n = m.inum1, o = m.ihout;
  TextReader& f = record_file(m, m.io.rechour_files, n);
  clear_output(m);
  for (int k = 1; k <= m.nstep; ++k) {
    Quantities q{};
    integer step = 0;
    read_record(m, f, m.ifirsthr(n), q, step);
    for (int p = 0; p < kQuantities; ++p) {
      m.hhvaroute(kSlotOf[p], o, k) = q[p];
      m.varoute(kSlotOf[p], o) += q[p];
    }
    m.varoute(slot::kSilt, o) += q[1];
  }
}

void recmon(Model& m) {
  const integer n = m.inum1, y = m.curyr, mo = m.i_mo;
  clear_output(m);
  put_day(m, {m.flomon(n, y, mo), m.sedmon(n, y, mo), m.orgnmon(n, y, mo), m.orgpmon(n, y, mo),
              m.no3mon(n, y, mo), m.nh3mon(n, y, mo), m.no2mon(n, y, mo), m.minpmon(n, y, mo),
              m.cbodmon(n, y, mo), m.disoxmon(n, y, mo), m.chlamon(n, y, mo), m.solpstmon(n, y, mo),
              m.srbpstmon(n, y, mo), m.bactpmon(n, y, mo), m.bactlpmon(n, y, mo), m.cmtl1mon(n, y, mo),
              m.cmtl2mon(n, y, mo), m.cmtl3mon(n, y, mo)});
}

void recyear(Model& m) {
  const integer n = m.inum1, y = m.curyr;
  clear_output(m);
  put_day(m, {m.floyr(n, y), m.sedyr(n, y), m.orgnyr(n, y), m.orgpyr(n, y), m.no3yr(n, y), m.nh3yr(n, y),
              m.no2yr(n, y), m.minpyr(n, y), m.cbodyr(n, y), m.disoxyr(n, y), m.chlayr(n, y), m.solpstyr(n, y),
              m.srbpstyr(n, y), m.bactpyr(n, y), m.bactlpyr(n, y), m.cmtl1yr(n, y), m.cmtl2yr(n, y),
              m.cmtl3yr(n, y)});
}

void reccnst(Model& m) {
  const integer n = m.inum1;
  clear_output(m);
  put_day(m, {m.flocnst(n), m.sedcnst(n), m.orgncnst(n), m.orgpcnst(n), m.no3cnst(n), m.nh3cnst(n),
              m.no2cnst(n), m.minpcnst(n), m.cbodcnst(n), m.disoxcnst(n), m.chlacnst(n), m.solpstcnst(n),
              m.srbpstcnst(n), m.bactpcnst(n), m.bactlpcnst(n), m.cmtl1cnst(n), m.cmtl2cnst(n),
              m.cmtl3cnst(n)});
}

void pilo_day(Model& m) {
  const integer n = m.inum1, o = m.ihout;
  TextReader& f = record_file(m, m.io.pilo_files, n);
  clear_output(m);

  if (m.ifirsta(n) == 1) {
    do {
      hold_next(m, f, n);
    } while (m.idapa(n) != m.id1 || m.iypa(n) != m.iyr);
    m.ifirsta(n) = 0;
  }

  // The held record waits for its day; one dated before the day simulated
  // would wait for ever.
  if (m.iypa(n) < m.iyr || (m.iypa(n) == m.iyr && m.idapa(n) < m.iida)) wrong_date(f, m.idapa(n), m.iypa(n), m);
  if (m.iypa(n) == m.iyr && m.idapa(n) == m.iida) {
    m.varoute(slot::kWater, o) = m.flodaya(n);
    m.varoute(slot::kSediment, o) = m.seddaya(n);
    m.varoute(slot::kOrganicN, o) = m.orgndaya(n);
    m.varoute(slot::kOrganicP, o) = m.orgpdaya(n);
    m.varoute(slot::kNitrate, o) = m.no3daya(n);
    m.varoute(slot::kSolubleP, o) = m.minpdaya(n);
    if (!last_day_of_run(m)) hold_next(m, f, n);
  }

  if (m.ievent <= 0) return;
  for (int k = 1; k <= m.nstep; ++k)
    for (int s = slot::kWater; s <= slot::kSolubleP; ++s) m.hhvaroute(s, o, k) = m.varoute(s, o) / m.nstep;
}

}  // namespace ws

// The counting pass: every dimension count of the model state, taken from
// the project's files before anything is stored.  It walks the same files
// as the real readers (the master control file, the basin file, the
// databases, the routing configuration, every subbasin file and each
// HRU's soil, management and soil-chemistry file) but reads only what the
// counts need, with its own rules: the basin file, most databases and the
// soil-chemistry files are read with optional reads only, and a
// management file is counted to its end, blank lines and all.
#include <algorithm>
#include <limits>
#include <string>

#include "common/fixed_string.h"
#include "common/input_error.h"
#include "common/items.h"
#include "common/text_input.h"
#include "input/hru_file_checks.h"
#include "input/input.h"
#include "input/management_schedule.h"
#include "state/command_codes.h"
#include "state/model.h"
#include "state/operation_codes.h"

namespace ws {
namespace {

using Name = FixedString<13>;

// Layer depths on the depth line of a soil file, and operation lines
// counted in a management file.
constexpr int kSoilDepths = 25;
constexpr int kOperationLines = 1000;

// What a count can be: the years a run may span, the gage files the
// master control file names and the gage columns a measured-weather
// record holds, and the inflow-record files of one kind.
constexpr int kMaxYears = 1000;
constexpr int kMaxGageFiles = 18;
constexpr int kMaxGageColumns = 1800;
constexpr int kMaxRecordFiles = 1000;
constexpr int kMaxPlantNumber = 9999;
// Hydrograph numbers: every one has a slot of the daily and sub-daily
// hydrograph tables, however few commands there are.
constexpr int kMaxHydrograph = 99999;
// HRUs of the watershed: the numbers must leave room for the next one.
constexpr long kMaxHrus = std::numeric_limits<integer>::max() - 1L;

// Ends the run when a count just read from `f` is above `largest`.
void require_at_most(const TextReader& f, long value, long largest, const std::string& what) {
  if (value <= largest) return;
  throw InputError(f.name(), f.line_number(), std::to_string(value),
                   what + " is above " + std::to_string(largest));
}

// A file name as it is opened: lower case, left-adjusted, no trailing blanks.
std::string opened_name(Name n) {
  caps(n);
  return n.str();
}

// A file name as file.cio gives it, with the line that gives it.
struct Named {
  std::string name;
  long line = 0;
};

// Names that file.cio gives to the rest of the pass.
struct ControlNames {
  Named fig, fcst, bsn, plant, till, pest, fert, urban, septic;
};

constexpr const char* kControlFile = "file.cio";

// file.cio: the run title, the years, the step length, the gage totals and
// the names of the files counted next.  Lines 1 to 53 are required.
ControlNames read_control_file(Model& m) {
  TextReader cio(kControlFile);
  auto skip = [&cio](int lines) {
    for (int k = 0; k < lines; ++k) cio.skip();
  };
  auto name = [&cio](Named& n) {
    Name text;
    cio.fixed("(6a)", text);
    n = Named{opened_name(text), cio.line_number()};
  };
  // A gage count of line `what`, at most `largest`.
  auto gages = [&cio](integer& count, long largest, const char* what) {
    cio.free(count);
    require_at_most(cio, count, largest, what);
  };
  ControlNames names;
  skip(2);
  cio.fixed("(20a4)", items(&m.title(1), 60));
  skip(1);
  name(names.fig);
  cio.free(m.myr);  // number of years
  require_at_most(cio, m.myr, kMaxYears, "the number of years");
  skip(6);
  cio.free(m.nstep);  // step length idt, in minutes
  skip(2);
  gages(m.nrgage, kMaxGageFiles, "the number of precipitation files");
  gages(m.nrtot, kMaxGageFiles * kMaxGageColumns, "the number of precipitation gages");
  gages(m.nrgfil, kMaxGageColumns, "the number of precipitation gages in one file");
  skip(1);
  gages(m.ntgage, kMaxGageFiles, "the number of temperature files");
  gages(m.nttot, kMaxGageFiles * kMaxGageColumns, "the number of temperature gages");
  gages(m.ntgfil, kMaxGageColumns, "the number of temperature gages in one file");
  skip(1);
  gages(m.nstot, kMaxGageColumns, "the number of solar radiation gages");
  skip(1);
  gages(m.nhtot, kMaxGageColumns, "the number of relative humidity gages");
  skip(1);
  gages(m.nwtot, kMaxGageColumns, "the number of wind speed gages");
  skip(14);
  name(names.fcst);
  skip(1);
  name(names.bsn);
  skip(1);
  for (Named* n : {&names.plant, &names.till, &names.pest, &names.fert, &names.urban}) name(*n);
  // The optional tail: up to line 77 passed over, then the septic
  // database and the binary-report switch.
  for (int k = 0; k < 24 && cio.skip_opt(); ++k) {
  }
  if (cio.fixed_opt("(6a)", m.septdb)) names.septic.line = cio.line_number();
  cio.free_opt(m.ia_b);

  caps(m.septdb);
  names.septic.name = m.septdb.str();
  return names;
}

// The time-step switch on line 18 of the basin file; the file may be
// missing or short.
void read_event_switch(Model& m, const Named& name) {
  TextReader bsn(name.name, kControlFile, name.line);
  for (int k = 0; k < 17; ++k) bsn.skip_opt();
  bsn.free_opt(m.ievent);
}

// Largest entry number of a database of records of `lines` lines, the
// number taken from the first line by read_number.  Reading goes to the
// end of the file; a record counts only when all its lines are there.
template <class ReadNumber>
int largest_entry(TextReader& db, int lines, ReadNumber read_number) {
  int largest = 0;
  for (;;) {
    int n = 0;
    if (!read_number(db, n)) break;
    int k = 1;
    while (k < lines && db.skip_opt()) ++k;
    if (k < lines) break;
    largest = std::max(largest, n);
  }
  return largest;
}

// The entry counts of the six databases.
void count_databases(Model& m, const ControlNames& names) {
  // Plant numbers are read free-format; a schedule names a plant in four
  // columns, so no larger number can be used.
  auto plant_number = [](TextReader& f, int& n) {
    if (!f.free_opt(n)) return false;
    require_at_most(f, n, kMaxPlantNumber, "the plant number");
    return true;
  };
  auto i3 = [](TextReader& f, int& n) { return f.fixed_opt("(i3)", n); };
  auto i4 = [](TextReader& f, int& n) { return f.fixed_opt("(i4)", n); };
  {
    TextReader f(names.plant.name, kControlFile, names.plant.line);
    m.mcrdb = std::max(largest_entry(f, 5, plant_number), 1);
  }
  {
    TextReader f(names.urban.name, kControlFile, names.urban.line);
    m.mudb = std::max(largest_entry(f, 2, i3), 1);
  }
  m.msdb = 0;
  if (!names.septic.name.empty()) {
    TextReader f(names.septic.name, kControlFile, names.septic.line);
    for (int k = 0; k < 4; ++k) f.skip();
    m.msdb = std::max(largest_entry(f, 3, i3), 1);
  }
  {
    TextReader f(names.fert.name, kControlFile, names.fert.line);
    m.mfdb = std::max(largest_entry(f, 1, i4), 1);
  }
  {
    TextReader f(names.pest.name, kControlFile, names.pest.line);
    m.mpdb = std::max(largest_entry(f, 1, i3), 1);
  }
  {
    TextReader f(names.till.name, kControlFile, names.till.line);
    m.mtil = std::max(largest_entry(f, 1, i4), 1);
  }
}

// Marks a pesticide that a management or soil-chemistry file uses.  A
// number the pesticide database does not hold has no flag to set.
void flag_pesticide(Model& m, int number, const TextReader& f) {
  if (number <= 0) return;
  if (number > m.pstflg.extent(1))
    throw InputError(f.name(), f.line_number(), std::to_string(number),
                     "pesticide number " + std::to_string(number) +
                         " is not in the pesticide database (largest number " +
                         std::to_string(m.pstflg.extent(1)) + ")");
  m.pstflg(number) = 1;
}

// Soil file: the layers before the first depth of 0.001 mm or less on the
// depth line (line 8), at most 25.
void count_soil_layers(Model& m, const std::string& name, const TextReader& sub) {
  TextReader sol(name, sub);
  for (int k = 0; k < 7; ++k) sol.skip();
  float depth[kSoilDepths] = {};
  sol.fixed("(27x,25f12.2)", items(depth, kSoilDepths));
  int layers = 0;
  while (layers < kSoilDepths && depth[layers] > 0.001f) ++layers;
  m.mlyr = std::max(m.mlyr, layers);
}

// Management file: every line after the 30 heading lines counts as an
// operation line, blank ones and those after two blank lines included,
// up to 1000 lines.  A pesticide is flagged only by an operation of the
// schedule the management reader stores, which a blank first line, two
// blank lines or a blank line after an end of year close: the reader
// registers every pesticide the pass flags.
void count_operations(Model& m, const std::string& name, const TextReader& sub) {
  TextReader mgt(name, sub);
  for (int k = 0; k < 30; ++k) mgt.skip();
  int lines = 0, plantings = 0, previous = 0;
  bool in_schedule = true;
  while (lines < kOperationLines) {
    // The code and the pesticide are all it needs: from the columns of a
    // plain head, else by the head's read.
    std::string_view text;
    if (!mgt.peek(text)) break;
    int code = 0, pesticide = 0;
    if (plain_operation_head(text, code, pesticide)) {
      mgt.skip();
    } else {
      OperationLine op;
      if (!read_operation_head(mgt, op)) break;
      code = op.code;
      pesticide = op.i1;
    }
    ++lines;
    if (code == operation_code::kPlant) ++plantings;
    if (ends_schedule(code, previous)) in_schedule = false;
    if (in_schedule && applies_pesticide(code)) flag_pesticide(m, pesticide, mgt);
    previous = code;
  }
  m.iopera = std::max(m.iopera, lines + 1);
  m.mcr = std::max(m.mcr, plantings);
}

// Soil-chemistry file: the pesticide number that starts each line after
// the 11 heading lines.  Every read is optional.
void flag_soil_pesticides(Model& m, const std::string& name, const TextReader& sub) {
  TextReader chm(name, sub);
  for (int k = 0; k < 11; ++k)
    if (!chm.skip_opt()) return;
  for (;;) {
    int number = 0;
    if (!chm.free_opt(number)) break;
    flag_pesticide(m, number, chm);
  }
}

[[noreturn]] void no_file_named(const TextReader& sub, const char* what) {
  throw InputError(sub.name(), sub.line_number(), "", std::string("the HRU line names no ") + what);
}

// The HRU lines mhru1 .. mhru of the subbasin file open in `sub`, and the
// soil, management and soil-chemistry file each one names.  A missing HRU
// line ends the subbasin's list.
void hruallo(Model& m, TextReader& sub) {
  for (int j = m.mhru1; j <= m.mhru; ++j) {
    Name hru, mgt, sol, chm, gw, ops, sep, sdr;
    int unit = 0;
    if (!sub.fixed_opt("(8a13,i6)", hru, mgt, sol, chm, gw, ops, sep, sdr, unit)) return;
    // Any landscape-unit value other than 0 puts the HRU in unit 2, as the
    // subbasin reader takes it.
    if (unit != 0) m.ils_nofig = 1;
    const std::string mgt_file = opened_name(mgt), sol_file = opened_name(sol), chm_file = opened_name(chm);
    if (sol.blank()) no_file_named(sub, "soil file");
    if (mgt.blank()) no_file_named(sub, "management file");
    count_soil_layers(m, sol_file, sub);
    count_operations(m, mgt_file, sub);
    flag_soil_pesticides(m, chm_file, sub);
  }
}

// A subbasin file: its HRU count (line 53) and its HRU lines (from line
// 62).  The count is checked against the HRU lines the file holds before
// it sizes anything: the subbasin reader needs every one of them.
void count_subbasin(Model& m, const std::string& name, const TextReader& fig) {
  TextReader sub(name, fig);
  for (int k = 0; k < 52; ++k) sub.skip();
  int hrus = 0;
  sub.free(hrus);
  check_hru_count(sub, hrus, sub.line_count() - 61);
  if (long{m.mhru} + hrus > kMaxHrus)
    throw InputError(sub.name(), sub.line_number(), std::to_string(hrus),
                     "the watershed would hold more than " + std::to_string(kMaxHrus) + " HRUs");
  m.mhru += hrus;
  for (int k = 0; k < 8; ++k) sub.skip();
  hruallo(m, sub);
  m.mhru1 = m.mhru + 1;
}

// Inflow-record files of one command code: the count grows by one per
// command and holds every file number used.
void count_record_file(integer& count, int number, const TextReader& fig) {
  require_at_most(fig, number, kMaxRecordFiles, "the inflow-record file number");
  count = std::max(count + 1, number);
}

// The routing configuration, to the first record whose code is 0 or less.
// Returns the number of command records, that record included.
int count_commands(Model& m, const Named& name) {
  using namespace command_code;
  TextReader fig(name.name, kControlFile, name.line);
  int records = 0;
  for (;;) {
    FixedString<1> column1;
    fig.fixed("(a1)", column1);
    if (column1[0] == '*') continue;
    fig.back();
    int code = 0, ihout = 0, inum1 = 0, inum2 = 0, inum3 = 0;
    fig.fixed("(a1,9x,5i6)", column1, code, ihout, inum1, inum2, inum3);
    require_at_most(fig, ihout, kMaxHydrograph, "the output hydrograph number");
    ++records;
    switch (code) {
      case kSubbasin: {
        Name sub;
        fig.fixed("(10x,a13)", sub);
        ++m.msub;
        count_subbasin(m, opened_name(sub), fig);
        break;
      }
      case kRoute: ++m.mch; break;
      case kReservoir: ++m.mres; break;
      case kTransfer: ++m.mtran; break;
      case kRecordHour: count_record_file(m.mrech, inum1, fig); break;
      case kRecordMonth: count_record_file(m.mrecm, inum1, fig); break;
      case kRecordYear: count_record_file(m.mrecy, inum1, fig); break;
      case kRecordDay: count_record_file(m.mrecd, inum1, fig); break;
      case kRecordConstant: count_record_file(m.mrecc, inum1, fig); break;
      case kExternalInflow: count_record_file(m.mpilo, inum1, fig); break;
      case kSave:
      case kSaveConcentration: ++m.nsave; break;
      case kRoutingUnit: ++m.mru; break;
      default: break;
    }
    // The command's file-name or parameter line (a subbasin's was read above).
    if (code != kSubbasin && has_continuation(code)) fig.skip();
    m.mhyd = std::max(m.mhyd, ihout);
    if (code <= 0) return records;
  }
}

// The forecast file, walked for its required lines; the regions it holds
// size nothing in the record.
void check_forecast_file(const Named& name) {
  if (name.name.empty()) return;
  TextReader f(name.name, kControlFile, name.line);
  if (!f.skip_opt()) return;  // missing or empty
  int regions = 0;
  f.fixed("(i6)", regions);
  for (int r = 0; r < regions; ++r) {
    int region = 0;
    f.skip();
    f.fixed("(i6)", region);
    for (int k = 0; k < 10; ++k) f.skip();
  }
}

// A gage total as the run uses it: a precipitation or temperature total
// below 1 is the files times the gages per file.
int gage_total(int total, int files, int per_file) {
  if (total >= 1) return total;
  return (per_file < 1 ? 10 : per_file) * files;
}

}  // namespace

void getallo(Model& m) {
  m.title.fill(FixedString<4>());
  m.septdb.clear();
  m.nrgage = m.ntgage = m.nrtot = m.nttot = m.nrgfil = m.ntgfil = 0;
  m.nstot = m.nhtot = m.nwtot = 0;
  m.nstep = m.myr = 0;

  const ControlNames names = read_control_file(m);
  // Years plus 2, and the steps of a day plus 1; at least 2 each, also
  // for a negative number of years or a step longer than a day.
  m.myr = std::max(m.myr + 2, 2);
  m.nstep = m.nstep < 1 ? 2 : std::max(1440 / m.nstep + 1, 2);

  read_event_switch(m, names.bsn);

  m.mhru = 0;
  m.mch = 1;
  m.mru = 1;
  m.mhyd = 1;
  m.msub = m.mres = m.mlyr = m.mpst = m.mcr = m.iopera = m.mtran = m.nsave = 0;
  m.mrech = m.mrecm = m.mrecy = m.mrecd = m.mrecc = m.mpilo = 0;
  m.ils_nofig = 0;
  count_databases(m, names);

  m.pstflg.allocate("pstflg", m.mpdb);
  m.mhru1 = 1;

  const int records = count_commands(m, names.fig);

  if (m.ils_nofig == 1) m.mru = std::max(m.mru, 2 * m.msub);
  for (integer* count : {&m.mhru, &m.msub, &m.mch, &m.mrecc, &m.mrecd, &m.mrech, &m.mrecm, &m.mrecy, &m.mres})
    *count = std::max(*count, 1);

  m.mcr = std::max(m.mcr + 1, 2);
  m.iopera = std::max(m.iopera, 1);
  m.mlyr += 4;
  m.mhyd += m.nsave + m.mtran + 1;
  // The command table holds every record, and with landscape routing the
  // four steps each subbasin command records above them; the hydrograph
  // storage holds those steps' hydrograph numbers too.
  m.mcmd = records;
  if (m.ils_nofig == 1) {
    m.mhyd += 6 * m.msub;
    m.mcmd += 4 * m.msub;
    m.mhyd = std::max(m.mhyd, m.mcmd);
  }

  m.mpst = 1 + static_cast<integer>(std::count(m.pstflg.begin(), m.pstflg.end(), 1));

  m.mrg = std::max({gage_total(m.nrtot, m.nrgage, m.nrgfil), gage_total(m.nttot, m.ntgage, m.ntgfil), m.nstot,
                    m.nhtot, m.nwtot, 1});

  check_forecast_file(names.fcst);
}

}  // namespace ws

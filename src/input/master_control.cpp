// The master control file "file.cio": run period, weather sources and
// gage files, the names of the files the later readers take, report
// options and column selections, and the optional switches of its tail.
// It names the run's report files, which are created once every input
// file is known, and adds every file it names to the run's inputs.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/fixed_string.h"
#include "common/input_error.h"
#include "common/items.h"
#include "common/text_input.h"
#include "input/input.h"
#include "input/input_names.h"
#include "input/report_files.h"
#include "state/model.h"
#include "weather/random_streams.h"

namespace ws {

namespace {

constexpr const char* kControlFile = "file.cio";

// The gage-file name lists hold 18 names, six to a line.
constexpr int kMaxGageFiles = 18;
constexpr int kNamesPerLine = 6;
// Largest size of the random-number seed offset IGEN.
constexpr int kMaxSeedOffset = 10000;
// Line of the sub-daily time step IDT, and the minutes of a day.
constexpr long kIdtLine = 15;
constexpr int kMinutesPerDay = 1440;

// A file name field: columns 1-13 of one line.
void read_name(TextReader& in, FixedString<13>& name) { in.fixed("(6a)", name); }

// The same, normalised to lower case and left-adjusted; returns the line.
long read_file_name(TextReader& in, FixedString<13>& name) {
  read_name(in, name);
  caps(name);
  return in.line_number();
}

std::string file_name(const FixedString<13>& name) { return name.str(); }

// A gage-file count beyond the name lists ends the run.
void check_gage_files(const TextReader& in, int count, const char* what) {
  if (count <= kMaxGageFiles) return;
  throw InputError(in.name(), in.line_number(), std::to_string(count),
                   std::string("more than 18 ") + what + " files");
}

// Rainfall correction factor of the mixed exponential distribution: the
// mean of (-ln u)^rexp over 10000 uniform draws, taken on a copy of the
// rain-amount stream of HRU 1 so that the stream itself is not advanced.
float rainfall_correction(const Model& m) {
  int seed = m.rndseed(m.idg(3), 1);
  float sum = 0.0f;
  for (int k = 0; k < 10000; ++k) {
    const float u = aunif(seed);
    sum += std::pow(-std::log(u), m.rexp);
  }
  return sum > 0.0f ? 10100.0f / sum : 1.0f;
}

// Days in a calendar year: a year divisible by 4 is a leap year.
int days_in_year(long year) { return year % 4 == 0 ? 366 : 365; }

// The first day of the run, a day of its first year; 0 starts on day 1.
void check_first_day(const TextReader& cio, long year, int day) {
  if (day >= 0 && day <= days_in_year(year)) return;
  throw InputError(cio.name(), cio.line_number(), std::to_string(day),
                   "the first day of the run must be a day of " + std::to_string(year) + ", 1 to " +
                       std::to_string(days_in_year(year)) + " (0 for day 1)");
}

// The last day of the run, a day of its last year not before the run's
// first day in that year; 0 or less ends on the year's last day.
void check_last_day(const TextReader& cio, long year, int day, int first) {
  if (day <= 0 || (day >= first && day <= days_in_year(year))) return;
  throw InputError(cio.name(), cio.line_number(), std::to_string(day),
                   "the last day of the run must be a day of " + std::to_string(year) + ", " +
                       std::to_string(first) + " to " + std::to_string(days_in_year(year)) +
                       " (0 for its last day)");
}

// Gage totals and per-file counts left at 0 take their defaults.
void gage_defaults(Model& m) {
  if (m.nrgfil < 1) m.nrgfil = 10;
  if (m.nrtot < 1) m.nrtot = m.nrgfil * m.nrgage;
  if (m.ntgfil < 1) m.ntgfil = 10;
  if (m.nttot < 1) m.nttot = m.ntgfil * m.ntgage;
}

// Where each report column list stands in "file.cio".
struct ListLines {
  long reach = 0, subbasin = 0, hru = 0, hrus = 0;
};

void warn(Model& m, const std::string& text) {
  if (!m.io.screen.is_open()) m.io.screen.open_standard_output();
  m.io.screen.line(text);
}

// A report selection: `read` entries of which a first entry of 0 or less
// selects the default 1..`fallback`.  Otherwise the entries in 1..`valid`
// are kept in their order at the front of the list and counted; the rest
// of the read entries become 0.  Zeros after the last kept entry are the
// list's padding; any other entry dropped (a 0 between columns, a column
// out of range) is reported, so no report writer meets column 0 or a
// column it does not have.
void print_list(Model& m, integer* list, int read, int valid, int fallback, integer& count, const char* what,
                long line) {
  if (list[0] <= 0) {
    for (int i = 0; i < fallback; ++i) list[i] = i + 1;
    count = fallback;
    return;
  }
  // The entries as read, up to the last one that is not 0, for the warning.
  std::string as_read;
  int shown = read;
  while (shown > 0 && list[shown - 1] == 0) --shown;
  for (int i = 0; i < shown; ++i) as_read += ' ' + std::to_string(list[i]);
  int kept = 0;
  bool dropped = false;  // an entry other than trailing padding was dropped
  bool gap = false;      // a 0 has been met since the last kept entry
  for (int i = 0; i < read; ++i) {
    const integer v = list[i];
    if (v >= 1 && v <= valid) {
      if (gap) dropped = true;
      list[kept++] = v;
      gap = false;
    } else if (v == 0) {
      gap = true;
    } else {
      dropped = true;
    }
  }
  for (int i = kept; i < read; ++i) list[i] = 0;
  count = kept;
  if (!dropped) return;
  std::string used;
  for (int i = 0; i < kept; ++i) used += ' ' + std::to_string(list[i]);
  warn(m, std::string(" WARNING: ") + kControlFile + ", line " + std::to_string(line) + ": " + what +
              " list" + as_read + " holds 0 or numbers outside 1 to " + std::to_string(valid) + "; using" +
              (kept > 0 ? used : std::string(" none")));
}

void apply_print_lists(Model& m, const ListLines& at) {
  print_list(m, m.ipdvar.data(), 20, 46, 46, m.itotr, "reach report column", at.reach);
  print_list(m, m.ipdvab.data(), 15, m.msubo, m.msubo, m.itotb, "subbasin report column", at.subbasin);
  print_list(m, m.ipdvas.data(), 20, m.mhruo, m.mhruo, m.itots, "HRU report column", at.hru);
  print_list(m, &m.ipdhru(1), 20, m.mhru, m.mhru, m.itoth, "printed HRU", at.hrus);
}

}  // namespace

void check_step_length(const Model& m) {
  if (m.ievent <= 0) return;
  if (m.idt >= 1 && m.idt <= kMinutesPerDay && kMinutesPerDay % m.idt == 0) return;
  throw InputError(kControlFile, kIdtLine, std::to_string(m.idt),
                   "the time step IDT of a sub-daily run must be a whole number of minutes that divides the day's "
                   "1440");
}

void readfile(Model& m) {
  m.septdb.clear();
  TextReader cio(kControlFile);
  m.io.inputs.clear();
  name_input(m, kControlFile, "", 0);

  // Title, routing configuration and run period.
  cio.skip();
  cio.skip();
  cio.fixed("(20a4)", items(&m.title(1), 60));
  cio.skip();
  FixedString<13> figfile;
  const long figline = read_file_name(cio, figfile);
  cio.free(m.nbyr);
  if (m.nbyr < 1)
    throw InputError(cio.name(), cio.line_number(), std::to_string(m.nbyr), "the run must simulate at least one year");
  cio.free(m.iyr);
  cio.free(m.idaf);
  check_first_day(cio, m.iyr, m.idaf);
  cio.free(m.idal);
  check_last_day(cio, static_cast<long>(m.iyr) + m.nbyr - 1, m.idal, m.nbyr == 1 ? std::max(m.idaf, 1) : 1);
  name_input(m, file_name(figfile), cio.name(), figline);
  m.io.fig.open(file_name(figfile), cio.name(), figline);
  m.io.fig_name = m.io.fig.name();

  // Weather: generator options, sources and gage counts.
  cio.skip();
  cio.free(m.igen);
  // The generator's streams are advanced by up to 100 x IGEN numbers each
  // at start-up: the offset is bounded so that start-up stays short.
  if (m.igen < -kMaxSeedOffset || m.igen > kMaxSeedOffset)
    throw InputError(cio.name(), cio.line_number(), std::to_string(m.igen),
                     "the random-number seed offset IGEN must lie between " + std::to_string(-kMaxSeedOffset) +
                         " and " + std::to_string(kMaxSeedOffset));
  cio.free(m.pcpsim);
  cio.free(m.idt);
  cio.free(m.idist);
  cio.free(m.rexp);
  cio.free(m.nrgage);
  check_gage_files(cio, m.nrgage, "precipitation");
  cio.free(m.nrtot);
  cio.free(m.nrgfil);
  cio.free(m.tmpsim);
  cio.free(m.ntgage);
  check_gage_files(cio, m.ntgage, "temperature");
  cio.free(m.nttot);
  cio.free(m.ntgfil);
  cio.free(m.slrsim);
  cio.free(m.nstot);
  cio.free(m.rhsim);
  cio.free(m.nhtot);
  cio.free(m.wndsim);
  cio.free(m.nwtot);
  cio.free(m.fcstyr);
  cio.free(m.fcstday);
  cio.free(m.fcstcycles);

  // Measured-weather and forecast file names.
  cio.skip();
  cio.fixed("(6a)", items(&m.rfile(1), kMaxGageFiles));
  const long rline = cio.line_number() - (kMaxGageFiles / kNamesPerLine - 1);
  cio.skip();
  cio.fixed("(6a)", items(&m.tfile(1), kMaxGageFiles));
  const long tline = cio.line_number() - (kMaxGageFiles / kNamesPerLine - 1);
  read_name(cio, m.slrfile);
  const long slrline = cio.line_number();
  read_name(cio, m.rhfile);
  const long rhline = cio.line_number();
  read_name(cio, m.wndfile);
  const long wndline = cio.line_number();
  FixedString<13> fcstfile;
  read_name(cio, fcstfile);
  const long fcstline = cio.line_number();

  if (m.idt > 0) m.nstep = 1440 / m.idt;

  gcycl(m);
  if (m.idist == 1) {
    if (m.rexp <= 0.0f) m.rexp = 1.3f;
    m.rcor = rainfall_correction(m);
  }

  gage_defaults(m);
  if (m.fcstyr < 1 || m.fcstday < 1 || m.fcstcycles < 1) m.fcstcycles = 1;

  for (int k = 1; k <= m.nrgage; ++k) caps(m.rfile(k));
  for (int k = 1; k <= m.ntgage; ++k) caps(m.tfile(k));
  caps(m.slrfile);
  caps(m.rhfile);
  caps(m.wndfile);
  caps(fcstfile);
  // The measured-weather files the weather readers open, each for one
  // kind of weather.
  for (int k = 1; k <= std::min(m.nrgage, kMaxGageFiles); ++k)
    name_input(m, file_name(m.rfile(k)), cio.name(), rline + (k - 1) / kNamesPerLine, "precipitation");
  for (int k = 1; k <= std::min(m.ntgage, kMaxGageFiles); ++k)
    name_input(m, file_name(m.tfile(k)), cio.name(), tline + (k - 1) / kNamesPerLine, "temperature");
  name_input(m, file_name(m.slrfile), cio.name(), slrline, "solar radiation");
  name_input(m, file_name(m.rhfile), cio.name(), rhline, "relative humidity");
  name_input(m, file_name(m.wndfile), cio.name(), wndline, "wind speed");
  if (!fcstfile.blank()) {
    name_input(m, file_name(fcstfile), cio.name(), fcstline);
    m.io.fcst.open(file_name(fcstfile), cio.name(), fcstline);
  } else {
    // No forecast statistics: no forecast period starts, and so there is
    // one run, not a series of identical cycles that would repeat every
    // line of the reports that receive each cycle.
    m.fcstyr = 0;
    m.fcstday = 0;
    m.fcstcycles = 1;
  }

  // Basin file and databases.
  cio.skip();
  FixedString<13> bsnfile;
  const long bsnline = read_file_name(cio, bsnfile);
  name_input(m, file_name(bsnfile), cio.name(), bsnline);
  m.io.bsn.open(file_name(bsnfile), cio.name(), bsnline);
  m.io.bsn_name = m.io.bsn.name();
  cio.skip();
  FixedString<13> plantdb, tilldb, pestdb, fertdb, urbandb;
  const long plantline = read_file_name(cio, plantdb);
  const long tillline = read_file_name(cio, tilldb);
  const long pestline = read_file_name(cio, pestdb);
  const long fertline = read_file_name(cio, fertdb);
  const long urbanline = read_file_name(cio, urbandb);
  name_input(m, file_name(plantdb), cio.name(), plantline);
  name_input(m, file_name(tilldb), cio.name(), tillline);
  name_input(m, file_name(pestdb), cio.name(), pestline);
  name_input(m, file_name(fertdb), cio.name(), fertline);
  name_input(m, file_name(urbandb), cio.name(), urbanline);
  m.io.plant.open(file_name(plantdb), cio.name(), plantline);
  m.io.till.open(file_name(tilldb), cio.name(), tillline);
  m.io.pest.open(file_name(pestdb), cio.name(), pestline);
  m.io.fert.open(file_name(fertdb), cio.name(), fertline);
  m.io.urban.open(file_name(urbandb), cio.name(), urbanline);

  // Run mode, calibration file and report options.
  cio.skip();
  cio.free(m.isproj);
  cio.free(m.iclb);
  read_name(cio, m.calfile);
  cio.skip();
  cio.free(m.iprint);
  cio.free(m.nyskip);
  if (m.nyskip >= m.nbyr) m.nyskip = m.nbyr - 1;
  cio.free(m.ilog);
  cio.free(m.iprp);
  cio.skip();
  cio.skip();
  ListLines lists;
  cio.free(items(m.ipdvar.data(), 20));
  lists.reach = cio.line_number();
  cio.skip();
  cio.free(items(m.ipdvab.data(), 15));
  lists.subbasin = cio.line_number();
  cio.skip();
  cio.free(items(m.ipdvas.data(), 20));
  lists.hru = cio.line_number();
  cio.skip();
  cio.free(items(&m.ipdhru(1), 20));
  lists.hrus = cio.line_number();

  // The optional tail: every line from here on may be missing.
  // The deposition file is opened as written.
  if (cio.skip_opt() && cio.fixed_opt("(6a)", m.atmofile)) name_input(m, m.atmofile.str(), cio);
  m.iphr = 0;
  cio.free_opt(m.iphr);
  m.isto = 0;
  cio.free_opt(m.isto);
  m.isol = 0;
  cio.free_opt(m.isol);
  open_soil_nutrient_report(m);
  m.i_subhw = 0;
  cio.free_opt(m.i_subhw);
  m.septdb.clear();
  const bool septic = cio.fixed_opt("(6a)", m.septdb);
  caps(m.septdb);
  if (septic) name_input(m, m.septdb.str(), cio);
  name_input(m, "lup.dat", "", 0);
  m.io.lup.open("lup.dat");
  m.ia_b = 0;
  cio.free_opt(m.ia_b);
  cio.free_opt(m.ihumus);
  cio.free_opt(m.itemp);
  cio.free_opt(m.isnow);
  open_snow_band_report(m);

  apply_print_lists(m, lists);

  open_standard_reports(m);
  cio.free_opt(m.imgt);
  open_management_report(m);
  cio.free_opt(m.iwtr);
  open_impoundment_reports(m);
  cio.free_opt(m.icalen);
  open_projection_and_septic_reports(m);

  if (m.icalen == 1) m.iprint = 1;
  cio.close();
}

}  // namespace ws

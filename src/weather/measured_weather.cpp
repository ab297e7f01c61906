// Measured daily weather files: opening them with their header lines, the
// search for the run's first day, and the daily readers of temperature,
// solar radiation, relative humidity, wind speed and potential
// evapotranspiration.  A missing value is replaced by the generator; the
// HRUs of a subbasin after the first that generated take its value.
#include <algorithm>
#include <cstdio>
#include <string>

#include "common/input_error.h"
#include "state/model.h"
#include "weather/measured_files.h"
#include "weather/weather.h"

namespace ws {

namespace weather_files {

void find_record(TextReader& in, int year, int day, bool undated_starts) {
  for (;;) {
    if (in.line_number() >= in.line_count() && in.exists())
      throw InputError(in.name(), in.line_count(), "",
                       "no record for year " + std::to_string(year) + ", day " + std::to_string(day) +
                           ", the first simulated day");
    int yr = 0, dy = 0;
    in.fixed("(i4,i3)", yr, dy);
    if ((yr == year && dy == day) || (undated_starts && yr + dy <= 0)) {
      in.back();
      return;
    }
  }
}

void require_measured(const TextReader& in, ItemList<float> values, Bounds b) {
  for (long k = 0; k < values.size(); ++k) {
    const float v = values[k];
    if (missing(v) || (v >= b.low && v <= b.high)) continue;
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    char range[96];
    std::snprintf(range, sizeof range, " outside %g to %g (a missing value is below -97)",
                  static_cast<double>(b.low), static_cast<double>(b.high));
    throw InputError(in.name(), in.line_number(), text, std::string(b.what) + range);
  }
}

void wrong_date(const TextReader& in, int yr, int dy, int year, int day) {
  throw InputError(in.name(), in.line_number(), "year " + std::to_string(yr) + ", day " + std::to_string(dy),
                   "the record is dated other than the day being read, year " + std::to_string(year) + ", day " +
                       std::to_string(day));
}

void read_day(const Model& m, TextReader& in, int& first, bool undated_starts, std::string_view fmt,
              ItemList<float> values, Bounds bounds) {
  int yr = 0, dy = 0;
  if (first != 0) {
    first = 0;
    find_record(in, m.iyr, m.id1, undated_starts);
    in.fixed(fmt, yr, dy, values);
  } else {
    in.fixed(fmt, yr, dy, values);
    require_date(in, yr, dy, m.iyr, m.i);
  }
  require_measured(in, values, bounds);
}

}  // namespace weather_files

using weather_files::Columns;
using weather_files::file_columns;
using weather_files::missing;

namespace {

// n values of a one-index buffer from index first on.
ItemList<float> run_of(Array<float, 1>& a, int first, int n) { return items(n > 0 ? &a(first) : nullptr, n); }

// Lines of the master control file that name the measured-weather files:
// six precipitation or temperature files a line, then one line each for
// solar radiation, relative humidity and wind speed.
constexpr const char* kControlFile = "file.cio";
constexpr long kFirstPrecipitationLine = 35, kFirstTemperatureLine = 39;
constexpr long kSolarLine = 42, kHumidityLine = 43, kWindLine = 44;
// Lines of the counts the checks below name.
constexpr long kIdtLine = 15, kNrgageLine = 18, kNrtotLine = 19, kNtgageLine = 22, kNttotLine = 23;
constexpr long kNstotLine = 26, kNhtotLine = 28, kNwtotLine = 30;
long name_line(long first, int k) { return first + (k - 1) / 6; }

[[noreturn]] void control_error(long line, const std::string& problem) {
  throw InputError(kControlFile, line, "", problem);
}

// The largest gage column that any file of a kind fills.
int last_column(int nfiles, int per_file, int total) {
  int last = 0;
  for (int k = 1; k <= nfiles; ++k) last = std::max(last, file_columns(k, nfiles, per_file, total).last);
  return last;
}

// The most gage columns that one file of a kind holds.
int widest_file(int nfiles, int per_file, int total) {
  int most = 0;
  for (int k = 1; k <= nfiles; ++k) most = std::max(most, file_columns(k, nfiles, per_file, total).count());
  return most;
}

// A variable read from files must have them all named.
void require_files(const FixedArray<FixedString<13>, 18>& names, int count, const char* variable,
                   const char* switch_name, const char* count_name, long count_line, long first_name_line) {
  if (count < 1)
    control_error(count_line, std::string(variable) + " is measured (" + switch_name + " 1) but " + count_name +
                  " gives no " + variable + " file");
  for (int k = 1; k <= std::min(count, 18); ++k)
    if (names(k).blank())
      control_error(name_line(first_name_line, k), std::string(variable) + " is measured (" + switch_name + " 1) but " + variable + " file " +
                    std::to_string(k) + " of " + std::to_string(count) + " is not named");
}

void require_file(const FixedString<13>& name, const char* variable, const char* switch_text, const char* where,
                  long line = 0) {
  if (name.blank())
    throw InputError(where, line, "",
                     std::string(variable) + " is measured (" + switch_text + ") but no " + variable + " file is named");
}

// Every HRU's subbasin must read a gage column that the files hold.
void require_columns(const Model& m, const Array<integer, 1>& gage, int total, const char* variable) {
  for (int j = 1; j <= m.nhru; ++j) {
    const int isb = m.hru_sub(j);
    if (isb < 1 || isb > gage.extent(1))
      throw InputError("HRU " + std::to_string(j), 0, "", "the HRU belongs to no subbasin");
    const int g = gage(isb);
    if (g < 1 || g > total)
      throw InputError("subbasin " + std::to_string(isb), 0, "",
                       std::string(variable) + " gage " + std::to_string(g) + " is not among the " +
                           std::to_string(total) + " " + variable + " gages of the weather files");
  }
}

// A record layout holds at most limit values per gage line.
void require_width(int columns, int limit, const char* variable, long line) {
  if (columns > limit)
    control_error(line, std::string(variable) + " files of " + std::to_string(columns) + " gages: a record holds at most " +
                  std::to_string(limit));
}

void check_inputs(Model& m) {
  const bool wind_read = m.wndsim == 1 && m.ipet == 1;
  if (m.pcpsim == 1) require_files(m.rfile, m.nrgage, "precipitation", "pcpsim", "nrgage", kNrgageLine,
                                       kFirstPrecipitationLine);
  if (m.tmpsim == 1) require_files(m.tfile, m.ntgage, "temperature", "tmpsim", "ntgage", kNtgageLine,
                                       kFirstTemperatureLine);
  if (m.slrsim == 1) require_file(m.slrfile, "solar radiation", "slrsim 1", kControlFile, kSolarLine);
  if (m.rhsim == 1) require_file(m.rhfile, "relative humidity", "rhsim 1", kControlFile, kHumidityLine);
  if (wind_read) require_file(m.wndfile, "wind speed", "wndsim 1 with ipet 1", kControlFile, kWindLine);
  if (m.ipet == 3)
    require_file(m.petfile, "potential evapotranspiration", "ipet 3",
                 m.io.bsn.name().empty() ? "basin file" : m.io.bsn.name().c_str());
  if (m.nrgage > 18) control_error(kNrgageLine, "nrgage " + std::to_string(m.nrgage) + ": at most 18 precipitation files");
  if (m.ntgage > 18) control_error(kNtgageLine, "ntgage " + std::to_string(m.ntgage) + ": at most 18 temperature files");
  if (m.nrgage > m.ifirstpcp.extent(1) || m.ntgage > m.ifirstt.extent(1))
    control_error(m.nrgage > m.ifirstpcp.extent(1) ? kNrgageLine : kNtgageLine, "more weather files than the gage arrays hold (mrg " + std::to_string(m.mrg) + ")");

  const bool subdaily = m.ievent > 0;
  if (m.pcpsim == 1 && subdaily && m.nstep < 1)
    control_error(kIdtLine, "sub-daily measured precipitation needs a time step: idt is " + std::to_string(m.idt));
  if (m.pcpsim == 1) require_width(widest_file(m.nrgage, m.nrgfil, m.nrtot), subdaily ? 300 : 1800, "precipitation",
                                    kNrtotLine);
  if (m.tmpsim == 1) require_width(widest_file(m.ntgage, m.ntgfil, m.nttot), 1800, "temperature", kNttotLine);
  if (m.slrsim == 1) require_width(m.nstot, 1800, "solar radiation", kNstotLine);
  if (m.rhsim == 1) require_width(m.nhtot, 1800, "relative humidity", kNhtotLine);
  if (wind_read) require_width(m.nwtot, 1800, "wind speed", kNwtotLine);

  if (m.pcpsim == 1) require_columns(m, m.irgage, m.nrtot, "precipitation");
  if (m.tmpsim == 1) require_columns(m, m.itgage, m.nttot, "temperature");
  if (m.slrsim == 1) require_columns(m, m.isgage, m.nstot, "solar radiation");
  if (m.rhsim == 1) require_columns(m, m.ihgage, m.nhtot, "relative humidity");
  if (wind_read) require_columns(m, m.iwgage, m.nwtot, "wind speed");
}

// Gage elevations of file k's columns from its fourth line.
void read_elevations(TextReader& in, Array<integer, 1>& elev, Columns c, const char* fmt, const char* variable,
                     long count_line) {
  for (int t = 0; t < 3; ++t) in.skip();
  if (c.count() <= 0) {
    in.skip();
    return;
  }
  if (c.count() > 1800)
    control_error(count_line, std::string(variable) + " file of " + std::to_string(c.count()) +
                  " gages: its elevation line holds at most 1800");
  if (c.last > elev.extent(1))
    control_error(count_line, std::string(variable) + " gages up to " + std::to_string(c.last) + " but the gage arrays hold " +
                  std::to_string(elev.extent(1)));
  in.fixed(fmt, items(&elev(c.first), c.count()));
}


void open_named(TextReader& in, const FixedString<13>& name, int titles, long line) {
  in.open(name.str(), kControlFile, line);
  for (int t = 0; t < titles; ++t) in.skip();
}

}  // namespace

void openwth(Model& m) {
  check_inputs(m);

  // Day buffers, one value per gage column (at least one each).
  auto& io = m.io;
  const int nr = std::max(1, last_column(m.nrgage, m.nrgfil, m.nrtot));
  const int nt = std::max(1, last_column(m.ntgage, m.ntgfil, m.nttot));
  const int steps = std::max(1, m.nstep);
  io.rmeas.allocate("rmeas", nr);
  io.rgen.allocate("rgen", nr);
  io.rainsb.allocate("rainsb", nr, steps);
  io.tmeas.allocate("tmeas", 2, nt);
  io.slrmeas.allocate("slrmeas", std::max(1, m.nstot));
  io.rhmeas.allocate("rhmeas", std::max(1, m.nhtot));
  io.wndmeas.allocate("wndmeas", std::max(1, m.nwtot));
  io.fradbsb.allocate("fradbsb", steps);

  const char* pcp_header = m.ievent > 0 ? "(12x,1800i5)" : "(7x,1800i5)";
  for (int k = 1; k <= std::min(m.nrgage, 18); ++k) {
    if (m.rfile(k).blank()) continue;
    io.pcp(k).open(m.rfile(k).str(), kControlFile, name_line(kFirstPrecipitationLine, k));
    read_elevations(io.pcp(k), m.elevp, file_columns(k, m.nrgage, m.nrgfil, m.nrtot), pcp_header, "precipitation",
                    kNrtotLine);
  }
  for (int k = 1; k <= std::min(m.ntgage, 18); ++k) {
    if (m.tfile(k).blank()) continue;
    io.tmp(k).open(m.tfile(k).str(), kControlFile, name_line(kFirstTemperatureLine, k));
    read_elevations(io.tmp(k), m.elevt, file_columns(k, m.ntgage, m.ntgfil, m.nttot), "(7x,1800i10)",
                    "temperature", kNttotLine);
  }
  if (!m.slrfile.blank()) open_named(io.slr, m.slrfile, 1, kSolarLine);
  if (!m.rhfile.blank()) open_named(io.rh, m.rhfile, 1, kHumidityLine);
  if (!m.wndfile.blank()) open_named(io.wnd, m.wndfile, 1, kWindLine);
  if (!m.petfile.blank()) {
    m.io.inputs.open(io.pet, m.petfile.str());
    io.pet.skip();
  }
}

void rewind_weather_files(Model& m) {
  auto again = [&m](TextReader& in, int headers) {
    if (!in.is_open()) return;
    m.io.inputs.open(in, in.name());
    for (int t = 0; t < headers; ++t) in.skip();
  };
  for (int k = 1; k <= 18; ++k) {
    again(m.io.pcp(k), 4);
    again(m.io.tmp(k), 4);
  }
  again(m.io.slr, 1);
  again(m.io.rh, 1);
  again(m.io.wnd, 1);
  again(m.io.pet, 1);
}

void tmeas(Model& m) {
  auto& io = m.io;
  for (int k = 1; k <= m.ntgage; ++k) {
    const Columns c = file_columns(k, m.ntgage, m.ntgfil, m.nttot);
    const int n = c.count();
    // Maximum and minimum of each gage side by side.
    for (int l = c.first; l <= c.last; ++l) io.tmeas(1, l) = io.tmeas(2, l) = 0.0f;
    auto values = items(n > 0 ? &io.tmeas(1, c.first) : nullptr, 2L * n);
    weather_files::read_day(m, io.tmp(k), m.ifirstt(k), true, "(i4,i3,3600f5.1)", values,
                            weather_files::kTemperature);
  }

  // The residuals run on every day, as they would with generated temperature.
  weatgn_all(m);
  int prev = 0;
  float tmxbsb = 0.0f, tmnbsb = 0.0f;
  for (int j = 1; j <= m.nhru; ++j) {
    m.hru_slabs.prefetch_pass(j + HruSlabs::kPassAhead);
    const int isb = m.hru_sub(j);
    const int g = m.itgage(isb);
    m.tmx(j) = io.tmeas(1, g);
    m.tmn(j) = io.tmeas(2, g);
    if (missing(m.tmx(j)) || missing(m.tmn(j)) || m.tmx(j) + m.tmn(j) == 0.0f) {
      if (isb == prev && isb != 0) {
        m.tmx(j) = tmxbsb;
        m.tmn(j) = tmnbsb;
      } else {
        tgen(m, j);
        prev = isb;
        tmxbsb = m.tmx(j);
        tmnbsb = m.tmn(j);
      }
    }
  }
}

namespace {

// One value per gage column in a single file with nvalues columns.
void read_single_file(Model& m, TextReader& in, int& first, Array<float, 1>& buf, int nvalues,
                      weather_files::Bounds bounds) {
  buf.fill(0.0f);
  weather_files::read_day(m, in, first, true, "(i4,i3,1800f8.3)", run_of(buf, 1, nvalues), bounds);
}

// Gives each HRU the value of its subbasin's column, as value(j, v)
// makes of the measured v; a missing value is generated by the first HRU
// of the subbasin and copied by the others.
template <class Value, class Generate>
void assign_column(Model& m, const Array<float, 1>& buf, const Array<integer, 1>& gage, HruArray<real>& var,
                   Value value, Generate generate) {
  int prev = 0;
  float saved = 0.0f;
  for (int j = 1; j <= m.nhru; ++j) {
    m.hru_slabs.prefetch_pass(j + HruSlabs::kPassAhead);
    const int isb = m.hru_sub(j);
    const float v = buf(gage(isb));
    if (!missing(v)) {
      var(j) = value(j, v);
    } else if (isb == prev && isb != 0) {
      var(j) = saved;
    } else {
      generate(j);
      prev = isb;
      saved = var(j);
    }
  }
}

float as_measured(int, float v) { return v; }

}  // namespace

void smeas(Model& m) {
  read_single_file(m, m.io.slr, m.ifirsts, m.io.slrmeas, m.nstot, weather_files::kRadiation);
  // Day length, maximum radiation and step fractions of every HRU, before
  // its value is taken.  The wet/dry state stays yesterday's until the
  // day's precipitation is known (the driver sets it then): generated
  // precipitation does not exist yet, and the generator starts from it.
  // They depend on the subbasin's latitude only: an HRU of the same
  // subbasin as the HRU before it takes that HRU's.
  const SolarDay sun = solar_day(m);
  for (int j = 1; j <= m.nhru; ++j) {
    m.hru_slabs.prefetch_pass(j + HruSlabs::kPassAhead);
    if (j > 1 && m.hru_sub(j) == m.hru_sub(j - 1)) {
      m.dayl(j) = m.dayl(j - 1);
      m.hru_rmx(j) = m.hru_rmx(j - 1);
      for (int k = 1; k <= m.nstep; ++k) m.frad(j, k) = m.frad(j - 1, k);
      continue;
    }
    const int state = m.npcp(j);
    clgen(m, j, sun);
    m.npcp(j) = state;
  }
  assign_column(m, m.io.slrmeas, m.isgage, m.hru_ra, as_measured, [&](int j) { slrgen(m, j); });
}

void hmeas(Model& m) {
  read_single_file(m, m.io.rh, m.ifirsth, m.io.rhmeas, m.nhtot, weather_files::kHumidity);
  // A value strictly between 0 and 1 is a relative humidity; any other is
  // a dew point, taken against the month's mean temperature.  The result
  // depends on the subbasin and the value only: an HRU with the subbasin
  // and the dew point of the last one converted takes its humidity.
  bool converted = false;
  int last_isb = 0;
  float last_dew = 0.0f, last_rh = 0.0f;
  auto humidity = [&](int j, float v) {
    if (v > 0.0f && v < 1.0f) return v;
    const int isb = m.hru_sub(j);
    if (converted && isb == last_isb && v == last_dew) return last_rh;
    const float tmean = (m.tmpmx(m.i_mo, isb) + m.tmpmn(m.i_mo, isb)) / 2.0f;
    converted = true;
    last_isb = isb;
    last_dew = v;
    last_rh = ee(v) / ee(tmean);
    return last_rh;
  };
  assign_column(m, m.io.rhmeas, m.ihgage, m.rhd, humidity, [&](int j) { rhgen(m, j); });
}

void wmeas(Model& m) {
  read_single_file(m, m.io.wnd, m.ifirstw, m.io.wndmeas, m.nwtot, weather_files::kWind);
  assign_column(m, m.io.wndmeas, m.iwgage, m.u10, as_measured, [&](int j) { wndgen(m, j); });
}

void petread(Model& m) {
  float value = 0.0f;
  weather_files::read_day(m, m.io.pet, m.ifirstpet, false, "(i4,i3,f5.1)", items(&value, 1),
                          weather_files::kEvapotranspiration);
  // No generator stands in for a missing day of the watershed's PET: the
  // missing code would otherwise be the day's evaporative demand.
  if (missing(value)) [[unlikely]] {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    throw InputError(m.io.pet.name(), m.io.pet.line_number(), text,
                     "potential evapotranspiration is missing on year " + std::to_string(m.iyr) + ", day " +
                         std::to_string(m.i) + ", and a measured PET file has no generator to fill it");
  }
  m.petmeas = value;
}

}  // namespace ws

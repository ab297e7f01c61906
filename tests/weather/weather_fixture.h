// A model-state record of a few subbasins with plausible weather-generator
// statistics, and a scratch directory to write small weather files into.
#pragma once

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "e2e/run_helpers.h"
#include "state/allocate.h"
#include "state/state_fixture.h"
#include "state/model.h"
#include "weather/weather.h"

namespace ws {

struct WeatherShape {
  int subbasins = 2;
  int hrus_per_subbasin = 3;
  int gages = 3;  // gage columns the record holds (mrg)
  int steps = 0;  // sub-daily steps of the day, 0 for a daily run
};

// The same statistics in every subbasin (a temperate January at 42 N)
// and every variable generated, on 1 January 2001, the first day of the run.
inline std::unique_ptr<Model> weather_model(WeatherShape s = {}) {
  auto m = counted_model();
  m->mhru = s.subbasins * s.hrus_per_subbasin;
  m->msub = s.subbasins;
  m->mch = s.subbasins;
  m->mrg = s.gages;
  m->nstep = s.steps + 1;
  allocate_parms(*m);

  Model& r = *m;
  r.nhru = r.mhru;
  for (int i = 1; i <= r.msub; ++i) {
    r.hru1(i) = (i - 1) * s.hrus_per_subbasin + 1;
    r.hrutot(i) = s.hrus_per_subbasin;
    for (int k = 0; k < s.hrus_per_subbasin; ++k) r.hru_sub(r.hru1(i) + k) = i;
    r.irgage(i) = r.itgage(i) = r.isgage(i) = r.ihgage(i) = r.iwgage(i) = 1;
    const float lat = 42.0f;
    r.sub_lat(i) = lat;
    r.latsin(i) = std::sin(lat / 57.296f);
    r.latcos(i) = std::cos(lat / 57.296f);
    r.welev(i) = 250.0f;
    r.irelh(i) = 1;
    for (int mon = 1; mon <= 12; ++mon) {
      r.tmpmx(mon, i) = 20.0f;
      r.tmpmn(mon, i) = 10.0f;
      r.tmpstdmx(mon, i) = 3.0f;
      r.tmpstdmn(mon, i) = 2.0f;
      r.pcp_stat(mon, 1, i) = 8.0f;
      r.pcp_stat(mon, 2, i) = 3.0f;
      r.pcp_stat(mon, 3, i) = 2.0f;
      r.pr_w(1, mon, i) = 0.5f;
      r.pr_w(2, mon, i) = 0.6f;
      r.pr_w(3, mon, i) = 0.3f;
      r.pcf(mon, i) = 1.0f;
      r.amp_r(mon, i) = 0.4f;
      r.solarav(mon, i) = 15.0f;
      r.dewpt(mon, i) = 0.7f;
      r.wndav(mon, i) = 3.0f;
    }
  }
  for (int j = 1; j <= r.nhru; ++j) r.tconc(j) = 2.0f;
  r.pcpsim = r.tmpsim = r.slrsim = r.rhsim = r.wndsim = 2;
  r.ipet = 1;
  if (s.steps > 0) {
    r.ievent = 1;
    r.nstep = s.steps;
    r.idt = 1440 / s.steps;
  }
  r.iyr = 2001;
  r.i = r.iida = r.id1 = 1;
  r.i_mo = 1;
  gcycl(r);
  return m;
}

// A scratch directory that is the working directory while it lives, so
// that the weather files are found by their short names.
struct WeatherDir {
  ScratchDir dir;
  std::filesystem::path previous;
  explicit WeatherDir(const std::string& name) : dir(name), previous(std::filesystem::current_path()) {
    std::filesystem::current_path(dir.path);
  }
  ~WeatherDir() { std::filesystem::current_path(previous); }
  void write(const std::string& file, const std::vector<std::string>& lines) const {
    std::ofstream f(dir.path / file);
    for (const auto& l : lines) f << l << '\n';
  }
};

// A line of a weather file, printf-formatted.
__attribute__((format(printf, 1, 2))) inline std::string line(const char* format, ...) {
  char buf[512];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  return buf;
}

// Precipitation or temperature measured in the files named, per_file gage
// columns each and total in all.
inline void measure_precipitation(Model& m, std::initializer_list<const char*> files, int per_file, int total) {
  m.pcpsim = 1;
  m.nrgage = static_cast<int>(files.size());
  m.nrgfil = per_file;
  m.nrtot = total;
  int k = 1;
  for (const char* f : files) m.rfile(k++) = f;
}
inline void measure_temperature(Model& m, std::initializer_list<const char*> files, int per_file, int total) {
  m.tmpsim = 1;
  m.ntgage = static_cast<int>(files.size());
  m.ntgfil = per_file;
  m.nttot = total;
  int k = 1;
  for (const char* f : files) m.tfile(k++) = f;
}

// The day's precipitation of HRU j over its sub-daily steps.
inline double steps_sum(const Model& m, int j) {
  double s = 0;
  for (int k = 1; k <= m.nstep; ++k) s += m.rainsub(j, k);
  return s;
}

// Sets up a start-of-day state as the run control's daily reset leaves it.
inline void start_of_day(Model& m) {
  m.subp.fill(0.0f);
  m.rainsub.fill(0.0f);
  m.tmx.fill(0.0f);
  m.tmn.fill(0.0f);
  m.tmpav.fill(0.0f);
  m.hru_ra.fill(0.0f);
  m.hru_rmx.fill(0.0f);
  m.dayl.fill(0.0f);
  m.rhd.fill(0.0f);
  m.u10.fill(0.0f);
  m.frad.fill(0.0f);
  m.petmeas = 0.0f;
  m.pcpband.fill(0.0f);
  m.tavband.fill(0.0f);
  m.tmxband.fill(0.0f);
  m.tmnband.fill(0.0f);
}

// Moves the run on to the next day of the same year.
inline void next_day(Model& m) {
  ++m.i;
  m.iida = m.i;
  start_of_day(m);
}

}  // namespace ws

// The day's weather of every HRU: measured where a gage file gives it,
// generated from the subbasin's weather-generator statistics otherwise,
// daily and per sub-daily step.
#pragma once

#include "weather/random_streams.h"

namespace ws {

struct Model;

// ---- Run control

// Opens the measured-weather files named by the control and basin files,
// reads their header lines (the gage elevations among them) and leaves
// them open for the run; sizes the readers' day buffers.  A variable set
// to measured without its file, or a subbasin whose gage column lies
// outside the files, ends the run here with a message.
void openwth(Model& m);

// Rewinds every open weather file and passes over its header lines again,
// for a later run of a projection or forecast series (the caller sets the
// first-read flags back to 1).
void rewind_weather_files(Model& m);

// The day's weather of all nhru HRUs: precipitation (and its steps),
// maximum, minimum and mean temperature, radiation with the maximum
// possible radiation, day length and step fractions, humidity, wind and
// measured potential evapotranspiration; then the climate-change offsets
// and the elevation bands.
void clicon(Model& m);

// ---- Measured daily records, one day for every HRU

void pmeas(Model& m);  // precipitation subp (and rainsub in sub-daily runs)
void tmeas(Model& m);  // maximum and minimum temperature tmx, tmn
void smeas(Model& m);  // solar radiation hru_ra
void hmeas(Model& m);  // relative humidity rhd (from a fraction or a dew point)
void wmeas(Model& m);  // wind speed u10
void petread(Model& m);  // the watershed's potential evapotranspiration petmeas

// ---- Generators for HRU j from its subbasin's statistics of the month

void pgen(Model& m, int j);    // precipitation subp: Markov wet/dry day, skewed normal or mixed exponential amount
void weatgn(Model& m, int j);  // the day's residuals of maximum and minimum temperature and radiation
// weatgn for HRUs 1..nhru in turn, each HRU with the outcome weatgn would give it.
void weatgn_all(Model& m);
void tgen(Model& m, int j);    // maximum and minimum temperature
void clgen(Model& m, int j);   // wet/dry state, day length, maximum radiation, radiation fractions of the steps

// The sun of the day of year iida, the same for every HRU: sine, cosine and
// tangent of the solar declination, and the extraterrestrial radiation's
// factor for the Earth's distance from the sun.
struct SolarDay {
  float sin_decl, cos_decl, tan_decl, distance;
};
SolarDay solar_day(const Model& m);
// clgen with the day's sun computed once for all HRUs.
void clgen(Model& m, int j, const SolarDay& sun);
void slrgen(Model& m, int j);  // solar radiation
void rhgen(Model& m, int j);   // relative humidity
void wndgen(Model& m, int j);  // wind speed

// ---- Sub-daily rain and air temperature

// Spreads the day's precipitation subp(jj) over the steps as one storm
// with a double-exponential intensity; sets al5.
void pgenhr(Model& m, int jj);

// Air temperature (deg C) at hour hr of the day on a cosine curve from the
// day's minimum (hour 3) to its maximum (hour 15).
float tair(Model& m, float hr, int jj);

// ---- Numeric helpers

// Saturation vapour pressure (kPa) of air at tk deg C.
float ee(float tk);

}  // namespace ws

// What the readers of the measured-weather files share: the gage columns
// each file holds, the search for the run's first day and the test for a
// missing value.
#pragma once

#include <string_view>

#include "common/items.h"
#include "common/text_input.h"

namespace ws {

struct Model;

namespace weather_files {

// A value below -97 marks a missing measurement.
inline bool missing(float v) { return v < -97.0f; }

// Gage columns first..last of file k when a kind's columns are spread over
// nfiles files of per_file columns each and total columns in all (the
// last file holds the rest).
struct Columns {
  int first;
  int last;
  int count() const { return last >= first ? last - first + 1 : 0; }
};
inline Columns file_columns(int k, int nfiles, int per_file, int total) {
  return {per_file * (k - 1) + 1, k == nfiles ? total : k * per_file};
}

// The values a measurement of one kind can take; a value below -97 is a
// missing measurement whatever the kind.
struct Bounds {
  float low, high;
  const char* what;  // the measurement and its unit, as "precipitation (mm)"
};
inline constexpr Bounds kPrecipitation{0.0f, 2000.0f, "precipitation (mm)"};
inline constexpr Bounds kTemperature{-90.0f, 65.0f, "temperature (deg C)"};
inline constexpr Bounds kRadiation{0.0f, 50.0f, "solar radiation (MJ/m2)"};
inline constexpr Bounds kHumidity{-90.0f, 65.0f, "relative humidity (fraction) or dew point (deg C)"};
inline constexpr Bounds kWind{0.0f, 100.0f, "wind speed (m/s)"};
inline constexpr Bounds kEvapotranspiration{0.0f, 100.0f, "potential evapotranspiration (mm)"};

// Ends the run, naming the file and the line just read, when one of the
// values is neither missing nor within its bounds: a value no instrument
// records (a slipped column, 1e30) would run to the end as NaN.
void require_measured(const TextReader& in, ItemList<float> values, Bounds b);

// Leaves the file at the record dated year/day, passing over the records
// before it; with undated_starts, a record whose year plus day is 0 or
// less (no date in columns 1-7) also ends the search.  A file without the
// record ends the run with a message naming the date.
void find_record(TextReader& in, int year, int day, bool undated_starts);

// Ends the run, naming the file and the line just read, when the record's
// date (year and day of year from columns 1-7) is not the day being read;
// a record without a date (year plus day 0 or less) is taken as it comes.
// A day missing, doubled or out of order would otherwise put every later
// value on the wrong day.
[[noreturn]] void wrong_date(const TextReader& in, int yr, int dy, int year, int day);
inline void require_date(const TextReader& in, int yr, int dy, int year, int day) {
  if ((yr != year || dy != day) && yr + dy > 0) [[unlikely]]
    wrong_date(in, yr, dy, year, day);
}

// The day's record of a daily file whose records hold a date in columns
// 1-7 and then values, read with fmt (the date by i4,i3 first): on the
// first read (first set, then cleared) the record of the run's first day,
// otherwise the next record, which must be dated the day being read when
// it holds a date; its values must lie within bounds.
void read_day(const Model& m, TextReader& in, int& first, bool undated_starts, std::string_view fmt,
              ItemList<float> values, Bounds bounds);

}  // namespace weather_files
}  // namespace ws

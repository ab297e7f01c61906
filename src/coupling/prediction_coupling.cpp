// Prediction exchange of a marked reach: the day's predictor rows go to
// comma-separated files for an external statistical script, and the flow
// and loads the script predicts come back as vol_kovel, the inflow that
// the route command adds to each reach of the reach table.  No file stays
// open between calls; every file lies in the working directory.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

#include "common/report_writer.h"
#include "common/text_input.h"
#include "coupling/coupling.h"
#include "coupling/prediction_script.h"
#include "state/model.h"

namespace ws {

namespace {

constexpr const char* kPredictors = "Xsim.csv";
constexpr const char* kQuality = "XwtrQlty.csv";
constexpr const char* kPredictorsDb = "Xsim_db.csv";
constexpr const char* kQualityDb = "XwtrQlty_db.csv";
constexpr const char* kPrediction = "ySim.csv";
constexpr const char* kPredictionDb = "ySim_db.csv";
constexpr const char* kReachTable = "file_kovel.csv";

// A header line and 30 days of predictors: the script's turn.
constexpr int kRowsDue = 31;
// The prediction line is read up to this many characters.
constexpr int kPredictionWidth = 2024;

bool exists(const char* name) {
  std::error_code ec;
  return std::filesystem::exists(name, ec);
}

void warn(Model& m, const std::string& text) {
  if (!m.io.screen.is_open()) m.io.screen.open_standard_output();
  m.io.screen.line(" Warning: " + text);
}

std::string day_and_reach(const Model& m, int reach) {
  return "year " + std::to_string(m.iyr) + ", day " + std::to_string(m.iida) + ", reach " + std::to_string(reach);
}

// Appends records to a file, with the header line first when the file
// is new.
void append(const char* name, const char* header, const std::string& records) {
  std::string text;
  if (!exists(name)) text.append(header).push_back('\n');
  text += records;
  std::FILE* f = std::fopen(name, "ab");
  const bool written = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  const bool closed = f && std::fclose(f) == 0;
  if (!written || !closed) throw OutputError(std::string(name) + ": the file could not be written");
}

template <class... T>
void append_record(const char* name, const char* header, std::string_view format, const T&... items) {
  std::string record;
  format_to(record, format, items...);
  append(name, header, record);
}

// The day of the month of the day of year.
int day_of_month(const Model& m) { return m.iida - m.ndays(m.i_mo); }

// A number of a free-format line: blanks, tabs or a comma end it.
bool next_number(std::string_view& s, real& out) {
  std::size_t b = 0;
  while (b < s.size() && (s[b] == ' ' || s[b] == '\t' || s[b] == ',' || s[b] == '\r')) ++b;
  std::size_t e = b;
  while (e < s.size() && s[e] != ' ' && s[e] != '\t' && s[e] != ',' && s[e] != '\r') ++e;
  std::string_view token = s.substr(b, e - b);
  s.remove_prefix(e);
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  if (token.empty()) return false;
  const auto r = std::from_chars(token.data(), token.data() + token.size(), out);
  return r.ec == std::errc() && r.ptr == token.data() + token.size() && std::isfinite(out);
}

bool blank(std::string_view s) { return s.find_first_not_of(" \t\r") == std::string_view::npos; }

std::string shown(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// The nine predicted quantities, as the prediction file's header names
// them, and the largest of each that a reach can receive: beyond any
// river's.  The highest floods of the largest rivers carry some 3e5 m3/s,
// and all the world's rivers together carry less than 1e11 kg of sediment
// a day, far more than of any nutrient or oxygen.
constexpr const char* kQuantity[9] = {"FLOW", "ORGN", "NH4", "NO2", "NO3", "ORGP", "MINP", "BOD", "DO"};
constexpr double kMostFlow = 1e6;   // m3/s
constexpr double kMostLoad = 1e12;  // kg a day

std::string quantity(int k) { return k < 9 ? kQuantity[k] : "value " + std::to_string(k + 1); }
std::string with_unit(int k, double v) { return shown(v) + (k == 0 ? " m3/s" : " kg"); }

// A prediction file is a header and one line of numbers, a few kilobytes
// at most; a file beyond this size is no prediction and is not read.
constexpr std::uintmax_t kPredictionBytes = std::uintmax_t{1} << 20;

// The first value of a prediction line written as no finite number: a
// word for infinity or for what is not a number ("Inf", "-inf", "NaN"),
// or a number too large for a real.  Values are separated as the free
// format separates them; a repeated value "r*v" is looked at in v and
// stands for r values, a slash ends the values.  Returns false when every value is finite or is
// no number at all (the read of the values reports those).
bool not_finite_value(std::string_view line, int& index, std::string& text) {
  index = 0;
  std::size_t b = 0;
  while (b < line.size()) {
    while (b < line.size() && (line[b] == ' ' || line[b] == '\t' || line[b] == '\r')) ++b;
    if (b == line.size() || line[b] == '/') return false;
    std::size_t e = b;
    while (e < line.size() && line[e] != ' ' && line[e] != '\t' && line[e] != ',' && line[e] != '\r' && line[e] != '/')
      ++e;
    std::string_view token = line.substr(b, e - b);
    int copies = 1;
    if (const std::size_t star = token.find('*'); star != std::string_view::npos) {
      std::from_chars(token.data(), token.data() + star, copies);
      token.remove_prefix(star + 1);
    }
    if (!token.empty() && token.size() < 64) {
      // A Fortran exponent letter reads as C's.
      char number[64];
      for (std::size_t k = 0; k < token.size(); ++k) number[k] = token[k] == 'd' || token[k] == 'D' ? 'e' : token[k];
      number[token.size()] = '\0';
      char* end = nullptr;
      const double v = std::strtod(number, &end);
      // std::isfinite first: an ordered comparison of a NaN raises the
      // invalid-operation flag, which the checked build traps.
      if (end == number + token.size() && !(std::isfinite(v) && std::fabs(v) <= std::numeric_limits<real>::max())) {
        text = std::string(token);
        return true;
      }
    }
    index += std::max(copies, 1);
    b = e;
    while (b < line.size() && (line[b] == ' ' || line[b] == '\t' || line[b] == '\r')) ++b;
    if (b < line.size() && line[b] == ',') ++b;
  }
  return false;
}

// What makes the nine values no prediction a reach can receive: a value
// below 0, or a flow or load beyond any river's, as predicted or once
// shared out to a reach of the table.  "" for a sound prediction.
std::string unsound(const Model& m, const real (&value)[9]) {
  for (int k = 0; k < 9; ++k) {
    const double v = value[k], most = k == 0 ? kMostFlow : kMostLoad;
    if (v < 0) return "predicted " + quantity(k) + " " + with_unit(k, v) + " is negative";
    if (v > most) return "predicted " + quantity(k) + " " + with_unit(k, v) + " is above " + with_unit(k, most);
    for (int r = 1; r <= m.kovel_share.extent(1); ++r) {
      const double share = m.kovel_share(r);
      if (v * share > most)
        return "predicted " + quantity(k) + " " + with_unit(k, v) + " times the share " + shown(share) + " of reach " +
               std::to_string(r) + " is above " + with_unit(k, most);
    }
  }
  return "";
}

// The first nine values of the prediction file's second line; false, with
// a warning naming the day and the marked reach, when the file is too
// large, the line holds fewer values or a value no reach can receive.  A
// missing file predicts zeros.
bool read_prediction(Model& m, real (&value)[9]) {
  for (real& v : value) v = 0;
  if (!exists(kPrediction)) return true;
  const std::string where = day_and_reach(m, m.inum1) + ": " + kPrediction;
  const std::string kept = "; the reaches keep their prediction";
  std::error_code ec;
  const std::uintmax_t bytes = std::filesystem::file_size(kPrediction, ec);
  if (!ec && bytes > kPredictionBytes) {
    warn(m, where + " holds " + std::to_string(bytes) + " bytes, more than the " +
                std::to_string(kPredictionBytes) + " a prediction can take; it is not read" + kept);
    return false;
  }
  TextReader in(kPrediction);
  in.skip();
  FixedString<kPredictionWidth> text;
  in.fixed("(a2024)", text);
  const std::string_view line(text.data(), kPredictionWidth);
  int count = 1;
  for (char c : line) count += c == ',';
  int index = 0;
  std::string word;
  if (not_finite_value(line, index, word)) {
    warn(m, where + ", line 2: predicted " + quantity(index) + " \"" + word + "\" is not a finite number" + kept);
    return false;
  }
  real read[kPredictionWidth + 1] = {};
  in.rewind();
  in.skip();
  in.free(items(read, count));
  if (count < 9) {
    warn(m, where + ", line 2: " + std::to_string(count) + " predicted values where nine are needed" + kept);
    return false;
  }
  for (int k = 0; k < 9; ++k) value[k] = read[k];
  if (const std::string fault = unsound(m, value); !fault.empty()) {
    warn(m, where + ", line 2: " + fault + kept);
    return false;
  }
  return true;
}

// Each listed reach gets the prediction times its share.
void apply_prediction(Model& m, const real (&value)[9]) {
  for (int r = 1; r <= m.kovel_share.extent(1); ++r) {
    const real share = m.kovel_share(r);
    if (share < 0) continue;
    for (int k = 1; k <= 9; ++k) m.vol_kovel(k, r) = value[k - 1] * share;
  }
}

// Every reach's prediction of the day, appended to "ySim_db.csv".
void record_predictions(Model& m) {
  const char* header = "RCH,MO,DA,YR,FLOW,ORGN,NH4,NO2,NO3,ORGP,MINP,BOD,DO";
  const int mo = m.i_mo, da = day_of_month(m), yr = m.iyr;
  std::string records;
  for (int j = 1; j <= m.vol_kovel.extent(2); ++j)
    format_to(records, "(4(i4,','),8(f10.4,','),f10.4)", j, mo, da, yr, items(&m.vol_kovel(1, j), 9));
  append(kPredictionDb, header, records);
}

}  // namespace

int funseason(int day) {
  if (day <= 79) return 1;
  if (day <= 171) return 2;
  if (day <= 265) return 3;
  if (day <= 355) return 4;
  if (day <= 366) return 1;
  return 0;
}

void kovel_predata(Model& m) {
  const int j = m.inum1;
  real x[14] = {};
  x[0] = m.rchdy(1, j);
  // The weather of the reach's subbasin, seen at its first HRU.
  if (j >= 1 && j <= m.hru1.extent(1) && m.hru1(j) >= 1 && m.hru1(j) <= m.rhd.extent(1)) {
    const int h = m.hru1(j);
    x[1] = m.rhd(h);
    x[2] = m.subp(h);
    x[3] = m.hru_ra(h);
    x[4] = m.tmpav(h);
    x[5] = m.u10(h);
  }
  const int season = funseason(m.iida);
  x[6] = season == 2 ? 1 : 0;
  x[7] = season == 3 ? 1 : 0;
  x[8] = season == 4 ? 1 : 0;
  x[9] = season == 1 ? 1 : 0;
  x[10] = m.wshddayo(7);
  x[11] = m.wshddayo(104);
  x[12] = m.wshddayo(35);
  // Mean water applied by irrigation over the HRUs that received any.
  real irrigated = 0;
  int n = 0;
  for (int h = 1; h <= m.nhru; ++h) {
    const real w = m.aird(h) + m.qird(h);
    if (w > 0) {
      irrigated += w;
      ++n;
    }
  }
  x[13] = n > 0 ? irrigated / static_cast<real>(n) : 0;

  const real q[9] = {m.rchdy(1, j),  m.rchdy(8, j),  m.rchdy(14, j), m.rchdy(16, j), m.rchdy(12, j),
                     m.rchdy(10, j), m.rchdy(18, j), m.rchdy(22, j), m.rchdy(24, j)};
  const int mo = m.i_mo, da = day_of_month(m), yr = m.iyr;

  append_record(kPredictors, "FLOW.ZENK,HMD,PCP,SLR,TMP,WND,Spring,Summer,Autumn,Winter,ACT.EVAPT,GWQ,SOL.SW,IRR",
         "(13(f10.4,','),f10.4)", items(x, 14));
  append_record(kQuality, "FLOW.ZENK,ORGN,NH4,NO2,NO3,ORGP,MINP,BOD,DO", "(8(f10.4,','),f10.4)", items(q, 9));
  append_record(kPredictorsDb,
         "RCH,MO,DA,YR,FLOW.ZENK,HMD,PCP,SLR,TMP,WND,Spring,Summer,Autumn,Winter,ACT.EVAPT,GWQ,SOL.SW,IRR",
         "(4(i4,','),13(f10.4,','),f10.4)", j, mo, da, yr, items(x, 14));
  append_record(kQualityDb, "RCH,MO,DA,YR,FLOW.ZENK,ORGN,NH4,NO2,NO3,ORGP,MINP,BOD,DO", "(4(i4,','),8(f10.4,','),f10.4)",
         j, mo, da, yr, items(q, 9));
}

void kovel_reach_table(Model& m) {
  m.kovel_share.fill(-1);
  TextReader in(kReachTable);
  if (!in.exists()) return;
  in.skip_opt();
  FixedString<256> line;
  const int nreach = static_cast<int>(m.kovel_share.extent(1));
  while (in.fixed_to_end("(a256)", line)) {
    const std::string_view text = trim_right(std::string_view(line.data(), 256));
    if (blank(text)) continue;
    std::string_view rest = text;
    real reach = 0, share = 0;
    const std::string where = std::string(kReachTable) + ", line " + std::to_string(in.line_number()) + ": ";
    if (!next_number(rest, reach) || !next_number(rest, share)) {
      warn(m, where + "\"" + std::string(text) + "\" is not a reach number and a fraction; the line is skipped");
      continue;
    }
    if (!(reach >= 1 && reach < static_cast<real>(nreach) + 1)) {
      warn(m, where + "reach " + shown(reach) + " is outside 1.." + std::to_string(nreach) + "; the line is skipped");
      continue;
    }
    if (share < 0) {
      warn(m, where + "the share " + shown(share) + " is negative; the line is skipped");
      continue;
    }
    m.kovel_share(static_cast<int>(reach)) = share;
  }
}

void kovel_posdata(Model& m) {
  real value[9];
  if (read_prediction(m, value)) apply_prediction(m, value);
  record_predictions(m);
}

void kovel(Model& m) {
  kovel_predata(m);
  if (!exists(kPredictionScript)) return;

  if (count_predictor_rows(kPredictors) != kRowsDue) {
    // The prediction stands until the script runs again.
    record_predictions(m);
    return;
  }
  // Only what this run of the script writes is a prediction: an older
  // file must not pass for it.
  std::remove(kPrediction);
  const std::string failure = run_prediction_script(m);
  if (!failure.empty()) {
    std::remove(kPrediction);
    warn(m, day_and_reach(m, m.inum1) + ": " + failure + "; the listed reaches get no prediction");
  } else if (!exists(kPrediction)) {
    warn(m, day_and_reach(m, m.inum1) + ": " + kPredictionScript + " wrote no " + kPrediction +
                "; the listed reaches get no prediction");
  }
  kovel_posdata(m);
}

void kovel_new_run(Model& m) {
  m.vol_kovel.fill(0);
  std::remove(kPrediction);
}

}  // namespace ws

// Prediction exchange of a marked reach: the day's predictor rows go to
// comma-separated files for an external statistical script, and the flow
// and loads the script predicts come back as vol_kovel, the inflow that
// the route command adds to each reach of the reach table.  No file stays
// open between calls; every file lies in the working directory.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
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

// The first nine values of the prediction file's second line; false, with
// a warning, when the line holds fewer.  A missing file predicts zeros.
bool read_prediction(Model& m, real (&value)[9]) {
  for (real& v : value) v = 0;
  if (!exists(kPrediction)) return true;
  TextReader in(kPrediction);
  in.skip();
  FixedString<kPredictionWidth> text;
  in.fixed("(a2024)", text);
  int count = 1;
  for (char c : std::string_view(text.data(), kPredictionWidth)) count += c == ',';
  real read[kPredictionWidth + 1] = {};
  in.rewind();
  in.skip();
  in.free(items(read, count));
  if (count < 9) {
    warn(m, std::string(kPrediction) + ", line 2: " + std::to_string(count) +
                " predicted values where nine are needed; the reaches keep their prediction");
    return false;
  }
  for (int k = 0; k < 9; ++k) value[k] = read[k];
  return true;
}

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

// Each line of the reach table after its heading gives a reach and its
// share of the prediction; the last line naming a reach wins.
void apply_reach_table(Model& m, const real (&value)[9]) {
  TextReader in(kReachTable);
  if (!in.exists()) return;
  in.skip_opt();
  FixedString<256> line;
  const int nreach = static_cast<int>(m.vol_kovel.extent(2));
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
      char shown[32];
      std::snprintf(shown, sizeof shown, "%g", static_cast<double>(reach));
      warn(m, where + "reach " + shown + " is outside 1.." + std::to_string(nreach) + "; the line is skipped");
      continue;
    }
    const int r = static_cast<int>(reach);
    for (int k = 1; k <= 9; ++k) m.vol_kovel(k, r) = value[k - 1] * share;
  }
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

void kovel_posdata(Model& m) {
  real value[9];
  if (read_prediction(m, value)) apply_reach_table(m, value);

  const char* header = "RCH,MO,DA,YR,FLOW,ORGN,NH4,NO2,NO3,ORGP,MINP,BOD,DO";
  const int mo = m.i_mo, da = day_of_month(m), yr = m.iyr;
  std::string records;
  for (int j = 1; j <= m.vol_kovel.extent(2); ++j)
    format_to(records, "(4(i4,','),8(f10.4,','),f10.4)", j, mo, da, yr, items(&m.vol_kovel(1, j), 9));
  append(kPredictionDb, header, records);
}

void kovel(Model& m) {
  kovel_predata(m);
  if (!exists(kPredictionScript)) return;

  if (count_predictor_rows(kPredictors) == kRowsDue) {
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
  }
  kovel_posdata(m);
}

void kovel_new_run(Model& m) {
  m.vol_kovel.fill(0);
  std::remove(kPrediction);
}

}  // namespace ws

// Whole runs of the example projects with one switch or input changed
// each: the run completes, every value of its reports is a finite number,
// and the water of every reach and of the reservoir balances day by day;
// the reach lines of every sub-daily step carry the day's.
#include "e2e/switch_runs.h"
#include "e2e/switch_runs_run_control.h"
#include "e2e/switch_runs_land.h"
#include "e2e/switch_runs_subdaily.h"
#include "e2e/switch_runs_weather.h"
#include "e2e/switch_runs_routing.h"
#include "e2e/switch_runs_practices.h"
#include "e2e/switch_runs_subdaily_practices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/mutations.h"
#include "e2e/run_helpers.h"
#include "e2e/water_balance_checks.h"

namespace ws {
namespace {

// The examples' bacteria die-off of the watershed summary counts more
// organisms than its fields are wide: that of the less persistent
// bacteria in runoff, and in the hourly example in sediment too.
bool known_too_wide(const std::string& line) {
  return line.find("DIE-GRO LP Q =  ********") != std::string::npos ||
         line.find("DIE-GRO LP SED = ********") != std::string::npos;
}

// Whether a report line holds a value that is not a finite number: "nan"
// or "inf" in any case and not part of a word, or a field filled with
// asterisks (a value too wide for it).
bool not_finite(const std::string& line) {
  if (line.find("***") != std::string::npos) return true;
  std::string low = line;
  for (char& ch : low) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  auto letter = [&](std::size_t k) { return std::isalpha(static_cast<unsigned char>(low[k])) != 0; };
  for (const std::string word : {"nan", "inf", "infinity"})
    for (std::size_t k = low.find(word); k != std::string::npos; k = low.find(word, k + 1))
      if ((k == 0 || !letter(k - 1)) && (k + word.size() >= low.size() || !letter(k + word.size()))) return true;
  return false;
}

// Leading integers of each record of a binary twin before its reals:
// the object's number, its GIS number (and for an HRU its subbasin and
// management schedule), and the day.
int binary_integers(const std::string& name) {
  if (name == "outputb.hru") return 5;
  if (name == "outputb.sub" || name == "outputb.rch") return 3;
  return -1;
}

// Every real of every record of a binary twin is finite, and each record
// is framed by its length.
void expect_finite_binary(const fs::path& file, int integers) {
  const std::string bytes = slurp(file);
  int shown = 0, records = 0;
  std::size_t at = 0;
  auto word = [&bytes](std::size_t k) {
    std::uint32_t v = 0;
    for (int b = 3; b >= 0; --b) v = v << 8 | static_cast<unsigned char>(bytes[k + static_cast<std::size_t>(b)]);
    return v;
  };
  while (at + 8 <= bytes.size()) {
    const std::size_t n = word(at);
    ASSERT_LE(at + 8 + n, bytes.size()) << file.filename() << " record " << records + 1;
    ASSERT_EQ(word(at + 4 + n), n) << file.filename() << " record " << records + 1;
    ASSERT_EQ(n % 4, 0u);
    for (std::size_t k = static_cast<std::size_t>(integers); k < n / 4; ++k) {
      const float v = std::bit_cast<float>(word(at + 4 + 4 * k));
      if (!std::isfinite(v) && ++shown <= 5)
        ADD_FAILURE() << file.filename() << " record " << records + 1 << " value " << k + 1 << ": " << v;
    }
    ++records;
    at += 8 + n;
  }
  EXPECT_EQ(at, bytes.size()) << file.filename();
  EXPECT_GT(records, 0) << file.filename();
}

// Every number of every report is finite, but for the too-wide fields
// the examples are known to print.
void expect_finite_reports(const fs::path& dir) {
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (binary_integers(name) >= 0) {
      expect_finite_binary(e.path(), binary_integers(name));
      continue;
    }
    if (name.rfind("output.", 0) != 0 && e.path().extension() != ".out") continue;
    ++files;
    int shown = 0;
    const std::vector<std::string> lines = lines_of(e.path());
    for (std::size_t k = 0; k < lines.size(); ++k)
      if (not_finite(lines[k]) && !known_too_wide(lines[k]) && ++shown <= 5)
        ADD_FAILURE() << name << " line " << k + 1 << ": " << lines[k];
  }
  EXPECT_GE(files, 5);
}

// Runs of the execution a control file asks for: the two passes of a
// projection, or the cycles of a forecast.
int execution_runs(const fs::path& cio) {
  if (labelled(cio, "| ISPROJ") == 1) return 2;
  const int cycles = static_cast<int>(labelled(cio, "| FCSTCYCLES"));
  const bool forecast = labelled(cio, "| FCSTYR") >= 1 && labelled(cio, "| FCSTDAY") >= 1;
  return forecast && cycles > 1 ? cycles : 1;
}

// The days of run `run` of a report that prints `days` days a run, or the
// whole report when it holds fewer (its size check then fails).
template <class T>
std::vector<T> run_part(const std::vector<T>& v, std::size_t run, std::size_t days) {
  if (v.size() < (run + 1) * days) return v;
  const auto first = v.begin() + static_cast<std::ptrdiff_t>(run * days);
  return std::vector<T>(first, first + static_cast<std::ptrdiff_t>(days));
}

// The soil water of the layers of each HRU day in "output.swr" adds up
// to the soil water the HRU report's daily line gives at the day's end.
void expect_soil_water_of_layers(const fs::path& dir, const char* hru_report) {
  std::map<int, std::vector<Printed>> layers;
  for (const std::string& line : lines_of(dir / "output.swr")) {
    // A day's line: the day and the HRU number, then the layers.
    if (line.size() < 24 || !std::isdigit(static_cast<unsigned char>(line[4])) ||
        !std::isdigit(static_cast<unsigned char>(line[10])))
      continue;
    Printed sum;
    for (std::size_t at = 12; at + 12 <= line.size(); at += 12) {
      const Printed layer = field(line, at, 12);
      sum.value += layer.value;
      sum.half += layer.half;
    }
    layers[std::atoi(line.substr(6, 5).c_str())].push_back(sum);
  }
  const std::vector<std::string> hru = lines_of(dir / hru_report);
  ASSERT_GT(hru.size(), 9u);
  const std::size_t end = hru[8].find("SW_ENDmm") + 8;
  ASSERT_NE(end, std::string::npos + 8);
  std::map<int, std::size_t> seen;
  int compared = 0;
  for (std::size_t k = 9; k < hru.size(); ++k) {
    if (hru[k].size() < end) continue;
    const int j = std::atoi(hru[k].substr(4, 5).c_str());
    const std::size_t n = seen[j]++;
    ASSERT_LT(n, layers[j].size()) << "HRU " << j;
    const Printed sw = field(hru[k], end - 10, 10), sum = layers[j][n];
    EXPECT_NEAR(sum.value, sw.value, sum.half + sw.half + 1e-9) << "HRU " << j << " day " << n + 1;
    ++compared;
  }
  for (const auto& [j, days] : layers) EXPECT_EQ(seen[j], days.size()) << "HRU " << j;
  EXPECT_GT(compared, 0);
}

// Every run of an execution starts from the same state: the subbasin
// lines of each run, which every run prints, are those of the first run
// up to the forecast day (all of them in a projection, whose passes read
// the same weather and records), and a forecast cycle's own weather makes
// them differ from then on.
void expect_runs_from_one_state(const fs::path& cio, const fs::path& dir, std::size_t runs, std::size_t run_days,
                                bool projection) {
  std::vector<std::string> lines;
  for (const std::string& line : lines_of(dir / "output.sub"))
    if (line.rfind("BIGSUB", 0) == 0) lines.push_back(line);
  ASSERT_EQ(lines.size() % (runs * run_days), 0u);
  const std::size_t per_day = lines.size() / (runs * run_days), per_run = per_day * run_days;
  std::size_t same_days = run_days;
  if (!projection) {
    same_days = static_cast<std::size_t>(labelled(cio, "| FCSTDAY") - labelled(cio, "| IDAF"));
    for (int y = static_cast<int>(labelled(cio, "| IYR")); y < labelled(cio, "| FCSTYR"); ++y)
      same_days += (y % 4 == 0 && y % 100 != 0) || y % 400 == 0 ? 366 : 365;
  }
  ASSERT_LE(same_days, run_days);
  for (std::size_t r = 1; r < runs; ++r) {
    std::size_t differing = 0;
    for (std::size_t k = 0; k < per_run; ++k) {
      const std::string &first = lines[k], &later = lines[r * per_run + k];
      if (k < same_days * per_day)
        EXPECT_EQ(later, first) << "run " << r + 1 << ", line " << k + 1 << " of the run";
      else if (later != first)
        ++differing;
    }
    if (!projection) {
      EXPECT_GT(differing, 0u) << "run " << r + 1 << " has the weather of run 1 after the forecast day";
    }
  }
}

// Water of the records an inflow-record command of the routing takes in
// a run of `run_days` days from the first day: the daily (code 10) and
// sub-daily (6) files from the record of the first day on, one a day or
// one a step, and the yearly file's (8) daily water on each day of its
// year.  Each record is one line after the six heading lines.
double record_water(const fs::path& cio, const fs::path& file, int code, std::size_t run_days) {
  const int first_year = static_cast<int>(labelled(cio, "| IYR"));
  const int first_day = static_cast<int>(labelled(cio, "| IDAF"));
  const int idt = static_cast<int>(labelled(cio, "| IDT"));
  const std::size_t per_day = code == 6 ? static_cast<std::size_t>(idt > 0 ? 1440 / idt : 0) : 1;
  std::vector<std::vector<double>> records;
  const std::vector<std::string> lines = lines_of(file);
  for (std::size_t k = 6; k < lines.size(); ++k) {
    std::istringstream in(lines[k]);
    std::vector<double> v;
    for (double x; in >> x;) v.push_back(x);
    if (!v.empty()) records.push_back(v);
  }
  double water = 0;
  if (code == 8) {
    std::size_t at = 0;
    while (at < records.size() && records[at][0] != first_year) ++at;
    std::size_t day = 0;
    for (int y = first_year; day < run_days && at < records.size(); ++y, ++at) {
      const int leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0 ? 1 : 0;
      const int days = 365 + leap - (y == first_year ? first_day - 1 : 0);
      const std::size_t taken = std::min<std::size_t>(static_cast<std::size_t>(days), run_days - day);
      water += records[at][1] * static_cast<double>(taken);
      day += taken;
    }
    return water;
  }
  std::size_t at = 0;
  while (at < records.size() && !(records[at][1] == first_year && records[at][0] == first_day) &&
         records[at][0] + records[at][1] >= 1)
    ++at;
  const std::size_t value = code == 6 ? 3 : 2;
  EXPECT_LE(at + run_days * per_day, records.size()) << file.filename();
  for (std::size_t k = at; k < std::min(records.size(), at + run_days * per_day); ++k) water += records[k].at(value);
  return water;
}

// Every daily, sub-daily and yearly inflow-record command delivers the
// water of its file in each run, as the hydrograph report totals it
// (the totals of each run follow those of the run before).
void expect_record_inflows(const fs::path& dir, std::size_t runs, std::size_t run_days) {
  const std::vector<std::string> fig = lines_of(dir / "fig.fig");
  std::vector<std::string> hyd = lines_of(dir / "hyd.out");
  for (std::size_t k = 0; k + 1 < fig.size(); ++k) {
    // A command record names its command in its first ten columns; a
    // continuation line leaves them blank.
    if (fig[k].size() < 28 || fig[k][0] == '*' || fig[k].substr(0, 10).find_first_not_of(' ') == std::string::npos)
      continue;
    const int code = std::atoi(fig[k].substr(10, 6).c_str());
    if (code != 6 && code != 8 && code != 10) continue;
    const int out = std::atoi(fig[k].substr(16, 6).c_str());
    std::string name = fig[k + 1].substr(10, 13);
    name.erase(name.find_last_not_of(' ') + 1);
    SCOPED_TRACE(name);
    const double expected = record_water(dir / "file.cio", dir / name, code, run_days);
    std::size_t seen = 0;
    for (const std::string& line : hyd) {
      if (line.size() < 88 || std::atoi(line.substr(0, 8).c_str()) != code ||
          std::atoi(line.substr(9, 8).c_str()) != out)
        continue;
      const Printed water = field(line, 76, 12);
      EXPECT_NEAR(water.value, expected, water.half + 1e-6 * expected) << "run " << seen + 1;
      ++seen;
    }
    EXPECT_EQ(seen, runs);
  }
}

// The reaches of the execution in `dir` of `years` years a run, each
// run's balanced day by day (reaches routed by the Muskingum method may
// keep water on any day).  A projection prints the reach lines of both
// its passes on the second set of reports, a forecast those of its first
// cycle only; the subbasin and water-quality reports have every run.
// Returns the printed reach days and the days of a run in `run_days`.
std::map<int, std::vector<ReachDay>> expect_balanced_reaches(const fs::path& dir, int years, bool muskingum,
                                                             std::size_t* run_days_of = nullptr) {
  const fs::path cio = dir / "file.cio";
  const int first_year = static_cast<int>(labelled(cio, "| IYR"));
  const bool projection = labelled(cio, "| ISPROJ") == 1;
  const std::size_t runs = static_cast<std::size_t>(execution_runs(cio));
  const std::size_t printed_runs = projection ? runs : 1;
  const auto reaches = reach_days(dir, first_year, projection ? "output2.rch" : "output.rch");
  const auto quality = quality_days(dir);
  const auto pet = subbasin_pet(dir);
  EXPECT_FALSE(reaches.empty());
  if (reaches.empty()) return reaches;
  const std::size_t run_days = reaches.begin()->second.size() / printed_runs;
  if (run_days_of) *run_days_of = run_days;
  EXPECT_GE(run_days, 365u * years);
  for (const auto& [j, days] : reaches) {
    EXPECT_EQ(days.size(), run_days * printed_runs) << "reach " << j;
    EXPECT_TRUE(pet.count(j)) << "reach " << j;
    if (days.size() != run_days * printed_runs || !pet.count(j)) continue;
    EXPECT_EQ(pet.at(j).size(), run_days * runs) << "reach " << j;
    // Without in-stream quality the water-quality report has no lines.
    EXPECT_TRUE(quality.count(j) || quality.empty()) << "reach " << j;
    for (std::size_t r = 0; r < printed_runs; ++r) {
      SCOPED_TRACE("run " + std::to_string(r + 1));
      std::vector<ReachDay> run = run_part(days, r, run_days);
      for (ReachDay& d : run) d.year -= run.front().year - first_year;
      check_reach(dir, j, run,
                  quality.count(j) ? run_part(quality.at(j), r, run_days) : std::vector<std::vector<Printed>>{},
                  run_part(pet.at(j), r, run_days), !muskingum, static_cast<int>(r));
    }
  }
  return reaches;
}

// One day of a reach's sub-daily lines of "output.rch": the day and the
// sums over its steps of the printed columns (1-based, area in 0).
struct StepDay {
  int day = 0, steps = 0;
  std::vector<Printed> col;
};

// The sub-daily reach lines of "output.rch", by reach, in day order.  A
// step line ends with the reach number again (an integer), a yearly line
// with a value.
std::map<int, std::vector<StepDay>> reach_step_days(const fs::path& dir) {
  std::map<int, std::vector<StepDay>> out;
  for (const std::string& line : lines_of(dir / "output.rch")) {
    if (line.rfind("REACH ", 0) != 0 || line.substr(line.size() - 6).find_first_of(".E") != std::string::npos)
      continue;
    std::vector<StepDay>& days = out[std::atoi(line.substr(6, 4).c_str())];
    const int day = std::atoi(line.substr(20, 5).c_str());
    if (days.empty() || days.back().day != day) days.push_back(StepDay{day, 0, {}});
    StepDay& d = days.back();
    ++d.steps;
    std::size_t c = 0;
    for (std::size_t at = 31; at + 12 <= line.size() - 6; at += 12, ++c) {
      const Printed v = field(line, at, 12);
      if (c == d.col.size()) d.col.push_back({});
      d.col[c].value += v.value;
      d.col[c].half += v.half;
    }
  }
  return out;
}

// Every reach's steps of the sub-daily lines carry its day of the daily
// lines of the same run: the outflow, evaporation and transmission loss
// (rates of the step, m3/s, summed into the day's mean rate) and the
// sediment leaving it.
void expect_step_lines_carry_the_days(const fs::path& steps_dir, const std::map<int, std::vector<ReachDay>>& reaches,
                                      int nstep) {
  const auto steps = reach_step_days(steps_dir);
  ASSERT_EQ(steps.size(), reaches.size());
  for (const auto& [j, days] : reaches) {
    SCOPED_TRACE("reach " + std::to_string(j));
    ASSERT_TRUE(steps.count(j));
    const std::vector<StepDay>& step_days = steps.at(j);
    ASSERT_EQ(step_days.size(), days.size());
    int flowing = 0;
    for (std::size_t t = 0; t < days.size(); ++t) {
      const StepDay& s = step_days[t];
      ASSERT_EQ(s.day, days[t].day);
      ASSERT_EQ(s.steps, nstep) << "day " << s.day;
      for (int c : {2, 3, 4, 6}) {
        const double per_day = c == 6 ? 1 : 1.0 / nstep;
        const Printed& day = days[t].col[c];
        EXPECT_NEAR(s.col[c].value * per_day, day.value,
                    s.col[c].half * per_day + day.half + 1e-6 * std::fabs(day.value))
            << "column " << c << ", day " << s.day;
      }
      flowing += days[t].col[2].value > 0;
    }
    EXPECT_GT(flowing, 0);
  }
}

class SwitchRunTest : public ::testing::TestWithParam<SwitchRun> {};

TEST_P(SwitchRunTest, CompletesWithFiniteReportsAndBalancedReachesAndReservoir) {
  const SwitchRun& c = GetParam();
  ScratchDir dir(std::string("switch_") + c.name);
  dir.copy_project(fs::path(WS_SOURCE_DIR) / "examples" / c.example);
  prepare_switch_run(c, dir.path);
  if (!c.step_lines) set_switch(dir.path / "file.cio", "IPRINT", 1);
  set_switch(dir.path / "file.cio", "IHUMUS", 1);
  const RunResult run = run_in(dir.path, WS_MODEL_EXE);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(fs::exists(dir.path / "fin.fin"));

  expect_finite_reports(dir.path);

  // A run printing the sub-daily reach lines is run again with the daily
  // lines, which its steps must carry and the balances below read.
  std::optional<ScratchDir> daily;
  if (c.step_lines) {
    daily.emplace(std::string("switch_daily_") + c.name);
    daily->copy_project(fs::path(WS_SOURCE_DIR) / "examples" / c.example);
    prepare_switch_run(c, daily->path);
    set_switch(daily->path / "file.cio", "IPRINT", 1);
    set_switch(daily->path / "file.cio", "IHUMUS", 1);
    const RunResult again = run_in(daily->path, WS_MODEL_EXE);
    ASSERT_EQ(again.status, 0) << again.err;
  }
  const fs::path& reports = daily ? daily->path : dir.path;

  std::size_t run_days = 0;
  const auto reaches = expect_balanced_reaches(reports, c.years, c.muskingum, &run_days);
  ASSERT_FALSE(reaches.empty());
  if (c.step_lines)
    expect_step_lines_carry_the_days(dir.path, reaches, 1440 / static_cast<int>(labelled(reports / "file.cio", "| IDT")));
  const fs::path cio = reports / "file.cio";
  const bool projection = labelled(cio, "| ISPROJ") == 1;
  const std::size_t runs = static_cast<std::size_t>(execution_runs(cio));
  if (fs::exists(res_file(reports))) {
    double drawn = 0;
    check_reservoir(reports, 1.e4 * labelled(res_file(reports), "| RES_VOL"), drawn, static_cast<int>(run_days),
                    projection ? "output2.rsv" : "output.rsv", static_cast<int>(projection ? runs : 1));
  }
  if (fs::exists(reports / "output.swr") && runs == 1) expect_soil_water_of_layers(reports, "output.hru");
  if (runs > 1) expect_runs_from_one_state(cio, reports, runs, run_days, projection);
  expect_record_inflows(reports, runs, run_days);
  // Each forecast cycle ends with its line of totals, its number first.
  if (runs > 1 && !projection) {
    const std::vector<std::string> cycles = lines_of(reports / "zenk.qst");
    ASSERT_EQ(cycles.size(), runs);
    for (std::size_t r = 0; r < runs; ++r) EXPECT_EQ(std::atoi(cycles[r].substr(0, 6).c_str()), int(r + 1));
  }
}

// The coupled program with a stand-in for R's front end, which the
// program runs whenever the predictor file holds its header and 30 days:
// like the example's own script it writes a prediction and cuts the
// predictor file back to its header, its prediction of flow and nitrate
// counting its runs.  The reach table gives reach 2 a tenth of every
// prediction, which joins its inflow from the day the script ran until it
// runs again; the other reaches route as in the plain program.
TEST(CoupledRun, PredictionsJoinTheListedReachFromEachDayTheScriptRan) {
  ScratchDir plain("coupled_plain"), coupled("coupled_run");
  for (ScratchDir* d : {&plain, &coupled}) {
    d->copy_project(fs::path(WS_SOURCE_DIR) / "examples" / "small_watershed");
    set_project_value(d->path / "file.cio", "| NBYR", 1);
    set_switch(d->path / "file.cio", "IPRINT", 1);
    set_switch(d->path / "file.cio", "IHUMUS", 1);
  }
  mutation::write_stand_in_rscript(coupled.path,
                                   "n=$(( $(cat runs.txt 2>/dev/null || echo 0) + 1 ))\n"
                                   "echo $n > runs.txt\n"
                                   "printf 'FLOW,ORGN,NH4,NO2,NO3,ORGP,MINP,BOD,DO\\n%s,0,0,0,%s,0,0,0,0\\n' "
                                   "$n $((n * 10)) > ySim.csv\n"
                                   "head -n 1 Xsim.csv > Xsim.head && mv Xsim.head Xsim.csv\n");
  const RunResult base = run_in(plain.path, WS_MODEL_EXE);
  ASSERT_EQ(base.status, 0) << base.err;
  const RunResult run = run_with_path_in(coupled.path, WS_COUPLED_EXE, coupled.path / "bin");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(fs::exists(coupled.path / "fin.fin"));
  EXPECT_EQ(run.out.find("Warning"), std::string::npos) << run.out;
  // Days 30, 60, ..., 360.
  EXPECT_EQ(slurp(coupled.path / "runs.txt"), "12\n");

  expect_finite_reports(coupled.path);
  const auto reaches = expect_balanced_reaches(coupled.path, 1, false);
  double drawn = 0;
  check_reservoir(coupled.path, 1.e4 * labelled(res_file(coupled.path), "| RES_VOL"), drawn, 365);

  // Columns of the daily reach lines: 1 the inflow (m3/s), 12 the nitrate in (kg).
  const auto unpredicted = reach_days(plain.path, 2001);
  for (int j : {1, 2}) {
    SCOPED_TRACE("reach " + std::to_string(j));
    ASSERT_TRUE(reaches.count(j) && unpredicted.count(j));
    const auto& with = reaches.at(j);
    const auto& without = unpredicted.at(j);
    ASSERT_EQ(with.size(), 365u);
    ASSERT_EQ(without.size(), 365u);
    for (std::size_t t = 0; t < with.size(); ++t) {
      const int runs = with[t].day / 30;
      const double share = j == 2 ? 0.1 : 0;
      const Printed flow = with[t].col[1], flow0 = without[t].col[1];
      const Printed no3 = with[t].col[12], no30 = without[t].col[12];
      EXPECT_NEAR(flow.value - flow0.value, share * runs, flow.half + flow0.half + 1.e-6) << "day " << with[t].day;
      EXPECT_NEAR(no3.value - no30.value, share * 10 * runs, no3.half + no30.half + 1.e-6) << "day " << with[t].day;
    }
  }
}

std::string case_name(const ::testing::TestParamInfo<SwitchRun>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Examples, SwitchRunTest, ::testing::ValuesIn(kSwitchRuns), case_name);
INSTANTIATE_TEST_SUITE_P(Routing, SwitchRunTest, ::testing::ValuesIn(kRoutingSwitchRuns), case_name);
INSTANTIATE_TEST_SUITE_P(Practices, SwitchRunTest, ::testing::ValuesIn(kPracticeSwitchRuns), case_name);
INSTANTIATE_TEST_SUITE_P(SubdailyPractices, SwitchRunTest, ::testing::ValuesIn(kSubdailyPracticeSwitchRuns), case_name);
INSTANTIATE_TEST_SUITE_P(Weather, SwitchRunTest, ::testing::ValuesIn(kWeatherSwitchRuns), case_name);
INSTANTIATE_TEST_SUITE_P(Subdaily, SwitchRunTest, ::testing::ValuesIn(kSubdailySwitchRuns), case_name);
INSTANTIATE_TEST_SUITE_P(Land, SwitchRunTest, ::testing::ValuesIn(kLandSwitchRuns), case_name);
INSTANTIATE_TEST_SUITE_P(RunControl, SwitchRunTest, ::testing::ValuesIn(kRunControlSwitchRuns), case_name);

}  // namespace
}  // namespace ws

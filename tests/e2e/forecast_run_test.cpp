// The small watershed run with a forecast period from 2002 day 150 to
// the end of 2003: every average-annual value is a mean over the years
// its sum covers.  The HRU, subbasin and reach tables and the nutrient
// totals are filled on every day of the run; the watershed day of the
// summary stops at the forecast day.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "e2e/run_helpers.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

// Days of the run before the forecast: 2001 and 2002's first 149.
constexpr int kForecastDay = 150;
constexpr double kYearsBeforeForecast = 1 + (kForecastDay - 1) / 365.0;

// Names the forecast file on its line of "file.cio" (a name field before
// the bar, as the other file names).
void name_forecast_file(const fs::path& cio, const std::string& name) {
  std::vector<std::string> lines = split_lines(slurp(cio));
  bool found = false;
  for (std::string& l : lines) {
    const std::size_t bar = l.find("| FCSTFILE");
    if (bar == std::string::npos) continue;
    l = name + std::string(bar - name.size(), ' ') + l.substr(bar);
    found = true;
  }
  ASSERT_TRUE(found);
  std::ofstream out(cio, std::ios::trunc);
  for (const std::string& l : lines) out << l << '\n';
}

// The example with a one-cycle forecast whose one region has the weather
// statistics of subbasin 1's generator (the ten monthly lines of its
// weather-generator file, in the forecast file's order).  Without the
// land-use update the HRU areas stay those of the start.
struct ForecastRun {
  ScratchDir dir{"forecast"};
  RunResult result;
  ForecastRun() {
    dir.copy_project(fs::path(WS_SOURCE_DIR) / "examples" / "small_watershed");
    std::ofstream(dir.path / "lup.dat", std::ios::trunc).flush();
    const fs::path cio = dir.path / "file.cio";
    set_project_value(cio, "| FCSTYR", 2002);
    set_project_value(cio, "| FCSTDAY", kForecastDay);
    set_project_value(cio, "| FCSTCYCLES", 1);
    name_forecast_file(cio, "fcst.dat");
    const std::vector<std::string> wgn = split_lines(slurp(dir.path / "000010000.wgn"));
    std::ofstream f(dir.path / "fcst.dat");
    f << "Forecast statistics of the example\n     1\nRegion of subbasin 1's generator\n     1\n";
    for (std::size_t k = 4; k < 14; ++k) f << wgn.at(k) << '\n';
    f.close();
    result = run_in(dir.path, WS_MODEL_EXE);
  }
};

const ForecastRun& forecast_run() {
  static const ForecastRun run;
  return run;
}

// The yearly lines (the year in the period field) and the average-annual
// line (the years with a decimal point) of every object of a period
// report, by the object's labels, with its area and the values of the
// columns named.
struct PeriodLines {
  std::map<std::string, std::vector<std::map<std::string, double>>> years;
  std::map<std::string, std::map<std::string, double>> run;
};

PeriodLines period_lines(const fs::path& file, std::size_t width, const std::vector<std::string>& names) {
  const std::vector<std::string> l = split_lines(slurp(file));
  PeriodLines out;
  if (l.size() < 10) return out;
  const std::string& heading = l[8];
  const std::size_t period_end = heading.find("MON") + 3;
  const std::size_t first = heading.find("AREAkm2") + 7;
  std::map<std::string, std::size_t> column;
  for (std::size_t at = first; at + width <= heading.size(); at += width) {
    std::string name = heading.substr(at, width);
    name.erase(0, name.find_first_not_of(' '));
    column[name] = at;
  }
  for (const std::string& n : names) EXPECT_TRUE(column.count(n)) << file << ": " << n;
  for (std::size_t k = 9; k < l.size(); ++k) {
    const std::string& line = l[k];
    if (line.size() < first) continue;
    const std::string period = line.substr(period_end - 4, 4);
    const std::string object = line.substr(0, period_end - 4).substr(line.find_first_of(' '));
    std::map<std::string, double> v{{"AREAkm2", std::strtod(line.substr(first - width, width).c_str(), nullptr)}};
    for (const std::string& n : names)
      if (column.count(n)) v[n] = std::strtod(line.substr(column[n], width).c_str(), nullptr);
    if (period.find('.') != std::string::npos)
      out.run[object] = v;
    else if (std::atoi(period.c_str()) > 1900)
      out.years[object].push_back(v);
  }
  return out;
}

// Each object's average-annual value of each column is the mean of its
// three yearly values, to the printed digits.
void expect_run_is_mean_of_years(const fs::path& file, std::size_t width, const std::vector<std::string>& names) {
  SCOPED_TRACE(file.filename().string());
  const PeriodLines p = period_lines(file, width, names);
  ASSERT_FALSE(p.run.empty());
  for (const auto& [object, run] : p.run) {
    const auto& years = p.years.at(object);
    ASSERT_EQ(years.size(), 3u) << object;
    for (const auto& [name, value] : run) {
      double sum = 0, largest = std::abs(value);
      for (const auto& y : years) {
        sum += y.at(name);
        largest = std::max(largest, std::abs(y.at(name)));
      }
      // Three decimals, or four significant digits in exponent form.
      EXPECT_NEAR(value, sum / 3, 0.0011 + 1e-3 * largest) << object << " " << name;
    }
  }
}

TEST(ForecastRun, AverageAnnualLinesAreTheMeansOfTheYearlyLines) {
  const ForecastRun& run = forecast_run();
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  // The forecast cycle's totals: one line, the cycle number first.
  const std::vector<std::string> zenk = split_lines(slurp(run.dir.path / "zenk.qst"));
  ASSERT_EQ(zenk.size(), 1u);
  EXPECT_EQ(zenk[0].substr(0, 6), "     1");

  expect_run_is_mean_of_years(run.dir.path / "output.hru", 10,
                              {"PRECIPmm", "SNOFALLmm", "SNOMELTmm", "IRRmm", "PETmm", "ETmm", "PERCmm",
                               "GW_RCHGmm", "SURQ_GENmm", "LATQGENmm", "GW_Qmm", "WYLDmm", "SYLDt/ha",
                               "N_APPkg/ha", "NFIXkg/ha", "DNITkg/ha", "NUPkg/ha", "PUPkg/ha"});
  expect_run_is_mean_of_years(run.dir.path / "output.sub", 10,
                              {"PRECIPmm", "SNOMELTmm", "PETmm", "ETmm", "PERCmm", "SURQmm", "GW_Qmm", "WYLDmm",
                               "SYLDt/ha", "ORGNkg/ha", "NSURQkg/ha"});
  expect_run_is_mean_of_years(run.dir.path / "output.rch", 12,
                              {"FLOW_INcms", "FLOW_OUTcms", "EVAPcms", "TLOSScms", "SED_OUTtons", "ORGN_OUTkg",
                               "NO3_OUTkg", "MINP_OUTkg"});
}


TEST(ForecastRun, WatershedSummaryDividesEachTotalByTheYearsItCovers) {
  const ForecastRun& run = forecast_run();
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  const std::string summary = slurp(run.dir.path / "output.std");
  const std::vector<std::string> l = split_lines(summary);

  // The yearly and monthly lines of the three annual summaries: the
  // watershed's precipitation by year and by year and month.
  std::map<int, double> year_rain;
  std::map<int, std::map<int, double>> month_rain;
  int year = 2001;
  std::size_t k = 0;
  for (; k < l.size() && l[k].find("FINAL VALUES") == std::string::npos; ++k) {
    const std::string& line = l[k];
    if (line.size() < 13 || line.find_first_not_of(" 0123456789") < 5) continue;
    const int period = std::atoi(line.substr(0, 5).c_str());
    const double rain = std::strtod(line.substr(5, 8).c_str(), nullptr);
    if (period >= 1 && period <= 12) month_rain[year][period] = rain;
    if (period > 1900) year_rain[year++] = rain;
  }
  ASSERT_EQ(year_rain.size(), 3u);
  ASSERT_EQ(month_rain[2003].size(), 12u);
  // The watershed day stops at the forecast day.
  EXPECT_EQ(year_rain[2003], 0);
  EXPECT_GT(year_rain[2002], 0);

  // The average-annual precipitation: the rain of the years before the
  // forecast over those years.
  EXPECT_NEAR(summary_value(summary, "PRECIP ="), (year_rain[2001] + year_rain[2002]) / kYearsBeforeForecast,
              0.05 + 0.01 / kYearsBeforeForecast);

  // The monthly means: each month's rain over the years of it before the
  // forecast (January to April twice, May once and 29 of its 31 days,
  // June to December once).
  for (; k < l.size() && l[k].find("AVE MONTHLY BASIN VALUES") == std::string::npos; ++k) {
  }
  ASSERT_LT(k + 16, l.size());
  for (int mon = 1; mon <= 12; ++mon) {
    const std::string& line = l[k + 3 + static_cast<std::size_t>(mon)];
    ASSERT_EQ(std::atoi(line.substr(0, 5).c_str()), mon) << line;
    const double months = 1 + (mon <= 4 ? 1 : mon == 5 ? 29.0 / 31 : 0);
    EXPECT_NEAR(std::strtod(line.substr(5, 9).c_str(), nullptr),
                (month_rain[2001][mon] + month_rain[2002][mon]) / months, 0.006 + 0.01 / months)
        << "month " << mon;
  }

  // The nutrient totals are added on every day of the run, as the HRUs'
  // are: the HRUs' average-annual N fixation, weighted by their areas,
  // gives the summary's.
  const PeriodLines hru = period_lines(run.dir.path / "output.hru", 10, {"NFIXkg/ha"});
  double weighted = 0, area = 0;
  for (const auto& [object, v] : hru.run) {
    weighted += v.at("AREAkm2") * v.at("NFIXkg/ha");
    area += v.at("AREAkm2");
  }
  ASSERT_EQ(hru.run.size(), 8u);
  ASSERT_NEAR(area, 32.0, 1e-6);
  EXPECT_NEAR(weighted / area, summary_value(summary, "N FIXATION ="), 0.0015);
}

}  // namespace
}  // namespace ws

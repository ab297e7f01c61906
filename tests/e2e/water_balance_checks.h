// Checks of whole runs read from their reports: the water of every reach
// and of the reservoir day by day from the reports' own columns.
//
// A reach routed by variable storage keeps water only when its travel
// time is above 12 hours (the storage coefficient is then below 1), and
// "output.wql" prints that travel time: on every other day the reach ends
// empty, so what came in since the last such day, less what left, must be
// nothing.  The reach's bank storage, which its transmission loss fills
// and which gives back a share of itself each day less its revap, is
// followed from the printed losses and the subbasin's potential
// evapotranspiration.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/run_helpers.h"

namespace ws {
namespace fs = std::filesystem;

inline std::vector<std::string> lines_of(const fs::path& p) {
  std::vector<std::string> out;
  std::istringstream in(slurp(p));
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// A printed number and half a unit of its last digit.
struct Printed {
  double value = 0, half = 0;
};

// The field [at, at + width) of a line in exponent or fixed form.
inline Printed field(const std::string& line, std::size_t at, std::size_t width) {
  EXPECT_LE(at + width, line.size()) << line;
  const std::string s = line.substr(at, width);
  Printed p;
  p.value = std::strtod(s.c_str(), nullptr);
  const std::size_t point = s.find('.'), e = s.find_first_of("Ee");
  const std::size_t digits = (e == std::string::npos ? s.size() : e) - point - 1;
  const int exponent = e == std::string::npos ? 0 : std::atoi(s.c_str() + e + 1);
  p.half = 0.5 * std::pow(10.0, exponent - static_cast<int>(digits));
  return p;
}

// The number that leads the line of an input file holding `label`.
inline double labelled(const fs::path& file, const std::string& label) {
  for (const std::string& line : lines_of(file))
    if (line.find(label) != std::string::npos) return std::strtod(line.c_str(), nullptr);
  ADD_FAILURE() << label << " not in " << file;
  return 0;
}

// Sets the value of a switch of the control file ("IPRINT", "IHUMUS", ...).
inline void set_switch(const fs::path& cio, const std::string& name, int value) {
  std::vector<std::string> lines = lines_of(cio);
  bool found = false;
  for (std::string& line : lines) {
    if (line.find("| " + name + ":") == std::string::npos) continue;
    const std::string v = std::to_string(value);
    line = std::string(13 - v.size(), ' ') + v + line.substr(13);
    found = true;
  }
  ASSERT_TRUE(found) << name;
  std::ofstream out(cio, std::ios::trunc);
  for (const std::string& line : lines) out << line << '\n';
}

inline std::string object_file(int n, const char* ext) {
  char name[32];
  std::snprintf(name, sizeof name, "%05d0000.%s", n, ext);
  return name;
}

inline int month_of(int year, int day) {
  static constexpr int kEnds[] = {31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
  const int leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 1 : 0;
  for (int m = 0; m < 12; ++m)
    if (day <= kEnds[m] + (m >= 1 ? leap : 0)) return m + 1;
  return 12;
}

// One day of a reach in "output.rch" (daily lines): the year, the day and
// the printed columns (1-based, area in 0).
struct ReachDay {
  int year = 0, day = 0;
  std::vector<Printed> col;
};

// The daily lines of "output.rch" (or of the `report` named), by reach,
// in day order.  The years are counted from `first_year` as the day of
// year falls back.
inline std::map<int, std::vector<ReachDay>> reach_days(const fs::path& dir, int first_year,
                                                       const char* report = "output.rch") {
  std::map<int, std::vector<ReachDay>> out;
  for (const std::string& line : lines_of(dir / report)) {
    if (line.rfind("REACH ", 0) != 0) continue;
    ReachDay d;
    d.day = std::atoi(line.substr(20, 5).c_str());
    std::vector<ReachDay>& days = out[std::atoi(line.substr(6, 4).c_str())];
    d.year = days.empty() ? first_year : days.back().year + (d.day < days.back().day ? 1 : 0);
    for (std::size_t at = 25; at + 12 <= line.size(); at += 12) d.col.push_back(field(line, at, 12));
    days.push_back(d);
  }
  return out;
}

// The 22 values of each reach's lines of "output.wql", 1-based, by reach.
inline std::map<int, std::vector<std::vector<Printed>>> quality_days(const fs::path& dir) {
  std::map<int, std::vector<std::vector<Printed>>> out;
  for (const std::string& line : lines_of(dir / "output.wql")) {
    if (line.rfind("REACH", 0) != 0) continue;
    std::vector<Printed> v(1);
    for (std::size_t at = 14; at + 12 <= line.size(); at += 12) v.push_back(field(line, at, 12));
    EXPECT_EQ(v.size(), 23u) << line;
    out[std::atoi(line.substr(5, 4).c_str())].push_back(v);
  }
  return out;
}

// The daily potential evapotranspiration of each subbasin ("output.sub").
inline std::map<int, std::vector<Printed>> subbasin_pet(const fs::path& dir) {
  std::map<int, std::vector<Printed>> out;
  std::size_t end = 0;
  for (const std::string& line : lines_of(dir / "output.sub")) {
    if (line.find("PETmm") != std::string::npos) end = line.find("PETmm") + 5;
    if (line.rfind("BIGSUB", 0) != 0 || end == 0) continue;
    out[std::atoi(line.substr(6, 4).c_str())].push_back(field(line, end - 10, 10));
  }
  return out;
}

// Water put on HRUs from a reach (source 1) or reservoir (2) on each day,
// from the irrigation lines of "output.mgt" (mm over the HRU, whose area
// is printed in km2): m3 and half of its last printed digit.  The
// example's irrigations from reaches and the reservoir have no runoff
// share and lose nothing on the way, so the water applied is the water
// taken.  An execution of several runs writes them one after the other,
// each from its first day: `run` (from 0) picks one.
inline std::map<std::pair<int, int>, Printed> irrigation_from(const fs::path& dir, int source, int number,
                                                              int run = 0) {
  std::map<std::pair<int, int>, Printed> out;
  std::pair<int, int> last{0, 0};
  int in_run = 0;
  for (const std::string& line : lines_of(dir / "output.mgt")) {
    if (line.size() < 28) continue;
    const std::pair<int, int> date{std::atoi(line.substr(10, 6).c_str()), std::atoi(line.substr(22, 6).c_str())};
    if (date.first < 1000) continue;  // a heading line
    if (date < last) ++in_run;
    last = date;
    if (in_run != run || line.size() < 260 || line.substr(55, 15) != "        AUTOIRR") continue;
    if (std::atoi(line.substr(230, 10).c_str()) != source || std::atoi(line.substr(250, 10).c_str()) != number)
      continue;
    const double km2 = field(line, 29, 10).value;
    const Printed mm = field(line, 150, 10);
    Printed& day = out[{std::atoi(line.substr(10, 6).c_str()), std::atoi(line.substr(22, 6).c_str())}];
    day.value += mm.value * km2 * 1000;
    day.half += mm.half * km2 * 1000;
  }
  return out;
}

// A transfer command of the routing configuration: its source (kind 2 a
// reservoir, any other a reach), its rule and amount, and its season.
struct FigTransfer {
  int source_kind = 0, source = 0, rule = 0, first_month = 0, last_month = 0;
  double amount = 0;
};

inline std::vector<FigTransfer> fig_transfers(const fs::path& dir) {
  std::vector<FigTransfer> out;
  const std::vector<std::string> fig = lines_of(dir / "fig.fig");
  for (std::size_t k = 0; k + 1 < fig.size(); ++k) {
    std::istringstream f(fig[k]);
    std::string name;
    int code = 0, dest_kind = 0, dest = 0;
    FigTransfer t;
    if (!(f >> name >> code >> t.source_kind >> t.source >> dest_kind >> dest >> t.amount >> t.rule) || code != 4)
      continue;
    std::istringstream season(fig[k + 1]);
    season >> t.first_month >> t.last_month;
    out.push_back(t);
  }
  return out;
}

inline bool in_season(int first_month, int last_month, int month) {
  if (first_month < last_month) return month >= first_month && month <= last_month;
  return month >= first_month || month <= last_month;
}

// A transfer out of a reach: a fraction of its outflow over a season.
struct ReachTransfer {
  int reach = 0, first_month = 0, last_month = 0;
  double fraction = 0;
};

inline std::vector<ReachTransfer> reach_transfers(const fs::path& dir) {
  std::vector<ReachTransfer> out;
  for (const FigTransfer& f : fig_transfers(dir)) {
    if (f.source_kind == 2) continue;  // out of a reservoir: its own balance counts it
    EXPECT_EQ(f.rule, 1) << "a transfer of other than a fraction";
    ReachTransfer t;
    t.reach = f.source;
    t.fraction = f.amount;
    t.first_month = f.first_month;
    t.last_month = f.last_month;
    out.push_back(t);
  }
  return out;
}

inline bool in_season(const ReachTransfer& t, int month) { return in_season(t.first_month, t.last_month, month); }

// The water that the transfers out of reservoir n take from it after its
// day, when it holds `volume` m3: by the rule, a fraction of the volume,
// the volume above the amount, or at most the amount.
inline double reservoir_transferred(const std::vector<FigTransfer>& transfers, int n, int month, double volume) {
  double taken = 0;
  for (const FigTransfer& t : transfers) {
    if (t.source_kind != 2 || t.source != n || !in_season(t.first_month, t.last_month, month)) continue;
    const double v = volume - taken;
    if (v <= 0) break;
    double x = t.rule == 1 ? v * t.amount : t.rule == 2 ? (v < t.amount ? 0 : v - t.amount)
                                                        : t.rule == 3 ? std::min(v, t.amount) : 0;
    taken += std::clamp(x, 0.0, v);
  }
  return taken;
}

// What the days since the reach last ended empty leave unexplained, and
// how much of that the printed digits allow.
struct Residual {
  double value = 0, allowed = 0;
};

// The water a reach gave to irrigation, water use and transfers over the
// run, and the number of days it ended empty.
struct ReachTotals {
  double irrigation = 0, use = 0, transferred = 0;
  int emptied_days = 0;
};

// Reach j's main-channel width on each day of `days`, as the day's bank
// revap sees it (m, and half of what is not known of it).  Channel
// degradation widens the channel after a day whose water cuts its bed, and
// "chan.deg" prints the width at each year end.  A day cuts the bed only
// when the reach routes about 1.4 million m3 or more: its outflow over the
// share of its water that leaves within the day (all of it at a travel
// time of 12 hours or less, "output.wql").  Within a year whose width
// changed, the width is the year's first before the first such day, the
// year end's after the last, and lies between the two in between.
struct Width {
  double value = 0, half = 0;
};

inline std::vector<Width> channel_widths(const fs::path& dir, int j, double width, const std::vector<ReachDay>& days,
                                         const std::vector<std::vector<Printed>>& quality, bool variable_storage) {
  std::vector<Width> out(days.size(), Width{width, 0});
  if (!fs::exists(dir / "chan.deg")) return out;
  std::map<int, Printed> year_end;
  int year = 0;
  for (const std::string& line : lines_of(dir / "chan.deg")) {
    if (const std::size_t at = line.find("Year End"); at != std::string::npos) {
      year = std::atoi(line.c_str() + at + 8);
    } else if (year > 0 && line.size() >= 40 && std::atoi(line.substr(0, 4).c_str()) == j &&
               line.find_first_not_of(" 0123456789.") == std::string::npos) {
      year_end[year] = field(line, 16, 12);
    }
  }
  constexpr double kCuttingWater = 0.8 * 1.4e6;  // m3, less a margin for the printed digits
  const bool travel_known = variable_storage && quality.size() == days.size();
  Width start{width, 0};
  for (std::size_t first = 0; first < days.size();) {
    std::size_t last = first;
    while (last + 1 < days.size() && days[last + 1].year == days[first].year) ++last;
    const auto it = year_end.find(days[first].year);
    const Width end = it == year_end.end() ? start : Width{it->second.value, it->second.half};
    if (std::fabs(end.value - start.value) > end.half + start.half) {
      // The year's days that may cut the bed.
      std::size_t cut_first = last + 1, cut_last = first;
      for (std::size_t t = first; t <= last; ++t) {
        const double share = travel_known ? std::min(1.0, 48 / (2 * quality[t][22].value + 24)) : 0;
        if (share > 0 && days[t].col[2].value * 86400 / share < kCuttingWater) continue;
        cut_first = std::min(cut_first, t);
        cut_last = t;
      }
      for (std::size_t t = first; t <= last; ++t) {
        if (t <= cut_first) {
          out[t] = start;
        } else if (t > cut_last) {
          out[t] = end;
        } else {
          out[t] = Width{(start.value + end.value) / 2, std::fabs(end.value - start.value) / 2 + end.half};
        }
      }
    } else {
      for (std::size_t t = first; t <= last; ++t) out[t] = start;
    }
    start = end;
    first = last + 1;
  }
  return out;
}

// Checks the water of reach j day by day.  A reach routed by the
// Muskingum method (`variable_storage` false) may keep water on any day,
// and without a water-quality report (`quality` empty) the days it ends
// empty are not known: only what it holds is then checked, never to fall
// below nothing.
inline ReachTotals check_reach(const fs::path& dir, int j, const std::vector<ReachDay>& days,
                               const std::vector<std::vector<Printed>>& quality, const std::vector<Printed>& pet,
                               bool variable_storage = true, int run = 0) {
  SCOPED_TRACE("reach " + std::to_string(j));
  ReachTotals totals;
  const bool empties_known = variable_storage && !quality.empty();
  if (empties_known) {
    EXPECT_EQ(quality.size(), days.size());
  }
  EXPECT_EQ(pet.size(), days.size());
  if ((empties_known && quality.size() != days.size()) || pet.size() != days.size()) return totals;

  const fs::path rte = dir / object_file(j, "rte");
  const double length = labelled(rte, "| CH_L2"), width = labelled(rte, "| CH_W2");
  const double kept = std::exp(-labelled(rte, "| ALPHA_BNK"));
  const double to_deep = labelled(dir / "basins.bsn", "| TRNSRCH");
  // The bank's revap coefficient is that of the subbasin's last HRU.
  std::string gw;
  for (const std::string& line : lines_of(dir / object_file(j, "sub")))
    if (line.find(".gw") != std::string::npos) gw = line.substr(52, 13);
  gw.erase(gw.find_last_not_of(' ') + 1);
  const double revap_coefficient = labelled(dir / gw, "revap coefficient");
  // Reach withdrawals of the subbasin's water-use file, 10^4 m3 a day.
  double use[13] = {};
  const std::vector<std::string> wus = lines_of(dir / object_file(j, "wus"));
  for (int m = 1; m <= 12; ++m)
    if (wus.size() > 6)
      use[m] = 1.e4 * std::strtod(wus[5 + (m - 1) / 6].substr(10 * ((m - 1) % 6), 10).c_str(), nullptr);
  const auto irrigation = irrigation_from(dir, 1, j, run);
  const std::vector<Width> widths = channel_widths(dir, j, width, days, quality, variable_storage);
  std::vector<ReachTransfer> transfers;
  for (const ReachTransfer& t : reach_transfers(dir))
    if (t.reach == j) transfers.push_back(t);

  double bank = 0, bank_error = 0;
  Residual r;
  for (std::size_t t = 0; t < days.size(); ++t) {
    const ReachDay& d = days[t];
    const Printed in = d.col[1], out = d.col[2], evap = d.col[3], loss = d.col[4];
    const int month = month_of(d.year, d.day);
    // The bank storage and its return flow of the day (m3).
    const double recharged = bank + (1 - to_deep) * loss.value * 86400;
    const Width w = widths[t];
    const double revap = std::min(revap_coefficient * pet[t].value * length * w.value, recharged);
    const double returned = (1 - kept) * (recharged - revap);
    bank = recharged - revap - returned;
    bank_error += (1 - to_deep) * loss.half * 86400 + revap_coefficient * pet[t].half * length * w.value +
                  revap_coefficient * pet[t].value * length * w.half;
    // What left the reach otherwise than by its outlet, evaporation and bed.
    double taken = 0, taken_half = 0;
    for (const ReachTransfer& tr : transfers)
      if (in_season(tr, month)) {
        const double share = tr.fraction / (1 - tr.fraction);
        taken += share * out.value * 86400;
        taken_half += share * out.half * 86400;
        totals.transferred += share * out.value * 86400;
      }
    if (const auto it = irrigation.find({d.year, d.day}); it != irrigation.end()) {
      taken += it->second.value;
      taken_half += it->second.half;
      totals.irrigation += it->second.value;
    }
    taken += use[month];
    totals.use += use[month];
    // A reach left without outflow gave its water use only in part.
    if (out.value == 0) taken_half += use[month];

    r.value += (in.value - out.value - evap.value - loss.value) * 86400 + returned - taken;
    r.allowed += (in.half + out.half + evap.half + loss.half) * 86400 + taken_half + (1 - kept) * bank_error +
                 1.e-6 * in.value * 86400 + 0.5;
    bank_error *= kept;

    if (empties_known && quality[t][22].value < 11.99) {
      // The reach ended the day empty: since it last did, the water that
      // came in is the water that left.
      EXPECT_NEAR(r.value, 0, r.allowed) << "year " << d.year << " day " << d.day;
      ++totals.emptied_days;
      r = Residual{};
    } else {
      // It holds the rest, never less than nothing.
      EXPECT_GE(r.value, -r.allowed) << "year " << d.year << " day " << d.day;
    }
  }
  return totals;
}

// Checks the reservoir's water day by day from "output.rsv": the change of
// its volume is its inflow and the rain on it less its evaporation,
// seepage, outflow, the irrigation drawn from it and what the transfers
// took from it after the day before.  Returns the least volume of the run
// and adds the water drawn for irrigation to `drawn`; the run has
// `run_days` days.  A `report` of `runs` runs one after the other (the
// two passes of a projection) starts each from `start_volume`.
inline double check_reservoir(const fs::path& dir, double start_volume, double& drawn, int run_days = 1095,
                              const char* report = "output.rsv", int runs = 1) {
  std::map<std::pair<int, int>, Printed> irrigation;
  const std::vector<FigTransfer> transfers = fig_transfers(dir);
  double least = start_volume;
  Printed before{start_volume, 0};
  Printed transferred;
  int days = 0;
  for (const std::string& line : lines_of(dir / report)) {
    if (line.rfind("RES ", 0) != 0) continue;
    if (run_days > 0 && days % run_days == 0) {
      before = Printed{start_volume, 0};
      transferred = Printed{};
      irrigation = irrigation_from(dir, 2, 1, days / run_days);
    }
    ++days;
    const int day = std::atoi(line.substr(15, 4).c_str());
    const int year = std::atoi(line.substr(line.size() - 4).c_str());
    std::vector<Printed> v(1);
    for (int c = 0; c < 6; ++c) v.push_back(field(line, 19 + 12 * c, 12));
    const Printed volume = v[1], in = v[2], out = v[3], rain = v[4], evap = v[5], seepage = v[6];
    Printed irrigated;
    if (const auto it = irrigation.find({year, day}); it != irrigation.end()) irrigated = it->second;
    drawn += irrigated.value;
    const double change = volume.value - before.value;
    const double balance = (in.value - out.value) * 86400 + rain.value - evap.value - seepage.value -
                           irrigated.value - transferred.value;
    const double allowed = volume.half + before.half + (in.half + out.half) * 86400 + rain.half + evap.half +
                           seepage.half + irrigated.half + transferred.half + 1.e-6 * volume.value + 0.5;
    EXPECT_NEAR(change, balance, allowed) << "year " << year << " day " << day;
    least = std::min(least, volume.value);
    before = volume;
    // What the day's transfers take shows in the next day's change.
    const int month = month_of(year, day);
    const double x = reservoir_transferred(transfers, 1, month, volume.value);
    transferred.value = x;
    transferred.half = std::fabs(reservoir_transferred(transfers, 1, month, volume.value + volume.half) - x);
  }
  EXPECT_EQ(days, run_days * runs);
  return least;
}

// Compares a load of the reach report with the concentration of
// "output.wql" times the water it travels with (m3).
inline void expect_load(const Printed& load, const Printed& conc, double water, double water_half, const char* what,
                 int day) {
  const double allowed = load.half + (conc.half * water + std::fabs(conc.value) * water_half) / 1000 + 1.e-9;
  EXPECT_NEAR(load.value, conc.value * water / 1000, allowed) << what << " day " << day;
}

// Runs a copy of an example with daily report lines and one more report
// switched on; the simulation is the same.
inline RunResult run_example_with(ScratchDir& dir, const char* example, const char* report) {
  dir.copy_project(fs::path(WS_SOURCE_DIR) / "examples" / example);
  set_switch(dir.path / "file.cio", "IPRINT", 1);
  set_switch(dir.path / "file.cio", report, 1);
  return run_in(dir.path, WS_MODEL_EXE);
}

}  // namespace ws

// The reach ponds of the hourly example over whole runs, released by their
// stages, by fitted stage-discharge relations and by stages sized from
// their design flows: every day each pond gives out what it took in and
// held, less its evaporation and seepage and with the rain on it, and the
// day's hydrograph it leaves is the sum of the steps it released; the
// detention pond keeps the sediment it does not release.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "control/command_dispatcher.h"
#include "e2e/switch_runs_subdaily_practices.h"
#include "land/example_run.h"
#include "land/land.h"
#include "state/hydrograph_slots.h"
#include "state/model.h"

namespace ws {
namespace {

// The worst days of a pond over the run.
struct PondDays {
  int days = 0, releasing_days = 0;
  double released = 0;
  double worst_made = 0;  // water released or kept beyond what came, was held and rained on (m3)
  std::string worst_made_at;
  double worst_lost = 0;  // water gone beyond the most the pond can evaporate and seep (m3)
  std::string worst_lost_at;
  double worst_day_sum = 0;  // the day's water against the sum of its steps (m3)
  std::string worst_day_sum_at;
};

struct Ponds {
  PondDays detention, wet;
  // The detention pond keeps all the sediment it does not release: the
  // worst day's sediment in less out against what it holds more (t).
  double worst_sediment = 0;
  std::string worst_sediment_at;
};

double step_sum(const Model& m, int s) {
  double w = 0;
  for (int k = 1; k <= m.nstep; ++k) w += m.hhvaroute(s, m.ihout, k);
  return w;
}

double step_water(const Model& m) { return step_sum(m, slot::kWater); }

std::string day_of(const Model& m) { return std::to_string(m.iyr) + " day " + std::to_string(m.iida); }

// The most rain a pond can catch and the most water it can evaporate and
// seep in a day (m3), from its largest surface and wetted area of the day.
struct DayBounds {
  double rain = 0, losses = 0;
};

// Follows one call of a pond: `held` is its water before and after,
// `bounds` gives the day's bounds when it holds at most the given water.
template <class Pond, class Held, class Bounds>
void follow(Model& m, PondDays& d, Pond pond, Held held, Bounds bounds) {
  const double in = step_water(m), before = held(m);
  pond(m);
  const double out = step_water(m), after = held(m);
  ++d.days;
  d.released += out;
  if (out > 0) ++d.releasing_days;
  EXPECT_TRUE(std::isfinite(out) && std::isfinite(after)) << day_of(m);
  EXPECT_GE(after, 0) << day_of(m);
  const DayBounds b = bounds(m, before + in);
  // What the day took in and held less what it gave out and holds: its
  // evaporation and seepage less the rain on it.
  const double net_loss = before + in - out - after;
  const double allowed = 1e-4 * (before + in + out) + 0.5;
  if (-net_loss - b.rain - allowed > d.worst_made) {
    d.worst_made = -net_loss - b.rain - allowed;
    d.worst_made_at = day_of(m);
  }
  if (net_loss - b.losses - allowed > d.worst_lost) {
    d.worst_lost = net_loss - b.losses - allowed;
    d.worst_lost_at = day_of(m);
  }
  const double day_sum = std::fabs(m.varoute(slot::kWater, m.ihout) - out);
  if (day_sum > 1e-4 * out + 0.01 && day_sum > d.worst_day_sum) {
    d.worst_day_sum = day_sum;
    d.worst_day_sum_at = day_of(m);
  }
}

double day_rain_m(const Model& m, int j) {
  double p = 0;
  for (int k = 1; k <= m.nstep; ++k) p += m.sub_subp_dt(j, k);
  return p / 1000;
}

// The detention pond is a wedge backing up the channel: its surface and
// wetted area when it holds vol (m3), the pond's own rain and potential
// evaporation over the one and the bed's conductivity over the other.
DayBounds detention_bounds(const Model& m, double vol) {
  const int j = m.inum1;
  const double slope = m.ch_s(2, j), lw = m.dtp_lwratio(j);
  if (!(slope > 0 && lw > 0)) return {};
  const double depth = std::cbrt(3 * std::max(vol, 0.0) * lw * slope * slope);
  const double length = depth / slope;
  const double surface = 2 * length * length / (3 * lw);
  const double wetted = 4.0 / 3.0 * lw * depth * depth + length / lw;
  return {day_rain_m(m, j) * surface,
          m.dtp_evrsv(j) * m.pet_day / 1000 * surface + m.ch_k(2, j) / 1000 * 24 * wetted};
}

// The wet pond, a basin with sloping sides: its surface and wetted area
// at the depth that holds vol (m3), at most its full depth.
DayBounds wet_pond_bounds(const Model& m, double vol) {
  const int j = m.inum1;
  const double ss = m.wtp_sdslope(j), lw = m.wtp_lenwdth(j), pd = m.wtp_pdepth(j);
  const double o = 3 * ss * pd * (1 + lw);
  const double t = (std::sqrt((3 * m.wtp_pvol(j) / pd - 4 * pd * pd * ss * ss) * 12 * lw + o * o) - o) / (6 * lw);
  const double w = lw * t;
  auto held = [&](double d) { return w * t * d + ss * t * (1 + lw) * d * d + 4.0 / 3.0 * ss * ss * d * d * d; };
  double low = 0, high = pd + m.wtp_extdepth(j);
  if (held(high) > vol)
    for (int n = 0; n < 60; ++n) (held((low + high) / 2) < vol ? low : high) = (low + high) / 2;
  const double d = high;
  const double surface = (w + 2 * ss * d) * (t + 2 * ss * d);
  const double wetted = std::sqrt(1 + ss * ss) * d * 2 * (1 + lw) * t + w * t + (1 + ss * ss) * d * d * 5.64 * ss;
  return {day_rain_m(m, j) * surface, m.wtp_evrsv(j) * m.sub_pet(j) / 1000 * surface + m.wtp_k(j) / 1000 * 24 * wetted};
}

void detention(Model& m, void* context) {
  Ponds& p = *static_cast<Ponds*>(context);
  const double sediment_in = step_sum(m, slot::kSediment), sediment_before = m.dtp_ised(m.inum1);
  follow(
      m, p.detention, [](Model& mm) { det_pond(mm); }, [](const Model& mm) { return double{mm.dtp_ivol(mm.inum1)}; },
      detention_bounds);
  const double kept = m.dtp_ised(m.inum1) - sediment_before;
  const double open = std::fabs(sediment_in - step_sum(m, slot::kSediment) - kept);
  if (open > 1e-4 * (sediment_in + sediment_before) + 1e-6 && open > p.worst_sediment) {
    p.worst_sediment = open;
    p.worst_sediment_at = day_of(m);
  }
}

void wet(Model& m, void* context) {
  follow(
      m, static_cast<Ponds*>(context)->wet, [](Model& mm) { wet_pond(mm); },
      [](const Model& mm) { return double{mm.wtp_qi(mm.inum1)}; }, wet_pond_bounds);
}

struct PondRun {
  const char* name;
  void (*edit)(const std::filesystem::path& dir);
};

std::ostream& operator<<(std::ostream& os, const PondRun& c) { return os << c.name; }

std::vector<PondRun> pond_runs() {
  std::vector<PondRun> runs{{"AsGiven", [](const std::filesystem::path&) {}}};
  for (const SwitchRun& c : kSubdailyPracticeSwitchRuns)
    if (std::string(c.name).find("Pond") != std::string::npos) runs.push_back({c.name, c.edit});
  return runs;
}

class ReachPondsRun : public ::testing::TestWithParam<PondRun> {};

TEST_P(ReachPondsRun, EveryPondDayClosesItsWater) {
  const PondRun& c = GetParam();
  Ponds ponds;
  simulate_edited_example(
      std::string("reach_ponds_") + c.name, "small_watershed_subdaily",
      [&c](const std::filesystem::path& d) {
        set_project_value(d / "file.cio", "| NBYR", 1);
        c.edit(d);
      },
      [&ponds](CommandRoutines& r) {
        r.det_pond = detention;
        r.wet_pond = wet;
        r.context = &ponds;
      });
  EXPECT_EQ(ponds.worst_sediment, 0) << "t of sediment of the detention pond unaccounted for, on "
                                     << ponds.worst_sediment_at;
  for (const PondDays* d : {&ponds.detention, &ponds.wet}) {
    SCOPED_TRACE(d == &ponds.detention ? "detention pond" : "wet pond");
    EXPECT_EQ(d->days, 365);
    EXPECT_GT(d->releasing_days, 10);
    EXPECT_EQ(d->worst_made, 0) << "m3 more than it had, on " << d->worst_made_at;
    EXPECT_EQ(d->worst_lost, 0) << "m3 lost beyond its evaporation and seepage, on " << d->worst_lost_at;
    EXPECT_EQ(d->worst_day_sum, 0) << "m3 between the day and its steps, on " << d->worst_day_sum_at;
    ::testing::Test::RecordProperty(d == &ponds.detention ? "detention_released_m3" : "wet_released_m3",
                                    std::to_string(d->released));
  }
}

INSTANTIATE_TEST_SUITE_P(SubdailyExample, ReachPondsRun, ::testing::ValuesIn(pond_runs()),
                         [](const ::testing::TestParamInfo<PondRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ws

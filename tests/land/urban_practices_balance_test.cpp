// The urban structural practices of the sub-daily example over its whole
// run: what they give back to the land and the runoff is what they took
// from the runoff, less their evaporation and the water they hold more at
// the end; the water the retention-irrigation basins pump is the water
// their subbasin's HRUs receive, before and after the land-use update that
// enlarges the irrigated area.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "control/command_dispatcher.h"
#include "land/example_run.h"
#include "state/model.h"

namespace ws {
namespace {

struct PracticeWater {
  double stored_before = -1, stored_after = 0;
  double taken = 0, returned = 0, recharge = 0, irrigation = 0, most_evaporation = 0;
  int irrigated_hrus = 0;
};

struct RunTotals {
  std::map<int, PracticeWater> subbasin;
  double pumped = 0;  // over the run, from "bmp-ri.out"
  int pumping_records = 0;
};

// Water held by the practices of subbasin sb (m3).
double stored(const Model& m, int sb) {
  double v = 0;
  for (int kk = 1; kk <= m.num_ri(sb); ++kk) v += m.ri_qi(sb, kk);
  for (int kk = 1; kk <= m.num_sf(sb); ++kk) v += double{m.sp_qi(sb, kk)} + m.ft_qpnd(sb, kk) + m.ft_qsw(sb, kk);
  return v;
}

void practices_day(Model& m, void* context) {
  RunTotals& t = *static_cast<RunTotals*>(context);
  const int sb = m.inum1;
  PracticeWater& w = t.subbasin[sb];
  if (w.stored_before < 0) w.stored_before = stored(m, sb);
  subbasin_command(m);
  w.stored_after = stored(m, sb);

  // The runoff taken and given back, depths over the subbasin.
  const double sub_m3_per_mm = double{m.sub_fr(sb)} * m.da_ha * 10;
  for (int k = 1; k <= m.nstep; ++k) {
    w.taken += (double{m.sf_totalflw(1, k)} + m.ri_totalflw(1, k)) * sub_m3_per_mm;
    w.returned += (double{m.sf_totalflw(2, k)} + m.ri_totalflw(2, k)) * sub_m3_per_mm;
  }

  // The recharge goes below the soil of every HRU of the subbasin the next day.
  const int first = m.hru1(sb), last = m.hru1(sb) + m.hrutot(sb) - 1;
  double land_km = 0;
  for (int j = first; j <= last; ++j) land_km += m.hru_km(j);
  w.recharge += double{m.bmp_recharge(sb)} * land_km * 1000;

  // What the irrigated HRU's soil received: the steps' depths over its
  // pervious part, kept after its day when it is the subbasin's last HRU.
  for (int j = first; j <= last; ++j) {
    if (m.ri_luflg(j) != 1) continue;
    ++w.irrigated_hrus;
    ASSERT_EQ(j, last) << "only the subbasin's last HRU's irrigation is there to read";
    double depth = 0;
    for (int k = 1; k <= m.nstep; ++k) depth += m.irmmdt(k);
    w.irrigation += depth * (1 - m.fimp(m.urblu(j))) * m.hru_km(j) * 1000;
  }

  // No practice evaporates more than its potential rate over its whole
  // surface all day (the basin's rate of the day is left in ri_qloss).
  for (int kk = 1; kk <= m.num_ri(sb); ++kk) w.most_evaporation += double{m.ri_qloss(kk, 1)} * m.nstep;
  for (int kk = 1; kk <= m.num_sf(sb); ++kk)
    w.most_evaporation += double{m.sub_etday(sb)} * (double{m.sp_sa(sb, kk)} + m.ft_sa(sb, kk)) / 1000;
}

// The water pumped (m3) of the records of "bmp-ri.out".
void read_pumping(Model& m, RunTotals& t) {
  m.io.bmp_ri.close();
  std::istringstream s(slurp("bmp-ri.out"));
  for (std::string l; std::getline(s, l);) {
    if (l.size() != 102 || l.substr(0, 6) < "  2000" || l.substr(0, 6) > "  2100") continue;
    t.pumped += std::stod(l.substr(54, 12));
    t.pumping_records += std::stod(l.substr(54, 12)) > 0;
  }
}

TEST(UrbanPracticesBalance, SubDailyExamplesPracticesGiveBackWhatTheyTook) {
  RunTotals t;
  simulate_edited_example(
      "practice_balance", "small_watershed_subdaily", {},
      [&](CommandRoutines& r) {
        r.subbasin = practices_day;
        r.context = &t;
      },
      {}, [&](Model& m) { read_pumping(m, t); });

  ASSERT_EQ(t.subbasin.size(), 3u);
  for (const auto& [sb, w] : t.subbasin) {
    SCOPED_TRACE(testing::Message() << "subbasin " << sb);
    if (sb != 2) {
      EXPECT_EQ(w.taken, 0);  // only subbasin 2 has practices
      EXPECT_EQ(w.irrigated_hrus, 0);
      continue;
    }
    ASSERT_GT(w.taken, 1e5);
    ASSERT_GT(w.returned, 0);
    ASSERT_GT(w.recharge, 0);
    ASSERT_GT(w.irrigated_hrus, 0);
    // The HRU receives the water pumped, through the update of July 2002.
    ASSERT_GT(t.pumping_records, 100);
    EXPECT_NEAR(w.irrigation, t.pumped, 1e-4 * t.pumped + 1);
    // Their evaporation is what they took less what they gave back and
    // hold more: never below nothing, never above its potential.
    const double evaporation =
        w.taken - w.returned - w.recharge - w.irrigation - (w.stored_after - w.stored_before);
    EXPECT_GE(evaporation, -1e-4 * w.taken) << "taken " << w.taken << ", returned " << w.returned
                                            << ", recharge " << w.recharge << ", irrigation " << w.irrigation;
    EXPECT_LE(evaporation, w.most_evaporation);
  }
}

}  // namespace
}  // namespace ws

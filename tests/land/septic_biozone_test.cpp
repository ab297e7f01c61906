// The septic biozone: a system that grows its biomass, clogs, fails,
// fails for its set days of surfacing effluent and is restored, with its
// daily lines in "septic.out"; the decay bounds; a biozone in the bottom
// layer; the effluent spread over the drain fields' share of the HRU.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_helpers.h"
#include "land/hru_chain.h"
#include "land/hydrology_fixture.h"
#include "land/land_fixture.h"
#include "land/soil/soil.h"

namespace ws {
namespace {

// One HRU of 100 ha with a 20 mm biozone (layer 2, 500 to 520 mm) above a
// deep layer, fed each day with the effluent of a conventional tank
// (5.675 mm a day over the HRU), in a printed year.
std::unique_ptr<Model> septic_model(int layers = 3) {
  auto m = land_model(1, 0, layers);
  const int j = 1;
  m->sol_nly(j) = layers;
  m->hru_dafr(j) = 1;
  m->curyr = 2;
  m->nyskip = 1;
  set_biozone(*m, j);
  m->isep_opt(j) = 1;
  m->isep_typ(j) = 1;
  m->i_sep(j) = 2;
  m->isep_iyr(j) = 2001;
  m->qstemm(j) = 5.675f;
  m->sptbodconcs(1) = 155;
  m->spttssconcs(1) = 70;
  m->sptfcolis(1) = 1e6f;
  m->sptno3concs(1) = 0.2f;
  m->sptno2concs(1) = 0.05f;
  m->sptnh4concs(1) = 60;
  m->sptorgnconcs(1) = 11.75f;
  m->sptorgps(1) = 10;
  m->sptminps(1) = 8.5f;
  const float z[] = {500, 520, 1500};
  for (int l = 1; l <= layers; ++l) {
    m->sol_z(l, j) = z[l - 1];
    m->sol_por(l, j) = 0.45f;
    m->sol_wp(l, j) = 0.1f;
    m->sol_up(l, j) = 0.3f;
    m->sol_tmp(l, j) = 15;
    const float thick = z[l - 1] - (l > 1 ? z[l - 2] : 0);
    m->sol_ul(l, j) = 0.35f * thick;
    m->sol_fc(l, j) = 0.2f * thick;
    m->sol_st(l, j) = 0.25f * thick;
    m->sol_solp(l, j) = 5;
    m->sol_actp(l, j) = 20;
  }
  return m;
}

// The part of the percolation step that feeds the biozone: the day's
// effluent with its ammonium, phosphorus and BOD, and the water through it.
void feed(Model& m) {
  const int j = 1, k = m.i_sep(j);
  const real xx = septic_inflow(m, j) / 100;
  m.sol_nh3(k, j) += m.sptnh4concs(1) * xx;
  m.sol_no3(k, j) += (m.sptno3concs(1) + m.sptno2concs(1)) * xx;
  m.sol_solp(k, j) += m.sptminps(1) * xx;
  m.bio_bod(j) += m.sptbodconcs(1) * xx;
  m.sol_prk(k - 1, j) = 2;
  m.bz_perc(j) = m.isep_opt(j) == 1 ? 4.0f : 0.0f;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST(SepticBiozone, ClogsFailsAndIsRestored) {
  ScratchDir dir("septic_biozone");
  auto m = septic_model();
  Model& s = *m;
  s.isep_tfail(1) = 10;
  s.bio_bd(1) = 50;  // a light biomass and its plaque fill the pores within months
  s.io.septic_out.open((dir.path / "septic.out").string());

  int failed_on = 0, restored_on = 0, active_days = 0;
  real gap_before_failure = 0;
  for (int day = 1; day <= 2000 && restored_on == 0; ++day) {
    s.iida = (day - 1) % 365 + 1;
    s.i = s.iida;
    s.precipday = 1;
    feed(s);
    const bool was_failing = s.isep_opt(1) == 2;
    // The saturation-excess step starts the count when a failing system's
    // effluent first surfaces: here on its first failing day.
    if (was_failing && s.sep_tsincefail(1) == 0 && day == failed_on + 1) s.sep_tsincefail(1) = 1;
    if (!was_failing) gap_before_failure = s.sol_ul(2, 1) - s.sol_fc(2, 1);
    biozone(s);
    if (!was_failing) {
      ++active_days;
      EXPECT_GE(s.rbiom(1), 1e-6f);
      EXPECT_GE(s.plqm(1), 0);
      if (s.isep_opt(1) == 2) {
        failed_on = day;
        // Field capacity has met saturation.
        EXPECT_EQ(s.sol_ul(2, 1), s.sol_fc(2, 1));
        EXPECT_NEAR(s.failyr(1), s.iida / 365.0 + s.curyr - 1, 1e-5);
      }
    } else if (s.isep_opt(1) == 1) {
      restored_on = day;
    }
  }
  ASSERT_GT(failed_on, 10) << "the biozone clogs over time, not at once";
  EXPECT_GT(gap_before_failure, 0);
  // The surfacing sets the counter to 1 on the first failing day and each
  // failing day's call adds 1 before the test: the call that brings it to
  // 10 is on the ninth failing day.
  EXPECT_EQ(restored_on, failed_on + 9);
  EXPECT_EQ(s.sep_tsincefail(1), 0);
  EXPECT_EQ(s.biom(1), 0);
  EXPECT_EQ(s.plqm(1), 0);
  EXPECT_EQ(s.sol_nh3(2, 1), 0);
  EXPECT_FLOAT_EQ(s.sol_ul(2, 1), (0.45f - 0.1f) * 20);
  EXPECT_FLOAT_EQ(s.sol_fc(2, 1), (0.3f - 0.1f) * 20);

  // The restored system takes up its work again the next day.
  feed(s);
  biozone(s);
  EXPECT_GT(s.biom(1), 0);
  ++active_days;

  s.io.septic_out.close();
  const auto lines = lines_of(slurp(dir.path / "septic.out"));
  // One line a working day (the day of failure included), none while failing.
  ASSERT_EQ(static_cast<int>(lines.size()), active_days);
  for (const auto& l : lines) ASSERT_EQ(l.size(), 15u + 17 * 15) << l;
  // The first line: HRU, year, day, then the day's values.
  EXPECT_EQ(lines[0].substr(0, 15), "    1 2001    1");
  double precip = 0, nh3_start = 0, nh3_again = 0;
  std::sscanf(lines[0].c_str() + 15, "%lf", &precip);
  std::sscanf(lines[0].c_str() + 15 + 5 * 15, "%lf", &nh3_start);
  std::sscanf(lines[0].c_str() + 15 + 6 * 15, "%lf", &nh3_again);
  EXPECT_DOUBLE_EQ(precip, 1);
  EXPECT_DOUBLE_EQ(nh3_start, nh3_again);
  EXPECT_NE(lines[0].find("E+"), std::string::npos);
}

// The restored biozone starts without humus nitrogen under every
// soil-carbon model: the pool the model turns over is emptied, not only
// the static humus pool that carbon models 1 and 2 overwrite from their
// own; the fresh organic nitrogen stays.
TEST(SepticBiozone, RestorationEmptiesTheHumusNitrogenOfTheCarbonModel) {
  for (int czenk : {0, 1, 2}) {
    SCOPED_TRACE("carbon model " + std::to_string(czenk));
    auto m = septic_model();
    Model& s = *m;
    s.czenk = czenk;
    s.isep_opt(1) = 2;
    s.isep_tfail(1) = 3;
    s.sep_tsincefail(1) = 2;
    for (int l = 1; l <= 3; ++l) {
      s.sol_bd(l, 1) = 1.5f;
      s.sol_orgn(l, 1) = 50;
      s.sol_fon(l, 1) = 3;
      s.sol_n(l, 1) = 0.1f;
      s.sol_hpn(l, 1) = 40;
      s.sol_lmn(l, 1) = 2;
      s.sol_lsn(l, 1) = 1;
    }
    biozone(s);
    ASSERT_EQ(s.isep_opt(1), 1);
    EXPECT_EQ(s.sol_orgn(2, 1), 0);
    EXPECT_EQ(s.sol_n(2, 1), czenk == 1 ? 0.0f : 0.1f);
    EXPECT_EQ(s.sol_hpn(2, 1), czenk == 2 ? 0.0f : 40.0f);
    EXPECT_FLOAT_EQ(s.sol_fon(2, 1), 3);
    EXPECT_FLOAT_EQ(s.sol_lmn(2, 1), 2);
    // Only the biozone layer.
    EXPECT_FLOAT_EQ(s.sol_orgn(1, 1), 50);
    EXPECT_FLOAT_EQ(s.sol_n(3, 1), 0.1f);
    EXPECT_FLOAT_EQ(s.sol_hpn(3, 1), 40);
  }
}

TEST(SepticBiozone, FailingSystemWithoutSurfacingStaysFailing) {
  auto m = septic_model();
  m->isep_opt(1) = 2;
  m->sep_tsincefail(1) = 0;
  m->isep_tfail(1) = 3;
  for (int d = 0; d < 20; ++d) biozone(*m);
  EXPECT_EQ(m->isep_opt(1), 2);
  EXPECT_EQ(m->sep_tsincefail(1), 0);
}

TEST(SepticBiozone, BodDecayLevelsOffAtItsValueAtFour) {
  // BOD decay argument coeff_bod_dc x biomass density: a density of 5/9.33
  // gives 5, decayed by 0.98168..., not by 1 - exp(-5).
  auto m = septic_model();
  const double density = 5 / 9.33;
  m->biom(1) = static_cast<real>(density * 20 * 10 * 0.45);
  m->bio_bod(1) = 10;
  m->bz_perc(1) = 0;
  m->sol_prk(1, 1) = 0;
  const double hvol = (0 + m->sol_st(2, 1) + m->qstemm(1)) * 100 * 10;
  const double bodi = 10 * 100 / hvol * 1000;
  const double st = m->sol_st(2, 1);
  biozone(*m);
  EXPECT_NEAR(m->bio_bod(1), 10 * st * bodi * (1 - 0.9816843611112658) / 1000, 1e-6);
}

TEST(SepticBiozone, ABottomLayerBiozoneSendsItsLeachingOutOfTheProfile) {
  auto m = septic_model(2);
  m->sol_nh3(2, 1) = 50;
  m->bz_perc(1) = 10;
  m->sol_prk(1, 1) = 2;
  m->percn(1) = 0;
  const double n0 = static_cast<double>(m->sol_nh3(2, 1)) + m->sol_no3(2, 1);
  biozone(*m);
  // The ammonium moved down left with the percolation; only
  // denitrification removed nitrogen otherwise.
  EXPECT_GT(m->percn(1), 0);
  EXPECT_NEAR(m->sol_nh3(2, 1) + m->sol_no3(2, 1) + m->percn(1), n0 - m->wdntl, 1e-4);
  EXPECT_GE(m->sol_solp(2, 1), 0);
}

TEST(SepticBiozone, EffluentSpreadsOverTheDrainFieldsShareOfTheHru) {
  auto m = septic_model();
  // 2 systems per hectare with 100 m2 fields each: 2% of the HRU.
  m->sep_den(1) = 2;
  m->bz_area(1) = 100;
  EXPECT_FLOAT_EQ(septic_inflow(*m, 1), 5.675f * 0.02f);
  // Fields covering more than the HRU are the whole HRU.
  m->bz_area(1) = 8000;
  EXPECT_FLOAT_EQ(septic_inflow(*m, 1), 5.675f);
  // Without a density the field is the HRU.
  m->sep_den(1) = 0;
  EXPECT_FLOAT_EQ(septic_inflow(*m, 1), 5.675f);

  // The day's effluent loads reach the watershed sums, in or out of the
  // printed years.
  m->sep_den(1) = 2;
  m->bz_area(1) = 100;
  m->curyr = 1;
  m->nyskip = 1;
  m->wshd_sepnh3 = 0;
  biozone(*m);
  EXPECT_NEAR(m->wshd_sepnh3, 60 * 5.675 * 0.02 / 100, 1e-6);
}

}  // namespace
}  // namespace ws

// Scheduled conservation practices: each of the ten changes its HRU's
// values on its day, the practices of one day in list order, a practice
// of a later year waiting for its day, a practice dated in the past left
// behind, and a plant update naming no plant.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "e2e/run_helpers.h"
#include "land/hru_chain.h"
#include "land/land.h"
#include "plants_fixture.h"

namespace ws {
namespace {

// Puts practice k of HRU 1 on day d of year y with code c.
void date_practice(Model& m, int k, int d, int y, int c) {
  m.iopday(k, 1) = d;
  m.iopyr(k, 1) = y;
  m.mgt_ops(k, 1) = c;
}

// The HRU's day as the land phase starts it.
void day(Model& m, int d, int y = 2001) {
  m.iida = d;
  m.iyr = y;
  schedule_ops(m);
}

std::unique_ptr<Model> field() {
  auto m = plant_model();
  Model& s = *m;
  s.hru_slp(1) = 0.05f;
  s.slsubbsn(1) = 50;
  s.usle_k(1) = 0.3f;
  s.usle_p(1) = 0.8f;
  s.usle_mult(1) = 2;
  s.sol_rock(1, 1) = 1;
  s.tconc(1) = 2;
  s.t_ov(1) = 0.5f;
  curno(s, 80, 1);
  return m;
}

TEST(ConservationPractices, EachPracticeChangesItsHruValuesOnItsDay) {
  struct Case {
    const char* name;
    int code;
    std::function<void(Model&)> set;    // the practice's parameters, slot 1
    std::function<void(Model&)> check;  // the HRU once it applied
  };
  const Case cases[] = {
      {"terrace", 1,
       [](Model& m) {
         m.terr_sl(1, 1) = 20;
         m.terr_p(1, 1) = 0.5f;
         m.terr_cn(1, 1) = 70;
       },
       [](Model& m) {
         const double s = 0.05, xm = 0.6 * (1 - std::exp(-35.835 * s)), a = std::sin(std::atan(s));
         const double ls = std::pow(20 / 22.128, xm) * (65.41 * a * a + 4.56 * a + 0.065);
         EXPECT_NEAR(m.usle_ls(1), ls, 1e-5 * ls);
         EXPECT_NEAR(m.usle_mult(1), 0.3 * 0.5 * ls * 11.8, 1e-5);
         EXPECT_FLOAT_EQ(m.cn2(1), 70);
       }},
      {"tile drain", 2,
       [](Model& m) {
         m.drain_d(1, 1) = 500;
         m.drain_t(1, 1) = 24;
         m.drain_g(1, 1) = 48;
         m.drain_idep(1, 1) = 1500;
       },
       [](Model& m) {
         EXPECT_EQ(m.ddrain(1), 500);
         EXPECT_EQ(m.tdrain(1), 24);
         EXPECT_EQ(m.gdrain(1), 48);
         EXPECT_EQ(m.dep_imp(1), 1500);
         EXPECT_EQ(m.ldrain(1), 3);  // the layer from 300 to 1000 mm
         EXPECT_FLOAT_EQ(m.tile_ttime(1), 1 - std::exp(-0.5f));
       }},
      {"contour", 3,
       [](Model& m) {
         m.cont_p(1, 1) = 0.4f;
         m.cont_cn(1, 1) = 75;
       },
       [](Model& m) {
         EXPECT_FLOAT_EQ(m.usle_mult(1), 1);
         EXPECT_FLOAT_EQ(m.cn2(1), 75);
       }},
      {"filter strip, values out of range", 4,
       [](Model& m) {
         m.filter_i(1, 1) = 1;
         m.filter_ratio(1, 1) = 400;
         m.filter_con(1, 1) = 0.05f;
         m.filter_ch(1, 1) = 1.2f;
       },
       [](Model& m) {
         EXPECT_EQ(m.vfsi(1), 1);
         EXPECT_EQ(m.vfsratio(1), 300);
         EXPECT_FLOAT_EQ(m.vfscon(1), 0.1f);
         EXPECT_FLOAT_EQ(m.vfsch(1), 0.95f);
       }},
      {"strip cropping", 5,
       [](Model& m) {
         m.strip_cn(1, 1) = 72;
         m.strip_p(1, 1) = 0.4f;
         m.strip_n(1, 1) = 0.1f;
       },
       [](Model& m) {
         EXPECT_FLOAT_EQ(m.cn2(1), 72);
         EXPECT_FLOAT_EQ(m.usle_mult(1), 1);
         EXPECT_NEAR(m.tconc(1), 2 + 0.0556 * std::pow(5.0, 0.6) / std::pow(0.05, 0.3) - 0.5, 1e-5);
         EXPECT_EQ(m.t_ov(1), 0.5f);
       }},
      {"fire", 6, [](Model& m) { m.fire_cn(1, 1) = 85; }, [](Model& m) { EXPECT_FLOAT_EQ(m.cn2(1), 85); }},
      {"grassed waterway", 7,
       [](Model& m) {
         m.gwati(1, 1) = 1;
         m.gwatn(1, 1) = 0.35f;
         m.gwatl(1, 1) = 0.5f;
         m.gwatw(1, 1) = 6;
         m.gwatd(1, 1) = 0.2f;
         m.gwats(1, 1) = 0.02f;
         m.gwatspcon(1, 1) = 0.005f;
       },
       [](Model& m) {
         EXPECT_EQ(m.grwat_i(1), 1);
         EXPECT_FLOAT_EQ(m.grwat_n(1), 0.35f);
         EXPECT_FLOAT_EQ(m.grwat_l(1), 0.5f);
         EXPECT_FLOAT_EQ(m.grwat_w(1), 6);
         EXPECT_FLOAT_EQ(m.grwat_d(1), 0.2f);
         EXPECT_FLOAT_EQ(m.grwat_s(1), 0.02f);
         EXPECT_FLOAT_EQ(m.grwat_spcon(1), 0.005f);
         EXPECT_NEAR(m.tc_gwat(1), 0.62 * 0.5 * std::pow(0.35, 0.6) / std::pow(0.02, 0.375) + 0.5, 1e-5);
         // The channel's cross-section: bottom width 6 - 2 x 8 x 0.2 m.
         EXPECT_NEAR(m.wat_phi(6, 1), 2.8, 1e-5);
         EXPECT_GT(m.wat_phi(5, 1), 0);
       }},
      {"plant update", 8,
       [](Model& m) {
         m.cropno_upd(1, 1) = kBean;
         m.laimx_upd(1, 1) = 4;
         m.hi_upd(1, 1) = 0.4f;
       },
       [](Model& m) {
         EXPECT_FLOAT_EQ(m.blai(kBean), 4);
         EXPECT_FLOAT_EQ(m.hvsti(kBean), 0.4f);
         EXPECT_FLOAT_EQ(m.blai(kCorn), 6);
       }},
      {"residue management", 9,
       [](Model& m) {
         m.so_res_flag(1, 1) = 1;
         m.so_res(1, 1) = 500;
       },
       [](Model& m) { EXPECT_EQ(m.min_res(1), 500); }},
      {"generic practice", 10,
       [](Model& m) {
         m.ro_bmp_flag(1, 1) = 1;
         m.ro_bmp_sed(1, 1) = 50;
         m.ro_bmp_pp(1, 1) = 40;
         m.ro_bmp_sp(1, 1) = 30;
         m.ro_bmp_pn(1, 1) = 20;
         m.ro_bmp_sn(1, 1) = 10;
         m.ro_bmp_bac(1, 1) = 90;
       },
       [](Model& m) {
         EXPECT_EQ(m.bmp_flag(1), 1);
         EXPECT_EQ(m.bmp_sed(1), 50);
         EXPECT_EQ(m.bmp_pp(1), 40);
         EXPECT_EQ(m.bmp_sp(1), 30);
         EXPECT_EQ(m.bmp_pn(1), 20);
         EXPECT_EQ(m.bmp_sn(1), 10);
         EXPECT_EQ(m.bmp_bac(1), 90);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = field();
    date_practice(*m, 1, 150, 2001, c.code);
    c.set(*m);
    m->min_res(1) = 10;
    day(*m, 149);
    EXPECT_EQ(m->ioper(1), 1);
    EXPECT_FLOAT_EQ(m->cn2(1), 80);
    EXPECT_FLOAT_EQ(m->usle_mult(1), 2);
    day(*m, 150);
    EXPECT_EQ(m->ioper(1), 2);
    c.check(*m);
  }
}

TEST(ConservationPractices, PracticesThatUndoOrLeaveValues) {
  auto m = field();
  // A tile drain below the profile keeps the drained layer; a generic
  // practice switched off clears the removals; residue management without
  // its switch clears the minimum residue.
  m->ldrain(1) = 2;
  date_practice(*m, 1, 150, 2001, 2);
  m->drain_d(1, 1) = 1500;
  m->drain_g(1, 1) = 0.005f;
  date_practice(*m, 2, 150, 2001, 10);
  m->bmp_flag(1) = 1;
  m->bmp_sed(1) = 50;
  date_practice(*m, 3, 150, 2001, 9);
  m->min_res(1) = 10;
  // A waterway no wider than 2 m is 3/64 of its width deep.
  date_practice(*m, 4, 150, 2001, 7);
  m->gwatw(4, 1) = 1.6f;
  m->gwatd(4, 1) = 0.5f;
  m->gwatn(4, 1) = 0.35f;
  m->gwatl(4, 1) = 0.2f;
  m->gwats(4, 1) = 0.01f;
  day(*m, 150);
  EXPECT_EQ(m->ioper(1), 5);
  EXPECT_EQ(m->ldrain(1), 2);
  EXPECT_EQ(m->tile_ttime(1), 0);  // a lag too short to spread the release
  EXPECT_EQ(m->bmp_flag(1), 0);
  EXPECT_EQ(m->bmp_sed(1), 0);
  EXPECT_EQ(m->min_res(1), 0);
  EXPECT_FLOAT_EQ(m->grwat_d(1), 0.075f);
}

TEST(ConservationPractices, ContouringTwiceAppliesItsFactorTwice) {
  auto m = field();
  for (int k = 1; k <= 2; ++k) {
    date_practice(*m, k, 150 + k, 2001, 3);
    m->cont_p(k, 1) = 0.4f;
    m->cont_cn(k, 1) = 75;
  }
  day(*m, 151);
  day(*m, 152);
  EXPECT_FLOAT_EQ(m->usle_mult(1), 2 * 0.5f * 0.5f);
}

TEST(ConservationPractices, TheListIsTakenInOrderByYearAndDay) {
  auto m = field();
  date_practice(*m, 1, 150, 2002, 6);  // next year's fire
  m->fire_cn(1, 1) = 85;
  date_practice(*m, 2, 150, 2002, 9);  // and the same day's residue practice
  m->so_res_flag(2, 1) = 1;
  m->so_res(2, 1) = 300;
  date_practice(*m, 3, 200, 2002, 6);  // a later fire
  m->fire_cn(3, 1) = 90;

  day(*m, 150, 2001);  // the day matches, the year does not: the practices wait
  EXPECT_EQ(m->ioper(1), 1);
  EXPECT_FLOAT_EQ(m->cn2(1), 80);
  day(*m, 200, 2001);
  EXPECT_EQ(m->ioper(1), 1);
  day(*m, 150, 2002);
  EXPECT_EQ(m->ioper(1), 3);
  EXPECT_FLOAT_EQ(m->cn2(1), 85);
  EXPECT_EQ(m->min_res(1), 300);
  day(*m, 200, 2002);
  EXPECT_EQ(m->ioper(1), 4);
  EXPECT_FLOAT_EQ(m->cn2(1), 90);
  day(*m, 201, 2002);  // past the last practice nothing more happens
  EXPECT_EQ(m->ioper(1), 4);
}

TEST(ConservationPractices, APracticeDatedBeforeTheRunIsLeftBehindWithAWarning) {
  ScratchDir dir("ops_past");
  auto m = field();
  m->io.screen.open((dir.path / "screen.txt").string());
  date_practice(*m, 1, 150, 1995, 6);  // before the simulated years
  m->fire_cn(1, 1) = 60;
  date_practice(*m, 2, 20, 2001, 6);  // earlier in the first year
  m->fire_cn(2, 1) = 65;
  date_practice(*m, 3, 150, 2001, 6);
  m->fire_cn(3, 1) = 85;
  date_practice(*m, 4, 160, 2001, 8);  // an update of a plant the database does not hold
  m->cropno_upd(4, 1) = 9;
  date_practice(*m, 5, 160, 2001, 9);
  m->so_res_flag(5, 1) = 1;
  m->so_res(5, 1) = 200;

  day(*m, 100);
  EXPECT_EQ(m->ioper(1), 3);
  EXPECT_FLOAT_EQ(m->cn2(1), 80);
  day(*m, 150);
  EXPECT_EQ(m->ioper(1), 4);
  EXPECT_FLOAT_EQ(m->cn2(1), 85);
  day(*m, 160);
  EXPECT_EQ(m->ioper(1), 6);
  EXPECT_EQ(m->min_res(1), 200);

  m->io.screen.flush();
  const std::string screen = slurp(dir.path / "screen.txt");
  EXPECT_NE(screen.find("HRU 1, year 2001, day 100: conservation practice 1 (code 6) is dated day 150 of 1995, "
                        "which has passed; not done"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("conservation practice 2 (code 6) is dated day 20 of 2001"), std::string::npos) << screen;
  EXPECT_NE(screen.find("day 160: conservation practice 4 (code 8) updates plant number 9, which the database "
                        "does not hold; not done"),
            std::string::npos)
      << screen;
}

}  // namespace
}  // namespace ws

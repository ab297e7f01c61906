// Urban loads: storm loads from the regression equations, the daily and
// step-by-step build-up and wash-off of curb dirt against their formulas
// on a 100 ha HRU, and the concentration limits of an HRU's loads.
#include <gtest/gtest.h>

#include <cmath>

#include "land/hru_chain.h"
#include "land/land_fixture.h"
#include "land/plants/plants.h"

namespace ws {
namespace {

// Loads of HRU 1 before the urban step (t and kg/ha).
struct Loads {
  double sed = 2, san = 0.4, sil = 1, cla = 0.3, sag = 0.2, lag = 0.1;
  double no3 = 0.5, orgn = 1.5, orgp = 0.4, solp = 0.1;
};

void set_loads(Model& m, const Loads& l) {
  m.sedyld(1) = static_cast<real>(l.sed);
  m.sanyld(1) = static_cast<real>(l.san);
  m.silyld(1) = static_cast<real>(l.sil);
  m.clayld(1) = static_cast<real>(l.cla);
  m.sagyld(1) = static_cast<real>(l.sag);
  m.lagyld(1) = static_cast<real>(l.lag);
  m.surqno3(1) = static_cast<real>(l.no3);
  m.sedorgn(1) = static_cast<real>(l.orgn);
  m.sedorgp(1) = static_cast<real>(l.orgp);
  m.surqsolp(1) = static_cast<real>(l.solp);
}

void expect_loads(const Model& m, const Loads& l) {
  auto near = [](double got, double want) { EXPECT_NEAR(got, want, 1e-5 * std::fabs(want) + 1e-7); };
  near(m.sedyld(1), l.sed);
  near(m.sanyld(1), l.san);
  near(m.silyld(1), l.sil);
  near(m.clayld(1), l.cla);
  near(m.sagyld(1), l.sag);
  near(m.lagyld(1), l.lag);
  near(m.surqno3(1), l.no3);
  near(m.sedorgn(1), l.orgn);
  near(m.sedorgp(1), l.orgp);
  near(m.surqsolp(1), l.solp);
}

constexpr double kFimp = 0.4, kDirtMax = 200, kHalf = 4, kWashCoef = 0.18, kCurbs = 0.2;
constexpr double kTn = 550, kTp = 223, kNo3 = 7.2;

// One HRU of 100 ha of urban land type 1, 40 % impervious.
std::unique_ptr<Model> town(int method, int steps = 0) {
  auto m = land_model(1, steps);
  m->urblu(1) = 1;
  m->iurban(1) = method;
  m->fimp(1) = static_cast<real>(kFimp);
  m->dirtmx(1) = static_cast<real>(kDirtMax);
  m->thalf(1) = static_cast<real>(kHalf);
  m->urbcoef(1) = static_cast<real>(kWashCoef);
  m->curbden(1) = static_cast<real>(kCurbs);
  m->tnconc(1) = static_cast<real>(kTn);
  m->tpconc(1) = static_cast<real>(kTp);
  m->tno3conc(1) = static_cast<real>(kNo3);
  m->ireg(1) = 2;
  m->twash(1) = 6;
  set_loads(*m, {});
  return m;
}

// Loads after the impervious share f took the washed-off solids sus
// (kg/ha), t of them as sediment (t).
Loads blended(double sus, bool sediment) {
  const Loads l;
  const double f = kFimp, g = 1 - f, t = 0.001 * sus * 100 * f;
  const double tno3 = sus * kNo3 / 1e6, tn = sus * kTn / 1e6, tp = sus * kTp / 1e6;
  Loads r = l;
  if (sediment) {
    r.sed = g * l.sed + t;
    r.sil = g * l.sil + t;
    r.san = g * l.san, r.cla = g * l.cla, r.sag = g * l.sag, r.lag = g * l.lag;
  }
  r.no3 = l.no3 * g + tno3 * f;
  r.orgn = (tn - tno3) * f + l.orgn * g;
  r.orgp = 0.75 * tp * f + l.orgp * g;
  r.solp = 0.25 * tp * f + l.solp * g;
  return r;
}

TEST(UrbanLoads, RegressionStormLoadsReplaceTheImperviousShare) {
  auto m = town(1);
  m->precipday = 20;
  m->surfq(1) = 5;
  urban(*m);
  // Region 2: solids, nitrogen and phosphorus of a 20 mm storm (kg).
  auto load = [](double b1, double b2, double b3, double b4, double b5) {
    return b1 * std::pow(20 / 25.4, b2) * std::pow(kFimp * 1 / 2.589, b3) * std::pow(100 * kFimp + 1, b4) * b5 /
           2.205;
  };
  const double s = load(812, 1.236, 0.436, 0.202, 1.938);
  const double n = load(4.04, 0.936, 0.937, 0.692, 1.373);
  const double p = load(0.697, 1.008, 0.628, 0.469, 1.79);
  EXPECT_NEAR(regres(*m, 2), s, 1e-5 * s);
  EXPECT_NEAR(regres(*m, 1), load(151, 0.823, 0.726, 0.564, 1.451), 1e-3);
  EXPECT_EQ(regres(*m, 5), 0);
  const Loads l;
  const double f = kFimp, g = 1 - f;
  Loads want = l;
  want.sed = l.sed * g + 0.001 * s * f;
  want.sil = l.sil * g + 0.001 * s * f;
  want.san = l.san * g, want.cla = l.cla * g, want.sag = l.sag * g, want.lag = l.lag * g;
  want.orgn = 0.7 * n / 100 * f + l.orgn * g;
  want.no3 = 0.3 * n / 100 * f + l.no3 * g;
  want.orgp = 0.75 * p / 100 * f + l.orgp * g;
  want.solp = 0.25 * p / 100 * f + l.solp * g;
  expect_loads(*m, want);
}

TEST(UrbanLoads, NoStormLoadsWithoutRainAndRunoff) {
  for (auto [rain, runoff] : {std::pair{0.1f, 5.0f}, std::pair{20.0f, 0.1f}}) {
    auto m = town(1);
    m->precipday = rain;
    m->surfq(1) = runoff;
    urban(*m);
    expect_loads(*m, {});
  }
}

TEST(UrbanLoads, DailyBuildUpAndWashOff) {
  auto m = town(2);
  m->surfq(1) = 5;
  m->peakr = 0.2f;
  m->al5 = 0.3f;
  m->tconc(1) = 1;
  urban(*m);
  const double durf = 4.605 / (-2 * std::log(1 - 0.3));
  const double xx = 3.6 * 0.2 / 1 * kWashCoef * (durf + 1);
  const double dirto = kDirtMax * 6 / (6 + kHalf);
  const double dirt = dirto * std::exp(-xx);
  expect_loads(*m, blended(kCurbs * (dirto - dirt), true));
  // The dirt left is what dirt_built_up would gather in twash days.
  EXPECT_NEAR(m->twash(1), kHalf * dirt / (kDirtMax - dirt), 1e-5);

  // A dry day builds up for one more day and washes nothing.
  const real twash = m->twash(1);
  set_loads(*m, {});
  m->surfq(1) = 0.1f;
  urban(*m);
  EXPECT_FLOAT_EQ(m->twash(1), twash + 1);
  expect_loads(*m, {});
}

TEST(UrbanLoads, DailyWashOffWithoutARainShareLastsADay) {
  auto m = town(2);
  m->surfq(1) = 5;
  m->peakr = 0.05f;
  m->al5 = 0;
  urban(*m);
  EXPECT_FLOAT_EQ(m->al5, 1e-6f);
  const double xx = 3.6 * 0.05 * kWashCoef * 24;
  const double dirto = kDirtMax * 6 / (6 + kHalf);
  expect_loads(*m, blended(kCurbs * dirto * (1 - std::exp(-xx)), true));
}

TEST(UrbanLoads, AStormThatWashesAllDirtRestartsTheBuildUp) {
  auto m = town(2);
  m->surfq(1) = 50;
  m->peakr = 30;  // far beyond the 24 the remaining fraction allows
  m->al5 = 0.5f;
  urban(*m);
  EXPECT_EQ(m->twash(1), 0);
  const double dirto = kDirtMax * 6 / (6 + kHalf);
  expect_loads(*m, blended(kCurbs * (dirto - dirto * std::exp(-24.0)), true));
}

TEST(UrbanLoads, StepByStepWashOff) {
  auto m = town(2, 4);  // steps of 6 h
  m->surfq(1) = 3;
  const real runoff[4] = {0, 2, 0.001f, 1};
  for (int k = 1; k <= 4; ++k) m->ubnrunoff(k) = runoff[k - 1];
  urbanhr(*m);

  double twash = 6, solids = 0;
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    const double qdt = runoff[k - 1] * 60.0 / 360;
    if (qdt > 0.025) {
      const double dirto = kDirtMax * twash / (twash + kHalf);
      const double dirt = dirto * std::exp(-qdt * kWashCoef * 6);
      twash = kHalf * dirt / (kDirtMax - dirt);
      const double sus = kCurbs * (dirto - dirt);
      solids += sus;
      EXPECT_NEAR(m->ubntss(k), 0.001 * sus * 100 * kFimp, 1e-6);
    } else {
      twash += 360.0 / 1440;
      EXPECT_EQ(m->ubntss(k), 0);
    }
  }
  EXPECT_NEAR(m->twash(1), twash, 1e-5);
  // The nutrients of both washing steps replace the impervious share once;
  // the sediment is carried by the steps.
  expect_loads(*m, blended(solids, false));
}

TEST(UrbanLoads, StepsWithoutUrbanMethodChangeNothing) {
  auto m = town(0, 4);
  m->surfq(1) = 3;
  m->ubnrunoff(2) = 2;
  urbanhr(*m);
  EXPECT_EQ(m->twash(1), 6);
  EXPECT_EQ(m->ubntss(2), 0);
  expect_loads(*m, {});
}

TEST(UrbanLoads, ConcentrationLimitsCapEachGroupAsAWhole) {
  // A day of 10 mm water yield: 1 kg/ha is 10 mg/L.
  struct Limits {
    real sed, soln, solp, orgn, orgp;
  };
  struct Case {
    const char* name;
    real qdr;
    Limits lim;
    double sed, no3[3], solp[2], orgn, orgp[3];
  };
  // Loads on entry: 2 t sediment (200 mg/L over 100 ha); nitrate 1, 2 and
  // 1 kg/ha (40 mg/L); soluble P 0.3 and 0.1 (4 mg/L); organic N 3 (30
  // mg/L); sediment P 0.5, 0.3 and 0.2 (10 mg/L).
  const Case cases[] = {
      {"every group over its limit", 10, {100, 10, 2, 5, 4},
       1, {0.25, 0.5, 0.25}, {0.15, 0.05}, 0.5, {0.2, 0.12, 0.08}},
      {"every group within its limit", 10, {300, 50, 5, 40, 20},
       2, {1, 2, 1}, {0.3, 0.1}, 3, {0.5, 0.3, 0.2}},
      {"a limit of 0 clears its group", 10, {300, 0, 5, 40, 0},
       2, {0, 0, 0}, {0.3, 0.1}, 3, {0, 0, 0}},
      {"too little water yield for limits", 0.1f, {1, 1, 1, 1, 1},
       2, {1, 2, 1}, {0.3, 0.1}, 3, {0.5, 0.3, 0.2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = town(2);
    m->qdr(1) = c.qdr;
    m->sed_con(1) = c.lim.sed;
    m->soln_con(1) = c.lim.soln;
    m->solp_con(1) = c.lim.solp;
    m->orgn_con(1) = c.lim.orgn;
    m->orgp_con(1) = c.lim.orgp;
    m->surqno3(1) = 1;
    m->latno3(1) = 2;
    m->no3gw(1) = 1;
    m->surqsolp(1) = 0.3f;
    m->minpgw(1) = 0.1f;
    m->sedorgn(1) = 3;
    m->sedorgp(1) = 0.5f;
    m->sedminpa(1) = 0.3f;
    m->sedminps(1) = 0.2f;
    urb_bmp(*m);
    auto near = [](double got, double want) { EXPECT_NEAR(got, want, 1e-6 + 1e-6 * want); };
    near(m->sedyld(1), c.sed);
    // The size classes follow the sediment.
    near(m->sanyld(1) + m->silyld(1) + m->clayld(1) + m->sagyld(1) + m->lagyld(1), c.sed);
    near(m->surqno3(1), c.no3[0]);
    near(m->latno3(1), c.no3[1]);
    near(m->no3gw(1), c.no3[2]);
    near(m->surqsolp(1), c.solp[0]);
    near(m->minpgw(1), c.solp[1]);
    near(m->sedorgn(1), c.orgn);
    near(m->sedorgp(1), c.orgp[0]);
    near(m->sedminpa(1), c.orgp[1]);
    near(m->sedminps(1), c.orgp[2]);
  }
}

}  // namespace
}  // namespace ws

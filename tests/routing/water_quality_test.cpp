// In-stream water quality of a reach: oxygen saturation, one day of each
// kinetic process against its hand calculation, conservation of nitrogen
// and phosphorus through mixing and kinetics, daily and by step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "e2e/run_helpers.h"
#include "routing/routing_fixture.h"
#include "routing/routing_steps.h"
#include "state/hydrograph_slots.h"

namespace ws {
namespace {

// Reach 1 holding 10000 m3 at 1 m depth, water at 20 deg C (air 20),
// half a day of travel, no inflow and no kinetic rate; basin algae
// constants at common literature values.
void quality_reach(Model& m) {
  set_route(m, 1, 1, 4);
  m.iwq = 1;
  m.rchwtr = 10000;
  m.rchdep = 1;
  m.rttime = 12;
  m.rtwtr = 5000;
  m.tmpav(1) = 20;
  m.ai0 = 50;
  m.ai1 = 0.08f;
  m.ai2 = 0.015f;
  m.ai3 = 1.6f;
  m.ai4 = 2.0f;
  m.ai5 = 3.5f;
  m.ai6 = 1.07f;
  m.mumax = 2.0f;
  m.rhoq = 0;
  m.tfact = 0.3f;
  m.k_l = 0.045f;
  m.k_n = 0.02f;
  m.k_p = 0.025f;
  m.lambda0 = 1.0f;
  m.lambda1 = 0.03f;
  m.lambda2 = 0.054f;
  m.p_n = 0.5f;
  m.igropt = 2;
  m.rch_dox(1) = 8;
  m.rch_cbod(1) = 1.e-6f;
}

double total_n(const Model& m, int j) { return m.organicn(j) + m.ammonian(j) + m.nitriten(j) + m.nitraten(j); }
double total_p(const Model& m, int j) { return m.organicp(j) + m.disolvp(j); }

TEST(OxygenSaturation, MatchesPublishedSolubilities) {
  EXPECT_NEAR(oxygen_saturation(0), 14.621, 2.e-3);
  EXPECT_NEAR(oxygen_saturation(20), 9.0925, 2.e-3);
  EXPECT_NEAR(oxygen_saturation(30), 7.559, 2.e-3);
  // Water at or below freezing takes the rates and saturation of 0.1 deg C.
  for (float t : {0.0f, -4.0f}) {
    const WaterTemperature w = water_temperature(t);
    EXPECT_FLOAT_EQ(w.t, 0.1f);
    EXPECT_NEAR(w.soxy, oxygen_saturation(0.1f), 1.e-3);
  }
}

// One process at a time for half a day at 20 deg C: the concentrations
// it moves by the hand-calculated amount.
struct Process {
  std::string name;
  std::function<void(Model&)> set;
  std::function<void(const Model&)> check;
};

TEST(DailyQuality, EachProcessMovesItsHandCalculatedAmount) {
  const double tday = 0.5;
  const std::vector<Process> cases = {
      {"organic N hydrolysis",
       [](Model& m) {
         m.organicn(1) = 1;
         m.bc3(1) = 0.2f;
       },
       [&](const Model& m) {
         EXPECT_NEAR(m.organicn(1), 1 - 0.2 * tday, 1.e-6);
         EXPECT_NEAR(m.ammonian(1), 0.2 * tday, 1.e-6);
       }},
      {"ammonium oxidation limited by oxygen",
       [](Model& m) {
         m.ammonian(1) = 0.5f;
         m.rch_dox(1) = 2;
         m.bc1(1) = 0.5f;
       },
       [&](const Model& m) {
         const double rate = 0.5 * (1 - std::exp(-0.6 * 2));
         EXPECT_NEAR(m.ammonian(1), 0.5 - rate * 0.5 * tday, 1.e-6);
         EXPECT_NEAR(m.nitriten(1), rate * 0.5 * tday, 1.e-6);
       }},
      {"nitrite oxidation",
       [](Model& m) {
         m.nitriten(1) = 0.2f;
         m.rch_dox(1) = 30;
         m.bc2(1) = 1;
       },
       [&](const Model& m) {
         const double rate = 1 - std::exp(-0.6 * 30);
         EXPECT_NEAR(m.nitriten(1), 0.2 - rate * 0.2 * tday, 1.e-6);
         EXPECT_NEAR(m.nitraten(1), rate * 0.2 * tday, 1.e-6);
       }},
      {"organic P mineralisation",
       [](Model& m) {
         m.organicp(1) = 0.2f;
         m.bc4(1) = 0.3f;
       },
       [&](const Model& m) {
         EXPECT_NEAR(m.organicp(1), 0.2 - 0.3 * 0.2 * tday, 1.e-7);
         EXPECT_NEAR(m.disolvp(1), 0.3 * 0.2 * tday, 1.e-7);
       }},
      {"organic N and P settling",
       [](Model& m) {
         m.organicn(1) = 1;
         m.organicp(1) = 0.4f;
         m.rs4(1) = 0.1f;
         m.rs5(1) = 0.05f;
       },
       [&](const Model& m) {
         EXPECT_NEAR(m.organicn(1), 1 - 0.1 * tday, 1.e-6);
         EXPECT_NEAR(m.organicp(1), 0.4 * (1 - 0.05 * tday), 1.e-7);
         EXPECT_EQ(m.ammonian(1), 0);
         EXPECT_EQ(m.disolvp(1), 0);
       }},
      {"benthic release of P and ammonium over 1 m of water",
       [](Model& m) {
         m.rs2(1) = 10;
         m.rs3(1) = 20;
       },
       [&](const Model& m) {
         EXPECT_NEAR(m.disolvp(1), 10.0 / 1000 * tday, 1.e-7);
         EXPECT_NEAR(m.ammonian(1), 20.0 / 1000 * tday, 1.e-7);
       }},
      {"CBOD decay and settling",
       [](Model& m) {
         m.rch_cbod(1) = 5;
         m.rk1(1) = 0.5f;
         m.rk3(1) = 0.2f;
       },
       [&](const Model& m) { EXPECT_NEAR(m.rch_cbod(1), 5 * std::exp(-0.5 * tday) * std::exp(-0.2 * tday), 1.e-5); }},
      {"algal settling",
       [](Model& m) {
         m.algae(1) = 10;
         m.rs1(1) = 0.5f;
       },
       [&](const Model& m) {
         EXPECT_NEAR(m.algae(1), 10 - 0.5 * 10 * tday, 1.e-5);
         EXPECT_NEAR(m.chlora(1), m.algae(1) * 50 / 1000, 1.e-6);
       }},
      {"algal respiration",
       [](Model& m) {
         m.algae(1) = 10;
         m.rhoq = 0.4f;
       },
       [&](const Model& m) { EXPECT_NEAR(m.algae(1), 10 - 0.4 * 10 * tday, 1.e-5); }},
      {"sediment oxygen demand and reaeration",
       [](Model& m) {
         m.rk4(1) = 10;
         m.rk2(1) = 50;  // the method reaerates at 1 per day whatever is read
       },
       [&](const Model& m) {
         const double sat = oxygen_saturation(20);
         const double base = sat * (1 - 10.0 / 100);
         EXPECT_NEAR(m.rch_dox(1), base + 1.0 / 100 * (sat - base), 1.e-4);
         EXPECT_FLOAT_EQ(m.soxy, static_cast<float>(oxygen_saturation(20)));
       }},
      {"reaeration of oxygen-free water",
       [](Model& m) { m.rch_dox(1) = 0; },
       [&](const Model& m) { EXPECT_FLOAT_EQ(m.rch_dox(1), m.soxy); }},
  };
  for (const Process& p : cases) {
    SCOPED_TRACE(p.name);
    auto m = routing_model();
    quality_reach(*m);
    p.set(*m);
    watqual(*m);
    p.check(*m);
  }
}

// Algal growth under light and nutrients, each limitation option, against
// the depth-averaged light function worked out here.
TEST(DailyQuality, AlgalGrowthFollowsLightAndNutrientLimitation) {
  const double ra = 20, dayl = 12, algae = 2, nh3 = 0.1, no3 = 0.3, solp = 0.02;
  const double fnn = (nh3 + no3) / (nh3 + no3 + 0.02), fpp = solp / (solp + 0.025);
  const double chla = 50 * algae;
  const double lambda = 1.0 + 0.03 * chla + 0.054 * std::pow(chla, 0.66667);
  const double algi = ra * 0.3 / dayl;
  const double fll = 0.92 * (dayl / 24) * std::log((0.045 + algi) / (0.045 + algi * std::exp(-lambda))) / lambda;
  struct Case {
    int igropt;
    double limit;
  };
  for (const Case& c : {Case{1, fnn * fpp}, Case{2, std::min(fnn, fpp)}, Case{3, 2 / (1 / fnn + 1 / fpp)},
                        Case{4, 0}}) {
    SCOPED_TRACE(c.igropt);
    auto m = routing_model();
    quality_reach(*m);
    m->igropt = c.igropt;
    m->hru_ra(1) = static_cast<float>(ra);
    m->dayl(1) = static_cast<float>(dayl);
    m->algae(1) = static_cast<float>(algae);
    m->ammonian(1) = static_cast<float>(nh3);
    m->nitraten(1) = static_cast<float>(no3);
    m->disolvp(1) = static_cast<float>(solp);
    watqual(*m);
    const double gra = 2.0 * fll * c.limit;
    EXPECT_NEAR(m->algae(1), algae + gra * algae * 0.5, 1.e-5);
  }
}

TEST(DailyQuality, NoLightOrNoPhosphorusGrowsNoAlgae) {
  for (int igropt : {2, 3}) {
    auto m = routing_model();
    quality_reach(*m);
    m->igropt = igropt;
    m->algae(1) = 2;
    m->nitraten(1) = 1;
    m->disolvp(1) = igropt == 3 ? 0 : 0.1f;
    m->hru_ra(1) = 20;
    m->dayl(1) = igropt == 3 ? 12 : 0;
    watqual(*m);
    EXPECT_FLOAT_EQ(m->algae(1), 2);
  }
}

TEST(DailyQuality, AlgaeShadeTheirOwnLight) {
  auto m = routing_model();
  quality_reach(*m);
  EXPECT_FLOAT_EQ(light_extinction(*m, 0), 1.0f);
  EXPECT_NEAR(light_extinction(*m, 10), 1.0 + 0.03 * 500 + 0.054 * std::pow(500.0, 0.66667), 1.e-4);
}

// With respiration at the rate the method takes past the algae (1 per
// day) and no settling, the algae's uptake and release move nitrogen and
// phosphorus between the algae and the water: algal N and P plus the
// dissolved and organic species stay the same, through mixing with an
// inflow too, whatever the temperature.  Settling and benthic release
// are the only other changes.
TEST(DailyQuality, NitrogenAndPhosphorusAreConservedThroughTheReach) {
  struct Case {
    const char* name;
    float air, rs4, rs5, rs2, rs3;
  };
  for (const Case& c : {Case{"kinetics only", 12, 0, 0, 0, 0}, Case{"warm water", 28, 0, 0, 0, 0},
                        Case{"with settling and benthic release", 20, 0.1f, 0.05f, 8, 15}}) {
    SCOPED_TRACE(c.name);
    auto m = routing_model();
    quality_reach(*m);
    m->tmpav(1) = c.air;
    m->rhoq = 1;
    m->hru_ra(1) = 25;
    m->dayl(1) = 14;
    m->rs4(1) = c.rs4;
    m->rs5(1) = c.rs5;
    m->rs2(1) = c.rs2;
    m->rs3(1) = c.rs3;
    m->bc1(1) = 0.55f;
    m->bc2(1) = 1.1f;
    m->bc3(1) = 0.21f;
    m->bc4(1) = 0.35f;
    m->algae(1) = 3;
    m->organicn(1) = 0.6f;
    m->ammonian(1) = 0.3f;
    m->nitriten(1) = 0.05f;
    m->nitraten(1) = 1.2f;
    m->organicp(1) = 0.1f;
    m->disolvp(1) = 0.08f;
    // 6000 m3 of inflow, 4000 of them entering the reach.
    m->rnum1 = 1.f / 3;
    m->varoute(slot::kWater, 1) = 6000;
    const float kg[slot::kCount] = {0, 0, 0, 3.6f, 0.9f, 9, 0.45f, 0, 0, 0, 0, 0, 0.6f, 1.8f, 0.3f, 6, 48};
    for (int s = slot::kSediment; s <= slot::kDissolvedOxygen; ++s) m->varoute(s, 1) = kg[s - 1];
    const double in = 4000, held = 10000, share = 2.0 / 3;
    auto mixed = [&](double load, double c) { return (1000 * load * share + c * held) / (in + held); };
    const double algae0 = mixed(0.6 * 1000 / 50, 3);
    const double orgn0 = mixed(3.6, 0.6), orgp0 = mixed(0.9, 0.1);
    const double n0 = orgn0 + mixed(1.8, 0.3) + mixed(0.3, 0.05) + mixed(9, 1.2) + 0.08 * algae0;
    const double p0 = orgp0 + mixed(0.45, 0.08) + 0.015 * algae0;
    watqual(*m);
    const double tday = 0.5;
    const double theta = std::pow(1.024, c.air * 0.75 + 5 - 20);
    const double n_change = -theta * c.rs4 * orgn0 * tday + std::pow(1.074, c.air * 0.75 + 5 - 20) * c.rs3 / 1000 * tday;
    const double p_change = -theta * c.rs5 * orgp0 * tday + std::pow(1.074, c.air * 0.75 + 5 - 20) * c.rs2 / 1000 * tday;
    EXPECT_GT(std::abs(m->algae(1) - algae0), 0.1 * algae0);  // the algae took up or gave back N and P
    EXPECT_NEAR(total_n(*m, 1) + 0.08 * m->algae(1), n0 + n_change, 2.e-6 * n0);
    EXPECT_NEAR(total_p(*m, 1) + 0.015 * m->algae(1), p0 + p_change, 2.e-6 * p0);
  }
}

TEST(DailyQuality, InputRatesAreNeverOverwritten) {
  auto m = routing_model();
  quality_reach(*m);
  m->rhoq = 0.3f;
  m->rk2(1) = 4;
  m->algae(1) = 5;
  watqual(*m);
  watqual(*m);
  EXPECT_FLOAT_EQ(m->rhoq, 0.3f);
  EXPECT_FLOAT_EQ(m->rk2(1), 4);
}

// A reach that gets no inflow keeps its water's constituents, changed
// only by the kinetics; a reach with no water at all has none.
TEST(DailyQuality, ReachKeepsItsConstituentsWhileItHoldsWater) {
  for (auto method : {watqual, watqual2, noqual}) {
    auto m = routing_model();
    quality_reach(*m);
    m->nitraten(1) = 1.5f;
    m->disolvp(1) = 0.2f;
    m->rtwtr = 100;  // far below 0.01 m3/s
    method(*m);
    EXPECT_NEAR(m->nitraten(1), 1.5f, 1.e-5);
    EXPECT_NEAR(m->disolvp(1), 0.2f, 1.e-5);
    m->rchwtr = 0;
    method(*m);
    EXPECT_EQ(m->nitraten(1), 0);
    EXPECT_EQ(m->disolvp(1), 0);
  }
}

// The methods without travel-time kinetics send nothing downstream with
// an outflow of 864 m3 a day or less, and the concentration of the
// reach's water with a larger one.
TEST(DailyQuality, SmallOutflowsOfTheMixingMethodsCarryNoConstituents) {
  struct Case {
    int iwq;
    float outflow;
    bool carries;
  };
  for (const Case& c : {Case{0, 800, false}, Case{2, 800, false}, Case{0, 2000, true}, Case{2, 2000, true},
                        Case{1, 800, true}}) {
    SCOPED_TRACE(testing::Message() << "iwq " << c.iwq << " outflow " << c.outflow);
    auto m = routing_model();
    quality_reach(*m);
    m->iwq = c.iwq;
    m->nitraten(1) = 1.5f;
    m->rtwtr = c.outflow;
    if (c.iwq == 0) noqual(*m);
    if (c.iwq == 1) watqual(*m);
    if (c.iwq == 2) watqual2(*m);
    rtout(*m);
    EXPECT_FLOAT_EQ(m->varoute(slot::kNitrate, 4), c.carries ? m->nitraten(1) * c.outflow / 1000 : 0);
    EXPECT_GT(m->nitraten(1), 1.4f);
  }
}

TEST(DailyQuality, SecondMethodMixesTheInflowTemperatureByVolume) {
  auto m = routing_model();
  quality_reach(*m);
  m->iwq = 2;
  m->rchwtr = 500;
  m->wattemp(1) = 10;
  m->rnum1 = 0.5f;
  m->varoute(slot::kWater, 1) = 1000;
  m->varoute(slot::kTemperature, 1) = 20;
  watqual2(*m);
  EXPECT_FLOAT_EQ(m->wattemp(1), 15);
}

TEST(DailyQuality, MixingOnlyClearsNegligibleInflowLoadsAndMixesByVolume) {
  auto m = routing_model();
  quality_reach(*m);
  m->iwq = 0;
  m->nitraten(1) = 2;
  m->varoute(slot::kWater, 1) = 10000;
  m->varoute(slot::kNitrate, 1) = 10;   // 1 mg/L
  m->varoute(slot::kChlorophyllA, 1) = 5.e-7f;
  m->varoute(slot::kCbod, 1) = 5.e-7f;
  m->varoute(slot::kDissolvedOxygen, 1) = 80;  // 8 mg/L
  noqual(*m);
  EXPECT_EQ(m->varoute(slot::kChlorophyllA, 1), 0);
  EXPECT_EQ(m->varoute(slot::kCbod, 1), 0);
  EXPECT_FLOAT_EQ(m->varoute(slot::kDissolvedOxygen, 1), 80);
  EXPECT_FLOAT_EQ(m->nitraten(1), 1.5f);
  EXPECT_FLOAT_EQ(m->rch_dox(1), 8);
}

// The day's line of "output.wql": reach, day, water temperature, the
// inflow and reach concentrations, saturation, inflow volume and travel
// time; an inflow of 0.001 m3 or less shows no inflow concentrations.
TEST(DailyQuality, WritesTheReachLineOfTheQualityReport) {
  ScratchDir dir("wql");
  auto m = routing_model();
  quality_reach(*m);
  m->ihumus = 1;
  m->io.output_wql.open((dir.path / "output.wql").string());
  m->nitraten(1) = 1.5f;
  m->varoute(slot::kWater, 1) = 10000;
  m->varoute(slot::kNitrate, 1) = 30;  // 3 mg/L
  watqual(*m);
  m->varoute(slot::kWater, 1) = 0.0005f;
  watqual(*m);
  m->io.output_wql.flush();
  const std::string text = slurp(dir.path / "output.wql");
  auto field = [&](std::size_t line, int k) { return text.substr(line * 279 + 14 + 12 * (k - 1), 12); };
  ASSERT_EQ(text.size(), 2u * 279);
  EXPECT_EQ(text.substr(0, 14), "REACH   1    2");
  EXPECT_EQ(field(0, 1), "  0.2000E+02");
  EXPECT_EQ(field(0, 10), "  0.3000E+01");
  EXPECT_EQ(field(0, 11), "  0.2250E+01");  // 3 mg/L in 10000 m3 with 1.5 in 10000
  EXPECT_EQ(field(0, 21), "  0.1000E+05");
  EXPECT_EQ(field(0, 22), "  0.1200E+02");
  EXPECT_EQ(field(1, 10), "  0.0000E+00");
  EXPECT_EQ(field(1, 11), "  0.2250E+01");
  EXPECT_EQ(text[278], '\n');
}

// ---- By step

// Reach 1 in a sub-daily run of n steps of idt minutes: steps with the
// given inflow (m3, with nitrogen loads) and outflow, the storage carried
// from step to step.
void step_reach(Model& m, int n, int idt, const std::vector<float>& inflow, const std::vector<float>& outflow) {
  m.ievent = 1;
  m.idt = idt;
  m.nstep = n;
  real stored = m.rchwtr;
  for (int k = 1; k <= n; ++k) {
    m.hrchwtr(k) = stored;
    m.hhvaroute(slot::kWater, 1, k) = inflow[k - 1];
    m.hhvaroute(slot::kOrganicN, 1, k) = inflow[k - 1] * 0.5f / 1000;  // 0.5 mg/L organic N
    m.hhvaroute(slot::kNitrate, 1, k) = inflow[k - 1] * 2.0f / 1000;  // 2 mg/L nitrate
    m.hrtwtr(k) = outflow[k - 1];
    m.hdepth(k) = 1;
    stored += inflow[k - 1] - outflow[k - 1];
  }
}

// Nitrogen that entered and was held equals what left by step and what
// the reach holds at the end, with a dry step in the middle of the day.
TEST(SubdailyQuality, NitrogenIsConservedOverTheStepsOfADay) {
  for (bool kinetics : {false, true}) {
    SCOPED_TRACE(kinetics ? "kinetics" : "mixing only");
    auto m = routing_model();
    quality_reach(*m);
    m->rchwtr = 3000;
    m->organicn(1) = 1;
    m->ammonian(1) = 0.4f;
    m->nitraten(1) = 0.5f;
    m->rch_dox(1) = 8;
    m->bc1(1) = 0.05f;
    m->bc2(1) = 0.1f;
    m->bc3(1) = 0.02f;
    const std::vector<float> in = {2000, 5000, 0, 0, 4000, 1000};
    const std::vector<float> out = {1000, 4000, 0, 0, 5000, 3000};
    step_reach(*m, 6, 60, in, out);
    double start = total_n(*m, 1) * m->rchwtr / 1000;
    double entered = 0, left = 0, end_water = m->rchwtr;
    for (int k = 1; k <= 6; ++k) entered += (in[k - 1] * 2.5f) / 1000;
    if (kinetics)
      hhwatqual(*m);
    else
      hhnoqual(*m);
    for (int k = 1; k <= 6; ++k) {
      left += (m->horgn(k) + m->hnh4(k) + m->hno2(k) + m->hno3(k)) * m->hrtwtr(k) / 1000;
      end_water += in[k - 1] - out[k - 1];
    }
    const double held = total_n(*m, 1) * end_water / 1000;
    EXPECT_NEAR(start + entered, left + held, 1.e-5 * (start + entered));
    EXPECT_GT(held, 0);
    // The dry steps send nothing, but the water kept its nitrogen.
    EXPECT_EQ(m->hno3(3), 0);
    EXPECT_GT(m->hno3(5), 0);
  }
}

// The rates are read per hour: four steps of 15 minutes decay CBOD by
// about one hour's share, as one step of an hour does.
TEST(SubdailyQuality, RatesActForTheLengthOfTheStep) {
  const float k = 0.2f;  // per hour
  auto run = [&](int n, int idt) {
    auto m = routing_model();
    quality_reach(*m);
    m->rchwtr = 1.e6f;
    m->rch_cbod(1) = 10;
    m->rk1(1) = k;
    step_reach(*m, n, idt, std::vector<float>(n, 0), std::vector<float>(n, 100));
    hhwatqual(*m);
    return m->rch_cbod(1);
  };
  EXPECT_NEAR(run(1, 60), 10 * (1 - k), 1.e-5);
  EXPECT_NEAR(run(4, 15), 10 * std::pow(1 - k / 4, 4), 1.e-5);
  EXPECT_NEAR(run(4, 15), 10 * std::exp(-k), 0.05);
}

TEST(SubdailyQuality, NoOxygenStopsNitrificationAndNothingGoesNegative) {
  auto m = routing_model();
  quality_reach(*m);
  m->rch_dox(1) = 0;
  m->ammonian(1) = 0.5f;
  m->bc1(1) = 0.5f;
  m->rk4(1) = 500;  // an oxygen demand far beyond the water's oxygen
  m->rs1(1) = 5;
  m->algae(1) = 1;
  step_reach(*m, 4, 60, {0, 0, 0, 0}, {100, 100, 100, 100});
  m->tmpav(1) = -10;  // freezing air: water taken at 0.1 deg C
  hhwatqual(*m);
  EXPECT_FLOAT_EQ(m->hnh4(1), 0.5f);
  EXPECT_EQ(m->hno2(1), 0);
  for (int s = 1; s <= 4; ++s) {
    EXPECT_GE(m->hdisox(s), 0);
    EXPECT_GE(m->halgae(s), 0);
  }
}

}  // namespace
}  // namespace ws

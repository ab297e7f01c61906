// Percolation and lateral flow of the soil layers by storage routing,
// crack flow, water above saturation, septic effluent and the climate
// water table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "land/hydrology_fixture.h"
#include "land/land_fixture.h"

namespace ws {
namespace {

// A field of two layers: 300 mm holding 60 mm at field capacity and 130
// mm at saturation, over 700 mm holding 100 and 200; conductivities 10
// and 5 mm/h; slope 5 % over 40 m; impervious layer far below.
std::unique_ptr<Model> two_layers(float st1 = 60, float st2 = 100) {
  auto m = land_model(1);
  set_profile(*m, 1, {{300, 60, 130, st1, 10}, {1000, 100, 200, st2, 5}});
  m->hru_slp(1) = 0.05f;
  m->slsoil(1) = 40;
  m->dep_imp(1) = 20000;
  return m;
}

// Storage routing of 20 mm above field capacity in the 300 mm layer:
// travel time TT = (saturation - field capacity) / Ksat, percolation
// excess x (1 - exp(-24 / TT)); lateral flow 0.024 x 2 x excess x
// thickness / drainable x Ksat x slope / slope length; together never
// more than the excess.
TEST(Percolation, OneLayerByItsTravelTime) {
  const double tt = 70.0 / 10;
  const double percolation = 20 * (1 - std::exp(-24 / tt));
  const double lateral = 0.024 * (2 * 20 * 300 / 70.0) * 10 * 0.05 / 40;
  struct Case {
    const char* name;
    float temperature, ul, k, slope, slope_length;
    double sepday, latlyr, hk;
  } cases[] = {
      {"a draining layer", 10, 130, 10, 0.05f, 40, percolation, lateral, tt},
      {"a frozen layer keeps its water", -1, 130, 10, 0.05f, 40, 0, 0, 0},
      {"no drainable pores: 2 h, no lateral flow", 10, 60, 10, 0.05f, 40, 0.99999386 * 20, 0, 2},
      {"no conductivity: no flow", 10, 130, 0, 0.05f, 40, 0, 0, INFINITY},
      // 10.29 mm of lateral flow and 19.35 mm of percolation share the 20 mm.
      {"a steep short slope shares the excess", 10, 130, 10, 0.5f, 2, 13.058881, 6.941119, tt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = two_layers(80);
    m->sol_tmp(1, 1) = c.temperature;
    m->sol_ul(1, 1) = c.ul;
    m->sol_k(1, 1) = c.k;
    m->hru_slp(1) = c.slope;
    m->slsoil(1) = c.slope_length;
    m->sol_hk(1, 1) = 0;
    m->sepday = m->latlyr = 0;
    m->sw_excess = 20;
    percmicro(*m, 1);
    EXPECT_NEAR(m->sepday, c.sepday, 1e-5 * c.sepday + 1e-6);
    EXPECT_NEAR(m->latlyr, c.latlyr, 1e-5 * c.latlyr + 1e-7);
    if (std::isinf(c.hk)) {
      EXPECT_TRUE(std::isinf(m->sol_hk(1, 1)));
    } else {
      EXPECT_NEAR(m->sol_hk(1, 1), c.hk, 1e-5);
    }
  }
}

TEST(Percolation, BottomLayerDrainsSlowerAboveAnImperviousLayer) {
  const double percolation = 20 * (1 - std::exp(-24 / 7.0));
  struct Case {
    float below;  // distance of the impervious layer below the profile (mm)
    double sepday;
  } cases[] = {{0.05f, 0}, {1000, percolation / (1 + std::exp(8.833 - 2.598))}, {20000, percolation}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.below);
    auto m = land_model(1);
    set_profile(*m, 1, {{300, 60, 130, 80, 10}});
    m->dep_imp(1) = 300 + c.below;
    m->slsoil(1) = 40;
    m->sw_excess = 20;
    percmicro(*m, 1);
    EXPECT_NEAR(m->sepday, c.sepday, 1e-5 * c.sepday + 1e-6);
  }
}

// A day's infiltration through the two layers: the first keeps its field
// capacity and passes its excess by its travel time to the second, whose
// excess leaves the profile by its own.
TEST(Percolation, DayThroughTheProfile) {
  auto m = two_layers(60, 110);
  m->inflpcp = 30;
  m->aird(1) = 5;
  percmain(*m);

  const double excess1 = 35;
  const double perc1 = excess1 * (1 - std::exp(-24 / 7.0));
  const double lat1 = 0.024 * (2 * excess1 * 300 / 70) * 10 * 0.05 / 40;
  const double excess2 = 10 + perc1;
  const double perc2 = excess2 * (1 - std::exp(-24 / 20.0));
  const double lat2 = 0.024 * (2 * excess2 * 700 / 100) * 5 * 0.05 / 40;
  EXPECT_NEAR(m->sol_prk(1, 1), perc1, 1e-4);
  EXPECT_NEAR(m->flat(1, 1), lat1, 1e-5);
  EXPECT_NEAR(m->sepbtm(1), perc2, 1e-4);
  EXPECT_NEAR(m->sol_prk(2, 1), perc2, 1e-4);
  EXPECT_NEAR(m->latq(1), lat1 + lat2, 1e-5);
  EXPECT_NEAR(m->sol_st(1, 1), 60 + excess1 - perc1 - lat1, 1e-4);
  EXPECT_NEAR(m->sol_st(2, 1), 100 + excess2 - perc2 - lat2, 1e-4);
  EXPECT_NEAR(m->sol_sw(1), m->sol_st(1, 1) + m->sol_st(2, 1), 1e-4);
  // No water above field capacity: nothing moves.
  auto dry = two_layers(50, 90);
  percmain(*dry);
  EXPECT_EQ(dry->sepbtm(1), 0);
  EXPECT_EQ(dry->latq(1), 0);
  EXPECT_FLOAT_EQ(dry->sol_sw(1), 140);
}

TEST(SaturationExcess, PercolatesOnClimbsAndRunsOffWithoutAPothole) {
  // Above saturation in the upper layer: the rest goes down with the
  // layer's percolation.
  {
    auto m = two_layers(135);
    m->sepday = 1;
    sat_excess(*m, 1);
    EXPECT_FLOAT_EQ(m->sol_st(1, 1), 130);
    EXPECT_FLOAT_EQ(m->sepday, 6);
  }
  // Above saturation in the bottom layer of a nearly saturated profile:
  // the excess fills the layer above and what is left comes out at the
  // surface, as runoff when the HRU has no pothole, into the pothole
  // when it has one.
  for (const float pothole : {0.0f, 0.2f}) {
    SCOPED_TRACE(pothole);
    auto m = two_layers(129, 205);
    m->pot_fr(1) = pothole;
    m->brt(1) = 0.25f;
    m->surf_bs(1, 1) = 2;
    sat_excess(*m, 2);
    EXPECT_FLOAT_EQ(m->sol_st(2, 1), 200);
    EXPECT_FLOAT_EQ(m->sol_st(1, 1), 130);
    if (pothole > 0) {
      EXPECT_FLOAT_EQ(m->pot_vol(1), 4);
      EXPECT_EQ(m->qday, 0);
    } else {
      EXPECT_FLOAT_EQ(m->surfq(1), 4);
      EXPECT_FLOAT_EQ(m->qday, 1);
      EXPECT_FLOAT_EQ(m->surf_bs(1, 1), 5);
      EXPECT_EQ(m->pot_vol(1), 0);
    }
  }
  // In hourly steps the water waits in the lag storage of the last step.
  auto m = land_model(1, 24);
  set_profile(*m, 1, {{300, 60, 130, 133, 10}});
  sat_excess(*m, 1);
  EXPECT_FLOAT_EQ(m->hhsurf_bs(1, 1, 24), 3);
  EXPECT_EQ(m->qday, 0);
}

// Crack flow fills the layers from the bottom up to field capacity; the
// bottom layer's cracks pass their share below the profile, and what no
// layer can hold leaves it as well.
TEST(CrackFlow, FillsFromTheBottomAndPassesTheRest) {
  struct Case {
    float st1, st2, inflow;
    double layer1, layer2, below;
  } cases[] = {
      // 0.5 x 4 / 700 x 10 = 0.02857 mm through the bottom cracks, 3 mm into
      // the second layer, the rest into the first.
      {50, 97, 6, 52.97143, 100, 0.028571},
      // Both layers at field capacity: everything passes.
      {60, 100, 6, 60, 100, 6},
  };
  for (const Case& c : cases) {
    auto m = two_layers(c.st1, c.st2);
    m->icrk = 1;
    m->voltot = 10;
    m->volcr(2, 1) = 4;
    m->inflpcp = c.inflow;
    percmain(*m);
    EXPECT_FLOAT_EQ(m->sepcrktot, c.inflow);
    EXPECT_NEAR(m->sol_st(1, 1), c.layer1, 1e-4);
    EXPECT_NEAR(m->sol_st(2, 1), c.layer2, 1e-4);
    EXPECT_NEAR(m->sepbtm(1), c.below, 1e-5);
  }
}

// The septic system's daily effluent enters its biozone layer with its
// nitrogen and phosphorus; a failing system clogs the layer and the
// effluent backs up to the surface, where it runs off.
TEST(SepticEffluent, ActiveAndFailingSystems) {
  auto septic = [](int state) {
    auto m = two_layers(60, 195);
    m->isep_opt(1) = state;
    m->i_sep(1) = 2;
    m->isep_typ(1) = 1;
    m->qstemm(1) = 10;
    m->sptno3concs(1) = 2;
    m->sptno2concs(1) = 1;
    m->sptnh4concs(1) = 40;
    m->sptorgnconcs(1) = 10;
    m->sptorgps(1) = 4;
    m->sptminps(1) = 6;
    m->sptbodconcs(1) = 150;
    return m;
  };
  {
    auto m = septic(1);
    percmain(*m);
    // 10 mm x mg/L x 0.01 kg/ha: nitrate and nitrite 0.3, ammonium 4.
    EXPECT_FLOAT_EQ(m->sol_nh3(2, 1), 4);
    EXPECT_FLOAT_EQ(m->sol_fon(2, 1), 0.5f);
    EXPECT_FLOAT_EQ(m->sol_solp(2, 1), 0.6f);
    EXPECT_FLOAT_EQ(m->bio_bod(1), 15);
    EXPECT_GT(m->sepbtm(1), 0);
    EXPECT_LE(m->bz_perc(1), 24 * 5);
  }
  {
    auto m = septic(2);
    m->sol_st(1, 1) = 128;
    m->sol_tmp(1, 1) = -1;  // the top layer frozen: nothing from above
    m->hru_slp(1) = 0;      // and no lateral flow
    m->sol_no3(1, 1) = 0.5f;
    m->sol_no3(2, 1) = 0.7f;
    percmain(*m);
    // 195 + 10 mm in the clogged layer: 5 mm back into the first layer,
    // which spills 3 mm over its saturation.
    EXPECT_FLOAT_EQ(m->sol_st(2, 1), 200);
    EXPECT_NEAR(m->sol_st(1, 1), 130, 1e-4);
    EXPECT_EQ(m->sepbtm(1), 0);
    EXPECT_FLOAT_EQ(m->surfq(1), 3);
    EXPECT_NEAR(m->surqno3(1), 3 * 3 * 0.01, 1e-6);
    EXPECT_NEAR(m->surqsolp(1), 3 * 6 * 0.01, 1e-6);
    // The nitrate that runs off with it leaves the soil: the layers and
    // the runoff hold what they held and the day's 0.3 kg/ha of effluent
    // nitrate, 0.15 of it carried up into the first layer.
    EXPECT_NEAR(m->sol_no3(1, 1), 0.5 + 0.15 - 0.09, 1e-6);
    EXPECT_NEAR(m->sol_no3(1, 1) + m->sol_no3(2, 1) + m->surqno3(1), 0.5 + 0.7 + 0.3, 1e-6);
    EXPECT_EQ(m->sep_tsincefail(1), 1);
  }
}

// Organic nitrogen of layer l in the pools each soil-carbon model keeps
// (kg/ha): humus and fresh, as their own turnover reads them.
struct ModelOrganicN {
  double humus, fresh;
};
ModelOrganicN model_organic_n(const Model& m, int l) {
  switch (m.czenk) {
    case 1: {
      const double thick = l == 1 ? m.sol_z(1, 1) : m.sol_z(l, 1) - m.sol_z(l - 1, 1);
      return {m.sol_n(l, 1) / 100.0 * thick * 10 * m.sol_bd(l, 1) * 1000, m.sol_fon(l, 1)};
    }
    case 2:
      return {m.sol_hpn(l, 1), double{m.sol_lmn(l, 1)} + m.sol_lsn(l, 1)};
    default:
      return {m.sol_orgn(l, 1), m.sol_fon(l, 1)};
  }
}

// Under every soil-carbon model the effluent's organic nitrogen, half
// humus-like and half fresh, joins the pools the model turns over (the
// static humus and fresh pools, carbon model 1's humus content and
// residue, carbon model 2's passive humus and metabolic litter), and a
// failing system's backing-up effluent moves it between the layers
// without losing any.
TEST(SepticEffluent, OrganicNitrogenJoinsThePoolsOfTheCarbonModel) {
  for (int czenk : {0, 1, 2}) {
    SCOPED_TRACE("carbon model " + std::to_string(czenk));
    auto septic = [czenk](int state) {
      auto m = two_layers(60, 195);
      m->czenk = czenk;
      m->isep_opt(1) = state;
      m->i_sep(1) = 2;
      m->isep_typ(1) = 1;
      m->qstemm(1) = 10;
      m->sptorgnconcs(1) = 10;
      for (int l = 1; l <= 2; ++l) {
        m->sol_bd(l, 1) = 1.4f;
        m->sol_orgn(l, 1) = 900;
        m->sol_aorgn(l, 1) = 100;
        m->sol_fon(l, 1) = 6;
        m->sol_n(l, 1) = 0.08f;
        m->sol_hpn(l, 1) = 700;
        m->sol_hsn(l, 1) = 300;
        m->sol_lmn(l, 1) = 4;
        m->sol_lsn(l, 1) = 2;
      }
      return m;
    };
    {
      auto m = septic(1);
      const ModelOrganicN before = model_organic_n(*m, 2);
      percmain(*m);
      // 10 mm x 10 mg/L x 0.01: 1 kg/ha, half of it to each pool.
      const ModelOrganicN after = model_organic_n(*m, 2);
      EXPECT_NEAR(after.humus - before.humus, 0.5, 1e-6 * before.humus);
      EXPECT_NEAR(after.fresh - before.fresh, 0.5, 1e-5);
      // The pools the rest of the model reads say the same.
      EXPECT_NEAR(m->sol_orgn(2, 1), czenk == 0 ? 900.5 : after.humus, 1e-6 * after.humus);
      EXPECT_NEAR(m->sol_fon(2, 1), czenk == 0 ? 6.5 : after.fresh, 1e-5);
    }
    {
      auto m = septic(2);
      m->sol_st(1, 1) = 128;
      m->sol_tmp(1, 1) = -1;
      m->hru_slp(1) = 0;
      const ModelOrganicN top = model_organic_n(*m, 1), biozone = model_organic_n(*m, 2);
      percmain(*m);
      // The day's effluent brings 0.5 kg/ha of each; the 5 mm backing up
      // into the first layer carry 0.25 of each there.
      EXPECT_NEAR(model_organic_n(*m, 1).humus - top.humus, 0.25, 1e-6 * top.humus);
      EXPECT_NEAR(model_organic_n(*m, 1).fresh - top.fresh, 0.25, 1e-5);
      EXPECT_NEAR(model_organic_n(*m, 2).humus - biozone.humus, 0.25, 1e-6 * biozone.humus);
      EXPECT_NEAR(model_organic_n(*m, 2).fresh - biozone.fresh, 0.25, 1e-5);
    }
  }
}

TEST(ClimateWaterTable, FollowsThirtyDaysOfRainAgainstEvaporation) {
  struct Case {
    const char* name;
    float precip, pet, start;
    double wtab;
  } cases[] = {
      {"wet: rises a tenth towards the surface", 10, 2, 0.8f, 0.72},
      {"dry: falls a tenth towards 2.5 m", 0, 4, 0.8f, 0.97},
      {"no evaporation in 30 days: stays", 5, 0, 0.8f, 0.8},
      {"a depth below 1e-6 m counts as 0", 5, 0, 1e-7f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = land_model(1);
    m->wtab(1) = c.start;
    m->precipday = c.precip;
    m->pet_day = c.pet;
    wattable(*m);
    EXPECT_NEAR(m->wtab(1), c.wtab, 1e-6);
    EXPECT_FLOAT_EQ(m->wtab_mx(1), 2.5f);
  }
}

}  // namespace
}  // namespace ws

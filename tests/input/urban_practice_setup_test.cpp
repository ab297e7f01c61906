// Set-up of a subbasin's urban structural practices.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "input/urban_practice_files.h"
#include "startup_input_fixture.h"

namespace ws {
namespace {

// Fixture for bmpinit. A test fills in the model, calls set_up(), then checks the model, the
// captured standard output and the two report files. set_up() closes the reports, so a second run
// within a test needs fresh() first, which opens them again on a new model.
class UrbanPracticeSetup : public InScratchDirectory {
 protected:
  void SetUp() override {
    InScratchDirectory::SetUp();
    fresh();
  }
  // Subbasin 1 of 4 km2 in an hourly run from 2001, with 20 ha of urban
  // land (8 ha impervious) draining to its practices.
  void fresh() {
    m = sized_model({.msub = 1});
    m->i = 1;
    m->ievent = 1;
    m->idt = 60;
    m->iyr = 2001;
    m->sub_km(1) = 4;
    m->sub_ha_urb(1) = 20;
    m->sub_ha_imp(1) = 8;
    m->io.bmp_ri.open("bmp-ri.out");
    m->io.bmp_sedfil.open("bmp-sedfil.out");
  }
  // Runs the set-up; returns what it wrote to standard output.
  std::string set_up() {
    const std::string out = standard_output_of([&] { bmpinit(*m); });
    // The reports are closed before a test reads them back, so that buffered text has reached the
    // files.
    m->io.bmp_ri.close();
    m->io.bmp_sedfil.close();
    return out;
  }
  std::unique_ptr<Model> m;
};

// Water-quality volume (ft3) of a retention-irrigation basin taking the share f of 20 ha, 8 ha impervious.
double ri_wqv(double f) { return ((1.8 * 8 / 20 + 0.6) / 12) * 20 * f * 107639.1; }
// Same shape for a sedimentation-filtration system: 0.4 + 0.5 - 0.2 = 0.7 inches, so a share of 1
// gives about 125579 ft3.
double sf_wqv(double f) { return (((8.0 / 20 + 0.5) - 0.2) / 12) * 20 * f * 107639.1; }
// Drain pipe diameter in mm for an area of `a` m2. It grows with the square root of the area:
// 711.2 m2 gives about 69.5 mm. The upper limit of 254 mm is applied by the callers that need it.
double pipe(double a) { return 1000 * std::sqrt(8 * a * 1.2247449 / 459010.97 / 3.14159); }

// Compared character by character, including the padding before the subbasin number and the lines
// that hold only blanks.
const char* kFractionWarning =
    "  \n"
    " Urban BMP Warning!!\n"
    " In subbasin            1\n"
    " The fraction runoff draining to urban BMPs\n"
    "  are larger than one, so the fraction values\n"
    "  were automatically reassigned\n"
    "  \n";

TEST_F(UrbanPracticeSetup, RunoffSharesAboveTheWholeAreScaledBack) {
  m->num_ri(1) = 2;
  m->ri_fr(1, 1) = 0.6f;
  m->ri_fr(1, 2) = 0.7f;
  m->num_sf(1) = 1;
  m->sf_fr(1, 1) = 0.5f;
  EXPECT_EQ(set_up(), kFractionWarning);
  // Each kind of practice is divided by its own sum: 0.6 / 1.3 = 0.4615 and 0.7 / 1.3 = 0.5385.
  // The single filtration share is divided by itself, so 0.5 becomes 1 although it was below the
  // whole.
  EXPECT_NEAR(m->ri_fr(1, 1), 0.4615, 1e-4);
  EXPECT_NEAR(m->ri_fr(1, 2), 0.5385, 1e-4);
  EXPECT_FLOAT_EQ(m->sf_fr(1, 1), 1);
}

TEST_F(UrbanPracticeSetup, SharesOfExactlyTheWholeStayAndShareOfNothingIsKept) {
  m->num_ri(1) = 2;
  // 0.25 and 0.75 are exact in binary and add up to exactly 1, so rounding cannot trigger the
  // warning.
  m->ri_fr(1, 1) = 0.25f;
  m->ri_fr(1, 2) = 0.75f;
  EXPECT_EQ(set_up(), "");
  EXPECT_EQ(m->ri_fr(1, 2), 0.75f);

  fresh();
  m->num_ri(1) = 1;
  m->ri_fr(1, 1) = 1.5f;
  m->num_sf(1) = 1;
  // A sum of 0 cannot be used as a divisor. The share has to stay 0 with a second warning, and the
  // pond volume must not turn into NaN.
  m->sf_fr(1, 1) = 0;
  const std::string out = set_up();
  EXPECT_EQ(out.substr(0, std::string(kFractionWarning).size()), kFractionWarning);
  EXPECT_NE(out.find("add up to 0 or less"), std::string::npos) << out;
  EXPECT_EQ(m->sf_fr(1, 1), 0);
  EXPECT_FLOAT_EQ(m->ri_fr(1, 1), 1);
  EXPECT_TRUE(std::isfinite(m->sp_pvol(1, 1)));
}

TEST_F(UrbanPracticeSetup, EstimatedRetentionIrrigationBasin) {
  m->num_ri(1) = 1;
  m->ri_fr(1, 1) = 0.4f;
  set_up();
  // 0.028317 converts ft3 to m3.
  const double vol = ri_wqv(0.4) * 0.028317;
  EXPECT_NEAR(vol, 2682.3, 0.1);
  EXPECT_NEAR(m->ri_vol(1, 1), vol, 0.05);
  EXPECT_FLOAT_EQ(m->ri_dep(1, 1), 1.5f);
  // An estimated basin is 1.5 m deep, so its area follows from the volume: 2682.3 / 1.5 is about
  // 1788 m2.
  EXPECT_NEAR(m->ri_sa(1, 1), vol / 1.5, 0.05);
  EXPECT_FLOAT_EQ(m->ri_dd(1, 1), 60);
  EXPECT_FLOAT_EQ(m->ri_k(1, 1), 2.5f);
  EXPECT_FLOAT_EQ(m->ri_evrsv(1, 1), 0.6f);
  // Pumped over 2880 minutes: 48 hourly steps.
  EXPECT_NEAR(m->ri_pumpv(1, 1), vol / 48, 1e-3);
  EXPECT_EQ(m->ri_im(1, 1), 1);
  EXPECT_EQ(m->ri_iy(1, 1), 2001);

  char total[16], area[16];
  // The expected figures are formatted from the model's own values, so this part checks the layout
  // of the report; the sizes are checked above.
  std::snprintf(total, sizeof total, "%10.1f", m->ri_vol(1, 1));
  std::snprintf(area, sizeof area, "%10.1f", m->ri_sa(1, 1));
  EXPECT_EQ(slurp("bmp-ri.out").substr(slurp("bmp-ri.out").find("Subbasin #:")),
            "Subbasin #:    1\n" + std::string(46, ' ') + "\n     RI #:    1\n   Total volume =" + total +
                " m^3\n   Surface area =" + area + " m^2\n  Drawdown time =      60.0 hr\n" +
                std::string(17, ' ') + "\n");
}

TEST_F(UrbanPracticeSetup, GivenRetentionIrrigationBasins) {
  m->num_ri(1) = 4;
  for (int k = 1; k <= 4; ++k) {
    m->ri_fr(1, k) = 0.2f;
    // Marks the volume and area as given, so they are not estimated from the runoff.
    m->ri_dim(1, k) = 1;
    m->ri_vol(1, k) = 600;
    m->ri_sa(1, k) = 1000;
  }
  m->ri_fr(1, 4) = 0;  // a basin without share is passed over
  m->ri_dd(1, 2) = 48;
  m->ri_iy(1, 1) = 0;
  // 999 and 1000 sit on either side of the limit: a year below 1000 is replaced by the first year
  // of the run, and 1000 is kept.
  m->ri_iy(1, 2) = 999;
  m->ri_iy(1, 3) = 1000;
  m->ri_im(1, 1) = 13;
  m->ri_im(1, 2) = -1;
  m->ri_im(1, 3) = 5;
  set_up();
  // A depth of 0.6 m is raised to 1; no drawdown time given: 72 h, pumped over 60 h.
  EXPECT_FLOAT_EQ(m->ri_dep(1, 1), 1);
  EXPECT_FLOAT_EQ(m->ri_dd(1, 1), 72);
  EXPECT_FLOAT_EQ(m->ri_pumpv(1, 1), 600.0f / 60);
  // The given 48 hours leave 48 - 12 = 36 hourly steps of pumping.
  EXPECT_FLOAT_EQ(m->ri_pumpv(1, 2), 600.0f / 36);
  EXPECT_FLOAT_EQ(m->ri_evrsv(1, 1), 0.1f);
  EXPECT_EQ(m->ri_iy(1, 1), 2001);
  EXPECT_EQ(m->ri_iy(1, 2), 2001);
  EXPECT_EQ(m->ri_iy(1, 3), 1000);
  EXPECT_EQ(m->ri_im(1, 1), 1);
  EXPECT_EQ(m->ri_im(1, 2), 1);
  EXPECT_EQ(m->ri_im(1, 3), 5);
  // The default drawdown time is not filled in either, which shows that the basin is skipped
  // altogether and not merely left out of the report.
  EXPECT_EQ(m->ri_dd(1, 4), 0);
  EXPECT_EQ(slurp("bmp-ri.out").find("RI #:    4"), std::string::npos);
}

TEST_F(UrbanPracticeSetup, DegenerateBasinsWarnAndStayFinite) {
  struct Case {
    const char* what;
    float urban, vol, sa, dd;
    const char* warning;
  };
  // Each case drives one divisor to zero: the urban area, the area that turns a volume into a
  // depth, and the pumping time, which is 12 - 12 = 0 hours in the last case.
  const Case cases[] = {
      {"no urban area", 0, 0, 0, 0, "no urban area"},
      {"no area or volume and no depth", 20, 0, 0, 48, "depth of 1.5 m"},
      {"a drawdown time of 12 hours", 20, 600, 1000, 12, "pumped in one step"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    m->sub_ha_urb(1) = c.urban;
    m->num_ri(1) = 1;
    m->ri_fr(1, 1) = 0.5f;
    m->ri_dim(1, 1) = 1;
    m->ri_vol(1, 1) = c.vol;
    m->ri_sa(1, 1) = c.sa;
    m->ri_dd(1, 1) = c.dd;
    // A full filtration system of estimated size runs along in each case, so its areas and pipes
    // are checked for the same zero divisors.
    m->num_sf(1) = 1;
    m->sf_fr(1, 1) = 0.5f;
    m->sf_typ(1, 1) = 1;
    const std::string out = set_up();
    EXPECT_NE(out.find(c.warning), std::string::npos) << out;
    for (float v : {m->ri_vol(1, 1), m->ri_sa(1, 1), m->ri_dep(1, 1), m->ri_pumpv(1, 1), m->sp_pvol(1, 1),
                    m->sp_sa(1, 1), m->ft_sa(1, 1), m->sp_pd(1, 1), m->ft_pd(1, 1)})
      EXPECT_TRUE(std::isfinite(v));
  }
}

TEST_F(UrbanPracticeSetup, EstimatedSedimentationPondOnly) {
  m->num_sf(1) = 1;
  m->sf_fr(1, 1) = 0.3f;
  m->sf_typ(1, 1) = 3;
  set_up();
  // About 1066.8 m3, which at 1.5 m deep is 711.2 m2 and needs a pipe of 69.5 mm, well under the
  // limit.
  const double vol = sf_wqv(0.3) * 0.028317;
  EXPECT_NEAR(m->sp_pvol(1, 1), vol, 0.05);
  EXPECT_NEAR(m->sp_sa(1, 1), vol / 1.5, 0.05);
  EXPECT_NEAR(m->sp_pd(1, 1), std::min(254.0, pipe(vol / 1.5)), 1e-2);
  // The filter's depth and ponding height get defaults even though type 3 uses the pond alone.
  EXPECT_FLOAT_EQ(m->ft_dep(1, 1), 420);
  EXPECT_FLOAT_EQ(m->ft_h(1, 1), 1200);
  EXPECT_FLOAT_EQ(m->sp_bpw(1, 1), 10);
  EXPECT_FLOAT_EQ(m->ft_por(1, 1), 0.4f);  // its starting value
  const std::string report = slurp("bmp-sedfil.out");
  // Everything before the first subbasin block is dropped, so the report's heading is not part of
  // the comparison.
  const std::string blocks = report.substr(report.find("Subbasin #:"));
  char total[16], area[16], pd[16];
  std::snprintf(total, sizeof total, "%10.1f", m->sp_pvol(1, 1));
  std::snprintf(area, sizeof area, "%10.1f", m->sp_sa(1, 1));
  std::snprintf(pd, sizeof pd, "%10.1f", m->sp_pd(1, 1));
  EXPECT_EQ(blocks, "Subbasin #:    1\n" + std::string(46, ' ') +
                        "\nSED-FIL #:    1\n"
                        "This SED-FIL size is automatically estimated based on WQV.\n"
                        "           Sedimentation pond only selected\n"
                        "Sedimentation pond\n"
                        "   Total volume =" +
                        total + " m^3\n   Surface area =" + area + " m^2\n Drain Pipe Dia =" + pd + " mm\n" +
                        std::string(17, ' ') + "\n");
}

TEST_F(UrbanPracticeSetup, GivenSandFilterAndPipeLimits) {
  m->num_sf(1) = 2;
  for (int k = 1; k <= 2; ++k) {
    m->sf_fr(1, k) = 0.5f;
    m->sf_dim(1, k) = 1;
    // Type 2 is the filter without its pond; type 1 is the full system and type 3 the pond alone.
    m->sf_typ(1, k) = 2;
    m->sp_qfg(1, k) = 1;
    m->ft_qfg(1, k) = 1;
    m->ft_sa(1, k) = 50;
    m->ft_h(1, k) = 600;
    m->ft_dep(1, k) = 500;
  }
  m->sp_sa(1, 1) = 100;
  m->sp_pd(1, 1) = 80;
  m->ft_pd(1, 1) = 50;
  m->sp_sa(1, 2) = 100;
  m->sp_pd(1, 2) = 300;
  m->ft_pd(1, 2) = 400;
  m->sf_ptp(1, 2) = 3;
  set_up();
  EXPECT_FLOAT_EQ(m->ft_pd(1, 1), 80);  // never narrower than the pond's pipe
  // Both diameters of the second system, 300 and 400 mm, are cut to the 254 mm limit.
  EXPECT_FLOAT_EQ(m->sp_pd(1, 2), 254);
  EXPECT_FLOAT_EQ(m->ft_pd(1, 2), 254);
  EXPECT_EQ(m->sf_ptp(1, 2), 1);
  EXPECT_FLOAT_EQ(m->ft_fsa(1, 1), 0.85f);
  EXPECT_FLOAT_EQ(m->ft_k(1, 1), 1);
  EXPECT_FLOAT_EQ(m->ft_dc(1, 1), 0.762f);
  EXPECT_FLOAT_EQ(m->ft_alp(1, 1), 0.1f);
  EXPECT_FLOAT_EQ(m->tss_den(1, 1), 0.5f);
  const std::string report = slurp("bmp-sedfil.out");
  EXPECT_NE(report.find("           Partial type sed-fil selected\nSand Filter\n   Surface area =      50.0 m^2\n"
                        "    Max ponding =     600.0 mm\n   Filter depth =     500.0 mm\n Drain Pipe Dia =      80.0 mm\n"),
            std::string::npos)
      << report;
  // A partial system still has a pond area and pipe in the model, but the report must leave the
  // pond's block out.
  EXPECT_EQ(report.find("Sedimentation pond\n"), std::string::npos);
  EXPECT_EQ(report.find("automatically estimated"), std::string::npos);
}

TEST_F(UrbanPracticeSetup, EstimatedFullSystem) {
  m->num_sf(1) = 1;
  m->sf_fr(1, 1) = 1;
  m->sf_typ(1, 1) = 1;
  set_up();
  const double wqv = sf_wqv(1);
  // The area comes out in ft2 and 0.093 turns it into m2: 125579 / 16.32 * 0.093 is about 715.6
  // m2.
  EXPECT_NEAR(m->ft_sa(1, 1), wqv / 16.32 * 0.093, 1e-2);
  EXPECT_FLOAT_EQ(m->ft_fsa(1, 1), 1);
  // The filter's pipe is computed for its own area but never narrower than the pond's.
  EXPECT_NEAR(m->ft_pd(1, 1), std::max(pipe(m->ft_sa(1, 1)), static_cast<double>(m->sp_pd(1, 1))), 1e-2);
  const std::string report = slurp("bmp-sedfil.out");
  EXPECT_NE(report.find("           Full type sed-fil selected\nSedimentation pond\n"), std::string::npos);
  EXPECT_NE(report.find("Sand Filter\n"), std::string::npos);
}

TEST_F(UrbanPracticeSetup, DetentionPondDefaultsAndDesignFlows) {
  m->dtp_onoff(1) = 1;
  // For a detention pond 1000 is already replaced and 1001 is the first year kept, one later than
  // for a retention-irrigation basin.
  m->dtp_iyr(1) = 1000;
  m->dtp_lwratio(1) = 3;
  m->dtp_numstage(1) = 1;
  m->dtp_pcpret(1, 1) = 50;
  m->dtp_weirtype(1, 1) = 2;
  set_up();
  EXPECT_EQ(m->dtp_imo(1), 1);
  EXPECT_EQ(m->dtp_iyr(1), 2001);
  EXPECT_FLOAT_EQ(m->dtp_evrsv(1), 0.1f);
  EXPECT_FLOAT_EQ(m->dtp_lwratio(1), 1);
  EXPECT_EQ(m->dtp_numweir(1), 1);
  // 50 mm over the subbasin's own 4 km2, in m3/s over an hourly step.
  const double q = 50 * 500 * 4 / 3600.0;
  EXPECT_NEAR(m->dtp_flowrate(1, 1), q, 1e-4);
  EXPECT_NEAR(m->dtp_diaweir(1, 1), std::pow(0.479081 * q / 1, 0.4), 1e-5);

  fresh();
  m->dtp_onoff(1) = 1;
  m->dtp_iyr(1) = 1001;
  // A negative storm depth gives a negative design flow. The set-up reports it and returns, and
  // the flow keeps its sign.
  m->dtp_pcpret(1, 1) = -10;
  m->dtp_depweir(1, 1) = 0.5f;
  const std::string out = set_up();
  EXPECT_EQ(m->dtp_iyr(1), 1001);
  EXPECT_EQ(out,
            " Error.. Could not estimate emergency spillway volume\n"
            " Please enter necessary data in *.pnd input file\n"
            " for subbasin :            1\n");
  EXPECT_LT(m->dtp_flowrate(1, 1), 0);
}

// Two rectangular stages of computed width: the upper weir passes what the
// lower weir leaves of the upper stage's design flow.
TEST_F(UrbanPracticeSetup, DetentionPondStagesOfComputedWidth) {
  // The two flows take both outcomes: 3 exceeds what the lower weir passes at full depth, and 0.5
  // does not.
  for (float q2 : {3.0f, 0.5f}) {
    SCOPED_TRACE(q2);
    fresh();
    m->dtp_onoff(1) = 1;
    m->dtp_numstage(1) = 2;
    m->dtp_numweir(1) = 1;
    for (int k = 1; k <= 2; ++k) {
      m->dtp_weirtype(1, k) = 1;
      m->dtp_cdis(1, k) = 1;
    }
    m->dtp_flowrate(1, 1) = 1;
    m->dtp_flowrate(1, 2) = q2;
    m->dtp_depweir(1, 1) = 0.5f;
    m->dtp_depweir(1, 2) = 0.4f;
    m->dtp_addon(1, 1) = 0.1f;
    set_up();
    // The weir formula Q = 1.84 * width * depth^1.5 solved for the width: 1 m3/s at 0.5 m deep
    // needs about 1.537 m.
    const double w1 = 1 / (1.84 * std::pow(0.5, 1.5));
    // With the water at the top of the upper stage the lower weir stands under 0.5 + 0.4 = 0.9 m
    // and passes about 2.415 m3/s. Of 3 m3/s that leaves 0.585, so the upper weir is about 1.257 m
    // wide; of 0.5 it leaves nothing.
    const double left = std::max(0.0, q2 - 1.84 * w1 * std::pow(0.9, 1.5));
    EXPECT_NEAR(m->dtp_wrwid(1, 1), w1, 1e-5);
    EXPECT_NEAR(m->dtp_flowrate(1, 2), left, 1e-5);
    EXPECT_NEAR(m->dtp_wrwid(1, 2), left / (1.84 * std::pow(0.4, 1.5)), 1e-5);
    // Stage bottoms and depths to the top of the highest stage.
    EXPECT_FLOAT_EQ(m->dtp_addon(1, 2), 0.6f);
    EXPECT_FLOAT_EQ(m->dtp_depweir(1, 1), 0.9f);
    EXPECT_FLOAT_EQ(m->dtp_depweir(1, 2), 0.4f);
  }
  // The model still holds the last pass of the loop, with the flow of 0.5.
  EXPECT_EQ(m->dtp_wrwid(1, 2), 0);  // the lower weir takes it all

  fresh();
  m->dtp_onoff(1) = 1;
  m->dtp_weirtype(1, 1) = 1;
  m->dtp_cdis(1, 1) = 1;
  // The depth stays 0, so solving the weir formula for a width would divide by zero; a warning and
  // a width of 0 are expected instead.
  m->dtp_flowrate(1, 1) = 1;
  const std::string out = set_up();
  EXPECT_NE(out.find("has no depth"), std::string::npos) << out;
  EXPECT_EQ(m->dtp_wrwid(1, 1), 0);

  fresh();
  m->dtp_onoff(1) = 1;
  m->dtp_weirtype(1, 1) = 1;
  // With this set to 1 the width comes from the ratio instead of the design flow: 4 * 0.5 m = 2 m.
  m->dtp_weirdim(1, 1) = 1;
  m->dtp_wdratio(1, 1) = 4;
  m->dtp_depweir(1, 1) = 0.5f;
  set_up();
  EXPECT_FLOAT_EQ(m->dtp_wrwid(1, 1), 2);
}

TEST_F(UrbanPracticeSetup, WetPondDefaults) {
  m->wtp_onoff(1) = 1;
  // The three values set here lie on both sides of what is accepted: 1.5 is cut to 0.99 and the
  // slope of 2 is raised to 3. Fields left at zero get the defaults checked below.
  m->wtp_evrsv(1) = 1.5f;
  m->wtp_sdslope(1) = 2;
  m->wtp_plen(1) = 2;
  set_up();
  EXPECT_EQ(m->wtp_imo(1), 1);
  EXPECT_EQ(m->wtp_iyr(1), 2001);
  EXPECT_FLOAT_EQ(m->wtp_k(1), 0.01f);
  EXPECT_FLOAT_EQ(m->wtp_evrsv(1), 0.99f);
  EXPECT_FLOAT_EQ(m->wtp_sdslope(1), 3);
  EXPECT_FLOAT_EQ(m->wtp_lenwdth(1), 2);
  EXPECT_FLOAT_EQ(m->wtp_pdia(1), 0.1524f);
  EXPECT_FLOAT_EQ(m->wtp_pmann(1), 0.012f);
}

}  // namespace
}  // namespace ws

// Filter strips, riparian buffers and grassed waterways at the lower edge
// of an HRU.
#include <gtest/gtest.h>

#include <cmath>

#include "land_fixture.h"

namespace ws {
namespace {

// A 10 ha field with a day of 10 mm runoff carrying 2 t of sediment and
// loads of every kind.
std::unique_ptr<Model> field_day() {
  auto m = land_model(1);
  m->hru_ha(1) = 10;
  m->hru_km(1) = 0.1f;
  m->hru_dafr(1) = 0.5f;
  m->surfq(1) = 10;
  m->sedyld(1) = 2;
  m->lagyld(1) = 0.3f;
  m->sanyld(1) = 0.5f;
  m->sagyld(1) = 0.4f;
  m->silyld(1) = 0.5f;
  m->clayld(1) = 0.3f;
  m->sol_k(1, 1) = 10;
  for (HruArray<real>* v : {&m->sedorgn, &m->sedorgp, &m->sedminpa, &m->sedminps, &m->surqno3, &m->surqsolp})
    (*v)(1) = 1;
  m->hrupest(1) = 1;
  m->pst_surq(1, 1) = 1;
  m->pst_sed(1, 1) = 1;
  m->bactrop = m->bactsedp = 100;
  m->sbactrop = m->sbactsedp = 50;  // the HRU's unreduced amounts x 0.5
  m->curyr = 2;
  m->nyskip = 1;
  return m;
}

double classes(const Model& m) { return m.lagyld(1) + m.sanyld(1) + m.sagyld(1) + m.silyld(1) + m.clayld(1); }

// Strip of 1/40 of the field; half the field drains to its concentrated
// part, of which 20 % crosses in a channel.  By hand: runoff reductions of
// 77.077 % (sheet flow, 5 ha onto 0.225 ha) and 55.757 % (concentrated,
// 4 ha onto 0.025 ha), sediment reductions of 94.955 % and 92.089 %; as
// fractions of the field's loads: sediment 0.84313, runoff 0.60841,
// nitrate 0.70991, particulate P 0.76135, soluble P 0.67567, organic N 0.69614.
TEST(FilterStrip, TwoSectionsOnAHandWorkedField) {
  auto m = field_day();
  m->vfsratio(1) = 40;
  m->vfscon(1) = 0.5f;
  m->vfsch(1) = 0.2f;
  filter(*m);
  EXPECT_NEAR(m->sedyld(1), 2 * (1 - 0.84313), 1e-4);
  EXPECT_NEAR(classes(*m), m->sedyld(1), 1e-5);  // the classes lose what the strip trapped
  EXPECT_EQ(m->lagyld(1), 0);                    // the coarsest first
  EXPECT_EQ(m->sanyld(1), 0);
  EXPECT_NEAR(m->surqno3(1), 1 - 0.70991, 1e-4);
  EXPECT_NEAR(m->sedorgp(1), 1 - 0.76135, 1e-4);
  EXPECT_NEAR(m->sedminps(1), 1 - 0.76135, 1e-4);
  EXPECT_NEAR(m->surqsolp(1), 1 - 0.67567, 1e-4);
  EXPECT_NEAR(m->sedorgn(1), 1 - 0.69614, 1e-4);
  EXPECT_NEAR(m->pst_surq(1, 1), 1 - 0.60841, 1e-4);
  EXPECT_NEAR(m->pst_sed(1, 1), 1 - 0.84313, 1e-4);
  EXPECT_NEAR(m->bactrop, 100 * (1 - 0.60841), 1e-2);
  // The watershed totals count the bacteria that left the strip, once.
  EXPECT_NEAR(m->sbactrop, 0.5 * m->bactrop, 1e-2);
  EXPECT_NEAR(m->sbactsedp, 0.5 * m->bactsedp, 1e-2);
  EXPECT_EQ(m->surfq(1), 10);  // the runoff water is not changed

  // No runoff, nothing trapped.
  auto dry = field_day();
  dry->surfq(1) = 1e-4f;
  dry->vfsratio(1) = 40;
  filter(*dry);
  EXPECT_EQ(dry->sedyld(1), 2);
}

TEST(FilterStrip, SimpleTrappingEfficiencyAndBuffer) {
  auto m = field_day();
  m->trapeff(1) = 0.75f;
  m->fsred(1) = 0.1f;
  filtw(*m);
  EXPECT_FLOAT_EQ(m->sedyld(1), 0.5f);
  EXPECT_NEAR(classes(*m), 0.5, 1e-6);
  EXPECT_FLOAT_EQ(m->surqsolp(1), 0.25f);
  EXPECT_FLOAT_EQ(m->pst_sed(1, 1), 0.25f);
  EXPECT_FLOAT_EQ(m->bactrop, 10);
  EXPECT_FLOAT_EQ(m->sbactrop, 5);

  struct Case {
    float width, kept;
  } cases[] = {{2.3f, 1}, {10, 1 - (2.1661f * 10 - 5.1302f) / 100}, {49, 0}};
  for (const Case& c : cases) {
    m->filterw(1) = c.width;
    m->latno3(1) = 2;
    m->no3gw(1) = 4;
    buffer(*m);
    EXPECT_NEAR(m->latno3(1), 2 * c.kept, 1e-5) << c.width;
    EXPECT_NEAR(m->no3gw(1), 4 * c.kept, 1e-5) << c.width;
  }
}

// A waterway 10 m wide, 0.5 m deep and 1 km long, n 0.05, slope 1 %.
std::unique_ptr<Model> waterway() {
  auto m = field_day();
  m->grwat_w(1) = 10;
  m->grwat_d(1) = 0.5f;
  m->grwat_l(1) = 1;
  m->grwat_n(1) = 0.05f;
  m->grwat_s(1) = 0.01f;
  m->tc_gwat(1) = 1;
  ttcoef_wway(*m);
  return m;
}

TEST(GrassedWaterway, HydraulicTable) {
  auto m = waterway();
  // Bottom 10 - 2 x 8 x 0.5 = 2 m, area 2 x 0.5 + 8 x 0.25 = 3 m2.
  const double r = 3 / (2 + 2 * 0.5 * 8.062258);
  EXPECT_FLOAT_EQ(m->wat_phi(1, 1), 3);
  EXPECT_FLOAT_EQ(m->wat_phi(6, 1), 2);
  EXPECT_NEAR(m->wat_phi(5, 1), 3 * std::pow(r, 0.6666) * 0.1 / 0.05, 1e-4);
  EXPECT_NEAR(m->wat_phi(9, 1), 5.0 / 3 * std::pow(r, 0.6666) * 0.1 / 0.05, 1e-4);
  // Too narrow for 8:1 banks: half the width is bottom, the banks steeper.
  m->grwat_w(1) = 6;
  ttcoef_wway(*m);
  EXPECT_FLOAT_EQ(m->wat_phi(6, 1), 3);
  EXPECT_FLOAT_EQ(m->wat_phi(1, 1), 3 * 0.5f + 3 * 0.25f);
}

TEST(GrassedWaterway, BanksFilterAndTheChannelSettles) {
  auto m = waterway();
  grass_wway(*m);
  // 1000 m3 in three hours: a peak of 2 x 0.0926 / 1.5 m3/s, below bankfull.
  EXPECT_NEAR(m->peakr, 2 * (10 * 1000 * 0.1 / 10800.0) / 1.5, 1e-5);
  EXPECT_LT(m->rchdep, 0.5f);
  EXPECT_GE(m->sdti, m->peakr);
  EXPECT_LT(m->sedyld(1), 2);
  EXPECT_LT(m->surqno3(1), 1);
  EXPECT_NEAR(classes(*m), m->sedyld(1), 1e-5);
  EXPECT_EQ(m->surfq(1), 10);

  // Above bankfull the banks filter nothing; a transport capacity above
  // the sediment lets everything through.
  auto full = waterway();
  full->surfq(1) = 500;
  full->grwat_spcon(1) = 1000;
  grass_wway(*full);
  EXPECT_FLOAT_EQ(full->rchdep, 0.5f);
  EXPECT_FLOAT_EQ(full->sedyld(1), 2);
  EXPECT_FLOAT_EQ(full->surqno3(1), 1);

  auto dry = waterway();
  dry->surfq(1) = 0.001f;
  grass_wway(*dry);
  EXPECT_EQ(dry->sedyld(1), 2);
}

}  // namespace
}  // namespace ws

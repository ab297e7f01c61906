// Lake water-quality file of a reservoir: nutrient settling rates and their
// seasons, chlorophyll-a and clarity coefficients, initial nutrient
// concentrations and the lake pesticide balance.  Every line may be
// missing; the defaults that follow fill what the file left unset.
#include <cmath>

#include "common/text_input.h"
#include "input/input.h"
#include "state/model.h"

namespace ws {

namespace {

void default_at_most(real& v, real limit, real d) {
  if (v <= limit) v = d;
}

}  // namespace

void readlwq(Model& m) {
  TextReader& in = m.io.lwq;
  const int i = m.i;
  // Initial concentrations (mg/L), 0 where the file does not give them.
  real orgpi = 0, solpi = 0, orgni = 0, no3i = 0, nh3i = 0, no2i = 0;

  // An optional read at the end of the file assigns nothing, and so does
  // every read after it.
  in.skip_opt();
  in.skip_opt();
  in.free_opt(m.ires1(i));
  in.free_opt(m.ires2(i));
  in.free_opt(m.psetlr(1, i));
  in.free_opt(m.psetlr(2, i));
  in.free_opt(m.nsetlr(1, i));
  in.free_opt(m.nsetlr(2, i));
  in.free_opt(m.chlar(i));
  in.free_opt(m.seccir(i));
  in.free_opt(orgpi);
  in.free_opt(solpi);
  in.free_opt(orgni);
  in.free_opt(no3i);
  in.free_opt(nh3i);
  in.free_opt(no2i);
  in.skip_opt();
  in.free_opt(m.lkpst_conc(i));
  in.free_opt(m.lkpst_rea(i));
  in.free_opt(m.lkpst_vol(i));
  in.free_opt(m.lkpst_koc(i));
  in.free_opt(m.lkpst_stl(i));
  in.free_opt(m.lkpst_rsp(i));
  in.free_opt(m.lkpst_mix(i));
  in.free_opt(m.lkspst_conc(i));
  in.free_opt(m.lkspst_rea(i));
  in.free_opt(m.lkspst_bry(i));
  in.free_opt(m.lkspst_act(i));
  in.free_opt(m.theta_n(i));
  in.free_opt(m.theta_p(i));
  in.free_opt(m.con_nirr(i));
  in.free_opt(m.con_pirr(i));

  // The file gives settling rates per year; the lake balance uses them per day.
  for (int season = 1; season <= 2; ++season) {
    m.psetlr(season, i) = m.psetlr(season, i) / 365.0f;
    m.nsetlr(season, i) = m.nsetlr(season, i) / 365.0f;
  }

  // Initial masses in the lake's initial volume: mg/L × m3 / 1000 = kg.
  const real v = m.res_vol(i);
  m.res_solp(i) = solpi * v / 1000.0f;
  m.res_orgp(i) = orgpi * v / 1000.0f;
  m.res_no3(i) = no3i * v / 1000.0f;
  m.res_no2(i) = no2i * v / 1000.0f;
  m.res_nh3(i) = nh3i * v / 1000.0f;
  m.res_orgn(i) = orgni * v / 1000.0f;

  // Pesticide in the water (mg/m3 × m3) and in the active bed layer under
  // the lake's surface (ha × 10000 m2 × m depth × mg/m3), from the values
  // as read: the defaults come later.
  m.lkpst_mass(i) = m.lkpst_conc(i) * v;
  const real surface_ha = m.br1(i) * std::pow(v, m.br2(i));
  m.lkspst_mass(i) = surface_ha * 10000.0f * m.lkspst_conc(i) * m.lkspst_act(i);
  in.close();
}

void lwqdef(Model& m) {
  const int i = m.i;
  default_at_most(m.chlar(i), 1.e-6f, 1.0f);
  default_at_most(m.seccir(i), 1.e-6f, 1.0f);
  default_at_most(m.lkpst_conc(i), 1.e-6f, 0.0f);
  default_at_most(m.lkpst_rea(i), 1.e-6f, 0.007f);
  default_at_most(m.lkpst_vol(i), 1.e-6f, 0.01f);
  default_at_most(m.lkpst_koc(i), 1.e-6f, 0.0f);
  default_at_most(m.lkpst_stl(i), 1.e-6f, 1.0f);
  default_at_most(m.lkpst_rsp(i), 1.e-6f, 0.002f);
  default_at_most(m.lkpst_mix(i), 1.e-6f, 0.001f);
  default_at_most(m.lkspst_conc(i), 1.e-6f, 0.0f);
  default_at_most(m.lkspst_rea(i), 1.e-6f, 0.05f);
  default_at_most(m.lkspst_bry(i), 1.e-6f, 0.002f);
  default_at_most(m.lkspst_act(i), 1.e-6f, 0.03f);
  default_at_most(m.theta_n(i), 0.0f, 1.08f);
  default_at_most(m.theta_p(i), 0.0f, 1.08f);
  default_at_most(m.con_nirr(i), 0.0f, 0.0f);
  default_at_most(m.con_pirr(i), 0.0f, 0.0f);
}

}  // namespace ws

// The plant database: growth, nutrient, canopy, root and tree parameters
// of every land cover that management can plant, five lines per plant,
// stored under the plant number with the coefficients of the S-curves
// that plant growth evaluates every day.
#include <charconv>
#include <cmath>
#include <string>

#include "common/numeric.h"
#include "input/database_entry.h"
#include "input/input.h"
#include "state/model.h"

namespace ws {
namespace {

std::string num(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof(buf), v);
  return std::string(buf, r.ptr);
}

std::string point(float x, float y) { return "(" + num(x) + ", " + num(y) + ")"; }

// Warnings about one plant's data, on standard output.
class PlantWarnings {
 public:
  PlantWarnings(Model& m, int ic, const FixedString<4>& name) : m_(m) {
    prefix_ = " Warning: plant " + std::to_string(ic) + " (" + std::string(name.trimmed()) + ") of " +
              m.io.plant.name() + ": ";
  }

  void warn(const std::string& text) {
    if (!m_.io.screen.is_open()) m_.io.screen.open_standard_output();
    m_.io.screen.line(prefix_ + text);
  }

 private:
  Model& m_;
  std::string prefix_;
};

// Coefficients c1, c2 of the S-curve y = x / (x + exp(c1 - c2 * x))
// through (x1, y1) and (x2, y2).  When no such curve exists (equal
// abscissas, an ordinate outside 0 to 1) the curve goes through the
// first point alone, with c2 = 0: y = x / (x + exp(c1)) still rises from
// 0 towards 1 and has its value at x1.  When that point admits no curve
// either, c1 and c2 are 0.  Either way the plant is named in a warning.
void s_curve(PlantWarnings& w, const char* curve, const char* c1name, const char* c2name, float y1,
             float y2, float x1, float x2, real& c1, real& c2) {
  if (ascrv(y1, y2, x1, x2, c1, c2)) return;
  std::string text =
      std::string("no ") + curve + " passes through " + point(x1, y1) + " and " + point(x2, y2) + "; ";
  const float a = std::log(x1 / y1 - x1);
  if (std::isfinite(a)) {
    c1 = a;
    c2 = 0;
    text += "the curve through " + point(x1, y1) + " alone is used: ";
  } else {
    c1 = 0;
    c2 = 0;
    text += "the curve y = x / (x + 1) is used: ";
  }
  w.warn(text + c1name + " = " + num(c1) + ", " + c2name + " = " + num(c2));
}

// Optimal nutrient fraction of the biomass through the season: the
// fractions at emergence, half maturity and maturity are first made to
// decrease, then the S-curve of the fraction of the total decline from
// emergence reached at each stage goes through half maturity and through
// maturity (where the decline is complete to within 0.00001).
void nutrient_curve(PlantWarnings& w, const char* nutrient, const char* c1name, const char* c2name,
                    real& f1, real& f2, real& f3, real& c1, real& c2) {
  if (f1 - f2 < 0.0001f) f2 = f1 - 0.0001f;
  if (f2 - f3 < 0.0001f) f3 = 0.75f * f3;
  const float d = f1 - f3;
  if (d == 0) {
    // No decline: the fraction stays f3 all season whatever the curve.
    c1 = 0;
    c2 = 0;
    w.warn(std::string("the ") + nutrient + " fractions at emergence and at maturity are both " + num(f1) +
           ", so the " + nutrient + " uptake curve is flat; " + c1name + " = 0, " + c2name + " = 0");
    return;
  }
  s_curve(w, (std::string(nutrient) + " uptake curve").c_str(), c1name, c2name, 1 - (f2 - f3) / d,
          1 - 0.00001f / d, 0.5f, 1, c1, c2);
}

}  // namespace

void readplant(Model& m) {
  TextReader& in = m.io.plant;
  const EntryLimits limits{"plant number", "plant table", static_cast<long>(m.cpnm.size()), "mcrdb",
                           counted_entries(m.mcrdb, m.idc)};
  int idtype = 0;
  for (;;) {
    int ic = 0;
    FixedString<4> cname;
    float bioe = 0, hvstc = 0, blaic = 0, frgrw1 = 0, laimx1 = 0, frgrw2 = 0, laimx2 = 0, dlaic = 0, chtmxc = 0,
          rdmxc = 0;
    float topt = 0, tbase = 0, cnyldc = 0, cpyldc = 0, bn1 = 0, bn2 = 0, bn3 = 0, bp1c = 0, bp2c = 0, bp3c = 0;
    float wsyfc = 0, usle_c = 0, gsic = 0, vpdfr = 0, frgmax = 0, wavpc = 0, co2hi = 0, bioehi = 0, rsdcopl = 0,
          alaimin = 0;
    float bioleaf = 0, biomxtrees = 0, extcoef = 0, bmdieoff = 0, rsr1c = 0, rsr2c = 0;
    int yrsmat = 0;

    if (!in.free_to_end(ic, cname, idtype)) break;
    const long first_line = in.line_number();
    if (!in.free_to_end(bioe, hvstc, blaic, frgrw1, laimx1, frgrw2, laimx2, dlaic, chtmxc, rdmxc)) break;
    if (!in.free_to_end(topt, tbase, cnyldc, cpyldc, bn1, bn2, bn3, bp1c, bp2c, bp3c)) break;
    if (!in.free_to_end(wsyfc, usle_c, gsic, vpdfr, frgmax, wavpc, co2hi, bioehi, rsdcopl, alaimin)) break;
    if (!in.fixed_to_end("(f8.3,i5,5f8.3)", bioleaf, yrsmat, biomxtrees, extcoef, bmdieoff, rsr1c, rsr2c)) break;
    if (ic <= 0) break;
    check_entry(in, first_line, ic, limits);

    if (bmdieoff <= 1e-6f) bmdieoff = 1;

    m.cpnm(ic) = cname;
    m.idc(ic) = idtype;
    m.bio_e(ic) = bioe;
    m.hvsti(ic) = hvstc;
    m.blai(ic) = blaic;
    m.dlai(ic) = dlaic;
    m.chtmx(ic) = chtmxc;
    m.rdmx(ic) = rdmxc;
    m.t_opt(ic) = topt;
    m.t_base(ic) = tbase;
    m.cnyld(ic) = cnyldc;
    m.cpyld(ic) = cpyldc;
    m.pltnfr(1, ic) = bn1;
    m.pltnfr(2, ic) = bn2;
    m.pltnfr(3, ic) = bn3;
    m.pltpfr(1, ic) = bp1c;
    m.pltpfr(2, ic) = bp2c;
    m.pltpfr(3, ic) = bp3c;
    m.wsyf(ic) = wsyfc;
    m.gsi(ic) = gsic;
    m.wavp(ic) = wavpc;
    m.rsdco_pl(ic) = rsdcopl;
    m.alai_min(ic) = alaimin;
    m.bio_leaf(ic) = bioleaf;
    m.mat_yrs(ic) = yrsmat;
    m.bmx_trees(ic) = 1000 * biomxtrees;
    m.ext_coef(ic) = extcoef;
    m.bm_dieoff(ic) = bmdieoff;
    m.rsr1(ic) = rsr1c;
    m.rsr2(ic) = rsr2c;
    // A record overwriting an earlier one of the same number takes none of
    // its derived values along.
    m.leaf1(ic) = m.leaf2(ic) = 0;
    m.wac21(ic) = m.wac22(ic) = 0;
    m.cvm(ic) = 0;
    m.bio_n1(ic) = m.bio_n2(ic) = 0;
    m.bio_p1(ic) = m.bio_p2(ic) = 0;
    m.vpd2(ic) = 0;

    if (m.ext_coef(ic) < 1e-6f) m.ext_coef(ic) = 0.65f;
    if (m.rsdco_pl(ic) < 1e-6f) m.rsdco_pl(ic) = m.rsdco;
    if (usle_c <= 0) usle_c = 0;
    if (usle_c >= 1) usle_c = 1;
    if (m.blai(ic) <= 0) m.blai(ic) = 0;
    if (m.blai(ic) >= 13) m.blai(ic) = 13;
    if (m.rsr1(ic) <= 0) m.rsr1(ic) = 0.4f;
    if (m.rsr2(ic) <= 0) m.rsr2(ic) = 0.2f;

    // Open water and covers that do not grow have no growth curves.
    if (m.bio_e(ic) <= 0 || cname == "WATR") continue;

    PlantWarnings w(m, ic, cname);
    s_curve(w, "leaf-area curve", "leaf1", "leaf2", laimx1, laimx2, frgrw1, frgrw2, m.leaf1(ic), m.leaf2(ic));

    // Radiation-use efficiency against the carbon dioxide concentration,
    // from the base 330 ppm to the raised concentration of the record.
    if (co2hi == 330) co2hi = 660;
    s_curve(w, "carbon dioxide curve", "wac21", "wac22", m.bio_e(ic) / 100, bioehi / 100, 330, co2hi,
            m.wac21(ic), m.wac22(ic));

    if (usle_c < 0.0001f) {
      usle_c = 0.001f;
      m.cvm(ic) = -6.9077554f;  // ln 0.001
    } else {
      m.cvm(ic) = std::log(usle_c);
    }

    nutrient_curve(w, "nitrogen", "bio_n1", "bio_n2", m.pltnfr(1, ic), m.pltnfr(2, ic), m.pltnfr(3, ic),
                   m.bio_n1(ic), m.bio_n2(ic));
    nutrient_curve(w, "phosphorus", "bio_p1", "bio_p2", m.pltpfr(1, ic), m.pltpfr(2, ic), m.pltpfr(3, ic),
                   m.bio_p1(ic), m.bio_p2(ic));

    // Stomatal conductance falls linearly with the vapour pressure deficit
    // above 1 kPa, to frgmax of its maximum at vpdfr.
    if (vpdfr != 1) {
      m.vpd2(ic) = (1 - frgmax) / (vpdfr - 1);
    } else {
      w.warn("vpdfr = 1 gives no slope of stomatal conductance against vapour pressure deficit; "
             "vpd2 = 0 (no decline)");
    }
  }
  in.close();
}

}  // namespace ws

// The pond and wetland file of a subbasin: the ponds and wetlands inside its HRUs, once for the
// whole subbasin, and the names of its four urban structural-practice files.  Every line may be
// missing; the values the file does not reach count as 0 before the defaults.
#include "common/fixed_string.h"
#include "common/text_input.h"
#include "input/subbasin_readers.h"
#include "input/urban_practices.h"
#include "state/model.h"

namespace ws {
namespace {

// The subbasin's values while the file is read, in the units of the file (volumes in 10^4 m3,
// areas in ha, concentrations in mg/L, settling rates in m/year).
struct PondValues {
  real pnd_fr = 0, pnd_psa = 0, pnd_pvol = 0, pnd_esa = 0, pnd_evol = 0, pnd_vol = 0;
  real pnd_sed = 0, pnd_nsed = 0, pnd_k = 0;
  int iflod1 = 0, iflod2 = 0, ndtarg = 0;
  real psetlp[2] = {}, nsetlp[2] = {};
  real chlap = 0, seccip = 0;
  real pnd_no3 = 0, pnd_solp = 0, pnd_orgn = 0, pnd_orgp = 0;
  real velsetlp = 0;
  int ipnd1 = 0, ipnd2 = 0;
  real wet_fr = 0, wet_nsa = 0, wet_nvol = 0, wet_mxsa = 0, wet_mxvol = 0, wet_vol = 0;
  real wet_sed = 0, wet_nsed = 0, wet_k = 0;
  real psetlw[2] = {}, nsetlw[2] = {};
  real chlaw = 0, secciw = 0;
  real wet_no3 = 0, wet_solp = 0, wet_orgn = 0, wet_orgp = 0;
  real evpnd = 0, evwet = 0;
  // The lines that name the detention-pond, wet-pond, retention-irrigation
  // and sedimentation-filtration files.
  long practice_lines[4] = {};
};

// Reads the name of a structural-practice file and notes its line.
bool practice_name(TextReader& in, FixedString<13>& name, long& line) {
  const bool read = in.fixed_opt("(a13)", name);
  line = in.line_number();
  return read;
}

// Reads the file as far as it goes.  True when it reaches the names of the urban
// structural-practice files, which are then read.
bool read_lines(Model& m, PondValues& p) {
  TextReader& in = m.io.sub_pnd;
  if (!(in.skip_opt() && in.skip_opt() && in.free_opt(p.pnd_fr) && in.free_opt(p.pnd_psa) &&
        in.free_opt(p.pnd_pvol) && in.free_opt(p.pnd_esa) && in.free_opt(p.pnd_evol) &&
        in.free_opt(p.pnd_vol) && in.free_opt(p.pnd_sed) && in.free_opt(p.pnd_nsed) && in.free_opt(p.pnd_k) &&
        in.free_opt(p.iflod1) && in.free_opt(p.iflod2) && in.free_opt(p.ndtarg) && in.free_opt(p.psetlp[0]) &&
        in.free_opt(p.psetlp[1]) && in.free_opt(p.nsetlp[0]) && in.free_opt(p.nsetlp[1]) &&
        in.free_opt(p.chlap) && in.free_opt(p.seccip) && in.free_opt(p.pnd_no3) && in.free_opt(p.pnd_solp) &&
        in.free_opt(p.pnd_orgn) && in.free_opt(p.pnd_orgp)))
    return false;

  // Line 25 gives the median particle diameter of the pond sediment (um), unless it is blank or
  // the heading of the following lines.
  FixedString<80> line;
  if (!in.fixed_opt("(a80)", line)) return false;
  if (!line.blank() && !(line == "Inputs used in")) {
    in.back();
    real d50 = 0;
    in.free_opt(d50);
    p.velsetlp = 9864 * (d50 / 1000) * (d50 / 1000);
  }

  FixedString<13> label;
  if (!(in.free_opt(p.ipnd1) && in.free_opt(p.ipnd2) && in.skip_opt() && in.free_opt(p.wet_fr) &&
        in.free_opt(p.wet_nsa) && in.free_opt(p.wet_nvol) && in.free_opt(p.wet_mxsa) &&
        in.free_opt(p.wet_mxvol) && in.free_opt(p.wet_vol) && in.free_opt(p.wet_sed) &&
        in.free_opt(p.wet_nsed) && in.free_opt(p.wet_k) && in.free_opt(p.psetlw[0]) &&
        in.free_opt(p.psetlw[1]) && in.free_opt(p.nsetlw[0]) && in.free_opt(p.nsetlw[1]) &&
        in.free_opt(p.chlaw) && in.free_opt(p.secciw) && in.free_opt(p.wet_no3) && in.free_opt(p.wet_solp) &&
        in.free_opt(p.wet_orgn) && in.free_opt(p.wet_orgp) && in.free_opt(p.evpnd) && in.free_opt(p.evwet) &&
        in.free_opt(label) && practice_name(in, m.dpd_file, p.practice_lines[0]) && in.free_opt(label) &&
        practice_name(in, m.wpd_file, p.practice_lines[1]) && in.free_opt(label) &&
        practice_name(in, m.rib_file, p.practice_lines[2]) && in.free_opt(label)))
    return false;
  practice_name(in, m.sfb_file, p.practice_lines[3]);
  return true;
}

void apply_defaults(const Model& m, PondValues& p) {
  if (m.isproj == 2) p.wet_fr = 0;
  if (p.ndtarg <= 0) p.ndtarg = 15;
  if (p.pnd_vol > p.pnd_pvol) p.pnd_vol = p.pnd_pvol;
  if (p.wet_vol > p.wet_nvol) p.wet_vol = 0.95f * p.wet_nvol;
  if (p.chlap <= 0) p.chlap = 1;
  if (p.chlaw <= 0) p.chlaw = 1;
  if (p.seccip <= 0) p.seccip = 1;
  if (p.secciw <= 0) p.secciw = 1;
  if (p.evpnd <= 0) p.evpnd = 0.6f;
  if (p.evwet <= 0) p.evwet = 0.6f;
  // Settling rates per day.
  for (int s = 0; s < 2; ++s) {
    p.psetlp[s] /= 365;
    p.nsetlp[s] /= 365;
    p.psetlw[s] /= 365;
    p.nsetlw[s] /= 365;
  }
  // Concentrations (mg/L) times the initial volume (10^4 m3) give masses in kg.
  p.pnd_no3 = p.pnd_no3 * p.pnd_vol * 10;
  p.pnd_solp = p.pnd_solp * p.pnd_vol * 10;
  p.pnd_orgn = p.pnd_orgn * p.pnd_vol * 10;
  p.pnd_orgp = p.pnd_orgp * p.pnd_vol * 10;
  p.wet_no3 = p.wet_no3 * p.wet_vol * 10;
  p.wet_solp = p.wet_solp * p.wet_vol * 10;
  p.wet_orgn = p.wet_orgn * p.wet_vol * 10;
  p.wet_orgp = p.wet_orgp * p.wet_vol * 10;
}

void store(Model& m, int j, const PondValues& p) {
  m.pnd_fr(j) = p.pnd_fr;
  m.pnd_psa(j) = p.pnd_psa;
  m.pnd_pvol(j) = p.pnd_pvol;
  m.pnd_esa(j) = p.pnd_esa;
  m.pnd_evol(j) = p.pnd_evol;
  m.pnd_vol(j) = p.pnd_vol;
  m.pnd_sed(j) = p.pnd_sed;
  m.pnd_nsed(j) = p.pnd_nsed;
  m.pnd_k(j) = p.pnd_k;
  m.iflod1(j) = p.iflod1;
  m.iflod2(j) = p.iflod2;
  m.ndtarg(j) = p.ndtarg;
  m.chlap(j) = p.chlap;
  m.seccip(j) = p.seccip;
  m.pnd_no3(j) = p.pnd_no3;
  m.pnd_solp(j) = p.pnd_solp;
  m.pnd_orgn(j) = p.pnd_orgn;
  m.pnd_orgp(j) = p.pnd_orgp;
  m.velsetlp(j) = p.velsetlp;
  m.ipnd1(j) = p.ipnd1;
  m.ipnd2(j) = p.ipnd2;
  m.wet_fr(j) = p.wet_fr;
  m.wet_nsa(j) = p.wet_nsa;
  m.wet_nvol(j) = p.wet_nvol;
  m.wet_mxsa(j) = p.wet_mxsa;
  m.wet_mxvol(j) = p.wet_mxvol;
  m.wet_vol(j) = p.wet_vol;
  m.wet_sed(j) = p.wet_sed;
  m.wet_nsed(j) = p.wet_nsed;
  m.wet_k(j) = p.wet_k;
  m.chlaw(j) = p.chlaw;
  m.secciw(j) = p.secciw;
  m.wet_no3(j) = p.wet_no3;
  m.wet_solp(j) = p.wet_solp;
  m.wet_orgn(j) = p.wet_orgn;
  m.wet_orgp(j) = p.wet_orgp;
  m.evpnd(j) = p.evpnd;
  m.evwet(j) = p.evwet;
  for (int s = 1; s <= 2; ++s) {
    m.psetlp(s, j) = p.psetlp[s - 1];
    m.nsetlp(s, j) = p.nsetlp[s - 1];
    m.psetlw(s, j) = p.psetlw[s - 1];
    m.nsetlw(s, j) = p.nsetlw[s - 1];
  }
}

}  // namespace

void readpnd(Model& m) {
  // The four names belong to this subbasin: a name line the file does not reach names no file.
  m.dpd_file.clear();
  m.wpd_file.clear();
  m.rib_file.clear();
  m.sfb_file.clear();

  PondValues p;
  const bool complete = read_lines(m, p);
  const std::string pond_file = m.io.sub_pnd.name();
  m.io.sub_pnd.close();
  if (complete) read_urban_practice_files(m, pond_file, p.practice_lines);

  apply_defaults(m, p);
  for (int j = m.nhru + 1; j <= m.nhru + m.hrutot(m.i); ++j) store(m, j, p);
  if (m.hrutot(m.i) > 0) m.ihru = m.nhru + m.hrutot(m.i);
  if (m.ievent > 0) bmpinit(m);
}

}  // namespace ws

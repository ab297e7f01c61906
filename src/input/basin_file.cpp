// Basin parameter file: the watershed-wide snow, evapotranspiration,
// runoff, nutrient, bacteria, pesticide and channel parameters, the
// method switches and the basin defaults of the per-object parameters.
//
// Lines 1 to 72 must be there; from line 73 on the file may end at any
// line, and what it does not reach keeps its start value before the
// defaults are applied.
#include <cmath>
#include <string>
#include <string_view>

#include "common/fixed_string.h"
#include "common/input_error.h"
#include "common/items.h"
#include "common/numeric.h"
#include "common/text_input.h"
#include "input/input.h"
#include "input/input_names.h"
#include "input/report_files.h"
#include "input/value_checks.h"
#include "state/model.h"

namespace ws {

namespace {

// Urban land-type codes the no-drain list can hold.
constexpr int kMaxNoDrain = 30;

// The defaults of parameters that must be positive.  The file's value is
// replaced when it is 0 or less, below 1e-6, or 1e-6 or less.
void default_if_not_positive(real& v, real d) {
  if (v <= 0) v = d;
}
void default_if_below_tiny(real& v, real d) {
  if (v < 1.e-6f) v = d;
}
void default_if_tiny(real& v, real d) {
  if (v <= 1.e-6f) v = d;
}

// Standard output, where the reader's warnings go.
ReportFile& standard_output(Model& m) {
  if (!m.io.screen.is_open()) m.io.screen.open_standard_output();
  return m.io.screen;
}

bool is_code_separator(char c) { return c == ' ' || c == ',' || c == '\t'; }

// Codes on the no-drain line: items separated by commas, blanks or both.
int count_codes(std::string_view s) {
  int n = 0;
  std::size_t k = 0;
  while (k < s.size()) {
    while (k < s.size() && is_code_separator(s[k])) ++k;
    if (k == s.size()) break;
    ++n;
    while (k < s.size() && !is_code_separator(s[k])) ++k;
  }
  return n;
}

// Urban land types whose HRUs do not drain to the urban structural
// practices.  The line is looked at as text first: up to three
// characters mean no list; otherwise its codes are counted and the same
// line is read again, free-format, into that many entries.
void read_no_drain_list(Model& m, TextReader& in) {
  FixedString<130> tlu;
  if (!in.fixed_opt("(a130)", tlu)) return;
  if (tlu.trimmed().size() <= 3) return;
  const int numlu = count_codes(tlu.trimmed());
  if (numlu > kMaxNoDrain)
    throw InputError(in.name(), in.line_number(), tlu.str(),
                     std::to_string(numlu) + " land-use codes that do not drain, at most " +
                         std::to_string(kMaxNoDrain) + " can be given");
  if (numlu == 0) return;
  in.back();
  in.free_opt(items(&m.lu_nodrain(1), numlu));
}

// The shape coefficients of the areal snow-cover curve: 50 % cover at
// sno50cov and 95 % at 0.95 of snocovmx.  A sno50cov of 0.95 asks for
// both points at one abscissa, a step no S-curve passes through; the
// curve of the standard 0.5 is used then.  (A value just below 0.95 would
// give a curve so steep that its exponential overflows single precision
// where the snow cover is computed.)
void snow_cover_curve(Model& m) {
  if (ascrv(0.5f, 0.95f, m.sno50cov, 0.95f, m.snocov1, m.snocov2)) return;
  standard_output(m).write(
      "(' Snow cover of 50 % at SNO50COV =',f8.4,' and of 95 % at 0.95 give no snow cover curve:'/"
      "' the curve of SNO50COV = 0.5 is used (check *.bsn file)')",
      m.sno50cov);
  m.sno50cov = 0.5f;
  ascrv(0.5f, 0.95f, m.sno50cov, 0.95f, m.snocov1, m.snocov2);
}

}  // namespace

void readbsn(Model& m) {
  TextReader& in = m.io.bsn;
  real escobsn = 0, epcobsn = 0;
  FixedString<13> wwqfile;
  m.r2adj_bsn = 0;

  // ---- Lines 1 to 72: required
  in.skip();
  in.skip();
  in.skip();
  in.free(m.sftmp);
  in.free(m.smtmp);
  in.free(m.smfmx);
  in.free(m.smfmn);
  in.free(m.timp);
  require_value(in, m.timp <= 1, m.timp, "TIMP: the snow-pack temperature lag factor must be at most 1 (0 or less takes 1)");
  in.free(m.snocovmx);
  in.free(m.sno50cov);
  in.free(m.ipet);
  in.fixed("(a)", m.petfile);
  const long pet_line = in.line_number();
  in.free(escobsn);
  in.free(epcobsn);
  in.free(m.evlai);
  in.free(m.ffcb);
  in.skip();  // surface runoff
  in.free(m.ievent);
  in.free(m.icrk);
  in.free(m.surlag_bsn);
  in.free(m.adj_pkr);
  in.free(m.prf_bsn);
  in.free(m.spcon_bsn);
  in.free(m.spexp_bsn);
  in.skip();  // nutrient cycling
  in.free(m.rcn_sub_bsn);
  in.free(m.cmn_bsn);
  in.free(m.n_updis);
  in.free(m.p_updis);
  in.free(m.nperco_bsn);
  in.free(m.pperco_bsn);
  in.free(m.phoskd_bsn);
  in.free(m.psp_bsn);
  in.free(m.rsdco);
  in.skip();  // pesticide cycling
  in.free(m.percop);
  in.skip();  // algae, CBOD and dissolved oxygen
  in.free(m.isubwq);
  in.skip();  // bacteria
  in.free(m.wdpq);
  in.free(m.wgpq);
  in.free(m.wdlpq);
  in.free(m.wglpq);
  in.free(m.wdps);
  in.free(m.wgps);
  in.free(m.wdlps);
  in.free(m.wglps);
  in.free(m.bactkdq);
  in.free(m.thbact);
  in.free(m.wof_p);
  in.free(m.wof_lp);
  in.free(m.wdpf);
  in.free(m.wgpf);
  in.free(m.wdlpf);
  in.free(m.wglpf);
  in.fixed("(i4)", m.ised_det);
  in.skip();  // channel routing
  in.free(m.irte);
  if (m.irte != 0 && m.irte != 1)
    throw InputError(in.name(), in.line_number(), std::to_string(m.irte),
                     "channel routing method IRTE must be 0 (variable storage) or 1 (Muskingum)");
  in.free(m.msk_co1);
  in.free(m.msk_co2);
  in.free(m.msk_x);
  in.free(m.ideg);
  in.free(m.iwq);
  in.fixed("(a)", wwqfile);
  const long wwqline = in.line_number();
  in.free(m.trnsrch);
  in.free(m.evrch);
  in.free(m.irtpest);
  in.free(m.icn);
  in.free(m.cncoef);
  in.free(m.cdn_bsn);
  in.free(m.sdnco_bsn);
  in.free(m.bact_swf);

  // ---- Lines 73 to 131: the file may end at any of them; once a read
  // has met the end of the file, every later one assigns nothing.
  in.free_opt(m.bactmx);
  in.free_opt(m.bactminlp);
  in.free_opt(m.bactminp);
  in.free_opt(m.wdlprch);
  in.free_opt(m.wdprch);
  in.free_opt(m.wdlpres);
  in.free_opt(m.wdpres);
  in.free_opt(m.tb_adj);
  in.free_opt(m.depimp_bsn);
  in.free_opt(m.ddrain_bsn);
  in.free_opt(m.tdrain_bsn);
  in.free_opt(m.gdrain_bsn);
  in.free_opt(m.cn_froz);
  in.free_opt(m.dorm_hr);
  in.free_opt(m.smxco);
  in.free_opt(m.fixco);
  in.free_opt(m.nfixmx);
  in.free_opt(m.anion_excl_bsn);
  in.free_opt(m.ch_onco_bsn);
  in.free_opt(m.ch_opco_bsn);
  in.free_opt(m.hlife_ngw_bsn);
  in.skip_opt();  // reach nutrient rate constants
  in.free_opt(m.bc1_bsn);
  in.free_opt(m.bc2_bsn);
  in.free_opt(m.bc3_bsn);
  in.free_opt(m.bc4_bsn);
  in.free_opt(m.decr_min);
  in.free_opt(m.icfac);
  in.free_opt(m.rsd_covco);
  in.free_opt(m.vcrit);
  in.free_opt(m.czenk);
  in.free_opt(m.res_stlr_co);
  in.free_opt(m.bf_flg);
  in.free_opt(m.iuh);
  in.free_opt(m.uhalpha);
  {
    FixedString<80> heading;  // headings of lines 108 and 110 are read free-format
    in.free_opt(heading);
    read_no_drain_list(m, in);
    in.free_opt(heading);
  }
  in.free_opt(m.eros_spl);
  in.free_opt(m.rill_mult);
  in.free_opt(m.eros_expo);
  in.free_opt(m.sed_ch);
  in.free_opt(m.c_factor);
  in.free_opt(m.ch_d50);
  in.free_opt(m.sig_g);
  in.free_opt(m.re_bsn);
  in.free_opt(m.sdrain_bsn);
  in.free_opt(m.drain_co_bsn);
  in.free_opt(m.pc_bsn);
  in.free_opt(m.latksatf_bsn);
  in.free_opt(m.itdrn);
  in.free_opt(m.iwtdn);
  in.free_opt(m.sol_p_model);
  in.free_opt(m.iabstr);
  in.free_opt(m.iatmodep);
  in.free_opt(m.r2adj_bsn);
  in.free_opt(m.sstmaxd_bsn);
  in.free_opt(m.ismax);
  in.free_opt(m.iroutunit);

  // ---- Compensation factors of every HRU (an HRU file may override them)
  m.esco.fill(escobsn);
  m.epco.fill(epcobsn);

  // ---- Defaults
  default_if_not_positive(m.smfmx, 4.5f);
  default_if_not_positive(m.smfmn, 4.5f);
  default_if_not_positive(m.timp, 1.0f);
  default_if_not_positive(m.snocovmx, 1.0f);
  default_if_not_positive(m.sno50cov, 0.5f);
  default_if_not_positive(m.evlai, 3.0f);
  default_if_not_positive(m.surlag_bsn, 4.0f);
  default_if_not_positive(m.adj_pkr, 1.0f);
  default_if_not_positive(m.prf_bsn, 1.0f);
  default_if_not_positive(m.spcon_bsn, 0.0001f);
  default_if_not_positive(m.spexp_bsn, 1.0f);
  default_if_tiny(m.rcn_sub_bsn, 1.0f);
  default_if_not_positive(m.cmn_bsn, 0.0003f);
  default_if_not_positive(m.n_updis, 20.0f);
  default_if_not_positive(m.p_updis, 20.0f);
  default_if_not_positive(m.nperco_bsn, 0.2f);
  default_if_not_positive(m.pperco_bsn, 10.0f);
  default_if_not_positive(m.phoskd_bsn, 175.0f);
  default_if_not_positive(m.psp_bsn, 0.4f);
  default_if_not_positive(m.rsdco, 0.05f);
  default_if_not_positive(m.percop, 0.5f);
  default_if_not_positive(m.bactkdq, 75.0f);
  default_if_not_positive(m.thbact, 1.07f);
  if (m.msk_co1 <= 0 && m.msk_co2 <= 0) {
    m.msk_co1 = 0.75f;
    m.msk_co2 = 0.25f;
  }
  default_if_not_positive(m.msk_x, 0.2f);
  default_if_not_positive(m.evrch, 0.6f);
  default_if_not_positive(m.cncoef, 1.0f);
  default_if_not_positive(m.cdn_bsn, 1.4f);
  default_if_not_positive(m.sdnco_bsn, 1.3f);
  default_if_below_tiny(m.bact_swf, 0.15f);
  default_if_not_positive(m.bactmx, 10.0f);
  default_if_not_positive(m.bactminlp, 0.0f);
  default_if_not_positive(m.bactminp, 0.0f);
  default_if_below_tiny(m.depimp_bsn, 6000.0f);
  default_if_not_positive(m.cn_froz, 0.000862f);
  default_if_not_positive(m.smxco, 1.0f);
  default_if_not_positive(m.fixco, 0.5f);
  default_if_not_positive(m.nfixmx, 20.0f);
  default_if_tiny(m.anion_excl_bsn, 0.2f);
  default_if_tiny(m.ch_onco_bsn, 0.0f);
  default_if_tiny(m.ch_opco_bsn, 0.0f);
  default_if_tiny(m.hlife_ngw_bsn, 5.0f);
  default_if_tiny(m.bc1_bsn, 0.1f);
  default_if_tiny(m.bc2_bsn, 0.1f);
  default_if_tiny(m.bc3_bsn, 0.02f);
  default_if_tiny(m.bc4_bsn, 0.35f);
  default_if_tiny(m.decr_min, 0.01f);
  if (m.icfac <= 0) m.icfac = 0;
  default_if_tiny(m.rsd_covco, 0.3f);
  default_if_below_tiny(m.res_stlr_co, 0.184f);
  if (m.iuh != 1 && m.iuh != 2) m.iuh = 1;
  default_if_below_tiny(m.drain_co_bsn, 10.0f);
  default_if_below_tiny(m.r2adj_bsn, 1.0f);
  default_if_below_tiny(m.sstmaxd_bsn, 20.0f);

  // ---- Values out of their range: reported, used as read
  if (m.bf_flg < 0 || m.bf_flg > 1)
    standard_output(m).line(" The range of BFLO_DIST in bsn file should be 0-1");
  if (m.sed_ch > 2) {
    ReportFile& out = standard_output(m);
    out.line(" Error in choosing channel erosion model:" + std::string(73, ' ') +
             "\t0-Bagnold, 1-Brownlie, 2-Yang");
    out.line(" Check *.bsn file to correct the error");
  }

  // ---- The watershed water-quality file, read next
  caps(m.petfile);
  // The potential-evapotranspiration file named is read through the run;
  // one that is not there ends the run now, naming its line.
  if (!m.petfile.blank()) {
    name_input(m, m.petfile.str(), in.name(), pet_line, "potential evapotranspiration");
    TextReader pet(m.petfile.str(), in.name(), pet_line);
    if (!pet.exists()) pet.skip();
  }
  caps(wwqfile);
  m.io.wwq.close();
  name_input(m, wwqfile.str(), in.name(), wwqline);
  if (!wwqfile.blank()) m.io.wwq.open(wwqfile.str(), in.name(), wwqline);

  // ---- Derived constants
  // 1 - exp(-10)
  m.uobw = 0.9999546f;
  m.ubw = 10.0f;
  m.uobn = 1.0f - std::exp(-m.n_updis);
  m.uobp = 1.0f - std::exp(-m.p_updis);
  snow_cover_curve(m);
  m.nactfr = 0.02f;
  m.wp20p_plt = m.wdpf - m.wgpf;
  m.wp20lp_plt = m.wdlpf - m.wglpf;
  m.wpq20 = m.wdpq - m.wgpq;
  m.wlpq20 = m.wdlpq - m.wglpq;
  m.wps20 = m.wdps - m.wgps;
  m.wlps20 = m.wdlps - m.wglps;
  m.abstinit = m.iabstr;
  m.sub_abstinit.fill(m.iabstr);
  in.close();

  open_carbon_reports(m);
}

}  // namespace ws

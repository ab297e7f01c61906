// The tillage, pesticide, fertiliser, urban land-type and septic
// databases.  Each is a file of fixed-column records, each record stored
// under its own number; the end of the file or a record number of 0 (a
// blank line) ends the database, and a later record of the same number
// overwrites an earlier one.
#include <cmath>
#include <limits>
#include <string>

#include "common/input_error.h"
#include "input/database_entry.h"
#include "input/input.h"
#include "input/value_checks.h"
#include "state/model.h"

namespace ws {

// The tests run in order and the first that fails words the message. With a table length of 100
// and 40 counted entries, 120 is reported against the table, 60 against the counting pass, and 40
// returns quietly. Readers call this before their first store, because the number is then used
// directly as an index.
void check_entry(const TextReader& in, long line, int number, const EntryLimits& limits) {
  std::string problem;
  if (number < 1) {
    problem = std::string(limits.what) + " below 1";
  } else if (number > limits.table_length) {
    // A null table name must not reach this line. The septic limits have one, but their table
    // length is the largest long, which no int exceeds.
    problem = std::string(limits.what) + " above " + std::to_string(limits.table_length) + ", the length of the " +
              limits.table;
  } else if (number > limits.counted) {
    problem = std::string(limits.what) + " above " + std::to_string(limits.counted) +
              ", the largest one the counting pass found (" + limits.count_name + ")";
  } else {
    return;
  }
  throw InputError(in.name(), line, std::to_string(number), problem);
}

namespace {

// The first line of the record just read, of n lines.
long record_line(const TextReader& in, long n) { return in.line_number() - n + 1; }

// Daily decay factor of a half-life in days; 0 without a half-life.
real decay_factor(real half_life) { return half_life > 0 ? std::exp(-0.693f / half_life) : 0; }

}  // namespace

void readtill(Model& m) {
  TextReader& in = m.io.till;
  // The extent of effmix stands for deptil and ranrns too, which are indexed by the same number
  // without a check of their own. If mtil were 30 and the extent 25, the limit would be 25.
  const EntryLimits limits{"tillage number", "tillage table", static_cast<long>(m.tillnm.size()), "mtil",
                           counted_entries(m.mtil, m.effmix)};
  for (;;) {
    int it = 0;
    FixedString<8> tlnm;
    float emix = 0, dtil = 0, rrns = 0;
    // The test for 0 comes before check_entry, so a blank line ends the loop instead of failing as
    // "below 1". A negative number goes on to the check and ends the run.
    if (!in.fixed_to_end("(i4,3x,a8,8x,f8.3,8x,f8.3,8x,f8.3)", it, tlnm, emix, dtil, rrns) || it == 0) break;
    check_entry(in, in.line_number(), it, limits);
    // Both ends of the range pass; an efficiency written as a percentage, such as 25 for 0.25,
    // does not.
    require_value(in, emix >= 0 && emix <= 1, emix,
                  "the mixing efficiency of an implement is the share of the tilled soil it mixes, 0 to 1");
    m.tillnm(it) = tlnm;
    m.effmix(it) = emix;
    m.deptil(it) = dtil;
    m.ranrns(it) = rrns;
  }
  in.close();
}

// pest_sol is set only by a record whose number equals irtpest, a solubility of 0.5 giving 500;
// without such a record it keeps its earlier value.
void readpest(Model& m) {
  TextReader& in = m.io.pest;
  const EntryLimits limits{"pesticide number", "pesticide table", static_cast<long>(m.pname.size()), "mpdb",
                           counted_entries(m.mpdb, m.skoc)};
  for (;;) {
    int ip = 0;
    FixedString<17> pstnm;
    float skocp = 0, wofp = 0, hlff = 0, hlfs = 0, apefp = 0, pwsol = 0;
    if (!in.fixed_to_end("(i3,a17,f10.1,f5.2,2f8.1,f5.2,f11.3)", ip, pstnm, skocp, wofp, hlff, hlfs, apefp, pwsol) ||
        ip == 0)
      break;
    check_entry(in, in.line_number(), ip, limits);
    m.pname(ip) = pstnm;
    m.skoc(ip) = skocp;
    m.pst_wof(ip) = wofp;
    m.hlife_f(ip) = hlff;
    m.hlife_s(ip) = hlfs;
    m.ap_ef(ip) = apefp;
    m.pst_wsol(ip) = pwsol;
    // A half-life of 10 days gives exp(-0.0693), about 0.933 kept per day. A half-life of 0 or
    // less gives the factor 0, so nothing is carried over to the next day.
    m.decay_f(ip) = decay_factor(hlff);
    m.decay_s(ip) = decay_factor(hlfs);
    // The pesticide routed through the reaches, still by its database number.
    if (ip == m.irtpest) m.pest_sol = pwsol * 1000;
  }
  in.close();
}

void readfert(Model& m) {
  TextReader& in = m.io.fert;
  const EntryLimits limits{"fertiliser number", "fertiliser table", static_cast<long>(m.fertnm.size()), "mfdb",
                           counted_entries(m.mfdb, m.fminn)};
  for (;;) {
    int it = 0;
    FixedString<8> fnm;
    float ffminn = 0, ffminp = 0, fforgn = 0, fforgp = 0, ffnh3n = 0, bctpdb = 0, bctlpdb = 0, bctkddb = 0;
    // The six 8-column fields run through bctpdb; only bctlpdb and bctkddb have 11 columns. The
    // variables must stay in the order of the format.
    if (!in.fixed_to_end("(i4,1x,a8,6f8.3,2f11.0)", it, fnm, ffminn, ffminp, fforgn, fforgp, ffnh3n, bctpdb,
                         bctlpdb, bctkddb) ||
        it == 0)
      break;
    check_entry(in, in.line_number(), it, limits);
    m.fertnm(it) = fnm;
    m.fminn(it) = ffminn;
    m.fminp(it) = ffminp;
    m.forgn(it) = fforgn;
    m.forgp(it) = fforgp;
    m.fnh3n(it) = ffnh3n;
    m.bactpdb(it) = bctpdb;
    m.bactlpdb(it) = bctlpdb;
    m.bactkddb(it) = bctkddb;
  }
  in.close();
}

void readurban(Model& m) {
  TextReader& in = m.io.urban;
  const EntryLimits limits{"urban land-type number", "urban land-type table", static_cast<long>(m.urbname.size()),
                           "mudb", counted_entries(m.mudb, m.fimp)};
  for (;;) {
    int iu = 0;
    FixedString<4> unam;
    float fimpu = 0, fcimpu = 0, crbdn = 0, ucoef = 0, dtmx = 0, thlf = 0, tncnc = 0, tpcnc = 0, tno3cnc = 0,
          urbcn = 0;
    // The slash splits the record over two lines: the number, the name and the two fractions stand
    // on the first, the other eight values on the second.
    if (!in.fixed_to_end("(i3,1x,a4,56x,2f8.3/4x,7f8.3,f6.1)", iu, unam, fimpu, fcimpu, crbdn, ucoef, dtmx, thlf,
                         tncnc, tpcnc, tno3cnc, urbcn) ||
        iu == 0)
      break;
    check_entry(in, record_line(in, 2), iu, limits);
    m.urbname(iu) = unam;
    m.fimp(iu) = fimpu;
    m.fcimp(iu) = fcimpu;
    m.curbden(iu) = crbdn;
    m.urbcoef(iu) = ucoef;
    m.dirtmx(iu) = dtmx;
    m.thalf(iu) = thlf;
    m.tnconc(iu) = tncnc;
    m.tpconc(iu) = tpcnc;
    m.tno3conc(iu) = tno3cnc;
    m.urbcn2(iu) = urbcn;

    // Both fractions end up strictly between 0 and 1: 1.2 becomes 0.99 and 0 becomes 0.05. The
    // 0.05 is a default, not a minimum, so 0.03 stays.
    if (m.fimp(iu) <= 0) m.fimp(iu) = 0.05f;
    if (m.fimp(iu) >= 1) m.fimp(iu) = 0.99f;
    if (m.fcimp(iu) <= 0) m.fcimp(iu) = 0.05f;
    if (m.fcimp(iu) >= 1) m.fcimp(iu) = 0.99f;
    // For these last three values, 0 or less counts as not given.
    if (m.dirtmx(iu) <= 0) m.dirtmx(iu) = 1000;
    if (m.thalf(iu) <= 0) m.thalf(iu) = 1;
    if (m.urbcn2(iu) <= 0) m.urbcn2(iu) = 98;
  }
  in.close();
}

void readseptwq(Model& m) {
  // A blank name means the run has no septic database, and the septic tables are left untouched.
  if (m.septdb.blank()) return;
  TextReader in;
  m.io.inputs.open(in, m.septdb.str());
  for (int k = 0; k < 4; ++k) in.skip();  // title lines

  // Septic types carry no name table: the counted extent is the limit.
  const EntryLimits limits{"septic type number", nullptr, std::numeric_limits<long>::max(), "msdb",
                           counted_entries(m.msdb, m.sptqs)};
  for (;;) {
    int ist = 0, idspttype = 0;
    FixedString<4> sptname;
    FixedString<70> sptfullname;
    float sptq = 0, sptbodin = 0, spttssconc = 0, spttnconc = 0, sptnh4conc = 0, sptno3conc = 0, sptno2conc = 0,
          sptorgnconc = 0, spttpconc = 0, sptminp = 0, sptorgp = 0, sptfcoli = 0;
    // The two names and idspttype are read only to keep the later fields in place; nothing stores
    // them. The second line ends with sptminp, and the third holds sptorgp and sptfcoli.
    if (!in.fixed_to_end("(i3,1x,a4,1x,a70,i4/4x,10f8.3/4x,f8.3,f11.1)", ist, sptname, sptfullname, idspttype,
                         sptq, sptbodin, spttssconc, spttnconc, sptnh4conc, sptno3conc, sptno2conc, sptorgnconc,
                         spttpconc, sptminp, sptorgp, sptfcoli) ||
        ist == 0)
      break;
    check_entry(in, record_line(in, 3), ist, limits);

    // Effluent analysed for total nitrogen only: the usual split of
    // septic-tank effluent, mostly ammonium.
    if (sptnh4conc == 0 && sptno3conc == 0) {
      // A total of 60 gives 48 of ammonium and 12 of nitrate. If either one is given, both stay as
      // read.
      sptnh4conc = 0.8f * spttnconc;
      sptno3conc = 0.2f * spttnconc;
    }
    // No phosphorus analysis at all: typical mineral and organic shares.
    if (spttpconc == 0 && sptminp == 0 && sptorgp == 0) {
      // There is no total to split here, so fixed concentrations are used. One nonzero phosphorus
      // value is enough to keep all three as read.
      sptminp = 5.1f;
      sptorgp = 0.9f;
    }
    // The stores come after the substitutions, so the tables receive the filled-in nitrogen and
    // phosphorus values.
    m.sptqs(ist) = sptq;
    m.sptbodconcs(ist) = sptbodin;
    m.spttssconcs(ist) = spttssconc;
    m.spttnconcs(ist) = spttnconc;
    m.sptnh4concs(ist) = sptnh4conc;
    m.sptno3concs(ist) = sptno3conc;
    m.sptno2concs(ist) = sptno2conc;
    m.sptorgnconcs(ist) = sptorgnconc;
    m.spttpconcs(ist) = spttpconc;
    m.sptminps(ist) = sptminp;
    m.sptorgps(ist) = sptorgp;
    m.sptfcolis(ist) = sptfcoli;
  }
}

}  // namespace ws

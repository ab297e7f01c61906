// The input summary "input.std": the run options, then the tables of the
// main parameters of every subbasin, HRU and channel; and the opening
// lines of the watershed summary, the hydrograph report and the channel
// dimension report.
#include <string_view>

#include "output/output.h"
#include "output/report_steps.h"
#include "state/model.h"

namespace ws {
namespace {

// A text from column `col` of a line of its own.
void at(ReportFile& f, int col, std::string_view text) {
  // The text is preceded by col - 1 of these 20 blanks, so column 10 takes nine and the text
  // starts in the tenth. Usable columns are 1 to 21, since a larger one still gets only 20 blanks.
  static constexpr std::string_view kBlanks = "                    ";
  f.write("(2a)", kBlanks.substr(0, static_cast<std::size_t>(col - 1)), text);
}

// Years of the run and the watershed area, on the input and the
// watershed summaries.
void run_extent(Model& m, ReportFile& f) {
  f.write("(t10,'Number of years in run: ',i4)", m.nbyr);
  f.write("(t10,'Area of watershed: ',f12.3,' km2')", m.da_km);
}

// Reports the generator cycles, then nine seeds. Each seed is found through idg: entry k gives the
// row of rndseed to read, so if idg is reordered, the seeds move between the printed lines.
void random_numbers(Model& m, ReportFile& f) {
  if (m.igen != 0)
    f.write("(t10,'Random number generator cycles: ',i4)", m.igen);
  else
    f.write("(t10,'Random number generator cycles: 0, use default number',60x,'s')");
  f.line("");
  // Entry k - 1 labels the seed reached through idg(k), so this order must match that of idg. The
  // texts are padded to 18 characters to fill the a18 field.
  static constexpr const char* kRoles[9] = {"wet/dry day prob  ", "radiation         ", "precipitation     ",
                                            "0.5 hr rainfall   ", "wind speed        ", "irrigation        ",
                                            "relative humidity ", "max temperature   ", "min temperature   "};
  for (int k = 1; k <= 9; ++k)
    f.write("(t10,'Initial random number seed: ',a18,1x,i14)", kRoles[k - 1], m.rndseed(m.idg(k), 1));
}

// Each heading is written whatever the switch holds. A value of pcpsim or tmpsim other than 1 or 2
// leaves its heading with no line beneath it.
void weather_sources(Model& m, ReportFile& f) {
  f.line("");
  at(f, 10, "Precipitation data used in run:");
  if (m.pcpsim == 1) {
    at(f, 11, "Multiple gages read for watershed");
    // The time step of the rainfall is reported only for gages that are read. Simulated
    // precipitation gets the single line of the next branch.
    if (m.ievent > 0)
      f.write("(t14,'Subdaily rainfall data used, summarized every ',i2,'min')", m.idt);
    else
      at(f, 14, "Daily rainfall data used");
  } else if (m.pcpsim == 2) {
    at(f, 11, "Multiple gages simulated for watershed");
  }
  f.line("");
  at(f, 10, "Temperature data used in run:");
  if (m.tmpsim == 1) at(f, 11, "Multiple gages read for watershed");
  if (m.tmpsim == 2) at(f, 11, "Multiple gages simulated for watershed");

  static constexpr const char* kPet[4] = {"PET method used: Priestley-Taylor", "PET method used: Penman-Monteith",
                                          "PET method used: Hargreaves", "PET method used: read in values"};
  // The range test guards the index into kPet, whose order is that of the ipet codes: 0 prints
  // Priestley-Taylor and 3 the values read in. With another code, both the blank line and the text
  // are left out.
  if (m.ipet >= 0 && m.ipet <= 3) {
    f.line("");
    at(f, 10, kPet[m.ipet]);
  }
}

// The text of a 0/1 switch, nothing for other values.
void choice(ReportFile& f, int col, int value, const char* off, const char* on) {
  if (value == 0) at(f, col, off);
  if (value == 1) at(f, col, on);
}

// Translates the option switches into text, one line per switch. Only the codes tested here
// produce a line, so a new code for an option needs its own text, or the summary passes over it
// silently.
void simulation_options(Model& m, ReportFile& f) {
  f.line("");
  at(f, 10, "Rainfall/Runoff/Routing Option:");
  // One switch decides three lines together: ievent 0 stands for daily rain, curve number runoff
  // and daily routing, and 1 for subdaily rain, Green & Ampt and hourly routing.
  if (m.ievent == 0) {
    at(f, 11, "Daily rainfall data");
    at(f, 11, "Runoff estimated with curve number method");
    at(f, 11, "Daily stream routing");
  } else if (m.ievent == 1) {
    at(f, 11, "Subdaily rainfall data");
    at(f, 11, "Runoff estimated with Green & Ampt method");
    at(f, 11, "Hourly stream routing");
  }
  choice(f, 12, m.irte, "Variable Storage routing method", "Muskingum routing method");
  choice(f, 12, m.ideg, "Channel dimensions remain constant", "Channel dimensions change due to deposition/degradation");
  choice(f, 12, m.isubwq, "Subbasin algae/CBOD loadings not modeled", "Subbasin algae/CBOD loadings modeled");
  choice(f, 12, m.iwq, "In-stream nutrient transformations not modeled",
         "In-stream nutrient transformations modeled using QUAL2E equations");
  if (m.icrk == 1) {
    f.line("");
    at(f, 10, "Crack flow modeled");
  }
}

// An empty line, then the table's title and its column headings.
void table_heading(ReportFile& f, std::string_view title, std::string_view columns) {
  f.line("");
  at(f, 10, title);
  at(f, 10, columns);
}

// Gives a one-character text for an a1 field. The blank for false still fills the column, so the
// marks after it stay under their headings.
const char* mark(bool on) { return on ? "x" : " "; }

void subbasin_table(Model& m, ReportFile& f) {
  table_heading(f, "Subbasin Input Summary:", " Sub Latitude  Elev(m) #HRUs Ponds Elevbnds Wetlnd");
  for (int i = 1; i <= m.subtot; ++i) {
    // Ponds and wetlands are held by HRU, so the subbasin's first HRU answers for the whole
    // subbasin. Elevation bands are held by subbasin, and the first band's fraction being above
    // zero counts as having them.
    const int first = m.hru1(i);
    f.write("(t10,i4,2f9.2,i6,3x,a1,6x,a1,7x,a1,2x)", i, m.sub_lat(i), m.sub_elev(i), m.hrutot(i),
            mark(m.pnd_fr(first) > 0), mark(m.elevb_fr(1, i) > 0), mark(m.wet_fr(first) > 0));
  }
}

// Writes five tables, each a full pass over the HRUs that opens with subbasin, HRU number and
// area. The headings are plain text spaced by hand to suit the edits, so a change to a field width
// needs the same change in the heading above it.
void hru_tables(Model& m, ReportFile& f) {
  table_heading(f, "HRU Input Summary Table 1:",
                " Sub   HRU   Area(ha) Slope SlpLgth(m) Ovrlnd_N CondII_CN TimeConc(hr) ESCO EPCO");
  for (int j = 1; j <= m.nhru; ++j)
    f.write("(t10,i4,1x,i6,f11.2,f6.3,f11.2,f9.3,f10.2,f13.3,2f5.2)", m.hru_sub(j), j, m.hru_ha(j), m.hru_slp(j),
            m.slsubbsn(j), m.ov_n(j), m.cn2(j), m.tconc(j), m.esco(j), m.epco(j));

  table_heading(f, "HRU CN Input Summary Table:",
                " Sub   HRU   Area(ha)  LULC      Soil    CN1    CN2    CN3  Wilting Point (mm H2O)  Field "
                "Capacity (mm H2O)  Saturation (mm H2O)");
  for (int j = 1; j <= m.nhru; ++j) {
    // A plant number below 1 means there is no crop to look up, so the label becomes BARR and cpnm
    // is never indexed with 0 or less.
    const FixedString<4> lulc = m.idplt(j) < 1 ? FixedString<4>("BARR") : m.cpnm(m.idplt(j));
    // The wide skips (18x, 19x, 15x) carry the three water contents across to their long headings.
    // The soil name gets eight columns here, against sixteen in Table 2.
    f.write("(t10,i4,1x,i6,f11.2,2x,a4,2x,a8,3f7.1,18x,f6.1,19x,f6.1,15x,f6.1)", m.hru_sub(j), j, m.hru_ha(j), lulc,
            m.snam(j), m.cn1(j), m.cn2(j), m.cn3(j), m.sol_sumwp(j), m.sol_sumfc(j), m.sol_sumul(j));
  }

  table_heading(f, "HRU Input Summary Table 2:",
                " Sub   HRU   Area(ha)         SoilName Hydgrp MaxRtDpth(mm) Albedo USLE_K USLE_P USLE_LS "
                "ProfileAWC(mm) IniSoilH2O(mm)");
  for (int j = 1; j <= m.nhru; ++j)
    f.write("(t10,i4,1x,i6,f11.2,1x,a16,3x,a1,3x,f14.2,3f7.2,f8.2,f11.3,f15.3)", m.hru_sub(j), j, m.hru_ha(j),
            m.snam(j), m.hydgrp(j), m.sol_zmx(j), m.sol_alb(j), m.usle_k(j), m.usle_p(j), m.usle_ls(j),
            m.sol_sumfc(j), m.sol_sw(j));

  table_heading(f, "HRU Input Summary Table 3:",
                " Sub   HRU   Area(ha) Urban Irrig DrainTiles Pothole Pstcide Biomix Septic");
  // Most columns here are marks for a value above zero. The exceptions are kirr, printed as the
  // character it holds, biomix, printed as a number, and isep_hru, marked only when it is exactly
  // 1.
  for (int j = 1; j <= m.nhru; ++j)
    f.write("(t10,i4,1x,i6,f11.2,3x,a1,5x,a1,8x,a1,8x,a1,6x,a1,5x,f6.2,1x,a1)", m.hru_sub(j), j, m.hru_ha(j),
            mark(m.iurban(j) > 0), m.kirr(j), mark(m.ddrain(j) > 0), mark(m.pot_fr(j) > 0), mark(m.hrupest(j) > 0),
            m.biomix(j), mark(m.isep_hru(j) == 1));

  table_heading(f, "HRU Input Summary Table 4 (Groundwater):",
                " Sub   HRU   Area(ha) GWdelay(days), GWalpha(days) GWQmin(mm) GWrevap Revapmin(mm) Deepfr "
                "NO3(ppm) SolP(ppm)");
  for (int j = 1; j <= m.nhru; ++j)
    f.write("(t10,i4,1x,i6,f11.2,2f14.3,f11.3,f8.3,f13.3,f7.3,f9.3,f10.3)", m.hru_sub(j), j, m.hru_ha(j),
            m.delay(j), m.alpha_bf(j), m.gwqmn(j), m.gw_revap(j), m.revapmn(j), m.rchrg_dp(j), m.shallst_n(j),
            m.gwminp(j));
}

// Tributary and main channel of every subbasin; with Muskingum routing
// also the storage constant of the main channel.
void channel_table(Model& m, ReportFile& f) {
  // This one test governs the rule, the column names and the row format, so the three agree on
  // whether the storage constant's column is there.
  const bool muskingum = m.irte == 1;
  // The rule and the names over the tributary and main channel columns,
  // longer by the storage constant's column with Muskingum routing.
  static constexpr std::string_view kRule =
      "     |--------------Tributary--------------------|---------------------Main---------------------------";
  f.line("");
  at(f, 10, "Tributary/Main Channel Characteristics");
  f.write("(t10,2a)", kRule, muskingum ? "----------|" : "|");
  f.write("(t10,2a)",
          " Sub  Length(km) Slope Width(m) Cond(mm/hr)     N Length(km) Slope Width(m) Depth(m) Cond(mm/hr)     N",
          muskingum ? "      MSK_K" : "");

  for (int i = 1; i <= m.subtot; ++i) {
    const int first = m.hru1(i);
    // The first HRU's channel length is divided by that HRU's fraction to give the subbasin's
    // tributary length: 2 km at a fraction of 0.25 prints as 8 km. The fraction must therefore not
    // be zero.
    const real tributary_length = m.ch_l1(first) / m.hru_fr(first);
    if (muskingum) {
      // The storage constant is a weighted sum of two entries of phi for this reach. With weights
      // 0.75 and 0.25 and entries 4 and 8, it is 3 + 2 = 5.
      const real storage = m.msk_co1 * m.phi(10, i) + m.msk_co2 * m.phi(13, i);
      f.write("(t10,i6,2x,f10.2,f6.3,f9.2,f12.4,1x,f5.3,1x,f10.2,f6.3,2f9.2,f12.4,1x,f5.3,1x,f8.2)", i,
              tributary_length, m.ch_s(1, i), m.ch_w(1, i), m.ch_k(1, i), m.ch_n(1, i), m.ch_l2(i), m.ch_s(2, i),
              m.ch_w(2, i), m.ch_d(i), m.ch_k(2, i), m.ch_n(2, i), storage);
    } else {
      f.write("(t10,i4,2x,f10.2,f6.3,f9.2,f12.4,1x,f5.3,1x,f10.2,f6.3,2f9.2,f12.4,1x,f5.3)", i, tributary_length,
              m.ch_s(1, i), m.ch_w(1, i), m.ch_k(1, i), m.ch_n(1, i), m.ch_l2(i), m.ch_s(2, i), m.ch_w(2, i),
              m.ch_d(i), m.ch_k(2, i), m.ch_n(2, i));
    }
  }
}

}  // namespace

// Opens the reports that std2 continues: the tables in input_std and the rows in chan_deg are
// appended below what is written here, so this step has to run first.
void std1(Model& m) {
  ReportFile& f = m.io.input_std;
  title_block(m, f);
  run_extent(m, f);
  random_numbers(m, f);
  weather_sources(m, f);
  simulation_options(m, f);

  title_block(m, m.io.output_std);
  run_extent(m, m.io.output_std);
  // With isproj 1 the second watershed summary gets the same opening as the first. The run options
  // go to input_std alone.
  if (m.isproj == 1) {
    title_block(m, m.io.output2_std);
    run_extent(m, m.io.output2_std);
  }

  m.io.hyd_out.write(
      "('  icode',t11,'ic',t14,'inum1',t20,'inum2',t26,'inum3',t34,'subed',t41,'recmonps',t50,'reccnstps',"
      "t61,'flow(m^3)',t73,'sed(t)',t85,'orgn(kg)',t97,'orgp(kg)',t109,'nitrate(kg)',t121,'sol.p(kg)',"
      "t133,'sol.pst(mg)',t145,'sor.pst(mg)')");

  // Only the heading is written here. The row of each reach follows from std2, in the same order
  // of depth, width and slope.
  ReportFile& deg = m.io.chan_deg;
  deg.line("");
  deg.line(" Initial Dimen Channel Dimensions ");
  deg.line(" Reach    Depth (m)  Width (m)  Slope (m/m)");
}

void std2(Model& m) {
  ReportFile& f = m.io.input_std;
  subbasin_table(m, f);
  hru_tables(m, f);
  channel_table(m, f);
  // Index 2 picks the main channel in ch_w and ch_s, as in channel_table, while ch_d takes the
  // reach number alone.
  for (int r = 1; r <= m.nrch; ++r) m.io.chan_deg.write("(i4,3f12.4)", r, m.ch_d(r), m.ch_w(2, r), m.ch_s(2, r));
}

}  // namespace ws

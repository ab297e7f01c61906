// Creating the report files of a run with their header lines.
#include "input/report_files.h"

#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "common/items.h"
#include "common/report_writer.h"
#include "state/model.h"

namespace ws {

namespace {

// A text that starts at a column (counted from 1) of a header line.
struct At {
  // Must be at least 1: header() subtracts 1 to get a string offset, and the result is unsigned.
  int col;
  // Only a view, so the characters must outlive the header() call. Literals do, and so do the
  // title and unit that open_channel_daily() passes through.
  std::string_view text;
};

// Writes one header line: every text from its column, blanks between them,
// nothing after the last one.
void header(ReportFile& f, std::initializer_list<At> texts) {
  std::string s;
  for (const At& t : texts) {
    const std::size_t c = static_cast<std::size_t>(t.col - 1);
    // The line grows only when the text ends beyond its present end, and the new part is blank.
    // With "SURFACE" at column 25 the line becomes 31 long; a text at 39 then fills columns 32 to
    // 38 with blanks. Without the test, a text listed out of column order would cut off what
    // stands to its right.
    if (s.size() < c + t.text.size()) s.resize(c + t.text.size(), ' ');
    // Replaces as many characters as the text has, so nothing after it shifts. Where two texts
    // overlap, the one listed later wins.
    s.replace(c, t.text.size(), t.text);
  }
  f.line(s);
}

void open_soil_nutrient(ReportFile& f) {
  f.hold("output.snu");
  header(f, {{25, "SURFACE"}, {39, "-------  SOIL PROFILE  -------"}});
  header(f, {{8, "DAY"},
             {15, "GISnum"},
             {25, "SOL_RSD"},
             {37, "SOL_P"},
             {48, "NO3"},
             {57, "ORG_N"},
             {67, "ORG_P"},
             {80, "CN"}});
  // DAY, GISnum and CN carry no unit, so the five units belong to the columns from SOL_RSD to
  // ORG_P.
  header(f, {{26, "(t/ha)"}, {35, "(kg/ha)"}, {45, "(kg/ha)"}, {55, "(kg/ha)"}, {66, "(kg/ha)"}});
}

void open_snow_band(ReportFile& f) {
  f.hold("output.snw");
  header(f, {{33, "SNOW(mm) at ELEVATION BAND (1-10)"}});
  // The band numbers end 8 columns apart. The two-digit "10" therefore starts at 99, not 100, to
  // end at column 100, 8 after the "9" at 92.
  header(f, {{2, "DAY"},
             {8, "YR"},
             {14, "GISnum"},
             {28, "1"},
             {36, "2"},
             {44, "3"},
             {52, "4"},
             {60, "5"},
             {68, "6"},
             {76, "7"},
             {84, "8"},
             {92, "9"},
             {99, "10"}});
}

void open_sediment(ReportFile& f) {
  f.hold("output.sed");
  // Some neighbours touch: SAND_INtons fills columns 63 to 73 and SAND_OUTtons starts at 74, as
  // also happens with SILT, CLAY and SMAG. The headings have to be told apart by column, not by
  // the blanks between them.
  header(f, {{8, "RCH"},          {17, "GIS"},           {23, "MON"},          {31, "AREAkm2"},
             {40, "SED_INtons"},  {51, "SED_OUTtons"},   {63, "SAND_INtons"},  {74, "SAND_OUTtons"},
             {87, "SILT_INtons"}, {98, "SILT_OUTtons"},  {111, "CLAY_INtons"}, {122, "CLAY_OUTtons"},
             {135, "SMAG_INtons"}, {146, "SMAG_OUTtons"}, {160, "LAG_INtons"}, {171, "LAG_OUTtons"},
             {184, "GRA_INtons"}, {195, "GRA_OUTtons"},  {208, "CH_BNKtons"},  {220, "CH_BEDtons"},
             {232, "CH_DEPtons"}, {244, "FP_DEPtons"},   {259, "TSSmg/L"}});
}

// The urban practice reports start with a title line and a blank line,
// both 46 columns wide.
void open_urban_practice(ReportFile& f, std::string_view name, std::string_view title) {
  f.hold(name);
  // The field is 46 wide and the two titles in use have 28 and 41 characters. Keep a new title
  // within 46.
  f.write("(a46)", title);
  f.write("(a46)", "");
}

void open_water_quality(ReportFile& f) {
  f.hold("output.wql");
  header(f, {{19, "WTEMP(C)"},     {28, "ALGAE_INppm"},  {41, "ALGAE_Oppm"},   {53, "ORGN_INppm"},
             {64, "ORGN_OUTppm"},  {78, "NH4_INppm"},    {89, "NH4_OUTppm"},   {102, "NO2_INppm"},
             {113, "NO2_OUTppm"},  {126, "NO3_INppm"},   {137, "NO3_OUTppm"},  {149, "ORGP_INppm"},
             {160, "ORGP_OUTppm"}, {173, "SOLP_INppm"},  {184, "SOLP_OUTppm"}, {197, "CBOD_INppm"},
             {208, "CBOD_OUTppm"}, {222, "SAT_OXppm"},   {232, "DISOX_INppm"}, {245, "DISOX_Oppm"},
             {256, "H20VOLUMEm3"}, {268, "TRVL_TIMEhr"}});
}

void open_hourly_hydrographs(ReportFile& f) {
  f.hold("hourq.out");
  // The three lines stack over the last column: TOTAL, WATER YLD and (m**3) together form its
  // heading.
  header(f, {{29, "TOTAL"}});
  header(f, {{27, "WATER YLD"}});
  header(f, {{3, "YEAR"}, {10, "DAY"}, {15, "HOUR"}, {22, "HYD"}, {29, "(m**3)"}});
}

void open_soil_water(ReportFile& f) {
  f.hold("output.swr");
  header(f, {{20, "Soil Storage (mm)"}});
  header(f, {{15, "Layer #"}});
  header(f, {{3, "Day"},
             {13, "HRU"},
             {28, "1"},
             {40, "2"},
             {52, "3"},
             {64, "4"},
             {76, "5"},
             {87, "6"},
             {100, "7"},
             {112, "8"},
             {124, "9"},
             {135, "10"}});
}

// Channel velocity and depth: the same layout under two headings.
void open_channel_daily(ReportFile& f, std::string_view name, std::string_view title, std::string_view unit) {
  // The unit line can also continue the title: "AVE WATER" goes on as "DEPTH(m)" below it. It
  // starts one column further right, so both parts end in the same column, 25 here and 22 for
  // "CH_VEL" over "(m/s)".
  f.hold(name);
  header(f, {{17, title}});
  header(f, {{3, "Day"}, {7, "Year"}, {18, unit}});
}

void open_management(ReportFile& f) {
  f.hold("output.mgt");
  // The headings run over three lines. For example, "grain" at 248 is completed by "yld" at 248
  // and "kg/ha" at 247 below it, so moving a column means changing each line that has a part of
  // it.
  header(f, {{3, "Sub"},        {8, "Hru"},         {13, "Year"},      {20, "Mon"},
             {26, "Day"},       {32, "AREAkm2"},    {42, "crop/fert/pest"},
             {60, "Operation"}, {73, "phubase"},    {83, "phuacc"},    {93, "sol_sw"},
             {103, "bio_ms"},   {112, "sol_rsd"},   {126, "sol"},      {136, "sol"},
             {144, "yield"},    {152, "irr amt"},   {164, "amt"},      {172, "mix eff"},
             {184, "strsn"},    {194, "strsp"},     {202, "strstmp"},  {214, "strsw"},
             {224, "strsa"},    {231, "irrsc"},     {238, "irrno"},    {248, "grain"},
             {256, "biomass"},  {268, "tuber"},     {276, "residue"},  {290, "nit"},
             {299, "phos"}});
  header(f, {{113, "sumno3"}, {122, "sumsolp"}, {152, "frt-kg"}, {176, "sum"}, {186, "sum"},
             {196, "sum"},    {206, "sum"},     {216, "sum"},    {239, "yld"}, {248, "yld"},
             {259, "yld"},    {268, "yld"},     {280, "yld"},    {289, "yld"}});
  header(f, {{86, "mm"},       {94, "kg/ha"},    {104, "kg/ha"},  {114, "kg/ha"},    {124, "kg/ha"},
             {134, "kg/ha"},   {144, "mm"},      {150, "or dwfert"}, {162, "frac"}, {172, "fertno3"},
             {186, "nh3"},     {195, "orgn"},    {205, "solp"},   {215, "orgp"},     {238, "kg/ha"},
             {247, "kg/ha"},   {258, "kg/ha"},   {267, "kg/ha"},  {279, "kg/ha"},    {289, "kg/ha"}});
  // Rules under the four groups of columns.
  const std::string gap(60, ' ');
  // The underscores stand in columns 1-63, 124-189, 250-315, 376-441 and 502-533, which makes this
  // line longer than the headings above it; they end at column 302.
  f.line(std::string(63, '_') + gap + std::string(66, '_') + gap + std::string(66, '_') + gap +
         std::string(66, '_') + gap + std::string(32, '_'));
  f.line("");
}

void open_pothole(ReportFile& f) {
  f.hold("output.pot");
  header(f, {{2, "SUB"},
             {6, "HRU"},
             {12, "DAY"},
             {17, "YEAR"},
             {26, "VOL-I"},
             {37, "SA-I"},
             {46, "SPILLO"},
             {56, "POTSEP"},
             {66, "POTEV"},
             {75, "SOL_SW"},
             {85, "TILE-O"},
             {96, "VOL-F"},
             {106, "SA-F"}});
  // SUB, HRU, DAY and YEAR have no unit, so the first one belongs to VOL-I. The two surface areas,
  // SA-I and SA-F, are in ha and the others in mm.
  header(f, {{27, "(mm)"},
             {37, "(ha)"},
             {47, "(mm)"},
             {57, "(mm)"},
             {67, "(mm)"},
             {77, "(mm)"},
             {87, "(mm)"},
             {97, "(mm)"},
             {107, "(ha)"}});
}

void open_septic(ReportFile& f) {
  f.hold("septic.out");
  static const char* const names[] = {"HRU",     "YEAR",    "DAY",     "Precip",   "PERC",
                                      "sol_ul",  "sol_st",  "sol_fc",  "nh3init",  "nh3bgn",
                                      "nh3end",  "no3init", "no3bgn",  "no3end",   "nitrN",
                                      "denitrN", "solpinit", "solpbgn", "solpend", "solpconc"};
  // Entry n is the unit of name n. The empty strings hold the places of YEAR and DAY; without them
  // "(mm)" would move left from Precip to YEAR.
  static const char* const units[] = {"#",       "",        "",        "(mm)",    "(m3)",
                                      "(mm)",    "(mm)",    "(mm)",    "(kg/ha)", "(kg/ha)",
                                      "(kg/ha)", "(kg/ha)", "(kg/ha)", "(kg/ha)", "(kg/ha)",
                                      "(kg/ha)", "(kg/ha)", "(kg/ha)", "(kg/ha)", "(mg/l)"};
  // Three fields of 5 and then fields of 15 take the 20 entries: 15 + 17 × 15 = 270 columns. The
  // count is written out in both calls, so a column added to the tables must change it too.
  f.write("(3a5,30a15)", items(names, 20));
  f.write("(3a5,30a15)", items(units, 20));
}

// Every report the program writes, under any switches, and the binary
// twins; the completion marker is named apart.
constexpr std::string_view kReportNames[] = {
    "output.snu",  "output.snw",  "input.std",      "output.std",  "output.hru",        "outputb.hru",
    "output.pst",  "output.sub",  "outputb.sub",    "output.rch",  "output.rsv",        "outputb.rch",
    "output.sed",  "bmp-sedfil.out", "bmp-ri.out",  "output.wql",  "hourq.out",         "hyd.out",
    "chan.deg",    "zenk.qst",    "output.swr",     "output.vel",  "output.dep",        "output.mgt",
    "output.wtr",  "output.pot",  "output2.std",    "output2.rch", "output2.hru",       "output2.rsv",
    "septic.out",  "czenk_profile.txt", "czenk_daily.txt"};

}  // namespace

// The comparison is exact, case included, so the key must already be in path_key form. A report
// added to the program must also be added to kReportNames by hand. The completion marker gives
// false, so a caller that cares about it has to test for it separately.
bool is_report_name(std::string_view key) {
  for (std::string_view r : kReportNames)
    if (r == key) return true;
  return false;
}

void create_reports(Model& m) {
  // A completion marker an earlier execution left must not make this run
  // look completed should it end early; no input of the run has its name.
  std::remove(kCompletionMarker);
  IoState& io = m.io;
  // The switches are not tested again: what gets created depends on which handles the open
  // functions held before. This call therefore has to come after the last of them.
  for (ReportFile* f : io.reports()) f->create_held();
  // The twins are never held; they are opened directly here, when the inputs are known. Because
  // they are not open while the routing configuration checks its save files, output_files() there
  // lists these three names itself under the same switch. Another twin would have to be added
  // there and to kReportNames as well.
  if (m.ia_b == 1) {
    io.outputb_hru.open("outputb.hru");
    io.outputb_sub.open("outputb.sub");
    io.outputb_rch.open("outputb.rch");
  }
}

void open_soil_nutrient_report(Model& m) {
  // With any other value the handle is never held, and no file appears.
  if (m.isol == 1) open_soil_nutrient(m.io.output_snu);
}

void open_snow_band_report(Model& m) {
  if (m.isnow == 1) open_snow_band(m.io.output_snw);
}

void open_standard_reports(Model& m) {
  IoState& io = m.io;
  // These seven get only their names here, without a header line, and depend on no switch.
  io.input_std.hold("input.std");
  io.output_std.hold("output.std");
  io.output_hru.hold("output.hru");
  io.output_pst.hold("output.pst");
  io.output_sub.hold("output.sub");
  io.output_rch.hold("output.rch");
  io.output_rsv.hold("output.rsv");
  open_sediment(io.output_sed);
  open_urban_practice(io.bmp_sedfil, "bmp-sedfil.out", "Sed-Fil Basins Configuration");
  open_urban_practice(io.bmp_ri, "bmp-ri.out", "Retention-Irrigation Basins Configuration");
  if (m.ihumus == 1) open_water_quality(io.output_wql);
  // Any positive value turns on this report and the soil water one, whereas ihumus and itemp must
  // be exactly 1.
  if (m.iphr > 0) open_hourly_hydrographs(io.hourq_out);
  io.hyd_out.hold("hyd.out");
  io.chan_deg.hold("chan.deg");
  io.zenk_qst.hold("zenk.qst");
  if (m.isto > 0) open_soil_water(io.output_swr);
  if (m.itemp == 1) {
    open_channel_daily(io.output_vel, "output.vel", "CH_VEL", "(m/s)");
    open_channel_daily(io.output_dep, "output.dep", "AVE WATER", "DEPTH(m)");
  }
}

// Soil-carbon reports of the carbon models, with their header lines.
void open_carbon_reports(Model& m) {
  // Both settings use the same file name with different layouts: 1 gives six names separated by
  // semicolons, 2 gives 25 names in fixed-width fields. Whatever reads the file must know which
  // one was set. Other values open neither file.
  if (m.czenk == 1) {
    m.io.czenk_profile.hold("czenk_profile.txt");
    m.io.czenk_profile.line(" year;day;hru;cmass;sol_rsd;mancmass");
  } else if (m.czenk == 2) {
    static constexpr std::string_view profile[] = {
        "year",     "day",      "lay",      "hru",     "sol_mass", "sol_cmass", "sol_nmass",
        "sol_LS",   "sol_LM",   "sol_LSC",  "sol_LMC", "sol_HSC",  "sol_HPC",   "sol_BMC",
        "sol_LSN",  "sol_LMN",  "sol_HPN",  "sol_HSN", "sol_BMN",  "sol_no3",   "sol_fop",
        "sol_orgp", "sol_actp", "sol_stap", "sol_solp"};
    static constexpr std::string_view daily[] = {
        "year",        "day",     "hru",     "rsdc",       "sedc",    "percc",   "latc",     "emitc",
        "grainc",      "surfq_c", "stoverc", "NPPC",       "foc",     "rspc",    "tot_mass", "tot_cmass",
        "tot_nmass",   "tot_LSC", "tot_LMC", "tot_HSC",    "tot_HPC", "tot_BMC", "Biom_C",   "rwtf",
        "tot_no3_nh3", "wdntl",   "ET",      "Tillfactor", "SW1",     "SW2",     "SW3",      "SW4",
        "SW5",         "SW6",     "SW7",     "SW8",        "SW9",     "SW10",    "SW11",     "WFSC1",
        "WFSC2",       "WFSC3",   "WFSC4",   "WFSC5",      "WFSC6",   "WFSC7",   "WFSC8",    "WFSC9",
        "WFSC10",      "WFSC11"};
    m.io.czenk_profile.hold("czenk_profile.txt");
    // The format has room for 33 fields and the table fills 25. The count comes from std::size, so
    // it follows the table when a name is added.
    m.io.czenk_profile.write("(3a5,30a15)", items(profile, std::size(profile)));
    m.io.czenk_daily.hold("czenk_daily.txt");
    // The format holds 3 + 48 = 51 fields and the table has 50 names, which leaves room for one
    // more before the format must be widened.
    m.io.czenk_daily.write("(a4,a4,a8,48a16)", items(daily, std::size(daily)));
  }
}

void open_management_report(Model& m) {
  if (m.imgt == 1) open_management(m.io.output_mgt);
}

void open_impoundment_reports(Model& m) {
  // The early return covers both files, so the pothole report also depends on iwtr.
  if (m.iwtr != 1) return;
  m.io.output_wtr.hold("output.wtr");
  open_pothole(m.io.output_pot);
}

void open_projection_and_septic_reports(Model& m) {
  if (m.isproj == 1) {
    m.io.output2_std.hold("output2.std");
    m.io.output2_rch.hold("output2.rch");
    m.io.output2_hru.hold("output2.hru");
    m.io.output2_rsv.hold("output2.rsv");
  }
  // Outside the test on purpose of order only: the septic report is held for every value of
  // isproj.
  open_septic(m.io.septic_out);
}

}  // namespace ws

// The watershed summary "output.std" (in a projection's second run
// "output2.std"): the heading of every year under which the daily,
// monthly and yearly watershed lines stand, and at the end of a run the
// average-annual summary: irrigation by HRU, plant values, HRU
// statistics, monthly basin values, stress days, the water balance, the
// nutrient and bacteria totals and the septic loads.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "output/line_format.h"
#include "output/output.h"
#include "output/output_context.h"
#include "output/report_steps.h"
#include "state/model.h"

namespace ws {
namespace {

// "1", the banner (without date and time), an empty line and the three
// lines of the run title.
void banner_block(Model& m, ReportFile& f) {
  // The 1 in the first column is the classic Fortran page-break mark, so a block that begins with
  // the banner begins a new page.
  f.write("('1',/t5,a80)", m.prog);
  // The 60 title items fill records of 20 each. When a record is full, the format goes back to the
  // inner group only, so the leading slash gives one empty line above the title, not one above
  // each of its lines.
  f.write("(/(t5,20a4))", items(&m.title(1), 60));
}

// A labelled value on a line of its own: the text from the column that
// `lead` moves to, the value by `edit`, then the unit text (none when
// null).
struct Labelled {
  const char* text;
  real value;
  // A bare edit descriptor such as f8.2, without commas or brackets; labelled_lines adds those
  // when it joins the format.
  const char* edit;
  const char* unit;
};

// Joins a format for each row from `lead`, the row's edit and the unit, then writes the row with
// it. `lead` has to open the bracket and end without a comma: "(t15" with f8.1 and a unit becomes
// (t15,a,f8.1,a), and without a unit (t15,a,f8.1). Rows come out in list order, so the order of a
// caller's list is the layout of its block.
void labelled_lines(Model& m, ReportFile& f, const char* lead, std::initializer_list<Labelled> rows) {
  FormatCache& formats = output_context(m).formats;
  for (const Labelled& r : rows) {
    FormatText t;
    t.add(lead).add(",a,").add(r.edit).add(r.unit ? ",a)" : ")");
    // This test has to agree with the one that closed the format: a null unit drops both the last
    // `a` and its item, which keeps descriptors and items equal in number.
    if (r.unit)
      f.write(t.format(formats), r.text, r.value, r.unit);
    else
      f.write(t.format(formats), r.text, r.value);
  }
}

// The depths are summed first so that a run without irrigation gets no heading at all. Below the
// heading, HRUs at or under 0.0001 are left out, so the HRU numbers may have gaps: with depths 0
// and 120.5 only HRU 2 is listed.
void irrigation_block(Model& m, ReportFile& f) {
  real total = 0;
  for (int j = 1; j <= m.nhru; ++j) total += m.aairr(j);
  if (total <= 0) return;
  f.line("");
  f.line("");
  f.write("(t21,'IRRIGATION - AVE. ANNUAL')");
  f.write("(t14,'HRU',t27,'NO.OF ',t44,'VOLUME')");
  f.write("(t14,'NO.',t24,'APPLICATIONS',t42,'APPLIED(MM)')");
  f.line("");
  for (int j = 1; j <= m.nhru; ++j)
    if (m.aairr(j) > 0.0001f) f.write("(11x,i6,9x,i4,13x,f8.3)", j, m.irn(j), m.aairr(j));
}

// Mean yield and biomass of every crop of the HRUs' rotations, six crops
// to a line.
void plant_block(Model& m, ReportFile& f, bool second_run) {
  banner_block(m, f);
  f.write("(44x,'Average Plant Values (kg/ha)',/)");
  OutputContext& c = output_context(m);
  std::vector<FixedString<4>>& names = c.crop_names;
  std::vector<WriteItem>& list = c.crop_items;
  for (int j = 1; j <= m.nhru; ++j) {
    // The crop count is held to the first extent of idplrot, since k indexes that table below and
    // a larger count would read past its end. A count below 1 gives the BARE line instead.
    const int crops = std::min<int>(m.mcrhru(j), static_cast<int>(m.idplrot.extent(1)));
    if (crops < 1) {
      f.write("(1x,' HRU ',i7,a)", j, " BARE");
      continue;
    }
    // The name and item buffers belong to the output context and are reused from HRU to HRU.
    // Assigning blanks resets every name left by the previous HRU, and giving the vector its full
    // size here means no name moves while items are built from it.
    names.assign(static_cast<std::size_t>(crops), FixedString<4>());
    list.clear();
    list.push_back(write_item(j));
    // The subbasin item is present only in the first-run layout. This condition and the choice of
    // format below have to change together, or each later item would meet the wrong descriptor.
    if (!second_run) list.push_back(write_item(m.hru_sub(j)));
    for (int k = 1; k <= crops; ++k) {
      const int plant = m.idplrot(k, j);
      // Plant numbers count from 1. A rotation entry below 1 keeps its default name, but its yield
      // and biomass are still listed, so each crop always supplies three items.
      if (plant >= 1) names[static_cast<std::size_t>(k - 1)] = m.cpnm(plant);
      list.push_back(write_item(names[static_cast<std::size_t>(k - 1)]));
      list.push_back(write_item(m.yldn(k, j)));
      list.push_back(write_item(m.bio_aahv(k, j)));
    }
    const char* format = second_run ? "(1x,'HRU ',i6,1x,6(a4,2f8.1,2x))"
                                    : "(1x,' HRU ',i7,' SUB',i4,1x,6(a4,'  Yld =',f8.1,1x,'BIOM = ',f8.1,2x))";
    // With more than six crops the format repeats its last group on a new line. Eight crops give a
    // first line with the HRU number and six crops, then a second with the other two and no HRU
    // number.
    f.write_items(c.formats.get(format), list.data(), static_cast<int>(list.size()));
  }
}

// Writes one row for each HRU, with no filter, mixing HRU properties such as the curve number with
// columns of hruaao. The heading is a separate fixed text, so a new or moved column has to be
// changed in the heading, in the value list and in the row format.
void hru_statistics(Model& m, ReportFile& f) {
  f.write("(/t5,'HRU STATISTICS'//t17,'AVE ANNUAL VALUES'/)");
  f.write(
      "(3x,'HRU',t8,' SUB',t14,'SOIL',t25,'AREAkm2',t36,'CN',t43,'AWCmm',t51,'USLE_LS',t60,'IRRmm',"
      "t67,'AUTONkh ',t75,'AUTOPkh ',t84,'MIXEF',t90,'PRECmm',t97,'SURQGENmm',t109,'GWQmm',t118,'ETmm',"
      "t125,'SEDth ',t132,'NO3kgh ',t140,'ORGNkgh ',t148,'BIOMth',t157,'YLDth',t164,'SURQmm')");
  for (int j = 1; j <= m.nhru; ++j) {
    const auto& a = m.hruaao;
    // The order here is the order of the headings from CN to SURQmm. Two columns are sums: GWQmm
    // takes entries 5 and 6 of hruaao, and NO3kgh takes entries 37 and 38.
    const real v[17] = {m.cn2(j),    m.sol_sumfc(j), m.usle_ls(j),          a(22, j),    a(28, j),    a(29, j),
                        m.sumix(j),  a(1, j),        a(19, j),              a(5, j) + a(6, j), a(12, j), a(14, j),
                        a(37, j) + a(38, j), a(35, j), m.bio_aams(j),        m.yldaa(j),  a(4, j)};
    f.write("(i7,i4,3x,a8,3x,e8.3,17f8.2)", j, m.hru_sub(j), m.snam(j), m.hru_km(j), items(v, 17));
  }
}

// The headings are placed for the row format, i5 and then fields of nine: value n ends in column 5
// + 9n. RAIN therefore ends in column 14 and FALL in column 23.
void monthly_block(Model& m, ReportFile& f) {
  f.line("");
  f.line("");
  f.line("");
  f.write("(t17,'AVE MONTHLY BASIN VALUES')");
  f.write("(t20,'SNOW',t46,'WATER',t66,'SED')");
  f.write("(t3,'MON',t11,'RAIN',t20,'FALL',t27,'SURF Q',t37,'LAT Q',t46,'YIELD',t58,'ET',t64,'YIELD',t75,'PET')");
  f.write("(t11,'(MM)',t20,'(MM)',t29,'(MM)',t38,'(MM)',t47,'(MM)',t56,'(MM)',t63,'(T/HA)',t74,'(MM)')");
  // The eight values of a month lie along the second index, and neighbours there are a whole first
  // extent apart in memory. That extent is passed as the stride; a stride of 1 would walk through
  // the months instead.
  const long months = m.wshd_aamon.extent(1);
  // Eight values are passed for the eight headings; the format has room for 14, and the unused
  // fields print nothing.
  for (int mon = 1; mon <= 12; ++mon) f.write("(i5,14f9.2)", mon, items(&m.wshd_aamon(mon, 1), 8, months));
}

// The labels already say days, so the unit is null and each line ends with its value.
void stress_block(Model& m, ReportFile& f) {
  f.line("");
  f.write("(t5,' AVE ANNUAL BASIN STRESS DAYS')");
  labelled_lines(m, f, "(t15",
                 {{" WATER STRESS DAYS = ", m.wshd_wstrs, "f8.2", nullptr},
                  {" TEMPERATURE STRESS DAYS = ", m.wshd_tstrs, "f8.2", nullptr},
                  {" NITROGEN STRESS DAYS = ", m.wshd_nstrs, "f8.2", nullptr},
                  {" PHOSPHORUS STRESS DAYS = ", m.wshd_pstrs, "f8.2", nullptr},
                  {" AERATION STRESS DAYS = ", m.wshd_astrs, "f8.2", nullptr}});
}

void water_balance(Model& m, ReportFile& f) {
  banner_block(m, f);
  f.write("(t10,'AVE ANNUAL BASIN VALUES'/)");
  const auto& w = m.wshdaao;
  // The format puts no gap between label and value, so the blanks and equal signs inside each
  // label are part of the layout. The numbers in w() are columns of wshdaao, the table to which
  // writea adds each year's wshdyro.
  labelled_lines(m, f, "(t15",
                 {{"PRECIP = ", w(1), "f8.1", " MM"},
                  {"SNOW FALL =", w(39), "f8.2", " MM"},
                  {"SNOW MELT = ", w(36), "f8.2", " MM"},
                  {"SUBLIMATION = ", w(37), "f8.2", " MM"},
                  {"SURFACE RUNOFF Q = ", w(3), "f8.2", " MM"},
                  {"LATERAL SOIL Q =", w(4), "f8.2", " MM"},
                  {"TILE Q = ", w(109), "f8.2", " MM"},
                  {"GROUNDWATER (SHAL AQ) Q = ", w(104), "f8.2", " MM"},
                  {"GROUNDWATER (DEEP AQ) Q = ", w(113), "f8.2", " MM"},
                  {"REVAP (SHAL AQ => SOIL/PLANTS) =", w(105), "f8.2", " MM"},
                  {"DEEP AQ RECHARGE = ", w(106), "f8.2", " MM"},
                  {"TOTAL AQ RECHARGE =", w(107), "f8.2", " MM"},
                  {"TOTAL WATER YLD = ", w(6), "f8.2", " MM"},
                  {"PERCOLATION OUT OF SOIL =", w(5), "f8.2", " MM"},
                  {"ET = ", w(7), "f8.1", " MM"},
                  {"PET = ", w(108), "f8.1", "MM"},
                  {"TRANSMISSION LOSSES = ", w(38), "f8.2", " MM"},
                  {"SEPTIC INFLOW = ", m.wshd_sepmm, "f10.2", " MM"},
                  {"TOTAL SEDIMENT LOADING =  ", w(12), "f8.3", " T/HA"}});
  // These four values come from scalars of the model, not from wshdaao. The rows follow straight
  // on, because labelled_lines writes no heading or empty line of its own.
  labelled_lines(m, f, "(t15",
                 {{"TILE FROM IMPOUNDED WATER =  ", m.spadyo, "f8.3", " (MM)"},
                  {"EVAPORATION FROM IMPOUNDED WATER =  ", m.spadyev, "f8.3", " (MM)"},
                  {"SEEPAGE INTO SOIL FROM IMPOUNDED WATER = ", m.spadysp, "f8.3", " (MM)"},
                  {"OVERFLOW FROM IMPOUNDED WATER = ", m.spadyosp, "f8.3", " (MM)"}});
}

void nutrients(Model& m, ReportFile& f) {
  banner_block(m, f);
  f.write("(t15,'AVE ANNUAL BASIN VALUES'//)");
  f.write("(t15,'NUTRIENTS')");
  const auto& w = m.wshdaao;
  const char* const kgha = " (KG/HA)";
  // Edits differ by the size of the value: f8.3 has room for 9999.999 at most, while 12345.678
  // needs nine characters. The soil stores, which can be far larger than the yearly flows,
  // therefore get f10.3 or f12.3.
  labelled_lines(m, f, "(t20",
                 {{"ORGANIC N =  ", w(40), "f8.3", kgha},
                  {"ORGANIC P =  ", w(41), "f8.3", kgha},
                  {"NO3 YIELD (SQ) =  ", w(42), "f8.3", kgha},
                  {"NO3 YIELD (LAT) = ", w(45), "f8.3", kgha},
                  {"NO3 YIELD (TILE) = ", w(111), "f8.3", kgha},
                  {"SOLP YIELD (TILE) = ", m.wshd_ptile, "f8.3", "(KG/HA)"},
                  {"SOLP YIELD (SURF INLET RISER) = ", m.wshd_pinlet, "f8.3", kgha},
                  {"SOL P YIELD = ", w(43), "f8.3", kgha},
                  {"NO3 LEACHED =  ", w(46), "f8.3", kgha},
                  {"P LEACHED =  ", m.wshd_plch, "f8.3", kgha},
                  {"N UPTAKE =  ", w(44), "f8.3", kgha},
                  {"P UPTAKE = ", m.wshd_pup, "f8.3", kgha},
                  {"NO3 YIELD (GWQ) =  ", w(110), "f8.3", kgha},
                  {"ACTIVE TO SOLUTION P FLOW =  ", m.wshd_pal, "f12.3", kgha},
                  {"ACTIVE TO STABLE P FLOW =  ", m.wshd_pas, "f12.3", kgha},
                  {"N FERTILIZER APPLIED = ", m.wshd_ftotn, "f9.3", kgha},
                  {"P FERTILIZER APPLIED = ", m.wshd_ftotp, "f9.3", kgha},
                  {"N FIXATION = ", m.wshd_fixn, "f9.3", kgha},
                  {"DENITRIFICATION = ", m.wshd_dnit, "f9.3", kgha},
                  {"HUMUS MIN ON ACTIVE ORG N =  ", m.wshd_hmn, "f8.3", kgha},
                  {"ACTIVE TO STABLE ORG N =  ", m.wshd_rwn, "f8.3", kgha},
                  {"HUMUS MIN ON ACTIVE ORG P = ", m.wshd_hmp, "f8.3", kgha},
                  {"MIN FROM FRESH ORG N = ", m.wshd_rmn, "f8.3", kgha},
                  {"MIN FROM FRESH ORG P = ", m.wshd_rmp, "f8.3", kgha},
                  {"NO3 IN RAINFALL =  ", m.wshd_raino3, "f8.3", kgha},
                  {"INITIAL NO3 IN SOIL =  ", m.basno3i, "f10.3", kgha},
                  {"FINAL NO3 IN SOIL =  ", m.basno3f, "f12.3", kgha},
                  {"INITIAL ORG N IN SOIL =  ", m.basorgni, "f10.3", kgha},
                  {"FINAL ORG N IN SOIL =  ", m.basorgnf, "f12.3", kgha},
                  {"INITIAL MIN P IN SOIL =  ", m.basminpi, "f10.3", kgha},
                  {"FINAL MIN P IN SOIL =  ", m.basminpf, "f12.3", kgha},
                  {"INITIAL ORG P IN SOIL =  ", m.basorgpi, "f10.3", kgha},
                  {"FINAL ORG P IN SOIL =  ", m.basorgpf, "f10.3", kgha},
                  {"NO3 IN FERT =  ", m.wshd_fno3, "f8.3", kgha},
                  {"AMMONIA IN FERT =  ", m.wshd_fnh3, "f8.3", kgha},
                  {"ORG N IN FERT =  ", m.wshd_forgn, "f8.3", kgha},
                  {"MINERAL P IN FERT =  ", m.wshd_fminp, "f8.3", kgha},
                  {"ORG P IN FERT =  ", m.wshd_forgp, "f8.3", kgha},
                  {"N REMOVED IN YIELD =  ", m.wshd_yldn, "f8.3", kgha},
                  {"P REMOVED IN YIELD =  ", m.wshd_yldp, "f8.3", kgha},
                  {"AMMONIA VOLATILIZATION =  ", m.wshd_voln, "f8.3", kgha},
                  {"AMMONIA NITRIFICATION = ", m.wshd_nitn, "f10.3", kgha},
                  {"NO3 EVAP-LAYER 2 TO 1 = ", m.sno3up, "f8.3", nullptr}});
}

// Continues the page begun by nutrients, as it writes no banner, and sets its rows off with an
// empty line before and after.
void bacteria(Model& m, ReportFile& f) {
  f.line("");
  const char* const per_ha = " (No/HA)";
  labelled_lines(m, f, "(t20",
                 {{"DIE-GRO P Q =  ", m.sdiegropq, "f8.1", per_ha},
                  {"DIE-GRO LP Q =  ", m.sdiegrolpq, "f8.1", per_ha},
                  {"DIE-GRO P SED = ", m.sdiegrops, "f8.1", per_ha},
                  {"DIE-GRO LP SED = ", m.sdiegrolps, "f8.1", per_ha},
                  {"BACT P RUNOFF = ", m.sbactrop, "f8.1", per_ha},
                  {"BACT LP RUNOFF = ", m.sbactrolp, "f8.1", per_ha},
                  {"BACT P SEDIMENT = ", m.sbactsedp, "f8.1", per_ha},
                  {"BACT LP SEDIMENT = ", m.sbactsedlp, "f8.1", per_ha},
                  {"BACT P INCORP = ", m.sbactlchp, "f8.1", per_ha},
                  {"BACT LP INCORP = ", m.sbactlchlp, "f8.1", per_ha}});
  f.line("");
}

void septic_loads(Model& m, ReportFile& f) {
  const char* const kgha = " (kg/ha)";
  labelled_lines(m, f, "(t20",
                 {{"NITRATE SEPTIC = ", m.wshd_sepno3, "f12.2", kgha},
                  {"AMMONIA SEPTIC = ", m.wshd_sepnh3, "f12.2", kgha},
                  {"ORG N SEPTIC = ", m.wshd_seporgn, "f12.2", kgha},
                  {"FRESH ORGN SEPTIC = ", m.wshd_sepfon, "f12.2", kgha},
                  {"ORG P SEPTIC = ", m.wshd_seporgp, "f12.2", kgha},
                  {"FRESH ORGP SEPTIC = ", m.wshd_sepfop, "f12.2", kgha},
                  {"SOL P SEPTIC = ", m.wshd_sepsolp, "f12.2", kgha},
                  {"BOD SEPTIC = ", m.wshd_sepbod, "f12.2", kgha}});
}

}  // namespace

// Writes only the heading; the yearly line below it comes from writea through the same
// watershed_summary_file. Without such a file nothing is written.
void std3(Model& m) {
  ReportFile* f = watershed_summary_file(m);
  if (!f) return;
  banner_block(m, *f);
  f->write("('Annual Summary for Watershed in year ',i4,' of simulation'/)", m.curyr);
  f->write("('UNIT',t41,'PERCO',t50,'TILE',t81,'WATER',t91,'SED',t99,'NO3',t107,'NO3',t115,'NO3',t123,'NO3',"
           "t134,'N',t142,'P',t150,'P')");
  // Column numbers fit the yearly line of writea, i5 and then fields of eight: value n ends in
  // column 5 + 8n up to the fifteenth. PREC ends in column 13 and SURQ in column 21. Changing that
  // format means moving these headings too.
  f->write("('TIME',t10,'PREC',t18,'SURQ',t26,'LATQ',t35,'GWQ',t42,'LATE',t53,'Q',t59,'SW',t68,'ET',t75,'PET',"
           "t81,'YIELD',t89,'YIELD',t98,'SURQ',t106,'LATQ',t114,'PERC',t122,'CROP',t128,'ORGANIC',t136,'SOLUBLE',"
           "t144,'ORGANIC',t152,'TILENO3')");
  // The nutrient unit text spans the nutrient columns; the tile nitrate
  // unit stands inside it.
  f->write("(t10,'(mm)',t18,'(mm)',t26,'(mm)',t34,'(mm)',t42,'(mm)',t50,'(mm)',t58,'(mm)',t66,'(mm)',t74,'(mm)',"
           "t82,'(mm)',t90,'(mm)',t97,'------------------(kg nutrien',t152,'(kg/ha)',t186,"
           "'t/ha)--------------------')");
}

// Prints the tables as they stand. writea only adds years into wshdaao, hruaao, bio_aams and
// yldaa, and nothing here divides by the number of years, so the averages have to be formed before
// this call.
void stdaa(Model& m) {
  if (ReportFile* f = watershed_summary_file(m)) {
    banner_block(m, *f);
    f->write("(t5,'FINAL VALUES'/)");
    irrigation_block(m, *f);
    // Any iscen other than 1 selects the second-run layout of the plant lines.
    plant_block(m, *f, m.iscen != 1);
    hru_statistics(m, *f);
    monthly_block(m, *f);
    stress_block(m, *f);
    water_balance(m, *f);
    nutrients(m, *f);
    bacteria(m, *f);
  }
  // Stands outside the test above and names output_std directly, so these lines are written there
  // whether or not watershed_summary_file gives a file.
  septic_loads(m, m.io.output_std);
}

}  // namespace ws

// Page headers of the reports, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "output/output.h"
#include "output/output_fixture.h"
#include "output/report_steps.h"

namespace ws {
namespace {

using test::ReportModel;

// Checks the headings that headout puts at the top of the reports and the heading tables that
// header fills. The fixture starts with all columns selected; a test narrows the selection or sets
// a switch, calls headout and then reads the files back. Where a heading line is long, its total
// length and its first or last columns are compared instead of the full text.
std::string blanks(std::size_t n) { return std::string(n, ' '); }

// Members are built in this order: the model, the reference to it, and the title that writes into
// it.
struct Headers {
  ReportModel r{"headers"};
  Model& m = *r.m;
  test::RunTitle title{m};
  std::string title_block() const { return title.title_block(); }
  std::string text(ReportFile& f) const { return r.text(f); }
};

TEST(PageHeaders, HruReportWithASelectionOfThree) {
  Headers h;
  Model& m = h.m;
  // The count and the first entries of ipdvas form the selection; the fixture's entries after the
  // third stay but are ignored.
  m.itots = 3;
  m.ipdvas(1) = 1;
  m.ipdvas(2) = 5;
  m.ipdvas(3) = 67;
  headout(m);
  // The heading of value 67 ends in a blank, and so does the line.
  EXPECT_EQ(h.text(m.io.output_hru),
            h.title_block() + "\n\nLULC  HRU       GIS  SUB  MGT  MON   AREAkm2  PRECIPmm     PETmm  BACTPct \n");
  // These files are open too, but their switches are unset, so headout leaves them empty.
  EXPECT_TRUE(h.text(m.io.output2_hru).empty());
  EXPECT_TRUE(h.text(m.io.output_pst).empty());
  EXPECT_TRUE(h.text(m.io.output_wtr).empty());
}

TEST(PageHeaders, DatedLabelsAndTheProjectionCopies) {
  Headers h;
  Model& m = h.m;
  m.icalen = 1;
  m.isproj = 1;
  // The fixture's ipdvas(1) is 1, so the one column left is PRECIPmm.
  m.itots = 1;
  m.itotb = 2;
  m.ipdvab(1) = 16;
  m.ipdvab(2) = 17;
  m.itotr = 2;
  // The columns follow the order of selection, not their number: 43 (TOT Nkg) is printed before 7.
  m.ipdvar(1) = 43;
  m.ipdvar(2) = 7;
  headout(m);
  const std::string t = h.title_block() + "\n\n";
  EXPECT_EQ(h.text(m.io.output_hru), t + "LULC  HRU       GIS  SUB  MGT MO DA   YR   AREAkm2  PRECIPmm\n");
  // The copies always take the day-of-year labels.
  EXPECT_EQ(h.text(m.io.output2_hru), t + "LULC  HRU       GIS  SUB  MGT  MON   AREAkm2  PRECIPmm\n");
  EXPECT_EQ(h.text(m.io.output_sub), t + "       SUB      GIS  MO DA  YR   AREAkm2 LAT Q(mm)LATNO3kg/h\n");
  EXPECT_EQ(h.text(m.io.output_rch), t + "       RCH      GIS  MO DA   YR     AREAkm2     TOT NkgSEDCONCmg/kg\n");
  EXPECT_EQ(h.text(m.io.output2_rch), t + "       RCH      GIS   MON     AREAkm2     TOT NkgSEDCONCmg/kg\n");
  // The reservoir copy matches its first file even with calendar dates on.
  EXPECT_EQ(h.text(m.io.output2_rsv), h.text(m.io.output_rsv));
}

TEST(PageHeaders, ReachReservoirAndImpoundmentHeadings) {
  Headers h;
  Model& m = h.m;
  // This value brings the "DAY   DET" labels into the reach report.
  m.iprint = 3;
  m.iwtr = 1;
  headout(m);
  const std::string t = h.title_block() + "\n\n";
  std::string reach = "       RCH      GIS   DAY   DET     AREAkm2";
  // Reach headings take 12 of the 13 stored characters. Their texts come from the model, so this
  // line checks layout and order.
  for (int k = 1; k <= 46; ++k) reach += m.hedr(k).view().substr(0, 12);
  EXPECT_EQ(h.text(m.io.output_rch), t + reach + "\n");
  EXPECT_EQ(h.text(m.io.output_rsv).substr(t.size(), 19 + 24), "           RES  MON    VOLUMEm3  FLOW_INcms");
  // 19 characters of labels, 41 headings of 12 and the line end make 512 after the title.
  EXPECT_EQ(h.text(m.io.output_rsv).size(), t.size() + 19 + 41 * 12 + 1);
  const std::string wtr = h.text(m.io.output_wtr);
  EXPECT_EQ(wtr.substr(t.size(), 64), "LULC  HRU       GIS  SUB  MGT  MON   AREAkm2  PNDPCPmm  PND_INmm");
  // 44 characters of labels, 40 headings of 10 and the line end make 445.
  EXPECT_EQ(wtr.size(), t.size() + 44 + 40 * 10 + 1);
  EXPECT_EQ(wtr.substr(wtr.size() - 11), " SOIL_ETmm\n");
}

TEST(PageHeaders, PesticideReport) {
  Headers h;
  Model& m = h.m;
  m.iprp = 1;
  // npno holds the pesticide's number, which also indexes pname. Number and name are printed
  // twice, over the soluble and the sorbed column.
  m.npno(1) = 3;
  m.npno(2) = 5;
  m.pname(3) = "ATRAZINE";
  m.pname(5) = "AVERYLONGPESTICIDENAME";  // cut to 16 characters
  headout(m);
  EXPECT_EQ(h.text(m.io.output_pst),
            h.title_block() + "Pesticide loadings to main channel by HRU\n\nPesticide #" + blanks(18) + "  3 " +
                blanks(18) + "  3 " + blanks(18) + "  5 " + blanks(18) + "  5\n" +
                "Pesticide name:      ATRAZINE         ATRAZINE         AVERYLONGPESTICI AVERYLONGPESTICI\n" +
                "    GISnum YEAR MON" + blanks(7) + "SOLUBLE mg       SORBED mg" + blanks(8) +
                "SOLUBLE mg       SORBED mg\n");
}

TEST(PageHeaders, UrbanPracticeReports) {
  Headers h;
  Model& m = h.m;
  // No switch is set beforehand, yet both reports get their headings.
  headout(m);
  const std::string rule = std::string(30, '-') + blanks(3) + std::string(10, '-') + blanks(60) +
                           std::string(12, '-') + " Sedimentation Pond " + std::string(26, '-') + blanks(3) +
                           std::string(5, '-') + " ";
  // Checks the test's own rule: 30 + 3 + 10 + 60 + 12 + 20 + 26 + 3 + 5 + 1 = 170.
  ASSERT_EQ(rule.size(), 170u);
  EXPECT_EQ(h.text(m.io.bmp_sedfil), "SED-FIL Basins output\n" + rule +
                                          "\n  year   day  time   sub SFnum   inflw(m3)  outflw(m3)  bypass(m3)"
                                          "   sedin(kg)  sedout(kg) sbypass(kg)   inflw(m3)  outflw(m3)  bypass(m3)"
                                          "   sedin(kg)  sedout(kg) sbypass(kg)\n");
  EXPECT_EQ(h.text(m.io.bmp_ri),
            "Retention-Irrigation \n  year   day  time   sub RInum   inflw(m3) qbypass(m3)  pmpflw(m3)   sedin(kg)"
            " sbypass(kg)  pmpsed(kg)\n");
}

TEST(Headings, TablesHoldTheirTextsPaddedTo13) {
  ReportModel r("headings");
  Model& m = *r.m;
  // Fills the tables directly, without writing a report.
  header(m);
  // The HRU report prints the first 10 characters, which is why this heading ends in a blank
  // there.
  EXPECT_EQ(m.heds(67).view(), "  BACTPct    ");
  EXPECT_EQ(m.heds(78).view(), " LATQCNTmm   ");
  EXPECT_EQ(m.hedb(16).view(), " LAT Q(mm)   ");
  EXPECT_EQ(m.hedb(17).view(), "LATNO3kg/h   ");
  EXPECT_EQ(m.hedr(1).view(), "  FLOW_INcms ");
  EXPECT_EQ(m.hedr(46).view(), "    WTMPdegc ");
  EXPECT_EQ(m.hedrsv(41).view(), "PSTCNCBmg/m3 ");
  EXPECT_EQ(m.hedwtr(40).view(), " SOIL_ETmm   ");
}

}  // namespace
}  // namespace ws

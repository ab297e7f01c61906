// Page headers of the reports: the title block of the main reports and the
// column-heading line under which their lines stand, the heading of the
// pesticide report and those of the urban practice reports.
#include <string>
#include <vector>

#include "output/output.h"
#include "output/output_context.h"
#include "output/report_steps.h"
#include "state/model.h"

namespace ws {

void title_block(Model& m, ReportFile& f) {
  const auto& v = m.values;
  f.write("('1',/t5,a80,t105,2(i2,'/'),i4,5x,2(i2,':'),i2)", m.prog, v(2), v(3), v(1), v(5), v(6), v(7));
  // The 60 title pieces go out twenty to a line, so they fill three lines. When the edits run out,
  // the format resumes at the inner group, so the leading slash gives its empty line only once.
  f.write("(/(t5,20a4))", items(&m.title(1), 60));
}

namespace {

// Two empty lines, the label text and the selected headings, each in a
// field of `width` columns.
template <std::size_t N>
void heading_line(ReportFile& f, const char* label, const FixedArray<FixedString<13>, N>& table,
                  const integer* selection, int count, int width) {
  // The picked headings are gathered here so that they go out as one run of items. Both count and
  // the table size N bound the loop, so picked cannot overflow; the entries of selection are table
  // positions counted from 1, and a null selection takes the headings in table order.
  FixedString<13> picked[N];
  int n = 0;
  for (int k = 0; k < count && k < static_cast<int>(N); ++k) picked[n++] = table(selection ? selection[k] : k + 1);
  // Only widths 10 and 12 are provided for, and any value other than 10 gives 12. A heading holds
  // 13 characters, so the field shows just its first 10 or 12.
  const char* format = width == 10 ? "(//a,100a10)" : "(//a,100a12)";
  f.write(format, label, items(picked, n));
}

void pesticide_heading(Model& m) {
  ReportFile& f = m.io.output_pst;
  title_block(m, f);
  f.line("Pesticide loadings to main channel by HRU");
  f.line("");
  // Each pesticide heads two columns: dissolved and sorbed.
  const int n = m.npmx > 0 ? m.npmx : 0;
  OutputContext& c = output_context(m);
  // The buffers belong to the run's output context and are resized to two entries per pesticide,
  // which the loop below fills completely.
  std::vector<integer>& numbers = c.pesticide_numbers;
  std::vector<FixedString<16>>& names = c.pesticide_names;
  numbers.resize(2 * static_cast<std::size_t>(n));
  names.resize(2 * static_cast<std::size_t>(n));
  for (int j = 1; j <= n; ++j) {
    // npno turns the position in the report into the pesticide's own number, which also finds its
    // name. Position 2 fills entries 2 and 3 of both buffers, counted from 0.
    const integer p = m.npno(j);
    numbers[2 * (j - 1)] = numbers[2 * (j - 1) + 1] = p;
    names[2 * (j - 1)] = names[2 * (j - 1) + 1] = m.pname(p).view().substr(0, 16);
  }
  f.write("('Pesticide #',500(18x,i3,1x))", items(numbers.data(), 2L * n));
  f.write("('Pesticide name:      ',500(a16,1x))", items(names.data(), 2L * n));
  static const std::string_view kColumns = "SOLUBLE mg       SORBED mg";
  // The step of 0 makes items repeat the single text n times, one for each pesticide's pair of
  // columns.
  f.write("(4x,'GISnum YEAR MON',7x,500(a26,8x))", items(&kColumns, n, 0));
}

void sedimentation_filtration_heading(Model& m) {
  ReportFile& f = m.io.bmp_sedfil;
  f.line("SED-FIL Basins output");
  f.line(std::string(30, '-') + std::string(3, ' ') + std::string(10, '-') + std::string(60, ' ') +
         std::string(12, '-') + " Sedimentation Pond " + std::string(26, '-') + std::string(3, ' ') +
         std::string(5, '-') + " ");
  // Five labels of six columns come first, then the same six flow and sediment headings twice,
  // once for each of the two parts marked out by the dashed line above.
  f.write("(5a6,30a12)", "year", "day", "time", "sub", "SFnum", "inflw(m3)", "outflw(m3)", "bypass(m3)", "sedin(kg)",
          "sedout(kg)", "sbypass(kg)", "inflw(m3)", "outflw(m3)", "bypass(m3)", "sedin(kg)", "sedout(kg)",
          "sbypass(kg)");
}

void retention_irrigation_heading(Model& m) {
  ReportFile& f = m.io.bmp_ri;
  f.write("(a21)", "Retention-Irrigation output");
  f.write("(5a6,30a12)", "year", "day", "time", "sub", "RInum", "inflw(m3)", "qbypass(m3)", "pmpflw(m3)",
          "sedin(kg)", "sbypass(kg)", "pmpsed(kg)");
}

}  // namespace

void headout(Model& m) {
  header(m);
  // These point at the first entry of each column selection, because heading_line counts them from
  // 0 while the arrays count from 1.
  const integer* hru_cols = &m.ipdvas(1);
  const integer* sub_cols = &m.ipdvab(1);
  const integer* rch_cols = &m.ipdvar(1);
  const char* const hru_label = "LULC  HRU       GIS  SUB  MGT  MON   AREAkm2";

  title_block(m, m.io.output_hru);
  heading_line(m.io.output_hru, m.icalen == 1 ? "LULC  HRU       GIS  SUB  MGT MO DA   YR   AREAkm2" : hru_label, m.heds,
               hru_cols, m.itots, 10);
  // The second set of files keeps the month label even when icalen is 1, so the dated heading
  // appears in the main reports only.
  if (m.isproj == 1) {
    title_block(m, m.io.output2_hru);
    heading_line(m.io.output2_hru, hru_label, m.heds, hru_cols, m.itots, 10);
  }

  title_block(m, m.io.output_sub);
  heading_line(m.io.output_sub,
               m.icalen == 1 ? "       SUB      GIS  MO DA  YR   AREAkm2" : "       SUB      GIS  MON   AREAkm2",
               m.hedb, sub_cols, m.itotb, 10);

  const char* const reach_label = "       RCH      GIS   MON     AREAkm2";
  title_block(m, m.io.output_rch);
  // iprint 3 is tested before icalen, so its label with day and DET columns wins when both are
  // set.
  heading_line(m.io.output_rch,
               m.iprint == 3   ? "       RCH      GIS   DAY   DET     AREAkm2"
               : m.icalen == 1 ? "       RCH      GIS  MO DA   YR     AREAkm2"
                               : reach_label,
               m.hedr, rch_cols, m.itotr, 12);
  if (m.isproj == 1) {
    title_block(m, m.io.output2_rch);
    heading_line(m.io.output2_rch, reach_label, m.hedr, rch_cols, m.itotr, 12);
  }

  const char* const reservoir_label = "           RES  MON";
  title_block(m, m.io.output_rsv);
  // The reservoir report has no column selection, so the null pointer prints the first 41 headings
  // in table order.
  heading_line(m.io.output_rsv, reservoir_label, m.hedrsv, nullptr, 41, 12);
  if (m.isproj == 1) {
    title_block(m, m.io.output2_rsv);
    heading_line(m.io.output2_rsv, reservoir_label, m.hedrsv, nullptr, 41, 12);
  }

  if (m.iwtr == 1) {
    title_block(m, m.io.output_wtr);
    heading_line(m.io.output_wtr, hru_label, m.hedwtr, nullptr, 40, 10);
  }

  if (m.iprp != 0) pesticide_heading(m);
  // Unlike the pesticide heading, the two urban practice headings depend on no switch, so both
  // files must be ready for writing in every run.
  sedimentation_filtration_heading(m);
  retention_irrigation_heading(m);
}

}  // namespace ws

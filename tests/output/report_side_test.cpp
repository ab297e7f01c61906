// What the report writers keep from one line to the next (line formats,
// layouts, line buffers) belongs to the run: a model writes the same lines
// whatever ran in the process before it, and nothing it writes through
// still points at what an earlier model kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "output/output.h"
#include "output/output_fixture.h"
#include "output/report_steps.h"

namespace ws {
namespace {

using test::ReportModel;
using test::select_hru_columns;
using test::select_reach_columns;
using test::select_subbasin_columns;

// The reports that keep formats or buffers, written by a model of its own
// and then closed with it: the pesticide heading, a day of every HRU,
// subbasin and reach with a selection of columns (line formats assembled
// at run time), the day's pesticide loads and the average-annual summary
// with its plant lines.  By file name.
std::map<std::string, std::string> reports_of_a_model(const std::string& name) {
  ReportModel r(name);
  Model& m = *r.m;
  test::RunTitle title{m};
  m.iida = m.i = 45;
  m.i_mo = 2;
  m.iprp = 1;
  m.npno(1) = 3;
  m.npno(2) = 5;
  m.pname(3) = "ATRAZINE";
  m.pname(5) = "METOLACHLOR";
  m.hrupest(2) = 1;
  m.hrupstd(1, 1, 2) = 1e5f;
  m.hrupstd(2, 2, 2) = 250;
  m.cpnm(2) = "MAIZ";
  m.idplt(1) = 2;
  m.mcrhru(1) = 1;
  m.idplrot(1, 1) = 2;
  m.yldn(1, 1) = 8500.5f;
  m.subp(1) = 12.5f;
  m.sub_subp(1) = 12.5f;
  m.rchdy(2, 1) = 0.5f;
  m.rchdy(6, 1) = 12.5f;
  select_hru_columns(m, {1, 5, 67});
  select_subbasin_columns(m, {1, 3});
  select_reach_columns(m, {6, 13, 45});

  headout(m);
  for (int j = 1; j <= m.nhru; ++j) {
    m.ihru = j;
    hruday(m);
  }
  for (int j : {2, 3}) {  // the last HRU of each subbasin
    m.ihru = j;
    subday(m);
  }
  rchday(m);
  pesticide_lines(m, PesticidePeriod::Day);
  stdaa(m);

  std::map<std::string, std::string> out;
  for (ReportFile* f : {&m.io.output_hru, &m.io.output_sub, &m.io.output_rch, &m.io.output_pst, &m.io.output_std})
    out[std::filesystem::path(f->name()).filename().string()] = r.text(*f);
  return out;
}

TEST(ReportSide, TwoModelsOneAfterTheOtherWriteTheSameLines) {
  const auto first = reports_of_a_model("side_first");
  const auto second = reports_of_a_model("side_second");
  ASSERT_EQ(first.size(), 5u);
  for (const auto& [file, text] : first) {
    EXPECT_GT(test::lines_of(text).size(), 1u) << file;
    EXPECT_EQ(second.at(file), text) << file;
  }
}

}  // namespace
}  // namespace ws

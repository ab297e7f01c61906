#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "input/hru_files_fixture.h"
#include "input/subbasin_readers.h"
#include "state/operation_codes.h"

namespace ws::hru_test {
namespace {

// The fields of an operation line.
struct Op {
  // Fields left out of an initializer are printed as zeros. An operation without month and day is
  // thus dated 0/0, which the reader stores as day 0.
  int month = 0, day = 0;
  double hu = 0;
  int code = 0, i1 = 0, i2 = 0, i3 = 0;
  double r4 = 0, r5 = 0, r6 = 0, r7 = 0, r8 = 0, r9 = 0;
  int i10 = 0;
};

// An operation line in its columns.
std::string line(const Op& o) {
  // The widths below add up to 92 characters, which leaves room in the buffer. They are minimum
  // widths: a wider value would push the later fields out of their columns.
  char buf[128];
  std::snprintf(buf, sizeof buf, " %2d %2d %8.3f %2d %4d %3d %2d %12.5f %6.2f %11.5f %4.2f %6.2f %5.2f%12d",
                o.month, o.day, o.hu, o.code, o.i1, o.i2, o.i3, o.r4, o.r5, o.r6, o.r7, o.r8, o.r9, o.i10);
  return buf;
}

const std::string kBlank;
const std::string kTill = line({.month = 4, .day = 20, .code = 6, .i1 = kChisel});
const std::string kPlantMaize = line({.month = 5, .day = 1, .code = 1, .i1 = kMaize, .r4 = 1700});
const std::string kPlantSoybean = line({.month = 5, .day = 15, .code = 1, .i1 = kSoybean, .r4 = 1400});
const std::string kHarvest = line({.month = 10, .day = 15, .code = 5});
// Carries no date, so it is stored with day 0, unlike an end of year that the reader adds itself.
const std::string kEndOfYear = line({.code = 17});

// The 30 header lines: schedule 12, nothing growing, curve number 75.
std::string header() { return fixture("management_file/header.mgt"); }

// The header must end with a line end, or the first operation would run on from its last line.
std::string management(const std::vector<std::string>& ops, const std::string& head = header()) {
  std::string s = head;
  for (const auto& l : ops) s += l + "\n";
  return s;
}

void read_management(Model& m, const std::string& text) { read_text(m, m.io.hru_mgt, readmgt, text); }

// The codes of HRU j in stored order. nopmx counts the closing end of year too, so a list that is
// not empty shows a 17 at its end.
std::vector<int> schedule_codes(const Model& m, int j) {
  std::vector<int> v;
  for (int k = 1; k <= m.nopmx(j); ++k) v.push_back(m.mgtop(k, j));
  return v;
}

TEST(ManagementFile, HeaderAsRead) {
  auto m = hru_model();
  read_management(*m, header());
  EXPECT_FALSE(m->io.hru_mgt.is_open());
  EXPECT_EQ(m->nmgt(1), 12);
  EXPECT_EQ(m->igro(1), 0);
  EXPECT_EQ(m->idplt(1), 0);
  EXPECT_FLOAT_EQ(m->biomix(1), 0.25f);
  EXPECT_FLOAT_EQ(m->cn2(1), 75);
  EXPECT_FLOAT_EQ(m->usle_p(1), 0.8f);
  EXPECT_FLOAT_EQ(m->bio_min(1), 500);
  EXPECT_FLOAT_EQ(m->flowmin(1), 0.5f);
  EXPECT_FLOAT_EQ(m->divmax(1), 10);
  EXPECT_EQ(m->imp_trig(1), 0);
  EXPECT_EQ(m->icrmx(1), 0);
  // A file that stops after the header is valid and leaves an empty schedule, without even a
  // closing end of year.
  EXPECT_EQ(m->nopmx(1), 0);
}

TEST(ManagementFile, HeaderDefaultsAndDerivedValues) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> lines;
    std::function<void(const Model&)> check;
  };
  // Each pair is a header line number and its new value; an empty list tests the header as it
  // stands. The urban cases move the curve number toward 98 by a fraction of the distance: from
  // 70, 0.85 * 28 gives 93.8 and 0.15 * 28 gives 74.2.
  const Case cases[] = {
      {"curve number below 35", {{11, "30"}}, [](const Model& m) { EXPECT_FLOAT_EQ(m.cn2(2), 35); }},
      {"curve number above 98", {{11, "99.5"}}, [](const Model& m) { EXPECT_FLOAT_EQ(m.cn2(2), 98); }},
      {"negative support practice factor", {{12, "-0.5"}},
       [](const Model& m) { EXPECT_FLOAT_EQ(m.usle_p(2), 0); }},
      {"support practice factor above 1", {{12, "1.5"}}, [](const Model& m) { EXPECT_FLOAT_EQ(m.usle_p(2), 1); }},
      {"no mixing efficiency", {{10, "0"}}, [](const Model& m) { EXPECT_FLOAT_EQ(m.biomix(2), 0.2f); }},
      {"irrigation from outside the watershed to the HRU itself", {},
       [](const Model& m) {
         EXPECT_EQ(m.irrsc(2), 5);
         // The HRU's own number, taken from ihru; the test reads as HRU 2 so that this cannot be
         // mistaken for a plain 1.
         EXPECT_EQ(m.irrno(2), 2);
         EXPECT_FLOAT_EQ(m.flowfr(2), 1);
       }},
      {"irrigation source as given", {{19, "3"}, {20, "7"}, {23, "0.4"}},
       [](const Model& m) {
         EXPECT_EQ(m.irrsc(2), 3);
         EXPECT_EQ(m.irrno(2), 7);
         EXPECT_FLOAT_EQ(m.flowfr(2), 0.4f);
       }},
      {"drains at the basin depth", {},
       [](const Model& m) {
         // The depth comes from ddrain_bsn, set to 900 below, when the header gives none.
         EXPECT_FLOAT_EQ(m.ddrain(2), 900);
         EXPECT_FLOAT_EQ(m.tdrain(2), 24);
         EXPECT_FLOAT_EQ(m.gdrain(2), 96);
       }},
      {"drains as given", {{25, "1200"}, {26, "48"}, {27, "12"}},
       [](const Model& m) {
         EXPECT_FLOAT_EQ(m.ddrain(2), 1200);
         EXPECT_FLOAT_EQ(m.tdrain(2), 48);
         EXPECT_FLOAT_EQ(m.gdrain(2), 12);
       }},
      {"filter strip 10 m wide", {{14, "10"}},
       [](const Model& m) {
         // The two factors move in opposite directions with the width: 1 and 0 without a strip,
         // 0.43 and 0.727 at 10 m, and by 40 m they stand at their limits of 0 and 1.
         EXPECT_NEAR(m.fsred(2), 0.43f, 1e-6);
         EXPECT_NEAR(m.trapeff(2), 0.72672f, 1e-5);
       }},
      {"filter strip 40 m wide", {{14, "40"}},
       [](const Model& m) {
         EXPECT_FLOAT_EQ(m.fsred(2), 0);
         EXPECT_FLOAT_EQ(m.trapeff(2), 1);
       }},
      {"no filter strip", {},
       [](const Model& m) {
         EXPECT_FLOAT_EQ(m.fsred(2), 1);
         EXPECT_FLOAT_EQ(m.trapeff(2), 0);
       }},
      {"urban method without a land type", {{16, "2"}, {17, "0"}},
       [](const Model& m) {
         // Land type 0 turns the urban method off, so the curve number stays as given.
         EXPECT_EQ(m.iurban(2), 0);
         EXPECT_FLOAT_EQ(m.cn2(2), 75);
       }},
      {"urban curve number, little impervious area", {{11, "70"}, {16, "1"}, {17, "1"}},
       [](const Model& m) { EXPECT_NEAR(m.cn2(2), 74.2f, 1e-4); }},
      {"urban curve number, much impervious area", {{11, "70"}, {16, "2"}, {17, "6"}},
       [](const Model& m) { EXPECT_NEAR(m.cn2(2), 70 + 0.85f * 28, 1e-4); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = hru_model();
    m->ihru = 2;
    // Has to be set before the read, because the reader falls back on it for the drain depth.
    m->ddrain_bsn = 900;
    std::string text = header();
    // Changes build on one another, so a case may replace several lines; the number of lines stays
    // the same.
    for (const auto& [n, value] : c.lines) text = with_line(text, n, "   " + value + "   | changed");
    read_management(*m, text);
    c.check(*m);
  }
}

TEST(ManagementFile, PlantGrowingAtTheStart) {
  struct Case {
    int plant;
    float hvsti;
    float tnylda;
    int mat_yrs;
  };
  // The target is a yield times a nitrogen fraction times a third factor. The yield is 350 at
  // harvest indexes 0.05 and 0.9 but 1000 at 1.2: 350 * 0.022 * 27 = 207.9 against 594. The forest
  // also starts with 30 years of growth, the pasture with none.
  const Case cases[] = {
      {kPasture, 0.9f, 350 * 0.022f * 27, 0},
      {kPasture, 1.2f, 1000 * 0.022f * 27, 0},
      {kForest, 0.05f, 350 * 0.002f * 15, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plant);
    auto m = hru_model();
    // The reader looks the harvest index up while it works out the target, so the database value
    // is changed first.
    m->hvsti(c.plant) = c.hvsti;
    std::string text = with_line(header(), 4, "  1");
    text = with_line(text, 5, "  " + std::to_string(c.plant));
    read_management(*m, text);
    EXPECT_EQ(m->igro(1), 1);
    EXPECT_EQ(m->idplt(1), c.plant);
    EXPECT_FLOAT_EQ(m->phuacc(1), 0.1f);
    // A plant already growing takes the first place of the rotation, though no planting operation
    // names it.
    EXPECT_EQ(m->icr(1), 1);
    EXPECT_EQ(m->icrmx(1), 1);
    EXPECT_EQ(m->idplrot(1, 1), c.plant);
    EXPECT_EQ(m->mcrhru(1), 1);
    EXPECT_EQ(m->curyr_mat(1), c.mat_yrs);
    EXPECT_NEAR(m->tnylda(1), c.tnylda, 1e-3);
  }
}

TEST(ManagementFile, ScheduleEndsOfYearAndEndOfList) {
  struct Case {
    const char* name;
    std::vector<std::string> ops;
    std::vector<int> codes;
    std::vector<int> days;
  };
  // Days of the operations: tillage 110, maize 121, soybean 135, harvest 288.  An end
  // of year that a blank line or the end of the file gives has the day of the
  // operation before it; an explicit one has its own.
  const std::string unknown = line({.month = 6, .day = 1, .code = 25});
  // A blank line closes a year with code 17, and the end of the file does so if the last stored
  // code is not 17 already. A blank line straight after a 17 ends the list: in "two blank lines"
  // the first gives the 17, the second stops reading, and the harvest behind them is not stored. A
  // blank first line gives an empty schedule.
  const Case cases[] = {
      {"a year then the end of the file", {kTill, kPlantMaize, kHarvest}, {6, 1, 5, 17}, {110, 121, 288, 288}},
      {"a year then a blank last line", {kTill, kPlantMaize, kHarvest, kBlank}, {6, 1, 5, 17},
       {110, 121, 288, 288}},
      {"a year then an explicit end of year", {kTill, kPlantMaize, kHarvest, kEndOfYear}, {6, 1, 5, 17},
       {110, 121, 288, 0}},
      {"two years apart by one blank line",
       {kTill, kPlantMaize, kHarvest, kBlank, kTill, kPlantSoybean, kHarvest},
       {6, 1, 5, 17, 6, 1, 5, 17},
       {110, 121, 288, 288, 110, 135, 288, 288}},
      {"two blank lines end the list", {kTill, kPlantMaize, kBlank, kBlank, kHarvest}, {6, 1, 17},
       {110, 121, 121}},
      {"a blank first operation line", {kBlank, kTill, kPlantMaize}, {}, {}},
      {"no operation lines", {}, {}, {}},
      {"a blank line after an explicit end of year", {kTill, kEndOfYear, kBlank, kPlantMaize}, {6, 17},
       {110, 0}},
      {"operations after an explicit end of year", {kTill, kEndOfYear, kPlantMaize}, {6, 17, 1, 17},
       {110, 0, 121, 121}},
      {"an unknown code is kept", {unknown}, {25, 17}, {152, 152}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = hru_model();
    read_management(*m, management(c.ops));
    // The last stored entry is the closing 17, so comparing whole lists also shows that it is
    // neither missing nor doubled.
    EXPECT_EQ(schedule_codes(*m, 1), c.codes);
    std::vector<int> days;
    for (int k = 1; k <= m->nopmx(1); ++k) days.push_back(m->idop(k, 1));
    EXPECT_EQ(days, c.days);
  }

  // The heat units of the operation before an end of year go with it.
  auto m = hru_model();
  // Month 0 schedules by heat units: the day is 0, and the blank line's end of year takes over 1.2
  // from the harvest.
  read_management(*m, management({line({.hu = 1.2, .code = 5}), kBlank}));
  EXPECT_EQ(schedule_codes(*m, 1), (std::vector<int>{5, 17}));
  EXPECT_FLOAT_EQ(m->phu_op(2, 1), 1.2f);
  EXPECT_EQ(m->idop(2, 1), 0);
}

TEST(ManagementFile, OperationFieldsAndDates) {
  auto m = hru_model();
  // The values differ from one another, so a field read from a neighbour's column shows up.
  read_management(*m, management({line({.month = 3, .day = 1, .hu = 0.15, .code = 3, .i1 = kUrea, .i2 = 12,
                                         .i3 = 7, .r4 = 150.5, .r5 = 0.2, .r6 = 12.34567, .r7 = 0.5, .r8 = 1.25,
                                         .r9 = 0.75, .i10 = 123456})}));
  // One operation and the closing end of year.
  ASSERT_EQ(m->nopmx(1), 2);
  // 1 March is 31 + 28 + 1 = 60.
  EXPECT_EQ(m->idop(1, 1), 60);
  EXPECT_FLOAT_EQ(m->phu_op(1, 1), 0.15f);
  EXPECT_EQ(m->mgtop(1, 1), 3);
  EXPECT_EQ(m->mgt1iop(1, 1), kUrea);
  EXPECT_EQ(m->mgt2iop(1, 1), 12);
  EXPECT_EQ(m->mgt3iop(1, 1), 7);
  EXPECT_FLOAT_EQ(m->mgt4op(1, 1), 150.5f);
  EXPECT_FLOAT_EQ(m->mgt5op(1, 1), 0.2f);
  EXPECT_FLOAT_EQ(m->mgt6op(1, 1), 12.34567f);
  EXPECT_FLOAT_EQ(m->mgt7op(1, 1), 0.5f);
  EXPECT_FLOAT_EQ(m->mgt8op(1, 1), 1.25f);
  EXPECT_FLOAT_EQ(m->mgt9op(1, 1), 0.75f);
  // Written as an integer but compared as a real; 123456 is small enough for a float to hold
  // exactly.
  EXPECT_FLOAT_EQ(m->mgt10iop(1, 1), 123456.0f);

  // Dates are days of a common year: the month-end table of the input is the leap year's.
  struct Date {
    int month, day, idop;
  };
  // 29 February and 1 March share day 60, because days after February are counted as in a common
  // year. Month 0 gives day 0 whatever the day field says, here 15.
  const Date dates[] = {{1, 1, 1}, {2, 28, 59}, {2, 29, 60}, {3, 1, 60}, {12, 31, 365}, {0, 15, 0}};
  std::vector<std::string> ops;
  for (const Date& d : dates) ops.push_back(line({.month = d.month, .day = d.day, .code = 8}));
  auto dated = hru_model();
  read_management(*dated, management(ops));
  // Entry 7 is the closing end of year and is left out.
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(dated->idop(k, 1), dates[k - 1].idop) << k;
}

TEST(ManagementFile, IrrigationSourceDefaults) {
  struct Case {
    const char* name;
    const char* header_source;
    const char* header_number;
    Op op;
    int source, number;
  };
  // An irrigation operation takes its own source first, then the header's, and when both are 0
  // source 5 with the HRU's own number. Codes 2 and 10 follow this; code 8 shows that other
  // operations keep their zeros.
  const Case cases[] = {
      {"blank source fields: outside the watershed, the HRU itself", "0", "0", {.code = 2, .r4 = 25}, 5, 2},
      {"blank source fields: the header's source", "3", "7", {.code = 2, .r4 = 25}, 3, 7},
      {"source fields as given", "3", "7", {.code = 2, .i2 = 1, .r4 = 25, .i10 = 4}, 1, 4},
      {"automatic irrigation", "3", "7", {.code = 10, .i1 = 1}, 3, 7},
      {"other operations keep their fields", "3", "7", {.code = 8}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = hru_model();
    m->ihru = 2;
    std::string text = with_line(header(), 19, std::string("  ") + c.header_source);
    text = with_line(text, 20, std::string("  ") + c.header_number);
    read_management(*m, management({line(c.op)}, text));
    // mgt2iop holds the source and mgt10iop its number.
    EXPECT_EQ(m->mgt2iop(1, 2), c.source);
    EXPECT_FLOAT_EQ(m->mgt10iop(1, 2), static_cast<float>(c.number));
  }
}

TEST(ManagementFile, PlantingsMakeTheRotation) {
  struct Case {
    const char* name;
    int igro, header_plant;
    std::vector<std::string> ops;
    std::vector<int> rotation;
    int idplt;
  };
  const std::string plant_wheat = line({.month = 10, .day = 1, .code = 1, .i1 = kWheat});
  // Plantings are added in file order after a plant that grows at the start, and idplt ends as the
  // last one planted. With igro 0 the header's plant stays in idplt but takes no place in the
  // rotation.
  const Case cases[] = {
      {"two plantings", 0, 0, {kPlantMaize, kHarvest, kBlank, kPlantSoybean, kHarvest}, {kMaize, kSoybean},
       kSoybean},
      {"a plant at the start and a planting", 1, kPasture, {kHarvest, plant_wheat}, {kPasture, kWheat}, kWheat},
      {"no planting", 0, kPasture, {kTill}, {}, kPasture},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = hru_model();
    std::string text = with_line(header(), 4, "  " + std::to_string(c.igro));
    text = with_line(text, 5, "  " + std::to_string(c.header_plant));
    read_management(*m, management(c.ops, text));
    const int n = static_cast<int>(c.rotation.size());
    // Stops here on a wrong count, since the loop below reads that many places.
    ASSERT_EQ(m->icrmx(1), n);
    EXPECT_EQ(m->mcrhru(1), n);
    for (int k = 1; k <= n; ++k) EXPECT_EQ(m->idplrot(k, 1), c.rotation[k - 1]);
    EXPECT_EQ(m->idplt(1), c.idplt);
  }
}

TEST(ManagementFile, PesticidesJoinTheSimulatedList) {
  auto m = hru_model();
  // Atrazine already listed by an earlier HRU.
  m->npno(1) = kAtrazine;
  // nope leads from a pesticide number to its place in npno, the reverse of npno. The two have to
  // agree, or the reader would list atrazine again.
  m->nope(kAtrazine) = 1;
  // npmx is the next free place, one more than the number of pesticides listed.
  m->npmx = 2;
  m->ihru = 2;
  // Atrazine is found at place 1. Metolachlor is added at place 2 by the continuous application,
  // which moves npmx to 3; its later use under code 4 finds it there and adds nothing.
  read_management(*m, management({line({.month = 5, .day = 2, .code = 4, .i1 = kAtrazine, .r4 = 1.1}),
                                  line({.month = 5, .day = 3, .code = 15, .i1 = kMetolachlor, .r4 = 0.1}),
                                  line({.month = 6, .day = 3, .code = 4, .i1 = kMetolachlor, .r4 = 1.0})}));
  EXPECT_EQ(m->hrupest(2), 1);
  EXPECT_EQ(m->npmx, 3);
  EXPECT_EQ(m->npno(2), kMetolachlor);
  EXPECT_EQ(m->nope(kMetolachlor), 2);
  // Using a pesticide marks the HRU being read and no other.
  EXPECT_EQ(m->hrupest(1), 0);
}

TEST(ManagementFile, RejectsNumbersTheDatabasesDoNotHold) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> header_lines;
    std::vector<std::string> ops;
    long line;
    const char* problem;
    const char* value;
  };
  const Case cases[] = {
      {"planting of a plant between the entries", {}, {line({.code = 1, .i1 = 7})}, 31,
       "plant database does not hold", "7"},
      {"planting beyond the plant database", {}, {kTill, line({.code = 1, .i1 = 41})}, 32,
       "plant database does not hold", "41"},
      {"fertiliser", {}, {line({.code = 3, .i1 = 2, .r4 = 100})}, 31, "fertiliser database does not hold", "2"},
      {"automatic fertilisation", {}, {line({.code = 11})}, 31, "fertiliser database does not hold", "0"},
      {"manure of grazing", {}, {line({.code = 9, .i1 = 100, .r4 = 30})}, 31, "fertiliser database does not hold",
       "0"},
      {"continuous fertiliser", {}, {line({.code = 14, .i1 = 30, .i2 = 5, .i3 = 7, .r4 = 50})}, 31,
       "fertiliser database does not hold", "5"},
      {"tillage", {}, {line({.code = 6, .i1 = 99})}, 31, "tillage database does not hold", "99"},
      {"pesticide 0", {}, {line({.code = 4, .r4 = 1})}, 31, "pesticide database does not hold", "0"},
      {"continuous pesticide", {}, {line({.code = 15, .i1 = 46, .r4 = 1})}, 31,
       "pesticide database does not hold", "46"},
      {"no plant growing at the start", {{4, "1"}}, {}, 5, "plant database does not hold", "0"},
      {"an unknown plant at the start", {{5, "99"}}, {}, 5, "plant database does not hold", "99"},
      {"an unknown urban land type", {{16, "1"}, {17, "5"}}, {}, 17, "urban land-type database does not hold",
       "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = hru_model();
    std::string head = header();
    for (const auto& [n, value] : c.header_lines) head = with_line(head, n, "   " + value);
    ScratchFiles files;
    const std::string path = files.write("000010001.mgt", management(c.ops, head));
    m->io.hru_mgt.open(path);
    const InputError e = input_error([&] { readmgt(*m); });
    EXPECT_EQ(e.file(), path);
    EXPECT_EQ(e.line(), c.line);
    // The error carries the number that was refused, not the whole line.
    EXPECT_EQ(e.text(), c.value);
    EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
    // The unit is closed on the error path as well.
    EXPECT_FALSE(m->io.hru_mgt.is_open());
  }

  // Grazing without manure and a continuous fertiliser of nothing name no fertiliser.
  auto m = hru_model();
  // The amount r4 is 0 in both lines, so the fertiliser number 0 is not looked up.
  read_management(*m, management({line({.code = 9, .i1 = 100}), line({.code = 14, .i1 = 30})}));
  EXPECT_EQ(schedule_codes(*m, 1), (std::vector<int>{9, 14, 17}));
}

TEST(ManagementFile, ScheduleLengthLimits) {
  struct Case {
    const char* name;
    int iopera, mcr;
    int operations, plantings;
    long line;  // 0: no error
    const char* problem;
  };
  const Case cases[] = {
      {"a thousand operations", 1001, 2, 1000, 0, 0, ""},
      {"more than a thousand operations", 1001, 2, 1001, 0, 1031, "more than 1000 management operations"},
      {"no room for the closing end of year", 3, 2, 3, 0, 33, "management operation beyond the 3"},
      {"more operations than counted", 3, 2, 4, 0, 34, "management operation beyond the 3"},
      {"more plantings than counted", 10, 2, 3, 3, 33, "planting beyond the 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Counts counts;
    counts.iopera = c.iopera;
    counts.mcr = c.mcr;
    // The counts set the room for operations and plantings per HRU, so they go in when the record
    // is made.
    auto m = hru_model(counts);
    std::vector<std::string> ops;
    for (int k = 1; k <= c.operations; ++k) ops.push_back(k <= c.plantings ? kPlantMaize : kTill);
    ScratchFiles files;
    const std::string path = files.write("long.mgt", management(ops));
    m->io.hru_mgt.open(path);
    if (c.line == 0) {
      readmgt(*m);
      EXPECT_EQ(m->nopmx(1), c.operations + 1);
      EXPECT_EQ(m->mgtop(c.operations + 1, 1), operation_code::kEndOfYear);
      continue;
    }
    const InputError e = input_error([&] { readmgt(*m); });
    EXPECT_EQ(e.file(), path);
    EXPECT_EQ(e.line(), c.line);
    EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
  }
}

// An operation dated on no day of the calendar ends the run at its line,
// with the month/day as written; month 0 schedules by heat units.
TEST(ManagementFile, AnOperationOnNoDayIsRefused) {
  struct Date {
    int month, day;
  };
  // 30 February is refused although 29 February is accepted, and day 0 is an error once a month is
  // given.
  for (const Date d : {Date{13, 1}, Date{2, 30}, Date{12, 32}, Date{4, 31}, Date{3, 0}, Date{-1, 5}}) {
    const std::string text = std::to_string(d.month) + "/" + std::to_string(d.day);
    SCOPED_TRACE(text);
    auto m = hru_model();
    ScratchFiles files;
    const std::string path =
        files.write("dated.mgt", management({line({.month = 4, .day = 1, .code = 8}),
                                             line({.month = d.month, .day = d.day, .code = 8})}));
    m->io.hru_mgt.open(path);
    const InputError e = input_error([&] { readmgt(*m); });
    EXPECT_EQ(e.file(), path);
    EXPECT_EQ(e.line(), 32);
    EXPECT_EQ(e.text(), text);
  }
}

// The biological mixing efficiency is the share of the soil mixed in a
// year: above 1 the mixing would create soil.
TEST(ManagementFile, AMixingEfficiencyAboveTheWholeSoilIsRefused) {
  for (const char* value : {"1.5", "1e30"}) {
    SCOPED_TRACE(value);
    auto m = hru_model();
    ScratchFiles files;
    const std::string path = files.write("mixed.mgt", with_line(header(), 10, value));
    m->io.hru_mgt.open(path);
    const InputError e = input_error([&] { readmgt(*m); });
    EXPECT_EQ(e.file(), path);
    EXPECT_EQ(e.line(), 10);
    EXPECT_NE(e.problem().find("biological mixing efficiency above 1"), std::string::npos) << e.what();
  }
  // Exactly 1 is still allowed: the limit itself belongs to the range.
  auto m = hru_model();
  read_management(*m, with_line(header(), 10, "1"));
  EXPECT_FLOAT_EQ(m->biomix(1), 1);
}

TEST(ManagementFile, HeaderLinesAreRequired) {
  // The error names the first line that is missing: 1 for an empty file, 30 for a header one line
  // short.
  for (int lines : {0, 5, 20, 29}) {
    SCOPED_TRACE(lines);
    auto m = hru_model();
    ScratchFiles files;
    const std::string path = files.write("short.mgt", first_lines(header(), lines));
    m->io.hru_mgt.open(path);
    const InputError e = input_error([&] { readmgt(*m); });
    EXPECT_EQ(e.file(), path);
    EXPECT_EQ(e.line(), lines + 1);
  }
  auto m = hru_model();
  ScratchFiles files;
  // A word in place of the curve number is refused at its own line instead of being read as 0.
  const std::string path = files.write("bad.mgt", with_line(header(), 11, "  seventy"));
  m->io.hru_mgt.open(path);
  EXPECT_EQ(input_error([&] { readmgt(*m); }).line(), 11);
}

}  // namespace
}  // namespace ws::hru_test

// The routing commands of a day run in table order, each calling its
// routines in their fixed order, up to the finish command.
#include "control/command_dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_fixture.h"

namespace ws {
namespace {

using Calls = std::vector<std::string>;

// Each routine writes its name and the command's first number field into
// the calls of the table's context.
template <const char* Name>
void record(Model& m, void* calls) {
  // The context arrives untyped, so it must really point to a Calls; the cast cannot check this.
  static_cast<Calls*>(calls)->push_back(std::string(Name) + " " + std::to_string(m.inum1));
}
// Logs the extra argument in place of inum1, and inum8 as it stands at the moment of the call.
void record_routels(Model& m, void* calls, integer iru_sub) {
  static_cast<Calls*>(calls)->push_back("routels " + std::to_string(iru_sub) + " inum8 " + std::to_string(m.inum8));
}

// A string literal cannot be a template argument, but an array with static storage can, so the
// names are declared here to select the instances of record.
constexpr char kSubbasin[] = "subbasin", kRoute[] = "route", kKovel[] = "kovel", kDetPond[] = "det_pond",
               kWetPond[] = "wet_pond", kRoutres[] = "routres", kTransfer[] = "transfer", kAddh[] = "addh",
               kRechour[] = "rechour", kRecmon[] = "recmon", kRecyear[] = "recyear", kSave[] = "save",
               kRecday[] = "recday", kReccnst[] = "reccnst", kStructure[] = "structure", kPiloDay[] = "pilo_day",
               kSaveconc[] = "saveconc", kRouteunit[] = "routeunit", kSumhyd[] = "sumhyd", kPrintHyd[] = "print_hyd";

// The routines that record their calls into `calls`.
CommandRoutines recorder(Calls& calls) {
  // Filled by position, so the order must follow the members of CommandRoutines. The record
  // instances share one signature, so two swapped entries would still compile and show up only as
  // wrong names in the logs. The context comes last and points at the caller's vector, which must
  // outlive the returned value.
  return {
      record<kSubbasin>, record<kRoute>,     record<kKovel>,     record<kDetPond>, record<kWetPond>,
      record<kRoutres>,  record<kTransfer>,  record<kAddh>,      record<kRechour>, record<kRecmon>,
      record<kRecyear>,  record<kSave>,      record<kRecday>,    record<kReccnst>, record<kStructure>,
      record<kPiloDay>,  record<kSaveconc>,  record<kRouteunit>, record_routels,   record<kSumhyd>,
      record<kPrintHyd>, &calls,
  };
}

struct Cmd {
  int code, inum1, inum4 = 0;
};

// Puts the commands into the table; the command at position n has output
// hydrograph 10 + n, second field 100 + n and real field n / 2.
void load(Model& m, const std::vector<Cmd>& table) {
  m.mhyd_bsn = static_cast<int>(table.size());
  // The model's arrays count from 1 and the vector from 0, hence the n - 1 below.
  for (int n = 1; n <= m.mhyd_bsn; ++n) {
    const Cmd& c = table[static_cast<std::size_t>(n - 1)];
    m.icodes(n) = c.code;
    m.inum1s(n) = c.inum1;
    m.inum4s(n) = c.inum4;
    m.ihouts(n) = 10 + n;
    m.inum2s(n) = 100 + n;
    // Halves are exact in binary floating point: position 22 gives 11.0.
    m.rnum1s(n) = 0.5f * n;
    m.inum8s(n) = 0;
  }
}

// The extents are set before allocate_parms, and load comes after it because it writes into the
// allocated arrays.
std::unique_ptr<Model> model_with_table(const std::vector<Cmd>& table) {
  auto m = std::make_unique<Model>();
  m->mhyd = static_cast<int>(table.size());
  m->mcmd = m->mhyd;
  m->msub = 3;
  m->mch = 3;
  allocate_parms(*m);
  load(*m, table);
  return m;
}

TEST(CommandDispatcher, EveryCodeCallsItsRoutinesInTableOrder) {
  // Codes 1 to 19 stand at positions that drift from the code, since code 2 appears twice. The
  // finish code 0 is at position 22, with one more subbasin command behind it that must not run.
  auto m = model_with_table({{1, 1},  {2, 2, 1}, {2, 3},  {3, 1},  {4, 4},  {5, 5},  {6, 6},   {7, 7},
                             {8, 8},  {9, 9},    {10, 10}, {11, 11}, {12, 12}, {13, 13}, {14, 14}, {15, 15},
                             {16, 16}, {17, 17}, {18, 18}, {19, 19}, {-1, 20}, {0, 21},  {1, 22}});
  m->dtp_onoff(2) = 1;  // reach 2 has a detention pond
  m->wtp_onoff(3) = 1;  // reach 3 a wet pond
  Calls calls;
  command(*m, recorder(calls));
  // Codes 15, 16, 19 and -1 leave no entry, yet the run goes on past them. Routels logs inum8 as 1
  // although load stored 0, so the value is set during dispatch. The route at reach 2 has inum4 =
  // 1 but no kovel entry, as coupled is not set.
  const std::vector<std::string> expected = {
      "subbasin 1", "print_hyd 1",
      "route 2",    "det_pond 2",  "sumhyd 2",    "print_hyd 2",
      "route 3",    "wet_pond 3",  "sumhyd 3",    "print_hyd 3",
      "routres 1",  "sumhyd 1",
      "transfer 4",
      "addh 5",     "sumhyd 5",    "print_hyd 5",
      "rechour 6",  "sumhyd 6",    "print_hyd 6",
      "recmon 7",   "sumhyd 7",
      "recyear 8",  "sumhyd 8",
      "save 9",
      "recday 10",  "sumhyd 10",
      "reccnst 11", "sumhyd 11",
      "structure 12",
      "pilo_day 13",
      "saveconc 14",
      "routeunit 17", "sumhyd 17",
      "routels 18 inum8 1", "sumhyd 18",
  };
  EXPECT_EQ(calls, expected);

  // The day ends on the finish command, whose fields stay in hand.
  EXPECT_EQ(m->idum, 22);
  // These values belong to position 22: output 10 + 22, second field 100 + 22, real field 22 / 2.
  EXPECT_EQ(m->icode, 0);
  EXPECT_EQ(m->inum1, 21);
  EXPECT_EQ(m->ihout, 32);
  EXPECT_EQ(m->inum2, 122);
  EXPECT_FLOAT_EQ(m->rnum1, 11.0f);
}

TEST(CommandDispatcher, OnlyTheCoupledProgramCallsTheCouplingAfterRouting) {
  // Both commands are routes, and only the first has a nonzero inum4.
  auto m = model_with_table({{2, 1, 1}, {2, 2, 0}});
  m->dtp_onoff(1) = 1;
  m->wtp_onoff(1) = 1;
  Calls calls;
  command(*m, recorder(calls));
  EXPECT_EQ(calls, (std::vector<std::string>{"route 1", "det_pond 1", "wet_pond 1", "sumhyd 1", "print_hyd 1",
                                             "route 2", "sumhyd 2", "print_hyd 2"}));
  calls.clear();
  // The second run reuses the same model and starts again from the first command. Kovel now
  // appears between route and the ponds for reach 1, but not for reach 2, whose inum4 is 0.
  m->coupled = true;
  command(*m, recorder(calls));
  EXPECT_EQ(calls, (std::vector<std::string>{"route 1", "kovel 1", "det_pond 1", "wet_pond 1", "sumhyd 1",
                                             "print_hyd 1", "route 2", "sumhyd 2", "print_hyd 2"}));
}

// idum still moves to 1, because the finish command is itself read before the run stops.
TEST(CommandDispatcher, AFinishFirstRunsNothing) {
  auto m = model_with_table({{0, 1}, {1, 1}, {2, 1}});
  Calls calls;
  command(*m, recorder(calls));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(m->idum, 1);
}

TEST(CommandDispatcher, EachRoutineSeesTheFieldsOfItsOwnCommand) {
  auto m = model_with_table({{5, 7}, {9, 3}});
  m->inum3s(1) = 31;
  m->inum5s(2) = 52;
  m->inum6s(2) = 62;
  m->inum7s(2) = 72;
  using Seen = std::vector<std::vector<double>>;
  // One row is added per observed call, in the column order that the lambda below writes.
  Seen seen;
  Calls calls;
  CommandRoutines r = recorder(calls);
  auto fields = [](Model& x, void* context) {
    static_cast<Seen*>(context)->push_back({double(x.idum), double(x.icode), double(x.ihout), double(x.inum1),
                                            double(x.inum2), double(x.inum3), double(x.rnum1), double(x.inum5),
                                            double(x.inum6), double(x.inum7), double(x.inum8)});
  };
  r.addh = fields;
  r.save = fields;
  // They must be replaced, since the recorders would cast the new context, a Seen, to Calls.
  r.sumhyd = r.print_hyd = [](Model&, void*) {};  // the add command's other routines
  r.context = &seen;
  command(*m, r);
  ASSERT_EQ(seen.size(), 2u);
  // The 52, 62 and 72 stored for command 2 must not show here, nor the 31 of command 1 in the next
  // row.
  EXPECT_EQ(seen[0], (std::vector<double>{1, 5, 11, 7, 101, 31, 0.5, 0, 0, 0, 0}));
  EXPECT_EQ(seen[1], (std::vector<double>{2, 9, 12, 3, 102, 0, 1.0, 52, 62, 72, 0}));
}

TEST(CommandDispatcher, NoCommandsRunWithAnEmptyTable) {
  // With no finish command either, the run ends on the table length of 0 and idum stays 0.
  auto m = model_with_table({});
  Calls calls;
  command(*m, recorder(calls));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(m->idum, 0);
}

}  // namespace
}  // namespace ws

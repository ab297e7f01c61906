// Reservoir file and its measured-outflow files.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "command_files_fixture.h"
#include "input/input.h"

namespace ws {
namespace {

using Lines = std::vector<std::string>;
using Edits = std::map<int, std::string>;

// A complete reservoir file of target-storage operation (method 2).
Lines reservoir_file() {
  // Entry k of this list is line k of the file, and the edits in the tests below use these
  // numbers: 14 is the outflow method, 24 and 32 are the outflow file names, 41 is the number of
  // weir sub-steps. Inserting or removing an entry shifts all the later ones.
  return {
      "Reservoir 1: farm reservoir at the outlet of subbasin 3",
      "3        | RES_SUB",
      "4        | MORES",
      "2001     | IYRES",
      "50.0     | RES_ESA : emergency spillway area (ha)",
      "200.0    | RES_EVOL : emergency spillway volume (10^4 m3)",
      "40.0     | RES_PSA : principal spillway area (ha)",
      "150.0    | RES_PVOL : principal spillway volume (10^4 m3)",
      "120.0    | RES_VOL : initial volume (10^4 m3)",
      "50.0     | RES_SED : initial sediment (mg/l)",
      "20.0     | RES_NSED : equilibrium sediment (mg/l)",
      "20.0     | RES_D50 : median particle diameter (um)",
      "0.5      | RES_K : bottom conductivity (mm/h)",
      "2        | IRESCO : outflow method",
      "Maximum daily outflow, January to June (m3/s)",
      "1 2 3 4 5 6",
      "Maximum daily outflow, July to December (m3/s)",
      "7 8 9 10 11 12",
      "Minimum daily outflow, January to June (m3/s)",
      "0.1 0.2 0.3 0.4 0.5 0.6",
      "Minimum daily outflow, July to December (m3/s)",
      "0.7 0.8 0.9 1.0 1.1 1.2",
      "0.25     | RES_RR : release rate (m3/s)",
      "             | RESMONO : monthly outflow file",
      "3        | IFLOD1R",
      "6        | IFLOD2R",
      "10       | NDTARGR",
      "Target storage, January to June (10^4 m3)",
      "100 110 120 130 140 150",
      "Target storage, July to December (10^4 m3)",
      "150 140 130 120 110 100",
      "             | RESDAYO : daily outflow file",
      "Water use, January to June (10^4 m3/day)",
      "0.1 0.2 0.3 0.4 0.5 0.6",
      "Water use, July to December (10^4 m3/day)",
      "0.6 0.5 0.4 0.3 0.2 0.1",
      "0.3      | WURTNF",
      "0.7      | EVRSV",
      "0.01     | OFLOWMN_FPS",
      "0.8      | STARG_FPS",
      "12       | NOSTEP",
      "1.5      | WEIRC",
      "100000   | WEIRK",
      "3.0      | WEIRW",
      "1.2      | ACOEF",
      "1.6      | BCOEF",
      "1.1      | CCOEF",
      "1        | IRES_NUT",
  };
}

class ReservoirFile : public CommandFileTest {
 protected:
  // The reader takes the reservoir's number from m->i, so that is set before readres runs. The
  // file name matters too, because the error tests expect it in the message.
  void read(const Lines& f, int reservoir = 1, const std::string& name = "000030000.res") {
    open_as(m->io.res, name, f);
    m->i = reservoir;
    readres(*m);
  }
};

// The file gives volumes in 10^4 m3, flows in m3/s and sediment in mg/l; the record must hold m3,
// m3 per day and t/m3.
TEST_F(ReservoirFile, EveryLineStoredInTheUnitsOfTheRouting) {
  allocate();
  read(reservoir_file());
  const Model& r = *m;
  EXPECT_EQ(r.res_sub(1), 3);
  EXPECT_EQ(r.mores(1), 4);
  EXPECT_EQ(r.iyres(1), 2001);
  EXPECT_EQ(r.res_esa(1), 50.0f);
  EXPECT_EQ(r.res_psa(1), 40.0f);
  // 200 in units of 10^4 m3 is 2.0e6 m3.
  EXPECT_EQ(r.res_evol(1), 2.0e6f);
  EXPECT_EQ(r.res_pvol(1), 1.5e6f);
  EXPECT_EQ(r.res_vol(1), 1.2e6f);
  // 50 mg/l is 50 g/m3, which is 50e-6 t/m3.
  EXPECT_FLOAT_EQ(r.res_sed(1), 50.0e-6f);
  EXPECT_FLOAT_EQ(r.res_nsed(1), 20.0e-6f);
  // The initial sediment counts wholly as silt, and the other size classes start at zero.
  EXPECT_EQ(r.res_sil(1), r.res_sed(1));
  EXPECT_EQ(r.res_cla(1) + r.res_san(1) + r.res_sag(1) + r.res_lag(1) + r.res_gra(1), 0.0f);
  EXPECT_EQ(r.res_k(1), 0.5f);
  EXPECT_EQ(r.iresco(1), 2);
  for (int mo = 1; mo <= 12; ++mo) {
    SCOPED_TRACE(mo);
    const float month = static_cast<float>(mo);
    EXPECT_FLOAT_EQ(r.oflowmx(mo, 1), month * 86400.0f);
    EXPECT_FLOAT_EQ(r.oflowmn(mo, 1), 0.1f * month * 86400.0f);
    // The formula follows the two target rows: 100 to 150 for January to June, then 150 in July
    // (220 - 70) down to 100 in December (220 - 120). Water use mirrors in the same way, with 0.1
    // * (13 - 7) = 0.6 in July.
    EXPECT_FLOAT_EQ(r.starg(mo, 1), (mo <= 6 ? 90.0f + 10.0f * month : 220.0f - 10.0f * month) * 1.0e4f);
    EXPECT_FLOAT_EQ(r.wuresn(mo, 1), (mo <= 6 ? 0.1f * month : 0.1f * (13 - month)) * 1.0e4f);
  }
  EXPECT_FLOAT_EQ(r.res_rr(1), 0.25f * 86400.0f);
  EXPECT_EQ(r.iflod1r(1), 3);
  EXPECT_EQ(r.iflod2r(1), 6);
  EXPECT_EQ(r.ndtargr(1), 10);
  EXPECT_EQ(r.wurtnf(1), 0.3f);
  EXPECT_EQ(r.evrsv(1), 0.7f);
  // Both flood-protection values are fractions of the principal volume: 0.01 and 0.8 of 1.5e6 m3
  // give 15000 and 1.2e6.
  EXPECT_FLOAT_EQ(r.oflowmn_fps(1), 0.01f * 1.5e6f);
  EXPECT_FLOAT_EQ(r.starg_fps(1), 0.8f * 1.5e6f);
  EXPECT_EQ(r.nostep, 12);
  EXPECT_EQ(r.weirc(1), 1.5f);
  EXPECT_EQ(r.weirk(1), 100000.0f);
  EXPECT_EQ(r.weirw(1), 3.0f);
  EXPECT_EQ(r.acoef(1), 1.2f);
  EXPECT_EQ(r.bcoef(1), 1.6f);
  EXPECT_EQ(r.ccoef(1), 1.1f);
  EXPECT_EQ(r.ires_nut, 1);

  // Stokes settling of a 20 um particle: 9864 * 0.02^2 m/day; a day leaves exp(-0.184 * 20).
  EXPECT_FLOAT_EQ(r.velsetlr(1), 3.9456f);
  EXPECT_FLOAT_EQ(r.sed_stlr(1), std::exp(-3.68f));
  // Surface area through both spillway points: 40 ha at 1.5e6 m3 and 50 ha at 2e6 m3.
  const double br2 = std::log10(50.0 / 40.0) / std::log10(2.0e6 / 1.5e6);  // 0.7757
  // The relation is area = br1 * volume^br2. The next two checks put both spillway points into it,
  // which tests the coefficient together with the exponent.
  EXPECT_NEAR(r.br2(1), br2, 1e-5);
  EXPECT_NEAR(r.br1(1) * std::pow(1.5e6, r.br2(1)), 40.0, 1e-3);
  EXPECT_NEAR(r.br1(1) * std::pow(2.0e6, r.br2(1)), 50.0, 1e-3);
  // The watershed's reservoir totals.
  EXPECT_EQ(r.wshd_resfr, 1.0f);
  EXPECT_EQ(r.wshd_resv, 1.2e6f);
  EXPECT_FLOAT_EQ(r.wshd_ressed, 60.0f);  // 1.2e6 m3 at 5e-5 t/m3
  // The reader closes the reservoir file when done, and method 2 leaves no daily outflow file
  // open.
  EXPECT_FALSE(m->io.res.is_open());
  EXPECT_TRUE(m->io.resdayo_files.empty());
}

// A reservoir file of its title only: every value from its default.
TEST_F(ReservoirFile, TitleOnlyTakesEveryDefault) {
  // The pass with 24 steps a day differs in its expected settling alone; the other defaults are
  // the same in both.
  for (int ievent : {0, 1}) {
    SCOPED_TRACE(ievent ? "24 steps a day" : "daily");
    allocate();
    // Set between allocation and reading, because the settling factor computed by the reader
    // depends on the time step.
    m->ievent = ievent;
    m->nstep = ievent ? 24 : 0;
    read({"Reservoir 1"});
    const Model& r = *m;
    EXPECT_EQ(r.res_sub(1), 1);
    EXPECT_EQ(r.ndtargr(1), 15);
    EXPECT_EQ(r.nostep, 24);
    EXPECT_FLOAT_EQ(r.res_pvol(1), 6.0e8f);
    // The emergency defaults keep fixed ratios to the principal ones: 1.11 * 6.0e8 = 6.66e8 m3 and
    // 1.5 * 4800 = 7200 ha.
    EXPECT_FLOAT_EQ(r.res_evol(1), 6.66e8f);
    EXPECT_FLOAT_EQ(r.res_psa(1), 4800.0f);
    EXPECT_FLOAT_EQ(r.res_esa(1), 7200.0f);
    EXPECT_EQ(r.res_vol(1), 0.0f);
    // The log-ratio slope (about 3.89) exceeds 0.9.
    EXPECT_EQ(r.br2(1), 0.9f);
    // With the exponent held at 0.9 the curve can no longer meet both spillway points, so the
    // coefficient comes from the principal one.
    EXPECT_NEAR(r.br1(1), 4800.0 / std::pow(6.0e8, 0.9), 1e-9);
    // This is the speed for a diameter of 10 um: 9864 * 0.01^2 = 0.9864 m/day.
    EXPECT_FLOAT_EQ(r.velsetlr(1), 0.9864f);
    // A whole day leaves exp(-0.184 * 10) = 0.1588 of the sediment; with 24 steps the exponent is
    // divided by 24, which leaves about 0.926 per step.
    EXPECT_NEAR(r.sed_stlr(1), ievent ? std::exp(-1.84 / 24.0) : 0.1588, 1e-4);
    EXPECT_EQ(r.evrsv(1), 0.6f);
    EXPECT_EQ(r.weirc(1), 1.0f);
    EXPECT_EQ(r.weirk(1), 150000.0f);
    EXPECT_EQ(r.weirw(1), 2.0f);
    EXPECT_EQ(r.acoef(1), 1.0f);
    EXPECT_EQ(r.bcoef(1), 1.75f);
    EXPECT_EQ(r.ccoef(1), 1.0f);
    EXPECT_FLOAT_EQ(r.starg_fps(1), 6.0e8f);
    EXPECT_EQ(r.wshd_resfr, 1.0f);
  }
}

TEST_F(ReservoirFile, SpillwayDefaultsAndTheInitialVolume) {
  struct Case {
    const char* name;
    Edits edits;
    std::function<void(const Model&)> expect;
  };
  // The edits replace lines of the complete file by number, so whatever a case does not name keeps
  // the value from reservoir_file().
  const Case cases[] = {
      {"principal volume from the emergency one", {{8, "0"}, {6, "100"}},
       [](const Model& r) {
         // A missing principal volume becomes 0.9 of the emergency one: 0.9 * 1.0e6 = 9.0e5 m3.
         EXPECT_FLOAT_EQ(r.res_pvol(1), 9.0e5f);
         EXPECT_FLOAT_EQ(r.res_evol(1), 1.0e6f);
       }},
      {"emergency values from the principal ones", {{6, "0"}, {5, "0"}},
       [](const Model& r) {
         // 1.11 * 1.5e6 m3 for the volume and 1.5 * 40 ha for the area.
         EXPECT_FLOAT_EQ(r.res_evol(1), 1.665e6f);
         EXPECT_FLOAT_EQ(r.res_esa(1), 60.0f);
       }},
      {"surface-area slope 0.585", {{8, "100"}, {6, "200"}, {7, "10"}, {5, "15"}, {9, "0"}},
       [](const Model& r) {
         // The area grows from 10 to 15 ha while the volume doubles from 1e6 to 2e6 m3, so the
         // exponent is log 1.5 / log 2 = 0.585, which lies below the limit of 0.9.
         EXPECT_NEAR(r.br2(1), std::log10(1.5) / std::log10(2.0), 1e-5);
         EXPECT_NEAR(r.br1(1), 15.0 / std::pow(2.0e6, std::log10(1.5) / std::log10(2.0)), 1e-6);
       }},
      {"equal spillway areas take the exponent 0.9", {{5, "40"}},
       [](const Model& r) {
         // Equal areas would give a slope of 0, an area that does not change with volume; the
         // reader takes 0.9 instead.
         EXPECT_EQ(r.br2(1), 0.9f);
         EXPECT_NEAR(r.br1(1), 40.0 / std::pow(1.5e6, 0.9), 1e-9);
       }},
      {"initial volume capped a tenth above the principal one", {{9, "500"}, {8, "100"}, {6, "200"}},
       [](const Model& r) {
         // 500 is given against a principal volume of 100, so 1.1 * 100 = 110 is kept. The
         // watershed total below must add the capped volume, not the given one.
         EXPECT_FLOAT_EQ(r.res_vol(1), 110.0f * 1.0e4f);
         EXPECT_FLOAT_EQ(r.wshd_resv, 1.1e6f);
       }},
      {"flood-protection target of 0 is the principal volume", {{8, "100"}, {40, "0"}, {39, "0.01"}},
       [](const Model& r) {
         // The principal volume is 1.0e6 m3 here, and the minimum flow is 0.01 of it, 1.0e4.
         EXPECT_FLOAT_EQ(r.starg_fps(1), 1.0e6f);
         EXPECT_FLOAT_EQ(r.oflowmn_fps(1), 1.0e4f);
       }},
      {"settling of a missing diameter and targeting days", {{12, "0"}, {27, "0"}, {2, "-4"}},
       [](const Model& r) {
         // A diameter of 0 settles as 10 um, 0 targeting days become 15, and subbasin -4 becomes
         // the first.
         EXPECT_FLOAT_EQ(r.velsetlr(1), 0.9864f);
         EXPECT_EQ(r.ndtargr(1), 15);
         EXPECT_EQ(r.res_sub(1), 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The watershed totals add up over successive reads, so each case needs a newly allocated
    // model.
    allocate();
    read(edited(reservoir_file(), c.edits));
    c.expect(*m);
  }
}

// The weir sub-steps and the nutrient settling method hold for every
// reservoir; a later file that ends before their lines keeps them.
TEST_F(ReservoirFile, RunWideSwitchesComeFromTheLastFileThatGivesThem) {
  allocate();
  read(reservoir_file(), 1, "a.res");
  read(edited(first_lines(reservoir_file(), 40), {{9, "100"}}), 2, "b.res");
  EXPECT_EQ(m->ires_nut, 1);
  EXPECT_EQ(m->nostep, 12);
  EXPECT_EQ(m->weirc(2), 1.0f);  // the per-reservoir values do default
  EXPECT_EQ(m->wshd_resfr, 2.0f);
  // The totals cover both reservoirs: 120 and 100 in units of 10^4 m3.
  EXPECT_FLOAT_EQ(m->wshd_resv, 1.2e6f + 1.0e6f);
}

// Method 1: one record of twelve monthly outflows (m3/s) per simulated year.
TEST_F(ReservoirFile, MeasuredMonthlyOutflowForTheYearsTheFileHolds) {
  // The number of records stored is the smaller of records and nbyr + 2: min(3, 7) = 3 and min(6,
  // 3) = 3.
  struct Case {
    const char* name;
    int nbyr;
    int records;
    int stored;
  };
  const Case cases[] = {
      {"three years in a five-year run", 5, 3, 3},
      // One year and two more: the fourth and later records are not read.
      {"six years in a one-year run", 1, 6, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    allocate(c.nbyr);
    Lines outflow = {"Measured monthly outflow of reservoir 1 (m3/s)"};
    for (int k = 1; k <= c.records; ++k) {
      std::string line;
      // Each value encodes its place as year.month, with the last digit of the month: November of
      // year 2 is 2.1. A shifted or swapped index therefore shows in the result.
      for (int mo = 1; mo <= 12; ++mo) line += " " + std::to_string(k) + "." + std::to_string(mo % 10);
      outflow.push_back(line);
    }
    write("res1mon.dat", text(outflow));
    // The name is given with leading blanks and in mixed case while the file on disk is in lower
    // case, so the reader has to trim and lower it before opening.
    read(edited(reservoir_file(), {{14, "1"}, {24, "  Res1Mon.DAT | RESMONO"}}));
    for (int k = 1; k <= c.nbyr + 2; ++k)
      for (int mo = 1; mo <= 12; ++mo) {
        const float given = static_cast<float>(k) + 0.1f * static_cast<float>(mo % 10);
        // Years past the last stored record stay at 0; the others are converted from m3/s to m3
        // per day.
        EXPECT_FLOAT_EQ(m->res_out(1, mo, k), k <= c.stored ? given * 86400.0f : 0.0f)
            << "year " << k << ", month " << mo;
      }
  }
}

// Method 3: the daily outflow file stays open for the run past its title.
TEST_F(ReservoirFile, MeasuredDailyOutflowFileStaysOpen) {
  allocate();
  write("res2day.dat", "Daily outflow of reservoir 2 (m3/s)\n1.5\n1.6\n");
  read(edited(reservoir_file(), {{14, "3"}, {32, "RES2DAY.DAT  | RESDAYO"}}), 2);
  // Reservoir r uses slot r - 1. Reading reservoir 2 alone must still make two slots, with the
  // first left closed.
  ASSERT_EQ(m->io.resdayo_files.size(), 2u);
  TextReader& daily = m->io.resdayo_files[1];
  EXPECT_TRUE(daily.is_open());
  EXPECT_EQ(daily.name(), "res2day.dat");
  // Only the title has been consumed, so the next read yields the first day's flow, 1.5.
  EXPECT_EQ(daily.line_number(), 1);
  real flow = 0;
  daily.free(flow);
  EXPECT_EQ(flow, 1.5f);
  EXPECT_FALSE(m->io.resdayo_files[0].is_open());
}

TEST_F(ReservoirFile, RejectsImpossibleValuesAndMissingOutflowFiles) {
  // file, line and text are where the error must point and what it must quote; problem need only
  // be a part of the message.
  struct Case {
    const char* name;
    Edits edits;
    std::string file;
    long line;
    const char* text;
    const char* problem;
  };
  // The quoted text is the parsed number printed again, not the characters of the file: "-50.0"
  // comes back as "-50" and "1e8" as "1e+08". Where a file name is missing, the text is empty.
  const Case cases[] = {
      {"outflow method 6", {{14, "6        | IRESCO"}}, "000030000.res", 14, "6", "outflow method must be 0 to 5"},
      {"outflow method -1", {{14, "-1"}}, "000030000.res", 14, "-1", "outflow method must be 0 to 5"},
      {"monthly method without a file name", {{14, "1"}}, "000030000.res", 24, "", "monthly outflow file"},
      {"daily method without a file name", {{14, "3"}}, "000030000.res", 32, "", "daily outflow file"},
      {"monthly outflow file missing", {{14, "1"}, {24, "nofile.dat"}}, "000030000.res", 24, "nofile.dat",
       "the file named here does not exist"},
      {"daily outflow file missing", {{14, "3"}, {32, "nofile.dat"}}, "000030000.res", 32, "nofile.dat",
       "the file named here does not exist"},
      // The subbasin whose evaporation the reservoir takes must be one of
      // the routing configuration's 3 (a number below 1 is taken as the
      // first), not merely within the reach tables, which hold more.
      {"a subbasin beyond the watershed", {{2, "100"}}, "000030000.res", 2, "100",
       "not one of the 3 subbasins of the routing configuration"},
      {"subbasin 4 of 3", {{2, "4"}}, "000030000.res", 2, "4", "not one of the 3 subbasins"},
      {"subbasin 5 of 3", {{2, "5"}}, "000030000.res", 2, "5", "not one of the 3 subbasins"},
      {"a subbasin number of 99999999", {{2, "99999999 | RES_SUB"}}, "000030000.res", 2, "99999999",
       "not one of the 3 subbasins"},
      // A lake's areas and volumes are never negative nor beyond any
      // lake's, and the weir takes at most one sub-step a minute.
      {"a negative emergency area", {{5, "-50.0"}}, "000030000.res", 5, "-50",
       "a negative surface area at the emergency spillway"},
      {"a negative emergency volume", {{6, "-200.0"}}, "000030000.res", 6, "-200",
       "a negative volume at the emergency spillway"},
      {"a negative principal area", {{7, "-1e-3"}}, "000030000.res", 7, "-0.001",
       "a negative surface area at the principal spillway"},
      {"a negative principal volume", {{8, "-150.0"}}, "000030000.res", 8, "-150",
       "a negative volume at the principal spillway"},
      {"a negative initial volume", {{9, "-100.0"}}, "000030000.res", 9, "-100", "a negative initial volume"},
      {"an area of 1e30 ha", {{7, "1e30"}}, "000030000.res", 7, "1e+30",
       "surface area at the principal spillway (ha) beyond any lake's"},
      {"an emergency area of 1e8 ha", {{5, "1e8"}}, "000030000.res", 5, "1e+08", "beyond any lake's"},
      {"a volume of 3e38", {{6, "3e38"}}, "000030000.res", 6, "3e+38", "beyond any lake's"},
      {"an initial volume of 2e9", {{9, "2e9"}}, "000030000.res", 9, "2e+09",
       "initial volume (10^4 m3) beyond any lake's"},
      {"NOSTEP 1441", {{41, "1441     | NOSTEP"}}, "000030000.res", 41, "1441", "more than 1440 weir sub-steps a day"},
      {"NOSTEP 2147483647", {{41, "2147483647"}}, "000030000.res", 41, "2147483647", "weir sub-steps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    allocate();
    // The lambda runs the whole read, and the error it ends with is kept for the checks on its
    // parts.
    const InputError e = thrown([&] { read(edited(reservoir_file(), c.edits)); });
    EXPECT_EQ(e.file(), c.file);
    EXPECT_EQ(e.line(), c.line) << e.what();
    EXPECT_EQ(e.text(), c.text) << e.what();
    EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
  }

  // One sub-step a minute, an area of 100,000 km2 and a volume of
  // 10,000 km3; a sub-step count of 0 or less still takes 24.
  allocate();
  // These large values must still be accepted, next to the 1441 sub-steps, 1e8 ha and 2e9 refused
  // above. 1e9 in units of 10^4 m3 is stored as 1e13 m3.
  read(edited(reservoir_file(), {{41, "1440"}, {5, "1e7"}, {6, "1e9"}}));
  EXPECT_EQ(m->nostep, 1440);
  EXPECT_FLOAT_EQ(m->res_esa(1), 1e7f);
  EXPECT_FLOAT_EQ(m->res_evol(1), 1e13f);
  allocate();
  read(edited(reservoir_file(), {{41, "-5"}}));
  EXPECT_EQ(m->nostep, 24);
}

// The example project's reservoir, released by its measured monthly outflow.
TEST_F(ReservoirFile, ExampleReservoirWithMeasuredMonthlyOutflow) {
  // A run of three years has room for five yearly records, which is why years 4 and 5 can be
  // checked below.
  allocate(3);
  copy_example("000030000.res");
  copy_example("res1mon.dat");
  // The reservoir file is opened here, while readres finds the monthly outflow file through the
  // name given in it; both copies must be in place before the read.
  m->io.res.open("000030000.res");
  m->i = 1;
  readres(*m);
  const Model& r = *m;
  EXPECT_EQ(r.iresco(1), 1);
  EXPECT_EQ(r.res_sub(1), 3);
  EXPECT_LE(r.res_vol(1), r.res_pvol(1));
  EXPECT_LE(r.br2(1), 0.9f);
  // The surface relation runs through the principal spillway point.
  EXPECT_NEAR(r.br1(1) * std::pow(r.res_pvol(1), r.br2(1)), r.res_psa(1), 0.05);
  double volume = 0;  // m3 released in the three measured years
  for (int k = 1; k <= 3; ++k)
    for (int mo = 1; mo <= 12; ++mo) {
      EXPECT_GT(r.res_out(1, mo, k), 0.0f);
      // res_out is in m3 per day, so an average month of 30.4 days turns it into a volume.
      volume += r.res_out(1, mo, k) * 30.4;
    }
  // The years after the three measured ones must stay at zero.
  for (int mo = 1; mo <= 12; ++mo) EXPECT_EQ(r.res_out(1, mo, 4) + r.res_out(1, mo, 5), 0.0f);
  // About 300 mm a year off the 32 km2 above the reservoir.
  const double runoff_mm = volume / 3.0 / 32.0e6 * 1000.0;
  // Volume per year over 32e6 m2, times 1000, gives mm. The limits are wide but would catch a unit
  // slip: without the factor 86400 from m3/s, 300 mm would shrink to about 0.003 mm.
  EXPECT_GT(runoff_mm, 200.0);
  EXPECT_LT(runoff_mm, 400.0);
}

}  // namespace
}  // namespace ws

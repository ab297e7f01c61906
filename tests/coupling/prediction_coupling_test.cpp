// The prediction exchange of a marked reach: the predictor rows it
// exports, when the script runs and how, the prediction it reads back and
// shares out over the reach table, and what happens when the script or its
// files fail.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "common/input_error.h"
#include "coupling/coupling_fixture.h"

namespace ws {
namespace {

const char* const kPrediction = "FLOW,ORGN,NH4,NO2,NO3,ORGP,MINP,BOD,DO\n1.5,2,3,4,5,6,7,8,9\n";

void fill_prediction(Model& m, real v) {
  for (int j = 1; j <= 3; ++j)
    for (int k = 1; k <= 9; ++k) m.vol_kovel(k, j) = v;
}

TEST(Season, CodesOfTheDaysOfTheYear) {
  const int cases[][2] = {{1, 1},   {79, 1},  {80, 2},  {171, 2}, {172, 3}, {265, 3},
                          {266, 4}, {355, 4}, {356, 1}, {366, 1}, {367, 0}};
  for (const auto& c : cases) EXPECT_EQ(funseason(c[0]), c[1]) << "day " << c[0];
}

TEST_F(CouplingTest, PredictorRowsHoldTheReachWeatherSeasonWatershedAndIrrigation) {
  Model& m = *m_;
  m.ndays(3) = 59;
  m.i_mo = 3;
  m.iida = 80;
  m.rchdy(1, 1) = 2.5f;
  const int quality[] = {8, 14, 16, 12, 10, 18, 22, 24};
  for (int k = 0; k < 8; ++k) m.rchdy(quality[k], 1) = 0.25f * (k + 1);
  m.rchdy(24, 1) = 123456;  // too wide for its field
  m.rhd(1) = 0.65f;
  m.subp(1) = 12.3f;
  m.hru_ra(1) = 18.25f;
  m.tmpav(1) = -3.5f;
  m.u10(1) = 2.1f;
  m.rhd(2) = 99;  // another subbasin's weather is not the reach's
  m.wshddayo(7) = 1.5f;
  m.wshddayo(104) = 0.25f;
  m.wshddayo(35) = 250.75f;
  // Two HRUs irrigated, one not: the mean is over the irrigated ones.
  m.aird(2) = 10;
  m.qird(2) = 2;
  m.aird(3) = 4;
  kovel_predata(m);
  m.iida = 81;
  m.aird.fill(0);
  m.qird.fill(0);
  kovel_predata(m);

  const std::string day80 =
      "    2.5000,    0.6500,   12.3000,   18.2500,   -3.5000,    2.1000,    1.0000,    0.0000,    0.0000,"
      "    0.0000,    1.5000,    0.2500,  250.7500,    8.0000";
  const std::string day81 = day80.substr(0, day80.size() - 10) + "    0.0000";
  EXPECT_EQ(lines_of("Xsim.csv"),
            (std::vector<std::string>{"FLOW.ZENK,HMD,PCP,SLR,TMP,WND,Spring,Summer,Autumn,Winter,ACT.EVAPT,GWQ,SOL.SW,IRR",
                                      day80, day81}));
  EXPECT_EQ(lines_of("Xsim_db.csv"),
            (std::vector<std::string>{
                "RCH,MO,DA,YR,FLOW.ZENK,HMD,PCP,SLR,TMP,WND,Spring,Summer,Autumn,Winter,ACT.EVAPT,GWQ,SOL.SW,IRR",
                "   1,   3,  21,2001," + day80, "   1,   3,  22,2001," + day81}));
  const std::string q =
      "    2.5000,    0.2500,    0.5000,    0.7500,    1.0000,    1.2500,    1.5000,    1.7500,**********";
  EXPECT_EQ(lines_of("XwtrQlty.csv"),
            (std::vector<std::string>{"FLOW.ZENK,ORGN,NH4,NO2,NO3,ORGP,MINP,BOD,DO", q, q}));
  EXPECT_EQ(lines_of("XwtrQlty_db.csv"),
            (std::vector<std::string>{"RCH,MO,DA,YR,FLOW.ZENK,ORGN,NH4,NO2,NO3,ORGP,MINP,BOD,DO",
                                      "   1,   3,  21,2001," + q, "   1,   3,  22,2001," + q}));
}

TEST_F(CouplingTest, WithoutTheScriptOnlyThePredictorsAreWritten) {
  write_file("ySim.csv", kPrediction);
  write_file("file_kovel.csv", "RCH,FRACTION\n1,1\n");
  kovel_reach_table(*m_);
  days(40);
  EXPECT_EQ(script_runs(), 0);
  EXPECT_EQ(lines_of("Xsim.csv").size(), 41u);
  EXPECT_FALSE(fs::exists("ySim_db.csv"));
  EXPECT_FALSE(fs::exists("XsimRows.txt"));
  EXPECT_EQ(m_->vol_kovel(1, 1), 0);
}

// The script runs when an append leaves the predictor file with exactly a
// header and 30 data lines: by argument vector, with nothing to read on
// standard input and none of the model's files open.
TEST_F(CouplingTest, ScriptRunsByArgumentVectorOnTheDuePredictorLineOnly) {
  write_file("Kovel_Simulate_Run.R", "# stands for the prediction script\n");
  std::FILE* held = std::fopen("held_by_the_model.txt", "w");
  ASSERT_NE(held, nullptr);
  write_file("shorten", "");
  // The model's own standard input is a file here; the script's is not.
  write_file("model_input.txt", "not for the script\n");
  const int own_input = dup(STDIN_FILENO);
  const int input = open("model_input.txt", O_RDONLY);
  ASSERT_GE(input, 0);
  dup2(input, STDIN_FILENO);
  close(input);

  testing::internal::CaptureStdout();
  days(29);
  EXPECT_EQ(script_runs(), 0);
  EXPECT_FALSE(fs::exists("XsimRows.txt"));
  days(1);
  dup2(own_input, STDIN_FILENO);
  close(own_input);
  ASSERT_EQ(script_runs(), 1);
  EXPECT_FALSE(fs::exists("XsimRows.txt"));
  EXPECT_EQ(lines_of("args.txt"),
            (std::vector<std::string>{"--vanilla", "--default-packages=methods,stats,utils", "Kovel_Simulate_Run.R"}));
  EXPECT_EQ(read_file("stdin.txt"), "/dev/null\n");
  const std::string fds = read_file("fds.txt");
  EXPECT_EQ(fds.find("held_by_the_model.txt"), std::string::npos) << fds;
  EXPECT_EQ(fds.find("Xsim"), std::string::npos) << fds;

  // The script cut the file to its header: 29 more days are not enough.
  days(29);
  EXPECT_EQ(script_runs(), 1);
  days(1);
  EXPECT_EQ(script_runs(), 2);

  // A file the script leaves long is passed over once it has 32 lines.
  fs::remove("shorten");
  days(30);
  EXPECT_EQ(script_runs(), 3);
  days(5);
  EXPECT_EQ(script_runs(), 3);
  EXPECT_EQ(lines_of("Xsim.csv").size(), 36u);
  std::fclose(held);
  // The stand-in writes no prediction: each run is reported.
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("year 2001, day 90, reach 1: Kovel_Simulate_Run.R wrote no ySim.csv"), std::string::npos)
      << out;
}

TEST_F(CouplingTest, PredictionIsSharedOutByTheReachTable) {
  write_file("Kovel_Simulate_Run.R", "");
  write_file("next_ySim.csv", kPrediction);
  // Reach 2.9 is reach 2; reach 1 is named twice and the last line wins.
  write_file("file_kovel.csv", "RCH,FRACTION\n3,0.5\n2.9, 1\n1 0.2\n1,2\n");
  kovel_reach_table(*m_);
  days(29);
  EXPECT_EQ(m_->vol_kovel(1, 3), 0);
  EXPECT_EQ(lines_of("ySim_db.csv").size(), 1u + 3 * 29);
  days(1);
  const real v[] = {1.5f, 2, 3, 4, 5, 6, 7, 8, 9};
  for (int k = 1; k <= 9; ++k) {
    EXPECT_EQ(m_->vol_kovel(k, 3), v[k - 1] * 0.5f) << k;
    EXPECT_EQ(m_->vol_kovel(k, 2), v[k - 1]) << k;
    EXPECT_EQ(m_->vol_kovel(k, 1), v[k - 1] * 2) << k;
  }
  const std::vector<std::string> db = lines_of("ySim_db.csv");
  ASSERT_EQ(db.size(), 1u + 3 * 30);
  EXPECT_EQ(db.front(), "RCH,MO,DA,YR,FLOW,ORGN,NH4,NO2,NO3,ORGP,MINP,BOD,DO");
  EXPECT_EQ(db.back(),
            "   3,   1,  30,2001,    0.7500,    1.0000,    1.5000,    2.0000,    2.5000,    3.0000,    3.5000,"
            "    4.0000,    4.5000");

  // The reach table was read at start-up and the prediction on the day
  // the script ran: until it runs again neither file is read, so a table
  // changed or removed, or a prediction file that would end the run if
  // it were read, changes nothing.
  write_file("file_kovel.csv", "RCH,FRACTION\n3,1\n");
  write_file("ySim.csv", "h\n1,2,x,4,5,6,7,8,9\n");
  days(1);
  fs::remove("file_kovel.csv");
  days(1);
  EXPECT_EQ(script_runs(), 1);
  EXPECT_EQ(lines_of("ySim_db.csv").size(), 1u + 3 * 32);
  for (int k = 1; k <= 9; ++k) {
    EXPECT_EQ(m_->vol_kovel(k, 3), v[k - 1] * 0.5f) << k;
    EXPECT_EQ(m_->vol_kovel(k, 1), v[k - 1] * 2) << k;
  }
}

TEST_F(CouplingTest, ReachTableLinesThatCannotBeUsedAreReportedAndSkipped) {
  write_file("ySim.csv", kPrediction);
  write_file("file_kovel.csv",
             "RCH,FRACTION\n0,1\n4,1\n-1,1\nx,1\n2\n\n2,abc\n1e30,1\nnan,1\n3,inf\n2,0.5\n3,-0.5\n");
  fill_prediction(*m_, 7);
  testing::internal::CaptureStdout();
  kovel_reach_table(*m_);
  kovel_posdata(*m_);
  const std::string out = testing::internal::GetCapturedStdout();
  for (int k = 1; k <= 9; ++k) {
    EXPECT_EQ(m_->vol_kovel(k, 1), 7) << k;
    EXPECT_EQ(m_->vol_kovel(k, 3), 7) << k;
  }
  EXPECT_EQ(m_->vol_kovel(1, 2), 0.75f);
  EXPECT_EQ(m_->vol_kovel(9, 2), 4.5f);
  for (const char* line : {"line 2:", "line 3:", "line 4:", "line 5:", "line 6:", "line 8:", "line 9:", "line 10:",
                           "line 11:", "line 13:"})
    EXPECT_NE(out.find(std::string("file_kovel.csv, ") + line), std::string::npos) << line << "\n" << out;
  EXPECT_EQ(out.find("line 7:"), std::string::npos) << "a blank line is passed over quietly\n" << out;
  EXPECT_EQ(out.find("line 12:"), std::string::npos) << out;
  EXPECT_NE(out.find("reach 4 is outside 1..3"), std::string::npos) << out;
  EXPECT_NE(out.find("file_kovel.csv, line 13: the share -0.5 is negative"), std::string::npos) << out;
}

TEST_F(CouplingTest, PredictionFileProblems) {
  write_file("file_kovel.csv", "RCH,FRACTION\n2,1\n");
  kovel_reach_table(*m_);

  // Fewer than nine values: reported, and the reaches keep what they had.
  fill_prediction(*m_, 7);
  write_file("ySim.csv", "h\n1,2,3,4,5,6,7,8\n");
  testing::internal::CaptureStdout();
  kovel_posdata(*m_);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("ySim.csv, line 2: 8 predicted values where nine are needed"), std::string::npos) << out;
  EXPECT_EQ(m_->vol_kovel(1, 2), 7);

  // Values beyond the ninth are read and ignored.
  write_file("ySim.csv", "h\n1,2,3,4,5,6,7,8,9,10,11\n");
  kovel_posdata(*m_);
  EXPECT_EQ(m_->vol_kovel(9, 2), 9);

  // No prediction file: the listed reaches predict nothing.
  fs::remove("ySim.csv");
  kovel_posdata(*m_);
  EXPECT_EQ(m_->vol_kovel(1, 2), 0);
  EXPECT_EQ(m_->vol_kovel(1, 1), 7);

  // A value that is not a number, and a file without its prediction line,
  // end the run naming the file.
  for (const char* text : {"h\n1,2,x,4,5,6,7,8,9\n", "h\n"}) {
    write_file("ySim.csv", text);
    try {
      kovel_posdata(*m_);
      ADD_FAILURE() << "no error for " << text;
    } catch (const InputError& e) {
      EXPECT_EQ(e.file(), "ySim.csv") << e.what();
    }
  }
}

// A predicted flow or load that is not finite, negative or beyond any
// river's, as predicted or as shared out to a reach, is reported with the
// day and the marked reach, and the reaches keep the prediction they had.
TEST_F(CouplingTest, PredictionNoReachCanReceiveIsReportedAndNotShared) {
  write_file("file_kovel.csv", "RCH,FRACTION\n2,1\n3,4\n");
  kovel_reach_table(*m_);
  m_->iida = 30;
  std::vector<UnsoundPrediction> cases(std::begin(kUnsoundPredictions), std::end(kUnsoundPredictions));
  cases.insert(cases.end(), {
      {"-Inf,0,0,0,0,0,0,0,0", "predicted FLOW \"-Inf\" is not a finite number"},
      {"1e39,0,0,0,0,0,0,0,0", "predicted FLOW \"1e39\" is not a finite number"},
      {"2,0,0,0,0,0,0,0,1D40", "predicted DO \"1D40\" is not a finite number"},
      {"2,0,0,0,0,0,0,0,0,3*inf", "predicted value 10 \"inf\" is not a finite number"},
      {"2,0,0,0,0,0,2*0,0, 3*1,inf", "predicted value 13 \"inf\" is not a finite number"},
      {"5e5,0,0,0,0,0,0,0,0", "predicted FLOW 500000 m3/s times the share 4 of reach 3 is above 1e+06 m3/s"},
      {"2,0,0,0,0,0,0,3e11,0", "predicted BOD 3e+11 kg times the share 4 of reach 3 is above 1e+12 kg"},
  });
  for (const UnsoundPrediction& c : cases) {
    SCOPED_TRACE(c.line);
    fill_prediction(*m_, 7);
    write_file("ySim.csv", std::string("FLOW,ORGN,NH4,NO2,NO3,ORGP,MINP,BOD,DO\n") + c.line + "\n");
    testing::internal::CaptureStdout();
    kovel_posdata(*m_);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(std::string("year 2001, day 30, reach 1: ySim.csv, line 2: ") + c.message +
                       "; the reaches keep their prediction"),
              std::string::npos)
        << out;
    for (int j = 1; j <= 3; ++j)
      for (int k = 1; k <= 9; ++k) EXPECT_EQ(m_->vol_kovel(k, j), 7) << "reach " << j << ", value " << k;
  }

  // The largest flow and loads a reach can receive are taken.
  write_file("ySim.csv", "h\n2.5e5,1e10,0,0,0,0,0,2.5e11,0\n");
  testing::internal::CaptureStdout();
  kovel_posdata(*m_);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(m_->vol_kovel(1, 3), 1e6f);
  EXPECT_EQ(m_->vol_kovel(1, 2), 2.5e5f);
  EXPECT_EQ(m_->vol_kovel(8, 3), 2.5e11f * 4);
}

// A prediction file is read on the day the script wrote it, up to a size
// any prediction fits in: a larger one is reported and not read.
TEST_F(CouplingTest, PredictionFileBeyondItsSizeIsNotRead) {
  write_file("Kovel_Simulate_Run.R", "");
  write_file("file_kovel.csv", "RCH,FRACTION\n2,1\n");
  kovel_reach_table(*m_);
  write_file("shorten", "");
  const std::string head = kPrediction;
  const std::size_t limit = std::size_t{1} << 20;
  // Filled to the limit with further lines, which are not read.
  std::string full = head + std::string(limit - head.size() - 1, '9') + "\n";
  ASSERT_EQ(full.size(), limit);
  write_file("next_ySim.csv", full);
  days(30);
  EXPECT_EQ(m_->vol_kovel(1, 2), 1.5f);

  write_file("next_ySim.csv", full + "\n");
  testing::internal::CaptureStdout();
  days(30);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("year 2001, day 60, reach 1: ySim.csv holds 1048577 bytes, more than the 1048576 a prediction "
                     "can take; it is not read; the reaches keep their prediction"),
            std::string::npos)
      << out;
  EXPECT_EQ(m_->vol_kovel(1, 2), 1.5f);
  EXPECT_EQ(script_runs(), 2);
}

// A script that fails, or ends without writing its prediction, is reported
// with the day and the reach, and the listed reaches then get no
// prediction rather than the one of the run before.
TEST_F(CouplingTest, FailingScriptIsReportedAndItsOldPredictionNotReused) {
  write_file("Kovel_Simulate_Run.R", "");
  write_file("next_ySim.csv", kPrediction);
  write_file("file_kovel.csv", "RCH,FRACTION\n2,1\n");
  kovel_reach_table(*m_);
  write_file("shorten", "");
  days(30);
  ASSERT_EQ(m_->vol_kovel(1, 2), 1.5f);

  struct Case {
    const char* what;
    bool writes_prediction;
    const char* exit_code;
    bool on_path;
    const char* message;
  } cases[] = {
      {"exit status 3", true, "3", true, "ended with exit status 3"},
      {"no prediction written", false, "0", true, "wrote no ySim.csv"},
      {"no Rscript on PATH", true, "0", false, "Rscript could not be started"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A good prediction again, then the failing run.
    write_file("exit_code", "0");
    write_file("next_ySim.csv", kPrediction);
    days(30);
    ASSERT_EQ(m_->vol_kovel(1, 2), 1.5f);
    if (!c.writes_prediction) fs::remove("next_ySim.csv");
    write_file("exit_code", c.exit_code);
    if (!c.on_path) setenv("PATH", (dir_ / "empty").c_str(), 1);
    testing::internal::CaptureStdout();
    days(29);
    const std::string quiet = testing::internal::GetCapturedStdout();
    EXPECT_EQ(quiet, "");
    testing::internal::CaptureStdout();
    days(1);
    const std::string out = testing::internal::GetCapturedStdout();
    setenv("PATH", (bin_.string() + ":" + old_path_).c_str(), 1);
    const std::string day = "year 2001, day " + std::to_string(m_->iida - 1) + ", reach 1: ";
    EXPECT_NE(out.find(day), std::string::npos) << out;
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    EXPECT_EQ(m_->vol_kovel(1, 2), 0);
    EXPECT_FALSE(fs::exists("ySim.csv"));
    days(1);
    EXPECT_EQ(m_->vol_kovel(1, 2), 0) << "the failed run's prediction comes back a day later";
    write_file("Xsim.csv", "FLOW.ZENK\n");  // the next cycle counts from here
  }
}

TEST_F(CouplingTest, NewRunStartsWithoutThePredictionsOfTheRunBefore) {
  fill_prediction(*m_, 4);
  write_file("ySim.csv", kPrediction);
  write_file("Xsim.csv", "header\n1\n");
  kovel_new_run(*m_);
  for (int j = 1; j <= 3; ++j)
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(m_->vol_kovel(k, j), 0);
  EXPECT_FALSE(fs::exists("ySim.csv"));
  EXPECT_TRUE(fs::exists("Xsim.csv"));
}

}  // namespace
}  // namespace ws

// Projects that bench/make_project.py scales from the example run to
// "fin.fin": every HRU reaches the HRU report, and the drainage area of
// every reach is the area of the subbasins above it, so the generated
// routing configuration joins the subbasins as its layout says.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_helpers.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

const fs::path kGenerator = fs::path(WS_SOURCE_DIR) / "bench" / "make_project.py";

bool have_python() { return std::system("python3 -c pass >/dev/null 2>&1") == 0; }

int generate(const fs::path& target, const std::string& options) {
  const std::string cmd =
      "python3 '" + kGenerator.string() + "' '" + target.string() + "' " + options + " >/dev/null 2>&1";
  const int st = std::system(cmd.c_str());
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

struct Scaled {
  int subbasins, hrus, years;
  const char* layout;
  const char* weather;
  const char* printing;
};

// Upstream reaches of reach k, as the generator joins them.
std::vector<int> upstream(int k, int n, const std::string& layout) {
  std::vector<int> up;
  if (layout == "chain") {
    if (k < n) up.push_back(k + 1);
  } else {
    for (int c : {2 * k, 2 * k + 1})
      if (c <= n) up.push_back(c);
  }
  return up;
}

// Subbasin k is a copy of the example's subbasin (k - 1) % 3 + 1, of 12, 11 and 9 km2.
double drainage_km2(int k, int n, const std::string& layout) {
  static const double kArea[] = {12.0, 11.0, 9.0};
  double a = kArea[(k - 1) % 3];
  for (int c : upstream(k, n, layout)) a += drainage_km2(c, n, layout);
  return a;
}

// Reach number -> area of the first line of each reach in "output.rch".
std::map<int, double> reach_areas(const std::string& report) {
  std::map<int, double> areas;
  std::istringstream in(report);
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("REACH ", 0) != 0) continue;
    std::istringstream f(l.substr(6));
    int reach = 0;
    long gis = 0, period = 0;
    double area = 0;
    if (f >> reach >> gis >> period >> area) areas.emplace(reach, area);
  }
  return areas;
}

// HRU numbers on the lines of "output.hru" (land-use name, then the number in columns 5-9).
std::set<int> hru_numbers(const std::string& report) {
  std::set<int> hrus;
  std::istringstream in(report);
  for (std::string l; std::getline(in, l);) {
    if (l.size() < 10) continue;
    const std::string field = l.substr(4, 5);
    if (field.find_first_not_of(' ') == std::string::npos || field.find_first_not_of(" 0123456789") != std::string::npos)
      continue;
    hrus.insert(std::stoi(field));
  }
  return hrus;
}

TEST(BenchProject, ScaledProjectsRunToTheEnd) {
  if (!have_python()) GTEST_SKIP() << "python3 is not available";
  const Scaled cases[] = {
      {3, 2, 1, "tree", "measured", "monthly"},
      // Past the three measured years and through the leap year 2004.
      {4, 3, 5, "chain", "measured", "yearly"},
      {7, 1, 2, "tree", "generated", "daily"},
  };
  for (const Scaled& c : cases) {
    SCOPED_TRACE(std::to_string(c.subbasins) + " x " + std::to_string(c.hrus) + " x " + std::to_string(c.years) +
                 " " + c.layout + " " + c.weather + " " + c.printing);
    ScratchDir dir("bench");
    const fs::path project = dir.path / "project";
    ASSERT_EQ(generate(project, "-n " + std::to_string(c.subbasins) + " -m " + std::to_string(c.hrus) + " -y " +
                                    std::to_string(c.years) + " --layout " + c.layout + " --weather " + c.weather +
                                    " --print " + c.printing),
              0);

    const RunResult r = run_in(project, WS_MODEL_EXE);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(slurp(project / "fin.fin"), " Execution successful\n");
    std::string years;
    for (int y = 1; y <= c.years; ++y) years += "  Executing year    " + std::to_string(y) + "\n";
    EXPECT_NE(r.out.find(years + "\n Execution successfully completed \n"), std::string::npos) << r.out;
    // The input summary lists every generated HRU and carries no warning.
    const std::string summary = slurp(project / "input.std");
    EXPECT_EQ(summary.find("WARNING"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Number of years in run:    " + std::to_string(c.years)), std::string::npos);

    std::set<int> expected_hrus;
    for (int h = 1; h <= c.subbasins * c.hrus; ++h) expected_hrus.insert(h);
    const std::string hru = slurp(project / "output.hru");
    EXPECT_EQ(hru_numbers(hru), expected_hrus);

    const std::map<int, double> areas = reach_areas(slurp(project / "output.rch"));
    ASSERT_EQ(static_cast<int>(areas.size()), c.subbasins);
    for (const auto& [reach, area] : areas)
      EXPECT_NEAR(area, drainage_km2(reach, c.subbasins, c.layout), 1e-3 * area) << "reach " << reach;

    for (const char* report : {"output.hru", "output.sub", "output.rch", "output.rsv", "watout.dat"}) {
      const std::string text = slurp(project / report);
      EXPECT_FALSE(text.empty()) << report;
      EXPECT_EQ(text.find("NaN"), std::string::npos) << report;
      EXPECT_EQ(text.find("nan"), std::string::npos) << report;
    }
  }
}

TEST(BenchProject, GeneratorKeepsAFullTargetUnlessForced) {
  if (!have_python()) GTEST_SKIP() << "python3 is not available";
  ScratchDir dir("bench_target");
  const fs::path project = dir.path / "project";
  ASSERT_EQ(generate(project, "-n 1 -m 1 -y 1"), 0);
  EXPECT_NE(generate(project, "-n 2 -m 1 -y 1"), 0);
  EXPECT_FALSE(fs::exists(project / "000020000.sub"));
  EXPECT_EQ(generate(project, "-n 2 -m 1 -y 1 --force"), 0);
  EXPECT_TRUE(fs::exists(project / "000020000.sub"));
}

}  // namespace
}  // namespace ws

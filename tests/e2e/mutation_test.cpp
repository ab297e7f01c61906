// Mutation driver: copies the example projects into scratch directories,
// spoils them with structured and random mutations drawn from a fixed
// seed, runs the checked program on each copy with a time limit, and
// checks every outcome.  A case passes when the run either
//   - exits 0 with "fin.fin" written and no NaN in any report, or
//   - exits non-zero with one message on standard error that names a file
//     and a line ("name, line N: ..."; file.cio and lup.dat, which no
//     other file names, may be named without a line), and no "fin.fin";
// it fails on a sanitizer or index report, a signal, a time-out, an
// internal error, a file written outside the project's directory, or an
// input file (any regular file of the project as the run found it)
// changed or removed by the run.  A
// structured case that gives the text its refusal must hold (an impossible
// value, a misdated record) fails unless the run ends with that message.
//
// In the test suite it runs the structured cases and a fixed number of
// random ones on a run shortened to one year, a few runs at a time.  By
// hand it runs for as long as asked:
//   WS_MUTATION_CASES=20000 WS_MUTATION_SEED=7 WS_MUTATION_JOBS=8 ./test_e2e --gtest_filter='Mutation*'
// Other knobs: WS_MUTATION_TIMEOUT (seconds per run, default 60),
// WS_MUTATION_VERBOSE=1 (prints every case with its outcome) and
// WS_MUTATION_KEEP=dir (copies every failing case's project there, with
// the mutations it received in mutations.txt).
//
// Outcome classes that belong to open work elsewhere are listed in
// kAllowed: they are printed with their cases but do not fail the test.
// Remove a class from the list once its fault is fixed.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "e2e/mutations.h"
#include "e2e/run_helpers.h"

namespace ws {
namespace {

namespace fs = std::filesystem;
namespace mu = ws::mutation;

long env_number(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// Outcome classes tolerated: asterisks in the reports of a run that ended
// normally.  The record formats print a value too large for its field so
// (the example's own watershed summary holds some), and a mutation may
// make a physical value large (a groundwater delay of 1e13 days, a
// management code of 99999999); the writer prints a value that is not
// finite the same way, which this check cannot tell apart.  NaN written
// as text, a file written outside the project and a run that reports
// success without "fin.fin" are faults.
const std::set<std::string> kAllowed = {"asterisks in reports"};

const char* const kProjects[] = {"small_watershed", "small_watershed_subdaily", "landscape_units"};

struct Case {
  long number = 0;
  std::string project;
  std::vector<std::string> mutations;
  std::string outcome;  // "" when the outcome is sound, else its class
  std::string detail;
  bool verbose = false;
  std::string err;  // kept when verbose
};

// One run of the program in dir/project, limited to `seconds`.
struct Run {
  int status = -1;
  bool signalled = false;
  bool timed_out = false;
  std::string err;
  std::string out;  // standard output, kept for the coupled program's cases
};

Run run_limited(const fs::path& project, long seconds, bool coupled) {
  const std::string path = coupled ? "PATH='" + (project / "bin").string() + "':\"$PATH\" " : "";
  const std::string cmd = "cd '" + project.string() + "' && " + path + "exec timeout -k 5 " +
                          std::to_string(seconds) + " '" + (coupled ? WS_COUPLED_EXE : WS_MODEL_EXE) + "' >" +
                          (coupled ? "../stdout.txt" : "/dev/null") + " 2>../stderr.txt";
  const int st = std::system(cmd.c_str());
  Run r;
  if (WIFEXITED(st)) {
    r.status = WEXITSTATUS(st);
    r.timed_out = r.status == 124 || r.status == 137;
  } else {
    r.signalled = true;
  }
  r.err = slurp(project.parent_path() / "stderr.txt");
  fs::remove(project.parent_path() / "stderr.txt");
  if (coupled) {
    r.out = slurp(project.parent_path() / "stdout.txt");
    fs::remove(project.parent_path() / "stdout.txt");
  }
  return r;
}

// NaN written as text in a report: "NaN", "nan" or "-nan" as a word.  The
// report writer fills the field of a value that is not finite (or does not
// fit) with asterisks; the example projects' reports hold none.
bool has_nan(const std::string& text) {
  static const std::regex nan(R"((^|[^A-Za-z])-?(nan|NaN|NAN)([^A-Za-z]|$))");
  return std::regex_search(text, nan);
}

// The files the run wrote: those not in the project before the run.
std::vector<fs::path> written_files(const fs::path& project, const std::set<std::string>& inputs) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(project))
    if (e.is_regular_file() && !inputs.count(e.path().filename().string())) out.push_back(e.path());
  return out;
}

// The contents of the project's regular files (links left out: what they
// point to is no input of the project), by name.
using Contents = std::map<std::string, std::size_t>;
Contents input_contents(const fs::path& project) {
  Contents c;
  for (const auto& e : fs::directory_iterator(project)) {
    std::error_code ec;
    if (e.is_symlink(ec) || !e.is_regular_file(ec)) continue;
    c[e.path().filename().string()] = std::hash<std::string>()(slurp(e.path()));
  }
  return c;
}

// Classifies one finished run; "" is a sound outcome.  `refused`, when
// given, is the text the run's message must hold.
std::string classify(const Run& r, const fs::path& project, const std::set<std::string>& inputs,
                     const Contents& before, const char* refused, std::string& detail) {
  detail = r.err.substr(0, 600);
  if (r.timed_out) return "time-out";
  if (r.signalled) return "signal";
  static const std::regex sanitizer(
      "(Sanitizer|runtime error:|index [-0-9]+ of|out of range|internal error|terminate called)");
  if (std::regex_search(r.err, sanitizer)) return "sanitizer or index report";
  // Nothing may appear beside the project directory but the captured
  // standard error, which is already removed.
  for (const auto& e : fs::directory_iterator(project.parent_path()))
    if (e.path() != project) {
      detail = "wrote " + e.path().string();
      return "file outside the project";
    }
  const Contents after = input_contents(project);
  for (const auto& [name, hash] : before) {
    const auto it = after.find(name);
    if (it == after.end()) {
      detail = name + ": " + detail;
      return "an input removed by the run";
    }
    if (it->second != hash) {
      detail = name + ": " + detail;
      return "an input changed by the run";
    }
  }
  if (refused && r.status == 0) return "an impossible input taken without a word";
  if (r.status == 0) {
    if (!fs::exists(project / "fin.fin")) return "no fin.fin";
    for (const fs::path& f : written_files(project, inputs)) {
      const std::string text = slurp(f);
      if (text.find('\0') != std::string::npos) continue;  // a binary report
      if (has_nan(text)) {
        detail = f.filename().string();
        return "nan in reports";
      }
      if (text.find("****") != std::string::npos) {
        detail = f.filename().string();
        return "asterisks in reports";
      }
    }
    return "";
  }
  // An input named "fin.fin" is refused, and stays as it was.
  if (fs::exists(project / "fin.fin") && !before.count("fin.fin")) return "fin.fin after a failed run";
  static const std::regex message(R"(^([^\n]+, line [0-9]+|file\.cio|lup\.dat): [^\n]*\n?$)");
  if (r.err.empty()) return "non-zero exit without a message";
  if (std::count(r.err.begin(), r.err.end(), '\n') > 1) return "more than one message";
  if (!std::regex_match(r.err, message)) return "message without a file and line";
  if (refused && r.err.find(refused) == std::string::npos) {
    detail = "expected \"" + std::string(refused) + "\": " + detail;
    return "refused elsewhere than at the value";
  }
  return "";
}

// Every structured case: those aimed at the readers' weak spots, then the
// inputs that are not regular files, the impossible values, the
// misdated weather records and the coupled program's predictions.
std::vector<mu::Structured> all_structured_cases() {
  std::vector<mu::Structured> all = mu::structured_cases();
  for (auto group : {mu::file_kind_cases, mu::impossible_value_cases, mu::dated_record_cases,
                     mu::coupled_program_cases, mu::input_name_cases})
    for (mu::Structured& c : group()) all.push_back(std::move(c));
  for (mu::Structured& c : mu::range_and_date_cases()) all.push_back(std::move(c));
  return all;
}

// Runs one case: project copied to a scratch directory, the run shortened
// to one year, the mutations applied, the program run and judged.
Case run_case(long number, long seed, long seconds, const mu::Structured* structured) {
  Case c;
  c.number = number;
  c.verbose = std::getenv("WS_MUTATION_VERBOSE") != nullptr;
  std::mt19937 rng(static_cast<std::mt19937::result_type>(seed * 1000003L + number));
  c.project = structured ? structured->project : kProjects[mu::below(3, rng)];
  ScratchDir scratch("mutation_" + std::to_string(number));
  const fs::path project = scratch.path / "project";
  fs::create_directories(project);
  fs::copy(fs::path(WS_SOURCE_DIR) / "examples" / c.project, project, fs::copy_options::recursive);
  mu::set_first_number(project / "file.cio", 8, "1");
  if (structured) {
    structured->edit(project);
    c.mutations.push_back(structured->what);
  } else {
    const std::size_t n = 1 + mu::below(3, rng);
    for (std::size_t k = 0; k < n; ++k) c.mutations.push_back(mu::mutate_randomly(project, rng));
  }
  std::set<std::string> inputs;
  for (const auto& e : fs::directory_iterator(project)) inputs.insert(e.path().filename().string());
  // The prediction file is the script's, an input of the coupled program.
  if (structured && structured->coupled) inputs.insert("ySim.csv");

  const Contents before = input_contents(project);
  const Run r = run_limited(project, seconds, structured && structured->coupled);
  c.outcome = classify(r, project, inputs, before, structured ? structured->refused : nullptr, c.detail);
  // A run that ended soundly (or as the tolerated classes end) must also
  // have said what the case asks.
  const bool ran_on = c.outcome.empty() || kAllowed.count(c.outcome) > 0;
  if (ran_on && structured && structured->warned && r.out.find(structured->warned) == std::string::npos) {
    c.outcome = "a warning missing from standard output";
    c.detail = "expected \"" + std::string(structured->warned) + "\"";
  }
  if (c.verbose) c.err = "exit " + std::to_string(r.status) + ": " + r.err;

  const char* keep = std::getenv("WS_MUTATION_KEEP");
  if (!c.outcome.empty() && keep && *keep) {
    const fs::path to = fs::path(keep) / ("case_" + std::to_string(number));
    fs::remove_all(to);
    fs::create_directories(to);
    // Pipes and dangling links are not copied; the mutations note says
    // what stood there.
    for (const auto& e : fs::directory_iterator(project)) {
      std::error_code ec;
      if (e.is_regular_file(ec) || e.is_directory(ec)) fs::copy(e.path(), to / e.path().filename(), fs::copy_options::recursive, ec);
    }
    std::ofstream note(to / "mutations.txt");
    note << c.project << "\n";
    for (const std::string& m : c.mutations) note << m << "\n";
    note << c.outcome << "\n" << r.err;
  }
  return c;
}

std::string describe(const Case& c) {
  std::string s = "case " + std::to_string(c.number) + " (" + c.project + "):";
  for (const std::string& m : c.mutations) s += " [" + m + "]";
  return s + " -> " + c.outcome + (c.detail.empty() ? "" : ": " + c.detail);
}

TEST(Mutation, EveryOutcomeIsACleanRunOrOneMessageNamingFileAndLine) {
  // 160 random cases and the structured ones take about a minute on the
  // checked build, four runs at a time.
  const long random_cases = env_number("WS_MUTATION_CASES", 160);
  const long seed = env_number("WS_MUTATION_SEED", 20);
  const long jobs = std::max(1L, env_number("WS_MUTATION_JOBS", 4));
  const long seconds = env_number("WS_MUTATION_TIMEOUT", 60);
  const std::vector<mu::Structured> structured = all_structured_cases();
  const long total = static_cast<long>(structured.size()) + random_cases;

  std::vector<Case> cases(static_cast<std::size_t>(total));
  std::atomic<long> next{0};
  auto worker = [&] {
    for (long k; (k = next++) < total;) {
      const auto s = static_cast<std::size_t>(k);
      cases[s] = run_case(k, seed, seconds, s < structured.size() ? &structured[s] : nullptr);
    }
  };
  std::vector<std::thread> threads;
  for (long t = 0; t < jobs; ++t) threads.emplace_back(worker);
  for (std::thread& t : threads) t.join();

  for (const Case& c : cases)
    if (c.verbose) std::printf("%s | %s", describe(c).c_str(), c.err.empty() ? "\n" : c.err.c_str());
  std::map<std::string, std::vector<const Case*>> by_outcome;
  for (const Case& c : cases)
    if (!c.outcome.empty()) by_outcome[c.outcome].push_back(&c);
  for (const auto& [outcome, list] : by_outcome) {
    const bool allowed = kAllowed.count(outcome) > 0;
    for (const Case* c : list) {
      if (allowed)
        std::printf("allowed for now: %s\n", describe(*c).c_str());
      else
        ADD_FAILURE() << describe(*c);
    }
  }
  std::printf("%ld mutation cases, seed %ld\n", total, seed);
}

}  // namespace
}  // namespace ws

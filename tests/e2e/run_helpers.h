// Runs a program in a scratch directory and captures what it prints.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace ws {

// What both programs print first on standard output.
inline constexpr const char* kBanner =
    "                ZENK2012               \n"
    "               Rev. 637              \n"
    "      Morvath    \n"
    "               PC Version             \n"
    " Program reading from file.cio . . . executing\n"
    "\n";

struct ScratchDir {
  std::filesystem::path path;
  explicit ScratchDir(const std::string& name) {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("ws_" + name + "_" + std::to_string(rd()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~ScratchDir() { std::filesystem::remove_all(path); }
  // Copies a project (for example examples/small_watershed) into the directory.
  void copy_project(const std::filesystem::path& from) {
    std::filesystem::copy(from, path, std::filesystem::copy_options::recursive |
                                          std::filesystem::copy_options::overwrite_existing);
  }
};

struct RunResult {
  int status = -1;
  std::string out, err;
};

inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Sets the value of the line marked `key` (the text after the value, such
// as "| CZENK") in a project file, keeping its columns.
inline void set_project_value(const std::filesystem::path& file, const std::string& key, const std::string& value) {
  std::string text = slurp(file);
  const auto at = text.find(key);
  if (at == std::string::npos) throw std::runtime_error(file.string() + " has no " + key);
  const auto start = text.rfind('\n', at) + 1;
  if (at - start < value.size() + 4) throw std::runtime_error(file.string() + ": " + value + " too wide for " + key);
  text.replace(start, at - start, std::string(at - start - value.size() - 4, ' ') + value + "    ");
  std::ofstream(file, std::ios::binary) << text;
}

inline void set_project_value(const std::filesystem::path& file, const std::string& key, int value) {
  set_project_value(file, key, std::to_string(value));
}

// Value of a watershed summary line such as "  TOTAL WATER YLD =   529.56 MM",
// the first that holds `label`; a label not found fails the test.
inline double summary_value(const std::string& summary, const std::string& label) {
  const std::size_t at = summary.find(label);
  EXPECT_NE(at, std::string::npos) << label;
  if (at == std::string::npos) return 0;
  return std::strtod(summary.c_str() + summary.find('=', at) + 1, nullptr);
}

// The lines of a text, without their line ends.
inline std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The exit status of a run that ended with wait status `st`, and what it
// printed into stdout.txt and stderr.txt of `dir`, which are removed.
inline RunResult finished_run(const std::filesystem::path& dir, int st) {
  RunResult r;
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  r.out = slurp(dir / "stdout.txt");
  r.err = slurp(dir / "stderr.txt");
  std::filesystem::remove(dir / "stdout.txt");
  std::filesystem::remove(dir / "stderr.txt");
  return r;
}

inline RunResult run_in(const std::filesystem::path& dir, const char* exe) {
  std::string cmd = "cd '" + dir.string() + "' && '" + exe + "' >stdout.txt 2>stderr.txt";
  return finished_run(dir, std::system(cmd.c_str()));
}

// Runs `exe` in `dir` by argument vector, no shell between, with `bin`
// ahead of the directories of PATH, and captures what it prints.
inline RunResult run_with_path_in(const std::filesystem::path& dir, const char* exe,
                                  const std::filesystem::path& bin) {
  const char* path = std::getenv("PATH");
  const std::string search = "PATH=" + bin.string() + (path ? std::string(":") + path : std::string());
  std::vector<std::string> env_text{search};
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("PATH=", 0) != 0) env_text.push_back(*e);
  std::vector<char*> env;
  for (std::string& e : env_text) env.push_back(e.data());
  env.push_back(nullptr);
  std::string program = exe;
  char* argv[] = {program.data(), nullptr};
  const std::string out_file = (dir / "stdout.txt").string(), err_file = (dir / "stderr.txt").string();

  const pid_t pid = fork();
  if (pid < 0) return RunResult{};
  if (pid == 0) {
    const int out = open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || chdir(dir.c_str()) != 0 || dup2(out, STDOUT_FILENO) < 0 ||
        dup2(err, STDERR_FILENO) < 0)
      _exit(127);
    close(out);
    close(err);
    execve(exe, argv, env.data());
    _exit(127);
  }
  int st = 0;
  while (waitpid(pid, &st, 0) < 0)
    if (errno != EINTR) return RunResult{};
  return finished_run(dir, st);
}

}  // namespace ws

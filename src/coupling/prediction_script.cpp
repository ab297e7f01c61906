// The line count of the predictor file and the run of the external
// prediction script.  Both run in this process or by argument vector: no
// shell reads a command line, so no file name or setting of the project
// can turn into a command.
#include "coupling/prediction_script.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/text_input.h"
#include "state/model.h"

extern char** environ;

namespace ws {

namespace {

constexpr const char* kRowsFile = "XsimRows.txt";

long count_line_ends(const char* name) {
  std::FILE* f = std::fopen(name, "rb");
  if (!f) return 0;
  char buf[8192];
  long n = 0;
  std::size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, f)) > 0)
    for (std::size_t k = 0; k < got; ++k) n += buf[k] == '\n';
  std::fclose(f);
  return n;
}

}  // namespace

int count_predictor_rows(const char* name) {
  // The count goes through "XsimRows.txt" as the exchange has always
  // done, so a script or a person watching the directory sees the same.
  if (std::FILE* f = std::fopen(kRowsFile, "w")) {
    std::fprintf(f, "%ld\n", count_line_ends(name));
    std::fclose(f);
  }
  int rows = 0;
  {
    TextReader in(kRowsFile);
    in.free(rows);
  }
  std::remove(kRowsFile);
  return rows;
}

std::string run_prediction_script(Model& m) {
  // What the model has printed comes before whatever the script prints.
  if (m.io.screen.is_open()) m.io.screen.flush();
  std::fflush(stdout);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // Standard output and error are shared; the reports and inputs the
  // model holds open are not handed to the script.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

  char rscript[] = "Rscript", vanilla[] = "--vanilla", packages[] = "--default-packages=methods,stats,utils";
  char script[] = "Kovel_Simulate_Run.R";
  char* argv[] = {rscript, vanilla, packages, script, nullptr};
  pid_t pid = 0;
  const int started = posix_spawnp(&pid, rscript, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return std::string("Rscript could not be started: ") + std::strerror(started);

  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return std::string("Rscript could not be waited for: ") + std::strerror(errno);
  }
  if (WIFEXITED(status)) {
    if (WEXITSTATUS(status) == 0) return "";
    return "Rscript " + std::string(kPredictionScript) + " ended with exit status " +
           std::to_string(WEXITSTATUS(status));
  }
  if (WIFSIGNALED(status))
    return "Rscript " + std::string(kPredictionScript) + " was ended by signal " + std::to_string(WTERMSIG(status));
  return "Rscript " + std::string(kPredictionScript) + " did not finish";
}

}  // namespace ws

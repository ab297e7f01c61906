#include "control/main_program.h"

#include <cerrno>
#include <cfenv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "common/input_error.h"
#include "common/non_finite_error.h"
#include "common/report_writer.h"
#include "control/run_control.h"
#include "input/report_files.h"
#include "state/model.h"

namespace ws {

void set_title(Model& m) { m.prog = "ZENK May 6 2015    VER 2015/Rev 637"; }

void write_banner() {
  std::fputs(
      "                ZENK2012               \n"
      "               Rev. 637              \n"
      "      Morvath    \n"
      "               PC Version             \n"
      " Program reading from file.cio . . . executing\n"
      "\n",
      stdout);
}

namespace {

int fail(const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", message.c_str());
  return 1;
}

// The line of the completion marker.
constexpr char kMarkerLine[] = " Execution successful\n";

// The completion marker, then the completion line: a marker that cannot
// be written ends the run as failed, without the line, and leaves no
// partial marker behind.
int write_completion() {
  std::FILE* f = std::fopen(kCompletionMarker, "w");
  if (!f) return fail(std::string("cannot create fin.fin: ") + std::strerror(errno));
  int err = 0;
  if (std::fputs(kMarkerLine, f) < 0) err = errno;
  if (std::fclose(f) != 0 && err == 0) err = errno;
  if (err != 0) {
    std::remove(kCompletionMarker);
    return fail(std::string("cannot write fin.fin: ") + std::strerror(err));
  }
  std::fputs("\n Execution successfully completed \n", stdout);
  std::fflush(stdout);
  return 0;
}

// A run that fails leaves no completion marker of an earlier execution
// behind, unless that file is an input of the run: the marker is removed
// with the reports' creation, and a run that fails before has read its
// inputs only as far as the failure, so the file is removed only when it
// holds just the marker's line.
void remove_stale_marker(const Model* m) {
  if (m && m->io.inputs.find(kCompletionMarker)) return;
  std::FILE* f = std::fopen(kCompletionMarker, "r");
  if (!f) return;
  char text[sizeof(kMarkerLine) + 1] = {};
  const std::size_t n = std::fread(text, 1, sizeof(text) - 1, f);
  std::fclose(f);
  if (std::string_view(text, n) == kMarkerLine) std::remove(kCompletionMarker);
}

}  // namespace

void enable_floating_point_traps() {
#if WS_FLOATING_POINT_TRAPS
  feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
#endif
}

int run_program(bool coupled) {
  enable_floating_point_traps();
  // The record is large: it lives on the heap.  It outlives the run so
  // that a failed run closes its reports quietly and ends with one message.
  std::unique_ptr<Model> m;
  int status = 0;
  try {
    m = std::make_unique<Model>();
    m->coupled = coupled;
    set_title(*m);
    write_banner();
    m->io.screen.open_standard_output();
    startup(*m);
    label_hrus(*m);
    run_scenarios(*m);
    close_startup_inputs(*m);
    close_reports(*m);
  } catch (const InputError& e) {
    status = fail(e.what());
  } catch (const AllocationError& e) {
    status = fail(e.what());
  } catch (const OutputError& e) {
    status = fail(e.what());
  } catch (const NonFiniteValue& e) {
    status = fail(e.what());
  } catch (const std::exception& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "internal error: %s\n", e.what());
    status = 70;
  }
  if (status != 0) {
    if (m) abandon_reports(*m);
    remove_stale_marker(m.get());
    return status;
  }
  return write_completion();
}

}  // namespace ws

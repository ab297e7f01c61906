#include "control/main_program.h"

#include <cerrno>
#include <cfenv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "common/input_error.h"
#include "common/non_finite_error.h"
#include "common/report_writer.h"
#include "control/run_control.h"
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

// The completion marker, then the completion line: a marker that cannot
// be written ends the run as failed, without the line, and leaves no
// partial marker behind.
int write_completion() {
  std::FILE* f = std::fopen("fin.fin", "w");
  if (!f) return fail(std::string("cannot create fin.fin: ") + std::strerror(errno));
  int err = 0;
  if (std::fputs(" Execution successful\n", f) < 0) err = errno;
  if (std::fclose(f) != 0 && err == 0) err = errno;
  if (err != 0) {
    std::remove("fin.fin");
    return fail(std::string("cannot write fin.fin: ") + std::strerror(err));
  }
  std::fputs("\n Execution successfully completed \n", stdout);
  std::fflush(stdout);
  return 0;
}

}  // namespace

void enable_floating_point_traps() {
#if WS_FLOATING_POINT_TRAPS
  feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
#endif
}

int run_program(bool coupled) {
  enable_floating_point_traps();
  // A marker left by an earlier execution must not make a run that ends
  // early look completed.
  std::remove("fin.fin");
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
    return status;
  }
  return write_completion();
}

}  // namespace ws

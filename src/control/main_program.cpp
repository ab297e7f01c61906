#include "control/main_program.h"

#include <cstdio>
#include <exception>
#include <memory>

#include "common/input_error.h"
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

void write_completion() {
  std::fputs("\n Execution successfully completed \n", stdout);
  std::fflush(stdout);
  if (std::FILE* f = std::fopen("fin.fin", "w")) {
    std::fputs(" Execution successful\n", f);
    std::fclose(f);
  }
}

int fail(const char* message) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", message);
  return 1;
}

}  // namespace

int run_program(bool coupled) {
  // A marker left by an earlier execution must not make a run that ends
  // early look completed.
  std::remove("fin.fin");
  try {
    // The record is large: it lives on the heap.
    auto m = std::make_unique<Model>();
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
    return fail(e.what());
  } catch (const AllocationError& e) {
    return fail(e.what());
  } catch (const OutputError& e) {
    return fail(e.what());
  } catch (const std::exception& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "internal error: %s\n", e.what());
    return 70;
  }
  write_completion();
  return 0;
}

}  // namespace ws

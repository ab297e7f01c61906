// A model-state record sized for a few subbasins, HRUs and layers, and a
// scratch working directory, for the tests of the start-up readers that
// follow the routing configuration and of the post-input initialisation.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "basin_file_fixture.h"
#include "common/input_error.h"
#include "state/allocate.h"
#include "state/model.h"
#include "state/state_fixture.h"

namespace ws {

// Dimension counts of the record, as the counting pass would leave them.
struct Counts {
  int msub = 1, mhru = 1, mlyr = 4, mhyd = 4, mch = 1, mpst = 1, mpdb = 1, mcrdb = 1, mru = 1, myr = 2;
  int nstep = 2;  // steps of a day + 1 (2 in a daily run)
};

inline std::unique_ptr<Model> sized_model(const Counts& c) {
  auto m = counted_model();
  m->msub = c.msub;
  m->mhru = c.mhru;
  m->mlyr = c.mlyr;
  m->mhyd = c.mhyd;
  m->mcmd = c.mhyd;
  m->mch = c.mch;
  m->mpst = c.mpst;
  m->mpdb = c.mpdb;
  m->mcrdb = c.mcrdb;
  m->mru = c.mru;
  m->myr = c.myr;
  m->nstep = c.nstep;
  allocate_parms(*m);
  m->io.screen.open_standard_output();
  return m;
}

// The InputError a read throws; a read that returns is a failure.
template <class F>
InputError input_error_of(F&& read) {
  try {
    read();
  } catch (const InputError& e) {
    return e;
  }
  ADD_FAILURE() << "the read must end the run";
  return InputError("", 0, "", "");
}

// What a step writes to standard output.
template <class F>
std::string standard_output_of(F&& step) {
  testing::internal::CaptureStdout();
  step();
  return testing::internal::GetCapturedStdout();
}

}  // namespace ws

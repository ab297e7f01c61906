// A model-state record and a scratch working directory for the tests of
// the readers that the routing configuration calls for its commands: the
// reach, reservoir, lake, routing-unit and inflow-record files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "basin_file_fixture.h"
#include "common/input_error.h"
#include "database_test_support.h"
#include "state/allocate.h"
#include "state/model.h"
#include "state/state_fixture.h"

namespace ws {

// The lines of a file with some of them replaced (line numbers from 1).
inline std::vector<std::string> edited(std::vector<std::string> f, const std::map<int, std::string>& edits) {
  for (const auto& [line, text] : edits) f.at(static_cast<std::size_t>(line - 1)) = text;
  return f;
}

// The first n lines of a file.
inline std::vector<std::string> first_lines(std::vector<std::string> f, int n) {
  f.resize(static_cast<std::size_t>(n));
  return f;
}

class CommandFileTest : public InScratchDirectory {
 protected:
  // A record allocated for a run of `nbyr` years from 2001 with three
  // subbasins and reaches, two reservoirs, two record files of each kind,
  // two routing units and six HRUs; daily steps.
  void allocate(int nbyr = 2) {
    m = counted_model();
    m->msub = 3;
    m->mch = 4;
    m->mres = 2;
    m->mrecm = 2;
    m->mrecy = 2;
    m->mrecc = 2;
    m->mhru = 6;
    m->mru = 2;
    m->myr = nbyr + 2;
    allocate_parms(*m);
    m->nbyr = nbyr;
    m->iyr = 2001;
    m->io.screen.open_standard_output();
  }

  static std::string text(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
  }
  // Writes the lines as a file and opens it in the reader's slot.
  static void open_as(TextReader& slot, const std::string& name, const std::vector<std::string>& lines) {
    write(name, text(lines));
    slot.open(name);
  }

  // Copies a file of the example project into the working directory.
  static void copy_example(const std::string& name) {
    std::filesystem::copy_file(std::filesystem::path(WS_SOURCE_DIR) / "examples" / "small_watershed" / name, name,
                               std::filesystem::copy_options::overwrite_existing);
  }

  // The run-ending error of a read; a read that goes through fails the test.
  template <class F>
  static InputError thrown(F&& read) {
    return thrown_input_error(std::forward<F>(read));
  }

  std::unique_ptr<Model> m;
};

}  // namespace ws

// Readers of the project directory that are not built yet.
#include <filesystem>

#include "common/input_error.h"
#include "input/input.h"
#include "state/model.h"

namespace ws {

// Will count every dimension of the project from "file.cio" and the files
// it names; for now it only ends the run when "file.cio" is missing.
void getallo(Model&) {
  if (!std::filesystem::exists("file.cio")) throw InputError("file.cio", 0, "", "the file does not exist");
}

}  // namespace ws

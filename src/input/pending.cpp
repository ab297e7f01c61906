// Readers of the project directory that are not built yet.
#include "common/text_input.h"
#include "input/input.h"
#include "state/model.h"

namespace ws {

// Will count every dimension of the project from "file.cio" and the files
// it names; for now it only ends the run when "file.cio" is missing or empty.
void getallo(Model&) {
  TextReader cio("file.cio");
  cio.skip();
}

// Will read the routing configuration and every input of its commands.
void readfig(Model&) {}

}  // namespace ws

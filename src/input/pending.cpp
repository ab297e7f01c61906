// Readers of the project directory that are not built yet.
#include "common/text_input.h"
#include "input/input.h"
#include "state/model.h"

namespace ws {

// Will count every dimension of the project from "file.cio" and the files
// it names; for now it only requires the first line of "file.cio", so a
// missing or empty control file ends the run.
void getallo(Model&) {
  TextReader cio("file.cio");
  cio.skip();
}

}  // namespace ws

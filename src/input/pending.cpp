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

// Will read the forecast statistics of every forecast region.
void readfcst(Model&) {}
// Will read the land-use update schedule "lup.dat".
void readlup(Model&) {}
// Will read the routing configuration and every input of its commands.
void readfig(Model&) {}
// Will read the atmospheric deposition input.
void readatmodep(Model&) {}
// Will initialise soil, channels, hydrograph timing, water use and impoundments.
void readinpt(Model&) {}

}  // namespace ws

// Readers of the project directory that are not built yet.
#include "common/text_input.h"
#include "input/input.h"
#include "input/urban_practices.h"
#include "state/model.h"

namespace ws {

// Will count every dimension of the project from "file.cio" and the files
// it names; for now it only ends the run when "file.cio" is missing or empty.
void getallo(Model&) {
  TextReader cio("file.cio");
  cio.skip();
}

// Will read the master control file and open the report files.
void readfile(Model&) {}
// Will read the basin parameter file.
void readbsn(Model&) {}
// Will read the watershed water-quality file.
void readwwq(Model&) {}
// Will read the forecast statistics of every forecast region.
void readfcst(Model&) {}
// Will read the plant database.
void readplant(Model&) {}
// Will read the tillage database.
void readtill(Model&) {}
// Will read the pesticide database.
void readpest(Model&) {}
// Will read the fertiliser database.
void readfert(Model&) {}
// Will read the urban land-type database.
void readurban(Model&) {}
// Will read the septic database when one is named.
void readseptwq(Model&) {}
// Will read the land-use update schedule "lup.dat".
void readlup(Model&) {}
// Will read the routing configuration and every input of its commands.
void readfig(Model&) {}
// Will read the atmospheric deposition input.
void readatmodep(Model&) {}
// Will initialise soil, channels, hydrograph timing, water use and impoundments.
void readinpt(Model&) {}

// Will read the four urban structural-practice files named by a subbasin's pond file.
void read_urban_practice_files(Model&) {}
// Will complete and size the urban structural practices of a subbasin.
void bmpinit(Model&) {}

}  // namespace ws

// Readers of the project directory, offered to the run control, in the
// order of the start-up.
#pragma once

namespace ws {

struct Model;

// Counting pass: sets every dimension count from the project's files.
void getallo(Model& m);
// Master control file "file.cio"; opens the report files.
void readfile(Model& m);
// Basin parameter file.
void readbsn(Model& m);
// Watershed water-quality file.
void readwwq(Model& m);
// Forecast statistics (only when a forecast year and day are set).
void readfcst(Model& m);
// Databases: plants, tillage, pesticides, fertilisers, urban land types, septic systems.
void readplant(Model& m);
void readtill(Model& m);
void readpest(Model& m);
void readfert(Model& m);
void readurban(Model& m);
void readseptwq(Model& m);
// Land-use update schedule "lup.dat".
void readlup(Model& m);
// Routing configuration, with every subbasin, HRU, reach, reservoir and inflow-record input.
void readfig(Model& m);
// Atmospheric deposition input.
void readatmodep(Model& m);
// Initialisation that needs every input.
void readinpt(Model& m);

}  // namespace ws

// Readers of the project directory, offered to the run control, in the
// order of the start-up.
#pragma once

namespace ws {

struct Model;

// Counting pass: sets every dimension count from the project's files.
void getallo(Model& m);
// Master control file "file.cio"; opens the report files held (input/report_files.h).
void readfile(Model& m);
// The sub-daily time step IDT of file.cio against the run's time step
// switch: in a sub-daily run it must divide the day.
void check_step_length(const Model& m);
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
// Readers of the routing commands' files, called by readfig for each command with the command's
// file open in m.io and the object index set.
// The subbasin reader readsub (m.io.sub) is declared in input/subbasin_readers.h.
// Reach file of reach m.irch (m.io.rte).
void readrte(Model& m);
// Reach water-quality file of reach m.irch (m.io.swq).
void readswq(Model& m);
// Reservoir file of reservoir m.i (m.io.res).
void readres(Model& m);
// Lake water-quality file of reservoir m.i (m.io.lwq), when the reservoir command names one.
void readlwq(Model& m);
// Lake water-quality defaults of reservoir m.i.
void lwqdef(Model& m);
// Monthly inflow records of record number m.i (m.io.rec_mon).
void readmon(Model& m);
// Yearly inflow records of record number m.i (m.io.rec_yr).
void readyr(Model& m);
// Constant inflow records of record number m.i (m.io.rec_cnst).
void readcnst(Model& m);
// Routing-unit file of unit m.iru of subbasin m.isub (m.io.ru).
void readru(Model& m);
// Atmospheric deposition input.
void readatmodep(Model& m);
// Initialisation that needs every input (the run control then computes
// the curve numbers, the reach travel-time coefficients and the starting
// plant nutrients, which the land phase and the routing offer).
void readinpt(Model& m);

}  // namespace ws

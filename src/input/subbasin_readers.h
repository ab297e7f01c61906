// Readers of a subbasin's files and of each of its HRUs' files, called by the routing-configuration reader.
#pragma once
namespace ws {
struct Model;
void readsub(Model& m);      // subbasin file of subbasin m.i with its HRU list
void readhru(Model& m);      // HRU file of HRU m.ihru
void readchm(Model& m);      // soil-chemistry file of HRU m.ihru
void readmgt(Model& m);      // management file of HRU m.ihru
void readsol(Model& m);      // soil file of HRU m.ihru
void readgw(Model& m);       // groundwater file of HRU m.ihru
void readops(Model& m);      // scheduled conservation practices of HRU m.ihru
void readsdr(Model& m);      // subsurface drainage of HRU m.ihru
void readsepticbz(Model& m); // septic file of HRU m.ihru
void readwus(Model& m);      // water-use file of subbasin m.i
void readpnd(Model& m);      // pond and wetland file of subbasin m.i
void readsno(Model& m);      // elevation-band snow file of subbasin m.i
void readwgn(Model& m);      // weather-generator statistics of subbasin m.i
}

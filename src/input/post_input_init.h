// Steps of the initialisation that runs once every input file is read, called by readinpt in this order.
#pragma once
namespace ws {
struct Model;
void soil_chem(Model& m);    // initial nutrient, carbon and pesticide pools of the layers of HRU m.i
void soil_phys(Model& m);    // water capacities, travel times and initial water of the layers of HRU m.i
void rteinit(Model& m);      // area fractions and drainage areas of subbasins, HRUs, hydrographs and reaches
void h2omgt_init(Model& m);  // each HRU's share of its subbasin's water use; irrigation diversion limit
void hydroinit(Model& m);    // times of concentration, release fractions, bank storage, unit hydrographs
void impnd_init(Model& m);   // pond and wetland sizes in m3 and ha, their area-volume relations and sediment
}

Subbasin 3 unit 5: the whole subbasin
       9.000    | unit area (km2)
      65.000    | mean overland slope length (m)
       0.030    | mean overland slope (m/m)
       0.150    | overland Manning's n
       0.000    | unit channel length (km)
       0.000    | unit channel slope (m/m)
       0.000    | unit channel width (m)
       0.000    | unit channel conductivity (mm/h)
       0.000    | unit channel Manning's n
     1    0.6500    | HRU 1: fraction of the unit
     2    0.3500    | HRU 2: fraction of the unit

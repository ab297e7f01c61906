Subbasin 1 unit 1: upland cropland
       6.600    | unit area (km2)
      60.000    | mean overland slope length (m)
       0.030    | mean overland slope (m/m)
       0.150    | overland Manning's n
       0.000    | unit channel length (km)
       0.000    | unit channel slope (m/m)
       0.000    | unit channel width (m)
       0.000    | unit channel conductivity (mm/h)
       0.000    | unit channel Manning's n
     1    1.0000    | HRU 1: fraction of the unit
     2    0.0000    | HRU 2: fraction of the unit
     3    0.0000    | HRU 3: fraction of the unit

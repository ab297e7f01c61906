Subbasin 2 unit 4: pasture along the stream
       3.300    | unit area (km2)
      50.000    | mean overland slope length (m)
       0.040    | mean overland slope (m/m)
       0.150    | overland Manning's n
       0.000    | unit channel length (km)
       0.000    | unit channel slope (m/m)
       0.000    | unit channel width (m)
       0.000    | unit channel conductivity (mm/h)
       0.000    | unit channel Manning's n
     1    0.0000    | HRU 1: fraction of the unit
     2    1.0000    | HRU 2: fraction of the unit
     3    0.0000    | HRU 3: fraction of the unit

Subbasin 1 unit 2: pasture and woodland below the cropland
       5.400    | unit area (km2)
      38.000    | mean overland slope length (m)
       0.050    | mean overland slope (m/m)
       0.150    | overland Manning's n
       0.000    | unit channel length (km)
       0.000    | unit channel slope (m/m)
       0.000    | unit channel width (m)
       0.000    | unit channel conductivity (mm/h)
       0.000    | unit channel Manning's n
     1    0.0000    | HRU 1: fraction of the unit
     2    0.5556    | HRU 2: fraction of the unit
     3    0.4444    | HRU 3: fraction of the unit

Subbasin 2 unit 3: wheat and residential upslope
       7.700    | unit area (km2)
      60.000    | mean overland slope length (m)
       0.020    | mean overland slope (m/m)
       0.150    | overland Manning's n
       0.000    | unit channel length (km)
       0.000    | unit channel slope (m/m)
       0.000    | unit channel width (m)
       0.000    | unit channel conductivity (mm/h)
       0.000    | unit channel Manning's n
     1    0.7143    | HRU 1: fraction of the unit
     2    0.0000    | HRU 2: fraction of the unit
     3    0.2857    | HRU 3: fraction of the unit

 Loam under continuous maize (subbasin 3, HRU 1)
 Soil name: LOAM-MAIZE      
 Hydrologic soil group: B
 Max. rooting depth (mm):        1600.00
 Porosity fraction that excludes anions (frac.):   0.500
 Crack volume potential:         0.150
 Layer properties, top layer first
 Bottom depth        [mm]:       150.00      400.00      800.00     1200.00     1600.00
 Moist bulk dens.  [Mg/m3]:        1.38        1.44        1.50        1.56        1.62
 Avail. water cap. [mm/mm]:        0.17        0.16        0.15        0.14        0.12
 Sat. conductivity [mm/h]:        15.00       11.00        6.00        5.00        9.00
 Organic carbon       [%]:         1.70        1.10        0.50        0.25        0.12
 Clay                 [%]:        20.00       22.00       28.00       30.00       22.00
 Silt                 [%]:        38.00       38.00       36.00       35.00       33.00
 Sand                 [%]:        42.00       40.00       36.00       35.00       45.00
 Rock fragments   [vol.%]:         1.00        2.00        3.00        5.00       10.00
 Moist soil albedo       :         0.13
 USLE erodibility K      :        0.034
 Electr. conduct.  [dS/m]:         0.30        0.30        0.30        0.30        0.30
 Calcium carbonate    [%]:         0.00        0.00        0.00        1.00        3.00
 Soil pH                 :         6.40        6.50        6.80        7.20        7.80

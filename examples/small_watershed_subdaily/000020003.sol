 Loam over sandy loam, low-density residential with septic systems (subbasin 2, HRU 3)
 Soil name: LOAM-RESIDENTIAL
 Hydrologic soil group: B
 Max. rooting depth (mm):        1200.00
 Porosity fraction that excludes anions (frac.):   0.500
 Crack volume potential:         0.100
 Layer properties, top layer first
 Bottom depth        [mm]:       250.00      700.00     1200.00     1800.00
 Moist bulk dens.  [Mg/m3]:        1.40        1.50        1.58        1.62
 Avail. water cap. [mm/mm]:        0.15        0.13        0.12        0.11
 Sat. conductivity [mm/h]:        14.00       20.00       12.00       15.00
 Organic carbon       [%]:         1.70        0.50        0.25        0.10
 Clay                 [%]:        18.00       14.00       17.00       15.00
 Silt                 [%]:        42.00       30.00       35.00       30.00
 Sand                 [%]:        40.00       56.00       48.00       55.00
 Rock fragments   [vol.%]:         3.00        5.00        8.00       10.00
 Moist soil albedo       :         0.14
 USLE erodibility K      :        0.028
 Electr. conduct.  [dS/m]:         0.50        0.40        0.30        0.30
 Calcium carbonate    [%]:         0.00        0.00        0.00        0.00
 Soil pH                 :         6.60        6.50        6.60        6.80
